#include "MapCanvas.h"

#include <QPainter>
#include <QPen>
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

void MapCanvas::setDragRect(const QRect &band)
{
    if (band == m_dragRect)
        return;
    m_dragRect = band;
    update();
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
