// Speed of the feature window's refresh of its lists:
//
//   bench_bfn_lists [--benchmark_filter=...]
//
// <Kind>/alleListenFuellen: the window showing a feature with 30
//   feature details, 10 building phases, 10 complexes and 50 stratigraphic
//   relations refills all its lists and reads the feature into its fields
//   (target < 150 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "excavation/frmBfn.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kAsg = 900;
constexpr int kFeatureDetails = 30;
constexpr int kPhases = 10;
constexpr int kComplexes = 10;
constexpr int kRelations = 50;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {1});
    // The shown feature 1 and the features its relations name.
    for (int i = 1; i <= kRelations + 1; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3, BfnMemo, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?, ?)"),
                  {i, QString::number(i), kAsg, i, QStringLiteral("Verfüllung %1").arg(i),
                   QStringLiteral("g%1").arg(i)});
    // Feature detail kinds (category 7) and relation kinds (category 12).
    for (int k = 1; k <= 10; ++k)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, "
                                 "AuswahlKategorie, UFG, MA, NZ) VALUES (?, 7, ?, ?, 1, 1, 1)"),
                  {7000 + k, k, QStringLiteral("Maß %1").arg(k)});
    const char *const relationKinds[] = {"liegt über", "schneidet", "gleich"};
    for (int k = 0; k < 3; ++k)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, "
                                 "AuswahlKategorie, UFG, MA, NZ) VALUES (?, 12, ?, ?, 1, 1, 1)"),
                  {12001 + k, k, QString::fromUtf8(relationKinds[k])});
    for (int i = 1; i <= kFeatureDetails; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert, "
                                 "Hoehe, xKoord, yKoord) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                  {i, 7001 + i % 10, 0.25 * i, 101.5 + i, 3512000.125 + i, 5612000.5 + i});
    for (int i = 1; i <= kPhases; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {i, QStringLiteral("Phase %1").arg(i), kAsg, i});
        c.execute(QStringLiteral("INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (1, ?)"),
                  {i});
    }
    for (int i = 1; i <= kComplexes; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, "
                                 "BfnKomplexAsg, Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {i, QStringLiteral("K %1").arg(i), kAsg, i});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) "
                                 "VALUES (1, ?)"),
                  {i});
    }
    for (int i = 1; i <= kRelations; ++i)
        c.execute(QStringLiteral("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, "
                                 "StratAuswahlID) VALUES (?, 1, ?, ?)"),
                  {i, i + 1, 12001 + i % 3});
    tx.commit();
}

void alleListenFuellen(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::signIn(kAsg);
    auto window = BenchWindows::openWindow<frmBfn>(db);
    auto *relations = window->findChild<ListView *>(QStringLiteral("LVStratigraphie"));
    for (auto _ : state)
        window->alleListenFuellen();
    // The new-entry row and one row per relation.
    if (!relations || relations->topLevelItemCount() != kRelations + 1)
        state.SkipWithError("the relation list does not show the feature's relations");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "alleListenFuellen", alleListenFuellen, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"alleListenFuellen", 0.150}});
    return BenchWindows::runOnBoth("bench_bfn_lists", argc, argv, fill, QStringLiteral("tbStrat"),
                                   registerRows, [] {
                                       // The length guards would ask about
                                       // texts nobody types here.
                                       mHelper::setModOracle(false);
                                   });
}
