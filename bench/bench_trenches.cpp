// Speed of the trench window on a large excavation (SQLite):
//
//   bench_trenches [--benchmark_filter=...]
//
// OpenAndShowFirst: the window opened on an excavation with 5,000 trenches
//   and its first trench shown with its lists (target < 300 ms).
// GoToByNumber: a trench chosen by number in the go-to box (target < 30 ms).
// Save: a changed description stored (target < 50 ms).
// FillFeatureList: the feature list of a trench with 5,000 assigned
//   features filled (target < 200 ms).
// SortFeatureList: one header click on that list (target < 50 ms).

#include "BenchDatabases.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/ListSort.h"
#include "excavation/frmSchnitt.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTrenches = 5000;
constexpr int kFeatures = 5000;
constexpr qint32 kAsg = 900;
constexpr qint32 kFirstTrench = 100000;
// The trench that carries every feature: the first one shown ("1").
constexpr qint32 kBusyTrench = kFirstTrench + 1;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {kAsg, QStringLiteral("Großgrabung")});
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    c.execute(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 5, 1)"));
    for (int i = 1; i <= kTrenches; ++i)
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                  {kFirstTrench + i, QString::number(i), kAsg, i, QStringLiteral("g%1").arg(i)});
    for (int i = 1; i <= kFeatures; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                 "Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {i, QString::number(i), kAsg, i});
        c.execute(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (?, ?)"),
                  {i, kBusyTrench});
    }
    tx.commit();
}

void setup(BenchDb &db, const QTemporaryDir &dir)
{
    db = BenchDatabases::fullSqlite(dir.path());
    fill(*db.conn);
    BenchDatabases::use(db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
}

// The window as opened: loaded, then shown on its first trench as its
// activation does.
std::unique_ptr<frmSchnitt> openWindow()
{
    auto w = std::make_unique<frmSchnitt>();
    w->resize(1280, 900);
    w->load();
    w->BfnListFuellen();
    return w;
}

void OpenAndShowFirst(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = openWindow();
        benchmark::DoNotOptimize(w->rs.recordCount());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void GoToByNumber(benchmark::State &state)
{
    auto w = openWindow();
    auto *box = w->findChild<QComboBox *>(QStringLiteral("CBSchGeheZu"));
    auto *go = w->findChild<QPushButton *>(QStringLiteral("btnGehZu"));
    bool far = true;
    for (auto _ : state) {
        box->setEditText(far ? QStringLiteral("4711") : QStringLiteral("12"));
        go->click();
        far = !far;
    }
}

void Save(benchmark::State &state)
{
    auto w = openWindow();
    w->geheZu(kFirstTrench + 2500);
    auto *text = w->findChild<QPlainTextEdit *>(QStringLiteral("txtBeschreibung"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text->setPlainText(QStringLiteral("Beschreibung %1").arg(++n));
        state.ResumeTiming();
        w->btnSpeichern_Click();
    }
}

void FillFeatureList(benchmark::State &state)
{
    auto w = openWindow();
    for (auto _ : state)
        w->BfnListFuellen();
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    state.counters["features"] = list->topLevelItemCount();
}

void SortFeatureList(benchmark::State &state)
{
    auto w = openWindow();
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVBfn"));
    for (auto _ : state)
        ListSort::headerClick(list, 1);
    state.counters["features"] = list->topLevelItemCount();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<ScriptedDialogService>();
    DialogService::install(std::move(dialogs));
    QTemporaryDir dir;
    BenchDb db; // let go before the SQL driver goes with the application
    return BenchDatabases::runGuarded("bench_trenches", argc, argv, [&] {
        setup(db, dir);
        for (auto [name, f] :
             {std::pair{"SQLite/OpenAndShowFirst", OpenAndShowFirst},
              std::pair{"SQLite/GoToByNumber", GoToByNumber}, std::pair{"SQLite/Save", Save},
              std::pair{"SQLite/FillFeatureList", FillFeatureList},
              std::pair{"SQLite/SortFeatureList", SortFeatureList}})
            benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond);
    });
}
