// The module's DXF output routines and the map window's layered DXF
// drawing, read back line by line and by GDAL's ogrinfo as a CAD user's
// program opens it.

#include "geodata/tests/ShapefileReadBack.h"
#include "tst_MapWindow.h"

#include "core/SedimoError.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_texts.h"
#include "map/MapDxfExport.h"
#include "geodata/mHelpPic_dxf.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/StatementLog.h"
#include "testsupport/TestData.h"

#include <QFile>
#include <QPushButton>

namespace {

using MapTests::OgrFeature;
using MapTests::OgrLayer;
using MapTests::readOgr;

// Coordinates for the cases that need no fraction; values with one go through DxfFixed::fromDouble
// instead.
DxfFixed fx(int whole)
{
    return DxfFixed(whole);
}

QStringList fileLines(const QString &path)
{
    return MapTests::dxfLines(path);
}

// The values of group code `group` in the lines between two markers.
QStringList groupValues(const QStringList &lines, const QString &group)
{
    QStringList values;
    // A DXF file is a run of line pairs, a group code and then its value, so the walk takes two
    // lines at a time from the first line; one line too few or too many would turn values into
    // codes from there on. Codes are compared as written, blanks included, which is why callers
    // ask for " 1" and " 40" but for "8" and "10". A last code without a value is passed over.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        if (lines.at(i) == group)
            values << lines.at(i + 1);
    return values;
}

// Tests the bare mHelpPic routines without a map window. They share one current writer: openDxf
// starts it, the point, polyline and text calls add to it, and closeDxf leaves the file, so the
// order of the calls matters in each test.
class DxfRoutines : public SedimoTest
{
protected:
    void TearDown() override
    {
        // The writer outlives a test that stops between open and close. Left in place it would
        // reach the next test, and the one that expects closeDxf to throw without a writer would
        // fail.
        mHelpPic::discardDxf();
        SedimoTest::TearDown();
    }
    QString file(const char *name) const { return dataPath(QString::fromLatin1(name)); }
};

// A closed line ends on its starting point as an extra vertex and also carries the closed flag in
// group 70. With three vertices at x = 10, 11, 12 the file holds 10, 11, 12, 10; an open line of
// two holds 10, 11 and no flag.
TEST_F(DxfRoutines, PolylinesCloseByRepeatingTheFirstVertex)
{
    struct Case
    {
        int vertices;
        bool closed;
        int written;
        bool flag;
    };
    // The single closed vertex is the edge case: it is still repeated, so one point gives two
    // VERTEX entries.
    const Case cases[] = {{3, true, 4, true}, {2, false, 2, false}, {1, true, 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vertices);
        const QString path = file("p.dxf");
        QVector<DxfFixed> x, y, z;
        for (int i = 0; i < c.vertices; ++i) {
            x << fx(10 + i);
            y << fx(20 + i);
            z << DxfFixed::fromDouble(0.5);
        }
        mHelpPic::openDxf(path);
        mHelpPic::dxfPolyline(x, y, z, QStringLiteral("Ring"), 5, c.closed);
        mHelpPic::closeDxf();
        EXPECT_FALSE(mHelpPic::dxfStored());
        const QStringList lines = fileLines(path);
        ASSERT_GE(lines.size(), 8);
        EXPECT_EQ(lines.mid(0, 4), (QStringList{u8" 0", u8"SECTION", u8" 2", u8"ENTITIES"}));
        EXPECT_EQ(lines.count(QStringLiteral("VERTEX")), c.written);
        const QStringList xs = groupValues(lines, QStringLiteral("10"));
        // The POLYLINE's own 10 (0) first, then one per vertex.
        ASSERT_EQ(xs.size(), c.written + 1);
        // The last x tells the two forms apart. A closed line is back at 10; the open one with two
        // vertices ends at its own last x, 9 + 2 = 11.
        EXPECT_EQ(xs.last(), c.closed ? QStringLiteral("10") : QString::number(9 + c.vertices));
        // The whole list is compared, so the flag may stand once in the file and no vertex may
        // bring a group 70 of its own. An open line leaves the group out instead of writing 0.
        EXPECT_EQ(groupValues(lines, QStringLiteral("70")),
                  c.flag ? QStringList{QStringLiteral("1")} : QStringList());
        EXPECT_EQ(groupValues(lines, QStringLiteral("62")).value(0), QStringLiteral("5"));
        EXPECT_TRUE(groupValues(lines, QStringLiteral("30")).contains(QStringLiteral("0.5")));
    }
}

// Layer names and texts go through the same changes: capitals, and a comma becomes a point.
// Coordinates are rounded to four decimals, and an empty layer name falls back to layer 0.
TEST_F(DxfRoutines, TextsHaveTheHeightOneTenthAndLinesStandInCapitals)
{
    const QString path = file("t.dxf");
    mHelpPic::openDxf(path);
    mHelpPic::dxfPoint(fx(1), fx(2), fx(3), QString(), 7);
    mHelpPic::dxfPolyline({fx(1), fx(2)}, {fx(1), fx(2)}, {fx(0), fx(0)},
                          QStringLiteral("grube, modern"), 5, false);
    mHelpPic::dxfText(QStringLiteral("grube, modern, Maß"), DxfFixed::fromDouble(12.123456),
                      fx(2), fx(0), QStringLiteral("Text_Maßnahme"), 5);
    mHelpPic::closeDxf();
    const QStringList lines = fileLines(path);
    const QStringList layers = groupValues(lines, QStringLiteral("8"));
    EXPECT_EQ(layers.value(0), QStringLiteral("0")); // an empty layer
    EXPECT_TRUE(layers.contains(QStringLiteral("GRUBE. MODERN")));
    // The ß has to stay as it is. Full Unicode upper-casing, as QString::toUpper does it, would
    // turn it into SS and give the layer another name.
    EXPECT_EQ(layers.last(), QStringLiteral("TEXT_MAßNAHME"));
    EXPECT_EQ(groupValues(lines, QStringLiteral(" 1")),
              QStringList{QStringLiteral("GRUBE. MODERN, MAß")});
    EXPECT_EQ(groupValues(lines, QStringLiteral(" 40")), QStringList{QStringLiteral("0.1")});
    // 12.123456 is cut to four decimals with rounding, 12.1235, and written with a decimal point.
    EXPECT_TRUE(groupValues(lines, QStringLiteral("10")).contains(QStringLiteral("12.1235")));
}

TEST_F(DxfRoutines, RoutinesWithoutAnOpenWriterOrWithShortArraysThrowNine)
{
    // Runs a call and gives the number of the SedimoError it throws, or 0 when nothing is thrown,
    // so a call that wrongly succeeds shows up as 0 against 9. Other exception types pass through
    // and fail the test.
    const auto number = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const SedimoError &e) {
            return e.number();
        }
        return 0;
    };
    // These three calls need a state without a writer, so they stand before the first openDxf.
    EXPECT_EQ(number([] { mHelpPic::closeDxf(); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfPoint(fx(1), fx(1), fx(1), QString(), 1); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfText(QStringLiteral("a"), fx(1), fx(1), fx(1), QString(), 1); }),
              9);
    // From here a writer is open, so the 9 can come only from the arrays: first all three empty,
    // then y shorter than x, then z shorter than x.
    mHelpPic::openDxf(file("a.dxf"));
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({}, {}, {}, QString(), 1, true); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({fx(1), fx(2)}, {fx(1)}, {fx(1), fx(2)}, QString(), 1, true); }),
              9);
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({fx(1), fx(2)}, {fx(1), fx(2)}, {fx(1)}, QString(), 1, true); }),
              9);
    // A second open drops the first writer without saving its file.
    mHelpPic::openDxf(file("b.dxf"));
    // Closes the writer for b.dxf, the current one. The file of the dropped writer must not appear
    // on disk, not even empty.
    mHelpPic::closeDxf();
    EXPECT_FALSE(QFile::exists(file("a.dxf")));
    EXPECT_TRUE(QFile::exists(file("b.dxf")));
}

// Exports through the map window's save button, on a database with one geometry of each of six
// kinds. The records form the chains the labels are built from: feature 7 points to list entry 20
// for its description, and single find 3 belongs to group 1 with the number 100.
class MapDxf : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmAusgabeStop::install();
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (20, 'Grube "
                  "(modern)')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, EPSG) VALUES (1, 'Grabung Süd', 25832)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache) VALUES (7, "
                  "'B 7', 1, 20)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (1, '100', 1)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndForm) VALUES (3, '3', 1, 0)"));
        // The arguments are the geometry's id, its kind, the id of the record it belongs to, its
        // name and its points. The outlines are stored open, without the first point repeated;
        // closing them is left to the drawing. The last one, the profile line of kind 11, is there
        // to show that it is left out.
        named(1, 3, 1, u("12"), {{0, 0}, {10, 0}, {10, 10}});
        named(2, 4, 1, u("12"), {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
        named(3, 5, 7, u("B 7"), {{3, 3}, {4, 3}, {4, 4}});
        named(4, 7, 1, u("Grabung Süd"), {{5.5, 6.25}});
        named(5, 10, 3, u("Einzelfund"), {{7, 8}});
        named(6, 11, 1, u("Profil"), {{0, 0}, {9, 9}});
    }
    void TearDown() override
    {
        mHelpPic::discardDxf();
        // The progress window is hidden first and then replaced by an empty function, so none is
        // carried into the next test.
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        MapWindowTest::TearDown();
    }
    // Adds a geometry and then sets its owner and name with a second statement. The name goes into
    // the SQL text as it is, so it must contain neither a quote nor a placeholder such as %3.
    void named(int id, int art, int bez, const QString &name, const QList<QPointF> &points)
    {
        addShape(id, art, 1, points);
        execRaw(u("UPDATE tbShapes SET ShapeBezID = %1, ShapeBezeichnung = '%2' WHERE ShapeID = %3")
                    .arg(bez)
                    .arg(name)
                    .arg(id));
    }
    QString out() const { return dataPath(u("karte.dxf")); }
    // Features and single finds for the label lookups: 1200 features whose short
    // description is an entry, one with quotes and an umlaut, Null, or an entry
    // that is not there; 600 single finds in a group with a number, a group
    // without one, or a missing group, with or without a form.
    void addLabelOwners()
    {
        // Each doubled quote is SQL for one, so the stored entry reads Pfosten "ä" 'x'.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (21, 'Pfosten \"ä\" "
                    "''x''')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (2, NULL, 1)"));
        // The remainder of the id by 4 picks the description: 1296 gets entry 20, 1297 entry 21,
        // 1298 Null and 1299 the entry 99, which does not exist. The lookups are checked against
        // these ids.
        execRaw(u("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
                    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache) SELECT i, "
                    "'B' || i, 1, CASE i % 4 WHEN 0 THEN 20 WHEN 1 THEN 21 WHEN 2 THEN NULL ELSE 99 "
                    "END FROM n"));
        // The remainder by 3 picks the group and the remainder by 2 the form: 607 lies in group 1
        // without a form, 608 in group 2, which has no number, with form 21, and 609 in the
        // missing group 77.
        execRaw(u("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 609) "
                    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndForm) SELECT i, 'E' || i, CASE "
                    "i % 3 WHEN 0 THEN 77 WHEN 1 THEN 1 ELSE 2 END, CASE i % 2 WHEN 0 THEN 21 ELSE 0 "
                    "END FROM n"));
    }
};

TEST_P(MapDxf, KindConditionNamesTheCheckedKindsOnlyWhenSomeAreLeftOut)
{
    // The second argument is the number of kinds there are. Nothing checked and all nine checked
    // both give no condition at all. Otherwise the text starts with AND and has a blank at both
    // ends, so it can be put into a statement as it stands.
    EXPECT_EQ(MapDxfExport::kindCondition({}, 9), QString());
    EXPECT_EQ(MapDxfExport::kindCondition({2, 3, 4, 11, 5, 7, 8, 9, 10}, 9), QString());
    EXPECT_EQ(MapDxfExport::kindCondition({2, 5, 8}, 9), u(" AND shapeArt IN(2,5,8) "));
    EXPECT_EQ(MapDxfExport::kindCondition({5}, 11), u(" AND shapeArt IN(5) "));
}

TEST_P(MapDxf, DrawingHoldsEachGeometryFollowedByItsLabel)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The loop includes layerKindLast, which is an index and not a count. With each of these
    // entries ticked, the profile line's absence below cannot come from an unticked layer.
    for (int i = 0; i <= w->layerKindLast; ++i)
        w->LVDetail->item(i)->setCheckState(Qt::Checked);
    // Taken before the click, so textsSince sees only the dialogs of this export. The answers are
    // queued first as well, because the click itself opens the file dialog and then the message
    // box; the second text is the message.
    const int at = mark();
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(textsSince(at).value(1),
              out() + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"));
    const OgrLayer l = readOgr(ogrinfo, out());
    struct Expected
    {
        const char *layer;
        const char *text;  // "" for a geometry
        const char *start; // the geometry text's beginning
    };
    // Each geometry comes before its label, and the label sits on the first vertex. A layer name
    // loses the parentheses that the label text keeps, as in B 7_GRUBE MODERN against B 7_GRUBE
    // (MODERN). The single find has no form, so its name ends with the bare underscore. Five of
    // the six geometries give these ten entries.
    const Expected expected[] = {
        {"12_SCHNITT", "", "LINESTRING Z (0 0 0,10 0 0,10 10 0,0 0 0)"},
        {"TEXT_SCHNITT", "12", "POINT Z (0 0 0)"},
        {"12FLÄCHE", "", "LINESTRING Z (1 1 0,2 1 0,2 2 0,1 2 0,1 1 0)"},
        {"TEXT_FLÄCHE", "12", "POINT Z (1 1 0)"},
        {"B 7_GRUBE MODERN", "", "LINESTRING Z (3 3 0,4 3 0,4 4 0,3 3 0)"},
        {"TEXT_BEFUND", "B 7_GRUBE (MODERN)", "POINT Z (3 3 0)"},
        {"GRABUNG SÜD_MAßNAHME", "", "POINT Z (5.5 6.25 0)"},
        {"TEXT_MAßNAHME", "GRABUNG SÜD", "POINT Z (5.5 6.25 0)"},
        {"100 3_", "", "POINT Z (7 8 0)"},
        {"TEXT_EINZELFUND", "100 3_", "POINT Z (7 8 0)"},
    };
    ASSERT_EQ(l.features.size(), int(std::size(expected))) << l.raw.toStdString();
    for (int i = 0; i < l.features.size(); ++i) {
        SCOPED_TRACE(i);
        const OgrFeature &f = l.features.at(i);
        EXPECT_EQ(f.values.value(u("Layer")), u(expected[i].layer));
        if (*expected[i].text)
            EXPECT_EQ(f.values.value(u("Text")), u(expected[i].text));
        EXPECT_TRUE(f.geometry.startsWith(u(expected[i].start))) << f.geometry.toStdString();
    }
}

TEST_P(MapDxf, ThreeGeometryDrawingEqualsTheReviewedFile)
{
    // The shape rows stay, but a geometry without coordinates does not reach the drawing, which
    // leaves 1, 3 and 5.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID NOT IN (1, 3, 5)"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    const QString golden = testDataPath() + u("/dxf/map_three_geometries.dxf");
    // With the variable set to 1 the stored file is replaced by the present output before the
    // comparison, so such a run passes whatever was drawn; the changed file has to be read by a
    // person.
    if (qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1)
        writeBytes(golden, readBytes(out()));
    // The comparison by lines comes first for a readable difference; the one by bytes then also
    // covers line ends and encoding.
    EXPECT_EQ(fileLines(out()), fileLines(golden));
    EXPECT_EQ(readBytes(out()), readBytes(golden));
}

TEST_P(MapDxf, SearchResultShownExportsOnlyItsGeometries)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->LayerTimer->stop();
    // The feature outline and the profile line; the layer list is not asked.
    w->foundRs = Navigation::executeSQL(
        u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, tbShapeKoordinaten WHERE "
          "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND tbShapes.ShapeID IN (3, 6) ORDER BY "
          "tbShapes.ShapeID, ShapeKoordNumber"));
    // A leftover filter that would show the profile line alone. The export must not go by it: the
    // feature outline is still drawn, and the filter is empty afterwards.
    w->foundRs.setFilter(u("ShapeArt = 11"));
    w->foundShown = true;
    checkKinds(w, {3});
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    const OgrLayer l = readOgr(ogrinfo, out());
    // The outline and its label. The profile line is part of the search result too, yet adds
    // nothing.
    ASSERT_EQ(l.features.size(), 2) << l.raw.toStdString();
    EXPECT_EQ(l.features.at(0).values.value(u("Layer")), u("B 7_GRUBE MODERN"));
    EXPECT_EQ(l.features.at(1).values.value(u("Layer")), u("TEXT_BEFUND"));
    EXPECT_TRUE(w->foundRs.filter().isEmpty());
}

TEST_P(MapDxf, OnlyTheProfileLineCheckedSavesAnEmptyDrawing)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    checkKinds(w, {11});
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), out() + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"));
    // Finding records is enough to save a file, even if none of them can be drawn: what remains is
    // an empty ENTITIES section and the end mark.
    EXPECT_EQ(fileLines(out()),
              (QStringList{u(" 0"), u("SECTION"), u(" 2"), u("ENTITIES"), u(" 0"), u("ENDSEC"),
                           u(" 0"), u("EOF")}));
}

// A geometry without a name and two points 141 km apart (national grid
// coordinates): the drawing is written, the name's text empty and the
// coordinates as stored, as ezdxf and GDAL read it.
TEST_P(MapDxf, UnnamedGeometriesAndDistantPointsAreWrittenAsStored)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (ogrinfo.isEmpty() || python.isEmpty())
        return;
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    execRaw(u("DELETE FROM tbShapes"));
    named(1, 7, 1, u("Grabung Süd"), {{3500000.125, 5600000.5}});
    named(2, 7, 1, u("x"), {{3600000.25, 5700000.75}});
    // Done in a second step because named() writes a quoted name and so cannot store Null.
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = NULL WHERE ShapeID = 2"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), out() + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"));
    const OgrLayer l = readOgr(ogrinfo, out());
    QStringList geometries;
    for (const OgrFeature &f : l.features)
        geometries << f.geometry;
    // Each position stands twice, once for the point and once for its label. The fractions must
    // survive next to seven digits before the point.
    EXPECT_EQ(geometries, (QStringList{u("POINT Z (3500000.125 5600000.5 0)"),
                                       u("POINT Z (3500000.125 5600000.5 0)"),
                                       u("POINT Z (3600000.25 5700000.75 0)"),
                                       u("POINT Z (3600000.25 5700000.75 0)")}))
        << l.raw.toStdString();
    // ezdxf reads the file as a second program. Its recover mode repairs what it can while
    // loading, so the errors it noted are added to those of the audit; a drawing that merely loads
    // would not show them.
    const QStringList read =
        checkerOutput(python, {u("-c"), u(R"(import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
print("errors", len(auditor.errors) + len(doc.audit().errors))
for e in doc.modelspace():
    p = e.dxf.insert if e.dxftype() == "TEXT" else e.dxf.location
    print(e.dxftype(), e.dxf.layer, round(p.x, 4), round(p.y, 4), e.dxf.text if e.dxftype() == "TEXT" else "")
)"), out()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(read.size(), 5) << read.join(u("\n")).toStdString();
    EXPECT_EQ(read.at(0), u("errors 0"));
    // The blank at the end is the separator that Python's print puts before the empty last
    // argument.
    EXPECT_EQ(read.at(1), u("POINT GRABUNG SÜD_MAßNAHME 3500000.125 5600000.5 "));
    EXPECT_EQ(read.at(2), u("TEXT TEXT_MAßNAHME 3500000.125 5600000.5 GRABUNG SÜD"));
    // Without a name the layer keeps just the underscore and the kind.
    EXPECT_EQ(read.at(3), u("POINT _MAßNAHME 3600000.25 5700000.75 "));
    EXPECT_EQ(read.at(4).trimmed(), u("TEXT TEXT_MAßNAHME 3600000.25 5700000.75"));
}

TEST_P(MapDxf, NothingToExportSaysSoAndWritesNoFile)
{
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The file dialog is answered before the lack of data is reported, so a name has been chosen
    // and still no file may be created.
    script({u("file: ") + out(), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Keine Daten vorhanden!"));
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_P(MapDxf, BatchedLabelTextsEqualTheOneRecordHelpersAcrossBatches)
{
    addLabelOwners();
    QList<qint32> features, finds;
    for (qint32 id = 100; id <= 1299; ++id)
        features << id;
    for (qint32 id = 10; id <= 609; ++id)
        finds << id;
    // An id that does not exist and the fixture's own record join each list, so the lookups also
    // meet a missing owner.
    features << 5000 << 7;
    finds << 5000 << 3;
    MapDxfExport::LabelLookups lookups;
    // Announces the owners so that their texts can be read in batches; the lookups below must then
    // give what the one-record helpers give.
    lookups.expect(features, finds);
    for (qint32 id : features)
        ASSERT_EQ(lookups.bfnKurzansprache(id), mDBHelper::getBfnKurzanspracheText(id)) << id;
    for (qint32 id : finds) {
        ASSERT_EQ(lookups.efundFullNr(id), mDBHelper::getEFundFullNr(id, u(" "))) << id;
        ASSERT_EQ(lookups.efundForm(id), mDBHelper::getEFundFormText(id)) << id;
    }
    const QString quoted = u("Pfosten \"ä\" 'x'");
    EXPECT_EQ(lookups.bfnKurzansprache(1297), quoted);
    EXPECT_EQ(lookups.bfnKurzansprache(1296), u("Grube (modern)"));
    EXPECT_EQ(lookups.bfnKurzansprache(1298), u(""));
    EXPECT_EQ(lookups.efundFullNr(607), u("100 E607"));
    // A group without a number still leaves the separating blank in front, whereas the missing
    // group of 609 makes the whole number empty.
    EXPECT_EQ(lookups.efundFullNr(608), u(" E608"));
    EXPECT_EQ(lookups.efundFullNr(609), u(""));
    EXPECT_EQ(lookups.efundForm(608), quoted);
    EXPECT_EQ(lookups.efundForm(607), u(""));
    // An owner the drawing did not announce is read alone, the same way.
    MapDxfExport::LabelLookups unannounced;
    EXPECT_EQ(unannounced.bfnKurzansprache(1297), quoted);
}

TEST_P(MapDxf, TheDrawingReadsItsLabelsPerBatchOfGeometriesNotPerGeometry)
{
    addLabelOwners();
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    execRaw(u("DELETE FROM tbShapes"));
    // The feature outlines 100 to 1299 and the single-find points 5010 to
    // 5609, each of three vertices, owned by the records of their labels.
    for (const auto &[first, last, kind, offset] :
         {std::tuple{100, 1299, 5, 0}, std::tuple{10, 609, 10, 5000}})
        execRaw(u("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                  "INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ShapeBezeichnung) SELECT %4 + i, 1, i, 1, %3, 0, %5 FROM n")
                    .arg(first)
                    .arg(last)
                    .arg(kind)
                    .arg(offset)
                    .arg(kind == 5 ? u("'B' || i") : u("'E'")));
    // The join without a condition pairs each geometry with k = 1, 2 and 3, which makes three
    // vertices per geometry without a loop in the test.
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) SELECT ShapeID, k.k, ShapeID, k.k, 0 FROM tbShapes, "
              "(SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) k"));
    // Opened before the log starts, so the statement that reads the geometries is not among those
    // counted.
    Recordset rows = Navigation::executeSQL(MapDxfExport::layerStatement(QString()));
    ASSERT_TRUE(rows.isOpen());
    QStringList seen;
    {
        StatementLog log(conn());
        ErrPtnr::Scope scope(u("frmKartierungLayer"),
                             u("Public Sub ExportShapesToDXF(fileName As String)"));
        ASSERT_TRUE(MapDxfExport::writeDrawing(rows, out(), scope, nullptr));
        seen = log.statements;
    }
    // 1200 features in three batches, 600 single finds in two for each of
    // their two texts.
    EXPECT_EQ(seen.size(), 7) << seen.join(u("\n")).toStdString();
    const QStringList labels = groupValues(fileLines(out()), u(" 1"));
    ASSERT_EQ(labels.size(), 1800);
    // The labels come in the order of the geometry ids, so feature 1297 is at index 1197. The
    // single finds follow after 1200 features, which puts 608 at 1200 + 598 = 1798.
    EXPECT_EQ(labels.at(1297 - 100), u("B1297_PFOSTEN \"Ä\" 'X'"));
    EXPECT_EQ(labels.at(1200 + 608 - 10), u(" E608_PFOSTEN \"Ä\" 'X'"));
}

// Instantiates the parameterised suite for the database backends; GoogleTest runs no TEST_P
// without such an instantiation.
SEDIMO_DB_BACKENDS(MapDxf);

} // namespace
