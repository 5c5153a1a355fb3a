// The city find-spot register driven headless on both database kinds:
// opening and activation, reading and writing a record, the designation
// check, the state of a monument or find spot, and the map's data.
#include "CityRegisterTest.h"
#include "findspots/FndStZrMapData.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the register window against a small database of three find spots and checks both the
// widgets and the stored rows. The typical path is to change row 12 by SQL, open the window,
// compare its boxes, edit or save through the window's own methods, and read the column back. Rows
// are prepared before the window is opened, because opening is what loads them. Tests that loop
// over cases reuse one row, so they close the window or reset the row between rounds. Dialog
// answers are scripted before the call that raises the dialog, and a mark taken before that call
// separates its texts from earlier ones.
class CityRegister : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        // The base class may skip the test or fail while preparing. SetUp then returns normally,
        // so without this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two object types with SigID 3 and 4. The chooser tests rely on them being the only
        // types, at positions 0 and 1.
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(3, 'Wallanlage', 0, 70), (4, 'Grabhügel', 0, 71)"));
        // Find spot 11 is the only monument. 12 is the row most tests edit, and 13 is the second
        // plain find spot.
        spot(11, "FS 1", 1);
        spot(12, "FS 2", 0);
        spot(13, "FS 3", 0);
    }
    void TearDown() override
    {
        // One test switches the server feature on. Resetting it here keeps it from leaking into
        // the next test, even when a failed assertion ends that test early.
        mHelper::setModOracle(false);
        CityRegisterTest::TearDown();
    }
    // Inserts a find spot with just the columns named here. Text columns such as Flur stay NULL,
    // which later tests rely on. ObjZu1 and ObjZu2 are kept opposite: monument 1 gives 1 and 0,
    // monument 0 gives 0 and 1. The designation is pasted into the SQL text, so it must not
    // contain an apostrophe.
    void spot(qint32 id, const char *nr, int monument, qint32 sig = 3)
    {
        execRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, "
                               "BDZuordnung, SignatID, mGUID) VALUES (%1, '%2', %3, %4, 0, %5, "
                               "'z%1')")
                    .arg(id)
                    .arg(QString::fromUtf8(nr))
                    .arg(monument)
                    .arg(1 - monument)
                    .arg(sig));
    }
    // Gives a find spot its centre point, the coordinate kind the map reads. Format 'f' with one
    // decimal writes a point as decimal sign whatever the locale, so 100.5 goes into the SQL as
    // 100.5; finer values would be rounded.
    void centre(qint32 id, double x, double y)
    {
        execRaw(QStringLiteral("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, "
                               "FndStKoordY, mGUID) VALUES (%1, %2, %3, %4, 'k%1')")
                    .arg(id)
                    .arg(FndStZrMapData::kCentreKind)
                    .arg(x, 0, 'f', 1)
                    .arg(y, 0, 'f', 1));
    }
    // Reads one column back as text. NULL comes back as "<null>", so a test can tell a column that
    // was never written from one that holds the empty text.
    QString stored(const char *column, qint32 id)
    {
        const QVariant v = value(u("SELECT ") + QLatin1String(column)
                                 + u(" FROM tbFundstellen WHERE FndStID = ")
                                 + QString::number(id));
        return v.isNull() ? u("<null>") : v.toString();
    }
    static QLineEdit *box(const frmFndStelleZr *w, const char *name) { return ctl(w, name); }
};

// The text columns that a box shows and stores, with their box.
const struct
{
    // Some columns and boxes have names that do not match, such as Samtgemeinde with
    // txtFstFlurName or ObjNr with txtFndOrt. The pairing in this table is what the tests check.
    const char *column;
    const char *control;
    // True for a QPlainTextEdit, false for a QLineEdit. The two need different calls to read and
    // set their text.
    bool memo;
} kZrTextFields[] = {{"FDORT", "txtFstOrtsteil", false},
                     {"Beschreibung", "txtBezeichnung", false},
                     {"Flur", "txtFstFlur", false},
                     {"FndStKBeschreibung", "txtKurzBeschr", true},
                     {"Flurstueck", "txtFstFlurstueck", false},
                     {"Samtgemeinde", "txtFstFlurName", false},
                     {"Schluesselnummer", "txtFstIdent", false},
                     {"ObjNr", "txtFndOrt", false},
                     {"Grundbesitzer", "txtFstGrundbesitzer", false},
                     {"eins", "txtBeschreibung(0)", true},
                     {"neun", "txtBeschreibung(8)", true}};

// Reads a box by its kind. The name must exist in the window and memo must match the widget class,
// as findChild returns null otherwise and the result is used directly.
QString shownIn(const frmFndStelleZr *w, const char *control, bool memo)
{
    if (memo)
        return w->findChild<QPlainTextEdit *>(QLatin1String(control))->toPlainText();
    return w->findChild<QLineEdit *>(QLatin1String(control))->text();
}

// NULL, the empty text and "0" all appear as an empty box, and a save turns all three into the
// empty text. A stored NULL is thus gone after one save, even when nobody typed anything.
TEST_P(CityRegister, EveryTextColumnShowsAndStoresEmptinessAsTheEmptyText)
{
    const struct
    {
        const char *name;
        QVariant stored;
        // A null QString compares equal to an empty one, so QString() here simply means an empty
        // box.
        QString shown;
        QString after;
    } cases[] = {
        {"null", QVariant(), QString(), u("")},
        {"empty", QVariant(u("")), QString(), u("")},
        {"zero", QVariant(u("0")), QString(), u("")},
        {"apostrophe", QVariant(u("O'Brien")), u("O'Brien"), u("O'Brien")},
        {"umlauts", QVariant(u("Größe Ähre")), u("Größe Ähre"), u("Größe Ähre")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The value is bound as a parameter, so the apostrophe in O'Brien and a real NULL reach
        // the column unchanged.
        for (const auto &f : kZrTextFields)
            conn().execute(u("UPDATE tbFundstellen SET ") + QLatin1String(f.column)
                               + u(" = ? WHERE FndStID = 12"),
                           {c.stored});
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        for (const auto &f : kZrTextFields)
            EXPECT_EQ(shownIn(w, f.control, f.memo), c.shown) << f.column;
        w->btnSpeichern_Click();
        for (const auto &f : kZrTextFields)
            EXPECT_EQ(stored(f.column, 12), c.after) << f.column;
        closeWindow(w);
    }
}

// The same rule from the typing side: a "0" entered by the user is stored as the empty text, in
// one-line boxes and memos alike.
TEST_P(CityRegister, ABoxHoldingZeroStoresTheEmptyText)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    for (const auto &f : kZrTextFields) {
        if (f.memo)
            w->findChild<QPlainTextEdit *>(QLatin1String(f.control))->setPlainText(u("0"));
        else
            box(w, f.control)->setText(u("0"));
    }
    w->btnSpeichern_Click();
    for (const auto &f : kZrTextFields)
        EXPECT_EQ(stored(f.column, 12), u("")) << f.column;
}

// The object type and the district are looked up by their stored number, not by position. A number
// without an entry leaves the chooser at -1, and saving that state writes 0. District 99 is
// therefore replaced by 0 after a save, while district 7 is kept.
TEST_P(CityRegister, ChoosersShowTheRowsIdsAndStoreTheChoice)
{
    const struct
    {
        const char *name;
        bool zeroEntry;      // the object types carry one with item data 0
        const char *signat;  // SQL value of SignatID
        int objectIndex;     // expected entry of CBObject (-1: none)
        QString objectText;  // its text
        const char *gemark;
        int gemarkIndex;
        QString signatAfter; // SignatID after a save
    } cases[] = {
        {"zero with a zero entry", true, "0", 0, u("ohne Typ"), "7", 0, u("0")},
        {"zero without one", false, "0", -1, QString(), "7", 0, u("0")},
        {"null", false, "NULL", -1, QString(), "NULL", -1, u("0")},
        {"known type, unknown district", false, "4", 1, u("Grabhügel"), "99", -1, u("4")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round may have added the entry for 0. Without this delete, the cases that
        // expect no such entry would find it and select index 0.
        execRaw(u("DELETE FROM tbSignaturen WHERE SigID = 0"));
        if (c.zeroEntry)
            execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) "
                      "VALUES (0, 'ohne Typ', 0, 1)"));
        execRaw(u("UPDATE tbFundstellen SET SignatID = ") + QLatin1String(c.signat)
                + u(", GemarkNr = ") + QLatin1String(c.gemark) + u(" WHERE FndStID = 12"));
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        auto *object = ctl<QComboBox>(w, "CBObject");
        EXPECT_EQ(object->currentIndex(), c.objectIndex);
        EXPECT_EQ(object->currentText(), c.objectText);
        EXPECT_EQ(ctl<QComboBox>(w, "CBGemarkung")->currentIndex(), c.gemarkIndex);
        w->btnSpeichern_Click();
        EXPECT_EQ(stored("SignatID", 12), c.signatAfter);
        // An index of -1 means no district was chosen, which is stored as 0 even where the column
        // held NULL or 99 before.
        EXPECT_EQ(stored("GemarkNr", 12), c.gemarkIndex < 0 ? u("0") : u("7"));
        closeWindow(w);
    }
}

// ObjZu1 alone decides how the record is shown. The update leaves ObjZu2 at 1 in the monument
// case, and the window still shows a monument. NULL counts as 0, a plain find spot.
TEST_P(CityRegister, AMonumentAndAFindSpotShowTheirState)
{
    const struct
    {
        const char *name;
        const char *objZu1;
        int tab;
        bool bdShown;
        QString dateCaption;
        QString sourcesCaption;
    } cases[] = {
        {"null", "NULL", 1, true, u("zugehöriges BD"), u("Quellen")},
        {"zero", "0", 1, true, u("zugehöriges BD"), u("Quellen")},
        {"monument", "1", 0, false, u("Tag der Eintragung"), u("Denkmal-Akten")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("UPDATE tbFundstellen SET ObjZu1 = ") + QLatin1String(c.objZu1)
                + u(" WHERE FndStID = 13"));
        frmFndStelleZr *w = open(13);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ctl<QTabBar>(w, "TabStripBD")->currentIndex(), c.tab);
        // isHidden() tells whether the widget itself was hidden. isVisible() would also depend on
        // its parents being on screen.
        EXPECT_EQ(!ctl<QComboBox>(w, "CB_BD")->isHidden(), c.bdShown);
        EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(1)")->text(), c.dateCaption);
        EXPECT_EQ(ctl<QLabel>(w, "lblQuelleLabel(21)")->text(), c.sourcesCaption);
        EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(16)")->text(), u("MKZ-Nr."));
        EXPECT_EQ(ctl<QCheckBox>(w, "chkZustand(0)")->isChecked(), c.tab == 0);
        // The captions differ between the two states, so their fit is checked in both.
        expectCaptionsFit(w);
        closeWindow(w);
    }
}

// The comparison is with the whole text, so "sensibel" leaves the box clear. Saving writes the
// column anew from the tick, which replaces "sensibel" by the empty text.
TEST_P(CityRegister, SensitiveDataIsTheOneTextThatTicksTheBox)
{
    for (const char *text : {"sensible Daten", "sensibel", ""}) {
        SCOPED_TRACE(text);
        conn().execute(u("UPDATE tbFundstellen SET Erfassung = ? WHERE FndStID = 12"),
                       {QString::fromUtf8(text)});
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        const bool ticked = QByteArray(text) == "sensible Daten";
        EXPECT_EQ(ctl<QCheckBox>(w, "chkIntern")->isChecked(), ticked);
        w->btnSpeichern_Click();
        EXPECT_EQ(stored("Erfassung", 12), ticked ? u("sensible Daten") : u(""));
        closeWindow(w);
    }
}

// One round of the designation check: the text typed over "FS 2", the scripted dialog answers, the
// expected return value of SchreibeDaten, the start of the first dialog's text, and the
// designation in the table afterwards.
struct ZrDesignationCase
{
    const char *name;
    QString typed;
    QStringList answers;
    bool result;
    QString firstText; // "" for no dialog
    QString storedAfter;
};

// A designation must not be empty or "0", and must not belong to another find spot, whatever its
// case: "fs 3" collides with "FS 3". The record's own designation is left out of that search, so
// "fs 2" on row 12 is no duplicate but a rename, which needs an OK.
TEST_P(CityRegister, DesignationCheck)
{
    const QString rename = u("Sie haben die Fundstellenbezeichnung geändert.");
    const QList<ZrDesignationCase> cases = {
        {"empty", QString(), {u("msgbox: OK")}, false,
         u("Bitte erst eine Fundstellenbezeichnung eingeben.\r\nDrücken Sie OK, um es zu "
           "wiederholen."),
         u("FS 2")},
        {"zero", u("0"), {u("msgbox: OK")}, false,
         u("Bitte erst eine Fundstellenbezeichnung eingeben."), u("FS 2")},
        {"taken", u("FS 1"), {u("msgbox: OK")}, false,
         u("Diese Fundstellenbezeichnung ist schon vorhanden."), u("FS 2")},
        {"taken, other case", u("fs 3"), {u("msgbox: OK")}, false,
         u("Diese Fundstellenbezeichnung ist schon vorhanden."), u("FS 2")},
        {"own, unchanged", u("FS 2"), {}, true, QString(), u("FS 2")},
        {"own, case changed, OK", u("fs 2"), {u("msgbox: OK")}, true, rename, u("fs 2")},
        {"apostrophe", u("F'S 2"), {u("msgbox: OK")}, true, rename, u("F'S 2")},
        {"percent", u("FS%"), {u("msgbox: OK")}, true, rename, u("FS%")},
    };
    for (const ZrDesignationCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Accepted cases store their new designation, so the row is set back before the next
        // round.
        execRaw(u("UPDATE tbFundstellen SET FndStNr = 'FS 2' WHERE FndStID = 12"));
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        box(w, "txtFSTNr")->setText(c.typed);
        script(c.answers);
        // Taken after opening and before the call, so that only dialogs raised by SchreibeDaten
        // are counted. It is also the index of the first of them in the transcript.
        const int m = mark();
        EXPECT_EQ(w->SchreibeDaten(), c.result);
        const QStringList texts = textsSince(m);
        if (c.firstText.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty());
        } else {
            ASSERT_FALSE(texts.isEmpty());
            // Only the start is compared, because the messages go on after the sentence given in
            // most cases.
            EXPECT_TRUE(texts.first().startsWith(c.firstText)) << texts.first().toStdString();
            EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(),
                      c.firstText == rename ? u("Änderung Fundstellenbezeichnung") : u("Hinweis"));
        }
        // SchreibeDaten puts the values into the recordset but does not send them to the table.
        // update() does that, and only after a successful check.
        if (c.result)
            w->rs.update();
        EXPECT_EQ(stored("FndStNr", 12), c.storedAfter);
        closeWindow(w);
        flush();
    }
}

// Refusing the rename reads the whole record back into the window, so the edit in the Flur box is
// lost together with the new designation, and the window counts as unchanged.
TEST_P(CityRegister, CancelOnTheRenameQuestionDropsEveryEdit)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    box(w, "txtFstFlur")->setText(u("Flur 9"));
    box(w, "txtFSTNr")->setText(u("FS 2 neu"));
    script({u("msgbox: Abbrechen")});
    const int m = mark();
    EXPECT_FALSE(w->SchreibeDaten());
    EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(),
              u("Änderung Fundstellenbezeichnung"));
    EXPECT_EQ(box(w, "txtFSTNr")->text(), u("FS 2"));
    // Flur is NULL in this row, which shows as an empty box.
    EXPECT_EQ(box(w, "txtFstFlur")->text(), QString());
    EXPECT_FALSE(w->dataChanged);
    EXPECT_EQ(stored("FndStNr", 12), u("FS 2"));
}

// The right is taken away after the window was opened, so SchreibeDaten has to look at it itself.
// An empty designation would normally raise a message; here it raises none, because the right is
// tested first, and the recordset fields keep their loaded values.
TEST_P(CityRegister, WithoutTheRightNothingIsCheckedOrWritten)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    rights(1, {});
    box(w, "txtFSTNr")->setText(QString());
    box(w, "txtFstFlur")->setText(u("Flur 9"));
    const int m = mark();
    EXPECT_FALSE(w->SchreibeDaten());
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(w->rs.field(QStringLiteral("Flur")).toString(), QString());
    EXPECT_EQ(w->rs.field(QStringLiteral("FndStNr")).toString(), u("FS 2"));
}

// Every one-line box takes at most what its column holds (255), with or
// without the server feature, so a save on the server is never refused for
// a long text: the first 255 characters are stored.
TEST_P(CityRegister, EveryTextBoxTakesAtMostWhatItsColumnHolds)
{
    // One character more than the limit, so exactly one must be cut off.
    const QString longText = QString(256, QLatin1Char('x'));
    for (bool oracle : {true, false}) {
        SCOPED_TRACE(oracle);
        mHelper::setModOracle(oracle);
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        for (const char *name : {"txtFSTNr", "txtFstOrtsteil", "txtBezeichnung", "txtFstFlur",
                                 "txtFndOrt", "txtFstFlurstueck", "txtFstFlurName",
                                 "txtFstIdent", "txtFstGrundbesitzer"}) {
            SCOPED_TRACE(name);
            box(w, name)->setText(longText);
            EXPECT_EQ(box(w, name)->text().size(), 255);
        }
        script({u("msgbox: OK")});
        const int m = mark();
        EXPECT_TRUE(w->SchreibeDaten());
        // The one dialog is the rename question, since the designation changes from "FS 2" to 255
        // letters. A second one would mean that something else was objected to.
        EXPECT_EQ(textsSince(m).size(), 1);
        // Drops the long values from the recordset, so that row 12 is still "FS 2" in the next
        // round.
        w->rs.cancelUpdate();
        closeWindow(w);
    }
    // Here the save goes all the way to the table, with the server feature off after the loop's
    // last round.
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    box(w, "txtBezeichnung")->setText(longText);
    w->btnSpeichern_Click();
    flush();
    EXPECT_EQ(stored("Beschreibung", 12), QString(255, QLatin1Char('x')));
}

// Turning a find spot into a monument clears its link to another monument: BDZuordnung goes from
// 11 to 0. Saving also records the object type of the find spot in tbFndStObj, here the pair 12
// and 3, but only if it is not there yet, so a second save adds no row.
TEST_P(CityRegister, AMonumentIsStoredWithoutAssignmentAndObjectPairsOnce)
{
    execRaw(u("UPDATE tbFundstellen SET BDZuordnung = 11 WHERE FndStID = 12"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl<QComboBox>(w, "CB_BD")->currentText(), u("FS 1"));
    // Tab 0 is the monument side. Changing the tab is the only edit needed, as the save derives
    // ObjZu1 and ObjZu2 from it.
    ctl<QTabBar>(w, "TabStripBD")->setCurrentIndex(0);
    w->btnSpeichern_Click();
    EXPECT_EQ(stored("BDZuordnung", 12), u("0"));
    EXPECT_EQ(stored("ObjZu1", 12), u("1"));
    EXPECT_EQ(stored("ObjZu2", 12), u("0"));
    w->btnSpeichern_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj WHERE FndStID = 12 AND ObjID = 3")), 1);
    // A pair stored twice before stays as it is.
    execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID) VALUES (12, 3)"));
    w->btnSpeichern_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj WHERE FndStID = 12 AND ObjID = 3")), 2);
}

// An object pair needs the ID of a stored find spot. Choosing a type while adding must therefore
// leave tbFndStObj empty, even though SchreibeDaten succeeds.
TEST_P(CityRegister, ANewRecordAddsNoObjectPair)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    startAdding(w);
    box(w, "txtFSTNr")->setText(u("FS neu"));
    ctl<QComboBox>(w, "CBObject")->setCurrentIndex(0);
    EXPECT_TRUE(w->SchreibeDaten());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj")), 0);
    // Cancel the new record: nothing was stored.
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    // The three find spots from SetUp and no fourth.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
}

// After "neu" the object-type list shows none of the last record's ticks
// and takes none until the new record is stored; a stored one links again.
TEST_P(CityRegister, ANewRecordShowsNoObjectTypesAndTakesNoneBeforeItIsStored)
{
    execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID) VALUES (12, 3)"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QTreeWidget *>(u("LVDetail"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 1);
    // Collects the IDs of the ticked rows; column 0 of the list holds the object type's ID as
    // text.
    const auto ticked = [list] {
        QStringList ids;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                ids << list->topLevelItem(i)->text(0);
        return ids;
    };
    EXPECT_EQ(ticked(), QStringList{u("3")});
    EXPECT_TRUE(list->isEnabled());
    startAdding(w);
    EXPECT_EQ(ticked(), QStringList());
    EXPECT_FALSE(list->isEnabled());
    // Cancelling the new record shows the stored one with its list again.
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    EXPECT_EQ(ticked(), QStringList{u("3")});
    EXPECT_TRUE(list->isEnabled());
}

// Filling the boxes must not count as an edit by the user, neither on opening nor when leseDaten
// is called again. Otherwise the save button would be enabled on a record nobody touched.
TEST_P(CityRegister, ReadingLeavesTheRecordUnchangedAndOneKeyChangesIt)
{
    // Gives a text box, a chooser and a memo a value, so that reading really changes the contents
    // of all three kinds of widget.
    execRaw(u("UPDATE tbFundstellen SET Flur = 'F1', GemarkNr = 7, eins = 'a' WHERE FndStID = "
              "12"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *save = ctl<QPushButton>(w, "btnSpeichern");
    EXPECT_FALSE(w->dataChanged);
    EXPECT_FALSE(save->isEnabled());
    w->leseDaten();
    EXPECT_FALSE(w->dataChanged);
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(box(w, "txtFstFlur"), Qt::Key_X);
    EXPECT_TRUE(w->dataChanged);
    EXPECT_TRUE(save->isEnabled());
}

// The round without the right has to come first: it expects Flur to be still NULL, and the second
// round stores "Flur 4".
TEST_P(CityRegister, CtrlSStoresTheShownRecordOnlyWithTheRight)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        rights(1, {21});
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        // The window is opened with right 21, which is then withdrawn. setWriteRights makes the
        // open window take up the rights as they are now.
        if (!right)
            rights(1, {});
        w->setWriteRights();
        QLineEdit *flur = box(w, "txtFstFlur");
        flur->setFocus();
        flur->setText(u("Flur 4"));
        // The key goes to the focused box, not to the window, as it would when a user types.
        QTest::keyClick(flur, Qt::Key_S, Qt::ControlModifier);
        flush();
        EXPECT_EQ(stored("Flur", 12), right ? u("Flur 4") : u("<null>"));
        // The key reaches the box too: nothing is swallowed.
        EXPECT_EQ(flur->text(), u("Flur 4"));
        if (!right)
            w->rs.cancelUpdate();
        closeWindow(w);
    }
}

// Both flags are set by hand to stand for the enlarged views; one press on the frame has to clear
// them together.
TEST_P(CityRegister, APressOnTheDataFrameEndsTheEnlargedViews)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    w->beschreibungEnlarged = true;
    w->koordListHighlighted = true;
    QTest::mouseClick(ctl<QFrame>(w, "Frame1"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(w->beschreibungEnlarged);
    EXPECT_FALSE(w->koordListHighlighted);
}

// With a current ID of 0 the window falls back to the first record and makes it current, both in
// Navigation and in the stored settings, so other windows see 11 instead of 0.
TEST_P(CityRegister, WithoutACurrentFindSpotTheFirstIsShownAndSaved)
{
    frmFndStelleZr *w = open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "txtFSTNr")->text(), u("FS 1"));
    EXPECT_EQ(Navigation::aktFndStID(), 11);
    EXPECT_EQ(Module1::Read_INI(u("LastFndSt"), u("FndStNr")), u("11"));
}

// Among the excavations of the shown find spot, the first by name becomes current, ignoring case.
// By character code 'Zeche' would come before 'acker' and give 51; the expected value is 52. 'Aue'
// belongs to find spot 13 and does not count.
TEST_P(CityRegister, ReadingMakesTheFirstExcavationByNameCurrent)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, mGUID) VALUES "
              "(51, 'Zeche', 12, 'a51'), (52, 'acker', 12, 'a52'), (53, 'Aue', 13, 'a53')"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Navigation::aktAsgID(), 52);
    EXPECT_EQ(Module1::Read_INI(u("LastAsg"), u("AsgNr")), u("52"));
    // Find spot 11 has no excavation, so the current one is reset to 0 and does not keep pointing
    // to 52.
    w->geheZu(11, true);
    EXPECT_EQ(Navigation::aktAsgID(), 0);
}

TEST_P(CityRegister, ActivationFollowsTheCurrentFindSpot)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // Changing the current find spot does not move the open window by itself; it is read when the
    // window is activated.
    Navigation::setAktFndStID(13);
    // A second opening brings the window to the front and loads nothing:
    // a row added meanwhile is not in its list.
    spot(14, "FS 4", 0);
    QWidget *again = openDocument(8);
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->rs.recordCount(), 3);
    EXPECT_EQ(box(w, "txtFSTNr")->text(), u("FS 2"));
    // Activation after another window: it shows find spot 13.
    showInArea(new QWidget);
    EXPECT_EQ(openDocument(8), w);
    EXPECT_EQ(box(w, "txtFSTNr")->text(), u("FS 3"));
}

// Activation would normally load a record: the first one for 0, "FS 3" for 13. While a new record
// is being entered, either would overwrite what was typed, so it must do nothing.
TEST_P(CityRegister, ActivationWhileAddingLeavesTheTypedFields)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    startAdding(w);
    box(w, "txtFstFlur")->setText(u("neu getippt"));
    for (qint32 current : {0, 13}) {
        SCOPED_TRACE(current);
        showInArea(new QWidget);
        Navigation::setAktFndStID(current);
        EXPECT_EQ(openDocument(8), w);
        EXPECT_EQ(box(w, "txtFstFlur")->text(), u("neu getippt"));
    }
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
}

// With no record to show, the window goes straight into adding. The choosers must be filled on
// this path too: two object types, one district and one street.
TEST_P(CityRegister, AnEmptyRegisterStartsANewRecordWithItsListsFilled)
{
    execRaw(u("DELETE FROM tbFundstellen"));
    execRaw(u("INSERT INTO tbStrasse (ID, STR_NAME, STR_SCHL) VALUES (1, 'Hauptstraße', 'H1')"));
    frmFndStelleZr *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl<QComboBox>(w, "CBObject")->count(), 2);
    EXPECT_EQ(ctl<QComboBox>(w, "CBGemarkung")->count(), 1);
    EXPECT_EQ(ctl<QComboBox>(w, "CBStrasse(0)")->count(), 1);
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
}

// Two separate rules: the user decides whether the delete button is shown, and right 21 decides
// whether the controls can be used. User 1 without the right still sees the button, but disabled.
TEST_P(CityRegister, OnlyTheAdministratorSeesDelete)
{
    for (qint32 user : {1, 2}) {
        SCOPED_TRACE(user);
        rights(user, {21});
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(!ctl<QPushButton>(w, "btnDelete")->isHidden(), user == 1);
        closeWindow(w);
    }
    rights(1, {});
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isHidden());
    for (const char *name : {"btnDelete", "btnAdd", "chkIntern"})
        EXPECT_FALSE(w->findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(ctl<QTabBar>(w, "TabStripBD")->isEnabled());
}

// A find spot reaches the work table only if it has a centre and its SignatID exists in
// tbSignaturen. Without any such row the extent is four zeros.
TEST_P(CityRegister, TheMapHoldsFindSpotsWithACentreAndAKnownType)
{
    EXPECT_EQ(FndStZrMapData::extent().maxX, 0.0);
    FndStZrMapData::refillWorkTable();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoorTMP")), 0);
    const FndStZrMapData::Extent none = FndStZrMapData::extent();
    EXPECT_EQ(std::vector<double>({none.maxX, none.maxY, none.minX, none.minY}),
              std::vector<double>({0, 0, 0, 0}));
    centre(11, 100.5, 200.5);
    centre(12, 300.5, 50.5);
    centre(13, 999.5, 999.5);
    // No type 77 exists, so find spot 13 drops out in spite of its centre. If it got in, both
    // maxima would be 999.5.
    execRaw(u("UPDATE tbFundstellen SET SignatID = 77 WHERE FndStID = 13"));
    FndStZrMapData::refillWorkTable();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoorTMP")), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoorTMP WHERE FndStID = 13")), 0);
    Recordset rows = FndStZrMapData::open();
    EXPECT_EQ(rows.recordCount(), 2);
    // The limits come from different points: 300.5 and 50.5 from find spot 12, 200.5 and 100.5
    // from find spot 11.
    const FndStZrMapData::Extent e = FndStZrMapData::extent();
    EXPECT_EQ(std::vector<double>({e.maxX, e.maxY, e.minX, e.minY}),
              std::vector<double>({300.5, 200.5, 100.5, 50.5}));
}

// The extent is worked out from the caller's own filter and not from the work table, which all
// users share. Read from the table, it would be the other user's point at 300.5 and 50.5.
TEST_P(CityRegister, AnotherUsersRefillLeavesThisWindowsExtent)
{
    centre(11, 100.5, 200.5);
    centre(12, 300.5, 50.5);
    const QString mine = u("tbFundstellen.FndStID = ?");
    FndStZrMapData::refillWorkTable(mine, {11});
    // Another user of the same database fills the shared work table with
    // their own filter.
    Connection other(params());
    other.open();
    other.execute(u("DELETE FROM tbFndStKoorTMP"));
    other.execute(u("INSERT INTO tbFndStKoorTMP (FndStID, FndStKoordX, FndStKoordY) "
                    "VALUES (12, 300.5, 50.5)"));
    other.close();
    const FndStZrMapData::Extent e = FndStZrMapData::extent(mine, {11});
    // With a single point the maximum and minimum are the same.
    EXPECT_EQ(std::vector<double>({e.maxX, e.maxY, e.minX, e.minY}),
              std::vector<double>({100.5, 200.5, 100.5, 200.5}));
}

// Opening the window already refills the work table and sets up the map's rows, extent and
// colours. The view stays at its start values, six zeros in the world array and zoom 0, as no map
// has been drawn yet.
TEST_P(CityRegister, TheLoadFillsTheMapData)
{
    centre(12, 300.5, 50.5);
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->map.symbSize, 15);
    EXPECT_EQ(w->map.extent.maxX, 300.5);
    EXPECT_EQ(w->map.rsMap.recordCount(), 1);
    EXPECT_EQ(w->map.colSymbol, QColor(0, 0, 255));
    EXPECT_EQ(w->map.colSymbolCurrent, QColor(230, 20, 20));
    EXPECT_EQ(w->map.colHover, QColor(20, 230, 20));
    EXPECT_EQ(w->map.orange, QColor(251, 152, 35));
    EXPECT_EQ(w->map.view.worldArray, mHelpPic::WorldArray(6, 0.0));
    EXPECT_EQ(w->map.mapZoom(), 0.0);
    EXPECT_TRUE(w->map.mapKind.isEmpty());
    EXPECT_NE(w->map.shapes, nullptr);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoorTMP")), 1);
    // The coordinate list shows the centre point and "neu...".
    EXPECT_EQ(ctl<QTreeWidget>(w, "LVFndStKoord")->topLevelItemCount(), 2);
}

} // namespace

// TEST_P bodies run only once their suite is instantiated with parameters, so this line is what
// makes the tests above run.
SEDIMO_DB_BACKENDS(CityRegister);
