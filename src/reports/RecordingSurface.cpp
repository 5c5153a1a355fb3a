/*
 * Forwards each drawing and job call to the inner surface and then appends an Op to the log, so a
 * call that throws leaves no entry. Only the inner surface's device methods are used, which leaves
 * its own cursor and page count alone; pages are counted here and restart at 1 after an end or
 * abort.
 */
#include "RecordingSurface.h"

RecordingSurface::Op &RecordingSurface::add(Kind kind)
{
    Op op;
    op.kind = kind;
    op.page = m_page;
    m_ops.append(op);
    // The reference points into the list and holds only until the next append, so callers fill it
    // at once.
    return m_ops.last();
}

QList<RecordingSurface::Op> RecordingSurface::texts() const
{
    QList<Op> out;
    for (const Op &op : m_ops)
        if (op.kind == Text)
            out.append(op);
    return out;
}

QList<RecordingSurface::Op> RecordingSurface::lines() const
{
    QList<Op> out;
    for (const Op &op : m_ops)
        if (op.kind == Line)
            out.append(op);
    return out;
}

void RecordingSurface::drawTextMm(double x, double y, const Font &font, const QColor &color,
                                  const QString &text)
{
    m_inner.drawTextMm(x, y, font, color, text);
    Op &op = add(Text);
    op.x = x;
    op.y = y;
    // The far corner is measured: a text 35 mm wide at x 20 gets x2 55, and y2 lies one line
    // height below y.
    op.x2 = x + m_inner.rawTextWidthMm(font, text);
    op.y2 = y + m_inner.lineHeightMm(font);
    op.text = text;
    op.font = font;
    op.color = color;
}

void RecordingSurface::addShape(Kind kind, double x1, double y1, double x2, double y2,
                                LineStyle style, const QColor &color)
{
    Op &op = add(kind);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.style = style;
    op.color = color;
}

void RecordingSurface::drawLineMm(double x1, double y1, double x2, double y2, LineStyle style,
                                  const QColor &color)
{
    m_inner.drawLineMm(x1, y1, x2, y2, style, color);
    addShape(Line, x1, y1, x2, y2, style, color);
}

void RecordingSurface::drawRectMm(double x1, double y1, double x2, double y2, LineStyle style,
                                  const QColor &color)
{
    m_inner.drawRectMm(x1, y1, x2, y2, style, color);
    addShape(Rect, x1, y1, x2, y2, style, color);
}

void RecordingSurface::drawPictureMm(const QImage &picture, double x, double y, double width,
                                     double height)
{
    m_inner.drawPictureMm(picture, x, y, width, height);
    Op &op = add(Picture);
    op.x = x;
    op.y = y;
    // At its own size the picture's extent is not worked out here, so -1 stands for the open side.
    op.x2 = width < 0 ? -1 : x + width;
    op.y2 = height < 0 ? -1 : y + height;
}

void RecordingSurface::newPageDevice()
{
    m_inner.newPageDevice();
    // Logged before the count goes up, so the entry carries the number of the page being left.
    add(NewPage);
    ++m_page;
}

void RecordingSurface::endDocDevice()
{
    m_inner.endDocDevice();
    add(EndDoc);
    m_page = 1;
}

void RecordingSurface::abortDevice()
{
    m_inner.abortDevice();
    add(Abort);
    m_page = 1;
}
