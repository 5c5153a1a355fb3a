// Speed of the global search window:
//
//   bench_search_window [--benchmark_filter=...]
//
// <Kind>/CountSingleFinds: the count of ten single-find criteria over
//   100,000 single finds (searchEinzelfunde(true); target < 100 ms).
// <Kind>/CountFeatures, <Kind>/CountSources: the same criteria counted for
//   features and sources (figures only).
// <Kind>/OpenSingleFindSearch: a new window as the opener makes it and
//   showSearch(3) (target < 300 ms).
// <Kind>/ListSingleFinds: a listing of 10,000 single finds into
//   LVFndAnzeige (target < 1.5 s).
// <Kind>/ChangeExcavationOfSingleFinds: the user picks an excavation with
//   5,000 features, 2,000 trenches, 1,000 complexes and 200 phases in DCAsg:
//   four lists refilled and one live count (target < 250 ms).
// <Kind>/FillDatingsAndShortDescriptions: fillDatierung and
//   fillDCBfnHauptKatBFN over 1,000 datings and 1,000 short descriptions
//   (target < 30 ms).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server.

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "search/frmSucheGlobal.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kFinds = 100000;
constexpr int kGroups = 10000;
constexpr int kFeatures = 1000;
constexpr qint32 kAsg = 900;
// The excavation of the pick-list change and what it holds.
constexpr qint32 kPickAsg = 901;
constexpr int kPickFeatures = 5000, kPickTrenches = 2000, kPickComplexes = 1000, kPickPhases = 200;
constexpr int kLookupEntries = 1000; // datings, and as many short descriptions
const char kPickAsgName[] = "Zweitgrabung";

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {28});
    for (int id = 1; id <= 20; ++id)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (?, ?)"),
                  {95000 + id, QStringLiteral("Eintrag %1").arg(id)});
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, BfnKurzansprache, "
                                "Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 95001 + i % 20, i, ' ', 0, 'b' || i "
                                "FROM n")
                     .arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                                "FndDatierungVon, FndDatierungBis, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 1 + i % %2, 95001 + i % 20, "
                                "95001 + i % 20, i, ' ', 0, 'g' || i FROM n")
                     .arg(kAsg)
                     .arg(kFeatures));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, "
                                "FndMaterialHaupt, FndMaterialUnter, FndDatierung, FndMenge, "
                                "FndMemo, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + i % %1, CASE WHEN i % 3 = 0 "
                                "THEN 100 WHEN i % 3 = 1 THEN 110 ELSE 120 END, 95001 + i % 20, "
                                "95001 + i % 7, 95001 + i % 5, 95001 + i % 20, 1 + i % 4, "
                                "'Scherbe ' || i, i, ' ', 0, 'e' || i FROM n")
                     .arg(kGroups));
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {kPickAsg, QString::fromUtf8(kPickAsgName)});
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, Sort1, Sort2, Sort3, "
                                "mGUID) ") +
                 BenchDatabases::numbers(kPickFeatures) +
                 QStringLiteral("SELECT %1 + i, 'P' || i, %2, i, ' ', 0, 'pb' || i FROM n")
                     .arg(kFeatures)
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickTrenches) +
                 QStringLiteral("SELECT 90000 + i, 'S' || i, %1, i, ' ', 0, 'ps' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, "
                                "Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickComplexes) +
                 QStringLiteral("SELECT 90000 + i, 'K' || i, %1, i, ' ', 0, 'pk' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickPhases) +
                 QStringLiteral("SELECT 90000 + i, 'Phase ' || i, %1, i, ' ', 0, 'pp' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                                "Sortierung, UFG, MA, NZ, mGUID) ") +
                 BenchDatabases::numbers(2 * kLookupEntries) +
                 QStringLiteral("SELECT 800000 + i, CASE WHEN i <= %1 THEN 1 ELSE 9 END, "
                                "'Eintrag ' || i, i, 1, 1, 1, 'pa' || i FROM n")
                     .arg(kLookupEntries));
    tx.commit();
}

// Ten single-find criteria as the single-find tab leaves them in the shared
// builder: the material class, form, main and sub material, dating, the
// quantity range, a text, the excavation and the find-group range.
clsSmartSQL tenCriteria()
{
    clsSmartSQL b;
    b.AddTable(QStringLiteral("tbEFund"));
    b.AddTable(QStringLiteral("tbFundGrp"));
    b.AddField(QStringLiteral("FndID"), QStringLiteral("tbEFund"));
    for (const char *c :
         {"tbEFund.FndGrpNr = tbFundGrp.FndGrpID", "tbEFund.FndMaterial = 100",
          "tbEFund.FndForm IN (95001, 95002, 95003, 95004, 95005, 95006, 95007, 95008, 95009, 95010)",
          "tbEFund.FndMaterialHaupt <> 95007", "tbEFund.FndMaterialUnter <> 95005",
          "tbEFund.FndDatierung BETWEEN 95001 AND 95018", "tbEFund.FndMenge BETWEEN 1 AND 3",
          "tbEFund.FndMemo LIKE '%Scherbe%'", "tbFundGrp.FndAsgNr = 900",
          "tbFundGrp.FndGrpID BETWEEN 1 AND 9000"})
        b.AddComplexWhereClause(QString::fromLatin1(c), 0);
    return b;
}

std::unique_ptr<frmSucheGlobal> searchWindow(const BenchDb *db, int kind)
{
    BenchDatabases::use(*db);
    auto w = std::make_unique<frmSucheGlobal>();
    w->resize(1280, 900);
    w->Form_Load();
    w->showSearch(kind);
    return w;
}

void count(benchmark::State &state, const BenchDb *db, int kind)
{
    auto w = searchWindow(db, kind);
    w->criteria.SearchSQL = tenCriteria();
    for (auto _ : state) {
        switch (kind) {
        case 1: w->searchBefunde(true, false); break;
        case 3: w->searchEinzelfunde(true); break;
        default: w->SearchQuellen(true); break;
        }
    }
}

void CountSingleFinds(benchmark::State &state, const BenchDb *db) { count(state, db, 3); }
void CountFeatures(benchmark::State &state, const BenchDb *db) { count(state, db, 1); }
void CountSources(benchmark::State &state, const BenchDb *db) { count(state, db, 4); }

void OpenSingleFindSearch(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        auto w = searchWindow(db, 3);
        benchmark::DoNotOptimize(w->SearchKind);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void ListSingleFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    clsSmartSQL b;
    b.AddTable(QStringLiteral("tbEFund"));
    b.AddComplexWhereClause(QStringLiteral("tbEFund.FndID <= 10000"), 0);
    w->criteria.SearchSQL = b;
    auto *list = qobject_cast<ListView *>(w->control(QStringLiteral("LVFndAnzeige")));
    for (auto _ : state)
        w->searchEinzelfunde(false);
    state.counters["rows"] = double(list->topLevelItemCount());
}

void ChangeExcavationOfSingleFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    auto *asg = qobject_cast<DataCombo *>(w->control(QStringLiteral("DCAsg")));
    const int counts = w->countRuns();
    for (auto _ : state) {
        state.PauseTiming();
        asg->setText(QString());
        const int before = w->countRuns();
        state.ResumeTiming();
        asg->pickText(QString::fromUtf8(kPickAsgName));
        state.PauseTiming();
        if (w->countRuns() != before + 1)
            state.SkipWithError("one change, one count");
        state.ResumeTiming();
    }
    state.counters["features"] =
        double(qobject_cast<DataCombo *>(w->control(QStringLiteral("DCBfnNr")))->count());
    state.counters["counts"] = double(w->countRuns() - counts);
}

void FillDatingsAndShortDescriptions(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 1);
    for (auto _ : state) {
        w->fillDatierung();
        w->fillDCBfnHauptKatBFN();
    }
    state.counters["entries"] =
        double(qobject_cast<DataCombo *>(w->control(QStringLiteral("DCDatierungBFN(0)")))->count() +
               qobject_cast<DataCombo *>(w->control(QStringLiteral("DCKurzAnspracheBFN")))->count());
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "CountSingleFinds", CountSingleFinds, db);
    BenchDatabases::addRow(kind, "CountFeatures", CountFeatures, db);
    BenchDatabases::addRow(kind, "CountSources", CountSources, db);
    BenchDatabases::addRow(kind, "OpenSingleFindSearch", OpenSingleFindSearch, db);
    BenchDatabases::addRow(kind, "ListSingleFinds", ListSingleFinds, db);
    BenchDatabases::addRow(kind, "ChangeExcavationOfSingleFinds", ChangeExcavationOfSingleFinds, db);
    BenchDatabases::addRow(kind, "FillDatingsAndShortDescriptions", FillDatingsAndShortDescriptions,
                           db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"CountSingleFinds", 0.100},
                                {"OpenSingleFindSearch", 0.300},
                                {"ListSingleFinds", 1.5},
                                {"ChangeExcavationOfSingleFinds", 0.250},
                                {"FillDatingsAndShortDescriptions", 0.030}});
    return BenchWindows::runOnBoth("bench_search_window", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbFundGrp, tbBefund"), registerRows,
                                   [] { BenchWindows::signIn(kAsg); });
}
