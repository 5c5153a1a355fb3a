// The single-find tab's classification cascade and the check lists of the
// single-find and museum-object tabs in the window, on both database kinds:
// the lists each choice leaves, the ticks kept in keyed collections across
// refills, their criteria lines, and the live count they give.
#include "search/tests/SearchPickListsFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace {

// Lookup entries of the classification: id, kind, parent (0 top level), text.
struct DetailEntry
{
    // The insert loop in SetUp writes id to AuswahlID, kind to AuswahlTypNr and parent to
    // AuswahlNr. A parent of 0 becomes Null, so {8000, 800, 0, "Klima"} has no AuswahlNr.
    int id, kind, parent;
    const char *text;
};
// The id is also written as Sortierung, and the tests expect rows in ascending id, so the number
// given to a new entry decides where it belongs in the expected lists. An entry that is itself the
// parent of others, such as 4010, is offered as a sub-property. A leaf such as 4020 becomes a row
// of the check list.
const DetailEntry kDetailEntries[] = {
    // sub-materials of Eisen (10521); 105213 is kept out of the list
    {105211, 121, 10521, "Schmiedeeisen"},
    {105212, 121, 10521, "Gusseisen"},
    {105213, 900, 10521, "Sinter"},
    // sub-forms of Messer (3001)
    {3010, 300, 3001, "Klinge"},
    {3011, 300, 3001, "Griff"},
    {3012, 300, 3001, "Spitze"},
    // details of Verzierung (4001): Technik has details of its own
    {4010, 400, 4001, "Technik"},
    {4011, 400, 4010, "Tauschierung"},
    {4012, 400, 4010, "Ritzung"},
    {4020, 400, 4001, "Punzen"},
    {4021, 400, 4001, "Niello"},
    {4022, 400, 4001, "Email"},
    // restoration details of Reinigung (7000) and its sub-step Trocken (7002)
    {7020, 720, 7000, "Bürste"},
    {7021, 720, 7000, "Pinsel"},
    {7030, 720, 7002, "Staub"},
    // loan requirements: group Klima, its entries, their requirements
    {8000, 800, 0, "Klima"},
    {8010, 810, 8000, "Leihgabe"},
    {8011, 810, 8000, "Transport"},
    {8200, 820, 8010, "trocken"},
    {8201, 820, 8010, "kühl"},
    {8202, 820, 8011, "Kiste"},
};
// Definition rows: entry, Material1, Material3.
const int kDetailDefs[][3] = {{3010, 0, 1}, {3011, 1, 0}, {3012, 0, 0}, {4010, 1, 1},
                              {4011, 0, 1}, {4012, 1, 0}, {4020, 0, 1}, {4021, 1, 0},
                              {4022, 0, 1}};

// Run one by one at the end of SetUp. Each of the two near misses fails exactly one criterion of
// the session test: 105 lacks detail 4022 and 106 has main material 10522. Leaving out the 4022
// condition would find 104 and 105, and leaving out the main material would find 104 and 106, so
// either slip turns the expected 1 into 2.
const char *const kDetailRows[] = {
    // Three iron finds: 104 has both details and the step, 105 one detail,
    // 106 both details but another main material.
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, Sort1) "
    "VALUES (104, 'E5', 10, 120, 10521, 5)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, Sort1) "
    "VALUES (105, 'E6', 10, 120, 10521, 6)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, Sort1) "
    "VALUES (106, 'E7', 11, 120, 10522, 7)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (104, 4001, 4020)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (104, 4001, 4022)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (105, 4001, 4020)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (106, 4001, 4020)",
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (106, 4001, 4022)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (104, 7000, 7020)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (105, 7000, 7020)",
    "INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) "
    "VALUES (106, 7000, 7020)",
    "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (120, 'Metall')",
    // Gewicht has no unit.
    "UPDATE tbFndMasseDef SET Einheit = Null WHERE DefBezeichnung = 3502",
    // Exhibitions and loans: object 300 lent to Zeitreise with both
    // requirements, 301 with one of them, 302 with both to Alltag.
    "INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung) VALUES (1, 'Zeitreise')",
    "INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung) VALUES (2, 'Alltag')",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID) "
    "VALUES (1, 300, 1)",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID) "
    "VALUES (2, 301, 1)",
    "INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, MusAusleihe_AusstellungID) "
    "VALUES (3, 302, 2)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (8200, 1, 8010)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (8201, 1, 8010)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (8200, 2, 8010)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (8200, 3, 8010)",
    "INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
    "MusAnforderung_AuswahlNr) VALUES (8201, 3, 8010)",
};

// Tests open a window with open(kind), operate it through the helpers by control name, then
// compare three views of the same choice: the rows shown, the keyed collections behind them and
// the criteria lines made from them. The helpers are static and keep nothing, so a test may use
// them with any window it holds.
class SearchDetailsWindow : public SearchPickListsFixture
{
protected:
    // The base fixture comes first because the rows added here refer to parents and tables it does
    // not create itself, such as 10521 and tbFndMasseDef. Tables come before rows.
    void SetUp() override
    {
        SearchPickListsFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here. Without this the inserts would run against a database that is not
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<Schema::Table> tables;
        // The result of Schema::table is dereferenced at once, so each name must be known to the
        // schema. The loan and requirement rows of kDetailRows need the first two tables.
        for (const char *name : {"tbMusAusleihe", "tbMusAnforderung", "tbMusAnforderungTxt"})
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        // %1 stands twice in the statement, so one arg(e.id) fills both AuswahlID and Sortierung.
        // The text goes in last, after the numbers have taken their places.
        for (const DetailEntry &e : kDetailEntries)
            exec(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                                "AuswahlKategorie, UFG, MA, NZ) VALUES (%1, %2, %3, %1, '%4', 1, 1, 1)")
                     .arg(e.id)
                     .arg(e.kind)
                     .arg(e.parent ? QString::number(e.parent) : QStringLiteral("Null"))
                     .arg(QString::fromUtf8(e.text)));
        // The nine definitions take the ids 100 to 108, which must not be in use by definitions
        // already stored.
        int n = 100;
        // Material2 is fixed at 0. For {3010, 0, 1} the row gets Material1 = 0, Material2 = 0,
        // Material3 = 1, which makes Klinge a sub-form for Metall.
        for (const auto &d : kDetailDefs)
            exec(QStringLiteral("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                                "Material3) VALUES (%1, %2, %3, 0, %4)")
                     .arg(n++)
                     .arg(d[0])
                     .arg(d[1])
                     .arg(d[2]));
        // The order inside the array counts as well: finds stand before their details, and loans
        // before the requirements that name them. The UPDATE takes the unit from measure 3502,
        // which the measures test relies on.
        for (const char *row : kDetailRows)
            exec(QString::fromUtf8(row));
    }
    static DataCombo *dc(const frmSucheGlobal &w, const char *name) { return ctl<DataCombo>(w, name); }
    static QStringList values(const frmSucheGlobal &w, const char *name)
    {
        return comboValues(w, name);
    }
    static ListView *lv(const frmSucheGlobal &w, const char *name) { return ctl<ListView>(w, name); }
    // The row ids of a check list, a ticked one marked with "*".
    static QStringList rows(const frmSucheGlobal &w, const char *name)
    {
        // Column 0 holds the id, so a ticked row 4020 comes out as "4020*" and an unticked one as
        // "4020". One comparison thus checks the content, the order and the ticks.
        QStringList out;
        ListView *list = lv(w, name);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *r = list->topLevelItem(i);
            out << r->text(0) + (r->checkState(0) == Qt::Checked ? u("*") : QString());
        }
        return out;
    }
    // Ticks or unticks the row as the user does.
    static void tick(const frmSucheGlobal &w, const char *name, const char *id, bool on = true)
    {
        ListView *list = lv(w, name);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            // Changing the check state makes the list report the change, which can run the
            // window's handler. The return right after it keeps the loop from walking on through a
            // list that the handler may have altered.
            if (list->topLevelItem(i)->text(0) == u(id)) {
                list->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        }
        // A missing row is reported as a failure. Otherwise a test that expects nothing to change
        // would pass without having ticked anything.
        ADD_FAILURE() << "no row " << id << " in " << name;
    }
    // "key=item" of each entry.
    static QStringList entries(const frmSucheGlobal &w, const char *collection)
    {
        QStringList out;
        // In an entry, first is the item and second the key, so the text is put together in
        // reverse. A detail ticked by id reads "4020=4020", one ticked by name "4021=Niello". A
        // collection name the window does not hold gives an empty list, not an error.
        for (const CollectionKEY::Entry &e : w.collections.value(u(collection)))
            out << e.second + u("=") + e.first.toString();
        return out;
    }
    static void clickMaterial(const frmSucheGlobal &w, int i)
    {
        // Builds the control name from the index, as in "chkMaterial(2)". click() is used because
        // it toggles the box and emits clicked as a mouse click does, while setChecked would leave
        // clicked out.
        ctl<QCheckBox>(w, SearchFormState::indexed(u("chkMaterial"), i).toUtf8().constData())->click();
    }
    static QStringList critLines(const frmSucheGlobal &w)
    {
        // CritText can be longer than the number of valid lines, so it is cut at CritCount.
        // Comparing the whole list would bring in slots that hold no criterion.
        return w.criteria.CritText.mid(0, w.criteria.CritCount);
    }
};

// Walks one window through box 1, box 2 and box 2 again. The lists are read after each step, since
// a choice must replace the narrowing of the one before and not add to it.
TEST_P(SearchDetailsWindow, MaterialBoxesActAsOneChoiceAndNarrowTheLists)
{
    auto w = open(3);
    clickMaterial(*w, 1);
    EXPECT_EQ(w->MaterialKlasse, 110);
    clickMaterial(*w, 2);
    // Material 120 is the class that kDetailRows names Metall. Box 1 must lose its tick here,
    // although these are check boxes and Qt does not make them exclusive by itself.
    EXPECT_EQ(w->MaterialKlasse, 120);
    EXPECT_FALSE(ctl<QCheckBox>(*w, "chkMaterial(1)")->isChecked());
    EXPECT_EQ(values(*w, "DCGattung(0)"), (QStringList{u("0"), u("10521"), u("10522")}));
    EXPECT_EQ(values(*w, "DCDetailAuswahl(0)"), QStringList{u("4001")});
    // The sub-materials leave out kind 900.
    dc(*w, "DCGattung(0)")->pickText(u("Eisen"));
    EXPECT_EQ(values(*w, "DCGattung(1)"), (QStringList{u("105211"), u("105212")}));
    // Sub-forms for Metall: only those flagged Material3.
    dc(*w, "DCForm(0)")->pickText(u("Messer"));
    // All three sub-forms of Messer have a definition, but only 3010 has Material3 = 1. 3011 is
    // flagged for Material1 and 3012 for neither.
    EXPECT_EQ(values(*w, "DCForm(1)"), QStringList{u("3010")});
    // A re-click unchecks: no material, all sub-forms.
    clickMaterial(*w, 2);
    EXPECT_EQ(w->MaterialKlasse, 0);
    // The re-click must not hand the choice to a neighbour: all six boxes are off and the material
    // pages are back on the first one.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(ctl<QCheckBox>(*w, SearchFormState::indexed(u("chkMaterial"), i).toUtf8().constData())->isChecked());
    EXPECT_EQ(ctl<QTabWidget>(*w, "SSTabMat")->currentIndex(), 0);
    // The form is picked again so that its sub-forms are filled without a material. The flags then
    // play no part, and even 3012, which has none set, is listed.
    dc(*w, "DCForm(0)")->pickText(u("Messer"));
    EXPECT_EQ(values(*w, "DCForm(1)"), (QStringList{u("3010"), u("3011"), u("3012")}));
}

TEST_P(SearchDetailsWindow, PropertyListsOnlyEntriesWithChildrenAndItsLeavesAsDetails)
{
    auto w = open(3);
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    // The children of 4001 are split in two: 4010 has children of its own and goes to the
    // sub-property box, while the leaves 4020 to 4022 become rows of LVDetail.
    EXPECT_EQ(values(*w, "DCDetailAuswahl(1)"), QStringList{u("4010")});
    EXPECT_EQ(rows(*w, "LVDetail"), (QStringList{u("4020"), u("4021"), u("4022")}));
    EXPECT_EQ(lv(*w, "LVDetail")->headerItem()->text(1), u("  "));
    dc(*w, "DCDetailAuswahl(1)")->pickText(u("Technik"));
    // Choosing the sub-property replaces the leaves of Verzierung with those of Technik; the two
    // sets are not merged.
    EXPECT_EQ(rows(*w, "LVDetail"), (QStringList{u("4011"), u("4012")}));
    // A typed property that names none empties the sub-properties and details.
    dc(*w, "DCDetailAuswahl(0)")->setText(u("Verz"));
    EXPECT_TRUE(values(*w, "DCDetailAuswahl(1)").isEmpty());
    EXPECT_TRUE(rows(*w, "LVDetail").isEmpty());
    // With Metall only the details flagged for it.
    clickMaterial(*w, 2);
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    // 4021 drops out because its definition has Material1 = 1 and Material3 = 0, whereas 4020 and
    // 4022 are flagged in Material3.
    EXPECT_EQ(rows(*w, "LVDetail"), (QStringList{u("4020"), u("4022")}));
}

TEST_P(SearchDetailsWindow, UsageKindFillsFormsOrFunctionsWithoutACount)
{
    auto w = open(3);
    auto *usage = ctl<QComboBox>(*w, "cbNutzung");
    EXPECT_EQ(usage->count(), 3);
    // The counter is read before the first change and compared after three of them. Choosing a
    // usage kind merely fills the next box and sets no criterion, so no new count may be started.
    const int updates = w->criteriaUpdates();
    usage->setCurrentIndex(1);
    EXPECT_EQ(values(*w, "DCDetailAuswahl(2)"), (QStringList{u("3000"), u("3001"), u("3002")}));
    usage->setCurrentIndex(2);
    EXPECT_EQ(values(*w, "DCDetailAuswahl(2)"), (QStringList{u("2500"), u("2501")}));
    usage->setCurrentIndex(0);
    // Index 0 stands for no usage kind and must empty the box, not leave the functions of the
    // previous choice in it.
    EXPECT_TRUE(values(*w, "DCDetailAuswahl(2)").isEmpty());
    EXPECT_EQ(w->criteriaUpdates(), updates);
    // A form and its sub-forms; the chosen form's own line has two blanks.
    usage->setCurrentIndex(1);
    dc(*w, "DCDetailAuswahl(2)")->pickText(u("Messer"));
    // The list starts with the chosen form itself, 3001, followed by its sub-forms, so a search
    // can ask for the form as such.
    EXPECT_EQ(rows(*w, "LVFunktion"), (QStringList{u("3001"), u("3010"), u("3011"), u("3012")}));
    tick(*w, "LVFunktion", "3001");
    tick(*w, "LVFunktion", "3010");
    // The lines are built as "Form", a blank, the parent form, " - " and the entry. For the form's
    // own row the parent is empty, which leaves the two blanks in "Form  - Messer".
    EXPECT_EQ(entries(*w, "colDetailText"),
              (QStringList{u("3001=Einzelfund - Form  - Messer"), u("3010=Einzelfund - Form Messer - Klinge")}));
}

TEST_P(SearchDetailsWindow, TicksAreKeptAcrossRefillsWithoutRunningTheirHandler)
{
    auto w = open(3);
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    // Opening the window and picking a property may already have run the handler, so the test
    // works with the difference from this value.
    const int runs = w->tickRuns();
    tick(*w, "LVDetail", "4020");
    EXPECT_EQ(w->tickRuns(), runs + 1);
    // A tick makes two entries under the same key, the row id: the value to search for in
    // colDetails and the readable line in colDetailText. Both must be added and removed together.
    EXPECT_EQ(entries(*w, "colDetails"), QStringList{u("4020=4020")});
    EXPECT_EQ(entries(*w, "colDetailText"), QStringList{u("4020=Einzelfund - Verzierung - Punzen")});
    EXPECT_TRUE(critLines(*w).contains(u("Einzelfund - Verzierung - Punzen")));
    // Another property and back: the row is ticked again, by no handler.
    dc(*w, "DCDetailAuswahl(1)")->pickText(u("Technik"));
    // The list is refilled for two other choices in between, so the tick on 4020 can come back
    // only from the keyed collection, not from the old row.
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Rand"));
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    EXPECT_EQ(rows(*w, "LVDetail"), (QStringList{u("4020*"), u("4021"), u("4022")}));
    // Restoring a tick sets the check state from code. If that ran the handler, the entry would be
    // added a second time; the unchanged counter and the single criteria line rule this out.
    EXPECT_EQ(w->tickRuns(), runs + 1);
    EXPECT_EQ(critLines(*w).count(u("Einzelfund - Verzierung - Punzen")), 1);
    // Tick and untick: both collections as before, the line gone.
    tick(*w, "LVDetail", "4022");
    // Unticking removes by key, so the entry of 4020, which was ticked earlier, must survive.
    tick(*w, "LVDetail", "4022", false);
    EXPECT_EQ(entries(*w, "colDetails"), QStringList{u("4020=4020")});
    EXPECT_EQ(entries(*w, "colDetailText"), QStringList{u("4020=Einzelfund - Verzierung - Punzen")});
    // With a sub-property the line names it.
    dc(*w, "DCDetailAuswahl(1)")->pickText(u("Technik"));
    tick(*w, "LVDetail", "4011");
    // last() is the entry just added, because a new entry is put behind the older ones. The line
    // now has one more part, the sub-property Technik.
    EXPECT_EQ(entries(*w, "colDetailText").last(), u("4011=Einzelfund - Verzierung - Technik - Tauschierung"));
}

TEST_P(SearchDetailsWindow, ADetailTickedByNameKeepsItsTextAndIsHarmlessTwice)
{
    auto w = open(3);
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    // With this box on, a tick stores the name of the detail in place of its id: the key stays
    // 4021, but the item becomes "Niello".
    ctl<QCheckBox>(*w, "chkUebergreifend")->setChecked(true);
    tick(*w, "LVDetail", "4021");
    EXPECT_EQ(entries(*w, "colDetails"), QStringList{u("4021=Niello")});
    const SearchFormState s = w->formState();
    // A fatal check, because first() on an empty list in the lines below would be undefined.
    ASSERT_EQ(s.keyedList(u("colDetails")).size(), 1);
    EXPECT_TRUE(s.keyedList(u("colDetails")).first().byName);
    EXPECT_EQ(s.keyedList(u("colFndEigen")).first().item, u("Einzelfund - Verzierung - Niello"));
    // After a refill the row is not shown ticked; ticking it again and
    // unticking a row without entry change nothing.
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Rand"));
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    EXPECT_EQ(rows(*w, "LVDetail"), (QStringList{u("4020"), u("4021"), u("4022")}));
    // The row looks unticked although its entry exists, so this tick reaches the handler with a
    // key that is already there. It must not add a second entry or change the first.
    tick(*w, "LVDetail", "4021");
    tick(*w, "LVDetail", "4020", false);
    EXPECT_EQ(entries(*w, "colDetails"), QStringList{u("4021=Niello")});
    EXPECT_EQ(entries(*w, "colDetailText").size(), 1);
    // A material change drops every detail, whatever way it was ticked.
    ctl<QCheckBox>(*w, "chkUebergreifend")->setChecked(false);
    tick(*w, "LVDetail", "4020");
    // One detail was ticked by name and one by id, so both kinds are in the collections when the
    // material changes.
    clickMaterial(*w, 0);
    EXPECT_TRUE(entries(*w, "colDetails").isEmpty());
    EXPECT_TRUE(entries(*w, "colDetailText").isEmpty());
    // The lines are joined so that the word is looked for inside each of them; contains on the
    // list itself would compare whole lines.
    EXPECT_FALSE(critLines(*w).join(u("|")).contains(u("Verzierung")));
}

TEST_P(SearchDetailsWindow, RestorationStepsAndMeasures)
{
    auto w = open(3);
    dc(*w, "DCEigensHaupt")->pickText(u("Reinigung"));
    EXPECT_EQ(values(*w, "DCEigensUnter"), QStringList{u("7002")});
    // The same split as for properties: 7002 has a child and becomes a sub-step, while 7020 and
    // 7021 are leaves of the main step.
    EXPECT_EQ(rows(*w, "LV_Rest"), (QStringList{u("7020"), u("7021")}));
    tick(*w, "LV_Rest", "7021");
    EXPECT_EQ(entries(*w, "colRestText"), QStringList{u("7021=Einzelfund - Restaurierung - Reinigung - Pinsel")});
    dc(*w, "DCEigensUnter")->pickText(u("Trocken"));
    // The list now shows the children of 7002 alone. Pinsel, ticked under the main step, is out of
    // sight but keeps its entry, as the check of colRestBearb further down shows.
    EXPECT_EQ(rows(*w, "LV_Rest"), QStringList{u("7030")});
    tick(*w, "LV_Rest", "7030");
    EXPECT_EQ(entries(*w, "colRestText").last(),
              u("7030=Einzelfund - Restaurierung - Reinigung - Trocken - Staub"));
    // A cleared sub-step empties the list, columns included.
    dc(*w, "DCEigensUnter")->setText(QString());
    EXPECT_EQ(lv(*w, "LV_Rest")->topLevelItemCount(), 0);
    EXPECT_EQ(lv(*w, "LV_Rest")->columnCount(), 0);
    // Emptying the list is not unticking: the ticks made under both steps remain and still count
    // as criteria.
    EXPECT_EQ(entries(*w, "colRestBearb"), (QStringList{u("7021=7021"), u("7030=7030")}));

    // Measures: a unit, "-" without one; a new measure empties its range.
    auto *von = ctl<QLineEdit>(*w, "txtMassVon(1)");
    dc(*w, "DCMasse(1)")->pickText(u("Länge"));
    EXPECT_EQ(ctl<QLabel>(*w, "lblEinheit(1)")->text(), u("cm"));
    // The 5 was meant in cm. Left in place after the change to Gewicht it would be searched as a
    // weight, so the new measure has to clear it.
    von->setText(u("5"));
    dc(*w, "DCMasse(1)")->pickText(u("Gewicht"));
    EXPECT_EQ(ctl<QLabel>(*w, "lblEinheit(1)")->text(), u("-"));
    EXPECT_TRUE(von->text().isEmpty());
    dc(*w, "DCMasse(1)")->setText(u("Gew"));
    // Three states of the label: a unit for a measure that has one, "-" for a measure without one,
    // and nothing when the typed text names no measure.
    EXPECT_TRUE(ctl<QLabel>(*w, "lblEinheit(1)")->text().isEmpty());
}

// The scripted session of a find archive: Metall, a main material, a
// property with two details, a working step with one detail.
TEST_P(SearchDetailsWindow, ClassificationSessionGivesItsTextAndTheIndependentCount)
{
    auto w = open(3);
    clickMaterial(*w, 2);
    dc(*w, "DCGattung(0)")->pickText(u("Eisen"));
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    tick(*w, "LVDetail", "4020");
    tick(*w, "LVDetail", "4022");
    dc(*w, "DCEigensHaupt")->pickText(u("Reinigung"));
    tick(*w, "LV_Rest", "7020");
    // Used only as the message of the comparison below, so that a failure shows the readable text
    // along with the lines.
    const QString text = ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText();
    const QString written = QString(testBuildDir() + u("/src/search/golden")) + u("/criteria_text.txt");
    // Opening a file for writing does not create its folder, so the path is made first.
    QDir().mkpath(QString(testBuildDir() + u("/src/search/golden")));
    QFile out(written);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Writes what this run produced into the build folder, before the comparison, so the file is
    // there for a diff when the comparison fails. The file is opened without text mode, which
    // keeps the line ends as plain "\n".
    out.write(critLines(*w).join(u("\n")).toUtf8() + "\n");
    out.close();
    QFile golden(testDataPath() + u("/criteria_text.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // A newline is added to the joined lines, so the stored file must end with exactly one.
    EXPECT_EQ(critLines(*w).join(u("\n")) + u("\n"), QString::fromUtf8(golden.readAll())) << text.toStdString();

    // Counts straight from the tables with its own statement, so an error in the conditions the
    // window builds cannot also slip into the expected value. Each detail needs its own EXISTS:
    // 4020 and 4022 are two rows of tbFundDetails, and no single row can carry both ids.
    const QString independent =
        u("SELECT COUNT(*) FROM tbEFund E WHERE E.FndMaterial = 120 AND E.FndMaterialHaupt = 10521 "
          "AND EXISTS (SELECT 1 FROM tbFundDetails D WHERE D.FndDetailFndID = E.FndID AND "
          "D.FndDetailAuswahlID = 4020) AND EXISTS (SELECT 1 FROM tbFundDetails D WHERE "
          "D.FndDetailFndID = E.FndID AND D.FndDetailAuswahlID = 4022) AND EXISTS (SELECT 1 FROM "
          "tbFundRestDetails R WHERE R.FndDetailFndID = E.FndID AND R.FndDetailAuswahlID = 7020)");
    QString expected = scalarRaw(independent).toString();
    // If shellIds gives an answer for the same statement, its first value takes the place of the
    // one read through the connection. Either way the result must be 1, which is find 104.
    const QStringList shell = shellIds(independent);
    if (!shell.isEmpty())
        expected = shell.first();
    EXPECT_EQ(expected, u("1"));
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Gefundene Datensätze: ") + expected);
}

// With SEDIMO_SHOT_DIR set, the classification pages and the museum tab
// are saved as details-<page>.png after a session.
TEST_P(SearchDetailsWindow, ClassificationAndMuseumPagesShowNoClippedCaption)
{
    // The find-spot mode shows the restoration page.
    Module1::setIsFndStMode(true);
    auto w = open(3);
    // The mode is global, so it is put back as soon as the window is open; a failure further down
    // then cannot leave it on for the next test. The page must stay visible afterwards, which the
    // next check asks for.
    Module1::setIsFndStMode(false);
    ASSERT_TRUE(ctl<QTabWidget>(*w, "SSTabMat")->isTabVisible(4));
    w->resize(CheckScreenSize);
    w->show();
    clickMaterial(*w, 2);
    dc(*w, "DCDetailAuswahl(0)")->pickText(u("Verzierung"));
    tick(*w, "LVDetail", "4020");
    ctl<QComboBox>(*w, "cbNutzung")->setCurrentIndex(1);
    dc(*w, "DCDetailAuswahl(2)")->pickText(u("Messer"));
    dc(*w, "DCEigensHaupt")->pickText(u("Reinigung"));
    tick(*w, "LV_Rest", "7020");
    dc(*w, "DCMasse(0)")->pickText(u("Länge"));
    ctl<QComboBox>(*w, "CBAnforderung_O")->setCurrentIndex(0);
    tick(*w, "LVAnforderungen_O", "8201");
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    const struct
    {
        // tab is the index in SSTabSK and page the one in SSTabMat. A page of -1 means that the
        // tab has no material pages and the inner tabs are left alone.
        int tab, page;
        const char *shot;
    } pages[] = {{3, 3, "details"}, {3, 4, "restoration"}, {3, 2, "measures"}, {5, -1, "museum"}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        ctl<QTabWidget>(*w, "SSTabSK")->setCurrentIndex(p.tab);
        if (p.page >= 0) {
            ctl<QTabWidget>(*w, "SSTabEFnd")->setCurrentIndex(1);
            ctl<QTabWidget>(*w, "SSTabMat")->setCurrentIndex(p.page);
        }
        // Lets the pending layout and paint events of the page just chosen run. Measured earlier,
        // the captions could still have the sizes from before the switch.
        QCoreApplication::processEvents();
        expectCaptionsFit(w.get());
        // Both database kinds would write the same file names, so the pictures are taken in the
        // run without PostgreSQL.
        if (!shots.isEmpty() && !isPostgres()) {
            EXPECT_TRUE(w->grab().save(QDir(shots).filePath(u("details-") + u(p.shot) + u(".png"))));
        }
    }
}

TEST_P(SearchDetailsWindow, MuseumTabListsExhibitionsAndKeepsRequirementTicks)
{
    auto w = open(5);
    auto *exhibitions = ctl<QComboBox>(*w, "CBAusstellungen_O");
    QStringList shown;
    for (int i = 0; i < exhibitions->count(); ++i)
        shown << exhibitions->itemText(i);
    // Sorted by name, not by id: Alltag has id 2 and still comes first. Index 1 below is therefore
    // Zeitreise.
    EXPECT_EQ(shown, (QStringList{u("Alltag"), u("Zeitreise")}));
    auto *req = ctl<QComboBox>(*w, "CBAnforderung_O");
    ASSERT_EQ(req->count(), 2);
    // An entry joins the group and its sub-entry, here 8000 and 8010. Group Klima has two such
    // sub-entries, hence the count of 2.
    EXPECT_EQ(req->itemText(0), u("Klima - Leihgabe"));
    // Group A, ticks, group B, back to A: A's ticks again.
    req->setCurrentIndex(0);
    EXPECT_EQ(rows(*w, "LVAnforderungen_O"), (QStringList{u("8200"), u("8201")}));
    tick(*w, "LVAnforderungen_O", "8200");
    tick(*w, "LVAnforderungen_O", "8201");
    req->setCurrentIndex(1);
    EXPECT_EQ(rows(*w, "LVAnforderungen_O"), QStringList{u("8202")});
    req->setCurrentIndex(0);
    EXPECT_EQ(rows(*w, "LVAnforderungen_O"), (QStringList{u("8200*"), u("8201*")}));
    // An exhibition: the object lent there with both requirements; the
    // requirement lines after the object lines.
    exhibitions->setCurrentIndex(1);
    EXPECT_EQ(critLines(*w), (QStringList{u("Objekt - Ausstellung: Zeitreise"),
                                         u("Objektanforderung - Klima - Leihgabe - trocken"),
                                         u("Objektanforderung - Klima - Leihgabe - kühl")}));
    // Object 300 alone fits: 301 went to the same exhibition with just one of the two
    // requirements, and 302 has both but was lent to Alltag.
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Gefundene Datensätze: 1"));
    // A typed text that names no exhibition chooses none.
    exhibitions->setEditText(u("Zeit"));
    w->updateCriteria();
    EXPECT_FALSE(critLines(*w).join(u("|")).contains(u("Ausstellung")));
    // Typed in full, the name counts as chosen again, so the search goes back to the one object
    // and adds it to the list.
    exhibitions->setEditText(u("Zeitreise"));
    w->cmdAddCrit_Click();
    ASSERT_EQ(lv(*w, "LVFndAnzeige")->topLevelItemCount(), 1);
    EXPECT_EQ(lv(*w, "LVFndAnzeige")->topLevelItem(0)->text(0), u("300"));
    // Backspace to an empty text clears the list, columns included.
    req->setEditText(u("K"));
    req->setEditText(QString());
    EXPECT_EQ(lv(*w, "LVAnforderungen_O")->topLevelItemCount(), 0);
    EXPECT_EQ(lv(*w, "LVAnforderungen_O")->columnCount(), 0);
    EXPECT_EQ(entries(*w, "colAnforderungen"), (QStringList{u("8200=8200"), u("8201=8201")}));
}

TEST_P(SearchDetailsWindow, MuseumTabIsSetUpOnlyWithTheRightAndItsTable)
{
    {
        // The window is opened for single finds, and the museum lists are filled all the same. The
        // braces close it before the right is deleted, so the next window is set up from the
        // changed table.
        auto w = open(3);
        EXPECT_EQ(ctl<QComboBox>(*w, "CBAusstellungen_O")->count(), 2);
    }
    exec(u("DELETE FROM tbUserRights WHERE UserRight = 28"));
    {
        auto w = open(3);
        EXPECT_EQ(ctl<QComboBox>(*w, "CBAusstellungen_O")->count(), 0);
        EXPECT_EQ(ctl<QComboBox>(*w, "CBAnforderung_O")->count(), 0);
        EXPECT_FALSE(ctl<QTabWidget>(*w, "SSTabSK")->isTabVisible(5));
    }
    // With the right but without the object table: no set-up either.
    exec(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (8, 28, 1)"));
    conn().execute(u("DROP TABLE tbMusObj"));
    // The table was dropped behind the back of the catalogue, which could otherwise still answer
    // that tbMusObj exists.
    conn().clearCatalogCache();
    auto w = open(3);
    EXPECT_EQ(ctl<QComboBox>(*w, "CBAusstellungen_O")->count(), 0);
    EXPECT_FALSE(ctl<QTabWidget>(*w, "SSTabSK")->isTabVisible(5));
}

TEST_P(SearchDetailsWindow, EnterInTheMuseumBoxesAndTheirCheckBoxesRecount)
{
    auto w = open(5);
    for (const char *box : {"txtBezeichnung_O", "txtAnforderung_O", "txtLeihnehmer_O", "txtFreitxt_O",
                            "txtVWert_O(0)", "txtVWert_O(1)"}) {
        SCOPED_TRACE(box);
        auto *t = ctl<QLineEdit>(*w, box);
        t->setText(u("1"));
        // Read after setText, so a count caused by filling the box would not be mistaken for one
        // caused by the key.
        const int before = w->criteriaUpdates();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &press);
        // Press and release are sent one by one to pin down the moment: nothing happens on the
        // press and exactly one recount on the release. Counting on both would run the search
        // twice for one key stroke.
        EXPECT_EQ(w->criteriaUpdates(), before) << "typing alone counts nothing";
        QCoreApplication::sendEvent(t, &release);
        EXPECT_EQ(w->criteriaUpdates(), before + 1);
        t->clear();
    }
    for (const char *box : {"chkWurdeVerliehen_O", "chkIstVerliehen_O", "chkExtern_O"}) {
        const int before = w->criteriaUpdates();
        ctl<QCheckBox>(*w, box)->click();
        EXPECT_EQ(w->criteriaUpdates(), before + 1) << box;
    }
}

// TEST_P bodies are just patterns until the suite is instantiated. This line must stand after the
// fixture and gives the tests their database kinds.
SEDIMO_DB_BACKENDS(SearchDetailsWindow);

} // namespace
