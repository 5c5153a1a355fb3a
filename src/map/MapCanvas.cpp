#include "MapCanvas.h"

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

#include "moc_MapCanvas.cpp"
