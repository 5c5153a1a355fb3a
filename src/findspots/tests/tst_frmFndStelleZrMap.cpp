// The city register's map in its window: the start on the first background,
// the redraw for each answer of a web map service on 127.0.0.1, zoom timer,
// sliders and the layer chooser.
#include "CityRegisterTest.h"

#include "core/Cp1252.h"
#include "core/Module1_settings.h"
#include "core_ui/Navigation_status.h"
#include "http/HTTP.h"
#include "map/MapCanvas.h"
#include "map/MapLayerFile.h"
#include "testsupport/ImageBytes.h"
#include "testsupport/LocalServer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

class CityMap : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, GemarkNr) VALUES "
                  "(12, 'FS 12', 0, '4567')"));
    }
    QString zrLine(const QString &name, const QString &epsg = u("0"), bool grey = false)
    {
        return QStringList{name, server.url(u("/wms?")), u("Flur"), QString(), epsg,
                           u("image/png"), u("png"), grey ? u("Wahr") : u("Falsch"), u("0"),
                           u("0"), u("100"), u("100")}
            .join(QLatin1Char('\t'));
    }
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
        w->wmsClient->setRequestTimeout(300);
        ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        return w;
    }
    static QColor zrPixel(frmFndStelleZr *w, int x, int y)
    {
        return w->PictureSrc->picture().pixelColor(x, y);
    }
    static void zrWait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QTest::qWait(10);
    }
    LocalServer server;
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
    EXPECT_EQ(w->map.mapZoom(), 0.0);
    ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
    EXPECT_EQ(readBytes(dataPath(u("MapLayer"))),
              QByteArray("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    EXPECT_EQ(w->cbMapLayer->currentText(), u("-"));
    EXPECT_EQ(w->map.mapKind, u("Stadt"));
    EXPECT_TRUE(w->lastRequestUrl.isEmpty());
    double x = -1, y = -1, zoom = -1;
    Module1::getLastPos(x, y, zoom);
    EXPECT_EQ(std::vector<double>({x, y, zoom}), std::vector<double>({0, 0, 50}));
    EXPECT_EQ(w->SliderZoom->value(), 5000);
    EXPECT_EQ(w->map.mapZoom(), 50.0);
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
        Module1::saveLastPos(1000 * row, 2000, 2);
        writeBytes(dataPath(u("SGK_TMP.png")), "old");
        if (c.silent)
            server.keepSilent();
        else
            server.answer(c.status, {"Content-Type: image/png"}, c.body);
        // Three redraws: the start and two more below.
        for (int i = 0; i < 3 * c.messages; ++i)
            script({u("msgbox: OK")});
        const int shown = mark();
        frmFndStelleZr *w = openMap();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(textsSince(shown).count(u("Kann Bild nicht speichern")), c.messages);
        EXPECT_TRUE(w->lastRequestUrl.contains(u("&BBOX=%1,1086,%2,2000&").arg(1000 * row)
                                                   .arg(1000 * row + 1008)))
            << w->lastRequestUrl.toStdString();
        if (c.picture) {
            const QColor p = zrPixel(w, 10, 10);
            if (c.grey) {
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
        EXPECT_EQ(std::vector<double>({x, y, zoom}), std::vector<double>({7, 8, 2}));
        w->loadFromWMS(0, 0, false, true, 1);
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
    ASSERT_EQ(zrPixel(w, 503, 10), QColor(Qt::green));
    server.keepSilent();
    // Dragged 100 pixels to the left: the old picture's right part is blank.
    w->PictureSrc->move(-100, 0);
    w->panByPictureOffset();
    EXPECT_EQ(w->map.view.C(), 100);
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(0, 0));
    EXPECT_EQ(zrPixel(w, 0, 10), QColor(Qt::green));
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
    ASSERT_EQ(server.targets.size(), 1);
    const QPointF centre = w->map.view.toMap(252, 228.5);
    const std::vector<double> expected = {1.0, 0.67, 0.45};
    for (double zoom : expected) {
        w->btnZoomIn->click();
        EXPECT_DOUBLE_EQ(w->map.mapZoom(), zoom);
    }
    EXPECT_EQ(w->SliderZoom->value(), 45);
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
    EXPECT_DOUBLE_EQ(w->map.mapZoom(), 348);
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
    QTest::qWait(50);
    EXPECT_EQ(server.targets.size(), before);
    // A click on the groove moves the slider by a page and releases it.
    QSlider *s = w->SliderSymbSize;
    w->show();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 3, s->height() / 2));
    QTest::qWait(50);
    EXPECT_EQ(w->map.symbSize, s->value());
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
    const mHelpPic::WorldArray world = w->map.view.worldArray;
    w->cbMapLayer->setCurrentIndex(1);
    w->cbMapLayer_Click();
    EXPECT_EQ(w->map.view.worldArray, world);
    EXPECT_EQ(w->map.mapZoom(), 2.0);
    EXPECT_TRUE(w->lastRequestUrl.contains(u("&SRS=EPSG:25832&")));
    EXPECT_TRUE(Navigation::statusText(2).endsWith(u("EPSG: 25832")));
    // No layer chosen: no request, the picture stays, the zoom box goes.
    const int requests = server.targets.size();
    const QImage shown = w->PictureSrc->picture();
    w->zoomBoxRect = QRect(1, 2, 3, 4);
    w->cbMapLayer->setCurrentIndex(-1);
    w->loadFromWMS(0, 0, false, true, 1);
    EXPECT_EQ(server.targets.size(), requests);
    EXPECT_EQ(w->PictureSrc->picture(), shown);
    EXPECT_TRUE(w->zoomBoxRect.isNull());
    closeWindow(w);
}

SEDIMO_DB_BACKENDS(CityMap);

TEST_P(CityMap, RefreshKeepsTheViewAndEmptiesTheExtentWithoutCentrePoints)
{
    zrWriteLayers({zrLine(u("Stadtplan"))});
    Module1::saveLastPos(300, 400, 2);
    server.answer("200 OK", {"Content-Type: image/png"}, pngBytes(QSize(504, 457), Qt::green));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    execRaw(u("INSERT INTO tbFndStKoorTMP (FndStID, FndStNr, FndStKoordX, FndStKoordY) VALUES "
              "(99, 'alt', 5, 6)"));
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
    EXPECT_EQ(w->NewFndStIDForShape(777), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID <> 0")), 0);
    EXPECT_EQ(w->NewFndStIDForShape(5), 1);
    EXPECT_EQ(count(u("SELECT ShapeFndStID FROM tbShapes WHERE ShapeID = 5")), 12);
    execRaw(u("UPDATE tbShapes SET ShapeFndStID = 0"));
    rights(1, {});
    EXPECT_EQ(w->NewFndStIDForShape(5), 0);
    EXPECT_EQ(count(u("SELECT ShapeFndStID FROM tbShapes WHERE ShapeID = 5")), 0);
    closeWindow(w);
}
