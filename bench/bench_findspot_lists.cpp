// Speed of the find-spot window's DGK5 list:
//
//   bench_findspot_lists [--benchmark_filter=...]
//
// <Kind>/fillDGK5_all: the list of all 10,000 DGK5 sheets, nothing chosen in
//   the TK25 list (target < 100 ms).
// <Kind>/fillDGK5_tk25: the DGK5 sheets with a corner inside the chosen TK25
//   sheet, out of 10,000 (target < 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "findspots/FindSpotLists.h"

#include <QComboBox>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// A grid of 10 x 10 TK25 sheets of 1000 x 1000, each split into 10 x 10
// DGK5 sheets of 100 x 100: 10,000 DGK5 sheets.
constexpr int kTk25PerSide = 10;
constexpr int kDgk5PerSide = 10;
constexpr double kTk25Size = 1000.0;
constexpr int kChosenBlatt = 4506; // in the middle of the grid: neighbours on all sides

void fillSheets(Connection &c)
{
    Transaction tx(c);
    int dgk5Id = 0;
    for (int row = 0; row < kTk25PerSide; ++row) {
        for (int col = 0; col < kTk25PerSide; ++col) {
            const int blatt = 4000 + (row + 1) * 100 + col + 1;
            const double x0 = col * kTk25Size;
            const double y0 = row * kTk25Size;
            c.execute(
                QStringLiteral("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, "
                               "Rechts_bis, Hoch_von, Hoch_bis) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {blatt, blatt, QStringLiteral("Blatt %1").arg(blatt), x0, x0 + kTk25Size, y0,
                 y0 + kTk25Size});
            const double step = kTk25Size / kDgk5PerSide;
            for (int i = 0; i < kDgk5PerSide * kDgk5PerSide; ++i) {
                const double dx = x0 + (i % kDgk5PerSide) * step;
                const double dy = y0 + (i / kDgk5PerSide) * step;
                c.execute(QStringLiteral("INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung, "
                                         "Rechtsvon, RechtsBis, Hochvon, Hochbis) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {++dgk5Id, blatt, i + 1, QStringLiteral("DGK5 %1").arg(dgk5Id), dx,
                           dx + step, dy, dy + step});
            }
        }
    }
    tx.commit();
}

struct ListsOnForm
{
    QWidget form;
    FindSpotLists *lists = nullptr;
    ListsOnForm()
    {
        FindSpotLists::Combos c;
        c.CBTK25 = new QComboBox(&form);
        c.CBDGK5 = new QComboBox(&form);
        lists = new FindSpotLists(c, QStringLiteral("frmFndStelle"), &form);
        lists->fillTK25();
    }
};

void fillDGK5All(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    ListsOnForm f;
    for (auto _ : state)
        f.lists->fillDGK5();
    if (f.lists->combo(FindSpotLists::DGK5)->count() !=
        kTk25PerSide * kTk25PerSide * kDgk5PerSide * kDgk5PerSide)
        state.SkipWithError("the DGK5 list does not hold every sheet");
}

void fillDGK5Tk25(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    ListsOnForm f;
    f.lists->choose(FindSpotLists::TK25, kChosenBlatt);
    for (auto _ : state)
        f.lists->fillDGK5();
    // Its own 100 sheets and the rows and columns of its eight neighbours
    // that touch its border: 12 x 12.
    if (f.lists->combo(FindSpotLists::DGK5)->count() != 144)
        state.SkipWithError("the DGK5 list does not hold the sheets of the chosen TK25 sheet");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "fillDGK5_all", fillDGK5All, db);
    BenchDatabases::addRow(kind, "fillDGK5_tk25", fillDGK5Tk25, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"fillDGK5_all", 0.100}, {"fillDGK5_tk25", 0.100}});
    return BenchWindows::runOnBoth("bench_findspot_lists", argc, argv, fillSheets,
                                   QStringLiteral("tbDGK5"), registerRows);
}
