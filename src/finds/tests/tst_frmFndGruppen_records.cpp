// The finds window's record operations driven headless on both database
// kinds: adding with templates, committing with audit row, coordinates, map
// point and archive row, deleting with guards and dependent rows,
// duplicating, and the print button.
#include "finds/frmFndGruppen.h"
#include "finds/frmFndGruppen_zettel_queries.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "map/tests/RefusingTrigger.h"
#include "testsupport/ScopedTestPrinter.h"
#include "testsupport/CutOff.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Packs three bytes into one integer, 200 in the lowest, 100 in the next and 50 in the third: 200
// + 25600 + 3276800 = 3302600. This is the value a find group's map point must carry in
// ShapeColor.
constexpr qint32 PointColour = 200 + 100 * 256 + 50 * 65536;
// Table name first, key column second. openWindow reads the pairs by these positions, so a further
// pair has to keep that order.
const char *const kFundGrp[] = {"tbFundGrp", "FndGrpID"};
const char *const kEFund[] = {"tbEFund", "FndID"};
const char *const kShapes[] = {"tbShapes", "ShapeID"};

// Fixture of the record tests and base of the two fixtures further down. It turns the archive on,
// points the database folder at an empty temporary directory and offers helpers for rows,
// templates and button presses. The flags it changes belong to the whole process, so whatever a
// test switches has to be put back here or in the test itself.
class FindRecords : public FindsWindowTest
{
protected:
    // Single find 11 of group 12 with its own coordinates, two property rows
    // and two measures: what a copy takes along.
    void findToCopy()
    {
        // The key is 1 and the number is "12". The group's easting and northing differ from those
        // the find gets next, so a map point at 3500999 proves the find's own coordinates were
        // used and one at 3500100 would betray the group's.
        group(1, "12", 1, 3500100, 5600200);
        single(11, "1", 1, 100, 1);
        execRaw(u("UPDATE tbEFund SET FndProvenienz = 'Prov', FndKoordRechts = 3500999, "
                  "FndKoordHoch = 5600999 WHERE FndID = 11"));
        // The two rows differ in FndDetailAuswahlHauptID, 1 and 2, which lets a cut point name the
        // second one and so fall between the two inserts of a copy.
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 1, 11, 3), (11, 2, 12, 3)"));
        // Numbered 1 and 2 in MasseBezeichnungID for the same purpose: a cut can hit the second
        // measure once the first has been written.
        execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseKatID, "
                  "FndMasseWert) VALUES (1, 11, 2, 3.5), (2, 11, 2, 4.5)"));
    }
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the statements below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The excavation's text becomes the first part of the map point labels, as in "Marktplatz
        // / 12" for a group and "Marktplatz / 12-3" for its single find 3.
        execRaw(u("UPDATE tbAusgrab SET AsgTxt = 'Marktplatz' WHERE AsgID = 40"));
        // The values are read before anything is changed, so that TearDown can restore what the
        // process had. The Gemarkung flag is not touched here but is kept as well, because the
        // print test switches it.
        m_hadArchiv = Module1::hasArchiv();
        m_hadGemarkung = Module1::hasGemarkung();
        m_folder = Module1::dbFolder();
        Module1::setHasArchiv(true);
        ASSERT_TRUE(m_templates.isValid());
        // The folder is handed over with a trailing slash. Description templates are looked up in
        // it, so a test sees just the files it has written with writeTemplate.
        Module1::setDbFolder(m_templates.path() + u("/"));
    }
    void TearDown() override
    {
        Module1::setHasArchiv(m_hadArchiv);
        Module1::setHasGemarkung(m_hadGemarkung);
        // The print test switches these two flags. They are set to false rather than to a
        // remembered value, so a test always leaves them off.
        Module1::setIsFndStMode(false);
        Module1::setIsLVX(false);
        Module1::setDbFolder(m_folder);
        FindsWindowTest::TearDown();
    }

    // A find group of the excavation with local coordinates and the given
    // global ones.
    void group(qint32 id, const char *nr, int sort1, double rechts = 0, double hoch = 0)
    {
        // QString::arg fills both places of %1, so group 7 would get the key 7 and the GUID 'g7'.
        // The local coordinates 1.5, 2.5, 3.5 and the height 98.25 are fixed, and tests compare
        // against them. Left at their default, easting and northing are 0, which the window treats
        // as having no map point.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                  "FndKoordX, FndKoordY, FndKoordZ, FndKoordRechts, FndKoordHoch, FndKoordHueNN, "
                  "mGUID) VALUES (%1, '%2', %3, %4, ' ', 0, 1.5, 2.5, 3.5, %5, %6, 98.25, "
                  "'g%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(Grabung)
                    .arg(sort1)
                    .arg(rechts)
                    .arg(hoch));
    }
    // Opens the window after bringing the key sequences up to date. The fixture inserts rows with
    // explicit ids, which a sequence does not notice; without the sync a new row could be given a
    // key that is already taken. Rows with explicit ids therefore have to be inserted before this
    // call. A watched pointer lets the test see whether the window still exists later.
    frmFndGruppen *openWindow(QPointer<frmFndGruppen> *watched = nullptr)
    {
        // New rows follow the fixture's own ids.
        for (const char *const *key : {kFundGrp, kEFund, kShapes})
            conn().syncSequence(u(key[0]), u(key[1]));
        return FindsWindowTest::openWindow(nullptr, watched);
    }
    // Takes raw bytes, so the caller decides the encoding of the file. The ASSERT leaves only this
    // helper and not the test that called it.
    void writeTemplate(const char *name, const QByteArray &bytes)
    {
        QFile f(m_templates.filePath(u(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // QPushButton::click does nothing on a disabled button, so pressing also tests that the button
    // is enabled. Tests that want to reach the handler regardless enable the button first or call
    // the method directly.
    static void press(QWidget *w, const char *button) { ctl<QPushButton>(w, button)->click(); }
    // The caption of btnAdd is the sign of a pending add: it reads "Cancel" from the start of an
    // add until its commit or its cancellation.
    static bool adding(QWidget *w) { return ctl<QPushButton>(w, "btnAdd")->text() == u("Cancel"); }

    // Lives as long as the fixture object, so every test gets its own empty folder, which is
    // removed together with it.
    QTemporaryDir m_templates;
    QString m_folder;
    bool m_hadArchiv = false;
    bool m_hadGemarkung = false;
};

// --- adding and committing ---

TEST_P(FindRecords, CommittedFindGroupGetsAuditRowMapPointAndArchiveRow)
{
    // Right 2 goes with the find group mode, 11 with the single finds and 19 with the restoration;
    // the refusal test further down grants the other two in turn to show it.
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    ASSERT_TRUE(adding(w));
    ctl(w, "txtFndNr")->setText(u("12"));
    // The boxes 3, 4 and 5 hold easting, northing and height. They come back below as ShapeKoordX
    // 3500100 and ShapeKoordZ 99 of the map point.
    w->txtKoord[3]->setText(u("3500100"));
    w->txtKoord[4]->setText(u("5600200"));
    w->txtKoord[5]->setText(u("99"));
    press(w, "btnAktualisieren");
    EXPECT_FALSE(adding(w));
    // count returns the first value of the query as a number, so it also serves to fetch a key.
    // Group 1 exists already, hence the new key must be greater than 1.
    const int id = count("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '12'");
    ASSERT_GT(id, 1);
    EXPECT_EQ(count("SELECT FndAsgNr FROM tbFundGrp WHERE FndNr = '12'"), Grabung);
    // The order of the two audit rows is part of the check: the row is saved first, which logs
    // "geändert", and the creation is logged after it as "angelegt".
    EXPECT_EQ(conn().queryColumn(u("SELECT Vorgang FROM tbProtokoll WHERE ProtTable = "
                                   "'tbFundGrp' AND ID = %1 ORDER BY ProtID")
                                     .arg(id)),
              (QStringList{u("geändert"), u("angelegt")}));
    // The ticket's six quantity rows come with the new group.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = %1").arg(id)), 6);
    // ShapeArt 9 marks the map point of a find group and 10 that of a single find. ShapeBezID
    // alone would be ambiguous, since both kinds count their keys separately.
    EXPECT_EQ(scalarRaw(u("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeArt = 9 AND "
                          "ShapeBezID = %1")
                            .arg(id))
                  .toString(),
              u("Marktplatz / 12"));
    EXPECT_EQ(count(u("SELECT ShapeColor FROM tbShapes WHERE ShapeBezID = %1").arg(id)),
              PointColour);
    EXPECT_EQ(count(u("SELECT ShapeFndStID FROM tbShapes WHERE ShapeBezID = %1").arg(id)), Grabung);
    // The coordinates sit in a table of their own, reachable only through ShapeID, so the join
    // also proves that the vertex belongs to the new shape.
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT K.ShapeKoordX FROM tbShapeKoordinaten K JOIN tbShapes "
                                 "S ON S.ShapeID = K.ShapeID WHERE S.ShapeBezID = %1")
                                   .arg(id))
                         .toDouble(),
                     3500100.0);
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT K.ShapeKoordZ FROM tbShapeKoordinaten K JOIN tbShapes "
                                 "S ON S.ShapeID = K.ShapeID WHERE S.ShapeBezID = %1")
                                   .arg(id))
                         .toDouble(),
                     99.0);
    // FndArt tells the two kinds apart in the archive table, 1 for a find group and 2 for a single
    // find, because FndID may have the same value in both.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE FndID = %1 AND FndArt = 1").arg(id)), 1);
    // List, record and go-to list show the new find group.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("12"));
    // The window must stand on the new row itself and not merely show its text, or later commands
    // would work on the group displayed before.
    EXPECT_EQ(w->ID_Rs.field(0).toVariant().toInt(), id);
    EXPECT_GE(ctl<QComboBox>(w, "CBFndGeheZu")->findText(u("12")), 0);
}

// A map point needs easting and northing together. Here box 3 is filled and box 4 stays empty; the
// group is stored all the same, but without a row in tbShapes.
TEST_P(FindRecords, FindGroupWithoutBothGlobalCoordinatesGetsNoMapPoint)
{
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    ctl(w, "txtFndNr")->setText(u("13"));
    w->txtKoord[3]->setText(u("3500100"));
    press(w, "btnAktualisieren");
    const int id = count("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '13'");
    ASSERT_GT(id, 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = %1").arg(id)), 0);
}

// Only the number is typed. Coordinates, material class and the link to the group must come from
// the window, and the map point is then placed at the coordinates taken over from the group.
TEST_P(FindRecords, CommittedSingleFindTakesTheGroupsCoordinatesAndItsOwnMapPoint)
{
    rights({2, 11});
    group(1, "12", 1, 3500100, 5600200);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    press(w, "btnAdd");
    ASSERT_TRUE(adding(w));
    // The ticket of the group stays; only the single find's controls empty.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("12"));
    // The group has no single find yet; the status bar says so as the hint.
    EXPECT_EQ(main->findChild<QLabel *>(u("sbStatusBar_Panel2"))->text(),
              u("Noch kein Einzelfund angelegt."));
    ctl(w, "txtFndEinzelNr")->setText(u("3"));
    press(w, "btnAktualisieren");
    EXPECT_FALSE(adding(w));
    const int id = count("SELECT FndID FROM tbEFund WHERE FndNr = '3'");
    ASSERT_GT(id, 0);
    // FndGrpNr holds the key of the group, here 1, and not its visible number "12".
    EXPECT_EQ(count(u("SELECT FndGrpNr FROM tbEFund WHERE FndID = %1").arg(id)), 1);
    // No class is typed; the find gets 100, the class belonging to the first material tab, which
    // is the one open here.
    EXPECT_EQ(count(u("SELECT FndMaterial FROM tbEFund WHERE FndID = %1").arg(id)), 100);
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT FndKoordRechts FROM tbEFund WHERE FndID = %1").arg(id)).toDouble(),
        3500100.0);
    // Local coordinates are taken over as well as the global ones; 2.5 is the fixed Y value that
    // the group helper writes.
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT FndKoordY FROM tbEFund WHERE FndID = %1").arg(id)).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT FndKoordHueNN FROM tbEFund WHERE FndID = %1").arg(id)).toDouble(),
        98.25);
    // The label joins the excavation text, the group's number and the find's own number:
    // "Marktplatz", "12" and "3" give "Marktplatz / 12-3".
    EXPECT_EQ(scalarRaw(u("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeArt = 10 AND "
                          "ShapeBezID = %1")
                            .arg(id))
                  .toString(),
              u("Marktplatz / 12-3"));
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT K.ShapeKoordY FROM tbShapeKoordinaten K JOIN tbShapes "
                                 "S ON S.ShapeID = K.ShapeID WHERE S.ShapeBezID = %1 AND "
                                 "S.ShapeArt = 10")
                                   .arg(id))
                         .toDouble(),
                     5600200.0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE FndID = %1 AND FndArt = 2").arg(id)), 1);
    // Reads the audit rows through a query with a bound parameter and collects them into a list,
    // so that number and order are compared in one step.
    const QStringList audit = [&] {
        QStringList out;
        Recordset r = conn().query(
            u("SELECT Vorgang FROM tbProtokoll WHERE ProtTable = 'tbEFund' AND ID = ? ORDER BY "
              "ProtID"),
            {id});
        for (; !r.isEOF(); r.moveNext())
            out << r.field(0).toString();
        return out;
    }();
    EXPECT_EQ(audit, (QStringList{u("geändert"), u("angelegt")}));
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("3"));
}

// The same expectation applies to both databases: the stored value is enclosed in braces. An empty
// value would fail it, since it does not start with a brace. The GUID itself is not compared.
TEST_P(FindRecords, ArchiveRowCarriesAGuidOnTheServerAndTheColumnDefaultOnTheFileDatabase)
{
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    ctl(w, "txtFndNr")->setText(u("20"));
    press(w, "btnAktualisieren");
    const int id = count("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '20'");
    const QString guid =
        scalarRaw(u("SELECT mGUID FROM tbArchiv WHERE FndID = %1 AND FndArt = 1").arg(id))
            .toString();
    EXPECT_TRUE(guid.startsWith(u("{")) && guid.endsWith(u("}"))) << guid.toStdString();
}

TEST_P(FindRecords, WithoutArchiveInUseNoArchiveRowIsWritten)
{
    rights({2});
    // Overrides the setting made in SetUp and has to come before the commit, which is where the
    // archive row would be written. TearDown puts the process value back.
    Module1::setHasArchiv(false);
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    ctl(w, "txtFndNr")->setText(u("21"));
    press(w, "btnAktualisieren");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '21'"), 1);
    // Counts the whole table without a filter, which works because the group helper writes no
    // archive row of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv"), 0);
}

// Number "1" is taken, so the first OK ends in a message and nothing is written. The same pending
// add is then committed under number "2" without being started anew.
TEST_P(FindRecords, RefusedNumberKeepsTheAddAndTheInputAndTheSecondOkCommitsOnce)
{
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    ctl(w, "txtFndNr")->setText(u("1"));
    ctl<QPlainTextEdit>(w, "txtBemerkung")->setPlainText(u("Scherben am Rand"));
    script({u("msgbox: OK")});
    // mark remembers the position in the dialog log, and textsSince returns what was shown after
    // it. It must be taken right before the action, or earlier dialogs would be counted too.
    const int m = mark();
    press(w, "btnAktualisieren");
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(adding(w));
    EXPECT_TRUE(ctl<QFrame>(w, "Frame3")->isEnabled());
    // The remark was typed before the refusal. If the refusal reloaded the record, this text would
    // be lost.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText(), u("Scherben am Rand"));
    ctl(w, "txtFndNr")->setText(u("2"));
    press(w, "btnAktualisieren");
    EXPECT_FALSE(adding(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '2'"), 1);
    // One archive row for two presses of OK: the refused attempt must not have left one behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv"), 1);
}

// The same button starts and cancels an add. The window moves to the second group first, because
// returning to the first record after cancelling would otherwise look like returning to the
// previous one.
TEST_P(FindRecords, AddPressedTwiceCancelsAndShowsThePreviousRecord)
{
    rights({2});
    group(1, "1", 1);
    group(2, "2", 2);
    frmFndGruppen *w = openWindow();
    press(w, "btnVor");
    ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
    press(w, "btnAdd");
    EXPECT_TRUE(ctl(w, "txtFndNr")->text().isEmpty());
    // The ticket tabs are locked while an add is pending and have to be released again by the
    // cancellation, which is checked below.
    EXPECT_FALSE(ctl<QTabBar>(w, "TabStripZettel")->isEnabled());
    press(w, "btnAdd");
    EXPECT_FALSE(adding(w));
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
    EXPECT_TRUE(ctl<QTabBar>(w, "TabStripZettel")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 2);
}

TEST_P(FindRecords, AddWithoutTheModesRightIsRefusedSilentlyAfterTheChangeCheck)
{
    // Each case grants the rights of the two other modes and leaves out the one its own mode
    // needs. A check against the wrong mode's right would therefore let the add through and fail
    // the test.
    struct Case
    {
        const char *mode;
        std::initializer_list<int> rights;
    } cases[] = {
        {"Fundaufnahme", {11, 19}}, {"Fundauswertung", {2, 19}}, {"Restaurierung", {2, 11}}};
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        rights(c.rights);
        frmFndGruppen *w = openWindow();
        w->selectModeTab(u(c.mode));
        const int m = mark();
        // Called directly and not through the button, because a click on a disabled button would
        // never reach the check in the method.
        w->startOrCancelAdd(false);
        EXPECT_FALSE(adding(w));
        EXPECT_FALSE(w->UpdateModus);
        // The refusal shows no dialog at all, which is what the name of the test calls silent.
        EXPECT_TRUE(textsSince(m).isEmpty());
        // Ends this case's window, so that the next case opens a new one under its own rights.
        delete area.data();
    }
}

// With true as argument the add starts although right 11 is missing, and a second call with true
// takes it back. What remains must be an empty, locked view: number box empty, frames 0 and 3 and
// the save button disabled, and nothing written.
TEST_P(FindRecords, EmptyMaterialClassDoubleCallLeavesNoAddPendingEvenWithoutRight)
{
    rights({2});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    // The only single find has class 100 and so belongs to the first tab; tab 4 has nothing to
    // show.
    w->selectMaterialTab(4);
    w->startOrCancelAdd(true);
    EXPECT_TRUE(adding(w));
    w->startOrCancelAdd(true);
    EXPECT_FALSE(adding(w));
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_TRUE(ctl(w, "txtFndEinzelNr")->text().isEmpty());
    EXPECT_FALSE(w->Frame[0]->isEnabled());
    EXPECT_FALSE(w->Frame[3]->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
}

// Each mode reads its own template file. Two are written in UTF-8 and one in Cp1252, with umlauts
// in all three, so a wrong guess at the encoding changes the text and fails the comparison.
TEST_P(FindRecords, TemplatesFillTheDescriptionOfANewFindByModeUnchanged)
{
    // The lines end in CR LF and the last one ends in a blank. Trimming the template or dropping a
    // line break would show up in the comparison.
    const QString lines = u("Ware: Keramik\r\nOberfläche: glänzend\r\nMaße: ");
    writeTemplate("FndBeschreibungVlg.txt", lines.toUtf8());
    writeTemplate("EFndBeschreibungVlg.txt", Cp1252::encode(u("Größe: \nÄußeres: ")));
    writeTemplate("RestBeschreibungVlg.txt", u("Zustand vor der Übernahme:\n").toUtf8());
    rights({2, 11, 19});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    // The group's description is in txtSonstiges, while the single find and the restoration share
    // txtMemo. For those two only the template file differs, so the mode has to choose it.
    const struct
    {
        const char *mode;
        const char *box;
        QString text;
    } cases[] = {{"Fundaufnahme", "txtSonstiges", lines},
                 {"Fundauswertung", "txtMemo", u("Größe: \nÄußeres: ")},
                 {"Restaurierung", "txtMemo", u("Zustand vor der Übernahme:\n")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        frmFndGruppen *w = openWindow();
        w->selectModeTab(u(c.mode));
        // Shown records never take a template.
        EXPECT_NE(ctl<QPlainTextEdit>(w, c.box)->toPlainText(), c.text);
        press(w, "btnAdd");
        // The box keeps every line; it holds a line break as one character.
        QString shown = c.text;
        shown.replace(u("\r\n"), u("\n"));
        EXPECT_EQ(ctl<QPlainTextEdit>(w, c.box)->toPlainText(), shown);
        // Cancels the add before the window is removed, so that no case ends with an add still
        // pending.
        press(w, "btnAdd");
        delete area.data();
    }
}

// The temporary folder holds no files here. Missing templates must neither raise a message nor
// leave the text of the record shown before in the box.
TEST_P(FindRecords, WithoutTemplatesTheDescriptionOfANewFindIsEmpty)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    press(w, "btnAdd");
    EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtSonstiges")->toPlainText().isEmpty());
    // The mode is changed only after the pending add is cancelled, so the second half starts from
    // a shown record just as the first did.
    press(w, "btnAdd");
    w->selectModeTab(u("Fundauswertung"));
    press(w, "btnAdd");
    EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtMemo")->toPlainText().isEmpty());
    EXPECT_TRUE(ctl(w, "txtFndEinzelNr")->text().isEmpty());
}

TEST_P(FindRecords, CtrlNStartsAndCtrlSCommitsANewFindGroup)
{
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    // The key goes to an edit box and not to the window itself, since that is where the focus is
    // during work. The shortcut must work from there without the box swallowing it.
    QTest::keyClick(ctl(w, "txtFndLage"), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(adding(w));
    ctl(w, "txtFndNr")->setText(u("30"));
    QTest::keyClick(ctl(w, "txtFndNr"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(adding(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '30'"), 1);
}

// --- deleting ---

TEST_P(FindRecords, FindGroupWithSingleFindsOfAnyClassIsNotDeleted)
{
    rights({2});
    group(1, "1", 1);
    // The find has class 150, not the 100 of the first tab. The guard must count the single finds
    // of the group as a whole and not those of one material tab.
    single(11, "1.1", 1, 150, 1);
    frmFndGruppen *w = openWindow();
    script({u("msgbox: OK")});
    const int m = mark();
    press(w, "btnDelete");
    // Comparing the whole list proves that the refusal is the only dialog: the question whether to
    // delete is not asked at all.
    EXPECT_EQ(textsSince(m), QStringList{u("Löschen Sie bitte erst die Einzelfunde")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);
}

TEST_P(FindRecords, MuseumObjectIsNeverDeletedAndOnlyRight28IsOfferedToGoThere)
{
    const QString lines = u("Die Fundnummer ist als Museumsobjekt erfasst. \r\nSie müssen erst "
                            "das Museumsobjekt löschen.\r\n");
    const struct
    {
        // Without right 28 the message just points to someone who has the right and offers OK.
        // With it the same first two lines end in a question, answered here with no. In both cases
        // the group stays.
        std::initializer_list<int> rights;
        const char *answer;
        QString text;
    } cases[] = {{{2},
                  "msgbox: OK",
                  lines + u("Wenden Sie sich an jemanden, der die Berechtigung dazu hat.")},
                 {{2, 28}, "msgbox: Nein", lines + u("Möchten Sie dorthin gehen?")}};
    group(1, "1", 1);
    // MusObj_FndArt 1 together with MusObj_FndID 1 ties the object to find group 1; the museum
    // check must find it by this pair.
    execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, "
              "mGUID) VALUES (7, 'Schale', 1, 1, 'm7')"));
    // The museum module is switched for the whole process and is not covered by TearDown, so it is
    // switched off again at the end of this test.
    mHelper::setModMuseum(true);
    for (const auto &c : cases) {
        rights(c.rights);
        frmFndGruppen *w = openWindow();
        script({u(c.answer)});
        const int m = mark();
        press(w, "btnDelete");
        EXPECT_EQ(textsSince(m), QStringList{c.text});
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);
        delete area.data();
    }
    // Yes goes to the museum object through the window opener.
    frmFndGruppen *w = openWindow();
    // The rights 2 and 28 of the last case still apply, so the question appears again. Answering
    // yes leads to the attempt to open the museum window, which ends in an error dialog that needs
    // a second scripted answer.
    script({u("msgbox: Ja"), u("error: 2")});
    const int m = mark();
    press(w, "btnDelete");
    EXPECT_EQ(textsSince(m).size(), 2);
    // value(1) yields a default instead of failing on a short list, so a missing second dialog
    // shows up as a failed comparison and not as a crash.
    EXPECT_EQ(kindsSince(m).value(1), u("error")) << "the museum window has no factory here";
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);
    mHelper::setModMuseum(false);
}

TEST_P(FindRecords, DeletingAFindGroupRemovesItsDependentRowsOnly)
{
    rights({2});
    // Three groups: 1 stands before the deleted one, 2 is deleted, and 3 keeps its rows as the
    // control and takes its place in the window.
    group(1, "1", 1);
    group(2, "2", 2);
    group(3, "3", 3);
    for (int g : {2, 3}) {
        execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                  "FndzettelKatMenge) VALUES (%1, 100, '4')")
                    .arg(g));
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (%1, 1, 'a%1')").arg(g));
        // Category 392 marks the source references of find groups and 395 those of single finds;
        // the row added for the single find below uses the latter.
        execRaw(u("INSERT INTO tbQuellenbezug (BezugID, QuellenBezugKategorie, QuellenID) VALUES "
                  "(%1, 392, 1)")
                    .arg(g));
        // ShapeID is given the same value as ShapeBezID, so the checks below can use the group's
        // number for the shape as well as for its vertex.
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeBezID, ShapeArt, ShapeTyp, ShapeFndStID, "
                  "DrawMe, ShapeColor) VALUES (%1, %1, 9, 1, 40, 1, 0)")
                    .arg(g));
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 1, 2, 0)")
                    .arg(g));
    }
    // A single find with the group's id keeps its own rows.
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (2, 2, 'a2e')"));
    execRaw(u("INSERT INTO tbQuellenbezug (BezugID, QuellenBezugKategorie, QuellenID) VALUES (2, "
              "395, 1)"));
    frmFndGruppen *w = openWindow();
    press(w, "btnVor");
    ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
    script({u("msgbox: Ja")});
    const int m = mark();
    press(w, "btnDelete");
    EXPECT_EQ(textsSince(m).value(0), u("Möchten Sie diese Fundnummer löschen?"));
    EXPECT_EQ(titleAt(m), u("Bitte Löschoperation bestätigen!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndGrpID = 2"), 0);
    // Showing a ticket completes its quantity rows; the other groups' rows stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 2"), 0);
    // Filtered to category 100, the row inserted above, because the window now shows group 3 and
    // has added further quantity rows to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 3 AND "
                    "FundZettelKatNr = 100"),
              1);
    // The one row left is the single find's with FndArt 2. A delete by FndID alone would have
    // taken it along and left 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv WHERE FndID = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv WHERE FndID = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbQuellenbezug WHERE BezugID = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 3"), 1);
    // A deletion leaves its own audit row, kept under the key of the row that no longer exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbFundGrp' AND ID = 2 "
                    "AND Vorgang = 'gelöscht'"),
              1);
    // The next find group took its place.
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("3"));
    // findText returns -1 when the text is absent, so the number must be gone from the go-to list
    // too.
    EXPECT_EQ(ctl<QComboBox>(w, "CBFndGeheZu")->findText(u("2")), -1);
}

TEST_P(FindRecords, AnsweringNoDeletesNothingButRefillsTheGoToList)
{
    rights({2});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    // Emptied by hand first, so that finding "1" in it afterwards can only come from a refill
    // during the refused deletion.
    ctl<QComboBox>(w, "CBFndGeheZu")->clear();
    script({u("msgbox: Nein")});
    press(w, "btnDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll"), 0);
    EXPECT_GE(ctl<QComboBox>(w, "CBFndGeheZu")->findText(u("1")), 0);
}

TEST_P(FindRecords, DeletingTheLastFindGroupClosesTheWindow)
{
    rights({2});
    group(1, "1", 1);
    // A QPointer turns null when the window is destroyed. A plain pointer would dangle here and
    // could not be asked.
    QPointer<frmFndGruppen> w;
    openWindow(&w);
    script({u("msgbox: Ja")});
    press(w, "btnDelete");
    QCoreApplication::processEvents();
    // processEvents does not necessarily carry out a pending deleteLater, so the deferred
    // deletions are sent explicitly before the window is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 0);
    // Both outcomes count as closed: the object is already destroyed, or it still exists but is no
    // longer shown.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_P(FindRecords, DeleteWithoutTheModesRightDeletesNothing)
{
    rights({2});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    // The button may be enabled by any path; the handler decides itself.
    ctl<QPushButton>(w, "btnDelete")->setEnabled(true);
    const int m = mark();
    press(w, "btnDelete");
    // The refusal is as silent as that of the add: not even the confirmation question appears.
    // Nothing is scripted for that reason.
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
}

// Finds 12 and 13 get the same set of dependent rows. 12 is deleted and 13 is the control, so a
// delete with too wide a condition is noticed as much as one that leaves rows behind.
TEST_P(FindRecords, DeletingASingleFindRemovesItsRowsInSevenTables)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    single(12, "1.2", 1, 100, 2);
    single(13, "1.3", 1, 100, 3);
    for (int e : {12, 13}) {
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (%1, 1, 2, 3)")
                    .arg(e));
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (%1, 2, 'a%1')").arg(e));
        execRaw(u("INSERT INTO tbQuellenbezug (BezugID, QuellenBezugKategorie, QuellenID) VALUES "
                  "(%1, 395, 1)")
                    .arg(e));
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeBezID, ShapeArt, ShapeTyp, ShapeFndStID, "
                  "DrawMe, ShapeColor) VALUES (%1, %1, 10, 1, 40, 1, 0)")
                    .arg(e));
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 1, 2, 0)")
                    .arg(e));
    }
    // Find 12 stands once in the first and once in the second column, so both columns have to be
    // searched. Of the three pairs only (11, 13) may remain, which is the count of 1 checked
    // below.
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (12, 13), (11, 12), "
              "(11, 13)"));
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    press(w, "btnVor");
    ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.2"));
    script({u("msgbox: Ja")});
    const int m = mark();
    press(w, "btnDelete");
    EXPECT_EQ(textsSince(m).value(0), u("Möchten Sie diesen Fund löschen? "));
    EXPECT_EQ(titleAt(m), u("Bitte Löschoperation bestätigen!"));
    // One query for each table a single find has rows in, its own included. The query is printed
    // on failure, which names the table that kept its row.
    for (const char *sql :
         {"SELECT COUNT(*) FROM tbEFund WHERE FndID = 12",
          "SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = 12",
          "SELECT COUNT(*) FROM tbArchiv WHERE FndID = 12",
          "SELECT COUNT(*) FROM tbFndZuordnung WHERE FndZuFndID1 = 12 OR FndZuFndID2 = 12",
          "SELECT COUNT(*) FROM tbQuellenbezug WHERE BezugID = 12",
          "SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 12",
          "SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 12"})
        EXPECT_EQ(count(sql), 0) << sql;
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndZuordnung"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapeKoordinaten"), 1);
    // Finds 11 and 13 remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 2);
    // After deleting the second of three finds the window shows the first one again, unlike the
    // find group test above, where the following group takes the place.
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
}

TEST_P(FindRecords, FailedDependentDeleteKeepsTheSingleFindAndAllItsRows)
{
    // The row and its dependent rows went by separate statements: a failure
    // in the middle left the single find gone and its later rows orphaned.
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (11, 2, 'a11')"));
    // The partner 99 has no row of its own; the pair is here only as a dependent row that must
    // survive the failed deletion.
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (11, 99)"));
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    // Dropped only after the window has been opened and the mode chosen, so that loading still
    // works and the statement that removes the property rows is the one to fail.
    execRaw(u("DROP TABLE tbFundDetails"));
    script({u("msgbox: Ja"), u("error: 2")});
    press(w, "btnDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund WHERE FndID = 11"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv WHERE FndID = 11"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndZuordnung"), 1);
    // The audit row belongs to the same unit of work: a deletion that was taken back must not be
    // logged as done.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'"), 0);
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
}

TEST_P(FindRecords, DeletingTheLastGlassFindTurnsToTheStoneTab)
{
    rights({2, 11});
    group(1, "1", 1);
    // Class 110 belongs to material tab 2 and class 140 to tab 4, which is what the index below
    // expects. After the deletion tab 2 has no find left, and the window turns to the tab that
    // still has one.
    single(11, "1.1", 1, 110, 1);
    single(12, "1.2", 1, 140, 2);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    w->selectMaterialTab(2);
    ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
    script({u("msgbox: Ja")});
    press(w, "btnDelete");
    EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->currentIndex(), 4);
    EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.2"));
}

// With no single find left in any class there is no tab to turn to. The window stays on tab 0 with
// empty boxes and must not start an add on its own.
TEST_P(FindRecords, DeletingTheGroupsLastSingleFindLeavesTheEmptiedTabWithoutAdd)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    script({u("msgbox: Ja")});
    press(w, "btnDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 0);
    EXPECT_EQ(ctl<QTabBar>(w, "TabStrip1")->currentIndex(), 0);
    EXPECT_TRUE(ctl(w, "txtFndEinzelNr")->text().isEmpty())
        << ctl(w, "txtFndEinzelNr")->text().toStdString();
    EXPECT_FALSE(adding(w));
}

TEST_P(FindRecords, RestorationDeleteEmptiesOnlyTheRestorationData)
{
    rights({2, 19});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    // Restoration columns are filled next to ordinary ones, so the test can see that the deletion
    // in this mode updates the find and does not remove it or touch its description.
    execRaw(u("UPDATE tbEFund SET RestZustand = 'brüchig', FndVerbleib = 'Magazin', "
              "RestEingang = '2024-03-01', RestBearbeiterIn = 99, FndLiteratur = 'Lit' WHERE "
              "FndID = 11"));
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 1, 2, 3)"));
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Restaurierung"));
    script({u("msgbox: Ja")});
    const int m = mark();
    press(w, "btnDelete");
    EXPECT_EQ(textsSince(m).value(0), u("Möchten Sie alle Restaurierungsdaten löschen?"));
    EXPECT_EQ(titleAt(m), u("Löschvorgang bestätigen"));
    // A null value and an empty text both read as an empty string here, so either is accepted. The
    // date below is stricter and has to be null.
    EXPECT_EQ(scalarRaw(u("SELECT RestZustand FROM tbEFund WHERE FndID = 11")).toString(),
              QString());
    EXPECT_EQ(scalarRaw(u("SELECT RestBeschreibung FROM tbEFund WHERE FndID = 11")).toString(),
              QString());
    EXPECT_TRUE(scalarRaw(u("SELECT RestEingang FROM tbEFund WHERE FndID = 11")).isNull());
    // The column is not emptied: the 99 set above is replaced by the id of the current user.
    EXPECT_EQ(count("SELECT RestBearbeiterIn FROM tbEFund WHERE FndID = 11"), User);
    EXPECT_EQ(scalarRaw(u("SELECT FndLiteratur FROM tbEFund WHERE FndID = 11")).toString(),
              u("Lit"));
    // "Memo 11" is the text the fixture gave find 11. It shows that the find's own description is
    // kept while the restoration texts are emptied.
    EXPECT_EQ(scalarRaw(u("SELECT FndMemo FROM tbEFund WHERE FndID = 11")).toString(),
              u("Memo 11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundRestDetails"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbStratDelProt"), 0);
}

TEST_P(FindRecords, DeletionLogStaysEmptyOnTheseDatabases)
{
    // Right 27 is granted in addition, and still no row is written to tbStratDelProt.
    rights({2, 27});
    group(1, "1", 1);
    frmFndGruppen *w = openWindow();
    script({u("msgbox: Ja")});
    press(w, "btnDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbStratDelProt"), 0);
}

// --- duplicating ---

TEST_P(FindRecords, DuplicatedFindGroupNumberIsAskedAgainWhenTakenInTheExcavation)
{
    rights({2});
    group(1, "1", 1);
    group(2, "2", 2);
    // Number "7" exists in excavation 41 and must not block the copy in excavation 40, as numbers
    // have to be unique only within one excavation. The "2" entered first is taken in the same
    // excavation and brings up the message.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, mGUID) VALUES (9, '7', "
              "41, 1, 'g9')"));
    frmFndGruppen *w = openWindow();
    ctl<QPlainTextEdit>(w, "txtBemerkung")->setPlainText(u("Notiz der Vorlage"));
    // Saved before duplicating, so that the note is in the stored row of group 1 and no unsaved
    // change is pending when the copy starts.
    press(w, "btnSpeichern");
    script({u("input: 2"), u("msgbox: OK"), u("input: 7")});
    const int m = mark();
    press(w, "btnDuplicate");
    const QStringList texts = textsSince(m);
    // Three dialogs in this order: the first question, the message that "2" exists, and the second
    // question. The message is therefore at index 1, and its title at m + 1.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(1), u("Die Fundnummer existiert schon, geben Sie bitte eine andere "
                             "ein.\r\nDrücken Sie OK, um es zu wiederholen."));
    EXPECT_EQ(titleAt(m + 1), u("Hinweis"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '7' AND FndAsgNr = 40"), 1);
    // The text typed into txtBemerkung is kept in the column FndSonstiges; it must arrive in the
    // copy.
    EXPECT_EQ(scalarRaw(u("SELECT FndSonstiges FROM tbFundGrp WHERE FndNr = '7' AND FndAsgNr = "
                          "40"))
                  .toString(),
              u("Notiz der Vorlage"));
    EXPECT_FALSE(adding(w));
}

// Leaving the number prompt must end the command before an add is started, in the group mode as
// well as in the single find mode.
TEST_P(FindRecords, CancelledDuplicateCreatesNothing)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    for (const char *mode : {"Fundaufnahme", "Fundauswertung"}) {
        w->selectModeTab(u(mode));
        script({u("input: <cancel>")});
        press(w, "btnDuplicate");
        EXPECT_FALSE(adding(w));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
}

TEST_P(FindRecords, DuplicatedSingleFindNumberIsUniqueAcrossTheGroupsMaterialClasses)
{
    rights({2, 11});
    group(1, "1", 1);
    group(2, "2", 2);
    single(11, "1.1", 1, 100, 1);
    // Same group but class 140, so this find is on another material tab than the one being copied.
    // Its "5" must be refused all the same, while "6" is accepted because the find bearing it
    // belongs to group 2.
    single(12, "5", 1, 140, 2);
    single(21, "6", 2, 100, 1);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    script({u("input: 5"), u("msgbox: OK"), u("input: 6")});
    const int m = mark();
    press(w, "btnDuplicate");
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(1), u("Die Einzelfundnummer existiert schon, geben Sie bitte eine andere "
                             "ein.\r\nDrücken Sie OK, um es zu wiederholen."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund WHERE FndNr = '6' AND FndGrpNr = 1"), 1);
}

// While the new number is asked, the status bar shows the group's last one.
TEST_P(FindRecords, DuplicatingASingleFindShowsTheGroupsLastNumberAsTheHint)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    single(12, "5", 1, 140, 2);
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    script({u("input: ")}); // no number: nothing is written
    press(w, "btnDuplicate");
    // The hint names "5", a find of class 140, although the open tab shows class 100: it looks at
    // the whole group, not at the current tab.
    EXPECT_EQ(main->findChild<QLabel *>(u("sbStatusBar_Panel2"))->text(),
              u("Letzter Einzelfund: 5"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 2);
}

TEST_P(FindRecords, DuplicatedSingleFindCarriesPropertiesMeasuresFieldsAndItsMapPoint)
{
    // The mode is the same in both cases; right 19 alone decides whether the restoration data go
    // along with the copy.
    const struct
    {
        std::initializer_list<int> rights;
        bool restoration;
    } cases[] = {{{2, 11, 19}, true}, {{2, 11}, false}};
    group(1, "12", 1, 3500100, 5600200);
    single(11, "1", 1, 100, 1);
    // The find's own coordinates are set apart from the group's. An ordinary new find would take
    // over the group's 3500100, whereas a copy has to keep 3500999.
    execRaw(u("UPDATE tbEFund SET FndForm = 4, FndLiteratur = 'Lit', FndDatierung = 8, "
              "FndJahrVon = 100, FndJahrBis = 200, FndProvenienz = 'Prov', FndKoordRechts = "
              "3500999, FndKoordHoch = 5600999, FndKoordHueNN = 12, FndKoordX = 7, FndKoordY = 8, "
              "FndKoordZ = 9, RestZustand = 'fest', RestBemerkung = 'Bem' WHERE FndID = 11"));
    for (int i = 1; i <= 3; ++i)
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (11, %1, %2, 3)")
                    .arg(i)
                    .arg(10 + i));
    execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseKatID, "
              "FndMasseWert) VALUES (1, 11, 2, 3.5), (2, 11, 2, 4.5)"));
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 1, 2, 3)"));
    // A link to another find belongs to the original alone, and the check below expects none for
    // the copy.
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (11, 99)"));
    // Both copies go into the same group, so each needs a new number: the first case asks for "2",
    // the second for "3".
    int n = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.restoration);
        rights(c.rights);
        frmFndGruppen *w = openWindow();
        w->selectModeTab(u("Fundauswertung"));
        const QString nr = QString::number(n++);
        script({u("input: ") + nr});
        press(w, "btnDuplicate");
        const int id = count(u("SELECT FndID FROM tbEFund WHERE FndNr = '%1'").arg(nr));
        ASSERT_GT(id, 11);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = %1 AND "
                          "FndDetailsKat = 3")
                            .arg(id)),
                  3);
        // The sum covers both measures at once: 3.5 + 4.5 = 8. A missing row or a doubled one
        // would change it.
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT SUM(FndMasseWert) FROM tbFndMasse WHERE "
                                     "FndMasseFndID = %1")
                                       .arg(id))
                             .toDouble(),
                         8.0);
        EXPECT_EQ(count(u("SELECT FndForm FROM tbEFund WHERE FndID = %1").arg(id)), 4);
        EXPECT_EQ(count(u("SELECT FndJahrBis FROM tbEFund WHERE FndID = %1").arg(id)), 200);
        EXPECT_EQ(
            scalarRaw(u("SELECT FndProvenienz FROM tbEFund WHERE FndID = %1").arg(id)).toString(),
            u("Prov"));
        EXPECT_DOUBLE_EQ(
            scalarRaw(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = %1").arg(id)).toDouble(),
            5600999.0);
        EXPECT_DOUBLE_EQ(
            scalarRaw(u("SELECT FndKoordZ FROM tbEFund WHERE FndID = %1").arg(id)).toDouble(), 9.0);
        // The map point lies at the copied coordinates, not the group's.
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT K.ShapeKoordX FROM tbShapeKoordinaten K JOIN "
                                     "tbShapes S ON S.ShapeID = K.ShapeID WHERE S.ShapeBezID = "
                                     "%1 AND S.ShapeArt = 10")
                                       .arg(id))
                             .toDouble(),
                         3500999.0);
        // Exactly one vertex, counted without regard to the kind of shape: a point placed first at
        // the group's coordinates and then again at the copied ones would give more.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten K JOIN tbShapes S ON "
                          "S.ShapeID = K.ShapeID WHERE S.ShapeBezID = %1")
                            .arg(id)),
                  1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZuordnung WHERE FndZuFndID1 = %1").arg(id)),
                  0);
        EXPECT_EQ(
            count(u("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailFndID = %1").arg(id)),
            c.restoration ? 1 : 0);
        EXPECT_EQ(
            scalarRaw(u("SELECT RestZustand FROM tbEFund WHERE FndID = %1").arg(id)).toString(),
            c.restoration ? u("fest") : QString());
        // The source keeps its rows.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = 11"), 3);
        EXPECT_EQ(ctl(w, "txtFndEinzelNr")->text(), nr);
        delete area.data();
    }
}

// Duplicating runs through the same commit as an add. The commit refuses in restoration mode
// without right 19, and then neither the find nor its property rows may have been written and no
// add may stay open.
TEST_P(FindRecords, DuplicateRefusedByTheCommitCopiesNothing)
{
    rights({2, 11});
    group(1, "1", 1);
    single(11, "1", 1, 100, 1);
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 1, 2, 3)"));
    frmFndGruppen *w = openWindow();
    w->selectModeTab(u("Restaurierung"));
    script({u("input: 2"), u("msgbox: OK")});
    const int m = mark();
    // The button follows right 19 here; the command must hold without it.
    w->duplicateFund();
    // Index 0 is the question for the number, so the refusal comes after it: the right is checked
    // by the commit and not before the prompt.
    EXPECT_EQ(textsSince(m).value(1),
              u("Sie haben keine ausreichende Berechtigung für diesen Vorgang!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails"), 1);
    EXPECT_FALSE(adding(w));
}

// --- printing ---

TEST_P(FindRecords, PrintButtonReachesTheOutputOfModeAndVariant)
{
    // The labels and the restoration report ask in the print dialog: the small ones with the count
    // line.
    const QString small = u("frmPrint count");
    const QString labels = u("frmPrint");
    // The expectations show how the flags combine. In the group mode Gemarkung leads to the
    // variant with the count line only together with restFunctions; fndSt or lvx does so alone.
    // With the search filter set, and for both restoration cases, the dialog appears without the
    // line.
    const struct
    {
        const char *mode;
        bool restFunctions, gemarkung, fndSt, lvx, search;
        QString seen;
    } cases[] = {
        {"Fundaufnahme", true, false, false, false, false, labels},
        {"Fundaufnahme", true, true, false, false, false, small},
        {"Fundaufnahme", false, true, false, false, false, labels},
        {"Fundaufnahme", false, false, true, false, false, small},
        {"Fundaufnahme", false, false, false, true, false, small},
        {"Fundaufnahme", true, false, false, false, true, labels},
        {"Restaurierung", true, true, false, false, false, labels},
        {"Restaurierung", true, false, false, false, true, labels},
    };
    rights({2, 11, 19});
    group(1, "1", 1);
    single(11, "1.1", 1, 100, 1);
    frmFndGruppen *w = openWindow();
    // Both settings are kept by hand because TearDown does not know them; they are restored at the
    // end of the test.
    const bool hadRest = Module1::hasRest();
    const bool hadRestFunctions = mHelper::modRestaurierung();
    Module1::setHasRest(true);
    QString seen;
    const ScopedTestPrinter printer;
    // The handler stands in for the user. It notes which variant was opened and rejects the
    // dialog. An unexpected title is noted as it is, so a wrong dialog names itself in the failed
    // comparison.
    dialogs().setDialogHandler(u("frmPrint"), [&](QDialog *d) {
        seen = d->windowTitle() == u("Fundzettel drucken") ? u("frmPrint") : d->windowTitle();
        // isHidden tells whether the widget itself was hidden, independent of whether its dialog
        // is on screen yet; isVisible would be false for every child of a dialog not yet shown.
        if (!d->findChild<QWidget *>(u("txtSeite"))->isHidden())
            seen += u(" count");
        d->reject();
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seen.toStdString() + " " + c.mode);
        // Mode, flags and filter are all set anew in every round, since the same window serves all
        // cases and a leftover flag would change the variant.
        w->selectModeTab(u(c.mode));
        mHelper::setModRestaurierung(c.restFunctions);
        Module1::setHasGemarkung(c.gemarkung);
        Module1::setIsFndStMode(c.fndSt);
        Module1::setIsLVX(c.lvx);
        w->setFilterSuche(c.search);
        seen.clear();
        w->btnDruck_Click();
        EXPECT_EQ(seen, c.seen);
    }
    // Removed before the test ends, because the handler holds a reference to the local variable
    // seen.
    dialogs().setDialogHandler(u("frmPrint"), {});
    Module1::setHasRest(hadRest);
    mHelper::setModRestaurierung(hadRestFunctions);
}

// --- a commit cut off inside its writes ---

struct CommitCut
{
    // Name of the place for the failure trace; it has no influence on the cut.
    const char *where;
    // Statement kind, table and a condition on the new row. The condition picks one of several
    // writes to a table, as NEW.Vorgang = 'angelegt' picks the second of the two audit rows.
    CutPoint at;
    // The server reports its lost session: the answers to the error dialogs
    // (going on stores nothing either).
    QStringList serverAnswers{QStringLiteral("error: 1")};
};

// Checks that a commit is stored as a whole or not at all. The connection is cut at a chosen
// write, after which nothing of the attempt may be found, and the input must still be there for
// another try.
class FindCommitCut : public FindRecords
{
protected:
    // Presses OK with the commit cut off at the point. Afterwards the
    // database is sound, none of the tables holds a row, and the add is
    // still pending with the typed number in the box.
    void commitCutOff(QPointer<frmFndGruppen> &w, const CommitCut &cut,
                      std::initializer_list<const char *> tables, const char *numberBox)
    {
        // Read before the cut, so it can be compared with what the box holds after the failure.
        const QString typed = ctl(w, numberBox)->text();
        const QString outcome = cutOffInside(conn(), cut.at, [&] {
            // Only the PostgreSQL run shows an error dialog, so only there is an answer scripted;
            // an answer left over would be waiting for a dialog that never comes.
            if (isPostgres())
                script(cut.serverAnswers);
            press(w, "btnAktualisieren");
        });
        ASSERT_EQ(outcome, QString());
        EXPECT_EQ(integrityCheck(conn()), u("ok"));
        // An absolute count of zero, so the caller has to empty the listed tables before each
        // round.
        for (const char *table : tables)
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1").arg(u(table))), 0) << table;
        // The pointer is tested first: had the failure destroyed the window, it would be null and
        // adding must not be called. A failed ASSERT ends just this helper, so callers ask
        // HasFatalFailure afterwards.
        ASSERT_TRUE(w && adding(w));
        EXPECT_EQ(ctl(w, numberBox)->text(), typed);
    }
};

TEST_P(FindCommitCut, FindGroupCommitCutOffAnywhereStoresNothingAndTheNextOkStoresItWhole)
{
    rights({2});
    group(1, "1", 1);
    // The points lie at different depths of the same commit, from its quantity rows to the archive
    // row. A write outside the common transaction would survive at least one of them.
    const CommitCut cuts[] = {
        {"first quantity row", {u("INSERT"), u("tbFndZettelMengen"), QString()}},
        {"creation audit row", {u("INSERT"), u("tbProtokoll"), u("NEW.Vorgang = 'angelegt'")}},
        // Reported once, by the window's save, as every other cut.
        {"map point", {u("INSERT"), u("tbShapeKoordinaten"), QString()}},
        {"archive row", {u("INSERT"), u("tbArchiv"), QString()}},
    };
    for (const CommitCut &cut : cuts) {
        SCOPED_TRACE(cut.where);
        // Rows of the previous round, which ended with a complete commit, are removed so that
        // commitCutOff can expect empty tables again.
        for (const char *table :
             {"tbFndZettelMengen", "tbProtokoll", "tbShapeKoordinaten", "tbShapes", "tbArchiv"})
            execRaw(u("DELETE FROM %1").arg(u(table)));
        execRaw(u("DELETE FROM tbFundGrp WHERE FndGrpID <> 1"));
        QPointer<frmFndGruppen> w = openWindow();
        press(w, "btnAdd");
        ASSERT_TRUE(adding(w));
        ctl(w, "txtFndNr")->setText(u("12"));
        // Easting and northing are both needed, otherwise no map point would be written and the
        // cut at tbShapeKoordinaten would never be reached.
        w->txtKoord[3]->setText(u("3500100"));
        w->txtKoord[4]->setText(u("5600200"));
        w->txtAngabe[0]->setPlainText(u("4"));
        commitCutOff(
            w, cut,
            {"tbFndZettelMengen", "tbProtokoll", "tbShapes", "tbShapeKoordinaten", "tbArchiv"},
            "txtFndNr");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 1);

        // The second OK works on the add that stayed pending; nothing is typed again.
        press(w, "btnAktualisieren");
        EXPECT_FALSE(adding(w));
        const int id = count("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '12'");
        ASSERT_GT(id, 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = %1").arg(id)),
                  6);
        // The row with category 0 holds the "4" typed into the first quantity box before the cut,
        // so the quantities survived the failure along with the number.
        EXPECT_EQ(count(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = %1 "
                          "AND FundzettelKatNr = 0")
                            .arg(id)),
                  4);
        // Two rows as in an undisturbed commit, one for the change and one for the creation. More
        // would mean that the failed attempt had left its own.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ID = %1").arg(id)), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = %1").arg(id)), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE FndID = %1").arg(id)), 1);
    }
}

TEST_P(FindCommitCut, SingleFindCommitCutOffAnywhereStoresNothingAndTheNextOkStoresItWhole)
{
    rights({2, 11});
    group(1, "12", 1, 3500100, 5600200);
    // The first cut shows that the group's coordinates reach the new find by an UPDATE: the row
    // exists by then inside the transaction and has to vanish with it.
    const CommitCut cuts[] = {
        {"coordinates from the group",
         {u("UPDATE"), u("tbEFund"), u("NEW.FndKoordRechts = 3500100")}},
        {"creation audit row", {u("INSERT"), u("tbProtokoll"), u("NEW.Vorgang = 'angelegt'")}},
        {"archive row", {u("INSERT"), u("tbArchiv"), QString()}},
    };
    for (const CommitCut &cut : cuts) {
        SCOPED_TRACE(cut.where);
        // Here tbEFund can be emptied completely, as the test starts from a group without single
        // finds. The group itself stays, since the new find needs its coordinates.
        for (const char *table :
             {"tbEFund", "tbProtokoll", "tbShapeKoordinaten", "tbShapes", "tbArchiv"})
            execRaw(u("DELETE FROM %1").arg(u(table)));
        QPointer<frmFndGruppen> w = openWindow();
        w->selectModeTab(u("Fundauswertung"));
        press(w, "btnAdd");
        ASSERT_TRUE(adding(w));
        ctl(w, "txtFndEinzelNr")->setText(u("3"));
        // No single find at all, so none without the group's coordinates.
        commitCutOff(w, cut,
                     {"tbEFund", "tbProtokoll", "tbShapes", "tbShapeKoordinaten", "tbArchiv"},
                     "txtFndEinzelNr");
        if (HasFatalFailure())
            return;

        press(w, "btnAktualisieren");
        EXPECT_FALSE(adding(w));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
        // One query for all the values, so they must be found together in a single row: number,
        // group, global coordinates and the local X of 1.5.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund WHERE FndNr = '3' AND FndGrpNr = 1 AND "
                        "FndKoordRechts = 3500100 AND FndKoordHoch = 5600200 AND FndKoordX = 1.5"),
                  1);
        EXPECT_EQ(conn().queryColumn(u("SELECT Vorgang FROM tbProtokoll WHERE ProtTable = "
                                       "'tbEFund' ORDER BY ProtID")),
                  (QStringList{u("geändert"), u("angelegt")}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 10"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv WHERE FndArt = 2"), 1);
    }
}

// The copy of a single find and the rows it takes along (properties,
// restoration, measures, its map point) are one write.
TEST_P(FindCommitCut, DuplicateCutOffAnywhereLeavesNoHalfCopy)
{
    rights({2, 11, 19});
    // A guard object instead of a plain reset at the end: an ASSERT leaves the test early, and the
    // destructor restores the setting even then. The member had is initialised before the
    // constructor body runs, so it holds the value from before the change.
    struct Restoration
    {
        const bool had = Module1::hasRest();
        Restoration() { Module1::setHasRest(true); }
        ~Restoration() { Module1::setHasRest(had); }
    } restorationOn;
    findToCopy();
    execRaw(u("UPDATE tbEFund SET RestZustand = 'fest' WHERE FndID = 11"));
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 1, 2, 3)"));
    // The conditions leave out the source find 11 and aim at rows of the copy. Cutting at the
    // second property and the second measure means that the first one of each has already been
    // written and has to be taken back.
    const CommitCut cuts[] = {
        {"second property row",
         {u("INSERT"), u("tbFundDetails"), u("NEW.FndDetailFndID <> 11 AND "
                                             "NEW.FndDetailAuswahlHauptID = 2")}},
        {"restoration property row",
         {u("INSERT"), u("tbFundRestDetails"), u("NEW.FndDetailFndID <> 11")}},
        {"copied columns", {u("UPDATE"), u("tbEFund"), u("NEW.FndProvenienz = 'Prov'")}},
        {"second measure", {u("INSERT"), u("tbFndMasse"), u("NEW.MasseBezeichnungID = 2")}},
        {"map point", {u("INSERT"), u("tbShapeKoordinaten"), QString()}},
        {"archive row", {u("INSERT"), u("tbArchiv"), QString()}},
    };
    for (const CommitCut &cut : cuts) {
        SCOPED_TRACE(cut.where);
        QPointer<frmFndGruppen> w = openWindow();
        w->selectModeTab(u("Restaurierung"));
        const QString outcome = cutOffInside(conn(), cut.at, [&] {
            // The number is asked before anything is written, so its answer comes first in the
            // script; the server's error dialog follows later.
            QStringList answers{u("input: 2")};
            if (isPostgres())
                answers += cut.serverAnswers;
            script(answers);
            press(w, "btnDuplicate");
        });
        ASSERT_EQ(outcome, QString());
        EXPECT_EQ(integrityCheck(conn()), u("ok"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID <> 11"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailFndID <> 11"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID <> 11"), 0);
        // Zero is right for the whole table, because the source was inserted without a map point
        // of its own.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv"), 0);
        delete area.data();
    }
    // Uncut, the copy is stored whole.
    QPointer<frmFndGruppen> w = openWindow();
    w->selectModeTab(u("Restaurierung"));
    // The number "2" used in each cut round is free again, which would not be so if one of them
    // had left a find behind.
    script({u("input: 2")});
    press(w, "btnDuplicate");
    const int id = count("SELECT FndID FROM tbEFund WHERE FndNr = '2'");
    ASSERT_GT(id, 11);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = %1").arg(id)), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailFndID = %1").arg(id)),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = %1").arg(id)), 2);
    EXPECT_EQ(scalarRaw(u("SELECT RestZustand FROM tbEFund WHERE FndID = %1").arg(id)).toString(),
              u("fest"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten K JOIN tbShapes S ON S.ShapeID = "
                      "K.ShapeID WHERE S.ShapeBezID = %1 AND S.ShapeArt = 10 AND K.ShapeKoordX = "
                      "3500999")
                        .arg(id)),
              1);
}

// --- a map point the shape store refuses ---

// The database refuses the vertex statements of map points: the find's
// save, which must not keep coordinates without their point, fails in the
// window's error handling, which reports it once.
class FindMapPointRefused : public FindRecords
{
protected:
    // The condition 1 = 1 holds for any row, so the trigger refuses each statement of the given
    // kind on the vertex table. Call it after the window is prepared, just before the write under
    // test.
    void refuse(const char *event)
    {
        m_trigger = MapTests::refusingTrigger(isPostgres(), u("tbShapeKoordinaten"), u(event),
                                              u("1 = 1"));
        for (const QString &sql : m_trigger.create)
            execRaw(sql);
    }
    void allow()
    {
        // Resetting m_trigger tells TearDown that nothing is left to drop. Without it the same
        // trigger would be dropped twice.
        execRaw(m_trigger.drop);
        m_trigger = {};
    }
    void TearDown() override
    {
        // Reached with the trigger still in place when an ASSERT ended the test between refuse and
        // allow; it is dropped before the base fixture does its own work.
        if (!m_trigger.drop.isEmpty())
            allow();
        FindRecords::TearDown();
    }
    // Presses the button with the vertex statement refused and leaves the
    // one report, which the window's procedure (proc) shows.
    void pressRefused(QWidget *w, const char *button, const char *proc)
    {
        const int m = mark();
        script({u("error: 2")});
        press(w, button);
        // Comparing the whole list checks for exactly one report: an error shown both where the
        // point is stored and by the window would give two.
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmFndGruppen"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u(proc));
    }
    // Returns the X values of the shape's vertices in order, joined by "|". A map point with one
    // vertex gives "3500100", and a missing shape gives an empty string, so one comparison covers
    // number and position.
    QString vertices(qint32 bezID, qint32 kind)
    {
        return conn()
            .queryColumn(u("SELECT K.ShapeKoordX FROM tbShapeKoordinaten K JOIN tbShapes S ON "
                           "S.ShapeID = K.ShapeID WHERE S.ShapeBezID = %1 AND S.ShapeArt = %2 "
                           "ORDER BY K.ShapeKoordNumber")
                             .arg(bezID)
                             .arg(kind))
            .join(u("|"));
    }

    MapTests::RefusingTrigger m_trigger;
};

TEST_P(FindMapPointRefused, NewFindIsNotStoredWithoutItsMapPointAndTheAddStaysPending)
{
    rights({2, 11});
    group(1, "12", 1, 3500100, 5600200);
    struct Case
    {
        const char *name;
        const char *mode;   // mode tab, or none for the ticket
        const char *box;    // the new find's number box
        const char *table;  // where the new find's row goes
        const char *key;
        qint32 kind;        // of its map point
    };
    const Case cases[] = {
        {"find group", nullptr, "txtFndNr", "tbFundGrp", "FndGrpID", 9},
        {"single find", "Fundauswertung", "txtFndEinzelNr", "tbEFund", "FndID", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString rows = u("SELECT COUNT(*) FROM %1").arg(u(c.table));
        // Taken as a starting value because it differs by case: one group exists already, but no
        // single find.
        const int before = count(rows);
        QPointer<frmFndGruppen> w = openWindow();
        if (c.mode)
            w->selectModeTab(u(c.mode));
        press(w, "btnAdd");
        ASSERT_TRUE(adding(w));
        ctl(w, c.box)->setText(u("21"));
        // A find group needs its coordinates typed, while the single find takes them from group 1.
        // Both end up at easting 3500100, which lets the same check serve for the two cases.
        if (!c.mode) {
            w->txtKoord[3]->setText(u("3500100"));
            w->txtKoord[4]->setText(u("5600200"));
        }
        refuse("INSERT");
        pressRefused(w, "btnAktualisieren", "btnAktualisieren_Click");
        allow();
        // Neither the find nor anything stored with it.
        EXPECT_EQ(count(rows), before);
        // Shape, audit row and archive row are written in the same unit as the find, so the
        // refused vertex must take all of them back.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbArchiv"), 0);
        ASSERT_TRUE(w && adding(w));
        EXPECT_EQ(ctl(w, c.box)->text(), u("21"));

        // Once the point can be stored, the next OK stores the find with it.
        press(w, "btnAktualisieren");
        EXPECT_FALSE(adding(w));
        const int id = count(u("SELECT %1 FROM %2 WHERE FndNr = '21'").arg(u(c.key), u(c.table)));
        ASSERT_GT(id, 0);
        EXPECT_EQ(vertices(id, c.kind), u("3500100"));
        // Removes the committed find and what was stored with it, so that number 21 and the zero
        // counts hold for the next case.
        execRaw(u("DELETE FROM %1 WHERE FndNr = '21'").arg(u(c.table)));
        for (const char *table : {"tbShapeKoordinaten", "tbShapes", "tbProtokoll", "tbArchiv"})
            execRaw(u("DELETE FROM %1").arg(u(table)));
        // The change mark is cleared before the window goes, and deleting its parent widget
        // deletes the window with it.
        w->contentChanged = false;
        delete w->parentWidget();
    }
}

TEST_P(FindMapPointRefused, SavedTicketKeepsItsStoredCoordinatesAndPointWhenThePointIsRefused)
{
    rights({2});
    struct Case
    {
        const char *name;
        const char *event;    // the vertex statement refused
        const char *typed;    // the new easting
        const char *stored;   // the point's vertex once stored
    };
    // Moving the point writes a new vertex, so the INSERT is refused. An easting of 0 means that
    // there is no point any more, so here the DELETE is refused, and after the later save no
    // vertex remains.
    const Case cases[] = {
        {"point moved", "INSERT", "3500300", "3500300"},
        {"point removed", "DELETE", "0", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbFundGrp"));
        for (const char *table : {"tbShapeKoordinaten", "tbShapes", "tbProtokoll"})
            execRaw(u("DELETE FROM %1").arg(u(table)));
        group(1, "12", 1, 3500100, 5600200);
        // Placed directly and before the trigger exists, so the ticket starts with a stored point
        // that matches its coordinates.
        FndTicket::placeMapPoint(1, u("Marktplatz / 12"), 3500100, 5600200, 98.25);
        ASSERT_EQ(vertices(1, 9), u("3500100"));
        QPointer<frmFndGruppen> w = openWindow();
        w->txtKoord[3]->setText(u(c.typed));
        ASSERT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        refuse(c.event);
        // Saving an existing ticket reports under schreibeDatenZettel, whereas the commit of a new
        // find reports under btnAktualisieren_Click.
        pressRefused(w, "btnSpeichern", "schreibeDatenZettel");
        allow();
        // The row, its point and the record as stored; the box keeps the
        // input, and the save is still to be made.
        EXPECT_DOUBLE_EQ(value("SELECT FndKoordRechts FROM tbFundGrp WHERE FndGrpID = 1").toDouble(),
                         3500100.0);
        EXPECT_EQ(vertices(1, 9), u("3500100"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbProtokoll"), 0);
        ASSERT_TRUE(w);
        // The window's own record must also be back at the stored value. If it kept the typed one,
        // a later save could take the change for already made.
        EXPECT_DOUBLE_EQ(w->rs.field(QStringLiteral("FndKoordRechts")).toDouble(), 3500100.0);
        // The edit begun on the record has been given up; left open, it would stand in the way of
        // the next save.
        EXPECT_EQ(w->rs.editMode(), EditMode::None);
        EXPECT_EQ(w->txtKoord[3]->text(), u(c.typed));
        EXPECT_TRUE(w->contentChanged);
        EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());

        // Saved again once the point can follow.
        press(w, "btnSpeichern");
        EXPECT_FALSE(w->contentChanged);
        EXPECT_DOUBLE_EQ(value("SELECT FndKoordRechts FROM tbFundGrp WHERE FndGrpID = 1").toDouble(),
                         QString::fromLatin1(c.typed).toDouble());
        // 3500300 for the moved point, and nothing for the removed one.
        EXPECT_EQ(vertices(1, 9), u(c.stored));
        delete w->parentWidget();
    }
}

// A copy whose commit failed stays pending as a copy: the next OK stores it
// with the rows it takes along, not as a plain single find.
TEST_P(FindMapPointRefused, DuplicateWhoseCommitFailedIsStoredWholeByTheNextOk)
{
    rights({2, 11});
    findToCopy();
    QPointer<frmFndGruppen> w = openWindow();
    w->selectModeTab(u("Fundauswertung"));
    refuse("INSERT");
    // The prompt for the number comes first and the error of the refused map point second; the
    // list compared below confirms this order.
    script({u("input: 2"), u("error: 2")});
    const int m = mark();
    press(w, "btnDuplicate");
    EXPECT_EQ(kindsSince(m), (QStringList{u("input"), u("error")}));
    allow();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 1);
    // The failed copy is left as a pending add, which the next OK is meant to commit.
    ASSERT_TRUE(w && adding(w));

    press(w, "btnAktualisieren");
    EXPECT_FALSE(adding(w));
    const int id = count("SELECT FndID FROM tbEFund WHERE FndNr = '2'");
    ASSERT_GT(id, 11);
    // Properties, measures and FndProvenienz exist only in the source, so finding them here shows
    // that the second OK still knew what it was copying.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = %1").arg(id)), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = %1").arg(id)), 2);
    EXPECT_EQ(scalarRaw(u("SELECT FndProvenienz FROM tbEFund WHERE FndID = %1").arg(id)).toString(),
              u("Prov"));
    // The find's own easting and not the group's 3500100, which a plain new find would have
    // received.
    EXPECT_EQ(vertices(id, 10), u("3500999"));
    // The second OK had no scripted answer left, so a repeated prompt for the number would be
    // listed here.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Runs the tests once for each database kind. Tests belong to the fixture named in their TEST_P,
// so each of the three fixtures needs its own instantiation, and the tests of FindRecords are not
// repeated for the two classes derived from it.
INSTANTIATE_TEST_SUITE_P(Backends, FindMapPointRefused,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

INSTANTIATE_TEST_SUITE_P(Backends, FindCommitCut,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

INSTANTIATE_TEST_SUITE_P(Backends, FindRecords,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
