// The dialogs that tie a feature to a building phase or a feature complex,
// opened through the window opener on both database kinds: modes, the
// offered lists per variant, OK, the duplicate refusal, Delete with its logs,
// and a link asked for that the feature does not hold.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/FeatureGroupLinks.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "testsupport/StandInMain.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {

// Document numbers handed to Navigation::LoadNewDoc. The tests also compare a dialog's doc with
// PhaseDoc to pick ids that fit its link table, so a third dialog would fall into the complex
// branch of those choices.
constexpr qint16 ComplexDoc = 14;
constexpr qint16 PhaseDoc = 15;
constexpr qint32 OtherFeature = 501; // feature "13" of excavation 41

// What differs between the two link dialogs, so that one test body can run on both. The strings go
// into SQL and widget lookups as they stand and must match the schema and the object names
// exactly.
struct Dialog
{
    qint16 doc;
    const char *name;
    // Object name of the combo box with the offered phases or complexes. open() looks it up and
    // passes null to the handler if no such widget exists.
    const char *list;
    const char *table;
    // Column of the link table that holds the chosen phase or complex, beside the feature in
    // BfnID.
    const char *choiceColumn;
};

const Dialog kPhase{PhaseDoc, "frmBaubezug", "CBBfnBauID", "tbBfnBauBezug", "BauPhaseID"};
const Dialog kComplex{ComplexDoc, "frmBfnKompZu", "CBBfnKompID", "tbBfnKomplexZuordnung",
                      "BfnKomplexID"};

// Keeps list order and duplicates, so comparing against the result checks sorting and repeated
// rows as well as content.
QStringList texts(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Fixture with two excavations: 40 with feature 500 and 41 with feature 501. A test first sets the
// navigation hand-over, queues the answers to expected messages with script(), then calls open(),
// whose handler plays the user. The database is checked after open() has returned.
class PhaseComplexLinks : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this
        // override has to stop by itself before it runs any SQL.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        Navigation::setAktAsgID(40);
        // Feature 500 has number 12, which the dialogs show in title and label. Feature 501 lets a
        // test give links to somebody else.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40), "
                  "(501, '13', 41)"));
        // Phases and complexes of both excavations, entered out of sort order,
        // and the new database's placeholder complex 0 moved to excavation 40.
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
                  "Sort3) VALUES (3, 'Spät', 40, 3, ' ', 0), (1, 'Früh', 40, 1, ' ', 0), "
                  "(2, 'Mitte', 40, 2, ' ', 0), (9, 'Fremd', 41, 0, ' ', 0)"));
        // The entries of excavation 41 have Sort1 0, lower than those of excavation 40, so one
        // that slipped through the excavation filter would sort to the front of the list.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
                  "Sort2, Sort3) VALUES (8, 'K8', 40, 2, ' ', 0), "
                  "(7, 'K7', 40, 1, ' ', 0), (19, 'B19', 41, 0, ' ', 0)"));
        // Once the placeholder belongs to excavation 40, a filter by excavation alone would let it
        // through. The expected list K7, K8 therefore shows that id 0 itself is left out.
        execRaw(u("UPDATE tbBfnKomplex SET BfnKomplexAsg = 40 WHERE BfnKomplexID = 0"));
        main = StandInMain::open();
        Excavation::registerWindows();
    }
    // User, excavation, hand-over, variant and deletion-log kind are global state that outlives
    // the test. Each is put back here, as a leftover would change how the next test's dialog
    // opens.
    void TearDown() override
    {
        StandInMain::close(main);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        FullSchemaDbTest::TearDown();
    }

    // Writes a link row straight into the table, past the dialog. An empty guid is stored as NULL,
    // not as an empty string.
    void link(const Dialog &d, qint32 bfn, qint32 id, const QString &guid = QString())
    {
        // Each arg call fills the lowest markers still open, so the calls must follow the order of
        // the columns. For kPhase, feature 500, phase 2 and no guid this gives INSERT INTO
        // tbBfnBauBezug (BfnID, BauPhaseID, mGUID) VALUES (500, 2, NULL).
        execRaw(u("INSERT INTO %1 (BfnID, %2, mGUID) VALUES (%3, %4, %5)")
                    .arg(u(d.table), u(d.choiceColumn))
                    .arg(bfn)
                    .arg(id)
                    .arg(guid.isEmpty() ? u("NULL") : u("'") + guid + u("'")));
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // Counts rows, not distinct choices, so a link stored twice shows up as 2.
    int links(const Dialog &d, qint32 bfn)
    {
        return count(u("SELECT COUNT(*) FROM %1 WHERE BfnID = %2").arg(u(d.table)).arg(bfn));
    }
    // Opens the dialog the way the program does, through its document number, and lets handler act
    // on it. The hand-over and the scripted answers must be in place before the call, because
    // messages can already come up during opening.
    void open(const Dialog &dlg, const std::function<void(QDialog *, QComboBox *)> &handler)
    {
        // Set by the dialog handler. Without this flag a dialog that never appeared would leave
        // the checks in handler unexecuted and the test would still pass.
        bool ran = false;
        dialogs().setDialogHandler(QLatin1String(dlg.name), [&](QDialog *d) {
            ran = true;
            handler(d, d->findChild<QComboBox *>(QLatin1String(dlg.list)));
        });
        Navigation::LoadNewDoc(dlg.doc);
        // Deletes at once the objects marked with deleteLater, which otherwise wait for an event
        // loop, so that nothing of this dialog lasts into the next open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran) << dlg.name << " was not shown";
    }
    static QPushButton *button(QDialog *d, const char *name)
    {
        return d->findChild<QPushButton *>(QLatin1String(name));
    }
    // The texts of the messages shown since the transcript held `from` entries.
    QStringList boxTexts(int from) const
    {
        QStringList out;
        const QList<QJsonObject> &all = dialogs().transcript();
        for (int i = from; i < all.size(); ++i) {
            if (all.at(i).value(u("kind")).toString() == u("msgbox"))
                out << all.at(i).value(u("text")).toString();
        }
        return out;
    }
    // Returns the newest transcript entry whatever its kind, so call it directly after the click
    // that raised the message. With an empty transcript it returns an empty object, whose text
    // compares as an empty string.
    QJsonObject lastBox() const
    {
        return dialogs().transcript().isEmpty() ? QJsonObject() : dialogs().transcript().last();
    }

    QPointer<QMainWindow> main;
    // Read when the fixture is constructed, before the test body can change it. TearDown restores
    // it, and the delete test uses it for the cases without a deletion log.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};

// Enters the same link twice. The first OK stores phase 2, the second meets the existing row and
// is refused. One link row and one audit row at the end show that the refused pass left nothing in
// either table.
TEST_P(PhaseComplexLinks, NewPhaseLinkIsStoredOnceAndSecondIdenticalLinkRefused)
{
    // Another excavation is current: the feature's own phases are offered.
    Navigation::setAktAsgID(41);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Sub id 0 asks for a new link. The hand-over is set again in each pass because opening
        // uses it up: the test ends by checking that gotoID is empty and gotoNew is false.
        Navigation::setGotoSub(Feature, 0, 0);
        if (attempt == 1)
            script({"msgbox: 1"});
        open(kPhase, [&](QDialog *d, QComboBox *list) {
            // ASSERT macros return from the handler lambda only. The test itself runs on after
            // open().
            ASSERT_NE(list, nullptr);
            expectCaptionsFit(d);
            EXPECT_EQ(d->windowTitle(), u("Phase Zuordnung  zu Befund Nr : 12"));
            EXPECT_EQ(d->findChild<QLabel *>(u("LblBfnNr"))->text(), u("12"));
            // Inserted as Spät, Früh, Mitte but expected by Sort1 1, 2, 3. 'Fremd' stays out
            // although its excavation 41 is the current one.
            EXPECT_EQ(texts(list), (QStringList{u("Früh"), u("Mitte"), u("Spät")}));
            EXPECT_EQ(list->currentIndex(), -1);
            list->setCurrentIndex(list->findText(u("Mitte")));
            button(d, "btnAktualisieren")->click();
            if (attempt == 0) {
                EXPECT_FALSE(d->isVisible());
                return;
            }
            EXPECT_EQ(lastBox().value(u("text")).toString(),
                      u("Sie versuchen einen Datensatz einzugeben, der schon existiert. "));
            EXPECT_EQ(lastBox().value(u("title")).toString(), u("Achtung"));
            ASSERT_TRUE(d->isVisible()) << "a refused duplicate keeps the dialog adding";
            // While a new link is pending btnAdd serves as Cancel. The click below ends the
            // adding, so the dialog does not stay up after the refusal.
            EXPECT_EQ(button(d, "btnAdd")->text(), u("Cancel"));
            button(d, "btnAdd")->click();
        });
    }
    EXPECT_EQ(links(kPhase, Feature), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBfnBauBezug WHERE BauPhaseID = 2")), 1);
    // The audit row holds the feature in ID and the chosen phase's id in Bezeichnung, hence 500|2
    // for feature 500 and phase 2.
    EXPECT_EQ(scalarRaw(u("SELECT ID || '|' || Bezeichnung || '|' || Vorgang FROM tbProtokoll "
                          "WHERE ProtTable = 'tbBfnBauBezug'"))
                  .toString(),
              u("500|2|angelegt"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    EXPECT_FALSE(Navigation::gotoNew());
}

// A state of the link table, a request, and the mode the dialog must come up in. Among these cases
// it shows a link only if the feature holds the one asked for and no new one is wanted; otherwise
// it adds.
struct LinkModeCase
{
    const char *name;
    bool otherFeatureLinked; // some other feature holds links
    bool ownLink;            // the feature holds the link asked for
    bool isNew;
    bool adding;
};

TEST_P(PhaseComplexLinks, ModeFollowsTheFeaturesOwnLinksAndNewFlag)
{
    const LinkModeCase cases[] = {
        {"empty table adds even when a link is asked for", false, false, false, true},
        {"feature without links adds though others have links", true, false, false, true},
        {"new link asked", true, true, true, true},
        {"existing link shown", true, true, false, false},
    };
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES "
              "(29, 'B29', 41)"));
    for (const Dialog &dlg : {kPhase, kComplex}) {
        for (const LinkModeCase &mc : cases) {
            SCOPED_TRACE(std::string(dlg.name) + ": " + mc.name);
            // Each case starts from an empty link table, since the rows of the case before would
            // change the mode.
            execRaw(u("DELETE FROM ") + u(dlg.table));
            const qint32 linked = dlg.doc == PhaseDoc ? 3 : 8;
            if (mc.otherFeatureLinked)
                link(dlg, OtherFeature, dlg.doc == PhaseDoc ? 9 : 29);
            if (mc.ownLink)
                link(dlg, Feature, linked);
            // The first two cases ask for phase 3 or complex 8 although the feature has no link at
            // all, and the dialog is expected to add. The last case asks for the same id, which
            // the feature then holds.
            Navigation::setGotoSub(Feature, mc.isNew ? 0 : linked, 0);
            // Closing with a new link pending raises a question, and Nein drops the link. A link
            // that is only shown closes without one, so no answer is queued for it.
            if (mc.adding)
                script({"msgbox: Nein"});
            open(dlg, [&](QDialog *d, QComboBox *list) {
                auto *form = dynamic_cast<AssignmentDialog *>(d);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->UpdateModus, mc.adding);
                EXPECT_EQ(list->isEnabled(), mc.adding);
                EXPECT_EQ(button(d, "btnAktualisieren")->isVisible(), mc.adding);
                EXPECT_EQ(button(d, "btnAdd")->isVisible(), mc.adding);
                EXPECT_EQ(button(d, "btnCancel")->isVisible(), !mc.adding);
                EXPECT_EQ(button(d, "btnDelete")->isEnabled(), !mc.adding);
                for (const char *step : {"btnAnfang", "btnZurueck", "btnVor", "btnEnde"})
                    EXPECT_FALSE(button(d, step)->isVisible()) << step;
                // The list entries carry the phase or complex id as item data, so the shown link
                // is checked by id and not by its text.
                if (!mc.adding)
                    EXPECT_EQ(list->currentData().toInt(), linked);
                else
                    EXPECT_EQ(list->currentIndex(), -1);
                d->close();
            });
            EXPECT_EQ(links(dlg, Feature), mc.ownLink ? 1 : 0);
        }
    }
}

// Unlike a feature without links, this one has a link, just not the one asked for. The dialog must
// then report and close instead of switching to adding, which is why each pass first gives the
// feature a link of its own.
TEST_P(PhaseComplexLinks, LinkAskedForThatTheFeatureLacksIsReportedAndClosed)
{
    for (const Dialog &dlg : {kPhase, kComplex}) {
        SCOPED_TRACE(dlg.name);
        const qint32 own = dlg.doc == PhaseDoc ? 1 : 7;
        const qint32 notLinked = dlg.doc == PhaseDoc ? 2 : 8;
        link(dlg, Feature, own);
        // Another feature holds the link asked for; the feature does not.
        link(dlg, OtherFeature, notLinked);
        Navigation::setGotoSub(Feature, notLinked, 0);
        // The transcript still holds the messages of the pass before, so boxTexts starts from this
        // position.
        const int before = dialogs().transcript().size();
        script({"msgbox: OK"});
        bool stillOpen = true;
        // The message is answered while the dialog is being opened, so the handler already finds
        // it closed.
        open(dlg, [&](QDialog *d, QComboBox *) { stillOpen = d->isVisible(); });
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(boxTexts(before), QStringList{u("Leider nichts gefunden!")});
        EXPECT_EQ(links(dlg, Feature), 1);
        EXPECT_EQ(links(dlg, OtherFeature), 1);
    }
}

// Each case gives the feature two links and deletes the one shown. One row must be left after Ja
// and two after Nein, and the count by choice column tells whether the right one went.
TEST_P(PhaseComplexLinks, DeleteAsksWritesAuditAndDeletionLogOnlyWhenConfirmed)
{
    struct Case
    {
        const Dialog *dlg;
        const char *answer;
        bool deletionLog;
        const char *question;
        const char *logRow; // empty: no deletion-log row
    };
    const char *guid = "{00000000-0000-0000-0000-000000000042}";
    const Case cases[] = {
        {&kPhase, "Ja", true, "Möchten Sie den Bezug zu der Phase löschen? ",
         "tbBfnBauBezug|500|2|{00000000-0000-0000-0000-000000000042}|-|-|0"},
        {&kPhase, "Ja", false, "Möchten Sie den Bezug zu der Phase löschen? ", ""},
        {&kPhase, "Nein", true, "Möchten Sie den Bezug zu der Phase löschen? ", ""},
        {&kComplex, "Ja", true, "Möchten Sie den Bezug zu diesem/dieser Komplex löschen?",
         "tbBfnKomplexZuordnung|500|8|{00000000-0000-0000-0000-000000000042}|-|-|0"},
        {&kComplex, "Nein", false, "Möchten Sie den Bezug zu diesem/dieser Komplex löschen?", ""},
    };
    // The deletion log belongs to the extended variant, where a feature's
    // complexes come through its trench.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (101, '1', 40)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (500, 101)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 7), (101, 8)"));
    for (const Case &tc : cases) {
        SCOPED_TRACE(std::string(tc.dlg->name) + " " + tc.answer +
                     (tc.deletionLog ? " with deletion log" : ""));
        const Dialog &dlg = *tc.dlg;
        execRaw(u("DELETE FROM ") + u(dlg.table));
        execRaw(u("DELETE FROM tbStratDelProt"));
        execRaw(u("DELETE FROM tbProtokoll"));
        const qint32 shown = dlg.doc == PhaseDoc ? 2 : 8;
        link(dlg, Feature, dlg.doc == PhaseDoc ? 1 : 7);
        // Only the link to be deleted carries a guid, so the guid in the log row tells which of
        // the two was logged.
        link(dlg, Feature, shown, u(guid));
        Module1::setIsExtendedMode(tc.deletionLog);
        // Variant and log kind are switched together. kind() is the database kind the test runs
        // on; the other cases go back to the kind found at the start.
        mDBHelper::setDeleteProtocolKind(tc.deletionLog ? kind() : m_protocolKind);
        Navigation::setGotoSub(Feature, shown, 0);
        const bool yes = QByteArray(tc.answer) == "Ja";
        script({yes ? "msgbox: Ja" : "msgbox: Nein"});
        open(dlg, [&](QDialog *d, QComboBox *) {
            ASSERT_TRUE(button(d, "btnDelete")->isEnabled());
            button(d, "btnDelete")->click();
            EXPECT_EQ(lastBox().value(u("text")).toString(), u(tc.question));
            EXPECT_FALSE(d->isVisible()) << "the dialog closes whatever the answer";
        });
        EXPECT_EQ(links(dlg, Feature), yes ? 1 : 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                            .arg(u(dlg.table), u(dlg.choiceColumn))
                            .arg(shown)),
                  yes ? 0 : 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                          "ProtTable = '") +
                        u(dlg.table) + u("'")),
                  yes ? 1 : 0);
        // Joins the log row into one string, so that one comparison covers it. In SQL a NULL
        // operand makes the whole concatenation NULL, so COALESCE keeps a missing guid from
        // looking like a missing row. With no row the result is an empty string, which is what the
        // empty logRow expects.
        const QString logRow =
            scalarRaw(u("SELECT ProtTable || '|' || BFN1ID || '|' || BFN2ID || '|' || "
                        "COALESCE(mGUID, '') || '|' || BFN1NAME || '|' || BFN2NAME || '|' || "
                        "BEZUGID FROM tbStratDelProt"))
                .toString();
        EXPECT_EQ(logRow, u(tc.logRow));
    }
}

TEST_P(PhaseComplexLinks, OkWithoutChoiceRetriesOnOkAndDropsOnCancel)
{
    struct Case
    {
        const Dialog *dlg;
        const char *text;
    };
    const Case cases[] = {
        {&kPhase, "Bitte erst eine Phase wählen.\r\nDrücken Sie OK, um es zu wiederholen.\r\n"
                  "Drücken Sie Abbrechen, um das Fenster zu schliessen."},
        {&kComplex, "Sie haben keine(n) Komplex gewählt.\r\nDrücken Sie OK, um einen zu "
                    "wählen.\r\nDrücken Sie Abbrechen, um das Fenster zu schliessen."},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.dlg->name);
        Navigation::setGotoSub(Feature, 0, 0);
        // One answer for each of the two clicks, used in this order: the first message is answered
        // with OK, the second with Abbrechen.
        script({"msgbox: OK", "msgbox: Abbrechen"});
        open(*tc.dlg, [&](QDialog *d, QComboBox *) {
            button(d, "btnAktualisieren")->click();
            EXPECT_EQ(lastBox().value(u("text")).toString(), u(tc.text));
            EXPECT_EQ(lastBox().value(u("title")).toString(), u("Hinweis"));
            EXPECT_TRUE(d->isVisible()) << "OK in the message returns to the dialog";
            button(d, "btnAktualisieren")->click();
            EXPECT_FALSE(d->isVisible()) << "Cancel in the message closes it";
        });
        EXPECT_EQ(links(*tc.dlg, Feature), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    }
}

TEST_P(PhaseComplexLinks, ComplexListFollowsVariantAndNeverOffersPlaceholder)
{
    // Trenches of the feature and the complexes assigned to them; K8 sits on
    // both of the feature's trenches, B19 on a trench the feature is not in.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (101, '1', 40), "
              "(102, '2', 40), (201, '9', 41)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (500, 101), (500, 102)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 8), "
              "(102, 8), (101, 0), (201, 19)"));
    struct Case
    {
        const char *name;
        bool extended;
        qint32 current;
        QStringList offered;
    };
    // In the extended variant the list has one entry per trench assignment. Trench 101 brings K8
    // and the placeholder, 102 brings K8 again. The placeholder is dropped, K7 is on no trench and
    // B19 only on 201, which leaves K8 twice. The normal variant goes by the feature's excavation,
    // so the current one makes no difference.
    const Case cases[] = {
        {"normal, own excavation current", false, 40, {u("K7"), u("K8")}},
        {"normal, other excavation current", false, 41, {u("K7"), u("K8")}},
        {"normal, no excavation current", false, 0, {u("K7"), u("K8")}},
        {"extended, through the trenches", true, 41, {u("K8"), u("K8")}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        Module1::setIsExtendedMode(tc.extended);
        Navigation::setAktAsgID(tc.current);
        Navigation::setGotoSub(Feature, 0, 0);
        open(kComplex, [&](QDialog *d, QComboBox *list) {
            EXPECT_EQ(d->windowTitle(), u("Komplex Zuordnung  zu Befund Nr : 12"));
            EXPECT_EQ(texts(list), tc.offered);
            // Cancel drops the pending link without a question, so no answer is scripted, unlike
            // closing the dialog in the mode test.
            button(d, "btnAdd")->click();
        });
    }
}

// K8 is offered once for each trench, so entries 0 and 1 stand for the same link from feature 500
// to complex 8. Choosing one after the other must store it once and then be refused.
TEST_P(PhaseComplexLinks, ComplexOnTwoTrenchesStoresOneLinkAndRefusesTheSecond)
{
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (101, '1', 40), "
              "(102, '2', 40)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (500, 101), (500, 102)"));
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (101, 8), (102, 8)"));
    Module1::setIsExtendedMode(true);
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Navigation::setGotoSub(Feature, 0, 0);
        if (entry == 1)
            script({"msgbox: 1"});
        open(kComplex, [&](QDialog *d, QComboBox *list) {
            // Chosen by position because both entries have the same text, and findText would
            // return the first one in both passes.
            list->setCurrentIndex(entry);
            button(d, "btnAktualisieren")->click();
            if (entry == 0) {
                EXPECT_FALSE(d->isVisible());
                return;
            }
            EXPECT_EQ(lastBox().value(u("text")).toString(),
                      u("Sie versuchen einen Datensatz einzugeben, der schon existiert. "));
            ASSERT_TRUE(d->isVisible());
            button(d, "btnAdd")->click();
        });
    }
    EXPECT_EQ(links(kComplex, Feature), 1);
    EXPECT_EQ(scalarRaw(u("SELECT ID || '|' || Bezeichnung || '|' || Vorgang FROM tbProtokoll"))
                  .toString(),
              u("500|8|angelegt"));
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable FROM tbProtokoll")).toString(),
              u("tbBfnKomplexZuordnung"));
}

// No row in tbSchnittZuordnung puts the feature on a trench here, so the extended list has nothing
// to offer.
TEST_P(PhaseComplexLinks, ExtendedComplexDialogWithoutTrenchReportsAndCloses)
{
    Module1::setIsExtendedMode(true);
    // The pending new row is asked about first: No drops it and the dialog
    // closes; Yes keeps it open with the empty list, whose OK can only end
    // in the missing-choice message.
    for (const char *answer : {"Nein", "Ja"}) {
        SCOPED_TRACE(answer);
        Navigation::setGotoSub(Feature, 0, 0);
        const int before = dialogs().transcript().size();
        const bool keep = QByteArray(answer) == "Ja";
        // The first OK answers the report about the missing links, then Ja keeps the pending row.
        // Abbrechen is for the missing-choice message that the click on btnAktualisieren raises in
        // the handler.
        if (keep)
            script({"msgbox: OK", "msgbox: Ja", "msgbox: Abbrechen"});
        else
            script({"msgbox: OK", "msgbox: Nein"});
        // The trailing underscore keeps the flag from hiding the fixture's open(), which is called
        // next.
        bool open_ = true;
        open(kComplex, [&](QDialog *d, QComboBox *list) {
            open_ = d->isVisible();
            EXPECT_EQ(list->count(), 0);
            if (open_) {
                button(d, "btnAktualisieren")->click();
                EXPECT_FALSE(d->isVisible());
            }
        });
        // Has to be an ASSERT, as first() must not be called on an empty list.
        ASSERT_FALSE(boxTexts(before).isEmpty());
        EXPECT_EQ(boxTexts(before).first(),
                  u("Es wurden Verküpfungen gelöscht. Stellen Sie diese erst wieder her."));
        EXPECT_EQ(open_, keep);
        EXPECT_EQ(links(kComplex, Feature), 0);
    }
}

// Put into a WHERE clause as it stands, the text would match every row through OR 1=1. The empty
// list and the unchanged link count show that it is taken as no feature at all.
TEST_P(PhaseComplexLinks, NonNumericFeatureHandOverNeverReachesTheStatements)
{
    link(kPhase, Feature, 1);
    // A hand-over value that is no whole number names no feature.
    Navigation::setGotoID(u("500 OR 1=1"));
    // Feature 500 does hold link 1, so if the leading 500 were read as the feature, that link
    // would be found and its phases offered.
    Navigation::setGotoSubID(1);
    Navigation::setGotoNew(false);
    open(kPhase, [&](QDialog *d, QComboBox *list) {
        EXPECT_EQ(list->count(), 0) << "no excavation's phases are offered";
        button(d, "btnAdd")->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(links(kPhase, Feature), 1);
}

// Instantiates the parameterised tests for the database kinds. Without an instantiation GoogleTest
// runs none of the TEST_P bodies above.
SEDIMO_DB_BACKENDS(PhaseComplexLinks);

} // namespace
