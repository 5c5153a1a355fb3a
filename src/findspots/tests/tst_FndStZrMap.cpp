// The city register map's view state without a window: the request text,
// the layer lookup and the zoom and pan rules.
#include "findspots/FndStZrMap.h"

#include "map/MapLayerFile.h"

#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString zrU(const char *s)
{
    return QString::fromUtf8(s);
}

MapLayerEntry zrLayer(const char *url)
{
    MapLayerEntry e = MapLayerFile::defaultEntry();
    e.Name = zrU("Stadtplan");
    e.URL = zrU(url);
    e.Layer = zrU("Flur");
    return e;
}

// A map started as the first start does: zoom 50 at 0, 0.
void zrStart(FndStZrMap &m, double zoom = 50, double x = 0, double y = 0)
{
    m.mapKind = zrU("Stadt");
    m.view.pixelSize = zoom;
    m.view.setOrigin(x, y);
}

const QSize kZrFrame(504, 457);

} // namespace

TEST(FndStZrMapRequest, RequestTextPerView)
{
    struct Case
    {
        const char *name;
        const char *url;
        double zoom, x, y;
        int factor;
        bool sent;
        const char *tail; // the request from "&BBOX=" on
    };
    const Case cases[] = {
        {"default layer: no address, no request", "", 50, 0, 0, 1, false, ""},
        {"first start", "http://127.0.0.1/wms?", 50, 0, 0, 1, true,
         "&BBOX=0,-22850,25200,0&WIDTH=504&HEIGHT=457&FORMAT=image/png&TRANSPARENT=FALSE"},
        {"fifteen significant digits", "http://127.0.0.1/wms?", 0.1, 3500000.123456789, 5700000,
         1, true,
         "&BBOX=3500000.12345679,5699954.3,3500050.52345679,5700000&WIDTH=504&HEIGHT=457"
         "&FORMAT=image/png&TRANSPARENT=FALSE"},
        {"size factor 4: the picture four times larger, the area the same",
         "http://127.0.0.1/wms?", 50, 0, 0, 4, true,
         "&BBOX=0,-22850,25200,0&WIDTH=2016&HEIGHT=1828&FORMAT=image/png&TRANSPARENT=FALSE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FndStZrMap m;
        zrStart(m, c.zoom, c.x, c.y);
        QString url;
        const bool sent = m.requestText(zrLayer(c.url), kZrFrame, kZrFrame * c.factor, &url);
        EXPECT_EQ(sent, c.sent);
        if (!c.sent) {
            EXPECT_TRUE(url.isEmpty());
            continue;
        }
        EXPECT_TRUE(url.startsWith(zrU(c.url) + zrU("VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS"
                                                    "&LAYERS=Flur&STYLES=&SRS=EPSG:0")))
            << url.toStdString();
        EXPECT_TRUE(url.endsWith(zrU(c.tail))) << url.toStdString();
    }
}

TEST(FndStZrMapRequest, CommaLocaleKeepsPointsInTheRequest)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FndStZrMap m;
    zrStart(m, 0.5, 100.25, 200.75);
    QString url;
    ASSERT_TRUE(m.requestText(zrLayer("http://127.0.0.1/wms?"), kZrFrame, kZrFrame, &url));
    QLocale::setDefault(before);
    EXPECT_TRUE(url.contains(zrU("&BBOX=100.25,-27.75,352.25,200.75&"))) << url.toStdString();
}

TEST(FndStZrMapRequest, LayerTextCannotAddParameters)
{
    FndStZrMap m;
    zrStart(m);
    MapLayerEntry e = zrLayer("http://127.0.0.1/wms?");
    e.Layer = zrU("Flur&SERVICE=X");
    QString url;
    ASSERT_TRUE(m.requestText(e, kZrFrame, kZrFrame, &url));
    EXPECT_TRUE(url.contains(zrU("LAYERS=Flur%26SERVICE%3DX&"))) << url.toStdString();
}

TEST(FndStZrMapLayers, LookupIsExactAndUnknownGivesAnEmptyRecord)
{
    FndStZrMap m;
    m.mapLayers = {zrLayer("http://a/"), MapLayerFile::defaultEntry()};
    EXPECT_EQ(m.getMapLayerByName(zrU("Stadtplan")).URL, zrU("http://a/"));
    EXPECT_EQ(m.getMapLayerByName(zrU("-")).Format, zrU("image/png"));
    for (const char *name : {"stadtplan", "Stadtplan ", "Karte"}) {
        SCOPED_TRACE(name);
        const MapLayerEntry none = m.getMapLayerByName(zrU(name));
        EXPECT_TRUE(none.Name.isEmpty() && none.URL.isEmpty() && none.Format.isEmpty()
                    && none.EPSG.isEmpty() && none.FileExt.isEmpty());
        EXPECT_FALSE(none.Graustufe);
        EXPECT_EQ(none.Reserve1 + none.Reserve2 + none.Reserve3 + none.Reserve4, 0.0);
    }
}

TEST(FndStZrMapView, ScaleDenominatorAtRest)
{
    FndStZrMap m;
    zrStart(m);
    EXPECT_DOUBLE_EQ(m.mapScaleDenominator(kZrFrame, kZrFrame.width()), 178571.43);
}

TEST(FndStZrMapView, ZoomButtonStepsAndLimits)
{
    EXPECT_DOUBLE_EQ(FndStZrMap::zoomInStep(1.5), 1.0);
    EXPECT_NEAR(FndStZrMap::zoomInStep(0.01), 0.0067, 0.0001);
    EXPECT_EQ(FndStZrMap::sliderValue(FndStZrMap::zoomInStep(0.01)), 1);
    EXPECT_DOUBLE_EQ(FndStZrMap::zoomInStep(0.0099), 0.0099);
    EXPECT_DOUBLE_EQ(FndStZrMap::zoomOutStep(200), 300);
    EXPECT_EQ(FndStZrMap::sliderValue(300), 30000);
    EXPECT_DOUBLE_EQ(FndStZrMap::zoomOutStep(233), 233);
    EXPECT_NEAR(FndStZrMap::zoomOutStep(232.9), 349.35, 1e-9);
}

TEST(FndStZrMapView, SliderValueRoundsHalvesToEven)
{
    EXPECT_EQ(FndStZrMap::sliderValue(0.125), 12);
    EXPECT_EQ(FndStZrMap::sliderValue(0.375), 38);
    EXPECT_EQ(FndStZrMap::sliderValue(50), 5000);
}

TEST(FndStZrMapView, SliderTakesItsValueOnlyOnceStarted)
{
    FndStZrMap m;
    m.view.pixelSize = 1.5;
    EXPECT_FALSE(m.takeSliderValue(300));
    EXPECT_DOUBLE_EQ(m.mapZoom(), 1.5);
    m.mapKind = zrU("Stadt");
    EXPECT_FALSE(m.takeSliderValue(150));
    EXPECT_TRUE(m.takeSliderValue(67));
    EXPECT_DOUBLE_EQ(m.mapZoom(), 0.67);
    // A button's unrounded zoom is taken over by its rounded slider value.
    m.view.pixelSize = 1.0 / 1.5;
    EXPECT_TRUE(m.takeSliderValue(FndStZrMap::sliderValue(m.mapZoom())));
    EXPECT_DOUBLE_EQ(m.mapZoom(), 0.67);
}

TEST(FndStZrMapView, RectangleExtentAndPan)
{
    const QSize canvas(600, 400);
    {
        SCOPED_TRACE("rectangle (100, 50)-(200, 250) at zoom 2");
        FndStZrMap m;
        zrStart(m, 2, 1000, 5000);
        m.zoomToRectangle(100, 50, 200, 250, canvas, canvas);
        EXPECT_DOUBLE_EQ(m.extent.maxX - m.extent.minX, 200);
        EXPECT_DOUBLE_EQ(m.extent.maxY - m.extent.minY, 400);
        EXPECT_DOUBLE_EQ(m.mapZoom(), 1.0);
        const QPointF centre = m.view.toMap(300, 200);
        EXPECT_DOUBLE_EQ(centre.x(), 1000 + 150 * 2);
        EXPECT_DOUBLE_EQ(centre.y(), 5000 - 150 * 2);
    }
    {
        SCOPED_TRACE("zero-size rectangle: 10 x 10 pixels");
        FndStZrMap m;
        zrStart(m, 2, 0, 0);
        m.zoomToRectangle(30, 40, 30, 40, canvas, canvas);
        EXPECT_DOUBLE_EQ(m.extent.maxX - m.extent.minX, 20);
        EXPECT_DOUBLE_EQ(m.extent.minX, 60);
        EXPECT_DOUBLE_EQ(m.extent.maxY, -80);
    }
    {
        SCOPED_TRACE("point extent: 20 x 20 map units");
        FndStZrMap m;
        zrStart(m, 2, 0, 0);
        m.extent = {500, 700, 500, 700};
        m.zoomToExtent(canvas, canvas);
        EXPECT_DOUBLE_EQ(m.extent.maxX - m.extent.minX, 20);
        EXPECT_DOUBLE_EQ(m.extent.maxY - m.extent.minY, 20);
        EXPECT_DOUBLE_EQ(m.mapZoom(), 20.0 / 400);
        EXPECT_DOUBLE_EQ(m.view.toMap(300, 200).x(), 500);
    }
    {
        SCOPED_TRACE("pan (+30, -20) at zoom 2");
        FndStZrMap m;
        zrStart(m, 2, 1000, 5000);
        m.panByPictureOffset(30, -20);
        EXPECT_DOUBLE_EQ(m.view.C(), 1000 - 60);
        EXPECT_DOUBLE_EQ(m.view.F(), 5000 - 40);
    }
}

TEST(FndStZrMapView, NewOriginsKeepThreeDecimals)
{
    FndStZrMap m;
    zrStart(m, 0.3333, 0, 0);
    m.centerOn(100.00049, 200.0006, kZrFrame);
    EXPECT_DOUBLE_EQ(m.view.C(), mHelpPic::roundHalfEven(100.00049 - 252 * 0.3333, 3));
    EXPECT_DOUBLE_EQ(m.view.F(), mHelpPic::roundHalfEven(200.0006 + 228.5 * 0.3333, 3));
}

TEST(FndStZrMapView, ZoomAroundCentreKeepsTheCentre)
{
    FndStZrMap m;
    zrStart(m, 1.5, 1000, 2000);
    const QPointF before = m.view.toMap(252, 228.5);
    m.view.pixelSize = 1.0;
    m.zoomAroundCentre(kZrFrame);
    EXPECT_DOUBLE_EQ(m.view.A(), 1.0);
    EXPECT_NEAR(m.view.toMap(252, 228.5).x(), before.x(), 0.001);
    EXPECT_NEAR(m.view.toMap(252, 228.5).y(), before.y(), 0.001);
}

TEST(FndStZrMapView, EarlierPictureAtItsMapPlace)
{
    // A red 100 x 100 picture fetched at zoom 1 with its corner at 0, 0;
    // the view now starts 40 units further east.
    QImage earlier(100, 100, QImage::Format_RGB32);
    earlier.fill(Qt::red);
    MapView before;
    before.pixelSize = 1;
    before.setOrigin(0, 0);
    MapView now;
    now.pixelSize = 1;
    now.setOrigin(40, 0);
    const QImage shown =
        MapView::earlierPictureInView(earlier, before.worldArray, now, QSize(100, 100));
    EXPECT_EQ(shown.pixelColor(0, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(59, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(60, 50), QColor(250, 250, 245));
    EXPECT_EQ(shown.pixelColor(99, 50), QColor(250, 250, 245));
}
