#include "clsSymb.h"

#include "ShapeError.h"
#include "ShapeSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>

#include <cmath>
#include <memory>
#include <vector>

using ShapeSupport::add;
using ShapeSupport::sub;

namespace {

// Windows-1252 at 0x80 to 0x9F; the other single-byte codes are Latin-1.
QChar ansiChar(quint8 code)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (code >= 0x80 && code <= 0x9F)
        return QChar(high[code - 0x80]);
    return QChar(code);
}

bool canDraw(const QPainter *dc)
{
    return dc != nullptr && dc->isActive();
}

// Fonts made known later change what a family name draws with: every
// remembered answer below is dropped then.
int fontGeneration()
{
    static int generation = 0;
    static bool watching = false;
    if (!watching && qGuiApp) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { ++generation; });
    }
    return generation;
}

// A map draws thousands of symbols in a few fonts and sizes: the font size
// for a cell height and the glyph of a character are found once per font,
// not measured and shaped again for every symbol. The few fonts in use are
// compared field by field, which is cheaper than building a key.
template <class Entry> struct Remembered
{
    std::vector<Entry> entries;
    int generation = -1;
    // The entry that is the same as probe; null after adding probe.
    Entry *find(const Entry &probe)
    {
        const int now = fontGeneration();
        if (now != generation) {
            entries.clear();
            generation = now;
        }
        for (Entry &e : entries)
            if (e.sameAs(probe))
                return &e;
        if (entries.size() >= 64)
            entries.clear();
        entries.push_back(probe);
        return nullptr;
    }
};

int pixelSizeForCell(const QString &faceName, qint16 height, const QPaintDevice *device)
{
    struct Entry
    {
        QString face;
        qint16 height;
        int dpi;
        int pixels = 0;
        bool sameAs(const Entry &o) const
        {
            return height == o.height && dpi == o.dpi && face == o.face;
        }
    };
    static Remembered<Entry> known;
    const Entry probe{faceName, height, device ? device->logicalDpiY() : 0};
    if (const Entry *e = known.find(probe))
        return e->pixels;
    constexpr int reference = 1000;
    QFont font(faceName);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::ForceOutline);
    font.setPixelSize(reference);
    const qreal cell = device ? QFontMetricsF(font, device).height() : QFontMetricsF(font).height();
    const int pixels = cell > 0 ? int(std::lround(height * reference / cell)) : height;
    known.entries.back().pixels = pixels > 0 ? pixels : 1;
    return known.entries.back().pixels;
}

// The glyph of a one-character text in the symbol font, placed at the
// baseline's left end; an empty run when the font itself has no glyph for
// it (the painter then finds a fallback font as for any text).
QGlyphRun glyphRunFor(const QFont &font, const QString &text)
{
    struct Entry
    {
        QString family;
        int pixels;
        qreal points;
        int weight;
        bool italic;
        QString text;
        QGlyphRun run;
        bool sameAs(const Entry &o) const
        {
            return pixels == o.pixels && points == o.points && weight == o.weight &&
                   italic == o.italic && text == o.text && family == o.family;
        }
    };
    static Remembered<Entry> known;
    const Entry probe{font.family(), font.pixelSize(), font.pointSizeF(), int(font.weight()),
                      font.italic(), text, {}};
    if (const Entry *e = known.find(probe))
        return e->run;
    Entry &e = known.entries.back();
    if (text.size() == 1) {
        const QRawFont raw = QRawFont::fromFont(font);
        const QList<quint32> glyphs =
            raw.isValid() ? raw.glyphIndexesForString(text) : QList<quint32>();
        if (glyphs.size() == 1 && glyphs.at(0) != 0) {
            e.run.setRawFont(raw);
            e.run.setGlyphIndexes(glyphs);
            e.run.setPositions({QPointF(0, 0)});
        }
    }
    return e.run;
}

} // namespace

clsSymb::clsSymb() = default;

clsSymb::~clsSymb() = default;

void clsSymb::Create(qint32 inX, qint32 inY, qint16 CharSign, const QString &FontName, qint32 ID,
                     qint16 SymbArt, qint32 BackColor, qint32 LineColor, qint32 FndStID,
                     qint32 BezID, qint16 shpSize, const QString &ShapeName, qint16 ShapeType,
                     qint32 ParentID)
{
    clsShape &base = BaseClass();
    base.setShapePosX(inX);
    base.setShapePosY(inY);
    base.setShapeID(ID);
    base.setShapeKind(SymbArt);
    base.setShapeCol(LineColor);
    base.setBackCol(BackColor);
    base.setBezID(BezID);
    base.setFndStID(FndStID);
    base.setFontName(FontName);
    base.setCharSign(CharSign);
    base.setShapeSize(shpSize);
    base.setShapeName(ShapeName);
    base.setShapeType(ShapeType);
    base.setArea(1.0);
    base.setParentID(ParentID);
    // The minimum corner holds the larger y.
    base.setBRectMin(POINTAPI_L{sub(inX, 5), add(inY, 5)});
    base.setBRectMax(POINTAPI_L{add(inX, 5), sub(inY, 5)});
    base.AddPoint(inX, inY);
}

POINTAPI_L clsSymb::anchor() const
{
    // Without Create there is no anchor: out of range, as for the other kinds.
    qint32 x = 0;
    qint32 y = 0;
    if (!BaseClass().GetPoint(0, x, y))
        throw ShapeError(ShapeError::SubscriptOutOfRange, "Subscript out of range");
    return POINTAPI_L{x, y};
}

void clsSymb::DrawNow(QPainter *inDC, bool &outResult)
{
    const clsShape &base = BaseClass();
    const POINTAPI_L p = anchor();
    const qint16 charSign = base.CharSign();
    if (charSign < 0 || charSign > 255)
        throw ShapeError(ShapeError::InvalidArgument, "Invalid procedure call or argument");
    const QString text(ansiChar(quint8(charSign)));
    const qint16 height = ShapeSupport::narrow16(base.ShapeSize());
    const qint16 x = ShapeSupport::narrow16(p.x);
    const qint16 y = ShapeSupport::narrow16(p.y);
    outResult =
        drawSymbol(inDC, text, x, y, height, base.ShapeCol(), base.BackCol(), base.FontName());
}

bool clsSymb::drawSymbol(QPainter *dc, const QString &text, qint16 x, qint16 y, qint16 height,
                         qint32 colour, qint32 backColour, const QString &faceName)
{
    // The shadow position is checked before the font is touched, so a failing
    // draw leaves the painter's font alone.
    ShapeSupport::narrow16(qint32(x) + 2);
    ShapeSupport::narrow16(qint32(y) + 1);
    createSymbolFont(dc, faceName, height);
    bool ok = false;
    try {
        ok = textOutShadowed(text, x, y, dc, colour, backColour, backColour != 0);
    } catch (...) {
        releaseSymbolFont(dc);
        throw;
    }
    releaseSymbolFont(dc);
    return ok;
}

void clsSymb::createSymbolFont(QPainter *dc, const QString &faceName, qint16 height)
{
    if (!canDraw(dc))
        return;
    m_replacedFont = std::make_unique<QFont>(dc->font());
    QFont font(faceName);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::ForceOutline);
    if (height < 0) {
        font.setPixelSize(-height); // a negative height is the character's own height
    } else if (height > 0) {
        // A positive height is that of the whole character cell (ascent and
        // descent), which is larger than the font's em size.
        font.setPixelSize(pixelSizeForCell(faceName, height, dc->device()));
    }
    dc->setFont(font);
}

bool clsSymb::textOutShadowed(const QString &text, qint16 x, qint16 y, QPainter *dc, qint32 colour,
                              qint32 backColour, bool opaque)
{
    if (!canDraw(dc))
        return false;
    // Background mode and colour stay set on the painter after the draw.
    if (opaque) {
        dc->setBackgroundMode(Qt::OpaqueMode);
        dc->setBackground(QBrush(ShapeSupport::color(backColour)));
    } else {
        dc->setBackgroundMode(Qt::TransparentMode);
    }
    const QGlyphRun glyph = glyphRunFor(dc->font(), text);
    auto write = [&](qint32 atX, qint32 atY, qint32 textColour) {
        // The anchor is the left end of the baseline; an opaque write paints
        // the whole character cell first.
        if (opaque) {
            const QFontMetricsF metrics(dc->font(), dc->device());
            dc->fillRect(QRectF(atX, atY - metrics.ascent(), metrics.horizontalAdvance(text),
                                metrics.ascent() + metrics.descent()),
                         dc->background());
        }
        dc->setPen(QPen(ShapeSupport::color(textColour)));
        if (glyph.isEmpty())
            dc->drawText(QPointF(atX, atY), text);
        else
            dc->drawGlyphRun(QPointF(atX, atY), glyph);
    };
    write(qint32(x) + 2, qint32(y) + 1, 0); // the black shadow first
    write(x, y, colour);
    return true;
}

void clsSymb::releaseSymbolFont(QPainter *dc)
{
    const std::unique_ptr<QFont> replaced = std::move(m_replacedFont);
    if (replaced && canDraw(dc))
        dc->setFont(*replaced);
}

void clsSymb::HitTestNow(qint32 x, qint32 y, bool &outResult)
{
    const POINTAPI_L p = anchor();
    // All four bounds are computed, so an overflow fails the test whatever the point.
    const qint32 left = sub(x, 5);
    const qint32 right = add(x, 5);
    const qint32 top = sub(y, 5);
    const qint32 bottom = add(y, 5);
    outResult = left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

void clsSymb::getSVGNow(QString &sRes)
{
    const clsShape &base = BaseClass();
    const POINTAPI_L p = ShapeSupport::element(base.ShapePointList(), 0);
    sRes = QLatin1String("<circle fill = \"") + clsShape::convertRGB2WebHex(base.ShapeCol()) +
           QLatin1String("\"\r\n") + QLatin1String("fill-opacity = \"1.0\" stroke = \"") +
           clsShape::convertRGB2WebHex(base.BackCol()) + QLatin1String("\"\r\n") +
           QLatin1String("stroke-opacity = \"1.0\" stroke-width = \"0.4pt\"\r\n") +
           QLatin1String("cx=\"") + ShapeSupport::coordText(p.x) + QLatin1String("\" cy=\"") +
           ShapeSupport::coordText(p.y) + QLatin1String("\" r=\"6\">\r\n") +
           QLatin1String("<title>") + ShapeSupport::xmlEscaped(base.ShapeName()) +
           QLatin1String("</title>\r\n") + QLatin1String("</circle>\r\n\r\n");
}
