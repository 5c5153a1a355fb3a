// The map tile export: the grid and texts of the typed answers, and tiles
// fetched from a loopback web-map server and saved with world files.

#include "tst_MapWindow.h"

#include "core/mHelper.h"
#include "map/MapTiles.h"
#include "pictures/mHelpPic_world.h"
#include "testsupport/CgiHttpServer.h"
#include "testsupport/LocalServer.h"
#include "testsupport/TestData.h"

#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

using MapTiles::TileGrid;

QString u8s(const char *s)
{
    return QString::fromUtf8(s);
}

// Collects the names in visiting order, so a comparison with a list checks the order of the tiles
// as well as their number. Returning true from the callback keeps the run going to the last tile.
QStringList names(const TileGrid &g)
{
    QStringList out;
    g.forEachTile([&](qint64 x, qint64 y) {
        out << MapTiles::tileBaseName(g.name, x, y);
        return true;
    });
    return out;
}

// The texts stand in the order of the export's seven prompts: name, picture size in pixels, first
// and last x, first and last y, and tile length in map units.
TileGrid grid(const char *name, const char *s, const char *xMin, const char *xMax,
              const char *yMin, const char *yMax, const char *l)
{
    return TileGrid::fromAnswers({u8s(name), u8s(s), u8s(xMin), u8s(xMax), u8s(yMin), u8s(yMax),
                                  u8s(l)});
}

class MapTileTexts : public SedimoTest
{
};

TEST_F(MapTileTexts, GridRunsColumnByColumnFromItsFirstCorner)
{
    // Both ends count as corners. x takes 0, 512 and 1024, y takes 0 and 512, which gives 3 * 2 =
    // 6 tiles, with y running fastest.
    const TileGrid example = grid("K", "2048", "0", "1024", "0", "512", "512");
    ASSERT_EQ(example.status, TileGrid::Ok);
    EXPECT_EQ(names(example), (QStringList{u8s("K0_0"), u8s("K0_512"), u8s("K512_0"),
                                           u8s("K512_512"), u8s("K1024_0"), u8s("K1024_512")}));
    EXPECT_EQ(example.count(), 6);
    // With a positive length a first x of 10 already lies beyond the last x of 0, so no tile fits
    // and the count is 0.
    EXPECT_EQ(grid("K", "2048", "10", "0", "0", "512", "512").count(), 0);
    // A negative length runs downwards; the names hold the corners passed.
    EXPECT_EQ(names(grid("K", "256", "0", "-512", "0", "-256", "-512")),
              (QStringList{u8s("K0_0"), u8s("K-512_0")}));
    // An empty name is allowed and leaves just the corner in the file name. Equal ends still give
    // one tile.
    EXPECT_EQ(names(grid("", "256", "0", "0", "0", "0", "100")), QStringList{u8s("0_0")});
    // The last corner need not be hit exactly: 0, 300, 600 and 900 lie within 1000 and 1200 does
    // not, so each axis has 4 corners and the grid 16 tiles.
    EXPECT_EQ(grid("K", "256", "0", "1000", "0", "1000", "300").count(), 16);
}

TEST_F(MapTileTexts, AnswersThatAreNoUsableNumberEndTheExport)
{
    struct Case
    {
        int index; // the answer changed, 1 to 6
        const char *typed;
        TileGrid::Status status;
    };
    // 2147483648 is one more than a signed 32-bit number holds. 2147483600 would fit by itself,
    // but one more length of 512 would pass that limit. An empty text counts as a cancelled prompt
    // and not as a wrong number, and the comma is read as the decimal sign.
    const Case cases[] = {
        {6, "abc", TileGrid::Invalid},  {6, "0", TileGrid::Invalid},
        {6, "-0", TileGrid::Invalid},   {1, "0", TileGrid::Invalid},
        {2, "2147483648", TileGrid::Invalid}, {3, "2147483600", TileGrid::Invalid},
        {2, "", TileGrid::Cancelled},   {6, "", TileGrid::Cancelled},
        {6, "2,6", TileGrid::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Built anew for each case, so the changed answer is the only one that differs from the
        // usable example. Index 0 is the name, which is why the cases start at 1.
        QStringList answers{u8s("K"), u8s("2048"), u8s("0"), u8s("1024"), u8s("0"), u8s("512"),
                            u8s("512")};
        answers[c.index] = u8s(c.typed);
        const TileGrid g = TileGrid::fromAnswers(answers);
        EXPECT_EQ(g.status, c.status);
        // The length is compared only where the answers were accepted. There 2,6 is rounded to the
        // whole number 3.
        if (c.status == TileGrid::Ok)
            EXPECT_EQ(g.length, 3);
    }
    // 2,5 rounds half to even.
    EXPECT_EQ(grid("K", "2048", "0", "0", "0", "0", "2,5").length, 2);
}

TEST_F(MapTileTexts, WorldFilePlacesTheCentreOfTheUpperLeftPixel)
{
    // The default locale belongs to the whole process. German writes a decimal comma, so the
    // expected dots show that the text of a world file does not follow the locale. The old locale
    // is put back below for the tests that come later.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // One pixel covers 512 / 2048 = 0.25 units. The centre of the upper left pixel lies half a
    // pixel inside the tile: x is 512 + 0.125 and y is 0 + 512 - 0.125. The height of a pixel is
    // negative because picture rows run downwards.
    EXPECT_EQ(MapTiles::worldFileText(512, 0, 512, 2048),
              u8s("0.25\r\n0\r\n0\r\n-0.25\r\n512.125\r\n511.875\r\n"));
    // 1000 / 3 does not end, so these lines show the precision: 15 significant digits, for the
    // pixel size as for the centre at 1000 + 166.67. A missing line would read as an empty string
    // and fail the comparison without stopping the test.
    const QStringList lines = MapTiles::worldFileText(1000, 0, 1000, 3).split(u8s("\r\n"));
    EXPECT_EQ(lines.value(0), u8s("333.333333333333"));
    EXPECT_EQ(lines.value(4), u8s("1166.66666666667"));
    QLocale::setDefault(before);
    struct Ext
    {
        const char *picture, *world;
    };
    // The world file's extension is made of the first and last letter of the picture's extension
    // and a w, so png becomes pgw.
    for (const Ext &e : {Ext{"K.png", "K.pgw"}, Ext{"K.jpg", "K.jgw"}, Ext{"K.tif", "K.tfw"},
                         Ext{"K.gif", "K.gfw"}})
        EXPECT_EQ(MapTiles::worldFileName(u8s(e.picture)), u8s(e.world));
    MapLayerEntry entry;
    // An extension holding path parts must not get into a file name. It is dropped here, and the
    // picture format image/jpeg decides instead.
    entry.Format = u8s("image/jpeg");
    entry.FileExt = u8s("../x");
    EXPECT_EQ(MapTiles::pictureExtension(entry), u8s("jpg"));
    // A plain extension is taken as it stands, although the format still says image/jpeg.
    entry.FileExt = u8s("tif");
    EXPECT_EQ(MapTiles::pictureExtension(entry), u8s("tif"));
}

TEST_F(MapTileTexts, WrittenWorldFileReadsBackAsTheTileItself)
{
    struct Case
    {
        qint64 x, y, length, size;
    };
    // A tile of the worked example, one on real coordinates, one of a
    // downward grid; in each picture format a server may give.
    for (const char *ext : {".png", ".jpg", ".tif", ".gif"}) {
        // The pixel sizes are 0.25 and, for the downward grid, -512 / 256 = -2. Binary floating
        // point holds these and the pixel centres exactly, so the corners below can be compared
        // without a tolerance.
        for (const Case &c : {Case{512, 0, 512, 2048}, Case{500000, 5700000, 512, 2048},
                              Case{-512, 0, -512, 256}}) {
            SCOPED_TRACE(ext);
            SCOPED_TRACE(c.x);
            const QString picture =
                dataPath(MapTiles::tileBaseName(u8s("K"), c.x, c.y) + u8s(ext));
            // Only the world file is written. No picture exists under that name, so the reader has
            // to find the file by the name alone, and the picture size is handed over separately
            // below.
            writeBytes(MapTiles::worldFileName(picture),
                       MapTiles::worldFileText(c.x, c.y, c.length, c.size).toLatin1());
            mHelpPic::WorldArray world;
            double pixelSize = 0;
            ASSERT_TRUE(mHelpPic::readWorldFile(picture, world, pixelSize));
            const mHelpPic::WorldExtent e =
                mHelpPic::pictureExtent(world, qint32(c.size), qint32(c.size));
            // The extent keeps the direction of the tile. For the downward one minx is -512 and
            // maxx is -1024, so the two are not sorted by size.
            EXPECT_EQ(e.minx, double(c.x));
            EXPECT_EQ(e.miny, double(c.y));
            EXPECT_EQ(e.maxx, double(c.x + c.length));
            EXPECT_EQ(e.maxy, double(c.y + c.length));
        }
    }
}

class MapTileFetch : public MapWindowTest
{
protected:
    // Answers for the seven prompts of a grid with six tiles. The message boxes that follow differ
    // between the tests, so each test appends its own.
    QStringList workedExample() const
    {
        return {u("input: K"),   u("input: 2048"), u("input: 0"),  u("input: 1024"),
                u("input: 0"),   u("input: 512"),  u("input: 512")};
    }
    // The server list and the project row have to be stored before the map opens. The result can
    // be null, which the callers check before they use the window.
    frmKartierungLayer *openOn(LocalServer &server)
    {
        writeServers({serverLine(u("Kacheln"), server.url(u("/wms?")), u("flaeche"), u("25832"))});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Nord', "
                  "25832)"));
        frmKartierungLayer *w = openMap();
        if (w)
            w->LayerTimer->stop();
        // The requests of the tiles are counted from here (the map fetched
        // its own background while it opened).
        m_requestsBefore = server.requestCount;
        return w;
    }
    // The same on a server that answers every request with a small picture.
    frmKartierungLayer *openOnPictures(LocalServer &server)
    {
        // The answer is set before the map opens, because opening it already fetches a background
        // from this server.
        server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(2, 2), Qt::red));
        return openOn(server);
    }
    // Sends a release without a press, as the prompts hang on the release of the right button.
    // sendEvent returns only after the handlers have run, so the dialogs must be scripted before
    // this call.
    static void rightRelease(QPushButton *b)
    {
        // The first button is the one that changed, the second the buttons still held. After the
        // release none is held, hence NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &release);
        flush();
    }
    // Set by openOn only. A test that opens the map by itself has to take its own count.
    int m_requestsBefore = 0;
};

TEST_P(MapTileFetch, TilesArePicturesWithWorldFilesAndOnlyPicturesCount)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    // Kept for the comparison below: the saved file must hold the very bytes the server sent, not
    // a picture encoded again.
    const QByteArray body = png(QSize(4, 4), Qt::red);
    server.answer("200 OK", {"Content-Type: image/png"}, body);
    frmKartierungLayer *w = openOn(server);
    ASSERT_NE(w, nullptr);
    const int at = mark();
    script(workedExample() << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(kindsSince(at).count(u("input")), 7);
    EXPECT_EQ(lastDialogText(), u("Kacheln gespeichert"));
    EXPECT_EQ(server.requestCount - m_requestsBefore, 6);
    // The target seen last belongs to the last tile, K1024_512. Its box runs from the corner
    // 1024,512 to 1024 + 512 = 1536 and 512 + 512 = 1024.
    EXPECT_TRUE(server.requestTarget().contains("BBOX=1024,512,1536,1024"))
        << server.requestTarget().toStdString();
    for (const char *tile : {"K0_0", "K0_512", "K512_0", "K512_512", "K1024_0", "K1024_512"}) {
        SCOPED_TRACE(tile);
        EXPECT_EQ(readBytes(dataPath(u(tile) + u(".png"))), body);
        EXPECT_TRUE(QFile::exists(dataPath(u(tile) + u(".pgw"))));
    }
    EXPECT_EQ(readBytes(dataPath(u("K512_0.pgw"))),
              QByteArray("0.25\r\n0\r\n0\r\n-0.25\r\n512.125\r\n511.875\r\n"));

    // An exception report with status 200 is no tile: nothing saved, the
    // failures counted.
    for (const char *tile : {"K0_0", "K0_512", "K512_0", "K512_512", "K1024_0", "K1024_512"}) {
        // The files of the first run have to go, otherwise their presence would hide whether the
        // second run wrote anything.
        QFile::remove(dataPath(u(tile) + u(".png")));
        QFile::remove(dataPath(u(tile) + u(".pgw")));
    }
    server.answer("200 OK", {"Content-Type: application/vnd.ogc.se_xml"},
                  "<ServiceExceptionReport/>");
    script(workedExample() << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(lastDialogText(),
              u("Kacheln gespeichert\r\n6 von 6 Kacheln konnten nicht gespeichert werden."));
    EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.png"))));
    EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.pgw"))));
}

TEST_P(MapTileFetch, ABadAnswerOrNoServerEndsBeforeAnyRequest)
{
    LocalServer server;
    frmKartierungLayer *w = openOnPictures(server);
    ASSERT_NE(w, nullptr);
    QStringList answers = workedExample();
    // The last answer is the tile length. Zero is refused only after all seven prompts have been
    // answered.
    answers[6] = u("input: 0");
    script(answers << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(lastDialogText(), u("Bitte eine gültige Zahl eingeben!"));
    // Cancel at the tile size ends silently.
    const int at = mark();
    // Two prompts and no message box: the empty answer from Cancel is told apart from a wrong
    // number.
    script({u("input: K"), u("input: <cancel>")});
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(kindsSince(at), (QStringList{u("input"), u("input")}));
    // No server chosen: said once.
    w->cbMapLayer->setEditText(QString());
    // Typed text and selection are both cleared, so neither names a server any more.
    w->cbMapLayer->setCurrentIndex(-1);
    script(workedExample() << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(lastDialogText(), u("Kein Layer definiert!"));
    // Covers all three runs above, none of which may have reached the server.
    EXPECT_EQ(server.requestCount - m_requestsBefore, 0);
}

TEST_P(MapTileFetch, RealMapServerTilesLandOnTheirGridCells)
{
    // Without the map server program the test ends here and passes.
    const QString mapserv = outsideChecker(u("mapserv"));
    if (mapserv.isEmpty())
        return;
    const QString config = dataPath(u("mapserver.conf"));
    writeBytes(config, QStringLiteral("CONFIG\n  ENV\n    MS_MAPFILE \"%1\"\n  END\nEND\n")
                           .arg(testDataPath() + u("/wms/test.map"))
                           .toUtf8());
    CgiHttpServer server(mapserv, {{u("MAPSERVER_CONFIG_FILE"), config}});
    ASSERT_TRUE(server.isListening());
    writeServers({serverLine(u("Testkarte"), server.url(u("/cgi-bin/mapserv?")), u("flaeche"),
                             u("25832"))});
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Nord', "
              "25832)"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->LayerTimer->stop();
    script(workedExample() << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(lastDialogText(), u("Kacheln gespeichert"));
    EXPECT_TRUE(w->lastRequestUrl.contains(u("BBOX=1024,512,1536,1024&WIDTH=2048&HEIGHT=2048")))
        << w->lastRequestUrl.toStdString();
    // The last answer of the server belongs to the last tile of the grid, so its bytes must be
    // those of K1024_512.
    EXPECT_EQ(readBytes(dataPath(u("K1024_512.png"))), server.lastBody);
    EXPECT_EQ(readBytes(dataPath(u("K512_0.pgw"))),
              QByteArray("0.25\r\n0\r\n0\r\n-0.25\r\n512.125\r\n511.875\r\n"));
    const QString gdalinfo = outsideChecker(u("gdalinfo"));
    if (gdalinfo.isEmpty())
        return;
    // An independent reader of the world file. It reports the outer corner of the upper left
    // pixel, not its centre: 512.125 - 0.125 and 511.875 + 0.125 both give 512.
    const QString info = checkerOutput(gdalinfo, {dataPath(u("K512_0.png"))});
    EXPECT_TRUE(info.contains(u("Pixel Size = (0.250000000000000,-0.250000000000000)")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(u("Origin = (512.000000000000000,512.000000000000000)")))
        << info.toStdString();

    // No WMS layer checked: the server answers with an exception report.
    for (int i = 0; i < w->LVDetail->count(); ++i)
        if (w->LVDetail->item(i)->text() == u("flaeche"))
            w->LVDetail->item(i)->setCheckState(Qt::Unchecked);
    for (const char *tile : {"K0_0", "K0_512", "K512_0", "K512_512", "K1024_0", "K1024_512"}) {
        QFile::remove(dataPath(u(tile) + u(".png")));
        QFile::remove(dataPath(u(tile) + u(".pgw")));
    }
    script(workedExample() << u("msgbox: OK"));
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(lastDialogText(),
              u("Kacheln gespeichert\r\n6 von 6 Kacheln konnten nicht gespeichert werden."));
    EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.png"))));
    EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.pgw"))));
}

TEST_P(MapTileFetch, AFailedFetchSavesNothingAndBlanksTheMap)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(4, 4), Qt::red));
    // A port nobody listens on: the connection is refused.
    QTcpServer closed;
    // Port 0 lets the system pick a free one. The number must be read before close(), since a
    // closed server reports port 0.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/wms?").arg(closed.serverPort());
    closed.close();
    // The order matters: the loop below selects the answering server by index 0 and the refusing
    // one by index 1.
    writeServers({serverLine(u("Kacheln"), server.url(u("/wms?")), u("flaeche"), u("25832")),
                  serverLine(u("Weg"), refused, u("flaeche"), u("25832"))});
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Nord', "
              "25832)"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->LayerTimer->stop();
    const QColor kBlank(250, 250, 245); // the map without a background
    struct Case
    {
        const char *status; // none: the refused server
        const char *type;
    };
    // The second case declares a picture type together with an error status, so the type alone
    // must not make the answer a tile.
    for (const Case &c : {Case{"404 Not Found", "text/html"},
                          Case{"500 Internal Server Error", "image/png"}, Case{nullptr, nullptr}}) {
        SCOPED_TRACE(c.status ? c.status : "refused");
        w->cbMapLayer->setCurrentIndex(0);
        w->fullRedraw(); // a map picture to be blanked
        // Without a drawn map at the start, the check for the blank colour at the end would hold
        // even if the failed fetch changed nothing.
        ASSERT_NE(canvasAt(w, 1, 1), kBlank);
        if (c.status)
            server.answer(c.status, {QByteArray("Content-Type: ") + c.type}, "kaputt");
        else
            w->cbMapLayer->setCurrentIndex(1);
        // Counted after the redraw, which may fetch a background of its own.
        const int before = server.requestCount;
        // First and last corner are equal on both axes, so the grid has the single tile K0_0.
        script({u("input: K"), u("input: 2048"), u("input: 0"), u("input: 0"), u("input: 0"),
                u("input: 0"), u("input: 512"), u("msgbox: OK")});
        rightRelease(w->btnBildSpeichern);
        EXPECT_EQ(lastDialogText(),
                  u("Kacheln gespeichert\r\n1 von 1 Kacheln konnten nicht gespeichert werden."));
        EXPECT_EQ(server.requestCount - before, c.status ? 1 : 0);
        EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.png"))));
        EXPECT_FALSE(QFile::exists(dataPath(u("K0_0.pgw"))));
        EXPECT_EQ(canvasAt(w, 1, 1), kBlank);
        // The next case needs a good picture again for its redraw at the top of the loop.
        server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(4, 4), Qt::red));
    }
}

TEST_P(MapTileFetch, AnUnwritableDataFolderSaysSoForEachTileAndWritesNoWorldFile)
{
    LocalServer server;
    frmKartierungLayer *w = openOnPictures(server);
    ASSERT_NE(w, nullptr);
    // A folder below a plain file cannot be written, not even by root.
    writeBytes(dataPath(u("datei")), "x");
    const QString folder = mHelper::dataFolder();
    mHelper::setDataFolder(dataPath(u("datei/daten")));
    // x takes 0 and 512 and y only 0, so there are two tiles. Three message boxes follow: one for
    // each tile and the closing one with the count.
    script({u("input: K"), u("input: 2048"), u("input: 0"), u("input: 512"), u("input: 0"),
            u("input: 0"), u("input: 512"), u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    const int at = mark();
    rightRelease(w->btnBildSpeichern);
    mHelper::setDataFolder(folder);
    // The first seven texts are the prompts and are skipped.
    EXPECT_EQ(textsSince(at).mid(7),
              (QStringList{u("Kann Bild nicht speichern"), u("Kann Bild nicht speichern"),
                           u("Kacheln gespeichert\r\n2 von 2 Kacheln konnten nicht gespeichert "
                             "werden.")}));
    EXPECT_FALSE(QFile::exists(dataPath(u("datei/daten/K0_0.pgw"))));
}

TEST_P(MapTileFetch, ALeftClickOpensTheSaveDialogAndNeverThePrompts)
{
    LocalServer server;
    frmKartierungLayer *w = openOnPictures(server);
    ASSERT_NE(w, nullptr);
    int at = mark();
    script({u("file: ")}); // the save dialog cancelled
    // A full click with press and release. The single file dialog shows that the left button does
    // not reach the prompts.
    QTest::mouseClick(w->btnBildSpeichern, Qt::LeftButton);
    flush();
    EXPECT_EQ(kindsSince(at), QStringList{u("file")});
    // And the right button never the save dialog.
    at = mark();
    script({u("input: K"), u("input: <cancel>")});
    rightRelease(w->btnBildSpeichern);
    EXPECT_EQ(kindsSince(at), (QStringList{u("input"), u("input")}));
    EXPECT_EQ(server.requestCount - m_requestsBefore, 0);
}

SEDIMO_DB_BACKENDS(MapTileFetch);

} // namespace
