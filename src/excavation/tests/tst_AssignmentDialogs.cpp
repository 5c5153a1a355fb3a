// The three link dialogs (feature to trench, feature to area or profile,
// complex to trench) opened through the window opener on both database
// kinds: their modes, OK, Cancel, Delete, the duplicate refusals, the choice
// lists, captions, keys and the write right; and the upgrade that adds the
// unique link keys.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmSchnittZuordnung.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "testsupport/StandInMain.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The feature window as the dialogs see it: they rebuild its position tree.
class FeatureWindowProbe : public QWidget
{
    Q_OBJECT
public:
    // The probe answers to the object name frmBfn and offers fillMainTV through Qt's meta-object
    // system, so it can be found and called by name without this type being known to the caller.
    FeatureWindowProbe() { setObjectName(QStringLiteral("frmBfn")); }
    Q_INVOKABLE void fillMainTV() { ++rebuilds; }
    // Starts at zero for each new probe, so a test that wants a count per dialog has to open a
    // fresh probe per dialog.
    int rebuilds = 0;
};

namespace {

// Row 103 of SetUp, trench number '3' of excavation 40. Tests pass the ID but pick the list entry
// by its number, so 103 goes with the text "3".
constexpr qint32 Trench3 = 103;
constexpr qint32 OtherTrench = 201; // excavation 41

// The child widgets of one dialog, looked up by object name. They belong to the dialog, so a copy
// is of use only inside the handler that received it, and a widget that was not found stays null.
struct Controls
{
    QComboBox *list = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *add = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *del = nullptr;
};

// The list name is a parameter because the area dialog calls its list CBFlaecheZO, while both the
// trench and the complex dialog use CBSchnittZO. Mind the two ways out: while a link is being
// added, btnAdd carries the caption "Cancel" and abandons it, and btnCancel is visible only when
// an existing link is shown.
Controls controlsOf(QDialog *d, const char *listName)
{
    Controls c;
    c.list = d->findChild<QComboBox *>(QLatin1String(listName));
    c.ok = d->findChild<QPushButton *>(u("btnAktualisieren"));
    c.add = d->findChild<QPushButton *>(u("btnAdd"));
    c.cancel = d->findChild<QPushButton *>(u("btnCancel"));
    c.del = d->findChild<QPushButton *>(u("btnDelete"));
    return c;
}

// MatchFixedString alone ignores case, so the second flag is needed to tell "A1" from "a1". A
// missing text gives -1, and setting that as the current index clears the choice instead of
// failing. An empty text finds an entry whose own text is empty.
int indexOfText(QComboBox *list, const char *text)
{
    return list->findText(u(text), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

// Common ground of the tests: user 1 with rights, excavations 40 and 41, one feature in each and
// four trenches. Tests add their own links, areas and complexes, set the navigation context, and
// then drive a dialog through open().
class AssignmentDialogs : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the statements below would run without a usable database. TearDown still runs
        // afterwards, with main and feature null.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces whatever rights exist, so that the outcome depends on these two rows alone. The
        // test for the missing write right deletes them again.
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1), "
                  "(1, 5, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        Navigation::setAktAsgID(40);
        // Feature 501 lies in the other excavation. Its links make a link table non-empty without
        // giving feature 500 any link, which the mode tests need to keep apart.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40), "
                  "(501, '13', 41)"));
        // The rows go in as 1, 3, 2 so that a list in insertion order would differ from one
        // ordered by the sort columns. Trench 201 belongs to excavation 41 and must not turn up in
        // the list for feature 500.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
                  "VALUES (101, '1', 40, 1, ' ', 0), (103, '3', 40, 3, ' ', 0), "
                  "(102, '2', 40, 2, ' ', 0), (201, '9', 41, 9, ' ', 0)"));
        main = StandInMain::open();
        Excavation::registerWindows();
    }
    void TearDown() override
    {
        // The QPointer is null when no probe was opened or when a test has already deleted it, and
        // deleting null does nothing, so this holds for every test.
        delete feature.data();
        StandInMain::close(main);
        // The navigation values, the extended mode and the protocol kind are process-wide. Left as
        // they are, they would leak into the next test, which may run on the other database kind.
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        FullSchemaDbTest::TearDown();
    }

    // Stores a link directly, past the dialogs, so it leaves no audit row and rebuilds no tree.
    // The GUID is built from the two IDs: link(500, 103) stores 'g500-103'.
    void link(qint32 bfn, qint32 schnitt)
    {
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID) VALUES (%1, %2, "
                  "'g%1-%2')")
                    .arg(bfn)
                    .arg(schnitt));
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // Has to run before the dialog opens, since the dialog rebuilds the tree of a window that is
    // already there. Assigning a new probe does not delete the former one, so loops delete theirs
    // at the end of each round.
    void openFeatureWindow()
    {
        feature = new FeatureWindowProbe;
        feature->show();
    }
    // Tests that look at tbStratDelProt need both settings, with the protocol kind matching the
    // database the test runs on. TearDown takes them back.
    void deletionLogOn()
    {
        Module1::setIsExtendedMode(true);
        mDBHelper::setDeleteProtocolKind(kind());
    }
    // Opens a document through the opener; the handler plays the user.
    void open(qint16 doc, const char *dialogName, const std::function<void(QDialog *)> &handler)
    {
        // Without this flag a dialog that never opened would let a test pass, because the
        // expectations inside the handler would simply not run.
        bool ran = false;
        // The lambda captures locals by reference, so it is meant to run only within this call,
        // while LoadNewDoc is showing the dialog.
        dialogs().setDialogHandler(QLatin1String(dialogName), [&](QDialog *d) {
            ran = true;
            handler(d);
        });
        // The context (setGotoSub for documents 30 and 38, setGotoFlaecheZuordnung for 31) must be
        // set before this call. The handler has to leave the dialog closed.
        Navigation::LoadNewDoc(doc);
        // Objects released with deleteLater wait for an event loop that a test does not return to.
        // Delivering those events here destroys the old dialog before a loop opens the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran) << dialogName << " was not shown";
    }
    // With no box shown yet this gives an empty object, whose values read as empty strings, so a
    // comparison fails cleanly instead of reading past an empty list.
    QJsonObject lastBox() const
    {
        return dialogs().transcript().isEmpty() ? QJsonObject() : dialogs().transcript().last();
    }
    // Joins the row into one string so that a test can compare it whole, for example
    // "tbFlaechenZuordnung|500|302|gf302|-|-|0". In SQL a NULL operand makes the whole
    // concatenation NULL, hence the COALESCE around the GUID. There is no WHERE clause, so the
    // table should hold a single row when this is called.
    QString deletionLogRow()
    {
        return scalarRaw(u("SELECT ProtTable || '|' || BFN1ID || '|' || BFN2ID || '|' || "
                           "COALESCE(mGUID, '') || '|' || BFN1NAME || '|' || BFN2NAME || '|' || "
                           "BEZUGID FROM tbStratDelProt"))
            .toString();
    }

    // Guarded pointers: they turn null when the window is destroyed elsewhere, so TearDown never
    // touches a dead window.
    QPointer<QMainWindow> main;
    QPointer<FeatureWindowProbe> feature;
    // Read when the fixture is constructed, which is before SetUp and before deletionLogOn can
    // change it. The test framework builds a new fixture for each test, so this is the value
    // TearDown has to restore.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};

// --- feature to trench -------------------------------------------------------

TEST_P(AssignmentDialogs, TrenchLinkRefusesDuplicateThenStoresNewChoice)
{
    // Trenches 1 and 3 are linked already, which makes "3" the duplicate and leaves "2" as the
    // only free choice.
    link(Feature, Trench1);
    link(Feature, Trench3);
    openFeatureWindow();
    // A zero as second argument asks for a new link. An existing link is asked for by passing its
    // ID there.
    Navigation::setGotoSub(Feature, 0, 0);
    // Answers the one box this test expects. The second OK succeeds and shows none.
    script({"msgbox: 1"});
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Schnitt Zuordnung  zu Befund Nr : 12"));
        Controls c = controlsOf(d, "CBSchnittZO");
        // An ASSERT inside a handler returns from the handler only. The test body after open()
        // still runs.
        ASSERT_NE(c.list, nullptr);
        // The feature's own excavation's trenches in their sort order.
        QStringList texts;
        for (int i = 0; i < c.list->count(); ++i)
            texts << c.list->itemText(i);
        EXPECT_EQ(texts, (QStringList{u("1"), u("2"), u("3")}));
        c.list->setCurrentIndex(indexOfText(c.list, "3"));
        c.ok->click();
        EXPECT_EQ(lastBox().value(u("text")).toString(),
                  u("Sie versuchen einen Datensatz einzugeben, der schon existiert. "));
        EXPECT_EQ(lastBox().value(u("title")).toString(), u("Achtung"));
        ASSERT_TRUE(d->isVisible()) << "a refused duplicate keeps the dialog adding";
        EXPECT_TRUE(c.ok->isVisible());
        EXPECT_EQ(c.add->text(), u("Cancel"));
        c.list->setCurrentIndex(indexOfText(c.list, "2"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    // The two links stored at the start plus the new one. The refused attempt added nothing.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500")), 3);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500 AND "
                      "SchnittID = 102")),
              1);
    // The audit row keeps the feature ID and the trench ID, so the choice "2" appears as 102 and
    // not as its number.
    EXPECT_EQ(scalarRaw(u("SELECT ID || '|' || Bezeichnung || '|' || Vorgang FROM tbProtokoll "
                          "WHERE ProtTable = 'tbSchnittZuordnung'"))
                  .toString(),
              u("500|102|angelegt"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    // One rebuild for the stored link, none for the refused one.
    EXPECT_EQ(feature->rebuilds, 1);
    // The dialog gives a new link its own GUID. No link() call made this row, so the value can
    // only come from the save.
    EXPECT_FALSE(scalarRaw(u("SELECT mGUID FROM tbSchnittZuordnung WHERE SchnittID = 102"))
                         .toString()
                         .isEmpty());
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
}

// A link and its "angelegt" audit row are one transaction: a refused audit
// row stores no link, the dialog stays adding with its choice after one
// error message, and the next OK stores the link once with its audit row.
TEST_P(AssignmentDialogs, ALinkWhoseAuditRowIsRefusedIsNotStoredAndStaysPending)
{
    // One link exists beforehand, so the count has to stay at 1 after the refused save and not
    // merely be low.
    link(Feature, Trench1);
    openFeatureWindow();
    Navigation::setGotoSub(Feature, 0, 0);
    // Only the audit insert is made to fail. The link insert itself would succeed, so the count of
    // 1 checked later proves that the link was taken back along with its audit row.
    refuseInserts("tbProtokoll");
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBSchnittZO");
        ASSERT_NE(c.list, nullptr);
        c.list->setCurrentIndex(indexOfText(c.list, "2"));
        // Taken right before the click, so that the size check below counts the messages of this
        // one save and not those of opening the dialog.
        const int before = int(dialogs().transcript().size());
        script({"error: 2"});
        c.ok->click();
        EXPECT_EQ(dialogs().transcript().size(), before + 1) << "one error message";
        EXPECT_EQ(lastBox().value(u("kind")).toString(), u("error"));
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(c.add->text(), u("Cancel")) << "the link is still being added";
        EXPECT_EQ(c.list->currentText(), u("2"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500")), 1);
        // The same dialog saves again without a new choice: the entry "2" and the adding mode have
        // survived the failure.
        allowInserts("tbProtokoll");
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500 AND "
                      "SchnittID = 102")),
              1);
    EXPECT_EQ(scalarRaw(u("SELECT ID || '|' || Bezeichnung || '|' || Vorgang FROM tbProtokoll"))
                  .toString(),
              u("500|102|angelegt"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    // The failed save must not rebuild the tree, so the single rebuild belongs to the second OK.
    EXPECT_EQ(feature->rebuilds, 1);
}

// A dialog whose duplicate check is passed while another user stores the
// same link before the save.
class RacedTrenchLink : public frmSchnittZuordnung
{
public:
    // Runs between the duplicate check and the save. It may be empty, and assigning nullptr
    // switches it off.
    std::function<void()> between;

protected:
    // The base check runs first and its answer is returned unchanged, so the row that between()
    // stores goes unnoticed here and the save itself runs into it.
    bool checkDoubleData() override
    {
        const bool duplicate = frmSchnittZuordnung::checkDoubleData();
        if (between)
            between();
        return duplicate;
    }
};

TEST_P(AssignmentDialogs, LinkStoredByAnotherUserBeforeTheSaveIsRefusedAsDuplicate)
{
    link(Feature, Trench1);
    // Registers the name again after SetUp, so the opener now builds the subclass with the hook in
    // place of the plain dialog.
    Navigation::registerWindow(u("frmSchnittZuordnung"), [this](qint16) -> QWidget * {
        auto *d = new RacedTrenchLink;
        d->between = [this] {
            // A separate connection, opened and closed within the hook, plays the other user. Its
            // row is stored independently of anything the dialog does on its own connection.
            Connection other(params());
            other.open();
            other.executeRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES "
                               "(500, 102)"));
            other.close();
        };
        return d;
    });
    Navigation::setGotoSub(Feature, 0, 0);
    script({"msgbox: 1"});
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBSchnittZO");
        c.list->setCurrentIndex(indexOfText(c.list, "2"));
        c.ok->click();
        // The save fails on the unique key, but the user sees the same text as when the duplicate
        // check itself finds the row. The dialog also stays in adding mode just the same.
        EXPECT_EQ(lastBox().value(u("text")).toString(),
                  u("Sie versuchen einen Datensatz einzugeben, der schon existiert. "));
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(c.add->text(), u("Cancel"));
        // Clears the hook before leaving, since running it again would try to insert the same pair
        // a second time and meet the unique key.
        static_cast<RacedTrenchLink *>(d)->between = nullptr;
        c.add->click();
    });
    // The one remaining row is the other user's. The dialog's own attempt left neither a link nor
    // an audit row.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE SchnittID = 102")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    for (const QJsonObject &e : dialogs().transcript())
        EXPECT_NE(e.value(u("kind")).toString(), u("error")) << "no error dialog";
}

// One starting position for a dialog and the mode expected from it. The flags decide which rows
// are stored before opening, and isNew decides whether the navigation context names a link or
// passes zero.
struct ModeCase
{
    const char *name;
    qint16 doc;
    bool tableEmpty;   // no link row at all in the dialog's link table
    bool contextLinks; // the context record (feature, trench) has links
    bool isNew;        // the opener asks for a new link
    // A feature ID for documents 30 and 31, a trench ID for 38. Zero stands for no context record.
    qint32 contextID;
    // The expected UpdateModus, from which the state of the list and of each button is derived
    // below.
    bool adding;
};

// Asking for a new link starts adding, and so does an empty link table, but for features never
// without a feature ID. The dialogs differ when a link is asked for and only other records have
// links: the trench dialog stays in show mode, while the complex dialog starts adding as soon as
// its own trench has none.
TEST_P(AssignmentDialogs, ModeFollowsLinkTableContextRowsAndNewFlag)
{
    const ModeCase cases[] = {
        {"trench: empty table adds even when a link is asked for", 30, true, false, false,
         Feature, true},
        {"trench: new link asked", 30, false, true, true, Feature, true},
        {"trench: feature without links, new", 30, false, false, true, Feature, true},
        {"trench: feature without links, link asked", 30, false, false, false, Feature, false},
        {"trench: existing link shown", 30, false, true, false, Feature, false},
        {"trench: no feature id never adds", 30, false, true, true, 0, false},
        {"area: empty table adds", 31, true, false, false, Feature, true},
        {"area: new link asked", 31, false, true, true, Feature, true},
        {"area: existing link shown", 31, false, true, false, Feature, false},
        {"area: no feature id never adds", 31, false, true, true, 0, false},
        {"complex: trench without links adds even when a link is asked for", 38, false, false,
         false, Trench1, true},
        {"complex: new link asked", 38, false, true, true, Trench1, true},
        {"complex: existing link shown", 38, false, true, false, Trench1, false},
    };
    // One profile (302, kind 2) and one area (311, kind 1), both in trench 101. The links of
    // feature 500 use the profile and those of feature 501 the area.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(302, 'P2', 2, 101), (311, 'Pl 1', 1, 101)"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES "
              "(7, 'K7', 40), (8, 'K8', 40)"));
    for (const ModeCase &mc : cases) {
        SCOPED_TRACE(mc.name);
        // All three link tables are emptied for every case, so no case inherits rows from the one
        // before.
        for (const char *table : {"tbSchnittZuordnung", "tbFlaechenZuordnung", "tbSchnittKomplexZO"})
            execRaw(u("DELETE FROM ") + u(table));
        const char *dialog = mc.doc == 30   ? "frmSchnittZuordnung"
                             : mc.doc == 31 ? "frmFlaecheZuordnung"
                                            : "frmSchnittKompZu";
        const char *listName = mc.doc == 31 ? "CBFlaecheZO" : "CBSchnittZO";
        const char *shownText = mc.doc == 30 ? "3" : mc.doc == 31 ? "P2" : "K7";
        // Rows of other records only: feature 501, and trench 103 for the complexes. They fill the
        // tables while feature 500 and trench 101 still have no link.
        if (!mc.tableEmpty) {
            link(501, OtherTrench);
            execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 311)"));
            execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (103, 8)"));
        }
        if (mc.contextLinks) {
            link(Feature, Trench3);
            execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (500, 302)"));
            execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 7)"));
        }
        // The ID of the linked record that the context rows below the dialog point to, matching
        // shownText: 103 is "3", 302 is "P2" and 7 is "K7".
        const qint32 shown = mc.doc == 30 ? Trench3 : mc.doc == 31 ? 302 : 7;
        // Both contexts are set for every case, although each dialog takes its values from only
        // one of them. This keeps the loop free of branches and leaves no value from the previous
        // case.
        Navigation::setGotoSub(mc.contextID, mc.isNew ? 0 : shown, 0);
        Navigation::setGotoFlaecheZuordnung(mc.contextID, Trench1, mc.isNew ? 0 : shown,
                                            mc.isNew);
        open(mc.doc, dialog, [&](QDialog *d) {
            // UpdateModus belongs to the common base class AssignmentDialog, so one cast serves
            // all three dialogs.
            auto *form = dynamic_cast<AssignmentDialog *>(d);
            ASSERT_NE(form, nullptr);
            Controls c = controlsOf(d, listName);
            EXPECT_EQ(form->UpdateModus, mc.adding);
            EXPECT_EQ(c.list->isEnabled(), mc.adding);
            EXPECT_EQ(c.ok->isVisible(), mc.adding);
            EXPECT_EQ(c.add->isVisible(), mc.adding);
            EXPECT_EQ(c.cancel->isVisible(), !mc.adding);
            EXPECT_EQ(c.del->isEnabled(), !mc.adding);
            // The buttons for moving between records stay hidden in both modes.
            for (const char *nav : {"btnAnfang", "btnZurueck", "btnVor", "btnEnde"})
                EXPECT_FALSE(d->findChild<QPushButton *>(QLatin1String(nav))->isVisible());
            if (mc.doc == 31) {
                for (const char *opt : {"optArt(0)", "optArt(1)"})
                    EXPECT_EQ(d->findChild<QRadioButton *>(QLatin1String(opt))->isEnabled(),
                              mc.adding);
            }
            // The text is compared only where the requested link exists and the context record is
            // known. In the other show cases there is no matching row to display.
            if (!mc.adding && mc.contextLinks && mc.contextID != 0) {
                EXPECT_EQ(c.list->currentText(), u(shownText));
            }
            if (mc.adding) {
                // A new link starts without a choice, so pressing OK at once cannot store the
                // first entry by accident.
                EXPECT_EQ(c.list->currentIndex(), -1);
                EXPECT_EQ(c.add->text(), u("Cancel"));
                // Escape never abandons a new link.
                QTest::keyClick(d, Qt::Key_Escape);
                ASSERT_TRUE(d->isVisible());
                c.add->click();
            } else {
                c.cancel->click();
            }
            EXPECT_FALSE(d->isVisible());
        });
    }
    // Opening, showing and abandoning links must leave no trace in the audit table.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// With no choice made, OK shows a hint that has two answers: the first returns to the dialog and
// the second closes it. The opening line of the hint differs per dialog, the closing line is the
// same.
TEST_P(AssignmentDialogs, OkWithoutChoiceKeepsDialogOnOkAndClosesOnCancel)
{
    struct Case
    {
        qint16 doc;
        const char *dialog;
        const char *list;
        const char *firstLine;
    };
    const Case cases[] = {
        {30, "frmSchnittZuordnung", "CBSchnittZO", "Bitte eine(n) Schnitt wählen."},
        {31, "frmFlaecheZuordnung", "CBFlaecheZO", "Sie müssen etwas auswählen."},
        {38, "frmSchnittKompZu", "CBSchnittZO", "Sie haben keine(n) Komplex gewählt."},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.dialog);
        // The complex dialog hangs on a trench, the other two on a feature.
        Navigation::setGotoSub(tc.doc == 38 ? Trench1 : Feature, 0, 0);
        Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 0, true);
        // One answer for each of the two clicks on OK below, used in this order.
        script({"msgbox: 1", "msgbox: 2"});
        open(tc.doc, tc.dialog, [&](QDialog *d) {
            expectCaptionsFit(d);
            Controls c = controlsOf(d, tc.list);
            c.ok->click();
            const QString text = lastBox().value(u("text")).toString();
            // The line break is part of the check, so the dialog's own sentence has to stand alone
            // on the first line.
            EXPECT_TRUE(text.startsWith(u(tc.firstLine) + u("\r\n"))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(u("Drücken Sie Abbrechen, um das Fenster zu schliessen.")));
            EXPECT_EQ(lastBox().value(u("title")).toString(), u("Hinweis"));
            ASSERT_TRUE(d->isVisible()) << "OK returns to the dialog";
            c.ok->click();
            EXPECT_FALSE(d->isVisible()) << "Cancel closes it";
        });
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(AssignmentDialogs, CancelOfNewTrenchLinkStoresNothingAndRebuildsNothing)
{
    // Covers both positions of feature 500: without any link, and with one to trench 1. The link
    // of feature 501 keeps the table non-empty in both rounds.
    for (bool otherLinks : {false, true}) {
        SCOPED_TRACE(otherLinks ? "with other links" : "first link");
        execRaw(u("DELETE FROM tbSchnittZuordnung"));
        link(501, OtherTrench);
        if (otherLinks)
            link(Feature, Trench1);
        openFeatureWindow();
        Navigation::setGotoSub(Feature, 0, 0);
        open(30, "frmSchnittZuordnung", [&](QDialog *d) {
            Controls c = controlsOf(d, "CBSchnittZO");
            // A choice is made before leaving, so the test shows that a chosen entry is dropped
            // too and not just an empty form.
            c.list->setCurrentIndex(indexOfText(c.list, "2"));
            c.add->click();
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500")),
                  otherLinks ? 1 : 0);
        EXPECT_EQ(feature->rebuilds, 0);
        // The next round opens a new probe, whose counter starts at zero. The QPointer becomes
        // null here, so TearDown does not delete it twice.
        delete feature.data();
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// Answering No keeps the link but still closes the dialog. The two feature dialogs rebuild the
// feature tree even so; the complex dialog does not touch it.
TEST_P(AssignmentDialogs, DeleteAnsweredNoKeepsLinkClosesAndRebuildsOnlyFeatureTree)
{
    struct Case
    {
        qint16 doc;
        const char *dialog;
        const char *list;
        bool rebuilds;
    };
    const Case cases[] = {
        {30, "frmSchnittZuordnung", "CBSchnittZO", true},
        {31, "frmFlaecheZuordnung", "CBFlaecheZO", true},
        {38, "frmSchnittKompZu", "CBSchnittZO", false},
    };
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(302, 'P2', 2, 101)"));
    link(Feature, Trench1);
    link(Feature, Trench3);
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID) VALUES (500, 302, 'a')"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 7)"));
    // The log is switched on so that an empty tbStratDelProt at the end is due to the answer and
    // not to logging being off.
    deletionLogOn();
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.dialog);
        openFeatureWindow();
        // The second argument names the shown link: complex 7 for the complex dialog, trench 103
        // otherwise. Document 31 takes its link, 302, from the call below.
        Navigation::setGotoSub(tc.doc == 38 ? Trench1 : Feature, tc.doc == 38 ? 7 : Trench3, 0);
        Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 302, false);
        script({"msgbox: Nein"});
        open(tc.doc, tc.dialog, [&](QDialog *d) {
            controlsOf(d, tc.list).del->click();
            EXPECT_EQ(lastBox().value(u("title")).toString(),
                      u("Bitte Löschoperation bestätigen!"));
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(feature->rebuilds, tc.rebuilds ? 1 : 0);
        delete feature.data();
    }
    // Both links of feature 500 survive, the shown one and the other.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500")), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// Answering Yes has to remove the link, write one deletion log row and one 'gelöscht' audit row,
// and close the dialog.
TEST_P(AssignmentDialogs, DeleteYesWritesAuditAndDeletionLogPerDialog)
{
    struct Case
    {
        qint16 doc;
        const char *dialog;
        const char *list;
        const char *table;
        const char *question;
        // Expected deletionLogRow() text: table, context ID, linked ID, GUID, two names and
        // BEZUGID. Only the area dialog passes on the GUID. The trench link has 'g500-103' and the
        // complex link has one as well, yet their log rows leave that place empty.
        const char *logRow;
        bool rebuilds;
    };
    const Case cases[] = {
        {30, "frmSchnittZuordnung", "CBSchnittZO", "tbSchnittZuordnung",
         "Möchten Sie diesen Bezug löschen?", "tbSchnittZuordnung|500|103||-|-|0", true},
        {31, "frmFlaecheZuordnung", "CBFlaecheZO", "tbFlaechenZuordnung",
         "Möchten Sie diesen Bezug löschen?", "tbFlaechenZuordnung|500|302|gf302|-|-|0", true},
        {38, "frmSchnittKompZu", "CBSchnittZO", "tbSchnittKomplexZO",
         "Möchten Sie den Bezug zu diesem/dieser Komplex löschen?",
         "tbSchnittKomplexZO|101|7||-|-|0", false},
    };
    // Profile 301 is not linked. It gives the trench a second profile beside the linked one.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(301, 'P1', 2, 101), (302, 'P2', 2, 101)"));
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES "
              "(7, 'K7', 40)"));
    // The only link of each context record: the protocol closes the dialog.
    link(Feature, Trench3);
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID) VALUES (500, 302, "
              "'gf302')"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID, mGUID) VALUES (101, 7, "
              "'{00000000-0000-0000-0000-000000000007}')"));
    deletionLogOn();
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.dialog);
        // deletionLogRow() reads without a filter, so a row left by the previous dialog could be
        // taken for this one's.
        execRaw(u("DELETE FROM tbStratDelProt"));
        execRaw(u("DELETE FROM tbProtokoll"));
        openFeatureWindow();
        Navigation::setGotoSub(tc.doc == 38 ? Trench1 : Feature, tc.doc == 38 ? 7 : Trench3, 0);
        Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 302, false);
        script({"msgbox: Ja"});
        open(tc.doc, tc.dialog, [&](QDialog *d) {
            expectCaptionsFit(d);
            Controls c = controlsOf(d, tc.list);
            ASSERT_TRUE(c.del->isEnabled());
            c.del->click();
            EXPECT_EQ(lastBox().value(u("text")).toString(), u(tc.question));
            EXPECT_FALSE(d->isVisible());
        });
        // The link was the only row of its table, so the whole table has to be empty afterwards.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM ") + u(tc.table)), 0);
        EXPECT_EQ(deletionLogRow(), u(tc.logRow));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                          "ProtTable = '")
                        + u(tc.table) + u("'")),
                  1);
        EXPECT_EQ(feature->rebuilds, tc.rebuilds ? 1 : 0);
        delete feature.data();
    }
}

// --- feature to area or profile --------------------------------------------

TEST_P(AssignmentDialogs, AreaLinkKindsListTrenchProfilesAndShowLinkedKind)
{
    // Kind 1 is an area, kind 2 a profile. 'P10' is stored before 'P2' and also precedes it as
    // text, so only the sort columns (2 before 10) give the expected order. Profile 399 belongs to
    // trench 103 and must be left out.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1, "
              "Sort2, Sort3) VALUES (311, 'Pl 1', 1, 101, 1, ' ', 0), "
              "(302, 'P10', 2, 101, 10, ' ', 0), (301, 'P2', 2, 101, 2, ' ', 0), "
              "(399, 'P1', 2, 103, 1, ' ', 0)"));
    // Profile 301 is already linked, yet it stays in the list for a new link. Choosing it would be
    // refused only on saving.
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID) VALUES (500, 301, 'a')"));
    Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 0, true);
    open(31, "frmFlaecheZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBFlaecheZO");
        auto *area = d->findChild<QRadioButton *>(u("optArt(0)"));
        auto *profile = d->findChild<QRadioButton *>(u("optArt(1)"));
        ASSERT_TRUE(area && profile);
        EXPECT_TRUE(area->isChecked());
        EXPECT_EQ(area->text(), u("Fläche"));
        EXPECT_EQ(c.list->count(), 1);
        // Picks the one area first, so that the -1 checked after the switch shows a choice being
        // dropped and not one that was never made.
        c.list->setCurrentIndex(0);
        profile->click();
        QStringList texts;
        for (int i = 0; i < c.list->count(); ++i)
            texts << c.list->itemText(i);
        EXPECT_EQ(texts, (QStringList{u("P2"), u("P10")}));
        EXPECT_EQ(c.list->currentIndex(), -1) << "switching the kind drops the choice";
        c.add->click();
    });
    // The shown link selects its kind, read-only.
    Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 301, false);
    open(31, "frmFlaecheZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBFlaecheZO");
        EXPECT_TRUE(d->findChild<QRadioButton *>(u("optArt(1)"))->isChecked());
        EXPECT_FALSE(d->findChild<QRadioButton *>(u("optArt(0)"))->isEnabled());
        EXPECT_FALSE(d->findChild<QRadioButton *>(u("optArt(1)"))->isEnabled());
        EXPECT_FALSE(c.list->isEnabled());
        EXPECT_EQ(c.list->currentText(), u("P2"));
        EXPECT_EQ(d->windowTitle(), u("Fläche-/Profilzuordnung  zu Befund Nr : 12"));
        // Unlike a new link, which ignores Escape, a shown link has nothing to lose and may be
        // closed with it.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Escape closes a shown link";
    });
}

TEST_P(AssignmentDialogs, AreaLinkStoresChoiceAndRefusesSameAreaTwice)
{
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(311, 'Pl 1', 1, 101)"));
    openFeatureWindow();
    // The first round stores the link, the second meets it as a duplicate. Both use one probe, so
    // its counter covers the two rounds together.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "second");
        Navigation::setGotoFlaecheZuordnung(Feature, Trench1, 0, true);
        // Only the second round shows a box. It is answered with 2 here and with 1 in the trench
        // test, and the dialog stays open either way.
        if (round == 1)
            script({"msgbox: 2"});
        open(31, "frmFlaecheZuordnung", [&](QDialog *d) {
            Controls c = controlsOf(d, "CBFlaecheZO");
            // Index 0 is area 311: the dialog starts with the area kind, and this is the only area
            // of the trench.
            c.list->setCurrentIndex(0);
            c.ok->click();
            if (round == 1) {
                EXPECT_EQ(lastBox().value(u("title")).toString(), u("Achtung"));
                ASSERT_TRUE(d->isVisible());
                c.add->click();
            }
            EXPECT_FALSE(d->isVisible());
        });
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE BfnID = 500 AND "
                      "FlaecheID = 311")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbFlaechenZuordnung' "
                      "AND ID = 500 AND Bezeichnung = '311' AND Vorgang = 'angelegt'")),
              1);
    // One rebuild over both rounds, from the first. The refusal and the cancel add none.
    EXPECT_EQ(feature->rebuilds, 1);
}

// --- complex to trench -------------------------------------------------------

TEST_P(AssignmentDialogs, ComplexLinkListsTrenchExcavationComplexesAndIgnoresEscape)
{
    // K7 belongs to the current excavation 40 and would appear if the list went by that. B1 and B2
    // belong to 41, the excavation of the trench.
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1) VALUES "
              "(7, 'K7', 40, 7), (8, 'B1', 41, 1), (9, 'B2', 41, 2)"));
    // The current excavation is 40; the trench belongs to 41.
    Navigation::setGotoSub(OtherTrench, 0, 0);
    open(38, "frmSchnittKompZu", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBSchnittZO");
        QStringList texts;
        for (int i = 0; i < c.list->count(); ++i)
            texts << c.list->itemText(i);
        EXPECT_EQ(texts, (QStringList{u("B1"), u("B2")}));
        EXPECT_EQ(d->windowTitle(), u("Komplex Zuordnung  zu Schnitt: 9"));
        QTest::keyClick(d, Qt::Key_Escape);
        ASSERT_TRUE(d->isVisible()) << "Escape closes nothing here";
        // Takes the second entry, so that storing the first one or the list position instead of
        // the ID would show up: "B2" is at index 1 and has ID 9.
        c.list->setCurrentIndex(indexOfText(c.list, "B2"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO WHERE SchnittID = 201 AND "
                      "KomplexID = 9")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbSchnittKomplexZO' "
                      "AND ID = 201 AND Bezeichnung = '9' AND Vorgang = 'angelegt'")),
              1);
}

TEST_P(AssignmentDialogs, CaptionsAndLabelsOfMissingRecords)
{
    // No feature or trench has ID 999. The dialogs must still open, and their captions fall back
    // to a fixed text: "0" for the feature number, a blank for the trench number.
    Navigation::setGotoSub(999, 0, 0);
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Schnitt Zuordnung  zu Befund Nr : 0"));
        // Without a feature row there is no excavation to take trenches from, so the list stays
        // empty even though excavation 40 is current.
        EXPECT_EQ(d->findChild<QComboBox *>(u("CBSchnittZO"))->count(), 0);
        // The link table is empty, so the dialog opens in adding mode and btnAdd is the way out.
        controlsOf(d, "CBSchnittZO").add->click();
    });
    Navigation::setGotoFlaecheZuordnung(Feature, 999, 0, true);
    open(31, "frmFlaecheZuordnung", [&](QDialog *d) {
        EXPECT_EQ(d->findChild<QLabel *>(u("LabelSchnitt"))->text(), u("Schnitt  "));
        controlsOf(d, "CBFlaecheZO").add->click();
    });
    Navigation::setGotoSub(999, 0, 0);
    open(38, "frmSchnittKompZu", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Komplex Zuordnung  zu Schnitt:  "));
        controlsOf(d, "CBSchnittZO").add->click();
    });
}

TEST_P(AssignmentDialogs, WithoutWriteRightOkAndDeleteStayDisabled)
{
    // Takes away the rights granted in SetUp before any dialog is opened.
    execRaw(u("DELETE FROM tbUserRights"));
    link(Feature, Trench1);
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(302, 'P2', 2, 101)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (500, 302)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 7)"));
    struct Case
    {
        qint16 doc;
        const char *dialog;
        qint32 context;
        qint32 shown;
    };
    // Each dialog is opened once for a new link (shown is 0) and once for an existing one, because
    // OK matters in the first mode and Delete in the second.
    const Case cases[] = {
        {30, "frmSchnittZuordnung", Feature, 0},
        {30, "frmSchnittZuordnung", Feature, Trench1},
        {31, "frmFlaecheZuordnung", Feature, 0},
        {31, "frmFlaecheZuordnung", Feature, 302},
        {38, "frmSchnittKompZu", Trench1, 0},
        {38, "frmSchnittKompZu", Trench1, 7},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(std::string(tc.dialog) + (tc.shown ? " shown" : " new"));
        Navigation::setGotoSub(tc.context, tc.shown, 0);
        Navigation::setGotoFlaecheZuordnung(tc.context, Trench1, tc.shown, tc.shown == 0);
        open(tc.doc, tc.dialog, [&](QDialog *d) {
            Controls c = controlsOf(d, tc.doc == 31 ? "CBFlaecheZO" : "CBSchnittZO");
            EXPECT_FALSE(c.ok->isEnabled());
            EXPECT_FALSE(c.del->isEnabled());
            // click() on a disabled button does nothing, so no question box appears and none is
            // scripted. The counts at the end confirm that no link was removed.
            c.del->click();
            // Leaving must remain possible without the right, through whichever button the mode
            // shows.
            if (tc.shown)
                c.cancel->click();
            else
                c.add->click();
            EXPECT_FALSE(d->isVisible());
        });
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittKomplexZO")), 1);
}

// --- type-ahead ----------------------------------------------------------------

TEST_P(AssignmentDialogs, TypeAheadCompletesSwallowsAndEnterReachesOk)
{
    // A list made for typing: an empty number first, then 'A1' and 'a2', which differ in the case
    // of their first letter, then 'B7'.
    execRaw(u("DELETE FROM tbSchnitt"));
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
              "VALUES (111, '', 40, 0, ' ', 0), (112, 'A1', 40, 1, 'A', 1), "
              "(113, 'a2', 40, 1, 'a', 2), (114, 'B7', 40, 2, 'B', 7)"));
    Navigation::setGotoSub(Feature, 0, 0);
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBSchnittZO");
        QLineEdit *edit = c.list->lineEdit();
        ASSERT_NE(edit, nullptr);
        c.list->setFocus();
        // QTest sends a lower-case "a" for this key. The match ignores case, the first entry in
        // list order wins, and the field takes over that entry's spelling: "A1", not "a2". The
        // completed "1" is selected so that the next character replaces it.
        QTest::keyClick(edit, Qt::Key_A);
        EXPECT_EQ(edit->text(), u("A1"));
        EXPECT_EQ(edit->selectedText(), u("1"));
        // An "x" would replace the selected "1" and give "Ax", which begins no entry, so the field
        // keeps its text.
        QTest::keyClick(edit, Qt::Key_X);
        EXPECT_EQ(edit->text(), u("A1")) << "a character that begins no entry is swallowed";
        // Removes the selected rest and does not complete again. Otherwise the user could never
        // shorten the text.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), u("A"));
        // The field holds only "A" at this point. Enter has to settle it to the first match, A1
        // with ID 112, and then trigger OK in the same key press.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "Enter chose A1 and reached OK";
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 500 AND "
                      "SchnittID = 112")),
              1);
    // The trench without a number can be chosen too.
    Navigation::setGotoSub(Feature, 0, 0);
    open(30, "frmSchnittZuordnung", [&](QDialog *d) {
        Controls c = controlsOf(d, "CBSchnittZO");
        // Looks for the entry with empty text. It sorts first, at index 0, which is a real choice
        // and must not be mistaken for -1, no choice at all.
        c.list->setCurrentIndex(indexOfText(c.list, ""));
        ASSERT_EQ(c.list->currentIndex(), 0);
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE SchnittID = 111")), 1);
}

// --- the unique link keys --------------------------------------------------

TEST_P(AssignmentDialogs, NewDatabaseRefusesSecondIdenticalLink)
{
    // Each string holds the table with its column list, so it can be put straight into an INSERT
    // statement.
    for (const char *table : {"tbSchnittZuordnung (BfnID, SchnittID)",
                              "tbFlaechenZuordnung (BfnID, FlaecheID)"}) {
        SCOPED_TRACE(table);
        execRaw(u("INSERT INTO ") + u(table) + u(" VALUES (1, 2)"));
        // Uses the connection directly, so that the exception reaches the check. The first insert
        // goes through the helper because it has to succeed.
        EXPECT_THROW(conn().executeRaw(u("INSERT INTO ") + u(table) + u(" VALUES (1, 2)")),
                     SedimoError);
    }
}

TEST_P(AssignmentDialogs, UpgradeAddsLinkKeysOnlyWithoutDuplicateRows)
{
    // An older database: the plain indexes, and duplicate area links.
    const QString schnittIdx = u("\"tbSchnittZuordnung$tbSchnittZuordnung_BfnID_SchnittID\"");
    const QString flaecheIdx = u("\"tbFlaechenZuordnung$tbFlaechenZuordnung_BfnID_FlaecheID\"");
    // Replaces a unique index with a plain one of the same name, which lets identical rows in.
    const auto plain = [&](const QString &name, const char *table, const char *cols) {
        // The name contains a "$" and is quoted, which makes its case significant on PostgreSQL.
        // That database folds unquoted names to lower case, so the lower-case form is needed
        // there.
        const QString n = isPostgres() ? name.toLower() : name;
        execRaw(u("DROP INDEX ") + n);
        execRaw(u("CREATE INDEX ") + n + u(" ON ") + u(table) + u(" (") + u(cols) + u(")"));
    };
    plain(schnittIdx, "tbSchnittZuordnung", "BfnID, SchnittID");
    plain(flaecheIdx, "tbFlaechenZuordnung", "BfnID, FlaecheID");
    // The two rows share the feature but not the trench. The key covers the pair, so they are no
    // duplicates and this table can take it.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, 2), (1, 3)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (1, 2), (1, 2)"));

    // The result names the tables that could not take the key because of duplicate rows. One such
    // table must not keep the other from getting its key.
    EXPECT_EQ(Module1::checkZuordnungKeys(), QStringList{u("tbFlaechenZuordnung")});
    EXPECT_THROW(conn().executeRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES "
                                     "(1, 2)")),
                 SedimoError);
    // Without the key a further identical row is accepted, so the older data stays usable. The
    // refusal to add the key changed nothing in the table.
    EXPECT_NO_THROW(conn().executeRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) "
                                        "VALUES (1, 2)")));
    QFile log(dataPath(u("Sedimo.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is written in Windows-1252.
    const QByteArray text = log.readAll();
    // The byte \xfc is "ü" in that encoding. The escape ends at the "p", which is no hex digit.
    // The 1 stems from the two identical rows present during the check, as the third was inserted
    // only afterwards.
    EXPECT_TRUE(text.contains("tbFlaechenZuordnung: 1 Verkn\xfcpfungen sind mehrfach vorhanden"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("tbSchnittZuordnung")) << "that table took its key";
    // Once the duplicates are gone, the next start adds the key.
    execRaw(u("DELETE FROM tbFlaechenZuordnung"));
    // A second call stands for the next start. It has to turn the plain index, still there under
    // its name, into the key, as the refused insert below shows.
    EXPECT_TRUE(Module1::checkZuordnungKeys().isEmpty());
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (1, 2)"));
    EXPECT_THROW(conn().executeRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES "
                                     "(1, 2)")),
                 SedimoError);
}

// Instantiates the suite for the database kinds. Tests written with TEST_P do not run without an
// instantiation.
SEDIMO_DB_BACKENDS(AssignmentDialogs);

} // namespace

#include "tst_AssignmentDialogs.moc"
