// The excavation window driven headless: its layout, opening on the
// current excavation, reading and writing the record with its checks, the
// save commands and the unsaved-change question, on both database kinds.
#include "AsgWindowFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include "core/db/Module1_rights.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/Navigation_progress.h"
#include "reports/frmAusgabeStop.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QJsonDocument>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Fixes the numbers layoutFor gives for one window size. The result is a table from control name
// to rectangle that holds just the controls the layout moves or sizes, so a control absent from it
// keeps its design place.
TEST(AsgLayout, ReproducesTheWorkedExampleForALargeWindow)
{
    const QHash<QString, QRect> r = frmAsgEingabe::layoutFor(19200, 12000, 80,
                                                             frmAsgEingabe::designRects());
    // A name missing from the result gives a default rectangle with top 0 and width 0, which fails
    // against the numbers below instead of passing unnoticed.
    auto at = [&](const char *n) { return r.value(QLatin1String(n)); };
    EXPECT_EQ(at("FrameNavigation").top(), 10630);
    EXPECT_EQ(at("FrameNavigation").width(), 18850);
    EXPECT_EQ(at("Frame1").height(), 10410);
    EXPECT_EQ(at("CBEPSG").top(), 9880);
    EXPECT_EQ(at("lblFieldLabel(18)").top(), 9940);
    EXPECT_EQ(at("txtBemerkung").height(), 2660);
    for (const char *n : {"btnTvAsgAkualisieren", "btnDrucken", "btnKoordinaten"})
        EXPECT_EQ(at(n).top(), 9305) << n;
    EXPECT_EQ(at("txtSearch(0)").top(), 8730);
    EXPECT_EQ(at("btnSearch(0)").top(), 8730);
    EXPECT_EQ(at("TVAsg").size(), QSize(9410, 8185));
    // Both trees take the same rectangle, one lying over the other, so a change to the size of one
    // has to be made to the other too.
    EXPECT_EQ(at("TVAsg2"), at("TVAsg"));
    EXPECT_EQ(at("LVQuellen").size(), QSize(9420, 8710));
    EXPECT_EQ(at("btnSearch(0)").left(), 17675);
    EXPECT_EQ(at("txtSearch(0)").width(), 8385);
    EXPECT_EQ(at("LVBenutzer").height(), 6000);
    EXPECT_EQ(at("LVBenutzer").top(), 4830);
    // The left and middle columns never move.
    EXPECT_FALSE(r.contains(u("FrameAsg")));
    EXPECT_FALSE(r.contains(u("LVMA")));
}

// Compares two sizes instead of fixed numbers: 15000 - 12000 = 3000 more height goes wholly into
// the top of the bottom rows, and 24000 - 19200 = 4800 more width goes wholly into the tree and
// the search box.
TEST(AsgLayout, LargerWindowMovesBottomRowsDownAndWidensThePane)
{
    const auto design = frmAsgEingabe::designRects();
    const auto small = frmAsgEingabe::layoutFor(19200, 12000, 80, design);
    const auto large = frmAsgEingabe::layoutFor(24000, 15000, 80, design);
    for (const char *n : {"CBEPSG", "optZeit(0)", "btnDrucken", "txtSearch(0)"})
        EXPECT_EQ(large.value(QLatin1String(n)).top() - small.value(QLatin1String(n)).top(), 3000)
            << n;
    EXPECT_EQ(large.value(u("TVAsg")).width() - small.value(u("TVAsg")).width(), 4800);
    EXPECT_EQ(large.value(u("txtSearch(0)")).width() - small.value(u("txtSearch(0)")).width(),
              4800);
}

// At 1000 by 1000 the window is smaller than the margins and columns taken off it, so plain
// subtraction would go below zero. Each rectangle in the result must have its width and height
// held at 0 or more.
TEST(AsgLayout, TinyWindowGivesNoNegativeSizes)
{
    const auto r = frmAsgEingabe::layoutFor(1000, 1000, 80, frmAsgEingabe::designRects());
    for (auto it = r.cbegin(); it != r.cend(); ++it) {
        EXPECT_GE(it.value().width(), 0) << it.key().toStdString();
        EXPECT_GE(it.value().height(), 0) << it.key().toStdString();
    }
}

// The window is built here without the database fixture, so its constructor alone must create the
// controls. Layout, rights code and the tests find them by these object names; an index in
// brackets, as in "optZeit(0)", is part of the name.
TEST(AsgControls, EveryControlIsThereUnderItsNameAndNoCaptionIsCut)
{
    frmAsgEingabe w;
    for (const char *n :
         {"Frame1", "FrameNavigation", "FrameAsg", "FrameAsg2", "txtAsgTxt", "CBMassnahme",
          "optGrabung", "optSchnell", "optEinzel", "txtAsgOrt", "txtAsgStadt", "txtAsgKreis",
          "txtAsgRegBez", "txtAsgStr", "txtAsgVon", "txtAsgBis", "txtKNr", "DCAsgZusatz",
          "txtMKZNummer", "txtAsgAusgraeber", "CBObjektArt", "txtObjArt", "CBDatierung",
          "CBDatierung2", "txtJahrVon", "txtJahrBis", "LVMA", "txtBemerkung", "CBEPSG",
          "FrameAuswertung", "OptAuswertung(0)", "OptAuswertung(1)", "OptAuswertung(2)",
          "TVAsg", "TVAsg2", "LVQuellen", "txtSearch(0)", "btnSearch(0)",
          "btnTvAsgAkualisieren", "btnDrucken", "btnKoordinaten", "cmdShowFupu",
          "lblGrabStruktur", "optZeit(0)", "optZeit(1)", "LVBenutzer", "btnAnfang",
          "btnZurueck", "btnVor", "btnEnde", "btnAdd", "btnDelete", "btnGehZu", "CBAsgNr",
          "btnAktualisieren", "btnSpeichern", "btnFreigabe"})
        EXPECT_NE(w.findChild<QWidget *>(QLatin1String(n)), nullptr) << n;
    // The caption labels are numbered 0 to 18 without a gap; other tests address single ones, such
    // as 8 for the street and 18 for the coordinate system.
    for (int i = 0; i <= 18; ++i)
        EXPECT_NE(w.findChild<QWidget *>(QStringLiteral("lblFieldLabel(%1)").arg(i)), nullptr)
            << i;
    expectCaptionsFit(&w);
}

// Drives the real window against a test database. A test usually fills tbAusgrab, sets the current
// excavation, calls open() and works the controls by name, then compares boxes, tables and status
// texts. Message boxes are answered from a script that must be queued before the step that raises
// them; mark() and textsSince() pick out the texts shown in between.
class AsgDb : public AsgWindowDb
{
protected:
    // A skip or fatal failure in the base class only ends the base SetUp, so it has to be asked
    // for here before more is set up.
    void SetUp() override
    {
        AsgWindowDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The whole-excavation deletion shows its progress.
        frmAusgabeStop::install();
    }
    // These settings and callbacks belong to the process, not to the window, and would carry over
    // into the next test. The rights display matters most: one test installs a callback that
    // refers to a local variable of its own, which is gone by now.
    void TearDown() override
    {
        Module1::setHasGemarkung(false);
        Module1::setIsZr(false);
        Module1::setPasswordVerifier({});
        Module1::setWriteRightsDisplay({});
        Navigation::setAktFndStID(0);
        Navigation::installProgressWindow({});
        AsgWindowDb::TearDown();
    }
    // Inserts an excavation with known values: number K7, owner and last editor 7, no find spot,
    // scheme 1 and an old time stamp, so that a later save shows in LastChange and
    // AsgBearbeiterIn. The remark column is named only when a remark is given; otherwise it stays
    // Null. With "Notiz", %1 adds the column and %4 its value.
    void excavation(qint32 id, const char *name, const char *more = "")
    {
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgJahrVon, AsgVon, AsgAenID, "
                  "AsgBearbeiterIn, FndStID, AsgZeit, LastChange%1) VALUES (%2, '%3', 'K7', 800, "
                  "'2020-05-04 00:00:00', 7, 7, 0, 1, '2024-01-01 10:00:00'%4)")
                    .arg(QLatin1String(*more ? ", AsgBemerkung" : ""))
                    .arg(id)
                    .arg(u(name))
                    .arg(*more ? u(", '") + u(more) + u("'") : QString()));
    }
    // Three excavations, the second the current one.
    void three()
    {
        // Ids and names sort the same way, so Beta is the second of three whether the list is
        // ordered by id or by name. Many expected positions below rest on this.
        excavation(10, "Alpha");
        excavation(20, "Beta", "Notiz");
        excavation(30, "Gamma");
        Navigation::setAktAsgID(20);
    }
    // Reads a column straight from the table, past the window's recordset. Null and empty text
    // both come back as "", so this helper cannot tell them apart.
    QString value(const char *column, qint32 id)
    {
        return scalarRaw(u("SELECT %1 FROM tbAusgrab WHERE AsgID = %2")
                             .arg(QLatin1String(column))
                             .arg(id))
            .toString();
    }
    // The administrator with the excavation right, and the master password
    // "geheim" that the whole-excavation deletion asks for twice.
    void allowWholeDeletion()
    {
        // Replaces the password check by a plain comparison of the typed text with the stored one,
        // so that the scripted "geheim" fits the row inserted below.
        Module1::setPasswordVerifier(
            [](const QString &typed, const QString &userPwd, const QString &) {
                return typed == userPwd;
            });
        // Removes the row first, as the insert would otherwise collide when a test calls this once
        // per round or a row with id -1 already exists.
        execRaw(u("DELETE FROM tbUser WHERE UserID = -1"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) VALUES (-1, "
                  "'Master', 'geheim', -1)"));
        // Right 0 is the general right to edit excavations. A test that empties tbUserRights has
        // to do so before calling this helper.
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    }
    // The four answers of a full deletion in the order they are asked: the first question, the
    // master password twice, the last question. A change in the number or order of these dialogs
    // must be followed here.
    static QStringList allConfirmed()
    {
        return {u("msgbox: Ja"), u("input: geheim"), u("input: geheim"), u("msgbox: Ja")};
    }
};

// Beta is neither the first nor the last record, so opening on it shows that the current id was
// looked up in the list: it is number 2 of 3.
TEST_P(AsgDb, OpensOnTheCurrentExcavationAndStoresItAsTheLast)
{
    three();
    EXPECT_TRUE(Navigation::hasDocumentWindow(4));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Ausgrabung Verwaltung "));
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText(), u("Notiz"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 2"));
    // The current id is cleared first, so the 20 read afterwards can only come from what the
    // window stored as the last excavation.
    Navigation::setAktAsgID(0);
    ASSERT_TRUE(Module1::loadLastAsg());
    EXPECT_EQ(Navigation::aktAsgID(), 20);
    // Filling the boxes from the record raises the same change signals as typing, yet must leave
    // neither the Save button enabled nor the change mark set.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(AsgDb, ToolbarButtonOneOpensTheWindowAndCarriesNoMissingNotice)
{
    // The current excavation must exist before the button is pressed, because the window it opens
    // is expected to show Beta.
    three();
    // The main window as the program makes it: its tool bar opens the
    // record windows through the window opener.
    const auto opener = frmMain::setDocumentOpener(
        [](int document, bool reopen) { Navigation::LoadNewDoc(qint16(document), reopen); });
    const auto available = frmMain::setDocumentAvailability(
        [](int document) { return Navigation::hasDocumentWindow(qint16(document)); });
    // The fixture's main window is replaced by one built after both callbacks are in place. It has
    // to be registered again with setMainWindow, as the old pointer is no longer valid.
    delete main.data();
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    QAction *button = main->toolbarButton(1);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->toolTip().startsWith(u("Nicht verfügbar"))) << button->toolTip().toStdString();
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    // The active subwindow is null when nothing was opened; the cast then gets nullptr and the
    // check below reports it instead of crashing.
    auto *w = qobject_cast<frmAsgEingabe *>(main->mdiArea()->activeSubWindow()
                                                ? main->mdiArea()->activeSubWindow()->widget()
                                                : nullptr);
    // Deliberately no ASSERT: that would leave the function before the two earlier callbacks are
    // put back at its end, and later tests would run with these.
    EXPECT_NE(w, nullptr);
    if (w) {
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    }
    frmMain::setDocumentOpener(opener);
    frmMain::setDocumentAvailability(available);
}

// Id 99 is not in the table. The window falls back to the first record and also moves the current
// id to 10, so the rest of the program does not go on working with an excavation that is not
// there.
TEST_P(AsgDb, CurrentExcavationNotInTheListOpensOnTheFirst)
{
    three();
    Navigation::setAktAsgID(99);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Alpha"));
    EXPECT_EQ(Navigation::aktAsgID(), 10);
}

TEST_P(AsgDb, EmptyTableOpensAdding)
{
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // UpdateModus is true while a new, not yet stored excavation is being entered. During that
    // time btnAdd reads "Cancel" and a click on it gives the entry up; the tests below use both
    // facts.
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
    // No record number is shown for the new row.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 0    Aktueller Datensatz Nr: 0"));
}

// Reading a record into the boxes and writing it back must be lossless. The fifteen columns are
// compared as text before and after, among them a date, years, Null values and the owner AsgAenID,
// which stays although another user saves.
TEST_P(AsgDb, SaveWithoutEditsChangesOnlyTheStampAndTheEditor)
{
    three();
    const QString columns = u("AsgTxt, AsgKNr, AsgJahrVon, AsgJahrBis, AsgVon, AsgBis, AsgAenID, "
                              "AsgBemerkung, AsgDatierung, AsgArt, AsgGrabungsart, FndStID, "
                              "AsgZeit, AsgMKZ, AsgOrt");
    auto row = [&] {
        QStringList out;
        for (const QString &c : columns.split(u(", ")))
            out << value(c.toUtf8().constData(), 20);
        return out;
    };
    const QStringList before = row();
    // User 3 differs from the 7 stored by excavation(), so the change of editor can be seen.
    Navigation::setAktUserID(3);
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (3, 'Bea')"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // Called directly because the Save button is disabled without an edit. After both calls the
    // protocol holds exactly one row, a "geändert" one.
    w->SchreibeDaten();
    w->btnSpeichern_Click();
    EXPECT_EQ(row(), before);
    EXPECT_EQ(value("AsgBearbeiterIn", 20), u("3"));
    // Compared with the fixed date given by excavation(), not with today, so the check does not
    // depend on the clock beyond the day having changed.
    EXPECT_NE(value("LastChange", 20).left(10), u("2024-01-01"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
}

// Run for the administrator and for an ordinary user, since both must get a release for what they
// create. The release is a tbUserRights row whose UserRight is the new excavation's id and whose
// RightValue is -10.
TEST_P(AsgDb, OkOnANewExcavationWritesCreationOwnerAndRelease)
{
    for (const qint32 user : {1, 7}) {
        SCOPED_TRACE(user);
        // With no excavation left the window opens already adding, so no click on Add is needed
        // before the name is typed.
        execRaw(u("DELETE FROM tbAusgrab"));
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("DELETE FROM tbProtokoll"));
        Navigation::setAktUserID(user);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->UpdateModus);
        ctl(w, "txtAsgTxt")->setText(u("Neue Grabung"));
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        const qint32 id =
            scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Neue Grabung'")).toInt();
        // A missing row would read as id 0, and the counts below would then look for a release of
        // excavation 0.
        ASSERT_NE(id, 0);
        EXPECT_EQ(value("AsgAenID", id).toInt(), user);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = %1 AND UserRight = "
                          "%2 AND RightValue = -10")
                            .arg(user)
                            .arg(id)),
                  1);
        EXPECT_FALSE(w->UpdateModus);
        // The next round changes the user and empties the table, so it needs a window that is
        // opened anew.
        closeWindows();
    }
}

// The new excavation, its audit row and its release are stored together: a
// refused release row leaves none of them, with one error message, and the
// excavation still being added; the next OK stores each once.
TEST_P(AsgDb, ANewExcavationWhoseReleaseRowIsRefusedIsNotStoredAndStaysPending)
{
    execRaw(u("DELETE FROM tbAusgrab"));
    execRaw(u("DELETE FROM tbUserRights"));
    execRaw(u("DELETE FROM tbProtokoll"));
    Navigation::setAktUserID(7);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    ctl(w, "txtAsgTxt")->setText(u("Neue Grabung"));
    const QString excavations = u("SELECT COUNT(*) FROM tbAusgrab");
    const QString releases = u("SELECT COUNT(*) FROM tbUserRights WHERE RightValue = -10");
    const QString audit = u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'");
    // The release row is refused while the excavation and its audit row could still be inserted,
    // so the zero counts below show that those inserts were taken back with it.
    refuseInserts("tbUserRights");
    script({u("error: 2")});
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    // The script held one error answer; nothing remaining means the message did come, and a second
    // one would have found no answer.
    EXPECT_TRUE(dialogs().remaining().isEmpty()) << "one error message";
    EXPECT_TRUE(w->UpdateModus) << "the new excavation is still pending";
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Neue Grabung"));
    EXPECT_EQ(count(excavations), 0);
    EXPECT_EQ(count(releases), 0);
    EXPECT_EQ(count(audit), 0);

    // The same window with the same typed text tries again. Nothing of the failed attempt may get
    // in the way, neither a half-open transaction nor a record already taken as stored.
    allowInserts("tbUserRights");
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_FALSE(w->UpdateModus);
    const qint32 id =
        scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Neue Grabung'")).toInt();
    ASSERT_NE(id, 0);
    EXPECT_EQ(count(excavations), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 7 AND UserRight = %1 "
                      "AND RightValue = -10")
                        .arg(id)),
              1);
    EXPECT_EQ(count(audit), 1);
    closeWindows();
}

// Each case types into Beta and saves. The texts shown are compared as a whole list, so both their
// number and their order count: a bad end date speaks before a bad begin date, and a missing name
// before a bad year.
TEST_P(AsgDb, WriterChecksAndTheirMessages)
{
    struct Case
    {
        const char *name, *typedName, *von, *bis, *jahrVon;
        std::vector<const char *> messages;
        bool answer;
        const char *storedVon; // yyyy-MM-dd of AsgVon after a save, "" when not saved
    };
    // Some values worth knowing: "alpha" collides with the stored "Alpha", "01022020" is read as
    // day, month, year and stored as 2020-02-01, and a typed name of "0" is refused as if it were
    // empty.
    const Case cases[] = {
        {"a name differing only in letter case is refused", "alpha", "", "", "",
         {"Die Bezeichnung existiert schon, geben Sie bitte eine andere ein.\r\nDrücken Sie OK, "
          "um es zu wiederholen."},
         false, ""},
        {"eight digits are a date", "Beta", "01022020", "", "", {}, true, "2020-02-01"},
        {"a short German date is taken", "Beta", "1.2.2021", "", "", {}, true, "2021-02-01"},
        {"both dates invalid give two messages, end first", "Beta", "32.01.2020", "x", "",
         {"Bitte bei der Ende-Angabe ein gültiges Datum eingeben!",
          "Bitte bei der Beginn-Angabe ein gültiges Datum eingeben!"},
         false, ""},
        {"an empty name and a bad year both speak", "0", "", "", "abc",
         {"Bitte erst eine Bezeichung eingeben.\r\nDrücken Sie OK, um es zu wiederholen.",
          "Bitte bei der Datierung Jahr von - Angabe ein gültiges Jahr eingeben!"},
         false, ""},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Shows the stored record again, so that the refused texts of the case before do not reach
        // this one.
        w->leseDaten();
        // Taken anew in each round because the accepted cases change AsgVon; a refused save must
        // leave whatever the case before stored.
        const QString storedBefore = value("AsgVon", 20);
        ctl(w, "txtAsgTxt")->setText(u(c.typedName));
        ctl(w, "txtAsgVon")->setText(u(c.von));
        ctl(w, "txtAsgBis")->setText(u(c.bis));
        ctl(w, "txtJahrVon")->setText(u(c.jahrVon));
        QStringList script;
        // One OK for each expected message, queued before the save that raises them.
        for (size_t i = 0; i < c.messages.size(); ++i)
            script << u("msgbox: OK");
        dialogs().addScript(script);
        const int from = mark();
        w->btnSpeichern_Click();
        QStringList expected;
        for (const char *m : c.messages)
            expected << u(m);
        EXPECT_EQ(textsSince(from), expected);
        if (*c.storedVon)
            EXPECT_EQ(value("AsgVon", 20).left(10), u(c.storedVon));
        else
            EXPECT_EQ(value("AsgVon", 20), storedBefore);
        EXPECT_EQ(value("AsgTxt", 20), u("Beta"));
    }
}

// Cancel at the question does more than refuse the name: the whole record is read again, so the
// unrelated edit K9 is dropped too and nothing is left to save.
TEST_P(AsgDb, CancelledChangeOfNameShowsTheStoredRecordAgain)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtAsgTxt")->setText(u("Beta neu"));
    ctl(w, "txtKNr")->setText(u("K9"));
    dialogs().addScript({u("msgbox: Abbrechen")});
    const int from = mark();
    EXPECT_FALSE(w->SchreibeDaten());
    ASSERT_EQ(textsSince(from).size(), 1);
    // Only the beginning of the question is compared, so the rest of its wording is not fixed
    // here.
    EXPECT_TRUE(textsSince(from).at(0).startsWith(u("Sie haben die Bezeichnung geändert.")));
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl(w, "txtKNr")->text(), u("K7"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

TEST_P(AsgDb, WriterRefusesSilentlyAnExcavationNotReleasedToTheUser)
{
    three();
    // With rights per user switched on, user 5 would need a release row for excavation 20 and has
    // none.
    Module1::setUseUserRights(true);
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (5, 'Carl')"));
    Navigation::setAktUserID(5);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // setText works on a box the user could not type in, so the edit gets past the disabled frame
    // and the writer's own check has to stop it.
    ctl(w, "txtAsgTxt")->setText(u("Beta neu"));
    const int from = mark();
    w->btnSpeichern_Click();
    // The refusal shows no message box; it can be seen only in the unchanged row and in the empty
    // protocol.
    EXPECT_TRUE(textsSince(from).isEmpty());
    EXPECT_EQ(value("AsgTxt", 20), u("Beta"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// The picture belongs to excavation 20 by way of tbQuelle: its quelleid 500 is a source whose
// AsgNr is 20. Its epsg must change together with the excavation's or not at all.
TEST_P(AsgDb, PicturesTakeTheCoordinateSystemOnlyWhenTheRowIsStored)
{
    three();
    Module1::setHasGeoPic(true);
    execRaw(u("INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (25832, 'ETRS89 / UTM 32N')"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr) VALUES (500, 20)"));
    execRaw(u("INSERT INTO tbGeoPic (fullname, minx, miny, maxx, maxy, width, height, epsg, "
              "factor, quelleid) VALUES ('plan.png', 0, 0, 1, 1, 1, 1, 0, 1, 500)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *epsg = ctl<QComboBox>(w, "CBEPSG");
    const int index = epsg->findData(25832);
    ASSERT_GE(index, 0);
    epsg->setCurrentIndex(index);
    // An invalid end date makes the save fail although the new coordinate system is valid; the
    // picture must then still hold 0.
    ctl(w, "txtAsgBis")->setText(u("kein Datum"));
    dialogs().addScript({u("msgbox: OK")});
    w->btnSpeichern_Click();
    EXPECT_EQ(scalarRaw(u("SELECT epsg FROM tbGeoPic")).toInt(), 0) << "refused write";
    ctl(w, "txtAsgBis")->clear();
    // The chosen system is still in the box after the refusal, so clearing the date is enough for
    // the second save to store 25832 in both tables.
    w->btnSpeichern_Click();
    EXPECT_EQ(scalarRaw(u("SELECT epsg FROM tbGeoPic")).toInt(), 25832);
    EXPECT_EQ(value("EPSG", 20).toInt(), 25832);
}

// checkChanged returns whether the caller may go on, not whether something was stored. "Ja" with a
// valid record stores and goes on, "Ja" with an invalid one holds the caller back, and "Nein" goes
// on without storing.
TEST_P(AsgDb, UnsavedChangeQuestion)
{
    struct Case
    {
        const char *name, *typedName, *answer;
        // stillMarked is contentChanged after the answer. It is true after "Nein" as well, so that
        // mark alone does not mean that the caller was held back.
        bool result, stored, stillMarked;
    };
    const Case cases[] = {
        {"Yes with a valid record stores it", "Beta zwei", "Ja", true, true, false},
        {"Yes with an invalid record stays", "", "Ja", false, false, true},
        {"No keeps the mark and drops the edit", "Beta drei", "Nein", true, false, true},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->leseDaten();
        ctl(w, "txtAsgTxt")->setText(u(c.typedName));
        ASSERT_TRUE(w->contentChanged);
        QStringList script{u("msgbox: ") + u(c.answer)};
        // "Ja" always leads to a second box here: the question about the new name for "Beta zwei",
        // the missing-name message for the empty one. Both are answered with OK.
        if (QByteArray(c.answer) == "Ja")
            script << u("msgbox: OK"); // change-of-name question, or missing name
        dialogs().addScript(script);
        EXPECT_EQ(w->checkChanged(), c.result);
        // For the empty name the column still holds "Beta", so the comparison gives false, as
        // expected for a record that was not stored.
        EXPECT_EQ(value("AsgTxt", 20) == u(c.typedName), c.stored);
        EXPECT_EQ(w->contentChanged, c.stillMarked);
        // Edits that could not be stored can still be saved.
        EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(), !c.result);
        if (c.stored) {
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
        }
        // The name is put back behind the window's back, so the recordset must be queried again or
        // the next leseDaten would show the old row.
        execRaw(u("UPDATE tbAusgrab SET AsgTxt = 'Beta' WHERE AsgID = 20"));
        w->rs.requery();
    }
}

// Each row of the table sets the user's rights, has them judged again and looks at the frames, the
// Add and Delete buttons and the rights display. Right 0 is the general right, right 28 the
// museum's, and a row with the excavation's id 20 and value -10 is the release.
TEST_P(AsgDb, EditRightsFollowTheRightTheReleaseAndMuseumOwnership)
{
    struct Case
    {
        const char *name;
        qint32 user;
        bool right0, perUser, released, museumOwner;
        bool frames, add, del, display;
    };
    // The cases that are easy to get wrong: without a release the record is locked, but Delete
    // stays enabled as long as right 0 is held. The museum owner needs neither right 0 nor a
    // release, and the administrator no release.
    const Case cases[] = {
        {"no right 0", 5, false, false, false, false, false, false, false, false},
        {"right 0, no per-user rights", 5, true, false, false, false, true, true, true, true},
        {"right 0 but not released", 5, true, true, false, false, false, true, false, false},
        {"right 0 and released", 5, true, true, true, false, true, true, true, true},
        {"museum owner with right 28 only", 5, false, true, false, true, true, true, true, true},
        {"administrator without release", 1, true, true, false, false, true, true, true, true},
    };
    three();
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (5, 'Carl')"));
    bool shown = false;
    // The callback writes into a local variable, so it must not outlive this test; TearDown
    // removes it.
    Module1::setWriteRightsDisplay([&](bool allowed, bool) { shown = allowed; });
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbUserRights"));
        Navigation::setAktUserID(c.user);
        Module1::setUseUserRights(c.perUser);
        mHelper::setModMuseum(c.museumOwner);
        if (c.right0)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 0, 1)")
                        .arg(c.user));
        if (c.released)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 20, "
                      "-10)")
                        .arg(c.user));
        // Ownership takes three things together here: right 28, find spot -1 on the excavation,
        // and the user as its AsgAenID. The other branch puts the row back so that the next case
        // starts from an ordinary excavation.
        if (c.museumOwner) {
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 28, 1)")
                        .arg(c.user));
            execRaw(u("UPDATE tbAusgrab SET FndStID = -1, AsgAenID = %1 WHERE AsgID = 20")
                        .arg(c.user));
        } else {
            execRaw(u("UPDATE tbAusgrab SET FndStID = 0, AsgAenID = 7 WHERE AsgID = 20"));
        }
        // The rights look at the record shown, so the changed FndStID and AsgAenID must reach the
        // recordset and the window before they are judged.
        w->rs.requery();
        w->leseDaten();
        // Set to the opposite of the expected value, so the check fails if the callback is not
        // called at all.
        shown = !c.display;
        // As on every activation: the general right, then the record's.
        w->setEditRights();
        w->setRecordEditRights();
        // The remark box, one button and the two options are checked besides the frames because
        // each must follow the same right. The remark box becomes read-only instead of disabled.
        EXPECT_EQ(ctl<QFrame>(w, "FrameAsg")->isEnabled(), c.frames);
        EXPECT_EQ(ctl<QFrame>(w, "FrameAsg2")->isEnabled(), c.frames);
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->isReadOnly(), !c.frames);
        EXPECT_EQ(ctl<QPushButton>(w, "btnKoordinaten")->isEnabled(), c.frames);
        EXPECT_EQ(ctl<QRadioButton>(w, "optZeit(0)")->isEnabled(), c.frames);
        EXPECT_EQ(ctl<QRadioButton>(w, "optZeit(1)")->isEnabled(), c.frames);
        EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->isEnabled(), c.add);
        EXPECT_EQ(ctl<QPushButton>(w, "btnDelete")->isEnabled(), c.del);
        EXPECT_EQ(shown, c.display);
        // Navigation and lists stay usable without any right.
        EXPECT_TRUE(ctl<QTreeWidget>(w, "TVAsg")->isEnabled());
        EXPECT_TRUE(ctl<QComboBox>(w, "CBAsgNr")->isEnabled());
    }
}

// A new excavation has no id and so no release that could be looked up; right 0 alone opens its
// frames. Delete stays off, as there is nothing stored to delete.
TEST_P(AsgDb, ANewExcavationIsJudgedByTheGeneralRightAndDeleteKeepsItsState)
{
    three();
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (5, 'Carl')"));
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 0, 1)"));
    Navigation::setAktUserID(5);
    Module1::setUseUserRights(true);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QFrame>(w, "FrameAsg")->isEnabled()) << "Beta is not released to Carl";
    w->btnAdd_Click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_TRUE(ctl<QFrame>(w, "FrameAsg")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    // A later activation judges the rights again while the entry is still open. That must not
    // switch Delete on, though Carl's right 0 would do so for a stored record.
    w->setRecordEditRights();
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
}

// The shortcuts obey the enabled state of btnAdd, Ctrl+S as well as Ctrl+N. Ctrl+S has two
// meanings: it saves the shown record, or while adding it confirms the new one as OK does.
TEST_P(AsgDb, ControlKeysAddAndSave)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool addEnabled, adding;
        bool addingAfter;
        const char *storedKNr; // of Beta afterwards
        bool newStored;
    };
    const Case cases[] = {
        {"Ctrl+N starts an add", Qt::Key_N, Qt::ControlModifier, true, false, true, "K7", false},
        {"Ctrl+Shift+N acts as Ctrl+N", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, true,
         false, true, "K7", false},
        {"Ctrl+N with Add disabled does nothing", Qt::Key_N, Qt::ControlModifier, false, false,
         false, "K7", false},
        {"Ctrl+S saves the shown excavation", Qt::Key_S, Qt::ControlModifier, true, false, false,
         "K9", false},
        {"Ctrl+S with Add disabled saves nothing", Qt::Key_S, Qt::ControlModifier, false, false,
         false, "K7", false},
        {"Ctrl+S while adding confirms the new excavation", Qt::Key_S, Qt::ControlModifier, true,
         true, false, "K7", true},
        {"N without Ctrl is only typed", Qt::Key_N, Qt::NoModifier, true, false, false, "K7",
         false},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes an excavation stored by the case before and resets Beta, then goes to Beta, so
        // that each case starts from the same table and the same record.
        execRaw(u("DELETE FROM tbAusgrab WHERE AsgID NOT IN (10, 20, 30)"));
        execRaw(u("UPDATE tbAusgrab SET AsgKNr = 'K7' WHERE AsgID = 20"));
        ASSERT_TRUE(w->gotoListRecord(FieldValue(20)));
        if (c.adding) {
            w->btnAdd_Click();
            ASSERT_TRUE(w->UpdateModus);
            ctl(w, "txtAsgTxt")->setText(u("Neue Grabung"));
        } else if (c.key == Qt::Key_S)
            ctl(w, "txtKNr")->setText(u("K9"));
        // Set last, after a possible btnAdd_Click, so that nothing before the key press can change
        // it again.
        ctl<QPushButton>(w, "btnAdd")->setEnabled(c.addEnabled);
        // The key goes to a text box inside the window, where the focus is when a user types, so
        // the window has to catch it from there.
        QTest::keyClick(ctl(w, "txtKNr"), c.key, c.modifiers);
        EXPECT_EQ(w->UpdateModus, c.addingAfter);
        EXPECT_EQ(value("AsgKNr", 20), u(c.storedKNr));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgTxt = 'Neue Grabung'")),
                  c.newStored ? 1 : 0);
        // Cleans up for the next case: Add is enabled again, a pending entry is cancelled by the
        // second click, and the mark is dropped, because the disabled Ctrl+S leaves K9 unsaved in
        // the box.
        ctl<QPushButton>(w, "btnAdd")->setEnabled(true);
        if (w->UpdateModus)
            w->btnAdd_Click();
        w->contentChanged = false;
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
    }
}

// Two edits are given up in different ways: the change to K8 before the add needs the answer
// "Nein", while the half-typed new excavation goes without a question.
TEST_P(AsgDb, CancellingAnAddShowsThePreviousExcavationWithoutAQuestion)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtKNr")->setText(u("K8"));
    dialogs().addScript({u("msgbox: Nein")}); // the unsaved edit is dropped
    w->btnAdd_Click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_TRUE(ctl(w, "txtAsgTxt")->text().isEmpty());
    EXPECT_FALSE(w->contentChanged);
    // Controls that lead to another record or act on a stored one are off while the new one has no
    // row.
    for (const char *n : {"btnGehZu", "CBAsgNr", "cmdShowFupu", "btnFreigabe"})
        EXPECT_FALSE(w->findChild<QWidget *>(QLatin1String(n))->isEnabled()) << n;
    ctl(w, "txtAsgTxt")->setText(u("Halb"));
    EXPECT_FALSE(w->contentChanged) << "typing while adding marks nothing";
    // From here on no text may be shown. No answer is queued either, so a question would also
    // count as unexpected.
    const int from = mark();
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_TRUE(textsSince(from).isEmpty());
    EXPECT_FALSE(w->UpdateModus);
    // Beta is read from the table again, so its number is the stored K7 and not the K8 that was
    // typed before the add.
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl(w, "txtKNr")->text(), u("K7"));
    for (const char *n : {"btnGehZu", "CBAsgNr", "cmdShowFupu"})
        EXPECT_TRUE(w->findChild<QWidget *>(QLatin1String(n))->isEnabled()) << n;
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), 3);
}

// The steps build on each other, starting at Alpha. Going back at the first record and forward at
// the last one keeps the record and says so in the status text; a successful step forward puts
// "Status " there again.
TEST_P(AsgDb, NavigationButtonsStepThroughTheListAndStopAtItsEnds)
{
    struct Step
    {
        const char *button, *shown, *status;
    };
    // A nullptr status means that the text is not checked for that step. The path is Alpha, Alpha,
    // Beta, Gamma, Gamma, Alpha.
    const Step steps[] = {
        {"btnZurueck", "Alpha", "Anfang der Datensatzgruppe erreicht "},
        {"btnVor", "Beta", "Status "},
        {"btnEnde", "Gamma", nullptr},
        {"btnVor", "Gamma", "Ende der Datensatzgruppe erreicht "},
        {"btnAnfang", "Alpha", nullptr},
    };
    three();
    Navigation::setAktAsgID(10);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.button);
        ctl<QPushButton>(w, s.button)->click();
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(s.shown));
        // The current id of the whole program must follow each step, also when the record stays
        // the same at an end of the list.
        EXPECT_EQ(Navigation::aktAsgID(),
                  scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = '%1'").arg(u(s.shown)))
                      .toInt());
        if (s.status) {
            EXPECT_EQ(Navigation::statusText(1), u(s.status));
        }
    }
}

TEST_P(AsgDb, NavigationWithAnEditThatFailsItsCheckStaysOnTheExcavation)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtAsgBis")->setText(u("kein Datum"));
    // "Ja" asks for the edit to be saved, and the OK answers the message about the invalid date.
    // As the save fails, the step to Gamma is given up and the typed text stays for correction.
    dialogs().addScript({u("msgbox: Ja"), u("msgbox: OK")});
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl(w, "txtAsgBis")->text(), u("kein Datum"));
    EXPECT_TRUE(w->contentChanged);
}

// Right 0 keeps the Delete button enabled for Carl, so the check for the administrator has to come
// after the click. It ends with one message, before any question or password.
TEST_P(AsgDb, OnlyTheAdministratorDeletesAWholeExcavation)
{
    three();
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (5, 'Carl')"));
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 0, 1)"));
    Navigation::setAktUserID(5);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    dialogs().addScript({u("msgbox: OK")});
    const int from = mark();
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(textsSince(from),
              QStringList{u("Nur der Sedimo-Administrator hat die erforderliche Berechtigung, "
                            "eine gesamte Ausgrabung zu löschen.")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), 3);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
}

// After a deletion the window shows the record that took the deleted one's place: Gamma after Beta
// is gone. Deleting Gamma leaves no follower, so the new last one, Beta, is shown.
TEST_P(AsgDb, DeletingShowsTheFollowingOrTheNewLastExcavation)
{
    struct Case
    {
        const char *name;
        qint32 current;
        bool confirm;
        const char *shown;
        int left;
    };
    const Case cases[] = {
        {"the middle one: the one that followed", 20, true, "Gamma", 2},
        {"the last one: the new last", 30, true, "Beta", 2},
        {"declined: the same again", 20, false, "Beta", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbAusgrab"));
        execRaw(u("DELETE FROM tbUserRights"));
        // Must come after tbUserRights was emptied, as it inserts the administrator's right there.
        allowWholeDeletion();
        three();
        // Must come after three(), which makes 20 the current excavation.
        Navigation::setAktAsgID(c.current);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        if (c.confirm)
            dialogs().addScript(allConfirmed());
        else
            dialogs().addScript({u("msgbox: Nein")});
        ctl<QPushButton>(w, "btnDelete")->click();
        // An answer left over would mean that a question or one of the two password inputs was
        // skipped.
        EXPECT_TRUE(dialogs().remaining().isEmpty());
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), c.left);
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.shown));
        EXPECT_FALSE(w->UpdateModus);
        closeWindows();
    }
}

// With the list empty there is no neighbour to show, so the window goes into the same state as
// when it is opened on an empty table.
TEST_P(AsgDb, DeletingTheLastExcavationEntersAddMode)
{
    allowWholeDeletion();
    excavation(10, "Alpha");
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    dialogs().addScript(allConfirmed());
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), 0);
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
    EXPECT_TRUE(ctl(w, "txtAsgTxt")->text().isEmpty());
}

// The caption of btnTvAsgAkualisieren doubles as the state of the tree: it reads "Abbrechen" while
// the tree is being filled. clearAll then empties the tree but leaves its drawing switched off, so
// the running walk does not repaint with each item.
TEST_P(AsgDb, ClearAllEmptiesTextsAndLeavesTheTreeUndrawnDuringAWalk)
{
    struct Case
    {
        const char *treeButton;
        bool drawnAfter;
    };
    const Case cases[] = {{"Anzeigen", true}, {"Abbrechen", false}};
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *tree = ctl<QTreeWidget>(w, "TVAsg");
    auto *gotoList = ctl<QComboBox>(w, "CBAsgNr");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.treeButton);
        w->leseDaten();
        // The item belongs to the tree it is created in and is deleted when clearAll empties it.
        new QTreeWidgetItem(tree, QStringList{u("Schnitt 1")});
        // The go-to list is treated differently from the other boxes: only its shown text is
        // emptied, because its entries are still needed to jump to another excavation.
        gotoList->clear();
        gotoList->addItems({u("Alpha"), u("Beta")});
        gotoList->setCurrentIndex(1);
        ctl<QPushButton>(w, "btnTvAsgAkualisieren")->setText(u(c.treeButton));
        w->clearAll();
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_EQ(tree->updatesEnabled(), c.drawnAfter);
        EXPECT_EQ(gotoList->count(), 2) << "the go-to list keeps its entries";
        EXPECT_TRUE(gotoList->currentText().isEmpty());
        for (const char *n : {"txtAsgTxt", "txtKNr", "txtAsgVon", "txtSearch(0)"})
            EXPECT_TRUE(ctl(w, n)->text().isEmpty()) << n;
        EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText().isEmpty());
        EXPECT_TRUE(ctl<QComboBox>(w, "CBDatierung")->currentText().isEmpty());
        // Drawing is switched on again, so the state left by the "Abbrechen" case does not carry
        // over.
        tree->setUpdatesEnabled(true);
    }
}

TEST_P(AsgDb, FieldCaptionsFollowTheConfiguredTermsAndTheCityVariant)
{
    struct Case
    {
        const char *name;
        bool city;
        const char *lbl4, *lbl5, *lbl6, *lbl7, *lbl8;
    };
    // The city variant replaces captions 4 to 6 by fixed words and leaves 7 and 8 as they are, so
    // the configured street caption shows in both cases.
    const Case cases[] = {
        {"configured terms", false, "Ort (Ortsteil)", "Stadt/Gemeinde", "Kreis", "Regierungsbezirk",
         "Straße, Hausnummer"},
        {"city variant", true, "Gemarkung", "Stadtbezirk", "Stadtteil", "Regierungsbezirk",
         "Straße, Hausnummer"},
    };
    Module1::Write_INI(u("NameConvention"), u("Titel_Asg_Addr1"), u("Ort (Ortsteil)"));
    Module1::Write_INI(u("NameConvention"), u("Titel_Asg_Addr2"), u("Stadt/Gemeinde"));
    Module1::Write_INI(u("NameConvention"), u("Titel_Asg_Addr5"), u("Straße, Hausnummer"));
    Module1::Write_INI(u("NameConvention"), u("Titel_Asg_Bez"), u("Grabungsbezeichnung"));
    // The terms are held in memory; without this call the values just written would not reach the
    // window.
    Module1::loadNameConvention();
    three();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window is opened, and the window is closed at the end of each round,
        // because each variant is checked on a window opened anew.
        Module1::setIsZr(c.city);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        auto text = [&](const char *n) { return ctl<QLabel>(w, n)->text(); };
        EXPECT_EQ(text("lblFieldLabel(2)"), u("Grabungsbezeichnung"));
        EXPECT_EQ(text("lblFieldLabel(3)"), u("Art der Ausgrabung"));
        EXPECT_EQ(text("lblFieldLabel(4)"), u(c.lbl4));
        EXPECT_EQ(text("lblFieldLabel(5)"), u(c.lbl5));
        EXPECT_EQ(text("lblFieldLabel(6)"), u(c.lbl6));
        EXPECT_EQ(text("lblFieldLabel(7)"), u(c.lbl7));
        EXPECT_EQ(text("lblFieldLabel(8)"), u(c.lbl8));
        // The trench option takes its word from the configured term and not from a fixed text.
        EXPECT_EQ(ctl<QRadioButton>(w, "optZeit(1)")->text(), Module1::ncSchnitt());
        closeWindows();
    }
    // The written settings outlive the window, so the keys are emptied and the terms loaded once
    // more.
    for (const char *key : {"Titel_Asg_Addr1", "Titel_Asg_Addr2", "Titel_Asg_Addr5", "Titel_Asg_Bez"})
        Module1::Write_INI(u("NameConvention"), u(key), QString());
    Module1::loadNameConvention();
}

// The towns are A for Alpha, C for Beta and B for Gamma. Ordered by town the list is Alpha, Gamma,
// Beta; without the museum right Alpha drops out because its FndStID is -1, which leaves two
// records with Gamma first.
TEST_P(AsgDb, TheListOfTheLvxVariantHidesMuseumExcavationsWithoutTheMuseumRight)
{
    struct Case
    {
        const char *name;
        bool lvx, museumRight;
        int count;
        const char *first;
    };
    const Case cases[] = {
        {"other variants: every excavation by name", false, false, 3, "Alpha"},
        {"LVX without the museum right: by town, without the museum's", true, false, 2, "Gamma"},
        {"LVX with the museum right: by town", true, true, 3, "Alpha"},
    };
    three();
    execRaw(u("UPDATE tbAusgrab SET FndStID = -1, AsgStadt = 'A' WHERE AsgID = 10"));
    execRaw(u("UPDATE tbAusgrab SET AsgStadt = 'C' WHERE AsgID = 20"));
    // An excavation of no find spot is no museum excavation.
    execRaw(u("UPDATE tbAusgrab SET AsgStadt = 'B', FndStID = NULL WHERE AsgID = 30"));
    // The right is there in all cases; what changes from case to case is the museum switch set by
    // setModMuseum.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 28, 1)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1::setIsLVX(c.lvx);
        mHelper::setModMuseum(c.museumRight);
        // With no current excavation the window opens on the first of its list, which makes the
        // order visible in the name box.
        Navigation::setAktAsgID(0);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        // The LVX cases are compared only when the database has museum objects according to
        // existsMusObj(); the case of the other variants is compared regardless.
        if (Module1::existsMusObj() || !c.lvx) {
            EXPECT_EQ(w->ID_Rs.recordCount(), c.count);
            EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.first));
        }
        closeWindows();
    }
}

// The boxes are emptied and saved, and the writer fills them from the find spot. The city variant
// takes the street from FDORT and the number from ObjNr, and leaves region, town and district
// empty; the other variants do it the other way round. The district name Altstadt is taken by
// both.
TEST_P(AsgDb, EmptyFieldsTakeTheCurrentFindSpotsValues)
{
    struct Case
    {
        const char *name;
        bool city;
        qint32 findSpot;
        const char *name_, *ort, *regBez, *stadt, *str, *kreis, *mkz;
        qint32 storedFindSpot;
    };
    const Case cases[] = {
        {"city variant", true, 3, "FS 3", "Altstadt", "", "", "Marktplatz", "", "O-1", 3},
        {"other find-spot variants", false, 3, "FS 3", "Altstadt", "Nord", "Musterstadt", "",
         "Land", "", 3},
        {"no current find spot", false, 0, "", "", "", "", "", "", "", 9},
    };
    execRaw(u("INSERT INTO tbGemarkung (GemarkungID, Gemarkung) VALUES (1, 'Altstadt')"));
    execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (1, 'Nord')"));
    execRaw(u("INSERT INTO tbGemeinde (GemeindeID, Gemeinde) VALUES (1, 'Musterstadt')"));
    execRaw(u("INSERT INTO TbLandKreis (LandkreisID, Landkreis) VALUES (1, 'Land')"));
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, FDORT, ObjNr, GemarkNr, Reg_BezkNr, "
              "GemeindeNr, LdkkNr) VALUES (3, 'FS 3', 'Marktplatz', 'O-1', 1, 1, 1, 1)"));
    Module1::setHasGemarkung(true);
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1::setIsZr(c.city);
        // Without a current find spot the record starts with 9, so the check can tell that the
        // stored FndStID was left alone and not overwritten with 0.
        execRaw(u("UPDATE tbAusgrab SET FndStID = %1, AsgTxt = 'Beta' WHERE AsgID = 20")
                    .arg(c.findSpot == 0 ? 9 : c.findSpot));
        w->rs.requery();
        w->leseDaten();
        Navigation::setAktFndStID(c.findSpot);
        // All seven boxes are emptied, as a find spot's value is expected only where nothing was
        // typed.
        for (const char *n : {"txtAsgTxt", "txtAsgOrt", "txtAsgRegBez", "txtAsgStadt", "txtAsgStr",
                              "txtAsgKreis", "txtMKZNummer"})
            ctl(w, n)->clear();
        // No answer is queued: here neither the empty name nor its change from Beta to "FS 3" may
        // raise a message box.
        w->btnSpeichern_Click();
        EXPECT_EQ(value("AsgTxt", 20), u(c.name_));
        EXPECT_EQ(value("AsgOrt", 20), u(c.ort));
        EXPECT_EQ(value("AsgRegBez", 20), u(c.regBez));
        EXPECT_EQ(value("AsgStadt", 20), u(c.stadt));
        EXPECT_EQ(value("asgStr", 20), u(c.str));
        EXPECT_EQ(value("AsgKreis", 20), u(c.kreis));
        EXPECT_EQ(value("AsgMKZ", 20), u(c.mkz));
        EXPECT_EQ(value("FndStID", 20).toInt(), c.storedFindSpot);
    }
}

// The text comes in two steps: the excavation's FndStID leads to the find spot, and its SignatID
// to the Denkmaltyp in tbSignaturen. If either link is missing, "unbekannt" is shown.
TEST_P(AsgDb, FindSpotVariantsShowTheMonumentTypeInTheObjectKindsPlace)
{
    struct Case
    {
        const char *name;
        qint32 findSpot;
        const char *shown;
    };
    const Case cases[] = {
        {"find spot with a signature", 3, "Grabhügel"},
        {"find spot without a signature", 4, "unbekannt"},
        {"no find spot", 0, "unbekannt"},
    };
    execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp) VALUES (2, 'Grabhügel')"));
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, SignatID) VALUES (3, 'FS 3', 2)"));
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (4, 'FS 4')"));
    Module1::setHasGemarkung(true);
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("UPDATE tbAusgrab SET FndStID = %1 WHERE AsgID = 20").arg(c.findSpot));
        w->rs.requery();
        w->leseDaten();
        EXPECT_EQ(ctl(w, "txtObjArt")->text(), u(c.shown));
        // isHidden looks at the control's own flag, whereas isVisible would also be false whenever
        // a parent is not shown.
        EXPECT_FALSE(ctl(w, "txtObjArt")->isHidden());
        EXPECT_TRUE(ctl<QComboBox>(w, "CBObjektArt")->isHidden());
        // Filling the box from the find spot is not an edit by the user and must not set the mark.
        EXPECT_FALSE(w->contentChanged);
    }
}

// The shortcut looks at whether the button is enabled, not at whether it can be seen. Replacing
// setEnabled by hiding, or the other way round, would change what Ctrl+N does.
TEST_P(AsgDb, FindSpotVariantsHideTheAddButtonButCtrlNStillAdds)
{
    Module1::setHasGemarkung(true);
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAdd")->isHidden());
    ctl<QPushButton>(w, "btnAdd")->setEnabled(true);
    QTest::keyClick(ctl(w, "txtKNr"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(w->UpdateModus);
}

// After OK the list must be queried again with the new record in it and placed on it. Delta sorts
// between Beta and Gamma, so first and last are still Alpha and Gamma with four records.
TEST_P(AsgDb, ANewExcavationIsFoundAgainAndBrowsedAfterOk)
{
    struct Case
    {
        const char *name;
        bool startEmpty;
        int count;
        const char *first, *last;
    };
    const Case cases[] = {
        {"added to three", false, 4, "Alpha", "Gamma"},
        {"the first one added", true, 1, "Delta", "Delta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbAusgrab"));
        if (!c.startEmpty)
            three();
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        // On an empty table the window is already adding; a click on Add would then cancel the
        // entry instead of starting it.
        if (!w->UpdateModus)
            w->btnAdd_Click();
        ctl(w, "txtAsgTxt")->setText(u("Delta"));
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        ASSERT_FALSE(w->UpdateModus);
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Delta"));
        ASSERT_TRUE(w->ID_Rs.isOpen());
        EXPECT_EQ(w->ID_Rs.recordCount(), c.count);
        // Reading the record again must not close or lose the list that the navigation buttons use
        // next.
        w->leseDaten();
        ASSERT_TRUE(w->ID_Rs.isOpen());
        ctl<QPushButton>(w, "btnAnfang")->click();
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.first));
        ctl<QPushButton>(w, "btnEnde")->click();
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.last));
        ASSERT_TRUE(w->ID_Rs.isOpen());
        // arg() replaces both %1 with the count, since after btnEnde the record number equals the
        // number of records.
        EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: %1    Aktueller Datensatz Nr: %1")
                                                 .arg(c.count));
        closeWindows();
    }
}

// The supplement value and the add mode are kept in members beside the controls, so closing has to
// reset them as well as the tree.
TEST_P(AsgDb, ClosingEmptiesTheTreeAndTheSupplementValue)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *tree = ctl<QTreeWidget>(w, "TVAsg");
    new QTreeWidgetItem(tree, QStringList{u("Schnitt 1")});
    w->DcAsgZusatz_BoundText = u("12");
    // The window may be deleted by close(). The tree is its child and would go with it, so both
    // are looked at only while the guarded pointer is still set.
    QPointer<frmAsgEingabe> alive(w);
    EXPECT_TRUE(w->close());
    if (alive) {
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_TRUE(w->DcAsgZusatz_BoundText.isEmpty());
        EXPECT_FALSE(w->UpdateModus);
    }
}

// Coming back to the window shows the excavation chosen in the meantime. Id 0 means none was
// chosen and keeps the shown record, and a pending entry is not thrown away for another record.
TEST_P(AsgDb, ActivationFollowsTheExcavationChosenElsewhereButNotWhileAdding)
{
    struct Case
    {
        const char *name;
        bool adding;
        qint32 chosen;
        const char *shown;
    };
    const Case cases[] = {
        {"another excavation chosen", false, 30, "Gamma"},
        {"none chosen", false, 0, "Beta"},
        {"while adding", true, 30, ""},
    };
    three();
    int pressed = -1;
    // The handler refers to a local variable, so the earlier one is kept and put back at the end
    // of the test.
    const auto previous = mHelper::setToolbarButtonHandler([&](int n) { pressed = n; });
    main->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Navigation::setAktAsgID(20);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        QMdiSubWindow *own = main->mdiArea()->activeSubWindow();
        ASSERT_NE(own, nullptr);
        if (c.adding)
            w->btnAdd_Click();
        // A second window has to take the activation first; only then does setting the own window
        // active again count as an activation.
        auto *other = main->mdiArea()->addSubWindow(new QWidget);
        other->show();
        main->mdiArea()->setActiveSubWindow(other);
        Navigation::setAktAsgID(c.chosen);
        // Reset just before the switch, because opening the window has already activated it once
        // and may have set the value.
        pressed = -1;
        main->mdiArea()->setActiveSubWindow(own);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.shown));
        EXPECT_EQ(w->UpdateModus, c.adding);
        // The pending entry is cancelled before the windows are closed, so the next case does not
        // start with it.
        if (w->UpdateModus)
            w->btnAdd_Click();
        closeWindows();
    }
    mHelper::setToolbarButtonHandler(previous);
}

TEST_P(AsgDb, CtrlASelectsTheWholeTextOfTheFocusedBox)
{
    three();
    // The boxes take the focus only while the user may write.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    main->show();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // A box gets the focus only inside the active window, which a headless run does not provide by
    // itself.
    QApplication::setActiveWindow(main);
    struct Case
    {
        const char *box;
        const char *selected;
    };
    const Case cases[] = {{"txtKNr", "K7"}, {"txtAsgTxt", "Beta"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *box = ctl(w, c.box);
        box->setFocus();
        // Taking the focus can select the text on its own; it is deselected so that the selection
        // seen afterwards comes from Ctrl+A.
        box->deselect();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), u(c.selected));
    }
    auto *memo = ctl<QPlainTextEdit>(w, "txtBemerkung");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText(), u("Notiz"));
}

// The street is changed in the table while the window stays open and is not read again, so the tip
// can be right only if it is fetched at the moment the mouse button is released.
TEST_P(AsgDb, StreetCaptionShowsTheStoredStreetOnMouseRelease)
{
    struct Case
    {
        const char *name;
        const char *street; // nullptr: Null
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"a street, left button", "Hauptstraße 1", Qt::LeftButton},
        {"a street, right button", "Am Markt", Qt::RightButton},
        {"no street", nullptr, Qt::LeftButton},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *label = ctl<QLabel>(w, "lblFieldLabel(8)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An old tip is put there first, so the case without a street shows that it is really
        // emptied and not just left alone.
        label->setToolTip(u("alt"));
        if (c.street)
            execRaw(u("UPDATE tbAusgrab SET AsgStr = '%1' WHERE AsgID = 20").arg(u(c.street)));
        else
            execRaw(u("UPDATE tbAusgrab SET AsgStr = NULL WHERE AsgID = 20"));
        QTest::mouseRelease(label, c.button);
        EXPECT_EQ(label->toolTip(), c.street ? u(c.street) : QString());
    }
}

// The menu needs both the right mouse button and mapping to be available; if one is missing,
// nothing may be shown.
TEST_P(AsgDb, RightClickOnTheCoordinateCaptionOffersTheMapOnlyWhenMappingIsAvailable)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *label = ctl<QLabel>(w, "lblFieldLabel(18)");
    struct Case
    {
        const char *name;
        bool map;
        Qt::MouseButton button;
        bool menu;
    };
    const Case cases[] = {
        {"left button", true, Qt::LeftButton, false},
        {"right button without mapping", false, Qt::RightButton, false},
        {"right button with mapping", true, Qt::RightButton, true},
    };
    // The map window is not there yet: the menu's entry is disabled, so no
    // script line can choose it; the menu shown is what is checked.
    dialogs().setUnexpectedCallback([](const QString &) {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1::setMapAvailable(c.map);
        const int from = mark();
        QTest::mouseRelease(label, c.button);
        const auto &t = dialogs().transcript();
        // The transcript grows by one entry for each dialog or menu, so the difference tells
        // whether a menu came up.
        EXPECT_EQ(t.size() - from, c.menu ? 1 : 0);
        // The size is tested again because EXPECT_EQ does not stop the test, and last() must not
        // be called on an empty transcript.
        if (c.menu && t.size() > from) {
            EXPECT_EQ(t.last().value(u("kind")).toString(), u("menu"));
            // The entry is searched as JSON text, so the check does not depend on where in it the
            // menu's items are kept.
            const QString entries = QString::fromUtf8(
                QJsonDocument(t.last()).toJson(QJsonDocument::Compact));
            EXPECT_TRUE(entries.contains(u("mnuPopUpGeheZuKoord_1"))) << entries.toStdString();
            // Both entries exist as actions of the main window and are only shown or hidden: on
            // the excavation's caption the one ending in _1 applies and the one ending in _0 does
            // not.
            auto *point = main->findChild<QAction *>(u("mnuPopUpGeheZuKoord_0"));
            auto *excavation = main->findChild<QAction *>(u("mnuPopUpGeheZuKoord_1"));
            ASSERT_TRUE(point && excavation);
            EXPECT_FALSE(point->isVisible());
            EXPECT_TRUE(excavation->isVisible());
        }
    }
    // Unexpected dialogs are failures again from here on; the silent callback was meant only for
    // the menus above.
    dialogs().setUnexpectedCallback(
        [](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    Module1::setMapAvailable(false);
}

// The guard speaks twice for 4001 characters, once when the text goes over 4000 and once when the
// save cuts it. Exactly 4000 characters pass without a word, and without the guard all 4001 are
// stored.
TEST_P(AsgDb, LongRemarkIsAnnouncedAndCutOnlyWhileTheLengthGuardIsOn)
{
    struct Case
    {
        const char *name;
        bool guard;
        int length;
        int warnings; // while typing
        int stored;
    };
    const Case cases[] = {
        {"guard on, exactly the limit", true, 4000, 0, 4000},
        {"guard on, one more", true, 4001, 1, 4000},
        {"guard off, one more", false, 4001, 0, 4001},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *memo = ctl<QPlainTextEdit>(w, "txtBemerkung");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mHelper::setModOracle(c.guard);
        // Shows the stored remark again before the next text is set. The guard is switched first,
        // so it already holds for this reading.
        w->leseDaten();
        QStringList script;
        for (int i = 0; i < c.warnings; ++i)
            script << u("msgbox: OK");
        dialogs().addScript(script);
        int from = mark();
        // Sets the whole text in one step, so the length is exceeded once and one warning is
        // expected, not one for each character.
        memo->setPlainText(QString(c.length, QLatin1Char('x')));
        QStringList shown = textsSince(from);
        EXPECT_EQ(shown.size(), c.warnings);
        for (const QString &t : shown)
            EXPECT_TRUE(t.startsWith(u("Die Bemerkung ist länger als 4000 Zeichen"))) << t.toStdString();
        // Cutting on save announces itself once more.
        dialogs().addScript(c.stored < c.length ? QStringList{u("msgbox: OK")} : QStringList{});
        w->btnSpeichern_Click();
        EXPECT_EQ(value("AsgBemerkung", 20).size(), c.stored);
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
}

// The scheme is kept as stored, Null as 0; the options show quadrants for 0
// and trenches for anything else.
TEST_P(AsgDb, ReadingKeepsTheStoredSchemeAndShowsTrenchesForAnyValueButZero)
{
    // Two things are checked apart from each other: the value kept for the program and the option
    // shown. For 2 they differ, as the value stays 2 while the option is the trench one, so the
    // option must not be used to work out the stored value.
    const struct
    {
        const char *stored;
        int kept;
        const char *checked;
    } cases[] = {
        {"NULL", 0, "optZeit(0)"},
        {"0", 0, "optZeit(0)"},
        {"1", 1, "optZeit(1)"},
        {"2", 2, "optZeit(1)"},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        execRaw(u("UPDATE tbAusgrab SET AsgZeit = %1 WHERE AsgID = 20").arg(u(c.stored)));
        // 9 is expected by none of the cases, so a value left over from before cannot pass for one
        // that was read.
        Module1::setAsgZeit(9);
        // Goes to the same excavation again, which makes the window read the row just changed.
        w->geheZu(20);
        EXPECT_EQ(Module1::asgZeit(), c.kept);
        EXPECT_TRUE(ctl<QRadioButton>(w, c.checked)->isChecked());
        EXPECT_FALSE(w->contentChanged);
    }
}

// The name box cuts nothing itself: a name longer than 255 characters stays
// whole in the box, and the writer's length check says so and cuts it while
// the length guard is on.
TEST_P(AsgDb, OverlongNameStaysWholeInTheBoxAndTheWriterAnnouncesTheCut)
{
    const struct
    {
        const char *name;
        bool guard;
        int length;
        bool save;
        QStringList messages; // on save
        int stored;
    } cases[] = {
        {"guard on, exactly the limit", true, 255, true, {}, 255},
        {"guard on, pasted over the limit", true, 300, true,
         {u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt.")}, 255},
        // Without the guard the column's own limit decides: not saved here.
        {"guard off, pasted over the limit", false, 300, false, {}, 0},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *name = ctl(w, "txtAsgTxt");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mHelper::setModOracle(c.guard);
        w->leseDaten();
        // The last character is a Z, so a cut can be seen by content and not just by length: of
        // 300 characters the Z is lost, of exactly 255 it is still there.
        const QString pasted = QString(c.length - 1, QLatin1Char('n')) + QLatin1Char('Z');
        name->selectAll();
        // Inserting over the selected text works as a paste does, so a length limit or validator
        // on the box itself would show up here.
        name->insert(pasted);
        EXPECT_EQ(name->text(), pasted);
        // The last case looks only at the box; what the column would do with 300 characters is
        // left out.
        if (!c.save)
            continue;
        // The length message (if any), then the question about the renaming.
        dialogs().addScript(QStringList(c.messages.size() + 1, u("msgbox: OK")));
        const int from = mark();
        w->btnSpeichern_Click();
        const QStringList shown = textsSince(from);
        // Asserted, because the lines below take the last entry and would fail on an empty list.
        // The cut is announced first and the question about the new name comes after it.
        ASSERT_EQ(shown.size(), c.messages.size() + 1);
        EXPECT_EQ(shown.mid(0, c.messages.size()), c.messages);
        EXPECT_TRUE(shown.last().startsWith(u("Sie haben die Bezeichnung geändert.")));
        EXPECT_EQ(value("AsgTxt", 20), pasted.left(c.stored));
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
    mHelper::setModOracle(false);
}

// The window keeps a list of id and name beside the record itself, and a save must bring both to
// the same state. Renaming Beta to Zeta gives the order Alpha, Gamma, Zeta, so the same excavation
// moves from position 2 to 3.
TEST_P(AsgDb, SavingKeepsTheListInStepWithTheRecord)
{
    struct Case
    {
        const char *name;
        const char *newName; // nullptr: the name stays
        long position;
    };
    const Case cases[] = {
        {"name unchanged: same place, new time stamp", nullptr, 2},
        {"renamed: the list is ordered anew", "Zeta", 3},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    const QString today = QDate::currentDate().toString(u("dd-MM-yyyy"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ctl(w, "txtKNr")->setText(u("K8"));
        // With the name unchanged no question is asked, so an answer queued for it would be left
        // over.
        if (c.newName) {
            ctl(w, "txtAsgTxt")->setText(u(c.newName));
            dialogs().addScript({u("msgbox: OK")}); // the change of name is meant
        }
        w->btnSpeichern_Click();
        EXPECT_EQ(w->ID_Rs.absolutePosition(), c.position);
        // The position alone could belong to another record after the new ordering, so the id and
        // the name in the list are compared as well.
        EXPECT_EQ(w->ID_Rs.field(0).toLong(), 20);
        EXPECT_EQ(w->ID_Rs.field(1).toString(), ctl(w, "txtAsgTxt")->text());
        // The stamp shown must be the one of this save; the stored rows started with a date in
        // 2024.
        EXPECT_TRUE(Navigation::statusText(3).contains(today)) << Navigation::statusText(3).toStdString();
        EXPECT_EQ(Navigation::statusText(2),
                  u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: %1").arg(c.position));
        EXPECT_FALSE(w->contentChanged);
    }
}

// While the name is being typed, Enter confirms the new excavation through the default button.
// Once the name box is left, Enter in another box must no longer store a record that is only half
// filled in.
TEST_P(AsgDb, LeavingTheNameBoxEndsEnterConfirmingTheNewExcavation)
{
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    main->show();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    auto *ok = ctl<QPushButton>(w, "btnAktualisieren");
    EXPECT_TRUE(ok->isDefault()) << "the protocol makes OK the default of a new excavation";
    QLineEdit *name = ctl(w, "txtAsgTxt");
    name->setFocus();
    name->setText(u("Grabung am Hang"));
    EXPECT_EQ(name->toolTip(), u("Grabung am Hang")) << "the box shows its whole text as a tip";
    ctl(w, "txtKNr")->setFocus();
    // The event is sent by hand, so the check does not depend on the focus really moving between
    // windows in a headless run.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name, &out);
    EXPECT_FALSE(ok->isDefault());
    QTest::keyClick(ctl(w, "txtKNr"), Qt::Key_Return);
    EXPECT_TRUE(w->UpdateModus) << "Enter in another box stores nothing";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), 0);
}

// Windows such as the trench window show data of the current excavation. As soon as a command
// replaces it they would show the old one, so they are closed, even after a declined delete, which
// ends on the same excavation.
TEST_P(AsgDb, CommandsThatReplaceTheExcavationCloseItsOtherRecordWindows)
{
    struct Case
    {
        const char *name;
        const char *button;
        QStringList answers;
    };
    const QList<Case> cases = {
        {"next", "btnVor", {}},
        {"first", "btnAnfang", {}},
        {"a declined delete", "btnDelete", {u("msgbox: Nein")}},
        {"a new excavation confirmed", "btnAktualisieren", {}},
    };
    three();
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    // Gives excavation 20 a trench, so that the window opened below has a record to show.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (1, '1', 20)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Navigation::setAktAsgID(20);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        // OK does something only for a pending excavation, so this case has to start an entry and
        // give it a name first.
        if (QByteArray(c.button) == "btnAktualisieren") {
            w->btnAdd_Click();
            ctl(w, "txtAsgTxt")->setText(u("Delta %1").arg(c.name));
        }
        QPointer<QWidget> trench = Navigation::LoadNewDoc(27);
        ASSERT_FALSE(trench.isNull());
        // Makes sure that the second window is really there; otherwise the check for a single
        // window at the end would prove nothing.
        ASSERT_EQ(main->mdiArea()->subWindowList().size(), 2);
        dialogs().addScript(c.answers);
        ctl<QPushButton>(w, c.button)->click();
        // Lets closings that were only queued take effect before the windows are counted.
        QCoreApplication::processEvents();
        QStringList open;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            if (sub->isVisible() || !sub->isHidden())
                open << sub->widget()->objectName();
        EXPECT_EQ(open, QStringList{u("frmAsgEingabe")});
        closeWindows();
    }
}

SEDIMO_DB_BACKENDS(AsgDb);

} // namespace
