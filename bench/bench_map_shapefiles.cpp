// Speed of the map's shapefile sets, from the layer's statement to the
// completed set and its .prj:
//
//   bench_map_shapefiles [--benchmark_filter=...]
//
// <Kind>/FeatureOutlines: 10,000 feature outlines of 20 vertices (target
//   1.5 s on SQLite, 3 s on PostgreSQL).
// <Kind>/FindGroupPoints: 100,000 find-group points, each group with its six
//   quantities (target 2 s on SQLite, 4 s on PostgreSQL).
// <Kind>/ExcavationPoints: 20,000 excavation points, 20 for each of 1,000
//   excavations (at most 3 s).
// <Kind>/ExcavationOutlines: 5,000 excavation outlines of 20 vertices, 5
//   for each of them (at most 3 s).
// Each run replaces the set of the run before; its companions go to a trash
// inside the benchmark's folder, as a trash on the same file system takes
// them, instead of filling the user's own.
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

const int kOutlines = BenchFixture::size(10000, 100);
constexpr int kVertices = 20;
const int kGroups = BenchFixture::size(100000, 1000);
const int kExcavations = BenchFixture::size(1000, 10);
const int kExcavationPoints = BenchFixture::size(20000, 200);
const int kExcavationOutlines = BenchFixture::size(5000, 50);

// count shapes of the kind, ids first + 1 .. first + count, whose owners
// are the expressions of their number i; each with vertices vertex rows,
// x and y the expressions of the vertex row's number i.
void addShapes(Connection &c, int first, int count, int kind, const char *fndSt, const char *bez,
               int vertices, const char *x, const char *y, const char *z)
{
    const QString base = QString::number(first);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i, %2, %3, 1, %4, 0, 0 FROM n")
                     .arg(base, QLatin1String(fndSt), QLatin1String(bez), QString::number(kind)));
    const QString v = QString::number(vertices);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(count * vertices) +
                 QStringLiteral("SELECT %1 + (i - 1) / %2 + 1, (i - 1) % %2 + 1, %3, %4, %5 FROM n")
                     .arg(base, v, QLatin1String(x), QLatin1String(y), QLatin1String(z)));
}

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
    addShapes(c, 0, kOutlines, 5, "1", "i", kVertices, "500000 + i * 0.5",
              "5700000 + (i % 20) * 0.25", "51.5");

    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 'Scherben und Knochen' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                "FndzettelKatMenge) ") +
                 BenchDatabases::numbers(kGroups * 6) +
                 QStringLiteral("SELECT (i - 1) / 6 + 1, (i - 1) % 6, '3 Stück' FROM n"));
    addShapes(c, 100000, kGroups, 9, "1", "i", 1, "500000 + i * 0.1", "5700000 + i * 0.1", "50");

    // Excavations 2 .. 1,001, each with 20 points and 5 outlines.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, AsgGrabungsart, "
                                "AsgDatierung, EPSG, AsgBemerkung) ") +
                 BenchDatabases::numbers(kExcavations) +
                 QStringLiteral("SELECT i + 1, 'K' || CAST(i + 1 AS TEXT), 'Grabung Müllerstraße ' "
                                "|| CAST(i AS TEXT), 9001, 9003, 25832, 'Bemerkung zur Grabung "
                                "mit Übersicht' FROM n"));
    addShapes(c, 200000, kExcavationPoints, 7, "(i - 1) / 20 + 2", "(i - 1) / 20 + 2", 1,
              "3400000 + i * 0.5", "5600000 + i * 0.25", "120");
    addShapes(c, 300000, kExcavationOutlines, 2, "(i - 1) / 5 + 2", "(i - 1) / 5 + 2", kVertices,
              "3400000 + i * 0.5", "5600000 + (i % 20) * 0.25", "120");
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

void ExcavationPoints(benchmark::State &state, const BenchDb *db)
{
    runLayer(state, db, 7, kExcavationPoints);
}

void ExcavationOutlines(benchmark::State &state, const BenchDb *db)
{
    runLayer(state, db, 2, kExcavationOutlines);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FeatureOutlines", FeatureOutlines, db);
    BenchDatabases::addRow(kind, "FindGroupPoints", FindGroupPoints, db);
    BenchDatabases::addRow(kind, "ExcavationPoints", ExcavationPoints, db);
    BenchDatabases::addRow(kind, "ExcavationOutlines", ExcavationOutlines, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"SQLite/FeatureOutlines", 1.5},
                                {"PostgreSQL/FeatureOutlines", 3.0},
                                {"SQLite/FindGroupPoints", 2.0},
                                {"PostgreSQL/FindGroupPoints", 4.0},
                                {"ExcavationPoints", 3.0, false},
                                {"ExcavationOutlines", 3.0, false}});
    return BenchWindows::runOnBoth("bench_map_shapefiles", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten, tbBefund, "
                                                  "tbFundGrp, tbFndZettelMengen, tbAusgrab"),
                                   registerRows, [] { frmAusgabeStop::install(); });
}
