// The fast import of rows keyed by a pair of columns: the find-spot objects'
// new pairs inserted, the CAD rows with a new pair handed back to be merged.
#include "frmImEx_bulk.h"

// The bulk import of the two tables matched by a pair of key columns alone,
// without GUIDs or times of change: the object kinds of find spots, whose
// new pairs go straight into the table, and the drawing index, whose rows
// with a new pair go to the core's drawing merge.

namespace {

// Staging columns, row copy and the local pairs into T_Dst, then the staged
// rows whose pair the table has leave T_Src. localRefused: what becomes of
// a local row that T_Dst refuses (a pair the table holds twice). The first
// requiredKeys columns of the pair must hold a value; a row whose other pair
// column is Null is staged all the same and matches no pair.
void stagePairs(BulkRoutine &routine, Recordset &rows, const QStringList &keyColumns,
                BulkStaging::Refused localRefused, int requiredKeys)
{
    ErrPtnr::Scope &scope = routine.scope;
    BulkStaging &bulk = routine.bulk;
    const QStringList keys = bulk.schemaNames(keyColumns);
    const QStringList required = keys.mid(0, requiredKeys);
    const QStringList others = keys.mid(requiredKeys);
    scope.step([&] { bulk.stageColumns(rows, keys, true, others); });
    scope.step([&] {
        bulk.copyRows(rows, bulk.name("_Src"), bulk.stagedColumns(), BulkStaging::Refused::Skip,
                      true);
    });
    bool localRows = false;
    scope.step([&] {
        localRows = bulk.stageLocalRows(bulk.localColumns(required, others, true), keys,
                                        localRefused, false);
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
    stagePairs(*routine, rows, keyColumns, BulkStaging::Refused::Skip, int(keyColumns.size()));
    return routine->bulk.finish(routine->tx, BulkStaging::Result::None);
}

Recordset frmImEx::importFastCAD(Recordset &rows, const QString &stagingFile, const QString &table,
                                 const QStringList &keyColumns)
{
    const auto routine = BulkRoutine::start(table, stagingFile, "importFastCAD");
    if (!routine)
        return rows;
    // A drawing bound to no feature has its own id all the same: it is
    // staged and goes to the row merge, which knows it by its content.
    stagePairs(*routine, rows, keyColumns, BulkStaging::Refused::Report, 1);
    return routine->bulk.finish(routine->tx, BulkStaging::Result::Staged);
}
