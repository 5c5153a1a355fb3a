// The shapefile sets of the record geodata export on both database kinds:
// names and shape types per step, attributes, vertices, projection files
// and the companions moved to the trash, read back by GDAL's ogrinfo and
// gdalsrsinfo as a GIS user opens them.
#include "GeodataFixture.h"

#include "core/db/Recordset.h"
#include "geodata/mExportDB_geodata.h"
#include "geodata/mExportDB_shp.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include "core/TextLiterals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ShpExportTests {
namespace {

// Starts with AND because it continues a condition that already stands in the export's queries; it
// narrows them to the excavation with AsgID 1.
const QString kAsg1 = QStringLiteral("AND TbAusgrab.AsgID IN ( 1)");

// Reads the reference text of a coordinate system from the test data. SetUp stores the same bytes
// in tbEPSG, so a projection file can be compared with them directly. A file that cannot be opened
// gives an empty array.
QByteArray srText(int code)
{
    QFile f(testDataPath("/shp/") + QString::number(code) +
            QStringLiteral(".prj"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One layer as ogrinfo prints it: geometry type, fields, values, shapes.
struct Layer
{
    // values and shapes run in parallel: entry i of each belongs to feature i. raw keeps the whole
    // output for failure messages.
    QString geometry;
    QStringList fields;
    QList<QMap<QString, QString>> values;
    QStringList shapes; // the WKT per feature, "" for a Null shape
    QString raw;
};

// Goes through the output line by line with one piece of state, inFeature. Before the first
// feature, lines can be column definitions; after it, they are values or a shape. -al prints the
// features as well as the summary, -nomd leaves out metadata.
Layer readLayer(const QString &ogrinfo, const QString &path)
{
    Layer l;
    l.raw = checkerOutput(ogrinfo, {u("-ro"), u("-al"), u("-nomd"), path});
    // Matches a column line such as "name: String (100.0)". The value pattern below wants two
    // leading spaces and " = ", as in "  name (String) = 18", so neither pattern takes the other's
    // lines.
    static const QRegularExpression field(u("^(\\w+): (\\w+) \\((\\d+\\.\\d+)\\)$"));
    static const QRegularExpression value(u("^  (\\w+) \\((\\w+)\\) = (.*)$"));
    bool inFeature = false;
    for (const QString &line : l.raw.split(QLatin1Char('\n'))) {
        if (line.startsWith(u("Geometry: "))) {
            // "Geometry: " is ten characters long, so mid(10) leaves the bare type, such as "3D
            // Polygon".
            l.geometry = line.mid(10).trimmed();
        } else if (line.startsWith(u("OGRFeature("))) {
            inFeature = true;
            // Both lists grow together as soon as a feature begins. A feature without a shape line
            // thus keeps an empty string, and the shapes after it do not slip forward by one.
            l.values.append(QMap<QString, QString>());
            l.shapes.append(QString());
        } else if (inFeature) {
            // Values are tried first. An indented line that is no value, such as "  POINT Z (16 16
            // 0)", is then taken as the feature's shape.
            const QRegularExpressionMatch m = value.match(line);
            if (m.hasMatch())
                l.values.last().insert(m.captured(1), m.captured(3));
            else if (line.startsWith(u("  ")) && !line.trimmed().isEmpty())
                l.shapes.last() = line.trimmed();
        } else if (field.match(line).hasMatch()) {
            l.fields << line.section(QLatin1Char(':'), 0, 0);
        }
    }
    return l;
}

// WKT puts a comma between vertices, so the count is commas plus one: three commas in a closed
// triangle give 4, a point without a comma gives 1. It holds for shapes of a single part, where no
// comma separates rings.
int vertexCount(const QString &wkt)
{
    return wkt.isEmpty() ? 0 : int(wkt.count(QLatin1Char(','))) + 1;
}

class ShpExport : public GeodataFixture
{
protected:
    // The base comes first, since it may skip or fail; then neither the environment nor the
    // database is touched here. After it come the private trash and two coordinate systems with
    // known texts.
    void SetUp() override
    {
        GeodataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A trash of the test's own: Qt's trash follows HOME and XDG_DATA_HOME.
        m_oldHome = qgetenv("HOME");
        // qgetenv returns a null array for a variable that is not set. TearDown relies on that to
        // tell "not set" from "set but empty" and removes the variable in the first case.
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(dataPath(u("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(u("home/share"))));
        QDir(dataDir()).mkpath(u("home/share"));
        // Rows with these codes may already exist, so they are removed before the known texts go
        // in.
        execRaw(u("DELETE FROM tbEPSG WHERE EPSGID IN (31467, 25832)"));
        // The first arg() fills both places marked %1, so the code serves as key and in the name;
        // the second puts the projection text at %2.
        for (int code : {31467, 25832})
            execRaw(u("INSERT INTO tbEPSG (EPSGID, EPSGName, srText) VALUES (%1, 'EPSG %1', '%2')")
                        .arg(code)
                        .arg(QString::fromLatin1(srText(code))));
    }
    // The environment belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        GeodataFixture::TearDown();
    }
    // Runs one export with its dialogs answered in advance. The given answers come before the
    // final OK, because an error box appears during the steps and the closing message after them.
    // The path is passed along, so no file dialog needs an answer.
    void exportAs(const QString &kind, const QString &name, const QString &filter = kAsg1,
                  const QStringList &answers = {})
    {
        script(answers + QStringList{u("msgbox: OK")});
        EXPECT_TRUE(mExportDB::createSHPQuery(filter, kind, outPath(name), QString()));
    }
    // The names of the files in the test's trash.
    QStringList trashed() const
    {
        // The trash keeps the files under Trash/files and a description of each under Trash/info;
        // the path test lets only the files themselves through. The names are sorted because
        // QDirIterator promises no order.
        QStringList files;
        QDirIterator it(dataPath(u("home")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.filePath().contains(u("/Trash/files/")))
                files << it.fileName();
        }
        files.sort();
        return files;
    }
    QByteArray m_oldHome, m_oldDataHome;
};

TEST(ShpExportRules, TheFirstRowNamesTheSetAndItsShapeType)
{
    // Type 5 acts differently by kind: for 5 it leads to a set of its own, _FeatureLine, while for
    // 2 the name stays _SitePolygon and only the shape type changes from 15 to 13. Kind 6 has a
    // shape type but an empty suffix.
    const struct
    {
        int art, typ;
        const char *suffix;
        int type;
    } cases[] = {
        {2, 1, "_SitePolygon.shp", 15},       {2, 5, "_SitePolygon.shp", 13},
        {7, 1, "_SitePoint.shp", 11},         {3, 1, "_ZonePolygon.shp", 15},
        {4, 1, "_PlanumPolygon.shp", 15},     {11, 1, "_ProfileLine.shp", 13},
        {5, 1, "_FeaturePolygon.shp", 15},    {5, 5, "_FeatureLine.shp", 13},
        {8, 1, "_FeaturePoint.shp", 11},      {9, 1, "_FindingGroupPoint.shp", 11},
        {10, 1, "_FindingPoint.shp", 11},     {6, 1, "", 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(QString::number(c.art) + u("/") + QString::number(c.typ)).toStdString());
        EXPECT_EQ(mExportDB::shpSuffix(c.art, c.typ), u(c.suffix));
        EXPECT_EQ(mExportDB::shpShapeType(c.art, c.typ), c.type);
    }
}

TEST(ShpExportRules, RingsAreClosedLinesKeptAndPointsKeepTheirFirstVertex)
{
    // n is the number of stored vertices, and the result lists the indices to write, in order. An
    // outline of three gives 0, 1, 2, 0, the closing vertex being the first again. With n = 0 the
    // list must stay empty, since a closing 0 would point at a vertex that does not exist.
    const struct
    {
        int art, typ, n;
        QList<int> order;
    } cases[] = {
        {5, 1, 3, {0, 1, 2, 0}},  // feature outline
        {2, 1, 4, {0, 1, 2, 3, 0}}, // closed or not, the first comes again
        {11, 1, 3, {0, 1, 2}},    // profile line
        {5, 5, 3, {0, 1, 2}},     // inner contour
        {2, 5, 3, {0, 1, 2}},     // inner contour of an excavation outline
        {8, 1, 2, {0}},           // point kinds
        {10, 1, 1, {0}},
        {9, 5, 1, {}},            // a point of type 5: a Null shape
        {5, 1, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(QString::number(c.art) + u("/") + QString::number(c.typ)).toStdString());
        EXPECT_EQ(mExportDB::shpVertexOrder(c.art, c.typ, c.n), c.order);
    }
}

TEST(ShpExportRules, TextsAreDashedForEmptySpelledOutAndCutAfterwards)
{
    // Sets up the case that shows the order of the steps. 253 letters and "ä" are 254 characters
    // and would fit; spelled out as "ae" they are 255, and the cut to 254 leaves the "a". Cutting
    // first would give 255 characters, one too many for the column.
    const QString long253 = QString(253, QLatin1Char('x'));
    const struct
    {
        FieldValue value;
        int width;
        QString text;
    } cases[] = {
        {FieldValue::null(), 100, u("-")},
        {FieldValue(QString()), 100, u("-")},
        {FieldValue(u("Röhre")), 100, u("Roehre")},
        {FieldValue(u("Straße")), 100, u("Strasse")},
        {FieldValue(u("Łódź")), 100, u("Łódź")}, // the writer's codec makes "?"
        {FieldValue(long253 + u("ä")), 254, long253 + u("a")},
        {FieldValue(17), 100, u("17")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(mExportDB::shpText(c.value, c.width), c.text);
    }
}

TEST_P(ShpExport, FeaturesGiveThreeSetsThatGisReadersOpenWithTheirSystem)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Remembers the point from which textsSince collects messages, so only those of this export
    // count.
    const int m = mark();
    // The path argument below is empty, so the export asks for a file; the first answer supplies
    // it and the second closes the final message.
    script({u("file: ") + outPath(u("x.shp")), u("msgbox: OK")});
    EXPECT_TRUE(mExportDB::createSHPQuery(kAsg1, u("Bfn"), QString(), QString()));
    EXPECT_EQ(textsSince(m).last(), u("Der Export wurde beendet."));
    // Built in alphabetical order by set and ending, the order outFiles is compared in. The
    // comparison covers the whole list, so any extra file fails it too.
    QStringList expected;
    for (const char *set : {"x_FeatureLine", "x_FeaturePoint", "x_FeaturePolygon"})
        for (const char *ext : {".dbf", ".prj", ".shp", ".shx"})
            expected << u(set) + u(ext);
    EXPECT_EQ(outFiles(), expected);

    const struct
    {
        const char *set, *geometry;
        int records;
        // One vertex count per record: the polygons have their closing vertex included, the line
        // stays open with its three.
        QList<int> vertices;
    } sets[] = {{"x_FeaturePolygon", "3D Polygon", 2, {4, 4}}, // 18's dating has no row
                {"x_FeatureLine", "3D Line String", 1, {3}},
                {"x_FeaturePoint", "3D Point", 1, {1}}};
    for (const auto &s : sets) {
        SCOPED_TRACE(s.set);
        const QString shp = outPath(u(s.set) + u(".shp"));
        const Layer l = readLayer(ogrinfo, shp);
        EXPECT_EQ(l.geometry, u(s.geometry)) << l.raw.toStdString();
        // "descriptio" is the column name cut to the ten characters a dBASE header can hold.
        EXPECT_EQ(l.fields, (QStringList{u("guid"), u("name"), u("descriptio"), u("dating"),
                                         u("site"), u("epsg")}));
        ASSERT_EQ(l.values.size(), s.records);
        for (int i = 0; i < s.records; ++i)
            EXPECT_EQ(vertexCount(l.shapes.at(i)), s.vertices.at(i)) << i;
        EXPECT_EQ(l.values.first().value(u("site")), u("Grabung Sued"));
        EXPECT_EQ(l.values.first().value(u("guid")), u("{D0000000-0000-0000-0000-000000000031}"));
        EXPECT_EQ(l.values.first().value(u("epsg")), u("31467"));
        EXPECT_TRUE(l.raw.contains(u("Gauss-Kruger zone 3"))) << "the layer's SRS";
        // The projection file is the stored text, not a byte more.
        EXPECT_EQ(readBytes(outPath(u(s.set) + u(".prj"))), srText(31467));
    }
    // The outline of three vertices is a ring of four, closed.
    const Layer poly = readLayer(ogrinfo, outPath(u("x_FeaturePolygon.shp")));
    // This compares the text exactly as ogrinfo prints it, including the "12.0" beside "12.5", so
    // it depends on GDAL's way of formatting numbers as well as on the coordinates.
    EXPECT_EQ(poly.shapes.first().toStdString(),
              "POLYGON Z ((12.5 12.0 -0.25,20 12 0,20 20 0,12.5 12.0 -0.25))");
    EXPECT_EQ(poly.values.first().value(u("dating")), u("Roemisch"));
    EXPECT_EQ(poly.values.first().value(u("descriptio")), u("Grube"));
    // The point keeps the first of its two vertices.
    const Layer point = readLayer(ogrinfo, outPath(u("x_FeaturePoint.shp")));
    EXPECT_EQ(point.shapes.first(), u("POINT Z (16 16 0)"));

    const QString gdalsrsinfo = outsideChecker(u("gdalsrsinfo"));
    if (gdalsrsinfo.isEmpty())
        return;
    // gdalsrsinfo may print an empty line before the code, so the first two lines are taken and
    // trimmed.
    EXPECT_EQ(checkerOutput(gdalsrsinfo, {u("-e"), outPath(u("x_FeaturePolygon.prj"))})
                  .section(QLatin1Char('\n'), 0, 1)
                  .trimmed(),
              u("EPSG:31467"));
}

// After an exchange with an installation of other master data the records
// name lookup rows this one lacks: each is still in its set, the lookup's
// text empty ("-" by the text rule), as a GIS reader opens it.
TEST_P(ShpExport, ARecordNamingMissingLookupRowsIsWrittenWithTheirTextsEmpty)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    nameMissingLookups();
    const int m = mark();
    exportAs(u("All"), u("G.shp"));
    EXPECT_EQ(textsSince(m), QStringList{u("Der Export wurde beendet.")});
    // A dating made of two parts keeps its separator when one part is missing: " - Roemisch" has
    // lost its first half. The result is then not empty, so the rule that writes "-" does not
    // apply to it; the same goes for the description " - ".
    expectKeptRecords(ogrinfo,
                      {{"G_SitePolygon.shp", "Grabung Sued", "-", "-", 1},
                       {"G_SitePoint.shp", "Grabung Sued", "-", "-", 1},
                       {"G_FeaturePolygon.shp", "18", "Grube", "-", 2},
                       {"G_FindingGroupPoint.shp", "4711", "Scherben", " - Roemisch", 1},
                       {"G_FindingPoint.shp", "4711-2", " - ", "-", 1}},
                      u("descriptio"));
}

TEST_P(ShpExport, EachKindWritesItsSetsAndAKindWithoutStepsOnlyTheMessage)
{
    const struct
    {
        const char *kind;
        QStringList sets;
    } cases[] = {
        {"Asg", {u("G_SitePoint"), u("G_SitePolygon")}},
        {"Profil", {u("G_ProfileLine")}},
        {"EFnd", {u("G_FindingPoint")}},
        {"All",
         {u("G_FeatureLine"), u("G_FeaturePoint"), u("G_FeaturePolygon"),
          u("G_FindingGroupPoint"), u("G_FindingPoint"), u("G_PlanumPolygon"),
          u("G_ProfileLine"), u("G_SitePoint"), u("G_SitePolygon"), u("G_ZonePolygon")}},
        {"asg", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // All cases use the name G.shp, so what the last one wrote must go first, or it would be
        // counted for this kind.
        for (const QString &f : outFiles())
            QFile::remove(outPath(f));
        const int m = mark();
        exportAs(u(c.kind), u("G.shp"));
        // The .shp files stand for the sets. The count below, four files for each set, then covers
        // the companions, and for "asg" it means no file at all: kinds are matched with their
        // case, so only the closing message appears.
        QStringList sets = outFiles().filter(QRegularExpression(u("\\.shp$")));
        sets.replaceInStrings(QRegularExpression(u("\\.shp$")), QString());
        EXPECT_EQ(sets, c.sets);
        EXPECT_EQ(outFiles().size(), 4 * c.sets.size());
        EXPECT_EQ(textsSince(m), QStringList{u("Der Export wurde beendet.")});
    }
}

TEST_P(ShpExport, AnInnerContourFirstMakesTheExcavationSetAPolylineSet)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    clearShapes();
    // The shape of type 5 gets the lower number, so it is the first row and makes the whole set a
    // polyline set. The outline that follows can no longer be a polygon.
    addShape(1, 2, 5, 1, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
    addShape(2, 2, 1, 1, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    exportAs(u("Asg"), u("A.shp"));
    const Layer l = readLayer(ogrinfo, outPath(u("A_SitePolygon.shp")));
    EXPECT_EQ(l.geometry, u("3D Line String")) << l.raw.toStdString();
    ASSERT_EQ(l.shapes.size(), 2);
    EXPECT_EQ(l.shapes.at(0), u("LINESTRING Z (1 1 0,2 1 0,2 2 0)"));
    // The outline is still closed by its own rule, 0, 1, 2, 0, although it is written as a line,
    // so it has four vertices where the inner contour has three.
    EXPECT_EQ(l.shapes.at(1), u("LINESTRING Z (0 0 0,5 0 0,5 5 0,0 0 0)"));
}

TEST_P(ShpExport, APointOfTypeFiveIsANullShapeWithItsValues)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The finding group's point becomes type 5, for which the vertex order is empty. The writer
    // gets no vertex, and the record must keep its row with a Null shape rather than disappear.
    execRaw(u("UPDATE tbShapes SET ShapeTyp = 5 WHERE ShapeID = 11"));
    exportAs(u("Fnd"), u("F.shp"));
    const Layer l = readLayer(ogrinfo, outPath(u("F_FindingGroupPoint.shp")));
    ASSERT_EQ(l.values.size(), 1) << l.raw.toStdString();
    EXPECT_TRUE(l.shapes.first().isEmpty());
    EXPECT_EQ(l.values.first().value(u("name")), u("4711"));
    EXPECT_EQ(l.values.first().value(u("dating")), u("Latène - Roemisch"));
}

TEST_P(ShpExport, RecordsKeepTheirCodeAndTheProjectionFollowsTheLastGeometry)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The two excavations use different coordinate systems, but a set has a single projection
    // file. Each record keeps its own code in the epsg column, while the file takes the system of
    // the last geometry written, here 25832.
    const QString both = u("AND TbAusgrab.AsgID IN ( 1, 2)");
    exportAs(u("Schnitt"), u("Z.shp"), both);
    const Layer l = readLayer(ogrinfo, outPath(u("Z_ZonePolygon.shp")));
    ASSERT_EQ(l.values.size(), 3) << l.raw.toStdString();
    EXPECT_EQ(l.values.at(0).value(u("epsg")), u("31467"));
    EXPECT_EQ(l.values.at(2).value(u("epsg")), u("25832"));
    EXPECT_EQ(l.values.at(2).value(u("site")), u("Aerchen"));
    EXPECT_EQ(readBytes(outPath(u("Z_ZonePolygon.prj"))), srText(25832));

    // A code without a row gives an empty projection file.
    execRaw(u("DELETE FROM tbEPSG WHERE EPSGID = 25832"));
    exportAs(u("Schnitt"), u("Z.shp"), both);
    // Existence is asserted first, so that the empty content below is that of a real file. A
    // projection file left from the first export would still hold the text of 25832 and fail the
    // check.
    ASSERT_TRUE(QFile::exists(outPath(u("Z_ZonePolygon.prj"))));
    EXPECT_TRUE(readBytes(outPath(u("Z_ZonePolygon.prj"))).isEmpty());
}

TEST_P(ShpExport, WithoutTheSystemTextsNoProjectionFileIsWrittenAndTheOldOneIsInTheTrash)
{
    exportAs(u("Planum"), u("P.shp"));
    ASSERT_TRUE(QFile::exists(outPath(u("P_PlanumPolygon.prj"))));
    // Here the column itself is gone, not just a row: then no projection file is written at all.
    // The first export's file must not stay beside the new shapes either, as it would pass for
    // theirs, so it has to turn up in the trash.
    execRaw(u("ALTER TABLE tbEPSG DROP COLUMN srText"));
    exportAs(u("Planum"), u("P.shp"));
    EXPECT_FALSE(QFile::exists(outPath(u("P_PlanumPolygon.prj"))));
    EXPECT_TRUE(QFile::exists(outPath(u("P_PlanumPolygon.shp"))));
    EXPECT_TRUE(trashed().contains(u("P_PlanumPolygon.prj"))) << trashed().join(u(" ")).toStdString();
}

TEST_P(ShpExport, ASecondExportMovesTheCompanionsToTheTrashAndReplacesTheMainFile)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    exportAs(u("Schnitt"), u("S.shp"));
    // Kept to prove later that the file in the trash is the table of the first export and not the
    // new one.
    const QByteArray firstTable = readBytes(outPath(u("S_ZonePolygon.dbf")));
    // The coordinates are deleted before the shape row they refer to.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID = 4"));
    execRaw(u("DELETE FROM tbShapes WHERE ShapeID = 4"));
    exportAs(u("Schnitt"), u("S.shp"));
    // The three companions are the whole content of the trash, which began empty for this test.
    // The .shp is not among them: it is replaced in place.
    EXPECT_EQ(trashed(), (QStringList{u("S_ZonePolygon.dbf"), u("S_ZonePolygon.prj"),
                                      u("S_ZonePolygon.shx")}));
    // trashed() returns names only, so the folder is searched again for the full path needed to
    // read the file.
    QStringList inTrash;
    QDirIterator it(dataPath(u("home")), {u("S_ZonePolygon.dbf")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        inTrash << it.next();
    ASSERT_EQ(inTrash.size(), 1);
    EXPECT_EQ(readBytes(inTrash.first()), firstTable);
    const Layer l = readLayer(ogrinfo, outPath(u("S_ZonePolygon.shp")));
    EXPECT_EQ(l.values.size(), 1) << l.raw.toStdString();
}

TEST_P(ShpExport, ANullGuidLeftKeepsTheRecordsBeforeItWithoutProjectionAndTheNextStepRuns)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    execRaw(u("UPDATE tbSchnitt SET mGUID = NULL WHERE SchnittID = 12"));
    const int m = mark();
    // The record with the null mGUID raises an error box, answered with "error: 2"; the OK that
    // exportAs adds then serves the closing message.
    exportAs(u("All"), u("N.shp"), kAsg1, {u("error: 2")});
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.first().contains(u("uuid"))) << texts.first().toStdString();
    EXPECT_EQ(texts.last(), u("Der Export wurde beendet."));
    // The projection file is written after a step's records, so the step that was left has none,
    // while the record before the failing one stays readable in its set.
    EXPECT_FALSE(QFile::exists(outPath(u("N_ZonePolygon.prj"))));
    const Layer zones = readLayer(ogrinfo, outPath(u("N_ZonePolygon.shp")));
    ASSERT_EQ(zones.values.size(), 1) << zones.raw.toStdString();
    EXPECT_EQ(zones.values.first().value(u("name")), u("1"));
    // The step after the failed one runs to its end, projection file included, so the error stays
    // confined to its own step.
    EXPECT_TRUE(QFile::exists(outPath(u("N_PlanumPolygon.prj"))));
    EXPECT_EQ(readLayer(ogrinfo, outPath(u("N_PlanumPolygon.shp"))).values.size(), 1);
}

TEST_P(ShpExport, TheSearchsSecondCallWritesItsSelectedSetBesideTheFirst)
{
    exportAs(u("All"), u("T.shp"));
    // The second call differs in its name and its filter, which picks the feature by number
    // through a subquery. The suffix is added after "T_selected", so its files cannot overwrite
    // those of the first call.
    exportAs(u("Bfn"), u("T_selected.shp"),
             u(" AND tbBefund.BfnID IN (SELECT BfnID FROM tbBefund WHERE BfnNr = '17')"));
    const QStringList files = outFiles();
    EXPECT_TRUE(files.contains(u("T_FeaturePolygon.shp")));
    EXPECT_TRUE(files.contains(u("T_selected_FeaturePolygon.shp")));
    EXPECT_TRUE(files.contains(u("T_selected_FeaturePoint.prj")));
}

// Tests declared with TEST_P run only when they are instantiated with parameters; this does so for
// the database kinds. The ShpExportRules tests above need no database and run once.
SEDIMO_DB_BACKENDS(ShpExport);

} // namespace
} // namespace ShpExportTests
