// The city register's coordinate list on both database kinds: the rows by
// kind with "neu..." after them, the centre point completed after the
// coordinate dialog saved a point, and the list's mouse.
#include "CityRegisterTest.h"
#include "ListMouse.h"

#include "findspots/frmFndStKoord.h"

#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"

#include <QDialog>
#include <QLocale>
#include <QPushButton>

namespace {

// Values of FndStKoordArt, which tells what a stored point is. In the tests the list shows
// ZrCentre as Mittelpunkt, and CheckMP() is given Umriss for ZrOutline and SW-Ecke for ZrCornerSW.
constexpr qint32 ZrCentre = 1069749512;
constexpr qint32 ZrOutline = 595459203;
constexpr qint32 ZrCornerSW = 1595220598;
constexpr qint32 ZrCornerNO = -1808801175;

// The tests store points of find spot 12 directly with SQL and then let the form or the coordinate
// dialog work on them. Results are read twice: centre() asks the database, rows() reads the list
// widget, so a centre that is stored but not shown, or the reverse, is noticed.
class CityCoords : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The layer colours the program's start sets, which the map point
        // of a centre takes.
        Module1::setDefaultColors();
        findSpot12();
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process. One test sets it to German, and without
        // this reset that would carry over into the tests after it.
        QLocale::setDefault(QLocale::c());
        CityRegisterTest::TearDown();
    }
    // A stored point of find spot 12 with the id 1000 + id.
    void koord(qint32 id, qint32 kind, double x, double y, qint32 countNr = 0)
    {
        // 17 significant digits bring a double back unchanged. arg() with a plain %3 writes a
        // decimal point whatever the default locale is, so this statement stays valid in the test
        // that sets the German one. A countNr of 0 is stored as NULL.
        execRaw(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordX, "
                  "FndStKoordY, FndStKoordCount, mGUID) VALUES (%1, 12, %2, %3, %4, %5, 'k%1')")
                    .arg(1000 + id)
                    .arg(kind)
                    .arg(x, 0, 'g', 17)
                    .arg(y, 0, 'g', 17)
                    .arg(countNr == 0 ? u("NULL") : QString::number(countNr)));
    }
    // Find spot 12 with these points (kind, easting, northing) alone.
    void storeOnly(const QList<std::tuple<qint32, double, double>> &points)
    {
        // The table is emptied first, so the ids can start again at 1001 for each case without
        // meeting an existing key.
        execRaw(u("DELETE FROM tbFndStKoord"));
        qint32 id = 0;
        for (const auto &point : points)
            koord(++id, std::get<0>(point), std::get<1>(point), std::get<2>(point));
    }
    // The centre points of find spot 12 as "x|y", one per line.
    QString centre()
    {
        // Without a centre the result is empty, and two centres give two lines. Comparing with a
        // single "x|y" therefore also fails on a doubled centre.
        Recordset r = Navigation::executeSQL(
            u("SELECT FndStKoordX, FndStKoordY FROM tbFndStKoord WHERE FndStID = 12 AND "
              "FndStKoordArt = ?"),
            {ZrCentre});
        QStringList out;
        for (; !r.isEOF(); r.moveNext())
            out << QString::number(r.field(0).toDouble(), 'g', 15) + u("|")
                       + QString::number(r.field(1).toDouble(), 'g', 15);
        return out.join(u("\n"));
    }
    static ListView *list(const frmFndStelleZr *w) { return ctl<ListView>(w, "LVFndStKoord"); }
    // The rows as "text|Art|X|Y".
    static std::string rows(const frmFndStelleZr *w)
    {
        QStringList out;
        ListView *lv = list(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << lv->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace

// CheckMP() gets the kind of the point just saved as text and may add a centre. It needs at least
// two outline points or the two corners, and it leaves an existing centre alone.
TEST_P(CityCoords, CheckMPCompletesAMissingCentreByTheSharedRule)
{
    struct Case
    {
        const char *name;
        QList<std::tuple<qint32, double, double>> points;
        const char *kindText;
        const char *centre;
        const char *made; // the list row of a centre made, nullptr for none
    };
    // The square gives (0+10+10+0)/4 = 5 on both axes. The corners give (100+300)/2 = 200 and
    // (200+400)/2 = 300; had the outline points 0 and 9 been counted, both values would be lower.
    const Case cases[] = {
        {"a square's outline gives its middle",
         {{ZrOutline, 0, 0}, {ZrOutline, 10, 0}, {ZrOutline, 10, 10}, {ZrOutline, 0, 10}},
         "Umriss", "5|5", "|Mittelpunkt|5,00|5,00"},
        {"two corners give theirs, the outline points do not count",
         {{ZrCornerSW, 100, 200}, {ZrCornerNO, 300, 400}, {ZrOutline, 0, 0}, {ZrOutline, 9, 9}},
         "SW-Ecke", "200|300", "|Mittelpunkt|200,00|300,00"},
        {"one outline point gives none", {{ZrOutline, 10, 10}}, "Umriss", "", nullptr},
        {"an existing centre is never doubled",
         {{ZrCentre, 7, 7}, {ZrOutline, 0, 0}, {ZrOutline, 10, 0}}, "Umriss", "7|7", nullptr},
    };
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeOnly(c.points);
        w->CheckMP(u(c.kindText));
        EXPECT_EQ(centre(), u(c.centre));
        // A centre made is listed at once.
        if (c.made)
            EXPECT_NE(rows(w).find(c.made), std::string::npos) << rows(w);
    }
    closeWindow(w);
}

// A German locale writes 0.75 as "0,75", and in an SQL text that comma would separate two values.
// The means are (0.5+1)/2 = 0.75 and (1000.25+2000.5)/2 = 1500.375, both with a fraction that
// would show a misread number.
TEST_P(CityCoords, ACentreUnderACommaLocaleIsStoredAsItsNumber)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    koord(1, ZrOutline, 0.5, 1000.25);
    koord(2, ZrOutline, 1, 2000.5);
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    w->CheckMP(u("Umriss"));
    EXPECT_EQ(centre(), u("0.75|1500.375"));
    closeWindow(w);
}

TEST_P(CityCoords, TheListEndsWithNeuAndShowsAPointOfAnUnknownKind)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // With no points stored the list still has its one "neu..." row, with the text in the first
    // two cells and empty coordinates.
    EXPECT_EQ(rows(w), "neu...|neu...||");
    koord(1, ZrOutline, 10, 20, 1);
    koord(2, ZrCentre, 5, 6);
    // No kind has this number. The point must still be listed, with a single blank as its kind, so
    // that it can be seen and opened.
    koord(3, 4711, 1, 2);
    // The points were inserted behind the open form, so the list has to be filled again by hand.
    w->KoordinatenFuellen();
    const std::string shown = rows(w);
    EXPECT_NE(shown.find("1003| |1,00|2,00"), std::string::npos) << shown;
    EXPECT_NE(shown.find("1002|Mittelpunkt|5,00|6,00"), std::string::npos) << shown;
    // The tail is 16 characters long, counting the line break in front. That break proves that
    // "neu..." is a row of its own after the points.
    EXPECT_EQ(shown.substr(shown.size() - 16), "\nneu...|neu...||") << shown;
    ListView *lv = list(w);
    QTreeWidgetItem *last = lv->topLevelItem(lv->topLevelItemCount() - 1);
    EXPECT_EQ(last->foreground(1).color(), QColor(0, 0, 128));
    EXPECT_TRUE(last->font(1).bold());
    EXPECT_EQ(lv->selectedItems().size(), 0);
    closeWindow(w);
}

TEST_P(CityCoords, DoubleClickOpensTheDialogOnlyWithRightTwentyOneAndAfterALeftPress)
{
    koord(1, ZrOutline, 10, 20, 1);
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    QStringList opened;
    // The handler notes what the dialog was opened with: the id of the point, or 0 and " neu" for
    // the last row. A dialog in UpdateModus asks when it is closed, so a No is scripted for that
    // case only.
    dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
        opened << QString::number(Navigation::gotoSubID()) + u(frmFndStKoord::GoOn() ? " neu" : "");
        if (static_cast<frmFndStKoord *>(d)->UpdateModus)
            script({u("msgbox: Nein")});
        d->close();
    });
    // A right press before the double click blocks it.
    ListMouse::doubleClick(lv, 0, Qt::RightButton);
    EXPECT_TRUE(w->koordListRightButton);
    EXPECT_TRUE(w->koordListHighlighted);
    // Without right 21 nothing opens.
    rights(1, {});
    ListMouse::doubleClick(lv, 0);
    rights(1, {21});
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u(",")).toStdString();
    // Row 0 is the stored point and row 1 is "neu...". These two are the only openings expected;
    // the right-button attempt and the one without right 21 must have left nothing in the list.
    ListMouse::doubleClick(lv, 0);
    flush();
    ListMouse::doubleClick(lv, 1);
    flush();
    EXPECT_EQ(opened, QStringList({u("1001"), u("0 neu")}));
    closeWindow(w);
}

TEST_P(CityCoords, ARightClickOnNeuSelectsItAndOpensNothing)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    // No opening is expected at all, so the handler itself fails the test if the dialog appears.
    dialogs().setDialogHandler(u("frmFndStKoord"), [](QDialog *) { ADD_FAILURE() << "opened"; });
    ListMouse::press(lv, 0, Qt::RightButton);
    ASSERT_EQ(lv->selectedItems().size(), 1);
    EXPECT_EQ(lv->selectedItems().first()->text(0), u("neu..."));
    // The list stands out until the register's frame is pressed.
    EXPECT_EQ(lv->palette().color(QPalette::Base), QColor(250, 250, 180));
    w->Frame1_MouseDown();
    EXPECT_FALSE(w->koordListHighlighted);
    EXPECT_NE(lv->palette().color(QPalette::Base), QColor(250, 250, 180));
    closeWindow(w);
}

// Three corners of a rectangle are stored beforehand and the fourth is entered in the real dialog.
// Its save has to lead to the centre being made and the list of the open register being refilled,
// without the test calling CheckMP().
TEST_P(CityCoords, TheFourthOutlinePointSavedInTheDialogGivesOneCentreAtTheMean)
{
    koord(1, ZrOutline, 3500000, 5700000, 1);
    koord(2, ZrOutline, 3500100, 5700000, 2);
    koord(3, ZrOutline, 3500100, 5700080, 3);
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // Tells a dialog that never opened from one that opened but led to no centre.
    bool shown = false;
    dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
        shown = true;
        d->findChild<DataCombo *>(u("DCFndStKoord"))->pickText(u("Umriss"));
        d->findChild<QLineEdit *>(u("txtXKoordinate"))->setText(u("3500000"));
        d->findChild<QLineEdit *>(u("txtYKoordinate"))->setText(u("5700080"));
        d->findChild<QPushButton *>(u("btnAktualisieren"))->click();
    });
    // The dialog reads its target from shared state, so that is set before LoadNewDoc(): find spot
    // 12, and sub id 0 because the point is new.
    frmFndStKoord::setGoOn(false);
    Navigation::setGotoSub(12, 0, 0);
    Navigation::LoadNewDoc(20);
    flush();
    ASSERT_TRUE(shown);
    // The eastings 3500000 and 3500100 occur twice each, as do the northings 5700000 and 5700080,
    // so the means are 3500050 and 5700040.
    EXPECT_EQ(centre(), u("3500050|5700040"));
    const std::string listed = rows(w);
    EXPECT_NE(listed.find("|Mittelpunkt|3500050,00|5700040,00"), std::string::npos) << listed;
    EXPECT_EQ(listed.substr(listed.size() - 16), "\nneu...|neu...||") << listed;
    closeWindow(w);
}

SEDIMO_DB_BACKENDS(CityCoords);
