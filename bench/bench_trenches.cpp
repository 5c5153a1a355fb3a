// Speed of the trench window on a large excavation:
//
//   bench_trenches [--benchmark_filter=...]
//
// <Kind>/OpenAndShowFirst: the window opened on an excavation with 5,000
//   trenches and its first trench shown with its lists (target < 300 ms).
// <Kind>/GoToByNumber: a trench chosen by number in the go-to box (target
//   < 30 ms).
// <Kind>/Save: a changed description stored (target < 50 ms).
// <Kind>/FillFeatureList: the feature list of a trench with 5,000 assigned
//   features filled (target < 200 ms).
// <Kind>/SortFeatureList: one header click on that list (target < 50 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "excavation/ListSort.h"
#include "excavation/frmSchnitt.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kTrenches = BenchFixture::size(5000, 100);
const int kFeatures = BenchFixture::size(5000, 100);
constexpr qint32 kAsg = 900;
constexpr qint32 kFirstTrench = 100000;
// The trench that carries every feature: the first one shown ("1").
constexpr qint32 kBusyTrench = kFirstTrench + 1;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {5});
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kTrenches) +
                 QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, i, ' ', 0, 'g' || i FROM n")
                     .arg(kFirstTrench)
                     .arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0 FROM n").arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, %1 FROM n").arg(kBusyTrench));
    tx.commit();
}

// The window as opened: loaded, then shown on its first trench as its
// activation does.
std::unique_ptr<frmSchnitt> openWindow(const BenchDb *db)
{
    auto w = BenchWindows::openWindow<frmSchnitt>(db);
    w->BfnListFuellen();
    return w;
}

void OpenAndShowFirst(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::timeOpening(state, [db] { return openWindow(db); });
}

void GoToByNumber(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    auto *box = w->findChild<QComboBox *>(QStringLiteral("CBSchGeheZu"));
    auto *go = w->findChild<QPushButton *>(QStringLiteral("btnGehZu"));
    bool far = true;
    // A trench far into the list ("4711" of 5,000) and one near its start.
    const QString farNumber = QString::number(kTrenches * 4711 / 5000);
    for (auto _ : state) {
        box->setEditText(far ? farNumber : QStringLiteral("12"));
        go->click();
        far = !far;
    }
}

void Save(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->geheZu(kFirstTrench + kTrenches / 2);
    auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtBeschreibung"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text->setPlainText(QStringLiteral("Beschreibung %1").arg(++n));
        state.ResumeTiming();
        w->btnSpeichern_Click();
    }
}

void FillFeatureList(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state)
        w->BfnListFuellen();
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    state.counters["features"] = list->topLevelItemCount();
}

void SortFeatureList(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state)
        ListSort::headerClick(list, 1);
    state.counters["features"] = list->topLevelItemCount();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenAndShowFirst", OpenAndShowFirst, db);
    BenchDatabases::addRow(kind, "GoToByNumber", GoToByNumber, db);
    BenchDatabases::addRow(kind, "Save", Save, db);
    BenchDatabases::addRow(kind, "FillFeatureList", FillFeatureList, db);
    BenchDatabases::addRow(kind, "SortFeatureList", SortFeatureList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenAndShowFirst", 0.300},
                                {"GoToByNumber", 0.030},
                                {"Save", 0.050},
                                {"FillFeatureList", 0.200},
                                {"SortFeatureList", 0.050}});
    return BenchWindows::runOnBoth("bench_trenches", argc, argv, fill,
                                   QStringLiteral("tbSchnitt, tbBefund, tbSchnittZuordnung"),
                                   registerRows, [] { BenchWindows::signIn(kAsg); });
}
