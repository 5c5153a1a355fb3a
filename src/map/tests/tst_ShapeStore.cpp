/*
 * Exercises the storage of map geometries against a database: measuring shapes, finding or
 * creating a record's geometry, appending and moving vertices, placing points in bulk, filling
 * points from record coordinates, labelling owners and deleting. Tests seed rows with raw SQL,
 * call Module1 functions and usually read the tables back, so that what was stored is checked as
 * well as what was returned. ShapeStoreTest resets the module's state around the schema set-up;
 * FillShapesTest and ShapeOwnerTest add records to it, and DeleteShapeTest adds shapes to the
 * records of the latter. One table of measure cases serves the full recomputation, the
 * recomputation of one shape and the separate measure functions. Failures are provoked with
 * refusing triggers or renamed tables, after which the rows are compared with what was there
 * before.
 */
#include "map/Module1_shapes.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "shapes/clsShape.h"
#include "testsupport/TestDb.h"
#include "RefusingTrigger.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace {

// A vertex in the plane only. addShape writes height 0 for it, so a test that cares about heights
// inserts or appends its vertices another way.
struct Pt
{
    double x;
    double y;
};

// Seventeen significant digits bring a double back unchanged from decimal text. With the default
// of six, 4500000.123 would go into the SQL as 4.5e+06 and another shape would be measured.
QString num(double d)
{
    return QString::number(d, 'g', 17);
}

// Module1 keeps schema flags, state and colours outside the database, so a fresh schema alone does
// not separate the tests: a flag set by one, such as setHasGemarkung(true), could decide the
// outcome of the next.
class ShapeStoreTest : public FullSchemaDbTest
{
protected:
    // The colours are set after the reset so that the reset cannot undo them. Tests compare stored
    // colours with these defaults, for example with layerColor(5).
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
        Module1::setDefaultColors(); // as the start of the program sets them
    }
    // Clears the module's state while the base fixture is still up; the base is torn down last, in
    // the reverse order of SetUp.
    void TearDown() override
    {
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }

    // The database refuses the rows of event on table where when holds;
    // the statement that lifts the refusal.
    QString refuse(const char *table, const char *event, const char *when)
    {
        // The trigger's SQL differs between the backends, hence isPostgres(). The condition is SQL
        // over the affected row: "OLD.ShapeID = 1" with DELETE refuses that row's deletion alone.
        const MapTests::RefusingTrigger t =
            MapTests::refusingTrigger(isPostgres(), QString::fromUtf8(table),
                                      QString::fromUtf8(event), QString::fromUtf8(when));
        // Creating the refusal may take more than one statement. The one that drops it is returned
        // without being run, so that a test can lift the refusal halfway; tests that never lift it
        // ignore the result.
        for (const QString &sql : t.create)
            execRaw(sql);
        return t.drop;
    }

    // A geometry with the given vertices, stamped with an old LastChange.
    // The vertices are numbered 10, 20, 30, ... but inserted in a scrambled
    // order (odd positions first), so only reading them by number gives the
    // intended ring.
    void addShape(int shapeID, const QList<Pt> &vertices)
    {
        // %1 appears twice: the ShapeID is also the ShapeBezID, which gives each shape made here
        // an owner of its own. The measures are not listed, so they start with the column
        // defaults.
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                               "ShapeTyp, ShapeArt, ShapeColor, LastChange) VALUES (%1, 1, %1, 1, "
                               "5, 0, '2001-02-03 04:05:06')")
                    .arg(shapeID));
        // Four vertices go in by position as 1, 3, 0, 2, that is with the numbers 20, 40, 10, 30.
        // Read in that order, the corners of a square would form a ring that crosses itself and
        // has the signed area 0 instead of 100.
        QList<int> order;
        for (int i = 1; i < vertices.size(); i += 2)
            order << i;
        for (int i = 0; i < vertices.size(); i += 2)
            order << i;
        // Steps of ten let a test tell "highest number plus one" (31 after 30) from "count plus
        // one" (4 after three vertices). An empty list writes no rows here and leaves a shape
        // without vertices.
        for (int i : order)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 0)")
                        .arg(shapeID)
                        .arg(10 * (i + 1))
                        .arg(num(vertices[i].x), num(vertices[i].y)));
    }

    // SQL cannot bind a column name as a parameter, so it is pasted into the text. Pass literal
    // column names of tbShapes only.
    double shapeValue(int shapeID, const char *column)
    {
        return scalarRaw(QStringLiteral("SELECT %1 FROM tbShapes WHERE ShapeID = %2")
                             .arg(QString::fromLatin1(column))
                             .arg(shapeID))
            .toDouble();
    }

    // Serves any query with a single whole number as its result; tests also pass it SUM and MAX.
    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }

    // The point geometry of find group 21 of excavation 3, created as the
    // finds window creates it.
    static qint32 findGroupPoint()
    {
        // Colour 0 asks for the default colour of the kind, and without forcing, an existing
        // geometry would be returned instead of a second one. No vertex is set here; the tests add
        // it with addShapeKoord.
        qint32 colour = 0;
        bool isNew = false;
        return Module1::getShapeIDForObject(3, 21, 9, colour, QStringLiteral("p"), 1, false, isNew,
                                            0);
    }
};

// The cases are aggregate initialisers, so the values are matched to the fields by position. A
// field inserted in the middle would shift the numbers of each case.
struct MeasureCase
{
    const char *name;
    QList<Pt> vertices;
    // A ring that encloses nothing is expected with area 1 and not 0. calcShapeCentroid is given
    // the area as an argument and reports a division by zero when it gets 0.
    double area, cx, cy, minX, minY, maxX, maxY;
};

// Quarters have an exact binary form, so the corners of the survey square, E + 10 and N + 10
// included, carry no rounding of their own.
const double E = 3456789.25; // survey easting
const double N = 5678901.75; // survey northing
// Gauss-Krüger coordinates whose decimals have no exact binary form: products
// of such coordinates lose the millimetres a small pit is measured in.
const double GkE = 4500000.123;
const double GkN = 5600000.456;

// The table is built once, on the first call. Tests use a case's index plus 1 as its ShapeID, and
// one test picks the triangle as index 7, so a case inserted before it moves that index.
const QList<MeasureCase> &measureCases()
{
    // Two vertices count as the diagonal of a rectangle: (0, 0) and (4, 3) give 4 * 3 = 12 around
    // (2, 1.5), and if they share an x or y the area becomes 1. With three or more the ring itself
    // counts: the triangle has 4 * 3 / 2 = 6, the L shape 2 * 1 + 1 * 1 = 3. Direction and a
    // repeated first vertex make no difference; the square stays at 100 in its three forms.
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
    // The post hole's area is an exact fraction. In millimetres from (GkE, GkN) its corners are
    // (12, 0), (50, 11), (61, 49), (20, 60), (0, 30); the cross products add up to 4831, half of
    // that is 2415.5 square millimetres, or 4831 / 2000000 square metres.
    return cases;
}

// Gets the values through a function of the column name, so the same expectations check stored
// columns and freshly calculated measures alike.
void expectMeasures(const MeasureCase &c, const std::function<double(const char *)> &value)
{
    SCOPED_TRACE(c.name);
    // Near 5.6 million neighbouring doubles are about 1e-9 apart, so 1e-6 leaves room for rounding
    // in the coordinates. It still holds the table's smallest area, 0.0024155, to about 0.04
    // percent.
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

    // No case expects 77, so a column that this call leaves out shows below, also for the shape
    // without vertices.
    Module1::insertAllShpArea();

    for (int i = 0; i < cases.size(); ++i)
        expectMeasures(cases[i], [&](const char *col) { return shapeValue(i + 1, col); });
    // The stamp must still be the seeded one in each row. That sets this call apart from
    // InsertShapeAreaAndCentroid, which stamps its shape.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE LastChange = "
                                   "'2001-02-03 04:05:06'")),
              cases.size());
}

TEST_P(ShapeStoreTest, RecomputingOneShapeTouchesOnlyItAndStampsLastChange)
{
    addShape(1, {{0, 0}, {4, 0}, {0, 3}});
    addShape(2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});

    // The area alone comes first: 4 * 3 / 2 = 6. Small whole coordinates permit the much tighter
    // tolerance.
    EXPECT_NEAR(Module1::calcShapeArea(1), 6, 1e-12);
    Module1::InsertShapeAreaAndCentroid(1);

    // Index 7 is the triangle in the table of cases; its vertices are written out again above, and
    // the two have to agree.
    expectMeasures(measureCases()[7], [&](const char *col) { return shapeValue(1, col); });
    // Compared with a fixed bound and not with the current time, so the clocks of the program and
    // the database need not agree.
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
    // Together with bezID this finds the row: expectShape looks a shape up by ShapeArt and
    // ShapeBezID.
    int kind;
    // The excavation for the kinds 8, 9 and 10, but the find spot itself for kind 6, which
    // therefore has 41 in both id fields.
    int fndStID;
    int bezID;
    const char *label;
    // A function and not a value: the expectations below are constants built before SetUp sets the
    // default colours, so the colour is asked for only when a shape is compared.
    qint32 (*color)();
    // x and y also give the expected centroid and extent; z is compared with the vertex alone,
    // since the measures have no height.
    double x, y, z;
};

// Records with and without stored coordinates in two excavations.
class FillShapesTest : public ShapeStoreTest
{
protected:
    void SetUp() override
    {
        ShapeStoreTest::SetUp();
        // A skip inside the base set-up returns from that function only. Without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        // The apostrophe in excavation 2's name ends up in labels that fillShapes builds, so a
        // label pasted unescaped into SQL would fail. Features 14 and 15 have drawings but no
        // coordinate point; whether a run derives one depends on how fillShapes is called.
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
        // Decoded as UTF-8 because of the umlauts; as Latin-1, "Süd" would reach the table as four
        // characters.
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
        // GoogleTest's ASSERT macros need a function returning void, so a missing shape is
        // recorded as a failure and 0 is returned as its id.
        if (rs.isEOF()) {
            ADD_FAILURE() << "no shape";
            return 0;
        }
        // A second geometry of the same kind and record shows here, whichever of the two rows
        // comes first.
        EXPECT_EQ(rs.recordCount(), 1);
        const int id = rs.field(QStringLiteral("ShapeID")).toLong();
        EXPECT_EQ(rs.field(QStringLiteral("ShapeFndStID")).toLong(), e.fndStID);
        EXPECT_EQ(rs.field(QStringLiteral("ShapeBezeichnung")).toString(),
                  QString::fromUtf8(e.label));
        EXPECT_EQ(rs.field(QStringLiteral("ShapeColor")).toLong(), e.color());
        EXPECT_EQ(rs.field(QStringLiteral("ShapeTyp")).toLong(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("ParentID")).toLong(), 0);
        EXPECT_EQ(rs.field(QStringLiteral("DrawMe")).toLong(), 1);
        // A point is found by its extent at once: its measures are its vertex.
        Recordset m = conn().query(QStringLiteral("SELECT Area, CentroidX, CentroidY, MinX, MinY, "
                                                  "MaxX, MaxY FROM tbShapes WHERE ShapeID = ?"),
                                   {rs.field(QStringLiteral("ShapeID")).toLong()});
        // In the order of the selected columns: area, centroid, minimum, maximum. For kFeature11
        // that is 1, then 100.5 and 200.25 three times over.
        const double measures[] = {1, e.x, e.y, e.x, e.y, e.x, e.y};
        for (int i = 0; i < 7; ++i)
            EXPECT_DOUBLE_EQ(m.field(i).toDouble(), measures[i]) << "measure " << i;
        Recordset v = conn().query(
            QStringLiteral("SELECT ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ "
                           "FROM tbShapeKoordinaten WHERE ShapeID = ?"),
            {id});
        EXPECT_EQ(v.recordCount(), 1);
        // The count above is an EXPECT and does not stop the test, so the fields are read only
        // when there is a row.
        if (!v.isEOF()) {
            EXPECT_EQ(v.field(0).toLong(), 1);
            EXPECT_DOUBLE_EQ(v.field(1).toDouble(), e.x);
            EXPECT_DOUBLE_EQ(v.field(2).toDouble(), e.y);
            EXPECT_DOUBLE_EQ(v.field(3).toDouble(), e.z);
        }
        return id;
    }

    // Totals over the whole table. expectShape looks at one record and would not notice a shape
    // made for another one that should have none.
    qint64 shapes() { return count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")); }
    qint64 vertices() { return count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")); }
    qint64 featurePoints()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961"));
    }
};

// A find spot's label is its number alone; the other kinds put the excavation's name in front, as
// in "Grabung Nord / 1" for feature 11.
const Expected kFindSpot41 = {6, 41, 41, "FS 1", Module1::colorFndStPoint, 5000, 6000, 7};
const Expected kFeature11 = {8,     1,      11, "Grabung Nord / 1", Module1::colorBfnPoint,
                             100.5, 200.25, 50};
const Expected kFeature13 = {8, 2, 13, "Süd'hang / 3", Module1::colorBfnPoint, 300, 400, 60};
// The seeded height is NULL; the point is expected at height 0.
const Expected kGroup21 = {9, 1, 21, "Grabung Nord / 7", Module1::colorFndPoint, 10, 20, 0};
const Expected kGroup22 = {9, 2, 22, "Süd'hang / 8", Module1::colorFndPoint, 30, 40, 5};
// A single find stores no excavation of its own. It comes from the find group: find 31 belongs to
// group 21, which belongs to excavation 1, and the label joins both numbers to "7-1".
const Expected kFind31 = {10, 1, 31, "Grabung Nord / 7-1", Module1::colorEFndPoint, 11, 21, 1.5};

TEST_P(FillShapesTest, AllKindsBuildOnePointPerRecordWithCoordinatesAndReuseItOnTheNextRun)
{
    // The run over all kinds takes find spots in only with this flag; the next test runs without
    // it and gets five shapes instead of six.
    Module1::setHasGemarkung(true);
    Module1::setColorFndPoint(12345); // the run uses the default colours
    const qint64 pointsBefore = featurePoints();

    // Kind -1 runs over all kinds, and excavation 0 sets no limit.
    EXPECT_FALSE(Module1::fillShapes(-1, 0));

    // Left out on purpose: feature 12 with GlobalLokal 1, group 23 at easting 0, find 32 at 0/0/0,
    // find spot 42 with another FndStKoordArt, and the features that only have drawings. The order
    // matters, as index 3 is the group that is moved below.
    const QList<Expected> all = {kFindSpot41, kFeature11, kFeature13, kGroup21, kGroup22, kFind31};
    QList<int> ids;
    for (const Expected &e : all)
        ids << expectShape(e);
    EXPECT_EQ(shapes(), all.size()) << "records without coordinates get no shape";
    EXPECT_EQ(featurePoints(), pointsBefore) << "this run derives nothing from drawings";

    // A moved find group keeps its shape; only the vertex follows.
    execRaw(QStringLiteral("UPDATE tbFundGrp SET FndKoordRechts = 15, FndKoordHoch = 25 "
                           "WHERE FndGrpID = 21"));
    // Each record now has a shape already, so this run has to find six and create none.
    Module1::fillShapes(-1, 0);

    Expected moved = kGroup21;
    moved.x = 15;
    moved.y = 25;
    QList<Expected> again = all;
    again[3] = moved;
    for (int i = 0; i < again.size(); ++i)
        EXPECT_EQ(expectShape(again[i]), ids[i]);
    EXPECT_EQ(shapes(), all.size());
    // One vertex per shape: the moved group's old position was replaced and not kept beside the
    // new one. Equal ids above show that the shapes were not deleted and made again.
    EXPECT_EQ(vertices(), all.size());
}

TEST_P(FillShapesTest, AllKindsWithoutFindSpotRegisterLeaveFindSpotsOut)
{
    Module1::fillShapes(-1, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 6")), 0);
    // Two features, two find groups and one single find.
    EXPECT_EQ(shapes(), 5);
}

TEST_P(FillShapesTest, FeatureKindDerivesOnePointPerDrawnFeatureOnce)
{
    // The kind matters here. A run for kind 8 alone derives points from drawings, while the run
    // over all kinds leaves the number of feature points as it was.
    Module1::fillShapes(8, 0);

    // Feature 14: the extent of both its drawings; 15: its one drawing.
    const Expected derived14 = {8, 1, 14, "Grabung Nord / 4", Module1::colorBfnPoint, 15, 5, 3};
    // The point is the middle of the joint extent. For 14, x from 0 to 30 gives 15, y from 0 to 10
    // gives 5, z from 1 to 5 gives 3; the mean of the two drawings' centres would have y = 4 and z
    // = 2.75 instead. For 15 the middles are 105, 110 and 1.
    const Expected derived15 = {8, 2, 15, "Süd'hang / 5", Module1::colorBfnPoint, 105, 110, 1};
    for (const Expected &e : {kFeature11, kFeature13, derived14, derived15})
        expectShape(e);
    EXPECT_EQ(shapes(), 4);
    // Three points were seeded, for 11, 12 and 13. That of 12 counts here although it gets no
    // shape.
    EXPECT_EQ(featurePoints(), 5) << "one new point each for 14 and 15, none for 11 or drawing 99";

    // Features 14 and 15 have their points from the first run, so the second has nothing left to
    // derive.
    Module1::fillShapes(8, 0);
    EXPECT_EQ(featurePoints(), 5);
    EXPECT_EQ(shapes(), 4);
    EXPECT_EQ(vertices(), 4);
}

TEST_P(FillShapesTest, ExcavationLimitsTheShapesButNotTheDerivationOrTheFindSpots)
{
    // Feature 14 belongs to excavation 1 and still gets its derived coordinate point, though no
    // shape; feature 15 of excavation 2 gets both.
    Module1::fillShapes(8, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961 AND "
                                   "BfnID = 14")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID <> 2")), 0);
    EXPECT_EQ(shapes(), 2); // features 13 and 15

    Module1::fillShapes(9, 2);
    expectShape(kGroup22);
    // Adds nothing: both single finds hang on group 21 of excavation 1. The three shapes are
    // features 13 and 15 and group 22.
    Module1::fillShapes(10, 2);
    EXPECT_EQ(shapes(), 3);

    // Asked for by its own kind, the find spot gets its shape without the flag that the run over
    // all kinds needs, and despite the limit to excavation 2.
    Module1::fillShapes(6, 2);
    expectShape(kFindSpot41);
}

// The finds' own runs (the transformation's among them) place a find without
// a height as the run over all kinds does: at its plane coordinates, height 0,
// and without an error report.
TEST_P(FillShapesTest, AFindWithoutAHeightGetsItsPointAtItsPlaneCoordinatesInItsKindsRun)
{
    // Group 22 carries number 8 in excavation 2, which makes this find "Süd'hang / 8-3".
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts, "
                           "FndKoordHoch, FndKoordHueNN) VALUES (33, '3', 22, 12, 22, NULL)"));
    const Expected find33 = {10, 2, 33, "Süd'hang / 8-3", Module1::colorEFndPoint, 12, 22, 0};
    // Kind 9 needs no extra row, since group 21 was seeded with a NULL height.
    const struct
    {
        int kind;
        QList<Expected> points;
    } cases[] = {{9, {kGroup21, kGroup22}}, {10, {kFind31, find33}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // kindsSince(m) lists what was shown after this mark, so an error report during the run
        // would make the list non-empty.
        const int m = mark();
        Module1::fillShapes(c.kind, 0);
        EXPECT_EQ(kindsSince(m), QStringList());
        for (const Expected &e : c.points)
            expectShape(e);
        // Two shapes for each kind: only the height may be missing. Group 23 at easting 0 and find
        // 32 at 0/0/0 still get none.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = %1").arg(c.kind)),
            c.points.size());
    }
}

// A feature's coordinate point without a height (as a drawing or an import
// leaves it) gets its point at its plane coordinates, height 0, like a
// find's, without an error report; the other features keep theirs.
TEST_P(FillShapesTest, AFeaturePointWithoutAHeightGetsItsPointAtItsPlaneCoordinates)
{
    execRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (16, '6', 1)"));
    execRaw(QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, "
                           "GlobalLokal) VALUES (16, 961, 70.5, 80.25, NULL, 2)"));
    const Expected feature16 = {8, 1, 16, "Grabung Nord / 6", Module1::colorBfnPoint, 70.5, 80.25, 0};
    const int m = mark();
    Module1::fillShapes(8, 0);
    EXPECT_EQ(kindsSince(m), QStringList());
    expectShape(feature16);
    // These two would be missing or incomplete if the NULL height of feature 16 ended the run
    // early.
    expectShape(kFeature11);
    expectShape(kFeature13);
}

TEST_P(FillShapesTest, OtherKindsOnlyResetTheMapColours)
{
    // These kinds build no shapes in fillShapes, yet the call still sets the map's colours and
    // symbol size back.
    for (int kind : {0, 7, 11}) {
        SCOPED_TRACE(kind);
        // Spoiled anew for each kind, so that one kind's reset cannot stand in for the next one's.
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
    // An outline of kind 5 grows by a vertex, whereas a point of kind 9 has its vertex replaced by
    // the same call. Both are stored with ShapeTyp 1, so the type does not tell them apart.
    EXPECT_TRUE(Module1::addShapeKoord(1, 2.5, 3.5, 4.5));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 1")),
              4);
    // 31 is the highest number plus one, neither the count plus one (4) nor the next step of ten
    // (40).
    EXPECT_DOUBLE_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE "
                                              "ShapeID = 1 AND ShapeKoordNumber = 31"))
                         .toDouble(),
                     2.5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 1 AND "
                                   "LastChange > '2020-01-01 00:00:00'")),
              1);
}

TEST_P(ShapeStoreTest, DeletingAnOwnersShapeRemovesItsRowsVerticesAndGroupsOfThatKindOnly)
{
    // Owner 500 has a feature point in two excavations and a find-group
    // point of the same id; owner 501 a feature point. Each is in a group,
    // the first one in two.
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor) VALUES (1, 40, 500, 1, 8, 0), (2, 41, 500, 1, "
                           "8, 0), (3, 40, 500, 1, 9, 0), (4, 40, 501, 1, 8, 0)"));
    // One vertex and one group row per shape, so that what is left can be counted table by table;
    // the second group row of shape 1 follows below.
    for (int id = 1; id <= 4; ++id) {
        execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                               "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 1, 2, 3)")
                    .arg(id));
        execRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) "
                               "VALUES (%1, 'Gruben', 1, 2)")
                    .arg(id));
    }
    execRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) VALUES "
                           "(1, 'Pfosten', 3, 4)"));
    // Owner and kind decide, and the excavation is not asked for: shapes 1 and 2 go although they
    // lie in 40 and 41. Shape 3 has the same owner but kind 9, shape 4 the same kind but owner
    // 501.
    EXPECT_TRUE(Module1::deleteObjectShape(500, 8));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID IN (1, 2)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID IN "
                                   "(1, 2)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags WHERE ShapeID IN (1, 2)")),
              0)
        << "no group keeps a member that is gone";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags")), 2);
    // False means there was nothing to delete. A delete that fails throws instead, as the next
    // test shows.
    EXPECT_FALSE(Module1::deleteObjectShape(500, 8)) << "nothing left to delete";
}

// A delete the database refuses halfway keeps the geometry whole, and the
// caller learns of it: its own transaction (the record's delete) goes on
// with what it did before, or ends, as the caller decides.
TEST_P(ShapeStoreTest, AnOwnersShapeThatCannotBeDeletedStaysWholeAndTheCallerLearnsOfIt)
{
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor, ShapeBezeichnung) VALUES (1, 40, 500, 1, 8, 0, "
                           "'a'), (2, 40, 501, 1, 8, 0, 'b')"));
    execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                           "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 1, 2, 3)"));
    execRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) VALUES "
                           "(1, 'Gruben', 1, 2)"));
    // Only the shape's own row is protected. Its vertex and group row can be deleted, so they are
    // still there afterwards only if the whole delete is taken back.
    refuse("tbShapes", "DELETE", "OLD.ShapeID = 1");
    auto rows = [this] {
        return QList<qint64>{count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")),
                             count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")),
                             count(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags"))};
    };
    const QList<qint64> before = rows();

    // First with no transaction around the call, which then has to undo its partial work itself.
    EXPECT_THROW(Module1::deleteObjectShape(500, 8), SedimoError);
    EXPECT_EQ(rows(), before);

    {
        // Now inside the caller's transaction: only the failed delete may be undone, so that the
        // update before it can be committed. PostgreSQL refuses further statements after an error
        // until a rollback, be it to a savepoint, so catching the exception would not be enough.
        Transaction caller(conn());
        conn().execute(QStringLiteral("UPDATE tbShapes SET ShapeBezeichnung = 'vorher' WHERE "
                                      "ShapeID = 2"));
        EXPECT_THROW(Module1::deleteObjectShape(500, 8), SedimoError);
        caller.commit();
    }
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = 2"))
                  .toString(),
              QStringLiteral("vorher"));
    // The failure travels as an exception only; no dialog was opened on the way.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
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
    // Creates four geometries from firstID on: two of 202, one of 204 in the neighbouring
    // excavation and one of 204 with kind 9. Each gets the vertices 1 and 2, so a geometry that
    // ends up with a single vertex has lost both old ones.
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
    // Two equal sets that do not overlap: excavations 40 and 41 with ids from 101, and 50 and 51
    // with ids from 201. Each way of placing has one to itself.
    seed(40, 101);
    seed(50, 201);
    // Rows inserted with explicit ids do not advance a PostgreSQL sequence. Without this the next
    // generated id could collide with one of them.
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));

    // The reference: find or create, then set the vertex. Colour and label reach new geometries
    // only, so 202 keeps 5 and "alt" while 204 gets 7 and "b".
    for (const QList<Placement> &part : parts)
        for (const Placement &p : part) {
            qint32 colour = 7;
            bool isNew = false;
            const qint32 shape = Module1::getShapeIDForObject(
                40, p.bezID, 8, colour, QString::fromUtf8(p.label), 1, false, isNew, 0);
            Module1::addShapeKoord(shape, p.x, p.y, p.z);
        }
    // Same kind and colour as in the loop above, on the second set of rows. place only queues a
    // point; flush writes what is queued.
    Module1::PointShapes bulk(50, 8, 7);
    for (const QList<Placement> &part : parts) {
        for (const Placement &p : part)
            bulk.place(p.bezID, QString::fromUtf8(p.label), p.x, p.y, p.z);
        bulk.flush();
    }

    // Turns each geometry into a line of text without its id and with its excavation as an offset
    // of 0 or 1, so the rows of 40 and 50 can be compared directly. Sorting by ShapeID keeps the
    // order of creation visible.
    auto rowsOf = [this](qint32 asg) {
        // The database itself compares the stamps with the seeded one, so no backend's way of
        // writing a time gets into the text.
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
            // Fields 2 to 8: record, kind, label, type, colour, parent and DrawMe.
            for (int i = 2; i < 9; ++i)
                row += QLatin1Char('|') + shapes.field(i).toString();
            row += stamped.contains(shapes.field(0).toLongLong()) ? QStringLiteral("|stamped")
                                                                  : QStringLiteral("|old");
            // The count is 1 only if the area is 1 and centroid and extent equal vertex 1.
            // "measured" therefore means that the measures fit the stored position and not just
            // that they are filled.
            Recordset m = conn().query(
                QStringLiteral("SELECT COUNT(*) FROM tbShapes, tbShapeKoordinaten WHERE "
                               "tbShapes.ShapeID = ? AND tbShapeKoordinaten.ShapeID = "
                               "tbShapes.ShapeID AND ShapeKoordNumber = 1 AND Area = 1 AND "
                               "CentroidX = ShapeKoordX AND MinX = ShapeKoordX AND MaxX = "
                               "ShapeKoordX AND CentroidY = ShapeKoordY AND MinY = ShapeKoordY AND "
                               "MaxY = ShapeKoordY"),
                {shapes.field(0).toLongLong()});
            row += m.field(0).toLongLong() == 1 ? QStringLiteral("|measured")
                                                : QStringLiteral("|unmeasured");
            Recordset v = conn().query(QStringLiteral("SELECT ShapeKoordNumber, ShapeKoordX, "
                                                      "ShapeKoordY, ShapeKoordZ FROM "
                                                      "tbShapeKoordinaten WHERE ShapeID = ? "
                                                      "ORDER BY ShapeKoordNumber"),
                                       {shapes.field(0).toLongLong()});
            // Each vertex is added as number:x/y/height, so "1:13.5/14/15" is vertex 1 at (13.5,
            // 14) with height 15.
            for (; !v.isEOF(); v.moveNext())
                row += QStringLiteral("|%1:%2/%3/%4")
                           .arg(v.field(0).toString(), v.field(1).toString(), v.field(2).toString(),
                                v.field(3).toString());
            out << row;
        }
        return out;
    };
    // Equality alone would also hold if both ways made the same mistake, so the expected rows are
    // written out as well.
    const QStringList oneByOne = rowsOf(40);
    EXPECT_EQ(rowsOf(50), oneByOne);
    // What both wrote: the first geometry of 202 moved to the last point,
    // new geometries for 204 and 205 in the order of their first points.
    EXPECT_EQ(oneByOne,
              (QStringList{QStringLiteral("0|202|8|alt|1|5|0|1|stamped|measured|1:13.5/14/15"),
                           QStringLiteral("0|202|8|zweit|1|5|0|1|old|unmeasured|1:1/1/1|2:2/2/2"),
                           QStringLiteral("1|204|8|nachbar|1|5|0|1|old|unmeasured|1:1/1/1|2:2/2/2"),
                           QStringLiteral("0|204|9|fund|1|5|0|1|old|unmeasured|1:1/1/1|2:2/2/2"),
                           QStringLiteral("0|204|8|b|1|7|0|1|stamped|measured|1:10/11/12"),
                           QStringLiteral("0|205|8|c|1|7|0|1|stamped|measured|1:7/8/9")}));
}

TEST_P(ShapeStoreTest, SingleMeasuresAgreeWithTheStoredOnes)
{
    const QList<MeasureCase> &cases = measureCases();
    for (int i = 0; i < cases.size(); ++i) {
        addShape(i + 1, cases[i].vertices);
        const double area = Module1::calcShapeArea(i + 1);
        // Needs the area first, since the centroid is divided by what is passed in. For a ring
        // that encloses nothing that is the area 1 just calculated.
        const POINTAPI_D c = Module1::calcShapeCentroid(i + 1, area);
        // Element 0 is the minimum corner, element 1 the maximum. A box is expected even for the
        // first case, which has no vertex, with 0 on each side.
        const auto box = Module1::calcShapeMinMax(i + 1);
        ASSERT_TRUE(box.has_value());
        const std::map<std::string, double> got = {{"Area", area},        {"CentroidX", c.x},
                                                   {"CentroidY", c.y},    {"MinX", (*box)[0].x},
                                                   {"MinY", (*box)[0].y}, {"MaxX", (*box)[1].x},
                                                   {"MaxY", (*box)[1].y}};
        // at() throws for a name that is not in the map, so a column name that differs from those
        // in expectMeasures does not pass as 0.
        expectMeasures(cases[i], [&](const char *col) { return got.at(col); });
    }
}

TEST_P(ShapeStoreTest, CentroidOfARingWithAreaZeroIsReportedAsDivisionByZero)
{
    addShape(1, {{0, 0}, {4, 0}, {0, 3}});
    // Queues the answer to the error report that the next call raises.
    script({QStringLiteral("error: 2")});
    // The ring really covers 6; it is the argument 0 that counts, because the function divides by
    // what it is given and does not calculate the area again.
    const POINTAPI_D c = Module1::calcShapeCentroid(1, 0);
    EXPECT_EQ(ErrPtnr::lastReport().label0, QStringLiteral("11 (Division durch Null)"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("calcShapeCentroid"));
    // After the report the call still returns, with (0, 0). That is also a valid centroid, as for
    // the square around the origin, so the report is what marks the failure.
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
}

TEST_P(ShapeStoreTest, VerticesAppendedInOneGoAreNumberedOnAndMeasuredOrNotKeptAtAll)
{
    addShape(1, {{0, 0}, {10, 0}}); // numbered 10, 20
    // A flat list of x, y and height: (10, 10, 1.5) and (0, 10, 2.5) complete a square of 10 by 10
    // and follow on from number 20.
    ASSERT_TRUE(Module1::addShapeKoords(1, {10, 10, 1.5, 0, 10, 2.5}));
    // The sum checks both numbers in one query: 21 + 22 = 43.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE "
                                   "ShapeID = 1 AND ShapeKoordNumber > 20")),
              21 + 22);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordZ FROM tbShapeKoordinaten WHERE ShapeID "
                                       "= 1 AND ShapeKoordNumber = 22"))
                  .toDouble(),
              2.5);
    // No recomputation was called in between; appending brings the measures up to date itself.
    EXPECT_NEAR(shapeValue(1, "Area"), 100, 1e-9);
    EXPECT_NEAR(shapeValue(1, "MaxY"), 10, 1e-9);

    // The first of the two new vertices has x = 5 and would be accepted; only the second, with x =
    // 7, is refused. If the first one stayed, the count below would be 5.
    refuseInserts("tbShapeKoordinaten", QStringLiteral("new.ShapeKoordX = 7"));
    EXPECT_THROW(Module1::addShapeKoords(1, {5, 20, 0, 7, 20, 0}), SedimoError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 1")),
              4);
    // With a vertex at y = 20 measured, this would be 20.
    EXPECT_NEAR(shapeValue(1, "MaxY"), 10, 1e-9);
}

TEST_P(ShapeStoreTest, MovingAVertexMeasuresTheShapeAgain)
{
    addShape(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); // numbered 10, 20, 30, 40
    Module1::insertAllShpArea();

    // Vertex 30 moves from (10, 10) to (20, 10), which makes the square a trapezoid of (10 + 20) /
    // 2 * 10 = 150. Its centroid joins the square, 100 at x = 5, with the added triangle, 50 at x
    // = 40 / 3: (500 + 2000 / 3) / 150 = 70 / 9.
    EXPECT_TRUE(Module1::changeShapeKoord(1, 30, 20, 10, 7.5));

    EXPECT_NEAR(shapeValue(1, "Area"), 150, 1e-9);
    EXPECT_NEAR(shapeValue(1, "MaxX"), 20, 1e-9);
    EXPECT_NEAR(shapeValue(1, "CentroidX"), 70.0 / 9, 1e-9);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordZ FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = 1 AND ShapeKoordNumber = 30"))
                  .toDouble(),
              7.5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 1 AND "
                                   "LastChange > '2020-01-01 00:00:00'")),
              1);
}

TEST_P(ShapeStoreTest, AFailedVertexMoveReturnsFalseAndKeepsTheStoredMeasures)
{
    addShape(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Module1::insertAllShpArea();
    // Takes the vertices out of reach while tbShapes and the measures stored there stay readable
    // for the checks.
    execRaw(QStringLiteral("ALTER TABLE tbShapeKoordinaten RENAME TO tbShapeKoordinatenAlt"));

    // A failure comes back as false here, whereas addShapeKoord lets a refused vertex reach its
    // caller as an exception.
    EXPECT_FALSE(Module1::changeShapeKoord(1, 30, 20, 10, 0));

    EXPECT_EQ(shapeValue(1, "Area"), 100);
    EXPECT_EQ(shapeValue(1, "MaxX"), 10);
}

// The extent of excavation 7: its own outline and point by ShapeBezID, its
// other geometries by ShapeFndStID, never a find spot's, and never a
// geometry of another excavation whose record id happens to be 7.
TEST_P(ShapeStoreTest, ExcavationExtentCountsOnlyTheExcavationsOwnGeometries)
{
    // Started at 9 so that the zeros below must come from the call. Without any geometry it
    // returns -1 and sets the extent to 0.
    double minX = 9, minY = 9, maxX = 9, maxY = 9;
    EXPECT_EQ(Module1::getASGExtent(7, minX, minY, maxX, maxY), -1);
    EXPECT_EQ(QList<double>({minX, minY, maxX, maxY}), QList<double>({0, 0, 0, 0}));

    struct Row
    {
        int shapeID, fndStID, bezID, kind;
        double x, y;
    };
    const Row rows[] = {
        {1, 30, 7, 2, 100, 200},   // the excavation's outline (its find spot is 30)
        {2, 30, 7, 7, 150, 250},   // its point
        {3, 7, 55, 5, 120, 180},   // one of its features
        {4, 7, 56, 9, 130, 260},   // one of its find groups
        {5, 8, 7, 5, -500, -500},  // feature 7 of excavation 8
        {6, 8, 7, 3, 900, 900},    // trench 7 of excavation 8
        {7, 7, 7, 1, 5000, 5000},  // find spot 7's outline
        {8, 7, 7, 6, -5000, 5000}, // find spot 7's point
        {9, 9, 7, 10, 800, 800},   // single find 7 of excavation 9
    };
    for (const Row &r : rows) {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                               "ShapeArt, ShapeColor) VALUES (%1, %2, %3, 1, %4, 0)")
                    .arg(r.shapeID)
                    .arg(r.fndStID)
                    .arg(r.bezID)
                    .arg(r.kind));
        execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                               "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, %2, %3, 0)")
                    .arg(r.shapeID)
                    .arg(num(r.x), num(r.y)));
    }

    // Rows 1 to 4 count: x is 100, 150, 120, 130 and y is 200, 250, 180, 260, so the box runs from
    // (100, 180) to (150, 260). The other rows lie far outside, so even one of them would move a
    // side.
    EXPECT_EQ(Module1::getASGExtent(7, minX, minY, maxX, maxY), 1);
    EXPECT_EQ(QList<double>({minX, minY, maxX, maxY}), QList<double>({100, 180, 150, 260}));
}

TEST_P(ShapeStoreTest, FindingAShapeReusesItUnlessForcedAndWritesTheDefaultColourBack)
{
    // In and out: 0 asks for the kind's default and is replaced by it, while a colour of the
    // caller's own, like 77 below, stays as it is.
    qint32 colour = 0;
    bool isNew = false;
    const qint32 first = Module1::getShapeIDForObject(3, 40, 5, colour, QStringLiteral("O'Brien"),
                                                      1, false, isNew, 0);
    EXPECT_NE(first, 0);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(colour, Module1::layerColor(5));
    EXPECT_EQ(
        scalarRaw(
            QStringLiteral("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = %1").arg(first))
            .toString(),
        QStringLiteral("O'Brien"));
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT ShapeColor FROM tbShapes WHERE ShapeID = %1").arg(first))
            .toInt(),
        colour);

    // The label differs from the stored one and the geometry is found all the same: excavation,
    // record and kind decide.
    qint32 own = 77;
    EXPECT_EQ(Module1::getShapeIDForObject(3, 40, 5, own, QStringLiteral("x"), 1, false, isNew, 0),
              first);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(own, 77);

    // Forcing creates a geometry although one exists, here an inner contour with type 5 and the
    // first geometry as its parent.
    const qint32 second =
        Module1::getShapeIDForObject(3, 40, 5, own, QStringLiteral("y"), 5, true, isNew, first);
    EXPECT_TRUE(isNew);
    EXPECT_NE(second, first);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = %1 AND "
                                   "ShapeTyp = 5 AND ParentID = %2 AND ShapeColor = 77 AND "
                                   "ShapeArt = 5 AND DrawMe = 1")
                        .arg(second)
                        .arg(first)),
              1);
    EXPECT_EQ(Module1::getShapeIDForObject(3, 40, 5, own, QStringLiteral("x"), 1, false, isNew, 0),
              first)
        << "the first geometry of a record is the oldest";

    // With colour 0 a default is needed, and kind 12 has none. The call throws before a row is
    // left behind, as the count of 2 at the end shows.
    qint32 none = 0;
    try {
        Module1::getShapeIDForObject(3, 40, 12, none, QStringLiteral("x"), 1, false, isNew, 0);
        ADD_FAILURE() << "kind 12 has no default colour";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 2);
}

TEST_P(ShapeStoreTest, APointKeepsOneVertexNumberedOneAtItsLatestPosition)
{
    const qint32 point = findGroupPoint();
    EXPECT_TRUE(Module1::addShapeKoord(point, 1, 2, 3));
    EXPECT_TRUE(Module1::addShapeKoord(point, 4.5, 5.5, 6.5));
    Recordset v = conn().query(QStringLiteral("SELECT ShapeKoordNumber, ShapeKoordX FROM "
                                              "tbShapeKoordinaten WHERE ShapeID = ?"),
                               {point});
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.field(0).toLong(), 1);
    EXPECT_EQ(v.field(1).toDouble(), 4.5);
    // The measures follow the new position without a separate recomputation.
    EXPECT_EQ(shapeValue(point, "MinY"), 5.5);
    EXPECT_EQ(shapeValue(point, "CentroidX"), 4.5);
}

TEST_P(ShapeStoreTest, AppendingAfterAGapTakesTheNumberAboveTheHighest)
{
    addShape(1, {});
    // With 1, 2 and 5 the possible rules differ: filling the gap would give 3, counting would give
    // 4, and the highest plus one gives 6.
    for (int n : {1, 2, 5})
        execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                               "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1, %1, 0, 0, 0)")
                    .arg(n));
    EXPECT_TRUE(Module1::addShapeKoord(1, 1, 1, 1));
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten")), 6);
}

// The store reports nothing itself: the refusal reaches the caller, whose
// error handling shows it once.
TEST_P(ShapeStoreTest, AVertexThatCannotBeStoredLeavesThePointAsItWasAndReachesTheCaller)
{
    const qint32 point = findGroupPoint();
    ASSERT_TRUE(Module1::addShapeKoord(point, 1, 2, 3));
    // Inserts alone are refused, so removing the old vertex would succeed. That it is still there
    // shows that replacing is undone as a whole.
    refuseInserts("tbShapeKoordinaten");
    const int m = mark();

    EXPECT_THROW(Module1::addShapeKoord(point, 7, 8, 9), SedimoError);

    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = %1")
                            .arg(point))
                  .toDouble(),
              1)
        << "the old vertex stays";
    EXPECT_EQ(shapeValue(point, "CentroidX"), 1);
}

// A record's map point is its geometry with its vertex: a vertex the
// database refuses takes a new geometry back with it, and the refusal itself
// reaches the caller, unreported.
TEST_P(ShapeStoreTest, AMapPointWhoseVertexIsRefusedLeavesNoGeometryAndThrowsTheRefusal)
{
    refuseInserts("tbShapeKoordinaten");
    const int m = mark();
    try {
        // "nicht gesetzt" is passed in as an error text. The check on the description makes sure
        // that it does not take the place of the database's refusal.
        Module1::setObjectPoint(3, 21, 9, 0, QStringLiteral("p"), 1, 2, 3,
                                QStringLiteral("nicht gesetzt"), QStringLiteral("test"));
        ADD_FAILURE() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_FALSE(e.dbErrors().isEmpty()) << "the database's error, not a second one";
        EXPECT_NE(e.description(), QStringLiteral("nicht gesetzt"));
    }
    EXPECT_TRUE(kindsSince(m).isEmpty());
    // The geometry was new in this call, so it must go together with its refused vertex.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 0);
}

// A row left with the creation marker by an interrupted creation never
// decides which id a new geometry gets: it only becomes a geometry of the
// kind.
TEST_P(ShapeStoreTest, ALeftoverCreationRowNeverTakesTheNewId)
{
    // -1000 in ShapeArt is the creation marker. The two rows belong to the very excavation and
    // records for which geometries are created below, so a lookup by those alone would hit them.
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor) VALUES (500, 3, 21, 1, -1000, 0), (501, 3, 22, "
                           "1, -1000, 0)"));
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));

    qint32 colour = 0;
    bool isNew = false;
    // Row 500 has the same excavation and record, but the marker instead of kind 9, so it does not
    // count as found and a new row is made.
    const qint32 one =
        Module1::getShapeIDForObject(3, 21, 9, colour, QStringLiteral("neu"), 1, false, isNew, 0);
    EXPECT_GT(one, 501);
    EXPECT_EQ(
        scalarRaw(
            QStringLiteral("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = %1").arg(one))
            .toString(),
        QStringLiteral("neu"));

    // The same for the bulk way, with record 22 and leftover row 501.
    Module1::PointShapes bulk(3, 9, 0);
    bulk.place(22, QStringLiteral("gebündelt"), 1, 2, 3);
    bulk.flush();
    Recordset placed = conn().query(QStringLiteral("SELECT tbShapes.ShapeID, ShapeBezeichnung "
                                                   "FROM tbShapes, tbShapeKoordinaten WHERE "
                                                   "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID "
                                                   "AND ShapeBezID = 22"));
    // One row although record 22 now has two geometries: only the new one has a vertex, and the
    // join drops the other.
    ASSERT_EQ(placed.recordCount(), 1);
    EXPECT_GT(placed.field(0).toLong(), one);
    EXPECT_EQ(placed.field(1).toString(), QStringLiteral("gebündelt"));

    // Both leftovers have lost the marker and taken over the kind of the creations, 9.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = -1000")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID IN (500, 501) "
                                   "AND ShapeArt = 9")),
              2);
}

// Giving a leftover creation row its kind is part of the creation: when it
// fails, the new row goes as well, and the failure reaches the caller.
TEST_P(ShapeStoreTest, ACreationThatCannotGiveTheLeftoverRowItsKindLeavesNoNewRow)
{
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor) VALUES (500, 3, 21, 1, -1000, 0)"));
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));
    // Refuses a change to a row that still carries the marker, which makes giving row 500 its kind
    // fail.
    refuse("tbShapes", "UPDATE", "OLD.ShapeArt = -1000");
    const int m = mark();

    qint32 colour = 0;
    bool isNew = false;
    EXPECT_THROW(
        Module1::getShapeIDForObject(3, 21, 9, colour, QStringLiteral("neu"), 1, false, isNew, 0),
        SedimoError);
    // Already set when the exception comes, so after a throw isNew does not say that a geometry
    // exists.
    EXPECT_TRUE(isNew);
    EXPECT_TRUE(kindsSince(m).isEmpty()) << "the caller reports it";
    // What remains is the seeded row 500, still marked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = -1000")), 1);
}

// A bulk placement whose vertices do not all go in writes none of its
// points, keeps them queued, and a repeated flush writes them all.
TEST_P(ShapeStoreTest, BulkPointsThatFailInALaterChunkKeepEveryPointAsItWasUntilRepeated)
{
    // 300 feature points with a vertex each: the new vertices need three
    // insert statements, and the last of them is refused.
    constexpr int kPoints = 300;
    // Rows are joined into one INSERT per table. The loop index serves as ShapeID and as
    // ShapeBezID, so record i owns shape i.
    QStringList shapes, vertices;
    for (int i = 1; i <= kPoints; ++i) {
        shapes << QStringLiteral("(%1, 40, %1, 1, 8, 0)").arg(i);
        vertices << QStringLiteral("(%1, 1, 1, 1, 1)").arg(i);
    }
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor) VALUES ") +
            shapes.join(QLatin1Char(',')));
    execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                           "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES ") +
            vertices.join(QLatin1Char(',')));
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));
    const QString lift =
        refuse("tbShapeKoordinaten", "INSERT", "NEW.ShapeID = 300");

    Module1::PointShapes bulk(40, 8, 0);
    // The new x is 7 where the old one is 1, so old and new vertices can be counted apart
    // afterwards.
    for (int i = 1; i <= kPoints; ++i)
        bulk.place(i, QStringLiteral("p"), 7, 8, 9);
    bulk.place(900, QStringLiteral("neu"), 7, 8, 9); // a record without a point yet
    EXPECT_THROW(bulk.flush(), SedimoError);
    // Exactly the seeded shapes: the geometry for record 900 must not outlive the failed flush.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), kPoints);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeKoordX = "
                                   "1 AND ShapeKoordNumber = 1")),
              kPoints)
        << "every point keeps its old vertex";

    execRaw(lift);
    // Nothing is placed again; the 301 points have to come from the queue of the failed flush.
    bulk.flush();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), kPoints + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeKoordX = "
                                   "7 AND ShapeKoordNumber = 1")),
              kPoints + 1);
    // The total equals the number of new vertices, so none of the old ones is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten")), kPoints + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes, tbShapeKoordinaten WHERE "
                                   "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND "
                                   "ShapeBezID = 900 AND ShapeArt = 8")),
              1);
}

// A bulk point write that failed, and the record's point written alone on
// the retry, inside the caller's transaction: the bulk write repeated reads
// the record's geometry inside that transaction and adds no second one.
TEST_P(ShapeStoreTest, ARetriedPointWriteLeavesTheRecordOneGeometry)
{
    // Stays open across the failed flush, the single write and the repeated flush, and is
    // committed only after them.
    Transaction outer(conn());
    Module1::PointShapes bulk(40, 8, 0); // feature 900 has no point yet
    bulk.place(900, QStringLiteral("neu"), 7, 8, 9);
    const QString lift = refuse("tbShapeKoordinaten", "INSERT", "NEW.ShapeKoordX = 7");
    // A geometry inserted by this flush is taken back with it, so the repeated flush cannot rely
    // on an id from this attempt.
    EXPECT_THROW(bulk.flush(), SedimoError);
    execRaw(lift);

    qint32 colour = 0;
    bool isNew = false;
    const qint32 alone = Module1::getShapeIDForObject(40, 900, 8, colour, QStringLiteral("neu"),
                                                      1, false, isNew, 0);
    ASSERT_NE(alone, 0);
    ASSERT_TRUE(Module1::addShapeKoord(alone, 7, 8, 9));
    bulk.flush();
    outer.commit();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 900")), 1);
    // The bulk object has to name the geometry that was written alone, not one of its own failed
    // attempt.
    EXPECT_EQ(bulk.shapeOf(40, 900), alone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1")
                        .arg(alone)),
              1);
}

TEST_P(ShapeStoreTest, CreationsOnTwoConnectionsGetTheirOwnIds)
{
    const std::shared_ptr<Connection> first = connPtr();
    // Opened with the same parameters as the first, so both connections insert into the same
    // tbShapes.
    auto second = std::make_shared<Connection>(params());
    second->open();
    // Forced, because the record is the same throughout: otherwise the later calls would find the
    // first geometry and create nothing.
    auto create = [](const char *label) {
        qint32 colour = 0;
        bool isNew = false;
        return Module1::getShapeIDForObject(3, 40, 5, colour, QString::fromUtf8(label), 1, true,
                                            isNew, 0);
    };
    QList<std::pair<qint32, QString>> made;
    // The module's connection changes before each creation, so the inserts of both alternate. An
    // id taken from a row that the other connection wrote would show as a wrong label or as a
    // duplicate.
    for (const char *label : {"a1", "b1", "a2", "b2"}) {
        Module1::storeDbConnection(label[0] == 'a' ? first : second);
        made.append({create(label), QString::fromUtf8(label)});
    }
    // Put back before the second connection is closed, so that the module is not left with a
    // closed one.
    Module1::storeDbConnection(first);
    second->close();
    QSet<qint32> ids;
    // All four rows are read over the first connection; each id must lead to the label it was
    // created with.
    for (const auto &m : made) {
        ids.insert(m.first);
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeBezeichnung FROM tbShapes WHERE "
                                           "ShapeID = %1")
                                .arg(m.first))
                      .toString(),
                  m.second);
    }
    EXPECT_EQ(ids.size(), 4);
}

TEST_P(ShapeStoreTest, ReadingAShapeFillsItsOwnerIdsNameAreaAndParent)
{
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor, ShapeBezeichnung, Area, ParentID) VALUES (5, 3, "
                           "40, 5, 5, 0, 'Loch', 2.5, 4), (6, 3, 41, 1, 8, 0, 'P', 1, NULL)"));
    const std::unique_ptr<clsShape> hole = Module1::getShapeByID(5);
    EXPECT_EQ(hole->FndStID(), 3);
    EXPECT_EQ(hole->BezID(), 40);
    EXPECT_EQ(hole->ShapeKind(), 5);
    EXPECT_EQ(hole->ShapeName(), QStringLiteral("Loch"));
    EXPECT_EQ(hole->ShapeID(), 5);
    EXPECT_EQ(hole->Area(), 2.5);
    EXPECT_EQ(hole->ParentID(), 4);
    EXPECT_EQ(Module1::getShapeByID(6)->ParentID(), 0) << "Null reads as 0";

    // An unknown id still gives an object and no null pointer. Callers have to look at a value
    // such as BezID, which is 0 here.
    const std::unique_ptr<clsShape> none = Module1::getShapeByID(99);
    EXPECT_EQ(none->BezID(), 0);
    EXPECT_EQ(none->ShapeKind(), 0);
    EXPECT_EQ(none->ShapeName(), QString());
    EXPECT_EQ(none->BackCol(), -1) << "the rest keeps the library's initial values";
}

// The records a geometry can belong to, for its label.
class ShapeOwnerTest : public ShapeStoreTest
{
protected:
    void SetUp() override
    {
        ShapeStoreTest::SetUp();
        // As in FillShapesTest, a skip in the base set-up does not end this function by itself.
        if (IsSkipped())
            return;
        // The records form chains that the labels follow: area 60 lies in trench 50 of excavation
        // 3, and find 31 in group 21 of excavation 3.
        for (const char *sql : {
                 "INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'T1')",
                 "INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (41, 'FS 7')",
                 "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (50, '2', 3)",
                 "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr) VALUES (60, '4', "
                 "50)",
                 "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (40, '12', 3)",
                 "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts, FndKoordHoch, "
                 "FndKoordHueNN) VALUES (21, '3', 3, 10, 20, 5)",
                 "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts, FndKoordHoch, "
                 "FndKoordHueNN) VALUES (31, '1', 21, 11, 21, 6)",
             })
            execRaw(QString::fromUtf8(sql));
    }
};

TEST_P(ShapeOwnerTest, TheOwnersLabelNamesTheRecordOfEachKind)
{
    struct Case
    {
        int fndStID, bezID, kind;
        bool gemarkung;
        const char *label;
    };
    // The first id is the find spot for the kinds 1, 2, 6 and 7 and the excavation for 3, 4, 5, 8,
    // 9, 10 and 11. Kinds 0 and 12 give an empty label. An id without a record, 99 or 77, leaves
    // only its own part empty. The find spot stands before an excavation only when the flag is
    // set.
    const Case cases[] = {
        {3, 40, 0, false, ""},
        {3, 40, 12, false, ""},
        {41, 41, 1, false, "Fundstelle: FS 7"},
        {41, 41, 6, true, "Fundstelle: FS 7"},
        {41, 3, 2, false, "Ausgrabung: T1"},
        {41, 3, 2, true, "Fundstelle: FS 7 Ausgrabung: T1"},
        {41, 3, 7, true, "Fundstelle: FS 7 Ausgrabung: T1"},
        {3, 50, 3, false, "Ausgrabung: T1 Schnitt: 2"},
        {3, 60, 4, false, "Ausgrabung: T1 Schnitt: 2 / Fläche 4"},
        {3, 60, 11, false, "Ausgrabung: T1 Schnitt: 2 / Profil 4"},
        {3, 40, 5, false, "Ausgrabung: T1 Befund: 12"},
        {3, 40, 8, false, "Ausgrabung: T1 Befund: 12"},
        {3, 21, 9, false, "Ausgrabung: T1 Fund: 3"},
        {99, 21, 9, false, "Ausgrabung:  Fund: 3"},
        {3, 31, 10, false, "Ausgrabung: T1 Einzelfund: 3 / 1"},
        {3, 77, 5, false, "Ausgrabung: T1 Befund: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Set for each case, also to false, because the flag would otherwise carry over from the
        // case before.
        Module1::setHasGemarkung(c.gemarkung);
        EXPECT_EQ(Module1::getShapeObjectName(c.fndStID, c.bezID, c.kind),
                  QString::fromUtf8(c.label));
    }
}

TEST_P(ShapeOwnerTest, TheOwnersLabelUsesTheConfiguredTerms)
{
    // The terms are written first and loaded afterwards, since loading reads what the settings
    // hold at that moment.
    for (const auto &[key, value] :
         {std::pair{"Ausgrabungsbezeichnung", "Maßnahme"}, std::pair{"Schnitt", "Sondage"},
          std::pair{"Fläche", "Planum"}, std::pair{"Profil", "Wand"}})
        ASSERT_TRUE(Module1::Write_INI(QStringLiteral("NameConvention"), QString::fromUtf8(key),
                                       QString::fromUtf8(value)));
    ASSERT_TRUE(Module1::loadNameConvention());
    // Kinds 4 and 11 lead to the same record 60 and the same number 4; only the last term differs.
    EXPECT_EQ(Module1::getShapeObjectName(3, 60, 4),
              QStringLiteral("Maßnahme: T1 Sondage: 2 / Planum 4"));
    EXPECT_EQ(Module1::getShapeObjectName(3, 60, 11),
              QStringLiteral("Maßnahme: T1 Sondage: 2 / Wand 4"));
}

// Feature 12 of T1 with an outline (100) that has two inner contours (101,
// 102), each with vertices and a group row; an unrelated shape 200.
class DeleteShapeTest : public ShapeOwnerTest
{
protected:
    void SetUp() override
    {
        ShapeOwnerTest::SetUp();
        if (IsSkipped())
            return;
        // The inner contours have type 5 and name 100 as their parent; that link is what makes
        // them go with the outline.
        execRaw(QStringLiteral(
            "INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
            "ShapeColor, ParentID) VALUES (100, 3, 40, 1, 5, 0, 0), (101, 3, 40, 5, 5, 0, 100), "
            "(102, 3, 40, 5, 5, 0, 100), (200, 3, 41, 1, 5, 0, 0)"));
        // Three vertices and one group row per shape give 12 and 4 rows in total, of which 3 and 1
        // belong to shape 200.
        for (int id : {100, 101, 102, 200}) {
            for (int n = 1; n <= 3; ++n)
                execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                       "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) "
                                       "VALUES (%1, %2, %2, %2, 0)")
                            .arg(id)
                            .arg(n));
            execRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) "
                                   "VALUES (%1, 'Gruben', 1, 2)")
                        .arg(id));
        }
    }

    // Rows per table of the four shapes, and of the record coordinates.
    QList<qint64> snapshot()
    {
        // Tests use the positions, so the order is fixed: 0 to 2 are shapes, vertices and group
        // rows, 3 and 4 the coordinate rows of find spots and features, 5 and 6 the coordinate
        // sums of groups and finds, here 10 + 20 + 5 = 35 and 11 + 21 + 6 = 38.
        QList<qint64> out;
        for (const char *sql :
             {"SELECT COUNT(*) FROM tbShapes", "SELECT COUNT(*) FROM tbShapeKoordinaten",
              "SELECT COUNT(*) FROM tbShapeTags", "SELECT COUNT(*) FROM tbFndStKoord",
              "SELECT COUNT(*) FROM tbBefAngabe",
              "SELECT SUM(FndKoordRechts + FndKoordHoch + FndKoordHueNN) FROM tbFundGrp",
              "SELECT SUM(FndKoordRechts + FndKoordHoch + FndKoordHueNN) FROM tbEFund"})
            out << count(QString::fromUtf8(sql));
        return out;
    }

    // For tests that need only the result, 1 for deleted and 0 for not. clear also removes the
    // coordinate the point was made from, ask puts the first question, and parent is the outline
    // of an inner contour.
    qint32 del(qint32 shapeID, bool clear, bool ask, qint32 parent = 0)
    {
        qint32 bez = 0, fndSt = 0, kind = 0;
        return Module1::deleteShape(shapeID, clear, ask, bez, fndSt, kind, parent);
    }
};

TEST_P(DeleteShapeTest, DeletingAnOutlineAsksBothQuestionsAndNoChangesNothing)
{
    const QList<qint64> before = snapshot();
    // The answers are used in this order: Yes to the geometry, then No to its inner contours,
    // which must stop the whole delete and not only that of the contours.
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: Nein")});
    const int m = mark();
    EXPECT_EQ(del(100, true, true), 0);
    EXPECT_EQ(textsSince(m),
              (QStringList{QStringLiteral("Möchten Sie wirklich die Geometrie von Ausgrabung: T1 "
                                          "Befund: 12 Löschen?"),
                           QStringLiteral("Es werden auch alle Binnenkonturen der Außenkontur "
                                          "gelöscht.\r\nMöchten Sie das wirklich?")}));
    EXPECT_EQ(snapshot(), before);

    script({QStringLiteral("msgbox: Nein")});
    EXPECT_EQ(del(100, true, true), 0) << "No to the first question asks nothing more";
    EXPECT_EQ(snapshot(), before);

    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: Ja")});
    qint32 bez = 0, fndSt = 0, kind = 0;
    // Called directly because the ids it hands back matter here: record 40, excavation 3 and kind
    // 5 of the deleted shape.
    EXPECT_EQ(Module1::deleteShape(100, true, true, bez, fndSt, kind, 0), 1);
    EXPECT_EQ(QList<qint32>({bez, fndSt, kind}), QList<qint32>({40, 3, 5}));
    // What is left is shape 200 with its three vertices and its group row. The record coordinates
    // stay although clearing was asked for.
    EXPECT_EQ(snapshot(), (QList<qint64>{1, 3, 1, before[3], before[4], before[5], before[6]}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags WHERE ShapeID = 200")), 1);
}

TEST_P(DeleteShapeTest, TheInnerContourQuestionComesAlsoWithoutAsking)
{
    const QList<qint64> before = snapshot();
    // One answer is enough: without asking, the first question is dropped, but not the one about
    // the inner contours.
    script({QStringLiteral("msgbox: Nein")});
    const int m = mark();
    EXPECT_EQ(del(100, false, false), 0);
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(DeleteShapeTest, AnInnerContourAloneIsDeletedWithoutAQuestion)
{
    // Given its parent, the contour goes without any scripted answer. The outline 100, its other
    // contour 102 and shape 200 remain.
    EXPECT_EQ(del(101, false, false, 100), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 101")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 101")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags")), 3);
}

TEST_P(DeleteShapeTest, AFailureAfterTheVerticesWereDeletedKeepsEverything)
{
    const QList<qint64> before = snapshot();
    // Makes deleting the group rows fail. Vertices deleted before that must come back, which the
    // snapshot at the end checks.
    execRaw(QStringLiteral("ALTER TABLE tbShapeTags RENAME TO tbShapeTagsAlt"));
    // Yes to the inner contours, then the answer to the error report.
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("error: 1")});
    EXPECT_EQ(del(100, false, false), 0);
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("deleteShape"));
    // The snapshot counts tbShapeTags, so the table needs its name back first.
    execRaw(QStringLiteral("ALTER TABLE tbShapeTagsAlt RENAME TO tbShapeTags"));
    EXPECT_EQ(snapshot(), before);
}

TEST_P(DeleteShapeTest, ClearingTheSourceRemovesOnlyTheCoordinateThePointWasMadeFrom)
{
    // Shapes 301 to 306 cover the kinds 5 to 10 in order. The find spot and the feature each have
    // a second coordinate row of another sort, which clearing must not touch.
    for (const char *sql : {
             "INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY) VALUES "
             "(41, 1069749512, 1, 2), (41, 123, 3, 4)",
             "INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord) VALUES (40, 961, 1, 2), "
             "(40, 5, 3, 4)",
             "INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
             "ShapeColor) VALUES (301, 3, 40, 1, 5, 0), (302, 41, 41, 1, 6, 0), (303, 41, 3, 1, "
             "7, 0), (304, 3, 40, 1, 8, 0), (305, 3, 21, 1, 9, 0), (306, 3, 31, 1, 10, 0)",
         })
        execRaw(QString::fromUtf8(sql));
    auto source = [this](const char *sql) { return count(QString::fromUtf8(sql)); };

    const QList<qint64> before = snapshot();
    EXPECT_EQ(del(301, true, false), 1);
    EXPECT_EQ(del(303, true, false), 1);
    QList<qint64> after = snapshot();
    // mid(3) leaves out the counts of shapes, vertices and group rows, which did change, and
    // compares only the record coordinates.
    EXPECT_EQ(after.mid(3), before.mid(3)) << "an outline and an excavation point have no source";

    // Of the find spot's two coordinate rows the one its point came from goes; the one with
    // FndStKoordArt 123 stays.
    EXPECT_EQ(del(302, true, false), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbFndStKoord WHERE FndStKoordArt = 123"), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbFndStKoord"), 1);

    EXPECT_EQ(del(304, true, false), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 5"), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbBefAngabe"), 1);

    // A find group keeps its coordinates in its own row, so the row stays: easting and northing
    // become 0 and the height remains 5. The single find below is treated the same way.
    EXPECT_EQ(del(305, true, false), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbFundGrp WHERE FndKoordRechts = 0 AND FndKoordHoch = 0 "
                     "AND FndKoordHueNN = 5"),
              1);
    EXPECT_EQ(del(306, true, false), 1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbEFund WHERE FndKoordRechts = 0 AND FndKoordHoch = 0 "
                     "AND FndKoordHueNN = 6"),
              1);
    EXPECT_EQ(source("SELECT COUNT(*) FROM tbShapes WHERE ShapeID > 300"), 0);
}

TEST_P(FillShapesTest, AFindGroupWithoutCoordinatesKeepsItsOlderPoint)
{
    // Group 23 lies at easting 0 and so counts as having no coordinates. Its older geometry has x
    // = 3, which would change if the run wrote to it.
    execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                           "ShapeArt, ShapeColor, ShapeBezeichnung) VALUES (900, 1, 23, 1, 9, 5, "
                           "'alt')"));
    execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                           "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (900, 1, 3, 50, 5)"));
    // The run below creates geometries for other groups, and their generated ids must not meet the
    // explicit 900.
    if (isPostgres())
        conn().syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));
    Module1::fillShapes(9, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 23")), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = 900"))
                  .toDouble(),
              3);
    // Shows that the run did place points, so the untouched shape 900 is not just the result of a
    // run that did nothing.
    expectShape(kGroup22);
}

// Survey polygons measured here and by GDAL (SpatiaLite's ST_Area and
// ST_Centroid over each ring written as its own WKT polygon): 200 star-shaped
// rings in Gauss-Krüger coordinates to the millimetre, one of 10,000
// vertices, some clockwise, some closed by repeating their first vertex,
// some with inner contours, which are measured as rings of their own.
TEST_P(ShapeStoreTest, RecomputedMeasuresAgreeWithGdal)
{
    // Without the outside tool there is nothing to compare with, and the test ends here without a
    // result of its own.
    const QString ogrinfo = outsideChecker(QStringLiteral("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The fixed seed makes the rings repeatable with one standard library. The engine's sequence
    // is laid down by the C++ standard, but the distribution's way of using it is not, so another
    // library may give other rings.
    std::mt19937 random(20261219);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto mm = [](double v) { return std::round(v * 1000) / 1000; };
    // A ring around (cx, cy) with radii between rMin and rMax.
    auto ring = [&](double cx, double cy, double rMin, double rMax, int n) {
        // Each vertex has a sector of 2 * pi / n to itself and stays between 10 and 90 percent of
        // it, so the angles rise strictly. With n = 4 the first lies between 9 and 81 degrees and
        // the second between 99 and 171.
        QList<double> angles;
        for (int i = 0; i < n; ++i)
            angles << (2 * M_PI * (i + uniform(0.1, 0.9))) / n;
        QList<Pt> out;
        for (double a : angles) {
            const double r = uniform(rMin, rMax);
            out.append({mm(cx + r * std::cos(a)), mm(cy + r * std::sin(a))});
        }
        return out;
    };
    struct Ring
    {
        int shapeID;
        // 0 for an outline, otherwise the ShapeID of the outline around this inner contour.
        int parentID;
        QList<Pt> vertices;
    };
    QList<Ring> rings;
    int nextID = 1;
    for (int i = 0; i < 200; ++i) {
        const double cx = uniform(3400000, 3600000), cy = uniform(5500000, 5700000);
        // Every third ring has a radius of at most half a metre. At such coordinates these are the
        // ones that suffer first from lost digits.
        const double r = i % 3 == 0 ? uniform(0.05, 0.5) : uniform(1, 60);
        // The first ring has 10,000 vertices, the others 3 to 39: i = 40, for example, gives 3 + 3
        // = 6.
        Ring outer{nextID++, 0, ring(cx, cy, r * 0.6, r, i == 0 ? 10000 : 3 + i % 37)};
        if (i % 4 == 1)
            std::reverse(outer.vertices.begin(), outer.vertices.end()); // clockwise
        // Comes after the reversal, so the repeated vertex is the first one of the final order.
        // The conditions overlap: i = 17 is both clockwise and closed.
        if (i % 5 == 2)
            outer.vertices.append(outer.vertices.first()); // closed
        rings.append(outer);
        // The condition on i is part of the loop's own, so the other rings get no contours. The
        // two centres are 0.5 r apart and the radii at most 0.15 r, which keeps the contours clear
        // of each other.
        for (int h = 0; i % 7 == 3 && h < 2; ++h) {
            const double hx = cx + (h == 0 ? -0.25 : 0.25) * r, hy = cy;
            rings.append({nextID++, outer.shapeID, ring(hx, hy, r * 0.05, r * 0.15, 6 + h)});
        }
    }

    QList<QVariantList> shapeRows, vertexRows;
    for (const Ring &g : std::as_const(rings)) {
        // Type 1 for an outline and 5 for an inner contour, as in the other tests. Each is
        // measured on its own; a contour is not taken off its outline's area.
        shapeRows.append({g.shapeID, g.parentID == 0 ? 1 : 5, g.parentID});
        for (int k = 0; k < g.vertices.size(); ++k)
            vertexRows.append({g.shapeID, k + 1, g.vertices[k].x, g.vertices[k].y});
    }
    {
        Transaction tx(conn());
        // Databases limit the parameters of one statement, so the rows are split into chunks: rows
        // holds the placeholders for the VALUES list and values the parameters that belong to
        // them.
        for (const SqlDialect::RowsChunk &c : SqlDialect::rowChunks(
                 QStringLiteral("(?, 3, 40, ?, 5, 0, ?, '2001-02-03 04:05:06')"), shapeRows))
            conn().execute(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, "
                                          "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                          "LastChange) VALUES ") +
                               c.rows,
                           c.values);
        for (const SqlDialect::RowsChunk &c :
             SqlDialect::rowChunks(QStringLiteral("(?, ?, ?, ?, 0)"), vertexRows))
            conn().execute(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                          "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                          "ShapeKoordZ) VALUES ") +
                               c.rows,
                           c.values);
        tx.commit();
    }

    Module1::insertAllShpArea();

    QFile csv(dataPath(QStringLiteral("rings.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("id,WKT\n");
    for (const Ring &g : std::as_const(rings)) {
        QStringList points;
        for (const Pt &p : g.vertices)
            points << num(p.x) + QLatin1Char(' ') + num(p.y);
        // A WKT polygon has to end on its first point, and a ring that is closed already must not
        // get it twice. Exact comparison is enough, because the closing vertex is a copy of the
        // first.
        if (g.vertices.first().x != g.vertices.last().x ||
            g.vertices.first().y != g.vertices.last().y)
            points << points.first();
        // The polygon stands in quotes because its points are separated by commas, as the fields
        // of the file are.
        csv.write(QStringLiteral("%1,\"POLYGON((%2))\"\n")
                      .arg(g.shapeID)
                      .arg(points.join(QLatin1Char(',')))
                      .toUtf8());
    }
    // Closing writes out what is still buffered, so ogrinfo sees the whole file.
    csv.close();
    const QString out = checkerOutput(
        ogrinfo,
        {QStringLiteral("-q"), QStringLiteral("-dialect"), QStringLiteral("sqlite"),
         QStringLiteral("-sql"),
         QStringLiteral("SELECT id, ST_Area(geometry) AS Area, ST_X(ST_Centroid(geometry)) "
                        "AS CentroidX, ST_Y(ST_Centroid(geometry)) AS CentroidY, "
                        "MbrMinX(geometry) AS MinX, MbrMinY(geometry) AS MinY, "
                        "MbrMaxX(geometry) AS MaxX, MbrMaxY(geometry) AS MaxY FROM rings"),
         csv.fileName()});
    // "  name (Real) = value" lines, each feature beginning with its id.
    QHash<int, QHash<QString, double>> gdal;
    int current = 0;
    // A line such as "  Area (Real) = 6.5" gives the name in the first group and the value in the
    // second. Other lines of the output do not match and are passed over.
    static const QRegularExpression line(QStringLiteral("^\\s+(\\w+) \\((?:Real|String|Integer)"
                                                        "\\) = (\\S+)$"));
    for (const QString &l : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        if (m.captured(1) == QLatin1String("id"))
            current = m.captured(2).toInt();
        else
            gdal[current][m.captured(1)] = m.captured(2).toDouble();
    }
    // Stops the test here, since a ring without GDAL values would only be compared with zeros
    // below. The start of the output in the message shows what ogrinfo said instead.
    ASSERT_EQ(gdal.size(), rings.size()) << out.left(2000).toStdString();

    Recordset rs = conn().query(QStringLiteral("SELECT ShapeID, Area, CentroidX, CentroidY, MinX, "
                                               "MinY, MaxX, MaxY FROM tbShapes ORDER BY ShapeID"));
    int compared = 0;
    for (; !rs.isEOF(); rs.moveNext(), ++compared) {
        const int id = rs.field(0).toLong();
        SCOPED_TRACE(id);
        const QHash<QString, double> &g = gdal[id];
        // Relative to the area, because the rings range from tiny contours to thousands of square
        // metres. Centroid and extent are compared with a fixed 1e-6 instead.
        EXPECT_NEAR(rs.field(1).toDouble(), g.value(QStringLiteral("Area")),
                    1e-6 * g.value(QStringLiteral("Area")));
        const char *const columns[] = {"CentroidX", "CentroidY", "MinX", "MinY", "MaxX", "MaxY"};
        // Fields 0 and 1 are the id and the area, so the names begin at field 2 and must follow
        // the order of the SELECT.
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(rs.field(c + 2).toDouble(), g.value(QString::fromLatin1(columns[c])), 1e-6)
                << columns[c];
    }
    EXPECT_EQ(compared, rings.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE LastChange = "
                                   "'2001-02-03 04:05:06'")),
              rings.size());
}

// TEST_P tests run only for a suite that is instantiated, and a derived fixture is a suite of its
// own. A new fixture therefore needs its own line here.
SEDIMO_DB_BACKENDS(ShapeStoreTest);
SEDIMO_DB_BACKENDS(FillShapesTest);
SEDIMO_DB_BACKENDS(ShapeOwnerTest);
SEDIMO_DB_BACKENDS(DeleteShapeTest);

} // namespace
