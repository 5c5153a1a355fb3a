// Speed of the bulk import of exchange tables through the staging file:
//
//   bench_exchange_import [--benchmark_filter=...]
//
// <Kind>/TableOf10000NewRows: one exchange table of 10,000 features that
//   the database does not hold yet (besides 10,000 it holds) is staged,
//   matched and inserted by importFastDefault (target <= 1.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/StagingDb.h"
#include "exchange/frmImEx.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kLocal = 10000;
constexpr int kNew = 10000;

QString guid(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    c.executeRaw(QStringLiteral("DELETE FROM tbBefund"));
    c.executeRaw(
        QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, mGUID, LastChange) ") +
        BenchDatabases::numbers(kLocal) +
        QStringLiteral("SELECT i, 'B' || i, 1, '{00000000-0000-0000-0000-' || "
                       "(100000000000 + i) || '}', '2024-01-01 10:00:00' FROM n"));
}

// The exchange member: features kLocal + 1 .. kLocal + kNew, as the member
// file gives them.
Recordset member()
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("BfnID"), QMetaType::Int);
    rs.appendField(QStringLiteral("BfnNr"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("BfnAsgNr"), QMetaType::Int);
    rs.appendField(QStringLiteral("BfnMemo"), QMetaType::QString);
    rs.appendField(QStringLiteral("Sort1"), QMetaType::Int);
    rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    rs.appendField(QStringLiteral("LastChange"), QMetaType::QString, 19);
    rs.open();
    for (int i = kLocal + 1; i <= kLocal + kNew; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i));
        rs.setValue(1, FieldValue(QStringLiteral("N%1").arg(i)));
        rs.setValue(2, FieldValue(1));
        rs.setValue(3, FieldValue(QStringLiteral("Verfüllung einer Grube, dunkelbraun")));
        rs.setValue(4, FieldValue(i));
        rs.setValue(5, FieldValue(guid(i)));
        rs.setValue(6, FieldValue(QStringLiteral("2024-02-01 10:00:00")));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

void TableOf10000NewRows(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE BfnID > %1").arg(kLocal));
        frmImEx::createImportDB();
        Recordset rows = member();
        state.ResumeTiming();
        Recordset result = frmImEx::importFastDefault(rows, StagingDb::defaultFileName(),
                                                      QStringLiteral("tbBefund"));
        state.PauseTiming();
        Recordset count = db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbBefund"));
        if (!result.isOpen() || result.recordCount() != 0 ||
            count.field(0).toLongLong() != kLocal + kNew) {
            state.SkipWithError("the new rows were not all inserted");
            break;
        }
        state.ResumeTiming();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "TableOf10000NewRows", TableOf10000NewRows, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    BenchDatabases::setTargets({{"TableOf10000NewRows", 1.5, false}});
    return BenchDatabases::runOnBoth("bench_exchange_import", dir.path(), argc, argv, fill,
                                     QStringLiteral("tbBefund"), registerRows);
}
