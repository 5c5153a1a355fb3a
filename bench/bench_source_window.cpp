// Speed of the source window on an excavation with 50,000 sources and
// 50,000 features, on the file database and (when the environment names a
// test server) PostgreSQL:
//
//   bench_source_window [--benchmark_filter=...]
//
// <Kind>/Open: the window loaded and its first source shown (target < 1 s).
// <Kind>/Move: one step forward or back: the source reopened and read
//   (target < 30 ms).
// <Kind>/GotoList32000: the plain go-to list filled with 32,000 sources
//   (target < 300 ms).
// <Kind>/GotoList50000: the bound go-to list of all 50,000 (target < 100 ms).
// <Kind>/SuchLast: going to the last source by its id (target < 50 ms).
// <Kind>/FillAllLists: the seven lists of a source with 14,000 feature links
//   (target < 400 ms).
// <Kind>/FillOneList: the feature list of a source with 2,000 links (target
//   < 100 ms).
// The server is the one SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (a schema
// of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "sources/frmQuelle.h"

#include <benchmark/benchmark.h>

namespace {

const int kSources = BenchFixture::size(50000, 500);
const int kFeatures = BenchFixture::size(50000, 500);
const int kPlainList = BenchFixture::size(32000, 320);
const int kManyLinks = BenchFixture::size(14000, 140);
const int kListLinks = BenchFixture::size(2000, 20);
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {7});
    // Categories 601 for the first 32,000 sources, 602 for the rest.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, "
                                "Name, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kSources) +
                 QStringLiteral("SELECT i, 'Foto ' || i, CASE WHEN i <= %1 THEN 601 ELSE 602 END, "
                                "%2, 'f' || i || '.jpg', i, 'FOTO', 0, 'q' || i FROM n")
                     .arg(kPlainList)
                     .arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 'g' || i FROM n")
                     .arg(kAsg));
    // Source 1 documents 14,000 features, source 2 another 2,000.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kManyLinks) +
                 QStringLiteral("SELECT 1, i * 3, 391 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kListLinks) +
                 QStringLiteral("SELECT 2, i * 7, 391 FROM n"));
    tx.commit();
}

constexpr auto openWindow = BenchWindows::openWindow<frmQuelle>;

void Open(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::timeOpening(
        state, [db] { return openWindow(db); }, &RecordForm::ID_Rs);
}

void Move(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->suchQuellNr(kSources / 2);
    BenchWindows::timeStepping(state, *w);
}

void GotoList32000(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state)
        w->fillQuellSearch(frmQuelle::katFilterOf({601}));
    state.counters["bound"] = w->usesDataCombo() ? 1 : 0;
}

void GotoList50000(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state)
        w->fillQuellSearch(QString());
    state.counters["bound"] = w->usesDataCombo() ? 1 : 0;
}

void SuchLast(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    bool last = true;
    for (auto _ : state) {
        w->suchQuellNr(last ? kSources : kSources - 1);
        last = !last;
    }
}

void FillAllLists(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->suchQuellNr(1);
    for (auto _ : state)
        w->fillAllLists();
}

void FillOneList(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->suchQuellNr(2);
    for (auto _ : state)
        w->fillBefundList();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Open", Open, db);
    BenchDatabases::addRow(kind, "Move", Move, db);
    BenchDatabases::addRow(kind, "GotoList32000", GotoList32000, db);
    BenchDatabases::addRow(kind, "GotoList50000", GotoList50000, db);
    BenchDatabases::addRow(kind, "SuchLast", SuchLast, db);
    BenchDatabases::addRow(kind, "FillAllLists", FillAllLists, db);
    BenchDatabases::addRow(kind, "FillOneList", FillOneList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Open", 1.0},
                                {"Move", 0.030},
                                {"GotoList32000", 0.300},
                                {"GotoList50000", 0.100},
                                {"SuchLast", 0.050},
                                {"FillAllLists", 0.400},
                                {"FillOneList", 0.100}});
    return BenchWindows::runOnBoth("bench_source_window", argc, argv, fill,
                                   QStringLiteral("tbQuelle"), registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       mHelper::setModOracle(false);
                                   });
}
