/*
 * Checks measuring from its arithmetic up to the calibration stored in the database. The first
 * tests call static helpers for the distance text, the line walk and the inverted colours. The
 * next group clicks on a plain white picture, where two points give a distance in the box and an
 * arrow, markers and a label in the picture itself, so single pixels can be compared. The last
 * group opens the viewer on stored sources and runs once for each database backend. Mouse and key
 * input goes straight to the viewer's handlers, with picture positions first converted to widget
 * positions.
 */
#include "testsupport/TestFixtures.h"

#include "TestPictures.h"
#include "core/Module1_state.h"
#include "core_ui/ImageView.h"
#include "core_ui/LineDDA.h"
#include "core_ui/Navigation_status.h"
#include "pictures/frmBild.h"
#include "testsupport/StandInMain.h"
#include "tst_frmBild.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace {

// Widget position of a picture position in a view shown at 100 % unscrolled.
QPointF widgetAt(ImageView *view, double px, double py)
{
    // The visible part of the picture is mapped linearly onto the area it is drawn in. If pixels 0
    // to 128 fill 256 widget pixels starting at 10, picture position 40 lies at 10 + 40 * 256 /
    // 128 = 90.
    const QRectF d = view->destinationRect();
    const QRect s = view->sourceRect();
    return {d.left() + (px - s.left()) * d.width() / s.width(),
            d.top() + (py - s.top()) * d.height() / s.height()};
}

TEST(MeasureUnits, DistanceBoxChoosesUnitByLength)
{
    // The unit changes at 100 cm and at 100000 cm and is chosen before rounding, so 99.999999995
    // shows as "100,00 cm" and not as "1,00 m". Halves round to even, which turns 0.125 into 0,12.
    // Both negative cases come out in km.
    const struct
    {
        double cm;
        const char *shown;
    } cases[] = {
        {50, "50,00 cm"},
        {0, "0,00 cm"},
        {12.5, "12,50 cm"},
        {99.99, "99,99 cm"},
        {99.999999995, "100,00 cm"},
        {100, "1,00 m"},
        {1000, "10,00 m"},
        {99999.49, "999,99 m"},
        {100000, "1,00 km"},
        {-5000, "-0,05 km"},
        {-150000, "-1,50 km"},
        {0.125, "0,12 cm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cm);
        EXPECT_EQ(frmBild::distanceText(c.cm), QString::fromUtf8(c.shown));
    }
}

TEST(MeasureWalk, WalkVisitsStartButNotEnd)
{
    // The end pixel is left out, so a line from a point to itself visits nothing. In the steep
    // case x grows by a third per row: 0.33 stays at 0 and 0.67 becomes 1. The wide case lies
    // beyond the range of 16-bit coordinates.
    const struct
    {
        const char *name;
        int xs, ys, xe, ye;
        QList<QPoint> pixels;
    } cases[] = {
        {"horizontal", 2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"vertical", 1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"reversed", 6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
        {"point", 4, 4, 4, 4, {}},
        {"wide", 40000, 0, 40003, 0, {{40000, 0}, {40001, 0}, {40002, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPoint> seen;
        Module1::lineDDA(c.xs, c.ys, c.xe, c.ye, [&](qint32 x, qint32 y) {
            seen << QPoint(x, y);
            return true;
        });
        EXPECT_EQ(seen, c.pixels);
    }
}

TEST(MeasureWalk, InversionKeepsBlackAndTurnsOthers)
{
    // Each channel is subtracted from 255, so 0x804020 gives 0x7FBFDF. Black is the exception and
    // stays black, which means that inverting twice does not always bring a pixel back.
    const struct
    {
        quint32 in, out;
    } cases[] = {{0, 0}, {0xFFFFFF, 0}, {0x0000FF, 0xFFFF00}, {0x804020, 0x7FBFDF}};
    for (const auto &c : cases)
        EXPECT_EQ(frmBild::calcInvertedColor(c.in), c.out) << c.in;
    int r = -1, g = -1, b = -1;
    // Red sits in the lowest byte: 0xFF8000 is blue 255, green 128, red 0. The pixel values
    // compared further down are in the same order, so 0xFF0000 is blue.
    frmBild::splitColor(0xFF8000, r, g, b);
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({0, 128, 255}));
}

// A viewer standing alone on a 256 x 128 picture from its open dialog, shown
// unscrolled at 100 %, in measuring mode.
class ViewerMeasuring : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        main = std::make_unique<QMainWindow>();
        StandInMain::addStatusPanels(main.get());
        Module1::setMainWindow(main.get());
        QImage white(256, 128, QImage::Format_RGB32);
        // White turns to exactly 0 when inverted, so a drawn line can be told from the untouched
        // picture by comparing single pixels.
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(dataPath(u("plan.png"))));
        w = std::make_unique<frmBild>();
        w->resize(1200, 800);
        script({u("file: ") + dataPath(u("plan.png"))});
        w->Form_Load();
        // Loading leaves the picture fitted to the view, so the scale is set after Form_Load.
        atFullSize();
        w->btnMessen->click();
        ASSERT_TRUE(w->messen);
    }
    void TearDown() override
    {
        w.reset();
        Module1::setMainWindow(nullptr);
        main.reset();
        SedimoTest::TearDown();
    }
    void atFullSize()
    {
        w->lead1Tool->setFit(false);
        w->lead1Tool->setZoom(100);
        w->lead1Tool->setScrollPosition(QPoint(0, 0));
    }
    void click(double px, double py, int button = ImageView::LeftButton, int shift = 0)
    {
        const QPointF at = widgetAt(w->lead1Tool, px, py);
        // The handler expects widget coordinates, so the picture position is converted with the
        // zoom and scroll position in force at this moment.
        w->lead1Tool_MouseDown(button, shift, at.x(), at.y());
    }
    quint32 pixel(int x, int y) const { return w->lead1Tool->pixel(x, y); }
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<frmBild> w;
};

TEST_F(ViewerMeasuring, TwoClicksShowTheDistanceAndDrawArrowLabelAndMarkers)
{
    // The calibration is in centimetres per pixel: 100 pixels at 0.5 give the 50,00 cm expected
    // below.
    w->calibration = 0.5;
    click(40, 20);
    EXPECT_EQ(pixel(40, 20), 0xFF0000u);
    // The four neighbours of the start point are magenta. They are read before the second click,
    // whose shaft runs down through (40, 21).
    for (const QPoint p : {QPoint(41, 20), QPoint(39, 20), QPoint(40, 19), QPoint(40, 21)})
        EXPECT_EQ(pixel(p.x(), p.y()), 0xFF00FFu) << p.x() << "," << p.y();
    click(40, 120);
    EXPECT_EQ(w->txtDistanz->text(), u("50,00 cm"));
    // End marker: blue in the middle (the shaft stops before it and both head
    // strokes invert it), cyan around.
    EXPECT_EQ(pixel(40, 120), 0xFF0000u);
    // (40, 119) lies on the shaft and is inverted with it.
    for (const QPoint p : {QPoint(41, 120), QPoint(39, 120), QPoint(40, 121)})
        EXPECT_EQ(pixel(p.x(), p.y()), 0xFFFF00u) << p.x() << "," << p.y();
    // The shaft inverts white to black; the head strokes run back from the tip.
    EXPECT_EQ(pixel(40, 50), 0u);
    // The head strokes run diagonally from the tip at (40, 120) to (30, 110) and (50, 110), so
    // five pixels back they pass through (35, 115) and (45, 115).
    EXPECT_EQ(pixel(35, 115), 0u);
    EXPECT_EQ(pixel(45, 115), 0u);
    EXPECT_EQ(pixel(30, 110), 0xFFFFFFu); // the strokes' ends are left out
    // The label "Distanz: " sits black on white from the segment's middle.
    int dark = 0;
    // Counts dark pixels in a strip of 79 x 14 to the right of the shaft. A lower limit instead of
    // an exact picture keeps the check independent of how the font is drawn.
    for (int x = 41; x < 120; ++x)
        for (int y = 70; y < 84; ++y)
            dark += qGray(ImageView::fromBgr(pixel(x, y))) < 96 ? 1 : 0;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(pixel(39, 75), 0xFFFFFFu);
    // Zero means that no start point is waiting, so the next click begins a new measurement.
    EXPECT_EQ(w->startX, 0.0);
    EXPECT_EQ(w->startY, 0.0);
}

TEST_F(ViewerMeasuring, ScaleNumberMultipliesAndBadScaleIsIgnored)
{
    // With scale 20 the 100 pixels give 100 * 0.5 * 20 = 1000 cm, shown as 10,00 m. Zero, text and
    // an empty box leave the distance unscaled.
    const struct
    {
        const char *scale;
        const char *shown;
    } cases[] = {{"20", "10,00 m"}, {"0", "50,00 cm"}, {"abc", "50,00 cm"}, {"", "50,00 cm"}};
    w->calibration = 0.5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        w->txtmasstab->setText(u(c.scale));
        click(40, 30);
        click(140, 30);
        EXPECT_EQ(w->txtDistanz->text(), u(c.shown));
    }
}

TEST_F(ViewerMeasuring, AddingChainsSegmentsWithoutHeadsAndUntickingDropsTheSum)
{
    w->calibration = 1;
    w->chkSum->click();
    click(20, 20);
    click(60, 20);
    EXPECT_EQ(w->txtDistanz->text(), u("40,00 cm"));
    // The second segment starts at the end of the first: 40 + 100 = 140 cm, shown in metres.
    click(60, 120);
    EXPECT_EQ(w->txtDistanz->text(), u("1,40 m"));
    // While adding is on, the last point stays as the start of the next segment.
    EXPECT_EQ(w->startX, 60.0);
    EXPECT_EQ(w->startY, 120.0);
    // Both shafts are drawn, no head strokes beside the tips.
    EXPECT_EQ(pixel(30, 20), 0u);
    EXPECT_EQ(pixel(60, 100), 0u);
    // These pixels would lie on the head strokes of the two tips at (60, 20) and (60, 120).
    for (const QPoint p : {QPoint(55, 15), QPoint(55, 115), QPoint(65, 115)})
        EXPECT_EQ(pixel(p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
    w->chkSum->click();
    EXPECT_EQ(w->distanceSum, 0.0);
    EXPECT_EQ(w->startX, 0.0);
}

TEST_F(ViewerMeasuring, RightClickCtrlOrSpaceSetNoPoint)
{
    click(30, 30);
    // Set by hand, so that the right click has a sum to clear as well as a start point.
    w->distanceSum = 12;
    click(30, 30, ImageView::RightButton);
    EXPECT_EQ(w->startX, 0.0);
    EXPECT_EQ(w->distanceSum, 0.0);
    click(50, 50, ImageView::LeftButton, ImageView::CtrlKey);
    EXPECT_EQ(w->startX, 0.0);
    // 32 is the space key. It counts as held until the key-up call below, and clicks in between
    // set no point.
    w->lead1Tool_KeyDown(32, 0);
    click(50, 50);
    EXPECT_EQ(w->startX, 0.0);
    w->lead1Tool_KeyUp(32, 0);
    click(50, 50);
    EXPECT_EQ(w->startX, 50.0);
}

TEST_F(ViewerMeasuring, RubberBandLeavesThePicturesPixelsAlone)
{
    click(10, 10);
    const QImage before = w->lead1Tool->picture();
    for (int i = 0; i < 50; ++i) {
        // 4 * i is taken modulo 200 before 30 is added, so x runs from 30 to 226 and stays within
        // the 256 pixels of the picture.
        const QPointF at = widgetAt(w->lead1Tool, 30 + 4 * i % 200, 100);
        w->lead1Tool_MouseMove(0, 0, at.x(), at.y());
    }
    // The band following the pointer is drawn over the view only. If it went into the picture,
    // each move would leave traces behind.
    EXPECT_EQ(w->lead1Tool->picture(), before);
    EXPECT_EQ(Navigation::statusText(2), u("Farbe  R: 255 G: 255 B: 255"));
    EXPECT_TRUE(Navigation::statusText(1).endsWith(u("  Zoomfaktor: 100 %")));
}

TEST_F(ViewerMeasuring, ClearMeasurementGivesTheAdjustedPictureBackAtTheSameView)
{
    w->lead1Tool->setZoom(150);
    w->Rotate(9000, true, false);
    w->brightness(-20, true, false);
    w->lead1Tool->setScrollPosition(QPoint(20, 30));
    // The position is read back because the view may limit a requested scroll to its range.
    const QPoint scroll = w->lead1Tool->scrollPosition();
    click(20, 20);
    click(80, 60);
    w->btnMessDel->click();
    EXPECT_FLOAT_EQ(w->lead1Tool->zoom(), 150.0f);
    EXPECT_EQ(w->lead1Tool->scrollPosition(), scroll);
    EXPECT_TRUE(w->txtDistanz->text().isEmpty());

    // A second view given the same file, turn and brightness serves as the reference. Markers,
    // arrow and label must be gone while the adjustments remain.
    ImageView fresh;
    fresh.load(dataPath(u("plan.png")));
    fresh.rotate(9000);
    fresh.changeBrightness(-20);
    EXPECT_EQ(w->lead1Tool->picture(), fresh.picture());
}

TEST_F(ViewerMeasuring, ATextFileDroppedAsPictureIsRefusedAndThePictureStaysMeasurable)
{
    // The name ends in .png but the content is text, so the refusal has to come from the content
    // and not from the ending.
    QFile text(dataPath(u("x.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Dies ist kein Bild.\n");
    text.close();
    const QString shown = w->currentFile;
    script({u("msgbox: OK")});
    EXPECT_TRUE(w->refuseDroppedFile(dataPath(u("x.png"))));
    EXPECT_FALSE(w->refuseDroppedFile(dataPath(u("plan.png"))));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().contains(u("x.png")));
    EXPECT_EQ(w->currentFile, shown);
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(256, 128));
    // Measuring afterwards shows that the refused file left the view and the measuring mode
    // usable.
    w->calibration = 1;
    click(10, 10);
    click(30, 10);
    EXPECT_EQ(w->txtDistanz->text(), u("20,00 cm"));
}

TEST_F(ViewerMeasuring, CtrlRightClickCopiesThePixelPositionWithoutWorldFile)
{
    // Both fractions can be represented exactly in binary, so the copied text can be compared
    // literally. It uses decimal points, unlike the distance box with its commas.
    click(40.25, 60.5, ImageView::RightButton, ImageView::CtrlKey);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("40.25,60.5"));
}

TEST_F(ViewerMeasuring, CalibrationOutsideTheListShowsTheMessageAndKeepsTheNewValue)
{
    w->calibration = 1;
    click(10, 10);
    click(210, 10);
    w->txtDistanz->setText(u("100"));
    script({u("msgbox: OK")});
    // 13 is the Return key. The 200 pixels measured are declared to be 100 cm long, which gives
    // 100 / 200 = 0.5 cm per pixel.
    w->txtDistanz_KeyPress(13);
    EXPECT_DOUBLE_EQ(w->calibration, 0.5);
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().contains(
        u("Das Bild kann so nicht kalibiriert werden.")));
}

TEST_F(ViewerMeasuring, EnterWithoutMeasurementOrWithZeroOrTextChangesNothing)
{
    w->calibration = 2;
    for (const char *typed : {"0", "abc", ""}) {
        SCOPED_TRACE(typed);
        // The sum is set anew for every case, so that only the typed text can be the reason for
        // the unchanged calibration.
        w->distanceSum = 40;
        w->txtDistanz->setText(u(typed));
        w->txtDistanz_KeyPress(13);
        EXPECT_EQ(w->calibration, 2.0);
    }
    // Without a measured length there is nothing to divide the typed 150 by, so the calibration
    // must stay.
    w->distanceSum = 0;
    w->txtDistanz->setText(u("150"));
    w->txtDistanz_KeyPress(13);
    EXPECT_EQ(w->calibration, 2.0);
}

// The calibration stored with the picture's source.
class ViewerCalibration : public ViewerDbTest
{
protected:
    void SetUp() override
    {
        ViewerDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 1; i <= 2; ++i) {
            const QString name = QStringLiteral("IMG_000%1.png").arg(i);
            // Both sources start with calibration 1, so a value written to the wrong row shows up.
            addSource(i, name, 1, "1");
            // 512 pixels are wide enough for a measurement from 10 to 310.
            TestPictures::write(fotos() + name, 512, 64, qRgb(255, 255, 255));
        }
        Navigation::setAktAsgID(1);
        Navigation::setAktQuelleID(1);
        Navigation::setShowFileName(fotos() + u("IMG_0001.png"));
    }
    void measure(frmBild *w, double pixels)
    {
        w->lead1Tool->setFit(false);
        w->lead1Tool->setZoom(100);
        w->lead1Tool->setScrollPosition(QPoint(0, 0));
        // The button is pressed only when measuring is off, so a viewer already in that mode is
        // left as it is.
        if (!w->messen)
            w->btnMessen->click();
        for (double x : {10.0, 10.0 + pixels}) {
            const QPointF at = widgetAt(w->lead1Tool, x, 20);
            w->lead1Tool_MouseDown(ImageView::LeftButton, 0, at.x(), at.y());
        }
    }
};

TEST_P(ViewerCalibration, EnterStoresTheCalibrationWithTheSource)
{
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    w->calibration = 1;
    measure(w, 300);
    EXPECT_EQ(w->txtDistanz->text(), u("3,00 m"));
    // The 300 pixels measured are declared to be 150 cm, so 150 / 300 = 0.5 is stored.
    w->txtDistanz->setText(u("150"));
    w->txtDistanz_KeyPress(13);
    EXPECT_EQ(w->txtDistanz->text(), u("Kalibriert"));
    EXPECT_DOUBLE_EQ(value(u("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 1")).toDouble(),
                     0.5);
    EXPECT_EQ(count(u("SELECT QuellCalibNew FROM tbQuelle WHERE QuelleID = 1")), 1);
    EXPECT_DOUBLE_EQ(value(u("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 2")).toDouble(),
                     1.0);
}

TEST_P(ViewerCalibration, AFailedBrowsingStepStoresNothingOnTheMissingPicturesRow)
{
    // The row of source 2 stays in the list while its file is gone, so the step forward fails with
    // a message.
    QFile::remove(fotos() + u("IMG_0002.png"));
    frmBild *w = openViewer();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->btnVor->click();
    // The first picture is still the one shown, so a calibration measured now must not reach the
    // row of source 2.
    EXPECT_EQ(w->currentFile, fotos() + u("IMG_0001.png"));
    w->calibration = 1;
    measure(w, 300);
    w->txtDistanz->setText(u("150"));
    script({u("msgbox: OK")});
    w->txtDistanz_KeyPress(13);
    EXPECT_NE(w->txtDistanz->text(), u("Kalibriert"));
    // Neither row may change: the one browsed to has no picture, and the one still shown keeps its
    // old value too.
    EXPECT_DOUBLE_EQ(value(u("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 2")).toDouble(),
                     1.0);
    EXPECT_DOUBLE_EQ(value(u("SELECT QuellCalib FROM tbQuelle WHERE QuelleID = 1")).toDouble(),
                     1.0);
}

// Tests written with TEST_P run only when their suite is instantiated, which this line does for
// the database backends.
SEDIMO_DB_BACKENDS(ViewerCalibration);

} // namespace
