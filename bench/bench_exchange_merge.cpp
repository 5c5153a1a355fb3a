// Speed of the merge of staged record rows by mGUID:
//
//   bench_exchange_merge [--benchmark_filter=...]
//
// Over 20,000 stored features, inside one transaction (rolled back after
// each run), row by row through frmImEx::chkDataExistNewTB:
// <Kind>/MergeNewer10000: 10,000 staged features of a later LastChange
//   overwrite their stored rows (targets: 5 s SQLite, 15 s PostgreSQL).
// <Kind>/MergeNew10000: 10,000 staged features of unknown mGUIDs are
//   appended (targets: 4 s SQLite, 12 s PostgreSQL).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/modRegistry.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kStored = 20000;
constexpr int kStaged = 10000;

void fill(Connection &c)
{
    c.executeRaw(QStringLiteral("DELETE FROM tbBefund"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID, "
                                "LastChange) ") +
                 BenchDatabases::numbers(kStored) +
                 QStringLiteral("SELECT i, 'B' || i, 1, 'lokal', '{G' || i || '}', "
                                "'2024-01-01 00:00:00' FROM n"));
}

// Staged features firstId .. firstId + kStaged - 1 with the mGUIDs
// "{<prefix><id>}" as a member file gives them.
Recordset stagedFeatures(int firstId, const QString &prefix)
{
    const QStringList columns = {QStringLiteral("BfnID"), QStringLiteral("BfnNr"),
                                 QStringLiteral("BfnAsgNr"), QStringLiteral("BfnMemo"),
                                 QStringLiteral("mGUID"), QStringLiteral("LastChange")};
    Recordset rs = Recordset::disconnected();
    rs.appendField(columns.at(0), QMetaType::Int);
    rs.appendField(columns.at(1), QMetaType::QString, 255);
    rs.appendField(columns.at(2), QMetaType::Int);
    rs.appendField(columns.at(3), QMetaType::QString);
    rs.appendField(columns.at(4), QMetaType::QString);
    rs.appendField(columns.at(5), QMetaType::QDateTime);
    rs.open();
    const QDateTime later(QDate(2024, 6, 1), QTime(12, 0));
    for (int id = firstId; id < firstId + kStaged; ++id) {
        rs.addNew();
        rs.setValue(0, id);
        rs.setValue(1, QStringLiteral("S%1").arg(id));
        rs.setValue(2, 1);
        rs.setValue(3, QStringLiteral("importiert"));
        rs.setValue(4, QStringLiteral("{%1%2}").arg(prefix).arg(id));
        rs.setValue(5, later);
        rs.update();
    }
    return rs;
}

QList<int> featureMap(const Recordset &rs)
{
    QList<int> map;
    for (const Schema::Column &c : Schema::table(QStringLiteral("tbBefund"))->columns)
        map << rs.fieldIndex(c.name);
    return map;
}

void mergeAll(benchmark::State &state, const BenchDb *db, Recordset rs, const char *check)
{
    BenchDatabases::use(*db);
    const QList<int> map = featureMap(rs);
    frmImEx window;
    for (auto _ : state) {
        frmImEx::state().overwrite = 0;
        window.clearRecordKeys();
        auto t = std::make_unique<Transaction>(*db->conn);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            window.chkDataExistNewTB(QStringLiteral("tbBefund"), rs, QStringLiteral("Befund.xml"),
                                     map);
        state.PauseTiming();
        Recordset n = db->conn->query(QString::fromLatin1(check));
        const bool ok = !n.isEOF() && n.field(0).toLong() == kStaged;
        t.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("not every staged feature was merged");
            break;
        }
    }
}

void MergeNewer10000(benchmark::State &state, const BenchDb *db)
{
    mergeAll(state, db, stagedFeatures(1, QStringLiteral("G")),
             "SELECT COUNT(*) FROM tbBefund WHERE BfnMemo = 'importiert'");
}

void MergeNew10000(benchmark::State &state, const BenchDb *db)
{
    mergeAll(state, db, stagedFeatures(kStored + 1, QStringLiteral("N")),
             "SELECT COUNT(*) FROM tbBefund WHERE BfnMemo = 'importiert'");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "MergeNewer10000", MergeNewer10000, db);
    BenchDatabases::addRow(kind, "MergeNew10000", MergeNew10000, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"SQLite/MergeNewer10000", 5.0},
                                {"PostgreSQL/MergeNewer10000", 15.0},
                                {"SQLite/MergeNew10000", 4.0},
                                {"PostgreSQL/MergeNew10000", 12.0}});
    return BenchWindows::runOnBoth(
        "bench_exchange_merge", argc, argv, fill, QStringLiteral("tbBefund"), registerRows, [] {
            // No notice about hidden files when the window loads.
            modRegistry::writeValue(
                QStringLiteral("HKCU"),
                QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
                QStringLiteral("Hidden"), QStringLiteral("D"), 1);
            Navigation::setAktUserID(1);
        });
}
