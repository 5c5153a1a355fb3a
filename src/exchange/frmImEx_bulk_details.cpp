// The fast import of the finds' properties, matched by their three key
// columns.
#include "frmImEx_bulk.h"

// The bulk import of the find properties and restoration steps: rows
// without an id of their own, matched by find, main entry and entry alone.
// A row's GUID says nothing here (the same property may arrive under a
// GUID of its own from another installation), so no GUID is compared and
// none is unique in the staging tables.

Recordset frmImEx::importFastFndEigen(Recordset &rows, const QString &stagingFile,
                                      const QString &table, const QStringList &keyColumns)
{
    const auto routine = BulkRoutine::start(table, stagingFile, "importFastFndEigen");
    if (!routine)
        return rows;
    ErrPtnr::Scope &scope = routine->scope;
    BulkStaging &bulk = routine->bulk;
    const QStringList keys = bulk.schemaNames(keyColumns);

    scope.step([&] { bulk.stageColumns(rows, keys, false); });
    scope.step([&] {
        bulk.copyRows(rows, bulk.name("_Src"), bulk.stagedColumns(), BulkStaging::Refused::Skip,
                      true);
    });
    // A property the table holds twice is named in the error dialog once per
    // second row; "continue" goes on with the first one.
    const QList<StagingDb::Column> dst =
        bulk.localColumns(keys, {QStringLiteral("mGUID"), QStringLiteral("LastChange")}, false);
    bool localRows = false;
    scope.step([&] { localRows = bulk.stageLocalRows(dst, keys, BulkStaging::Refused::Report); });
    if (!localRows || bulk.left())
        return bulk.finish(routine->tx);

    // Without a time of change on either side no row is newer.
    const bool time =
        bulk.staged(QStringLiteral("LastChange")) &&
        std::any_of(dst.cbegin(), dst.cend(), [](const StagingDb::Column &c) {
            return c.name.compare(QLatin1String("LastChange"), Qt::CaseInsensitive) == 0;
        });
    scope.step([&] {
        bulk.exec(QStringLiteral("CREATE TABLE ") + BulkStaging::q(bulk.name("_SrcUpd")) +
                  QStringLiteral(" AS SELECT S.* FROM ") + BulkStaging::q(bulk.name("_Src")) +
                  QStringLiteral(" S JOIN ") + BulkStaging::q(bulk.name("_Dst")) +
                  QStringLiteral(" D ON ") +
                  BulkStaging::keyCondition(keys, QStringLiteral("S"), QStringLiteral("D")) +
                  QStringLiteral(" WHERE ") +
                  (time ? BulkStaging::timeOf(QStringLiteral("S")) + QStringLiteral(" > ") +
                              BulkStaging::timeOf(QStringLiteral("D"))
                        : QStringLiteral("0")));
    });
    scope.step([&] { bulk.dropKnownByKeys(keys); });
    return bulk.finish(routine->tx);
}
