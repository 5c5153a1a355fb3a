/*
 * Converts between canvas pixels and map coordinates and computes each change of the view. The
 * conversions read worldArray, while the zoom steps change pixelSize alone, so a step shows only
 * once applyZoom or setOrigin has carried it into worldArray. A dragged rectangle passes through
 * zoomToRectangle, which stores its corners as the target extent and leaves scale and origin to
 * fitExtent.
 */
#include "MapView.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kNotch = 120;
constexpr double kStandardPixel = 0.00028; // metres, the rendering pixel of 0.28 mm
} // namespace

MapView::MapView() : worldArray(6, 0.0) {}

MapView::Box MapView::visibleBox(const QSize &view) const
{
    Box b;
    b.minX = C();
    b.maxX = C() + view.width() * A();
    b.maxY = F();
    b.minY = F() - view.height() * A();
    return b;
}

double MapView::calcScale(int viewWidth, int canvasWidth) const
{
    if (canvasWidth <= 0)
        return 0;
    // With equal widths the result is A / 0.00028, so a pixel size of 0.28 gives 1000.
    const double mapWidth = (C() + viewWidth * A()) - C();
    return mHelpPic::roundHalfEven(mapWidth / canvasWidth / kStandardPixel, 2);
}

QPointF MapView::toMap(double px, double py) const
{
    double x = px, y = py;
    if (!mHelpPic::calcCoordinate(x, y, worldArray))
        return {px, py};
    return {x, y};
}

QPointF MapView::toPixel(double x, double y) const
{
    if (A() == 0)
        return {0, 0};
    // The divisor is the negative fourth value, because pixel rows grow downwards while map y
    // grows upwards.
    return {std::nearbyint((x - C()) / A()), std::nearbyint((y - F()) / worldArray.value(3))};
}

void MapView::setOrigin(double originX, double originY)
{
    worldArray = {pixelSize, 0, 0, -pixelSize, originX, originY};
}

bool MapView::wheelZoom(int rotation)
{
    if (rotation == 0)
        return false;
    int r = rotation;
    if (std::abs(rotation) < kNotch) {
        // A turn against the summed direction starts a new sum.
        if ((m_wheelRest < 0) != (rotation < 0))
            m_wheelRest = 0;
        // Three turns of 40 reach 120: the first two return false, the third zooms like one notch.
        m_wheelRest += rotation;
        if (std::abs(m_wheelRest) < kNotch)
            return false;
        r = m_wheelRest;
    }
    m_wheelRest = 0;
    const double f = r / 100.0;
    // A turn of -120 gives f = -1.2 and multiplies the pixel size by 1.2; +120 divides it by 1.2,
    // so the two cancel out.
    if (r <= 0)
        pixelSize = -f * pixelSize;
    else
        pixelSize = pixelSize / f;
    return true;
}

void MapView::applyZoom(const QSize &view)
{
    // The centre has to be read through the old array before it is overwritten. With C 1000, width
    // 800 and A going from 1 to 0.5, the centre stays 1400 and C becomes 1200.
    const QPointF centre = toMap(view.width() / 2.0, view.height() / 2.0);
    worldArray[0] = pixelSize;
    worldArray[1] = 0;
    worldArray[2] = 0;
    worldArray[3] = -pixelSize;
    moveTo(centre.x(), centre.y(), view);
}

void MapView::moveTo(double x, double y, const QSize &view)
{
    worldArray[4] = x - view.width() / 2.0 * worldArray[0];
    worldArray[5] = y - view.height() / 2.0 * worldArray[3];
}

void MapView::zoomToRectangle(double x1, double y1, double x2, double y2, const QSize &canvas,
                              const QSize &view)
{
    // (x1, y1) the right lower corner, (x2, y2) the left upper one.
    if (x1 < x2)
        std::swap(x1, x2);
    if (y1 < y2)
        std::swap(y1, y2);
    // A click without a drag still spans ten pixels, so the extent does not collapse.
    if (x1 == x2)
        x1 = x2 + 10;
    if (y1 == y2)
        y1 = y2 + 10;
    // Both corners are converted before fitExtent replaces the array they were dragged under.
    const QPointF rightLower = toMap(x1, y1);
    const QPointF leftUpper = toMap(x2, y2);
    zoomMaxX = rightLower.x();
    zoomMinX = leftUpper.x();
    zoomMaxY = leftUpper.y();
    zoomMinY = rightLower.y();
    fitExtent(canvas, view);
}

void MapView::fitExtent(const QSize &canvas, const QSize &view)
{
    if (zoomMaxX == zoomMinX) {
        zoomMaxX += 10;
        zoomMinX -= 10;
    }
    if (zoomMaxY == zoomMinY) {
        zoomMaxY += 10;
        zoomMinY -= 10;
    }
    const double px = canvas.width() > 0 ? (zoomMaxX - zoomMinX) / canvas.width() : 0;
    const double py = canvas.height() > 0 ? (zoomMaxY - zoomMinY) / canvas.height() : 0;
    // The coarser size wins so that both sides fit: 200 by 100 map units on 400 by 400 pixels give
    // 0.5, not 0.25.
    pixelSize = px > py ? px : py;
    if (pixelSize == 0)
        pixelSize = 1;
    worldArray[0] = pixelSize;
    worldArray[3] = -pixelSize;
    worldArray[4] = (zoomMinX + zoomMaxX) / 2 - view.width() / 2.0 * pixelSize;
    worldArray[5] = (zoomMinY + zoomMaxY) / 2 - view.height() / 2.0 * worldArray[3];
}

void MapView::panByPictureOffset(int left, int top)
{
    // Dragging the canvas 50 pixels right at A = 2 moves the origin 100 map units left.
    worldArray[4] = worldArray[4] - left * worldArray[0];
    worldArray[5] = worldArray[5] - top * worldArray[3];
}

QImage MapView::earlierPictureInView(const QImage &earlier,
                                     const mHelpPic::WorldArray &earlierWorld,
                                     const MapView &view, const QSize &canvas)
{
    QImage composed(canvas.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    composed.fill(QColor(250, 250, 245));
    const double a0 = earlierWorld.value(0);
    const double a = view.A();
    if (a0 > 0 && a > 0 && !earlier.isNull()) {
        const QPointF topLeft = view.toPixel(earlierWorld.value(4), earlierWorld.value(5));
        const double scale = a0 / a;
        QPainter p(&composed);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(topLeft, QSizeF(earlier.width() * scale, earlier.height() * scale)),
                    earlier);
    }
    return composed;
}
