// The source record in the source window: reading it into the controls,
// the checks and messages of writing it, to whom it belongs, the save cycle,
// the unsaved-changes question and the write and owner rights, on both
// database kinds.
#include "tst_frmQuelle.h"

#include "core/Module1_cmdline.h"
#include "core/mHelper.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Tests here put rows into the database with raw SQL, open the source window on them, work its
// controls or call its methods, and then compare the stored columns, the audit rows and the
// recorded message texts. The fixture supplies source 501 as the common starting row. Message
// boxes are answered from a script that has to be queued before the step that raises them.
// Table-driven tests run their cases in one database, so a pass has to undo or drop what the pass
// before it left behind. The ownership table needs no window and calls a static function on plain
// values.
class SourceRecord : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        // A skip or fatal failure inside the base set-up only leaves that function, so its outcome
        // is asked for before any SQL runs.
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The insert covers a database without user 2, the update below one that already has the
        // user under another name. Either way user 2 ends up as Berta.
        execRaw(u("INSERT INTO tbUser (UserID, UserName) SELECT 2, 'Berta' WHERE NOT EXISTS "
                  "(SELECT 1 FROM tbUser WHERE UserID = 2)"));
        execRaw(u("UPDATE tbUser SET UserName = 'Berta' WHERE UserID = 2"));
        // No category is named, yet the refused save further down expects 601 in this row. A
        // changed default in the helper would break that test.
        source(501, "Foto 17", 40, 17);
    }
    void TearDown() override
    {
        // The flag is static state that outlives a test, and the last case of the save test leaves
        // it on. Resetting it here also covers a test that an assertion ended early.
        mHelper::setModOracle(false);
        SourceWindowTest::TearDown();
    }
    // EXPECT only records a null window and carries on, so callers still need their own ASSERT
    // before using the pointer. That the shown row is 501 is not checked here.
    frmQuelle *openOn501()
    {
        frmQuelle *w = open();
        EXPECT_NE(w, nullptr);
        return w;
    }
    QLineEdit *name(frmQuelle *w) { return ctl<QLineEdit>(w, "txtEingabeName"); }
    QComboBox *kat(frmQuelle *w) { return ctl<QComboBox>(w, "CBKat"); }
    // Counts the audit rows of tbQuelle whatever their operation or source, so a test that saves
    // several times compares against an earlier count.
    int audits() { return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuelle'")); }
};

// The row is changed before the window opens, so the values can only arrive by reading. Filling a
// control alters its text just as an edit would, hence the checks that no change is marked and
// saving stays disabled.
TEST_P(SourceRecord, ReadingFillsTheControlsAndLeavesNothingToSave)
{
    execRaw(u("UPDATE tbQuelle SET Beschreibung = 'Nordprofil', Herkunft = '0', Groesse = "
              "'10 x 15', PrintIt = 1, QuellenKatID = 602 WHERE QuelleID = 501"));
    frmQuelle *w = openOn501();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(name(w)->text(), u("Foto 17"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->toPlainText(), u("Nordprofil"));
    // A text reading as 0 counts as empty.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtHerkunft")->toPlainText(), QString());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtGroesse")->text(), u("10 x 15"));
    // The row holds only the number 602; the combo has to show the name belonging to it.
    EXPECT_EQ(kat(w)->currentText(), u("Plan"));
    EXPECT_TRUE(ctl<QCheckBox>(w, "chkPrintIT")->isChecked());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
    // Opening also moves the shared current source to the shown row.
    EXPECT_EQ(Navigation::aktQuelleID(), 501);
}

// FullName is set by hand before showRecord(), so no image has to exist on disk. The text of the
// path alone picks the colour, unless the window shows a search result.
TEST_P(SourceRecord, FileLabelColourAndCaptionFollowModeAndFile)
{
    struct Case
    {
        const char *what;
        bool filtered;
        QString fullName;
        QColor color;
        QString caption;
    };
    // The last case carries the same "(n.v.)" mark as the second but expects 255,0,0 instead of
    // 200,20,20, so a search result outranks the state of the file. It also appends "(gefiltert)"
    // to the caption.
    const Case cases[] = {
        {"found", false, u("/a/bild.jpg"), QColor(0, 0, 255),
         u("Testgrabung\n Datei: /a/bild.jpg")},
        {"missing", false, u("/a/bild.jpg (n.v.)"), QColor(200, 20, 20),
         u("Testgrabung\n Datei: /a/bild.jpg (n.v.)")},
        {"preview only", false, u("/arch/501PREV_1024.jpg"), QColor(20, 200, 20),
         u("Testgrabung\n Datei: /arch/501PREV_1024.jpg")},
        {"search result", true, u("/a/bild.jpg (n.v.)"), QColor(255, 0, 0),
         u("Testgrabung\n Datei: /a/bild.jpg (n.v.) (gefiltert)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.filtered)
            searchResult({501});
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        w->FullName = c.fullName;
        w->showRecord();
        auto *label = ctl<QLabel>(w, "lblQuellName");
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_EQ(label->toolTip(), c.caption);
    }
    // A row without a file name keeps the label as it was.
    frmQuelle *w = open(true);
    ASSERT_NE(w, nullptr);
    auto *label = ctl<QLabel>(w, "lblQuellName");
    // A marker text that showRecord() would not produce, so an untouched label can be told from
    // one that was rewritten.
    label->setText(u("vorher"));
    execRaw(u("UPDATE tbQuelle SET Name = NULL, AsgNr = NULL WHERE QuelleID = 501"));
    // The row was changed behind the window's recordset, which has to be read again before
    // showRecord() can see the NULLs.
    w->rs.resync();
    w->showRecord();
    EXPECT_EQ(label->text(), u("vorher"));
    // Without an excavation the caption names the file alone.
    execRaw(u("UPDATE tbQuelle SET Name = 'b.jpg' WHERE QuelleID = 501"));
    // AsgNr is still NULL from the update before, so the caption loses the excavation line and
    // also the blank in front of "Datei:".
    w->rs.resync();
    w->FullName = u("/a/b.jpg");
    w->showRecord();
    EXPECT_EQ(label->text(), u("Datei: /a/b.jpg"));
}

// Each case types a name, a category and a description, presses save and compares the exact list
// of messages, so their order counts as well as their wording. A refused save must leave both the
// row and the audit log as they were.
TEST_P(SourceRecord, SaveChecksNameCategoryAndLengthsWithTheirMessagesInOrder)
{
    const QString nameMsg =
        u("Bitte einen Namen eingeben.\r\nDrücken Sie OK, um es zu wiederholen.");
    const QString katMsg =
        u("Bitte eine Kategorie auswählen.\r\nDrücken Sie OK, um es zu wiederholen.");
    const QString renameMsg =
        u("Sie haben die Bezeichung geändert.\r\nWenn Sie das beabsichtigen, klicken Sie auf "
          "'OK', wenn Sie einen neuen \r\nDatensatz anlegen wollen, klicken Sie auf "
          "'Abbrechen' und klicken Sie auf \r\ndie Schaltfläche 'neuen Datensatz anlegen'");
    struct Case
    {
        const char *what;
        QString typedName;
        int katIndex; // -1: none; -2: a text that names no entry
        QString description;
        // Handed to setModOracle(). Only with it on are the lengths checked and the texts cut;
        // without it 4001 characters are stored whole.
        bool guard;
        QStringList script;
        QStringList texts;
        // Whether the save goes through, which also decides if one audit row is added.
        bool stored;
        QString storedName;
        int storedDescriptionLength;
    };
    // One character over the limit of 255, as the description below is one over 4000, so the cut
    // is tested right at its edge.
    const QString longName = QString(256, QLatin1Char('n'));
    const QString text4001 = QString(4001, QLatin1Char('b'));
    // In the last case 256 letters bring two length messages, and then the rename question,
    // because the name left after the cut differs from "Foto 17". With three OKs 255 letters are
    // stored. The cancelled rename answers the same question with Abbrechen and keeps "Foto 17".
    const Case cases[] = {
        {"empty name", u(""), 1, u(""), false, {u("msgbox: OK")}, {nameMsg}, false, u("Foto 17"), 0},
        {"name 0", u("0"), 1, u(""), false, {u("msgbox: OK")}, {nameMsg}, false, u("Foto 17"), 0},
        {"renamed, OK", u("Foto 18"), 1, u(""), false, {u("msgbox: OK")}, {renameMsg}, true,
         u("Foto 18"), 0},
        {"renamed, cancelled", u("Foto 18"), 1, u(""), false, {u("msgbox: Abbrechen")},
         {renameMsg}, false, u("Foto 17"), 0},
        {"no category", u("Foto 17"), -1, u(""), false, {u("msgbox: OK")}, {katMsg}, false,
         u("Foto 17"), 0},
        {"typed category", u("Foto 17"), -2, u(""), false, {u("msgbox: OK")}, {katMsg}, false,
         u("Foto 17"), 0},
        {"4001 without guard", u("Foto 17"), 1, text4001, false, {}, {}, true, u("Foto 17"),
         4001},
        {"4001 with guard", u("Foto 17"), 1, text4001, true, {u("msgbox: OK"), u("msgbox: OK")},
         {u("Die Beschreibung ist länger als 4000 Zeichen. \r\nDer Text wird beim Speichern "
            "auf 4000 Zeichen gekürzt."),
          u("Die Beschreibung ist länger als 4000 Zeichen und wird daher gekürzt.")},
         true, u("Foto 17"), 4000},
        {"256 with guard", longName, 1, u(""), true,
         {u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")},
         {u("Die Bezeichnung ist länger als 255 Zeichen. \r\nDer Text wird beim Speichern auf "
            "255 Zeichen gekürzt."),
          u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt."), renameMsg},
         true, longName.left(255), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A stored case leaves its new name in the row. Without this reset the cancelled rename
        // would find "Foto 18" already stored, and typing "Foto 18" would no longer be a rename.
        execRaw(u("UPDATE tbQuelle SET BezName = 'Foto 17', Beschreibung = NULL WHERE "
                  "QuelleID = 501"));
        mHelper::setModOracle(c.guard);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // The audit log is not emptied between cases, so the check below looks at the increase.
        const int before = audits();
        script(c.script);
        // Taken before the texts are entered, so that messages raised while typing are compared
        // along with those of the save.
        const int m = mark();
        name(w)->setText(c.typedName);
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(c.description);
        // The index is cleared first and the text set afterwards, which leaves "Skizze" visible
        // without an entry behind it. It has to be refused just like an empty category.
        if (c.katIndex == -2) {
            kat(w)->setCurrentIndex(-1);
            kat(w)->setEditText(u("Skizze"));
        } else {
            kat(w)->setCurrentIndex(c.katIndex);
        }
        click(w, "btnSpeichern");
        EXPECT_EQ(textsSince(m), c.texts);
        EXPECT_EQ(audits(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(stored("BezName", 501), c.storedName);
        // A NULL description reads back as an empty text, so cases that type none expect length 0.
        EXPECT_EQ(stored("Beschreibung", 501).size(), c.storedDescriptionLength);
        // After a refused save the edit is still pending. Answering No drops it, so the next pass
        // does not meet the unsaved-changes question on opening.
        if (w->contentChanged) {
            // What stays unsaved is dropped on the way out.
            script({u("msgbox: Nein")});
            w->checkChanged();
        }
    }
}

TEST_P(SourceRecord, StoredNameWithoutTextAsksNothingAndDeletedCategoryIsRefused)
{
    // With no stored name there is nothing to rename, so the first name given goes in without the
    // question that changing "Foto 17" would raise.
    execRaw(u("UPDATE tbQuelle SET BezName = NULL WHERE QuelleID = 501"));
    frmQuelle *w = openOn501();
    ASSERT_NE(w, nullptr);
    name(w)->setText(u("Neu benannt"));
    const int m = mark();
    click(w, "btnSpeichern");
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(stored("BezName", 501), u("Neu benannt"));
    // The Delete key empties the category; saving is refused.
    kat(w)->setFocus();
    // Sent as a real key press to the focused combo, so its key handling is tested and not just
    // the setting of an index.
    QTest::keyClick(kat(w), Qt::Key_Delete);
    EXPECT_EQ(kat(w)->currentText(), QString());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    script({u("msgbox: OK")});
    const int m2 = mark();
    click(w, "btnSpeichern");
    EXPECT_EQ(textsSince(m2), QStringList{u("Bitte eine Kategorie auswählen.\r\nDrücken Sie "
                                            "OK, um es zu wiederholen.")});
    // The refusal leaves the stored category alone although the control is empty by now.
    EXPECT_EQ(stored("QuellenKatID", 501), u("601"));
    // Drops the emptied category, so no edit is pending when the test ends.
    script({u("msgbox: Nein")});
    EXPECT_TRUE(w->checkChanged());
}

// Saves twice as different users. The first save must set owner and editor to user 2; the second
// may change only the editor.
TEST_P(SourceRecord, EditCycleStoresFieldsSortKeysOwnerEditorAndOneAuditRow)
{
    rights(2, {7});
    frmQuelle *w = openOn501();
    ASSERT_NE(w, nullptr);
    // Going from "Foto 17" to "12a" raises the rename question, so one answer has to be waiting.
    script({u("msgbox: OK")});
    name(w)->setText(u("12a"));
    // Entries carry the category id as their data. Looking up 602 keeps the test independent of
    // the order in the list.
    kat(w)->setCurrentIndex(kat(w)->findData(602));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("Süd"));
    // The apostrophe would end a string literal if the value were put into the SQL text unescaped.
    ctl<QPlainTextEdit>(w, "txtHerkunft")->setPlainText(u("O'Brien"));
    ctl<QLineEdit>(w, "txtGroesse")->setText(u("4000 x 3000 Pixel"));
    ctl<QCheckBox>(w, "chkPrintIT")->setChecked(true);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    const int m = mark();
    click(w, "btnSpeichern");
    EXPECT_EQ(titleAt(m), u("Änderung Bezeichung"));
    EXPECT_EQ(stored("BezName", 501), u("12a"));
    EXPECT_EQ(stored("QuellenKatID", 501).toStdString(), "602");
    EXPECT_EQ(stored("Beschreibung", 501), u("Süd"));
    EXPECT_EQ(stored("Herkunft", 501), u("O'Brien"));
    EXPECT_EQ(stored("Groesse", 501), u("4000 x 3000 Pixel"));
    EXPECT_EQ(stored("PrintIt", 501), u("1"));
    // "12a" is split into the number 12 and the letter in upper case, "A", which lets names sort
    // by number before letter.
    EXPECT_EQ(stored("Sort1", 501).toStdString(), "12");
    EXPECT_EQ(stored("Sort2", 501).toStdString(), "A");
    EXPECT_EQ(stored("Owner", 501), u("2"));
    EXPECT_EQ(stored("LastEditor", 501), u("2"));
    EXPECT_FALSE(stored("LastChange", 501).isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuelle' AND ID = "
                      "501 AND Bezeichnung = '12a' AND Vorgang = 'geändert'")),
              1);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    // A later save by the administrator, even without an edit, keeps the
    // owner.
    rights(1, {7});
    // Called directly because the button is disabled after the first save, and a click on a
    // disabled button does nothing.
    w->btnSpeichern_Click();
    EXPECT_EQ(stored("Owner", 501), u("2"));
    EXPECT_EQ(stored("LastEditor", 501), u("1"));
    // The second save writes its audit row although no field was edited.
    EXPECT_EQ(audits(), 2);
}

// ownership() reports for the excavation and for the find spot separately whether a column is to
// be written and with what. Here fndStQuelle chooses between the two, and findSpotVariant then
// tells a find spot (1) from a loan (2).
TEST(SourceOwnership, VariantArrangementAndStoredValuesDecideTheOwner)
{
    const FieldValue null = FieldValue::null();
    struct Case
    {
        const char *what;
        bool findSpotVariant, fndStQuelle;
        qint32 aktAsg, aktFndSt, aktLeih;
        // Null and 0 both count as not yet assigned; the cases use the two forms.
        FieldValue asgNr, fndStID;
        bool setAsg;
        qint32 asg;
        bool setFndSt;
        qint32 fndSt, isFndSt;
    };
    // A stored excavation 41 or find spot 9 is kept, but the loan case replaces the stored 9 with
    // the current loan 7. Where nothing is current, 1 is written instead of 0.
    const Case cases[] = {
        {"find spot, current, empty", true, true, 40, 12, 7, null, null, false, 0, true, 12, 1},
        {"find spot, none current", true, true, 40, 0, 7, null, FieldValue(0), false, 0, true, 1, 1},
        {"find spot, stored", true, true, 40, 12, 7, null, FieldValue(9), false, 0, false, 0, 0},
        {"loan in standard variant", false, true, 40, 12, 7, FieldValue(40), FieldValue(9),
         false, 0, true, 7, 2},
        {"excavation, empty", false, false, 40, 12, 7, null, null, true, 40, false, 0, 0},
        {"excavation, none current", true, false, 0, 12, 7, FieldValue(0), null, true, 1, false,
         0, 0},
        {"excavation, stored", false, false, 40, 12, 7, FieldValue(41), null, false, 0, false, 0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const frmQuelle::OwnerValues v = frmQuelle::ownership(
            c.findSpotVariant, c.fndStQuelle, c.aktAsg, c.aktFndSt, c.aktLeih, c.asgNr, c.fndStID);
        EXPECT_EQ(v.setAsgNr, c.setAsg);
        // The value is compared only when it is to be written; otherwise the test leaves it open.
        if (c.setAsg) {
            EXPECT_EQ(v.asgNr, c.asg);
        }
        EXPECT_EQ(v.setFndSt, c.setFndSt);
        if (c.setFndSt) {
            EXPECT_EQ(v.fndStID, c.fndSt);
            EXPECT_EQ(v.isFndSt, c.isFndSt);
        }
    }
}

TEST_P(SourceRecord, SavingALoanSourceInTheStandardVariantMakesItTheLoansSource)
{
    spotSource(520, "Leihbild", 2, 3, 1);
    // The current loan and the row's FndStID must both be 8 for the window to show source 520
    // instead of 501. The assertion on the shown id guards this.
    Navigation::setAktLeihID(8);
    Module1::setQuellenForLeihe(true);
    execRaw(u("UPDATE tbQuelle SET FndStID = 8 WHERE QuelleID = 520"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 520);
    const QString asgBefore = stored("AsgNr", 520);
    // Nothing was edited, so the save is called directly and does not go through the button.
    w->btnSpeichern_Click();
    EXPECT_EQ(stored("IsFndSt", 520), u("2"));
    EXPECT_EQ(stored("FndStID", 520), u("8"));
    EXPECT_EQ(stored("AsgNr", 520), asgBefore);
}

// True means the caller may leave the record, either because the edit was saved or because it was
// given up. False keeps the window on the unsaved record.
TEST_P(SourceRecord, ChangeQuestionAnswersWhetherTheCallerMayGoOn)
{
    struct Case
    {
        const char *what;
        QString typedName;
        QStringList script;
        bool result;
        QString storedName;
        bool marked;
        QString shown;
    };
    // With Ja and an empty name the save itself refuses, so two messages come, the result is false
    // and the empty text stays in the control. With Nein "Foto 99" is dropped and the stored name
    // is shown again.
    const Case cases[] = {
        {"Yes, valid", u("Foto 17"), {u("msgbox: Ja")}, true, u("Foto 17"), false, u("Foto 17")},
        {"Yes, refused", u(""), {u("msgbox: Ja"), u("msgbox: OK")}, false, u("Foto 17"), true,
         u("")},
        {"No", u("Foto 99"), {u("msgbox: Nein")}, true, u("Foto 17"), false, u("Foto 17")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // Without a change nothing is asked and Speichern stays as it is.
        EXPECT_TRUE(w->checkChanged());
        // The size is edited in every case, because the first one types the stored name again and
        // would otherwise have changed nothing.
        ctl<QLineEdit>(w, "txtGroesse")->setText(u("A4"));
        name(w)->setText(c.typedName);
        script(c.script);
        const int m = mark();
        EXPECT_EQ(w->checkChanged(), c.result);
        const QStringList texts = textsSince(m);
        // Has to stop the test here, since titleAt() below reads the first message after the mark.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(titleAt(m), u("Quelle"));
        EXPECT_EQ(stored("BezName", 501), c.storedName);
        EXPECT_EQ(w->contentChanged, c.marked);
        EXPECT_EQ(name(w)->text(), c.shown);
        // The refused save left its edit pending, so it is dropped before the last check expects
        // silence.
        if (c.marked) {
            script({u("msgbox: Nein")});
            EXPECT_TRUE(w->checkChanged());
        }
        // After the answer the question does not come again.
        EXPECT_TRUE(w->checkChanged());
    }
}

// Two rules are kept apart: editing follows the right for the row's excavation, deleting follows
// the owner. User 2 with excavation 41 released may therefore edit source 502 but not delete it.
TEST_P(SourceRecord, WriteRightOfTheRowsExcavationEnablesTheControls)
{
    // The tooltip names the owner by user name, so user 1 needs a known one.
    execRaw(u("UPDATE tbUser SET UserName = 'Anton' WHERE UserID = 1"));
    // 502 lies in excavation 41 and belongs to user 1; 503 lies in excavation 40 and belongs to
    // user 2. Together with 501 they cover own and other, for the excavation and for the owner.
    source(502, "Fremdfoto", 41, 1, 601, 1);
    source(503, "Bertas Foto", 40, 2, 601, 2);
    spotSource(510, "Fundstellenbild", 1, 12, 3);
    execRaw(u("UPDATE tbQuelle SET Owner = 1 WHERE QuelleID = 501"));
    Module1::setUseUserRights(true);
    struct Case
    {
        const char *what;
        qint32 user;
        bool releaseOther;
        qint32 source;
        bool write, deleteRule;
        QString tooltip;
    };
    const Case cases[] = {
        {"administrator, own excavation", 1, false, 501, true, true, u("")},
        {"administrator, other's source", 1, false, 503, true, true, u("")},
        {"owner", 2, false, 503, true, true, u("")},
        {"not the owner", 2, false, 501, true, false,
         u("Die Quelle kann nur von Anton gelöscht werden.")},
        {"other excavation not released", 2, false, 502, false, false,
         u("Die Quelle kann nur von Anton gelöscht werden.")},
        {"other excavation released", 2, true, 502, true, false,
         u("Die Quelle kann nur von Anton gelöscht werden.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rights(c.user, {7});
        // UserRight carries the excavation number here: 40 covers sources 501 and 503, while the
        // row with 41 below releases 502.
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 40, -10)")
                    .arg(c.user));
        if (c.releaseOther)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 41, "
                      "-10)")
                        .arg(c.user));
        // A search result can hold sources of both excavations at once, so a single window can
        // move to any of the three.
        searchResult({501, 502, 503});
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        w->suchQuellNr(c.source);
        EXPECT_EQ(shownId(w), c.source);
        EXPECT_EQ(ctl<QFrame>(w, "Frame4")->isEnabled(), c.write);
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->isReadOnly(), !c.write);
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtHerkunft")->isReadOnly(), !c.write);
        // The display area is disabled as well while the (missing) file
        // cannot be shown; the write right decides within it.
        EXPECT_EQ(ctl<QCheckBox>(w, "chkPrintIT")->isEnabledTo(w->FrameAnzeige), c.write);
        // A search result adds nothing; its delete is the owner test too.
        EXPECT_FALSE(frmQuelle::ruleEnabled(w->btnAdd));
        EXPECT_EQ(frmQuelle::ruleEnabled(w->btnDelete), c.deleteRule);
        EXPECT_EQ(ctl<QFrame>(w, "FrameAnzeige")->toolTip(), c.tooltip);
    }
    // The rights switch is shared program state and would otherwise carry over to later tests.
    Module1::setUseUserRights(false);
}

TEST_P(SourceRecord, FindSpotSourceTakesTheCurrentExcavationsRight)
{
    spotSource(510, "Fundstellenbild", 1, 12, 3);
    // The find-spot register variant shows the current find spot's sources.
    Module1::setIsFndStMode(true);
    // The current find spot has to match the 12 given to source 510, or the window would not show
    // that row.
    Navigation::setAktFndStID(12);
    Module1::setQuellenForFndSt(true);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 510);
    // The row hangs on a find spot, so the right is looked up for the current excavation, 40.
    EXPECT_EQ(w->rightsExcavation(), 40);
    EXPECT_TRUE(ctl<QFrame>(w, "Frame4")->isEnabled());
}

// Values ticked in the main window's menu survive the clearing, the others are emptied. Clearing
// alters the controls too, yet must not count as an edit.
TEST_P(SourceRecord, ClearingForANewSourceKeepsTickedValues)
{
    frmQuelle *w = openOn501();
    ASSERT_NE(w, nullptr);
    QAction *keepName = mainEntry("mnuWerteQuellName");
    // A tick only takes effect on a checkable action, so the entries are made checkable first.
    keepName->setCheckable(true);
    QAction *keepHerkunft = mainEntry("mnuWerteQuellHerkunft");
    keepHerkunft->setCheckable(true);
    keepHerkunft->setChecked(true);
    struct Case
    {
        QString name;
        bool ticked;
        QString after;
    };
    // Without the tick "Foto 17" loses its final digits but keeps the blank, ready for the next
    // number. "ab" has no digits to lose and stays.
    const Case cases[] = {{u("Foto 17"), false, u("Foto ")},
                          {u("ab"), false, u("ab")},
                          {u("Foto 17"), true, u("Foto 17")}};
    for (const Case &c : cases) {
        keepName->setChecked(c.ticked);
        name(w)->setText(c.name);
        ctl<QPlainTextEdit>(w, "txtHerkunft")->setPlainText(u("Museum"));
        ctl<QLineEdit>(w, "txtGroesse")->setText(u("A4"));
        w->clearTxtBoxes();
        EXPECT_EQ(name(w)->text(), c.after);
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtHerkunft")->toPlainText(), u("Museum"));
        EXPECT_EQ(ctl<QLineEdit>(w, "txtGroesse")->text(), QString());
        EXPECT_EQ(ctl<QLabel>(w, "lblQuellName")->text(), QString());
        EXPECT_FALSE(w->contentChanged);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    }
    // Chooses a real entry first, so that there is something for clearComboBoxes() to clear; the
    // text boxes are cleared by a separate call.
    kat(w)->setCurrentIndex(1);
    w->clearComboBoxes();
    EXPECT_EQ(kat(w)->currentText(), QString());
}

// The TEST_P tests only run through this instantiation, which repeats them for the database kinds.
// The plain ownership TEST does not depend on it.
SEDIMO_DB_BACKENDS(SourceRecord);

} // namespace
