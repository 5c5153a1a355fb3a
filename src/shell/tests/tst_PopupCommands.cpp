/*
 * Triggers the frame window's popup and edit menu actions, and calls the feature-list text routine
 * directly, then compares the resulting text, files, clipboard, window calls and database rows.
 * The menu tests pass their input through shared state: the Tag property of a menu, the pending
 * go-to ID, the remembered find spot, or the current user and excavation. That state outlives a
 * test, so the fixtures that set it put it back in TearDown. The database suites fill the tables
 * first, then build and load the main window, and script the dialog answers before each trigger
 * that is expected to open a dialog.
 */
#include "shell/frmMain.h"
#include "shell/tests/FrameFixture.h"

#include "core/Module1_state.h"
#include "core/Module1_tmpobj.h"
#include "core/Navigation_context.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_values.h"
#include "core_ui/RecordForm.h"
#include "core/db/Navigation_befundtext.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// ------------------------------------------------------- feature list text

Recordset rows(int fields, const QList<QList<QVariant>> &values)
{
    // Builds an open, disconnected recordset with string fields F0, F1 and so on. A row shorter
    // than the field count is padded with nulls, because QList::value() returns an invalid
    // QVariant past the end.
    Recordset rs = Recordset::disconnected();
    for (int f = 0; f < fields; ++f)
        rs.appendField(QStringLiteral("F") + QString::number(f), QMetaType::QString, 255);
    rs.open();
    for (const auto &row : values) {
        rs.addNew();
        for (int f = 0; f < fields; ++f)
            rs.setValue(f, row.value(f).isNull() ? FieldValue::null()
                                                 : FieldValue(row.value(f).toString()));
        rs.update();
    }
    return rs;
}

class FeatureListText : public SedimoTest
{
};

// The first field is the relation and the second the other feature's number, while the third
// argument closes each line. The null number in the second row leaves its place blank, so three
// spaces stand before the tab instead of the number and two spaces.
TEST_F(FeatureListText, RelationRowsBecomeLinesAndTheRecordsetIsClosed)
{
    QLineEdit line(u("alt"));
    Recordset rs = rows(2, {{u("liegt über"), u("12")}, {u("schneidet"), QVariant()}});
    Navigation::RsTxtAusgabe(rs, &line, u("7"));
    EXPECT_EQ(line.text(), u(" Befund 12  \tliegt über Befund 7\r\n"
                             " Befund   \tschneidet Befund 7\r\n"));
    EXPECT_FALSE(rs.isOpen()) << "the caller's recordset is closed";

    // A multi-line box shows the lines as paragraphs.
    QPlainTextEdit box(u("alt"));
    // toPlainText() separates paragraphs with a bare line feed, so the split-off second line
    // carries no trailing carriage return.
    Navigation::RsTxtAusgabe(rows(2, {{u("a"), u("1")}, {u("b"), u("2")}}), &box, u("9"));
    EXPECT_EQ(box.toPlainText().split(QLatin1Char('\n')).value(1), u(" Befund 2  \tb Befund 9"));
}

TEST_F(FeatureListText, ADescriptionIsShownAndOtherShapesLeaveTheBoxAlone)
{
    // The shape of the recordset decides the outcome. One row with one field replaces the text,
    // with null giving an empty box; two fields give relation lines, even for a single row. No
    // rows, or several one-field rows, keep "alt". The recordset is closed in all five cases. The
    // call omits the own feature number, so the relation line ends in "Befund " with nothing after
    // it.
    const struct
    {
        const char *name;
        int fields;
        QList<QList<QVariant>> values;
        const char *expected;
    } cases[] = {
        {"one description", 1, {{u("Mauerzug")}}, "Mauerzug"},
        {"Null description empties the box", 1, {{QVariant()}}, ""},
        {"no rows", 2, {}, "alt"},
        {"several one-field rows", 1, {{u("a")}, {u("b")}}, "alt"},
        {"one relation row",
         2,
         {{u("liegt unter"), u("3")}},
         " Befund 3  \tliegt unter Befund \r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box(u("alt"));
        Recordset rs = rows(c.fields, c.values);
        Navigation::RsTxtAusgabe(rs, &box);
        EXPECT_EQ(box.text(), u(c.expected));
        EXPECT_FALSE(rs.isOpen());
    }
}

// ------------------------------------------------------- temporary lists

class TmpListPopups : public FrameTest
{
};

// The handler takes its ID from the menu's Tag and empties it afterwards, which is why Tag is set
// again before each trigger that should have an effect. Adding does not filter duplicates, so 42,
// 42 and 7 end up as three lines without a final line break. One removal of 42 drops both of its
// lines and leaves "7".
TEST_F(TmpListPopups, MenuTagIsAddedTwiceRemovedWhollyAndEmptied)
{
    QMenu *menu = main->findChild<QMenu *>(u("mnuPopUpBefListe"));
    ASSERT_TRUE(menu);
    for (int i = 0; i < 2; ++i) {
        menu->setProperty("Tag", u("42"));
        action(u("mnuAddToBefList"))->trigger();
        EXPECT_EQ(menu->property("Tag").toString(), QString());
    }
    menu->setProperty("Tag", u("7"));
    action(u("mnuAddToBefList"))->trigger();
    EXPECT_EQ(Module1::readTmpObjFile(3), u("42\r\n42\r\n7"));
    EXPECT_EQ(Module1::readTmpObjFile(1), QString()) << "other kinds untouched";

    action(u("mnuAddToBefList"))->trigger(); // empty Tag: nothing
    menu->setProperty("Tag", u("42"));
    action(u("mnuDelFromBefList"))->trigger();
    EXPECT_EQ(Module1::readTmpObjFile(3), u("7"));

    // Each popup menu feeds its own list: the EF menu writes kind 1, the Fnd menu kind 2 and the
    // Bef menu kind 3.
    main->findChild<QMenu *>(u("mnuPopUpEFListe"))->setProperty("Tag", u("5"));
    action(u("mnuAddToEFList"))->trigger();
    main->findChild<QMenu *>(u("mnuPopUpFndListe"))->setProperty("Tag", u("6"));
    action(u("mnuAddToFndList"))->trigger();
    EXPECT_EQ(Module1::readTmpObjFile(1), u("5"));
    EXPECT_EQ(Module1::readTmpObjFile(2), u("6"));
}

// ------------------------------------------------------- edit menu

TEST_F(TmpListPopups, EditEntriesWorkOnTheFocusedControlOfTheActiveWindow)
{
    action(u("mnuEditCopy"))->trigger(); // no window: nothing, no message

    auto *window = new QWidget;
    auto *edit = new QLineEdit(u("Mauer Grube"), window);
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
    sub->show();
    main->mdiArea()->setActiveSubWindow(sub);
    edit->setFocus();
    // focusWidget() reports the child that last asked for focus inside this window, so the check
    // does not depend on the desktop giving the window real keyboard focus.
    ASSERT_EQ(window->focusWidget(), edit);

    edit->setSelection(0, 5);
    action(u("mnuEditCopy"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("Mauer"));
    // In "Mauer Grube" the second word starts at index 6. Cutting its five characters leaves
    // "Mauer " with the space, and pasting over the first five then gives "Grube ".
    edit->setSelection(6, 5);
    action(u("mnuEditCut"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("Grube"));
    EXPECT_EQ(edit->text(), u("Mauer "));
    edit->setSelection(0, 5);
    action(u("mnuEditPaste"))->trigger();
    EXPECT_EQ(edit->text(), u("Grube "));
}

// ------------------------------------------------------- go-to entries

class GotoPopups : public FrameTest
{
protected:
    void beforeLoad() override
    {
        // The factory reads the go-to ID while the window is being created, so the list shows what
        // was pending at that moment and not what is left afterwards. The lambda captures this
        // fixture and must not be called once the fixture is gone.
        Navigation::registerWindow(Navigation::documentWindowClass(7), [this](qint16) {
            seen.append(Navigation::gotoID());
            return new QWidget;
        });
    }
    void TearDown() override
    {
        Navigation::resetOpenerForTests();
        Navigation::resetContextForTests();
        FrameTest::TearDown();
    }
    QStringList seen;
};

TEST_F(GotoPopups, ChosenEntryIsMarkedAndTheWindowOpensOnThePendingRecord)
{
    QAction *entry = action(u("mnuGehezuQuelleBfnK"));
    // A disabled QAction ignores trigger(), so without this check a disabled entry would only show
    // up as a missing window.
    ASSERT_TRUE(entry->isEnabled());
    Navigation::setGotoID(u("17"));
    entry->trigger();
    // Comparing the whole list also proves that the window was created exactly once.
    EXPECT_EQ(seen, QStringList{u("17")});
    EXPECT_EQ(entry->property("Tag").toString(), u("1"));
}

// ------------------------------------------------------- new excavation

class CountingAddWindow : public RecordWindow
{
public:
    bool leseDaten() override { return true; }
    bool SchreibeDaten() override { return true; }
    // Only counts the call and leaves rs alone, so no add becomes pending unless the test starts
    // one itself.
    void btnAdd_Click() override { ++adds; }
    int adds = 0;
};

class NewExcavationPopup : public FrameTest
{
protected:
    void beforeLoad() override
    {
        Navigation::registerWindow(Navigation::documentWindowClass(4), [this](qint16) {
            Navigation::setAktFndStID(0); // the window's load forgets the find spot
            // The same window is handed out again while it lives, so adds accumulates over several
            // triggers. If it has been destroyed, the QPointer is null and a new one is made.
            if (!window)
                window = new CountingAddWindow;
            return static_cast<QWidget *>(window.data());
        });
    }
    void TearDown() override
    {
        // The QPointer is null if the window was never created or is already gone, and deleting
        // null does nothing.
        delete window.data();
        Navigation::resetOpenerForTests();
        Navigation::setAktFndStID(0);
        FrameTest::TearDown();
    }
    QPointer<CountingAddWindow> window;
};

// The factory sets the find spot to 0 while the window opens, so finding 9 afterwards shows that
// the command carries the value across the opening.
TEST_F(NewExcavationPopup, StartsOneAddForTheRememberedFindSpot)
{
    Navigation::setAktFndStID(9);
    action(u("mnuAddNewASG"))->trigger();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->adds, 1);
    EXPECT_EQ(Navigation::aktFndStID(), 9);

    // Replaces the window's recordset with one that has an addNew() without update(). The second
    // trigger must leave this unfinished record alone, so the count stays at 1.
    window->rs = Recordset::disconnected();
    window->rs.appendField(u("AsgID"), QMetaType::Int);
    window->rs.open();
    window->rs.addNew(); // an add is already pending
    action(u("mnuAddNewASG"))->trigger();
    EXPECT_EQ(window->adds, 1);
}

// ------------------------------------------------------- database handlers

class EditingWindow : public RecordWindow
{
public:
    bool leseDaten() override { return true; }
    bool SchreibeDaten() override { return true; }
};

// Common ground for the database suites: user 3 works in excavation 5, while excavation 6 supplies
// rows that commands must not touch. Derived fixtures add their own rows after this SetUp, when
// the main window is already loaded.
class RecordPopupsDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base SetUp only leaves that function, so each derived SetUp has to test
        // for it before using the database.
        if (IsSkipped())
            return;
        Module1::resetStateForTests();
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Nord'), (6, 'Süd')"));
        // Features 1 and 2 belong to the current excavation, 3 and 4 to the other one.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr) VALUES "
                  "(1, 5, 'B1'), (2, 5, 'B2'), (3, 6, 'C1'), (4, 6, 'C2')"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (3, 'Anna')"));
        // Right 0 is needed to delete an excavation text and right 1 to delete duplicate
        // relations; the refusal tests each remove one of them.
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES "
                  "(3, 0, 1), (3, 1, 1)"));
        Navigation::setAktUserID(3);
        Navigation::setAktAsgID(5);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, in which case main is still null.
        delete main.data();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }
    // Joins a single-column result into one comma-separated string, so a whole table can be
    // compared at once. The query must name its column v and must not bring its own ORDER BY,
    // since one is appended here.
    QString column(const QString &sql)
    {
        return scalarRaw(u("SELECT ") +
                         (isPostgres() ? u("string_agg(CAST(v AS VARCHAR), ',' ORDER BY v)")
                                       : u("group_concat(v, ',')")) +
                         u(" FROM (") + sql + u(" ORDER BY 1) t"))
            .toString();
    }
    void trigger(const char *name) { main->findChild<QAction *>(u(name))->trigger(); }
    // Returns the text of the latest recorded dialog, so at least one must have been shown. If the
    // last trigger opened none, this is still the text of an earlier one.
    QString lastText() const
    {
        return dialogs().transcript().last().value(QStringLiteral("text")).toString();
    }
    QPointer<frmMain> main;
};

class StratDuplicates : public RecordPopupsDb
{
protected:
    void SetUp() override
    {
        RecordPopupsDb::SetUp();
        if (IsSkipped())
            return;
        // Rows 10 to 12 are the same relation three times. Row 13 differs in StratAuswahlID and
        // row 14 swaps the two features, so neither counts as a duplicate. Rows 20 and 21 are
        // duplicates within excavation 6.
        execRaw(
            u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES "
              "(10, 1, 2, 7), (11, 1, 2, 7), (12, 1, 2, 7), (13, 1, 2, 8), (14, 2, 1, 7), "
              "(20, 3, 4, 7), (21, 3, 4, 7)"));
    }
    QString left() { return column(u("SELECT StratID AS v FROM tbStrat")); }
};

TEST_P(StratDuplicates, MenuAndImportKeepTheLowestOfEachRelationOfTheCurrentExcavationOnly)
{
    // The menu entry and the Stratify import (its file dialog cancelled)
    // clean up alike; the menu entry reports what it deleted.
    const struct
    {
        const char *entry;
        QStringList answers;
        const char *report;
    } cases[] = {
        {"mnuPopUpStratDelDuplicates", {u("msgbox: Ja"), u("msgbox: OK")}, "2 DS betroffen"},
        {"mnuPopUpStratImport", {u("file: ")}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // The first pass deletes rows 11 and 12, so they are put back for the second. Deleting
        // first avoids inserting them twice in the first pass, where they still exist.
        execRaw(u("DELETE FROM tbStrat WHERE StratID IN (11, 12)"));
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (11, 1, 2, 7), (12, 1, 2, 7)"));
        script(c.answers);
        trigger(c.entry);
        if (c.report) {
            EXPECT_EQ(lastText(), u(c.report));
        }
        // Row 10 survives as the lowest ID of its group, and the two deleted rows match the
        // reported count of 2.
        EXPECT_EQ(left(), u("10,13,14,20,21")) << "duplicates of the other excavation stay";
    }
}

TEST_P(StratDuplicates, RefusedWithoutExcavationWithoutRightOrOnNo)
{
    const QString all = u("10,11,12,13,14,20,21");
    script({u("msgbox: Nein")});
    trigger("mnuPopUpStratDelDuplicates");
    EXPECT_EQ(left(), all);

    Navigation::setAktAsgID(0);
    script({u("msgbox: OK")});
    trigger("mnuPopUpStratDelDuplicates");
    EXPECT_EQ(lastText(), u("Es ist keine Ausgrabung ausgewählt."));
    EXPECT_EQ(left(), all);

    // Restores the excavation so that the missing right is the only remaining reason to refuse.
    Navigation::setAktAsgID(5);
    execRaw(u("DELETE FROM tbUserRights WHERE UserRight = 1"));
    script({u("msgbox: OK")});
    trigger("mnuPopUpStratDelDuplicates");
    EXPECT_TRUE(lastText().startsWith(u("Sie haben leider keine Berechtigung")));
    EXPECT_EQ(left(), all);
}

SEDIMO_DB_BACKENDS(StratDuplicates);

class AsgTextDelete : public RecordPopupsDb
{
protected:
    void SetUp() override
    {
        RecordPopupsDb::SetUp();
        if (IsSkipped())
            return;
        // The doubled quote is SQL escaping for Z'1. The apostrophe has to come through the
        // prompt, the deletion and the audit row unchanged.
        execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES "
                  "(40, 'Z''1', 5), (41, 'Z2', 5)"));
        window = new EditingWindow;
        // This property on the active window tells the command which text is chosen.
        window->setProperty("DcAsgZusatz_BoundText", u("40"));
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
    }
    QString texts() { return column(u("SELECT AsgZusatzID AS v FROM tbAusgrabZusatz")); }
    int auditRows() { return scalarRaw(u("SELECT COUNT(*) FROM tbProtokoll")).toInt(); }
    // Not deleted here: the MDI subwindow takes ownership, so the window goes away with the main
    // window.
    EditingWindow *window = nullptr;
};

// Covers three steps on the same entry: No changes nothing, Yes deletes it and logs it, and a
// further attempt finds it gone.
TEST_P(AsgTextDelete, AsksDeletesTheChosenTextAndWritesAnAuditRow)
{
    script({u("msgbox: Nein")});
    trigger("mnuDeleteAsgZusatz");
    EXPECT_EQ(lastText(), u("Möchten Sie den Eintrag \"Z'1\" löschen?"));
    EXPECT_EQ(texts(), u("40,41"));
    EXPECT_EQ(auditRows(), 0);

    script({u("msgbox: Ja")});
    trigger("mnuDeleteAsgZusatz");
    EXPECT_EQ(texts(), u("41"));
    // Joins the audit columns into one value, so a single scalar query checks the table, ID,
    // label, user and action together.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || UserName "
                          "|| '|' || Vorgang FROM tbProtokoll"))
                  .toString(),
              u("tbAusgrabZusatz|40|Z'1|Anna|gelöscht"));

    // The property still names 40, which no longer exists. The command reports this without asking
    // first and adds no second audit row.
    script({u("msgbox: OK")});
    trigger("mnuDeleteAsgZusatz");
    EXPECT_EQ(lastText(), u("Der Eintrag ist nicht mehr vorhanden."));
    EXPECT_EQ(auditRows(), 1);
}

TEST_P(AsgTextDelete, RefusedWithoutTheRightAndWhileTheExcavationIsEdited)
{
    // All rights are still present here, so the refusal comes from the edit mode alone. It is
    // switched off again before the right is removed, to keep the two reasons apart.
    window->UpdateModus = true;
    script({u("msgbox: OK")});
    trigger("mnuDeleteAsgZusatz");
    EXPECT_TRUE(lastText().startsWith(u("Der Eintrag wird von der gerade bearbeiteten")));
    window->UpdateModus = false;

    execRaw(u("DELETE FROM tbUserRights WHERE UserRight = 0"));
    script({u("msgbox: OK")});
    trigger("mnuDeleteAsgZusatz");
    EXPECT_TRUE(lastText().startsWith(u("Sie haben leider keine Berechtigung")));

    // Right 0 is still missing at this point, so the absence of a dialog means that an empty
    // choice ends the command before the refusal message.
    window->setProperty("DcAsgZusatz_BoundText", QString());
    trigger("mnuDeleteAsgZusatz"); // nothing chosen: no dialog at all
    EXPECT_EQ(texts(), u("40,41"));
    EXPECT_EQ(auditRows(), 0);
}

SEDIMO_DB_BACKENDS(AsgTextDelete);

} // namespace
