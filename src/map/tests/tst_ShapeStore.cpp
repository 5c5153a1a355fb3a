#include "map/Module1_shapes.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"

#include <QList>
#include <QString>
#include <cmath>

namespace {

struct Pt
{
    double x;
    double y;
};

QString num(double d)
{
    return QString::number(d, 'g', 17);
}

class ShapeStoreTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
    }
    void TearDown() override
    {
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }

    // A geometry with the given vertices, stamped with an old LastChange.
    // The vertices are numbered 10, 20, 30, ... but inserted in a scrambled
    // order (odd positions first), so only reading them by number gives the
    // intended ring.
    void addShape(int shapeID, const QList<Pt> &vertices)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                               "ShapeTyp, ShapeArt, ShapeColor, LastChange) VALUES (%1, 1, %1, 1, "
                               "5, 0, '2001-02-03 04:05:06')")
                    .arg(shapeID));
        QList<int> order;
        for (int i = 1; i < vertices.size(); i += 2)
            order << i;
        for (int i = 0; i < vertices.size(); i += 2)
            order << i;
        for (int i : order)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 0)")
                        .arg(shapeID)
                        .arg(10 * (i + 1))
                        .arg(num(vertices[i].x), num(vertices[i].y)));
    }

    double shapeValue(int shapeID, const char *column)
    {
        return scalarRaw(QStringLiteral("SELECT %1 FROM tbShapes WHERE ShapeID = %2")
                             .arg(QString::fromLatin1(column))
                             .arg(shapeID))
            .toDouble();
    }

    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
};

struct MeasureCase
{
    const char *name;
    QList<Pt> vertices;
    double area, cx, cy, minX, minY, maxX, maxY;
};

const double E = 3456789.25; // survey easting
const double N = 5678901.75; // survey northing
// Gauss-Krüger coordinates whose decimals have no exact binary form: products
// of such coordinates lose the millimetres a small pit is measured in.
const double GkE = 4500000.123;
const double GkN = 5600000.456;

const QList<MeasureCase> &measureCases()
{
    static const QList<MeasureCase> cases = {
        {"no vertex", {}, 1, 0, 0, 0, 0, 0, 0},
        {"point", {{7, 8}}, 1, 7, 8, 7, 8, 7, 8},
        {"two corners", {{0, 0}, {4, 3}}, 12, 2, 1.5, 0, 0, 4, 3},
        {"two corners on one line", {{1, 5}, {9, 5}}, 1, 5, 5, 1, 5, 9, 5},
        {"square open", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 5, 5, 0, 0, 10, 10},
        {"square closed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 5, 5, 0, 0, 10, 10},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 5, 5, 0, 0, 10, 10},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6, 4.0 / 3, 1, 0, 0, 4, 3},
        {"square around the origin", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 100, 0, 0, -5, -5, 5, 5},
        {"L shape",
         {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         3,
         2.5 / 3,
         2.5 / 3,
         0,
         0,
         2,
         2},
        {"survey square",
         {{E, N}, {E + 10, N}, {E + 10, N + 10}, {E, N + 10}},
         100,
         E + 5,
         N + 5,
         E,
         N,
         E + 10,
         N + 10},
        {"three points on a line", {{0, 0}, {1, 0}, {2, 0}}, 1, 1, 0, 0, 0, 2, 0},
        {"line there and back", {{0, 0}, {4, 0}, {0, 0}}, 1, 2, 0, 0, 0, 4, 0},
        {"slanted line with fractions",
         {{E + 0.1, N + 0.1}, {E + 0.2, N + 0.2}, {E + 0.3, N + 0.3}},
         1,
         E + 0.2,
         N + 0.2,
         E + 0.1,
         N + 0.1,
         E + 0.3,
         N + 0.3},
        {"pit of half a metre in Gauss-Krüger coordinates",
         {{GkE, GkN}, {GkE + 0.5, GkN}, {GkE + 0.5, GkN + 0.4}, {GkE, GkN + 0.4}},
         0.2,
         GkE + 0.25,
         GkN + 0.2,
         GkE,
         GkN,
         GkE + 0.5,
         GkN + 0.4},
        {"triangle of decimetres in Gauss-Krüger coordinates",
         {{GkE, GkN}, {GkE + 0.3, GkN}, {GkE, GkN + 0.2}},
         0.03,
         GkE + 0.1,
         GkN + 0.2 / 3,
         GkE,
         GkN,
         GkE + 0.3,
         GkN + 0.2},
        {"post hole of a few centimetres in Gauss-Krüger coordinates",
         {{GkE + 0.012, GkN},
          {GkE + 0.05, GkN + 0.011},
          {GkE + 0.061, GkN + 0.049},
          {GkE + 0.02, GkN + 0.06},
          {GkE, GkN + 0.03}},
         4831.0 / 2000000,
         GkE + 143471.0 / 4831000,
         GkN + 55439.0 / 1811625,
         GkE,
         GkN,
         GkE + 0.061,
         GkN + 0.06},
    };
    return cases;
}

void expectMeasures(const MeasureCase &c, const std::function<double(const char *)> &value)
{
    SCOPED_TRACE(c.name);
    const double tol = 1e-6;
    EXPECT_NEAR(value("Area"), c.area, tol);
    EXPECT_NEAR(value("CentroidX"), c.cx, tol);
    EXPECT_NEAR(value("CentroidY"), c.cy, tol);
    EXPECT_NEAR(value("MinX"), c.minX, tol);
    EXPECT_NEAR(value("MinY"), c.minY, tol);
    EXPECT_NEAR(value("MaxX"), c.maxX, tol);
    EXPECT_NEAR(value("MaxY"), c.maxY, tol);
}

TEST_P(ShapeStoreTest, RecomputingAllShapesStoresAreaCentroidAndExtentAndKeepsLastChange)
{
    const QList<MeasureCase> &cases = measureCases();
    for (int i = 0; i < cases.size(); ++i)
        addShape(i + 1, cases[i].vertices);
    // Values a recomputation must overwrite.
    execRaw(QStringLiteral("UPDATE tbShapes SET Area = 77, CentroidX = 77, CentroidY = 77, "
                           "MinX = 77, MinY = 77, MaxX = 77, MaxY = 77"));

    Module1::insertAllShpArea();

    for (int i = 0; i < cases.size(); ++i)
        expectMeasures(cases[i], [&](const char *col) { return shapeValue(i + 1, col); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE LastChange = "
                                   "'2001-02-03 04:05:06'")),
              cases.size());
}

TEST_P(ShapeStoreTest, RecomputingOneShapeTouchesOnlyItAndStampsLastChange)
{
    addShape(1, {{0, 0}, {4, 0}, {0, 3}});
    addShape(2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});

    EXPECT_NEAR(Module1::calcShapeArea(1), 6, 1e-12);
    Module1::InsertShapeAreaAndCentroid(1);

    expectMeasures(measureCases()[7], [&](const char *col) { return shapeValue(1, col); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 1 AND "
                                   "LastChange > '2020-01-01 00:00:00'")),
              1);
    EXPECT_EQ(shapeValue(2, "Area"), 1.0) << "the other shape keeps its column default";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 2 AND "
                                   "LastChange = '2001-02-03 04:05:06'")),
              1);
}

// A point shape as fillShapes should leave it.
struct Expected
{
    int kind;
    int fndStID;
    int bezID;
    const char *label;
    qint32 (*color)();
    double x, y, z;
};

// Records with and without stored coordinates in two excavations.
class FillShapesTest : public ShapeStoreTest
{
protected:
    void SetUp() override
    {
        ShapeStoreTest::SetUp();
        if (IsSkipped())
            return;
        const char *rows[] = {
            "INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung Nord')",
            "INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (2, 'Süd''hang')",
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (11, '1', 1)",
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (12, '2', 1)",
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (13, '3', 2)",
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (14, '4', 1)",
            "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (15, '5', 2)",
            // global point, local point, global point, and a detail that is no point
            "INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) "
            "VALUES (11, 961, 100.5, 200.25, 50, 2)",
            "INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) "
            "VALUES (12, 961, 1, 2, 3, 1)",
            "INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) "
            "VALUES (13, 961, 300, 400, 60, 2)",
            "INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) "
            "VALUES (11, 5, 9, 9, 9, 2)",
            // drawings: two of feature 14, one of 15, one of 11 (which has a
            // point) and one bound to no feature
            "INSERT INTO tbCad (tbCADBfnID, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
            "tbCADZMin, tbCADZMax) VALUES (14, 0, 0, 10, 10, 1, 3)",
            "INSERT INTO tbCad (tbCADBfnID, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
            "tbCADZMin, tbCADZMax) VALUES (14, 20, 2, 30, 4, 2, 5)",
            "INSERT INTO tbCad (tbCADBfnID, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
            "tbCADZMin, tbCADZMax) VALUES (15, 100, 100, 110, 120, 0, 2)",
            "INSERT INTO tbCad (tbCADBfnID, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
            "tbCADZMin, tbCADZMax) VALUES (11, 0, 0, 2, 2, 0, 0)",
            "INSERT INTO tbCad (tbCADBfnID, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, "
            "tbCADZMin, tbCADZMax) VALUES (99, 0, 0, 2, 2, 0, 0)",
            // group without height, group with all three, group at easting 0
            "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts, FndKoordHoch, "
            "FndKoordHueNN) VALUES (21, '7', 1, 10, 20, NULL)",
            "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts, FndKoordHoch, "
            "FndKoordHueNN) VALUES (22, '8', 2, 30, 40, 5)",
            "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts, FndKoordHoch, "
            "FndKoordHueNN) VALUES (23, '9', 1, 0, 50, 5)",
            "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts, FndKoordHoch, "
            "FndKoordHueNN) VALUES (31, '1', 21, 11, 21, 1.5)",
            "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts, FndKoordHoch, "
            "FndKoordHueNN) VALUES (32, '2', 21, 0, 0, 0)",
            "INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (41, 'FS 1')",
            "INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (42, 'FS 2')",
            "INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, "
            "FndStKoordZ) VALUES (41, 1069749512, 5000, 6000, 7)",
            "INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, "
            "FndStKoordZ) VALUES (42, 123, 1, 1, 1)",
        };
        for (const char *sql : rows)
            execRaw(QString::fromUtf8(sql));
    }

    // The shape of a record, checked field by field; its ShapeID.
    int expectShape(const Expected &e)
    {
        SCOPED_TRACE(QStringLiteral("kind %1, record %2").arg(e.kind).arg(e.bezID).toStdString());
        Recordset rs = conn().query(
            QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezeichnung, ShapeColor, "
                           "ShapeTyp, ParentID, DrawMe FROM tbShapes WHERE ShapeArt = ? AND "
                           "ShapeBezID = ?"),
            {e.kind, e.bezID});
        if (rs.isEOF()) {
            ADD_FAILURE() << "no shape";
            return 0;
        }
        EXPECT_EQ(rs.recordCount(), 1);
        const int id = rs.field(QStringLiteral("ShapeID")).toLong();
        EXPECT_EQ(rs.field(QStringLiteral("ShapeFndStID")).toLong(), e.fndStID);
        EXPECT_EQ(rs.field(QStringLiteral("ShapeBezeichnung")).toString(),
                  QString::fromUtf8(e.label));
        EXPECT_EQ(rs.field(QStringLiteral("ShapeColor")).toLong(), e.color());
        EXPECT_EQ(rs.field(QStringLiteral("ShapeTyp")).toLong(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("ParentID")).toLong(), 0);
        EXPECT_EQ(rs.field(QStringLiteral("DrawMe")).toLong(), 1);
        Recordset v = conn().query(
            QStringLiteral("SELECT ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ "
                           "FROM tbShapeKoordinaten WHERE ShapeID = ?"),
            {id});
        EXPECT_EQ(v.recordCount(), 1);
        if (!v.isEOF()) {
            EXPECT_EQ(v.field(0).toLong(), 1);
            EXPECT_DOUBLE_EQ(v.field(1).toDouble(), e.x);
            EXPECT_DOUBLE_EQ(v.field(2).toDouble(), e.y);
            EXPECT_DOUBLE_EQ(v.field(3).toDouble(), e.z);
        }
        return id;
    }

    qint64 shapes() { return count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")); }
    qint64 vertices() { return count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")); }
    qint64 featurePoints()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961"));
    }
};

const Expected kFindSpot41 = {6, 41, 41, "FS 1", Module1::colorFndStPoint, 5000, 6000, 7};
const Expected kFeature11 = {8,     1,      11, "Grabung Nord / 1", Module1::colorBfnPoint,
                             100.5, 200.25, 50};
const Expected kFeature13 = {8, 2, 13, "Süd'hang / 3", Module1::colorBfnPoint, 300, 400, 60};
const Expected kGroup21 = {9, 1, 21, "Grabung Nord / 7", Module1::colorFndPoint, 10, 20, 0};
const Expected kGroup22 = {9, 2, 22, "Süd'hang / 8", Module1::colorFndPoint, 30, 40, 5};
const Expected kFind31 = {10, 1, 31, "Grabung Nord / 7-1", Module1::colorEFndPoint, 11, 21, 1.5};

TEST_P(FillShapesTest, AllKindsBuildOnePointPerRecordWithCoordinatesAndReuseItOnTheNextRun)
{
    Module1::setHasGemarkung(true);
    Module1::setColorFndPoint(12345); // the run uses the default colours
    const qint64 pointsBefore = featurePoints();

    EXPECT_FALSE(Module1::fillShapes(-1, 0));

    const QList<Expected> all = {kFindSpot41, kFeature11, kFeature13, kGroup21, kGroup22, kFind31};
    QList<int> ids;
    for (const Expected &e : all)
        ids << expectShape(e);
    EXPECT_EQ(shapes(), all.size()) << "records without coordinates get no shape";
    EXPECT_EQ(featurePoints(), pointsBefore) << "this run derives nothing from drawings";

    // A moved find group keeps its shape; only the vertex follows.
    execRaw(QStringLiteral("UPDATE tbFundGrp SET FndKoordRechts = 15, FndKoordHoch = 25 "
                           "WHERE FndGrpID = 21"));
    Module1::fillShapes(-1, 0);

    Expected moved = kGroup21;
    moved.x = 15;
    moved.y = 25;
    QList<Expected> again = all;
    again[3] = moved;
    for (int i = 0; i < again.size(); ++i)
        EXPECT_EQ(expectShape(again[i]), ids[i]);
    EXPECT_EQ(shapes(), all.size());
    EXPECT_EQ(vertices(), all.size());
}

TEST_P(FillShapesTest, AllKindsWithoutFindSpotRegisterLeaveFindSpotsOut)
{
    Module1::fillShapes(-1, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 6")), 0);
    EXPECT_EQ(shapes(), 5);
}

TEST_P(FillShapesTest, FeatureKindDerivesOnePointPerDrawnFeatureOnce)
{
    Module1::fillShapes(8, 0);

    // Feature 14: the extent of both its drawings; 15: its one drawing.
    const Expected derived14 = {8, 1, 14, "Grabung Nord / 4", Module1::colorBfnPoint, 15, 5, 3};
    const Expected derived15 = {8, 2, 15, "Süd'hang / 5", Module1::colorBfnPoint, 105, 110, 1};
    for (const Expected &e : {kFeature11, kFeature13, derived14, derived15})
        expectShape(e);
    EXPECT_EQ(shapes(), 4);
    EXPECT_EQ(featurePoints(), 5) << "one new point each for 14 and 15, none for 11 or drawing 99";

    Module1::fillShapes(8, 0);
    EXPECT_EQ(featurePoints(), 5);
    EXPECT_EQ(shapes(), 4);
    EXPECT_EQ(vertices(), 4);
}

TEST_P(FillShapesTest, ExcavationLimitsTheShapesButNotTheDerivationOrTheFindSpots)
{
    Module1::fillShapes(8, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961 AND "
                                   "BfnID = 14")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID <> 2")), 0);
    EXPECT_EQ(shapes(), 2); // features 13 and 15

    Module1::fillShapes(9, 2);
    expectShape(kGroup22);
    Module1::fillShapes(10, 2);
    EXPECT_EQ(shapes(), 3);

    Module1::fillShapes(6, 2);
    expectShape(kFindSpot41);
}

TEST_P(FillShapesTest, MissingHeightOfOneKindIsReportedAndContinuingSkipsThatRecord)
{
    script({QStringLiteral("error: 1")});
    Module1::fillShapes(9, 0);

    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("fillShapes"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 21")), 0);
    expectShape(kGroup22);
    EXPECT_EQ(shapes(), 1);
}

TEST_P(FillShapesTest, OtherKindsOnlyResetTheMapColours)
{
    for (int kind : {0, 7, 11}) {
        SCOPED_TRACE(kind);
        Module1::setColorFndPoint(12345);
        Module1::setSymbSize(3);
        Module1::fillShapes(kind, 0);
        EXPECT_NE(Module1::colorFndPoint(), 12345);
        EXPECT_EQ(Module1::symbSize(), 15);
    }
    EXPECT_EQ(shapes(), 0);
}

TEST_P(ShapeStoreTest, AppendedVertexFollowsTheHighestNumberOfAnOutline)
{
    addShape(1, {{0, 0}, {1, 0}, {1, 1}}); // numbered 10, 20, 30
    EXPECT_TRUE(Module1::addShapeKoord(1, 2.5, 3.5, 4.5));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 1")),
              4);
    EXPECT_DOUBLE_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE "
                                              "ShapeID = 1 AND ShapeKoordNumber = 31"))
                         .toDouble(),
                     2.5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 1 AND "
                                   "LastChange > '2020-01-01 00:00:00'")),
              1);
}

TEST_P(ShapeStoreTest, DeletingAnOwnersShapeRemovesItsRowsAndVerticesOfThatKindOnly)
{
    // Owner 500 has a feature point in two excavations and a find-group
    // point of the same id; owner 501 a feature point.
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor) VALUES (1, 40, 500, 1, 8, 0), (2, 41, 500, 1, "
                           "8, 0), (3, 40, 500, 1, 9, 0), (4, 40, 501, 1, 8, 0)"));
    for (int id = 1; id <= 4; ++id)
        execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                               "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 1, 2, 3)")
                    .arg(id));
    EXPECT_TRUE(Module1::deleteObjectShape(500, 8));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID IN (1, 2)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID IN "
                                   "(1, 2)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")), 2);
    EXPECT_FALSE(Module1::deleteObjectShape(500, 8)) << "nothing left to delete";
}

// The bulk placement writes what finding or creating each record's
// geometry and setting its vertex writes, record by record: run both on the
// same rows in two excavations and compare everything but the ids.
TEST_P(ShapeStoreTest, PlacingPointsInBulkWritesWhatPlacingThemOneByOneWrites)
{
    struct Placement
    {
        qint32 bezID;
        const char *label;
        double x, y, z;
    };
    // Record 202 has two geometries (the first is found) and appears twice;
    // 204 has a geometry in the neighbouring excavation and one of another
    // kind, so it gets a new one; 205 has none.
    // Two flushes: what the first created, the second finds.
    const QList<QList<Placement>> parts = {
        {{202, "a", 1, 2, 3}, {204, "b", 4, 5, 6}, {205, "c", 7, 8, 9}},
        {{204, "b2", 10, 11, 12}, {202, "a2", 13.5, 14, 15}}};
    auto seed = [this](qint32 asg, qint32 firstID) {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, "
                               "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, ParentID, DrawMe, "
                               "LastChange) VALUES (%1, %2, 'alt', 202, 1, 8, 5, 0, 1, "
                               "'2001-01-01 00:00:00'), (%3, %2, 'zweit', 202, 1, 8, 5, 0, 1, "
                               "'2001-01-01 00:00:00'), (%4, %5, 'nachbar', 204, 1, 8, 5, 0, 1, "
                               "'2001-01-01 00:00:00'), (%6, %2, 'fund', 204, 1, 9, 5, 0, 1, "
                               "'2001-01-01 00:00:00')")
                    .arg(firstID)
                    .arg(asg)
                    .arg(firstID + 1)
                    .arg(firstID + 2)
                    .arg(asg + 1)
                    .arg(firstID + 3));
        for (int k = 0; k < 4; ++k)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 1, 1, "
                                   "1), (%1, 2, 2, 2, 2)")
                        .arg(firstID + k));
    };
    seed(40, 101);
    seed(50, 201);
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));

    for (const QList<Placement> &part : parts)
        for (const Placement &p : part) {
            qint32 colour = 7;
            bool isNew = false;
            const qint32 shape = Module1::getShapeIDForObject(
                40, p.bezID, 8, colour, QString::fromUtf8(p.label), 1, false, isNew, 0);
            Module1::addShapeKoord(shape, p.x, p.y, p.z);
        }
    Module1::PointShapes bulk(50, 8, 7);
    for (const QList<Placement> &part : parts) {
        for (const Placement &p : part)
            bulk.place(p.bezID, QString::fromUtf8(p.label), p.x, p.y, p.z);
        bulk.flush();
    }

    auto rowsOf = [this](qint32 asg) {
        QList<qint64> stamped;
        for (Recordset rs = conn().query(QStringLiteral("SELECT ShapeID FROM tbShapes WHERE "
                                                        "LastChange > '2001-01-01 00:00:00'"));
             !rs.isEOF(); rs.moveNext())
            stamped << rs.field(0).toLongLong();
        QStringList out;
        Recordset shapes = conn().query(
            QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezID, ShapeArt, "
                           "ShapeBezeichnung, ShapeTyp, ShapeColor, ParentID, DrawMe FROM "
                           "tbShapes WHERE ShapeFndStID IN (?, ?) ORDER BY ShapeID"),
            {asg, asg + 1});
        for (; !shapes.isEOF(); shapes.moveNext()) {
            QString row = QString::number(shapes.field(1).toLongLong() - asg);
            for (int i = 2; i < 9; ++i)
                row += QLatin1Char('|') + shapes.field(i).toString();
            row += stamped.contains(shapes.field(0).toLongLong()) ? QStringLiteral("|stamped")
                                                                  : QStringLiteral("|old");
            Recordset v = conn().query(QStringLiteral("SELECT ShapeKoordNumber, ShapeKoordX, "
                                                      "ShapeKoordY, ShapeKoordZ FROM "
                                                      "tbShapeKoordinaten WHERE ShapeID = ? "
                                                      "ORDER BY ShapeKoordNumber"),
                                       {shapes.field(0).toLongLong()});
            for (; !v.isEOF(); v.moveNext())
                row += QStringLiteral("|%1:%2/%3/%4")
                           .arg(v.field(0).toString(), v.field(1).toString(), v.field(2).toString(),
                                v.field(3).toString());
            out << row;
        }
        return out;
    };
    const QStringList oneByOne = rowsOf(40);
    EXPECT_EQ(rowsOf(50), oneByOne);
    // What both wrote: the first geometry of 202 moved to the last point,
    // new geometries for 204 and 205 in the order of their first points.
    EXPECT_EQ(oneByOne, (QStringList{QStringLiteral("0|202|8|alt|1|5|0|1|stamped|1:13.5/14/15"),
                                     QStringLiteral("0|202|8|zweit|1|5|0|1|old|1:1/1/1|2:2/2/2"),
                                     QStringLiteral("1|204|8|nachbar|1|5|0|1|old|1:1/1/1|2:2/2/2"),
                                     QStringLiteral("0|204|9|fund|1|5|0|1|old|1:1/1/1|2:2/2/2"),
                                     QStringLiteral("0|204|8|b|1|7|0|1|stamped|1:10/11/12"),
                                     QStringLiteral("0|205|8|c|1|7|0|1|stamped|1:7/8/9")}));
}

SEDIMO_DB_BACKENDS(ShapeStoreTest);
SEDIMO_DB_BACKENDS(FillShapesTest);

} // namespace
