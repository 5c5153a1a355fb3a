// The map window's shapefile sets on both database kinds, read back by
// GDAL's ogrinfo and gdalsrsinfo as a GIS user opens them.

#include "geodata/tests/ShapefileReadBack.h"
#include "tst_MapWindow.h"

#include "core/Module1_cmdline.h"
#include "core/Navigation_progress.h"
#include "map/MapShapefileExport.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/StopAfterSteps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

namespace {

using MapTests::OgrFeature;
using MapTests::OgrLayer;
using MapTests::readOgr;
using MapTests::wktVertices;

// The coordinate systems' texts as the shipped table holds them.
const char *const kDhdn3 =
    "PROJCS[\"DHDN_3_Degree_Gauss_Zone_3\",GEOGCS[\"GCS_Deutsches_Hauptdreiecksnetz\",DATUM["
    "\"D_Deutsches_Hauptdreiecksnetz\",SPHEROID[\"Bessel_1841\",6377397.155,299.1528128]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION["
    "\"Gauss_Kruger\"],PARAMETER[\"False_Easting\",3500000.0],PARAMETER[\"False_Northing\","
    "0.0],PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",1.0],PARAMETER["
    "\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
// Both coordinate system texts hold double quotes but no single quote, which epsg() relies on when
// it puts them between single quotes in its INSERT. They are stored under the codes 31467 (Gauss
// zone 3) and 25832 (UTM zone 32N), so the bytes of a .prj tell which excavation's code was used
// for it.
const char *const kUtm32 =
    "PROJCS[\"ETRS_1989_UTM_Zone_32N\",GEOGCS[\"GCS_ETRS_1989\",DATUM[\"D_ETRS_1989\","
    "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT["
    "\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER["
    "\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER["
    "\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER["
    "\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

// Looks through the application's widgets by object name and returns the first visible match, or
// null. A window that still exists but is hidden counts as gone, and that is what the tests mean
// when they expect null after an export.
QWidget *visibleProgressWindow()
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("frmAusgabeStop") && w->isVisible())
            return w;
    return nullptr;
}

// Fixture for the export tests: a filled database, an empty output folder and a trash of its own
// for each test. Tests either write one layer directly through run(), without a save dialog, or
// open the map, check layer kinds and click Save with scripted dialog answers. Both ways end in
// files under out(), which layer() reads back through ogrinfo, so that the expectations rest on an
// outside reader.
class MapShapefiles : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // The rows below need the database the base class opens. When its set-up was skipped or
        // failed, going on would only add follow-up errors.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The trash of the test's own: Qt's trash follows XDG_DATA_HOME.
        m_oldHome = qgetenv("HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        // qgetenv() gives an empty array both for an unset variable and for an empty one. This
        // flag keeps the two apart, so that TearDown can unset the variable again instead of
        // leaving an empty one behind. It has to be read before the qputenv calls below.
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(dataPath(u("home"))));
        // Has to be set before the first export that moves files: trashDir() works out its path
        // from the same variable at each call, so exporter and test look in the same folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(u("home/share"))));
        QDir().mkpath(dataPath(u("out")));
        frmAusgabeStop::install();
        fillFixture();
    }
    void TearDown() override
    {
        // The progress window and the stop flag are static state of Navigation that outlives the
        // fixture. A progress object installed by one test, or a stop flag left set, would
        // otherwise reach the next test in the same process.
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        qputenv("HOME", m_oldHome);
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        MapWindowTest::TearDown();
    }

    static QString repeated(int n, char c) { return QString(n, QLatin1Char(c)); }
    // The folder out/ is created in SetUp, but subfolders are not, which the test with
    // "fehlt/karte.shp" uses to make the creation of a set fail. With an empty name the result is
    // the folder itself, as needed for listing it.
    QString out(const QString &name) const { return dataPath(u("out/") + name); }
    static QString trashDir()
    {
        // GenericDataLocation follows XDG_DATA_HOME, so this is a folder below the test's data
        // path once SetUp has run. "Trash/files" is where the desktop trash layout keeps the moved
        // files themselves.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               u("/Trash/files");
    }
    // Finds the first file trashed under this name. A later one of the same name is stored under a
    // changed name, so counting several needs a wildcard listing of trashDir().
    static QString trashed(const QString &name) { return trashDir() + QLatin1Char('/') + name; }
    // A geometry of kind art with its vertices (x, y; z is x + y).
    void shape(int id, int art, int fndSt, int bez, const QList<QPointF> &points, int typ = 1,
               int parent = 0)
    {
        // ShapeArt is the layer kind that run() takes, so a geometry added with art 5 belongs to
        // the layer of run(5). What fndSt and bez point to depends on the kind: for a trench
        // outline fndSt is the excavation and bez the trench, for an excavation outline fndSt is 0
        // and bez the excavation. An inner contour has typ 5 and the id of its outer geometry as
        // parent.
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ParentID) VALUES (%1, %2, %3, %4, %5, 0, %6)")
                    .arg(id)
                    .arg(fndSt)
                    .arg(bez)
                    .arg(typ)
                    .arg(art)
                    .arg(parent));
        // Vertex numbers start at 1, and an empty list leaves a geometry without vertex rows,
        // which some tests need. As z is computed, a mixed-up coordinate shows in the result:
        // vertex {110, 100} is stored with z 210 and must read back as "110 100 210". arg() writes
        // the numbers with a decimal point whatever the locale.
        for (int i = 0; i < points.size(); ++i)
            execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                      "ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, %4, %5)")
                        .arg(id)
                        .arg(i + 1)
                        .arg(points[i].x(), 0, 'f', 3)
                        .arg(points[i].y(), 0, 'f', 3)
                        .arg(points[i].x() + points[i].y(), 0, 'f', 3));
    }
    void quantities(int group, const QList<int> &categories)
    {
        // Category k gets the text "k+1 Stück", so category 0 reads "1 Stück" and category 5 "6
        // Stück". Category 2 gets a row holding Null. That differs from a category left out of the
        // list, which has no row at all; the find layer has to cope with both.
        for (int k : categories)
            execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                      "FndzettelKatMenge) VALUES (%1, %2, %3)")
                        .arg(group)
                        .arg(k)
                        .arg(k == 2 ? u("NULL") : u("'%1 Stück'").arg(k + 1)));
    }
    void epsg(int code, const char *text)
    {
        // The row is deleted first so that a code already in the table is replaced and not
        // inserted twice. The text goes into the statement unescaped and so must not contain a
        // single quote.
        execRaw(u("DELETE FROM tbEPSG WHERE EPSGID = %1").arg(code));
        execRaw(u("INSERT INTO tbEPSG (EPSGID, srText) VALUES (%1, '%2')").arg(code).arg(u(text)));
    }
    // Two excavations (31467 and 25832), every geometry kind, an inner
    // contour, rows each join leaves out, rows whose lookup rows are missing,
    // and texts at the column widths.
    void fillFixture()
    {
        epsg(31467, kDhdn3);
        epsg(25832, kUtm32);
        // The ids 98 and 99 are not inserted here or below. Later rows point to them on purpose,
        // as do find spot 2 with SignatID 7 and single find 2 with material 99, to stand for
        // lookup rows that are missing.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (10, "
                  "'Notgrabung'), (20, 'Grube (modern)'), (30, 'Mittelalter'), (40, 'Keramik'), "
                  "(41, 'Scherbe')"));
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (50, 'Gefäß')"));
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp) VALUES (1, 'Hügelgrab')"));
        // The remark of excavation 1 has 300 characters and must come out cut to the 254 of its
        // column. Excavation 3 names a kind without a row; excavations 1 and 2 have different
        // codes, so the order of the records decides which text the .prj gets.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgGrabungsart, EPSG, AsgBemerkung) "
                  "VALUES (1, 'Grabung Süd', 10, 31467, '%1'), (2, 'Altstadt', 10, 25832, NULL), "
                  "(3, 'Ohne Art', 99, 31467, NULL)")
                    .arg(repeated(300, 'x')));
        // The name has 99 characters and an "ä". Written as "ae" it would be 101 long, so the
        // column of 100 keeps 99 times "n" and the "a"; the tests look the record up by exactly
        // that text.
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, Beschreibung, SignatID, "
                  "FndStKBeschreibung) VALUES (1, '%1ä', 'Hügel', 1, 'Kurz'), (2, 'FS 2', 'x', "
                  "7, NULL)")
                    .arg(repeated(99, 'n')));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (31, 'Römisch')"));
        // Gives dating 30 to the three excavations inserted so far. It has to run before the next
        // insert: excavations 4 and 5 bring their own datings 31 and 99, and a later update would
        // wipe out the case of the missing dating.
        execRaw(u("UPDATE tbAusgrab SET AsgDatierung = 30"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgGrabungsart, AsgDatierung, EPSG, "
                  "AsgBemerkung) VALUES (4, 'Ärchen', 10, 31, 25832, NULL), (5, 'Ohne Datierung', "
                  "10, 99, 31467, NULL)"));
        // Trench 2 belongs to excavation 3, the one without a kind row. In excavation 1 trench
        // "11" has the higher id but the lower Sort1, so an order by id would put "12" first and
        // be noticed.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (1, "
                  "'12', 1, 2), (2, '13', 3, 1), (4, '11', 1, 1), (5, '20', 2, 5)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                  "FlaecheBemerkung, Sort1) VALUES (1, '3', 1, '%1ü', 1), (2, '4', 1, NULL, 2), "
                  "(3, '5', 2, NULL, 1)")
                    .arg(repeated(253, 'a')));
        // Each row covers one case of the feature layers: B 9 lacks its dating row, B 11 its short
        // description row, feature 6 has no number, and B 10 belongs to excavation 2 although an
        // outline of excavation 1 will name it.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, "
                  "BfnMemo) VALUES (1, 'B 7', 1, 20, 30, 'Verfüllung'), (2, 'B 8', 2, 20, 30, NULL), "
                  "(3, 'B 9', 1, 20, 99, NULL), (4, 'B 10', 2, 20, 30, NULL), (5, 'B 11', 1, 98, 30, "
                  "NULL), (6, NULL, 1, 20, 30, NULL)"));
        // Group 1 has a trench, an area and a feature; group 2 has 0 in all three places, so
        // nothing can be joined to it there and it must still be written.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, FndFlaeche, "
                  "FndBfnNr, FndMemo) VALUES (1, '100', 1, 1, 1, 1, 'Scherben'), (2, '101', 1, 0, "
                  "0, 0, NULL)"));
        quantities(1, {0, 1, 2, 3, 4, 5});
        // Category 3 is left out for group 2, so this quantity has no row. The column for it must
        // come out as "-" without the group's record being lost.
        quantities(2, {0, 1, 2, 4, 5});
        // Find 1 is complete. Finds 2 to 5 each point to id 99 in a single place, in turn
        // material, dating, main material and sub-material, so a join that drops rows can be told
        // from the number that is missing, "4" to "7".
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndDatierung, FndMaterialHaupt, "
                  "FndMaterialUnter, FndMaterial) VALUES (1, '3', 1, 30, 40, 41, 50), (2, '4', 1, "
                  "30, 40, 41, 99), (3, '5', 1, 99, 40, 41, 50), (4, '6', 1, 30, 99, 41, 50), (5, "
                  "'7', 1, 30, 40, 99, 50)"));

        shape(1, 1, 1, 1, {{1, 1}, {2, 1}, {2, 2}});
        shape(2, 1, 2, 2, {{1, 1}, {2, 1}, {2, 2}}); // monument type without a row
        shape(10, 4, 1, 1, {{10, 10}, {20, 10}, {20, 20}, {10, 10}});
        shape(11, 4, 1, 2, {{30, 30}, {40, 30}, {40, 40}});
        shape(12, 4, 3, 3, {{30, 30}, {40, 30}, {40, 40}}); // excavation kind without a row
        shape(20, 5, 1, 1, {{100, 100}, {110, 100}, {110, 110}});
        shape(21, 5, 1, 1, {{102, 102}, {104, 102}, {104, 104}}, 5, 20); // inner contour
        // The eight outlines of kind 5 give six records: geometry 23 has no vertices, and geometry
        // 25 names a feature of excavation 2 while its owner is excavation 1. The inner contour,
        // the single vertex, both missing lookups and the feature without a number stay in.
        shape(22, 5, 2, 2, {{200, 200}});
        shape(23, 5, 2, 2, {});
        shape(24, 5, 1, 3, {{300, 300}, {301, 300}, {301, 301}}); // dating without a row
        shape(25, 5, 1, 4, {{300, 300}, {301, 300}, {301, 301}}); // another excavation's feature
        shape(26, 5, 1, 5, {{300, 300}, {301, 300}, {301, 301}}); // short description without a row
        shape(27, 5, 1, 6, {{400, 400}, {401, 400}, {401, 401}}); // no feature number
        shape(30, 8, 1, 1, {{50, 50}, {51, 51}});
        shape(40, 9, 1, 1, {{60, 60}});
        shape(41, 9, 1, 2, {{61, 61}}); // quantity category 3 missing
        shape(50, 10, 1, 1, {{70, 70}});
        // Finds 2 to 5 become geometries 51 to 54 on the same point. Their records are told apart
        // by the find number, not by the position.
        for (int f = 2; f <= 5; ++f)
            shape(49 + f, 10, 1, f, {{71, 71}}); // a lookup of the single find missing
        // Excavation outlines: an inner contour, one and two vertices, none.
        shape(60, 2, 0, 1, {{0, 0}, {4, 0}, {4, 4}});
        shape(61, 2, 0, 1, {{1, 1}, {2, 1}, {2, 2}}, 5, 60);
        shape(62, 2, 0, 2, {{5, 5}});
        shape(63, 2, 0, 3, {{6, 6}, {7, 6}, {7, 7}}); // excavation kind without a row
        shape(64, 2, 0, 5, {{6, 6}, {7, 6}, {7, 7}}); // dating without a row
        shape(65, 2, 0, 2, {});
        shape(66, 2, 0, 4, {{8, 8}, {9, 9}});
        // Trench outlines: owner is the excavation, the trench by ShapeBezID.
        shape(70, 3, 1, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}); // stored closed
        shape(71, 3, 1, 4, {{2, 2}, {3, 2}, {3, 3}});
        shape(72, 3, 2, 5, {{4, 4}, {5, 4}, {5, 5}});
        shape(73, 3, 3, 2, {{6, 6}, {7, 6}, {7, 7}}); // excavation kind without a row
        // Trench 1 belongs to excavation 1, but the owner given here is excavation 2. The join
        // compares the two, so this outline gives no record and is not counted in the progress
        // maximum either.
        shape(74, 3, 2, 1, {{8, 8}, {9, 8}, {9, 9}}); // not its trench's excavation
        // Find-spot points: two vertices of one point; a symbol without a row.
        shape(80, 6, 1, 0, {{1, 2}, {3, 4}});
        shape(81, 6, 2, 0, {{5, 5}});
        // Excavation points.
        shape(90, 7, 0, 1, {{10, 20}});
        shape(91, 7, 0, 4, {{30, 40}});
        shape(92, 7, 0, 3, {{1, 1}}); // excavation kind without a row
    }
    OgrLayer layer(const char *name)
    {
        const QString ogrinfo = outsideChecker(u("ogrinfo"));
        // Without ogrinfo an empty layer comes back, which would fail any check on counts. That is
        // why the tests ask for the program first and return when it is missing.
        if (ogrinfo.isEmpty())
            return {};
        return readOgr(ogrinfo, out(u(name)));
    }
    static bool run(int kind, const QString &chosen)
    {
        // The city variant is read at each call, so a test must call setIsZr() before run(). The
        // expectation does not end this function, hence the second test of spec in the return
        // line: an unknown kind gives false and is not dereferenced. The result is false when the
        // user leaves the writer at an error.
        const std::optional<ShpLayerSpec> spec = shpLayerSpec(kind, Module1::isZr());
        EXPECT_TRUE(spec.has_value());
        return spec && runShpLayer(*spec, chosen);
    }
    QString srText(int code)
    {
        return value(u("SELECT srText FROM tbEPSG WHERE EPSGID = %1").arg(code)).toString();
    }
    static QList<OgrFeature> withValue(const OgrLayer &l, const QString &field, const QString &v)
    {
        return MapTests::featuresWith(l, field, v);
    }
    void checkAllKinds(frmKartierungLayer *w, bool on)
    {
        // layerKindLast is the index of the last entry and is included; with 10 the loop sets the
        // eleven items 0 to 10.
        for (int i = 0; i <= w->layerKindLast; ++i)
            w->LVDetail->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};

// Checks the value rules without a file or a database row: umlauts and "ß" are spelled out first,
// then the text is cut to the width, and an empty result becomes "-".
TEST_P(MapShapefiles, TextAndNumberValuesFollowTheTextRule)
{
    struct Case
    {
        QString text;
        int width;
        QString expected;
    };
    // The order of the two steps shows at the edge. 99 letters and "ä" grow to 101 and lose the
    // "e", 98 letters and "ä" fit exactly with 100, and a leading "ü" pushes the last letter out.
    // Cutting first would give 101 characters in the first case.
    const Case cases[] = {
        {repeated(99, 'a') + u("ä"), 100, repeated(99, 'a') + u("a")},
        {repeated(98, 'a') + u("ä"), 100, repeated(98, 'a') + u("ae")},
        {u("ü") + repeated(99, 'a'), 100, u("ue") + repeated(98, 'a')},
        {repeated(300, 'b'), 254, repeated(254, 'b')},
        {repeated(300, 'b'), 100, repeated(100, 'b')},
        {u(""), 100, u("-")},
        {u("Straße"), 100, u("Strasse")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(shpTextValue(FieldValue(c.text), c.width), c.expected);
    }
    EXPECT_EQ(shpTextValue(FieldValue::null(), 100), u("-"));
    // A number column has no sign for "nothing", so Null and an empty text both become 0, where a
    // text column would show "-".
    EXPECT_EQ(shpNumberValue(FieldValue::null()).toLong(), 0);
    EXPECT_EQ(shpNumberValue(FieldValue(u(""))).toLong(), 0);
    EXPECT_EQ(shpNumberValue(FieldValue(7)).toLong(), 7);
    // The single find's number: Null counts as an empty text.
    EXPECT_EQ(shpJoinedValue({FieldValue::null(), FieldValue(u("3"))}), u("-3"));
    EXPECT_EQ(shpJoinedValue({FieldValue(u("100")), FieldValue(u("3"))}), u("100-3"));
    // This "-" is the joining hyphen between two empty texts, not the mark for an empty value: the
    // same rule gives "-3" when just the first part is Null.
    EXPECT_EQ(shpJoinedValue({FieldValue::null(), FieldValue::null()}), u("-"));
}

TEST_P(MapShapefiles, FeatureOutlinesCarryTheirValuesRingsAndTheFirstExcavationsPrj)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    ASSERT_TRUE(run(5, out(u("karte.shp"))));
    const OgrLayer l = layer("karte_BfnPolygon.shp");
    EXPECT_EQ(l.geometryType, u("3D Polygon")) << l.raw.toStdString();
    // The order counts as well as the names, types and widths, since other programs may address
    // the columns by position. 254 is the longest text a dBase column can hold.
    EXPECT_EQ(l.fields, (QStringList{u("AsgName: String (100.0)"), u("AsgTyp: String (100.0)"),
                                     u("AsgBeschr: String (254.0)"), u("Befund: String (100.0)"),
                                     u("Ansprache: String (100.0)"),
                                     u("Datierung: String (100.0)"),
                                     u("BfnBeschr: String (254.0)"), u("EPSG: Integer64 (11.0)")}));
    // B 8 (Altstadt) sorts first: a single vertex becomes two equal ones; its
    // geometry without a vertex gives no record. B 7 with its inner contour,
    // B 9 and B 11 (a lookup row missing each), and the feature without a
    // number, follow.
    ASSERT_EQ(l.featureCount, 6);
    // The count ogrinfo reports and the number of features read from its output are checked
    // separately. Both must hold before at(0) is used below.
    ASSERT_EQ(l.features.size(), 6);
    const OgrFeature &b8 = l.features.at(0);
    EXPECT_EQ(b8.values.value(u("Befund")), u("B 8"));
    EXPECT_EQ(b8.values.value(u("AsgName")), u("Altstadt"));
    EXPECT_EQ(b8.values.value(u("EPSG")), u("25832"));
    EXPECT_EQ(b8.values.value(u("BfnBeschr")), u("-"));
    EXPECT_EQ(b8.values.value(u("AsgBeschr")), u("-"));
    EXPECT_EQ(b8.geometry, u("POLYGON Z ((200 200 400,200 200 400))"));
    // The inner contour is written as a record of its own with the feature's values, not as a hole
    // in the outer ring, so B 7 appears twice.
    const QList<OgrFeature> b7 = withValue(l, u("Befund"), u("B 7"));
    ASSERT_EQ(b7.size(), 2);
    QStringList rings;
    for (const OgrFeature &f : b7) {
        EXPECT_EQ(f.values.value(u("AsgName")), u("Grabung Sued"));
        EXPECT_EQ(f.values.value(u("AsgTyp")), u("Notgrabung"));
        EXPECT_EQ(f.values.value(u("AsgBeschr")), repeated(254, 'x'));
        EXPECT_EQ(f.values.value(u("Ansprache")), u("Grube (modern)"));
        EXPECT_EQ(f.values.value(u("Datierung")), u("Mittelalter"));
        EXPECT_EQ(f.values.value(u("BfnBeschr")), u("Verfuellung"));
        EXPECT_EQ(f.values.value(u("EPSG")), u("31467"));
        // Three stored vertices must give four in the file, the last equal to the first, because a
        // polygon ring has to end where it began.
        const QStringList v = wktVertices(f.geometry);
        ASSERT_EQ(v.size(), 4) << f.geometry.toStdString();
        EXPECT_EQ(v.last(), v.first());
        rings << f.geometry;
    }
    // Both records have the same sort values, so their order in the file is not fixed. Sorting the
    // texts makes the comparison independent of it.
    rings.sort();
    EXPECT_EQ(rings, (QStringList{u("POLYGON Z ((100 100 200,110 100 210,110 110 220,100 100 200))"),
                                  u("POLYGON Z ((102 102 204,104 102 206,104 104 208,102 102 204))")}));
    EXPECT_EQ(withValue(l, u("Befund"), u("-")).size(), 1);
    // The .prj is the text of the first row's code, without a byte added.
    ASSERT_FALSE(srText(25832).isEmpty());
    // The expected text is read back from the table and was just checked not to be empty, so two
    // empty values cannot pass as equal. Altstadt sorts before Grabung Süd, which makes 25832 the
    // code of the whole set although B 7 carries 31467.
    EXPECT_EQ(readBytes(out(u("karte_BfnPolygon.prj"))), srText(25832).toLatin1());
    const QString srsinfo = outsideChecker(u("gdalsrsinfo"));
    if (srsinfo.isEmpty())
        return;
    EXPECT_EQ(checkerOutput(srsinfo, {u("-o"), u("epsg"), out(u("karte_BfnPolygon.prj"))})
                  .trimmed(),
              u("EPSG:25832"));
}

TEST_P(MapShapefiles, MonumentAndAreaOutlinesCloseTheirRingsAndCutAtTheWidth)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Both layers are given the same chosen name. Each adds its own ending to it, here
    // "_BDPolygon" and "_PlanumPolygon", so the sets lie side by side.
    ASSERT_TRUE(run(1, out(u("karte.shp"))));
    ASSERT_TRUE(run(4, out(u("karte.shp"))));
    const OgrLayer bd = layer("karte_BDPolygon.shp");
    EXPECT_EQ(bd.fields,
              (QStringList{u("Name: String (100.0)"), u("DBez: String (100.0)"),
                           u("Dtyp: String (100.0)"), u("DtypInt: Integer64 (11.0)"),
                           u("EPSG: Integer64 (11.0)")}))
        << bd.raw.toStdString();
    // The find spot without a monument-type row too, its type empty.
    ASSERT_EQ(bd.features.size(), 2);
    const QList<OgrFeature> first = withValue(bd, u("Name"), repeated(99, 'n') + u("a"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).values.value(u("Dtyp")), u("Huegelgrab"));
    EXPECT_EQ(first.at(0).values.value(u("DtypInt")), u("1"));
    EXPECT_EQ(first.at(0).values.value(u("EPSG")), u("31467"));
    EXPECT_EQ(first.at(0).geometry, u("POLYGON Z ((1 1 2,2 1 3,2 2 4,1 1 2))"));
    EXPECT_EQ(readBytes(out(u("karte_BDPolygon.prj"))), srText(31467).toLatin1());

    // The area of the excavation without a kind row comes last.
    const OgrLayer area = layer("karte_PlanumPolygon.shp");
    ASSERT_EQ(area.features.size(), 3) << area.raw.toStdString();
    // The name is cut to ten characters, the limit for column names in a dBase table.
    EXPECT_TRUE(area.fields.contains(u("Beschreibu: String (254.0)")));
    const OgrFeature &firstArea = area.features.at(0);
    EXPECT_EQ(firstArea.values.value(u("Planum")), u("12-3"));
    // 253 characters and "ü": the "e" of "ue" is cut.
    EXPECT_EQ(firstArea.values.value(u("Beschreibu")), repeated(253, 'a') + u("u"));
    // Stored A, B, C, A: the first vertex is added once more.
    EXPECT_EQ(firstArea.geometry, u("POLYGON Z ((10 10 20,20 10 30,20 20 40,10 10 20,10 10 20))"));
    EXPECT_EQ(area.features.at(1).values.value(u("Beschreibu")), u("-"));
    EXPECT_EQ(area.features.at(2).values.value(u("AsgName")), u("Ohne Art"));
}

TEST_P(MapShapefiles, CityVariantAddsTheDescriptionAfterDBez)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Has to come before run(), which picks the column list by this setting. The extra column
    // makes six of the five and moves Dtyp and the columns after it one place on.
    Module1::setIsZr(true);
    ASSERT_TRUE(run(1, out(u("zr.shp"))));
    const OgrLayer bd = layer("zr_BDPolygon.shp");
    ASSERT_EQ(bd.fields.size(), 6) << bd.raw.toStdString();
    EXPECT_EQ(bd.fields.at(2), u("Beschreib: String (254.0)"));
    ASSERT_EQ(bd.features.size(), 2);
    const QList<OgrFeature> first = withValue(bd, u("Name"), repeated(99, 'n') + u("a"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).values.value(u("Beschreib")), u("Kurz"));
    EXPECT_EQ(first.at(0).values.value(u("EPSG")), u("31467"));
}

TEST_P(MapShapefiles, PointLayersWriteEveryVertexRowThatPassesTheirJoins)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    for (int kind : {8, 9, 10})
        ASSERT_TRUE(run(kind, out(u("karte.shp"))));

    const OgrLayer bfn = layer("karte_BfnPoint.shp");
    EXPECT_EQ(bfn.geometryType, u("3D Point")) << bfn.raw.toStdString();
    ASSERT_EQ(bfn.features.size(), 2); // two vertex rows, two records
    // A point record holds one position, so two vertices of one geometry give two records that
    // agree in every column and differ in their point.
    EXPECT_EQ(bfn.features.at(0).values, bfn.features.at(1).values);
    QStringList points{bfn.features.at(0).geometry, bfn.features.at(1).geometry};
    points.sort();
    EXPECT_EQ(points, (QStringList{u("POINT Z (50 50 100)"), u("POINT Z (51 51 102)")}));

    const OgrLayer fnd = layer("karte_FndPoint.shp");
    EXPECT_EQ(fnd.geometryType, u("3D Point"));
    EXPECT_EQ(fnd.fields.size(), 15) << fnd.raw.toStdString();
    ASSERT_EQ(fnd.features.size(), 2) << fnd.raw.toStdString();
    const QList<OgrFeature> first = withValue(fnd, u("Fund"), u("100"));
    ASSERT_EQ(first.size(), 1);
    const OgrFeature &g = first.at(0);
    EXPECT_EQ(g.values.value(u("Fund")), u("100"));
    EXPECT_EQ(g.values.value(u("Schnitt")), u("12"));
    EXPECT_EQ(g.values.value(u("Flaeche")), u("3"));
    EXPECT_EQ(g.values.value(u("Befund")), u("B 7"));
    EXPECT_EQ(g.values.value(u("Keramik")), u("1 Stueck"));
    EXPECT_EQ(g.values.value(u("Metall")), u("-")); // a Null quantity
    EXPECT_EQ(g.values.value(u("Sonstiges")), u("6 Stueck"));
    EXPECT_EQ(g.values.value(u("Phase")), u("-"));
    EXPECT_EQ(g.values.value(u("EPSG")), u("31467"));
    EXPECT_EQ(g.geometry, u("POINT Z (60 60 120)"));

    // The group without a row of category 3 is drawn with that quantity
    // empty and its other quantities as stored.
    const QList<OgrFeature> lacking = withValue(fnd, u("Fund"), u("101"));
    ASSERT_EQ(lacking.size(), 1) << fnd.raw.toStdString();
    EXPECT_EQ(lacking.at(0).values.value(u("Organisch")), u("-"));
    // The fixture's quantity text depends on the category alone, so both groups must show the same
    // value for "Stein". This proves that the missing category did not shift the others by a
    // column.
    EXPECT_EQ(lacking.at(0).values.value(u("Stein")), g.values.value(u("Stein")));
    EXPECT_EQ(lacking.at(0).geometry, u("POINT Z (61 61 122)"));

    // The single finds with one lookup row missing each are there too.
    const OgrLayer efnd = layer("karte_EFndPoint.shp");
    ASSERT_EQ(efnd.features.size(), 5) << efnd.raw.toStdString();
    EXPECT_EQ(efnd.fields.size(), 15);
    const QList<OgrFeature> three = withValue(efnd, u("Fund"), u("100-3"));
    // "100-3" is the number of the find group joined with the number of the single find. Columns
    // the fixture leaves unset, such as "Literatur", come out as "-".
    ASSERT_EQ(three.size(), 1);
    const OgrFeature &e = three.at(0);
    EXPECT_EQ(e.values.value(u("Fund")), u("100-3"));
    EXPECT_EQ(e.values.value(u("Material")), u("Gefaess"));
    EXPECT_EQ(e.values.value(u("MatH")), u("Keramik"));
    EXPECT_EQ(e.values.value(u("MatU")), u("Scherbe"));
    EXPECT_EQ(e.values.value(u("Literatur")), u("-"));
    EXPECT_EQ(e.geometry, u("POINT Z (70 70 140)"));
}

// After an exchange with an installation of other master data the records
// name lookup rows this one lacks: every layer still holds each of them, the
// lookup's text empty ("-" by the text rule), as a GIS reader opens it.
TEST_P(MapShapefiles, EveryLayerKeepsTheRecordsWhoseLookupRowsAreMissing)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    shape(31, 8, 1, 3, {{52, 52}}); // a point of B 9, whose dating has no row
    // Each row names a layer kind, the set it writes, the column and value that pick out the
    // record, and the column whose lookup is missing. The value must occur once in the layer,
    // since exactly one match is expected.
    const struct
    {
        int kind;
        const char *set, *key, *record, *field;
    } cases[] = {
        {1, "x_BDPolygon.shp", "Name", "FS 2", "Dtyp"},
        {2, "x_ASGPolygon.shp", "Name", "Ohne Art", "AsgTyp"},
        {2, "x_ASGPolygon.shp", "Name", "Ohne Datierung", "AsgDat"},
        {3, "x_SchnittPolygon.shp", "Schnitt", "13", "AsgTyp"},
        {4, "x_PlanumPolygon.shp", "Planum", "13-5", "AsgTyp"},
        {5, "x_BfnPolygon.shp", "Befund", "B 9", "Datierung"},
        {5, "x_BfnPolygon.shp", "Befund", "B 11", "Ansprache"},
        {6, "x_FndStPoint.shp", "Name", "FS 2", "Dtyp"},
        {7, "x_ASGPoint.shp", "Name", "Ohne Art", "AsgTyp"},
        {8, "x_BfnPoint.shp", "Befund", "B 9", "Datierung"},
        {10, "x_EFndPoint.shp", "Fund", "100-4", "Material"},
        {10, "x_EFndPoint.shp", "Fund", "100-5", "Datierung"},
        {10, "x_EFndPoint.shp", "Fund", "100-6", "MatH"},
        {10, "x_EFndPoint.shp", "Fund", "100-7", "MatU"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.record);
        // The layer is exported anew for each case, so kind 10 replaces its own set three times.
        // Each case therefore also runs over files left by the one before.
        ASSERT_TRUE(run(c.kind, out(u("x.shp"))));
        const OgrLayer l = layer(c.set);
        const QList<OgrFeature> found = withValue(l, u(c.key), u(c.record));
        ASSERT_EQ(found.size(), 1) << l.raw.toStdString();
        EXPECT_FALSE(found.at(0).geometry.isEmpty());
        EXPECT_EQ(found.at(0).values.value(u(c.field)), u("-"));
    }
}

TEST_P(MapShapefiles, LayerWithoutRowsRemovesAndWritesNothing)
{
    // The vertices go first, because the subquery finds their geometries through tbShapes; after
    // the second statement it would find none.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID IN (SELECT ShapeID FROM tbShapes "
              "WHERE ShapeArt = 5)"));
    execRaw(u("DELETE FROM tbShapes WHERE ShapeArt = 5"));
    // Each old file gets contents of its own. If they are unchanged after the run, the companions
    // were neither moved to the trash nor written again, although the call reports success.
    for (const char *ext : {"dbf", "shx", "prj"})
        writeBytes(out(u("karte_BfnPolygon.") + u(ext)), QByteArray("alt ") + ext);
    EXPECT_TRUE(run(5, out(u("karte.shp"))));
    for (const char *ext : {"dbf", "shx", "prj"})
        EXPECT_EQ(readBytes(out(u("karte_BfnPolygon.") + u(ext))), QByteArray("alt ") + ext);
    EXPECT_FALSE(QFile::exists(out(u("karte_BfnPolygon.shp"))));
}

TEST_P(MapShapefiles, PrjFollowsTheEpsgTableAndTheOldCompanionsGoToTheTrash)
{
    // No tbEPSG row for the first row's code: an empty .prj.
    execRaw(u("UPDATE tbAusgrab SET EPSG = 4711"));
    writeBytes(out(u("karte_BfnPolygon.prj")), "alt");
    writeBytes(out(u("karte_BfnPolygon.dbf")), "alt");
    ASSERT_TRUE(run(5, out(u("karte.shp"))));
    // Existence is checked by itself, since empty contents alone would not prove that the file had
    // been written.
    EXPECT_TRUE(QFile::exists(out(u("karte_BfnPolygon.prj"))));
    EXPECT_EQ(readBytes(out(u("karte_BfnPolygon.prj"))), QByteArray());
    EXPECT_EQ(readBytes(trashed(u("karte_BfnPolygon.prj"))), QByteArray("alt"));
    EXPECT_EQ(readBytes(trashed(u("karte_BfnPolygon.dbf"))), QByteArray("alt"));

    // Without the srText column: no .prj, and the earlier one is in the trash.
    execRaw(u("ALTER TABLE tbEPSG DROP COLUMN srText"));
    // Kind 4 has no earlier .prj here and shows that none is created; kind 5 has the empty one
    // from the first run and shows that it is removed.
    ASSERT_TRUE(run(4, out(u("karte.shp"))));
    ASSERT_TRUE(run(5, out(u("karte.shp"))));
    EXPECT_TRUE(QFile::exists(out(u("karte_BfnPolygon.shp"))));
    EXPECT_FALSE(QFile::exists(out(u("karte_BfnPolygon.prj"))));
    EXPECT_FALSE(QFile::exists(out(u("karte_PlanumPolygon.prj"))));
    // Two files are expected in the trash: the one holding "alt" and the empty one from the first
    // export. The second had to take another name there, hence the wildcard.
    EXPECT_EQ(QDir(trashDir())
                  .entryList({u("karte_BfnPolygon*.prj")}, QDir::Files)
                  .size(),
              2);
}

TEST_P(MapShapefiles, LeavingAnErrorKeepsAReadableSetWithoutPrjAndClosesTheProgress)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The vertices cannot be read: the layer's own statement still runs.
    execRaw(u("ALTER TABLE tbShapeKoordinaten RENAME TO tbShapeKoordinatenWeg"));
    // Two error dialogs come up and are both left. The layer then returns false, but its table and
    // column layout were already created, so ogrinfo can open a set with eight columns and no
    // record.
    script({u("error: 2"), u("error: 2")});
    EXPECT_FALSE(run(5, out(u("karte.shp"))));
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    EXPECT_FALSE(Navigation::stopAusgabe());
    EXPECT_FALSE(QFile::exists(out(u("karte_BfnPolygon.prj"))));
    const OgrLayer l = layer("karte_BfnPolygon.shp");
    EXPECT_TRUE(l.opened) << l.raw.toStdString();
    EXPECT_EQ(l.featureCount, 0);
    EXPECT_EQ(l.fields.size(), 8);
}

TEST_P(MapShapefiles, SaveWritesTheTenSetsAndReportsSuccess)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Must be set before the map opens: in this mode the list reaches kind 10, and the assertion
    // below makes sure that the ten sets can be checked.
    Module1::setIsFndStMode(true);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->layerKindLast, 10);
    checkAllKinds(w, true);
    // Notes the place in the dialog transcript, so that the checks after the click see the dialogs
    // of this save alone. mid(1) then skips the file dialog's own entry.
    const int at = mark();
    script({u("file: ") + out(u("karte.shp")), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(textsSince(at).mid(1), (QStringList{u("Die Dateien wurden gespeichert.")}));
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    // The whole folder is compared, ten sets of four files each, so a leftover or misnamed file
    // fails the test as well as a missing one.
    QStringList files = QDir(out(QString())).entryList(QDir::Files);
    files.sort();
    QStringList expected;
    for (const char *set :
         {"ASGPoint", "ASGPolygon", "BDPolygon", "BfnPoint", "BfnPolygon", "EFndPoint", "FndPoint",
          "FndStPoint", "PlanumPolygon", "SchnittPolygon"})
        for (const char *ext : {"dbf", "prj", "shp", "shx"})
            expected << u("karte_%1.%2").arg(u(set), u(ext));
    expected.sort();
    EXPECT_EQ(files, expected);
    const QString srsinfo = outsideChecker(u("gdalsrsinfo"));
    if (!srsinfo.isEmpty()) {
        EXPECT_EQ(checkerOutput(srsinfo, {u("-o"), u("epsg"), out(u("karte_BDPolygon.prj"))})
                      .trimmed(),
                  u("EPSG:31467"));
    }

    // A second save: the older companions go to the trash, the main files
    // are replaced; a kind without geometries now keeps its older set.
    const QByteArray oldPoints = readBytes(out(u("karte_BfnPoint.shp")));
    const QByteArray oldPointTable = readBytes(out(u("karte_BfnPoint.dbf")));
    // Removing the rows of tbShapes is enough: the vertices stay, but without their geometry no
    // join reaches them, and kind 8 has no rows to write.
    execRaw(u("DELETE FROM tbShapes WHERE ShapeArt = 8"));
    // Only x is moved, so the new ring starts with "101 100 200": z keeps its stored 200 and no
    // longer equals x + y. This tells the new file from the old one.
    execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordX = ShapeKoordX + 1 WHERE ShapeID = 20"));
    script({u("file: ") + out(u("karte.shp")), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Die Dateien wurden gespeichert."));
    for (const char *ext : {"dbf", "shx", "prj"})
        EXPECT_TRUE(QFile::exists(trashed(u("karte_BfnPolygon.") + u(ext)))) << ext;
    EXPECT_FALSE(QFile::exists(trashed(u("karte_BfnPolygon.shp"))));
    const OgrLayer l = layer("karte_BfnPolygon.shp");
    EXPECT_TRUE(l.raw.contains(u("POLYGON Z ((101 100 200,111 100 210,111 110 220,101 100 200))")))
        << l.raw.toStdString();
    EXPECT_EQ(readBytes(out(u("karte_BfnPoint.shp"))), oldPoints);
    EXPECT_EQ(readBytes(out(u("karte_BfnPoint.dbf"))), oldPointTable);
    EXPECT_FALSE(QFile::exists(trashed(u("karte_BfnPoint.dbf"))));
}

TEST_P(MapShapefiles, StopEndsOnlyTheRunningLayerAndTheSaveStillSucceeds)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Stop is pressed once, while the first area outline is written.
    struct StopOnce : StopAfterSteps
    {
        // The base class has to run first, as it compares with stopAtValue. Setting that to -1
        // afterwards disarms the stop; otherwise the feature outlines would be stopped at their
        // first record too.
        int setValue(int value) override
        {
            StopAfterSteps::setValue(value);
            if (value == stopAtValue)
                stopAtValue = -1;
            return 0;
        }
    } progress;
    progress.stopAtValue = 1;
    Navigation::installProgressWindow(progress.service());
    checkKinds(w, {4, 5});
    script({u("file: ") + out(u("karte.shp")), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Die Dateien wurden gespeichert."));
    const OgrLayer area = layer("karte_PlanumPolygon.shp");
    // One of the three area outlines was written before the stop took effect. The set is still
    // finished with its .prj, and the next layer starts afresh and writes all six records.
    EXPECT_EQ(area.featureCount, 1) << area.raw.toStdString();
    EXPECT_TRUE(QFile::exists(out(u("karte_PlanumPolygon.prj"))));
    EXPECT_EQ(layer("karte_BfnPolygon.shp").featureCount, 6);
    EXPECT_FALSE(progress.loaded);
}

TEST_P(MapShapefiles, LeftWriterGivesNoSuccessMessage)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    checkKinds(w, {5, 9});
    // The folder does not exist: the set cannot be created, and the user
    // leaves the writer; the next checked layer still runs.
    const int at = mark();
    script({u("file: ") + out(u("fehlt/karte.shp")), u("error: 2"), u("error: 2")});
    w->btnBildSpeichern->click();
    flush();
    // One error for each of the two checked layers: leaving the first does not end the save, but a
    // single layer that was left is enough to withhold the success message.
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("error"), u("error")}));
    EXPECT_FALSE(textsSince(at).contains(u("Die Dateien wurden gespeichert.")));
    EXPECT_EQ(visibleProgressWindow(), nullptr);
}

TEST_P(MapShapefiles, SaveDialogDispatchesByTheLastThreeLetters)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *name;
        const char *message; // "" none
    };
    const Case cases[] = {
        {"karte.abc", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out(u(c.name));
        // The file exists beforehand with known contents, so that an ending without an exporter
        // can be shown to leave it untouched.
        writeBytes(file, "behalten");
        const int at = mark();
        script({u("file: ") + file});
        if (*c.message)
            script({u("msgbox: OK")});
        w->btnBildSpeichern->click();
        flush();
        QStringList expected;
        if (*c.message)
            expected << u(c.message);
        EXPECT_EQ(textsSince(at).mid(1), expected);
        // No export follows: the user's file stays.
        EXPECT_EQ(readBytes(file), QByteArray("behalten"));
    }
    // Cancel: nothing.
    const int at = mark();
    // An empty file name stands for the cancelled dialog. No further dialog may follow, and no
    // shapefile may appear in the folder.
    script({u("file: ")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(kindsSince(at), QStringList{u("file")});
    EXPECT_EQ(QDir(out(QString())).entryList({u("*.shp")}, QDir::Files), QStringList());
}

TEST_P(MapShapefiles, ExcavationOutlinesCloseEveryRingAndKeepRecordsOfMissingLookups)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    ASSERT_TRUE(run(2, out(u("x.shp"))));
    const OgrLayer l = layer("x_ASGPolygon.shp");
    EXPECT_EQ(l.geometryType, u("3D Polygon")) << l.raw.toStdString();
    EXPECT_EQ(l.fields, (QStringList{u("Name: String (100.0)"), u("Beschreib: String (254.0)"),
                                     u("AsgTyp: String (100.0)"), u("AsgDat: String (100.0)"),
                                     u("EPSG: Integer64 (11.0)")}));
    // The outline, its inner contour, one vertex, two vertices, a kind and a
    // dating without a lookup row; no record without vertices.
    ASSERT_EQ(l.features.size(), 6);
    const QList<OgrFeature> one = withValue(l, u("Name"), u("Altstadt"));
    ASSERT_EQ(one.size(), 1);
    // A single vertex is closed like any other ring by adding the first vertex again, which gives
    // two equal positions; two vertices give three, as the next record shows.
    EXPECT_EQ(one.at(0).geometry, u("POLYGON Z ((5 5 10,5 5 10))"));
    EXPECT_EQ(one.at(0).values.value(u("Beschreib")), u("-"));
    EXPECT_EQ(one.at(0).values.value(u("EPSG")), u("25832"));
    const QList<OgrFeature> two = withValue(l, u("Name"), u("Aerchen"));
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two.at(0).geometry, u("POLYGON Z ((8 8 16,9 9 18,8 8 16))"));
    EXPECT_EQ(two.at(0).values.value(u("AsgDat")), u("Roemisch"));
    const QList<OgrFeature> sued = withValue(l, u("Name"), u("Grabung Sued"));
    ASSERT_EQ(sued.size(), 2);
    QStringList rings;
    for (const OgrFeature &f : sued) {
        EXPECT_EQ(f.values.value(u("Beschreib")), repeated(254, 'x'));
        EXPECT_EQ(f.values.value(u("AsgTyp")), u("Notgrabung"));
        EXPECT_EQ(f.values.value(u("AsgDat")), u("Mittelalter"));
        EXPECT_EQ(f.values.value(u("EPSG")), u("31467"));
        rings << f.geometry;
    }
    rings.sort();
    EXPECT_EQ(rings, (QStringList{u("POLYGON Z ((0 0 0,4 0 4,4 4 8,0 0 0))"),
                                  u("POLYGON Z ((1 1 2,2 1 3,2 2 4,1 1 2))")}));
    EXPECT_EQ(withValue(l, u("Name"), u("Ohne Art")).size(), 1);
    EXPECT_EQ(withValue(l, u("Name"), u("Ohne Datierung")).size(), 1);
    // The .prj follows the first record's code.
    const QString first = l.features.at(0).values.value(u("EPSG"));
    // The code is taken from the first record as read, so the check does not depend on where a
    // database sorts "Ärchen" in relation to the other names.
    EXPECT_EQ(readBytes(out(u("x_ASGPolygon.prj"))), srText(first.toInt()).toLatin1());
}

TEST_P(MapShapefiles, TrenchOutlinesComeByExcavationNameThenSortKeys)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    ASSERT_TRUE(run(3, out(u("x.shp"))));
    const OgrLayer l = layer("x_SchnittPolygon.shp");
    EXPECT_EQ(l.geometryType, u("3D Polygon")) << l.raw.toStdString();
    EXPECT_EQ(l.fields,
              (QStringList{u("Ausgrabung: String (100.0)"), u("AsgBeschr: String (254.0)"),
                           u("AsgTyp: String (100.0)"), u("AsgDat: String (100.0)"),
                           u("Schnitt: String (100.0)"), u("EPSG: Integer64 (11.0)")}));
    // Excavation and trench are joined into one text per record, so a single comparison checks
    // both the order and which outlines are present.
    QStringList order;
    for (const OgrFeature &f : l.features)
        order << f.values.value(u("Ausgrabung")) + u("/") + f.values.value(u("Schnitt"));
    // The trench of the excavation without a kind row, but not the outline
    // owned by another excavation than its trench's.
    EXPECT_EQ(order, (QStringList{u("Altstadt/20"), u("Grabung Sued/11"), u("Grabung Sued/12"),
                                  u("Ohne Art/13")}));
    ASSERT_EQ(l.features.size(), 4);
    // Stored closed: the first vertex is added once more.
    EXPECT_EQ(l.features.at(2).geometry, u("POLYGON Z ((0 0 0,1 0 1,1 1 2,0 0 0,0 0 0))"));
    EXPECT_EQ(l.features.at(0).values.value(u("AsgBeschr")), u("-"));
    EXPECT_EQ(l.features.at(0).values.value(u("EPSG")), u("25832"));
    EXPECT_EQ(l.features.at(1).values.value(u("EPSG")), u("31467"));
    EXPECT_EQ(readBytes(out(u("x_SchnittPolygon.prj"))), srText(25832).toLatin1());
}

TEST_P(MapShapefiles, FindSpotPointsCarry31467AndOneRecordPerVertex)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    ASSERT_TRUE(run(6, out(u("x.shp"))));
    const OgrLayer l = layer("x_FndStPoint.shp");
    EXPECT_EQ(l.geometryType, u("3D Point")) << l.raw.toStdString();
    EXPECT_EQ(l.fields,
              (QStringList{u("Name: String (100.0)"), u("DBez: String (100.0)"),
                           u("Dtyp: String (100.0)"), u("DtypInt: Integer64 (11.0)"),
                           u("EPSG: Integer64 (11.0)")}));
    // Two vertex rows of find spot 1, and the find spot whose symbol has no
    // row.
    ASSERT_EQ(l.features.size(), 3);
    const QList<OgrFeature> one = withValue(l, u("DBez"), u("Huegel"));
    // The rows are picked by the description, because the name of find spot 1 is cut at the column
    // width. Its two vertices give two records with equal values.
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one.at(0).values, one.at(1).values);
    EXPECT_EQ(one.at(0).values.value(u("Dtyp")), u("Huegelgrab"));
    EXPECT_EQ(one.at(0).values.value(u("DtypInt")), u("1"));
    EXPECT_EQ(one.at(0).values.value(u("EPSG")), u("31467"));
    QStringList points{one.at(0).geometry, one.at(1).geometry};
    points.sort();
    EXPECT_EQ(points, (QStringList{u("POINT Z (1 2 3)"), u("POINT Z (3 4 7)")}));
    EXPECT_EQ(readBytes(out(u("x_FndStPoint.prj"))), srText(31467).toLatin1());

    Module1::setIsZr(true);
    // The second export uses another name, so the set with the additional column does not replace
    // the one already checked.
    ASSERT_TRUE(run(6, out(u("zr.shp"))));
    const OgrLayer zr = layer("zr_FndStPoint.shp");
    ASSERT_EQ(zr.fields.size(), 6) << zr.raw.toStdString();
    EXPECT_EQ(zr.fields.at(2), u("Beschreib: String (254.0)"));
    const QList<OgrFeature> zrOne = withValue(zr, u("DBez"), u("Huegel"));
    ASSERT_FALSE(zrOne.isEmpty());
    EXPECT_EQ(zrOne.at(0).values.value(u("Beschreib")), u("Kurz"));
}

TEST_P(MapShapefiles, ExcavationPointsCarryTheirOwnCodesAndCodeZeroGivesAnEmptyPrj)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    ASSERT_TRUE(run(7, out(u("x.shp"))));
    const OgrLayer l = layer("x_ASGPoint.shp");
    EXPECT_EQ(l.geometryType, u("3D Point")) << l.raw.toStdString();
    EXPECT_EQ(l.fields, (QStringList{u("Name: String (100.0)"), u("Beschreib: String (254.0)"),
                                     u("AsgTyp: String (100.0)"), u("AsgDat: String (100.0)"),
                                     u("EPSG: Integer64 (11.0)")}));
    ASSERT_EQ(l.features.size(), 3); // the excavation without a kind row too
    const QList<OgrFeature> a = withValue(l, u("Name"), u("Aerchen"));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.at(0).values.value(u("EPSG")), u("25832"));
    EXPECT_EQ(a.at(0).values.value(u("Beschreib")), u("-"));
    EXPECT_EQ(a.at(0).geometry, u("POINT Z (30 40 70)"));
    const QList<OgrFeature> s = withValue(l, u("Name"), u("Grabung Sued"));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s.at(0).values.value(u("EPSG")), u("31467"));
    const QString first = l.features.at(0).values.value(u("EPSG"));
    EXPECT_EQ(readBytes(out(u("x_ASGPoint.prj"))), srText(first.toInt()).toLatin1());

    // Code 0 first by name: 0 in the record, and the text of code 0, empty
    // without a row.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgGrabungsart, AsgDatierung, EPSG) VALUES "
              "(6, 'AAA', 10, 30, 0)"));
    // "AAA" sorts before the other names and so puts code 0 at the head of the layer. The layer
    // grows from three to four records, and the .prj is empty even though the later records have
    // known codes.
    shape(93, 7, 0, 6, {{1, 1}});
    ASSERT_TRUE(run(7, out(u("n.shp"))));
    const OgrLayer n = layer("n_ASGPoint.shp");
    ASSERT_EQ(n.features.size(), 4) << n.raw.toStdString();
    EXPECT_EQ(n.features.at(0).values.value(u("Name")), u("AAA"));
    EXPECT_EQ(n.features.at(0).values.value(u("EPSG")), u("0"));
    EXPECT_TRUE(QFile::exists(out(u("n_ASGPoint.prj"))));
    EXPECT_EQ(readBytes(out(u("n_ASGPoint.prj"))), QByteArray());
}

TEST_P(MapShapefiles, StopKeepsTheRecordsWrittenAndThePrjAndTheMaximumCountsEveryRow)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    shape(75, 3, 1, 1, {}); // a trench outline without vertices
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Stop is pressed while the first record shows.
    struct Recording : StopAfterSteps
    {
        // The overrides keep the maximum and the label texts, which the base class is not asked
        // for here. -1 stands for a maximum that was not set.
        void setMax(int value) override { max = value; }
        void setLabelText(const QString &text) override { labels << text; }
        int max = -1;
        QStringList labels;
    } progress;
    progress.stopAtValue = 1;
    Navigation::installProgressWindow(progress.service());
    // The export has to clear this flag before its first record. If it did not, the stop would end
    // the layer at once and the record expected below would be missing.
    Navigation::setStopAusgabe(true); // left over from an earlier run
    checkKinds(w, {3});
    script({u("file: ") + out(u("x.shp")), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Die Dateien wurden gespeichert."));
    // Five rows pass the joins: outlines 70, 71, 72 and 73 and the new 75 without vertices.
    // Outline 74 falls out because of its owner. The maximum thus counts rows, not records, and
    // the vertexless row is included although it would write nothing.
    EXPECT_EQ(progress.max, 5);
    ASSERT_FALSE(progress.labels.isEmpty());
    EXPECT_EQ(progress.labels.first(), u("Export wird vorbereitet..."));
    EXPECT_EQ(progress.shownValue, 1);
    const OgrLayer l = layer("x_SchnittPolygon.shp");
    ASSERT_EQ(l.featureCount, 1) << l.raw.toStdString();
    ASSERT_EQ(l.features.size(), 1);
    // Trench 20 of Altstadt comes first in the order by excavation name, so it is the one record
    // written before the stop, and its code 25832 also decides the .prj.
    EXPECT_EQ(l.features.at(0).values.value(u("Schnitt")), u("20"));
    EXPECT_EQ(readBytes(out(u("x_SchnittPolygon.prj"))), srText(25832).toLatin1());
}

TEST_P(MapShapefiles, LeftFindSpotLayerStillLetsTheNextCheckedLayerWrite)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The find spots' statement cannot run; the excavation points can.
    execRaw(u("ALTER TABLE tbSignaturen RENAME TO tbSignaturenWeg"));
    Module1::setIsFndStMode(true);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    checkKinds(w, {6, 7});
    const int at = mark();
    // One answer is enough here: the layer's statement fails before any file is created, so there
    // is one error, no x_FndStPoint.shp, and the excavation points follow with their three
    // records.
    script({u("file: ") + out(u("x.shp")), u("error: 2")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("error")}));
    EXPECT_FALSE(textsSince(at).contains(u("Die Dateien wurden gespeichert.")));
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(out(u("x_FndStPoint.shp"))));
    EXPECT_EQ(layer("x_ASGPoint.shp").featureCount, 3);
    EXPECT_TRUE(QFile::exists(out(u("x_ASGPoint.prj"))));
}

TEST_P(MapShapefiles, NameShorterThanFourCharactersFailsBeforeAnyQuery)
{
    // A query would fail too and show a second dialog.
    execRaw(u("ALTER TABLE tbShapes RENAME TO tbShapesWeg"));
    const int at = mark();
    script({u("error: 2")});
    // The one-letter name is too short to take a four-character ending such as ".shp" off it. With
    // tbShapes renamed, a query would bring up a second error, so the single dialog shows that the
    // name is checked first.
    EXPECT_FALSE(run(2, u("a")));
    EXPECT_EQ(kindsSince(at), QStringList{u("error")});
    EXPECT_EQ(visibleProgressWindow(), nullptr);
}

// Tests declared with TEST_P do not run until their suite is instantiated. The line stands inside
// the unnamed namespace because the fixture class is declared there.
SEDIMO_DB_BACKENDS(MapShapefiles);

} // namespace
