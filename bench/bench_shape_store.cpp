// Speed of the shape store on a large map, on the file database and (when
// the environment names a test server) PostgreSQL:
//
//   bench_shape_store [--benchmark_filter=...]
//
// <Kind>/InsertAllShpArea: area, centroid and extent of 50,000 outlines of
//   10 vertices each, one more of 10,000 vertices (target <= 10 s).
// <Kind>/InsertShapeAreaAndCentroid: the same for the 10,000-vertex outline
//   alone (target <= 20 ms).
// <Kind>/ApplyTagColors: the drawing colours of the 50,000 outlines rebuilt
//   for a list of 5 groups, as every redraw in group mode does (target
//   <= 0.5 s).
// <Kind>/ApplyTagColorsNewList: the same when the list changes with every
//   rebuild (the 5 groups in the opposite order), so that every row changes.
// <Kind>/FillShapesFindGroups: the points of 20,000 find groups in 20
//   excavations built from their coordinates (target <= 10 s).
// <Kind>/ImportShapeExists: the drawing import's duplicate test of an
//   outline against 2,000 stored outlines of its feature (target <= 20 ms).
// <Kind>/ImportParentShapeID: the import's parent search of a hole among
//   500 outer contours of 100 vertices in its group, the last one holding
//   it (target <= 100 ms).
// <Kind>/ImportOldDrawing: the polyline import of an older drawing in a CAD
//   program held in memory: 2,000 outlines of 40 vertices on a layer each,
//   300 of them with a hole of 3 (target <= 60 s); s_per_vertex is the cost
//   of each vertex stored.
// <Kind>/ImportOldDrawingAgain: the same drawing imported once more, every
//   outline a duplicate (target <= 10 s); on the server with the statistics that
//   autovacuum takes after the first import.

#include "BenchWindows.h"
#include "cad/frmDWGbatcher.h"
#include "core/CadModel.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mACAD_state.h"
#include "map/Module1_shapes.h"
#include "map/ShapeTagColors.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const int kOutlines = BenchFixture::size(50000, 500);
constexpr int kVerticesEach = 10;
const int kBigOutline = kOutlines + 1;
const int kBigVertices = BenchFixture::size(10000, 500);
const int kFindGroups = BenchFixture::size(20000, 200);
constexpr int kExcavations = 20;
// The drawing import's features: one with many outlines, one with many
// outer contours in one group.
constexpr int kImportFeature = 900001;
constexpr int kParentFeature = 900002;
const int kImportOutlines = BenchFixture::size(2000, 50);
const int kParentCandidates = BenchFixture::size(500, 20);
constexpr int kImportFirstID = 1000001;
constexpr int kParentFirstID = 2000001;
const QString kParentTag = QStringLiteral("GK2006_S1_F2");

// Square rings of `perSide` vertices a side, 10 units wide, the k-th
// starting at x = 3500000 + k * 20: the statement's part that gives
// (ShapeID, number, x, y) from the row number i.
QString importRingVertices(int firstID, int perSide)
{
    const int n = perSide * 4;
    return QStringLiteral(
               "SELECT %1 + (i - 1) / %2, (i - 1) % %2 + 1, 3500000 + ((i - 1) / %2) * 20 + "
               "CASE ((i - 1) % %2) / %3 WHEN 0 THEN ((i - 1) % %3) * 10.0 / %3 WHEN 1 THEN 10 "
               "WHEN 2 THEN 10 - ((i - 1) % %3) * 10.0 / %3 ELSE 0 END, 5600000 + CASE ((i - 1) "
               "% %2) / %3 WHEN 0 THEN 0 WHEN 1 THEN ((i - 1) % %3) * 10.0 / %3 WHEN 2 THEN 10 "
               "ELSE 10 - ((i - 1) % %3) * 10.0 / %3 END, 0 FROM n")
        .arg(firstID)
        .arg(n)
        .arg(perSide);
}

void fillImportShapes(Connection &c, int firstID, int count, int feature, int perSide)
{
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID, MinX, MinY, MaxX, "
                                "MaxY) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i - 1, 1, %2, 1, 5, 0, 0, 3500000 + (i - 1) * 20, "
                                "5600000, 3500010 + (i - 1) * 20, 5600010 FROM n")
                     .arg(firstID)
                     .arg(feature));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(count * perSide * 4) +
                 importRingVertices(firstID, perSide));
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) ") +
                 BenchDatabases::numbers(kExcavations) +
                 QStringLiteral("SELECT i, 'Grabung ' || CAST(i AS TEXT) FROM n"));
    // Every tenth outline is an inner contour of the one before.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID) ") +
                 BenchDatabases::numbers(kOutlines + 1) +
                 QStringLiteral("SELECT i, 1 + i % 20, i, CASE i % 10 WHEN 0 THEN 5 ELSE 1 END, "
                                "5, 0, CASE i % 10 WHEN 0 THEN i - 1 ELSE 0 END FROM n"));
    // Decagons in Gauss-Krüger coordinates, a kilometre grid of them.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kOutlines * kVerticesEach) +
                 QStringLiteral(
                     "SELECT (i - 1) / 10 + 1, (i - 1) % 10 + 1, 3500000.125 + ((i - 1) / 10) % "
                     "250 * 1000 + CASE (i - 1) % 10 WHEN 0 THEN 10 WHEN 1 THEN 8 WHEN 2 THEN 3 "
                     "WHEN 3 THEN -3 WHEN 4 THEN -8 WHEN 5 THEN -10 WHEN 6 THEN -8 WHEN 7 THEN -3 "
                     "WHEN 8 THEN 3 ELSE 8 END, 5600000.25 + ((i - 1) / 10) / 250 * 1000 + CASE "
                     "(i - 1) % 10 WHEN 0 THEN 0 WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 THEN 9 WHEN 4 "
                     "THEN 6 WHEN 5 THEN 0 WHEN 6 THEN -6 WHEN 7 THEN -9 WHEN 8 THEN -9 ELSE -6 "
                     "END, 0 FROM n"));
    // The large outline: a saw-toothed ring of 10,000 vertices.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kBigVertices) +
                 QStringLiteral("SELECT %1, i, CASE WHEN i <= %2 THEN 3400000 + i * 0.5 ELSE "
                                "3400000 + (%3 - i) * 0.5 END, CASE WHEN i <= %2 THEN 5500000 + "
                                "(i % 2) * 0.25 ELSE 5500100 + (i % 2) * 0.25 END, 0 FROM n")
                     .arg(kBigOutline)
                     .arg(kBigVertices / 2)
                     .arg(kBigVertices + 1));
    // Five groups, every outline in one of them and every third in a second.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, "
                                "ShowMe) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 'Gruppe ' || CAST(i % 5 AS TEXT), 100 + i % 5, "
                                "200 + i % 5, 1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, "
                                "ShowMe) ") +
                 BenchDatabases::numbers(kOutlines / 3) +
                 QStringLiteral("SELECT i * 3, 'Gruppe ' || CAST((i * 3 + 1) % 5 AS TEXT), 1, 2, "
                                "1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, "
                                "FndKoordRechts, FndKoordHoch, FndKoordHueNN) ") +
                 BenchDatabases::numbers(kFindGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + i % 20, 3500000 + i * 0.5, "
                                "5600000 + i * 0.25, 50 FROM n"));
    fillImportShapes(c, kImportFirstID, kImportOutlines, kImportFeature, 10);
    fillImportShapes(c, kParentFirstID, kParentCandidates, kParentFeature, 25);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, "
                                "ShowMe) ") +
                 BenchDatabases::numbers(kParentCandidates) +
                 QStringLiteral("SELECT %1 + i - 1, '%2', 1, 2, 1 FROM n")
                     .arg(kParentFirstID)
                     .arg(kParentTag));
    tx.commit();
    if (c.kind() == 2)
        c.syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));
}

void InsertAllShpArea(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state)
        Module1::insertAllShpArea();
    const double area = db->conn
                            ->queryColumn(QStringLiteral("SELECT Area FROM tbShapes WHERE "
                                                         "ShapeID = 1"))
                            .value(0)
                            .toDouble();
    if (area < 200 || area > 300)
        state.SkipWithError("the decagon was not measured");
}

void InsertShapeAreaAndCentroid(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state)
        Module1::InsertShapeAreaAndCentroid(kBigOutline);
}

void ApplyTagColors(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QStringList groups = {QStringLiteral("Gruppe 0"), QStringLiteral("Gruppe 1"),
                                QStringLiteral("Gruppe 2"), QStringLiteral("Gruppe 3"),
                                QStringLiteral("Gruppe 4")};
    for (auto _ : state)
        ShapeTagColors::apply(groups);
    if (db->conn
            ->queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbShapesAttributes WHERE "
                                         "lorder = 4"))
            .value(0)
            .toInt() == 0)
        state.SkipWithError("the first group coloured nothing");
}

void ApplyTagColorsNewList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QStringList groups = {QStringLiteral("Gruppe 0"), QStringLiteral("Gruppe 1"),
                          QStringLiteral("Gruppe 2"), QStringLiteral("Gruppe 3"),
                          QStringLiteral("Gruppe 4")};
    for (auto _ : state) {
        std::reverse(groups.begin(), groups.end());
        ShapeTagColors::apply(groups);
    }
}

void FillShapesFindGroups(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID IN "
                                            "(SELECT ShapeID FROM tbShapes WHERE ShapeArt = 9)"));
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbShapes WHERE ShapeArt = 9"));
        state.ResumeTiming();
        Module1::fillShapes(9, 0);
    }
    if (db->conn->queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9"))
            .value(0)
            .toInt() != kFindGroups)
        state.SkipWithError("not one point per find group");
}

// The ring of the last stored outline: 40 vertices, as the fill made them.
QList<double> importLastRing(int count, int perSide)
{
    QList<double> xy;
    const double x0 = 3500000 + (count - 1) * 20.0;
    for (int j = 0; j < perSide * 4; ++j) {
        const int side = j / perSide;
        const double t = (j % perSide) * 10.0 / perSide;
        const double x = side == 0 ? t : side == 3 ? 0 : side == 1 ? 10 : 10 - t;
        const double y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t;
        xy << x0 + x << 5600000 + y;
    }
    return xy;
}

void ImportShapeExists(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QList<double> ring = importLastRing(kImportOutlines, 10);
    qint32 found = 0;
    for (auto _ : state)
        found = frmDWGbatcher::shapeExists(kImportFeature, ring, 1);
    if (found != kImportFirstID + kImportOutlines - 1)
        state.SkipWithError("the stored outline was not found");
}

void ImportParentShapeID(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const double x0 = 3500000 + (kParentCandidates - 1) * 20.0;
    const QList<double> hole{x0 + 2, 5600002, x0 + 3, 5600002, x0 + 3, 5600003, x0 + 2, 5600003};
    qint32 parent = 0;
    for (auto _ : state)
        parent = frmDWGbatcher::getParentShapeID(kParentFeature, hole, kParentTag);
    if (parent != kParentFirstID + kParentCandidates - 1)
        state.SkipWithError("the holding outline was not found");
}

const int kOldOutlines = BenchFixture::size(2000, 20);
const int kOldHoles = BenchFixture::size(300, 3);

// A CAD program holding one older drawing, made once.
class BenchOldDrawingCad : public CadModelApplication
{
public:
    explicit BenchOldDrawingCad(const QString &progID) : CadModelApplication(progID)
    {
        for (int k = 0; k < kOldOutlines; ++k) {
            const QString layer = QStringLiteral("S01_F02_%1").arg(k + 1, 4, 10, QLatin1Char('0'));
            m_drawing.layers << std::make_shared<CadModelLayer>(layer, true, false);
            const double x0 = 4500000 + k * 20.0, y0 = 5700000;
            auto outer = polyline(layer, 1);
            for (int j = 0; j < 40; ++j) {
                const int side = j / 10;
                const double t = (j % 10) * 1.0;
                outer->coordinates << x0 + (side == 0 ? t : side == 1 ? 10 : side == 2 ? 10 - t : 0)
                                   << y0 + (side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t);
            }
            m_drawing.model << outer;
            if (k < kOldHoles) {
                auto hole = polyline(layer, 3);
                hole->coordinates = {x0 + 2, y0 + 2, x0 + 5, y0 + 2, x0 + 3, y0 + 6};
                m_drawing.model << hole;
            }
        }
    }
    CadDrawing loadDrawing(const QString &) override { return m_drawing; }

private:
    static CadModelEntityPtr polyline(const QString &layer, qint32 color)
    {
        auto e = std::make_shared<CadModelEntity>();
        e->type = QStringLiteral("LWPOLYLINE");
        e->entityName = QStringLiteral("AcDbPolyline");
        e->layer = layer;
        e->color = color;
        e->isClosed = true;
        return e;
    }
    CadDrawing m_drawing;
};

void importOldDrawing(benchmark::State &state, const BenchDb *db, bool again)
{
    BenchDatabases::use(*db);
    Navigation::setAktAsgID(1);
    Module1::setColorBfnPoly(255);
    mACAD::setCadProgID(QStringLiteral("AutoCAD.Application"));
    CadConnector::registerBackend([](const QString &progID) -> CadApplicationPtr {
        return std::make_shared<BenchOldDrawingCad>(progID);
    });
    frmDWGbatcher window(1);
    const QString firstShape = QStringLiteral("(SELECT MIN(ShapeID) FROM tbShapes WHERE "
                                              "ShapeBezeichnung = '1')");
    // The import takes the statistics of the tables it filled itself: a second import
    // is planned for the rows the first one made.
    for (auto _ : state) {
        state.PauseTiming();
        if (!again) {
            // Each run imports into a store without the drawing's outlines.
            for (const char *table : {"tbShapeKoordinaten", "tbShapeTags", "tbShapes"})
                db->conn->executeRaw(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                     QStringLiteral(" WHERE ShapeID >= ") + firstShape);
        }
        CadApplicationPtr app = CadConnector::reach(QStringLiteral("AutoCAD.Application"));
        app->DocumentsOpen(QStringLiteral("/alt.dwg"));
        state.ResumeTiming();
        window.ImportShapesFromOldDoc();
    }
    const qint64 vertices = kOldOutlines * 40 + kOldHoles * 4;
    state.counters["s_per_vertex"] =
        benchmark::Counter(double(vertices), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
    const int stored = db->conn
                           ->queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE "
                                                        "ShapeID >= ") +
                                         firstShape)
                           .value(0)
                           .toInt();
    CadConnector::registerBackend({});
    if (stored != kOldOutlines + kOldHoles)
        state.SkipWithError("not every outline and hole stored once");
}

void ImportOldDrawing(benchmark::State &state, const BenchDb *db)
{
    importOldDrawing(state, db, false);
}

void ImportOldDrawingAgain(benchmark::State &state, const BenchDb *db)
{
    importOldDrawing(state, db, true);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "InsertAllShpArea", InsertAllShpArea, db);
    BenchDatabases::addRow(kind, "InsertShapeAreaAndCentroid", InsertShapeAreaAndCentroid, db);
    BenchDatabases::addRow(kind, "ApplyTagColors", ApplyTagColors, db);
    BenchDatabases::addRow(kind, "ApplyTagColorsNewList", ApplyTagColorsNewList, db);
    BenchDatabases::addRow(kind, "FillShapesFindGroups", FillShapesFindGroups, db);
    BenchDatabases::addRow(kind, "ImportShapeExists", ImportShapeExists, db);
    BenchDatabases::addRow(kind, "ImportParentShapeID", ImportParentShapeID, db);
    BenchDatabases::addRow(kind, "ImportOldDrawing", ImportOldDrawing, db);
    BenchDatabases::addRow(kind, "ImportOldDrawingAgain", ImportOldDrawingAgain, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"InsertAllShpArea", 10.0, false},
                                {"InsertShapeAreaAndCentroid", 0.020, false},
                                {"ApplyTagColors", 0.5, false},
                                {"ApplyTagColorsNewList", 0.5, false},
                                {"FillShapesFindGroups", 10.0, false},
                                {"ImportShapeExists", 0.020, false},
                                {"ImportParentShapeID", 0.100, false},
                                {"ImportOldDrawing", 60.0, false},
                                {"ImportOldDrawingAgain", 10.0, false}});
    return BenchWindows::runOnBoth("bench_shape_store", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten, tbShapeTags, "
                                                  "tbFundGrp"),
                                   registerRows);
}
