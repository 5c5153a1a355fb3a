// The search window's pick lists and their cascades: what each combo offers
// after its parents change, the Delete key, the guards that keep a list's
// own refill from counting, and one collection and one count per user
// action, on the fixture's records on both database kinds.
#include "search/frmSucheGlobal.h"
#include "search/tests/SearchPickListsFixture.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Controls are reached by their names, and each test compares three views of a combo: the ids it
// offers (values), the captions it shows (texts) and the choice the window has stored for it
// (kept). Text and stored choice are checked apart because they can differ: a refill may empty the
// text while the stored id stays.
class SearchPickListWindow : public SearchPickListsFixture
{
protected:
    static DataCombo *dc(const frmSucheGlobal &w, const char *name)
    {
        return ctl<DataCombo>(w, name);
    }
    // The bound values a combo offers, in its order.
    static QStringList values(const frmSucheGlobal &w, const char *name)
    {
        return comboValues(w, name);
    }
    static QStringList texts(const frmSucheGlobal &w, const char *name)
    {
        QStringList out;
        DataCombo *combo = dc(w, name);
        // The null check sits in the loop condition, so a name that yields no combo gives an empty
        // list instead of a crash.
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack and
    // the handlers have finished when this returns. Press and release are separate calls because
    // some combos react to one and some to the other.
    static void key(QWidget *target, QEvent::Type type, int k)
    {
        QKeyEvent e(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    }
    // Sends both halves of the key stroke, so a caller need not know which half a combo reacts to.
    // The tests still expect one collection for the pair.
    static void pressDelete(QWidget *target)
    {
        key(target, QEvent::KeyPress, Qt::Key_Delete);
        key(target, QEvent::KeyRelease, Qt::Key_Delete);
    }
    // A missing entry reads as an empty string and is not created by the lookup. Empty therefore
    // differs from "0", which is what the Delete key stores.
    static QString kept(const frmSucheGlobal &w, const char *name)
    {
        return w.storedChoices.value(u(name));
    }
};

TEST_P(SearchPickListWindow, FeatureTabListsFollowTheExcavationTheTrenchAndDelete)
{
    auto w = open(1);
    EXPECT_EQ(values(*w, "DCAsgBFN"), ids(u("SELECT AsgID FROM tbAusgrab ORDER BY AsgTxt")));
    for (const char *below :
         {"DCSchnittBFN", "DCBfnKomplexBFN", "DCBauPhaseBFN", "DCBefStratBFN", "DCFlaecheBFN"}) {
        SCOPED_TRACE(below);
        EXPECT_FALSE(dc(*w, below)->hasRowSource()) << "a list below offers nothing at first";
    }
    // Both counters are read as baselines, so the checks below measure only what each user action
    // adds, whatever the opening itself has run.
    const int updates = w->criteriaUpdates();
    const int counts = w->countRuns();

    // "Nord" has the id 1, stored as the text "1". The four lists below must then hold the rows of
    // excavation 1 in their Sort1 order.
    dc(*w, "DCAsgBFN")->pickText(u("Nord"));
    EXPECT_EQ(kept(*w, "DCAsgBFN"), u("1"));
    EXPECT_EQ(values(*w, "DCSchnittBFN"),
              ids(u("SELECT SchnittID FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY Sort1")));
    EXPECT_EQ(
        values(*w, "DCBfnKomplexBFN"),
        ids(u("SELECT BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY Sort1")));
    EXPECT_EQ(values(*w, "DCBauPhaseBFN"),
              ids(u("SELECT BauPhaseID FROM tbBauphase WHERE BauPhaseAsg = 1 ORDER BY Sort1")));
    EXPECT_EQ(values(*w, "DCBefStratBFN"),
              ids(u("SELECT BfnID FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY Sort1")));
    // The database's own shell finds the same rows.
    const struct
    {
        const char *list;
        const char *sql;
    } shellCases[] = {
        {"DCSchnittBFN", "SELECT SchnittID FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY Sort1"},
        {"DCBfnKomplexBFN",
         "SELECT BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY Sort1"},
        {"DCBauPhaseBFN", "SELECT BauPhaseID FROM tbBauphase WHERE BauPhaseAsg = 1 ORDER BY Sort1"},
        {"DCBefStratBFN", "SELECT BfnID FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY Sort1"},
    };
    for (const auto &sc : shellCases) {
        // A fatal failure or skip raised inside a helper leaves only that helper, so the test has
        // to look for it and return by itself.
        const QStringList shell = shellIds(u(sc.sql));
        if (HasFatalFailure() || IsSkipped())
            return;
        EXPECT_EQ(values(*w, sc.list), shell) << sc.sql;
    }
    // The pick refilled four lists, yet both counters may move by one only: a refill must not pass
    // for a choice by the user.
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    EXPECT_EQ(w->countRuns(), counts + 1);
    // The expected number leaves out the record with the id 0, so the window's count has to leave
    // it out too.
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(),
              u("Gefundene Datensätze: ") +
                  QString::number(count(u("SELECT Count(*) FROM tbBefund WHERE BfnAsgNr = 1 AND "
                                          "BfnID <> 0"))));

    // The area list hangs on the trench, not on the excavation: "S2" has the id 2, and only now
    // does the list get its rows.
    dc(*w, "DCSchnittBFN")->pickText(u("S2"));
    EXPECT_EQ(values(*w, "DCFlaecheBFN"),
              ids(u("SELECT FlaecheID FROM tbFlaeche WHERE FlaecheSchnittNr = 2 ORDER BY Sort1")));
    EXPECT_EQ(w->criteriaUpdates(), updates + 2);
    EXPECT_EQ(w->countRuns(), counts + 2);

    pressDelete(dc(*w, "DCAsgBFN"));
    EXPECT_TRUE(dc(*w, "DCAsgBFN")->text().isEmpty());
    // Delete stores "0" rather than removing the entry, and the lists below are then filled
    // without an excavation filter.
    EXPECT_EQ(kept(*w, "DCAsgBFN"), u("0"));
    EXPECT_EQ(values(*w, "DCSchnittBFN"), ids(u("SELECT SchnittID FROM tbSchnitt ORDER BY Sort1")));
    EXPECT_TRUE(dc(*w, "DCSchnittBFN")->text().isEmpty());
    // The refill emptied the trench's text; its kept value is left alone.
    EXPECT_EQ(kept(*w, "DCSchnittBFN"), u("2"));
    EXPECT_EQ(values(*w, "DCBfnKomplexBFN").size(),
              count(u("SELECT Count(*) FROM tbBfnKomplex WHERE BfnKomplexID <> 0")));
    EXPECT_EQ(w->criteriaUpdates(), updates + 3);
    // The total appears although the trench still keeps "2", so a kept value whose combo shows no
    // text does not act as a criterion here. The caption's wording changes along with it, from
    // found records to all records.
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Anzahl Datensätze: 3"))
        << "no criterion left: the total";
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(SearchPickListWindow, ATypedMissRefillsEveryExcavationsListsButTheFeatureTabs)
{
    auto w = open(1);
    dc(*w, "DCAsgBFN")->pickText(u("Süd"));
    ASSERT_EQ(values(*w, "DCSchnittBFN"), QStringList{u("4")});
    // "Südwest" begins with the valid entry "Süd" but matches none, which makes it a miss. On this
    // tab the stored choice is emptied, not set to "0", and the lists below keep the rows of
    // excavation 2.
    dc(*w, "DCAsgBFN")->setText(u("Südwest"));
    EXPECT_EQ(kept(*w, "DCAsgBFN"), QString());
    EXPECT_EQ(values(*w, "DCSchnittBFN"), QStringList{u("4")}) << "left as they were";
    EXPECT_EQ(values(*w, "DCBauPhaseBFN"), (QStringList{u("2"), u("4")}));

    const struct
    {
        const char *excavation;
        const char *trenches;
    } cases[] = {{"DCAsg", "DCSchnitt"}, {"DCAsgFnd", "DCSchnittFnd"}, {"DCAsgQ", "DCSchnittQ"}};
    // The window was opened for kind 1, but the combos of the other tabs exist and react as well,
    // so one window serves all three rows. With "Süd" one trench is offered; after the miss it is
    // all 5.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.excavation);
        dc(*w, c.excavation)->pickText(u("Süd"));
        EXPECT_EQ(values(*w, c.trenches), QStringList{u("4")});
        dc(*w, c.excavation)->setText(u("Südwest"));
        EXPECT_EQ(values(*w, c.trenches).size(), 5) << "refilled as for no excavation";
    }
}

TEST_P(SearchPickListWindow, DeleteInAnExcavationComboRefillsItsTabForNoExcavation)
{
    // Each row names an excavation combo, a list below it, the ids that list offers for "Süd" and
    // how many rows it offers with no excavation. DCSchnitt, for instance, goes from the single id
    // 4 to 5 rows.
    const struct
    {
        int kind;
        const char *excavation;
        const char *list;
        QStringList forSued;
        int forNone;
    } cases[] = {
        {3, "DCAsg", "DCSchnitt", {u("4")}, 5},
        {3, "DCAsg", "DCBfnNr", {u("2")}, 4},
        {3, "DCAsg", "DCBauPhase", {u("2"), u("4")}, 4},
        {2, "DCAsgFnd", "DCBfnNrFnd", {u("2")}, 4},
        {2, "DCAsgFnd", "DCBfnKomplexFnd", {u("3"), u("5")}, 5},
        {4, "DCAsgQ", "DCSchnittQ", {u("4")}, 5},
        {4, "DCAsgQ", "DCFundGrpQ", {u("11")}, 4},
        {4, "DCAsgQ", "DCPhaseQ", {u("2"), u("4")}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // A fresh window per row, since several rows use the same excavation combo and choices
        // kept from the row before would blur the result.
        auto w = open(c.kind);
        dc(*w, c.excavation)->pickText(u("Süd"));
        EXPECT_EQ(values(*w, c.list), c.forSued);
        // Chooses the first row so that the list has a text to lose and a value to keep. The
        // baseline is read after it, which leaves the Delete key as the one action measured.
        dc(*w, c.list)->setCurrentIndex(0);
        const int updates = w->criteriaUpdates();
        pressDelete(dc(*w, c.excavation));
        EXPECT_EQ(kept(*w, c.excavation), u("0"));
        EXPECT_TRUE(dc(*w, c.excavation)->text().isEmpty());
        EXPECT_EQ(values(*w, c.list).size(), c.forNone);
        EXPECT_TRUE(dc(*w, c.list)->text().isEmpty());
        // DCPhaseQ as an example: "Süd" offers 2 and 4, index 0 keeps "2", and after Delete the
        // text is empty while "2" is still stored.
        EXPECT_EQ(kept(*w, c.list), c.forSued.first()) << "a refill keeps the kept value";
        EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    }
}

TEST_P(SearchPickListWindow, OneUserChangeRunsOneCollectionAndOneCount)
{
    auto w = open(3);
    // The count statements the database is given, beside the window's own count of runs.
    int countStatements = 0;
    // Matches the start and the end of the statement, so only the count wrapped around a subquery
    // is tallied and the statements that refill lists are not. The lambda holds a reference to the
    // local counter, hence the guard that follows.
    conn().setStatementObserver([&countStatements](const QString &sql) {
        if (sql.startsWith(u("SELECT COUNT(*) FROM ("), Qt::CaseInsensitive) &&
            sql.trimmed().endsWith(u(") AS t"), Qt::CaseInsensitive))
            ++countStatements;
    });
    // Removes the observer on every way out of the test. Being declared after the counter, it is
    // destroyed before it, so no later statement can reach the lambda's dangling reference.
    struct StopObserving
    {
        Connection &c;
        ~StopObserving() { c.setStatementObserver({}); }
    } stop{conn()};
    int updates = w->criteriaUpdates();
    int counts = w->countRuns();
    // Four lists are refilled; none of their resets counts.
    dc(*w, "DCAsg")->pickText(u("Nord"));
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    EXPECT_EQ(w->countRuns(), counts + 1);
    EXPECT_EQ(countStatements, 1) << "one count statement for the one change";
    EXPECT_EQ(values(*w, "DCSchnitt"), (QStringList{u("2"), u("3")}));

    // With the suppression flag the handlers only store and refill.
    w->NoCritUpdate = true;
    // The pick still stores "2" and narrows the trenches to 4, while all three tallies stay where
    // the first pick left them.
    dc(*w, "DCAsg")->pickText(u("Süd"));
    EXPECT_EQ(kept(*w, "DCAsg"), u("2"));
    EXPECT_EQ(values(*w, "DCSchnitt"), QStringList{u("4")});
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    EXPECT_EQ(w->countRuns(), counts + 1);
    EXPECT_EQ(countStatements, 1);
    // Clearing the flag makes up for nothing: the statement tally is still 1 after the museum
    // pickers below have been set.
    w->NoCritUpdate = false;

    // The museum tab's pickers start no count; the others do, as the
    // last-change boxes.
    updates = w->criteriaUpdates();
    // New baselines for the two window counters; the statement tally runs on from 1 and is
    // compared as an absolute number.
    counts = w->countRuns();
    ctl<QDateEdit>(*w, "DTPickerV_O")->setDate(QDate(2020, 1, 1));
    ctl<QDateEdit>(*w, "DTPickerB_O")->setDate(QDate(2020, 2, 1));
    EXPECT_EQ(w->criteriaUpdates(), updates);
    EXPECT_EQ(countStatements, 1);
    ctl<QDateEdit>(*w, "DTPickerVon")->setDate(QDate(2020, 1, 1));
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    EXPECT_EQ(w->countRuns(), counts + 1);
    EXPECT_EQ(countStatements, 2);
    // click() acts as a user's click does, toggling the box and sending the clicked signal.
    // Together that may give one collection only.
    ctl<QCheckBox>(*w, "chkLastChange")->click();
    EXPECT_EQ(w->criteriaUpdates(), updates + 2);
    EXPECT_EQ(w->countRuns(), counts + 2);
    EXPECT_EQ(countStatements, 3);
}

TEST_P(SearchPickListWindow, ShortDescriptionAndRelationKindDriveTheComboBesideThem)
{
    auto w = open(1);
    dc(*w, "DCKurzAnspracheBFN")->pickText(u("Pfostengrube"));
    EXPECT_EQ(values(*w, "DCKurzAnspracheUnterBFN"), (QStringList{u("942"), u("943")}));
    dc(*w, "DCKurzAnspracheUnterBFN")->pickText(u("rund"));
    EXPECT_EQ(kept(*w, "DCKurzAnspracheUnterBFN"), u("942"));
    // "Pfosten" is only the beginning of an entry, so it counts as no match. The dependent combo
    // loses its whole list and its text, not just the choice "rund".
    dc(*w, "DCKurzAnspracheBFN")->setText(u("Pfosten"));
    EXPECT_FALSE(dc(*w, "DCKurzAnspracheUnterBFN")->hasRowSource());
    EXPECT_TRUE(dc(*w, "DCKurzAnspracheUnterBFN")->text().isEmpty());

    // The partner combo needs two things: its rows come from the excavation, and it is enabled by
    // a valid relation kind. "Nord" is therefore picked first, or "B1" would not be on offer.
    DataCombo *partner = dc(*w, "DCBefStratBFN");
    EXPECT_FALSE(partner->isEnabled());
    dc(*w, "DCAsgBFN")->pickText(u("Nord"));
    dc(*w, "DCStratBFN")->pickText(u("über"));
    EXPECT_TRUE(partner->isEnabled());
    partner->pickText(u("B1"));
    EXPECT_EQ(kept(*w, "DCBefStratBFN"), u("1"));
    const int updates = w->criteriaUpdates();
    // "übe" matches no relation kind, so the partner is disabled and emptied. Two combos change,
    // but the user did one thing and one collection is expected.
    dc(*w, "DCStratBFN")->setText(u("übe"));
    EXPECT_FALSE(partner->isEnabled());
    EXPECT_TRUE(partner->text().isEmpty());
    EXPECT_EQ(w->criteriaUpdates(), updates + 1) << "emptying the partner adds no count";
}

TEST_P(SearchPickListWindow, DeleteActsOnKeyReleaseInTheAreaCombosAndOnKeyPressElsewhere)
{
    auto w = open(3);
    dc(*w, "DCAsg")->pickText(u("Nord"));
    dc(*w, "DCSchnitt")->pickText(u("S2"));
    DataCombo *area = dc(*w, "DCFlaeche");
    area->pickText(u("Fl1"));
    EXPECT_EQ(kept(*w, "DCFlaeche"), u("1"));
    const int updates = w->criteriaUpdates();
    // The press alone must leave "Fl1" standing. The release then goes to the inner line edit, so
    // the key has to be noticed there as well as on the combo itself.
    key(area, QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_EQ(area->text(), u("Fl1"));
    key(area->lineEdit(), QEvent::KeyRelease, Qt::Key_Delete);
    EXPECT_TRUE(area->text().isEmpty());
    EXPECT_EQ(kept(*w, "DCFlaeche"), u("0"));
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);

    DataCombo *trench = dc(*w, "DCSchnitt");
    // The opposite case: a press without any release is enough to empty the trench and store "0".
    // The area list below loses its rows although "Nord" is still chosen.
    trench->pickText(u("S3"));
    key(trench->lineEdit(), QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_TRUE(trench->text().isEmpty());
    EXPECT_EQ(kept(*w, "DCSchnitt"), u("0"));
    EXPECT_FALSE(area->hasRowSource()) << "no trench, no areas";
    // Another key that edits nothing leaves the choice.
    dc(*w, "DCAsg")->pickText(u("Süd"));
    // Both halves of the stroke are sent, so neither the press nor the release handling may take a
    // key other than Delete for a deletion.
    key(dc(*w, "DCAsg"), QEvent::KeyPress, Qt::Key_Insert);
    key(dc(*w, "DCAsg"), QEvent::KeyRelease, Qt::Key_Insert);
    EXPECT_EQ(kept(*w, "DCAsg"), u("2"));
}

TEST_P(SearchPickListWindow, DeleteInAMeasureEmptiesItsRangeOnly)
{
    auto w = open(3);
    EXPECT_EQ(values(*w, "DCMasse(1)"), (QStringList{u("3500"), u("3502")}));
    // The index in brackets ties a measure to its two range boxes. Index 1 is filled in
    // completely, and the lower bound at index 0 serves as the neighbour that must survive the
    // Delete.
    dc(*w, "DCMasse(1)")->pickText(u("Länge"));
    ctl<QLineEdit>(*w, "txtMassVon(1)")->setText(u("2"));
    ctl<QLineEdit>(*w, "txtMassBis(1)")->setText(u("5"));
    ctl<QLineEdit>(*w, "txtMassVon(0)")->setText(u("1"));
    pressDelete(dc(*w, "DCMasse(1)"));
    EXPECT_TRUE(dc(*w, "DCMasse(1)")->text().isEmpty());
    EXPECT_EQ(kept(*w, "DCMasse(1)"), u("0"));
    EXPECT_TRUE(ctl<QLineEdit>(*w, "txtMassVon(1)")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(*w, "txtMassBis(1)")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtMassVon(0)")->text(), u("1"));
}

TEST_P(SearchPickListWindow, ThePeriodFilterNarrowsDatingsAndShortDescriptionsOnly)
{
    // Has to be set before the window opens, because the lists checked first are those the opening
    // fills.
    periodMAOnly(true);
    auto w = open(3);
    EXPECT_EQ(values(*w, "DCDatierung(0)"), (QStringList{u("0"), u("230"), u("234")}));
    // The other two tabs are compared with the list just checked, so all three main dating combos
    // must offer the same narrowed rows.
    EXPECT_EQ(values(*w, "DCDatierungBFN(0)"), values(*w, "DCDatierung(0)"));
    EXPECT_EQ(values(*w, "DCDatierungFnd(0)"), values(*w, "DCDatierung(0)"));
    EXPECT_EQ(values(*w, "DCKurzAnspracheBFN"), QStringList{u("940")});
    EXPECT_EQ(values(*w, "DCStratBFN"), (QStringList{u("1200"), u("1201"), u("1202")}));
    EXPECT_EQ(values(*w, "DCKategorieQ"), (QStringList{u("500"), u("501")}));

    // The single-find tab's sub-datings keep to the filter, the feature tab's not.
    dc(*w, "DCDatierung(0)")->pickText(u("Frühmittelalter"));
    EXPECT_EQ(values(*w, "DCDatierung(1)"), QStringList{u("231")});
    // Same main dating, different result: the single-find tab offers 231 alone, the feature tab
    // 231 and 232.
    dc(*w, "DCDatierungBFN(0)")->pickText(u("Frühmittelalter"));
    EXPECT_EQ(values(*w, "DCDatierungBFN(1)"), (QStringList{u("231"), u("232")}));
    dc(*w, "DCDatierung(1)")->pickText(u("Merowingerzeit"));
    EXPECT_EQ(kept(*w, "DCDatierung(1)"), u("231"));

    // A main dating without sub entries: an empty list; one matching no
    // entry: no list.
    dc(*w, "DCDatierung(0)")->pickText(u("Ohne Phasen"));
    // A statement that ran and found nothing still leaves a row source. The count of 0 would not
    // tell this from a combo without any list, so both are checked.
    EXPECT_TRUE(dc(*w, "DCDatierung(1)")->hasRowSource());
    EXPECT_EQ(dc(*w, "DCDatierung(1)")->count(), 0);
    dc(*w, "DCDatierung(0)")->setText(u("Ohne"));
    EXPECT_FALSE(dc(*w, "DCDatierung(1)")->hasRowSource());
}

TEST_P(SearchPickListWindow, TheSingleFindTabStartsWithItsLookupLists)
{
    auto w = open(3);
    EXPECT_EQ(values(*w, "DCGattung(0)"), QStringList{u("0")}) << "no material: the placeholder";
    EXPECT_EQ(values(*w, "DCForm(0)"), (QStringList{u("3000"), u("3001"), u("3002")}));
    EXPECT_EQ(values(*w, "DCDetailAuswahl(0)"), (QStringList{u("4000"), u("4001"), u("4002")}));
    for (const char *m : {"DCMasse(0)", "DCMasse(1)", "DCMasse(2)"})
        EXPECT_EQ(values(*w, m), (QStringList{u("3500"), u("3502")})) << m;
    EXPECT_EQ(values(*w, "DCEigensHaupt"), (QStringList{u("7000"), u("7001")}));
    EXPECT_EQ(values(*w, "DCAngabeBFN"), (QStringList{u("1700"), u("1701")}));
    for (const char *name : {"LVQKategorieBilder", "LVQKatEF", "LVQKatEFBFN"}) {
        SCOPED_TRACE(name);
        auto *list = ctl<ListView>(*w, name);
        // An ASSERT, because the lines below use items 0 and 1, and topLevelItem gives null for an
        // index that does not exist.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0), u("500"));
        EXPECT_EQ(list->topLevelItem(1)->text(1), u("Plan"));
        EXPECT_EQ(list->columnIndex(u("Kategorie")), 1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    // The feature tab's lists start empty, and so do the other record lists.
    for (const char *name : {"DCSchnitt", "DCFlaeche", "DCBfnNr", "DCBfnKomplex", "DCBauPhase",
                             "DCEFundQ", "DCFundGrpQ", "DCKurzAnspracheUnterBFN", "DCDatierung(1)"})
        EXPECT_FALSE(dc(*w, name)->hasRowSource()) << name;
}

TEST_P(SearchPickListWindow, MaterialBoxOfTheFindGroupsEnablesItsQuantityBox)
{
    auto w = open(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(w->control(SearchFormState::indexed(u("txtMatFnd"), i))->isEnabled()) << i;
    auto *box1 = ctl<QCheckBox>(*w, "chkMaterialFnd(1)");
    auto *qty1 = ctl<QLineEdit>(*w, "txtMatFnd(1)");
    // Five actions follow and three updates are expected, as many as there are clicks on the
    // boxes. Neither filling in a quantity nor its being emptied when the box is unticked adds
    // one.
    const int updates = w->criteriaUpdates();
    box1->click();
    EXPECT_TRUE(qty1->isEnabled());
    qty1->setText(u("3"));
    ctl<QCheckBox>(*w, "chkMaterialFnd(2)")->click();
    ctl<QLineEdit>(*w, "txtMatFnd(2)")->setText(u("1"));
    box1->click();
    EXPECT_FALSE(qty1->isEnabled());
    EXPECT_TRUE(qty1->text().isEmpty());
    // The second material is the control: unticking box 1 must disable and empty its own quantity
    // only.
    EXPECT_TRUE(ctl<QLineEdit>(*w, "txtMatFnd(2)")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(*w, "txtMatFnd(2)")->text(), u("1"));
    EXPECT_EQ(w->criteriaUpdates(), updates + 3);
}

TEST_P(SearchPickListWindow, TheOwnerComboTakesOnlyTheBeginningsOfUserNames)
{
    auto w = open(4);
    auto *owner = ctl<QComboBox>(*w, "CBUserQ");
    ASSERT_EQ(owner->count(), 2);
    EXPECT_EQ(owner->itemText(0), u("Anna"));
    // The item's data carries the user's id, 7 for the second entry, while the combo shows the
    // name.
    EXPECT_EQ(owner->itemData(1).toInt(), 7);
    EXPECT_TRUE(owner->currentText().isEmpty());
    const int updates = w->criteriaUpdates();
    // Typed as real key strokes rather than set as text, so the combo's handling of input takes
    // part. The "x" must be refused without leaving a trace or starting an update.
    QTest::keyClicks(owner->lineEdit(), u("x"));
    EXPECT_TRUE(owner->currentText().isEmpty()) << "no user name begins with x";
    EXPECT_EQ(w->criteriaUpdates(), updates);
    // A single letter is enough: "B" is completed to "Berta", and typing and completion together
    // make one update.
    QTest::keyClicks(owner->lineEdit(), u("B"));
    EXPECT_EQ(owner->currentText(), u("Berta"));
    EXPECT_EQ(w->criteriaUpdates(), updates + 1);
    // A pick from the list is a change and a click: one update.
    owner->setCurrentIndex(0);
    // setCurrentIndex reports the changed index but not activated, which Qt sends for user
    // interaction only. Emitting it by hand reproduces both signals of a real pick.
    emit owner->activated(0);
    EXPECT_EQ(w->criteriaUpdates(), updates + 2);
}

TEST_P(SearchPickListWindow, MuseumExcavationsOnlyForUsersWithTheRight)
{
    const char *const lists[] = {"DCAsg", "DCAsgBFN", "DCAsgFnd", "DCAsgQ"};
    auto w = open(1);
    for (const char *list : lists)
        EXPECT_EQ(values(*w, list), (QStringList{u("3"), u("1"), u("2")})) << list;
    // The window is opened anew after the change of user, since the excavation lists are filled on
    // opening. Excavation 3, first in the order before, is then gone from all four.
    Navigation::setAktUserID(7);
    w = open(1);
    for (const char *list : lists)
        EXPECT_EQ(values(*w, list), (QStringList{u("1"), u("2")})) << list;
}

TEST_P(SearchPickListWindow, DistinctListsKeepTheTextAndOddKeptValuesChooseNothing)
{
    // In this mode the complex and building-phase lists offer texts instead of ids, so the stored
    // choice is the text itself. It is set before opening, as the lists are filled there.
    Module1::setIsMode4(true);
    auto w = open(3);
    EXPECT_EQ(texts(*w, "DCBfnKomplex"), (QStringList{u("K1"), u("K2"), u("K3"), u("12'a")}));
    // The apostrophe is the point of this entry: it must come through the pick and the statements
    // built from it unchanged, without raising an error dialog.
    dc(*w, "DCBfnKomplex")->pickText(u("12'a"));
    EXPECT_EQ(kept(*w, "DCBfnKomplex"), u("12'a"));
    EXPECT_EQ(texts(*w, "DCBauPhase"), (QStringList{u("P1"), u("P2"), u("Römisch")}));

    // A kept value that is no whole number chooses nothing: every list
    // below runs for no excavation.
    dc(*w, "DCAsg")->pickText(u("Nord"));
    for (const char *odd : {"5 OR 1=1", "abc"}) {
        SCOPED_TRACE(odd);
        // Written straight into the stored choices, past the combo, so no handler runs and the
        // fill methods have to be called by hand. "Nord" still stands in the combo; the fills must
        // go by the stored value.
        w->storedChoices.insert(u("DCAsg"), u(odd));
        w->fillDCSchnitt();
        w->fillDCBfnNr();
        w->fillDCKomplex();
        // One of the odd values starts with a digit and the other has none, yet both must give the
        // unfiltered sizes: 5 trenches, 4 features and 4 complexes.
        EXPECT_EQ(values(*w, "DCSchnitt").size(), 5);
        EXPECT_EQ(values(*w, "DCBfnNr").size(), 4);
        EXPECT_EQ(texts(*w, "DCBfnKomplex").size(), 4);
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(SearchPickListWindow, ShowingTheSearchAgainKeepsNoChoiceAndNoNarrowedList)
{
    auto w = open(3);
    dc(*w, "DCAsg")->pickText(u("Süd"));
    dc(*w, "DCSchnitt")->pickText(u("S4"));
    ASSERT_EQ(values(*w, "DCSchnitt"), QStringList{u("4")});
    ASSERT_EQ(values(*w, "DCFlaeche"), QStringList{u("3")});
    const int updates = w->criteriaUpdates();
    // The reset alone collects nothing, whatever order it empties the
    // controls in.
    ctl<QLineEdit>(*w, "txtFndLage")->setText(u("Scherbe"));
    ctl<QCheckBox>(*w, "chkLastChange")->setChecked(true);
    // By now the text field and the ticked box have both been changed, with one update between
    // them. The reset empties these and the two combos and must leave the counter there.
    w->resetSearch();
    EXPECT_EQ(w->criteriaUpdates(), updates + 1) << "the box's own click counted once";
    EXPECT_EQ(w->criteria.CritCount, 0);
    // The reset is followed by a new showing for the same tab; stored choices and dependent lists
    // are checked after this second step, when the window is ready for use again.
    w->showSearch(3);
    EXPECT_TRUE(w->storedChoices.isEmpty());
    EXPECT_TRUE(dc(*w, "DCAsg")->text().isEmpty());
    // As on the first opening only the lists that need no choice offer rows.
    EXPECT_EQ(values(*w, "DCAsg"), (QStringList{u("3"), u("1"), u("2")}));
    EXPECT_FALSE(dc(*w, "DCSchnitt")->hasRowSource());
    EXPECT_FALSE(dc(*w, "DCFlaeche")->hasRowSource());
    EXPECT_EQ(w->criteriaUpdates(), updates + 1) << "the set-up counts nothing";
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Anzahl Datensätze: 4"));
}

TEST_P(SearchPickListWindow, AListWhoseStatementFailsOffersNothingRatherThanItsOldRows)
{
    auto w = open(1);
    dc(*w, "DCAsgBFN")->pickText(u("Nord"));
    dc(*w, "DCSchnittBFN")->pickText(u("S2"));
    ASSERT_EQ(values(*w, "DCFlaecheBFN"), (QStringList{u("1"), u("2")}));
    // Takes away the table behind the area list, so the next refill fails in the database while
    // the list still holds the rows 1 and 2 of trench S2.
    exec(u("DROP TABLE tbFlaeche"));
    // The user leaves the statement's error dialog.
    script({u("error: 2")});
    dc(*w, "DCSchnittBFN")->pickText(u("S3"));
    EXPECT_FALSE(dc(*w, "DCFlaecheBFN")->hasRowSource());
    EXPECT_EQ(dc(*w, "DCFlaecheBFN")->count(), 0);
    // The failed refill does not undo the trench: its new id 3 is stored all the same.
    EXPECT_EQ(kept(*w, "DCSchnittBFN"), u("3"));
    // Nothing left in the script shows that the error dialog really appeared and used up its
    // answer.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// With SEDIMO_SHOT_DIR set, each tab is saved as picks-<tab>.png with the
// list of its last combo open, as a person sees it.
TEST_P(SearchPickListWindow, EachTabShowsItsListsWithoutClippedCaptions)
{
    auto w = open(1);
    w->resize(CheckScreenSize);
    w->show();
    // pages and page name the inner tab to bring to the front; the sources row has a null there
    // and the inner switch is left out.
    const struct
    {
        int tab;
        const char *pages;
        int page;
        const char *excavation;
        const char *list;
        const char *shot;
    } steps[] = {
        {1, "SSTabGrabBFN", 1, "DCAsgBFN", "DCSchnittBFN", "features"},
        {2, "SSTabFundeGrab", 0, "DCAsgFnd", "DCSchnittFnd", "findgroups"},
        {3, "SSTabEFnd", 0, "DCAsg", "DCBfnNr", "singlefinds"},
        {4, nullptr, 0, "DCAsgQ", "DCFundGrpQ", "sources"},
    };
    // Empty when the variable is not set. Only the pictures are skipped then; the popup and
    // caption checks run either way.
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    for (const auto &s : steps) {
        SCOPED_TRACE(s.shot);
        ctl<QTabWidget>(*w, "SSTabSK")->setCurrentIndex(s.tab);
        if (s.pages)
            ctl<QTabWidget>(*w, s.pages)->setCurrentIndex(s.page);
        dc(*w, s.excavation)->pickText(u("Nord"));
        DataCombo *list = dc(*w, s.list);
        EXPECT_GT(list->count(), 0);
        list->showPopup();
        // Lets the popup's pending show and paint events run before its visibility is checked and
        // it is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->view()->isVisible());
        expectCaptionsFit(w.get());
        // The file names do not carry the database kind, so only one kind saves pictures and the
        // runs do not overwrite each other.
        if (!shots.isEmpty() && !isPostgres()) {
            QPixmap shot = w->grab();
            // The popup is a window of its own and is missing from the grab of the search window.
            // It is grabbed separately and painted in at its screen position, converted to the
            // window's coordinates.
            QWidget *popup = list->view()->window();
            QPainter painter(&shot);
            painter.drawPixmap(w->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
            // Painting has to be finished before the pixmap is saved.
            painter.end();
            EXPECT_TRUE(shot.save(QDir(shots).filePath(u("picks-") + u(s.shot) + u(".png"))));
        }
        list->hidePopup();
    }
}

TEST_P(SearchPickListWindow, ASavedSearchBringsBackTheListsChosenUnderAFeatureNumber)
{
    // Feature B1 lies in trench S3 and complex K3 of "Nord"; choosing the
    // feature refills the trench and complex lists, so a load that chose
    // it last would lose them.
    const struct
    {
        int kind;
        const char *excavation, *feature, *trench, *complex;
    } cases[] = {{2, "DCAsgFnd", "DCBfnNrFnd", "DCSchnittFnd", "DCBfnKomplexFnd"},
                 {3, "DCAsg", "DCBfnNr", "DCSchnitt", "DCBfnKomplex"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.feature);
        auto w = open(c.kind);
        // The order matters: the feature comes before the trench and complex, whose lists it
        // refills. Picked the other way round, those two would lose their texts before the search
        // was saved.
        dc(*w, c.excavation)->pickText(u("Nord"));
        dc(*w, c.feature)->pickText(u("B1"));
        dc(*w, c.trench)->pickText(u("S3"));
        dc(*w, c.complex)->pickText(u("K3"));
        // Makes sure there is something to bring back; without it two empty texts would pass the
        // comparison after loading.
        ASSERT_EQ(dc(*w, c.trench)->text(), u("S3"));
        ASSERT_EQ(dc(*w, c.complex)->text(), u("K3"));
        const QString path = dataPath(u("kette%1.ast").arg(c.kind));
        // The answer to the file dialog is queued before saveQuery asks for it. The path carries
        // the kind, kette2.ast and kette3.ast, so the two cases do not share a file.
        script({u("file: ") + path});
        w->saveQuery();
        const QString savedCount = ctl<QLabel>(*w, "lblDBSResult")->text();

        // A second window starts without any choices, while the first stays open as the reference
        // for the texts.
        auto back = open(c.kind);
        // Answers are given in the order the load asks for them: first the file, then the message
        // that the search was loaded.
        script({u("file: ") + path, u("msgbox: OK")});
        back->loadQuery();
        EXPECT_EQ(lastMessage(), u("Suche geladen"));
        for (const char *name : {c.excavation, c.feature, c.trench, c.complex})
            EXPECT_EQ(dc(*back, name)->text(), dc(*w, name)->text()) << name;
        // The text alone could be set without a choice behind it, so the stored id is checked too,
        // and the count shows that the loaded criteria find the same number of records.
        EXPECT_EQ(kept(*back, c.trench), u("3"));
        EXPECT_EQ(ctl<QLabel>(*back, "lblDBSResult")->text(), savedCount);
    }
}

// The TEST_P bodies above run only for an instantiated suite; this line ties them to the database
// kinds. It stays inside the unnamed namespace because the fixture class is visible only there.
SEDIMO_DB_BACKENDS(SearchPickListWindow);

} // namespace
