// The archive tab reads the row of the find group or of a single find, marks
// every edit, and saves the row with its location change and its audit row
// together: a refused update leaves neither behind. A press in the list reads
// a single find's row; a write another window announces is shown at once
// unless the tab holds edits.
#include "FindsWindowTest.h"

#include "core/db/RowWrites.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "museum/StandortTree.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyle>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Compared word for word with the text of the message box, so a new wording in the window has to
// be copied here.
const char kNoNumber[] = "Der Versicherungswert muss eine Zahl sein. Bitte ändern Sie den Wert.";

// Group 1 with the single finds 11 and 12, group 2 without an archive row;
// store locations 17 "Depot" (with 305 "Regal" below) and 40 "Halle"; the
// choosers' entries "Halle A" (601), "Werkstatt 1" (603) and "Leihgabe"
// (604).
class FndArchivRows : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, not this one.
        // Without this check the inserts below would run against a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        useArchive();
        group(1, "1");
        group(2, "2");
        single(11, "1.1", 1, 100);
        single(12, "1.2", 1, 100);
        // FndArt separates the two kinds of row: 1 means FndID is a group's ID, 2 a single find's.
        // Find 11 has different texts in Leihnehmer and Eigentuemer, so a test can tell which
        // column a box shows. Its ZEB2004 is the location 305, while the group's is the chooser
        // entry 6011.
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, StOBemerkungen, Leihnehmer, "
                  "Eigentuemer, FndVersW, Ausstellungen, ZEB2004, StOSonst) VALUES (1, 1, 'K1', "
                  "'Bem', 'Ln', 'Eig', 7, 'Aus', 6011, 6041), (11, 2, 'K11', NULL, 'Ln11', "
                  "'Eig11', 7, 'Aus11', 305, 0), (12, 2, 'K12', NULL, NULL, NULL, 0, NULL, 0, 0)"));
        // Entries of these four categories that are there already must go, or they could join the
        // ones inserted below in the choosers.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr BETWEEN 601 AND 604"));
        // Each category gets a main entry with parent 0 and one entry below it. The lower entry is
        // the one a chooser offers, so picking "Halle A" stores 6011 and not the category 601.
        const struct
        {
            qint32 id;
            const char *text;
            qint32 category, parent;
        } entries[] = {{6010, "Standort", 601, 0},      {6011, "Halle A", 601, 6010},
                       {6020, "Alt", 602, 0},           {6021, "Altbau", 602, 6020},
                       {6030, "Werkstatt", 603, 0},     {6031, "Werkstatt 1", 603, 6030},
                       {6040, "Sonstiges", 604, 0},     {6041, "Leihgabe", 604, 6040}};
        for (const auto &e : entries)
            auswahl(e.id, e.text, e.category, e.parent);
        // The IDs below are fixed numbers that the tests look up in the tree and compare in the
        // log, so rows from before must not collide with them.
        execRaw(u("DELETE FROM tbStandort"));
        execRaw(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
                  "Standort_Nr, Sortierung) VALUES (17, 'Depot', 1, 0, 1), (40, 'Halle', 1, 0, "
                  "2), (305, 'Regal', 2, 17, 1)"));
    }
    // Returns the stored value as text, so numbers are expected as strings such as "6031" or "0".
    // The default kind 2 reads a single find's row; a group's row needs kind 1. The column goes
    // into the statement as it stands and must be a plain column name.
    QString archiv(const char *column, qint32 id, int kind = 2)
    {
        return value(u("SELECT %1 FROM tbArchiv WHERE FndID = %2 AND FndArt = %3")
                         .arg(u(column))
                         .arg(id)
                         .arg(kind))
            .toString();
    }
    // The database refuses an update that stores "gesperrt" as KartonNr.
    void refuseLockedBox()
    {
        // PostgreSQL takes a check constraint on an existing table, the other backend gets a
        // trigger that aborts the update. PostgreSQL tests the rows already present when the
        // constraint is added, so call this before any row holds "gesperrt".
        if (isPostgres())
            execRaw(u("ALTER TABLE tbArchiv ADD CONSTRAINT archiv_locked CHECK (KartonNr IS NULL "
                      "OR KartonNr <> 'gesperrt')"));
        else
            execRaw(u("CREATE TRIGGER archiv_locked BEFORE UPDATE ON tbArchiv WHEN NEW.KartonNr = "
                      "'gesperrt' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    }
    // Clicks the middle of the row, or with a null row a point near the lower left corner. That
    // point lies beside the rows as long as they do not fill the viewport. The click goes to the
    // viewport because that is the widget that receives an item view's mouse events.
    static void press(ListView *list, QTreeWidgetItem *row)
    {
        const QPoint at = row ? list->visualItemRect(row).center()
                              : QPoint(5, list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The location change rows as the database's own shell prints them.
    QStringList logRows()
    {
        QStringList rows;
        // The columns arrive joined by "|" in this order: "11|2|305|40|5|..." is find 11 of kind
        // 2, moved from 305 to 40 by editor 5, followed by the reason. Sorting by the log's ID
        // keeps the rows in the order of their numbers.
        shellRows(u("SELECT ST_Wechsel_FndID, ST_Wechsel_FndArt, ST_Wechsel_AltST, "
                    "ST_Wechsel_NeuST, ST_Wechsel_Bearbeiter, ST_Wechsel_Grund FROM tbStWechsel "
                    "ORDER BY ST_WechselID"),
                  rows);
        return rows;
    }
    QTreeWidgetItem *node(frmFndGruppen *w, qint32 id)
    {
        return w->standortTree()->find(StandortTree::Kind::Location, id);
    }
};

TEST_P(FndArchivRows, EitherKindsRowIsReadWithNullAsEmptyAndNoEditAfterwards)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    // No read is called before this: opening the window on the tab already shows the row of group
    // 1.
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K1"));
    EXPECT_EQ(ctl(w, "txtStOBemerkungen")->text(), u("Bem"));
    EXPECT_EQ(ctl(w, "txtAusstellungen")->text(), u("Aus"));
    EXPECT_EQ(w->DCStandortAb2004->text(), u("Halle A"));
    // A bound member holds the entry's ID as text, while the chooser itself shows the entry's
    // name.
    EXPECT_EQ(w->boundStandortSonst, u("6041"));
    EXPECT_FALSE(w->archivChanged);
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
    // leaves an edit pending so that the next read has something to discard: leseDatenArchiv
    // replaces the boxes and resets the mark itself. The question about unsaved edits belongs to
    // its callers.
    ctl(w, "txtRegalPlatzArchiv")->setText(u("R"));
    ASSERT_TRUE(w->archivChanged);
    EXPECT_TRUE(w->leseDatenArchiv(2, 11));
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K11"));
    EXPECT_EQ(ctl(w, "txtStOBemerkungen")->text(), QString()) << "Null";
    EXPECT_EQ(ctl(w, "txtRegalPlatzArchiv")->text(), QString());
    // The row of find 11 stores 305 in ZEB2004. That is a location and no entry of this chooser,
    // so the chooser stays empty.
    EXPECT_EQ(w->DCStandortAb2004->text(), QString());
    EXPECT_EQ(w->boundStandortSonst, u("0"));
    EXPECT_FALSE(w->archivChanged);
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
}

TEST_P(FndArchivRows, AFindWithoutArchiveRowShowsEmptyFieldsAndTakesNoEdit)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    // Group 2 exists but has no archive row. The read reports that with false and still empties
    // the boxes, so the values of group 1 do not stay on display.
    EXPECT_FALSE(w->leseDatenArchiv(1, 2));
    for (const char *box : {"txtKartonNr", "txtStOBemerkungen", "txtAusstellungen",
                            "txtLeihnehmer"})
        EXPECT_EQ(ctl(w, box)->text(), QString()) << box;
    EXPECT_EQ(w->DCStandortAb2004->text(), QString());
    // With no row to save into, a change of the text must not mark an edit, or the button would
    // offer a save that has no target.
    ctl(w, "txtKartonNr")->setText(u("neu"));
    EXPECT_FALSE(w->archivChanged);
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
}

TEST_P(FndArchivRows, TheCustomerVariantShowsOwnerAndValueWithTheLoanRightAndASingleFindsHistory)
{
    CustomerVariant lvx;
    execRaw(u("INSERT INTO tbAusstellung (Ausstellung_Bez, Ausstellung_Inst) VALUES ('Kelten', "
              "1)"));
    // The insert leaves the ID to the database, so it is read back by the name before the loan can
    // refer to it. The loan's own ID is fetched the same way.
    const QVariant show = value(u("SELECT Ausstellung_ID FROM tbAusstellung WHERE Ausstellung_Bez = 'Kelten'"));
    execRaw(u("INSERT INTO tbLeihvertrag (LV_Bezeichnung, LV_LN, LV_Anlass) VALUES ('L1', 1, %1)")
                .arg(show.toInt()));
    const QVariant loan = value(u("SELECT LVID FROM tbLeihvertrag WHERE LV_Bezeichnung = 'L1'"));
    // Object 1 is in the loan on purpose: it has the same number as group 1. A history looked up
    // by the number alone, without regard to the kind, would show "Kelten" for the group too.
    execRaw(u("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (%1, 11), (%1, 1)").arg(loan.toInt()));
    // The same box, txtLeihnehmer, shows the borrower "Ln11" without right 24 and the owner
    // "Eig11" with it.
    const struct
    {
        std::initializer_list<int> held;
        const char *lender;
    } cases[] = {{{2, 20}, "Ln11"}, {{2, 20, 24}, "Eig11"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lender);
        rights(c.held);
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow("Fundarchiv");
        w->leseDatenArchiv(2, 11);
        EXPECT_EQ(ctl(w, "txtLeihnehmer")->text(), u(c.lender));
        if (w->ownerLayout)
            EXPECT_EQ(ctl(w, "txtVersW")->text(), u("7"));
        // The exhibition comes from the loans register, one per line with CR and LF, and stands
        // ahead of anything else. The column itself holds "Aus11".
        EXPECT_TRUE(ctl(w, "txtAusstellungen")->text().startsWith(u("Kelten\r\n")))
            << ctl(w, "txtAusstellungen")->text().toStdString();
        // In this variant ZEB2004 is read as a location, so the tree selects 305 where the
        // standard layout would look for a chooser entry.
        EXPECT_EQ(AsgTree::idOf(ctl<QTreeWidget>(w, "tvStandort")->currentItem()), 305);
        // The loans register names single finds only: a group shows none.
        w->leseDatenArchiv(1, 1);
        EXPECT_EQ(ctl(w, "txtAusstellungen")->text(), QString());
        EXPECT_FALSE(w->archivChanged);
        w->parentWidget()->close();
        // No event loop runs between the rounds, so objects marked with deleteLater would outlive
        // the close. Sending the deferred deletes here removes the old window before the next one
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FndArchivRows, EachControlOfTheTabMarksAnEdit)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    // Every edit must differ from what group 1 holds, since setting an equal text signals no
    // change. txtVersW gets "5" because a text such as "x" would bring up the number message.
    const struct
    {
        const char *name;
        std::function<void()> edit;
    } edits[] = {
        {"txtKartonNr", [&] { ctl(w, "txtKartonNr")->setText(u("x")); }},
        {"txtLeihnehmer", [&] { ctl(w, "txtLeihnehmer")->setText(u("x")); }},
        {"txtAusstellungen", [&] { ctl(w, "txtAusstellungen")->setText(u("x")); }},
        {"txtRegalPlatzArchiv", [&] { ctl(w, "txtRegalPlatzArchiv")->setText(u("x")); }},
        {"txtSonderAusstellungen", [&] { ctl(w, "txtSonderAusstellungen")->setText(u("x")); }},
        {"txtStOBemerkungen", [&] { ctl(w, "txtStOBemerkungen")->setText(u("x")); }},
        {"txtVersW", [&] { ctl(w, "txtVersW")->setText(u("5")); }},
        {"DCStandortAb2004", [&] { w->DCStandortAb2004->setText(u("x")); }},
        {"DCStandortBis2003", [&] { w->DCStandortBis2003->pickText(u("Altbau")); }},
        {"DCStandortRest", [&] { w->DCStandortRest->pickText(u("Werkstatt 1")); }},
        {"DCStandortSonst Delete",
         [&] {
             // The chooser starts with 6041 from the group's row, so Delete has an entry to take
             // away.
             w->DCStandortSonst->setFocus();
             QTest::keyClick(w->DCStandortSonst, Qt::Key_Delete);
         }},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        // Reading the row again clears the mark left by the edit before. Without it, one working
        // control would make all later ones pass.
        w->leseDatenArchiv(1, 1);
        ASSERT_FALSE(w->archivChanged);
        e.edit();
        EXPECT_TRUE(w->archivChanged);
        EXPECT_TRUE(w->btnArchivSpeichern->isEnabled());
    }
}

TEST_P(FndArchivRows, SavingStoresTheBoxesTheMatchedChoosersAndOneAuditRow)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    ctl(w, "txtKartonNr")->setText(u("K 17/3"));
    // The apostrophe would end a string literal in SQL, so it shows that the text reaches the
    // column unharmed.
    ctl(w, "txtRegalPlatzArchiv")->setText(u("O'Brien"));
    w->DCStandortRest->pickText(u("Werkstatt 1"));
    // Replaces "Halle A". The save goes by the text shown, and as that matches no entry, ZEB2004
    // turns from 6011 to 0 instead of keeping the old ID.
    w->DCStandortAb2004->setText(u("kein Eintrag")); // typed, names no entry
    w->DCStandortSonst->setFocus();
    QTest::keyClick(w->DCStandortSonst, Qt::Key_Delete);
    ASSERT_TRUE(w->btnArchivSpeichern->isEnabled());
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("KartonNr", 1, 1), u("K 17/3"));
    EXPECT_EQ(archiv("RegalPlatzArchiv", 1, 1), u("O'Brien"));
    EXPECT_EQ(archiv("StORestaurierung", 1, 1), u("6031"));
    EXPECT_EQ(archiv("ZEB2004", 1, 1), u("0"));
    EXPECT_EQ(archiv("StOSonst", 1, 1), u("0"));
    // A box that was not touched keeps its stored text through the save.
    EXPECT_EQ(archiv("Ausstellungen", 1, 1), u("Aus"));
    QStringList rows;
    // The audit row is compared where shellRows reports success. Five changed controls still give
    // one row for the whole save.
    if (shellRows(u("SELECT ProtTable, ID, Bezeichnung, Vorgang FROM tbProtokoll"), rows))
        EXPECT_EQ(rows, QStringList{u("tbArchiv|1|1|geändert")});
    EXPECT_FALSE(w->archivChanged);
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FndArchivRows, TheStandardLayoutReadsAndStoresEveryBoxAndEachChooserInItsColumn)
{
    // Written before the window opens, with a text unlike the one in Ausstellungen, so that two
    // swapped exhibition boxes would show.
    execRaw(u("UPDATE tbArchiv SET SonderAusstellungen = 'Sonder' WHERE FndID = 1 AND FndArt = "
              "1"));
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    w->leseDatenArchiv(1, 1);
    EXPECT_EQ(ctl(w, "txtSonderAusstellungen")->text(), u("Sonder"));
    EXPECT_EQ(ctl(w, "txtAusstellungen")->text(), u("Aus"));
    ctl(w, "txtSonderAusstellungen")->setText(u("Sonder 2"));
    ctl(w, "txtAusstellungen")->setText(u("Aus 2"));
    ctl(w, "txtLeihnehmer")->setText(u("Ln 2"));
    w->DCStandortAb2004->pickText(u("Halle A"));
    w->DCStandortBis2003->pickText(u("Altbau"));
    w->DCStandortRest->pickText(u("Werkstatt 1"));
    w->DCStandortSonst->pickText(u("Leihgabe"));
    w->btnArchivSpeichern->click();
    // Each control has its own value, so a value that landed in the wrong column is found. The
    // choosers map Ab2004 to ZEB2004, Bis2003 to ZEB2003, Rest to StORestaurierung and Sonst to
    // StOSonst.
    const struct
    {
        const char *column, *stored;
    } columns[] = {{"SonderAusstellungen", "Sonder 2"}, {"Ausstellungen", "Aus 2"},
                   {"Leihnehmer", "Ln 2"},              {"ZEB2004", "6011"},
                   {"ZEB2003", "6021"},                 {"StORestaurierung", "6031"},
                   {"StOSonst", "6041"}};
    for (const auto &c : columns)
        EXPECT_EQ(archiv(c.column, 1, 1), u(c.stored)) << c.column;
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FndArchivRows, ALongRemarkIsCutAndWithoutTheArchiveRightNothingIsStored)
{
    // The flag is static and outlives the test, so its former value is kept and put back. With it
    // on, the save checks the lengths of the texts.
    const bool oracleBefore = mHelper::modOracle();
    mHelper::setModOracle(true);
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    ctl(w, "txtStOBemerkungen")->setText(QString(300, QLatin1Char('x')));
    // The answer has to be queued before the click, because the message box opens while the click
    // is still being handled. mark() then limits the comparison to messages from here on.
    script({u("msgbox: OK")});
    int since = mark();
    w->btnArchivSpeichern->click();
    EXPECT_EQ(textsSince(since),
              QStringList{u("Bemerkungen ist länger als 255 Zeichen und wird daher gekürzt.")});
    // The save goes on after the message: of the 300 characters the first 255 are stored.
    EXPECT_EQ(archiv("StOBemerkungen", 1, 1), QString(255, QLatin1Char('x')));
    mHelper::setModOracle(oracleBefore);

    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without right 20 the tab can still be opened and edited; the refusal comes at the save.
    rights({2});
    Navigation::setAktAsgID(Grabung);
    w = openWindow("Fundarchiv");
    ctl(w, "txtKartonNr")->setText(u("neu"));
    script({u("msgbox: OK")});
    since = mark();
    // Called directly rather than by a click, because the returned false is part of what is
    // tested.
    EXPECT_FALSE(w->btnArchivSpeichern_Click());
    EXPECT_EQ(textsSince(since), QStringList{u("Sie haben für diesen Vorgang keine Berechtigung")});
    EXPECT_EQ(archiv("KartonNr", 1, 1), u("K1"));
    // The refused save keeps the mark, so the edit still counts as unsaved.
    EXPECT_TRUE(w->archivChanged);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1) << "the first save's alone";
}

TEST_P(FndArchivRows, TheInsuranceValueIsRoundedHalfToEvenAndANonNumberKeepsTheStoredOne)
{
    CustomerVariant lvx;
    // The length guards stay silent, so that only the number check speaks.
    const bool oracleBefore = mHelper::modOracle();
    mHelper::setModOracle(false);
    rights({2, 20, 24});
    frmFndGruppen *w = openWindow("Fundarchiv");
    // Halves go to the even neighbour: 12,5 gives 12 where rounding up would give 13, and 13,5
    // gives 14. An empty box stores 0 without a message. "abc" is reported at the change and again
    // at the save. 99999999999 is a number, so the change is silent, but it lies beyond 32 bits
    // and the save reports it.
    const struct
    {
        const char *typed;
        const char *stored;
        int messages; // at the change and at the save
    } cases[] = {{"12,5", "12", 0},    {"13,5", "14", 0}, {"", "0", 0},
                 {"abc", "7", 2},      {"99999999999", "7", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts back the 7 that the case before may have overwritten, so "7" afterwards means that
        // the stored value was kept.
        execRaw(u("UPDATE tbArchiv SET FndVersW = 7 WHERE FndID = 11"));
        w->leseDatenArchiv(2, 11);
        // One answer per expected message; with a count of 0 the list is empty and no box may
        // appear.
        script(QStringList(c.messages, u("msgbox: OK")));
        const int since = mark();
        ctl(w, "txtVersW")->setText(u(c.typed));
        w->btnArchivSpeichern->click();
        EXPECT_EQ(archiv("FndVersW", 11), u(c.stored));
        EXPECT_EQ(textsSince(since), QStringList(c.messages, u(kNoNumber)));
        EXPECT_FALSE(w->archivChanged) << "the rest is stored all the same";
    }
    mHelper::setModOracle(oracleBefore);
}

TEST_P(FndArchivRows, TheOwnerLayoutStoresTheOwnerAndItsBoxesAndLeavesTheBorrower)
{
    CustomerVariant lvx;
    rights({2, 20, 24});
    frmFndGruppen *w = openWindow("Fundarchiv");
    ASSERT_TRUE(w->ownerLayout);
    w->leseDatenArchiv(2, 11);
    // In the owner layout the box named after the borrower shows Eigentuemer. Saving must follow
    // the same mapping, and the Leihnehmer column has to stay "Ln11".
    ASSERT_EQ(ctl(w, "txtLeihnehmer")->text(), u("Eig11"));
    ctl(w, "txtLeihnehmer")->setText(u("Museum Nord"));
    ctl(w, "txtRegalPlatzArchiv")->setText(u("R 3"));
    ctl(w, "txtStOBemerkungen")->setText(u("neu verpackt"));
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("Eigentuemer", 11), u("Museum Nord"));
    EXPECT_EQ(archiv("RegalPlatzArchiv", 11), u("R 3"));
    EXPECT_EQ(archiv("StOBemerkungen", 11), u("neu verpackt"));
    EXPECT_EQ(archiv("Leihnehmer", 11), u("Ln11"));
    EXPECT_FALSE(w->archivChanged);
    // Read back, the box shows the stored owner.
    w->leseDatenArchiv(2, 12);
    w->leseDatenArchiv(2, 11);
    EXPECT_EQ(ctl(w, "txtLeihnehmer")->text(), u("Museum Nord"));
}

TEST_P(FndArchivRows, ALocationChangesOnlyWhenTickedAndANodeIsChosen)
{
    CustomerVariant lvx;
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *tree = ctl<QTreeWidget>(w, "tvStandort");
    auto *change = ctl<QCheckBox>(w, "chkStandortChange");

    w->leseDatenArchiv(2, 11);
    tree->setCurrentItem(node(w, 40));
    // Choosing a node is not enough to get a save: the changed text marks the edit, and the save
    // then has to leave the chosen node aside.
    ctl(w, "txtKartonNr")->setText(u("a"));
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("ZEB2004", 11), u("305")) << "not ticked";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 0);

    change->setChecked(true);
    // Option 1 stands for the standard location in ZEB2003, option 0 for the current one in
    // ZEB2004. Switching selects the stored location in the tree, so the node must be chosen after
    // this click.
    w->optAktuell[1]->click();
    tree->setCurrentItem(node(w, 40));
    ctl(w, "txtKartonNr")->setText(u("b"));
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("ZEB2003", 11), u("40"));
    EXPECT_EQ(archiv("ZEB2004", 11), u("305"));
    // The old place is logged as 0 because ZEB2003 held no location before.
    EXPECT_EQ(logRows(), QStringList{u("11|2|0|40|5|Standardstandort geändert")});

    // The box is still ticked here, so it is the missing node alone that prevents a change.
    tree->setCurrentItem(nullptr);
    ctl(w, "txtKartonNr")->setText(u("c"));
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("KartonNr", 11), u("c"));
    EXPECT_EQ(archiv("ZEB2003", 11), u("40"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 1) << "no node, no change";
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FndArchivRows, ARefusedUpdateLeavesNoLogRowNoAuditRowAndTheEditsToSave)
{
    CustomerVariant lvx;
    rights({2, 20});
    refuseLockedBox();
    frmFndGruppen *w = openWindow("Fundarchiv");
    w->leseDatenArchiv(2, 11);
    ctl<QCheckBox>(w, "chkStandortChange")->setChecked(true);
    ctl<QTreeWidget>(w, "tvStandort")->setCurrentItem(node(w, 40));
    ctl(w, "txtKartonNr")->setText(u("gesperrt"));
    // The refused update opens an error dialog, which needs its answer before the save is called.
    script({u("error: 2")});
    EXPECT_FALSE(w->btnArchivSpeichern_Click());
    // The location change and the audit row belong to the same save as the update, so its failure
    // must take both back. One left behind would record a move that never happened.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    EXPECT_EQ(archiv("KartonNr", 11), u("K11"));
    EXPECT_EQ(archiv("ZEB2004", 11), u("305"));
    EXPECT_TRUE(w->archivChanged);
    EXPECT_TRUE(w->btnArchivSpeichern->isEnabled());
    // The question before leaving answers that the save failed.
    script({u("msgbox: Ja"), u("error: 2")});
    // Answering "Ja" runs the save again. KartonNr is still "gesperrt", so a second error follows,
    // and false tells the caller not to leave the row.
    EXPECT_FALSE(w->checkChanged());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 0);
}

TEST_P(FndArchivRows, AfterARefusedSaveOneClickSavesOnceAndAMoveToTheSamePlaceLogsNothing)
{
    CustomerVariant lvx;
    rights({2, 20});
    refuseLockedBox();
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *tree = ctl<QTreeWidget>(w, "tvStandort");
    w->leseDatenArchiv(2, 11);
    ctl<QCheckBox>(w, "chkStandortChange")->setChecked(true);
    tree->setCurrentItem(node(w, 40));
    ctl(w, "txtKartonNr")->setText(u("gesperrt"));
    script({u("error: 2")});
    w->btnArchivSpeichern->click();
    ASSERT_EQ(archiv("KartonNr", 11), u("K11"));

    // The focus is put in the box so that the button is pressed from there. mouseClick sends a
    // real press and release, which can move the focus, where click() would just trigger the
    // button.
    ctl(w, "txtKartonNr")->setFocus();
    ctl(w, "txtKartonNr")->setText(u("frei"));
    QTest::mouseClick(w->btnArchivSpeichern, Qt::LeftButton);
    EXPECT_EQ(archiv("KartonNr", 11), u("frei"));
    // The tick and the chosen node survived the refused save, so the move from 305 to 40 goes
    // through with this one.
    EXPECT_EQ(archiv("ZEB2004", 11), u("40"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    EXPECT_EQ(logRows(), QStringList{u("11|2|305|40|5|Aktueller Standort geändert")});

    // A second run for the same click finds nothing to store.
    EXPECT_TRUE(w->btnArchivSpeichern_Click());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);

    // The place the row holds already: the rest is stored, no move logged.
    tree->setCurrentItem(node(w, 40));
    ctl(w, "txtKartonNr")->setText(u("wieder"));
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("KartonNr", 11), u("wieder"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStWechsel")), 1);
    // The changed text earns its own audit row, while the location log stays at one row because 40
    // is replaced by 40.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 2);
    EXPECT_FALSE(w->archivChanged);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FndArchivRows, APressOnARowReadsItsSingleFindAfterTheQuestion)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *list = ctl<ListView>(w, "LVFndArchivListe");
    // The list must be visible and laid out, or visualItemRect gives no usable place for the
    // click.
    list->show();
    // Asserted rather than expected, as the item pointers taken next are used without a check.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem *first = list->topLevelItem(0);
    QTreeWidgetItem *second = list->topLevelItem(1);
    press(list, first);
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K11"));
    EXPECT_TRUE(ListView::isCellBold(first, 1));
    EXPECT_EQ(w->archivMarker, 1) << "the click paints the single find's colour";

    // Beside the rows: the bold goes, nothing is read.
    press(list, nullptr);
    EXPECT_FALSE(ListView::isCellBold(first, 1));
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K11"));

    // The press beside the rows took the bold away, so find 11 is chosen anew before its box is
    // edited.
    press(list, first);
    ctl(w, "txtKartonNr")->setText(u("neu"));
    // "Ja" has to save find 11 before find 12 is read: afterwards the database holds "neu" for 11
    // and the box shows "K12".
    script({u("msgbox: Ja")});
    const int since = mark();
    press(list, second);
    ASSERT_EQ(textsSince(since).size(), 1);
    EXPECT_TRUE(textsSince(since).first().startsWith(
        u("Sie haben bei den Archivdaten etwas geändert, aber nicht gespeichert.")));
    EXPECT_EQ(archiv("KartonNr", 11), u("neu"));
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K12"));
    EXPECT_TRUE(ListView::isCellBold(second, 1));
    EXPECT_FALSE(ListView::isCellBold(first, 1));
}

TEST_P(FndArchivRows, TheSingleFindListShowsEveryColumnCaptionWhole)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *list = ctl<ListView>(w, "LVFndArchivListe");
    const QHeaderView *header = list->header();
    // The style keeps this margin on both sides of a caption, so the width needed is the text's
    // advance plus twice the margin.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    ASSERT_GE(list->columnCount(), 5);
    for (int i = 0; i < list->columnCount(); ++i) {
        const QString caption = list->headerItem()->text(i);
        SCOPED_TRACE(caption.toStdString());
        // The key column stays hidden.
        if (i == 0) {
            EXPECT_LE(header->sectionSize(i), 1);
            continue;
        }
        EXPECT_GE(header->sectionSize(i),
                  header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
    }
}

TEST_P(FndArchivRows, TheGroupBoxShowsTheGroupsRowAndTheListTipsWhereNoRowIs)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *list = ctl<ListView>(w, "LVFndArchivListe");
    list->show();
    press(list, list->topLevelItem(0));
    ASSERT_EQ(w->archivMarker, 1);
    const QPoint beside(5, list->viewport()->height() - 5);
    // The event is built by hand with no button held and sent straight to the viewport, so the
    // result does not depend on the real mouse pointer.
    QMouseEvent move(QEvent::MouseMove, beside, list->viewport()->mapToGlobal(beside),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(),
              u("Klicken Sie auf einen Eintrag um sich die Archivdaten anzeigen zu lassen."));
    // Entering the group's box shows the group's row in the base colour.
    auto *box = ctl(w, "txtArchivFndGrp");
    // A focus event sent directly reaches the box even if the test window is not the active one,
    // which setFocus could not promise.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box, &in);
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K1"));
    EXPECT_EQ(w->archivMarker, 2);
    EXPECT_FALSE(ListView::isCellBold(list->topLevelItem(0), 1));
    // The list's focus with a row selected paints the single find's colour.
    QFocusEvent listIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(list, &listIn);
    EXPECT_EQ(w->archivMarker, 1);
}

TEST_P(FndArchivRows, TheOptionSwitchShowsTheStoredLocationOfItsKind)
{
    CustomerVariant lvx;
    rights({2, 20});
    // Both kinds need a stored location of their own, 305 and 40, so that the tree shows which one
    // was read.
    execRaw(u("UPDATE tbArchiv SET ZEB2003 = 40 WHERE FndID = 11 AND FndArt = 2"));
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *tree = ctl<QTreeWidget>(w, "tvStandort");
    w->leseDatenArchiv(2, 11);
    EXPECT_EQ(AsgTree::idOf(tree->currentItem()), 305);
    tree->setCurrentItem(node(w, 17)); // chosen, not saved
    // The switch takes the location from the row and not from the tree: node 17, chosen but not
    // saved, gives way to 40.
    w->optAktuell[1]->click();
    EXPECT_EQ(AsgTree::idOf(tree->currentItem()), 40);
    tree->setCurrentItem(node(w, 17));
    w->optAktuell[0]->click();
    EXPECT_EQ(AsgTree::idOf(tree->currentItem()), 305);
}

TEST_P(FndArchivRows, ALocationWrittenElsewhereIsShownUnlessTheTabHoldsEdits)
{
    rights({2, 20});
    frmFndGruppen *w = openWindow("Fundarchiv");
    w->leseDatenArchiv(2, 11);
    execRaw(u("UPDATE tbArchiv SET KartonNr = 'Magazin' WHERE FndID = 11 AND FndArt = 2"));
    // The write is announced under the find's own table and ID, though the changed row is in
    // tbArchiv. The box is checked right after the call, so the window must take it in before
    // announce returns.
    RowWrites::announce(u("tbEFund"), 11);
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("Magazin"));
    EXPECT_FALSE(w->archivChanged);

    ctl(w, "txtRegalPlatzArchiv")->setText(u("R1"));
    execRaw(u("UPDATE tbArchiv SET StOBemerkungen = 'umgelagert' WHERE FndID = 11 AND FndArt "
              "= 2"));
    RowWrites::announce(u("tbEFund"), 11);
    EXPECT_EQ(ctl(w, "txtRegalPlatzArchiv")->text(), u("R1")) << "the edit stays";
    // With an edit pending the announcement reads nothing, so the new remark is not shown yet
    // although it is stored.
    EXPECT_EQ(ctl(w, "txtStOBemerkungen")->text(), QString());
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("RegalPlatzArchiv", 11), u("R1"));
    // The remark box was still empty at the save. The remark survives because a box that was not
    // edited is not written back over the column.
    EXPECT_EQ(archiv("StOBemerkungen", 11), u("umgelagert")) << "the other window's column stays";

    // The group's record announced while its row holds an edit: no question, the edit stays.
    w->leseDatenArchiv(1, 1);
    ctl(w, "txtKartonNr")->setText(u("K 2"));
    execRaw(u("UPDATE tbArchiv SET ZEB2003 = 40 WHERE FndID = 1 AND FndArt = 1"));
    // A group is announced under tbFundGrp with its own ID, the counterpart of tbEFund for single
    // finds.
    RowWrites::announce(u("tbFundGrp"), 1);
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K 2"));
    EXPECT_TRUE(w->archivChanged);
    w->btnArchivSpeichern->click();
    EXPECT_EQ(archiv("KartonNr", 1, 1), u("K 2"));
    EXPECT_EQ(archiv("ZEB2003", 1, 1), u("40")) << "the other window's location stays";
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Runs the TEST_P cases of this fixture once per database backend. Without an instantiation
// GoogleTest has no parameter to run them with.
SEDIMO_DB_BACKENDS(FndArchivRows);

} // namespace
