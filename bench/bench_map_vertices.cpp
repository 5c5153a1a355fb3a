// Speed of vertex editing on the map window, on the file database and (when
// the environment names a test server) PostgreSQL:
//
//   bench_map_vertices [--benchmark_filter=...]
//
// <Kind>/DragRedraw: one preview of a vertex drag on a 1600 x 1000 canvas:
//   the picture cleared, the 2,000 markers of the current geometry and the
//   red preview drawn (target < 30 ms).
// <Kind>/SnapLookup: the nearest stored vertex among 100,000 (target < 5 ms).
// <Kind>/Hover: one handled move over 20,000 drawn polygons of 50 vertices
//   (target <= 10 ms).
// <Kind>/Renumber: placing a vertex of a 10,000-vertex geometry at its other
//   end, all numbers in between shifted (target <= 200 ms).

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "map/MapCanvas.h"
#include "map/Module1_shapes.h"
#include "map/frmKartierungLayer.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"

#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

using BenchMap::kCanvas;
const int kSnapShapes = BenchFixture::size(2000, 40); // of 50 vertices: 100,000
// Lies above the ids 1 to kSnapShapes that fill gives the small geometries, so the two sets cannot
// collide.
constexpr int kBigShape = 900000;
const int kBigVertices = BenchFixture::size(10000, 500);

// Row i of the small geometries becomes vertex (i - 1) % 50 + 1 of geometry (i - 1) / 50 + 1, so
// row 51 is vertex 1 of geometry 2, at x 3503869.5, y 5604337.25. The moduli 10000 and 9973 share
// no factor with each other or with their multipliers, so no two rows get the same position. The
// largest product, 100,000 * 7919 = 791,900,000, still fits 32 bits.
void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) ") +
                 BenchDatabases::numbers(kSnapShapes) +
                 QStringLiteral("SELECT i, 1, i, 1, 5, 0, 0 FROM n"));
    // 50 vertices a geometry, spread over 10 x 10 km.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kSnapShapes * 50) +
                 QStringLiteral("SELECT (i - 1) / 50 + 1, (i - 1) % 50 + 1, 3500000 + (i * 7919) "
                                "% 10000 + 0.5, 5600000 + (i * 7907) % 9973 + 0.25, 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) VALUES (%1, 1, 1, 1, "
                                "5, 0, 0)")
                     .arg(kBigShape));
    // These vertices lie about 100 km from the area SnapLookup probes, so they are never its
    // nearest hit. Z keeps the number a vertex was inserted with, whatever Renumber does later.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kBigVertices) +
                 QStringLiteral("SELECT %1, i, 3400000 + i, 5500000 + i % 7, i FROM n")
                     .arg(kBigShape));
    tx.commit();
}

struct MapWindow
{
    std::unique_ptr<frmKartierungLayer> window;
    explicit MapWindow(const BenchDb *db) : window(BenchMap::openSignedIn(db)) {}
};

// The casts cut towards zero: ring(50, 10, 10, 4) starts with (14, 10) and (13, 10). The first
// point is not repeated at the end, so n is exactly the vertex count.
PointList ring(int n, int cx, int cy, int r)
{
    PointList p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.append(POINTAPI_L{qint32(cx + r * std::cos(a)), qint32(cy + r * std::sin(a))});
    }
    return p;
}

void DragRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    frmKartierungLayer *w = m.window.get();
    auto shape = std::make_shared<clsPolygon>();
    shape->Create(ring(2000, 800, 500, 450), 1, 5, -1, 0, 1, 1);
    w->edit.aktShape = shape;
    // Needs aktShape set, and must run before a marker is taken from koordMarkers below.
    w->showKoordMarkers();
    w->edit.aktKoordMarker = w->edit.koordMarkers->Item(10);
    int k = 0;
    for (auto _ : state) {
        // The target moves with k, from (700, 400) to (799, 479), and repeats only after 400
        // previews.
        w->previewKoordMove(700 + k % 100, 400 + k % 80);
        ++k;
    }
    if (!w->edit.koordMovePending || w->edit.koordMarkers->Count() != 2000)
        state.SkipWithError("no preview was drawn");
}

void SnapLookup(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(3500000, 3510000), y(5600000, 5610000);
    // At full size there is about one vertex per 1,000 square metres, so a 50 m circle (7,854
    // square metres) holds about eight.
    int found = 0;
    for (auto _ : state)
        found += frmKartierungLayer::nearestStoredKoord(x(rng), y(rng), 50, 0).has_value();
    state.counters["found"] = found;
    // Nearly every probe has a vertex within 50 m.
    if (state.iterations() >= 10 && found * 2 < state.iterations())
        state.SkipWithError("the vertices were not found");
}

void Hover(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    frmKartierungLayer *w = m.window.get();
    w->mapMode = 1;
    w->mShapes = std::make_shared<clsShapes>();
    // 200 columns 8 pixels apart and 100 rows 10 apart: i = 201 is centred on (18, 20). With
    // radius 4, neighbours in a row just touch.
    for (int i = 0; i < 20000; ++i) {
        auto p = std::make_shared<clsPolygon>();
        p->Create(ring(50, 10 + (i % 200) * 8, 10 + (i / 200) * 10, 4), i + 1, 4, -1, 0, 1, i + 1);
        w->mShapes->Add(p);
    }
    w->PictureSrc->commit();
    int k = 0, hits = 0;
    for (auto _ : state) {
        // Steps of 37 and 53 share no factor with 1590 and 990, so successive moves jump across
        // the canvas, from (10, 10) to (47, 63), instead of staying over one polygon.
        w->getFndStInfoFromMap(10 + (k * 37) % 1590, 10 + (k * 53) % 990, false);
        hits += w->edit.aktShape != nullptr;
        ++k;
    }
    state.counters["hits"] = hits;
}

void Renumber(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    bool ok = true;
    int k = 0;
    for (auto _ : state) {
        // Even runs move the last vertex to the front, odd runs move the first to the end, so two
        // runs restore the order. After a failure && skips the remaining calls and ok stays false.
        ok = ok && (k % 2 == 0 ? Module1::renumberShapeKoord(kBigShape, kBigVertices, 1)
                               : Module1::renumberShapeKoord(kBigShape, 1, kBigVertices));
        ++k;
    }
    if (!ok)
        state.SkipWithError("the vertex was not placed");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "DragRedraw", DragRedraw, db);
    BenchDatabases::addRow(kind, "SnapLookup", SnapLookup, db);
    BenchDatabases::addRow(kind, "Hover", Hover, db);
    BenchDatabases::addRow(kind, "Renumber", Renumber, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds and name the rows without their kind, so they must match the names in
    // registerRows.
    BenchDatabases::setTargets(
        {{"DragRedraw", 0.030}, {"SnapLookup", 0.005}, {"Hover", 0.010}, {"Renumber", 0.200}});
    return BenchWindows::runOnBoth("bench_map_vertices", argc, argv, fill,
                                   QStringLiteral("tbShapes"), registerRows);
}
