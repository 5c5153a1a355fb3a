// The record geodata export frame on both database kinds: the save dialog
// and names, the steps of each kind, the record queries and the GML files
// as GIS readers see them.
#include "GeodataFixture.h"

#include "core/Navigation_progress.h"
#include "core/db/Recordset.h"
#include "geodata/mExportDB_geodata.h"
#include "core/ErrPtnr.h"
#include "core_ui/OutputRun.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include "core/TextLiterals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The filter starts with AND, so it is no condition on its own and has to follow one that the
// query already has. Callers that build their own filter keep this form.
const QString kAsg1 = QStringLiteral("AND TbAusgrab.AsgID IN ( 1)");

// The fixture runs real exports into the output folder and judges them by the files found there
// and by the dialogs recorded since a mark. Dialogs are answered from a script queued beforehand,
// so a test has to queue its answers in the order in which the dialogs open.
class GeodataExport : public GeodataFixture
{
protected:
    // The export under a given name, its closing message confirmed.
    void exportAs(const QString &kind, const QString &name, const QString &filter = kAsg1)
    {
        // The answer is queued before the call because the message opens inside it. A name is
        // passed along, so no file dialog comes first and a single answer is enough.
        script({u("msgbox: OK")});
        // True means that the export ran to its end, not that it wrote something: it is also
        // expected for a kind without steps and for a run that was stopped.
        EXPECT_TRUE(mExportDB::createGMLQuery(filter, kind, outPath(name), QString()));
    }
    void clearOut()
    {
        // Schemas go too, not just the GML files, so a following case starts from an empty folder.
        for (const QString &f : outFiles())
            QFile::remove(outPath(f));
    }
    static QStringList gmlOnly(const QStringList &files)
    {
        // The pattern is anchored at the end and case-sensitive, so it drops the .xsd files
        // written beside the data and would also drop a name ending in .GML.
        return files.filter(QRegularExpression(u("\\.gml$")));
    }
    // (column 0, ShapeKoordNumber) of every row.
    static QStringList shapeAndVertex(Recordset rs)
    {
        // A query that failed gives a closed record set and so an empty list, which shows up as a
        // plain mismatch with the expected rows. Shape 7 with vertex number 10 becomes "7:10".
        QStringList out;
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + u(":") + rs.field(u("ShapeKoordNumber")).toString();
        return out;
    }
    static QStringList column(Recordset rs, const char *name)
    {
        // The queries deliver a row per vertex, so a record's text repeats for as many rows as its
        // shapes have vertices.
        QStringList out;
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            out << rs.field(u(name)).toString();
        // The first occurrence of each text stays in place, so the expected lists also fix the
        // order in which the records first appear.
        out.removeDuplicates();
        return out;
    }
};

TEST_P(GeodataExport, ANameIsGivenTheExtensionUnlessItEndsWithItInAnyCase)
{
    // An ending other than .gml counts as part of the name, so "plan.txt" keeps its .txt before
    // the suffix. "PLAN.GML" loses its ending despite the capitals and gets a lower-case one after
    // the suffix.
    const struct
    {
        const char *typed, *file;
    } cases[] = {{"plan", "plan_Poly.gml"},
                 {"plan.txt", "plan.txt_Poly.gml"},
                 {"PLAN.GML", "PLAN_Poly.gml"}};
    for (const auto &c : cases) {
        // The comparison below expects exactly one file, so the file of the case before has to go
        // first.
        clearOut();
        // The file dialog opens before the closing message, and the answers are queued in that
        // order.
        script({u("file: ") + outPath(u(c.typed)), u("msgbox: OK")});
        // The empty third argument makes the export ask for the name. The kind "Schnitt" writes a
        // single GML file, which keeps the expectation to one name per case.
        EXPECT_TRUE(mExportDB::createGMLQuery(kAsg1, u("Schnitt"), QString(), QString()));
        EXPECT_EQ(gmlOnly(outFiles()), QStringList{u(c.file)}) << c.typed;
    }
    // The first recorded dialog is the file dialog of the "plan" case. The later cases are not
    // checked for title, filter or folder.
    const QJsonObject dialog = dialogs().transcript().first();
    EXPECT_EQ(dialog.value(u("title")).toString(), u("Geben Sie bitte den Namen der Datei an."));
    EXPECT_EQ(dialog.value(u("filter")).toString(), u("gml-Datei (*.gml)"));
    // The dialog starts in the data folder.
    EXPECT_EQ(QDir(dialog.value(u("text")).toString()).canonicalPath(),
              QDir(dataDir()).canonicalPath());
}

TEST_P(GeodataExport, CancellingOrAnEmptyNameWritesNothingAndSaysNothing)
{
    // The scripted dialog answers "" for both a cancel and an empty name.
    const int m = mark();
    script({u("file: ")});
    // False tells the caller that no export took place, unlike an export that ran and found
    // nothing to write.
    EXPECT_FALSE(mExportDB::createGMLQuery(kAsg1, u("All"), QString(), QString()));
    // The file dialog stays the sole dialog: the closing message belongs to exports that got a
    // name.
    EXPECT_EQ(kindsSince(m), QStringList{u("file")});
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(GeodataExport, AnExportStartedDuringAnotherOutputIsRefused)
{
    // The scope is declared before the run that uses it, so it is destroyed after it.
    ErrPtnr::Scope scope(u("Test"), u("Sub AnotherOutput()"));
    // The pointer has to stay in scope until the export below has returned, because the run it
    // holds is the output that is already under way.
    const std::unique_ptr<OutputRun> other = OutputRun::start(scope);
    ASSERT_NE(other, nullptr);
    script({u("msgbox: OK")});
    const int m = mark();
    // A name is given, so a dialog that appears is the refusal and not the question for a file.
    EXPECT_FALSE(mExportDB::createGMLQuery(kAsg1, u("All"), outPath(u("G.gml")), QString()));
    EXPECT_TRUE(textsSince(m).join(u("|")).contains(u("Es läuft bereits eine Ausgabe")));
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(GeodataExport, AFilterThatIsNoSqlIsReportedByTheQueryAndTheWriterAndNoFileIsLeft)
{
    // An old file under the very name the step would write shows that a failed step neither
    // empties nor removes it.
    writeBytes(outPath(u("G_Poly.gml")), "old");
    const int m = mark();
    // The SQL layer's dialog, left; the writer's own error, left; the end.
    script({u("error: 2"), u("error: 2"), u("msgbox: OK")});
    // The export still returns true: a failing step is reported where it happens, and the closing
    // message follows as usual.
    EXPECT_TRUE(mExportDB::createGMLQuery(u("AND tbSchnitt.NoSuchColumn = 1"), u("Schnitt"),
                                          outPath(u("G.gml")), QString()));
    EXPECT_EQ(kindsSince(m), (QStringList{u("error"), u("error"), u("msgbox")}));
    // Index 1 is the second dialog, the writer's own error. Were it missing, value would give an
    // empty string and the check would fail without reading past the end.
    EXPECT_TRUE(textsSince(m).value(1).startsWith(u("91 "))) << textsSince(m).value(1).toStdString();
    EXPECT_EQ(readBytes(outPath(u("G_Poly.gml"))), QByteArray("old"));
}

TEST_P(GeodataExport, EachKindRunsItsStepsIntoFilesOfItsSuffixes)
{
    // The lists stand in the order in which the folder is read, not in the order of the steps.
    // "All" puts a layer name before the suffix, G_Zone_Poly.gml beside G_Planum_Poly.gml, since
    // its steps would otherwise write to the same file. The kind is compared with its case: "asg"
    // runs no step, yet the export ends normally.
    const struct
    {
        const char *kind;
        QStringList files;
    } cases[] = {
        {"Asg", {u("G_Points.gml"), u("G_Poly.gml")}},
        {"Schnitt", {u("G_Poly.gml")}},
        {"Planum", {u("G_Poly.gml")}},
        {"Profil", {u("G_Line.gml")}},
        {"Bfn", {u("G_Line.gml"), u("G_Points.gml"), u("G_Poly.gml")}},
        {"Fnd", {u("G_Points.gml")}},
        {"EFnd", {u("G_Points.gml")}},
        {"All",
         {u("G_Feature_Line.gml"), u("G_Feature_Points.gml"), u("G_Feature_Poly.gml"),
          u("G_FindingGroup_Points.gml"), u("G_Finding_Points.gml"), u("G_Planum_Poly.gml"),
          u("G_Profil_Line.gml"), u("G_Site_Points.gml"), u("G_Site_Poly.gml"),
          u("G_Zone_Poly.gml")}},
        {"asg", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        clearOut();
        // The mark is set anew for each case, so the single text expected below also proves that
        // no step reported an error.
        const int m = mark();
        exportAs(u(c.kind), u("G.gml"));
        EXPECT_EQ(gmlOnly(outFiles()), c.files) << c.kind;
        EXPECT_EQ(textsSince(m), QStringList{u("Der Export wurde beendet.")}) << c.kind;
    }
}

TEST_P(GeodataExport, AllOverOnlyTrenchOutlinesAndFeaturePointsLeavesTwoFiles)
{
    // The shapes of the fixture are cleared so that just two of the layers have rows. The second
    // argument is the shape's art: 3 leads to the Zone polygons and 8 to the Feature points. The
    // other steps of "All" find no rows and leave no file.
    clearShapes();
    addShape(3, 3, 1, 11, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    addShape(9, 8, 1, 31, {{16, 16, 0}});
    exportAs(u("All"), u("Grabung.gml"));
    EXPECT_EQ(gmlOnly(outFiles()),
              (QStringList{u("Grabung_Feature_Points.gml"), u("Grabung_Zone_Poly.gml")}));
}

TEST_P(GeodataExport, TheSearchsSecondCallWritesTheSelectedFiles)
{
    // The suffix is set after the whole given name, so "_selected" stays in front of "_Poly". The
    // filter's subquery shows that a search's selection can be passed in place of a list of
    // excavations.
    exportAs(u("Bfn"), u("Treffer_selected.gml"),
             u(" AND tbBefund.BfnID IN (SELECT BfnID FROM tbBefund WHERE BfnNr = '17')"));
    EXPECT_EQ(gmlOnly(outFiles()),
              (QStringList{u("Treffer_selected_Line.gml"), u("Treffer_selected_Points.gml"),
                           u("Treffer_selected_Poly.gml")}));
}

TEST_P(GeodataExport, AStopLetThroughBeforeAStepEndsTheExportWithItsMessage)
{
    // The stop button's click waits in the event queue until the export lets
    // events through before its first step.
    QTimer::singleShot(0, [] { Navigation::setStopAusgabe(true); });
    // The flag is still unset here, as the timer needs the event loop to run. A stop is no
    // failure: the export returns true and gives its usual message.
    const int m = mark();
    exportAs(u("All"), u("S.gml"));
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_EQ(textsSince(m), QStringList{u("Der Export wurde beendet.")});
}

TEST_P(GeodataExport, VerticesComeContiguousInOrderOuterContourFirst)
{
    // The writer starts a new shape whenever the shape id changes from one row to the next, so
    // rows of two shapes that alternate would tear both contours apart. Vertices follow their
    // number, which may have gaps, as 10, 20, 30 in shape 7.
    EXPECT_EQ(shapeAndVertex(mExportDB::getGMLBfnRS(kAsg1, 5, QString(), QString())),
              (QStringList{u("7:10"), u("7:20"), u("7:30"), u("8:1"), u("8:2"), u("8:3"), u("10:1"),
                           u("10:2"), u("10:3")}));
    // The fourth argument is a further condition, again starting with AND. It leaves shape 8, the
    // contour of type 5 among these three.
    EXPECT_EQ(shapeAndVertex(mExportDB::getGMLBfnRS(kAsg1, 5, QString(),
                                                    u(" AND shapeTyp = 5 "))),
              (QStringList{u("8:1"), u("8:2"), u("8:3")}));
}

TEST_P(GeodataExport, EveryQueryDeliversItsNamesDatingsAndDescriptions)
{
    // The condition holds for both excavations, so the lists below mix their records unless kAsg1
    // is used.
    const QString all = u("AND tbAusgrab.AsgID <> 0 ");
    EXPECT_EQ(column(mExportDB::getGMLAsgRS(all, 2), "description"), QStringList{u("Flächengrabung")});
    // The second argument is the shape's art, with the same numbers from which the writer derives
    // the feature name, such as 3 for the trenches.
    EXPECT_EQ(column(mExportDB::getGMLSchRS(all, 3), "name"),
              (QStringList{u("1"), u("12a3"), u("A")}));
    EXPECT_EQ(column(mExportDB::getGMLSchRS(all, 3), "site"),
              (QStringList{u("Grabung Süd"), u("Ärchen")}));
    EXPECT_EQ(column(mExportDB::getGMLSchRS(kAsg1, 3), "epsg"), QStringList{u("31467")});
    // Names below a trench are joined from the trench and their own number, so "1-1" is planum 1
    // in trench 1.
    EXPECT_EQ(column(mExportDB::getGMLFlRS(all, 4), "name"), QStringList{u("1-1")});
    EXPECT_EQ(column(mExportDB::getGMLPRRS(all, 11), "name"), QStringList{u("1-P1")});
    EXPECT_EQ(column(mExportDB::getGMLBfnRS(all, 5, QString(), QString()), "name"),
              (QStringList{u("17"), u("18")}));
    EXPECT_EQ(column(mExportDB::getGMLBfnRS(all, 8, QString(), QString()), "dating"),
              QStringList{u("Römisch")});
    // A range of datings is joined with " - " from its two lookup texts, and the description of a
    // single find is put together in the same way.
    EXPECT_EQ(column(mExportDB::getGMLFndRS(all, 9, QString()), "dating"),
              QStringList{u("Latène - Römisch")});
    EXPECT_EQ(column(mExportDB::getGMLEFndRS(all, 10, QString()), "name"),
              QStringList{u("4711-2")});
    EXPECT_EQ(column(mExportDB::getGMLEFndRS(all, 10, QString()), "description"),
              QStringList{u("Keramik - Randscherbe")});
    EXPECT_EQ(column(mExportDB::getGMLEFndRS(all, 10, QString()), "uuid"),
              QStringList{u("{F0000000-0000-0000-0000-000000000051}")});
}

TEST_P(GeodataExport, ANullPartOfAJoinedNameLeavesItsSeparator)
{
    // Joined in plain SQL, a null part could make the whole name null, and the writer refuses a
    // null name. The null counts as empty text instead, so trench 1 gives "1-".
    execRaw(u("UPDATE tbFlaeche SET FlaecheNr = NULL WHERE FlaecheID = 21"));
    EXPECT_EQ(column(mExportDB::getGMLFlRS(kAsg1, 4), "name"), QStringList{u("1-")});
}

TEST_P(GeodataExport, TheFiltersKeepTheirExcavations)
{
    // The list with both ids adds "A" to the trenches, and the id 2 alone leaves just "A", so the
    // filter reaches the query in both forms.
    EXPECT_EQ(column(mExportDB::getGMLSchRS(u("AND TbAusgrab.AsgID IN ( 1, 2)"), 3), "name"),
              (QStringList{u("1"), u("12a3"), u("A")}));
    EXPECT_EQ(column(mExportDB::getGMLSchRS(u("AND TbAusgrab.AsgID IN ( 2)"), 3), "name"),
              QStringList{u("A")});
}

TEST_P(GeodataExport, TheBfnFilesEqualTheGoldenFiles)
{
    // The given name has to be Bfn.gml, because the suffixed names built from it are also the
    // names of the golden files.
    exportAs(u("Bfn"), u("Bfn.gml"));
    for (const char *name :
         {"Bfn_Poly.gml", "Bfn_Poly.xsd", "Bfn_Line.gml", "Bfn_Line.xsd", "Bfn_Points.gml",
          "Bfn_Points.xsd"}) {
        const QByteArray golden = readBytes(testDataPath("/gml/") + u(name));
        // An empty golden file would equal an empty output, so the comparison is made only once
        // there is something to compare with.
        ASSERT_FALSE(golden.isEmpty()) << name;
        EXPECT_EQ(readBytes(outPath(u(name))), golden) << name;
    }
}

// The reader a GIS user opens the files with: every "All" file names its
// feature as the layer, with its geometry, count and coordinate system.
TEST_P(GeodataExport, GisReadersReadEveryAllFileWithItsSchema)
{
    // Both tools are looked up before the export. With no path for one of them the test ends there
    // and checks nothing.
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    exportAs(u("All"), u("Grabung.gml"));
    const struct
    {
        // The count is that of the features, not of shapes or vertices: the two trenches of
        // excavation 1 make two features in the Zone file.
        const char *file, *layer, *geometry;
        int count;
    } cases[] = {
        {"Grabung_Site_Poly.gml", "siteObjPoly", "3D Multi Surface", 1},
        {"Grabung_Site_Points.gml", "siteObjPoint", "3D Multi Point", 1},
        {"Grabung_Zone_Poly.gml", "zoneObjPoly", "3D Multi Surface", 2},
        {"Grabung_Planum_Poly.gml", "planumObjPoly", "3D Multi Surface", 1},
        {"Grabung_Profil_Line.gml", "profileObjLine", "3D Multi Line String", 1},
        // Feature 18, whose dating names no lookup row, beside 17.
        {"Grabung_Feature_Poly.gml", "featureObjPoly", "3D Multi Surface", 2},
        {"Grabung_Feature_Line.gml", "featureObjLine", "3D Multi Line String", 1},
        {"Grabung_Feature_Points.gml", "featureObjPoint", "3D Multi Point", 1},
        {"Grabung_FindingGroup_Points.gml", "findingGroupObjPoint", "3D Multi Point", 1},
        {"Grabung_Finding_Points.gml", "findingObjPoint", "3D Multi Point", 1},
    };
    for (const auto &c : cases) {
        const QString path = outPath(u(c.file));
        // The schema has the name of its GML file with the four characters ".gml" exchanged for
        // ".xsd".
        const QString xsd = path.left(path.size() - 4) + u(".xsd");
        for (const QString &file : {path, xsd}) {
            QProcess lint;
            // With --noout xmllint prints errors alone. This proves both files well-formed; it
            // does not validate the data against the schema.
            lint.start(xmllint, {u("--noout"), file});
            ASSERT_TRUE(lint.waitForFinished(30000));
            EXPECT_EQ(lint.exitCode(), 0) << file.toStdString()
                                          << lint.readAllStandardError().toStdString();
        }
        // Comparing local names spares the XPath a binding for the gml prefix. The count comes
        // from the raw XML, so it does not depend on how the GIS reader understands the file.
        EXPECT_EQ(checkerOutput(xmllint, {u("--xpath"),
                                          u("count(//*[local-name()=\"featureMember\"])"), path})
                      .trimmed(),
                  QString::number(c.count))
            << c.file;
        // The summary of all layers is enough, without the features. WRITE_GFS=NO keeps the reader
        // from leaving a file of its own beside the export, and FORCE_SRS_DETECTION makes it look
        // for the coordinate system in the geometries.
        const QString info =
            checkerOutput(ogrinfo, {u("-ro"), u("-al"), u("-so"), u("-oo"),
                                    u("FORCE_SRS_DETECTION=YES"), u("-oo"), u("WRITE_GFS=NO"),
                                    path});
        EXPECT_TRUE(info.contains(u("Layer name: ") + u(c.layer) + u("\n"))) << c.file << info.toStdString();
        EXPECT_TRUE(info.contains(u("Geometry: ") + u(c.geometry) + u("\n"))) << c.file << info.toStdString();
        // The line end belongs to the search text: without it a count of 1 would also be found in
        // 10.
        EXPECT_TRUE(info.contains(u("Feature Count: ") + QString::number(c.count) + u("\n")))
            << c.file << info.toStdString();
        // The number has to stand in an EPSG identifier, so a 31467 elsewhere in the output does
        // not count.
        EXPECT_TRUE(info.contains(u("\"EPSG\",31467]]")) || info.contains(u("ID[\"EPSG\",31467]")))
            << c.file << info.toStdString();
    }
}

// After an exchange with an installation of other master data the records
// name lookup rows this one lacks: each is still in its file, with the
// lookup's text empty, as a GIS reader opens it.
TEST_P(GeodataExport, ARecordNamingMissingLookupRowsIsWrittenWithTheirTextsEmpty)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The lookups are broken before the export, so that its queries meet the gaps.
    nameMissingLookups();
    const int m = mark();
    exportAs(u("All"), u("Grabung.gml"));
    // A single text means that no step stopped with an error over a missing lookup row.
    EXPECT_EQ(textsSince(m), QStringList{u("Der Export wurde beendet.")});
    // A joined text keeps its separator when a part is missing: the dating of 4711, otherwise
    // "Latène - Römisch", becomes " - Römisch", and the description of 4711-2 loses both parts and
    // becomes " - ". The last number is again the count of features, so a record dropped by its
    // join would show.
    expectKeptRecords(ogrinfo,
                      {{"Grabung_Site_Poly.gml", "Grabung Süd", "", "-", 1},
                       {"Grabung_Site_Points.gml", "Grabung Süd", "", "-", 1},
                       {"Grabung_Feature_Poly.gml", "18", "Grube", "", 2},
                       {"Grabung_FindingGroup_Points.gml", "4711", "Scherben", " - Römisch", 1},
                       {"Grabung_Finding_Points.gml", "4711-2", " - ", "", 1}},
                      u("description"), {u("FORCE_SRS_DETECTION=YES"), u("WRITE_GFS=NO")});
}

// The tests above are parameterised and run only through this instantiation, once for each
// database kind.
SEDIMO_DB_BACKENDS(GeodataExport);

} // namespace
