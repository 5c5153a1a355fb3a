/*
 * Drives a map window against a local HTTP server and checks what a redraw leaves behind: canvas
 * pixels, the saved picture file, message boxes, the request text and the stored position. A test
 * sets the server's next answer first, then redraws, then compares, since the answer has to stand
 * before the request goes out. Redraw requests are gathered by timers; the tests call the timer
 * slots themselves and count the requests that reach the server. The last test starts a PostgreSQL
 * server of its own and counts how many sign-ins still fit beside several open windows.
 */
#include "tst_MapWindow.h"

#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"
#include "map/MapFetch.h"
#include "map/WmsRequest.h"
#include "shapes/clsShapes.h"
#include "testsupport/LocalServer.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

class MapRedraw : public MapWindowTest
{
protected:
    // Opens the map on the local server with a green picture as background.
    frmKartierungLayer *openOnServer(bool grey = false)
    {
        // The answer is set before the window opens, so a request sent while opening already gets
        // the green picture.
        server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(1400, 800), Qt::green));
        writeServers({serverLine(u("Lokal"), server.url(u("/wms?")), u("Flur,Wege"), u("0"),
                                 u("image/png"), grey)});
        frmKartierungLayer *w = openMap();
        // Short, so that a redraw against a silent server ends soon. It is set after opening, so
        // the opening itself still runs with the window's own timeout.
        if (w)
            w->wmsClient->setRequestTimeout(150);
        return w;
    }
    LocalServer server;
};

// A PostgreSQL server of the test's own with few connections, started as
// the test server is (tools/pg-test-server.sh) and stopped with this object.
class SmallServer
{
public:
    // Does not throw: a failed start leaves a text in error, which the caller has to check before
    // using params. If the script itself fails, dir stays empty and the destructor has nothing to
    // stop.
    explicit SmallServer(int maxConnections)
    {
        QProcess p;
        // setProcessEnvironment replaces the whole environment, so the variable is added to a copy
        // of the current one; bash and the script keep their PATH.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SEDIMO_PG_MAX_CONNECTIONS"), QString::number(maxConnections));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"), {script(), QStringLiteral("start")});
        // Waits up to three minutes. A start that fails or runs out of time counts like a crash or
        // an exit code other than 0.
        if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            error = QString::fromUtf8(p.readAllStandardError());
            return;
        }
        QHash<QString, QString> values;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
            const int eq = line.indexOf(u'=');
            // Takes lines of the form export NAME=value. For "export SEDIMO_TEST_PG_PORT=5433" eq
            // is 26, so the name is the 19 characters from position 7 and the value starts at 27.
            // Lines without an equals sign give -1 and are skipped.
            if (line.startsWith(u"export ") && eq > 0)
                values.insert(line.mid(7, eq - 7), line.mid(eq + 1).trimmed());
        }
        dir = values.value(QStringLiteral("SEDIMO_PG_DIR"));
        params.kind = 2;
        params.host = values.value(QStringLiteral("SEDIMO_TEST_PG_HOST"));
        params.port = values.value(QStringLiteral("SEDIMO_TEST_PG_PORT")).toInt();
        params.database = values.value(QStringLiteral("SEDIMO_TEST_PG_DB"));
        params.user = values.value(QStringLiteral("SEDIMO_TEST_PG_USER"));
        params.timeoutSeconds = 5;
        // A name missing from the output reads as an empty text and as port 0, so both are caught
        // here. If only the port is missing, dir is still set and the destructor stops the server.
        if (dir.isEmpty() || params.port <= 0)
            error = QStringLiteral("no server address in the script's output");
    }
    // Runs the script's stop command for this directory and waits for it, so connections to the
    // server should be gone by then.
    ~SmallServer()
    {
        if (!dir.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {script(), QStringLiteral("stop"), dir});
    }
    // A copy would stop the same server directory a second time.
    SmallServer(const SmallServer &) = delete;
    SmallServer &operator=(const SmallServer &) = delete;
    static QString script()
    {
        return QDir(testDataPath("/../../../../tools"))
            .absoluteFilePath(QStringLiteral("pg-test-server.sh"));
    }
    // dir also tells whether there is a server to stop; an empty error means that params can be
    // used.
    QString dir, error;
    ConnectionParams params; // the server's own superuser
};

} // namespace

// Each row draws a blue background, changes the server's behaviour, pans and redraws. Blue, blank
// or grey afterwards tells whether the picture was kept, dropped or replaced. The pans add up over
// the rows, which does no harm because each row draws its blue picture for the view it finds.
TEST_P(MapRedraw, EachAnswerOfTheServerGivesItsBackgroundAndMessage)
{
    ASSERT_TRUE(server.isListening());
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    // Listening on port 0 lets the system pick a free port. The number is read before closing,
    // because a closed QTcpServer reports 0; after that nothing answers there and a connection is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/wms?").arg(closed.serverPort());
    closed.close();
    const QString tmp = dataPath(u("SGK_TMP.png"));
    const QByteArray blue = png(QSize(1400, 800), Qt::blue);
    const QColor blank(250, 250, 245);
    struct Case
    {
        const char *name;
        QByteArray status;
        QByteArray body;
        bool grey;
        bool stalled;
        bool refused;
        // Empty means that no message box may appear.
        QString message;
        // An invalid colour stands for the grey row, which is checked by its channels instead of
        // one exact colour.
        QColor background;
        bool imageFile;
    };
    // Sent with status 200 and the content type of a picture, so only the body shows that it is
    // none.
    const QByteArray exception =
        "<?xml version='1.0'?><ServiceExceptionReport version='1.1.1'><ServiceException>"
        "LAYERS missing</ServiceException></ServiceExceptionReport>";
    const Case cases[] = {
        {"200 with a picture", "200 OK", blue, false, false, false, QString(), Qt::blue, true},
        {"200 with a picture in grey", "200 OK", blue, true, false,
         false, QString(), QColor(), true},
        {"200 without a body", "200 OK", QByteArray(), false, false, false,
         u("Kann Bild nicht speichern"), blank, false},
        {"200 with an error document", "200 OK", exception, false, false, false,
         u("Kann Bild nicht speichern"), blank, false},
        {"404", "404 Not Found", "nothing", false, false, false, QString(), blank, false},
        {"500", "500 Internal Server Error", "broken", false, false, false, QString(), blank,
         false},
        {"refused", "", "", false, false, true, QString(), blank, false},
        // The previous (blue) picture stays at its map place after a pan.
        {"stalled", "", "", false, true, false, QString(), Qt::blue, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a blue background of the current view.
        w->mapLayers[0].Graustufe = false;
        // Undoes the refused row's address; without this the stalled row after it would ask the
        // closed port.
        w->mapLayers[0].URL = server.url(u("/wms?"));
        server.answer("200 OK", {"Content-Type: image/png"}, blue);
        w->fullRedraw();
        ASSERT_EQ(canvasAt(w, 300, 300), QColor(Qt::blue));

        w->mapLayers[0].Graustufe = c.grey;
        if (c.refused)
            w->mapLayers[0].URL = refused;
        if (c.stalled)
            server.keepSilent();
        else
            server.answer(c.status, {"Content-Type: image/png"}, c.body);
        // A pan of 100 pixels to the right first.
        w->view.panByPictureOffset(100, 0);
        // Taken after the blue redraw, so only messages of the second redraw count. A reply is
        // scripted only for rows that expect a box.
        const int m = mark();
        if (!c.message.isEmpty())
            script({u("msgbox: OK")});
        w->fullRedraw();
        EXPECT_EQ(textsSince(m), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.stalled) {
            // West of the old picture's edge the new view is blank.
            EXPECT_EQ(canvasAt(w, 50, 300), blank);
            // The pan moved the old picture 100 pixels to the right, so its left edge is at x 100:
            // 150 lies inside it, 50 does not.
            EXPECT_EQ(canvasAt(w, 150, 300), QColor(Qt::blue));
        } else if (!c.background.isValid()) {
            // Grey: the three channels equal, darker than the blank view.
            const QColor grey = canvasAt(w, 300, 300);
            EXPECT_EQ(grey.red(), grey.green());
            EXPECT_EQ(grey.green(), grey.blue());
            // The plain mean of blue's channels (0, 0, 255) is 85 and weighting by brightness
            // gives less, while the blank view is near 250.
            EXPECT_LT(grey.red(), 100);
        } else {
            EXPECT_EQ(canvasAt(w, 300, 300), c.background);
        }
        // The name is also empty in the stalled row, although the old picture is still on the
        // canvas.
        EXPECT_EQ(w->wmsImageFile, c.imageFile ? tmp : QString());
        // A refused request never reaches the server, whose last target would still be that of the
        // blue redraw.
        if (!c.refused) {
            const QByteArray target = server.requestTarget();
            EXPECT_TRUE(target.startsWith("/wms?VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS="
                                          "Flur,Wege&STYLES=&SRS=EPSG:0&BBOX="))
                << target.constData();
            EXPECT_TRUE(target.endsWith("&FORMAT=image/png&TRANSPARENT=FALSE"));
        }
        // The position is stored in every row, whatever the server answered, and is read back in
        // German number format.
        EXPECT_DOUBLE_EQ(GermanFormat::toDouble(lastPos("X")), w->view.C());
        EXPECT_EQ(lastPos("Zoom"), u("50"));
        if (c.imageFile) {
            // The file holds the answer byte for byte; in the grey row it is still the blue
            // picture, so the grey exists only in the drawing.
            EXPECT_EQ(readBytes(tmp), c.body);
        }
    }
}

TEST_P(MapRedraw, RequestsWithinASecondGiveOneRedrawAndATickWaitsForAStalledOne)
{
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    const int before = server.requestCount;
    w->ReloadDrawing();
    w->ReloadDrawing();
    w->settAllLayer(false);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_GT(w->LayerTimer->remainingTime(), 900);
    // Called directly instead of waiting for the timer: three requests end in one redraw.
    w->LayerTimer_Timer();
    EXPECT_EQ(server.requestCount, before + 1);
    EXPECT_FALSE(w->reloadPending);
    EXPECT_FALSE(w->LayerTimer->isActive());
    // No layer is checked: the request asks for none.
    EXPECT_TRUE(server.requestTarget().contains("&LAYERS=&STYLES="));

    // A tick while the server keeps silent does not send a second request.
    server.keepSilent();
    w->reloadPending = true;
    // The redraw gives the silent server up after the request's timeout (its
    // time is bench_map_tiles' StalledServerRedraw).
    QTimer::singleShot(50, w, [w] { w->LayerTimer_Timer(); });
    // The 50 ms shot can fire only because the redraw lets events run while it waits, and it falls
    // within the timeout of 150. The tick then starts the timer again and keeps reloadPending, so
    // the wish for a redraw is not lost.
    w->fullRedraw();
    EXPECT_EQ(server.requestCount, before + 2);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_TRUE(w->reloadPending);
}

TEST_P(MapRedraw, ZoomStepsWithinHalfASecondGiveOneRedraw)
{
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    const int before = server.requestCount;
    const QPointF centre = w->view.toMap(w->viewSize().width() / 2.0, w->viewSize().height() / 2.0);
    w->btnZoomIn->click();
    w->btnZoomIn->click();
    // The clicks only start the timer; the scale changes when it runs out.
    EXPECT_EQ(w->view.A(), 50);
    EXPECT_TRUE(w->ZoomTimer->isActive());
    w->ZoomTimer_Timer();
    EXPECT_EQ(server.requestCount, before + 1);
    // Two steps of 1.5 each make 2.25, so 50 becomes about 22.2 with the centre of the view
    // unchanged.
    EXPECT_DOUBLE_EQ(w->view.A(), 50 / 2.25);
    const QPointF after = w->view.toMap(w->viewSize().width() / 2.0, w->viewSize().height() / 2.0);
    EXPECT_NEAR(after.x(), centre.x(), 1e-6);
    EXPECT_NEAR(after.y(), centre.y(), 1e-6);
}

TEST_P(MapRedraw, AnAddressThatIsNoWebAddressIsNeverRequested)
{
    writeServers({serverLine(u("Datei"), u("file:///etc/passwd?")),
                  serverLine(u("Lokal"), server.url(u("/wms?")))});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cbMapLayer->count(), 2);
    EXPECT_TRUE(w->lastRequestUrl.isEmpty());
    EXPECT_EQ(server.requestCount, 0);
    EXPECT_EQ(canvasAt(w, 10, 10), QColor(250, 250, 245));
    // Choosing the second server asks it; choosing the first again does not
    // restore the saved position a second time.
    server.answer("404 Not Found", {}, "");
    w->view.panByPictureOffset(10, 0);
    w->cbMapLayer->setCurrentIndex(1);
    // Changing the index and calling the slot together may send one request only.
    w->cbMapLayer_Click();
    EXPECT_EQ(server.requestCount, 1);
    const double c = w->view.C();
    w->cbMapLayer->setCurrentIndex(0);
    w->cbMapLayer_Click();
    EXPECT_EQ(w->view.C(), c);
}

TEST_P(MapRedraw, AnAnswerAboveTheViewsBoundIsNoBackgroundAndReplacesNoFile)
{
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    // The bodies below are megabytes long and need more time than the fixture's short timeout.
    w->wmsClient->setRequestTimeout(10000);
    const QString tmp = dataPath(u("SGK_TMP.png"));
    const QByteArray green = png(QSize(1400, 800), Qt::green);
    w->fullRedraw();
    ASSERT_EQ(readBytes(tmp), green);
    const QSize canvas = w->canvasSize();
    const qint64 bound = WmsRequest::maxAnswerBytes(canvas.width(), canvas.height());
    // Twice the picture's four bytes a pixel, at least 1 MiB.
    EXPECT_EQ(bound, qMax<qint64>(1024 * 1024, 8LL * canvas.width() * canvas.height()));
    // 8 bytes times 100 pixels are only 800, so the lower limit of 1 MiB applies.
    EXPECT_EQ(WmsRequest::maxAnswerBytes(10, 10), 1024 * 1024);
    // A picture padded after its end: the reader stops at its end.
    const QByteArray blue = png(QSize(1400, 800), Qt::blue);
    // The order matters: the answer of exactly the bound is saved first, and the one a byte longer
    // must leave that file in place while the background goes blank without a message.
    for (const qint64 size : {bound, bound + 1}) {
        SCOPED_TRACE(size);
        const QByteArray body = blue + QByteArray(int(size - blue.size()), '\0');
        server.answer("200 OK", {"Content-Type: image/png"}, body);
        const int m = mark();
        w->fullRedraw();
        EXPECT_EQ(textsSince(m), QStringList());
        if (size == bound) {
            EXPECT_EQ(canvasAt(w, 300, 300), QColor(Qt::blue));
            EXPECT_EQ(w->wmsImageFile, tmp);
            EXPECT_EQ(readBytes(tmp).size(), size);
        } else {
            EXPECT_EQ(canvasAt(w, 300, 300), QColor(250, 250, 245));
            EXPECT_TRUE(w->wmsImageFile.isEmpty());
            EXPECT_EQ(readBytes(tmp).size(), bound);
        }
    }
}

// On a server of 20 connections three map windows, opened and redrawn by a
// user who is no superuser, leave a quarter of the connections for sign-ins:
// the first window reads in parts over its extra connections, the others on
// the main connection with the same shapes.
TEST_P(MapRedraw, ThreeMapWindowsLeaveAQuarterOfTheServersConnectionsForSignIns)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database holds no server connections";
    constexpr int maxConnections = 20;
    // Thirty boxes are far too few for the program to read in parts by itself; this forces it for
    // the whole test.
    const ServerPartsAlways parts;
    // Declared before the connections and windows, so it is destroyed after them and the server
    // stops last.
    SmallServer small(maxConnections);
    ASSERT_TRUE(small.error.isEmpty()) << small.error.toStdString();
    // PostgreSQL holds some connections back for superusers, so only an ordinary role shows what
    // is left for sign-ins.
    ConnectionParams user = small.params;
    user.user = u("sedimo_karte");
    user.schema = u("grabung");
    {
        Connection admin(small.params);
        admin.open();
        admin.executeRaw(u("CREATE ROLE sedimo_karte LOGIN"));
        admin.executeRaw(u("CREATE SCHEMA grabung AUTHORIZATION sedimo_karte"));
    }
    auto program = std::make_shared<Connection>(user);
    program->open();
    for (const QString &sql : Schema::serverCollationDdl())
        program->executeRaw(sql);
    Schema::createServerSchema(*program);
    Module1::setDbConnection(program);
    // Box i runs from x 10 * i to 10 * i + 8. With pixel size 0.5 and the top left at (0, 100),
    // the last one covers the pixels 580 to 596 across and 164 to 180 down, so all thirty are in
    // view.
    for (int i = 0; i < 30; ++i)
        addBox(100 + i, 2, 7, 7, 1, 0, u("Fläche %1").arg(i), 10.0 * i, 10, 10.0 * i + 8, 18);
    writeServers({u("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100")});
    std::vector<std::unique_ptr<frmKartierungLayer>> windows;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto w = std::make_unique<frmKartierungLayer>();
        w->resize(900, 700);
        w->show();
        QCoreApplication::processEvents();
        checkKinds(w.get(), {2});
        // Checking kinds starts the redraw timer; a tick later on would fetch again outside the
        // order tested here.
        w->LayerTimer->stop();
        w->view.pixelSize = 0.5;
        w->loadFromWMS(0, 100, true, true, 1);
        w->LayerTimer->stop();
        w->ZoomTimer->stop();
        ASSERT_TRUE(w->mShapes);
        EXPECT_EQ(w->mShapes->Count(), 30);
        windows.push_back(std::move(w));
    }
    ASSERT_TRUE(windows[0]->fetchReaders);
    // The main connection reads one part itself, so one connection fewer than the parts is opened.
    EXPECT_EQ(windows[0]->fetchReaders->serverProcesses().size(), MapFetch::kServerParts - 1);
    for (int i : {1, 2})
        EXPECT_TRUE(windows[std::size_t(i)]->fetchReaders->serverProcesses().isEmpty()) << i;
    std::vector<std::unique_ptr<Connection>> signIns;
    // A quarter of 20 is 5. The connections stay open together in signIns, and a refusal is
    // recorded without leaving the test, so the clean-up below still runs.
    for (int i = 0; i < maxConnections / 4; ++i) {
        SCOPED_TRACE(i);
        signIns.push_back(std::make_unique<Connection>(user));
        try {
            signIns.back()->open();
        } catch (const SedimoError &e) {
            ADD_FAILURE() << "sign-in refused: " << e.description().toStdString();
        }
    }
    // Sign-ins and windows go first, then Module1 lets go of the shared connection, and only then
    // is it closed.
    signIns.clear();
    windows.clear();
    Module1::setDbConnection(nullptr);
    program->close();
}

SEDIMO_DB_BACKENDS(MapRedraw);
