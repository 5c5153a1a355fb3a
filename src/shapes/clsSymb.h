#pragma once

#include "DelegatingShape.h"
#include "brunakt_export.h"

#include <memory>

class QFont;

// A point feature shown as one character of a symbol font at its anchor,
// with a black shadow 2 units right of and 1 unit below it; hit in the 11 by
// 11 box around the anchor; written to SVG as a circle.
class BRUNAKT_EXPORT clsSymb : public DelegatingShape
{
public:
    clsSymb();
    ~clsSymb() override;

    // BackColor 0 draws without background; any other value is painted behind
    // the character cell. A second call appends a second vertex; drawing, hit
    // test and SVG stay at the first anchor.
    void Create(qint32 inX, qint32 inY, qint16 CharSign,
                const QString &FontName = QStringLiteral("Arial"), qint32 ID = -1,
                qint16 SymbArt = 1, qint32 BackColor = 0, qint32 LineColor = 0, qint32 FndStID = 0,
                qint32 BezID = 0, qint16 shpSize = 10, const QString &ShapeName = QString(),
                qint16 ShapeType = 0, qint32 ParentID = 0);

    // Draws the symbol; on a plain picture its glyph is laid on the pixels
    // directly, with the pixels the painter's way gives.
    bool Draw(QPainter *inDC, bool LineOnly = false) override;
    bool DrawInRun(QPainter *inDC, bool LineOnly, ShapeDrawRun &run) override;
    // In a band only where the glyph is laid on the pixels directly with a
    // glyph the program already made: the band reads what is known of the
    // fonts and changes none of it.
    bool DrawInBand(QPainter *inDC, bool LineOnly, ShapeDrawRun &run) override;

    // Whether glyphs laid directly may be blended in the wider registers of a
    // processor that has them (the default) instead of the narrower ones every
    // one has; the same pixels either way. Returns the former choice. For
    // tests of both ways on one machine.
    static bool setWideBlendAllowed(bool allowed);

protected:
    void DrawNow(QPainter *inDC, bool &outResult) override;
    void HitTestNow(qint32 x, qint32 y, bool &outResult) override;
    void getSVGNow(QString &sRes) override;

private:
    // True when the glyph was laid on the picture directly.
    // Within a run, what the run's symbols share is kept in it.
    bool drawDirectly(QPainter *dc, ShapeDrawRun *run, bool inBand = false);
    POINTAPI_L anchor() const;
    void createSymbolFont(QPainter *dc, const QString &faceName, qint16 height);
    bool textOutShadowed(const QString &text, qint16 x, qint16 y, QPainter *dc, qint32 colour,
                         qint32 backColour, bool opaque);
    void releaseSymbolFont(QPainter *dc);
    bool drawSymbol(QPainter *dc, const QString &text, qint16 x, qint16 y, qint16 height,
                    qint32 colour, qint32 backColour, const QString &faceName);

    // Only while one Draw runs: the font the painter had before.
    std::unique_ptr<QFont> m_replacedFont;
};
