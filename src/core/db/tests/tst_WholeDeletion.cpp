/*
 * Tests the deletion of a whole excavation or a whole find spot, from the questions that guard it
 * to the rows that are left. A test grants rights, stores a master password, seeds rows and
 * scripts the dialog answers before it calls mDBHelper. Afterwards it compares a dump of the
 * database with one taken earlier, and checks the dialog transcript and the counters of the
 * progress window. Baseline dumps are taken before the rows that should vanish are seeded, so the
 * order of seeding and dumping matters.
 */
#include "DeletionFixture.h"

#include "core/db/mDBHelper_wholedelete.h"

#include <QJsonObject>

namespace deletiontest {
namespace {

// The one message for every refused password, whether it is wrong, empty at the second entry, or
// has no stored row to compare with.
const QString kInvalid = QString::fromUtf8("Das Kennwort ist nicht gültig!");

class WholeDeletion : public DeletionFixture
{
protected:
    // Takes back all rights and the master password row. The guard test runs its cases in one
    // database, so a right or password left by one case would open the guard for the next.
    void resetGuards()
    {
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("DELETE FROM tbUser WHERE UserID = -1"));
    }
    QString term() const { return Module1::ncAusgrabungsbezeichnung(); }
    QString lastDialogText() const
    {
        return dialogs().transcript().isEmpty()
                   ? QString()
                   : dialogs().transcript().last().value(u("text")).toString();
    }
    // Works on its own copy, so the caller's dump keeps the table.
    static Dump without(Dump d, const QString &table)
    {
        d.remove(table);
        return d;
    }
    // The answers that get through the guards with the master password
    // "geheim".
    static QStringList allConfirmed()
    {
        // The order is that of the guards: the warning, the password, the password again, the last
        // question. Questions that come after the guards have to be scripted separately.
        return {u("msgbox: Ja"), u("input: geheim"), u("input: geheim"), u("msgbox: Ja")};
    }
};

TEST_P(WholeDeletion, EveryGuardThatIsNotPassedEndsWithoutDeletingOrAuditing)
{
    seedFindSpot(1);
    seedExcavation(5, 1, 6);
    seedExcavation(6, 1);
    const Dump before = dump();

    struct Case
    {
        const char *name;
        bool hasRight;
        bool masterRow;
        // Every dialog the case should show, in order, including the OK that closes a refusal
        // message.
        QStringList answers;
        bool refusedPassword;
    };
    // An empty or cancelled first entry ends the deletion silently, while the same at the second
    // entry counts as a wrong password and brings up the message. That is why only the
    // second-entry cases carry a final "msgbox: OK".
    const QList<Case> cases = {
        {"missing right", false, true, {}, false},
        {"No to the warning", true, true, {u("msgbox: Nein")}, false},
        {"first entry cancelled", true, true, {u("msgbox: Ja"), u("input: <cancel>")}, false},
        {"first entry empty", true, true, {u("msgbox: Ja"), u("input: ")}, false},
        {"first entry wrong",
         true,
         true,
         {u("msgbox: Ja"), u("input: falsch"), u("msgbox: OK")},
         true},
        {"first entry differs in case",
         true,
         true,
         {u("msgbox: Ja"), u("input: GEHEIM"), u("msgbox: OK")},
         true},
        {"second entry empty",
         true,
         true,
         {u("msgbox: Ja"), u("input: geheim"), u("input: "), u("msgbox: OK")},
         true},
        {"second entry cancelled",
         true,
         true,
         {u("msgbox: Ja"), u("input: geheim"), u("input: <cancel>"), u("msgbox: OK")},
         true},
        {"second entry wrong",
         true,
         true,
         {u("msgbox: Ja"), u("input: geheim"), u("input: geheim2"), u("msgbox: OK")},
         true},
        {"No to the last question",
         true,
         true,
         {u("msgbox: Ja"), u("input: geheim"), u("input: geheim"), u("msgbox: Nein")},
         false},
        {"no master password row",
         true,
         false,
         {u("msgbox: Ja"), u("input: geheim"), u("msgbox: OK")},
         true},
    };
    for (bool findSpot : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (findSpot ? "find spot: " : "excavation: ") << c.name);
            resetGuards();
            if (c.masterRow)
                addMasterPassword(u("geheim"));
            // The other right alone does not let the user in.
            grant(findSpot ? 0 : 21);
            // For the find spot both rights are needed to get as far as the questions, because
            // find spot 1 still has excavations 5 and 6.
            if (c.hasRight)
                grant(findSpot ? 21 : 0);
            // The transcript grows over all cases, so only the difference belongs to this one.
            const int dialogsBefore = dialogs().transcript().size();
            script(c.answers);

            if (findSpot)
                mDBHelper::deleteFundstelle(1);
            else
                mDBHelper::deleteMassnahme(5, u("Grabung 5"));

            // An answer left over means a question was never asked; the count on the next line
            // catches a dialog that was not expected.
            EXPECT_TRUE(dialogs().remaining().isEmpty());
            EXPECT_EQ(dialogs().transcript().size() - dialogsBefore, c.answers.size());
            if (c.refusedPassword) {
                EXPECT_EQ(lastDialogText(), kInvalid);
            }
            expectDump(before, dump());
            // The progress window must not even open when a guard ends the deletion.
            EXPECT_EQ(progress.shows, 0);
        }
    }
}

TEST_P(WholeDeletion, AnExcavationIsDeletedAfterTheGuardsWithItsAuditRowWrittenFirst)
{
    grant(0);
    addMasterPassword(u("geheim"));
    seedFindSpot(1);
    seedExcavation(6, 1);
    seedStayRows(5, 6);
    // The state expected after the deletion: everything except excavation 5, which is seeded next.
    const Dump without5 = dump();
    seedExcavation(5, 1, 6);

    script(allConfirmed());
    script({u("msgbox: Nein")}); // source files
    // The apostrophe in the name checks that the audit row is written with proper quoting.
    mDBHelper::deleteMassnahme(5, u("Grabung O'Hara"));

    // The audit table is left out on both sides, since its new row is the one wanted difference;
    // the lines below check that row.
    expectDump(without(without5, u("tbProtokoll")), without(dump(), u("tbProtokoll")));
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable FROM tbProtokoll")).toString(), u("tbAusgrab"));
    EXPECT_EQ(scalarRaw(u("SELECT ID FROM tbProtokoll")).toInt(), 5);
    EXPECT_EQ(scalarRaw(u("SELECT Bezeichnung FROM tbProtokoll")).toString(), u("Grabung O'Hara"));
    EXPECT_EQ(scalarRaw(u("SELECT Vorgang FROM tbProtokoll")).toString(), u("gelöscht"));
    EXPECT_EQ(progress.shows, 1);

    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0].value(u("title")).toString(), u("ACHTUNG"));
    EXPECT_EQ(t[0].value(u("text")).toString(), u("Nur der Systemadministrator darf eine ") +
                                                    term() +
                                                    u(" löschen.\r\nSind Sie wirklich sicher?"));
    EXPECT_EQ(t[1].value(u("title")).toString(), term() + u(" löschen"));
    EXPECT_EQ(t[1].value(u("text")).toString(),
              u("Sie versuchen eine gesamte ") + term() +
                  u(" zu löschen\r\nWenn Sie sich ganz sicher sind, dann geben Sie das "
                    "Master-Passwort ein.\r\n"));
    // The transcript must hold a mask in place of the typed password.
    EXPECT_EQ(t[1].value(u("answer")).toString(), u("<masked>"));
    EXPECT_EQ(t[2].value(u("title")).toString(), term() + u(" löschen"));
    EXPECT_EQ(t[2].value(u("text")).toString(),
              u("Geben Sie zur Bestätigung nochmal das Master-Passwort ein.\r\n"));
    EXPECT_EQ(t[2].value(u("answer")).toString(), u("<masked>"));
    EXPECT_EQ(t[3].value(u("title")).toString(), u("Löschen"));
    EXPECT_EQ(t[3].value(u("text")).toString(), u("Sind Sie wirklich sicher?"));
}

TEST_P(WholeDeletion, TheAuditRowStaysWhenTheUserStopsAndGoesWithARolledBackDeletion)
{
    grant(0);
    addMasterPassword(u("geheim"));
    seedFindSpot(1);
    seedExcavation(5, 1, 6);

    // Lets the user stop during the first step. The excavation then stays, but the audit row,
    // already written, stays too.
    progress.stopStep = 1;
    script(allConfirmed());
    mDBHelper::deleteMassnahme(5, u("Grabung 5"));
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbProtokoll WHERE ID = 5")), 1);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgID = 5")), 1);

    // Switches the stop off and removes the first run's audit row, so that the count of 0 further
    // down speaks for the second run alone.
    progress.stopStep = -1;
    execRaw(u("DELETE FROM tbProtokoll"));
    // With this table gone under its name, the deletion fails part way and has to roll back.
    execRaw(u("ALTER TABLE tbFotobuch RENAME TO tbFotobuchWeg"));
    // The connection remembers which tables exist, so the memory is cleared after the renaming,
    // and again after the table gets its name back.
    conn().clearCatalogCache();
    script(allConfirmed());
    // No to the source files, then OK to the error message.
    script({u("msgbox: Nein"), u("msgbox: OK")});
    mDBHelper::deleteMassnahme(5, u("Grabung 5"));
    execRaw(u("ALTER TABLE tbFotobuchWeg RENAME TO tbFotobuch"));
    conn().clearCatalogCache();
    EXPECT_EQ(lastDialogText(),
              u("Beim Löschen ist ein Fehler aufgetreten. Es wurde nichts gelöscht."));
    // Unlike a stop by the user, an error takes the audit row back together with the deletion, and
    // both features of the excavation are still there.
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 5")), 2);
}

TEST_P(WholeDeletion, AFindSpotGoesWithAllItsExcavationsEachUnderItsOwnProgressWindow)
{
    grant(0);
    grant(21);
    addMasterPassword(u("geheim"));
    seedFindSpot(2);
    seedExcavation(8, 2);
    seedFindSpot(1, false, true); // the link of the find spot's source stays
    // What must be left at the end: find spot 2 with excavation 8, and the source link of find
    // spot 1. The rows seeded after this line have to go.
    const Dump rest = dump();
    seedFindSpot(1, true, false);
    seedExcavation(5, 1);
    seedExcavation(6, 1);
    seedExcavation(7, 1);

    // The guards are passed once for the whole find spot, while the question about source files
    // comes once for each of its three excavations.
    script(allConfirmed());
    script({u("msgbox: Nein"), u("msgbox: Nein"), u("msgbox: Nein")}); // source files
    mDBHelper::deleteFundstelle(1);

    // The audit table is not left out here, so deleting excavations by way of their find spot must
    // add no audit rows.
    expectDump(rest, dump());
    EXPECT_EQ(progress.shows, 3);
    EXPECT_EQ(progress.stepsPerShow, (QList<int>{33, 33, 33}));
    EXPECT_EQ(progress.unloads, 3);
}

TEST_P(WholeDeletion, AStoppedExcavationKeepsTheFindSpotButTheOthersGo)
{
    grant(0);
    grant(21);
    addMasterPassword(u("geheim"));
    seedFindSpot(1);
    seedExcavation(5, 1);
    seedExcavation(6, 1);
    seedExcavation(7, 1);

    // Stops the second of the three excavations; the first and the third run to their end.
    progress.stopShow = 2;
    progress.stopStep = 1;
    script(allConfirmed());
    // Two answers about source files for the two excavations that finish, none for the stopped
    // one, then OK to the closing message.
    script({u("msgbox: Nein"), u("msgbox: Nein"), u("msgbox: OK")});
    mDBHelper::deleteFundstelle(1);

    EXPECT_EQ(progress.shows, 3);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbAusgrab WHERE FndStID = 1")), 1);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr IN (5, 6, 7)")), 2)
        << "the stopped one's features";
    // The stopped window ends at 7 steps instead of 33, and the third still runs in full, so a
    // stop applies to one excavation and not to the whole run.
    EXPECT_EQ(progress.stepsPerShow, (QList<int>{33, 7, 33}));
    // The find spot and its own rows may go only when no excavation is left, so coordinates and
    // source must still be there.
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFundstellen WHERE FndStID = 1")), 1);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFndStKoord WHERE FndStID = 1")), 1);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1")), 1);
    EXPECT_EQ(lastDialogText(), u("Die Fundstelle wurde nicht gelöscht, weil ihr noch mindestens "
                                  "eine ") +
                                    term() + u(" zugeordnet ist."));
}

TEST_P(WholeDeletion, TheFindSpotRightAloneDeletesOnlyAFindSpotWithoutExcavations)
{
    grant(21);
    addMasterPassword(u("geheim"));
    seedFindSpot(1);
    seedExcavation(5, 1);
    seedFindSpot(3, false, true);
    // Two baselines are taken in turn: this one without find spot 3, for the deletion that
    // succeeds, and a later one with it, for the refusal.
    const Dump withoutThree = dump();
    seedFindSpot(3, true, false);
    const Dump before = dump();

    // The only dialog is the refusal itself; neither the warning nor the password question may
    // come before it.
    script({u("msgbox: OK")});
    mDBHelper::deleteFundstelle(1);
    ASSERT_EQ(dialogs().transcript().size(), 1) << "refused before any question";
    EXPECT_EQ(lastDialogText(),
              u("Die Fundstelle kann nicht gelöscht werden: Ihr ist noch mindestens eine ") +
                  term() + u(" zugeordnet, und Sie haben nicht das Recht, diese zu löschen."));
    expectDump(before, dump());

    // Find spot 3 has no excavations, so right 21 is enough, no source question follows the guards
    // and no progress window opens.
    script(allConfirmed());
    mDBHelper::deleteFundstelle(3);
    expectDump(withoutThree, dump());
    EXPECT_EQ(progress.shows, 0);
}

SEDIMO_DB_BACKENDS(WholeDeletion);

} // namespace
} // namespace deletiontest
