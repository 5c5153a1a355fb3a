// Speed of the find-spot register on 20,000 find spots:
//
//   bench_findspots [--benchmark_filter=...]
//
// <Kind>/OpenFirst: the window made and loaded on the first find spot (the
//   register read, the go-to and place lists filled, the record shown)
//   (target < 1 s).
// <Kind>/GeheZuLast: geheZu from the first to the last find spot and back
//   (target < 50 ms a go-to).
// <Kind>/LeseDaten: the shown find spot with 20 excavations and 50 linked
//   sources read into the window again (target < 100 ms).
// <Kind>/ZrOpenFirst: the city variant's register made and loaded on the
//   first find spot, its map data (centre points of every find spot, the work
//   table, the extent) included (target < 1.5 s).
// <Kind>/ZrLeseDaten: that register reading the busy find spot again
//   (target < 30 ms).
// <Kind>/ZrBtnVor: "next" in that register, there and back (target < 50 ms).
// <Kind>/ZrGeheZuLast: geheZu from the first to the last find spot and back
//   (target < 20 ms).
// <Kind>/ZrFillFSTNr: the go-to list refilled with 20,000 numbers
//   (target < 150 ms).
// <Kind>/ZrFillQuellen: the source list of a find spot with 500 sources
//   (target < 30 ms).
// <Kind>/ZrMarkFndStObj: the ticks of 300 object types, 20 of them linked
//   (target < 10 ms).
// <Kind>/ZrResizeControls: that register laid out anew for a changed window
//   size, the controls placed (target <= 0.2 ms).
// FuPuParse1MB: the hidden-data line of a registry page read from a content
//   element of 1 MB, the line at its end (target <= 5 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "findspots/FuPuHiddenData.h"
#include "findspots/frmFndStelle.h"
#include "findspots/frmFndStelleZr.h"

#include "core_ui/ListView.h"

#include <QComboBox>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

// The least: the city register's lists take their 300 types and 500 sources from the first
// find spots.
const int kFindSpots = BenchFixture::size(20000, 500);
// The find spot with the excavations and sources.
constexpr int kBusySpot = 1;
// The find spot with 500 sources and 20 object links (the city register's
// lists).
constexpr int kListSpot = 3;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                             "SELECT 1, 21, 1 WHERE NOT EXISTS (SELECT 1 FROM tbUserRights "
                             "WHERE UserID = 1 AND UserRight = 21)"));
    for (int i = 1; i <= kFindSpots; ++i)
        c.execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, "
                                 "GemarkNr, eins, ObjZu1, ObjZu2, ObjZu3, ObjZu4, mGUID) VALUES "
                                 "(?, ?, '3', '17', 0, 'Acker', 0, 0, 0, 0, ?)"),
                  {i, QStringLiteral("FS %1").arg(i, 5, 10, QLatin1Char('0')),
                   QStringLiteral("g%1").arg(i)});
    // Every find spot has a centre point and an object type: the city map
    // shows them all.
    c.execute(QStringLiteral("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, "
                             "ASCIIzeichenNr) VALUES (1, 'Wallanlage', 0, 70)"));
    c.execute(QStringLiteral("UPDATE tbFundstellen SET SignatID = 1"));
    c.execute(QStringLiteral("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, "
                             "FndStKoordY) SELECT FndStID, 1069749512, 3500000 + FndStID, "
                             "5700000 + FndStID FROM tbFundstellen"));
    // 300 object types beside the one of the pick list, 20 linked to one
    // find spot, and 500 sources of that find spot.
    c.execute(QStringLiteral("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) "
                             "SELECT FndStID + 1, 'Typ ' || FndStID, 1, 70 FROM tbFundstellen "
                             "WHERE FndStID < 300"));
    c.execute(QStringLiteral("INSERT INTO tbFndStObj (FndStID, ObjID) SELECT ?, FndStID * 10 "
                             "FROM tbFundstellen WHERE FndStID <= 20"),
              {kListSpot});
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (990001, "
                             "'Foto')"));
    c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, IsFndSt, "
                             "FndStID, Sort1, Sort2, Sort3) SELECT 1000 + FndStID, 'Quelle ' || "
                             "FndStID, 990001, 1, ?, FndStID, ' ', 0 FROM tbFundstellen WHERE "
                             "FndStID <= 500"),
              {kListSpot});
    for (int i = 1; i <= 20; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, AsgZeit) "
                                 "VALUES (?, ?, ?, 1)"),
                  {i, QStringLiteral("Grabung %1").arg(i), kBusySpot});
    for (int i = 1; i <= 50; ++i)
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, IsFndSt, "
                                 "FndStID, Sort1, Sort2, Sort3, mGUID) VALUES "
                                 "(?, ?, 0, 1, ?, ?, ' ', 0, ?)"),
                  {i, QStringLiteral("Quelle %1").arg(i), kBusySpot, i,
                   QStringLiteral("q%1").arg(i)});
    tx.commit();
}

// The administrator in the find-spot mode, the busy find spot current.
void prepareRun(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Module1::setIsFndStMode(true);
    Navigation::setAktUserID(1);
    Navigation::setAktFndStID(kBusySpot);
}

// geheZu from the first to the last find spot and back, in either register.
template <class Window> void goToAndBack(benchmark::State &state, Window &window)
{
    qint32 target = kFindSpots;
    for (auto _ : state) {
        window.geheZu(target);
        if (Navigation::aktFndStID() != target) {
            state.SkipWithError("geheZu did not reach the find spot");
            break;
        }
        target = target == kBusySpot ? kFindSpots : kBusySpot;
    }
}

void OpenFirst(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    for (auto _ : state) {
        Navigation::setAktFndStID(kBusySpot);
        frmFndStelle window;
        window.load();
        if (Navigation::aktFndStID() != kBusySpot) {
            state.SkipWithError("the window did not show the first find spot");
            break;
        }
    }
}

void GeheZuLast(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    goToAndBack(state, window);
}

void LeseDaten(benchmark::State &state, const BenchDb *db)
{
    prepareRun(db);
    frmFndStelle window;
    window.load();
    for (auto _ : state)
        window.leseDaten();
    if (Navigation::aktAsgID() == 0)
        state.SkipWithError("the find spot's first excavation was not found");
}

// The administrator in the city variant, the busy find spot current.
void prepareZrRun(const BenchDb *db)
{
    prepareRun(db);
    Module1::setIsFndStMode(false);
    Module1::setIsZr(true);
}

void ZrOpenFirst(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    for (auto _ : state) {
        Navigation::setAktFndStID(kBusySpot);
        frmFndStelleZr window;
        window.load();
        if (Navigation::aktFndStID() != kBusySpot || window.map.rsMap.recordCount() != kFindSpots) {
            state.SkipWithError("the register did not show the first find spot with its map");
            break;
        }
    }
    Module1::setIsZr(false);
}

void ZrLeseDaten(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    frmFndStelleZr window;
    window.load();
    for (auto _ : state)
        window.leseDaten();
    if (Navigation::aktAsgID() == 0)
        state.SkipWithError("the find spot's first excavation was not found");
    Module1::setIsZr(false);
}

void ZrBtnVor(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    frmFndStelleZr window;
    window.load();
    bool forward = true;
    for (auto _ : state) {
        window.moveButton_Click(forward ? QStringLiteral("btnVor") : QStringLiteral("btnZurueck"));
        forward = !forward;
    }
    if (window.dataChanged)
        state.SkipWithError("a move left the record marked changed");
    Module1::setIsZr(false);
}

void ZrGeheZuLast(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    frmFndStelleZr window;
    window.load();
    goToAndBack(state, window);
    Module1::setIsZr(false);
}

void ZrFillFSTNr(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    frmFndStelleZr window;
    window.load();
    for (auto _ : state) {
        // A list that differs from the one shown is filled anew.
        window.CBAsgNr->clear();
        window.fillFSTNr();
    }
    if (window.CBAsgNr->count() != kFindSpots)
        state.SkipWithError("the go-to list does not hold every find spot");
    Module1::setIsZr(false);
}

// The city register loaded on find spot id.
std::unique_ptr<frmFndStelleZr> zrRegisterOn(const BenchDb *db, qint32 id)
{
    prepareZrRun(db);
    Navigation::setAktFndStID(id);
    auto window = std::make_unique<frmFndStelleZr>();
    window->load();
    return window;
}

void ZrFillQuellen(benchmark::State &state, const BenchDb *db)
{
    const std::unique_ptr<frmFndStelleZr> w = zrRegisterOn(db, kListSpot);
    frmFndStelleZr &window = *w;
    for (auto _ : state)
        window.fillQuellen();
    if (window.LVQuellenFndSt->topLevelItemCount() != 500)
        state.SkipWithError("the source list does not hold the 500 sources");
    Module1::setIsZr(false);
}

void ZrMarkFndStObj(benchmark::State &state, const BenchDb *db)
{
    const std::unique_ptr<frmFndStelleZr> w = zrRegisterOn(db, kListSpot);
    frmFndStelleZr &window = *w;
    for (auto _ : state)
        window.markFndStObj();
    int ticked = 0;
    for (int i = 0; i < window.LVDetail->topLevelItemCount(); ++i)
        ticked += window.LVDetail->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (window.LVDetail->topLevelItemCount() != 300 || ticked != 20)
        state.SkipWithError("the object list does not show 300 types with 20 ticks");
    Module1::setIsZr(false);
}

void ZrResizeControls(benchmark::State &state, const BenchDb *db)
{
    prepareZrRun(db);
    {
        frmFndStelleZr window;
        window.load();
        // Two sizes in turn, so that every pass moves the controls.
        const QSize sizes[2] = {QSize(1280, 800), QSize(1600, 1000)};
        int turn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            window.resize(sizes[turn ^= 1]);
            state.ResumeTiming();
            window.resizeControls();
        }
        if (window.zrPlaceOf(QStringLiteral("btnZoomOut")).right()
            != window.zrPlaceOf(QStringLiteral("PicShow")).right())
            state.SkipWithError("the zoom-out button is not on the map frame's right edge");
    }
    Module1::setIsZr(false);
}

void FuPuParse1MB(benchmark::State &state)
{
    // A head of 1 MB of style rules, the hidden data at its end.
    QString head = QStringLiteral("<style>\n");
    while (head.size() < 1024 * 1024)
        head += QStringLiteral(".feld { margin: 0 0 4px 2px; color: #334455; }\n");
    head += QStringLiteral("</style>\n<meta name=\"hiddendata\" content=\"  1234,5;ID=17;Quelle=m;NEU\n\">");
    for (auto _ : state) {
        const std::optional<FuPuHiddenData> entry = FuPuHiddenData::parse(head);
        benchmark::DoNotOptimize(entry);
        if (!entry || entry->id != 17) {
            state.SkipWithError("the hidden data was not read");
            break;
        }
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenFirst", OpenFirst, db);
    BenchDatabases::addRow(kind, "GeheZuLast", GeheZuLast, db);
    BenchDatabases::addRow(kind, "LeseDaten", LeseDaten, db);
    BenchDatabases::addRow(kind, "ZrOpenFirst", ZrOpenFirst, db);
    BenchDatabases::addRow(kind, "ZrLeseDaten", ZrLeseDaten, db);
    BenchDatabases::addRow(kind, "ZrBtnVor", ZrBtnVor, db);
    BenchDatabases::addRow(kind, "ZrGeheZuLast", ZrGeheZuLast, db);
    BenchDatabases::addRow(kind, "ZrFillFSTNr", ZrFillFSTNr, db);
    BenchDatabases::addRow(kind, "ZrFillQuellen", ZrFillQuellen, db);
    BenchDatabases::addRow(kind, "ZrMarkFndStObj", ZrMarkFndStObj, db);
    BenchDatabases::addRow(kind, "ZrResizeControls", ZrResizeControls, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenFirst", 1.0}, {"GeheZuLast", 0.050}, {"LeseDaten", 0.100},
                                  {"ZrOpenFirst", 1.5}, {"ZrLeseDaten", 0.030},
                                  {"ZrBtnVor", 0.050}, {"ZrGeheZuLast", 0.020},
                                  {"ZrFillFSTNr", 0.150}, {"ZrFillQuellen", 0.030},
                                  {"ZrMarkFndStObj", 0.010}, {"ZrResizeControls", 0.0002},
                                  {"FuPuParse1MB", 0.005, false}});
    benchmark::RegisterBenchmark("FuPuParse1MB", FuPuParse1MB)->Unit(benchmark::kMillisecond);
    return BenchWindows::runOnBoth("bench_findspots", argc, argv, fill,
                                   QStringLiteral("tbFundstellen, tbAusgrab, tbQuelle, tbFndStKoord, tbFndStObj"),
                                   registerRows);
}
