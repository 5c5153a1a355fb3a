// The city register's map in its window: the start on the first background,
// the redraw for each answer of a web map service on 127.0.0.1, zoom timer,
// sliders and the layer chooser.
#include "CityRegisterTest.h"

#include "core/Cp1252.h"
#include "core/Module1_settings.h"
#include "core_ui/Twips.h"
#include "core_ui/Navigation_status.h"
#include "http/HTTP.h"
#include "map/MapCanvas.h"
#include "map/MapLayerFile.h"
#include "findspots/FndStZrMap.h"
#include "testsupport/ImageBytes.h"
#include "testsupport/LocalServer.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

// These tests drive the city register's map through its real window and check the result in three
// places: the picture's pixels, the map state and the requests that a local server has recorded. A
// test writes the layer list and the saved position first and sets the server's answer, then opens
// the map, because the start already reads all three and sends a request. Later steps compare
// request counts to tell a redraw from a mere change of state. The derived fixture further down
// adds streets and house numbers for the address choosers. Both run on the shared database fixture
// and its open record 12.
class CityMap : public CityRegisterTest
{
protected:
    // A window area under 1000 pixels wide keeps the register at its
    // designed places: the map picture is 504 x 457 pixels.
    CityMap() { m_mainSize = QSize(990, 700); }
    // A return inside the base SetUp leaves the base alone, so a skipped or failed preparation has
    // to be asked for again here. Without the check, findSpot12 would run on a fixture that was
    // not set up.
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        findSpot12();
    }
    // Builds one line of the layer list as twelve fields parted by tabs. Their order has to match
    // the default line that the first test expects, with the EPSG code in fifth and the grey
    // switch in eighth place. The switch is written as the German words Wahr and Falsch.
    QString zrLine(const QString &name, const QString &epsg = u("0"), bool grey = false)
    {
        return QStringList{name, server.url(u("/wms?")), u("Flur"), QString(), epsg,
                           u("image/png"), u("png"), grey ? u("Wahr") : u("Falsch"), u("0"),
                           u("0"), u("100"), u("100")}
            .join(QLatin1Char('\t'));
    }
    // Lines are joined with CR LF and no line end follows the last one. Call this before the map
    // is opened: the list is read at the first switch to the map and not again in that window.
    void zrWriteLayers(const QStringList &lines)
    {
        writeBytes(dataPath(u("MapLayer")), Cp1252::encode(lines.join(u("\r\n"))));
    }
    // The register opened and switched to its map.
    frmFndStelleZr *openMap()
    {
        frmFndStelleZr *w = open(12);
        if (!w)
            return nullptr;
        // The timeout has to be set before the radio button is checked, since checking it sends
        // the first request. With 300 ms a silent server costs a test little time.
        w->wmsClient->setRequestTimeout(300);
        ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        return w;
    }
    // Reads the picture held by the control and not the screen, so it also works while the window
    // is hidden.
    static QColor zrPixel(frmFndStelleZr *w, int x, int y)
    {
        return w->PictureSrc->picture().pixelColor(x, y);
    }
    // Keeps the event loop running, so that timers such as the one for the delayed zoom redraw can
    // fire. The elapsed time is measured, so the wait is not shorter than asked for, though it may
    // run over by about one slice of 10 ms.
    static void zrWait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QTest::qWait(10);
    }
    LocalServer server;
    // The colour the tests expect wherever no map picture covers the background.
    const QColor blank{250, 250, 245};
};

} // namespace

TEST_P(CityMap, FirstStartWithoutLayerListMakesTheDefaultAndDrawsBlank)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(QFile::exists(dataPath(u("MapLayer"))));
    // Before the start the zoom slider moves nothing.
    w->SliderZoom->setValue(300);
    // Zoom 0 marks a map that has not been started. The slider value 300 would otherwise have
    // given zoom 3, as the slider counts hundredths.
    EXPECT_EQ(w->map.mapZoom(), 0.0);
    ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
    // The start itself writes the list with a single entry named "-" and no address. That explains
    // why no request address is left behind below.
    EXPECT_EQ(readBytes(dataPath(u("MapLayer"))),
              QByteArray("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    EXPECT_EQ(w->cbMapLayer->currentText(), u("-"));
    EXPECT_EQ(w->map.mapKind, u("Stadt"));
    EXPECT_TRUE(w->lastRequestUrl.isEmpty());
    double x = -1, y = -1, zoom = -1;
    Module1::getLastPos(x, y, zoom);
    // With no position stored, the start falls back to 0, 0 and zoom 50 and stores these at once.
    // The slider then stands at 50 * 100 = 5000.
    EXPECT_EQ(std::vector<double>({x, y, zoom}), std::vector<double>({0, 0, 50}));
    EXPECT_EQ(w->SliderZoom->value(), 5000);
    EXPECT_EQ(w->map.mapZoom(), 50.0);
    // The expected scale is 50 / 0.00028 = 178571.43, with 0.28 mm as the size of a screen pixel
    // and the decimal comma of the German display.
    EXPECT_EQ(Navigation::statusText(2), u("Maßstab = 1:178571,43  EPSG: 0"));
    EXPECT_EQ(w->PictureSrc->size(), QSize(504, 457));
    EXPECT_EQ(zrPixel(w, 10, 10), blank);
    closeWindow(w);
}

TEST_P(CityMap, EachAnswerOfTheServiceGivesItsBackground)
{
    const QByteArray xml = "<?xml version='1.0'?><ServiceExceptionReport version='1.1.1'>"
                           "<ServiceException>LAYERS missing</ServiceException>"
                           "</ServiceExceptionReport>";
    const QByteArray picture = pngBytes(QSize(504, 457), QColor(200, 40, 40));
    // One row describes an answer and its outcome: messages is the number of boxes per redraw,
    // picture tells whether the map shows the image or stays blank.
    struct Case
    {
        const char *name;
        QByteArray status;
        QByteArray body;
        bool grey;
        bool silent;
        int messages;
        bool picture;
    };
    // The error document comes with status 200 and, like the other answers, under the content type
    // image/png, so only its body gives it away. It is the one case that brings a message; a 404
    // and a stall end quietly in a blank map.
    const Case cases[] = {
        {"200 with a picture", "200 OK", picture, false, false, 0, true},
        {"200 with a picture, grey layer", "200 OK", picture, true, false, 0, true},
        {"200 with an error document", "200 OK", xml, false, false, 1, false},
        {"404", "404 Not Found", "nothing here", false, false, 0, false},
        {"a stall as the first fetch", "", "", false, true, 0, false},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++row;
        zrWriteLayers({zrLine(u("Stadtplan"), u("0"), c.grey)});
        // Each case gets its own origin, from 1000 to 5000, so a request address left from the
        // case before could not pass the check of the box.
        Module1::saveLastPos(1000 * row, 2000, 2);
        // The stale content makes the later comparison meaningful: the file can equal the server's
        // body only if this run has overwritten it.
        writeBytes(dataPath(u("SGK_TMP.png")), "old");
        if (c.silent)
            server.keepSilent();
        else
            server.answer(c.status, {"Content-Type: image/png"}, c.body);
        // Three redraws: the start and two more below.
        for (int i = 0; i < 3 * c.messages; ++i)
            script({u("msgbox: OK")});
        // The mark is taken before opening, because the first message already appears during the
        // start.
        const int shown = mark();
        frmFndStelleZr *w = openMap();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(textsSince(shown).count(u("Kann Bild nicht speichern")), c.messages);
        // The saved position is the upper left corner. At zoom 2 the picture covers 504 * 2 = 1008
        // by 457 * 2 = 914 units, so the first case asks for 1000 to 2008 across and 2000 - 914 =
        // 1086 to 2000 upwards.
        EXPECT_TRUE(w->lastRequestUrl.contains(u("&BBOX=%1,1086,%2,2000&").arg(1000 * row)
                                                   .arg(1000 * row + 1008)))
            << w->lastRequestUrl.toStdString();
        if (c.picture) {
            const QColor p = zrPixel(w, 10, 10);
            if (c.grey) {
                // The layer is turned grey in memory, down to 8 bits per pixel. The file checked
                // below still holds the coloured bytes as the server sent them.
                EXPECT_EQ(w->map.picture.bitsPerPixel(), 8);
                EXPECT_TRUE(p.red() == p.green() && p.green() == p.blue());
            } else {
                EXPECT_EQ(p, QColor(200, 40, 40));
            }
            EXPECT_EQ(readBytes(dataPath(u("SGK_TMP.png"))), c.body);
        } else {
            EXPECT_EQ(zrPixel(w, 10, 10), blank);
        }
        // The position is written on every redraw that reaches the request.
        w->map.view.setOrigin(7, 8);
        w->loadFromWMS(0, 0, false, true, 1);
        double x = 0, y = 0, zoom = 0;
        Module1::getLastPos(x, y, zoom);
        // The zoom of 2 survives because only the origin was changed. This holds for the failing
        // answers too, so storing the position does not depend on a picture coming back.
        EXPECT_EQ(std::vector<double>({x, y, zoom}), std::vector<double>({7, 8, 2}));
        w->loadFromWMS(0, 0, false, true, 1);
        // The total of three per failing case shows that the message comes again with each redraw
        // and is not held back after the first.
        EXPECT_EQ(textsSince(shown).count(u("Kann Bild nicht speichern")), 3 * c.messages);
        closeWindow(w);
    }
}

TEST_P(CityMap, StallAfterAPanShowsTheOldPictureAtItsPlace)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(0, 0, 1);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // The right edge has to be green first, or the blank pixels there would prove nothing about
    // the pan.
    ASSERT_EQ(zrPixel(w, 503, 10), QColor(Qt::green));
    server.keepSilent();
    // Dragged 100 pixels to the left: the old picture's right part is blank.
    w->PictureSrc->move(-100, 0);
    // Takes the offset of the dragged picture over into the view, puts the control back to 0, 0
    // and asks for a new picture. The silent server lets that request run into the timeout, and
    // the old picture has to serve.
    w->panByPictureOffset();
    EXPECT_EQ(w->map.view.C(), 100);
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(0, 0));
    EXPECT_EQ(zrPixel(w, 0, 10), QColor(Qt::green));
    // The old picture is 504 pixels wide and was moved by 100, so it fills columns 0 to 403 and
    // leaves 404 to 503 blank. The probes at 402 and 405 keep a pixel's distance from that edge.
    EXPECT_EQ(zrPixel(w, 402, 10), QColor(Qt::green));
    EXPECT_EQ(zrPixel(w, 405, 10), blank);
    EXPECT_EQ(zrPixel(w, 503, 10), blank);
    closeWindow(w);
}

TEST_P(CityMap, ThreeZoomClicksGiveOneRedrawAtTheSameCentre)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(1000, 5000, 1.5);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // Opening costs exactly one request, which is the base for the counts of 2 and 3 below.
    ASSERT_EQ(server.targets.size(), 1);
    // 252 and 228.5 are half of 504 and 457, the middle of the picture. The point is taken before
    // the clicks, as the redraw has to keep it in place.
    const QPointF centre = w->map.view.toMap(252, 228.5);
    // A click divides the zoom by 1.5 and rounds to two decimals: 1.5 gives 1.0, then 0.667
    // becomes 0.67, then 0.67 / 1.5 = 0.447 becomes 0.45.
    const std::vector<double> expected = {1.0, 0.67, 0.45};
    for (double zoom : expected) {
        w->btnZoomIn->click();
        EXPECT_DOUBLE_EQ(w->map.mapZoom(), zoom);
    }
    EXPECT_EQ(w->SliderZoom->value(), 45);
    // The zoom value changes with the click, the request follows by timer. Nothing may have been
    // sent after 300 ms, and after 800 ms the three clicks together must have led to a single
    // request.
    zrWait(300);
    EXPECT_EQ(server.targets.size(), 1);
    zrWait(500);
    EXPECT_EQ(server.targets.size(), 2);
    EXPECT_DOUBLE_EQ(w->map.view.A(), 0.45);
    EXPECT_NEAR(w->map.view.toMap(252, 228.5).x(), centre.x(), 0.001);
    EXPECT_NEAR(w->map.view.toMap(252, 228.5).y(), centre.y(), 0.001);
    // Zooming out from the limit leaves the zoom and still redraws once.
    w->map.view.pixelSize = 233;
    w->btnZoomOut->click();
    EXPECT_EQ(w->map.mapZoom(), 233.0);
    EXPECT_EQ(w->SliderZoom->value(), 23300);
    zrWait(700);
    EXPECT_EQ(server.targets.size(), 3);
    closeWindow(w);
}

TEST_P(CityMap, ZoomBeyondTheSliderEndIsNotClamped)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(0, 0, 232);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->btnZoomOut->click();
    // From 232 a step outwards is still allowed and gives 232 * 1.5 = 348, while the test above
    // shows that 233 is refused. The limit is checked on the old zoom, not on the result.
    EXPECT_DOUBLE_EQ(w->map.mapZoom(), 348);
    // The slider keeps the place of the starting zoom, 232 * 100, since 34800 is beyond its range.
    // Slider and zoom may therefore differ, and the zoom is the one that counts.
    EXPECT_EQ(w->SliderZoom->value(), 23200);
    closeWindow(w);
}

TEST_P(CityMap, SymbolSliderRedrawsOnReleaseOpacityNever)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    const int before = server.targets.size();
    w->SliderOpacity->setValue(40);
    w->SliderOpacity->setValue(200);
    // Running the event loop gives a queued redraw the chance to show up before the count is
    // compared.
    QTest::qWait(50);
    EXPECT_EQ(server.targets.size(), before);
    // A click on the groove moves the slider by a page and releases it.
    QSlider *s = w->SliderSymbSize;
    w->show();
    // The point lies 3 pixels from the right end, away from the handle. The click sends press and
    // release, and the release is what starts the redraw.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 3, s->height() / 2));
    QTest::qWait(50);
    EXPECT_EQ(w->map.symbSize, s->value());
    // Guards the comparison above, which would also hold if the click had missed and the slider
    // had stayed at 14.
    EXPECT_NE(s->value(), 14);
    EXPECT_EQ(server.targets.size(), before + 1);
    closeWindow(w);
}

TEST_P(CityMap, AnotherLayerKeepsTheViewAndAnEmptyChoiceDrawsNothing)
{
    zrWriteLayers({zrLine(u("Stadtplan")), zrLine(u("Luftbild"), u("25832"))});
    Module1::saveLastPos(300, 400, 2);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // A copy, so that it keeps the old values while the layer changes.
    const mHelpPic::WorldArray world = w->map.view.worldArray;
    w->cbMapLayer->setCurrentIndex(1);
    // Qt sends no activated signal for setCurrentIndex, so the handler is called directly in place
    // of a user's pick.
    w->cbMapLayer_Click();
    EXPECT_EQ(w->map.view.worldArray, world);
    EXPECT_EQ(w->map.mapZoom(), 2.0);
    // The code comes from the fifth field of the chosen line and goes unchanged into the request
    // and the status text. The view's numbers are not converted to the new reference system.
    EXPECT_TRUE(w->lastRequestUrl.contains(u("&SRS=EPSG:25832&")));
    EXPECT_TRUE(Navigation::statusText(2).endsWith(u("EPSG: 25832")));
    // No layer chosen: no request, the picture stays, the zoom box goes.
    const int requests = server.targets.size();
    const QImage shown = w->PictureSrc->picture();
    // Any rectangle that is not null will do here; it shows that the box is cleared even when the
    // redraw stops for want of a layer.
    w->zoomBoxRect = QRect(1, 2, 3, 4);
    w->cbMapLayer->setCurrentIndex(-1);
    w->loadFromWMS(0, 0, false, true, 1);
    EXPECT_EQ(server.targets.size(), requests);
    EXPECT_EQ(w->PictureSrc->picture(), shown);
    EXPECT_TRUE(w->zoomBoxRect.isNull());
    closeWindow(w);
}

// Parameters belong to one fixture class, so the derived fixture needs its own line at the end.
// Tests written below this line are covered as well, because GoogleTest expands them at program
// start.
SEDIMO_DB_BACKENDS(CityMap);

TEST_P(CityMap, RefreshKeepsTheViewAndEmptiesTheExtentWithoutCentrePoints)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(300, 400, 2);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // A leftover row of another record, which the refresh has to remove from the temporary table
    // before it reads the centre points anew.
    execRaw(u("INSERT INTO tbFndStKoorTMP (FndStID, FndStNr, FndStKoordX, FndStKoordY) VALUES "
              "(99, 'alt', 5, 6)"));
    // Values other than zero, so that the zeros expected below can come only from the refresh.
    w->map.extent = {1, 2, 3, 4};
    const mHelpPic::WorldArray world = w->map.view.worldArray;
    const int requests = server.targets.size();
    w->RefreshMapKoord();
    EXPECT_EQ(w->map.rsMap.recordCount(), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoorTMP")), 0);
    EXPECT_EQ(std::vector<double>({w->map.extent.maxX, w->map.extent.maxY, w->map.extent.minX,
                                   w->map.extent.minY}),
              std::vector<double>({0, 0, 0, 0}));
    EXPECT_EQ(w->map.view.worldArray, world);
    // The refresh renews the points and the extent but neither moves the view nor fetches a
    // picture; a caller who wants a new map has to redraw.
    EXPECT_EQ(server.targets.size(), requests);
    EXPECT_EQ(zrPixel(w, 10, 10), QColor(Qt::green));
    closeWindow(w);
}

TEST_P(CityMap, ShapeBindingNeedsRightTwentyOne)
{
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (5, 0, 0, 0, 1, 0)"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // The return value reports the right and not a hit: an unknown shape also gives 1, although no
    // row is changed.
    EXPECT_EQ(w->NewFndStIDForShape(777), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID <> 0")), 0);
    EXPECT_EQ(w->NewFndStIDForShape(5), 1);
    // The shape is bound to the record that is open in the window, here 12.
    EXPECT_EQ(count(u("SELECT ShapeFndStID FROM tbShapes WHERE ShapeID = 5")), 12);
    // Undoes the binding, so that a write without the right would show in the last count.
    execRaw(u("UPDATE tbShapes SET ShapeFndStID = 0"));
    rights(1, {});
    EXPECT_EQ(w->NewFndStIDForShape(5), 0);
    EXPECT_EQ(count(u("SELECT ShapeFndStID FROM tbShapes WHERE ShapeID = 5")), 0);
    closeWindow(w);
}

// ------------------------------------------------------------ views

TEST_P(CityMap, EachViewShowsItsOwnControls)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    const char *const treeOnly[] = {"TVAsg", "txtSearch(0)", "btnSearch(0)"};
    const char *const mapOnly[] = {"PicShow",          "cbMapLayer",          "SliderSymbSize",
                                   "btnZoomIn",        "btnZoomOut",          "frameControlButtons",
                                   "ImageAV",          "chkFndStAnzeigeAlle", "SliderZoom",
                                   "chkLayerShape(0)", "chkLayerShape(1)",    "chkLayerShape(2)",
                                   "chkLayerShape(3)", "btnBildSpeichern"};
    // The map comes first, so that going back to the tree is a real change of the radio button.
    // Checking a button that is already checked emits no toggled signal.
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        ctl<QRadioButton>(w, index == 1 ? "OptAuswertung(1)" : "OptAuswertung(0)")
            ->setChecked(true);
        for (const char *name : treeOnly)
            EXPECT_EQ(ctl<QWidget>(w, name)->isVisibleTo(w), index == 0) << name;
        for (const char *name : mapOnly)
            EXPECT_EQ(ctl<QWidget>(w, name)->isVisibleTo(w), index == 1) << name;
    }
    // Read after the loop has ended on the tree view, so these are the captions that the tree
    // brings back.
    EXPECT_EQ(ctl<QPushButton>(w, "btnTvAsgAkualisieren")->text(), u("Anzeigen"));
    EXPECT_EQ(ctl<QPushButton>(w, "btnDrucken")->text(), u("Struktur drucken"));
    closeWindow(w);
}

TEST_P(CityMap, BackToTheMapKeepsZoomAndPlaceAndReadsTheLayersOnce)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(300, 400, 2);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->map.mapZoom(), 2.0);
    w->btnZoomIn->click();
    // The delayed redraw has to be over before zoom, place and request count are noted, or it
    // would change them in the middle of the comparison.
    zrWait(700);
    const double zoom = w->map.mapZoom();
    const double c = w->map.view.C(), f = w->map.view.F();
    const int requests = server.targets.size();
    ctl<QRadioButton>(w, "OptAuswertung(0)")->setChecked(true);
    // The layer list changed on disk is not read again.
    zrWriteLayers({zrLine(u("Stadtplan")), zrLine(u("Luftbild"))});
    ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
    EXPECT_EQ(w->cbMapLayer->count(), 1);
    EXPECT_EQ(w->map.mapZoom(), zoom);
    EXPECT_EQ(w->SliderZoom->value(), FndStZrMap::sliderValue(zoom));
    EXPECT_EQ(std::vector<double>({w->map.view.C(), w->map.view.F()}), std::vector<double>({c, f}));
    // Coming back uses the picture that is still there, so no request is needed.
    EXPECT_EQ(server.targets.size(), requests);
    EXPECT_TRUE(w->SliderZoom->isVisibleTo(w));
    EXPECT_TRUE(w->ImageAV->isVisibleTo(w));
    closeWindow(w);
}

TEST_P(CityMap, EnlargingAndRestoringKeepsTheCentreAndGivesTheNormalFrameBack)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(1000, 5000, 2);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->show();
    // The same middle is looked up again after each click. The picture's size changes in between,
    // so the later lookup halves the current width and height.
    const QPointF centre = w->map.view.toMap(252, 228.5);
    QTest::mouseClick(w->ImageAV, Qt::LeftButton);
    // Over the navigation bar's place, down to the map tools.
    const int tools = w->zrPlaceOf(u("frameControlButtons")).top();
    // In twips, 15 to the pixel. The width 14055 is the designed frame width 15280 less 90 on the
    // left and 1135 on the right; the height ends 5 twips above the map tools.
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")), QRect(90, 675, 14055, tools - 5 - 675));
    EXPECT_LE(w->zrPlaceOf(u("Frame1")).bottom(), Twips::fromPixels(w->height()));
    EXPECT_EQ(w->PictureSrc->size(), w->PicShow->size());
    for (const char *name : {"FrameNavigation", "OptAuswertung(0)", "TabStripBD", "txtFSTNr",
                             "btnDrucken", "chkIntern", "lblFieldLabel(2)"})
        EXPECT_FALSE(ctl<QWidget>(w, name)->isVisibleTo(w)) << name;
    const QPointF enlarged = w->map.view.toMap(w->PictureSrc->width() / 2.0,
                                               w->PictureSrc->height() / 2.0);
    // The middle cannot be met exactly, as the enlarged picture has another number of whole
    // pixels. At zoom 2, half a pixel already makes 1 map unit.
    EXPECT_NEAR(enlarged.x(), centre.x(), w->map.view.A());
    EXPECT_NEAR(enlarged.y(), centre.y(), w->map.view.A());
    QTest::mouseClick(w->ImageAV, Qt::LeftButton);
    // The designed place: 7560 by 6855 twips are the 504 by 457 pixels of the normal picture.
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")), QRect(6210, 1035, 7560, 6855));
    EXPECT_EQ(w->PictureSrc->size(), QSize(504, 457));
    EXPECT_TRUE(ctl<QWidget>(w, "FrameNavigation")->isVisibleTo(w));
    const QPointF back = w->map.view.toMap(252, 228.5);
    EXPECT_NEAR(back.x(), centre.x(), w->map.view.A());
    EXPECT_NEAR(back.y(), centre.y(), w->map.view.A());
    closeWindow(w);
}

TEST_P(CityMap, AFrameWidthOtherThanTheNormalOneCountsAsEnlarged)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // The layout gives the frame the width the window has room for.
    w->resizeControls();
    ASSERT_NE(w->zrPlaceOf(u("PicShow")).width(), 7560);
    // No click has enlarged the map yet. The state is derived from the frame's width alone, and
    // any width other than 7560 counts as enlarged.
    EXPECT_TRUE(w->mapEnlarged());
    // The first click therefore restores the normal size instead of enlarging, and the second one
    // enlarges.
    w->ImageAV_Click();
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")).width(), 7560);
    w->ImageAV_Click();
    // Enlarged again, the map takes the laid-out frame's width but for the
    // designed margins.
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")).width(), w->zrPlaceOf(u("Frame1")).width() - 1225);
    // If the frame had its designed width, the check above could not tell a computed width from
    // the fixed 14055.
    EXPECT_NE(w->zrPlaceOf(u("Frame1")).width(), 15280);
    closeWindow(w);
}

// In a window wider than designed (maximised at 1280 pixels) the enlarged
// map reaches the frame's right part as the designed one does.
TEST_P(CityMap, TheEnlargedMapFillsAWideWindowsFrame)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->parentWidget()->resize(1280, 860);
    // The resize has to reach the child window before resizeControls measures it.
    flush();
    w->resizeControls();
    const QRect frame = w->zrPlaceOf(u("Frame1"));
    ASSERT_GT(frame.width(), 15280);
    // The laid-out map counts as enlarged: the first click gives the normal one.
    if (w->mapEnlarged())
        w->ImageAV_Click();
    ASSERT_FALSE(w->mapEnlarged());
    w->ImageAV_Click();
    ASSERT_TRUE(w->mapEnlarged());
    const QRect map = w->zrPlaceOf(u("PicShow"));
    EXPECT_EQ(map.left(), 90);
    // QRect::right is left plus width minus 1, hence the extra 1. A map starting at 90 with the
    // frame's width less 1225 leaves 1225 - 90 = 1135 on the right.
    EXPECT_EQ(frame.width() - map.right() - 1, 1135);
    EXPECT_EQ(w->PictureSrc->size(), w->PicShow->size());
    closeWindow(w);
}

TEST_P(CityMap, NurAktuelleRedrawsWithOneRequest)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    const int before = server.targets.size();
    ctl<QCheckBox>(w, "chkFndStAnzeigeAlle")->setChecked(true);
    // Counted without any wait: this redraw runs inside the toggle and not through the zoom timer.
    EXPECT_EQ(server.targets.size(), before + 1);
    closeWindow(w);
}

// ------------------------------------------------------------ streets

namespace {

// Adds three streets and two houses to the map fixture, with a layer and a picture answer ready. A
// test only has to open the map and can then read the outcome of a zoom from the extent or from
// the last request.
class CityStreets : public CityMap
{
protected:
    void SetUp() override
    {
        CityMap::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The three rows stand for three cases: a street with a proper box of 400 by 200, one of
        // no width at 500, and one whose box is all zero and which has no houses.
        execRaw(u("INSERT INTO tbStrasse (ID, STR_NAME, STR_SCHL, STR_LINKS, STR_RECHTS, "
                  "STR_UNTEN, STR_OBEN) VALUES (1, 'Am Markt', 'S1', 1000, 1400, 2000, 2200), "
                  "(2, 'Bergweg', 'S2', 500, 500, 700, 900), (3, 'Zollgasse', 'S3', 0, 0, 0, 0)"));
        // House 11 has no addition and lies outside its street's box. House 12 has the addition a,
        // so number and addition have to be joined to 2a.
        execRaw(u("INSERT INTO tbHausNr (ID, H_STRSCHL, H_HSNR, H_ZUS, H_ZUS_BIS, H_RW, H_HW) "
                  "VALUES (11, 'S1', '1', '', '', 100, 200), (12, 'S1', '2', 'a', '', 1300, "
                  "2100)"));
        zrWriteLayers({zrLine(u("Stadtplan"))});
        server.answer("200 OK", {"Content-Type: image/png"},
                      pngBytes(QSize(504, 457), Qt::green));
    }
    // The box of the last GetMap request.
    QRectF requestBox(const frmFndStelleZr *w)
    {
        const QString url = w->lastRequestUrl;
        const int at = url.indexOf(u("&BBOX=")) + 6;
        const QStringList v = url.mid(at, url.indexOf(QLatin1Char('&'), at) - at).split(u(","));
        return v.size() == 4 ? QRectF(QPointF(v[0].toDouble(), v[1].toDouble()),
                                      QPointF(v[2].toDouble(), v[3].toDouble()))
                             : QRectF();
    }
    // Selecting the old text first makes the typed text replace it. The keys go straight to the
    // line edit, so an open list does not catch them here.
    static void enter(QComboBox *combo, const QString &typed)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
};

} // namespace

TEST_P(CityStreets, EnterOnAStreetZoomsToItsBoxAndListsItsNumbers)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->show();
    const int before = server.targets.size();
    enter(w->CBStrasse[0], u("Am"));
    // The typed beginning is completed to the full entry, so a few letters are enough.
    EXPECT_EQ(w->CBStrasse[0]->currentText(), u("Am Markt"));
    EXPECT_EQ(server.targets.size(), before + 1);
    const QRectF box = requestBox(w);
    // The request has to contain the street's box but cannot equal it: a box of 400 by 200 does
    // not have the picture's shape of 504 by 457.
    EXPECT_TRUE(box.contains(QRectF(QPointF(1000, 2000), QPointF(1400, 2200))))
        << w->lastRequestUrl.toStdString();
    QStringList numbers;
    for (int i = 0; i < w->CBStrasse[1]->count(); ++i)
        numbers << w->CBStrasse[1]->itemText(i);
    EXPECT_EQ(numbers, QStringList({u("1"), u("2a")}));
    // A house number zooms to the square around the house.
    enter(w->CBStrasse[1], u("2"));
    EXPECT_EQ(w->CBStrasse[1]->currentText(), u("2a"));
    // House 12 lies at 1300, 2100, and the square reaches 20 units to each side: 1280 to 1320 and
    // 2080 to 2120.
    EXPECT_EQ(std::vector<double>({w->map.extent.minX, w->map.extent.maxX, w->map.extent.minY,
                                   w->map.extent.maxY}),
              std::vector<double>({1280, 1320, 2080, 2120}));
    // A street without house numbers empties that chooser.
    enter(w->CBStrasse[0], u("Zoll"));
    EXPECT_EQ(w->CBStrasse[1]->count(), 0);
    closeWindow(w);
}

TEST_P(CityStreets, EnterReachesTheZoomWhileTheTypedTextHasOpenedTheList)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->show();
    QComboBox *street = w->CBStrasse[0];
    street->setFocus();
    QTest::keyClicks(street->lineEdit(), u("Am"));
    ASSERT_TRUE(street->view()->isVisible());
    // The open list takes the keyboard from the line edit, so the key is sent to the list as it
    // would arrive from a user. It has to close the list and still run the zoom.
    QTest::keyClick(street->view(), Qt::Key_Return);
    EXPECT_FALSE(street->view()->isVisible());
    // The two numbers of Am Markt are listed only if Enter got through to the street's handler.
    EXPECT_EQ(w->CBStrasse[1]->count(), 2);
    closeWindow(w);
}

TEST_P(CityStreets, APickWithTheMouseAnEmptyTextOrNoEntryDoNothing)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->show();
    const int before = server.targets.size();
    // A pick from the list is no Enter.
    w->CBStrasse[0]->setCurrentIndex(0);
    // Together with the index set above this imitates a mouse pick, which may change the text but
    // must not start a zoom.
    emit w->CBStrasse[0]->activated(0);
    w->CBStrasse[0]->setCurrentIndex(-1);
    w->CBStrasse[0]->setEditText(QString());
    // 13 is the code of the Enter key. The handler is called directly with no entry and no text,
    // and has to leave without a query or a request.
    qint16 key = 13;
    w->CBStrasse_KeyPress(0, key);
    EXPECT_EQ(server.targets.size(), before);
    EXPECT_EQ(w->CBStrasse[1]->count(), 0);
    closeWindow(w);
}

TEST_P(CityStreets, AStreetOfNoWidthIsWidenedAndAHouseGivesItsSquare)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->ZoomAdress(2);
    const QRectF box = requestBox(w);
    EXPECT_GT(box.width(), 0);
    // Street 2 has 500 as both its left and right edge. At least 10 units on each side are
    // expected, as a box of no width would give no usable zoom.
    EXPECT_LE(box.left(), 490);
    EXPECT_GE(box.right(), 510);
    w->ZoomHaus(11);
    // House 11 lies at 100, 200, which gives 80 to 120 and 180 to 220.
    EXPECT_EQ(std::vector<double>({w->map.extent.minX, w->map.extent.maxX, w->map.extent.minY,
                                   w->map.extent.maxY}),
              std::vector<double>({80, 120, 180, 220}));
    // An id that names no house zooms around 0, 0.
    w->ZoomHaus(99);
    EXPECT_EQ(std::vector<double>({w->map.extent.minX, w->map.extent.maxX}),
              std::vector<double>({-20, 20}));
    closeWindow(w);
}

SEDIMO_DB_BACKENDS(CityStreets);
