// Speed of a find spot's coordinates with 2,000 outline points:
//
//   bench_findspot_coords [--benchmark_filter=...]
//
// <Kind>/KoordinatenFuellen: the window's coordinate list filled for the find
//   spot (target < 100 ms).
// <Kind>/CheckMP: the centre point derived from the 2,000 outline points,
//   stored with its map point, and the list filled again (target < 50 ms).
// <Kind>/OpenDialogOnLast: the coordinate dialog made and loaded on the
//   2,000th coordinate (target < 100 ms).
// <Kind>/ZrKoordinatenFuellen: the city register's coordinate list filled
//   for a find spot of 200 points (target < 20 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "findspots/frmFndStKoord.h"
#include "findspots/frmFndStelle.h"
#include "findspots/frmFndStelleZr.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// Sizes come from BenchFixture::size, so the loops in fill and the expected counts and coordinates
// in the checks are computed from these constants rather than written as literals.
const int kPoints = BenchFixture::size(2000, 100);
constexpr int kSpot = 1;
constexpr qint32 kOutline = 595459203;
constexpr qint32 kCentre = 1069749512;
// The city register's find spot and its points.
constexpr int kZrSpot = 2;
// Must stay below kPoints: both find spots number their points from 1 in FndStKoordCount, and
// OpenDialogOnLast looks up number kPoints without naming a find spot.
const int kZrPoints = BenchFixture::size(200, 50);

void fill(Connection &c)
{
    // One transaction around all inserts; otherwise SQLite would commit each of the roughly 2,200
    // rows on its own.
    Transaction tx(c);
    // The WHERE NOT EXISTS keeps a right that is already stored from being inserted twice.
    c.execute(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                             "SELECT 1, 21, 1 WHERE NOT EXISTS (SELECT 1 FROM tbUserRights "
                             "WHERE UserID = 1 AND UserRight = 21)"));
    c.execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, "
                             "GemarkNr, eins, ObjZu1, ObjZu2, ObjZu3, ObjZu4, mGUID) VALUES "
                             "(?, 'FS 1', '3', '17', 0, 'Acker', 0, 0, 0, 0, 'g1')"),
              {kSpot});
    // An outline around a circle, numbered in its order.
    for (int i = 1; i <= kPoints; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, "
                                 "FndStKoordX, FndStKoordY, FndStKoordZ, FndStKoordCount, mGUID) "
                                 "VALUES (?, ?, ?, ?, 0, ?, ?)"),
                  {kSpot, kOutline, 3500000.0 + i * 0.25, 5800000.0 + (i % 97) * 0.5, i,
                   QStringLiteral("k%1").arg(i)});
    c.execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, "
                             "GemarkNr, eins, ObjZu1, ObjZu2, ObjZu3, ObjZu4, mGUID) VALUES "
                             "(?, 'FS 2', '3', '18', 0, 'Wiese', 0, 1, 0, 0, 'g2')"),
              {kZrSpot});
    // X rises by 0.5 a point and Y starts over every 31 points: point 31 lies at 3600015.5,
    // 5900000 and point 32 at 3600016, 5900000.5.
    for (int i = 1; i <= kZrPoints; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, "
                                 "FndStKoordX, FndStKoordY, FndStKoordZ, FndStKoordCount, mGUID) "
                                 "VALUES (?, ?, ?, ?, 0, ?, ?)"),
                  {kZrSpot, kOutline, 3600000.0 + i * 0.5, 5900000.0 + (i % 31) * 0.5, i,
                   QStringLiteral("z%1").arg(i)});
    tx.commit();
}

// Sets the process-wide state that the windows and SQL helpers work with, so it has to run before
// a window is made. It does not touch the IsZr flag.
void prepareRun(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Module1::setIsFndStMode(true);
    Module1::setDefaultColors();
    Navigation::setAktUserID(1);
    Navigation::setAktFndStID(kSpot);
}

void KoordinatenFuellen(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    for (auto _ : state)
        window.KoordinatenFuellen();
    auto *list = window.findChild<ListView *>(QStringLiteral("LVFndStKoord"));
    // One row more than there are points: 2,001 for 2,000. A stored centre point would add another
    // and fail this check.
    if (!list || list->topLevelItemCount() != kPoints + 1)
        state.SkipWithError("the list does not hold every coordinate");
}

void CheckMP(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    auto *list = window.findChild<ListView *>(QStringLiteral("LVFndStKoord"));
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, so that every iteration derives and stores the centre point afresh instead of
        // meeting the one from the round before. The last round's centre point stays in the table.
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbFndStKoord WHERE FndStKoordArt = ?"),
                              QVariantList{kCentre});
        state.ResumeTiming();
        window.CheckMP(QStringLiteral("Umriss"));
    }
    // The 2,000 outline points, the list's one extra row and the new centre point make 2,002.
    if (!list || list->topLevelItemCount() != kPoints + 2)
        state.SkipWithError("no centre point was derived");
}

void OpenDialogOnLast(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    // fill leaves FndStKoordID to the database, so the last point's ID is looked up by its running
    // number.
    const qint32 last =
        Navigation::getSQLResult(QStringLiteral("FndStKoordID"), QStringLiteral("tbFndStKoord"),
                                 QStringLiteral("FndStKoordCount = %1").arg(kPoints))
            .toInt();
    for (auto _ : state) {
        // load() takes no arguments; the coordinate to open is handed over through Navigation, so
        // this must come first.
        Navigation::setGotoSub(kSpot, last, 0);
        frmFndStKoord dialog;
        dialog.load();
        // For 2,000 points the last X is 3500000 + 500, expected as "3500500,000000" with a
        // decimal comma.
        if (dialog.findChild<QLineEdit *>(QStringLiteral("txtXKoordinate"))->text()
            != QString::number(3500000.0 + kPoints * 0.25, 'f', 6).replace(QLatin1Char('.'),
                                                                           QLatin1Char(','))) {
            state.SkipWithError("the dialog is not on the last coordinate");
            break;
        }
    }
}

void ZrKoordinatenFuellen(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    // These settings replace the ones prepareRun has just made, so they must follow it.
    Module1::setIsFndStMode(false);
    Module1::setIsZr(true);
    Navigation::setAktFndStID(kZrSpot);
    {
        // The inner block destroys the window while IsZr is still set.
        frmFndStelleZr window;
        window.load();
        for (auto _ : state)
            window.KoordinatenFuellen();
        auto *list = window.findChild<ListView *>(QStringLiteral("LVFndStKoord"));
        if (!list || list->topLevelItemCount() != kZrPoints + 1)
            state.SkipWithError("the list does not hold every coordinate");
    }
    // The flag outlives this function and prepareRun does not clear it, so it is reset here for
    // whatever runs next.
    Module1::setIsZr(false);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    // Added ahead of CheckMP, whose leftover centre point would upset this row's exact count.
    BenchDatabases::addRow(kind, "KoordinatenFuellen", KoordinatenFuellen, db);
    BenchDatabases::addRow(kind, "CheckMP", CheckMP, db);
    BenchDatabases::addRow(kind, "OpenDialogOnLast", OpenDialogOnLast, db);
    BenchDatabases::addRow(kind, "ZrKoordinatenFuellen", ZrKoordinatenFuellen, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds, keyed by the names used in registerRows.
    BenchDatabases::setTargets(
        {{"KoordinatenFuellen", 0.100}, {"CheckMP", 0.050}, {"OpenDialogOnLast", 0.100},
         {"ZrKoordinatenFuellen", 0.020}});
    return BenchWindows::runOnBoth("bench_findspot_coords", argc, argv, fill,
                                   QStringLiteral("tbFndStKoord"), registerRows);
}
