/*
 * Tests how the picture viewer turns two clicked reference points with typed map coordinates into
 * a north-up picture, a world file and, on a yes, a tbGeoPic row. Dialogs are answered ahead of
 * time: a test queues script lines and then calls the viewer, so their order has to match the
 * order of the questions. The fixture opens a plain white picture and passes mouse presses
 * straight to the viewer's handler. In geoPoints, entries 0 and 2 hold picture positions, 1 and 3
 * their map coordinates, and 6 the place of point 0 after the turn.
 */
#include "TestPictures.h"
#include "core/Module1_state.h"
#include "core_ui/ImageView.h"
#include "pictures/frmBild.h"
#include "testsupport/StandInMain.h"
#include "tst_frmBild.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace {

// An unreadable file and an empty one both give an empty array; tests that only ask whether a file
// was written use QFile::exists.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The extension is the first and last letter of the picture's extension plus w: bmp gives b, p, w
// and jpg gives j, g, w.
TEST(WorldFileNames, LastLetterAndW)
{
    const struct
    {
        const char *picture, *world;
    } cases[] = {{"/a/bild.bmp", "/a/bild.bpw"},
                 {"/a/bild.jpg", "/a/bild.jgw"},
                 {"/a/plan.png", "/a/plan.pgw"},
                 {"/a/bild.tif", "/a/bild.tfw"}};
    for (const auto &c : cases)
        EXPECT_EQ(frmBild::worldFileName(QString::fromUtf8(c.picture)), QString::fromUtf8(c.world));
}

// What the viewer handed to the source writer: the writer itself belongs
// to the source records, which have their own test of the row it writes.
struct GeoPicSourceCall
{
    // The members follow the parameter order of recordGeoPicSource, which fills them by position;
    // swapping the two integers here alone would still compile.
    QString fileName;
    qint32 quellenKatID = 0, epsg = 0;
    QString groesse;
};
QList<GeoPicSourceCall> g_geoPicSources;

// The fixed id is looked for again in tbGeoPic.quelleid, which shows that the writer's result
// reaches the row.
qint32 recordGeoPicSource(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                          const QString &groesse)
{
    g_geoPicSources.append({fileName, quellenKatID, epsg, groesse});
    return 4711;
}

// A viewer standing alone on a white picture from its open dialog, on a
// database whose excavation 1 has the EPSG code 31467; measuring with
// "GeoRef" ticked.
class ViewerGeoRef : public ViewerDbTest
{
protected:
    void SetUp() override
    {
        ViewerDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that method, so it has to be
        // checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("UPDATE tbAusgrab SET EPSG = 31467 WHERE AsgID = 1"));
        Navigation::setAktAsgID(1);
        QDir(dataDir()).mkpath(u("out"));
        main = std::make_unique<QMainWindow>();
        StandInMain::addStatusPanels(main.get());
        Module1::setMainWindow(main.get());
        g_geoPicSources.clear();
        Pictures::setGeoPicSourceWriter(&recordGeoPicSource);
    }
    void TearDown() override
    {
        Pictures::setGeoPicSourceWriter(nullptr);
        // The viewer goes before the main window, and Module1 lets go of the window before it is
        // destroyed, so it never keeps a pointer to a deleted one.
        w.reset();
        Module1::setMainWindow(nullptr);
        main.reset();
        ViewerDbTest::TearDown();
    }
    void open(int width, int height)
    {
        QImage white(width, height, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(dataPath(u("plan.png"))));
        w = std::make_unique<frmBild>();
        w->resize(1200, 800);
        script({u("file: ") + dataPath(u("plan.png"))});
        w->Form_Load();
        w->lead1Tool->setFit(false);
        w->lead1Tool->setZoom(100);
        w->lead1Tool->setScrollPosition(QPoint(0, 0));
        w->btnMessen->click();
        w->chkGeoRef->click();
        ASSERT_TRUE(w->geoRefActive);
    }
    // px and py are picture pixels, while the handler takes positions in the control. Each is
    // scaled by shown size over source size and moved by the shown corner: at double size with the
    // corner at 0, pixel 100 is sent as 200. This counts on a source rectangle starting at pixel
    // 0, hence the scroll position set in open().
    void click(double px, double py, int button = ImageView::LeftButton, int shift = 0)
    {
        const QRectF d = w->lead1Tool->destinationRect();
        const QRect s = w->lead1Tool->sourceRect();
        w->lead1Tool_MouseDown(button, shift, d.left() + px * d.width() / s.width(),
                               d.top() + py * d.height() / s.height());
    }
    // The reference points as typed and clicked, without the click's
    // single-precision position.
    void setPoints(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
    {
        // Entry 6 is not set here; a test that does not call turnNorthUp() afterwards sets it
        // itself.
        w->geoPoints[0] = {p0.x(), p0.y()};
        w->geoPoints[1] = {p1.x(), p1.y()};
        w->geoPoints[2] = {p2.x(), p2.y()};
        w->geoPoints[3] = {p3.x(), p3.y()};
    }
    void saveAs(const QString &name, const QString &answer)
    {
        script({u("file: ") + dataPath(u("out/") + name)});
        if (!answer.isEmpty())
            script({u("msgbox: ") + answer});
        w->SavePicAs();
    }
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<frmBild> w;
};

TEST_P(ViewerGeoRef, GoldenPlanNorthUpWritesWorldFileAndRegisters)
{
    open(1000, 1000);
    // The two points lie 800 pixels and 800 map units apart in both directions, with map y growing
    // as picture y falls: one unit per pixel, north already up.
    script({u("input: 1000,2000")});
    click(100, 900);
    script({u("input: 1800,2800")});
    click(900, 100);
    // A full turn: the picture keeps its size, point 0 stays where it was.
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(1000, 1000));
    EXPECT_NEAR(w->geoPoints[6].x, 100, 1e-4);
    EXPECT_NEAR(w->geoPoints[6].y, 900, 1e-4);
    // The clicks carry single-precision positions: the world file from the
    // exact points is checked below.
    setPoints({100, 900}, {1000, 2000}, {900, 100}, {1800, 2800});
    // Still holds the turned position of the inexact click, so it is replaced as well.
    w->geoPoints[6] = {100, 900};
    saveAs(u("plan.png"), u("Ja"));
    EXPECT_TRUE(QFile::exists(dataPath(u("out/plan.png"))));
    // C and F name the centre of pixel 0, 0: half a pixel inside the corner
    // at 900, 2900, so that the reference points fall on their coordinates.
    EXPECT_EQ(fileBytes(dataPath(u("out/plan.pgw"))),
              QByteArray("1.000000000000\r\n0\r\n0\r\n-1.000000000000\r\n900.500000000000\r\n"
                         "2899.500000000000\r\n"));
    ASSERT_EQ(g_geoPicSources.size(), 1);
    EXPECT_EQ(g_geoPicSources[0].fileName, dataPath(u("out/plan.png")));
    EXPECT_EQ(g_geoPicSources[0].quellenKatID, 965);
    EXPECT_EQ(g_geoPicSources[0].epsg, 31467);
    EXPECT_EQ(g_geoPicSources[0].groesse, u("1000 x 1000 Pixel"));
    EXPECT_EQ(value(u("SELECT quelleid FROM tbGeoPic")).toInt(), 4711);
    // The row holds the picture's outer edges, not pixel centres: left 1000 - 100 = 900, top 2000
    // + 900 = 2900, and 1000 pixels further on 1900 for both the right and the lower edge.
    EXPECT_DOUBLE_EQ(value(u("SELECT minx FROM tbGeoPic")).toDouble(), 900);
    EXPECT_DOUBLE_EQ(value(u("SELECT miny FROM tbGeoPic")).toDouble(), 1900);
    EXPECT_DOUBLE_EQ(value(u("SELECT maxx FROM tbGeoPic")).toDouble(), 1900);
    EXPECT_DOUBLE_EQ(value(u("SELECT maxy FROM tbGeoPic")).toDouble(), 2900);
    EXPECT_DOUBLE_EQ(value(u("SELECT factor FROM tbGeoPic")).toDouble(), 1);
    EXPECT_EQ(count(u("SELECT lorder FROM tbGeoPic")), 1);

    const QString gdalinfo = QStandardPaths::findExecutable(u("gdalinfo"));
    if (!gdalinfo.isEmpty()) {
        const QString info = TestPictures::run(gdalinfo, {dataPath(u("out/plan.png"))});
        EXPECT_TRUE(info.contains(u("Pixel Size = (1.000000000000000,-1.000000000000000)")))
            << qPrintable(info);
        // The origin is the outer corner of the first pixel, so the half pixel is taken back:
        // 900.5 - 0.5 = 900 and 2899.5 + 0.5 = 2900.
        EXPECT_TRUE(info.contains(u("Origin = (900.000000000000000,2900.000000000000000)")))
            << qPrintable(info);
    }
    // A GIS puts the two reference points on their typed coordinates.
    const QString transform = QStandardPaths::findExecutable(u("gdaltransform"));
    if (!transform.isEmpty()) {
        QProcess p;
        p.start(transform, {dataPath(u("out/plan.png"))});
        ASSERT_TRUE(p.waitForStarted());
        p.write("100 900\n900 100\n");
        // gdaltransform reads pairs until its input ends; with the channel left open it would go
        // on waiting until the timeout below.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split(u("\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        const double typed[2][2] = {{1000, 2000}, {1800, 2800}};
        for (int i = 0; i < 2; ++i) {
            const QStringList v = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(v.size(), 2);
            EXPECT_NEAR(v[0].toDouble(), typed[i][0], 1e-6);
            EXPECT_NEAR(v[1].toDouble(), typed[i][1], 1e-6);
        }
    }
}

TEST_P(ViewerGeoRef, MapNorthToTheRightTurnsCounterClockwiseAndNoWritesWorldFileOnly)
{
    open(1000, 500);
    // Picture right is map north here: 200 pixels to the right raise map y by 200 and leave map x
    // alone.
    setPoints({100, 100}, {0, 0}, {300, 100}, {0, 200});
    w->turnNorthUp();
    // A quarter turn counter-clockwise: pixel (x, y) of the 1000 x 500
    // picture lands on (y, 1000 - x).
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(500, 1000));
    // Point 0 at (100, 100) therefore lands on (100, 1000 - 100) = (100, 900).
    EXPECT_NEAR(w->geoPoints[6].x, 100, 1e-3);
    EXPECT_NEAR(w->geoPoints[6].y, 900, 1e-3);
    saveAs(u("bild.bmp"), u("Nein"));
    EXPECT_TRUE(QFile::exists(dataPath(u("out/bild.bpw"))));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbGeoPic")), 0);
    EXPECT_TRUE(g_geoPicSources.isEmpty());
}

TEST_P(ViewerGeoRef, BothReferenceClicksOnOnePixelReportError11AndWriteNoWorldFile)
{
    open(200, 200);
    // The map points differ but their pixel distance is 0, so no scale can be worked out.
    setPoints({50, 50}, {0, 0}, {50, 50}, {10, 10});
    w->geoPoints[6] = {50, 50};
    script({u("file: ") + dataPath(u("out/x.jpg")), u("error: 1")});
    w->SavePicAs();
    EXPECT_TRUE(QFile::exists(dataPath(u("out/x.jpg"))));
    EXPECT_FALSE(QFile::exists(dataPath(u("out/x.jgw"))));
    // The error is shown to the user and not thrown to the caller, so the test looks for it among
    // the recorded dialogs.
    bool reported = false;
    for (const QJsonObject &e : dialogs().transcript())
        reported = reported || (e.value(u("kind")).toString() == u("error") &&
                                e.value(u("text")).toString().contains(u("11")));
    EXPECT_TRUE(reported);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbGeoPic")), 0);
}

TEST_P(ViewerGeoRef, CancelEndsTheGeoreferencingAndAWrongAnswerAsksAgain)
{
    open(200, 200);
    // One click uses up both answers: the first is no pair of numbers and is refused, the second
    // is split at the comma, with the point as decimal sign.
    script({u("input: abc"), u("input: 3.5,4")});
    click(20, 20);
    EXPECT_EQ(w->geoPoints[1].x, 3.5);
    EXPECT_EQ(w->geoPoints[1].y, 4.0);
    EXPECT_TRUE(w->chkGeoRef->isChecked());
    w->lead1Tool_MouseDown(ImageView::RightButton, 0, 0, 0);
    script({u("input: <cancel>")});
    click(30, 30);
    EXPECT_FALSE(w->chkGeoRef->isChecked());
    EXPECT_FALSE(w->geoRefActive);
    EXPECT_EQ(w->startX, 0.0);
}

TEST_P(ViewerGeoRef, ReferencePointsGoWithResetAndADroppedPicture)
{
    open(200, 200);
    const struct
    {
        const char *name;
        std::function<void(frmBild *)> step;
    } cases[] = {
        {"Reset", [](frmBild *v) { v->Reset(); }},
        {"dropped", [this](frmBild *v) { v->lead1Tool_FileDropped(dataPath(u("plan.png"))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the step before has zeroed the entries; nonzero values
        // make a forgotten one show.
        setPoints({1, 2}, {3, 4}, {5, 6}, {7, 8});
        w->geoPoints[6] = {9, 9};
        c.step(w.get());
        for (const POINTAPI_D &p : w->geoPoints)
            EXPECT_TRUE(p.x == 0 && p.y == 0);
    }
}

TEST_P(ViewerGeoRef, CtrlRightClickCopiesMapCoordinatesWithPointsWhateverTheLocale)
{
    open(200, 200);
    // Map x is 3500 + 0.5 * px and map y is 5900 - 0.5 * py: pixel (20, 20) gives 3510 and 5890,
    // pixel (0.25, 0.5) gives 3500.125 and 5899.75.
    w->worldFile = mHelpPic::WorldArray{0.5, 0, 0, -0.5, 3500, 5900};
    for (const char *locale : {"de_DE", "en_US"}) {
        SCOPED_TRACE(locale);
        // German writes a decimal comma, which could not be told from the comma between x and y.
        QLocale::setDefault(QLocale(QString::fromUtf8(locale)));
        click(20, 20, ImageView::RightButton, ImageView::CtrlKey);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u("3510,5890"));
        click(0.25, 0.5, ImageView::RightButton, ImageView::CtrlKey);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u("3500.125,5899.75"));
    }
    // The default locale holds for the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::c());
}

// TEST_P cases run only once their suite is instantiated.
SEDIMO_DB_BACKENDS(ViewerGeoRef);

} // namespace
