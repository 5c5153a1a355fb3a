// The detail, phase and complex lists of the feature window on both
// database kinds: the "Neu..." row first, rows in query order, values as
// the lists show them, and no row selected after a refill.
#include "FeatureListFixture.h"

namespace {

using FeatureReports = FeatureListFixture;

TEST_P(FeatureReports, ListsShowTheNewRowThenTheRecordsInSortOrder)
{
    // The ids run against Sort1, so a list ordered by id would show. Phase 83 would sort first but
    // is never linked to feature 202, so it must not appear.
    execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
              "Sort3) VALUES (81, 'Phase B', 40, 2, ' ', 0), (82, 'Phase A', 40, 1, ' ', 0), "
              "(83, 'nicht zugeordnet', 40, 0, ' ', 0)"));
    execRaw(u("INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 81), (202, 82)"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
              "Sort2, Sort3) VALUES (71, 'K 7', 40, 7, ' ', 0), (72, 'K 3', 40, 3, ' ', 0)"));
    execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 71), "
              "(202, 72)"));
    // Option 702 has the lower Sortierung, so detail 92, which uses it, must come before detail
    // 91.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, AuswahlKategorie, "
              "UFG, MA, NZ) VALUES (701, 7, 2, 'Tiefe', 1, 1, 1), (702, 7, 1, 'Breite', 1, 1, 1)"));
    // Each detail lacks one of its two values, so both value columns are checked for an empty
    // number.
    execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, Hoehe) VALUES "
              "(91, 202, 701, 1.5, NULL), (92, 202, 702, NULL, 2)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *phases = w->findChild<ListView *>(u("LVBauPhase"));
    auto *complexes = w->findChild<ListView *>(u("LVBfnKomplex"));
    auto *details = w->findChild<ListView *>(u("LVBefAngabe"));
    ASSERT_TRUE(phases && complexes && details);
    // rows() joins the cells of a row with "|", so the hidden id is compared together with the
    // visible text.
    EXPECT_EQ(rows(phases), QStringList({u("Neu...|Neu..."), u("82|Phase A"), u("81|Phase B")}));
    EXPECT_EQ(rows(complexes), QStringList({u("Neu...|Neu..."), u("72|K 3"), u("71|K 7")}));
    // The "Neu..." row plus two details. The count is asserted because the lines below reach into
    // rows 1 and 2 without checking them.
    ASSERT_EQ(details->topLevelItemCount(), 3);
    EXPECT_EQ(details->topLevelItem(1)->text(0), u("92"));
    EXPECT_EQ(details->topLevelItem(1)->text(1), u("Breite"));
    // A missing value still carries its unit.
    EXPECT_EQ(details->topLevelItem(1)->text(2), u(" m"));
    EXPECT_EQ(details->topLevelItem(2)->text(1), u("Tiefe"));
    EXPECT_EQ(details->topLevelItem(2)->text(3), u(" m"));
    for (ListView *list : {phases, complexes, details}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QTreeWidgetItem *neu = list->topLevelItem(0);
        EXPECT_EQ(neu->foreground(1).color(), QColor(0, 0, 128));
        EXPECT_TRUE(neu->font(1).bold());
        // A selection left over from filling would look like a choice made by the user.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        // The id column stays in the list to identify the record, but up to one pixel of width
        // counts as hidden.
        EXPECT_LE(list->columnWidth(0), 1);
    }
}

SEDIMO_DB_BACKENDS(FeatureReports);

} // namespace
