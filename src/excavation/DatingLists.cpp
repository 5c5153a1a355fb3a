/*
 * Fills two dependent combo boxes from TbAuswahl and reads the pair back as a single id. A main
 * entry has Null in AuswahlNr, while a sub-entry holds the id of its main entry there, so the
 * second list can only be filled once the first has a choice. The ids are read back from the
 * items' data.
 */
#include "DatingLists.h"

#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"

#include <QComboBox>

namespace DatingLists {

void fillMain(QComboBox *combo)
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral(
                "SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND "
                "AuswahlNr IS NULL) ") +
            Module1::getZeitFilterSQL() +
            QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, "
                           "AuswahlKategorie ;")),
        combo, 1);
}

void fillSub(QComboBox *combo, qint32 mainID)
{
    // Cleared before the test for 0, so that no sub-entries of an earlier main entry stay behind.
    combo->clear();
    if (mainID == 0)
        return;
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl "
                                              "WHERE (AuswahlTypNr = 1 AND AuswahlNr = ? ") +
                                   Module1::getZeitFilterSQL() +
                                   QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, "
                                                  "AuswahlKategorie ;"),
                               QVariantList{mainID}),
        combo, 1);
}

qint32 value(const QComboBox *main, const QComboBox *sub)
{
    if (main->currentIndex() < 0)
        return 0;
    const qint32 m = main->currentData().toInt();
    if (m == 0)
        return 0;
    // Main entry 5 with sub-entry 12 gives 12; with nothing or 0 chosen in the second list it
    // gives 5.
    if (sub->currentIndex() >= 0 && sub->currentData().toInt() != 0)
        return sub->currentData().toInt();
    return m;
}

} // namespace DatingLists
