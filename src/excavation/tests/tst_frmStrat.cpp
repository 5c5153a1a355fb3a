// The relation window (document 13) opened through the window opener on both
// database kinds: its two modes, saving with the counter-relation, the
// refusals, cancelling, and deleting with the counter-relation question, the
// confirmation and the deletion log.
#include "StratFixture.h"

#include "excavation/ExcavationWindows.h"
#include "excavation/mStrat.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/CutOff.h"
#include "testsupport/StandInMain.h"

#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

using namespace StratIds;

namespace {

// Borrowed pointers to the children the tests drive. The dialog owns them, so a Controls value is
// good only inside the handler that received the dialog; open() flushes deferred deletions before
// it returns.
struct Controls
{
    DataCombo *kind = nullptr;
    DataCombo *related = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *add = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *del = nullptr;
    QLabel *number = nullptr;
};

// Finds each control by object name and type at any depth below the dialog. A name that is absent,
// or belongs to another widget type, leaves the pointer null, so a renamed control shows up as a
// null pointer here and not as a build error.
Controls controlsOf(QDialog *d)
{
    Controls c;
    c.kind = d->findChild<DataCombo *>(u("DCBezugArt"));
    c.related = d->findChild<DataCombo *>(u("DCBfnBezug"));
    c.ok = d->findChild<QPushButton *>(u("btnAktualisieren"));
    c.add = d->findChild<QPushButton *>(u("btnAdd"));
    c.cancel = d->findChild<QPushButton *>(u("btnCancel"));
    c.del = d->findChild<QPushButton *>(u("btnDelete"));
    c.number = d->findChild<QLabel *>(u("lblBfnNr"));
    return c;
}

// Copies the texts in list order, so comparing the result checks the sort order as well as the
// content. A blank placeholder appears as an empty string.
QStringList entries(DataCombo *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace

// Shared setup for the relation tests. A test stores rows with relate(), queues message box
// answers with script(), then calls open(), whose handler works on the dialog while it is showing.
// Afterwards the test reads the tables and the dialog transcript.
class RelationWindow : public StratDbTest
{
protected:
    // The base SetUp can skip or fail, but that returns only from the base function. The check
    // below stops this override from going on without a usable database.
    void SetUp() override
    {
        StratDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        main = StandInMain::open();
        Excavation::registerWindows();
    }
    // Puts back process-wide settings that later tests would otherwise inherit. The main window is
    // closed and the opener reset before the base class takes down its own part.
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp; main is then still null.
        StandInMain::close(main);
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        Navigation::resetOpenerForTests();
        StratDbTest::TearDown();
    }

    // Opens the window as the feature window does; the handler plays the user.
    void open(qint32 feature, qint32 relation, const std::function<void(QDialog *)> &handler)
    {
        // These values tell the window which feature and which relation to show. Relation 0 stands
        // for a new one.
        Navigation::setGotoSub(feature, relation, 0);
        bool ran = false;
        // The lambda captures ran and handler by reference, so the dialog has to run before open()
        // returns. That holds because LoadNewDoc below shows it within the call.
        dialogs().setDialogHandler(u("frmStrat"), [&](QDialog *d) {
            ran = true;
            handler(d);
        });
        Navigation::LoadNewDoc(13);
        // Objects released with deleteLater normally wait for the event loop. Sending the deferred
        // deletions by hand destroys the closed dialog now, so a second open() in the same test
        // does not meet the first one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran) << "the relation window was not shown";
    }
    // The last message box shown.
    QJsonObject lastBox() const
    {
        const QList<QJsonObject> &all = dialogs().transcript();
        // Walks backwards and skips transcript entries of other kinds, such as dialogs and errors.
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->value(u("kind")).toString() == u("msgbox"))
                return *it;
        // Without any box the empty object yields empty strings, so a comparison with an expected
        // text fails cleanly.
        return QJsonObject();
    }
    // The boxes shown since the transcript held from entries.
    QStringList boxTexts(int from) const
    {
        QStringList out;
        const QList<QJsonObject> &all = dialogs().transcript();
        // from is the transcript size taken before the action; earlier boxes of the same test are
        // left out. Each entry reads "title | text".
        for (int i = from; i < all.size(); ++i)
            if (all[i].value(u("kind")).toString() == u("msgbox"))
                out << all[i].value(u("title")).toString() + u(" | ") +
                           all[i].value(u("text")).toString();
        return out;
    }

    // A QPointer turns null by itself if the window is destroyed elsewhere before TearDown.
    QPointer<QMainWindow> main;
    // Read when the fixture object is constructed, before SetUp runs, so it holds the value
    // TearDown has to restore.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};

// Picks kind 864 towards feature 7 for feature 12 and expects two rows: the relation itself and
// its opposite, kind 865, from 7 back to 12.
TEST_P(RelationWindow, NewRelationSavesCounterRelationAndOneAuditRow)
{
    relate(F9, 402, F3); // the table is not empty: the new flag decides
    open(F12, 0, [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Stratigraphischer Bezug  zu Befund Nr : 12"));
        Controls c = controlsOf(d);
        // A failed ASSERT inside the handler leaves only the lambda. The checks after open() still
        // run.
        ASSERT_NE(c.kind, nullptr);
        ASSERT_NE(c.related, nullptr);
        EXPECT_EQ(c.number->text(), u("12"));
        // Sub-entries of the relation kinds and the empty placeholder only.
        EXPECT_EQ(entries(c.kind),
                  (QStringList{u(""), u("gleichzeitig mit"), u("ist gleich"), u("liegt über"),
                               u("liegt unter"), u("oberhalb von"), u("schneidet"),
                               u("unterhalb von"), u("verfüllt"), u("wird geschnitten von")}));
        // The own excavation's other features in their sort order.
        EXPECT_EQ(entries(c.related),
                  (QStringList{u("3"), u("5"), u("7"), u("9"), u("13"), u("15"), u("17")}));
        // For a new relation btnAdd takes over the cancelling and btnCancel is hidden. A stored
        // relation has it the other way round, so handlers must leave by the button that fits the
        // mode.
        EXPECT_EQ(c.add->text(), u("Cancel"));
        EXPECT_FALSE(c.del->isEnabled());
        EXPECT_FALSE(c.cancel->isVisible());
        EXPECT_TRUE(c.ok->isVisible());
        c.kind->pickText(u("unterhalb von"));
        c.related->pickText(u("7"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    // Each entry is feature id, kind, related feature id. Feature 12 has id 500, 7 has 501, 9 has
    // 502 and 3 has 503, so "500,864,501" is the picked relation and "501,865,500" its
    // counter-relation.
    EXPECT_EQ(relations(), (QStringList{u("502,402,503"), u("500,864,501"), u("501,865,500")}));
    // The id is assigned on saving, so it has to be looked up before the audit row can be
    // compared.
    const qint32 saved = relationId(F12, 864, F7);
    // The audit row carries the relation's id and, as its label, the feature's id 500, not the
    // feature number 12.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || Vorgang "
                          "FROM tbProtokoll"))
                  .toString(),
              u("tbStrat|%1|500|angelegt").arg(saved));
    // Two relations were stored, yet the counter-relation gets no audit row of its own. The count
    // also proves that the unfiltered query above read the sole row.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    // The window must use up the values handed to it; left behind, they would steer the next
    // window that is opened.
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    EXPECT_FALSE(Navigation::gotoNew());
}

TEST_P(RelationWindow, EmptyTableOpensNewRelationEvenForAStoredId)
{
    // The id 4711 asks for a particular relation, but with tbStrat empty the window opens in new
    // mode, as the "Cancel" caption and the enabled kind list show.
    open(F12, 4711, [&](QDialog *d) {
        Controls c = controlsOf(d);
        EXPECT_EQ(c.add->text(), u("Cancel"));
        EXPECT_TRUE(c.kind->isEnabled());
        c.add->click(); // cancels the new relation and closes
        EXPECT_FALSE(d->isVisible());
    });
    // The pending relation exists only in the window until it is saved, so cancelling leaves
    // neither a relation nor an audit row.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStrat")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// One attempt to save a new relation: what is picked, which box answers it, and how many rows are
// stored afterwards.
struct RefusalCase
{
    const char *name;
    const char *kind;    // text picked in the kind list
    const char *related; // text put into the related-feature list
    const char *title;   // "" = accepted and closed
    const char *text;
    int rowsAfter; // relations stored afterwards (two before)
};

// The loop stores (12, 864, 7) and (9, 398, 12) before each case. Picking "oberhalb von" with 7
// adds a relation and its counter-relation, 2 + 2 = 4 rows. Picking "liegt unter" with 9 adds one
// row, since its mirror is the stored second row, so 3 remain. The refused cases stay at 2.
const RefusalCase kRefusals[] = {
    {"same triple stored", "unterhalb von", "7", "Achtung",
     "Dieser stratigrafische Bezug existiert schon.", 2},
    // Saved with its counter-relation.
    {"other kind between same features", "oberhalb von", "7", "", "", 4},
    // Its counter-relation is the stored row already.
    {"mirror of a stored counter-relation", "liegt unter", "9", "", "", 3},
    {"placeholder kind", "", "7", "Achtung", "Bitte alle Felder ausfüllen.", 2},
    {"no related feature", "unterhalb von", "", "Achtung", "Bitte alle Felder ausfüllen.", 2},
    {"feature of another excavation typed", "unterhalb von", "99", "Hinweis",
     "Eines der Felder ist nicht korrekt ausgefüllt.\r\nDrücken Sie OK, um es zu "
     "wiederholen.\r\nDrücken Sie Abbrechen, um das Fenster zu schliessen.",
     2},
};

TEST_P(RelationWindow, RefusalsKeepTheWindowAndAcceptedChoicesSave)
{
    for (const RefusalCase &r : kRefusals) {
        SCOPED_TRACE(r.name);
        // Starting again from two known rows keeps the cases independent, although an accepted
        // case adds rows.
        execRaw(u("DELETE FROM tbStrat"));
        relate(F12, 864, F7);
        relate(F9, 398, F12); // (12, 397, 9) mirrors it
        // An empty title marks an accepted case, so no box and no queued answer is expected for
        // it.
        const bool refused = *r.title != 0;
        // The answer is queued before the window opens, because the box appears and is answered
        // during the click on OK.
        if (refused)
            script({u("msgbox: OK")});
        Navigation::setGotoNew(true);
        open(F12, 0, [&](QDialog *d) {
            Controls c = controlsOf(d);
            c.kind->pickText(u(r.kind));
            // Feature 99 is no entry of the list. pickText then leaves it as typed text, which is
            // how the unmatched input of the last case arises.
            c.related->pickText(u(r.related));
            c.ok->click();
            if (!refused) {
                EXPECT_FALSE(d->isVisible());
                // Leaves only the handler; the row count after open() is still checked for
                // accepted cases.
                return;
            }
            ASSERT_TRUE(d->isVisible());
            EXPECT_EQ(lastBox().value(u("title")).toString(), u(r.title));
            EXPECT_EQ(lastBox().value(u("text")).toString(), u(r.text));
            EXPECT_EQ(c.related->text(), u(r.related)) << "the user's choice stays";
            c.add->click(); // leave without saving
        });
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStrat")), r.rowsAfter);
    }
}

// The same unmatched-text box as in the refusal table, but answered with "Abbrechen": the window
// closes and drops the pending relation, whereas "OK" keeps it open with the typed text.
TEST_P(RelationWindow, UnmatchedTextAnsweredCancelDiscardsTheNewRelation)
{
    // An unrelated row that has to be the only one left at the end.
    relate(F9, 402, F3);
    script({u("msgbox: Abbrechen")});
    Navigation::setGotoNew(true);
    open(F12, 0, [&](QDialog *d) {
        Controls c = controlsOf(d);
        c.kind->pickText(u("unterhalb von"));
        c.related->pickText(u("7x"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(lastBox().value(u("title")).toString(), u("Hinweis"));
    EXPECT_EQ(relations(), QStringList{u("502,402,503")});
}

// Both relations are stored without counter-relations. Pressing OK on the first, with nothing
// edited, must add its missing counterpart and leave the second relation one-sided.
TEST_P(RelationWindow, StoredRelationIsLockedAndSavingAgainRepairsTheCounterRelation)
{
    relate(F12, 866, F13);
    relate(F12, 864, F7);
    const qint32 shown = relationId(F12, 866, F13);
    open(F12, shown, [&](QDialog *d) {
        Controls c = controlsOf(d);
        EXPECT_EQ(c.kind->text(), u("gleichzeitig mit"));
        EXPECT_EQ(c.related->text(), u("13"));
        // In a stored relation the two choices are fixed; changing one means deleting the relation
        // and adding another.
        EXPECT_FALSE(c.kind->isEnabled());
        EXPECT_FALSE(c.related->isEnabled());
        EXPECT_FALSE(c.add->isVisible());
        EXPECT_TRUE(c.cancel->isVisible());
        EXPECT_TRUE(c.del->isEnabled());
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    // Kind 866 is its own opposite, so the added row is 505 to 500 with the same kind. No row from
    // 501 to 500 appears, because the 864 relation was not the one shown.
    EXPECT_EQ(relations(), (QStringList{u("500,866,505"), u("500,864,501"), u("505,866,500")}));
    // Saving again writes an audit row for the existing id, with the action "angelegt" as for a
    // new relation.
    EXPECT_EQ(scalarRaw(u("SELECT ID || '|' || Vorgang FROM tbProtokoll")).toString(),
              u("%1|angelegt").arg(shown));
}

// A feature related to itself can be in the table although the window offers no way to choose it.
// Its related field stays blank, so OK fails the completeness check and the row is left as it is.
TEST_P(RelationWindow, StoredSelfRelationIsRefused)
{
    relate(F12, 864, F12);
    script({u("msgbox: OK")});
    open(F12, relationId(F12, 864, F12), [&](QDialog *d) {
        Controls c = controlsOf(d);
        // The own feature is no entry of the list: nothing is chosen.
        EXPECT_TRUE(c.related->text().isEmpty());
        c.ok->click();
        EXPECT_EQ(lastBox().value(u("text")).toString(), u("Bitte alle Felder ausfüllen."));
        EXPECT_TRUE(d->isVisible());
        // A stored relation is left through btnCancel.
        c.cancel->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(relations(), QStringList{u("500,864,500")});
}

// One deletion: the stored relation, the answers to the two questions, the log switch, and the
// rows expected afterwards.
struct DeleteCase
{
    qint32 kind;
    bool counterPresent;
    const char *counterAnswer; // "" = not asked
    const char *confirm;
    bool logOn;
    int rowsLeft;
    int logRows; // on the server with the log on
};

// Whether the counter question appears depends on the kind and not on a stored counter-row: 864
// with none stored is still asked about and, answered "Ja", logs 2 rows. Kind 403 has no question
// at all. Declining the confirmation keeps both rows whatever the first answer was.
const DeleteCase kDeletes[] = {
    {864, true, "Ja", "Ja", true, 0, 2},     {864, true, "Ja", "Ja", false, 0, 0},
    {864, true, "Nein", "Ja", true, 1, 1},   {864, true, "Ja", "Nein", true, 2, 0},
    {864, true, "Nein", "Nein", true, 2, 0}, {864, false, "Ja", "Ja", true, 0, 2},
    {403, false, "", "Ja", true, 0, 1},      {403, false, "", "Nein", true, 1, 0},
    {403, false, "", "Ja", false, 0, 0},
};

// The cases share one fixture, so the tables are cleared and the log switch is set again for each.
TEST_P(RelationWindow, DeleteFollowsCounterQuestionConfirmationAndLogGate)
{
    for (const DeleteCase &dc : kDeletes) {
        SCOPED_TRACE(QStringLiteral("%1 counter=%2 answer=%3 confirm=%4 log=%5")
                         .arg(dc.kind)
                         .arg(dc.counterPresent)
                         .arg(u(dc.counterAnswer), u(dc.confirm))
                         .arg(dc.logOn)
                         .toStdString());
        execRaw(u("DELETE FROM tbStrat"));
        execRaw(u("DELETE FROM tbStratDelProt"));
        execRaw(u("DELETE FROM tbProtokoll"));
        relate(F12, dc.kind, F7);
        if (dc.counterPresent)
            relate(F7, mStrat::oppositeKind(dc.kind), F12);
        Module1::setIsExtendedMode(dc.logOn);
        // The transcript grows across the cases; this position lets boxTexts() return only the
        // boxes of the current one.
        const int before = dialogs().transcript().size();
        // Answers are consumed in the order they are queued, so the one to the counter question
        // has to come before the confirmation.
        if (*dc.counterAnswer)
            script({u("msgbox: ") + u(dc.counterAnswer)});
        script({u("msgbox: ") + u(dc.confirm)});
        const bool confirmed = u(dc.confirm) == u("Ja");
        open(F12, relationId(F12, dc.kind, F7), [&](QDialog *d) {
            controlsOf(d).del->click();
            // A declined deletion leaves the window open, and the handler then has to close it
            // itself.
            EXPECT_EQ(d->isVisible(), !confirmed);
            if (d->isVisible())
                controlsOf(d).cancel->click();
        });
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStrat")), dc.rowsLeft);
        // The log table exists on both kinds but is filled only on the server, so the other kind
        // must show 0 even with the log switched on.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), isPostgres() ? dc.logRows : 0);
        // A confirmed deletion writes one audit row, also when the counter-relation goes with it.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")),
                  confirmed ? 1 : 0);
        // Comparing the full list catches a missing box, an extra one and a changed order. The
        // blank at the end of the counter question belongs to the expected text.
        QStringList expected;
        if (*dc.counterAnswer)
            expected << u("Löschabfrage | Sie löschen einen stratigrafischen Bezug der einen "
                          "Gegenbezug besitzt.\r\nSoll der entsprechende Bezug auch gelöscht "
                          "werden? ");
        expected << u("Bitte Löschoperation bestätigen! | Möchten Sie diesen stratigrafischen "
                      "Bezug löschen?");
        EXPECT_EQ(boxTexts(before), expected);
    }
}

// The deletion log is written on the server only.
class RelationWindowOnServer : public RelationWindow
{
};

TEST_P(RelationWindowOnServer, DeletionLogNamesRelationAndCounterRelation)
{
    relate(F12, 864, F7);
    relate(F7, 865, F12);
    Module1::setIsExtendedMode(true);
    // The first answer includes the counter-relation, the second confirms the deletion.
    script({u("msgbox: Ja"), u("msgbox: Ja")});
    open(F12, relationId(F12, 864, F7), [&](QDialog *d) { controlsOf(d).del->click(); });
    // string_agg folds the log rows into one value. Ordering by BFN1ID puts feature id 500 before
    // 501, so the result does not depend on the order of writing.
    EXPECT_EQ(scalarRaw(u("SELECT string_agg(ProtTable || ',' || BFN1ID || ',' || BFN1NAME || ',' "
                          "|| BEZUGID || ',' || BEZUGNAME || ',' || BFN2ID || ',' || BFN2NAME, "
                          "';' ORDER BY BFN1ID) FROM tbStratDelProt"))
                  .toString(),
              u("tbStrat,500,12,864,unterhalb von,501,7;tbStrat,501,7,865,oberhalb von,500,12"));
}

TEST_P(RelationWindow, NoCaptionIsCutInEitherMode)
{
    // SEDIMO_SHOT_DIR keeps pictures of both modes for a person to look at.
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    // Gives the first opening a relation to show in its stored mode.
    relate(F12, 864, F7);
    open(F12, relationId(F12, 864, F7), [&](QDialog *d) {
        expectCaptionsFit(d);
        // The pictures are a by-product and are written only when the variable is set; the caption
        // check runs either way.
        if (!shots.isEmpty())
            d->grab().save(shots + u("/frmStrat-stored.png"));
        controlsOf(d).cancel->click();
    });
    Navigation::setGotoNew(true);
    open(F12, 0, [&](QDialog *d) {
        expectCaptionsFit(d);
        Controls c = controlsOf(d);
        c.kind->pickText(u("oberhalb von"));
        c.related->pickText(u("9"));
        if (!shots.isEmpty())
            d->grab().save(shots + u("/frmStrat-new.png"));
        // Discards the picked values; here btnAdd is the cancel button.
        c.add->click();
    });
}

// --- cut off inside the write ---

// Counts the relations whose counter-relation is missing.
const char *const kOneSided =
    "SELECT COUNT(*) FROM tbStrat s WHERE s.StratAuswahlID IN (397, 398, 400, 401, 402, 864, 865, "
    "866) AND NOT EXISTS (SELECT c.StratID FROM tbStrat c WHERE c.StratBfnID = s.StratBezugBfnID "
    "AND c.StratBezugBfnID = s.StratBfnID AND c.StratAuswahlID = CASE s.StratAuswahlID WHEN 397 "
    "THEN 398 WHEN 398 THEN 397 WHEN 400 THEN 401 WHEN 401 THEN 400 WHEN 864 THEN 865 WHEN 865 "
    "THEN 864 ELSE s.StratAuswahlID END)";

// A named point inside the save at which the write is interrupted.
struct SaveCut
{
    const char *where;
    CutPoint at;
};

// Interrupts the save once at the counter-row and once at the audit row. After either cut the
// tables must look as before, which holds only if all three inserts belong to one transaction.
TEST_P(RelationWindow, SaveCutOffAnywhereStoresNeitherRelationNorCounterRelationNorAuditRow)
{
    // Each point names the operation, the table and a condition on the new row. The relation
    // itself has StratBfnID of feature 12, so the condition on feature 7 matches the counter-row
    // alone.
    const SaveCut cuts[] = {
        {"counter-row", {u("INSERT"), u("tbStrat"), u("NEW.StratBfnID = %1").arg(F7)}},
        {"audit row", {u("INSERT"), u("tbProtokoll"), u("NEW.ProtTable = 'tbStrat'")}},
    };
    for (const SaveCut &cut : cuts) {
        SCOPED_TRACE(cut.where);
        execRaw(u("DELETE FROM tbStrat"));
        execRaw(u("DELETE FROM tbProtokoll"));
        // A complete pair of kind 402, which is its own opposite. It makes the table non-empty
        // without itself counting as one-sided.
        relate(F9, 402, F3);
        relate(F3, 402, F9);
        // The answers and the window both belong to the action, since the cut takes effect while
        // it runs.
        const QString outcome = cutOffInside(conn(), cut.at, [&] {
            // The server reports its lost session; going on stores nothing.
            if (isPostgres())
                script({u("error: 1")});
            Navigation::setGotoNew(true);
            open(F12, 0, [&](QDialog *d) {
                Controls c = controlsOf(d);
                c.kind->pickText(u("unterhalb von"));
                c.related->pickText(u("7"));
                c.ok->click();
                // The new relation is still pending with the choices made.
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(c.add->text(), u("Cancel"));
                EXPECT_EQ(c.kind->text(), u("unterhalb von"));
                c.add->click();
            });
        });
        // A non-empty outcome means the cut did not go as planned, and the checks below would then
        // prove nothing.
        ASSERT_EQ(outcome, QString());
        EXPECT_EQ(integrityCheck(conn()), u("ok"));
        EXPECT_EQ(relations(), (QStringList{u("502,402,503"), u("503,402,502")}));
        // The query pairs 397 with 398, 400 with 401 and 864 with 865; 402 and 866 pair with
        // themselves. Kinds outside its list, such as 403, are not counted.
        EXPECT_EQ(count(u(kOneSided)), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    }
}

// Here the relation is stored already and OK would add its missing counter-row. The cut falls on
// that insert, so the table has to stay one-sided, and an uncut save afterwards must complete it.
TEST_P(RelationWindow, SavingAgainAfterACutStoresRelationCounterRelationAndAuditRowOnce)
{
    relate(F12, 864, F7);
    const qint32 shown = relationId(F12, 864, F7);
    const QString outcome =
        cutOffInside(conn(), {u("INSERT"), u("tbStrat"), u("NEW.StratBfnID = %1").arg(F7)}, [&] {
            if (isPostgres())
                script({u("error: 1")});
            open(F12, shown, [&](QDialog *d) {
                controlsOf(d).ok->click();
                // The stored relation is shown again as the database holds it.
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(controlsOf(d).related->text(), u("7"));
                controlsOf(d).cancel->click();
            });
        });
    ASSERT_EQ(outcome, QString());
    EXPECT_EQ(integrityCheck(conn()), u("ok"));
    // Neither lost nor doubled: the original row alone, still without a counterpart.
    EXPECT_EQ(relations(), QStringList{u("500,864,501")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    // Nothing of the cut save stands in the way of the next one.
    open(F12, shown, [&](QDialog *d) { controlsOf(d).ok->click(); });
    EXPECT_EQ(relations(), (QStringList{u("500,864,501"), u("501,865,500")}));
    // Exactly one audit row, from the second save; the interrupted one left none behind.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 1);
}

// The deletion is interrupted at the row whose StratBfnID is feature 7, the counter-relation. If
// the two deletes were separate, the relation of feature 12 could be gone while its counterpart
// stayed.
TEST_P(RelationWindow, DeleteCutOffAtTheCounterRelationKeepsBothRowsAndWritesNoAuditRow)
{
    relate(F12, 864, F7);
    relate(F7, 865, F12);
    const QString outcome =
        cutOffInside(conn(), {u("DELETE"), u("tbStrat"), u("OLD.StratBfnID = %1").arg(F7)}, [&] {
            // Both questions are answered before anything is deleted, so their answers precede the
            // one for the server's error.
            script({u("msgbox: Ja"), u("msgbox: Ja")});
            if (isPostgres())
                script({u("error: 1")});
            open(F12, relationId(F12, 864, F7), [&](QDialog *d) {
                controlsOf(d).del->click();
                // A failed deletion must not close the window as a successful one does.
                EXPECT_TRUE(d->isVisible());
                controlsOf(d).cancel->click();
            });
        });
    ASSERT_EQ(outcome, QString());
    EXPECT_EQ(integrityCheck(conn()), u("ok"));
    // Both rows are back in full, including the one that the cut did not name.
    EXPECT_EQ(relations(), (QStringList{u("500,864,501"), u("501,865,500")}));
    EXPECT_EQ(count(u(kOneSided)), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// Runs the tests of the fixture once per database kind.
SEDIMO_DB_BACKENDS(RelationWindow);
// Instantiated for PostgreSQL alone, since the query above uses string_agg with an ordering and
// the log is filled only there.
SEDIMO_DB_POSTGRESQL_ONLY(RelationWindowOnServer);
