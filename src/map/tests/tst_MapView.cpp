/*
 * Works through the map arithmetic without opening a window. One half drives a MapView through
 * zooming, wheel turns, fitting and panning and compares pixel size, extent and world array with
 * hand-worked figures. The other half hands the visible box of such a view to WmsRequest and
 * compares the resulting GetMap address as text. Zooming takes two steps: zoomIn() only notes the
 * wanted size, and the view follows when applyZoom() is called with the canvas size.
 */
#include "map/MapLayerFile.h"
#include "map/MapView.h"
#include "map/WmsRequest.h"

#include <QLocale>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

const QSize kView(800, 600);

MapView viewAt(double a, double c, double f)
{
    MapView v;
    // The pixel size has to be set before the origin, because setOrigin() builds the world array
    // from the pixel size it finds.
    v.pixelSize = a;
    v.setOrigin(c, f);
    return v;
}

} // namespace

TEST(MapViewScale, DefaultPixelSizeAndStandardPixelGiveTheirScaleNumbers)
{
    // 50 / 0.28 * 1000 is 178571.428..., so the expected value also requires rounding to two
    // decimals.
    EXPECT_DOUBLE_EQ(viewAt(50, 0, 0).calcScale(800, 800), 178571.43);
    EXPECT_DOUBLE_EQ(viewAt(0.28, 0, 0).calcScale(800, 800), 1000);
}

TEST(MapViewZoom, TwoZoomStepsApplyTogetherAroundTheSameCentre)
{
    MapView v = viewAt(3, 1000, 5000);
    // The middle of the 800 by 600 canvas, here map point (2200, 4100): 1000 + 400 * 3 and 5000 -
    // 300 * 3.
    const QPointF centre = v.toMap(400, 300);
    v.zoomIn();
    v.zoomIn();
    // The view does not change before the zoom is applied.
    EXPECT_EQ(v.A(), 3);
    // Each step divides the pixel size by 1.5, so two give 2.25. The origin has to move to about
    // (1666.67, 4500) for the middle to stay put.
    v.applyZoom(kView);
    EXPECT_DOUBLE_EQ(v.A(), 3 / 2.25);
    EXPECT_DOUBLE_EQ(v.worldArray[3], -3 / 2.25);
    const QPointF after = v.toMap(400, 300);
    EXPECT_NEAR(after.x(), centre.x(), 1e-9);
    EXPECT_NEAR(after.y(), centre.y(), 1e-9);
}

TEST(MapViewZoom, WheelTurnsChangeThePixelSizeInTheirDirection)
{
    struct Case
    {
        const char *name;
        std::vector<int> turns;
        // Several notches in one turn multiply the step instead of compounding it: -240 gives 2 *
        // 1.2 = 2.4, not 1.2 * 1.2 = 1.44.
        double factor; // new pixel size / old
        // Result of the final call alone: with turns of 15 the seventh still returns false, and
        // the eighth, which reaches 120, returns true.
        bool changedByLast;
    };
    const Case cases[] = {
        {"one notch away zooms in", {120}, 1 / 1.2, true},
        {"one notch towards zooms out", {-120}, 1.2, true},
        {"a double notch towards", {-240}, 2.4, true},
        {"eight touchpad steps make a notch", {15, 15, 15, 15, 15, 15, 15, 15}, 1 / 1.2, true},
        {"seven do not yet", {15, 15, 15, 15, 15, 15, 15}, 1, false},
        {"a turn back starts a new sum", {-15, 15}, 1, false},
        {"towards, summed", {-60, -60}, 1.2, true},
        {"no turn", {0}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MapView v = viewAt(10, 0, 0);
        bool changed = false;
        for (int t : c.turns)
            changed = v.wheelZoom(t);
        EXPECT_EQ(changed, c.changedByLast);
        EXPECT_NEAR(v.pixelSize, 10 * c.factor, 1e-12);
        EXPECT_GT(v.pixelSize, 0);
    }
}

TEST(MapViewFit, AClickSizedRectangleZoomsToTenByTenPixelsFromTheClickedPoint)
{
    MapView v = viewAt(2, 1000, 5000);
    const QPointF clicked = v.toMap(100, 50);
    // Both corners are the same pixel, which stands for a plain click. 10 pixels of 2 map units
    // make 20, so the extent runs from (1200, 4900) to (1220, 4880).
    v.zoomToRectangle(100, 50, 100, 50, kView, kView);
    // 20 map units across 800 pixels and 20 down 600: fitted by the wider.
    EXPECT_DOUBLE_EQ(v.zoomMinX, clicked.x());
    EXPECT_DOUBLE_EQ(v.zoomMaxX, clicked.x() + 20);
    EXPECT_DOUBLE_EQ(v.zoomMaxY, clicked.y());
    EXPECT_DOUBLE_EQ(v.zoomMinY, clicked.y() - 20);
    EXPECT_DOUBLE_EQ(v.A(), 20.0 / 600);
}

TEST(MapViewFit, ATallRectangleIsFittedByItsHeightAndLiesWhollyInTheView)
{
    MapView v = viewAt(1, 0, 1000);
    // 10 by 600 pixels of one map unit each: 600 / 600 = 1 outweighs 10 / 800, so the height
    // decides and spare width remains beside the rectangle.
    v.zoomToRectangle(400, 0, 410, 600, kView, kView);
    EXPECT_DOUBLE_EQ(v.A(), 1.0);
    const MapView::Box box = v.visibleBox(kView);
    EXPECT_LE(box.minX, v.zoomMinX);
    EXPECT_GE(box.maxX, v.zoomMaxX);
    EXPECT_LE(box.minY, v.zoomMinY);
    EXPECT_GE(box.maxY, v.zoomMaxY);
}

TEST(MapViewFit, ZeroExtentIsWidenedAndAFittedZeroBecomesOne)
{
    MapView v;
    // A single point has no extent to divide by the canvas size, so fitExtent() first widens it by
    // 10 on each side, here 500 to 490 and 510.
    v.zoomMinX = v.zoomMaxX = 500;
    v.zoomMinY = v.zoomMaxY = 700;
    v.fitExtent(kView, kView);
    EXPECT_EQ(v.zoomMinX, 490);
    EXPECT_EQ(v.zoomMaxX, 510);
    EXPECT_DOUBLE_EQ(v.A(), 20.0 / 600);
    // Centred on the point.
    const QPointF centre = v.toMap(400, 300);
    EXPECT_NEAR(centre.x(), 500, 1e-9);
    EXPECT_NEAR(centre.y(), 700, 1e-9);

    MapView empty;
    // A first size of zero by zero gives nothing to divide by; the pixel size still has to end at
    // 1.
    empty.fitExtent(QSize(0, 0), kView);
    EXPECT_EQ(empty.pixelSize, 1);
}

TEST(MapViewPan, DraggingRightAndDownMovesTheOriginWestAndNorth)
{
    MapView v = viewAt(0.5, 1000, 2000);
    // Pulling the picture right uncovers land to the west, so the x origin falls by 100 * 0.5 to
    // 950. Map y grows upwards, so pulling down raises the y origin by 25 to 2025.
    v.panByPictureOffset(100, 50);
    EXPECT_DOUBLE_EQ(v.C(), 1000 - 100 * 0.5);
    EXPECT_DOUBLE_EQ(v.F(), 2000 + 50 * 0.5);
}

TEST(MapViewOrigin, SetOriginRebuildsTheWorldArray)
{
    MapView v;
    v.pixelSize = 2;
    v.setOrigin(5000, 8000);
    // The array holds the pixel size, its negative for rows that run south, and last the map
    // position of the upper left corner.
    EXPECT_EQ(v.worldArray, (mHelpPic::WorldArray{2, 0, 0, -2, 5000, 8000}));
    const MapView::Box box = v.visibleBox(kView);
    EXPECT_EQ(box.minX, 5000);
    EXPECT_EQ(box.maxX, 6600);
    EXPECT_EQ(box.minY, 6800);
    EXPECT_EQ(box.maxY, 8000);
}

// ------------------------------------------------------------ GetMap

namespace {

MapLayerEntry server(const QString &url)
{
    MapLayerEntry e = MapLayerFile::defaultEntry();
    e.URL = url;
    e.EPSG = QStringLiteral("25832");
    return e;
}

} // namespace

TEST(GetMapUrl, TheViewAsksForItsBoxAndCanvasSizeInTheFixedOrder)
{
    struct Case
    {
        const char *name;
        QString url;
        // Names already joined by commas. Those commas stay plain in the request, while a blank, &
        // or # inside a name is percent-encoded.
        QString layers;
        MapView view;
        // Compared as whole text, so the order of the parameters counts too. The box is minX,
        // minY, maxX, maxY: 2000 - 600 * 0.5 = 1700 and 1000 + 800 * 0.5 = 1400.
        QString expected;
    };
    const Case cases[] = {
        {"the worked example", QStringLiteral("http://h/wms?"), QStringLiteral("a,b"),
         viewAt(0.5, 1000, 2000),
         QStringLiteral("http://h/wms?VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS=a,b"
                        "&STYLES=&SRS=EPSG:25832&BBOX=1000,1700,1400,2000&WIDTH=800&HEIGHT=600"
                        "&FORMAT=image/png&TRANSPARENT=FALSE")},
        {"no layer checked", QStringLiteral("https://h/wms?map=x&"), QString(),
         viewAt(0.5, 1000, 2000),
         QStringLiteral("https://h/wms?map=x&VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS="
                        "&STYLES=&SRS=EPSG:25832&BBOX=1000,1700,1400,2000&WIDTH=800&HEIGHT=600"
                        "&FORMAT=image/png&TRANSPARENT=FALSE")},
        {"an address without question mark stays as it is", QStringLiteral("http://h/wms"),
         QStringLiteral("a"), viewAt(0.5, 1000, 2000),
         QStringLiteral("http://h/wmsVERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS=a"
                        "&STYLES=&SRS=EPSG:25832&BBOX=1000,1700,1400,2000&WIDTH=800&HEIGHT=600"
                        "&FORMAT=image/png&TRANSPARENT=FALSE")},
        {"blank, ampersand and hash in a name are encoded", QStringLiteral("http://h/?"),
         QStringLiteral("Wege & Stege,#1 Flur"), viewAt(0.5, 1000, 2000),
         QStringLiteral("http://h/?VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS"
                        "&LAYERS=Wege%20%26%20Stege,%231%20Flur"
                        "&STYLES=&SRS=EPSG:25832&BBOX=1000,1700,1400,2000&WIDTH=800&HEIGHT=600"
                        "&FORMAT=image/png&TRANSPARENT=FALSE")},
        {"a tiny pixel size in exponent form", QStringLiteral("http://h/?"), QString(),
         viewAt(1e-9, 0.000001, 0.0000012),
         QStringLiteral("http://h/?VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS="
                        "&STYLES=&SRS=EPSG:25832&BBOX=1e-06,6e-07,1.8e-06,1.2e-06&WIDTH=800"
                        "&HEIGHT=600&FORMAT=image/png&TRANSPARENT=FALSE")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString url;
        ASSERT_TRUE(WmsRequest::getMapUrl(server(c.url), c.layers, c.view.visibleBox(kView), 800,
                                          600, &url));
        EXPECT_EQ(url, c.expected);
    }
}

TEST(GetMapUrl, NumbersKeepTheirPointUnderAGermanLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString url;
    ASSERT_TRUE(WmsRequest::getMapUrl(server(QStringLiteral("http://h/?")), QString(),
                                      viewAt(0.25, 3500000.125, 5600000.5).visibleBox(kView), 800,
                                      600, &url));
    QLocale::setDefault(before);
    // Commas separate the four numbers of the box, so a decimal comma would split them into more
    // values. The lower edge is 5600000.5 - 600 * 0.25 = 5599850.5.
    EXPECT_TRUE(url.contains(QStringLiteral("&BBOX=3500000.125,5599850.5,3500200.125,5600000.5&")))
        << url.toStdString();
    EXPECT_EQ(WmsRequest::number(1234567.891), QStringLiteral("1234567.891"));
}

TEST(GetMapUrl, NumbersOfEveryFormAreTheirFifteenDigitText)
{
    // Whole numbers and short binary fractions are written without the
    // general conversion; each must give its text all the same: the ties of
    // the 16th digit, the long fractions, the tiny and the huge values take
    // the general one.
    for (double v : {0.0, -0.0, 512.0, -2147483648.0, 999999999999999.0, 1e15, 0.25, -0.25,
                     512.125, 511.875, 0.0001220703125, 0.00006103515625, 99999999999999.5,
                     12345678901234.125, 1969481.103515625, 1000.0 / 3, 1166.666666666667,
                     0.1, 1e-5, 1e300, 123456789.5e10}) {
        SCOPED_TRACE(v);
        // Values at the edges: 999999999999999 has 15 digits and stays whole, 1e15 has 16 and
        // takes the exponent form, and so does 0.00006103515625, being below 0.0001.
        EXPECT_EQ(WmsRequest::number(v), QString::number(v, 'g', 15));
    }
}

TEST(GetMapUrl, OnlyWebAddressesAreRequested)
{
    // Preset so that a write on refusal shows: getMapUrl() has to return false and leave the
    // caller's string alone.
    QString url = QStringLiteral("untouched");
    for (const char *address : {"", "file:///etc/passwd?", "qrc:/map?", "ftp://h/?", "http://?",
                                "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(WmsRequest::getMapUrl(server(QString::fromLatin1(address)), QString(),
                                           viewAt(1, 0, 0).visibleBox(kView), 800, 600, &url));
        EXPECT_EQ(url, QStringLiteral("untouched"));
    }
}

TEST(GetMapUrl, CheckedLayerNamesAreTheCheckedWmsEntriesInListOrder)
{
    // Two kinds (four kind and label entries), three WMS layers, then the
    // trailing entries.
    auto build = [](bool geoPics) {
        auto *model = new QStandardItemModel;
        QStringList texts{"K1", "K2", "Text - K1", "Text - K2", "w1", "w2", "w3",
                          "Objekte aus Suche", "Binnenkonturen"};
        if (geoPics)
            texts << "GeoPics";
        for (const QString &t : texts) {
            auto *item = new QStandardItem(t);
            item->setCheckable(true);
            // The leading and trailing rows are checked as well, so a wrong start or end of the
            // WMS range would put their names into the result.
            item->setCheckState(t == QLatin1String("w2") ? Qt::Unchecked : Qt::Checked);
            model->appendRow(item);
        }
        return std::unique_ptr<QStandardItemModel>(model);
    };
    // Two kinds take 2 * 2 = 4 leading rows, so the WMS rows are 4 to 6; w2 is unchecked and drops
    // out.
    EXPECT_EQ(WmsRequest::getCheckedLayerNames(*build(false), 2, 9, 0), QStringLiteral("w1,w3"));
    EXPECT_EQ(WmsRequest::getCheckedLayerNames(*build(true), 2, 9, 10), QStringLiteral("w1,w3"));
    auto none = build(false);
    none->item(4)->setCheckState(Qt::Unchecked);
    none->item(6)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(WmsRequest::getCheckedLayerNames(*none, 2, 9, 0), QString());
    QStandardItemModel shortList;
    // One row is fewer than the four leading ones, so there is no WMS row to read and the result
    // has to be empty.
    shortList.appendRow(new QStandardItem(QStringLiteral("K1")));
    EXPECT_EQ(WmsRequest::getCheckedLayerNames(shortList, 2, 0, 0), QString());
}
