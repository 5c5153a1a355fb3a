// The scale bar: its step table, the bar drawn on a picture at two sizes and
// the SVG fragment kept for the map export, checked by xmllint and rendered
// by rsvg-convert.
#include "PictureToolkitSupport.h"

#include "pictures/mHelpPic_scale.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QFile>
#include <QProcess>

using namespace PictureToolkit;

namespace {

QString golden(const char *name)
{
    return testDataPath("/pictools/") + QString::fromUtf8(name);
}

QByteArray goldenBytes(const char *name)
{
    QFile file(golden(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureToolkitScaleBar : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_kept = mHelpPic::scaleBarSVG();
    }
    void TearDown() override
    {
        mHelpPic::setScaleBarSVG(m_kept);
        SedimoTest::TearDown();
    }

    // The picture matches the golden PNG pixel for pixel by ImageMagick's
    // compare (the picture is written beside the test's data for a look).
    void expectSameAsGolden(const QImage &picture, const char *name)
    {
        const QString compare = outsideChecker(QStringLiteral("compare"));
        if (compare.isEmpty())
            return;
        const QString actual = dataPath(QString::fromUtf8(name));
        ASSERT_TRUE(picture.save(actual));
        QProcess p;
        p.start(compare, {QStringLiteral("-metric"), QStringLiteral("AE"), actual, golden(name),
                          QStringLiteral("null:")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << name << " differs in " << p.readAllStandardError().data()
                                   << " pixels; the drawn picture is " << actual.toStdString();
    }

    QString m_kept;
};

TEST_F(PictureToolkitScaleBar, StepTableTakesTheSmallerStepOnABorder)
{
    struct Case
    {
        double x;
        const char *kind;
        const char *label;
        double step;
    };
    const Case cases[] = {
        {0.2, "", "10 cm", 0.1},
        {0.21, "", "50 cm", 0.5},
        {1.5, "projected", "1 m", 1},
        {5, "", "5 m", 5},
        {15, "", "10 m", 10},
        {500000, "", "500 km", 500000},
        {600000, "", "", 0},
        {-1, "projected", "", 0},
        {0.1, "geographic", "0.01 Grad", 0.01},
        {0.0025, "x", "0.001 Grad", 0.001},
        {11, "x", "100 Grad", 100},
        {-1, "x", "100 Grad", 100},
        // The kind is compared exactly: another spelling means degrees.
        {0.1, "Projected", "0.01 Grad", 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.kind);
        const mHelpPic::ScaleStep s = mHelpPic::scaleStepFor(c.x, QString::fromUtf8(c.kind));
        EXPECT_EQ(s.label, QString::fromUtf8(c.label));
        EXPECT_DOUBLE_EQ(s.step, c.step);
    }
}

TEST_F(PictureToolkitScaleBar, FragmentEqualsItsGoldenLinesAndIsValidSvg)
{
    const QString fragment = mHelpPic::buildScaleBarSVG(0.05, 1000, 600, 1, QString());
    EXPECT_EQ(fragment, QString::fromUtf8(goldenBytes("scalebar_5m_fragment.txt")));
    EXPECT_EQ(fragment.count(QStringLiteral("\r\n")), 16);

    const QString file = dataPath(QStringLiteral("scalebar.svg"));
    writeBytes(file, (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" "
                                     "height=\"600\">\r\n") +
                      fragment + QStringLiteral("</svg>\r\n"))
                         .toUtf8());
    EXPECT_EQ(lintErrors(file), QString());
    const QImage shown = rendered(file, dataPath(QStringLiteral("scalebar.png")));
    if (shown.isNull())
        return;
    ASSERT_EQ(shown.size(), QSize(1000, 600));
    // Inside the bar (x 17 to 117, y 585 to 590) dark, beside it the light frame.
    EXPECT_LT(qGray(shown.pixel(60, 587)), 60);
    EXPECT_GT(qGray(shown.pixel(60, 575)), 200);
}

TEST_F(PictureToolkitScaleBar, BarOnThePictureAtSizesOneAndFour)
{
    struct Case
    {
        qint16 f;
        QSize picture;
        const char *golden;
        QRect frame;
        QRect bar;
    };
    // q = 0.05 and W = 1000 give "5 m", 100 pixels at either size.
    const Case cases[] = {
        {1, QSize(200, 100), "scalebar_f1.png", QRect(QPoint(10, 70), QPoint(123, 94)),
         QRect(QPoint(17, 85), QPoint(116, 87))},
        {4, QSize(260, 200), "scalebar_f4.png", QRect(QPoint(40, 80), QPoint(195, 179)),
         QRect(QPoint(68, 140), QPoint(167, 151))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        QImage picture = whitePicture(c.picture.width(), c.picture.height());
        mHelpPic::drawScaleBar(&picture, 0.05, 1000, c.picture.height(), c.f, QString());
        // The frame's outline and the bar, the right and bottom edges outside.
        EXPECT_EQ(picture.pixel(c.frame.left(), c.frame.center().y()), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(c.frame.right(), c.frame.center().y()), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(c.frame.right() + 1, c.frame.center().y()), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(c.frame.center().x(), c.frame.bottom()), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(c.bar.left(), c.bar.bottom()), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(c.bar.right(), c.bar.top()), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(c.bar.right() + 1, c.bar.top()), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(c.bar.left() - 1, c.bar.bottom()), qRgb(255, 255, 255));
        expectSameAsGolden(picture, c.golden);
        // The kept fragment is the one of size 1 whatever was drawn.
        EXPECT_EQ(mHelpPic::scaleBarSVG(),
                  mHelpPic::buildScaleBarSVG(0.05, 1000, c.picture.height(), 1, QString()));
    }
}

// A bar of a few pixels ("1 km" at 100 m a pixel: 10 pixels) gets a box as
// wide as its label: nothing of the label stands right of the box, at either
// size.
TEST_F(PictureToolkitScaleBar, AShortBarsLabelStaysInsideItsBox)
{
    for (qint16 f : {1, 4}) {
        SCOPED_TRACE(f);
        const int h = 60 * f;
        QImage picture = whitePicture(500 * f, h);
        mHelpPic::drawScaleBar(&picture, 100.0 / f, 500 * f, h, f, QString());
        // The box's right edge: the rightmost dark pixel of its bottom row.
        const int bottom = h - 5 * f - 1;
        int edge = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, bottom)) < 128)
                edge = x;
        ASSERT_GT(edge, 10 * f);
        int labelPixels = 0;
        for (int y = h - 30 * f + 1; y < bottom; ++y) {
            for (int x = 10 * f + 1; x < edge; ++x)
                labelPixels += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
            for (int x = edge + 1; x < picture.width(); ++x)
                ASSERT_GT(qGray(picture.pixel(x, y)), 200) << x << "," << y;
        }
        EXPECT_GT(labelPixels, 0);
    }
}

TEST_F(PictureToolkitScaleBar, QZeroDrawsNothingAndKeepsTheFragment)
{
    mHelpPic::setScaleBarSVG(QStringLiteral("<g>earlier</g>"));
    QImage picture = whitePicture(100, 100);
    const QImage before = picture;
    mHelpPic::drawScaleBar(&picture, 0, 1000, 100, 1, QString());
    EXPECT_EQ(picture, before);
    EXPECT_EQ(mHelpPic::scaleBarSVG(), QStringLiteral("<g>earlier</g>"));
    EXPECT_EQ(mHelpPic::buildScaleBarSVG(0, 1000, 100, 1, QString()), QString());
}

TEST_F(PictureToolkitScaleBar, UnmatchedMetricWidthGivesAnEmptyBarInAShortFrame)
{
    const QString fragment = mHelpPic::buildScaleBarSVG(1000, 10000, 600, 1, QString());
    EXPECT_TRUE(
        fragment.contains(QStringLiteral("x =\"10\" y=\"570\" width=\"14\" height=\"25\">")))
        << fragment.toStdString();
    EXPECT_TRUE(fragment.contains(QStringLiteral("x =\"17\" y=\"585\" width=\"0\" height=\"5\">")));
    EXPECT_TRUE(fragment.contains(QStringLiteral("y=\"582\"></text></svg>")));
}

} // namespace
