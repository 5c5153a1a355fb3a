// Speed of the museum's new-object dialog:
//
//   bench_newentry [--benchmark_filter=...]
//
// <Kind>/NewEntryChooseExcavation: choosing an excavation with 5,000 find
//   groups (10,000 single finds, 15,000 archive rows, 500 trenches and 500
//   features) in the new-object dialog refills its six dependent lists
//   (target < 300 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"

#include "core/db/Connection.h"
#include "museum/frmMuseum.h"
#include "museum/frmNewEntryMuseum.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kNewEntryGroups = 5000;
constexpr qint32 kNewEntrySingleFinds = 10000;
constexpr qint32 kNewEntryTrenches = 500;

void fillNewEntry(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, "
                             "'Nordfeld', 'NF'), (2, 'Südhang', 'SH')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, mGUID) ") +
                 BenchDatabases::numbers(kNewEntryGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'g' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndInventar, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kNewEntrySingleFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), (i - 1) % 5000 + 1, 'Inv ' || i, i, "
                                "' ', 0, 'e' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) ") +
                 BenchDatabases::numbers(kNewEntryGroups) +
                 QStringLiteral("SELECT i, 1, 'K ' || i, 'ag' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) ") +
                 BenchDatabases::numbers(kNewEntrySingleFinds) +
                 QStringLiteral("SELECT i, 2, 'E ' || i, 'ae' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, "
                                "Sort2, Sort3) ") +
                 BenchDatabases::numbers(kNewEntryTrenches) +
                 QStringLiteral("SELECT i, 1, CAST(i AS TEXT), i, ' ', 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kNewEntryTrenches) +
                 QStringLiteral("SELECT i, 1, CAST(i AS TEXT), i, ' ', 0 FROM n"));
    // One museum object, so that the museum window opens on it.
    c.execute(QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                             "MusObj_FndID, Sort1, Sort2, Sort3, mGUID) VALUES (1, 'Krug', 2, 1, "
                             "1, ' ', 0, 'm1')"));
    tx.commit();
}

void NewEntryChooseExcavation(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmMuseum museum;
    frmNewEntryMuseum dlg(museum);
    dlg.cmdOKNew_Click();
    dlg.cmdOKFndArt_Click();
    QComboBox *asg = dlg.combo100(0);
    const int pos = asg->findText(QStringLiteral("Nordfeld"));
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker blocker(asg);
            asg->setCurrentIndex(-1);
        }
        state.ResumeTiming();
        asg->setCurrentIndex(pos);
        benchmark::DoNotOptimize(dlg.combo100(14)->count());
    }
    if (dlg.combo100(14)->count() != kNewEntryGroups)
        state.SkipWithError("the find numbers were not refilled");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "NewEntryChooseExcavation", NewEntryChooseExcavation, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"NewEntryChooseExcavation", 0.300}});
    return BenchWindows::runOnBoth("bench_newentry", argc, argv, fillNewEntry,
                                   QStringLiteral("tbAusgrab, tbArchiv, tbFundGrp, tbEFund, "
                                                  "tbSchnitt, tbBefund"),
                                   registerRows);
}
