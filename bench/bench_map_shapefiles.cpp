// Speed of the map's shapefile sets, from the layer's statement to the
// completed set and its .prj:
//
//   bench_map_shapefiles [--benchmark_filter=...]
//
// <Kind>/FeatureOutlines: 10,000 feature outlines of 20 vertices (target
//   1.5 s on SQLite, 3 s on PostgreSQL).
// <Kind>/FindGroupPoints: 100,000 find-group points, each group with its six
//   quantities (target 2 s on SQLite, 4 s on PostgreSQL).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server.

#include "BenchDatabases.h"
#include "BenchWindows.h"
#include "core/Navigation_progress.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "map/MapShapefileExport.h"
#include "reports/frmAusgabeStop.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int kOutlines = 10000;
constexpr int kVertices = 20;
constexpr int kGroups = 100000;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(9001, 'Notgrabung'), (9002, 'Grube'), (9003, 'Mittelalter')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, AsgGrabungsart, "
                                "EPSG, AsgBemerkung) VALUES (1, 'K1', 'Großgrabung', 9001, 25832, "
                                "'Bemerkung zur Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, "
                                "BfnDatierung, BfnMemo, Sort1) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 'Bfn ' || CAST(i AS TEXT), 1, 9002, 9003, 'Verfüllung "
                                "mit Holzkohle', i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 1, i, 1, 5, 0, 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kOutlines * kVertices) +
                 QStringLiteral("SELECT (i - 1) / 20 + 1, (i - 1) % 20 + 1, 500000 + i * 0.5, "
                                "5700000 + (i % 20) * 0.25, 51.5 FROM n"));

    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 'Scherben und Knochen' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                "FndzettelKatMenge) ") +
                 BenchDatabases::numbers(kGroups * 6) +
                 QStringLiteral("SELECT (i - 1) / 6 + 1, (i - 1) % 6, '3 Stück' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT 100000 + i, 1, i, 1, 9, 0, 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT 100000 + i, 1, 500000 + i * 0.1, 5700000 + i * 0.1, 50 "
                                "FROM n"));
    tx.commit();
}

void runLayer(benchmark::State &state, const BenchDb *db, int kind, int expected)
{
    BenchDatabases::use(*db);
    const std::optional<ShpLayerSpec> spec = shpLayerSpec(kind, false);
    const QString chosen = mHelper::dataFolder() + QStringLiteral("/bench.shp");
    for (auto _ : state) {
        if (!runShpLayer(*spec, chosen))
            state.SkipWithError("the writer did not run to its end");
    }
    // The index: a 100-byte header and 8 bytes a record.
    const QString main = chosen.left(chosen.size() - 4) + spec->suffix;
    const qint64 size = QFile(main.left(main.size() - 3) + QStringLiteral("shx")).size();
    state.counters["records"] = double(size - 100) / 8;
    if (size != 100 + qint64(expected) * 8)
        state.SkipWithError("the set does not hold every record");
}

void FeatureOutlines(benchmark::State &state, const BenchDb *db)
{
    runLayer(state, db, 5, kOutlines);
}

void FindGroupPoints(benchmark::State &state, const BenchDb *db)
{
    runLayer(state, db, 9, kGroups);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FeatureOutlines", FeatureOutlines, db);
    BenchDatabases::addRow(kind, "FindGroupPoints", FindGroupPoints, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"SQLite/FeatureOutlines", 1.5},
                                {"PostgreSQL/FeatureOutlines", 3.0},
                                {"SQLite/FindGroupPoints", 2.0},
                                {"PostgreSQL/FindGroupPoints", 4.0}});
    return BenchWindows::runOnBoth("bench_map_shapefiles", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten, tbBefund, "
                                                  "tbFundGrp, tbFndZettelMengen"),
                                   registerRows, [] { frmAusgabeStop::install(); });
}
