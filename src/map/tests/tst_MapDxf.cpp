// The module's DXF output routines and the map window's layered DXF
// drawing, read back line by line and by GDAL's ogrinfo as a CAD user's
// program opens it.

#include "geodata/tests/ShapefileReadBack.h"
#include "tst_MapWindow.h"

#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "map/MapDxfExport.h"
#include "map/mHelpPic_dxf.h"
#include "reports/frmAusgabeStop.h"

#include <QFile>
#include <QPushButton>

namespace {

using MapTests::OgrFeature;
using MapTests::OgrLayer;
using MapTests::readOgr;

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
    for (int i = 0; i + 1 < lines.size(); i += 2)
        if (lines.at(i) == group)
            values << lines.at(i + 1);
    return values;
}

class DxfRoutines : public SedimoTest
{
protected:
    void TearDown() override
    {
        mHelpPic::discardDxf();
        SedimoTest::TearDown();
    }
    QString file(const char *name) const { return dataPath(QString::fromLatin1(name)); }
};

TEST_F(DxfRoutines, PolylinesCloseByRepeatingTheFirstVertex)
{
    struct Case
    {
        int vertices;
        bool closed;
        int written;
        bool flag;
    };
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
        EXPECT_EQ(xs.last(), c.closed ? QStringLiteral("10") : QString::number(9 + c.vertices));
        EXPECT_EQ(groupValues(lines, QStringLiteral("70")),
                  c.flag ? QStringList{QStringLiteral("1")} : QStringList());
        EXPECT_EQ(groupValues(lines, QStringLiteral("62")).value(0), QStringLiteral("5"));
        EXPECT_TRUE(groupValues(lines, QStringLiteral("30")).contains(QStringLiteral("0.5")));
    }
}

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
    EXPECT_EQ(layers.last(), QStringLiteral("TEXT_MAßNAHME"));
    EXPECT_EQ(groupValues(lines, QStringLiteral(" 1")),
              QStringList{QStringLiteral("GRUBE. MODERN, MAß")});
    EXPECT_EQ(groupValues(lines, QStringLiteral(" 40")), QStringList{QStringLiteral("0.1")});
    EXPECT_TRUE(groupValues(lines, QStringLiteral("10")).contains(QStringLiteral("12.1235")));
}

TEST_F(DxfRoutines, RoutinesWithoutAnOpenWriterOrWithShortArraysThrowNine)
{
    const auto number = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const SedimoError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { mHelpPic::closeDxf(); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfPoint(fx(1), fx(1), fx(1), QString(), 1); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfText(QStringLiteral("a"), fx(1), fx(1), fx(1), QString(), 1); }),
              9);
    mHelpPic::openDxf(file("a.dxf"));
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({}, {}, {}, QString(), 1, true); }), 9);
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({fx(1), fx(2)}, {fx(1)}, {fx(1), fx(2)}, QString(), 1, true); }),
              9);
    EXPECT_EQ(number([] { mHelpPic::dxfPolyline({fx(1), fx(2)}, {fx(1), fx(2)}, {fx(1)}, QString(), 1, true); }),
              9);
    // A second open drops the first writer without saving its file.
    mHelpPic::openDxf(file("b.dxf"));
    mHelpPic::closeDxf();
    EXPECT_FALSE(QFile::exists(file("a.dxf")));
    EXPECT_TRUE(QFile::exists(file("b.dxf")));
}

class MapDxf : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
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
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        MapWindowTest::TearDown();
    }
    void named(int id, int art, int bez, const QString &name, const QList<QPointF> &points)
    {
        addShape(id, art, 1, points);
        execRaw(u("UPDATE tbShapes SET ShapeBezID = %1, ShapeBezeichnung = '%2' WHERE ShapeID = %3")
                    .arg(bez)
                    .arg(name)
                    .arg(id));
    }
    QString out() const { return dataPath(u("karte.dxf")); }
};

TEST_P(MapDxf, KindConditionNamesTheCheckedKindsOnlyWhenSomeAreLeftOut)
{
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
    for (int i = 0; i <= w->layerKindLast; ++i)
        w->LVDetail->item(i)->setCheckState(Qt::Checked);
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
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID NOT IN (1, 3, 5)"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    const QString golden = QStringLiteral(SEDIMO_TEST_DATA) + u("/dxf/map_three_geometries.dxf");
    if (qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1)
        writeBytes(golden, readBytes(out()));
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
    w->foundRs.setFilter(u("ShapeArt = 11"));
    w->foundShown = true;
    checkKinds(w, {3});
    script({u("file: ") + out(), u("msgbox: Nein")});
    w->btnBildSpeichern->click();
    flush();
    const OgrLayer l = readOgr(ogrinfo, out());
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
    EXPECT_EQ(fileLines(out()),
              (QStringList{u(" 0"), u("SECTION"), u(" 2"), u("ENTITIES"), u(" 0"), u("ENDSEC"),
                           u(" 0"), u("EOF")}));
}

TEST_P(MapDxf, NothingToExportSaysSoAndWritesNoFile)
{
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + out(), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Keine Daten vorhanden!"));
    EXPECT_FALSE(QFile::exists(out()));
}

SEDIMO_DB_BACKENDS(MapDxf);

} // namespace
