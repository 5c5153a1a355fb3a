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
// <Kind>/ZrOpenExcavation: the city register's tree, an excavation with 500
//   trenches, 2,000 features in no trench and 2,000 loose find groups opened
//   (target < 300 ms).
// <Kind>/ZrOpenFindGroup: a find group with 1,000 single finds opened with
//   the mouse (target < 150 ms).
// <Kind>/ZrTreeSearch: the tree's search over 20,000 nodes for a text none
//   holds (target < 50 ms).
// <Kind>/ZrFilterOn, ZrFilterOff: "Filtern" with a text filter over the
//   20,000 find spots, and "Filter AUS" (targets < 1 s each).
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
#include "findspots/frmFndStelleZr.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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
// The city register's find spot with three excavations: the large one, the
// one whose loose find group holds the single finds, and the one of the
// searched tree.
constexpr int kZrSpot = 2;
constexpr int kZrLarge = 901, kZrFinds = 902, kZrSearch = 903;
const int kZrTrenches = BenchFixture::size(500, 5);
const int kZrFeatures = BenchFixture::size(2000, 20);
const int kZrGroups = BenchFixture::size(2000, 20);
const int kZrSingleFinds = BenchFixture::size(1000, 10);
const int kZrSearchNodes = BenchFixture::size(20000, 200);
constexpr int kZrFirstFeature = 100000, kZrFirstGroup = 100000;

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
    // The city register's tree, in statements over a number series.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, AsgZeit) VALUES "
                                "(%1, 'Zr Grabung', %4, 1), (%2, 'Zr Einzelfunde', %4, 1), "
                                "(%3, 'Zr Suche', %4, 1)")
                     .arg(kZrLarge)
                     .arg(kZrFinds)
                     .arg(kZrSearch)
                     .arg(kZrSpot));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kZrTrenches) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i FROM n").arg(kZrLarge));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) ") +
                 BenchDatabases::numbers(kZrFeatures) +
                 QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, i FROM n")
                     .arg(kZrFirstFeature)
                     .arg(kZrLarge));
    const auto looseGroups = [&c](int first, int count, int asg) {
        c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, "
                                    "FndBfnNr, FndFlaeche, FndSchnitt, Sort1) ") +
                     BenchDatabases::numbers(count) +
                     QStringLiteral("SELECT %1 + i, 'G ' || CAST(i AS TEXT), %2, 0, 0, 0, i "
                                    "FROM n")
                         .arg(first)
                         .arg(asg));
    };
    looseGroups(kZrFirstGroup, kZrGroups, kZrLarge);
    looseGroups(2 * kZrFirstGroup, 1, kZrFinds);
    looseGroups(3 * kZrFirstGroup, kZrSearchNodes, kZrSearch);
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                                "FndMaterialHaupt, FndMaterialUnter, Sort1) ") +
                 BenchDatabases::numbers(kZrSingleFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 100, 0, 0, i FROM n")
                     .arg(2 * kZrFirstGroup + 1));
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

// --- the city register's tree and filter

struct ZrRun
{
    explicit ZrRun(const BenchDb *db, qint32 shown)
    {
        prepareRun(db);
        Module1::setIsFndStMode(false);
        Module1::setIsZr(true);
        Navigation::setAktFndStID(shown);
        window.load();
        window.show();
        tree = window.findChild<QTreeWidget *>(QStringLiteral("TVAsg"));
    }
    ~ZrRun() { Module1::setIsZr(false); }
    ZrRun(const ZrRun &) = delete;
    ZrRun &operator=(const ZrRun &) = delete;

    // The excavation node of that name in the tree read anew, opened with
    // the mouse (its first level read and shown).
    QTreeWidgetItem *excavation(const QString &name)
    {
        window.btnTvAsgAkualisieren->click();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0).endsWith(name)) {
                openByMouse(tree->topLevelItem(i));
                return tree->topLevelItem(i);
            }
        return nullptr;
    }
    // A node opened as the mouse opens it: pressed, then expanded.
    void openByMouse(QTreeWidgetItem *node)
    {
        tree->scrollToItem(node);
        const QPointF at = tree->visualItemRect(node).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &press);
        node->setExpanded(true);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at),
                            Qt::LeftButton, {}, {});
        QApplication::sendEvent(tree->viewport(), &release);
    }

    frmFndStelleZr window;
    QTreeWidget *tree = nullptr;
};

void ZrOpenExcavation(benchmark::State &state, const BenchDb *db)
{
    ZrRun run(db, kZrSpot);
    QTreeWidgetItem *node = run.excavation(QStringLiteral("Zr Grabung"));
    if (!node) {
        state.SkipWithError("the excavation is not in the tree");
        return;
    }
    for (auto _ : state)
        run.window.fillAsgTV(node);
    if (node->childCount() != kZrTrenches + kZrFeatures + kZrGroups)
        state.SkipWithError("the trenches, features and find groups were not read");
}

void ZrOpenFindGroup(benchmark::State &state, const BenchDb *db)
{
    ZrRun run(db, kZrSpot);
    int finds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem *excavation = run.excavation(QStringLiteral("Zr Einzelfunde"));
        QTreeWidgetItem *group = excavation ? excavation->child(0) : nullptr;
        state.ResumeTiming();
        if (!group)
            break;
        run.openByMouse(group);
        finds = group->childCount();
    }
    if (finds != kZrSingleFinds)
        state.SkipWithError("the find group's single finds were not read");
}

void ZrTreeSearch(benchmark::State &state, const BenchDb *db)
{
    ZrRun run(db, kZrSpot);
    QTreeWidgetItem *node = run.excavation(QStringLiteral("Zr Suche"));
    if (!node) {
        state.SkipWithError("the excavation is not in the tree");
        return;
    }
    // A text no node holds: every search walks the whole tree and then
    // selects its first node.
    run.window.txtSearch->setText(QStringLiteral("nirgends"));
    for (auto _ : state)
        run.window.btnSearch_Click();
    state.counters["nodes"] = node->childCount();
    if (node->childCount() != kZrSearchNodes || run.tree->currentItem() != run.tree->topLevelItem(0))
        state.SkipWithError("the search did not walk the tree to its end");
}

// "Filtern" with the text filter (every 100th find spot), and "Filter AUS".
void zrFilterSwitch(benchmark::State &state, const BenchDb *db, bool timeOn)
{
    ZrRun run(db, kBusySpot);
    const FindSpotFilter filter =
        frmFndStFilterZr::build(timedCriteria<FndStZrCriteria>(false), true);
    run.window.setFilterProvider([filter](QWidget *) { return filter; });
    int shown = 0;
    for (auto _ : state) {
        if (!timeOn)
            state.PauseTiming();
        run.window.btnFilter_Click();
        shown = run.window.rs.recordCount();
        if (timeOn)
            state.PauseTiming();
        else
            state.ResumeTiming();
        run.window.btnFilter_Click();
        if (timeOn)
            state.ResumeTiming();
    }
    if (shown != kFindSpots / kSherdEvery || run.window.rs.recordCount() != kFindSpots)
        state.SkipWithError("the filter did not narrow the register and come off again");
}

void ZrFilterOn(benchmark::State &state, const BenchDb *db)
{
    zrFilterSwitch(state, db, true);
}

void ZrFilterOff(benchmark::State &state, const BenchDb *db)
{
    zrFilterSwitch(state, db, false);
}

void addRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FillMainTV", FillMainTV, db);
    BenchDatabases::addRow(kind, "OpenExcavation", OpenExcavation, db);
    BenchDatabases::addRow(kind, "Filter", Filter, db);
    BenchDatabases::addRow(kind, "Export", Export, db);
    BenchDatabases::addRow(kind, "ZrTextSearch", ZrTextSearch, db);
    BenchDatabases::addRow(kind, "ZrFilter", ZrFilter, db);
    BenchDatabases::addRow(kind, "ZrOpenExcavation", ZrOpenExcavation, db);
    BenchDatabases::addRow(kind, "ZrOpenFindGroup", ZrOpenFindGroup, db);
    BenchDatabases::addRow(kind, "ZrTreeSearch", ZrTreeSearch, db);
    BenchDatabases::addRow(kind, "ZrFilterOn", ZrFilterOn, db);
    BenchDatabases::addRow(kind, "ZrFilterOff", ZrFilterOff, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"FillMainTV", 0.050},
                                {"OpenExcavation", 0.500},
                                {"Filter", 0.500},
                                {"Export", 2.0},
                                {"ZrTextSearch", 0.300},
                                {"ZrFilter", 0.500},
                                {"ZrOpenExcavation", 0.300},
                                {"ZrOpenFindGroup", 0.150},
                                {"ZrTreeSearch", 0.050},
                                {"ZrFilterOn", 1.0},
                                {"ZrFilterOff", 1.0}});
    return BenchWindows::runOnBoth(
        "bench_findspot_tree", argc, argv, fill,
        QStringLiteral("tbFundstellen, tbFndStKoord, tbAusgrab, tbBefund, tbFundGrp, tbSchnitt, "
                       "tbEFund"),
        addRows);
}
