// Speed of the find-spot window's structure tree, its filter and the export
// of find spots, on 20,000 find spots:
//
//   bench_findspot_tree [--benchmark_filter=...]
//
// <Kind>/FillMainTV: the tree of a find spot with 50 excavations built anew
//   (target < 50 ms).
// <Kind>/OpenExcavation: an excavation with 300 features in no trench and
//   3,000 loose find groups opened (its first level read) (target < 500 ms).
// <Kind>/Filter: a filter with a text and a coordinate window built, the
//   register's rows and the map list's centre points read (target < 500 ms).
// <Kind>/Export: every find spot with a centre point written into a new
//   FndStExport.mdb (target < 2 s).
// <Kind>/ZrTextSearch: the city filter's text searched in fifteen columns,
//   the register's rows read (target < 300 ms).
// <Kind>/ZrFilter: the city filter with a text and a coordinate window, the
//   register's rows and the map's centre points read (target < 500 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_fndst.h"
#include "findspots/FndStZrMapData.h"
#include "findspots/frmFndStFilter.h"
#include "findspots/frmFndStFilterZr.h"
#include "findspots/frmFndStelle.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

const int kFindSpots = BenchFixture::size(20000, 200);
// One find spot in this many mentions sherds.
const int kSherdEvery = BenchFixture::size(100, 10);
const int kExcavations = BenchFixture::size(50, 5);
const int kFeatures = BenchFixture::size(300, 30);
const int kGroups = BenchFixture::size(3000, 60);
// The find spot with the excavations; excavation 1 holds the features and
// find groups.
constexpr int kBusySpot = 1;
constexpr int kCentre = 1069749512;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                             "SELECT 1, 21, 1 WHERE NOT EXISTS (SELECT 1 FROM tbUserRights "
                             "WHERE UserID = 1 AND UserRight = 21)"));
    c.execute(QStringLiteral("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr, "
                             "Gruppe) VALUES (1, 'Siedlung', 65, 0)"));
    for (int i = 1; i <= kFindSpots; ++i) {
        // Every kSherdEvery-th find spot mentions sherds.
        c.execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, "
                                 "SignatID, eins, zwei, ObjZu1, ObjZu2, ObjZu3, ObjZu4, mGUID) "
                                 "VALUES (?, ?, '3', '17', 1, 'Acker', ?, 0, 0, 0, 0, ?)"),
                  {i, QStringLiteral("FS %1").arg(i, 5, 10, QLatin1Char('0')),
                   i % kSherdEvery == 0 ? QStringLiteral("Scherben am Hang") : QStringLiteral("Wiese"),
                   QStringLiteral("g%1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, "
                                 "FndStKoordX, FndStKoordY, mGUID) VALUES (?, ?, ?, ?, ?, ?)"),
                  {i, i, kCentre, 3500000.0 + i, 5800000.0 + i, QStringLiteral("k%1").arg(i)});
    }
    for (int i = 1; i <= kExcavations; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, AsgZeit) "
                                 "VALUES (?, ?, ?, 1)"),
                  {i, QStringLiteral("Grabung %1").arg(i, 2, 10, QLatin1Char('0')), kBusySpot});
    for (int i = 1; i <= kFeatures; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES "
                                 "(?, ?, 1, ?)"),
                  {i, QString::number(i), i});
    for (int i = 1; i <= kGroups; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                                 "FndFlaeche, FndSchnitt, Sort1) VALUES (?, ?, 1, 0, 0, 0, ?)"),
                  {i, QString::number(i), i});
    tx.commit();
}

void prepareRun(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Module1::setIsFndStMode(true);
    Navigation::setAktUserID(1);
    Navigation::setAktFndStID(kBusySpot);
}

void FillMainTV(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    for (auto _ : state)
        window.fillMainTV();
    if (tree->topLevelItemCount() != kExcavations)
        state.SkipWithError("the tree does not hold the 50 excavations");
}

void OpenExcavation(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    QTreeWidgetItem *first = tree->topLevelItem(0); // "Grabung 01", excavation 1
    for (auto _ : state)
        window.fillAsgTV(first);
    if (first->childCount() != kFeatures + kGroups)
        state.SkipWithError("the excavation's features and find groups were not read");
}

const char *const kMapList =
    "SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, tbFundstellen.Beschreibung, "
    "tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, tbSignaturen.ASCIIzeichenNr FROM "
    "tbFundstellen, tbFndStKoord, tbSignaturen WHERE FndStKoordArt = 1069749512 AND "
    "tbFndStKoord.FndStID = tbFundstellen.FndStID AND tbSignaturen.SigID = tbFundstellen.SignatID";

// The criteria the filters are timed with: the text "Scherben" (every
// 100th find spot) and, with window, the first 10,000 find spots' points.
template <class Criteria> Criteria timedCriteria(bool window)
{
    Criteria criteria;
    criteria.text = QStringLiteral("Scherben");
    if (window) {
        criteria.von[0] = QStringLiteral("3500000");
        criteria.bis[0] = QStringLiteral("3510000");
        criteria.von[1] = QStringLiteral("5800000");
        criteria.bis[1] = QStringLiteral("5810000");
    }
    return criteria;
}

// Times building a filter and reading what it selects (count), which must
// come to expected rows.
void timeFilter(benchmark::State &state, const BenchDb *db,
                const std::function<FindSpotFilter()> &build,
                const std::function<int(const FindSpotFilter &)> &count, int expected)
{
    prepareRun(db);
    int found = 0;
    for (auto _ : state)
        found = count(build());
    if (found != expected)
        state.SkipWithError("the filter did not select the find spots it should");
}

int registerRows(const FindSpotFilter &f)
{
    return Navigation::executeSQL(f.sql, f.values).recordCount();
}

void Filter(benchmark::State &state, const BenchDb *db)
{
    const auto criteria = timedCriteria<FindSpotCriteria>(true);
    timeFilter(
        state, db, [&] { return frmFndStFilter::build(criteria, true); },
        [](const FindSpotFilter &f) {
            return registerRows(f) +
                   Navigation::executeSQL(QString::fromLatin1(kMapList) + QStringLiteral(" AND ") +
                                              f.mapCondition,
                                          f.values)
                       .recordCount();
        },
        2 * (std::min(kFindSpots, 10000) / kSherdEvery));
}

void ZrTextSearch(benchmark::State &state, const BenchDb *db)
{
    const auto criteria = timedCriteria<FndStZrCriteria>(false);
    timeFilter(
        state, db, [&] { return frmFndStFilterZr::build(criteria, true); }, registerRows,
        kFindSpots / kSherdEvery);
}

void ZrFilter(benchmark::State &state, const BenchDb *db)
{
    const auto criteria = timedCriteria<FndStZrCriteria>(true);
    timeFilter(
        state, db, [&] { return frmFndStFilterZr::build(criteria, true); },
        [](const FindSpotFilter &f) {
            return registerRows(f) + FndStZrMapData::open(f.mapCondition, f.values).recordCount();
        },
        2 * (std::min(kFindSpots, 10000) / kSherdEvery));
}

void Export(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    QTemporaryDir dir;
    qint64 written = 0;
    for (auto _ : state) {
        mExportDB::setExportDBOpen(false);
        written = mExportDB::getFndStExport(dir.path(), QString(), {});
    }
    if (written != kFindSpots)
        state.SkipWithError("not every find spot was exported");
}

void addRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FillMainTV", FillMainTV, db);
    BenchDatabases::addRow(kind, "OpenExcavation", OpenExcavation, db);
    BenchDatabases::addRow(kind, "Filter", Filter, db);
    BenchDatabases::addRow(kind, "Export", Export, db);
    BenchDatabases::addRow(kind, "ZrTextSearch", ZrTextSearch, db);
    BenchDatabases::addRow(kind, "ZrFilter", ZrFilter, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"FillMainTV", 0.050},
                                {"OpenExcavation", 0.500},
                                {"Filter", 0.500},
                                {"Export", 2.0},
                                {"ZrTextSearch", 0.300},
                                {"ZrFilter", 0.500}});
    return BenchWindows::runOnBoth(
        "bench_findspot_tree", argc, argv, fill,
        QStringLiteral("tbFundstellen, tbFndStKoord, tbAusgrab, tbBefund, tbFundGrp"), addRows);
}
