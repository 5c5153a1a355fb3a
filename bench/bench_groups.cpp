// Speed of the building-phase and feature-complex windows on a large
// excavation:
//
//   bench_groups [--benchmark_filter=...]
//
// 10,000 phases and 10,000 complexes with 50 member features and 10 linked
// sources each.
// <Kind>/<Window>/OpenWindow: the window made, loaded and showing the first
//   record with its lists, go-to list filled (target < 500 ms).
// <Kind>/<Window>/MoveToNext: one move to the next record, lists included
//   (target < 30 ms).
// <Kind>/<Window>/GoToLast: geheZu to the last record of the list (target
//   < 30 ms).
// <Kind>/<Window>/FillGoTo: the go-to list refilled (target < 100 ms).
// <Window> is Phase or Complex. SQLite always (a file database); PostgreSQL
// when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a server (a schema of its
// own, dropped at the end).
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "excavation/frmBauPhaseEingabe.h"
#include "excavation/frmBfnKomplex.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kRecords = BenchFixture::size(10000, 200);
constexpr int kMembers = 50;
constexpr int kSources = 10;
const int kFeatures = BenchFixture::size(5000, 100);
constexpr int kSourceRows = 200;

// The names of a window's records are this and their number ("Phase 17").
template <class W> QString namePrefix();
template <> QString namePrefix<frmBauPhaseEingabe>()
{
    return QStringLiteral("Phase ");
}
template <> QString namePrefix<frmBfnKomplex>()
{
    return QStringLiteral("Komplex ");
}

// The records of one of the two windows, each with its members and
// sources; the names come from the window's own description.
template <class W> void fillGroups(Connection &c)
{
    const GroupTwin &t = W::twinTable();
    c.executeRaw(QStringLiteral("INSERT INTO %1 (%2, %3, %4, Sort1, Sort2, Sort3, %5) ")
                     .arg(QLatin1String(t.table), QLatin1String(t.key), QLatin1String(t.nameColumn),
                          QLatin1String(t.asgColumn), QLatin1String(t.memoColumn)) +
                 BenchDatabases::numbers(kRecords) +
                 QStringLiteral("SELECT i, '%1' || i, 1, i, ' ', 0, 'Mauerzug' FROM n")
                     .arg(namePrefix<W>()));
    // Record p holds the features (p * 50 + m) % 5000 + 1, m = 0 .. 49.
    c.executeRaw(QStringLiteral("INSERT INTO %1 (BfnID, %2) ")
                     .arg(QLatin1String(t.memberTable), QLatin1String(t.key)) +
                 BenchDatabases::numbers(kRecords * kMembers) +
                 QStringLiteral("SELECT (i + %1) % %2 + 1, (i - 1) / %3 + 1 FROM n")
                     .arg(kMembers - 1)
                     .arg(kFeatures)
                     .arg(kMembers));
    // and the sources (p * 10 + s) % 200 + 1, s = 0 .. 9.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kRecords * kSources) +
                 QStringLiteral("SELECT (i + %1) % %2 + 1, (i - 1) / %3 + 1, %4 FROM n")
                     .arg(kSources - 1)
                     .arg(kSourceRows)
                     .arg(kSources)
                     .arg(t.sourceKind));
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, "
                                "AuswahlKategorie) VALUES (9001, 39, 'Foto')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i, ' ', 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, "
                                "AsgNr, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kSourceRows) +
                 QStringLiteral("SELECT i, 'Foto ' || i, i || '.jpg', 9001, 1, i, ' ', 0 FROM n"));
    fillGroups<frmBauPhaseEingabe>(c);
    fillGroups<frmBfnKomplex>(c);
    tx.commit();
}

// What the opener and the first activation do: make, load, show.
template <class W> std::unique_ptr<W> open(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setGotoID(QString());
    auto w = std::make_unique<W>();
    w->resize(1300, 900);
    w->load();
    w->BfnListFuellen();
    return w;
}

bool showsMembers(const GroupWindow &w)
{
    const auto *list = w.findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    return list && list->topLevelItemCount() == kMembers;
}

template <class W> void OpenWindow(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        std::unique_ptr<W> w = open<W>(db);
        if (w->ID_Rs.recordCount() != kRecords || !showsMembers(*w))
            state.SkipWithError("the window does not hold the excavation's records");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

template <class W> void MoveToNext(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<W> w = open<W>(db);
    for (auto _ : state) {
        if (w->ID_Rs.absolutePosition() >= kRecords) {
            state.PauseTiming();
            w->moveButton_Click(QStringLiteral("btnAnfang"));
            state.ResumeTiming();
        }
        w->moveButton_Click(QStringLiteral("btnVor"));
        if (!showsMembers(*w))
            state.SkipWithError("the next record is not shown with its members");
    }
}

template <class W> void GoToLast(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<W> w = open<W>(db);
    const auto *name = w->template findChild<QLineEdit *>(QLatin1String(W::twinTable().nameBox));
    for (auto _ : state) {
        state.PauseTiming();
        w->moveButton_Click(QStringLiteral("btnAnfang"));
        state.ResumeTiming();
        w->geheZu(kRecords);
        if (name->text() != namePrefix<W>() + QString::number(kRecords))
            state.SkipWithError("geheZu did not reach the last record");
    }
}

template <class W> void FillGoTo(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<W> w = open<W>(db);
    for (auto _ : state)
        w->fillGoTo();
}

template <class W> void registerWindow(const QString &kind, const char *window, const BenchDb *db)
{
    const QString prefix = kind + QLatin1Char('/') + QLatin1String(window);
    BenchDatabases::addRow(prefix, "OpenWindow", OpenWindow<W>, db);
    BenchDatabases::addRow(prefix, "MoveToNext", MoveToNext<W>, db);
    BenchDatabases::addRow(prefix, "GoToLast", GoToLast<W>, db);
    BenchDatabases::addRow(prefix, "FillGoTo", FillGoTo<W>, db);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    registerWindow<frmBauPhaseEingabe>(kind, "Phase", db);
    registerWindow<frmBfnKomplex>(kind, "Complex", db);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<BenchDatabases::Target> targets;
    for (const char *window : {"Phase/", "Complex/"})
        for (const auto &[row, seconds] :
             {std::pair{"OpenWindow", 0.500}, std::pair{"MoveToNext", 0.030},
              std::pair{"GoToLast", 0.030}, std::pair{"FillGoTo", 0.100}})
            targets.push_back({std::string(window) + row, seconds});
    BenchDatabases::setTargets(std::move(targets));
    return BenchWindows::runOnBoth(
        "bench_groups", argc, argv, fill,
        QStringLiteral("tbBauphase, tbBfnBauBezug, tbBfnKomplex, tbBfnKomplexzuordnung, "
                       "tbQuellenBezug"),
        registerRows, [] { BenchWindows::signIn(1); });
}
