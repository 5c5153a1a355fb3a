#pragma once

#include "FndStZrMapData.h"
#include "core/db/Recordset.h"
#include "map/MapLayerFile.h"
#include "map/MapView.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_load.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class clsBackBuffer;
class clsShapes;

// The view state of the city register's map, one set per window, and the
// rules that change it. Widget-free: the window hands in the inner size of
// its map frame (PicShow, the visible area) and of its map picture
// (PictureSrc, the canvas), which are the same at rest.
//
// The view is a world array (mapZoom, 0, 0, -mapZoom, easting, northing) of
// the picture's upper-left corner; new origins are kept to three decimals.
class FndStZrMap
{
public:
    FndStZrMap();
    ~FndStZrMap();
    FndStZrMap(const FndStZrMap &) = delete;
    FndStZrMap &operator=(const FndStZrMap &) = delete;

    // mapWorld is view.worldArray, mapZoom is view.pixelSize.
    MapView view;
    // The area zoomToExtent fits into the frame.
    FndStZrMapData::Extent extent;
    // The backgrounds of the MapLayer list, SysKind completed from tbEPSG.
    QList<MapLayerEntry> mapLayers;
    // The layer of the last redraw.
    MapLayerEntry curLayer;
    QString wmsURL, wmsLayers;
    bool wmsGrey = false;
    // "Stadt" once the map has been started, empty before.
    QString mapKind;
    // Font height of symbols and labels in pixels.
    quint8 symbSize = 15;
    // Find-spot symbols, the current (or a highlighted) find spot, the
    // information display, and three further drawing colours.
    QColor colSymbol, colSymbolCurrent, colHover, ochre, cyan, orange;
    // The last downloaded background and the view it was fetched for: shown
    // at its map place when a later request runs out of time.
    QImage lastBackground;
    mHelpPic::WorldArray lastBackgroundWorld;
    // The kept background (downloaded or blank) the layer redraw repaints.
    mHelpPic::MapPicture picture;
    std::unique_ptr<clsShapes> shapes;
    std::unique_ptr<clsBackBuffer> backBuffer;
    mHelpPic::BackBufferSlot layerBuffer;
    bool findsOnMap = false;
    qint32 hoverFndStID = 0;
    // The centre points of the find spots on the map.
    Recordset rsMap;

    static constexpr double kZoomInLimit = 0.01;
    static constexpr double kZoomOutLimit = 233;
    static constexpr int kSliderMin = 1;
    static constexpr int kSliderMax = 32767;

    double mapZoom() const { return view.pixelSize; }

    // The record of this name in mapLayers (exact, letter case counts); an
    // all-empty record when none.
    MapLayerEntry getMapLayerByName(const QString &name) const;
    // The visible width in map units over the picture's width, at 0.28 mm a
    // pixel, to two decimals (halves to even).
    double mapScaleDenominator(const QSize &frame, int pictureWidth) const;
    // The GetMap request of layer for this view: BBOX from the frame,
    // WIDTH and HEIGHT from the picture. False (no request) when the layer's
    // address is not an http or https address.
    bool requestText(const MapLayerEntry &layer, const QSize &frame, const QSize &picture,
                     QString *url) const;

    // The zoom buttons: divide by 1.5 while the zoom is at least 0.01,
    // multiply by 1.5 while it is below 233; otherwise unchanged.
    static double zoomInStep(double zoom);
    static double zoomOutStep(double zoom);
    // The zoom slider's value: zoom x 100, halves to even.
    static int sliderValue(double zoom);
    // A value of the zoom slider taken as the zoom: only once the map is
    // started and when it differs from mapZoom x 100 (unrounded, so a value
    // the buttons set settles the zoom on whole hundredths); True when
    // mapZoom changed.
    bool takeSliderValue(int value);

    // The new view origins, rounded to three decimals (halves to even).
    void centerOn(double x, double y, const QSize &frame);
    void panByPictureOffset(int left, int top);
    // mapZoom applied about the frame's centre (the old transform decides
    // the centre's map point).
    void zoomAroundCentre(const QSize &frame);
    // The extent fitted into the picture and centred in the frame; a side of
    // zero length grows by 10 map units each way, a zoom of 0 becomes 1.
    void zoomToExtent(const QSize &picture, const QSize &frame);
    // The rectangle (picture pixels, left <= right, top <= bottom) as the
    // extent, then zoomToExtent; a zero side grows by 10 pixels.
    void zoomToRectangle(double left, double top, double right, double bottom,
                         const QSize &picture, const QSize &frame);

private:
    void roundOrigin();
};
