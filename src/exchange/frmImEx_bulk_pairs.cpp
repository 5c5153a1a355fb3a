#include "frmImEx_bulk.h"

// The bulk import of the two tables matched by a pair of key columns alone,
// without GUIDs or times of change: the object kinds of find spots, whose
// new pairs go straight into the table, and the drawing index, whose rows
// with a new pair go to the core's drawing merge.

namespace {

// Staging columns, row copy and the local pairs into T_Dst, then the staged
// rows whose pair the table has leave T_Src. localRefused: what becomes of
// a local row that T_Dst refuses (a pair the table holds twice).
void stagePairs(BulkRoutine &routine, Recordset &rows, const QStringList &keyColumns,
                BulkStaging::Refused localRefused)
{
    ErrPtnr::Scope &scope = routine.scope;
    BulkStaging &bulk = routine.bulk;
    const QStringList keys = bulk.schemaNames(keyColumns);
    scope.step([&] { bulk.stageColumns(rows, keys); });
    scope.step([&] {
        bulk.copyRows(rows, bulk.name("_Src"), bulk.stagedColumns(), BulkStaging::Refused::Skip,
                      true);
    });
    bool localRows = false;
    scope.step([&] {
        localRows =
            bulk.stageLocalRows(bulk.localColumns(keys, {}, true), keys, localRefused, false);
    });
    if (localRows && !bulk.left())
        scope.step([&] { bulk.dropKnownByKeys(keys); });
}

} // namespace

Recordset frmImEx::importFastTwoFields(Recordset &rows, const QString &stagingFile,
                                       const QString &table, const QStringList &keyColumns)
{
    const auto routine = BulkRoutine::start(table, stagingFile, "importFastTwoFields");
    if (!routine)
        return rows;
    // A pair the table holds twice counts once.
    stagePairs(*routine, rows, keyColumns, BulkStaging::Refused::Skip);
    return routine->bulk.finish(routine->tx, BulkStaging::Result::None);
}

Recordset frmImEx::importFastCAD(Recordset &rows, const QString &stagingFile, const QString &table,
                                 const QStringList &keyColumns)
{
    const auto routine = BulkRoutine::start(table, stagingFile, "importFastCAD");
    if (!routine)
        return rows;
    stagePairs(*routine, rows, keyColumns, BulkStaging::Refused::Report);
    return routine->bulk.finish(routine->tx, BulkStaging::Result::Staged);
}
