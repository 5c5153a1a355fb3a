// The finds window's resize layout, as a pure function: the worked window of
// 15580 x 11500 twips in all four modes, the unknown mode, the "..." button,
// the archive variants, the sticky location column and rounding.
#include "finds/FndLayout.h"

#include <gtest/gtest.h>

namespace {

using FndLayout::Places;

// The expected numbers below hold for this size only. The description frame comes out at 15000,
// which is 580 less than W, and the archive's box height b is (H - 7910) / 4 = 897.5, so a change
// to either constant shifts them.
constexpr int W = 15580;
constexpr int H = 11500;

// The defaults stand for a first resize, with the controls still where they were designed. The
// right is wrapped in a callable because layout() takes the question rather than the answer; a
// test that counts the questions passes its own callable instead.
Places run(const char *key, bool cmdWA = false, bool lvx = false, bool right24 = false, int w = W,
           int h = H, const QHash<QString, QRect> &current = FndLayout::designed())
{
    return FndLayout::layout(
        w, h, QString::fromLatin1(key), cmdWA, lvx, [right24] { return right24; }, current);
}

// A control the layout did not place reads as its designed rectangle. A row can therefore pass for
// a control that was never touched, and tests that must tell the two apart ask p.rects.contains()
// instead.
QRect at(const Places &p, const char *name)
{
    const QString n = QString::fromLatin1(name);
    return p.rects.contains(n) ? p.rects.value(n) : FndLayout::designed().value(n);
}

struct Expect
{
    const char *control;
    char what; // l left, t top, w width, h height
    int value;
};

// Letters other than l, t and w fall through to the height, so a mistyped letter in a row compares
// the wrong side without any complaint.
int part(const QRect &r, char what)
{
    switch (what) {
    case 'l':
        return r.left();
    case 't':
        return r.top();
    case 'w':
        return r.width();
    default:
        return r.height();
    }
}

// EXPECT and not ASSERT, so one run reports each wrong row, with the trace naming the control and
// the side.
void check(const Places &p, std::initializer_list<Expect> rows)
{
    for (const Expect &e : rows) {
        SCOPED_TRACE(std::string(e.control) + " " + e.what);
        EXPECT_EQ(part(at(p, e.control), e.what), e.value);
    }
}

TEST(FndLayout, WorkedWindowFindTicket)
{
    // The columns follow one another with gaps of 240: txtSonstiges ends at 4650 + 4170 = 8820,
    // LVQuellenGrp starts at 9060 and ends at 11025, and TVFunde starts at 11265. A change to one
    // width has to show up in the positions to its right.
    const Places p = run("Fundaufnahme");
    check(p, {{"FrameFndBeschreibung", 'w', 15000},
              {"txtBemerkung", 'w', 3405},
              {"Frame3", 't', 9905},
              {"Frame3", 'l', 240},
              {"FrameFundAuswertung", 'h', 7325},
              {"FrameFndAufnahmeKoord", 't', 5915},
              {"FrameFndAufnahme", 'h', 5555},
              {"TVFunde", 'l', 11265},
              {"TVFunde", 'h', 4775},
              {"lblFieldLabel(2)", 'l', 11265},
              {"txtAngabe(0)", 'w', 1965},
              {"txtAngabe(0)", 'h', 1342},
              {"txtAngabe(1)", 't', 2257},
              {"txtAngabe(5)", 'w', 1965},
              {"txtAngabe(5)", 'h', 1342},
              {"txtAngabe(4)", 't', 2257},
              {"lblAngabe(1)", 't', 2257 - 240},
              {"txtSonstiges", 'l', 4650},
              {"txtSonstiges", 'w', 4170},
              {"LVQuellenGrp", 'l', 9060},
              {"LVQuellenGrp", 'w', 1965}});
    // -1 is what a mode without a tab width reports; evaluation and restoration return a real one.
    EXPECT_EQ(p.tabWidth, -1);
}

TEST(FndLayout, WorkedWindowEvaluation)
{
    // Gaps here are 150. Frame(5) starts at 150 + 5674 + 150 = 5974 and ends at 11648, which is
    // also 150 + 11498 for Frame(4); Frame(7) follows at 11648 + 150 = 11798.
    const Places p = run("Fundauswertung");
    check(p, {{"TabStrip1", 'w', 15000},
              {"TabStrip1", 'h', 8630},
              {"Frame3", 'l', 480},
              {"Frame3", 't', 9905},
              {"Frame3", 'w', 14520},
              {"FrameF", 'w', 14860},
              {"FrameF", 'h', 7535},
              {"Frame(4)", 'w', 11498},
              {"Frame(7)", 'l', 11798},
              {"Frame(7)", 'w', 2852},
              {"Frame(7)", 'h', 7055},
              {"Frame(0)", 'h', 4865},
              {"Frame(5)", 'l', 5974},
              {"Frame(5)", 'w', 5674},
              {"CBMaterialHaupt", 'w', 2462},
              {"CBMaterialUnter", 'w', 2462},
              {"CBMasse", 'w', 2462},
              {"txtDatVon", 'l', 3900},
              {"Label10(0)", 'l', 3540}});
    EXPECT_EQ(p.tabWidth, 2480);
    // The default given to value() is the opposite of what is expected, so a control missing from
    // the map fails the test just as a wrongly shown one does.
    EXPECT_FALSE(p.visible.value(QStringLiteral("Label9"), true));
    EXPECT_FALSE(p.visible.value(QStringLiteral("txtWeitereMassnahmen"), true));
}

TEST(FndLayout, WorkedWindowRestoration)
{
    // The two description boxes share FrameRestDaten evenly: (14520 - 3 * 240) / 2 = 6900 each,
    // the second starting at 240 + 6900 + 240 = 7380. Frame(5) is narrower than in the evaluation
    // but ends at the same 8886 + 2762 = 11648.
    const Places p = run("Restaurierung");
    check(p, {{"Frame(4)", 'w', 11498},
              {"Frame(7)", 'l', 11798},
              {"Frame(5)", 'l', 8886},
              {"Frame(5)", 'w', 2762},
              {"Frame(2)", 't', 960},
              {"Frame(2)", 'h', 6155},
              {"FrameRestDaten", 'w', 14520},
              {"FrameRestDaten", 'h', 7055},
              {"txtFndRestBeschreibung(0)", 'w', 6900},
              {"txtFndRestBeschreibung(0)", 'h', 6335},
              {"txtFndRestBeschreibung(0)", 'l', 240},
              {"txtFndRestBeschreibung(1)", 'l', 7380},
              {"txtFndRestBeschreibung(1)", 'w', 6900},
              {"lblRestDat(1)", 'l', 7380},
              {"txtDatVon", 'l', 990},
              {"Label10(1)", 'l', 140},
              {"LVFundDetails", 't', 840},
              {"LVFundDetails", 'h', 3285}});
    EXPECT_EQ(p.tabWidth, 2123);
    EXPECT_TRUE(p.visible.value(QStringLiteral("txtWeitereMassnahmen"), false));
    // Four description boxes 480 apart fill Frame(2) from the top of the
    // property combo down to m above its bottom.
    const QRect last = at(p, "txtWeitereMassnahmen");
    // (1028.75 each, taken to whole twips: one twip over)
    EXPECT_NEAR(last.top() + last.height(), 6155 - 150, 1);
}

TEST(FndLayout, WorkedWindowArchive)
{
    // The location column is set from the right: 15000 - 150 - 3400 = 11450. The shelf box takes
    // what is left of the row, 11450 - 300 - 5040 = 6110, and the save button, 1365 wide, ends
    // flush with the column.
    const Places p = run("Fundarchiv");
    check(p, {{"FrameArchiv", 'w', 15000},
              {"FrameArchiv", 'h', 7415},
              {"DCStandortAb2004", 'w', 3400},
              {"DCStandortAb2004", 'l', 11450},
              {"tvStandort", 'l', 11450},
              {"txtRegalPlatzArchiv", 'w', 6110},
              // b = 3590 / 4 = 897.5: the half goes to the even 898
              {"txtStOBemerkungen", 'h', 898},
              {"txtLeihnehmer", 'h', 898},
              {"txtLeihnehmer", 't', 2235 + 898 + 480},
              {"btnArchivSpeichern", 'l', 11450 + 3400 - 1365},
              {"btnSearchArchiv", 't', 7415 - (150 + 375)}});
    // Outside the variant the insurance value is neither moved nor hidden.
    EXPECT_FALSE(p.rects.contains(QStringLiteral("txtVersW")));
    // Absence from the map is the point here: the layout must give no opinion on visibility, which
    // value() with a default could not tell from an explicit true or false.
    EXPECT_FALSE(p.visible.contains(QStringLiteral("txtVersW")));
    EXPECT_FALSE(p.visible.contains(QStringLiteral("txtSonderAusstellungen")));
}

TEST(FndLayout, UnknownKeyRunsOnlyTheCommonSteps)
{
    // A key that matches no mode still gets the two widths that all modes share, and nothing else,
    // so exactly two rectangles come back.
    const Places p = run("Fundirgendwas");
    EXPECT_EQ(p.rects.size(), 2);
    EXPECT_EQ(at(p, "FrameFndBeschreibung").width(), 15000);
    EXPECT_EQ(at(p, "txtBemerkung").width(), 3405);
    // Keys are compared with their letter case.
    EXPECT_EQ(run("fundaufnahme").rects.size(), 2);
}

TEST(FndLayout, SubMaterialMakesRoomForTheButtonOnlyWhileItIsShown)
{
    // Without the button both material combos are equally wide, and the button gets no rectangle
    // at all.
    const Places hidden = run("Fundauswertung", false);
    EXPECT_EQ(at(hidden, "CBMaterialUnter").width(), at(hidden, "CBMaterialHaupt").width());
    EXPECT_FALSE(hidden.rects.contains(QStringLiteral("cmdWA")));
    const Places shown = run("Fundauswertung", true);
    // The combo gives up 255 of its 2462 twips, and the button starts where those begin: 150 +
    // 2207 = 2357. Both must use the same 255, or they overlap or leave a gap.
    EXPECT_EQ(at(shown, "CBMaterialUnter").width(), 2462 - 255);
    EXPECT_EQ(at(shown, "cmdWA").left(), 150 + 2462 - 255);
}

TEST(FndLayout, ArchiveVariantsAskRight24OnlyInsideTheVariant)
{
    int asked = 0;
    // Counts the questions. Outside the variant layout() must not ask at all, so the count stays
    // at 0 even though the answer would be true.
    auto right = [&asked] {
        ++asked;
        return true;
    };
    FndLayout::layout(W, H, QStringLiteral("Fundarchiv"), false, false, right,
                      FndLayout::designed());
    EXPECT_EQ(asked, 0);

    const struct
    {
        const char *name;
        bool right24;
        int exhibitionsTop, exhibitionsHeight;
        bool versWShown;
    } cases[] = {
        // with right 24: the insurance value shares the borrower row
        {"loans", true, 2235 + 2 * (898 + 480), 2 * 898 + 480, true},
        // without: the exhibitions box starts in the borrower row
        {"no loans", false, 2235 + 898 + 480, 3 * 898 + 940, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Places p = run("Fundarchiv", false, true, c.right24);
        EXPECT_EQ(at(p, "txtAusstellungen").top(), c.exhibitionsTop);
        EXPECT_EQ(at(p, "txtAusstellungen").height(), c.exhibitionsHeight);
        EXPECT_FALSE(p.visible.value(QStringLiteral("txtSonderAusstellungen"), true));
        if (c.versWShown) {
            EXPECT_FALSE(p.visible.contains(QStringLiteral("txtVersW")));
            // The insurance value keeps the row's right edge, 8915 + 2235 = 11150 = 5040 + 6110,
            // and the borrower box shrinks by that width and a gap of 100.
            EXPECT_EQ(at(p, "txtVersW").left(), 5040 + 6110 - 2235);
            EXPECT_EQ(at(p, "txtLeihnehmer").width(), 6110 - (2235 + 100));
        } else {
            EXPECT_FALSE(p.visible.value(QStringLiteral("txtVersW"), true));
        }
    }
    // Without right 24 the exhibitions box ends m + 20 above the frame's bottom.
    const Places p = run("Fundarchiv", false, true, false);
    // The 2 is rounding: the row offset and the box height together hold b four times, and each
    // 897.5 has become 898. 3613 + 3634 = 7247, against an exact 7245.
    EXPECT_EQ(at(p, "txtAusstellungen").top() + at(p, "txtAusstellungen").height(),
              7415 - (150 + 20) + 2);
}

TEST(FndLayout, LocationCaptionAndSwitchesShareTheirRowWithoutCovering)
{
    // Caption and switches as wide as this platform's font makes them.
    QHash<QString, QRect> current = FndLayout::designed();
    const struct
    {
        const char *name;
        int width;
    } wider[] = {{"lblstandort(1)", 750},
                 {"optAktuell(0)", 900},
                 {"optAktuell(1)", 1200},
                 {"chkStandortChange", 1050}};
    for (const auto &c : wider)
        current[QLatin1String(c.name)].setWidth(c.width);
    const struct
    {
        const char *name;
        bool lvx;
        int columnWidth;
    } cases[] = {
        {"customer variant", true, 750 + 120 + 900 + 1200 + 1050},
        // Outside the variant the switches are hidden: the designed width.
        {"without the variant", false, 3400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Places p = FndLayout::layout(
            W, H, QStringLiteral("Fundarchiv"), false, c.lvx, [] { return true; }, current);
        EXPECT_EQ(at(p, "DCStandortAb2004").width(), c.columnWidth);
        EXPECT_EQ(at(p, "tvStandort").width(), c.columnWidth);
        // The column still ends m inside the frame's right edge.
        EXPECT_EQ(at(p, "DCStandortAb2004").left() + c.columnWidth, 15000 - 150);
        if (c.lvx) {
            const QRect caption(at(p, "lblstandort(1)").left(), 240, 750, 210);
            const QRect first(at(p, "optAktuell(0)").left(), 210, 900, 255);
            // QRect::right() is left + width - 1, so the 1 is added back before the gap of 120 is
            // measured.
            EXPECT_GE(first.left(), caption.right() + 1 + 120);
        }
    }
}

TEST(FndLayout, DatingChoosersOfTheEvaluationReachTheYearCaptions)
{
    const Places evaluation = run("Fundauswertung");
    for (const char *name : {"CBDatierung", "CBDatierung2"}) {
        SCOPED_TRACE(name);
        // The chooser runs from 150 to 3390 and so stops 150 short of the year caption at 3540.
        EXPECT_EQ(at(evaluation, name).left(), 150);
        EXPECT_EQ(at(evaluation, name).width(), 3540 - (150 + 150));
    }
    // The restoration hides them and leaves them as they are.
    const Places restoration = run("Restaurierung");
    EXPECT_FALSE(restoration.rects.contains(QStringLiteral("CBDatierung")));
    EXPECT_FALSE(restoration.rects.contains(QStringLiteral("CBDatierung2")));
}

TEST(FndLayout, LocationColumnKeepsItsWidthOnceWidened)
{
    // layout() keeps no state of its own; the only memory is the current geometry handed in. The
    // wide result is therefore merged over the designed one, just as a real window would still
    // hold it at the next resize.
    const Places wide = run("Fundarchiv", false, false, false, 24000, H);
    const int a = at(wide, "DCStandortAb2004").width();
    EXPECT_GT(a, 3400);
    QHash<QString, QRect> current = FndLayout::designed();
    for (auto it = wide.rects.cbegin(); it != wide.rects.cend(); ++it)
        current.insert(it.key(), it.value());
    const Places narrow = run("Fundarchiv", false, false, false, W, H, current);
    EXPECT_EQ(at(narrow, "DCStandortAb2004").width(), a);
    EXPECT_EQ(at(narrow, "DCStandortAb2004").left(), 15000 - (150 + a));
    // The shelf box pays for the column that stays wide: it loses whatever a exceeds 3400 by.
    EXPECT_EQ(at(narrow, "txtRegalPlatzArchiv").width(), 15000 - (150 + a) - 300 - 5040);
}

TEST(FndLayout, SecondCallAtTheSameSizeMovesNothing)
{
    for (const char *key : {"Fundaufnahme", "Fundauswertung", "Restaurierung", "Fundarchiv"}) {
        SCOPED_TRACE(key);
        const Places first = run(key);
        QHash<QString, QRect> current = FndLayout::designed();
        for (auto it = first.rects.cbegin(); it != first.rects.cend(); ++it)
            current.insert(it.key(), it.value());
        // Because some widths are taken from the current geometry, a step that adds to what it
        // reads would creep at every resize. Feeding the first result back in at an unchanged size
        // shows such a drift, and the message names the control.
        const Places second = run(key, false, false, false, W, H, current);
        for (auto it = second.rects.cbegin(); it != second.rects.cend(); ++it)
            EXPECT_EQ(it.value(), current.value(it.key())) << qPrintable(it.key());
    }
}

TEST(FndLayout, SizesBelowZeroBecomeZero)
{
    // At 12000 x 7800 twips the note box would be -175 wide and b negative.
    const Places p = run("Fundarchiv", false, false, false, 12000, 7800);
    // At this height b is (7800 - 7910) / 4 = -27.5. Both sizes must stop at 0, since a QRect
    // accepts a negative width or height without objection.
    EXPECT_EQ(at(p, "txtBemerkung").width(), 0);
    EXPECT_EQ(at(p, "txtStOBemerkungen").height(), 0);
}

TEST(FndLayout, UnitsRoundHalfToEven)
{
    // b = (H - 7910) / 4: 897.5 goes up to the even 898, 898.5 down to it.
    const struct
    {
        int height;
        int b;
    } cases[] = {{11498, 897}, {11499, 897}, {11500, 898}, {11504, 898}, {11506, 899}};
    // The height 11504 is the telling case: 3594 / 4 = 898.5 would give 899 if halves went up,
    // while 11500 gives 898 under either rule. 11499, at 897.25, shows that smaller fractions are
    // simply dropped.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(
            at(run("Fundarchiv", false, false, false, W, c.height), "txtStOBemerkungen").height(),
            c.b);
    }
}

} // namespace
