// Speed of the feature window on an excavation with 10,000 features, on the
// file database and (when the environment names a test server) PostgreSQL:
//
//   bench_features [--benchmark_filter=...]
//
// <Kind>/Open: the window loaded and its first feature shown (target
//   < 300 ms).
// <Kind>/Move: one step forward or back (target < 30 ms).
// <Kind>/Save: a changed description stored (target < 50 ms).
// <Kind>/FillGotoList: the go-to list of 10,000 numbers filled (target
//   < 200 ms).
// The server is the one SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (a schema
// of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "excavation/frmBfn.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

const int kFeatures = BenchFixture::size(10000, 200);
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {1});
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3, BfnMemo, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 'Verfüllung ' || i, "
                                "'g' || i FROM n")
                     .arg(kAsg));
    tx.commit();
}

constexpr auto openWindow = BenchWindows::openWindow<frmBfn>;

void Open(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::timeOpening(state, [db] { return openWindow(db); });
}

void Move(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->suchBfnNr(kFeatures / 2);
    BenchWindows::timeStepping(state, *w);
}

void Save(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->suchBfnNr(kFeatures / 2);
    auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtBfnMemo"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text->setPlainText(QStringLiteral("Beschreibung %1").arg(++n));
        state.ResumeTiming();
        w->btnSpeichern_Click();
    }
}

void FillGotoList(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state)
        w->fillBfnSearch();
    state.counters["entries"] = w->findChild<QComboBox *>(QStringLiteral("CBBfnGeheZu"))->count();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Open", Open, db);
    BenchDatabases::addRow(kind, "Move", Move, db);
    BenchDatabases::addRow(kind, "Save", Save, db);
    BenchDatabases::addRow(kind, "FillGotoList", FillGotoList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"Open", 0.300}, {"Move", 0.030}, {"Save", 0.050}, {"FillGotoList", 0.200}});
    return BenchWindows::runOnBoth("bench_features", argc, argv, fill, QStringLiteral("tbBefund"),
                                   registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       // The length guards would ask about
                                       // texts nobody types here.
                                       mHelper::setModOracle(false);
                                   });
}
