// The map against a real WMS: MapServer's CGI program behind a loopback
// server, drawing one polygon of a mapfile.
#include "tst_MapWindow.h"

#include "pictures/mHelpPic_draw.h"
#include "map/Module1_shapes.h"
#include "testsupport/CgiHttpServer.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QSlider>
#include <QProcess>

namespace {

class MapWms : public MapWindowTest
{
protected:
    QString mapfile() const
    {
        return testDataPath() + u("/wms/test.map");
    }
    std::unique_ptr<CgiHttpServer> startServer(const QString &mapserv)
    {
        const QString config = dataPath(u("mapserver.conf"));
        writeBytes(config, QStringLiteral("CONFIG\n  ENV\n    MS_MAPFILE \"%1\"\n  END\nEND\n")
                               .arg(mapfile())
                               .toUtf8());
        return std::make_unique<CgiHttpServer>(
            mapserv, QHash<QString, QString>{{u("MAPSERVER_CONFIG_FILE"), config}});
    }
};

} // namespace

TEST_P(MapWms, TheBackgroundOfTheViewComesFromARealMapServer)
{
    const QString mapserv = outsideChecker(u("mapserv"));
    if (mapserv.isEmpty())
        return;
    auto server = startServer(mapserv);
    ASSERT_TRUE(server->isListening());
    writeServers({serverLine(u("Testkarte"), server->url(u("/cgi-bin/mapserv?")), u("flaeche"),
                             u("25832")),
                  serverLine(u("Testkarte JPEG"), server->url(u("/cgi-bin/mapserv?")),
                             u("flaeche"), u("25832"), u("image/jpeg"))});
    // Opened at (1000, 2000) with 0.5 map units a pixel, on an 800 x 600 canvas.
    Module1::saveLastPos(1000, 2000, 0.5);
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Nord', "
              "25832)"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // A map area of 800 x 600 pixels (the window's layout keeps a map of at
    // least 1000 pixels' width).
    w->PicShow->resize(800, 600);
    w->PictureSrc->resize(800, 600);
    w->LayerTimer->stop();
    ASSERT_EQ(w->viewSize(), QSize(800, 600));
    w->fullRedraw();
    EXPECT_TRUE(w->lastRequestUrl.contains(u("BBOX=1000,1700,1400,2000&WIDTH=800&HEIGHT=600")))
        << w->lastRequestUrl.toStdString();
    ASSERT_EQ(w->wmsImageFile, dataPath(u("SGK_TMP.png")));
    EXPECT_EQ(readBytes(w->wmsImageFile), server->lastBody);
    // The polygon (1000,1700)-(1200,1850) fills the lower left quarter.
    const QColor green(0, 160, 0);
    EXPECT_EQ(canvasAt(w, 100, 500), green);
    EXPECT_EQ(canvasAt(w, 700, 100), QColor(Qt::white));
    EXPECT_EQ(canvasAt(w, 398, 500), green);
    EXPECT_EQ(canvasAt(w, 402, 500), QColor(Qt::white));
    EXPECT_EQ(canvasAt(w, 100, 302), green);
    EXPECT_EQ(canvasAt(w, 100, 298), QColor(Qt::white));

    // The same view as JPEG.
    w->cbMapLayer->setCurrentIndex(1);
    w->cbMapLayer_Click();
    ASSERT_EQ(w->wmsImageFile, dataPath(u("SGK_TMP.jpg")));
    const QColor jpeg = canvasAt(w, 100, 500);
    EXPECT_LT(std::abs(jpeg.green() - 160), 8);
    EXPECT_LT(jpeg.red(), 8);

    // With no layer checked the server answers with an exception document.
    w->cbMapLayer->setCurrentIndex(0);
    w->cbMapLayer_Click();
    w->LVDetail->item(18)->setCheckState(Qt::Unchecked);
    w->LayerTimer->stop();
    const int m = mark();
    script({u("msgbox: OK")});
    w->fullRedraw();
    EXPECT_TRUE(server->lastBody.contains("ServiceException")) << server->lastBody.constData();
    EXPECT_EQ(textsSince(m), QStringList{u("Kann Bild nicht speichern")});
    EXPECT_TRUE(w->wmsImageFile.isEmpty());
}

TEST_P(MapWms, AStoredPolygonIsOutlinedWhereTheServersAreaEnds)
{
    const QString mapserv = outsideChecker(u("mapserv"));
    if (mapserv.isEmpty())
        return;
    auto server = startServer(mapserv);
    ASSERT_TRUE(server->isListening());
    writeServers({serverLine(u("Testkarte"), server->url(u("/cgi-bin/mapserv?")), u("flaeche"),
                             u("25832"))});
    Module1::saveLastPos(1000, 2000, 0.5);
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Nord', "
              "25832)"));
    // The mapfile's polygon as the excavation's outline (kind 2).
    addShape(1, 2, 1, {{1000, 1700}, {1200, 1700}, {1200, 1850}, {1000, 1850}});
    Module1::InsertShapeAreaAndCentroid(1);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->PicShow->resize(800, 600);
    w->PictureSrc->resize(800, 600);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    w->SliderOpacity->setValue(255);
    w->fullRedraw();
    ASSERT_EQ(w->wmsImageFile, dataPath(u("SGK_TMP.png")));
    const QImage shown = w->PictureSrc->picture();
    const QRgb line = mHelpPic::colourOf(Module1::layerColor(2)).rgb();
    // The outline's pixels nearest the server's edges, along three rows and
    // three columns; beyond them the server's white.
    for (int y : {330, 450, 570}) {
        SCOPED_TRACE(y);
        int at = -1;
        for (int x = 396; x <= 404; ++x)
            if ((shown.pixel(x, y) & 0xffffff) == (line & 0xffffff))
                at = x;
        EXPECT_NEAR(at, 400, 1);
        EXPECT_EQ(QColor(shown.pixel(403, y)), QColor(Qt::white));
    }
    for (int x : {30, 150, 370}) {
        SCOPED_TRACE(x);
        int at = -1;
        for (int y = 304; y >= 296; --y)
            if ((shown.pixel(x, y) & 0xffffff) == (line & 0xffffff))
                at = y;
        EXPECT_NEAR(at, 300, 1);
        EXPECT_EQ(QColor(shown.pixel(x, 297)), QColor(Qt::white));
    }
    // Inside, the server's green under the hatching.
    EXPECT_TRUE(QColor(shown.pixel(200, 450)) == QColor(0, 160, 0) ||
                QColor(shown.pixel(201, 450)) == QColor(0, 160, 0));
}

SEDIMO_DB_BACKENDS(MapWms);
