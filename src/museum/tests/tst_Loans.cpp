// The loan window: its record protocol on the list of loans, the list of
// all loans with its go-to, the loan's sources, the borrower and exhibition
// pick, the standard actions with their store-location marks, and the
// loan's objects, on both database kinds.
#include "museum/frmLeihverkehr.h"
#include "museum/frmAusstellung.h"
#include "museum/frmLeihnehmer.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/Module1_tmpobj.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/PrinterService.h"
#include "reports/FindsWindowPrintSource.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Loans are added by name (ids by the database); the window is the one
// instance the main window's menu shows.
class LoanWindow : public RecordWindowTest
{
protected:
    // A skip or fatal failure inside the base SetUp() only returns from that function, so it has
    // to be asked for again here. Otherwise the following lines would run on without the database
    // the base was to prepare.
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
    }
    // A test may end with edits pending or an add still open. Both flags are cleared before the
    // window is deleted, and the deletion is flushed while the base fixture still stands.
    // openWindow() gives null when a test has already closed the window, and then only the flush
    // and the base part run.
    void TearDown() override
    {
        if (frmLeihverkehr *w = frmLeihverkehr::openWindow()) {
            w->contentChanged = false;
            w->UpdateModus = false;
            delete w;
        }
        flush();
        RecordWindowTest::TearDown();
    }
    // Writes the row past the window, so no audit row and no split sort keys come with it: Sort1
    // and Sort3 are 0 and Sort2 is the name as typed. Loans made this way line up by name until a
    // test sets Sort1. Name and protocol go straight into the SQL text and must not hold an
    // apostrophe. The id is read back as the highest LVID, which relies on the database giving
    // rising ids.
    qint32 loan(const QString &name, const QString &protocol = QString())
    {
        execRaw(u("INSERT INTO tbLeihvertrag (LV_Bezeichnung, LV_Protokoll, Sort1, Sort2, Sort3) "
                  "VALUES ('%1', '%2', 0, '%1', 0)")
                    .arg(name, protocol));
        return scalarRaw(u("SELECT MAX(LVID) FROM tbLeihvertrag")).toInt();
    }
    // Call it after the test's rows are in place, since the window shows what it finds on opening.
    // The flush lets pending events run before the first check.
    frmLeihverkehr *open()
    {
        frmLeihverkehr *w = frmLeihverkehr::showWindow();
        flush();
        return w;
    }
    // Looked up afresh on each call, so the helpers below follow a window that a test deletes and
    // opens again. They need an open window: call open() first.
    frmLeihverkehr *window() { return frmLeihverkehr::openWindow(); }
    QLineEdit *name() { return ctl<QLineEdit>(window(), "txtLeihvorgang"); }
    QPlainTextEdit *prot() { return ctl<QPlainTextEdit>(window(), "txtProt"); }
    QPushButton *button(const char *n) { return ctl<QPushButton>(window(), n); }
    ListView *list(const char *n) { return ctl<ListView>(window(), n); }
    // NULL and an empty text both come back as an empty string here. A test that must tell them
    // apart has to ask in SQL. The column name becomes part of the statement, so it is meant for
    // literals from the tests.
    QString stored(const char *column, qint32 id)
    {
        return scalarRaw(u("SELECT %1 FROM tbLeihvertrag WHERE LVID = %2")
                             .arg(QLatin1String(column))
                             .arg(id))
            .toString();
    }
    // Counts the audit rows for one loan and one action word. The word goes through u() because
    // some of them, such as "geändert", hold umlauts.
    int audits(const char *what, qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbLeihvertrag' AND "
                       "Vorgang = '%1' AND ID = %2")
                         .arg(u(what))
                         .arg(id));
    }
    // The texts in the order shown, so one comparison checks both which rows are listed and how
    // they are sorted. In the lists used here column 0 holds the record's id.
    static QStringList column0(ListView *l)
    {
        QStringList texts;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            texts << l->topLevelItem(i)->text(0);
        return texts;
    }
    // Empty for no selection as well as for several selected rows, so a match with an id also
    // proves that exactly one row is selected.
    static QString selectedId(ListView *l)
    {
        const QList<QTreeWidgetItem *> items = l->selectedItems();
        return items.size() == 1 ? items.first()->text(0) : QString();
    }
};

// Compared as a whole with the message shown, so the \r\n between the two sentences counts too.
const char *const kEmptyName = "Bitte erst eine Bezeichnung eingeben.\r\n"
                               "Drücken Sie OK, um es zu wiederholen.";

// With no loan stored the window starts in add mode by itself. The test then takes that pending
// loan through a refused save without a name to a stored one, and checks what the store leaves
// behind: sort keys, audit row, list selection and the current loan id.
TEST_P(LoanWindow, AnEmptyRegisterOpensAddingAndOkStoresTheLoanWithItsSortKeysAndAudit)
{
    frmLeihverkehr *w = open();
    ASSERT_NE(w, nullptr);
    expectCaptionsFit(w);
    EXPECT_EQ(w->windowTitle(), u("Leihverkehr"));
    // The add button's caption tells the mode: while an add is pending the same button cancels it.
    EXPECT_EQ(w->btnAdd->text(), u("Cancel"));
    EXPECT_TRUE(w->btnAktualisieren->isVisible());
    EXPECT_EQ(list("LVLeihvertraege")->topLevelItemCount(), 0);
    EXPECT_FALSE(list("LVLeihvertraege")->isEnabled());
    EXPECT_FALSE(button("cmdAddFromList")->isEnabled()) << "no objects onto a pending loan";
    EXPECT_FALSE(button("cmdPrintList")->isEnabled());

    // Typing and clearing again raises two text changes but leaves the field as it was. During an
    // add neither may switch on the save button, because a new loan is stored through
    // btnAktualisieren.
    prot()->setPlainText(u("x"));
    prot()->clear();
    EXPECT_FALSE(button("btnSpeichern")->isEnabled()) << "typing into a new loan";
    EXPECT_FALSE(w->contentChanged);

    // mark() notes a position in the record of messages, so textsSince(m) and titleAt(m) speak of
    // this step alone. The answers are scripted before the click, because the click does not
    // return until its message box is answered.
    int m = mark();
    script({u("msgbox: OK")});
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList({u(kEmptyName)}));
    EXPECT_EQ(titleAt(m), u("Hinweis"));
    // A refused save leaves the add open, so the user can type the name and press OK again without
    // starting over.
    EXPECT_TRUE(w->UpdateModus) << "still adding";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag")), 0);

    // The leading number is split off for sorting: "3 Leihgabe Bonn" gives Sort1 = 3 and Sort2 =
    // "LEIHGABE BONN", the rest in capitals. That way a loan "10 ..." can sort behind "3 ...",
    // which plain text order would reverse.
    name()->setText(u("3 Leihgabe Bonn"));
    m = mark();
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList());
    EXPECT_FALSE(w->UpdateModus);
    // The table held no row before this save, so the statement can do without a WHERE.
    const qint32 id = scalarRaw(u("SELECT LVID FROM tbLeihvertrag")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored("Sort1", id), u("3"));
    EXPECT_EQ(stored("Sort2", id), u("LEIHGABE BONN"));
    // Asked in SQL on purpose: stored() would return the same empty string for NULL, while
    // LV_Protokoll = '' matches an empty text and not NULL.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag WHERE LV_Protokoll = ''")), 1)
        << "an empty protocol is stored as an empty text";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag WHERE mGUID IS NOT NULL")), 1);
    EXPECT_FALSE(stored("LastChange", id).isEmpty());
    EXPECT_EQ(audits("angelegt", id), 1);
    EXPECT_EQ(column0(list("LVLeihvertraege")), QStringList({QString::number(id)}));
    EXPECT_EQ(selectedId(list("LVLeihvertraege")), QString::number(id));
    EXPECT_TRUE(list("LVLeihvertraege")->isEnabled());
    // Other windows learn the current loan from this shared value, so a store must move it to the
    // new id.
    EXPECT_EQ(Navigation::aktLeihID(), id);
    EXPECT_TRUE(button("cmdAddFromList")->isEnabled());
}

// Goes through the rename question twice. Cancel must undo the whole edit, protocol included, and
// leave no audit row; OK must store the name, rebuild its sort key and write one audit row.
TEST_P(LoanWindow, RenamingAsksAndCancelShowsTheStoredNameAndStoresNothing)
{
    const qint32 id = loan(u("Leihe Trier"));
    frmLeihverkehr *w = open();
    ASSERT_EQ(name()->text(), u("Leihe Trier"));
    name()->setText(u("Leihe Köln"));
    prot()->setPlainText(u("Brief"));
    ASSERT_TRUE(button("btnSpeichern")->isEnabled());
    int m = mark();
    script({u("msgbox: Abbrechen")});
    button("btnSpeichern")->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben die Bezeichnung geändert.\r\n")));
    EXPECT_EQ(titleAt(m), u("Änderung Bezeichnung"));
    EXPECT_EQ(name()->text(), u("Leihe Trier"));
    // "Brief" was typed along with the new name. Its disappearance shows that the record was read
    // again, not just the name field put back.
    EXPECT_EQ(prot()->toPlainText(), QString()) << "the stored loan shown again";
    EXPECT_EQ(stored("LV_Bezeichnung", id), u("Leihe Trier"));
    EXPECT_EQ(audits("geändert", id), 0);

    // Cancel has put the stored name back, so this counts as a new rename and asks again. The
    // number in front must reach Sort1 as 10.
    name()->setText(u("10 Leihe Köln"));
    script({u("msgbox: OK")});
    button("btnSpeichern")->click();
    EXPECT_EQ(stored("LV_Bezeichnung", id), u("10 Leihe Köln"));
    EXPECT_EQ(stored("Sort1", id), u("10"));
    EXPECT_EQ(audits("geändert", id), 1);
    EXPECT_FALSE(button("btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

// Moving on with edits pending has three outcomes: discard and move, store and move, or a save
// that is refused, which must also stop the move so that the typed state is not lost.
TEST_P(LoanWindow, AMoveWithUnsavedEditsAsksAndARefusedSaveKeepsTheMark)
{
    struct Case
    {
        const char *what;
        const char *typed;
        // Answers in the order the boxes appear. "Ja" to the save question leads to a second box:
        // the rename question when the name was changed, or the message about the missing name
        // when it is empty.
        QStringList answers;
        // The name field after the move. It is empty in the refused case because the window stays
        // on the first loan with the emptied field.
        const char *shownAfter;
        const char *storedFirst;
        // Whether the edits are still pending afterwards; it must show both in contentChanged and
        // in the save button.
        bool marked;
    };
    const Case cases[] = {
        {"No discards", "1 Alpha neu", {u("msgbox: Nein")}, "2 Beta", "1 Alpha", false},
        {"Yes stores", "1 Alpha neu", {u("msgbox: Ja"), u("msgbox: OK")}, "2 Beta", "1 Alpha neu",
         false},
        {"Yes with an empty name stays", "", {u("msgbox: Ja"), u("msgbox: OK")}, "", "1 Alpha",
         true},
    };
    const qint32 first = loan(u("1 Alpha"));
    loan(u("2 Beta"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case that stores renames this row, so name and sort keys are put back before each
        // case. With Sort1 left at 1, the loan would sort behind "2 Beta", whose Sort1 is 0, and
        // would no longer be the first record.
        execRaw(u("UPDATE tbLeihvertrag SET LV_Bezeichnung = '1 Alpha', Sort1 = 0, Sort2 = "
                  "'1 Alpha', Sort3 = 0 WHERE LVID = %1")
                    .arg(first));
        frmLeihverkehr *w = open();
        w->btnAnfang->click();
        ASSERT_EQ(name()->text(), u("1 Alpha"));
        name()->setText(u(c.typed));
        const int m = mark();
        script(c.answers);
        w->btnVor->click();
        // value(0) yields an empty string when no message came, so the check fails with a readable
        // difference where first() on an empty list would abort.
        EXPECT_EQ(textsSince(m).value(0),
                  u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                    "Drücken Sie Ja, um zu speichern.\r\n"
                    "Drücken Sie Nein, um die Änderungen zu verwerfen."));
        EXPECT_EQ(titleAt(m), u("Leihverkehr"));
        EXPECT_EQ(name()->text(), u(c.shownAfter));
        EXPECT_EQ(stored("LV_Bezeichnung", first), u(c.storedFirst));
        EXPECT_EQ(w->contentChanged, c.marked);
        EXPECT_EQ(button("btnSpeichern")->isEnabled(), c.marked);
        if (c.marked) {
            // The refused edits are still asked about by the next move.
            const int again = mark();
            script({u("msgbox: Nein")});
            w->btnVor->click();
            EXPECT_EQ(textsSince(again).size(), 1);
            EXPECT_EQ(name()->text(), u("2 Beta"));
        }
        // The next case needs a freshly read window; the mark is cleared first so that nothing
        // pending goes along into the deletion.
        w->contentChanged = false;
        delete w;
        flush();
    }
}

// The same 300 characters are saved with the switch on and then off. With it on, two messages
// appear, the shortening notice and the rename question; with it off, the rename question alone.
TEST_P(LoanWindow, ANameLongerThanTheColumnIsCutOnlyWithTheServerSwitch)
{
    const qint32 id = loan(u("Kurz"));
    const QString longName = QString(300, QLatin1Char('x'));
    // The switch is shared by the whole process. Running true first and false last leaves it off
    // when the test ends.
    for (bool server : {true, false}) {
        SCOPED_TRACE(server);
        mHelper::setModOracle(server);
        frmLeihverkehr *w = open();
        name()->setText(longName);
        const int m = mark();
        if (server)
            script({u("msgbox: OK"), u("msgbox: OK")});
        else
            script({u("msgbox: OK")});
        // Called directly, without the button, so the return value can be checked. The second pass
        // still is a rename: the first stored the shortened name, and 300 characters differ from
        // it.
        EXPECT_EQ(w->SchreibeDaten(), true);
        EXPECT_EQ(name()->text().size(), server ? 255 : 300);
        const QStringList texts = textsSince(m);
        EXPECT_EQ(texts.size(), server ? 2 : 1) << "the rename question";
        if (server) {
            EXPECT_EQ(texts.first(),
                      u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt."));
        }
        w->contentChanged = false;
        delete w;
        flush();
    }
    Q_UNUSED(id)
}

// After a deletion the window shows the next loan, or the new last one if the end was deleted.
// From "2 B" it goes to "3 C", from "4 D" back to "3 C". The window has nothing left to show when
// the only loan goes, which is the second half of the test.
TEST_P(LoanWindow, ADeleteShowsTheFollowingLoanOrTheLastAndTheOnlyOneClosesTheWindow)
{
    struct Case
    {
        const char *what;
        int position; // 1-based, of four loans
        const char *answer;
        const char *shownAfter;
    };
    const Case cases[] = {
        {"first", 1, "msgbox: Ja", "2 B"},
        {"middle", 2, "msgbox: Ja", "3 C"},
        {"last", 4, "msgbox: Ja", "3 C"},
        {"No keeps it", 2, "msgbox: Nein", "2 B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from four new loans, so a deletion in one case does not shift the
        // positions in the next. The ids differ from pass to pass, which is why they are collected
        // in ids.
        execRaw(u("DELETE FROM tbLeihvertrag"));
        qint32 ids[4];
        const char *const names[] = {"1 A", "2 B", "3 C", "4 D"};
        for (int i = 0; i < 4; ++i) {
            ids[i] = loan(u(names[i]));
            // loan() leaves Sort1 at 0. The values 1 to 4 fix the order, so that position 1 is "1
            // A" and position 4 is "4 D".
            execRaw(u("UPDATE tbLeihvertrag SET Sort1 = %1 WHERE LVID = %2").arg(i + 1).arg(ids[i]));
        }
        frmLeihverkehr *w = open();
        w->GeheZuLV(ids[c.position - 1]);
        ASSERT_EQ(name()->text(), u(names[c.position - 1]));
        const int m = mark();
        script({u(c.answer)});
        w->btnDelete->click();
        EXPECT_EQ(textsSince(m), QStringList({u("Möchten Sie diesen Leihvorgang löschen?")}));
        EXPECT_EQ(titleAt(m), u("Bitte Löschoperation bestätigen!"));
        EXPECT_EQ(name()->text(), u(c.shownAfter));
        const bool deleted = QLatin1String(c.answer) == QLatin1String("msgbox: Ja");
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag")), deleted ? 3 : 4);
        // The audit row carries the id of a loan that is no longer in the table, so it is looked
        // up by the id kept from the insert.
        EXPECT_EQ(audits("gelöscht", ids[c.position - 1]), deleted ? 1 : 0);
        // After a "Ja" the list still has a row for a loan that is gone: four rows against three
        // stored. Code that starts from a list row must therefore cope with an id that is not
        // found.
        EXPECT_EQ(list("LVLeihvertraege")->topLevelItemCount(), 4) << "the list is not rebuilt";
        delete w;
        flush();
    }

    execRaw(u("DELETE FROM tbLeihvertrag"));
    loan(u("Einzig"));
    // The window deletes itself here, so a plain pointer would dangle. QPointer turns null on
    // destruction, which the flush gives time to happen and the last check reads.
    QPointer<frmLeihverkehr> w = open();
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    flush();
    EXPECT_TRUE(w.isNull()) << "the only loan gone, the window closes";
}

// Objects and sources point to a loan by its number alone. Were the highest number given out again
// after a deletion, the next loan would take over whatever still carries it. The test deletes the
// newest loan because that is the one whose number would come up again.
TEST_P(LoanWindow, ANewLoanAfterDeletingTheNewestTakesNoneOfItsObjectsOrSources)
{
    loan(u("1 Alt"));
    const qint32 newest = loan(u("2 Neu"));
    execRaw(u("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (%1, 501)").arg(newest));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES (66, "
              "'Vertrag', 6)"));
    // FndStID holds the loan's id, and IsFndSt = 2 marks the row as belonging to a loan. The
    // category 66 must exist too, or the source would not be listed and the check before the
    // deletion would fail.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, IsFndSt, FndStID, Sort1, "
              "Sort2, Sort3) VALUES (900, 'Vertrag', 66, 2, %1, 0, ' ', 0)")
                .arg(newest));
    frmLeihverkehr *w = open();
    w->GeheZuLV(newest);
    ASSERT_EQ(list("LVQuellenFndSt")->topLevelItemCount(), 1);
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    // Starts the add in the same window right after the deletion, so anything it still held of the
    // deleted loan would show up in the new one.
    w->btnAdd->click();
    name()->setText(u("3 Neuer"));
    w->btnAktualisieren->click();
    const qint32 added = scalarRaw(u("SELECT LVID FROM tbLeihvertrag WHERE LV_Bezeichnung = "
                                     "'3 Neuer'"))
                             .toInt();
    EXPECT_GT(added, newest) << "ids are never used twice";
    EXPECT_EQ(name()->text(), u("3 Neuer"));
    EXPECT_EQ(list("LVQuellenFndSt")->topLevelItemCount(), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj WHERE LV_ID = %1").arg(added)), 0);
}

// Covers the ways a go-to can end: found, listed but deleted, edits pending, and no id given. The
// shown loan changes only where the target is found.
TEST_P(LoanWindow, TheGoToFindsAListedLoanAndStaysWhereItWasOtherwise)
{
    const qint32 a = loan(u("1 A"));
    const qint32 b = loan(u("2 B"));
    // Sort1 is set to 1, 2 and 3 for a, b and c, so the list rows 0, 1 and 2 used below are known.
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 2 WHERE LVID = %1").arg(b));
    const qint32 c = loan(u("3 C"));
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 3 WHERE LVID = %1").arg(c));
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 1 WHERE LVID = %1").arg(a));
    frmLeihverkehr *w = open();
    ListView *loans = list("LVLeihvertraege");
    ASSERT_EQ(column0(loans),
              QStringList({QString::number(a), QString::number(b), QString::number(c)}));
    EXPECT_EQ(selectedId(loans), QString::number(a));

    w->geheZuLVItem(loans->topLevelItem(2));
    EXPECT_EQ(name()->text(), u("3 C"));
    EXPECT_EQ(selectedId(loans), QString::number(c));

    // b deleted by the window: still listed, the go-to says so and stays.
    w->GeheZuLV(b);
    // Deleting b moves the window on to c. The list keeps its row for b, and that stale row is the
    // target of the next go-to.
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    ASSERT_EQ(name()->text(), u("3 C"));
    int m = mark();
    script({u("msgbox: OK")});
    w->geheZuLVItem(loans->topLevelItem(1));
    EXPECT_EQ(textsSince(m), QStringList({u("Leider nichts gefunden!")}));
    // A failed go-to must leave the window on c, not on an empty or neighbouring record.
    EXPECT_EQ(name()->text(), u("3 C"));

    // Unsaved edits: the question comes first.
    prot()->setPlainText(u("offen"));
    m = mark();
    script({u("msgbox: Nein")});
    w->geheZuLVItem(loans->topLevelItem(0));
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(name()->text(), u("1 A"));
    // "Nein" has dropped the text typed into c: it was neither carried over to a nor kept in the
    // field.
    EXPECT_EQ(prot()->toPlainText(), QString());

    m = mark();
    script({u("msgbox: OK")});
    // Id 0 stands for no loan chosen. It gets its own message, not the one for a loan that was not
    // found.
    w->GeheZuLV(0);
    EXPECT_EQ(textsSince(m), QStringList({u("Bitte erst einen Vorgang angeben!")}));
}

// Checks which sources are listed, and that both ways to the source window, the button and a row,
// switch on the loan mode themselves.
TEST_P(LoanWindow, TheSourcesListThoseOfTheLoanWithACategoryAndOpenTheSourceWindowInLoanMode)
{
    const qint32 id = loan(u("Leihe"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES (66, "
              "'Vertrag', 6)"));
    // Two rows are there to be left out: 903 has category 77, which has no row in tbAuswahl, and
    // 904 has IsFndSt = 1. Of the others 901 comes first in the table but second in the list,
    // because Sort2 puts 'A' before 'B'.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, IsFndSt, FndStID, Sort1, "
              "Sort2, Sort3) VALUES (901, 'B Brief', 66, 2, %1, 0, 'B', 0), "
              "(902, 'A Vertrag', 66, 2, %1, 0, 'A', 0), "
              "(903, 'Ohne Kategorie', 77, 2, %1, 0, 'C', 0), "
              "(904, 'Fundstelle', 66, 1, %1, 0, 'D', 0)")
                .arg(id));
    OpenerStub::calls().clear();
    // The stub takes the place of the source window and logs the call, so the test can read how it
    // would have been opened.
    OpenerStub::standIn({"frmQuelle"});
    frmLeihverkehr *w = open();
    ListView *sources = list("LVQuellenFndSt");
    EXPECT_EQ(column0(sources), QStringList({u("902"), u("901")}));
    EXPECT_EQ(sources->topLevelItem(0)->text(2), u("Vertrag"));
    EXPECT_TRUE(sources->selectedItems().isEmpty());

    // Cleared so that a target left from earlier cannot appear behind "goto=" in the logged call.
    Navigation::setGotoID(QString());
    button("cmdQuellen")->click();
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    // "open 11 goto=" is 13 characters long, so this comparison would not notice an id behind it.
    // The next check takes the whole third word and so proves that the button passes no target.
    EXPECT_EQ(OpenerStub::calls().first().left(13), u("open 11 goto="));
    EXPECT_EQ(OpenerStub::calls().first().section(QLatin1Char(' '), 2, 2), u("goto="));
    EXPECT_TRUE(Module1::quellenForLeihe());
    EXPECT_EQ(Navigation::aktLeihID(), id);

    // Reset, since the button has just set it. Otherwise the check after showQuelle() would pass
    // without that path doing anything.
    Module1::setQuellenForLeihe(false);
    OpenerStub::calls().clear();
    w->showQuelle(sources->topLevelItem(1));
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_EQ(OpenerStub::calls().first().section(QLatin1Char(' '), 2, 2), u("goto=901"));
    EXPECT_TRUE(Module1::quellenForLeihe());
}

// Parameterised tests run only for a suite that is instantiated. LoanPick derives from LoanWindow
// but is a suite of its own and needs its own line at the end.
SEDIMO_DB_BACKENDS(LoanWindow);

// Borrowers 1 "Landesmuseum" (complete) and 2 "Stadtmuseum" (no details);
// exhibitions 11 "Kelten" and 12 "Römer" of borrower 1, 21 of borrower 2;
// find group 7 of excavation 1 with single finds 501..503 (insurance values
// 1200, 800; 503 without archive row), 504 without lookup rows (value 45).
class LoanPick : public LoanWindow
{
protected:
    // Puts the shared rows in once the loan fixture stands. Many checks below rest on small
    // differences between these rows, so a change to one value can empty a test of its meaning
    // without making it fail.
    void SetUp() override
    {
        LoanWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed time makes the dated protocol lines predictable to the minute. The clock is set
        // for the window class as a whole, not for one instance, so TearDown() has to take it
        // back.
        frmLeihverkehr::setClockForTests([] { return QDateTime(QDate(2025, 1, 2), QTime(10, 15)); });
        // Borrower 2 has an empty text as mobile number and NULL in the other details. Both must
        // show as a dash, so both kinds of "nothing" are kept here.
        execRaw(u("INSERT INTO tbLeihnehmer (LNID, LN_Name, LN_Chef_VN, LN_Chef_NN, "
                  "LN_Chef_Telefon, LN_Chef_Mobiltelefon, LN_Chef_Email, LN_Adresse_Str, "
                  "LN_Adresse_Nr, LN_Adresse_PLZ, LN_Adresse_Stadt, LN_Adresse_Land, "
                  "LN_Bemerkung) VALUES (1, 'Landesmuseum', 'Eva', 'Ost', '0651 1', '0170 2', "
                  "'eva@lm.de', 'Weimarer Allee', '1', '54290', 'Trier', 'Deutschland', "
                  "'Leihgeber seit 1990'), (2, 'Stadtmuseum', NULL, NULL, NULL, '', NULL, NULL, "
                  "NULL, NULL, NULL, NULL, NULL)"));
        // Exhibition 11 starts at midnight and ends at 18:30. This pair shows that a time is
        // written out when it is not midnight.
        execRaw(u("INSERT INTO tbAusstellung (Ausstellung_ID, Ausstellung_Bez, Ausstellung_Inst, "
                  "Ausstellung_AP_VN, Ausstellung_AP_NN, Ausstellung_Von, Ausstellung_Bis) VALUES "
                  "(11, 'Kelten', 1, 'Max', 'West', '2024-05-01 00:00:00', "
                  "'2024-09-30 18:30:00'), (12, 'Römer', 1, NULL, NULL, NULL, NULL), "
                  "(21, 'Stadtgeschichte', 2, NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Am Hang')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (7, 'B7')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, Sort1, Sort2, "
                  "Sort3) VALUES (7, '7', 1, 7, 7, ' ', 0)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (61, 'Schale'), "
                  "(62, 'Römisch')"));
        // %2 appears twice, as find number and as Sort1, so the finds sort 1 to 4. Find 502 has a
        // line break in its memo for the copy test, and find 504 has form 999, which has no row in
        // tbAuswahl, so the list must keep a find whose form is unknown.
        for (int i = 1; i <= 4; ++i)
            execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, "
                      "FndDatierung, FndMemo, Sort1, Sort2, Sort3) VALUES (%1, '%2', 7, 110, %3, "
                      "62, '%4', %2, ' ', 0)")
                        .arg(500 + i)
                        .arg(i)
                        .arg(i == 4 ? 999 : 61)
                        .arg(i == 2 ? u("Rand\r\nBoden") : u("Scherbe")));
        // The row for 503 has FndArt 1, not 2: same number, other kind of record. A statement that
        // forgets FndArt would mark this row or add its value 7 to a sum.
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer, ZEB2004) VALUES "
                  "(501, 2, 1200, 'Land', 5), (502, 2, 800, 'Land', 5), (504, 2, 45, 'Stadt', 5), "
                  "(503, 1, 7, NULL, 5)"));
    }
    void TearDown() override
    {
        frmLeihverkehr::setClockForTests({});
        LoanWindow::TearDown();
    }
    // LV_LN takes the borrower's id and LV_Anlass the exhibition's. Neither is checked, so a test
    // can make a loan that points to missing rows. Objects are linked in the order given, and a
    // number named twice gives two rows.
    qint32 loanOf(const char *name, int ln, int ausst, std::initializer_list<int> objects = {})
    {
        const qint32 id = loan(u(name));
        execRaw(u("UPDATE tbLeihvertrag SET LV_LN = %1, LV_Anlass = %2 WHERE LVID = %3")
                    .arg(ln)
                    .arg(ausst)
                    .arg(id));
        for (int o : objects)
            execRaw(u("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (%1, %2)").arg(id).arg(o));
        return id;
    }
    QComboBox *combo(const char *n) { return ctl<QComboBox>(window(), n); }
    QPlainTextEdit *info(const char *n) { return ctl<QPlainTextEdit>(window(), n); }
    // Qt returns line breaks in the box as '\n' whatever was put in. A text ending with a line
    // break yields an empty last entry.
    static QStringList lines(const QPlainTextEdit *box)
    {
        return box->toPlainText().split(QLatin1Char('\n'));
    }
    static QStringList entries(const QComboBox *c)
    {
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        return texts;
    }
    // Reads the mark of a single find (FndArt 2). An empty string means that there is no such row,
    // or that the value is NULL.
    QString zeb(int fnd)
    {
        return scalarRaw(u("SELECT ZEB2004 FROM tbArchiv WHERE FndArt = 2 AND FndID = %1").arg(fnd))
            .toString();
    }
};

// Full records first, then one without details, then ids that have no row. A missing value becomes
// a dash within its line, while a missing record empties the whole box.
TEST_P(LoanPick, TheInfoTextsShowEachValueOrADashAndNothingForARecordWithoutRow)
{
    loanOf("Leihe", 1, 11);
    frmLeihverkehr *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lines(info("txtLN")),
              QStringList({u("Landesmuseum"), u(""), u("Leitung:"), u("Eva Ost"),
                           u("Tel.: 0651 1    Mobil: 0170 2"), u("Email: eva@lm.de"), u(""),
                           u("Adresse:"), u("Weimarer Allee 1"), u("54290 Trier"),
                           u("Deutschland"), u(""), u("Bemerkungen:"),
                           u("Leihgeber seit 1990")}));
    EXPECT_EQ(lines(info("txtAusstellung")),
              QStringList({u("Kelten"), u(""), u("Ansprechpartner:"), u("Max West"),
                           u("Tel.: -    Mobil: -"), u("Email: -"), u(""),
                           u("Beginn: 01.05.2024    Ende: 30.09.2024 18:30:00"), u(""),
                           u("Aufbau: -    Abbau: -"), u(""), u("")}))
        << "each line ends with a line break; a time shows only where one is stored";
    w->fillLNText(2);
    // Entries 3 to 5 are the name, phone and email lines. First and last name get a dash each,
    // hence "- -".
    EXPECT_EQ(lines(info("txtLN")).mid(3, 3),
              QStringList({u("- -"), u("Tel.: -    Mobil: -"), u("Email: -")}));
    w->fillLNText(0);
    EXPECT_EQ(info("txtLN")->toPlainText(), QString()) << "the borrower \"-\"";
    // Borrower 2 is shown first so that the box has a text. Without this step it would already be
    // empty, and the check for id 77 would prove nothing.
    w->fillLNText(2);
    w->fillLNText(77);
    EXPECT_EQ(info("txtLN")->toPlainText(), QString()) << "an id without row";
    w->fillAusstText(77);
    EXPECT_EQ(info("txtAusstellung")->toPlainText(), QString());
}

// The second loan names borrower 99 and exhibition 88, neither of which exists. Coming from a
// complete loan shows that the old choices and texts are taken away.
TEST_P(LoanPick, ALoanWhoseBorrowerOrExhibitionIsNotListedShowsNoChoiceAndNoText)
{
    const qint32 first = loanOf("1 Leihe", 1, 11);
    const qint32 orphan = loanOf("2 Verwaist", 99, 88);
    frmLeihverkehr *w = open();
    ASSERT_EQ(combo("cbLeihnehmer")->currentText(), u("Landesmuseum"));
    ASSERT_EQ(combo("cbAusstellung")->currentText(), u("Kelten"));
    w->GeheZuLV(orphan);
    EXPECT_EQ(combo("cbLeihnehmer")->currentIndex(), -1);
    EXPECT_EQ(combo("cbAusstellung")->currentIndex(), -1);
    EXPECT_EQ(info("txtLN")->toPlainText(), QString());
    EXPECT_EQ(info("txtAusstellung")->toPlainText(), QString());
    EXPECT_FALSE(w->contentChanged) << "reading a loan marks nothing";
    // The same typed text is tried twice: here with index -1, where it must not mark the loan, and
    // then on the first loan, where an entry is chosen and it must.
    combo("cbLeihnehmer")->setEditText(u("Landes"));
    EXPECT_FALSE(w->contentChanged) << "a text without a chosen entry";
    w->GeheZuLV(first);
    combo("cbLeihnehmer")->setEditText(u("Landes"));
    EXPECT_TRUE(w->contentChanged) << "a changed text of a chosen entry";
}

// One long walk through a single window; each part starts from the state the one before left. The
// saves in between clear the changed mark, so that the next check can tell what sets it.
TEST_P(LoanPick, ChoosingABorrowerOffersItsExhibitionsAndTheKeysAndButtonsActOnTheChoice)
{
    const qint32 id = loanOf("Leihe", 2, 21);
    frmLeihverkehr *w = open();
    ASSERT_EQ(info("txtAusstellung")->toPlainText().left(15), u("Stadtgeschichte"));
    QComboBox *ln = combo("cbLeihnehmer");
    // The entries carry the borrower's id as data, so findData(1) finds "Landesmuseum" wherever it
    // stands in the box.
    ln->setCurrentIndex(ln->findData(1));
    EXPECT_EQ(entries(combo("cbAusstellung")), QStringList({u("-"), u("Kelten"), u("Römer")}));
    EXPECT_EQ(combo("cbAusstellung")->currentIndex(), -1) << "none chosen";
    EXPECT_TRUE(info("txtAusstellung")->toPlainText().startsWith(u("Stadtgeschichte")))
        << "the exhibition's text stays until one is chosen";
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(button("btnSpeichern")->isEnabled());
    // Index 2 is "Römer", after "-" and "Kelten". Its id 12 is what the save has to put into
    // LV_Anlass.
    combo("cbAusstellung")->setCurrentIndex(2);
    EXPECT_TRUE(info("txtAusstellung")->toPlainText().startsWith(u("Römer")));
    button("btnSpeichern")->click();
    EXPECT_EQ(stored("LV_LN", id), u("1"));
    EXPECT_EQ(stored("LV_Anlass", id), u("12"));
    // Return in the borrower's box marks the loan changed.
    ASSERT_FALSE(w->contentChanged);
    // The key goes to the line edit inside the combo box, where a user's typing arrives.
    QTest::keyClick(ln->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(w->contentChanged);
    button("btnSpeichern")->click();

    // Delete empties the choice and the borrower's text only.
    ASSERT_FALSE(w->contentChanged);
    QTest::keyClick(ln->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(ln->currentText(), QString());
    EXPECT_EQ(info("txtLN")->toPlainText(), QString());
    EXPECT_EQ(entries(combo("cbAusstellung")), QStringList({u("-"), u("Kelten"), u("Römer")}));
    // Unlike Return, Delete leaves the changed mark off although the box is now empty.
    EXPECT_FALSE(w->contentChanged);

    // "Neu" at the exhibition: nothing without a borrower, a message for "-".
    int m = mark();
    button("cmdNeuAusstellung")->click();
    EXPECT_EQ(textsSince(m), QStringList());
    // The entry "-" has the id 0. It counts as a choice, so the button answers with a message,
    // while an emptied box makes it do nothing.
    ln->setCurrentIndex(ln->findData(0));
    script({u("msgbox: OK")});
    button("cmdNeuAusstellung")->click();
    EXPECT_EQ(textsSince(m), QStringList({u("Wählen Sie bitte erst einen Leihnehmer aus.")}));
    // Choosing "-" has left an unsaved change. It is dropped here, so the test ends without a
    // pending question.
    script({u("msgbox: Nein")});
    w->checkChanged();
}

// The two edit buttons must land on the loan's own borrower and exhibition, the two new buttons
// must start an add. Exhibition 12 is used because it is not the first one, so a window that
// merely opened at its start would be noticed.
TEST_P(LoanPick, TheBorrowerAndExhibitionButtonsOpenTheirWindowsOnTheChosenRecord)
{
    loanOf("Leihe", 1, 12);
    frmLeihverkehr *w = open();
    button("cmdBearbeitenLN")->click();
    flush();
    ASSERT_NE(frmLeihnehmer::openWindow(), nullptr);
    // Field 0 of the window's record set is the record's id.
    EXPECT_EQ(frmLeihnehmer::openWindow()->rs.field(0).toLong(), 1);
    button("cmdEditAusstellung")->click();
    flush();
    ASSERT_NE(frmAusstellung::openWindow(), nullptr);
    EXPECT_EQ(frmAusstellung::openWindow()->rs.field(0).toLong(), 12);
    button("cmdNeuAusstellung")->click();
    flush();
    EXPECT_TRUE(frmAusstellung::openWindow()->isAdding());
    // The new exhibition comes with the loan's borrower already chosen.
    EXPECT_EQ(ctl<QComboBox>(frmAusstellung::openWindow(), "cbLeihnehmer")->currentText(),
              u("Landesmuseum"));
    button("cmdNeuLN")->click();
    flush();
    EXPECT_TRUE(frmLeihnehmer::openWindow()->isAdding());
    // LoanWindow::TearDown() looks after the loan window alone, so these two are closed here. Both
    // are still adding, hence the flags. The list type is written out because the two pointers
    // have different classes and no common type would be deduced.
    for (RecordForm *f : std::initializer_list<RecordForm *>{frmAusstellung::openWindow(),
                                                             frmLeihnehmer::openWindow()}) {
        f->contentChanged = false;
        f->UpdateModus = false;
        delete f->formWidget();
    }
    flush();
    Q_UNUSED(w)
}

// An add is stored through btnAktualisieren, so the boxes must not switch on the changed mark or
// the save button meanwhile. The choice still has to reach the new row, which the last check
// reads.
TEST_P(LoanPick, ChoosingDuringAnAddMarksNothing)
{
    loanOf("Leihe", 1, 11);
    frmLeihverkehr *w = open();
    w->btnAdd->click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_EQ(combo("cbLeihnehmer")->currentText(), u("-"));
    QComboBox *ln = combo("cbLeihnehmer");
    ln->setCurrentIndex(ln->findData(2));
    // Has to follow the borrower's choice: the exhibitions are filled for the chosen borrower, and
    // before that 21 would not be in the box and findData() would give -1.
    combo("cbAusstellung")->setCurrentIndex(combo("cbAusstellung")->findData(21));
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(button("btnSpeichern")->isEnabled());
    name()->setText(u("Neu"));
    w->btnAktualisieren->click();
    EXPECT_EQ(scalarRaw(u("SELECT LV_Anlass FROM tbLeihvertrag WHERE LV_Bezeichnung = 'Neu'"))
                  .toInt(),
              21);
}

// The typed text is matched as a beginning, regardless of case: "objekte an" finds "Objekte an
// Leihnehmer übergeben". "Abholung" matches no action and changes nothing. The line break goes in
// front of the new line only if the protocol already has text, so an empty protocol gets no blank
// first line.
TEST_P(LoanPick, AStandardActionAppendsADatedLineAndTheTwoMovesMarkTheObjects)
{
    struct Case
    {
        const char *typed;
        const char *protocolBefore;
        const char *protocolAfter;
        const char *zeb501, *zeb503;
    };
    const Case cases[] = {
        {"Leihv", "", "2025-01-02 10:15 - Leihvertrag verschickt", "5", ""},
        {"objekte an", "Anfrage", "Anfrage\n2025-01-02 10:15 - Objekte an Leihnehmer übergeben",
         "1273563014", ""},
        {"Objekte z", "", "2025-01-02 10:15 - Objekte zurückgekommen / an Archiv übergeben",
         "2016982671", ""},
        {"Abholung", "Anfrage", "Anfrage", "5", ""},
    };
    // 502 is linked twice and 503 has no row for a single find, so the update has to cope with a
    // duplicate and with an object it finds no row for.
    const qint32 id = loanOf("Leihe", 1, 11, {501, 502, 503, 502});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Every archive row starts at 5, also those of finds off the loan. A row wrongly touched,
        // or a mark left from the case before, would then be seen.
        execRaw(u("UPDATE tbArchiv SET ZEB2004 = 5"));
        execRaw(u("UPDATE tbLeihvertrag SET LV_Protokoll = '%1' WHERE LVID = %2")
                    .arg(u(c.protocolBefore))
                    .arg(id));
        frmLeihverkehr *w = open();
        combo("cbVorgang")->setEditText(u(c.typed));
        button("cmdAddAktion")->click();
        EXPECT_EQ(prot()->toPlainText(), u(c.protocolAfter));
        EXPECT_EQ(zeb(501), u(c.zeb501));
        EXPECT_EQ(zeb(502), u(c.zeb501)) << "an object twice on the loan";
        EXPECT_EQ(zeb(504), u("5")) << "an object of no loan";
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE FndID = 503 AND FndArt = 2")), 0)
            << "no archive row is made";
        EXPECT_EQ(scalarRaw(u("SELECT ZEB2004 FROM tbArchiv WHERE FndID = 503")).toInt(), 5)
            << "the find group's row of the same id stays";
        w->contentChanged = false;
        delete w;
        flush();
    }

    // A loan without objects only gets the line.
    const qint32 empty = loanOf("Leer", 1, 11);
    // The other loan is still in the table and may be shown first, so the window is sent to the
    // empty one explicitly.
    frmLeihverkehr *w = open();
    w->GeheZuLV(empty);
    combo("cbVorgang")->setEditText(u("Objekte an"));
    button("cmdAddAktion")->click();
    EXPECT_EQ(prot()->toPlainText(), u("2025-01-02 10:15 - Objekte an Leihnehmer übergeben"));
    EXPECT_TRUE(w->contentChanged);
    // The last case above left 501 at 5. It belongs to the other loan, so a mark here would mean
    // that an empty object list had been read as no restriction.
    EXPECT_EQ(zeb(501), u("5"));
}

// A loan far larger than usual must be marked completely in one call.
TEST_P(LoanPick, FiveThousandObjectsAreMarkedTogether)
{
    const qint32 id = loanOf("Grosse Leihe", 1, 11);
    // The recursive query makes the 5000 rows in one statement. Their ids run from 10001 to 15000,
    // clear of the fixture's finds 501 to 504.
    execRaw(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
              "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3) "
              "SELECT 10000 + i, 'E', 7, 110, i, ' ', 0 FROM n"));
    execRaw(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
              "INSERT INTO tbArchiv (FndID, FndArt, ZEB2004) SELECT 10000 + i, 2, 5 FROM n"));
    execRaw(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
              "INSERT INTO tbLV_Obj (LV_ID, Obj_ID) SELECT %1, 10000 + i FROM n")
                .arg(id));
    frmLeihverkehr *w = open();
    w->setzeStandortLeihnehmer();
    // Counted over the whole table: a skipped object would give less than 5000, and a marked find
    // off the loan more.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE ZEB2004 = 1273563014")), 5000);
}

// Checks the sum's text next to the number of rows listed. An amount of zero shows no digit, just
// " €", and a dot parts the thousands.
TEST_P(LoanPick, TheSumGroupsThousandsAndCountsObjectsTheListLeavesOut)
{
    struct Case
    {
        std::initializer_list<int> objects;
        const char *value501;
        const char *sum;
        int rows;
    };
    // In the fifth case 1234522 for find 501 and the fixture's 45 for find 504 make 1234567, shown
    // as "1.234.567 €". In the last case find 503 is linked but not listed, and the value 7 from
    // its row of the other kind must not appear.
    const Case cases[] = {
        {{}, "0", " €", 0},
        {{501}, "0", " €", 1},
        {{501}, "999", "999 €", 1},
        {{501}, "12345", "12.345 €", 1},
        {{501, 504}, "1234522", "1.234.567 €", 2},
        {{503}, "0", " €", 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sum);
        execRaw(u("UPDATE tbArchiv SET FndVersW = %1 WHERE FndID = 501").arg(u(c.value501)));
        // The loans of earlier cases stay in the table, so each gets a number in its name and the
        // window is sent to the new one by id. The temporary text behind qPrintable() lives until
        // the call has returned.
        const qint32 id = loanOf(qPrintable(u("Leihe %1").arg(++n)), 1, 11, c.objects);
        frmLeihverkehr *w = open();
        w->GeheZuLV(id);
        EXPECT_EQ(ctl<QLabel>(w, "lblSumme")->text(), u(c.sum));
        EXPECT_EQ(list("LVObjektliste")->topLevelItemCount(), c.rows);
        delete w;
        flush();
    }
}

TEST_P(LoanPick, TheObjectListShowsItsColumnCaptionsWhole)
{
    loanOf("Leihe", 1, 11, {501, 502});
    frmLeihverkehr *w = open();
    ASSERT_EQ(list("LVObjektliste")->topLevelItemCount(), 2);
    EXPECT_EQ(list("LVObjektliste")->headerItem()->text(1), u("Fundnummer"));
    // Collects the captions that do not fit their column, so a failure names them.
    const QStringList cut = clippedColumnCaptions(w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    // The hidden id column stays hidden.
    EXPECT_EQ(list("LVObjektliste")->columnWidth(0), 0);
}

TEST_P(LoanPick, CtrlCCopiesTheSelectedRowsWithoutTheirIdAndLineBreaks)
{
    loanOf("Leihe", 1, 11, {501, 502});
    frmLeihverkehr *w = open();
    ListView *objects = list("LVObjektliste");
    ASSERT_EQ(objects->topLevelItemCount(), 2);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text in the clipboard shows that Ctrl+C without a selection leaves it alone; an
    // empty clipboard could not tell this from copying nothing.
    clipboard->setText(u("vorher"));
    objects->clearSelection();
    QTest::keyClick(objects, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), u("vorher")) << "no selection";
    objects->topLevelItem(0)->setSelected(true);
    objects->topLevelItem(1)->setSelected(true);
    QTest::keyClick(objects, Qt::Key_C, Qt::ControlModifier);
    // Every copied row ends with \r\n, so two rows split into three parts, the last one empty.
    const QStringList rows = clipboard->text().split(u("\r\n"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.last(), QString());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(rows[i].split(QLatin1Char('\t')).size(), 12) << i;
    // The first cell is 7 and not 501, so the hidden id column has been left out of the copy.
    EXPECT_EQ(rows[0].split(QLatin1Char('\t')).first(), u("7"));
    // The memo is stored as "Rand\r\nBoden". Copied as it stands, its line break would look like
    // the end of a row and split this one in two.
    EXPECT_EQ(rows[1].split(QLatin1Char('\t')).at(5), u("Rand;Boden"));
    Q_UNUSED(w)
}

// The window tells the menu's handler what to remove through the Tag properties: the loan on the
// menu, the object on the entry. It must set them before the menu opens, fill the list again
// afterwards and clear both.
TEST_P(LoanPick, TheRemovalMenuCarriesTheLoanAndObjectAndTheListIsFilledAgain)
{
    const qint32 id = loanOf("Leihe", 1, 11, {501, 502, 502});
    QMenu *menu = mainMenu("mnuPopUpLV_Obj_List");
    QAction *entry = mainEntry("mnuPopUpDelObj_LV");
    menu->addAction(entry);
    QStringList seen;
    // What the main window's handler does with the two Tags.
    QObject::connect(entry, &QAction::triggered, [&] {
        seen << menu->property("Tag").toString() << entry->property("Tag").toString();
        // The pair of loan and object is not unique, so this one statement takes both rows of 502.
        // The sum falls from 1200 + 800 + 800 = 2800 to 1200.
        execRaw(u("DELETE FROM tbLV_Obj WHERE LV_ID = %1 AND Obj_ID = %2")
                    .arg(seen[0], seen[1]));
    });
    frmLeihverkehr *w = open();
    ListView *objects = list("LVObjektliste");
    ASSERT_EQ(objects->topLevelItemCount(), 3);
    ASSERT_EQ(ctl<QLabel>(w, "lblSumme")->text(), u("2.800 €"));
    // visualItemRect() counts in the viewport's coordinates, so the click is sent to the viewport
    // and not to the list itself.
    const QRect row = objects->visualItemRect(objects->topLevelItem(1));
    script({u("menu: mnuPopUpDelObj_LV")});
    QTest::mouseClick(objects->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_EQ(seen, QStringList({QString::number(id), u("502")}));
    EXPECT_EQ(column0(objects), QStringList({u("501")})) << "both rows of the pair go";
    EXPECT_EQ(ctl<QLabel>(w, "lblSumme")->text(), u("1.200 €"));
    EXPECT_EQ(entry->property("Tag").toString(), QString());
    EXPECT_EQ(menu->property("Tag").toString(), QString());

    // Empty space: no menu.
    const int m = mark();
    // A point near the lower edge, below the single row left, where no item lies.
    QTest::mouseClick(objects->viewport(), Qt::RightButton, {},
                      QPoint(5, objects->viewport()->height() - 3));
    EXPECT_EQ(textsSince(m), QStringList());
    EXPECT_EQ(w->aktObjID, QString());
}

// The temporary list goes onto the loan as a whole or not at all, and finds already on the loan
// are not filtered out.
TEST_P(LoanPick, AddingTheTemporaryListPutsItsSingleFindsOnTheLoanAtOnce)
{
    const qint32 id = loanOf("Leihe", 1, 11, {501});
    frmLeihverkehr *w = open();
    ASSERT_TRUE(Module1::clearTmpObj(1) || true);
    w->addFromTmpList();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj")), 1) << "an empty list adds nothing";

    for (int fnd : {501, 502, 504})
        ASSERT_TRUE(Module1::addTmpObj(fnd, 1));
    // Find 504 was put into the list last, after two finds the database would accept. The count of
    // 1 afterwards shows that nothing of a partly done insert remains.
    refuseInserts("tbLV_Obj", u("new.Obj_ID = 504"));
    script({u("error: 2")});
    button("cmdAddFromList")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj")), 1) << "a failure adds none";
    allowInserts("tbLV_Obj");

    // The second try works without filling the temporary list again, so the failed one has not
    // emptied it. One row before and three new ones make 4, with 501 among them twice.
    button("cmdAddFromList")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj WHERE LV_ID = %1").arg(id)), 4);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj WHERE LV_ID = %1 AND Obj_ID = 501").arg(id)),
              2)
        << "an object already on the loan is added again";
    EXPECT_EQ(list("LVObjektliste")->topLevelItemCount(), 4);
    Module1::clearTmpObj(1);
}

// The finds window for the object documentation: its steps to the single
// finds.
class PrintFindsStub : public QWidget, public FindsWindowPrintSource
{
public:
    // Kept in a static and not in the object, because the print closes the window and the test
    // reads the log afterwards.
    static QStringList &log()
    {
        static QStringList l;
        return l;
    }
    PrintFindsStub() { log() << QStringLiteral("open"); }
    TicketTexts ticketTexts() const override { return {}; }
    // Group 7 of excavation 1 is the one the fixture's finds belong to. With a list of one record
    // at position 1 there is no further group to step to.
    qint32 printFndGrpID() const override { return 7; }
    qint32 printFndAsgNr() const override { return 1; }
    int printListCount() const override { return 1; }
    int printListPosition() const override { return 1; }
    QString FndModus() const override { return QStringLiteral("Auswertung"); }
    void nextRecord() override {}
    // Logs the id and keeps it, so that printFndID() then answers with the find the print has just
    // asked for.
    void GotoFund(qint32 lId, bool, bool) override
    {
        log() << QString::number(lId);
        m_id = lId;
    }
    RestorationTexts restorationTexts() const override { return {}; }
    qint32 printFndID() const override { return m_id; }
    FindDating printFndDating() const override { return {}; }
    void leseDatenAltRest() override {}
    QWidget *printWindow() override { return this; }

private:
    qint32 m_id = 0;
};

// Prints three times: a loan without objects, one broken off at the category dialog, and one
// carried through. Whatever the outcome, the finds window must be gone afterwards and the loan
// window in front.
TEST_P(LoanPick, PrintingOpensTheFindsWindowOnTheLoanAndClosesItAgain)
{
    const qint32 empty = loanOf("1 Leer", 1, 11);
    const qint32 id = loanOf("2 Leihe", 1, 11, {502, 501, 503});
    PrintFindsStub::log().clear();
    // Under this name the print gets the stub instead of the real finds window. Each opening
    // builds a new one, which its constructor logs.
    Navigation::registerWindow(u("frmFndGruppen"), [](qint16) { return new PrintFindsStub; });
    QTemporaryDir pdf;
    ASSERT_TRUE(pdf.isValid());
    // The printer list and the current printer are shared settings. They point to a temporary
    // directory for this test and are put back at its end.
    PrinterService::setPrintersForTests({{u("PDF"), pdf.path()}});
    PrinterService::setCurrentPrinterName(u("PDF"));
    // A window opened before the loan window (the excavation window of a
    // session): the print leaves the loan window in front, not that one.
    auto *before = new QWidget;
    before->setWindowTitle(u("Ausgrabung"));
    showInArea(before);
    frmLeihverkehr *w = open();
    ASSERT_NE(area->activeSubWindow(), nullptr);
    ASSERT_EQ(area->activeSubWindow()->widget(), w);
    w->GeheZuLV(empty);
    w->cmdPrintList_Click();
    EXPECT_EQ(PrintFindsStub::log(), QStringList()) << "nothing to print";

    w->GeheZuLV(id);
    int m = mark();
    // Closing the dialog stands for the user breaking off. The finds window was opened by then,
    // but no find may be visited, so the log holds "open" alone.
    dialogs().setDialogHandler(u("frmChkRestKat"), [](QDialog *d) { d->close(); });
    w->cmdPrintList_Click();
    // The handler has to go before the next print, where the script is to answer the same dialog.
    dialogs().setDialogHandler(u("frmChkRestKat"), {});
    flush();
    EXPECT_EQ(PrintFindsStub::log(), QStringList({u("open")}));
    EXPECT_EQ(kindsSince(m).size(), 1);
    EXPECT_FALSE(Navigation::checkIsThere(Navigation::documentCaption(1), false))
        << "the finds window is closed again";
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), w) << "the loan window is in front again";
    // The finds window was opened with the loan's own filter, and the loan's id is passed as a
    // value beside the SQL text.
    EXPECT_EQ(Navigation::fndFilterSQL(), w->fndGrpListSQL.sql);
    EXPECT_EQ(Navigation::fndFilterValues(), QVariantList({id}));

    PrintFindsStub::log().clear();
    m = mark();
    script({u("dialog: frmChkRestKat click Command1"), u("dialog: frmPrint click btnPrint")});
    w->cmdPrintList_Click();
    flush();
    // The finds were linked as 502, 501, 503 but are visited in sorted order. 503 is among them
    // although the loan window's object list leaves it out.
    EXPECT_EQ(PrintFindsStub::log(), QStringList({u("open"), u("501"), u("502"), u("503")}))
        << "each single find of the loan in the list's order, with or without archive row";
    EXPECT_EQ(kindsSince(m).size(), 2) << "the category dialog asked again";
    EXPECT_FALSE(Navigation::checkIsThere(Navigation::documentCaption(1), false));
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), w);
    PrinterService::setPrintersForTests({});
    PrinterService::setCurrentPrinterName(QString());
}

SEDIMO_DB_BACKENDS(LoanPick);


} // namespace
