/*
 * Changes the map view of the city register in response to zoom buttons, slider, panning and a
 * drawn rectangle. The state lies in view, its pixel size and world array, and in extent; the
 * geometry itself is left to MapView. Methods that move the view finish by rounding the origin to
 * three decimals, directly or through centerOn or zoomToExtent. The zoom steps and takeSliderValue
 * deal with the pixel size alone, so zoomAroundCentre has to follow before the world array matches
 * it.
 */
#include "FndStZrMap.h"

#include "core_ui/clsBackBuffer.h"
#include "map/WmsRequest.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsShapes.h"

#include <cmath>

// Constructor and destructor are defined here because the unique_ptr members need the full types
// of clsShapes and clsBackBuffer, which the header merely declares.
FndStZrMap::FndStZrMap() = default;
FndStZrMap::~FndStZrMap() = default;

MapLayerEntry FndStZrMap::getMapLayerByName(const QString &name) const
{
    return MapLayerFile::entryByName(mapLayers, name);
}

double FndStZrMap::mapScaleDenominator(const QSize &frame, int pictureWidth) const
{
    return view.calcScale(frame.width(), pictureWidth);
}

bool FndStZrMap::requestText(const MapLayerEntry &layer, const QSize &frame,
                             const QSize &picture, QString *url) const
{
    return WmsRequest::getMapUrl(layer, layer.Layer, view.visibleBox(frame), picture.width(),
                                 picture.height(), url);
}

double FndStZrMap::zoomInStep(double zoom)
{
    // The limit is tested before the step, so the result may pass it once: 0.01 becomes about
    // 0.0067 and then stays. Likewise 232 grows to 348 and no further.
    return zoom >= kZoomInLimit ? zoom / 1.5 : zoom;
}

double FndStZrMap::zoomOutStep(double zoom)
{
    return zoom < kZoomOutLimit ? zoom * 1.5 : zoom;
}

int FndStZrMap::sliderValue(double zoom)
{
    // A zoom far outside the slider gives a value the slider never takes.
    const double v = std::nearbyint(zoom * 100);
    // Written as a negation so that NaN is caught too; converting it or a value too large for int
    // would be undefined.
    if (!(v < 1e9))
        return 1000000000;
    return v > -1e9 ? static_cast<int>(v) : -1000000000;
}

bool FndStZrMap::takeSliderValue(int value)
{
    // A zoom of 0.333 shows as 33 on the slider; 33 differs from 33.3, so the zoom becomes 0.33.
    // Handing in 33 again then normally changes nothing.
    if (mapKind.isEmpty() || value == view.pixelSize * 100)
        return false;
    view.pixelSize = value / 100.0;
    return true;
}

void FndStZrMap::roundOrigin()
{
    view.worldArray[4] = mHelpPic::roundHalfEven(view.worldArray[4], 3);
    view.worldArray[5] = mHelpPic::roundHalfEven(view.worldArray[5], 3);
}

void FndStZrMap::centerOn(double x, double y, const QSize &frame)
{
    view.moveTo(x, y, frame);
    roundOrigin();
}

void FndStZrMap::panByPictureOffset(int left, int top)
{
    view.panByPictureOffset(left, top);
    roundOrigin();
}

void FndStZrMap::zoomAroundCentre(const QSize &frame)
{
    // Read through the old world array, before the lines below overwrite it; afterwards the same
    // pixel would mean another map point.
    const QPointF centre = view.toMap(frame.width() / 2.0, frame.height() / 2.0);
    view.worldArray[0] = view.pixelSize;
    view.worldArray[1] = 0;
    view.worldArray[2] = 0;
    view.worldArray[3] = -view.pixelSize;
    centerOn(centre.x(), centre.y(), frame);
}

void FndStZrMap::zoomToExtent(const QSize &picture, const QSize &frame)
{
    // fitExtent works on the view's own limits and can widen them, so they are copied in before
    // the call and back into extent after it.
    view.zoomMaxX = extent.maxX;
    view.zoomMinX = extent.minX;
    view.zoomMaxY = extent.maxY;
    view.zoomMinY = extent.minY;
    view.fitExtent(picture, frame);
    extent.maxX = view.zoomMaxX;
    extent.minX = view.zoomMinX;
    extent.maxY = view.zoomMaxY;
    extent.minY = view.zoomMinY;
    roundOrigin();
}

void FndStZrMap::zoomToRectangle(double left, double top, double right, double bottom,
                                 const QSize &picture, const QSize &frame)
{
    // The widening happens in pixels, before the conversion, so its size on the map depends on the
    // present zoom.
    if (left == right)
        right += 10;
    if (top == bottom)
        bottom += 10;
    const QPointF leftTop = view.toMap(left, top);
    const QPointF rightBottom = view.toMap(right, bottom);
    // Picture rows count downwards and northings upwards, so the upper edge gives maxY and the
    // lower one minY.
    extent.minX = leftTop.x();
    extent.maxX = rightBottom.x();
    extent.maxY = leftTop.y();
    extent.minY = rightBottom.y();
    zoomToExtent(picture, frame);
}
