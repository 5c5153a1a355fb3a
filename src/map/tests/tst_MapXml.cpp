// The scan-project XML of the map's feature outlines, checked line by line
// and read by xmllint, the XML reader a user would check it with.

#include "tst_MapWindow.h"

#include "core/db/Navigation_sql.h"
#include "map/MapXmlExport.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/OutsideChecker.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>

namespace {

// The expected text is put together from the inside out: point into roi, roi into label, label
// into file. Comparing it as one string also covers the indentation, the CRLF line ends and the
// order of the elements.
class MapXml : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A skip or fatal failure in the base class returns only from its own SetUp, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmAusgabeStop::install();
        m_locale = QLocale();
        // A decimal comma in the system's format must not reach the file.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
        // U+0001 is not allowed in XML 1.0. Feature 9 is stored with one in its number to show
        // that the export drops it: 'B', U+0001 and ' 9' must come out as "B 9". PostgreSQL calls
        // the function CHR.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (7, 'B 7', 1), (9, "
                  "'B' || CHAR(1) || ' 9', 1)")
                    .replace(u("CHAR(1)"), isPostgres() ? u("CHR(1)") : u("CHAR(1)")));
        // The ids are out of step with the owners: 3 and 8 belong to feature 7, 5 to feature 9 and
        // 6 to 99. Taken by id alone, feature 7 would be split by the others; the export of the
        // whole map must bring 3 and 8 together.
        addShape(3, 5, 7, {{12.25, 0}, {-0.5, 100}, {3, 3}});
        addShape(8, 5, 7, {{1, 1}});
        addShape(5, 5, 9, {{2, 2}});
        addShape(6, 5, 99, {{4, 4}}); // no feature of that id
        addShape(4, 4, 7, {{9, 9}});  // an area outline: not a feature outline
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        MapWindowTest::TearDown();
    }
    QString out() const { return dataPath(u("karte.xml")); }
    // The coordinates are passed as text so that the exact notation is fixed: 12.25 with a point
    // and 3 without decimals, although addShape inserts 12.250 and 3.000.
    static QString point(int n, const char *x, const char *y)
    {
        return u("            <Point3D number=\"%1\">\r\n"
                 "                <X>%2</X>\r\n"
                 "                <Y>%3</Y>\r\n"
                 "                <Z>0</Z>\r\n"
                 "            </Point3D>\r\n")
            .arg(n)
            .arg(u(x), u(y));
    }
    static QString roi(int number, const QString &points)
    {
        return u("        <ROI number=\"%1\">\r\n"
                 "            <Scan sid=\"0\"/>\r\n")
                   .arg(number) +
               points + u("        </ROI>\r\n");
    }
    // The owner's id fills both the attribute and the ID element. The name is empty where no
    // feature has that id, as for 99.
    static QString label(int lid, const char *name, const QString &rois)
    {
        return u("    <Label lid=\"%1\">\r\n"
                 "        <ID>%1</ID>\r\n")
                   .arg(lid) +
               u("        <Name>%1</Name>\r\n").arg(u(name)) +
               rois + u("    </Label>\r\n");
    }
    // No line break follows the closing Project tag.
    static QString file(const QString &labels)
    {
        return u("<?xml version='1.0' encoding='UTF-8'?>\r\n"
                 "<Project name=\"testProject\">\r\n"
                 "    <ProjectDir>c:/somepath/projects/</ProjectDir>\r\n"
                 "    <ScanDir>c:/somepath/scans/</ScanDir>\r\n") +
               labels + u("</Project>");
    }
    // The answers are queued before the click that asks for them: first the file name, then No to
    // the question whether to open the file.
    void save(frmKartierungLayer *w)
    {
        script({u("file: ") + out(), u("msgbox: Nein")});
        w->btnBildSpeichern->click();
        flush();
    }
    // Checks nothing if outsideChecker finds no xmllint. With --noout the document is not printed
    // back, and exit code 0 means it was parsed without error.
    void expectWellFormed()
    {
        const QString xmllint = outsideChecker(u("xmllint"));
        if (xmllint.isEmpty())
            return;
        QProcess p;
        p.start(xmllint, {u("--noout"), out()});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // TearDown also runs after a SetUp that returned early. This then still holds the default
    // locale from the fixture's construction, so setting it back changes nothing.
    QLocale m_locale;
};

TEST_P(MapXml, WholeMapGivesOneLabelPerFeatureAndOneRoiPerOutline)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    save(w);
    EXPECT_EQ(lastDialogText(), out() + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"));
    const QString expected = file(
        label(7, "B 7",
              roi(3, point(1, "12.25", "0") + point(2, "-0.5", "100") + point(3, "3", "3")) +
                  roi(8, point(1, "1", "1"))) +
        // The control character of the number is left out.
        label(9, "B 9", roi(5, point(1, "2", "2"))) + label(99, "", roi(6, point(1, "4", "4"))));
    EXPECT_EQ(QString::fromUtf8(readBytes(out())), expected) << readBytes(out()).toStdString();
    expectWellFormed();
}

// Labels follow the order of the rows here and are not gathered per feature. The rows come as 3,
// 4, 5, 8; 4 drops out for its kind, which leaves the owners 7, 9, 7, so feature 7 opens a second
// label.
TEST_P(MapXml, SearchResultGetsALabelEachTimeAFeatureComesBack)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->foundRs = Navigation::executeSQL(
        u("SELECT tbShapes.ShapeID, tbShapes.ShapeArt, tbShapes.ShapeBezID, "
          "tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY, "
          "tbShapeKoordinaten.ShapeKoordZ FROM tbShapes, tbShapeKoordinaten WHERE "
          "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND tbShapes.ShapeID IN (3, 4, 5, 8) "
          "ORDER BY CASE tbShapes.ShapeID WHEN 3 THEN 1 WHEN 4 THEN 2 WHEN 5 THEN 3 ELSE 4 END, "
          "ShapeKoordNumber"));
    w->foundShown = true;
    save(w);
    const QString expected = file(
        label(7, "B 7",
              roi(3, point(1, "12.25", "0") + point(2, "-0.5", "100") + point(3, "3", "3"))) +
        label(9, "B 9", roi(5, point(1, "2", "2"))) + label(7, "B 7", roi(8, point(1, "1", "1"))));
    EXPECT_EQ(QString::fromUtf8(readBytes(out())), expected);
    // The result rows show only feature outlines until the map draws them again.
    EXPECT_EQ(w->foundRs.filter(), u("ShapeArt = 5"));
    expectWellFormed();
}

TEST_P(MapXml, NoFeatureOutlineSaysSoAndWritesNoFile)
{
    // Shape 4, of kind 4, stays in the table. The message must therefore come from the lack of
    // kind 5 outlines, not from an empty map.
    execRaw(u("DELETE FROM tbShapes WHERE ShapeArt = 5"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    script({u("file: ") + out(), u("msgbox: OK")});
    w->btnBildSpeichern->click();
    flush();
    EXPECT_EQ(lastDialogText(), u("Keine Daten vorhanden!"));
    EXPECT_FALSE(QFile::exists(out()));
}

SEDIMO_DB_BACKENDS(MapXml);

} // namespace
