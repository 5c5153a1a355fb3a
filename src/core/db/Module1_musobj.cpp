/*
 * Reads a loan's requirements in one query that joins the lookup table tbAuswahl three times, and
 * hands the rows to the caller.
 */
#include "core/db/Module1_musobj.h"

#include "core/db/Navigation_sql.h"

namespace Module1 {

Recordset getMusAnforderungRs(qint32 loanId)
{
    // The requirement row names only the entry and the sub-section. The section is the
    // sub-section's parent (AuswahlNr), so the third join has to go through the second.
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahlHaupt.AuswahlKategorie & ' - ' & "
                       "tbAuswahlUnter.AuswahlKategorie AS Abschnitt, tbAuswahl.AuswahlID FROM "
                       "((tbMusAnforderung INNER JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
                       "tbMusAnforderung.MusAnforderung_AuswahlID) INNER JOIN tbAuswahl "
                       "tbAuswahlUnter ON tbAuswahlUnter.AuswahlID = "
                       "tbMusAnforderung.MusAnforderung_AuswahlNr) INNER JOIN tbAuswahl "
                       "tbAuswahlHaupt ON tbAuswahlHaupt.AuswahlID = tbAuswahlUnter.AuswahlNr "
                       "WHERE tbMusAnforderung.MusAnforderung_AusleihID = ? ORDER BY "
                       "tbAuswahlHaupt.Sortierung, tbAuswahlUnter.Sortierung, "
                       "tbAuswahl.Sortierung"),
        {loanId});
}

} // namespace Module1
