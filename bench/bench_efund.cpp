// Speed of the single-find half of the finds window:
//
//   bench_efund [--benchmark_filter=...]
//
// <Kind>/MaterialTab: choosing a material tab of a find group with 5,000
//   single finds in the class (recordset, lists and the read; target
//   <= 300 ms).
// <Kind>/ReadEvaluation: leseDatenAuswertung of a single find with 100
//   detail rows and 20 measures (target <= 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "finds/frmFndGruppen.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kSingles = BenchFixture::size(5000, 100);
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {2, 11, 13, 19});
    c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                             "Sort3, mGUID) VALUES (1, '1', ?, 1, ' ', 0, 'g1')"),
              {kAsg});
    // 5,000 ceramic and 5,000 glass single finds in the one find group.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                                "Sort2, Sort3, FndKoordRechts, mGUID) ") +
                 BenchDatabases::numbers(2 * kSingles) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, CASE WHEN i <= %1 THEN 100 ELSE "
                                "110 END, i, ' ', 0, 3500000.5, 'e' || i FROM n")
                     .arg(kSingles));
    // The first single find: 100 property rows under 10 parents, 20 measures.
    for (int p = 0; p < 10; ++p) {
        const int parent = 70000 + p * 100;
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                 "AuswahlTypNr, Sortierung) VALUES (?, ?, 3, ?)"),
                  {parent, QStringLiteral("Gruppe %1").arg(p), p});
        for (int e = 1; e <= 10; ++e) {
            c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                     "AuswahlTypNr, AuswahlNr, Sortierung) VALUES (?, ?, 3, ?, ?)"),
                      {parent + e, QStringLiteral("Eintrag %1").arg(e), parent, e});
            c.execute(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                     "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) "
                                     "VALUES (1, ?, ?, 1)"),
                      {parent, parent + e});
        }
    }
    for (int m = 1; m <= 20; ++m) {
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                 "AuswahlTypNr, Sortierung) VALUES (?, ?, 5, ?)"),
                  {80000 + m, QStringLiteral("Maß %1").arg(m), m});
        c.execute(QStringLiteral("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, "
                                 "Einheit) VALUES (?, ?, 'cm')"),
                  {80000 + m, 80000 + m});
        c.execute(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, "
                                 "FndMasseKatID, FndMasseWert) VALUES (?, 1, 0, ?)"),
                  {80000 + m, m + 0.5});
    }
    tx.commit();
}

std::unique_ptr<frmFndGruppen> openWindow(const BenchDb *db)
{
    auto w = BenchWindows::openWindow<frmFndGruppen>(db);
    w->selectModeTab(QStringLiteral("Fundauswertung"));
    return w;
}

void MaterialTab(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    int tab = 1;
    for (auto _ : state) {
        tab = tab == 1 ? 2 : 1;
        w->selectMaterialTab(tab);
    }
    state.counters["singles"] = double(w->oRsFnd.recordCount());
}

void ReadEvaluation(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->selectMaterialTab(1);
    w->oRsFnd.moveFirst();
    for (auto _ : state)
        w->leseDatenAuswertung();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "MaterialTab", MaterialTab, db);
    BenchDatabases::addRow(kind, "ReadEvaluation", ReadEvaluation, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"MaterialTab", 0.300, false}, {"ReadEvaluation", 0.100, false}});
    return BenchWindows::runOnBoth("bench_efund", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbFundDetails, tbFndMasse"),
                                   registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(false);
                                   });
}
