// The report lists beside the feature: its details, building phases
// and complexes, each headed by the "Neu..." row that leads to the dialog.
#include "frmBfn.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <cmath>

// Fills one list from a query on the feature id; a feature not yet stored
// leaves the list as it is. No row is selected afterwards.
void frmBfn::fillReport(ListView *list, const QString &sql, qint32 bfnID,
                        const QList<ReportColumn> &columns)
{
    if (bfnID == 0)
        return;
    mHelper::ValueTable headers;
    headers.resize(0, int(columns.size()) - 1, 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).header);
        headers.at(i, 1) = FieldValue(columns.at(i).width);
    }
    Navigation::fillListWithRsOH(Navigation::executeSQL(sql, QVariantList{bfnID}), list, headers, 0,
                                 QStringLiteral("Neu..."), false, true, false, 0, true, true);
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

qint32 frmBfn::shownFeatureId() const
{
    if (!hasRow(rs) || isAdding())
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("BfnID")));
}

void frmBfn::AngabeListFuellen()
{
    // Widths follow the list: an eighth of it, halves to the even neighbour.
    const qint32 w = qint32(std::nearbyint(Twips::fromPixels(LVBefAngabe->width()) / 8.0));
    fillReport(LVBefAngabe,
               QStringLiteral(
                   "SELECT tbBefAngabe.BfnAngabeID, tbAuswahl.AuswahlKategorie, tbBefAngabe.Wert "
                   "& ' m' AS #[M]#, tbBefAngabe.Hoehe & ' m' AS #[H]#, tbBefAngabe.xKoord, "
                   "tbBefAngabe.yKoord FROM tbBefund, tbBefAngabe, tbAuswahl WHERE tbBefund.BfnID "
                   "= tbBefAngabe.BfnID AND tbBefAngabe.BefAngabe = tbAuswahl.AuswahlID AND "
                   "tbBefAngabe.BfnID = ? ORDER BY tbAuswahl.Sortierung, AuswahlKategorie"),
               shownFeatureId(),
               {{QStringLiteral("ID"), 1},
                {QStringLiteral("Angabe"), 2 * w},
                {QString::fromUtf8("Maß"), w},
                {QString::fromUtf8("Höhe"), w},
                {QStringLiteral("X"), 2 * w},
                {QStringLiteral("Y"), 2 * w},
                {QString(), 0}});
}

void frmBfn::bauPhaseListFuellen()
{
    fillReport(LVBauPhase,
               QStringLiteral("SELECT tbBauphase.BauPhaseID, tbBauphase.Bezeichnung FROM "
                              "tbBefund, tbBfnBauBezug, tbBauphase WHERE tbBefund.BfnID = "
                              "tbBfnBauBezug.BfnID AND tbBfnBauBezug.BauPhaseID = "
                              "tbBauphase.BauPhaseID AND tbBfnBauBezug.BfnID = ? ORDER BY "
                              "tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
                              "tbBauphase.BauPhaseID"),
               shownFeatureId(),
               {{QStringLiteral("ID"), 1}, {QStringLiteral("Bezeichnung"), 2000}, {QString(), 0}});
}

void frmBfn::BfKompListFuellen()
{
    fillReport(LVBfnKomplex,
               QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM "
                              "tbBfnKomplexzuordnung, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID "
                              "= tbBfnKomplexzuordnung.BfnKomplexID AND "
                              "tbBfnKomplexzuordnung.BfnID = ? ORDER BY tbBfnKomplex.Sort1, "
                              "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID"),
               shownFeatureId(),
               {{QStringLiteral("ID"), 1}, {QStringLiteral("Bezeichnung"), 1800}, {QString(), 0}});
}
