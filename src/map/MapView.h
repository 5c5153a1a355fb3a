#pragma once

#include "pictures/mHelpPic_world.h"

#include <QImage>
#include <QPointF>
#include <QSize>

// The view of the map window: which rectangle of the map its canvas shows,
// and every change of it. Widget-free: the window hands in the size of its
// visible area (the inner size of PicShow) and of its canvas (PictureSrc),
// which are the same after every layout.
//
// The transform is a world array (A, 0, 0, -A, C, F): pixel to map
// x = C + A * px, y = F - A * py.
class MapView
{
public:
    MapView();

    // The view transform; all six values 0 until the first redraw sets it.
    mHelpPic::WorldArray worldArray;
    // The zoom (map units per canvas pixel), applied to worldArray by
    // applyZoom, fitExtent and setOrigin.
    double pixelSize = 0;
    // The target extent of fitExtent.
    double zoomMaxX = 0, zoomMaxY = 0, zoomMinX = 0, zoomMinY = 0;
    // Set after code moved or fitted the view.
    bool viewMoved = false;

    double A() const { return worldArray.value(0); }
    double C() const { return worldArray.value(4); }
    double F() const { return worldArray.value(5); }

    struct Box
    {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    // The visible rectangle for a visible area of this size.
    Box visibleBox(const QSize &view) const;

    // The scale number: map width of the visible area over the canvas
    // width, at 0.28 mm a pixel, rounded to 2 decimals (halves to even).
    double calcScale(int viewWidth, int canvasWidth) const;

    // Pixel to map and back (the rotation terms stay 0).
    QPointF toMap(double px, double py) const;
    QPointF toPixel(double x, double y) const;

    // The origin (top-left map point) and the pixel size as the new view.
    void setOrigin(double originX, double originY);

    // Zoom steps; the view changes only with applyZoom.
    void zoomIn() { pixelSize /= 1.5; }
    void zoomOut() { pixelSize *= 1.5; }
    // One wheel message. A notch is 120; smaller turns (touchpads) are
    // summed in their direction until they make a notch, then go through
    // the same rule (f = r / 100: r <= 0 multiplies the pixel size by -f,
    // r > 0 divides it by f). True when the pixel size changed; a turn of 0
    // does nothing.
    bool wheelZoom(int rotation);

    // Applies pixelSize, keeping the map point at the centre fixed.
    void applyZoom(const QSize &view);
    // Centres the view on a map point at the current scale.
    void moveTo(double x, double y, const QSize &view);
    // The view fitted to the dragged rectangle of two canvas corners.
    void zoomToRectangle(double x1, double y1, double x2, double y2, const QSize &canvas,
                         const QSize &view);
    // The view fitted to the target extent and centred on it; a side of
    // zero length is widened by 10 map units each way, a pixel size of 0
    // becomes 1.
    void fitExtent(const QSize &canvas, const QSize &view);
    // Moves the view by the offset of the dragged canvas (pixels).
    void panByPictureOffset(int left, int top);

    // What a map shows when its new background did not come in time: the
    // earlier picture (downloaded under its world array) at its map place
    // in this view, scaled by the ratio of the two pixel sizes, on a canvas
    // of this size; the rest in the blank map colour RGB(250, 250, 245).
    static QImage earlierPictureInView(const QImage &earlier,
                                       const mHelpPic::WorldArray &earlierWorld,
                                       const MapView &view, const QSize &canvas);

private:
    // Wheel turns below one notch not yet applied (their sign the direction).
    int m_wheelRest = 0;
};
