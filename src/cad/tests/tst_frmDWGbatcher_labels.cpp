// The DWG batch's label reading: feature numbers from block attributes,
// single-line and multiline texts into the drawing index, created
// features, coordinate details, find-group coordinates and map points.

#include "cad/DxfCad.h"
#include "cad/frmDWGbatcher.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core/db/RowWrites.h"
#include "core_ui/OutputRun.h"
#include "geodata/tests/ShapefileReadBack.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Decodes literals as UTF-8, so umlauts such as the one in "geöffnet" compare correctly with the
// program's messages.
QString lblU(const char *s)
{
    return QString::fromUtf8(s);
}

// Changes the entity in place and hands back the same pointer. The box reaches one unit to each
// side of the insertion point in X and Y but always spans 0 to 2 in Z, so a label at (1, 2) gets X
// 0 to 2 and Y 1 to 3.
CadModelEntityPtr boxed(CadModelEntityPtr e)
{
    e->hasBox = true;
    e->boxMin = {e->insertion.x - 1, e->insertion.y - 1, 0};
    e->boxMax = {e->insertion.x + 1, e->insertion.y + 1, 2};
    return e;
}

CadModelEntityPtr bef(const char *layer, double x, double y,
                      const QList<QPair<QString, QString>> &attributes)
{
    auto e = boxed(FakeCad::insert(lblU(layer), lblU("BEF"), x, y, attributes));
    // Height 3 lies outside the box's Z range of 0 to 2, so an expected value shows whether it
    // came from the insertion point or from the box.
    e->insertion.z = 3;
    return e;
}

CadModelEntityPtr txt(const char *layer, const char *value, double x, double y, double z = 5)
{
    return boxed(FakeCad::text(lblU(layer), lblU(value), x, y, z));
}

// An entity whose program cannot give its box.
struct LabelWithoutBox : CadModelEntity
{
    // Overrides the lookup itself, so the hasBox flag and corners that withoutBox() copies along
    // do not matter to a caller of this method.
    void GetBoundingBox(mACAD::Corner &, mACAD::Corner &) const override
    {
        cadMissingMember(QStringLiteral("GetBoundingBox"));
    }
};

CadModelEntityPtr withoutBox(const CadModelEntityPtr &e)
{
    auto out = std::make_shared<LabelWithoutBox>();
    // Assigning through the base reference copies the data fields while the object stays a
    // LabelWithoutBox, so only the box lookup changes. The entity passed in is left as it was.
    static_cast<CadModelEntity &>(*out) = *e;
    return out;
}

// The current excavation and a point colour, and the window under test.
class DwgLabelsBase : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so each
        // derived SetUp has to ask again before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(lblU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Markt', 1)"));
        // The tests insert and query features with BfnAsgNr = 1, which matches labels only while
        // this excavation is the current one.
        Navigation::setAktAsgID(1);
        // The colour is module-wide state that outlives the fixture, so the old value is kept here
        // for TearDown to put back.
        savedColor = Module1::colorBfnPoint();
        Module1::setColorBfnPoint(255);
    }
    void TearDown() override
    {
        window.reset();
        FakeCad::uninstall();
        Module1::setColorBfnPoint(savedColor);
        FullSchemaDbTest::TearDown();
    }
    std::unique_ptr<frmDWGbatcher> window;
    // Passed to each Extract call, which writes a line here for a drawing it could not open. It
    // stays empty when the drawings open.
    QString notOpened;
    qint32 savedColor = 0;
};

class DwgLabels : public DwgLabelsBase
{
protected:
    void SetUp() override
    {
        DwgLabelsBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        s.drawings.insert(lblU("/start.dwg"), CadDrawing{});
        // The script is used live, not as a snapshot: drawing() adds paths to s after this call,
        // and tests read s.commands and s.log from it. It must therefore live until TearDown
        // uninstalls the fake.
        FakeCad::install(s);
        window = std::make_unique<frmDWGbatcher>(1);
        window->cadApp = CadConnector::getRunning(lblU("AutoCAD.Application"));
        // Gives the run an active document before the first label drawing is opened. The test
        // about saving marks this one as changed.
        window->cadApp->DocumentsOpen(lblU("/start.dwg"));
        // Block names for the attribute tests. The text and multiline tests clear the field or set
        // layer names in it instead.
        window->txtblknamen->setText(lblU("BEF"));
    }
    // Registers a drawing under its full path, with the same layer table each time. Using a path
    // again replaces the earlier drawing.
    void drawing(const QString &path, const QVector<CadModelEntityPtr> &model)
    {
        CadDrawing d;
        for (const char *name : {"0", "Bef", "Bef2", "Schatten"})
            d.layers << std::make_shared<CadModelLayer>(lblU(name), true, false);
        // These three layers differ from the plain ones by a flag or by their name: Aus has its
        // first flag cleared, Eis has its second set, and xSCHATTx carries the shadow name in
        // capitals inside a longer word.
        d.layers << std::make_shared<CadModelLayer>(lblU("Aus"), false, false)
                 << std::make_shared<CadModelLayer>(lblU("Eis"), true, true)
                 << std::make_shared<CadModelLayer>(lblU("xSCHATTx"), true, false);
        d.model = model;
        s.drawings.insert(path, d);
    }
    // Sets all four boxes, so no test depends on the window's defaults.
    void options(bool create, bool detail, bool finds, bool shape)
    {
        window->chkCreate->setChecked(create);
        window->chkBfnAngabe->setChecked(detail);
        window->chkFndKoord->setChecked(finds);
        window->chkCreateShape->setChecked(shape);
    }
    // Gives one string per row with the columns joined by "|". Rows keep the query's order, so a
    // test either orders in SQL or sorts the list itself.
    QStringList col(const char *sql)
    {
        QStringList out;
        EXPECT_TRUE(shellRows(lblU(sql), out));
        return out;
    }
    qint64 count(const char *table)
    {
        // The schema's placeholder feature "-" belongs to no excavation.
        return scalarRaw(
                   lblU("SELECT COUNT(*) FROM ") + lblU(table) +
                   (qstrcmp(table, "tbBefund") == 0 ? lblU(" WHERE BfnAsgNr = 1") : QString()))
            .toLongLong();
    }
    FakeCad::Script s;
};

} // namespace

TEST_P(DwgLabels, BlockLabelsPassTheLayerTagAndValueTestsAndCreateTheirFeatures)
{
    using A = QList<QPair<QString, QString>>;
    // Eight labels, of which two count. The first skips tag X, takes the first BEFNR value and
    // trims it to "12a", ignoring the later 13. The others fall out through a shadow layer, the
    // layers Aus and Eis, a tag in lower case, or a value of blanks only.
    drawing(
        lblU("/plan/a.dwg"),
        {bef("Bef", 1, 2,
             {{lblU("X"), lblU("1")}, {lblU("BEFNR"), lblU(" 12a ")}, {lblU("BEFNR"), lblU("13")}}),
         bef("0", 4, 5, A{{lblU("BEFNR"), lblU(" 7 ")}}),
         bef("Schatten", 6, 6, A{{lblU("BEFNR"), lblU("99")}}),
         bef("xSCHATTx", 6, 6, A{{lblU("BEFNR"), lblU("98")}}),
         bef("Aus", 6, 6, A{{lblU("BEFNR"), lblU("5")}}),
         bef("Eis", 6, 6, A{{lblU("BEFNR"), lblU("6")}}),
         bef("0", 6, 6, A{{lblU("befnr"), lblU("8")}}),
         bef("0", 6, 6, A{{lblU("BEFNR"), lblU("  ")}})});
    options(true, true, true, true);
    window->ExtractAttribs(lblU("/plan/"), lblU("a.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(notOpened, QString());
    // The number is split for sorting: "12a" gives 12 and an upper-case A, while "7" leaves the
    // letter part empty. BfnNr is text, so "12a" sorts before "7".
    EXPECT_EQ(col("SELECT BfnNr, BfnMemo, Sort1, Sort2, Sort3, BfnKurzansprache FROM tbBefund "
                  "WHERE BfnAsgNr = 1 ORDER BY BfnNr"),
              (QStringList{lblU("12a|Automatisch aus DWG erzeugt|12|A|0|0"),
                           lblU("7|Automatisch aus DWG erzeugt|7||0|0")}));
    // The box corners are stored here, not the insertion point: the label at (4, 5) gives X
    // minimum 3 and Y maximum 6, with Z from 0 to 2.
    EXPECT_EQ(col("SELECT b.BfnNr, c.tbCADPfad, c.tbCADName, CAST(c.tbCADXMin AS INTEGER), "
                  "CAST(c.tbCADYMax AS INTEGER), "
                  "CAST(c.tbCADZMax AS INTEGER), CAST(c.tbCADZMin AS INTEGER) FROM tbCad c JOIN "
                  "tbBefund b ON b.BfnID = "
                  "c.tbCADBfnID ORDER BY b.BfnNr"),
              (QStringList{lblU("12a|/plan/|a.dwg|0|3|2|0"), lblU("7|/plan/|a.dwg|3|6|2|0")}));
    // The detail takes the insertion point itself, including its height 3.
    EXPECT_EQ(col("SELECT b.BfnNr, a.BefAngabe, CAST(a.xKoord AS INTEGER), CAST(a.YKoord AS "
                  "INTEGER), CAST(a.Hoehe AS INTEGER), a.GlobalLokal FROM "
                  "tbBefAngabe a JOIN tbBefund b ON b.BfnID = a.BfnID ORDER BY b.BfnNr"),
              (QStringList{lblU("12a|961|1|2|3|2"), lblU("7|961|4|5|3|2")}));
    // Grouping by ShapeID gives one row per shape, so two equal rows mean two separate shapes with
    // a single coordinate each.
    EXPECT_EQ(col("SELECT s.ShapeArt, s.ShapeTyp, COUNT(*) FROM tbShapes s JOIN "
                  "tbShapeKoordinaten k ON k.ShapeID = s.ShapeID GROUP BY s.ShapeID, "
                  "s.ShapeArt, s.ShapeTyp"),
              (QStringList{lblU("8|1|1"), lblU("8|1|1")}));
    EXPECT_TRUE(window->activeDrawingExploded == false);
}

TEST_P(DwgLabels, NumbersAreMatchedAsValuesAndQuotesAreStoredAsWritten)
{
    // "%" and "_" are wildcards in an SQL LIKE. A pattern comparison would let "1%" and "1_" reach
    // "1x" as well, and the expected lists below would gain rows for it.
    execRaw(lblU("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                 "('1%', 1, 1, '%', 0), ('1_', 1, 1, '_', 0), ('1x', 1, 1, 'X', 0)"));
    // The quote in folder, file name and number would end an SQL string early if it were pasted
    // into a statement. "4'b" has no feature yet, so it also goes through creation.
    drawing(lblU("/o'plan/b'1.dwg"),
            {txt("0", "1%", 1, 1), txt("0", "1_", 2, 2), txt("0", "4'b", 3, 3)});
    options(true, true, false, false);
    window->txtblknamen->clear();
    window->ExtractText(lblU("/o'plan/"), lblU("b'1.dwg"), notOpened);
    QStringList written = col("SELECT b.BfnNr, c.tbCADPfad, c.tbCADName FROM tbCad c JOIN "
                              "tbBefund b ON b.BfnID = c.tbCADBfnID");
    // The query gives no order, so the rows are sorted here. By character code "%" comes before
    // "_".
    written.sort();
    EXPECT_EQ(written, (QStringList{lblU("1%|/o'plan/|b'1.dwg"), lblU("1_|/o'plan/|b'1.dwg"),
                                    lblU("4'b|/o'plan/|b'1.dwg")}));
    QStringList details = col("SELECT b.BfnNr, CAST(a.xKoord AS INTEGER) FROM tbBefAngabe a JOIN "
                              "tbBefund b ON b.BfnID = a.BfnID");
    details.sort();
    EXPECT_EQ(details, (QStringList{lblU("1%|1"), lblU("1_|2"), lblU("4'b|3")}));
}

TEST_P(DwgLabels, ANumberTwoFeaturesShareRecordsTheDrawingForBothAndTheDetailForTheFirst)
{
    // The label "12a" matches features 4 and 5, as case is ignored, but not "12b". Creation is
    // switched on, yet the count stays at 3 because a match was found.
    execRaw(
        lblU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
             "(4, '12A', 1, 12, 'A', 0), (5, '12a', 1, 12, 'A', 0), (6, '12b', 1, 12, 'B', 0)"));
    drawing(lblU("/p/d.dwg"), {bef("0", 1, 1, {{lblU("BEFNR"), lblU("12a")}})});
    options(true, true, false, false);
    window->ExtractAttribs(lblU("/p/"), lblU("d.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(col("SELECT tbCADBfnID, tbCADName FROM tbCad ORDER BY tbCADID"),
              (QStringList{lblU("4|d.dwg"), lblU("5|d.dwg")}));
    // Unlike the drawing record, the coordinate detail is written once, for the feature with the
    // lower ID.
    EXPECT_EQ(col("SELECT BfnID FROM tbBefAngabe"), QStringList{lblU("4")});
    EXPECT_EQ(count("tbBefund"), 3);
}

TEST_P(DwgLabels, AMissingFeatureWithoutCreationWritesNothing)
{
    drawing(lblU("/p/c.dwg"), {bef("0", 1, 1, {{lblU("BEFNR"), lblU("3")}})});
    // Detail, find and shape are all on, yet each needs a feature to attach to. With number 3
    // unknown and creation off, there is none.
    options(false, true, true, true);
    window->ExtractAttribs(lblU("/p/"), lblU("c.dwg"), lblU("BEFNR"), notOpened);
    for (const char *table : {"tbBefund", "tbCad", "tbBefAngabe", "tbShapes"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST_P(DwgLabels, TextModesReadListedLayersAndWholeTexts)
{
    drawing(lblU("/p/t.dwg"), {txt("Schatten", "1", 1, 1), txt("Bef", "17 ", 2, 2),
                               txt("Bef2", "2", 3, 3), txt("Bef", "Grube 17", 4, 4)});
    options(true, false, false, false);
    // With no names given, texts are taken from every layer used here, even Schatten, which block
    // mode leaves out. The text is kept whole: "17 " keeps its trailing blank and "Grube 17"
    // becomes a number of its own.
    window->txtblknamen->clear();
    window->ExtractText(lblU("/p/"), lblU("t.dwg"), notOpened);
    EXPECT_EQ(col("SELECT BfnNr FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY BfnNr"),
              (QStringList{lblU("1"), lblU("17 "), lblU("2"), lblU("Grube 17")}));
    // Clears what the first pass wrote, so the count at the end speaks for the second pass alone.
    execRaw(lblU("DELETE FROM tbBefund"));
    execRaw(lblU("DELETE FROM tbCad"));
    window->txtblknamen->setText(lblU("Bef; Bef2"));
    // The reading uses this list, so it is filled by hand along with the field. The blank after
    // the semicolon stays part of the second entry.
    window->nameList = QStringList{lblU("Bef"), lblU(" Bef2")};
    execRaw(lblU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                 "(9, '17', 1, 17, '', 0)"));
    // With creation off, only a match with feature "17" could write a row. Neither "17 " nor
    // "Grube 17" equals it, so tbCad stays empty.
    options(false, false, false, false);
    window->ExtractText(lblU("/p/"), lblU("t.dwg"), notOpened);
    EXPECT_EQ(count("tbCad"), 0);
}

TEST_P(DwgLabels, MultilineModeExplodesAndWritesPlaneCoordinatesOnly)
{
    execRaw(lblU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                 "(1, '17', 1, 17, '', 0)"));
    // FndBfnNr refers to the feature's ID 1, not to its number "17". The height 88 is set so that
    // overwriting it would show.
    execRaw(lblU("INSERT INTO tbFundGrp (FndGrpID, FndBfnNr, FndKoordHueNN) VALUES (1, 1, 88)"));
    drawing(lblU("/p/m.dwg"), {txt("0", "17", 2, 3, 9)});
    options(true, true, true, true);
    window->txtblknamen->clear();
    window->ExtractMText(lblU("/p/"), lblU("m.dwg"), notOpened);
    // One explode command is sent for the drawing, and the window remembers it in
    // activeDrawingExploded, which the save step before the next drawing depends on.
    EXPECT_EQ(s.commands, QStringList{lblU("_EXPLODE\r_P\r")});
    EXPECT_TRUE(window->activeDrawingExploded);
    // The text lies at height 9, but this mode stores 0 as the detail's height. The find group
    // likewise gets new X and Y values and keeps its 88.
    EXPECT_EQ(col("SELECT CAST(xKoord AS INTEGER), CAST(YKoord AS INTEGER), CAST(Hoehe AS INTEGER) "
                  "FROM tbBefAngabe"),
              QStringList{lblU("2|3|0")});
    EXPECT_EQ(col("SELECT CAST(FndKoordRechts AS INTEGER), CAST(FndKoordHoch AS INTEGER), "
                  "CAST(FndKoordHueNN AS INTEGER) FROM tbFundGrp"),
              QStringList{lblU("2|3|88")});
    // The CASE turns the two NULL heights into a word, so the check tells NULL from a stored 0. X
    // minimum 1 is the insertion X of 2 less one.
    EXPECT_EQ(col("SELECT CAST(tbCADXMin AS INTEGER), CASE WHEN tbCADZMax IS NULL AND tbCADZMin IS "
                  "NULL THEN "
                  "'leer' ELSE 'belegt' END FROM tbCad"),
              QStringList{lblU("1|leer")});
    // No map point is written in this mode, although the shape option is on.
    EXPECT_EQ(count("tbShapes"), 0);
}

TEST_P(DwgLabels, AnExplodedDrawingIsNeverSavedButAUsersUnsavedOneIs)
{
    // Marks the start drawing as holding unsaved work, which must be saved before the run moves on
    // to a.dwg.
    std::dynamic_pointer_cast<CadModelDocument>(window->cadApp->ActiveDocument())->changed = true;
    drawing(lblU("/p/a.dwg"), {});
    drawing(lblU("/p/b.dwg"), {});
    window->ExtractMText(lblU("/p/"), lblU("a.dwg"), notOpened);
    // By now a.dwg is active and exploded. It is marked changed too, so only the exploded flag can
    // keep it from being saved when b.dwg is opened.
    std::dynamic_pointer_cast<CadModelDocument>(window->cadApp->ActiveDocument())->changed = true;
    window->ExtractText(lblU("/p/"), lblU("b.dwg"), notOpened);
    EXPECT_EQ(s.log.filter(lblU("Save")), QStringList{lblU("Save")});
    EXPECT_EQ(s.log.filter(lblU("Save")).size(), 1);
    // indexOf() gives -1 for a missing entry, which would pass this comparison. The check above,
    // that "Save" is in the log, is what gives it meaning.
    EXPECT_LT(s.log.indexOf(lblU("Save")), s.log.indexOf(lblU("Open /p/a.dwg")));
    // Text mode does not explode, so the flag left by a.dwg must be cleared once b.dwg is the
    // active drawing.
    EXPECT_FALSE(window->activeDrawingExploded);
}

TEST_P(DwgLabels, EachCreatedFeatureIsAnnouncedToTheOpenWindowsOnce)
{
    // Feature 7 exists already and 8 is labelled twice: the first label creates it and the second
    // finds it. Only that one creation may be announced.
    execRaw(lblU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                 "(70, '7', 1, 7, ' ', 0)"));
    using A = QList<QPair<QString, QString>>;
    drawing(lblU("/p/a.dwg"), {bef("0", 1, 1, A{{lblU("BEFNR"), lblU("7")}}),
                               bef("0", 2, 2, A{{lblU("BEFNR"), lblU("8")}}),
                               bef("0", 3, 3, A{{lblU("BEFNR"), lblU("8")}})});
    // What earlier cases announced is heard by nobody first.
    OutputRun::serveEvents(true);
    QStringList heard;
    // No record window lives in this test: the one listener is the test's.
    RowWrites::setListener([&heard](const QString &table, const QVariant &id) {
        heard << table + QLatin1Char(' ') + id.toString();
    });
    options(true, false, false, false);
    window->ExtractAttribs(lblU("/p/"), lblU("a.dwg"), lblU("BEFNR"), notOpened);
    // Announcements are delivered when events are served, so the listener has to stay in place
    // until after this call.
    OutputRun::serveEvents(true);
    // The listener holds a reference to the local list, so it is removed before the ASSERT below
    // can leave the test early.
    RowWrites::setListener({});
    const QString created =
        scalarRaw(lblU("SELECT BfnID FROM tbBefund WHERE BfnNr = '8' AND BfnAsgNr = 1")).toString();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(heard, QStringList{lblU("tbBefund ") + created});
}

TEST_P(DwgLabels, ADrawingThatCannotBeOpenedIsListedAndTheNextIsRead)
{
    drawing(lblU("/p/ok.dwg"), {bef("0", 1, 1, {{lblU("BEFNR"), lblU("3")}})});
    options(true, false, false, false);
    window->ExtractAttribs(lblU("/p/"), lblU("ok.dwg"), lblU("BEFNR"), notOpened);
    // One record now exists. If the failed opening below led to the still active ok.dwg being read
    // again, the count would rise to 2.
    EXPECT_EQ(count("tbCad"), 1);
    // The drawing read before stays open; nothing of it is read again.
    window->ExtractAttribs(lblU("/p/"), lblU("weg.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(notOpened, lblU("/p/weg.dwg - konnte nicht geöffnet werden.\r\n"));
    EXPECT_EQ(count("tbCad"), 1);
    window->ExtractAttribs(lblU("/p/"), lblU("ok.dwg"), lblU("BEFNR"), notOpened);
    // Reading the same drawing again adds a second drawing record, while feature 3 is found and
    // not created twice.
    EXPECT_EQ(count("tbCad"), 2);
    EXPECT_EQ(count("tbBefund"), 1);
    // A drawing that fails to open is reported through notOpened alone, without a dialog that
    // would hold up the batch.
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(DwgLabels, AFailingBoxGoesToTheDialogInBlockModeAndIsPassedOverInTextMode)
{
    auto noBox = withoutBox(bef("0", 1, 1, {{lblU("BEFNR"), lblU("3")}}));
    auto noBoxText = withoutBox(txt("0", "4", 1, 1));
    drawing(lblU("/p/n.dwg"), {noBox, noBoxText});
    options(true, false, false, false);
    // One scripted answer is enough: block mode reads just the insert, whose missing box raises
    // the dialog once.
    script({lblU("error: 1")}); // "weiter"
    window->ExtractAttribs(lblU("/p/"), lblU("n.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(count("tbCad"), 1);
    window->txtblknamen->clear();
    window->ExtractText(lblU("/p/"), lblU("n.dwg"), notOpened);
    // Still the one dialog from block mode, so the failing text added none.
    EXPECT_EQ(dialogs().transcript().size(), 1);
    // The text mode passes over the failing step and records the label
    // with an empty box.
    EXPECT_EQ(col("SELECT b.BfnNr, CAST(c.tbCADXMax AS INTEGER) FROM tbCad c JOIN tbBefund b ON "
                  "b.BfnID = c.tbCADBfnID ORDER BY b.BfnNr"),
              (QStringList{lblU("3|0"), lblU("4|0")}));
}

namespace {

// The program's own DXF backend over the checked-in drawings.
class DwgLabelsDxf : public DwgLabelsBase
{
protected:
    void SetUp() override
    {
        DwgLabelsBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registration comes before reach(), which needs a backend to answer for the application
        // name.
        DxfCad::registerBackend();
        window = std::make_unique<frmDWGbatcher>(1);
        window->cadApp = CadConnector::reach(lblU("AutoCAD.Application"));
        ASSERT_TRUE(window->cadApp);
        // All four outputs are on by default here; a test that needs less switches its box off.
        window->chkCreate->setChecked(true);
        window->chkBfnAngabe->setChecked(true);
        window->chkFndKoord->setChecked(true);
        window->chkCreateShape->setChecked(true);
    }
    // The path ends in a slash, as the Extract methods join folder and file name without adding
    // one.
    static QString folder() { return testDataPath("/"); }
    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        // An ASSERT cannot be used in a function that returns a value. If the file does not open,
        // the failure is recorded and the digest is that of no bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QStringList col(const char *sql)
    {
        QStringList out;
        EXPECT_TRUE(shellRows(lblU(sql), out));
        // Sorts by text, so the expected lists must be in that order too: "12a" stands before "7".
        out.sort();
        return out;
    }
};

} // namespace

TEST_P(DwgLabelsDxf, BlockLabelsOfADrawingFileReachEveryTableAtTheirInsertionPoints)
{
    // Opens a different drawing first, so the labels can only come from the file that
    // ExtractAttribs opens itself.
    window->cadApp->DocumentsOpen(folder() + lblU("mtext.dwg"));
    window->txtblknamen->setText(lblU("BEF"));
    window->ExtractAttribs(folder(), lblU("labels.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(notOpened, QString());
    EXPECT_EQ(col("SELECT BfnNr, BfnMemo, Sort1, Sort2, Sort3 FROM tbBefund WHERE BfnAsgNr = 1"),
              (QStringList{lblU("12a|Automatisch aus DWG erzeugt|12|A|0"),
                           lblU("7|Automatisch aus DWG erzeugt|7||0")}));
    const QStringList cad = col("SELECT tbCADPfad, tbCADName FROM tbCad");
    EXPECT_EQ(cad, (QStringList{folder() + lblU("|labels.dwg"), folder() + lblU("|labels.dwg")}));
    EXPECT_EQ(col("SELECT s.ShapeArt, COUNT(*) FROM tbShapes s JOIN tbShapeKoordinaten k ON "
                  "k.ShapeID = s.ShapeID GROUP BY s.ShapeID, s.ShapeArt"),
              (QStringList{lblU("8|1"), lblU("8|1")}));
    // The outside reader finds the same insertion points.
    const MapTests::OgrLayer read =
        MapTests::readOgr(outsideChecker(lblU("ogrinfo")), folder() + lblU("labels.dwg"),
                          {lblU("DXF_INLINE_BLOCKS=FALSE")});
    // Block inlining is turned off for the outside reader, so each label block arrives as one
    // point at its insertion and not as the block's own geometry.
    QStringList points;
    for (const MapTests::OgrFeature &f : read.features)
        if (f.values.value(lblU("Layer")) == lblU("Befunde") &&
            f.geometry.startsWith(lblU("POINT")))
            points << f.geometry;
    points.sort();
    QStringList details;
    for (const QString &row : col("SELECT xKoord, YKoord, Hoehe FROM tbBefAngabe WHERE "
                                  "BefAngabe = 961")) {
        // Converting to double and back evens out how the database writes numbers, so 30.0 and 30
        // give the same text as the reader's geometry.
        const QStringList v = row.split(QLatin1Char('|'));
        details << lblU("POINT Z (%1 %2 %3)")
                       .arg(v.value(0).toDouble())
                       .arg(v.value(1).toDouble())
                       .arg(v.value(2).toDouble());
    }
    details.sort();
    // Without this count, two empty lists would compare as equal and the test would prove nothing.
    EXPECT_EQ(points.size(), 2);
    EXPECT_EQ(details, points);
}

TEST_P(DwgLabelsDxf, AnExplodedMultilineTextGivesItsNumberAndLeavesTheFileAsItWas)
{
    // Taken before the drawing is opened, as the reference for the comparison at the end.
    const QByteArray before = digest(folder() + lblU("mtext.dwg"));
    // The first line, "Grube", is read as a number too; only 17 is a feature.
    execRaw(lblU("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                 "('17', 1, 17, '', 0)"));
    // With creation off, "Grube" finds no feature and leaves no trace, so the expected rows hold
    // 17 alone.
    window->chkCreate->setChecked(false);
    window->cadApp->DocumentsOpen(folder() + lblU("labels.dwg"));
    window->ExtractMText(folder(), lblU("mtext.dwg"), notOpened);
    // The next drawing's save step drops the exploded copy.
    window->ExtractMText(folder(), lblU("labels.dwg"), notOpened);
    EXPECT_EQ(notOpened, QString());
    // The text lies at (30, 40), and as in the scripted multiline test the height is stored as 0.
    EXPECT_EQ(col("SELECT b.BfnNr, CAST(a.xKoord AS INTEGER), CAST(a.YKoord AS INTEGER), "
                  "CAST(a.Hoehe AS INTEGER) FROM tbBefAngabe a JOIN tbBefund b ON b.BfnID = "
                  "a.BfnID"),
              (QStringList{lblU("17|30|40|0")}));
    EXPECT_EQ(col("SELECT tbCADName, CASE WHEN tbCADZMax IS NULL AND tbCADZMin IS NULL THEN "
                  "'leer' ELSE 'belegt' END FROM tbCad"),
              (QStringList{lblU("mtext.dwg|leer")}));
    // Compared only after labels.dwg was read, because the step that could write the exploded
    // drawing runs when the next one is opened.
    EXPECT_EQ(digest(folder() + lblU("mtext.dwg")), before);
}

TEST_P(DwgLabelsDxf, ADrawingStatingMoreVerticesThanItHoldsIsListedAsNotOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(lblU("feind.dwg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The polyline announces 100000000 vertices in group 90 but carries a single coordinate pair.
    // The expected result is that the drawing is refused as a whole and nothing of it is recorded.
    f.write("  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n100000000\n"
            " 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n");
    // Closing flushes the buffered text to disk, so the backend finds the complete file under this
    // path.
    f.close();
    window->ExtractAttribs(dir.path() + lblU("/"), lblU("feind.dwg"), lblU("BEFNR"), notOpened);
    EXPECT_EQ(notOpened, dir.path() + lblU("/feind.dwg - konnte nicht geöffnet werden.\r\n"));
    EXPECT_EQ(col("SELECT COUNT(*) FROM tbCad"), QStringList{lblU("0")});
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

// A TEST_P suite runs only once it is instantiated with parameters, so each fixture needs its own
// line here.
SEDIMO_DB_BACKENDS(DwgLabels);
SEDIMO_DB_BACKENDS(DwgLabelsDxf);
