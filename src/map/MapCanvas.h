#pragma once

#include "core_ui/ImageView.h"

#include <QImage>
#include <QRect>

// The map window's drawing canvas: an image view at 100 % without fitting,
// whose picture is what the layers drew. commit() keeps the current picture
// as the persistent one; cls() drops every temporary drawing since (the
// position marker, a hover mark) by putting the persistent picture back.
// Wheel turns go on to the window, which zooms the map.
class MapCanvas : public ImageView
{
    Q_OBJECT
public:
    explicit MapCanvas(QWidget *parent = nullptr);

    void commit();
    void cls();
    const QImage &persistentPicture() const { return m_persistent; }

    // The rubber band, painted as a dotted 1-pixel frame over the shown
    // picture and never into it, so that drawing and removing it leave the
    // picture's markers alone. A null rectangle paints none.
    void setDragRect(const QRect &band);
    QRect dragRect() const { return m_dragRect; }

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_persistent;
    QRect m_dragRect;
};
