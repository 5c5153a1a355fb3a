// The sources linked to the find group (ticket) or single find shown.
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

// Loads the sources linked to the shown record into the list of the current mode. The mode settles
// three things, the list, the record's id and the link category, and one query then serves both
// lists. Afterwards the user's own sort order is restored and nothing is left selected.
void frmFndGruppen::fillQuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellen()"));
    ListView *list = nullptr;
    FieldValue id;
    int category = 0;
    if (m_fndModus == QLatin1String("Zettel")) {
        list = LVQuellenGrp;
        // Without a current row the id stays empty and the query below is skipped.
        if (rs.isOpen() && !rs.isBOF() && !rs.isEOF())
            id = rs.field(QStringLiteral("FndGrpID"));
        // Ticket and single find links share tbQuellenBezug, so the category tells ticket 5 from
        // find 5.
        category = 392;
    } else if (m_fndModus == QLatin1String("Auswertung") ||
               m_fndModus == QLatin1String("Restaurierung")) {
        list = LVQuellen;
        if (oRsFnd.isOpen() && !oRsFnd.isBOF() && !oRsFnd.isEOF())
            id = oRsFnd.field(QStringLiteral("FndID"));
        category = 395;
    } else {
        return;
    }
    scope.step([&] {
        if (!Navigation::isEmptyValue(id, false) && Module1::nzLong(id) != 0) {
            Recordset sources = Navigation::executeSQL(
                QStringLiteral(
                    "SELECT tbQuelle.QuelleID, tbQuelle.BezName, "
                    "tbAuswahl.AuswahlKategorie From tbQuelle, tbQuellenBezug, tbAuswahl "
                    "WHERE tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND "
                    "tbQuellenBezug.BezugID = ? AND tbAuswahl.AuswahlID = "
                    "tbQuelle.QuellenkatID AND QuellenBezugKategorie = ? ORDER BY "
                    "tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName"),
                QVariantList{Module1::nzLong(id), category});
            const int half = Twips::fromPixels(list->width()) / 2;
            mHelper::ValueTable headers;
            headers.resize(0, 3, 0, 1);
            headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
            // One unit wide, so practically unseen, but the column must stay first:
            // openSelectedSource reads the source's id from column 0.
            headers.at(0, 1) = FieldValue(1);
            headers.at(1, 0) = FieldValue(QStringLiteral("Quelle"));
            headers.at(1, 1) = FieldValue(half);
            headers.at(2, 0) = FieldValue(QStringLiteral("Kategorie"));
            headers.at(2, 1) = FieldValue(half);
            Navigation::fillListWithRsOH(sources, list, headers, 0, QString(), false, false, false,
                                         0, true, true);
            // Must follow the fill, as it reorders the rows present; until a header was clicked
            // the query's order stands.
            keepSourceSort(list);
        }
        // Opening goes by the selection, so no source counts as chosen before the user picks one.
        if (list->topLevelItemCount() > 0)
            list->clearSelection();
    });
}
