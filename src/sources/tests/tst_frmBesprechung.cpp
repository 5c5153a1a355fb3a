// The meeting record of a source on both database kinds: its number within
// the excavation, the address block, storing with its date rule and editor,
// the question before edits are lost and the printed report.
#include "sources/frmBesprechung.h"
#include "sources/frmQuelle.h"
#include "tst_frmQuelle.h"

#include "core/Module1_cmdline.h"

#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_progress.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The fixture of the meeting tests. SetUp stores excavations, sources and staff and registers the
// report window's factory. Tests then go through open() and closeMeeting(), compare audit() with
// the stored rows, and read a printed report through `document`.
class Besprechung : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. Without the return the inserts below would run on a database that may
        // not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Right 7 is what a new meeting depends on: the tests that withdraw it with rights(1, {})
        // get no window for a source without a record, and no storing.
        rights(1, {7});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgStadt, AsgKNr) VALUES "
                  "(40, 'Testgrabung', 'Kleinstadt', 'Großdorf', '4711'), (41, 'Burgberg', NULL, "
                  "NULL, NULL)"));
        // The sources cover the address cases: 301 and 302 share excavation 40, 303 belongs to 41
        // whose address columns are Null, and 304 points to 99, which has no row in tbAusgrab.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, QuellenKatID) VALUES "
                  "(301, 'IMG_0001', 40, 349), (302, 'IMG_0002', 40, 349), "
                  "(303, 'Plan', 41, 350), (304, 'lose', 99, 349)"));
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES "
                  "(5, 'Uta', 'Zeller'), (6, 'Jan', 'Adler')"));
        Navigation::setAktAsgID(40);
        frmAusgabeStop::install();
        // The factory notes the report window it creates in `document` before handing it over, so
        // a test can read the printed text without searching for the window.
        Navigation::registerWindow(u("frmRtf"), [this](qint16) -> QWidget * {
            auto *w = new frmRtf;
            document = w;
            return w;
        });
    }
    void TearDown() override
    {
        // The progress display is put away before the base class tears down, the reverse of SetUp,
        // where the base runs first.
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        RecordWindowTest::TearDown();
    }
    // Returns the open meeting window, or null when the request produced none; the test without
    // the right relies on that null. Events are flushed first, so queued work of the opening is
    // done when a test looks.
    frmBesprechung *open(qint32 source)
    {
        frmBesprechung::showBesprechung(source);
        flush();
        return frmBesprechung::openWindow();
    }
    // Closes by the window's own button, so the question about unsaved edits can appear; a test
    // that expects it scripts the answer beforehand. The pointer must not be used afterwards, as
    // the window is gone.
    static void closeMeeting(frmBesprechung *w)
    {
        w->cmdClose->click();
        flush();
    }
    // Lists the audit rows of meetings in the order they were written, each as action, space and
    // label, such as "geändert 1". The ORDER BY matters, because tests compare whole lists.
    QStringList audit()
    {
        QStringList out;
        Recordset r(Navigation::executeSQL(
            u("SELECT Vorgang, Bezeichnung FROM tbProtokoll WHERE ProtTable = 'tbBesprechung' "
              "ORDER BY ProtID")));
        for (; !r.isEOF(); r.moveNext())
            out << r.field(0).toString() + u(" ") + r.field(1).toString();
        return out;
    }
    // Turns null by itself when the report window is deleted. Tests delete it after reading, so a
    // later non-null check proves that a new report was made.
    QPointer<frmRtf> document;
};

TEST_P(Besprechung, NumbersRunWithinTheExcavationAndAnUnsavedOneIsGivenAgain)
{
    frmBesprechung *w = open(301);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LBL_LfNr->text(), u("Besprechung Nummer 1"));
    // Nothing was typed, so closing asks no question and stores no row. Number 1 is therefore
    // still free and is shown again at the next opening.
    closeMeeting(w);
    EXPECT_EQ(frmBesprechung::openWindow(), nullptr);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung")), 0);

    w = open(301);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LBL_LfNr->text(), u("Besprechung Nummer 1"));
    w->txtLage->setPlainText(u("Hanglage"));
    EXPECT_TRUE(w->btnSpeichern->isEnabled());
    w->btnSpeichern->click();
    EXPECT_FALSE(w->btnSpeichern->isEnabled());
    EXPECT_EQ(value(u("SELECT BespNr FROM tbBesprechung WHERE QuelleID = 301")).toInt(), 1);
    closeMeeting(w);

    // Source 302 lies in the same excavation as 301, whose stored meeting has number 1, so it is
    // offered 2. It is closed unsaved, which leaves one row in the table.
    w = open(302);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LBL_LfNr->text(), u("Besprechung Nummer 2"));
    closeMeeting(w);
    // The stored one shows its own number again.
    w = open(301);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LBL_LfNr->text(), u("Besprechung Nummer 1"));
    EXPECT_EQ(w->txtLage->toPlainText(), u("Hanglage"));
    // Filling the fields from the stored row must not count as an edit, or closing would ask its
    // question here with no answer scripted.
    EXPECT_FALSE(w->contentChanged);
    closeMeeting(w);
}

TEST_P(Besprechung, AddressShowsDashesForEmptyColumnsAndNothingWithoutExcavation)
{
    // The expected address for each source. The insert in SetUp names no street, so 301 shows "-"
    // there. For 303 the excavation exists with Null columns, which gives four dashes; for 304
    // there is no excavation row, which gives four empty fields.
    const struct
    {
        qint32 source;
        const char *knr, *ort, *stadt, *str;
    } cases[] = {
        {301, "4711", "Kleinstadt", "Großdorf", "-"},
        {303, "-", "-", "-", "-"},
        {304, "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        frmBesprechung *w = open(c.source);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtKNr->text(), u(c.knr));
        EXPECT_EQ(w->txtAsgOrt->text(), u(c.ort));
        EXPECT_EQ(w->txtAsgStadt->text(), u(c.stadt));
        EXPECT_EQ(w->txtAsgStr->text(), u(c.str));
        EXPECT_TRUE(w->txtKNr->isReadOnly());
        closeMeeting(w);
    }
}

TEST_P(Besprechung, SaveStoresTextsEditorAndDateByItsRule)
{
    const struct
    {
        const char *what;
        int staff;          // the combo's entry, -1 none
        const char *date;
        bool message;
        const char *stored; // "yyyy-MM-dd", "" Null
        // The staff ID expected in the row, not the combo's index: entry 0 is Adler and must store
        // 6. An invalid QVariant stands for Null.
        QVariant editor;
    } cases[] = {
        // The staff list is in surname order: Adler (6), Zeller (5).
        {"editor and date", 0, "03.04.2024", false, "2024-04-03", 6},
        {"short date form", 1, "3.4.2024", false, "2024-04-03", 5},
        {"no editor, empty date", -1, "", false, "", QVariant()},
        {"no date", 1, "31.02.2024", true, "", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that each case begins with a new meeting, gets number 1 and
        // leaves exactly one audit row.
        execRaw(u("DELETE FROM tbBesprechung"));
        execRaw(u("DELETE FROM tbProtokoll"));
        frmBesprechung *w = open(301);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->cbBearbeiter->count(), 2);
        EXPECT_EQ(w->cbBearbeiter->itemText(0), u("Jan Adler"));
        w->cbBearbeiter->setCurrentIndex(c.staff);
        w->txtDatum->setText(u(c.date));
        w->txtBefunde->setPlainText(u("Mauer, Grube"));
        // The mark is taken just before the click, so textsSince(m) holds only messages shown by
        // this save.
        const int m = mark();
        if (c.message)
            script({u("msgbox: OK")});
        w->btnSpeichern->click();
        // An impossible date such as 31.02.2024 brings the message, an empty one does not. Neither
        // stops the save: the checks below find the row stored with a Null date in both cases.
        EXPECT_EQ(textsSince(m), c.message ? QStringList{u("Bitte bei der Datum-Angabe ein "
                                                           "gültiges Datum eingeben!")}
                                           : QStringList{});
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung WHERE Befunde = 'Mauer, Grube' "
                          "AND BespNr = 1 AND AsgNr = 40")),
                  1);
        const QVariant day = value(u("SELECT BespDatum FROM tbBesprechung"));
        // An empty `stored` begins with the terminating zero and selects the Null check; otherwise
        // the ISO text is parsed and compared by day, leaving out any time part.
        if (*c.stored)
            EXPECT_EQ(day.toDateTime().date(), QDate::fromString(u(c.stored), Qt::ISODate));
        else
            EXPECT_TRUE(day.isNull());
        const QVariant editor = value(u("SELECT Bearbeiter FROM tbBesprechung"));
        EXPECT_EQ(editor.isNull(), c.editor.isNull());
        // Without this condition a Null editor would be compared as 0, which would hide a stored
        // 0.
        if (!c.editor.isNull()) {
            EXPECT_EQ(editor.toInt(), c.editor.toInt());
        }
        EXPECT_EQ(audit(), QStringList{u("geändert 1")});
        closeMeeting(w);
    }
}

// A meeting and its audit row are stored together: a refused audit row
// leaves the database as it was (a new meeting not stored, a stored one
// unchanged) with one error message, and the next save stores it once.
TEST_P(Besprechung, AMeetingWhoseAuditRowIsRefusedIsNotStoredUntilTheNextSave)
{
    // One window serves both cases, and their order matters: the row stored at the end of "new
    // meeting" is the one that "stored meeting" changes.
    frmBesprechung *w = open(301);
    ASSERT_NE(w, nullptr);
    const QString texts = u("SELECT Befunde FROM tbBesprechung WHERE AsgNr = 40");
    const struct
    {
        const char *what;
        const char *typed;
        QVariant before; // Befunde as stored before the save; invalid: no row
        // The list grows from case to case, since the audit table is not emptied in between: one
        // row after the first case, two after the second.
        QStringList auditAfter;
    } cases[] = {
        {"new meeting", "Mauer", QVariant(), {u("geändert 1")}},
        {"stored meeting", "Grube", u("Mauer"), {u("geändert 1"), u("geändert 1")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList auditBefore = audit();
        w->txtBefunde->setPlainText(u(c.typed));
        // Refusing only the audit insert makes the save fail although the meeting's own row could
        // be written. That shows whether both are undone together.
        refuseInserts("tbProtokoll");
        script({u("error: 2")});
        w->btnSpeichern->click();
        // An empty rest of the script shows that the scripted error message really came up.
        EXPECT_TRUE(dialogs().remaining().isEmpty()) << "one error message";
        const QVariant stored = value(texts);
        EXPECT_EQ(stored.isValid(), c.before.isValid());
        if (c.before.isValid()) {
            EXPECT_EQ(stored.toString(), c.before.toString());
        }
        EXPECT_EQ(audit(), auditBefore);
        EXPECT_EQ(w->txtBefunde->toPlainText(), u(c.typed)) << "the edit stays in the window";

        allowInserts("tbProtokoll");
        // After the failed save the button must still be enabled, as the edits are not yet stored;
        // the second click then repeats the save without new typing.
        ASSERT_TRUE(w->btnSpeichern->isEnabled());
        w->btnSpeichern->click();
        // One row after two attempts shows that the refused one left nothing behind and that the
        // retry made no duplicate.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung WHERE AsgNr = 40")), 1);
        EXPECT_EQ(value(texts).toString(), u(c.typed));
        EXPECT_EQ(audit(), c.auditAfter);
    }
    closeMeeting(w);
}

TEST_P(Besprechung, WithoutRightNoNewRecordAppearsButAStoredOneDoes)
{
    // The row is written directly with number 4, although it is the only meeting of excavation 40.
    // A number given anew would be 1, so seeing 4 proves that the stored one is shown.
    execRaw(u("INSERT INTO tbBesprechung (BespID, BespNr, AsgNr, QuelleID, Lage) VALUES "
              "(1, 4, 40, 302, 'Tal')"));
    rights(1, {});
    EXPECT_EQ(open(301), nullptr);
    frmBesprechung *w = open(302);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LBL_LfNr->text(), u("Besprechung Nummer 4"));
    // Edits without the right go silently.
    w->txtLage->setPlainText(u("Berg"));
    // No answer is scripted for this closing. The edit "Berg" is dropped without a question, and
    // the row keeps "Tal".
    const int m = mark();
    closeMeeting(w);
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(value(u("SELECT Lage FROM tbBesprechung")).toString(), u("Tal"));
}

TEST_P(Besprechung, TheMeetingWindowsCaptionsFit)
{
    frmBesprechung *w = open(301);
    ASSERT_NE(w, nullptr);
    expectCaptionsFit(w);
}

TEST_P(Besprechung, ClosingWithEditsAsksAndYesStores)
{
    // Both answers close the window; they differ in the number of rows left, 1 after "Ja" and 0
    // after "Nein".
    const struct
    {
        const char *answer;
        int stored;
    } cases[] = {{"Ja", 1}, {"Nein", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The row stored by the "Ja" case has to go, or "Nein" would find one row and open a
        // stored meeting instead of a new one.
        execRaw(u("DELETE FROM tbBesprechung"));
        frmBesprechung *w = open(301);
        ASSERT_NE(w, nullptr);
        w->txtInterpretation->setPlainText(u("Werkstatt"));
        const int m = mark();
        script({u("msgbox: ") + u(c.answer)});
        closeMeeting(w);
        EXPECT_EQ(textsSince(m),
                  QStringList{u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                                "Drücken Sie Ja, um zu speichern.\r\n"
                                "Drücken Sie Nein, um die Änderungen zu verwerfen.")});
        EXPECT_EQ(titleAt(m), u("Ausgrabung"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung")), c.stored);
        EXPECT_EQ(frmBesprechung::openWindow(), nullptr);
    }
}

TEST_P(Besprechung, PrintHandsTheDocumentWindowEveryColumnAlsoWithoutEditor)
{
    // The expected name follows the chosen staff entry: index 1 is Zeller in surname order. With
    // -1 no editor is chosen, and the report's name is a single space, not an empty text.
    const struct
    {
        const char *what;
        int staff;
        const char *name;
    } cases[] = {{"with editor", 1, "Uta Zeller"}, {"without editor", -1, " "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbBesprechung"));
        frmBesprechung *w = open(301);
        ASSERT_NE(w, nullptr);
        w->cbBearbeiter->setCurrentIndex(c.staff);
        w->txtDatum->setText(u("03.04.2024"));
        w->txtLage->setPlainText(u("Hang"));
        // The edits are stored by the question's Yes, then printed.
        script({u("msgbox: Ja")});
        w->btnPrint->click();
        flush();
        // The report takes its values from the stored meeting and its excavation: 4711 is AsgKNr,
        // Großdorf is AsgStadt and Testgrabung is AsgTxt. Of the text blocks only "Lage" was
        // filled, so the others do not appear, not even with a caption.
        ASSERT_NE(document, nullptr);
        // Every filled field, then an empty line; the text blocks below
        // their caption.
        EXPECT_EQ(document->rtfTextControl->Text().toStdString(),
                  QString(u("Besprechung Nummer 1\r\n\r\n\r\nFundstellenkennziffer: \t4711\r\n\r\n"
                            "Gemarkung: \tGroßdorf\r\n\r\nObjektbezeichnung: \tTestgrabung\r\n\r\n"
                            "Datum: \t03.04.2024\r\n\r\nName: \t") +
                          u(c.name) + u("\r\n\r\nLage \r\nHang\r\n\r\n\r\n\r\n"))
                      .toStdString());
        // Printing also closes the meeting window, so `w` must not be used from here on.
        EXPECT_EQ(frmBesprechung::openWindow(), nullptr);
        delete document.data();
    }
}

TEST_P(Besprechung, PrintingANewRecordStoresItFirstOrSaysWhyNot)
{
    frmBesprechung *w = open(301);
    ASSERT_NE(w, nullptr);
    // Nothing was edited, so no question is scripted. Printing still stores the new meeting first,
    // as the count of 1 shows.
    w->btnPrint->click();
    flush();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->rtfTextControl->Text().startsWith(u("Besprechung Nummer 1\r\n")));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung")), 1);
    // Deleting the report resets `document` to null; otherwise the check for no report at the end
    // of the test would find this one.
    delete document.data();

    rights(1, {});
    execRaw(u("DELETE FROM tbBesprechung"));
    rights(1, {7});
    w = open(302);
    ASSERT_NE(w, nullptr);
    // The right is needed to open 302 as a new meeting and is withdrawn only while the window is
    // open. Printing then has an unstored record that it may not store.
    rights(1, {});
    const int m = mark();
    script({u("msgbox: OK")});
    w->btnPrint->click();
    flush();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Die Besprechung muss vor dem Drucken gespeichert werden.")});
    EXPECT_EQ(document, nullptr);
    // The refused print leaves the meeting window open, unlike a successful one, so the test has
    // to close it.
    closeMeeting(w);
}

// The source window's "Besprechung" opens the record of the source it shows.
class SourceMeeting : public SourceWindowTest
{
};

TEST_P(SourceMeeting, SourceWindowOpensTheMeetingOfItsSource)
{
    Module1::setIsExtendedMode(true);
    // The helper's last number is the sort key: 301 comes first in the source window's list, so it
    // is the source shown when the button is clicked.
    source(301, "IMG_0001", 40, 1);
    source(302, "IMG_0002", 40, 2);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *button = ctl<QPushButton>(w, "cmdBesprechung");
    // isVisibleTo() asks whether the button would show if the source window did, so the answer
    // does not depend on the window really being on screen.
    EXPECT_TRUE(button->isVisibleTo(w));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().startsWith(u("Nicht verfügbar")));
    button->click();
    flush();
    frmBesprechung *meeting = frmBesprechung::openWindow();
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->quelleID(), 301);
    EXPECT_EQ(meeting->LBL_LfNr->text(), u("Besprechung Nummer 1"));
    // K12 is the AsgKNr that SourceWindowTest gives excavation 40; the 4711 of the other fixture
    // plays no part here.
    EXPECT_EQ(meeting->txtKNr->text(), u("K12"));
    // Another source: the open record is settled, then the other one shown.
    meeting->txtLage->setPlainText(u("Hang"));
    script({u("msgbox: Ja")});
    frmBesprechung::showBesprechung(302);
    flush();
    // The request for another source reuses the open window: the pointer stays the same and only
    // its source changes. The Yes stored 301 as number 1 beforehand, which is why 302 is offered
    // number 2.
    EXPECT_EQ(frmBesprechung::openWindow(), meeting);
    EXPECT_EQ(meeting->quelleID(), 302);
    EXPECT_EQ(meeting->LBL_LfNr->text(), u("Besprechung Nummer 2"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBesprechung WHERE QuelleID = 301 AND BespNr = 1")),
              1);
    // Nothing was typed for 302, so this closing needs no scripted answer.
    meeting->cmdClose->click();
    flush();
}

SEDIMO_DB_BACKENDS(SourceMeeting);

// Runs each TEST_P of Besprechung once on SQLite and once on PostgreSQL, with the backend's name
// in the test's name.
INSTANTIATE_TEST_SUITE_P(, Besprechung,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace
