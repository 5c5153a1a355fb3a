// The source window's resize layout as a function of its size, in both
// arrangements, and the window that applies it only above 1000 x 650 pixels.
#include "tst_frmQuelle.h"

#include "core_ui/Twips.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace {

// One control's name and the rectangle it must get. The name is the key into the hash that
// layoutFor returns, and the rectangle is in the same units as the size passed in, not in pixels.
struct Expected
{
    const char *name;
    QRect rect;
};

// The layout is plain calculation, so neither window nor database is needed. At width 19200,
// Frame1 is 19200 - 350 = 18850 wide. Frame2 ends at 135 + 7518 = 7653, and FrameAnzeige starts
// 135 further on, at 7788. Inside Frame2 the description is 7518 - 480 = 7038 wide, and the two
// columns below it are (7038 - 240) / 2 = 3399 each. Rows are 1319 + 375 = 1694 apart, and a label
// sits 270 above its list.
TEST(SourceWindowLayout, FramesAndGridFollowTheWindowSize)
{
    const QHash<QString, QRect> design = QuelleLayout::designRects();
    struct Case
    {
        int width, height;
        QList<Expected> expected;
    };
    const Case cases[] = {
        {19200,
         12000,
         {{"Frame1", QRect(135, 10630, 18850, 735)},
          {"Frame4", QRect(135, 0, 18850, 1605)},
          {"Frame2", QRect(135, 1680, 7518, 8815)},
          {"FrameAnzeige", QRect(7788, 1680, 11197, 8815)},
          {"txtBeschreibung", QRect(240, 375, 7038, 1319)},
          {"txtHerkunft", QRect(240, 2069, 3399, 1319)},
          {"lvKomplex", QRect(3879, 2069, 3399, 1319)},
          {"lvSchnitt", QRect(240, 3763, 3399, 1319)},
          {"LVPhase", QRect(3879, 3763, 3399, 1319)},
          {"LVFlaeche", QRect(240, 5457, 3399, 1319)},
          {"lvFund(0)", QRect(3879, 5457, 3399, 1319)},
          {"lvBefund", QRect(240, 7151, 3399, 1319)},
          {"lvFund(1)", QRect(3879, 7151, 3399, 1319)},
          {"Label2", QRect(240, 1799, 2648, 240)},
          {"Label7", QRect(3879, 1799, 2648, 240)},
          {"Label5(1)", QRect(3879, 6881, 2648, 240)}}},
        {24000,
         13500,
         {{"Frame1", QRect(135, 12130, 23650, 735)},
          {"Frame2", QRect(135, 1680, 9438, 10315)},
          {"FrameAnzeige", QRect(9708, 1680, 14077, 10315)},
          {"txtBeschreibung", QRect(240, 375, 8958, 1619)},
          {"txtHerkunft", QRect(240, 2369, 4359, 1619)},
          {"lvFund(1)", QRect(4839, 8351, 4359, 1619)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const QHash<QString, QRect> r =
            QuelleLayout::layoutFor(c.width, c.height, false, 80, design);
        // A name missing from the result yields a null rectangle, so a forgotten control fails
        // here too.
        for (const Expected &e : c.expected)
            EXPECT_EQ(r.value(QLatin1String(e.name)), e.rect) << e.name;
        // The name label spans its frame; the preview fills its frame above
        // its button row, and the text view shares the picture's place.
        EXPECT_EQ(r.value(QStringLiteral("lblQuellName")).width(), r.value(QStringLiteral("Frame4")).width() - 270);
        const QRect anzeige = r.value(QStringLiteral("FrameAnzeige"));
        const QRect voll = r.value(QStringLiteral("btnVollAnzeige"));
        // QRect::right() and bottom() are one less than the true edge, hence the + 1. The button
        // keeps 240 to the frame's right and bottom.
        EXPECT_EQ(voll.right() + 1, anzeige.width() - 240);
        EXPECT_EQ(voll.bottom() + 1, anzeige.height() - 240);
        EXPECT_EQ(r.value(QStringLiteral("cmdListQ")).top(), voll.top());
        const QRect lead = r.value(QStringLiteral("LEAD1"));
        // Starting at 360 with a height of voll.top() - 600, the picture ends 240 above the
        // buttons.
        EXPECT_EQ(lead, QRect(240, 360, anzeige.width() - 480, voll.top() - 600));
        EXPECT_EQ(r.value(QStringLiteral("rtfThumbView")), lead);
        EXPECT_EQ(r.value(QStringLiteral("LVKatFilter")).bottom() + 1, r.value(QStringLiteral("Frame1")).top() + 200);
    }
}

// The description starts at 375 and is 8815 - 615 = 8200 high, which leaves 240 below it. The
// other fields are shrunk to a small fixed rectangle, since the layout returns places and sizes
// and not visibility.
TEST(SourceWindowLayout, FindSpotArrangementGivesTheDescriptionTheFrame)
{
    const QHash<QString, QRect> r =
        QuelleLayout::layoutFor(19200, 12000, true, 80, QuelleLayout::designRects());
    EXPECT_EQ(r.value(QStringLiteral("txtBeschreibung")), QRect(240, 375, 7038, 8815 - 615));
    EXPECT_EQ(r.value(QStringLiteral("txtHerkunft")), QRect(240, 1000, 100, 100));
    for (const char *list : {"lvSchnitt", "lvBefund", "LVFlaeche", "lvFund(0)", "lvFund(1)",
                             "lvKomplex", "LVPhase"})
        EXPECT_EQ(r.value(QLatin1String(list)), QRect(240, 1000, 1000, 100)) << list;
    EXPECT_EQ(r.value(QStringLiteral("Label2")).top(), 1000);
    EXPECT_EQ(r.value(QStringLiteral("Label7")).top(), 1000);
    EXPECT_EQ(r.value(QStringLiteral("Label6")).top(), 730);
}

// Both limits are exclusive and both must be passed: 1000 is too narrow at any height, and 650 is
// too low even at 1280.
TEST(SourceWindowLayout, RunsOnlyAbove1000By650Pixels)
{
    EXPECT_FALSE(QuelleLayout::appliesTo(1000, 900));
    EXPECT_FALSE(QuelleLayout::appliesTo(1280, 650));
    EXPECT_TRUE(QuelleLayout::appliesTo(1001, 651));
}

class SourceWindowResize : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 1", 40, 1);
    }
};

TEST_P(SourceWindowResize, SmallWindowKeepsItsControlsWhereTheyAre)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // A maximized subwindow would not take the size set next, so it is brought to its normal state
    // first.
    sub->showNormal();
    flush();
    sub->resize(1300, 900);
    flush();
    // Taken at a size above the limits. Shrinking to exactly 1000 x 650 must leave the box as it
    // is, and 1400 x 880 must move it again.
    const QRect before = ctl<QPlainTextEdit>(w, "txtBeschreibung")->geometry();
    w->resize(1000, 650);
    // Pending events have to be handled before the geometry is read, otherwise the old values
    // might still stand.
    flush();
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->geometry(), before);
    w->resize(1400, 880);
    flush();
    EXPECT_NE(ctl<QPlainTextEdit>(w, "txtBeschreibung")->geometry(), before);
}

SEDIMO_DB_BACKENDS(SourceWindowResize);

} // namespace
