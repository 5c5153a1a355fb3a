// The city register laid out in its window: maximised in the window area,
// minimised and restored, and the pictures of its record buttons.
#include "CityRegisterTest.h"

#include "findspots/FndStZrLayout.h"

#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "map/MapCanvas.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMainWindow>

namespace {

class CityLayout : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        findSpot12();
    }
    static QRect at(const frmFndStelleZr *w, const char *name)
    {
        return ctl<QWidget>(w, name)->geometry();
    }
};

} // namespace

TEST_P(CityLayout, TheMaximisedWindowIsLaidOutForItsSize)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());
    ASSERT_TRUE(FndStZrLayout::laysOut(sub->width(), sub->height(), false));
    // The frames take the window's width, the map frame the rest of the
    // content frame, and the zoom-out button sits flush on its right edge.
    const QRect frame = w->zrPlaceOf(u("Frame1"));
    EXPECT_EQ(frame.width(), Twips::fromPixels(sub->width()) - 2 * 60 - int(mHelper::frameMargin()));
    const QRect pic = w->zrPlaceOf(u("PicShow"));
    EXPECT_EQ(pic.right(), frame.width() - 270 - 1);
    EXPECT_EQ(at(w, "btnZoomOut").right(), at(w, "PicShow").right());
    EXPECT_EQ(w->PictureSrc->size(), w->PicShow->size());
    // Nine boxes of one height, the short description twice as high.
    const int A = w->zrPlaceOf(u("txtBeschreibung(0)")).height();
    EXPECT_EQ(A, FndStZrLayout::unit(w->zrPlaceOf(u("btnShowBeschreibung")).top(), 4335));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(w->txtBeschreibung[k]->height(), Twips::toPixels(A)) << k;
    EXPECT_EQ(w->zrPlaceOf(u("txtKurzBeschr")).height(), 2 * A);
    closeWindow(w);
}

TEST_P(CityLayout, AMinimisedWindowIsNotLaidOutAndRestoringLaysItOutAgain)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QRect maximised = w->zrPlaceOf(u("PicShow"));
    sub->showMinimized();
    flush();
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")), maximised);
    sub->showNormal();
    sub->resize(1100, 720);
    flush();
    const QRect normal = w->zrPlaceOf(u("PicShow"));
    EXPECT_EQ(normal.width(),
              Twips::fromPixels(sub->width()) - 2 * 60 - int(mHelper::frameMargin()) - 270
                  - normal.left());
    // Below the size limit nothing moves.
    sub->resize(1000, 720);
    flush();
    EXPECT_EQ(w->zrPlaceOf(u("PicShow")), normal);
    closeWindow(w);
}

TEST_P(CityLayout, BothViewsAndTheEnlargedMapFitAtTwoScreenSizes)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    for (const QSize &screen : {QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        main->resize(screen);
        flush();
        ctl<QRadioButton>(w, "OptAuswertung(0)")->setChecked(true);
        expectCaptionsFit(w);
        ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        flush();
        // The zoom-out button sits flush on the map frame's right edge.
        EXPECT_EQ(at(w, "btnZoomOut").right(), at(w, "PicShow").right());
        expectCaptionsFit(w);
        w->ImageAV_Click();
        expectCaptionsFit(w);
        w->ImageAV_Click();
    }
    closeWindow(w);
}

TEST_P(CityLayout, TheSixRecordButtonsShowTheirPictures)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    for (const char *name :
         {"btnAnfang", "btnZurueck", "btnVor", "btnEnde", "btnAdd", "btnDelete"})
        EXPECT_FALSE(ctl<QPushButton>(w, name)->icon().isNull()) << name;
    closeWindow(w);
}

SEDIMO_DB_BACKENDS(CityLayout);
