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
    // 0 is what shownFeatureId returns when there is no stored feature, so callers can pass its
    // result on unchecked.
    if (bfnID == 0)
        return;
    mHelper::ValueTable headers;
    // The bounds are inclusive: three columns give rows 0 to 2, with the header in column 0 and
    // the width in column 1.
    headers.resize(0, int(columns.size()) - 1, 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).header);
        headers.at(i, 1) = FieldValue(columns.at(i).width);
    }
    // The id is the single bound value, so sql must contain exactly one question mark. The callers
    // list their columns in the order of the SELECT and end with an unnamed one of width 0.
    Navigation::fillListWithRsOH(Navigation::executeSQL(sql, QVariantList{bfnID}), list, headers, 0,
                                 QStringLiteral("Neu..."), false, true, false, 0, true, true);
    // Qt keeps the current item apart from the selection, so both are reset.
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

// Returns 0 without a current row and also while a record is being added, which makes the list
// fillers skip their query.
qint32 frmBfn::shownFeatureId() const
{
    if (!hasRow(rs) || isAdding())
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("BfnID")));
}

// Splits the list width into eighths; the id column gets a width of 1. For 8000 twips w is 1000
// and the result is 1, 2000, 1000, 1000, 2000, 2000. The order must match the columns of
// AngabeListFuellen.
QList<qint32> frmBfn::angabeWidths(qint32 listWidthTwips)
{
    const qint32 w = qint32(std::nearbyint(listWidthTwips / 8.0));
    return {1, 2 * w, w, w, 2 * w, 2 * w};
}

void frmBfn::AngabeListFuellen()
{
    const QList<qint32> widths = angabeWidths(Twips::fromPixels(LVBefAngabe->width()));
    fillReport(LVBefAngabe,
               QStringLiteral(
                   "SELECT tbBefAngabe.BfnAngabeID, tbAuswahl.AuswahlKategorie, tbBefAngabe.Wert "
                   "& ' m' AS #[M]#, tbBefAngabe.Hoehe & ' m' AS #[H]#, tbBefAngabe.xKoord, "
                   "tbBefAngabe.yKoord FROM tbBefund, tbBefAngabe, tbAuswahl WHERE tbBefund.BfnID "
                   "= tbBefAngabe.BfnID AND tbBefAngabe.BefAngabe = tbAuswahl.AuswahlID AND "
                   "tbBefAngabe.BfnID = ? ORDER BY tbAuswahl.Sortierung, AuswahlKategorie"),
               shownFeatureId(),
               {{QStringLiteral("ID"), widths.at(0)},
                {QStringLiteral("Angabe"), widths.at(1)},
                {QString::fromUtf8("Maß"), widths.at(2)},
                {QString::fromUtf8("Höhe"), widths.at(3)},
                {QStringLiteral("X"), widths.at(4)},
                {QStringLiteral("Y"), widths.at(5)},
                {QString(), 0}});
}

// Adjusts the widths to the present size of the list without querying again. A list that does not
// have six columns is left alone.
void frmBfn::fitAngabeColumns()
{
    // The list is filled at the width it had then, often before the window
    // took its size; the last column takes the rest by itself.
    if (LVBefAngabe->columnCount() != 6)
        return;
    const QList<qint32> widths = angabeWidths(Twips::fromPixels(LVBefAngabe->width()));
    // Column 0, the id, keeps its width, and the loop stops before column 5, the last one.
    for (int c = 1; c < 5; ++c)
        LVBefAngabe->setColumnWidth(c, Twips::toPixels(widths.at(c)));
}

// Phases are reached through the link table tbBfnBauBezug, so one feature can show several. The id
// closes the sort order and keeps phases with equal sort keys in a fixed sequence.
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

// Works like the phase list, with tbBfnKomplexzuordnung as the link table. The column headed
// "Bezeichnung" shows BfnKomplexNr.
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
