/*
 * Checks where the viewer puts its controls, first as a plain calculation and then on a real
 * window. The calculation takes a window size and the design rectangles in twips and returns one
 * rectangle for each control name. The window tests resize a viewer and compare pixels, 15 twips
 * to the pixel. They also cover the sizes at which the layout stays as it is, and the fonts,
 * captions and names of the controls.
 */
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "pictures/frmBild.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(ViewerLayout, ButtonRowsFollowTheBottomAndThePictureTakesTheRest)
{
    // The rows keep their distance from the bottom: 12000 - 10510 and 10125 - 8635 are both 1490,
    // and the lower row is 995 above it. The picture is 320 narrower and 1970 lower than the
    // window, so 19200 gives 18880 and 12000 gives 10030.
    const struct
    {
        const char *name;
        QSizeF window;
        double topRow, bottomRow, label1Top, pictureWidth, pictureHeight;
    } cases[] = {
        {"large", QSizeF(19200, 12000), 10510, 11005, 11087.5, 18880, 10030},
        {"design size", QSizeF(15240, 10125), 8635, 9130, 9212.5, 14920, 8155},
    };
    const QHash<QString, QRectF> design = frmBild::designRects();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QHash<QString, QRectF> r = frmBild::arrangeControls(c.window, 80, design);
        for (const char *name : {"btnZoomIn", "btnOpen", "btnKontrastP", "btnHeller", "btnRechts",
                                 "btnVor", "btnMessen", "btnMessDel", "btnTrans", "btnReset"})
            EXPECT_EQ(r.value(u(name)).top(), c.topRow) << name;
        for (const char *name : {"btnZoomOut", "btnSaveAs", "btnKontrastM", "btnDunkler", "CBZoom",
                                 "btnLinks", "btnZurueck", "txtmasstab", "txtDistanz"})
            EXPECT_EQ(r.value(u(name)).top(), c.bottomRow) << name;
        EXPECT_EQ(r.value(u("Label3")).top(), c.topRow + 60);
        EXPECT_EQ(r.value(u("Label1")).top(), c.label1Top);
        EXPECT_EQ(r.value(u("Label2")).top(), c.label1Top);
        EXPECT_EQ(r.value(u("chkSum")).top(), c.bottomRow);
        EXPECT_EQ(r.value(u("chkGeoRef")).top(), c.topRow + 60);
        EXPECT_EQ(r.value(u("lead1Tool")), QRectF(120, 240, c.pictureWidth, c.pictureHeight));
        // Every control keeps its left edge and its size.
        for (auto it = r.cbegin(); it != r.cend(); ++it) {
            EXPECT_EQ(it.value().left(), design.value(it.key()).left()) << qPrintable(it.key());
            // The picture view is the one control whose size follows the window.
            if (it.key() != u("lead1Tool")) {
                EXPECT_EQ(it.value().size(), design.value(it.key()).size()) << qPrintable(it.key());
            }
        }
    }
}

class ViewerWindowLayout : public SedimoTest
{
};

TEST_F(ViewerWindowLayout, AResizedWindowTakesTheLayoutInPixels)
{
    // The margin is a global value. It is set to the 80 used in the calculation above and put back
    // before the checks.
    const float oldMargin = mHelper::frameMargin();
    mHelper::setFrameMargin(80);
    frmBild w;
    w.show();
    w.resize(1280, 800);
    mHelper::setFrameMargin(oldMargin);
    // 1280 x 800 pixels are 19200 x 12000 twips.
    EXPECT_EQ(w.btnZoomIn->y(), 701);  // 10510 twips
    EXPECT_EQ(w.btnZoomOut->y(), 734); // 11005 twips
    EXPECT_EQ(w.Label1->y(), 739);     // 11087.5 twips
    EXPECT_EQ(w.lead1Tool->geometry(), QRect(8, 16, 1259, 669));
}

TEST_F(ViewerWindowLayout, NothingMovesAtOrBelowTheLeastSizeOrMinimised)
{
    frmBild w;
    w.show();
    w.resize(1280, 800);
    const QRect picture = w.lead1Tool->geometry();
    const QRect zoomIn = w.btnZoomIn->geometry();
    // The design size of 15240 x 10125 twips is 1016 x 675 pixels. The first size is too narrow,
    // the second too low and the third both, so one short side is enough to stop the layout.
    for (const QSize &size : {QSize(1000, 900), QSize(1280, 650), QSize(1000, 650)}) {
        w.resize(size);
        EXPECT_EQ(w.lead1Tool->geometry(), picture);
        EXPECT_EQ(w.btnZoomIn->geometry(), zoomIn);
    }
    w.showMinimized();
    // Large enough for a new layout, so only the minimised state holds the controls in place.
    w.resize(1400, 1000);
    EXPECT_EQ(w.btnZoomIn->geometry(), zoomIn);
}

TEST_F(ViewerWindowLayout, CaptionsFitAndTheControlsCarryTheirNames)
{
    frmBild w;
    // The windows' font, on the window and so on its controls.
    EXPECT_EQ(w.font().family(), u("Arial"));
    EXPECT_EQ(w.font().pointSize(), 8);
    EXPECT_EQ(w.btnZoomIn->font(), w.font());
    expectCaptionsFit(&w);
    EXPECT_EQ(w.findChild<QLabel *>(u("Label1"))->text(), u("Maßstab: 1 : "));
    EXPECT_EQ(w.findChild<ImageView *>(u("lead1Tool")), w.lead1Tool);
    // The window is never shown, so isVisible() would be false for every control. isVisibleTo()
    // tells whether this button itself is hidden.
    EXPECT_FALSE(w.btnTrans->isVisibleTo(&w));
    EXPECT_FALSE(w.chkGeoRef->isEnabled());
}

} // namespace
