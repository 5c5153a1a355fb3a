// The find ticket's context lists on both database kinds: what the feature,
// trench, area, phase, complex and coarse-dating lists offer by
// documentation scheme, chosen feature and excavation; how the lists follow
// a chosen feature and trench; the combos' keys; and the seven context
// columns read into the combos and written back.
#include "FindsWindowTest.h"

#include "core/Module1_switches.h"
#include "core/db/Recordset.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "finds/frmFndGruppen_zettel_queries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using Ids = QList<qint32>;

// Reads the first field of the remaining rows, starting from the record the list stands on. A list
// that is not open gives the same empty result as one without rows, so an expected {} below
// accepts both.
Ids idsOf(Recordset r)
{
    Ids out;
    for (; r.isOpen() && !r.isEOF(); r.moveNext())
        out << Module1::nzLong(r.field(0));
    return out;
}

// The combos keep the record's id under Qt::UserRole. An entry without such data would read as 0,
// the same number as the blank dating entry.
Ids idsOf(const QComboBox *c)
{
    Ids out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemData(i, Qt::UserRole).toInt();
    return out;
}

// The id of the chosen entry, -1 when none is chosen.
qint32 chosen(const QComboBox *c)
{
    // The index is asked first because currentData of a combo without a choice is an invalid
    // variant, which toInt turns into 0. That is the id of the blank dating entry, which counts as
    // a choice; -1 keeps the two apart.
    return c->currentIndex() < 0 ? -1 : c->currentData(Qt::UserRole).toInt();
}

// Excavation 40 with features B1 (101) and B2 (102), excavation 41 with N1
// (201). B1 lies in trenches S1 (301) and S2 (302) and has area F1 (501) of
// S1 and F3 (503) of S2; S1 also holds profile P2 (502), which belongs to
// no feature. B1 has quadrants Q-A (601, feature area FA1 701) and Q-B
// (602, FA2 702), phase 802 and complex 901. B2 is linked to nothing.
class FindTicketContext : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that method alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // B1 and N1 share the sort key 1 and B2 has 2, so the list over both excavations reads
        // 101, 201, 102, while excavation 40 alone gives 101, 102.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(101, 'B1', 40, 1, ' ', 0), (102, 'B2', 40, 2, ' ', 0), "
                  "(201, 'N1', 41, 1, ' ', 0)"));
        // S2 sorts before S1 by its sort keys.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3) VALUES (301, 'S1', 40, 2, ' ', 0), (302, 'S2', 40, 1, ' ', 0), "
                  "(401, 'NS1', 41, 1, ' ', 0)"));
        // B2 has no row here. That separates a feature without trenches, whose list is empty, from
        // no chosen feature, which lists the trenches of the excavation.
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (101, 301), "
                  "(101, 302), (201, 401)"));
        // Kind 1 is shown as F and kind 2 as P. Area 502 has no row in the link table below, so it
        // is listed for trench 301 alone and drops out once feature 101 is asked for as well.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1, Sort2, Sort3) VALUES (501, '1', 301, 1, 1, ' ', 0), "
                  "(502, '2', 301, 2, 2, ' ', 0), (503, '3', 302, 1, 3, ' ', 0)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (101, 501), "
                  "(101, 503)"));
        // Q-B goes in before Q-A, so the order of insertion differs from the expected 601, 602.
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                  "BfnQuadrantBfnID) VALUES (602, 'Q-B', 101), (601, 'Q-A', 101), "
                  "(603, 'Q-N', 201)"));
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, "
                  "BfnFlaecheBfnID, BfnFlaecheQuadID) VALUES (701, 'FA1', 101, 601), "
                  "(702, 'FA2', 101, 602)"));
        // Equal sort keys: the phases follow their ids, not their names.
        execRaw(u("INSERT INTO tbBauPhase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
                  "Sort3) VALUES (801, 'Z-Phase', 40, 1, ' ', 0), (802, 'A-Phase', 40, 1, ' ', "
                  "0), (803, 'N-Phase', 41, 1, ' ', 0)"));
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (101, 802)"));
        // K2 sorts before K1 although its id and number come later: the list of excavation 40
        // reads 902, 901.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
                  "Sort2, Sort3) VALUES (901, 'K1', 40, 2, ' ', 0), (902, 'K2', 40, 1, ' ', 0), "
                  "(903, 'KN', 41, 1, ' ', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (101, 901)"));
        // Top-level datings, one below them and one of another category.
        auswahl(1001, "Bronzezeit", 1);
        auswahl(1002, "Eisenzeit", 1);
        // It has the right category but lies below 1001, so the dating lists must leave it out.
        auswahl(1003, "Späte Bronzezeit", 1, 1001);
        auswahl(1004, "Keramik", 2);
    }
    void TearDown() override
    {
        // The period switches belong to Module1 and not to the fixture, so a period that one test
        // turns off would still be off in the next.
        for (auto p : {Module1::StammZeitPeriod::UFG, Module1::StammZeitPeriod::MA,
                       Module1::StammZeitPeriod::NZ})
            Module1::setStammZeitChecked(p, true);
        FindsWindowTest::TearDown();
    }
    // The update has no WHERE, so both excavations get the scheme. Under 1 the lists offer
    // trenches and their areas, under 0 and 2 the feature's quadrants and their feature areas. The
    // tests set it before they open the window.
    void scheme(int asgZeit) { execRaw(u("UPDATE tbAusgrab SET AsgZeit = %1").arg(asgZeit)); }
    // A group of excavation 40 with its context columns ("NULL" allowed).
    void storedGroup(const char *columns, const char *values, qint32 id = 1)
    {
        // The row is made first and then updated. Columns and values are paired by position, so
        // both lists must be equally long. The two-argument arg() puts them in together, and the
        // id follows as %3.
        group(id, QByteArray::number(id).constData());
        execRaw(u("UPDATE tbFundGrp SET (%1) = (%2) WHERE FndGrpID = %3")
                    .arg(u(columns), u(values))
                    .arg(id));
    }
    QComboBox *combo(frmFndGruppen *w, const char *name) { return ctl<QComboBox>(w, name); }
    static bool saveEnabled(frmFndGruppen *w)
    {
        return ctl<QPushButton>(w, "btnSpeichern")->isEnabled();
    }
};

// Asks the list queries directly, without a window. An id of 0 stands for nothing chosen, and a
// chosen feature narrows a list further than the excavation does: phaseEntries(101, 40) gives 802,
// phaseEntries(0, 40) gives 801 and 802.
TEST_P(FindTicketContext, ListsFollowSchemeFeatureAndExcavation)
{
    struct Case
    {
        const char *list;
        // A lambda without captures converts to this plain function pointer, so the query waits
        // for the loop and a mismatch is reported under the case's name.
        Ids (*entries)();
        Ids expected;
    } cases[] = {
        {"features of 40", [] { return idsOf(FndTicket::featureEntries(40)); }, {101, 102}},
        // Not the placeholder feature 0, which belongs to no excavation.
        {"features of all", [] { return idsOf(FndTicket::featureEntries(0)); }, {101, 201, 102}},
        {"trenches of B1", [] { return idsOf(FndTicket::trenchEntries(1, 101, 40)); }, {302, 301}},
        {"trenches of unlinked B2", [] { return idsOf(FndTicket::trenchEntries(1, 102, 40)); }, {}},
        {"trenches of 40", [] { return idsOf(FndTicket::trenchEntries(1, 0, 40)); }, {302, 301}},
        {"trenches without scope", [] { return idsOf(FndTicket::trenchEntries(1, 0, 0)); }, {}},
        {"quadrants of B1 (0)",
         [] { return idsOf(FndTicket::trenchEntries(0, 101, 40)); },
         {601, 602}},
        {"quadrants of B1 (2)",
         [] { return idsOf(FndTicket::trenchEntries(2, 101, 0)); },
         {601, 602}},
        {"quadrants without feature", [] { return idsOf(FndTicket::trenchEntries(0, 0, 40)); }, {}},
        {"areas of S1 and B1", [] { return idsOf(FndTicket::areaEntries(1, 301, 101)); }, {501}},
        {"areas of S1", [] { return idsOf(FndTicket::areaEntries(1, 301, 0)); }, {501, 502}},
        {"areas without trench", [] { return idsOf(FndTicket::areaEntries(1, 0, 101)); }, {}},
        {"feature areas of Q-A", [] { return idsOf(FndTicket::areaEntries(0, 601, 101)); }, {701}},
        {"feature areas of Q-B (2)",
         [] { return idsOf(FndTicket::areaEntries(2, 602, 0)); },
         {702}},
        {"feature areas without quadrant",
         [] { return idsOf(FndTicket::areaEntries(0, 0, 0)); },
         {}},
        {"phases of B1", [] { return idsOf(FndTicket::phaseEntries(101, 40)); }, {802}},
        {"phases of 40", [] { return idsOf(FndTicket::phaseEntries(0, 40)); }, {801, 802}},
        {"phases of 41", [] { return idsOf(FndTicket::phaseEntries(0, 41)); }, {803}},
        {"phases without scope", [] { return idsOf(FndTicket::phaseEntries(0, 0)); }, {}},
        {"complexes of B1", [] { return idsOf(FndTicket::complexEntries(101, 40)); }, {901}},
        {"complexes of unlinked B2", [] { return idsOf(FndTicket::complexEntries(102, 40)); }, {}},
        {"complexes of 40", [] { return idsOf(FndTicket::complexEntries(0, 40)); }, {902, 901}},
        {"complexes without scope", [] { return idsOf(FndTicket::complexEntries(0, 0)); }, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.entries(), c.expected) << c.list;
    // An area is named by its kind, then its number.
    Recordset areas = FndTicket::areaEntries(1, 301, 0);
    // The checks below read fields, so a list that did not open ends the test here.
    ASSERT_TRUE(areas.isOpen());
    // Kind 1 and number '1' give this text, with two blanks before the dash. The sort keys put 501
    // ahead of 502, which supplies the second text.
    EXPECT_EQ(areas.field(1).toString(), u("F  - 1"));
    areas.moveNext();
    EXPECT_EQ(areas.field(1).toString(), u("P  - 2"));
}

TEST_P(FindTicketContext, DatingListsHoldTheBlankEntryAndTopLevelDatingsOfTheChosenPeriods)
{
    // 1002 now belongs to MA alone. While the three periods are on it is still listed, next to the
    // blank entry 0 and 1001.
    execRaw(u("UPDATE tbAuswahl SET UFG = 0, MA = 1, NZ = 0 WHERE AuswahlID = 1002"));
    EXPECT_EQ(idsOf(FndTicket::datingEntries()), (Ids{0, 1001, 1002}));
    Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, false);
    Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, false);
    // With MA and NZ off, 1002 has no chosen period left and goes. The blank entry stays whatever
    // the periods are.
    EXPECT_EQ(idsOf(FndTicket::datingEntries()), (Ids{0, 1001}));
}

TEST_P(FindTicketContext, RefillListsTheExcavationAndNoExcavationListsEveryFeature)
{
    group(1, "1");
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(idsOf(combo(w, "CBBfnNr")), (Ids{101, 102}));
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), (Ids{302, 301}));
    // Areas hang on a trench. None is chosen, so the list is empty although excavation 40 has
    // areas.
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{});
    EXPECT_EQ(idsOf(combo(w, "CBFndPhase")), (Ids{801, 802}));
    EXPECT_EQ(idsOf(combo(w, "CBFndKomplex")), (Ids{902, 901}));
    for (const char *name : {"CBGrobDatierung(0)", "CBGrobDatierung(1)"})
        EXPECT_EQ(idsOf(combo(w, name)), (Ids{0, 1001, 1002})) << name;
    for (const char *name : {"CBBfnNr", "CBSchnitt", "CBFndPhase", "CBFndKomplex"}) {
        // Qt selects the first entry when rows go into an empty combo, so a fill has to end
        // without a choice, or a ticket without a feature would seem to have one.
        EXPECT_EQ(chosen(combo(w, name)), -1) << name;
        EXPECT_TRUE(combo(w, name)->currentText().isEmpty()) << name;
    }

    // The fills are called by hand to reread the lists under excavation 0. The feature list then
    // opens to both excavations, whereas trenches, phases and complexes go empty.
    Navigation::setAktAsgID(0);
    w->fillCBBfnNr();
    w->fillDCSchnitt();
    w->fillCBFndPhase();
    w->fillCBFndKomplex();
    // Every feature but the placeholder "-" that no one may choose.
    EXPECT_EQ(idsOf(combo(w, "CBBfnNr")), (Ids{101, 201, 102}));
    EXPECT_EQ(combo(w, "CBBfnNr")->findText(u("-")), -1);
    for (const char *name : {"CBSchnitt", "CBFndPhase", "CBFndKomplex"})
        EXPECT_EQ(idsOf(combo(w, name)), Ids{}) << name;
}

TEST_P(FindTicketContext, SearchSetListsTheShownGroupsExcavation)
{
    group(1, "1");
    group(9, "9", Nachbar);
    // Group 9 lies in the neighbouring excavation, and the descending order puts it first. The
    // window therefore starts on it, with group 1 behind it.
    Navigation::setFndFilter(u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp ORDER BY "
                               "FndAsgNr DESC"),
                             {});
    frmFndGruppen *w = openWindow();
    ASSERT_TRUE(w->filterSuche());
    // Elsewhere the user went back to the other excavation.
    Navigation::setAktAsgID(Grabung);
    // The current excavation and that of the shown group now differ. The fills must go by the
    // group, or a find of excavation 41 would be offered features 101 and 102.
    w->fillCBBfnNr();
    w->fillDCSchnitt();
    w->fillCBFndPhase();
    w->fillCBFndKomplex();
    EXPECT_EQ(idsOf(combo(w, "CBBfnNr")), Ids{201});
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), Ids{401});
    EXPECT_EQ(idsOf(combo(w, "CBFndPhase")), Ids{803});
    EXPECT_EQ(idsOf(combo(w, "CBFndKomplex")), Ids{903});
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
    // The test calls no fill here: the move to group 1 has to bring the lists of excavation 40
    // with it.
    EXPECT_EQ(idsOf(combo(w, "CBBfnNr")), (Ids{101, 102}));
}

TEST_P(FindTicketContext, ReadingSelectsTheStoredValuesAndLeavesTheTicketUnchanged)
{
    scheme(1);
    // Both area columns are filled, with 501 and 701. Under scheme 1 the combo must take
    // FndFlaeche, so 501 is expected. The second dating is stored as 0, not as NULL.
    storedGroup("FndBfnNr, FndSchnitt, FndFlaeche, FndBfnFlaeche, FndPhase, FndKomplex, "
                "FndDatierungVon, FndDatierungBis",
                "101, 301, 501, 701, 802, 901, 1001, 0");
    storedGroup("FndBfnNr, FndSchnitt, FndFlaeche, FndBfnFlaeche, FndPhase, FndKomplex, "
                "FndDatierungVon, FndDatierungBis",
                "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL", 2);
    frmFndGruppen *w = openWindow();
    const struct
    {
        const char *combo;
        qint32 id;
        const char *text;
    } shown[] = {{"CBBfnNr", 101, "B1"},       {"CBSchnitt", 301, "S1"},
                 {"CBFlaeche", 501, "F  - 1"}, {"CBFndPhase", 802, "A-Phase"},
                 {"CBFndKomplex", 901, "K1"},  {"CBGrobDatierung(0)", 1001, "Bronzezeit"},
                 {"CBGrobDatierung(1)", 0, ""}};
    for (const auto &s : shown) {
        // Id and text are checked apart because the text alone cannot tell the chosen blank entry
        // (id 0) from no choice (-1).
        EXPECT_EQ(chosen(combo(w, s.combo)), s.id) << s.combo;
        EXPECT_EQ(combo(w, s.combo)->currentText(), u(s.text)) << s.combo;
    }
    // The lists are those of the stored feature and trench.
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), (Ids{302, 301}));
    // S1 also holds 502, but that profile is not linked to B1.
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{501});
    EXPECT_EQ(idsOf(combo(w, "CBFndPhase")), Ids{802});
    // Reading fills the combos and moves their selection much as a user does, so those changes
    // must not count as edits.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(saveEnabled(w));

    // Null columns leave every combo empty.
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
    for (const char *name : {"CBBfnNr", "CBSchnitt", "CBFlaeche", "CBFndPhase", "CBFndKomplex",
                             "CBGrobDatierung(0)", "CBGrobDatierung(1)"}) {
        // NULL ends as no choice, unlike the stored 0 of the first ticket, which selected the
        // blank entry.
        EXPECT_EQ(chosen(combo(w, name)), -1) << name;
        EXPECT_TRUE(combo(w, name)->currentText().isEmpty()) << name;
    }
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(FindTicketContext, SevenColumnsRoundTripUnderEachScheme)
{
    struct Case
    {
        int asgZeit;
        qint32 storedTrench, storedArea, newTrench, newArea;
        const char *areaColumn, *otherAreaColumn;
        const char *trenchText, *areaText;
    } cases[] = {
        {1, 301, 501, 302, 503, "FndFlaeche", "FndBfnFlaeche", "S1", "F  - 1"},
        {0, 601, 701, 602, 702, "FndBfnFlaeche", "FndFlaeche", "Q-A", "FA1"},
        {2, 601, 701, 602, 702, "FndBfnFlaeche", "FndFlaeche", "Q-A", "FA1"},
    };
    rights({2});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asgZeit);
        // The cases reuse group id 1, so the row of the previous round has to go first.
        execRaw(u("DELETE FROM tbFundGrp"));
        scheme(c.asgZeit);
        // %2 stands twice, so both area columns start with the same id. Under scheme 1 they hold
        // 501 and 501; after saving, FndFlaeche must be 503 and FndBfnFlaeche still 501, which
        // shows that the other scheme's column is left alone.
        storedGroup("FndBfnNr, FndSchnitt, FndFlaeche, FndBfnFlaeche, FndPhase, FndKomplex, "
                    "FndDatierungVon, FndDatierungBis",
                    QStringLiteral("101, %1, %2, %2, 802, 901, 1001, 0")
                        .arg(c.storedTrench)
                        .arg(c.storedArea)
                        .toUtf8()
                        .constData());
        frmFndGruppen *w = openWindow();
        EXPECT_EQ(combo(w, "CBSchnitt")->currentText(), u(c.trenchText));
        EXPECT_EQ(combo(w, "CBFlaeche")->currentText(), u(c.areaText));
        // Choices by program run the same handling as the user's.
        AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBSchnitt"), c.newTrench);
        // The new trench must have refilled the areas before the next line can choose one: trench
        // 302 with feature 101 leaves 503.
        EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{c.newArea});
        AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBFlaeche"), c.newArea);
        QTest::keyClick(combo(w, "CBFndKomplex"), Qt::Key_Delete);
        AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBGrobDatierung(0)"), 0);
        AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBGrobDatierung(1)"), 1002);
        EXPECT_TRUE(w->contentChanged);
        // click() does nothing on a disabled button, and the values read back below would then
        // fail without showing why.
        ASSERT_TRUE(saveEnabled(w));
        ctl<QPushButton>(w, "btnSpeichern")->click();
        EXPECT_FALSE(w->contentChanged);
        const QString row = u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 1");
        // toInt reads NULL as 0 too, so the zeros expected below do not tell a stored 0 from NULL.
        // The type-ahead test compares with 0 in SQL and does.
        auto stored = [&](const char *column) { return scalarRaw(row.arg(u(column))).toInt(); };
        EXPECT_EQ(stored("FndBfnNr"), 101);
        EXPECT_EQ(stored("FndSchnitt"), c.newTrench);
        EXPECT_EQ(stored(c.areaColumn), c.newArea);
        EXPECT_EQ(stored(c.otherAreaColumn), c.storedArea);
        EXPECT_EQ(stored("FndPhase"), 802);
        EXPECT_EQ(stored("FndKomplex"), 0);
        EXPECT_EQ(stored("FndDatierungVon"), 0);
        EXPECT_EQ(stored("FndDatierungBis"), 1002);
        // Cleared before the next round, which deletes the group, changes the scheme and opens a
        // window again.
        delete area.data();
    }
}

TEST_P(FindTicketContext, ChoosingAFeatureRefillsTheListsAndReselectsTheStoredValues)
{
    scheme(1);
    storedGroup("FndBfnNr, FndSchnitt, FndFlaeche, FndPhase, FndKomplex",
                "101, 301, 501, 802, 901");
    frmFndGruppen *w = openWindow();
    QComboBox *feature = combo(w, "CBBfnNr");
    // The user's trench choice of B1 is not what comes back.
    AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBSchnitt"), 302);
    // S2 and B1 share area 503 alone. This list is the state that the switch to B2 must leave
    // untouched.
    ASSERT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{503});
    EXPECT_TRUE(w->contentChanged);

    // B2 has no trenches: no trench is chosen and the areas stay as they were.
    feature->setCurrentIndex(feature->findData(102));
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), Ids{});
    EXPECT_EQ(chosen(combo(w, "CBSchnitt")), -1);
    // The areas are refilled for a chosen trench. B2 offers none, so S2's area remains in the
    // list.
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{503});
    EXPECT_EQ(idsOf(combo(w, "CBFndPhase")), Ids{});
    EXPECT_EQ(idsOf(combo(w, "CBFndKomplex")), Ids{});

    feature->setCurrentIndex(feature->findData(101));
    // The stored trench 301 comes back, not the user's 302, and with it S1's area 501.
    EXPECT_EQ(chosen(combo(w, "CBSchnitt")), 301);
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{501});
    EXPECT_EQ(chosen(combo(w, "CBFlaeche")), 501);
    EXPECT_EQ(chosen(combo(w, "CBFndPhase")), 802);
    EXPECT_EQ(chosen(combo(w, "CBFndKomplex")), 901);
    // The selection equals the stored values again, yet the mark stays: it records that something
    // was changed and is not worked out by comparison.
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(saveEnabled(w));
}

TEST_P(FindTicketContext, QuadrantListIsEmptyWithoutFeatureAndAreasWaitForAQuadrant)
{
    scheme(0);
    storedGroup("FndBfnNr, FndSchnitt, FndBfnFlaeche", "101, 601, 701");
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{701});
    // Delete empties the feature without refilling anything.
    QTest::keyClick(combo(w, "CBBfnNr"), Qt::Key_Delete);
    EXPECT_TRUE(combo(w, "CBBfnNr")->currentText().isEmpty());
    EXPECT_EQ(chosen(combo(w, "CBBfnNr")), -1);
    // The quadrants of B1 are still listed. Emptying the feature by key does not run the follow-up
    // that choosing one does.
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), (Ids{601, 602}));
    EXPECT_TRUE(w->contentChanged);

    // Called by hand, the fill sees that no feature is chosen and empties the quadrants. It leaves
    // the areas alone, so 701 stays until fillCBFlaeche runs without a quadrant.
    w->fillDCSchnitt();
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), Ids{});
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{701});
    w->fillCBFlaeche();
    EXPECT_EQ(idsOf(combo(w, "CBFlaeche")), Ids{});
}

TEST_P(FindTicketContext, NoEditMarkWhileAGroupIsBeingAdded)
{
    rights({2});
    group(1, "1");
    frmFndGruppen *w = openWindow();
    ctl<QPushButton>(w, "btnAdd")->click();
    // The button's changed caption is the proof that the window is in adding mode, on which the
    // rest of the test depends.
    ASSERT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
    QComboBox *feature = combo(w, "CBBfnNr");
    feature->setCurrentIndex(feature->findData(101));
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), (Ids{302, 301}));
    EXPECT_EQ(chosen(combo(w, "CBSchnitt")), -1);
    AutoCompleteComboBoxModule::SetListIndexByItemData(combo(w, "CBGrobDatierung(0)"), 1001);
    QTest::keyClick(combo(w, "CBFndPhase"), Qt::Key_Delete);
    QTest::keyClick(combo(w, "CBGrobDatierung(0)"), Qt::Key_Delete);
    // Choosing a feature and a dating and emptying two combos would mark a stored group. While one
    // is being added, neither the mark nor Save may react.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(saveEnabled(w));
}

TEST_P(FindTicketContext, TypeAheadDeleteEnterAndScrollingMarkTheTicket)
{
    scheme(1);
    rights({2});
    storedGroup("FndBfnNr, FndDatierungVon, FndDatierungBis", "101, 1001, 1002");
    frmFndGruppen *w = openWindow();
    QComboBox *feature = combo(w, "CBBfnNr");
    // The combo shows B1. With the text selected the first key replaces it; otherwise the typed
    // letters would be added to it.
    feature->lineEdit()->selectAll();
    // Typing completes to B2 and runs the feature's follow-up.
    QTest::keyClicks(feature, u("b2"));
    EXPECT_EQ(feature->currentText(), u("B2"));
    EXPECT_EQ(chosen(feature), 102);
    EXPECT_EQ(idsOf(combo(w, "CBSchnitt")), Ids{});
    EXPECT_TRUE(w->contentChanged);
    // A text that begins no entry cannot be typed.
    QTest::keyClick(feature, Qt::Key_X);
    EXPECT_EQ(feature->currentText(), u("B2"));

    // A locked combo keeps its value.
    w->lockFields(true);
    QTest::keyClick(feature, Qt::Key_Delete);
    EXPECT_EQ(chosen(feature), 102);
    // Unlocked again, because the Delete key and the combo actions below need combos that take
    // input.
    w->lockFields(false);

    // Delete empties only its own dating.
    QTest::keyClick(combo(w, "CBGrobDatierung(0)"), Qt::Key_Delete);
    EXPECT_EQ(chosen(combo(w, "CBGrobDatierung(0)")), -1);
    EXPECT_EQ(chosen(combo(w, "CBGrobDatierung(1)")), 1002);
    ctl<QPushButton>(w, "btnSpeichern")->click();
    // The comparison in SQL is strict: NULL = 0 is not true, so the emptied dating must have been
    // stored as a real 0 for the row to count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndBfnNr = 102 AND FndDatierungVon = 0 "
                    "AND FndDatierungBis = 1002"),
              1);

    struct Case
    {
        const char *combo;
        void (*act)(QComboBox *);
    } marks[] = {
        {"CBFndPhase", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Return); }},
        {"CBFlaeche", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Enter); }},
        {"CBGrobDatierung(1)", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Return); }},
        {"CBFndKomplex",
         [](QComboBox *c) {
             // triggerAction reports the action even when the slider cannot move, so the list
             // needs neither to be open nor long enough to scroll.
             c->view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
    };
    for (const Case &m : marks) {
        // Mark and button are reset by hand. Otherwise the first action's mark would let the later
        // cases pass without doing anything.
        w->contentChanged = false;
        ctl<QPushButton>(w, "btnSpeichern")->setEnabled(false);
        m.act(combo(w, m.combo));
        EXPECT_TRUE(w->contentChanged) << m.combo;
        EXPECT_TRUE(saveEnabled(w)) << m.combo;
    }
}

TEST_P(FindTicketContext, NarrowDatingCombosShowTheBeginningOfALongEntry)
{
    auswahl(1005, "Römische Kaiserzeit bis Völkerwanderungszeit", 1);
    storedGroup("FndDatierungVon, FndDatierungBis", "1005, 1001");
    frmFndGruppen *w = openWindow();
    QComboBox *from = combo(w, "CBGrobDatierung(0)");
    ASSERT_EQ(chosen(from), 1005);
    // The cursor check means something only if the text does not fit. A line edit scrolls to keep
    // its cursor visible, so position 0 is what shows the beginning.
    ASSERT_GT(from->fontMetrics().horizontalAdvance(from->currentText()),
              from->lineEdit()->width());
    EXPECT_EQ(from->lineEdit()->cursorPosition(), 0);
    // Chosen from the open list while the combo has the focus: the text
    // shows from its beginning once the focus leaves.
    from->setFocus();
    QComboBox *to = combo(w, "CBGrobDatierung(1)");
    to->setFocus();
    // Choosing the current entry again would change nothing, so the way to 1005 goes through 1001.
    from->setCurrentIndex(from->findData(1001));
    from->setCurrentIndex(from->findData(1005));
    EXPECT_EQ(from->lineEdit()->cursorPosition(), 0);
}

// A TEST_P body runs once for each value given here, so the tests above run against SQLite and
// PostgreSQL unless the base set-up skips one.
INSTANTIATE_TEST_SUITE_P(Backends, FindTicketContext,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
