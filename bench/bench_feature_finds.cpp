// Speed of the feature window's finds tree, source list and extents import,
// on the file database and (when the environment names a test server)
// PostgreSQL:
//
//   bench_feature_finds [--benchmark_filter=...]
//
// ExpandGroup: a find group of 2,000 single finds expanded (target < 200 ms).
// PositionFill: the position order over 50 trenches (target < 150 ms).
// FillSources: the list of 1,000 linked sources (target < 100 ms).
// ImportExtents: the centres of 5,000 drawing rows of 1,000 features written
//   as their coordinate points and point shapes (target < 3 s).
//
// The targets hold on both kinds; the summary after the table prints each
// row's best time beside its target.

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "excavation/frmBfn.h"

#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kAsg = 900;
constexpr qint32 kFinds = 1;      // feature with one group of 2,000 single finds
constexpr qint32 kPositions = 2;  // feature in 50 trenches
constexpr qint32 kSources = 3;    // feature with 1,000 linked sources
// The drawings use the 1,000 ids from 100 to 1099, clear of the three feature ids above.
constexpr qint32 kDrawings = 100; // first of the features with drawings

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {1});
    // Number and sort key both equal the id, and the GUID is built from it ("g100" for feature
    // 100), so it is unique for each feature.
    auto feature = [&c](qint32 id) {
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                  {id, QString::number(id), kAsg, id, QStringLiteral("g%1").arg(id)});
    };
    for (qint32 id : {kFinds, kPositions, kSources})
        feature(id);
    // These two entries must carry the ids that the single finds below name as main and sub
    // material.
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                             "(90001, 'Ware'), (90002, 'Rand')"));
    // The only group of the feature, with id 1, which the single finds below refer to; that makes
    // it the first top-level item ExpandGroup opens.
    c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                             "Sort1, Sort2, Sort3) VALUES (1, '1', ?, ?, 1, ' ', 0)"),
              {kAsg, kFinds});
    // The remainders vary the finds in a repeatable way: six materials from 100 to 150, start
    // years from -299 to 0 and end years from 0 to 199. Find 7 gets material 110 and the years -7
    // to 7.
    for (int i = 1; i <= 2000; ++i)
        c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                                 "FndMaterialHaupt, FndMaterialUnter, FndDatierung, FndJahrVon, "
                                 "FndJahrBis, Sort1, Sort2, Sort3) VALUES (?, ?, 1, ?, 90001, "
                                 "90002, 0, ?, ?, ?, ' ', 0)"),
                  {i, QString::number(i), 100 + 10 * (i % 6), -(i % 300), i % 200, i});
    // Each trench is linked to the feature kPositions and gets one area. Trench and area share the
    // id t, which works because they live in separate tables.
    for (int t = 1; t <= 50; ++t) {
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {t, QString::number(t), kAsg, t});
        c.execute(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (?, ?)"),
                  {kPositions, t});
        c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                 "FlaecheSchnittNr, Sort1, Sort2, Sort3) VALUES (?, '1', 1, ?, "
                                 "1, ' ', 0)"),
                  {t, t});
    }
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                             "(90003, 'Foto')"));
    // All 1,000 sources are linked to one feature, so its list has to show every one of them.
    for (int q = 1; q <= 1000; ++q) {
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Name, AsgNr, "
                                 "QuellenKatID, Beschreibung, Sort1, Sort2, Sort3) VALUES (?, ?, "
                                 "?, ?, 90003, ?, ?, ' ', 0)"),
                  {q, QStringLiteral("Foto %1").arg(q), QStringLiteral("f%1.jpg").arg(q), kAsg,
                   QStringLiteral("Planum %1").arg(q), q});
        c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                 "QuellenBezugKategorie) VALUES (?, ?, 391)"),
                  {q, kSources});
    }
    // 5,000 drawing rows over 1,000 features.
    for (int f = 0; f < 1000; ++f)
        feature(kDrawings + f);
    // d % 1000 gives each of the 1,000 features five drawings: feature 101 gets the drawings 1,
    // 1001, 2001, 3001 and 4001. Every extent is 5 wide, 3 high and 1 deep, so drawing 1 spans X 1
    // to 6 and Y 2 to 5 and has its centre at 3.5, 3.5, 0.5.
    for (int d = 1; d <= 5000; ++d)
        c.execute(QStringLiteral("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, "
                                 "tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMin, "
                                 "tbCADZMax) VALUES (?, ?, '/plaene/', ?, ?, ?, ?, ?, 0, 1)"),
                  {d, kDrawings + (d % 1000), QStringLiteral("p%1.dwg").arg(d), d * 1.0, d * 2.0,
                   d * 1.0 + 5, d * 2.0 + 3});
    tx.commit();
}

// The window standing on feature id, the finds tree in the given order.
std::unique_ptr<frmBfn> openOn(const BenchDb *db, qint32 id, int order = 0)
{
    // Signing in comes before the window is opened, so that it starts with the excavation the test
    // data belongs to.
    BenchWindows::signIn(kAsg);
    auto w = BenchWindows::openWindow<frmBfn>(db);
    // fill() makes number and id of a feature the same, so the id can be passed here.
    w->suchBfnNr(id);
    // The button's object name contains the order's index, so order 1 checks "optTVFnd(1)". This
    // is done once the window stands on the feature.
    w->findChild<QRadioButton *>(QStringLiteral("optTVFnd(%1)").arg(order))->setChecked(true);
    return w;
}

// Expanding an item that is already open does nothing in Qt, so the tree is refilled before every
// measurement, with the clock stopped. What is timed is the expansion alone.
void ExpandGroup(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, kFinds);
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("TVFunde"));
    for (auto _ : state) {
        state.PauseTiming();
        w->fillFndTV();
        // Fetched again after every refill, since a pointer from the previous round may belong to
        // an item that no longer exists.
        QTreeWidgetItem *group = tree->topLevelItem(0);
        state.ResumeTiming();
        group->setExpanded(true);
        state.PauseTiming();
        // The count proves that expanding really brought in the whole group; an empty or partial
        // group would give a flattering time.
        if (group->childCount() != 2000)
            state.SkipWithError("the group did not show its 2,000 single finds");
        state.ResumeTiming();
    }
}

// The window is opened with order 1 before the loop, so the timed part is just the refilling of
// the tree.
void PositionFill(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, kPositions, 1);
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("TVFunde"));
    for (auto _ : state)
        w->fillTVStratFnd();
    // Checked once after the loop, which keeps it out of the timing. As the tree is filled over
    // and over, a count of exactly 50 also shows that a refill replaces the old items instead of
    // adding to them.
    if (tree->topLevelItemCount() != 50)
        state.SkipWithError("the tree did not show the 50 trenches");
}

// Built like PositionFill: the window is opened untimed, the list is refilled in the loop and the
// count is checked at the end.
void FillSources(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, kSources);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVQuellen"));
    for (auto _ : state)
        w->fillQuellen();
    if (list->topLevelItemCount() != 1000)
        state.SkipWithError("the list did not show the 1,000 sources");
}

// The window stands on the first feature with drawings. Nothing is reset between iterations, so
// from the second one on the import meets the results of the one before.
void ImportExtents(benchmark::State &state, const BenchDb *db)
{
    auto w = openOn(db, kDrawings);
    for (auto _ : state)
        w->importCadExtents();
}

// Called with a kind and its database, so the same four benchmarks can be registered for each
// database kind.
void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ExpandGroup", ExpandGroup, db);
    BenchDatabases::addRow(kind, "PositionFill", PositionFill, db);
    BenchDatabases::addRow(kind, "FillSources", FillSources, db);
    BenchDatabases::addRow(kind, "ImportExtents", ImportExtents, db);
}

} // namespace

int main(int argc, char **argv)
{
    // The keys must be spelled as in registerRows for a target to find its row; the values are
    // seconds, so 0.200 stands for 200 ms.
    BenchDatabases::setTargets({{"ExpandGroup", 0.200},
                                {"PositionFill", 0.150},
                                {"FillSources", 0.100},
                                {"ImportExtents", 3.0}});
    return BenchWindows::runOnBoth("bench_feature_finds", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbCad, tbQuellenBezug"), registerRows,
                                   [] { mHelper::setModOracle(false); });
}
