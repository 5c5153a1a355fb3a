#pragma once

#include "PrintSurface.h"

#include <QList>

// A print surface that passes everything on to another one and keeps a log
// of what was drawn, in millimetres, with font and colour: tests read the
// layouts from it without reading pixels back.
class RecordingSurface : public PrintSurface
{
public:
    enum Kind { Text, Line, Rect, Picture, NewPage, EndDoc, Abort };
    struct Op
    {
        Kind kind = Text;
        int page = 1;
        double x = 0, y = 0, x2 = 0, y2 = 0; // mm; a text: its left and top
        QString text;
        Font font;
        QColor color;
        LineStyle style = Solid;
    };

    explicit RecordingSurface(PrintSurface &inner) : m_inner(inner) {}

    const QList<Op> &ops() const { return m_ops; }
    // The texts drawn, in order.
    QList<Op> texts() const;
    QList<Op> lines() const;
    void clear() { m_ops.clear(); }

    bool isPrinter() const override { return m_inner.isPrinter(); }
    double widthMm() const override { return m_inner.widthMm(); }
    double heightMm() const override { return m_inner.heightMm(); }
    double pageHeightMm() const override { return m_inner.pageHeightMm(); }
    double pixelsPerMm() const override { return m_inner.pixelsPerMm(); }
    double rawTextWidthMm(const Font &font, const QString &text) const override
    {
        return m_inner.rawTextWidthMm(font, text);
    }
    double lineHeightMm(const Font &font) const override { return m_inner.lineHeightMm(font); }
    void drawTextMm(double x, double y, const Font &font, const QColor &color,
                    const QString &text) override;
    void drawLineMm(double x1, double y1, double x2, double y2, LineStyle style,
                    const QColor &color) override;
    void drawRectMm(double x1, double y1, double x2, double y2, LineStyle style,
                    const QColor &color) override;
    void drawPictureMm(const QImage &picture, double x, double y, double width,
                       double height) override;
    void newPageDevice() override;
    void endDocDevice() override;
    void abortDevice() override;

private:
    Op &add(Kind kind);
    void addShape(Kind kind, double x1, double y1, double x2, double y2, LineStyle style,
                  const QColor &color);
    PrintSurface &m_inner;
    QList<Op> m_ops;
    int m_page = 1;
};
