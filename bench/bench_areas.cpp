// Speed of the area and profile window on a large trench:
//
//   bench_areas [--benchmark_filter=...]
//
// <Kind>/OpenAreaWindow: the window made, loaded and showing the first of
//   the 2,000 areas of a trench, go-to list filled (target < 250 ms).
// <Kind>/FillFeatureList: the feature list of an area with 5,000 assigned
//   features filled, the record shown again (target < 200 ms).
// <Kind>/SortFeatureList: one header click on "BefundNr" of that list,
//   sorting the 5,000 numbers as record numbers (target < 50 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "excavation/ListSort.h"
#include "excavation/frmFlaeche.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kAreas = BenchFixture::size(2000, 40);
const int kFeatures = BenchFixture::size(5000, 50);
constexpr qint32 kBigTrench = 1;     // 2,000 areas
constexpr qint32 kFeatureTrench = 2; // one area with 5,000 features
constexpr qint32 kFeatureArea = 100000;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3) VALUES (1, '1', 1, 1, ' ', 0), "
                                "(2, '2', 1, 2, ' ', 0)"));
    c.executeRaw(QStringLiteral("DELETE FROM tbUserRights"));
    c.executeRaw(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 6, 1)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                                "FlaecheArt, Sort1, Sort2, Sort3, FlaecheBemerkung) ") +
                 BenchDatabases::numbers(kAreas) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 1, i, ' ', 0, 'Planum' FROM n")
                     .arg(kBigTrench));
    c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                             "FlaecheArt, Sort1, Sort2, Sort3) VALUES (?, '1', ?, 1, 1, ' ', 0)"),
              {kFeatureArea, kFeatureTrench});
    // Numbers as they come from the field: plain ("4"), with a letter
    // ("3a"), with a trailing number ("2b5"), so the sort has all three
    // parts to compare.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CASE i % 3 WHEN 0 THEN CAST(i % 997 AS TEXT) || 'a' "
                                "WHEN 1 THEN CAST(i AS TEXT) ELSE CAST(i % 499 AS TEXT) || 'b' "
                                "|| CAST(i % 7 AS TEXT) END, 1, %1 - i, ' ', 0 FROM n")
                     .arg(kFeatures));
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, %1 FROM n").arg(kFeatureArea));
    tx.commit();
}

// What the opener and the first activation do: make, load, show.
std::unique_ptr<frmFlaeche> openOn(const BenchDb *db, qint32 trench)
{
    BenchDatabases::use(*db);
    Navigation::setGotoFlaeche(trench, 1, false, 0);
    Navigation::setGotoID(QString());
    auto w = std::make_unique<frmFlaeche>();
    w->resize(1300, 900);
    w->load();
    w->BfnListFuellen();
    return w;
}

void OpenAreaWindow(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        std::unique_ptr<frmFlaeche> w = openOn(db, kBigTrench);
        if (w->rs.recordCount() != kAreas)
            state.SkipWithError("the window does not hold the trench's areas");
        state.PauseTiming();
        w->contentChanged = false;
        w.reset();
        state.ResumeTiming();
    }
}

void FillFeatureList(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<frmFlaeche> w = openOn(db, kFeatureTrench);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state) {
        w->BfnListFuellen();
        if (list->topLevelItemCount() != kFeatures)
            state.SkipWithError("the list does not hold the area's features");
    }
}

void SortFeatureList(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<frmFlaeche> w = openOn(db, kFeatureTrench);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state) {
        ListSort::headerClick(list, 1);
        benchmark::DoNotOptimize(list->topLevelItem(0));
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenAreaWindow", OpenAreaWindow, db);
    BenchDatabases::addRow(kind, "FillFeatureList", FillFeatureList, db);
    BenchDatabases::addRow(kind, "SortFeatureList", SortFeatureList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"OpenAreaWindow", 0.250}, {"FillFeatureList", 0.200}, {"SortFeatureList", 0.050}});
    return BenchWindows::runOnBoth("bench_areas", argc, argv, fill,
                                   QStringLiteral("tbFlaeche, tbBefund, tbFlaechenZuordnung"),
                                   registerRows, [] { BenchWindows::signIn(1); });
}
