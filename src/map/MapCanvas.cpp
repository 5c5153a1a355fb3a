#include "MapCanvas.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QWheelEvent>

MapCanvas::MapCanvas(QWidget *parent) : ImageView(parent)
{
    setFit(false);
    setZoom(100);
    setBorder(false);
    setFlat(true);
    setBackColor(QColor(250, 250, 245));
    setFocusPolicy(Qt::StrongFocus);
}

void MapCanvas::commit()
{
    m_persistent = picture();
}

void MapCanvas::cls()
{
    if (!m_persistent.isNull())
        setPicture(m_persistent);
}

void MapCanvas::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

// A held key repeats as release/press pairs; only the first press and the
// last release are commands (the first repeated release would end the pan
// of a held space bar).
void MapCanvas::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    ImageView::keyPressEvent(event);
}

void MapCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    ImageView::keyReleaseEvent(event);
}

namespace {

// The pixels a band's frame covers: its four edges, one pixel wide.
QRegion frameRegion(const QRect &band)
{
    if (band.isNull())
        return QRegion();
    const QRect r = band.normalized();
    QRegion region;
    region += QRect(r.left(), r.top(), r.width(), 1);
    region += QRect(r.left(), r.bottom(), r.width(), 1);
    region += QRect(r.left(), r.top(), 1, r.height());
    region += QRect(r.right(), r.top(), 1, r.height());
    return region;
}

} // namespace

void MapCanvas::setDragRect(const QRect &band)
{
    if (band == m_dragRect)
        return;
    // Only the old and the new frame are painted again.
    const QRegion dirty = frameRegion(m_dragRect) + frameRegion(band);
    m_dragRect = band;
    update(dirty);
}

void MapCanvas::paintEvent(QPaintEvent *event)
{
    ImageView::paintEvent(event);
    if (m_dragRect.isNull())
        return;
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_dragRect.normalized().adjusted(0, 0, -1, -1));
}

#include "moc_MapCanvas.cpp"
