// Speed of the map's selection, name search, coordinate tree and selection
// toggle, on a 1600 x 1000 canvas at 0.5 map units a pixel:
//
//   bench_map_select [--benchmark_filter=...]
//
// The database holds 100,000 feature outlines of 10 vertices (1,000,000
// vertices) of excavation 1 in a 400 x 250 grid of 10 m cells; the view
// (map x 0 to 800, y 0 to 500) holds 4,000 of them.
//
// <Kind>/RectSelection: a rubber band over 50 x 40 cells selects 2,000
//   geometries from the database (target 300 ms).
// <Kind>/NameSearch: Ctrl+F for "Fläche 12005" over the view (target 100 ms).
// <Kind>/TreeFill: the tree of a record with 50 outlines (target 50 ms).
// <Kind>/ToggleRedraw: F8 on a drawn geometry with 500 selected, the
//   selection drawn again (target 30 ms).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server.

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "map/MapCanvas.h"
#include "map/frmKartierungLayer.h"
#include "shapes/clsShapes.h"

#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using BenchMap::kCanvas;
constexpr double kPixel = 0.5;
// The grid: the band of RectSelection (cells 10..59 x 10..49) and the 80 x 20 cells of
// ToggleRedraw lie within the smallest one.
const int kCols = BenchFixture::size(400, 80);
const int kRows = BenchFixture::size(250, 50);
const int kOutlines = kCols * kRows;
// The outline NameSearch looks for.
const int kSearched = BenchFixture::size(12005, 2005);
// The record with 50 outlines of its own.
constexpr int kTreeRecord = 999999;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (1, 'K1', "
                                "'Bench')"));
    // Cell i: centre (5 + 10 * col, 5 + 10 * row), a decagon of radius 1.5.
    const QString cx = QStringLiteral("(5 + ((i - 1) % %1) * 10)").arg(kCols);
    const QString cy = QStringLiteral("(5 + ((i - 1) / %1) * 10)").arg(kCols);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                "Area, CentroidX, CentroidY, MinX, MinY, MaxX, MaxY, DrawMe) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 1, CASE WHEN i <= 50 THEN %3 ELSE i END, 'Fläche ' || "
                                "CAST(i AS TEXT), 1, 5, 0, 0, 5.3, %1, %2, %1 - 1.5, %2 - 1.5, "
                                "%1 + 1.5, %2 + 1.5, 1 FROM n")
                     .arg(cx, cy)
                     .arg(kTreeRecord));
    const QString vx = QStringLiteral("(5 + (((i - 1) / 10) % %1) * 10)").arg(kCols);
    const QString vy = QStringLiteral("(5 + (((i - 1) / 10) / %1) * 10)").arg(kCols);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kOutlines * 10) +
                 QStringLiteral("SELECT (i - 1) / 10 + 1, (i - 1) % 10 + 1, %1 + 1.5 * CASE "
                                "(i - 1) % 10 WHEN 0 THEN 1 WHEN 5 THEN -1 ELSE 0.5 END, %2 + "
                                "1.5 * CASE (i - 1) % 10 WHEN 2 THEN 1 WHEN 7 THEN -1 ELSE 0.3 "
                                "END, 0 FROM n")
                     .arg(vx, vy));
    tx.commit();
}

struct MapWindow
{
    std::unique_ptr<frmKartierungLayer> window;
    explicit MapWindow(const BenchDb *db)
    {
        window = BenchMap::openOnBlankServer(db);
        // The view's top-left corner at map (0, 500): the whole district.
        window->view.pixelSize = kPixel;
        window->loadFromWMS(0, 500, true, true, 1);
        window->LayerTimer->stop();
        window->ZoomTimer->stop();
    }
};

void RectSelection(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    // Cells 10..59 x 10..49: map x 100..600, y 100..500, in pixels from the
    // view's corner (0, 500) at 0.5 units a pixel.
    const int x1 = 200, x2 = 1200, y1 = 0, y2 = 800;
    for (auto _ : state) {
        m.window->clearSelection();
        m.window->AddShapesInRectToSelection(x1, y1, x2, y2, 1);
    }
    state.counters["selected"] = m.window->SSLShapes.size();
    if (m.window->SSLShapes.size() != 2000)
        state.SkipWithError("the band did not select 2,000 geometries");
}

void NameSearch(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    const mHelpPic::WorldArray view = m.window->view.worldArray;
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("input: Fläche %1").arg(kSearched)});
        m.window->searchInShapes();
        state.PauseTiming();
        m.window->LayerTimer->stop();
        m.window->view.worldArray = view;
        state.ResumeTiming();
    }
    if (!m.window->rsShapeSearch.isOpen() || m.window->rsShapeSearch.recordCount() != 1)
        state.SkipWithError("the name was not found once");
}

void TreeFill(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    for (auto _ : state)
        m.window->fillKoordTV(kTreeRecord, 5);
    state.counters["nodes"] = m.window->TVKoordinaten->topLevelItemCount();
    if (m.window->TVKoordinaten->topLevelItemCount() != 50)
        state.SkipWithError("the tree does not list 50 geometries");
}

void ToggleRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    // 80 x 20 cells.
    m.window->AddShapesInRectToSelection(0, 0, 1600, 400, 1);
    const int selected = m.window->SSLShapes.size();
    if (!m.window->mShapes || m.window->mShapes->Count() == 0)
        state.SkipWithError("nothing is drawn");
    const qint32 id = m.window->mShapes ? m.window->mShapes->Item(1)->ShapeID() : 0;
    for (auto _ : state)
        m.window->addShapeToSelection(id);
    state.counters["selected"] = selected;
    if (selected < 500)
        state.SkipWithError("fewer than 500 geometries selected");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "RectSelection", RectSelection, db);
    BenchDatabases::addRow(kind, "NameSearch", NameSearch, db);
    BenchDatabases::addRow(kind, "TreeFill", TreeFill, db);
    BenchDatabases::addRow(kind, "ToggleRedraw", ToggleRedraw, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"RectSelection", 0.300, false},
                                {"NameSearch", 0.100, false},
                                {"TreeFill", 0.050, false},
                                {"ToggleRedraw", 0.030, false}});
    return BenchWindows::runOnBoth("bench_map_select", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten"), registerRows,
                                   [] { Module1::setDefaultColors(); });
}
