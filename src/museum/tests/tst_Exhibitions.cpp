// The exhibition register: its window's record protocol and date checks,
// the list of the objects lent for an exhibition, an object's exhibition
// history and the mail buttons' addresses, on both database kinds.
#include "museum/frmAusstellung.h"
#include "museum/ObjectListQuery.h"

#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_ausstellung.h"
#include "core_ui/ListView.h"
#include "core_ui/UrlOpener.h"
#include "users/frmMitarbeiter.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the literal as UTF-8; names such as "Römer" go through it on their way into the SQL and
// into the expected texts.
QString mu(const char *s)
{
    return QString::fromUtf8(s);
}

// Borrowers 1 "Landesmuseum" and 2 "Stadtmuseum"; excavation 1 with find
// group 11 and single finds 501..504, each with an archive row of kind 2
// (insurance values 100, 200, 300, 400) and complete lookups, except: 503
// has no form row (form 999) and 504 no archive row of kind 2.
class ExhibitionDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // Without a usable database the inserts below would only add failures of their own, so a
        // skip or a fatal failure ends the set-up here.
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
        // The ids are given outright, so that tests can name the two borrowers by number, as in
        // chooseBorrower(2).
        execRaw(mu("INSERT INTO tbLeihnehmer (LNID, LN_Name) VALUES (1, 'Landesmuseum'), "
                   "(2, 'Stadtmuseum')"));
        execRaw(mu("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Am Hang')"));
        execRaw(mu("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (7, 'B7')"));
        execRaw(mu("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, Sort1, Sort2, "
                   "Sort3) VALUES (11, '7', 1, 7, 7, ' ', 0)"));
        // 61 is the form and 62 the dating that the single finds below refer to.
        execRaw(mu("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (61, 'Schale'), "
                   "(62, 'Römisch')"));
        // The row is changed and not added, so the schema must already bring a type 110. All four
        // finds have this material, and the object list is later checked for its text.
        execRaw(mu("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Keramik' WHERE AuswahlTypID = 110"));
        // The second round, for example, makes find 502 with number 2, form 61 and an archive row
        // of kind 2 with the value 200. The number fills both places marked %2, FndNr and Sort1.
        for (int i = 1; i <= 4; ++i) {
            execRaw(mu("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, "
                       "FndDatierung, Sort1, Sort2, Sort3) VALUES (%1, '%2', 11, 110, %3, 62, "
                       "%2, ' ', 0)")
                        .arg(500 + i)
                        .arg(i)
                        .arg(i == 3 ? 999 : 61));
            execRaw(mu("INSERT INTO tbArchiv (FndID, FndArt, FndVersW) VALUES (%1, %2, %3)")
                        .arg(500 + i)
                        .arg(i == 4 ? 1 : 2)
                        .arg(100 * i));
        }
    }
    void TearDown() override
    {
        // The user number is set outside the fixture and would otherwise carry over into the next
        // test.
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Goes straight into the table, past the window, and inst is taken as it is: a test can name a
    // borrower that does not exist, such as 99.
    qint32 exhibition(const char *name, int inst = 1)
    {
        execRaw(mu("INSERT INTO tbAusstellung (Ausstellung_Bez, Ausstellung_Inst) VALUES ('%1', "
                   "%2)")
                    .arg(mu(name))
                    .arg(inst));
        return idOf(name);
    }
    // The stored exhibition of that name (0: none).
    qint32 idOf(const char *name)
    {
        return scalarRaw(mu("SELECT Ausstellung_ID FROM tbAusstellung WHERE Ausstellung_Bez = '%1'")
                             .arg(mu(name)))
            .toInt();
    }
    // The borrower is number 1 unless a test changes it afterwards. LV_Anlass ties the loan to its
    // exhibition, and the id may be 0 or one that no exhibition has.
    qint32 loan(const char *name, qint32 exhibitionId)
    {
        execRaw(mu("INSERT INTO tbLeihvertrag (LV_Bezeichnung, LV_LN, LV_Anlass) VALUES ('%1', 1, "
                   "%2)")
                    .arg(mu(name))
                    .arg(exhibitionId));
        return scalarRaw(mu("SELECT LVID FROM tbLeihvertrag WHERE LV_Bezeichnung = '%1'")
                             .arg(mu(name)))
            .toInt();
    }
    // The time goes into lastChange, by which the history of an object is ordered. Without one the
    // column is left to the database, for tests where the order does not matter.
    void lend(qint32 loanId, qint32 objId, const char *when = nullptr)
    {
        if (when)
            execRaw(mu("INSERT INTO tbLV_Obj (LV_ID, Obj_ID, lastChange) VALUES (%1, %2, '%3')")
                        .arg(loanId)
                        .arg(objId)
                        .arg(mu(when)));
        else
            execRaw(mu("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (%1, %2)")
                        .arg(loanId)
                        .arg(objId));
    }
    // Null and an empty text both come back as an empty string. Where the difference matters, a
    // test has to count rows with a condition in SQL instead.
    QString value(const char *column, qint32 id)
    {
        return scalarRaw(mu("SELECT %1 FROM tbAusstellung WHERE Ausstellung_ID = %2")
                             .arg(mu(column))
                             .arg(id))
            .toString();
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
};

// Adds the window to the data of ExhibitionDb, so that tests of the tables and the history can do
// without one. box(), button() and the other finders need openWindow() first.
class ExhibitionWindow : public ExhibitionDb
{
protected:
    void TearDown() override
    {
        // The windows go before the base class clears up, since they work on its database.
        delete area.data();
        // A closed window is deleted only when its posted deletion is delivered, and no event loop
        // runs here to do that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExhibitionDb::TearDown();
    }
    frmAusstellung *openWindow()
    {
        if (!area) {
            area = new QMdiArea;
            area->resize(1200, 800);
            area->show();
        }
        auto *w = new frmAusstellung;
        window = w;
        QMdiSubWindow *sub = area->addSubWindow(w);
        // Tests rely on this to see a closed window: once the deletion is carried out, window is
        // null.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return w;
    }
    QLineEdit *box(const char *name)
    {
        return window->findChild<QLineEdit *>(QLatin1String(name));
    }
    QPushButton *button(const char *name)
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    QComboBox *borrowers() { return window->findChild<QComboBox *>(mu("cbLeihnehmer")); }
    ListView *objects() { return window->findChild<ListView *>(mu("LVObjektliste")); }
    // Each entry carries its borrower's number as data, and 0 belongs to the entry "-". A number
    // not in the list gives index -1, which leaves nothing chosen.
    void chooseBorrower(int lnId)
    {
        QComboBox *c = borrowers();
        c->setCurrentIndex(c->findData(lnId));
    }

    QPointer<QMdiArea> area;
    QPointer<frmAusstellung> window;
};

// The window reads these columns by number, so a column put in between would shift values into the
// wrong boxes without any error from the database.
TEST_P(ExhibitionDb, TheColumnsTheWindowAddressesByPositionStandInTheirPlaces)
{
    Recordset r = Navigation::executeSQL(mu("SELECT * FROM tbAusstellung WHERE Ausstellung_ID = 0"));
    ASSERT_TRUE(r.isOpen());
    const char *const names[] = {"Ausstellung_ID",         "Ausstellung_Bez",
                                 "Ausstellung_Inst",       "Ausstellung_AP_VN",
                                 "Ausstellung_AP_NN",      "Ausstellung_AP_Telefon",
                                 "Ausstellung_AP_Mobiltelefon", "Ausstellung_AP_Email"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r.fieldInfo(i).name.toLower(), QString::fromLatin1(names[i]).toLower()) << i;
    ASSERT_FALSE(r.isEOF()) << "the reserved row 0";
    EXPECT_EQ(r.field(1).toString(), mu("-"));
}

TEST_P(ExhibitionWindow, AnEmptyRegisterOpensAddingAndOkStoresTheNewExhibition)
{
    frmAusstellung *w = openWindow();
    expectCaptionsFit(w);
    // During an add the same button serves to cancel it.
    EXPECT_EQ(w->btnAdd->text(), mu("Cancel"));
    EXPECT_TRUE(w->btnAktualisieren->isVisible());
    box("txtBeschreibung");
    box("txtMitarbeiter(1)")->setText(mu("Eva"));
    EXPECT_FALSE(button("btnSpeichern")->isEnabled()) << "typing into a new exhibition";

    int m = mark();
    // Neither name nor borrower is given, and one click reports both: the check does not stop at
    // the first gap.
    script({"msgbox: OK", "msgbox: OK"});
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList({mu("Bitte erst eine Bezeichnung eingeben!"),
                                          mu("Bitte erst eine Institution wählen!")}));
    EXPECT_TRUE(w->UpdateModus) << "still adding";
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID <> 0")), 0);

    box("txtBez")->setText(mu("Römer am Rhein"));
    // The borrower 0 can be chosen in the box but must not be stored, so with the name now given
    // this is the one message left.
    chooseBorrower(0);
    m = mark();
    script({"msgbox: OK"});
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList({mu("Bitte erst eine Institution wählen!")}))
        << "the entry \"-\" is no borrower";
    chooseBorrower(1);
    // Typed in the short form; after the save the box must show the day as it is written out from
    // the record, 01.05.2024.
    box("txtAsgVon(0)")->setText(mu("1.5.2024"));
    window->findChild<QPlainTextEdit *>(mu("txtBeschreibung"))->setPlainText(mu("Funde vom Rhein"));
    window->findChild<QPlainTextEdit *>(mu("txtBemerkung"))->setPlainText(mu("Vitrine 3"));
    w->btnAktualisieren->click();
    EXPECT_FALSE(w->UpdateModus);
    const qint32 id = idOf("Römer am Rhein");
    ASSERT_GT(id, 0);
    EXPECT_EQ(value("Ausstellung_Inst", id), mu("1"));
    EXPECT_EQ(value("Ausstellung_AP_VN", id), mu("Eva"));
    EXPECT_EQ(value("Ausstellung_Beschreibung", id), mu("Funde vom Rhein"));
    EXPECT_EQ(value("Ausstellung_Bemerkung", id), mu("Vitrine 3"));
    EXPECT_EQ(value("Ausstellung_AP_NN", id), QString()) << "an empty contact box";
    // The condition = '' does not hold for Null, which value() above could not tell apart.
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID = %1 AND "
                       "Ausstellung_AP_NN = ''")
                        .arg(id)),
              1)
        << "stored as an empty text, not Null";
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbAusstellung' AND "
                       "Vorgang = 'angelegt' AND ID = %1")
                        .arg(id)),
              1);
    EXPECT_EQ(box("txtAsgVon(0)")->text(), mu("01.05.2024"));
    // The new exhibition can be chosen at once, and the reserved row 0 is not offered.
    EXPECT_EQ(window->findChild<QComboBox *>(mu("CBGeheZu"))->count(), 1);
}

TEST_P(ExhibitionWindow, ARefusedOkLeavesTheNewExhibitionAsItWasAndAsksNoRenameQuestion)
{
    // One stored exhibition keeps the window from opening in an add, so the add is begun with the
    // button.
    exhibition("Kelten");
    frmAusstellung *w = openWindow();
    w->btnAdd->click();
    ASSERT_TRUE(w->UpdateModus);
    box("txtBez")->setText(mu("Barock"));
    box("txtAsgVon(0)")->setText(mu("1.3.2024"));
    box("txtMitarbeiter(3)")->setText(mu("0651 1"));
    // Only the borrower is wrong, so the OK is refused while the name, the day and the telephone
    // already hold values that could linger.
    chooseBorrower(0);
    int m = mark();
    script({"msgbox: OK"});
    w->btnAktualisieren->click();
    ASSERT_EQ(textsSince(m), QStringList({mu("Bitte erst eine Institution wählen!")}));
    ASSERT_TRUE(w->UpdateModus);

    // The name typed anew, the day and the telephone emptied: no question
    // about a name that was never stored, and nothing of the refused OK.
    box("txtBez")->setText(mu("Barock am Rhein"));
    box("txtAsgVon(0)")->clear();
    box("txtMitarbeiter(3)")->clear();
    chooseBorrower(2);
    m = mark();
    // No answer is scripted, so that a rename question would turn up among the unexpected dialogs.
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    EXPECT_FALSE(w->UpdateModus);
    const qint32 id = idOf("Barock am Rhein");
    ASSERT_GT(id, 0);
    EXPECT_EQ(value("Ausstellung_Inst", id), mu("2"));
    // An emptied day is stored as Null in a new exhibition, an emptied telephone as an empty text.
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID = %1 AND "
                       "Ausstellung_Von IS NULL AND Ausstellung_AP_Telefon = ''")
                        .arg(id)),
              1)
        << "the day and the telephone as the boxes hold them";
    // "Kelten" and the new one: the refused OK left no row of its own.
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID <> 0")), 2);
}

TEST_P(ExhibitionWindow, AnExhibitionWhoseBorrowerIsGoneShowsNone)
{
    exhibition("Alpha", 1);
    // There is no borrower 99, as if it had been removed while the exhibition stayed.
    exhibition("Beta", 99);
    frmAusstellung *w = openWindow();
    ASSERT_EQ(box("txtBez")->text(), mu("Alpha"));
    ASSERT_EQ(borrowers()->currentText(), mu("Landesmuseum"));
    w->btnVor->click();
    ASSERT_EQ(box("txtBez")->text(), mu("Beta"));
    // The borrower of "Alpha" was shown just before and must not stay standing beside "Beta".
    EXPECT_EQ(borrowers()->currentIndex(), -1);
    EXPECT_EQ(borrowers()->currentText(), QString());
}

TEST_P(ExhibitionWindow, RenamingAsksAndCancelRestoresTheStoredRecord)
{
    const qint32 id = exhibition("Kelten");
    frmAusstellung *w = openWindow();
    ASSERT_EQ(box("txtBez")->text(), mu("Kelten"));
    box("txtBez")->setText(mu("Kelten und Römer"));
    // A second box is changed as well, so that the cancel is seen to restore the whole record and
    // not just the name.
    box("txtMitarbeiter(3)")->setText(mu("0651 1"));
    EXPECT_TRUE(button("btnSpeichern")->isEnabled());
    int m = mark();
    script({"msgbox: Abbrechen"});
    button("btnSpeichern")->click();
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(box("txtBez")->text(), mu("Kelten")) << "every box read back";
    EXPECT_EQ(box("txtMitarbeiter(3)")->text(), QString());
    EXPECT_EQ(value("Ausstellung_Bez", id), mu("Kelten"));

    box("txtBez")->setText(mu("Kelten und Römer"));
    script({"msgbox: OK"});
    button("btnSpeichern")->click();
    EXPECT_EQ(value("Ausstellung_Bez", id), mu("Kelten und Römer"));
    // Two clicks on save, one entry: the cancelled one is not recorded.
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbAusstellung' AND "
                       "Vorgang = 'geändert' AND ID = %1")
                        .arg(id)),
              1);
    EXPECT_FALSE(button("btnSpeichern")->isEnabled());
    Q_UNUSED(w)
}

TEST_P(ExhibitionWindow, ARefusedSaveKeepsTheMarkSoTheNextMoveAsksAgain)
{
    exhibition("Alpha");
    exhibition("Beta");
    frmAusstellung *w = openWindow();
    ASSERT_EQ(box("txtBez")->text(), mu("Alpha"));
    // A text that is no date makes the save fail without touching the name, so no rename question
    // gets in the way.
    box("txtAsgBis(0)")->setText(mu("kein Datum"));
    script({"msgbox: OK"});
    button("btnSpeichern")->click();
    EXPECT_TRUE(w->contentChanged) << "the refused edit is still unsaved";
    EXPECT_TRUE(button("btnSpeichern")->isEnabled());
    const int m = mark();
    // The answer no gives up the edit, and the move to the next exhibition goes ahead.
    script({"msgbox: Nein"});
    w->btnVor->click();
    EXPECT_EQ(textsSince(m).size(), 1) << "the move asks about the edits";
    EXPECT_EQ(box("txtBez")->text(), mu("Beta"));
}

TEST_P(ExhibitionWindow, EachDateBoxIsReadAsADateOrNamesItsOwnMessage)
{
    const qint32 id = exhibition("Kelten");
    // This day is set beforehand to show what an emptied box and a refused date do to a value
    // already stored.
    execRaw(mu("UPDATE tbAusstellung SET Ausstellung_Abbau = '2023-03-04 00:00:00' WHERE "
               "Ausstellung_ID = %1")
                .arg(id));
    struct Case
    {
        const char *box, *column, *typed, *message, *stored;
    };
    // The cases run on one record and build on each other: "morgen" is refused and must leave the
    // 2024-05-01 that the first case stored. An emptied box on a stored exhibition brings no
    // message and leaves its day as it was. "31.02.2024" and "1.13.2024" have the shape of a date
    // but name no day of the calendar, and a bare year is no date either.
    const Case cases[] = {
        {"txtAsgVon(0)", "Ausstellung_Von", "1.5.2024", nullptr, "2024-05-01 00:00"},
        {"txtAsgBis(0)", "Ausstellung_Bis", "01.05.2024 10:00", nullptr, "2024-05-01 10:00"},
        {"txtAsgVon(1)", "Ausstellung_Aufbau", "31.02.2024",
         "Bitte bei der Aufbau-Angabe ein gültiges Datum eingeben!", ""},
        {"txtAsgBis(1)", "Ausstellung_Abbau", "", nullptr, "2023-03-04 00:00"},
        {"txtAsgVon(0)", "Ausstellung_Von", "morgen",
         "Bitte bei der Beginn-Angabe ein gültiges Datum eingeben!", "2024-05-01 00:00"},
        {"txtAsgBis(0)", "Ausstellung_Bis", "2024", 
         "Bitte bei der Ende-Angabe ein gültiges Datum eingeben!", "2024-05-01 10:00"},
        {"txtAsgBis(1)", "Ausstellung_Abbau", "1.13.2024",
         "Bitte bei der Abbau-Angabe ein gültiges Datum eingeben!", "2023-03-04 00:00"},
    };
    frmAusstellung *w = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Fills every box from the record again, so that a date refused in the case before is not
        // read a second time.
        w->showRecord();
        box(c.box)->setText(mu(c.typed));
        box("txtBeschreibung");
        // The remark differs from case to case, "morgen!" for instance, so it shows whether the
        // rest of the record was saved along with a refused date.
        window->findChild<QPlainTextEdit *>(mu("txtBemerkung"))->setPlainText(mu(c.typed) + mu("!"));
        const int m = mark();
        if (c.message)
            script({"msgbox: OK"});
        button("btnSpeichern")->click();
        EXPECT_EQ(textsSince(m), c.message ? QStringList({mu(c.message)}) : QStringList());
        const QString stored = value(c.column, id);
        // The first 16 characters reach to the minute, and a T between day and time becomes a
        // blank: "2024-05-01T10:00:00" is compared as "2024-05-01 10:00".
        EXPECT_EQ(stored.left(16).replace(QLatin1Char('T'), QLatin1Char(' ')), mu(c.stored));
        if (c.message) {
            EXPECT_NE(value("Ausstellung_Bemerkung", id), mu(c.typed) + mu("!"))
                << "a refused date stores nothing of the record";
            // The refused edit is still marked as unsaved; answering no drops it before the next
            // case begins.
            script({"msgbox: Nein"});
            w->checkChanged();
        }
    }
}

TEST_P(ExhibitionWindow, DeletingIsRefusedWhileALoanNamesItAndTheLastDeleteClosesTheWindow)
{
    const qint32 kelten = exhibition("Kelten");
    const qint32 roemer = exhibition("Römer");
    const qint32 lv = loan("Leihe Trier", kelten);
    // The loan's borrower is no exhibition's number: only the exhibition names it.
    execRaw(mu("UPDATE tbLeihvertrag SET LV_LN = 2 WHERE LVID = %1").arg(lv));
    frmAusstellung *w = openWindow();
    ASSERT_EQ(box("txtBez")->text(), mu("Kelten"));
    int m = mark();
    script({"msgbox: OK"});
    w->btnDelete->click();
    EXPECT_EQ(textsSince(m), QStringList({mu("Dieser Ausstellung ist einem Leihvorgang "
                                             "zugeordnet. Sie können sie nicht löschen!")}));
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID = %1").arg(kelten)),
              1);

    // With the loan gone nothing names the exhibition any more, and the same button must now
    // delete it.
    execRaw(mu("DELETE FROM tbLeihvertrag WHERE LVID = %1").arg(lv));
    m = mark();
    // One answer for each of the two deletes that follow.
    script({"msgbox: Ja", "msgbox: Ja"});
    w->btnDelete->click();
    EXPECT_EQ(textsSince(m).value(0),
              mu("Möchten Sie diesen Eintrag aus der Ausstellungsverwaltung löschen?"));
    // After a delete the window goes on with an exhibition that is left.
    EXPECT_EQ(box("txtBez")->text(), mu("Römer"));
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbAusstellung' AND "
                       "Vorgang = 'gelöscht' AND ID = %1")
                        .arg(kelten)),
              1);
    w->btnDelete->click();
    // The window has only been marked for deletion; it is gone, and the pointer null, once this is
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the last exhibition gone, the window closes";
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID = %1").arg(roemer)),
              0);
    // The reserved row is not counted as an exhibition, yet it must outlive the last one.
    EXPECT_EQ(count(mu("SELECT COUNT(*) FROM tbAusstellung WHERE Ausstellung_ID = 0")), 1);
}

// With no stored exhibition there is nothing to go back to, so the cancel cannot simply end the
// add as it does in a filled register.
TEST_P(ExhibitionWindow, CancellingTheAddOfAnEmptyRegisterClosesTheWindow)
{
    frmAusstellung *w = openWindow();
    ASSERT_TRUE(w->UpdateModus);
    w->btnAdd->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_P(ExhibitionWindow, TheObjectListShowsEveryLentObjectWithAnArchiveRow)
{
    const qint32 kelten = exhibition("Kelten");
    const qint32 first = loan("Leihe 1", kelten);
    const qint32 second = loan("Leihe 2", kelten);
    // Its LV_Anlass is 0, so whatever is lent on it must stay out of the list of "Kelten".
    const qint32 other = loan("Leihe anderswo", 0);
    lend(first, 501);  // complete
    lend(first, 503);  // no form row
    lend(first, 504);  // no archive row of kind 2
    lend(second, 501); // on two loans of the exhibition
    lend(other, 502);  // another exhibition's loan
    frmAusstellung *w = openWindow();
    expectCaptionsFit(w);
    ListView *list = objects();
    ASSERT_EQ(list->columnCount(), 13);
    // Headings wider than their columns are collected by name, so that a failure says which ones
    // are cut.
    const QStringList cut = clippedColumnCaptions(w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list->columnWidth(0), 0) << "the id column stays hidden";
    QStringList ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << list->topLevelItem(i)->text(0);
    // The order of the rows is not part of this test, so the ids are sorted before they are
    // compared.
    ids.sort();
    // 501 stands twice, once for each loan. 503 stays although its form is missing, 504 drops out
    // for want of an archive row of kind 2, and 502 belongs to the other loan.
    EXPECT_EQ(ids, QStringList({mu("501"), mu("501"), mu("503")}));
    QTreeWidgetItem *noForm = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == mu("503"))
            noForm = list->topLevelItem(i);
    ASSERT_TRUE(noForm);
    // The missing form leaves its cell without text, while the other lookups of the same row, such
    // as the excavation, are still filled.
    EXPECT_EQ(noForm->text(5).trimmed(), QString()) << "its form is empty";
    EXPECT_EQ(noForm->text(10), mu("Am Hang"));
    // All finds share one material, so it does not matter which of them comes first.
    EXPECT_EQ(list->topLevelItem(0)->text(4), mu("Keramik"));
    EXPECT_EQ(list->headerItem()->text(11), mu("Vers.-Wert"));
}

TEST_P(ExhibitionWindow, GoingToAnObjectOpensTheFindsWindowOnTheListsFindGroups)
{
    const qint32 kelten = exhibition("Kelten");
    lend(loan("Leihe 1", kelten), 502);
    // The calls are kept outside the test, so what an earlier one left is cleared before anything
    // is checked.
    OpenerStub::calls().clear();
    OpenerStub::standIn({"frmFndGruppen"});
    frmAusstellung *w = openWindow();
    ASSERT_EQ(objects()->topLevelItemCount(), 1);
    // Starts without a filter, so that the one found below can only come from geheZuObjekt().
    Navigation::setFndFilter(QString(), {});
    w->aktObjID = QString();
    w->geheZuObjekt();
    EXPECT_TRUE(OpenerStub::calls().isEmpty()) << "no object hit, nothing opens";
    w->aktObjID = mu("502");
    w->geheZuObjekt();
    ASSERT_FALSE(OpenerStub::calls().isEmpty());
    EXPECT_TRUE(OpenerStub::calls().first().startsWith(mu("open 1"))) << OpenerStub::calls().first().toStdString();
    EXPECT_EQ(OpenerStub::calls().last(), mu("GotoFund 502 1 0"));
    // The finds window is to show just the groups of this list, so the filter takes over the
    // list's own SQL together with its value, the id of the exhibition.
    EXPECT_EQ(Navigation::fndFilterSQL(), w->fndGrpListSQL.sql);
    EXPECT_EQ(Navigation::fndFilterValues(), QVariantList({kelten}));
    // The filter is run as a query to show that it is valid SQL and leads to group 11, to which
    // find 502 belongs.
    Recordset groups = Navigation::executeSQL(w->fndGrpListSQL.sql, w->fndGrpListSQL.values);
    ASSERT_TRUE(groups.isOpen());
    ASSERT_FALSE(groups.isEOF());
    EXPECT_EQ(groups.field(0).toLong(), 11);
}

TEST_P(ExhibitionDb, TheHistoryListsEachLoanOfAnObjectToANamedExhibitionOldestFirst)
{
    const qint32 kelten = exhibition("Kelten");
    const qint32 roemer = exhibition("Römer");
    const qint32 unnamed = exhibition("-");
    execRaw(mu("UPDATE tbAusstellung SET Ausstellung_AP_VN = 'Eva', Ausstellung_AP_NN = 'Ost', "
               "Ausstellung_Von = '2024-05-01 00:00:00', Ausstellung_Bis = '2024-09-30 18:30:00', "
               "Ausstellung_Aufbau = '2024-04-20 00:00:00' WHERE Ausstellung_ID = %1")
                .arg(roemer));
    EXPECT_EQ(mDBHelper::getAusstellungHistorie(501), QString()) << "on no loan";
    // The loans are not entered in the order of their times. By time they run L2 in January, L1 in
    // March and L4 in June, which gives Kelten once and then Römer twice.
    lend(loan("L1", roemer), 501, "2024-03-01 10:00:00");
    lend(loan("L2", kelten), 501, "2024-01-01 10:00:00");
    // The oldest loans, one to an exhibition named "-" and one to a number that has no exhibition,
    // must be left out and would otherwise stand first.
    lend(loan("L3", unnamed), 501, "2023-01-01 10:00:00");
    lend(loan("L4", roemer), 501, "2024-06-01 10:00:00");
    lend(loan("L5", 4711), 501, "2022-01-01 10:00:00");
    // Each missing day becomes a "-", and a contact without first and last name becomes "- -", so
    // the lines keep their form.
    const QString kelt = mu("Kelten\r\nAnsprechpartner:\r\n- -\r\nBeginn: -    Ende: -\r\n"
                            "Aufbau: -    Abbau: -\r\n\r\n");
    // A time is written only when it is not midnight: the end shows 18:30:00, the beginning just
    // its day.
    const QString rom = mu("Römer\r\nAnsprechpartner:\r\nEva Ost\r\nBeginn: 01.05.2024    "
                           "Ende: 30.09.2024 18:30:00\r\nAufbau: 20.04.2024    Abbau: -\r\n\r\n");
    EXPECT_EQ(mDBHelper::getAusstellungHistorie(501), kelt + rom + rom);
    // 502 is on no loan and must not pick up the history of 501.
    EXPECT_EQ(mDBHelper::getAusstellungHistorie(502), QString());
}

TEST(MailAddress, OnlyAPlainAddressBecomesAMailtoAddress)
{
    struct Case
    {
        const char *typed, *url;
    };
    // White space at the ends is cut off, a line break included, but within the address it makes
    // the text unusable. So do a second @, a missing one, and the signs ? and &, with which a
    // mailto address could be given further fields. Whatever is refused gives an empty address.
    const Case cases[] = {
        {" a@b.de ", "mailto:a@b.de"}, {"", ""},     {"a@b.de?attach=x", ""},
        {"a b@c.de", ""},              {"ab.de", ""}, {"a@b@c.de", ""},
        {"a@b.de&cc=x", ""},           {"a@b.de\n", "mailto:a@b.de"},
        {"a@\tb.de", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UrlOpener::mailAddress(mu(c.typed)).toString(), mu(c.url)) << c.typed;
}

TEST_P(ExhibitionWindow, TheMailButtonsHandOnlyAPlainAddressToTheMailProgram)
{
    exhibition("Kelten");
    QList<QUrl> opened;
    // The handler gathers the addresses in place of a mail program; it writes into the local list
    // and so must be taken out again before the list goes.
    const UrlOpener::Handler previous =
        UrlOpener::install([&opened](const QUrl &url) { opened << url; return true; });
    frmAusstellung *w = openWindow();
    QPushButton *mail = button("btnMailAp");
    // Five clicks, of which only the first may open anything, with its blanks cut off.
    for (const char *typed : {" a@b.de ", "", "a@b.de?attach=x", "a b@c.de", "ab.de"}) {
        box("txtMitarbeiter(5)")->setText(mu(typed));
        mail->click();
    }
    w->contentChanged = false;
    // The staff window has a mail button of its own and must keep to the same rule. It stands
    // outside the area and has no parent, so the test deletes it itself.
    auto *staff = new frmMitarbeiter;
    staff->show();
    QLineEdit *staffMail = staff->findChild<QLineEdit *>(mu("txtMitarbeiter(7)"));
    QPushButton *staffButton = staff->findChild<QPushButton *>(mu("btnMail"));
    ASSERT_TRUE(staffMail && staffButton);
    for (const char *typed : {" c@d.de ", "", "c@d.de?attach=/etc/passwd", "c d@e.de", "cd.de"}) {
        staffMail->setText(mu(typed));
        staffButton->click();
    }
    // Both marks are cleared, so that neither an unsaved edit nor a pending add is left when the
    // window is deleted.
    staff->contentChanged = false;
    staff->UpdateModus = false;
    delete staff;
    UrlOpener::install(previous);
    // Ten clicks in two windows come down to one address from each.
    EXPECT_EQ(opened, QList<QUrl>({QUrl(mu("mailto:a@b.de")), QUrl(mu("mailto:c@d.de"))}));
}

// Each fixture is instantiated by itself: ExhibitionWindow inherits the helpers of ExhibitionDb
// but not its tests.
SEDIMO_DB_BACKENDS(ExhibitionDb);
SEDIMO_DB_BACKENDS(ExhibitionWindow);

} // namespace
