// The record geodata export as one DXF drawing on both database kinds: the
// entities of each shape kind with their layers, texts and colours as a
// CAD user's reader (GDAL's ogrinfo) sees them, the labels, the steps and
// the closing question.
#include "GeodataFixture.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "geodata/mExportDB_dxf.h"
#include "geodata/mExportDB_geodata.h"
#include "geodata/tests/ShapefileReadBack.h"
#include "search/OutputStatements.h"

#include "core/TextLiterals.h"

#include <QFile>

#include <gtest/gtest.h>

namespace DxfExportTests {

using MapTests::OgrFeature;
using MapTests::OgrLayer;
using MapTests::readOgr;

// Spliced into the export's query as it stands, hence the leading AND. It narrows the export to
// excavation 1.
const QString kAsg1 = QStringLiteral("AND TbAusgrab.AsgID IN ( 1)");
// Follows the path of the written file in the closing message, so tests compare with out() +
// kQuestion. The break inside the text is CR LF, and the comparison is exact.
const QString kQuestion = QStringLiteral(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?");

QStringList fileLines(const QString &path)
{
    return MapTests::dxfLines(path);
}

// DXF text runs in pairs, a group code on one line and its value on the next. These four pairs
// open the ENTITIES section, close it and end the file, which is what remains when a step draws
// nothing.
const QStringList kEmptyDrawing{u(" 0"), u("SECTION"), u(" 2"), u("ENTITIES"),
                                u(" 0"), u("ENDSEC"),  u(" 0"), u("EOF")};

// Fixture for the export tests. SetUp names the shapes on top of the records GeodataFixture
// provides. Most tests then go through exportAs, which queues the dialog answer, exports and hands
// back the texts shown, while the drawing itself is read from out(), either as raw lines or
// through ogrinfo.
class DxfExport : public GeodataFixture
{
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally. A return in the base leaves just the base's
        // SetUp, so the state is asked here before the updates below touch the database.
        GeodataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The shapes' names as the record windows give them.
        const struct
        {
            // Names repeat on purpose: shapes 7, 8 and 9 are all "17", being an outline, its inner
            // contour and a feature point. Expected labels throughout the tests build on this
            // table.
            int id;
            const char *name;
        } names[] = {{1, "Grabung Süd"}, {2, "Grabung Süd"}, {3, "1"},     {4, "12a3"},
                     {5, "1-1"},         {6, "1-P1"},        {7, "17"},    {8, "17"},
                     {9, "17"},          {10, "18"},         {11, "4711"}, {12, "4711-2"},
                     {13, "A"}};
        // The name is pasted into the SQL text, and the second arg() runs over the result of the
        // first. A name added to the table must therefore hold neither an apostrophe nor a place
        // marker such as %2.
        for (const auto &n : names)
            execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = '%1' WHERE ShapeID = %2")
                        .arg(QString::fromUtf8(n.name))
                        .arg(n.id));
    }
    // Replaces the term that one test sets for "Fläche" and reloads the convention, so that
    // "Fläche (alt)" does not carry over into the layer names of the next test. GoogleTest calls
    // this even after a SetUp that failed.
    void TearDown() override
    {
        Module1::Write_INI(u("NameConvention"), u("Fläche"), QString());
        Module1::loadNameConvention();
        GeodataFixture::TearDown();
    }
    QString out(const char *name = "Grabung.dxf") const { return outPath(u(name)); }
    // The export under the name, its question answered No; the texts shown.
    QStringList exportAs(const QString &kind, const QString &filter = kAsg1)
    {
        // The mark is taken before the export so that textsSince() returns the texts of this call
        // alone, also when a test exports several times in a loop. The answer has to be queued
        // before the call, because the question comes up while createDXFQuery runs.
        const int m = mark();
        script({u("msgbox: Nein")});
        EXPECT_TRUE(mExportDB::createDXFQuery(filter, kind, out(), QString()));
        return textsSince(m);
    }
};

// Calls dxfShapeEntities directly, without a drawing. Kind 5 is the one whose result turns on the
// type: type 1 is a closed outline with a text, while types 5 and 0 stay open and have neither
// text nor text layer. Kind 6 yields no entity and empty names.
TEST_P(DxfExport, EachShapeKindHasItsEntityLayerClosingAndText)
{
    const struct
    {
        qint16 art;
        qint32 typ;
        mExportDB::DxfShapeEntities::Entity entity;
        bool closed;
        const char *layer, *textLayer, *text;
    } cases[] = {
        {2, 0, mExportDB::DxfShapeEntities::Polyline, true, "Ausgrabung", "Text_Ausgrabung", "L_t"},
        {3, 5, mExportDB::DxfShapeEntities::Polyline, true, "Schnitt", "Text_Schnitt", "L_t"},
        {4, 0, mExportDB::DxfShapeEntities::Polyline, true, "Fläche", "Text_Fläche", "L_t"},
        {11, 1, mExportDB::DxfShapeEntities::Polyline, false, "Profil", "Text_Profil", "L_t"},
        {5, 1, mExportDB::DxfShapeEntities::Polyline, true, "La_t", "Text_Befund", "L/(a)_t_D"},
        {5, 5, mExportDB::DxfShapeEntities::Polyline, false, "La_t", "", ""},
        {5, 0, mExportDB::DxfShapeEntities::Polyline, false, "La_t", "", ""},
        {7, 1, mExportDB::DxfShapeEntities::Point, false, "Ausgrabung", "Text_Ausgrabung", "L_t"},
        {8, 1, mExportDB::DxfShapeEntities::Point, false, "Befund", "Text_Befund", "L/(a)_t_D"},
        {9, 1, mExportDB::DxfShapeEntities::Point, false, "Fundnummer", "Text_Fundnummer", "L_t"},
        {10, 1, mExportDB::DxfShapeEntities::Point, false, "Einzelfund", "Text_Einzelfund",
         "L/(a)_t_D"},
        {6, 1, mExportDB::DxfShapeEntities::None, false, "", "", ""},
    };
    for (const auto &c : cases) {
        // Joins both numbers into one for the failure message: kind 5 with type 1 shows as 51,
        // kind 11 with type 1 as 111.
        SCOPED_TRACE(c.art * 10 + c.typ);
        // These kinds get a label with a slash and parentheses and are expected to append the last
        // argument to their text. For kind 5, "L/(a)_t" with "D" gives the text "L/(a)_t_D" but
        // the layer "La_t": the characters are dropped for the layer and kept in the text. The
        // other kinds are passed "D" too, and their text stays "L_t".
        const bool described = c.art == 5 || c.art == 8 || c.art == 10;
        const mExportDB::DxfShapeEntities e = mExportDB::dxfShapeEntities(
            c.art, c.typ, described ? u("L/(a)_t") : u("L_t"), u("D"));
        EXPECT_EQ(e.entity, c.entity);
        EXPECT_EQ(e.closed, c.closed);
        EXPECT_EQ(e.layer, u(c.layer));
        EXPECT_EQ(e.textLayer, u(c.textLayer));
        EXPECT_EQ(e.text, u(c.text));
    }
}

// The whole drawing as a CAD user's reader opens it: every entity with its
// layer, text, geometry and colour, in step order.
TEST_P(DxfExport, AllDrawsEveryStepOnTheLayersOfTheConfiguredTerms)
{
    // Without a path to the tool the test ends here, before it changes the settings or the
    // records.
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The changed term has to show up in the layer names: "Fläche (alt)" arrives as "FLÄCHE ALT"
    // and "TEXT_FLÄCHE ALT", without parentheses and in capitals. The reload on the next line
    // belongs to the write.
    Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Fläche (alt)"));
    Module1::loadNameConvention();
    // An ordinate with six decimals shows the rounding: 3500000.123456 must arrive as
    // 3500000.1235, both in the outline and in the text placed at its first vertex.
    execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordX = 3500000.123456 WHERE ShapeID = 1 AND "
              "ShapeKoordNumber = 1"));
    const QStringList texts = exportAs(u("All"));
    EXPECT_EQ(texts, QStringList{out() + kQuestion});
    // The closing question is the last dialog of the export, so the end of the transcript holds
    // its icon and its buttons.
    const QJsonObject question = dialogs().transcript().last();
    EXPECT_EQ(question.value(u("icon")).toString(), u("question"));
    EXPECT_EQ(question.value(u("buttons")).toArray().size(), 2);

    const OgrLayer l = readOgr(ogrinfo, out());
    const struct
    {
        // An empty text or colour means that the value is not checked, not that it must be empty.
        // The geometry is always compared. A closed outline comes back as a line string ending on
        // its first vertex, and for "12A3_" that vertex is expected twice at the end. Each text
        // sits at the first vertex of the entity before it.
        const char *layer, *text, *geometry, *colour;
    } expected[] = {
        // GDAL writes a whole ordinate beside a fraction with ".0".
        {"AUSGRABUNG", "",
         "LINESTRING Z (3500000.1235 5600000.0 100,3500010 5600000 100,3500010 5600010 100,"
         "3500000.1235 5600000.0 100)",
         "#ffff00"},
        {"TEXT_AUSGRABUNG", "GRABUNG SÜD_", "POINT Z (3500000.1235 5600000.0 100)", "#ffff00"},
        {"AUSGRABUNG", "", "POINT Z (3500005 5600005 101)", ""},
        {"TEXT_AUSGRABUNG", "GRABUNG SÜD_", "POINT Z (3500005 5600005 101)", ""},
        {"SCHNITT", "", "LINESTRING Z (0 0 0,4 0 0,4 4 0,0 0 0)", "#00ff00"},
        {"TEXT_SCHNITT", "1_", "POINT Z (0 0 0)", "#00ff00"},
        {"SCHNITT", "", "LINESTRING Z (10 10 0,14 10 0,14 14 0,10 10 0,10 10 0)", ""},
        {"TEXT_SCHNITT", "12A3_", "POINT Z (10 10 0)", ""},
        {"FLÄCHE ALT", "", "LINESTRING Z (1 1 1,2 1 1,2 2 1,1 1 1)", "#00ffff"},
        {"TEXT_FLÄCHE ALT", "1-1_", "POINT Z (1 1 1)", "#00ffff"},
        {"PROFIL", "", "LINESTRING Z (1 2 3,4 5 6)", "#ff7f7f"},
        {"TEXT_PROFIL", "1-P1_", "POINT Z (1 2 3)", "#ff7f7f"},
        {"17_GRUBE", "", "LINESTRING Z (12.5 12.0 -0.25,20 12 0,20 20 0,12.5 12.0 -0.25)",
         "#0000ff"},
        {"TEXT_BEFUND", "17_GRUBE_GRUBE", "POINT Z (12.5 12.0 -0.25)", "#0000ff"},
        // The inner contour: open, without text, with its outline's tag.
        {"17_GRUBE", "", "LINESTRING Z (14 14 0,15 15 0,14 15 0)", "#0000ff"},
        // Feature 18, whose dating names no lookup row, without a tag.
        {"18_", "", "LINESTRING Z (30 30 0,31 30 0,31 31 0,30 30 0)", "#0000ff"},
        {"TEXT_BEFUND", "18__GRUBE", "POINT Z (30 30 0)", "#0000ff"},
        {"BEFUND", "", "POINT Z (16 16 0)", ""},
        {"TEXT_BEFUND", "17__GRUBE", "POINT Z (16 16 0)", ""},
        {"FUNDNUMMER", "", "POINT Z (17 17 0.5)", ""},
        {"TEXT_FUNDNUMMER", "4711_FUNDE", "POINT Z (17 17 0.5)", ""},
        {"EINZELFUND", "", "POINT Z (18 18 0.75)", "#ff0000"},
        {"TEXT_EINZELFUND", "4711-2__KERAMIK - RANDSCHERBE", "POINT Z (18 18 0.75)", "#ff0000"},
    };
    // Has to be an ASSERT: the loop below uses the feature's index for the table, and a surplus
    // feature would read past its end. The reader's raw output is printed to show which entity is
    // missing or extra.
    ASSERT_EQ(l.features.size(), int(std::size(expected))) << l.raw.toStdString();
    for (int i = 0; i < l.features.size(); ++i) {
        SCOPED_TRACE(i);
        const OgrFeature &f = l.features.at(i);
        EXPECT_EQ(f.values.value(u("Layer")), u(expected[i].layer));
        // Looks at the first character, so an empty string switches the check off. The colour
        // check below works the same way.
        if (*expected[i].text)
            EXPECT_EQ(f.values.value(u("Text")), u(expected[i].text));
        EXPECT_EQ(f.geometry.toStdString(), expected[i].geometry);
        if (*expected[i].colour)
            EXPECT_TRUE(f.style.contains(u("c:") + u(expected[i].colour)))
                << f.style.toStdString();
    }
    // No finer digit than the fourth reaches the file.
    const QStringList lines = fileLines(out());
    // QStringList::contains compares whole lines, so this asks for a line with exactly these four
    // decimals. The next check searches the joined text for the same ordinate rounded to five.
    EXPECT_TRUE(lines.contains(u("3500000.1235")));
    EXPECT_FALSE(lines.join(u("\n")).contains(u("3500000.12346")));
}

// After an exchange with an installation of other master data the records
// name lookup rows this one lacks: each is still drawn with its label, the
// lookup's text empty, as a CAD user's reader opens the drawing.
TEST_P(DxfExport, ARecordNamingMissingLookupRowsIsDrawnWithTheirTextsEmpty)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Must come before the export, since it makes the records point at lookup rows that do not
    // exist.
    nameMissingLookups();
    EXPECT_EQ(exportAs(u("All")), QStringList{out() + kQuestion});
    const OgrLayer l = readOgr(ogrinfo, out());
    // Each feature becomes one line of layer, text and geometry, as in "18_||LINESTRING Z (30 30
    // 0,...". The check is a search in the joined lines, so an expected entry may stop in the
    // middle of a geometry, and neither the order nor the number of entities matters here.
    QStringList drawn;
    for (const OgrFeature &f : l.features)
        drawn << f.values.value(u("Layer")) + u("|") + f.values.value(u("Text")) + u("|") +
                     f.geometry;
    const QString all = drawn.join(u("\n"));
    // Separators stay where a lookup is empty. The single find that otherwise reads
    // "4711-2__KERAMIK - RANDSCHERBE" becomes "4711-2__ - ", so an empty lookup must not swallow
    // the rest of the label.
    for (const char *entity : {
             // excavation 1 without its kind row
             "AUSGRABUNG||LINESTRING Z (3500000.123",
             "TEXT_AUSGRABUNG|GRABUNG SÜD_|POINT Z (3500000.123",
             // feature 18 without its dating row
             "18_||LINESTRING Z (30 30 0,31 30 0,31 31 0,30 30 0)",
             "TEXT_BEFUND|18__GRUBE|POINT Z (30 30 0)",
             // find group 4711 without its first dating row
             "TEXT_FUNDNUMMER|4711_FUNDE|POINT Z (17 17 0.5)",
             // single find 4711-2 without its dating, form and material rows
             "EINZELFUND||POINT Z (18 18 0.75)",
             "TEXT_EINZELFUND|4711-2__ - |POINT Z (18 18 0.75)",
         })
        EXPECT_TRUE(all.contains(u(entity))) << entity << "\n" << all.toStdString();
}

TEST_P(DxfExport, LabelsJoinNameAndFirstTagAndFeatureLayersLoseFileNameCharacters)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // Outline 7 and its inner contour 8 get a name with characters that a layer loses and a text
    // keeps: the layer becomes "17A_ABFALL", the text "17/(A)_ABFALL_GRUBE".
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = '17/(a)' WHERE ShapeID IN (7, 8)"));
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = NULL WHERE ShapeID = 10"));
    execRaw(u("UPDATE tbBefund SET BfnDatierung = 903 WHERE BfnID = 32"));
    // Shape 7 already carries the tag "Grube", and "Abfall" sorts before it. Shape 8 gets no row
    // of its own, yet its layer is expected to be "17A_ABFALL" as well, because an inner contour
    // takes the tag of its outline.
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID) VALUES "
              "(7, 'Abfall', 0, 0, '{70000000-0000-0000-0000-000000000017}'), "
              "(10, 'G1', 0, 0, '{70000000-0000-0000-0000-000000000010}')"));
    exportAs(u("Bfn"));
    const OgrLayer l = readOgr(ogrinfo, out());
    QStringList layers, textsOf;
    for (const OgrFeature &f : l.features) {
        layers << f.values.value(u("Layer"));
        textsOf << f.values.value(u("Text"));
    }
    // Two tags: the first in tag order; a Null name: "_" and the tag; the
    // feature point carries no tag.
    EXPECT_EQ(layers, (QStringList{u("17A_ABFALL"), u("TEXT_BEFUND"), u("17A_ABFALL"),
                                   u("_G1"), u("TEXT_BEFUND"), u("BEFUND"), u("TEXT_BEFUND")}))
        << l.raw.toStdString();
    // The index follows the layer list above: 1 is the text of outline 7, 4 that of outline 10 and
    // 6 that of the feature point. value() gives an empty string past the end, so a missing entity
    // fails the comparison instead of stopping the run.
    EXPECT_EQ(textsOf.value(1), u("17/(A)_ABFALL_GRUBE"));
    EXPECT_EQ(textsOf.value(4), u("_G1_GRUBE"));
    EXPECT_EQ(textsOf.value(6), u("17__GRUBE"));
}

TEST_P(DxfExport, APointShapeWithTwoVerticesIsOnePointAtTheFirst)
{
    exportAs(u("Bfn"));
    const QStringList lines = fileLines(out());
    int points = 0;
    // Steps by two to stay on the group codes. A coordinate or text that happens to read like a
    // code sits on an odd line and cannot be taken for the start of an entity.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        if (lines.at(i) == u(" 0") && lines.at(i + 1) == u("POINT"))
            ++points;
    EXPECT_EQ(points, 1);
    // Compares whole lines: 16 is the ordinate of the first vertex, which the reader shows as
    // POINT Z (16 16 0).
    EXPECT_TRUE(lines.contains(u("16")));
    EXPECT_FALSE(lines.contains(u("99")));
}

TEST_P(DxfExport, KindsWithoutShapesOrUnknownKindsLeaveAnEmptyDrawingAndAsk)
{
    // Shape 6 is the profile "1-P1". Without its vertices the kind "Profil" is known but has
    // nothing to draw, whereas "asg" and the empty kind select no step. All three must end in the
    // same empty drawing, and still with the question.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID = 6"));
    for (const char *kind : {"Profil", "asg", ""}) {
        SCOPED_TRACE(kind);
        // Removes the drawing of the previous round, so that the file read below was written in
        // this one.
        QFile::remove(out());
        EXPECT_EQ(exportAs(u(kind)), QStringList{out() + kQuestion});
        EXPECT_EQ(fileLines(out()), kEmptyDrawing);
    }
}

TEST_P(DxfExport, AChosenNameGetsTheExtensionAndCancellingWritesNothing)
{
    const int m = mark();
    script({u("file: ") + outPath(u("Grabung")), u("msgbox: Nein")});
    // The empty file name makes the export ask for one. The scripted answer has no extension, and
    // the file found afterwards is "Grabung.dxf".
    EXPECT_TRUE(mExportDB::createDXFQuery(kAsg1, u("Schnitt"), QString(), QString()));
    EXPECT_EQ(outFiles(), QStringList{u("Grabung.dxf")});
    // The mark serves as an index into the transcript: the entry at m is the first dialog after
    // it, here the file dialog. The question is the second, hence value(1) below.
    const QJsonObject dialog = dialogs().transcript().at(m);
    EXPECT_EQ(dialog.value(u("filter")).toString(), u("dxf-Datei (*.dxf)"));
    EXPECT_EQ(textsSince(m).value(1), out() + kQuestion);

    QFile::remove(out());
    const int c = mark();
    // An empty answer cancels the file dialog. The call then returns false, puts no closing
    // question and leaves the folder empty, which is why the first drawing was removed before.
    script({u("file: ")});
    EXPECT_FALSE(mExportDB::createDXFQuery(kAsg1, u("All"), QString(), QString()));
    EXPECT_EQ(kindsSince(c), QStringList{u("file")});
    EXPECT_TRUE(outFiles().isEmpty());
}

// The search window's export: the whole excavations, then the found records.
TEST_P(DxfExport, TheSearchsTwoCallsWriteTwoDrawingsAndAskTwice)
{
    const QString selected = OutputStatements::selectedFileName(out());
    const int m = mark();
    script({u("msgbox: Nein"), u("msgbox: Nein")});
    EXPECT_TRUE(mExportDB::createDXFQuery(kAsg1, u("All"), out(), QString()));
    // The second call filters on find group 41 and writes under its own name. Its drawing must
    // hold the find number's text layer and no "TEXT_SCHNITT", so nothing of the first call
    // carries over.
    EXPECT_TRUE(mExportDB::createDXFQuery(u("AND tbFundGrp.FndGrpID IN ( 41)"), u("Fnd"),
                                          selected, QString()));
    EXPECT_EQ(textsSince(m), (QStringList{out() + kQuestion, selected + kQuestion}));
    EXPECT_TRUE(fileLines(out()).contains(u("TEXT_SCHNITT")));
    const QStringList found = fileLines(selected);
    EXPECT_TRUE(found.contains(u("TEXT_FUNDNUMMER")));
    EXPECT_FALSE(found.contains(u("TEXT_SCHNITT")));
}

TEST_P(DxfExport, AFailingQueryIsReportedAndTheDrawingGoesOnWithoutItsStep)
{
    // An older file under the same name makes it visible that the drawing is written even though
    // its one step fails.
    writeBytes(out(), "old");
    const int m = mark();
    // The SQL layer's dialog, left; the drawing's own error, left.
    script({u("error: 2"), u("error: 2"), u("msgbox: Nein")});
    // The condition names a column that does not exist, so the step's query fails. The call still
    // returns true, because a failing step does not end the export.
    EXPECT_TRUE(mExportDB::createDXFQuery(u("AND tbSchnitt.NoSuchColumn = 1"), u("Schnitt"),
                                          out(), QString()));
    EXPECT_EQ(kindsSince(m), (QStringList{u("error"), u("error"), u("msgbox")}));
    // Index 1 is the second dialog, the drawing's own error, after the one from the SQL layer.
    EXPECT_TRUE(textsSince(m).value(1).startsWith(u("91 "))) << textsSince(m).value(1).toStdString();
    // The step was left, the drawing went on: an empty drawing replaced it.
    EXPECT_EQ(fileLines(out()), kEmptyDrawing);
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so this line is what makes the
// tests above run.
SEDIMO_DB_BACKENDS(DxfExport);

} // namespace DxfExportTests
