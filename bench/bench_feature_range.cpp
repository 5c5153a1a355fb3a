// Speed of the batch creation of feature numbers (the main window's
// "Befundnummern automatisch erzeugen"), on the file database and (when the
// environment names a test server) PostgreSQL:
//
//   bench_feature_range [--benchmark_filter=...]
//
// Create10000: the numbers B1 to B10000 created in an excavation that
// already holds 1,000 of them written in lower case (skipped and reported),
// among 100,000 features of 100 excavations; confirmed, with the progress
// window stepping through every number (target < 10 s).
//
// The summary after the table prints each row's best time beside its
// target. The created features are deleted again between the runs, outside
// the timing.

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/ScriptedDialogService.h"
#include "reports/frmAusgabeStop.h"
#include "shell/mDBHelper_befundRange.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kAsg = 1;
constexpr int kFirst = 1;
const int kLast = BenchFixture::size(10000, 200);
const int kExisting = BenchFixture::size(1000, 20); // every tenth number, stored in lower case
const int kOtherFeatures = BenchFixture::size(99000, 990);

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    // The excavation's own numbers b10, b20, ..., then the features of 99
    // other excavations that carry the numbers B1 to B1000.
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < %1) ");
    c.executeRaw(rows.arg(kExisting) +
                 QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'b' || (10 * i), %1, 0, 'B', 10 * i FROM n")
                     .arg(kAsg));
    c.executeRaw(rows.arg(kOtherFeatures) +
                 QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'B' || ((i - 1) % 1000 + 1), 2 + (i - 1) / 1000, 0, 'B', "
                                "(i - 1) % 1000 + 1 FROM n"));
    tx.commit();
}

void Create10000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    const QString expected = [] {
        QString r;
        for (int i = 10; i <= kLast; i += 10)
            r += QStringLiteral("Schon vorhanden - b%1\r\n").arg(i);
        return r;
    }();
    const qint64 lastBefore =
        db->conn->query(QStringLiteral("SELECT MAX(BfnID) FROM tbBefund")).field(0).toLongLong();
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        const QString report =
            mDBHelper::createBefundRange(kAsg, kFirst, kLast, QStringLiteral("B"), QString());
        state.PauseTiming();
        const qint64 created =
            db->conn->query(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = ?"),
                            {kAsg})
                .field(0)
                .toLongLong() -
            kExisting;
        db->conn->execute(QStringLiteral("DELETE FROM tbBefund WHERE BfnAsgNr = ? AND BfnID > ?"),
                          {kAsg, lastBefore});
        if (report != expected || created != kLast - kExisting) {
            state.SkipWithError("the run did not create the 9,000 new numbers and report the "
                                "1,000 existing ones");
            break;
        }
        state.ResumeTiming();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Create10000", Create10000, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Create10000", 10.0}});
    return BenchWindows::runOnBoth("bench_feature_range", argc, argv, fill,
                                   QStringLiteral("tbBefund"), registerRows,
                                   [] { frmAusgabeStop::install(); });
}
