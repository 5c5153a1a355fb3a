/*
 * Checks who may write: the rights and releases in tbUserRights, how they are stored, and how the
 * main window shows the result. A test fills the table for a user, sets the mode and the signed-in
 * user, and then asks the Module1 functions, which read these globals and the table. Rights and
 * releases share one table and differ only by RightValue, so several tests put both under the same
 * number. The main-window and master-password tests first need Users::installServices(), which
 * connects the display and the password functions; TearDown() takes them out again.
 */
#include "users/UserPasswords.h"
#include "users/UsersStartup.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// The SQL texts below repeat 7, 1 and 40 as plain numbers, so a change here has to be made there
// too.
constexpr qint32 Other = 7;
constexpr qint32 Admin = 1;
// Lies above the 29 numbered rights, so a release of this excavation cannot be mistaken for one of
// the rights under test.
constexpr qint32 Asg = 40;

class Rights : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Starts from an empty table, so that the rows a test adds are the only ones that can
        // grant anything.
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (7, 'Bauer', 0)"));
        // The mode is global; it is kept here and put back in TearDown(), because the tests switch
        // it freely.
        m_useUserRights = Module1::useUserRights();
    }
    // Takes back the global state before the base class ends the database. The main window is a
    // local of one test and is gone by now, so its pointer must not stay registered.
    void TearDown() override
    {
        Module1::setUseUserRights(m_useUserRights);
        Module1::setMainWindow(nullptr);
        Module1::setWriteRightsDisplay({});
        Module1::setPasswordVerifier({});
        Module1::setPasswordHasher({});
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Writes a row of any kind without the checks of the storing functions. A value of 1 grants
    // the right, 0 withholds it, and -10 marks a release.
    void row(qint32 user, qint32 number, qint32 value)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, %3)")
                    .arg(user)
                    .arg(number)
                    .arg(value));
    }
    // A release is a row whose number is the excavation's and whose value is -10: release(7, 40)
    // stores 40:-10.
    void release(qint32 user, qint32 asgID) { row(user, asgID, -10); }
    // Gives each row as number:value, ordered by the numbers themselves and not as text, so 15
    // comes after 4 and a release (-10) before the right row of the same number.
    QStringList rowsOf(qint32 user)
    {
        return Module1::dbConnection()->queryColumn(
            u("SELECT UserRight || ':' || RightValue FROM tbUserRights WHERE UserID = ? "
              "ORDER BY UserRight, RightValue"),
            {user});
    }

private:
    bool m_useUserRights = false;
};

// Runs the full table of mode, release, right and user. The rule behind it: the right is needed in
// each case, and with per-excavation rights the excavation must also be released unless the user
// is 1. Thus a holder of right 1 without a release is refused as user 7 and allowed as user 1.
TEST_P(Rights, WriteTestFollowsModeReleaseRightAndAdministrator)
{
    struct Case
    {
        bool perExcavation, released, holds;
        qint32 user;
        bool allowed;
    };
    const Case cases[] = {
        // Without per-excavation rights only the right counts.
        {false, false, false, Other, false},
        {false, false, true, Other, true},
        {false, true, false, Other, false},
        {false, true, true, Other, true},
        {false, false, false, Admin, false},
        {false, false, true, Admin, true},
        {false, true, false, Admin, false},
        {false, true, true, Admin, true},
        // With them the excavation must be released too; user 1 passes every
        // release but still needs the right.
        {true, false, false, Other, false},
        {true, false, true, Other, false},
        {true, true, false, Other, false},
        {true, true, true, Other, true},
        {true, false, false, Admin, false},
        {true, false, true, Admin, true},
        {true, true, false, Admin, false},
        {true, true, true, Admin, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "per excavation " << c.perExcavation << ", released " << c.released
                     << ", holds " << c.holds << ", user " << c.user);
        // The rows of the case before would otherwise still grant something.
        execRaw(u("DELETE FROM tbUserRights"));
        if (c.released)
            release(c.user, Asg);
        if (c.holds)
            row(c.user, 1, 1);
        // Rows of somebody else and of another excavation change nothing.
        release(c.user == Admin ? Other : Admin, Asg + 1);
        // The user holds right 2 in each case, while right 1 is asked for. A test that ignored the
        // number would let him write.
        row(c.user, 1 + 1, 1);
        Module1::setUseUserRights(c.perExcavation);
        Navigation::setAktUserID(c.user);
        EXPECT_EQ(Module1::isUserAllowedToWrite(1, Asg), c.allowed);
    }
}

TEST_P(Rights, ReleaseCountsOnlyAsReleaseRowOfTheSignedInUser)
{
    // The number is that of the excavation, but the value is 1 and not -10, so it must not count.
    // Together with the next row it covers both near misses: the right user with the wrong value,
    // and the right value with the wrong user.
    row(Other, Asg, 1);  // a right row with the excavation's number
    release(Admin, Asg); // somebody else's release
    Navigation::setAktUserID(Other);
    EXPECT_FALSE(Module1::isAsgFreigegeben(Asg));
    release(Other, Asg);
    EXPECT_TRUE(Module1::isAsgFreigegeben(Asg));
    EXPECT_FALSE(Module1::isAsgFreigegeben(Asg + 1));
    // Excavation 41 has no release row for anybody, so this answer comes from the user id alone.
    Navigation::setAktUserID(Admin);
    EXPECT_TRUE(Module1::isAsgFreigegeben(Asg + 1)) << "the administrator passes every release";
}

TEST_P(Rights, RestorationRightStandsInForFindsSourcesDetailsAndRestoration)
{
    row(Other, 19, 1); // no release, none of the other rights
    Navigation::setAktUserID(Other);
    Module1::setUseUserRights(true);
    for (qint32 right : {2, 7, 11, 19}) {
        SCOPED_TRACE(right);
        EXPECT_TRUE(Module1::isUserAllowedToWrite(right, Asg));
    }
    for (qint32 right : {0, 1, 8, 13}) {
        SCOPED_TRACE(right);
        EXPECT_FALSE(Module1::isUserAllowedToWrite(right, Asg));
    }
    // Without per-excavation rights the right itself decides.
    Module1::setUseUserRights(false);
    EXPECT_FALSE(Module1::isUserAllowedToWrite(2, Asg));
    EXPECT_TRUE(Module1::isUserAllowedToWrite(19, Asg));

    // Without right 19 its own write test fails even on a released excavation.
    execRaw(u("DELETE FROM tbUserRights"));
    release(Other, Asg);
    row(Other, 2, 1);
    Module1::setUseUserRights(true);
    EXPECT_FALSE(Module1::isUserAllowedToWrite(19, Asg));
    EXPECT_TRUE(Module1::isUserAllowedToWrite(2, Asg));
}

// Changing a source takes the write test for right 7 and, beyond it, being its owner or user 1.
// Source 501 belongs to user 7, 502 to user 1, 503 has no owner, and 999 is not stored at all.
TEST_P(Rights, SourceMayBeChangedByItsOwnerOrTheAdministratorOnly)
{
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Owner) VALUES (501, 40, 7)"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Owner) VALUES (502, 40, 1)"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr) VALUES (503, 40)"));
    struct Case
    {
        const char *what;
        bool perExcavation;
        qint32 user;
        QList<QPair<qint32, qint32>> rows; // right number, value
        qint32 quelle;
        bool allowed;
    };
    // A source without owner or without a row is refused to user 7 although he holds the right.
    // Right 19 alone is enough for the owner with per-excavation rights, because it stands in for
    // right 7 without a release. Being the administrator replaces the ownership but not the right.
    const Case cases[] = {
        {"owner with right 7", false, Other, {{7, 1}}, 501, true},
        {"not the owner", false, Other, {{7, 1}}, 502, false},
        {"source without owner", false, Other, {{7, 1}}, 503, false},
        {"no such source", false, Other, {{7, 1}}, 999, false},
        {"owner without right 7", false, Other, {}, 501, false},
        {"owner, right 7 but not released", true, Other, {{7, 1}}, 501, false},
        {"owner, right 7 and released", true, Other, {{7, 1}, {Asg, -10}}, 501, true},
        {"owner with right 19 only", true, Other, {{19, 1}}, 501, true},
        {"administrator, any owner", false, Admin, {{7, 1}}, 501, true},
        {"administrator without right 7", false, Admin, {}, 502, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbUserRights"));
        for (const auto &r : c.rows)
            row(c.user, r.first, r.second);
        Module1::setUseUserRights(c.perExcavation);
        Navigation::setAktUserID(c.user);
        EXPECT_EQ(Module1::isUserAllowedToEditQuelle(Asg, c.quelle), c.allowed);
    }
}

// Both ways of storing a right: the one that reports its own failures and
// the one a save uses, which hands them on.
struct RightWriter
{
    const char *what;
    // Both functions have this signature, user, right number and value, so one loop can put them
    // through the same checks.
    bool (*store)(qint32, qint32, qint16);
};
const RightWriter rightWriters[] = {{"setUserRight", &mDBHelper::setUserRight},
                                    {"setUserRightOrThrow", &mDBHelper::setUserRightOrThrow}};

// Right 3 and the release of excavation 3 lie side by side, and only the right row may change:
// from 3:-10, 3:1, 4:1 the first call leads to 3:-10, 3:0, 4:1. Withholding a right thus keeps a
// row with 0.
TEST_P(Rights, StoringARightReplacesOnlyThatRightRow)
{
    for (const RightWriter &w : rightWriters) {
        SCOPED_TRACE(w.what);
        execRaw(u("DELETE FROM tbUserRights"));
        row(Other, 3, 1);
        release(Other, 3);
        row(Other, 4, 1);
        EXPECT_TRUE(w.store(Other, 3, 0));
        EXPECT_EQ(rowsOf(Other), (QStringList{u("3:-10"), u("3:0"), u("4:1")}));
        EXPECT_TRUE(w.store(Other, 3, 1));
        EXPECT_TRUE(w.store(Other, 15, 1));
        EXPECT_EQ(rowsOf(Other), (QStringList{u("3:-10"), u("3:1"), u("4:1"), u("15:1")}));
        Navigation::setAktUserID(Other);
        EXPECT_TRUE(Module1::getUserRight(3));
        EXPECT_TRUE(Module1::getUserRight(15)) << "right 15 is stored like any other";
        EXPECT_TRUE(rowsOf(Admin).isEmpty());
    }
}

TEST_P(Rights, RightBlockedByAReleaseWithTheSameNumberIsReported)
{
    // Older databases key the table by user and number only: the release of
    // excavation 5 then leaves no room for right 5.
    execRaw(u("DROP TABLE tbUserRights"));
    execRaw(u("CREATE TABLE tbUserRights (UserID INTEGER NOT NULL, UserRight INTEGER NOT NULL, "
              "RightValue INTEGER NOT NULL, mGUID VARCHAR(38), lastChange VARCHAR(19), "
              "PRIMARY KEY (UserID, UserRight))"));
    // This clash is answered the same way by both functions, with a message and false; the
    // throwing one does not throw for it.
    for (const RightWriter &w : rightWriters) {
        SCOPED_TRACE(w.what);
        execRaw(u("DELETE FROM tbUserRights"));
        release(Other, 5);
        script({u("msgbox: OK")});
        EXPECT_FALSE(w.store(Other, 5, 1));
        const QJsonObject shown = dialogs().transcript().last();
        EXPECT_EQ(shown.value(u("text")).toString(),
                  u("Das Recht Nr. 5 konnte für diesen Benutzer nicht gespeichert werden: Die "
                    "Freigabe der Ausgrabung mit der ID 5 belegt dieselbe Nummer."));
        EXPECT_EQ(rowsOf(Other), (QStringList{u("5:-10")})) << "the release stays";

        // Not granting it needs no word: a missing row reads as not granted.
        EXPECT_FALSE(w.store(Other, 5, 0));
        EXPECT_TRUE(w.store(Other, 6, 1));
        EXPECT_EQ(rowsOf(Other), (QStringList{u("5:-10"), u("6:1")}));
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
}

// Any other refusal: the reporting way shows it in the error dialog and
// answers false; the save's way throws it and shows nothing.
TEST_P(Rights, ARefusedRightRowIsReportedOrHandedOnToTheSave)
{
    // Makes the database refuse new rows, a failure that has nothing to do with a clash of
    // numbers.
    refuseInserts("tbUserRights");
    script({u("error: 2")});
    EXPECT_FALSE(mDBHelper::setUserRight(Other, 6, 1));
    EXPECT_TRUE(dialogs().remaining().isEmpty()) << "the error dialog was shown";
    // The count is taken after the first function has shown its dialog, so that the second can be
    // seen to add none.
    const int shown = dialogs().transcript().size();
    EXPECT_THROW(mDBHelper::setUserRightOrThrow(Other, 6, 1), SedimoError);
    EXPECT_EQ(dialogs().transcript().size(), shown) << "no dialog of its own";
    EXPECT_TRUE(rowsOf(Other).isEmpty());
}

// Each write test also sets the menu entry and the status bar of the main window. The entry can be
// used only where a release could help: with per-excavation rights and a refused test.
TEST_P(Rights, MainWindowShowsTheOutcomeOfTheLastWriteTest)
{
    QMainWindow main;
    auto *entry = main.menuBar()->addAction(u("Schreibrechte    "));
    // The display code finds the entry and the status bar by these object names, so they must be
    // set before the first write test.
    entry->setObjectName(u("mnuSchreibrechte"));
    entry->setEnabled(false);
    main.statusBar()->setObjectName(u("sbStatusBar"));
    Module1::setMainWindow(&main);
    Users::installServices();
    // Reads the palette at each call, so that it gives the colour after the latest test and not a
    // kept one.
    const auto barColour = [&] { return main.statusBar()->palette().color(QPalette::Window); };

    Navigation::setAktUserID(Other);
    Module1::setUseUserRights(false);
    EXPECT_FALSE(Module1::isUserAllowedToWrite(1, Asg));
    EXPECT_EQ(entry->text(), u("NUR LESERECHTE  "));
    EXPECT_FALSE(entry->isEnabled()) << "without per-excavation rights nobody can release";
    EXPECT_EQ(barColour(), QColor(180, 150, 150));

    Module1::setUseUserRights(true);
    EXPECT_FALSE(Module1::isUserAllowedToWrite(1, Asg));
    EXPECT_EQ(entry->text(), u("NUR LESERECHTE  "));
    EXPECT_TRUE(entry->isEnabled());

    // Right and release together turn the result around: the caption changes, the entry is
    // switched off because nothing is left to release, and the bar gets its other colour.
    row(Other, 1, 1);
    release(Other, Asg);
    EXPECT_TRUE(Module1::isUserAllowedToWrite(1, Asg));
    EXPECT_EQ(entry->text(), u("SCHREIBRECHTE  "));
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(barColour(), QColor(226, 226, 226));

    // Windows that decide themselves show their own outcome.
    Module1::setWriteRightsCaption(false);
    EXPECT_EQ(entry->text(), u("NUR LESERECHTE  "));
}

TEST_P(Rights, WriteTestThatFailsCountsAsNotAllowed)
{
    // This row would allow writing in the mode without releases, so the refusal further down comes
    // from the failing lookup and not from a right never given.
    row(Other, 1, 1);
    Navigation::setAktUserID(Other);
    execRaw(u("DROP TABLE tbUserRights"));
    // The missing table goes to the error dialog of the query, then of the
    // test; going on afterwards must not let anybody write.
    script({u("error: 1"), u("error: 1")});
    EXPECT_FALSE(Module1::isUserAllowedToWrite(1, Asg));
}

// The row with id -1 holds the master password. The right entry moves it from UserPwd to a hash in
// PWHash, while a wrong one leaves the row alone. The doubled quote in the SQL stores mei'ster, so
// the test also shows that a quote in a password does no harm to the statements.
TEST_P(Rights, MasterPasswordInTheClearIsReStoredAsHashOnFirstUse)
{
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) "
              "VALUES (-1, 'Odrin', 'mei''ster', -1)"));
    // Connects the functions that verify and hash passwords, which the check of the master
    // password uses.
    Users::installServices();
    EXPECT_FALSE(Module1::isMasterPassword(u("Mei'ster")));
    EXPECT_EQ(
        Module1::dbConnection()->queryColumn(u("SELECT UserPwd FROM tbUser WHERE UserID = -1")),
        QStringList{u("mei'ster")})
        << "a wrong entry changes nothing";

    EXPECT_TRUE(Module1::isMasterPassword(u("mei'ster")));
    const QStringList pwd =
        Module1::dbConnection()->queryColumn(u("SELECT UserPwd FROM tbUser WHERE UserID = -1"));
    const QStringList hash =
        Module1::dbConnection()->queryColumn(u("SELECT PWHash FROM tbUser WHERE UserID = -1"));
    // Stops here if the row is missing, because first() on an empty list is not allowed; value(0)
    // above it would merely give an empty text.
    ASSERT_EQ(hash.size(), 1);
    EXPECT_TRUE(pwd.value(0).isEmpty());
    EXPECT_TRUE(hash.first().startsWith(u("$argon2id$"))) << hash.first().toStdString();
    EXPECT_TRUE(Module1::isMasterPassword(u("mei'ster"))) << "the hash now decides";
    EXPECT_FALSE(Module1::isMasterPassword(u("meister")));
}

SEDIMO_DB_BACKENDS(Rights);

} // namespace
