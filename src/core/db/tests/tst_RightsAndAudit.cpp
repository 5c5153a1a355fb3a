/*
 * Checks the user rights, the master password and the audit rows against a database with the full
 * schema. The functions under test get little by parameter: the current user, the museum switch
 * and the password verifier are process-wide state, which SetUp prepares and TearDown resets. A
 * test inserts its rows in tbUser or tbUserRights, calls Module1 or mHelper, and compares the
 * answer or the row written to tbProtokoll.
 */
#include "testsupport/TestDb.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_rights.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"

#include <QStringList>

namespace {

class RightsAndAudit : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base class only ends the base method, so it has to be asked for here
        // before the database is used.
        if (IsSkipped())
            return;
        // The apostrophe in the name serves the audit test, which expects it unchanged in the log.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (7, 'O''Brien', 0)"));
        m_museum = mHelper::modMuseum();
        Navigation::setAktUserID(7);
    }
    void TearDown() override
    {
        // A test's verifier can hold references to its local variables, which are gone by now, so
        // it must not stay installed for the next test.
        Module1::setPasswordVerifier({});
        mHelper::setModMuseum(m_museum);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    void grant(int user, int right, int value)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, %3)")
                    .arg(user)
                    .arg(right)
                    .arg(value));
    }

private:
    // The switch as it was before the test, put back in TearDown because it outlives the fixture.
    bool m_museum = false;
};

TEST_P(RightsAndAudit, ARightCountsOnlyWithTheValueOneForThatUser)
{
    // User 7 holds right 0 with value 1 and right 21 with value 0, while right 27 with value 1
    // belongs to user 8. Only the first counts for user 7.
    grant(7, 0, 1);
    grant(7, 21, 0);
    grant(8, 27, 1);
    // A release row of excavation 27 shares the number of right 27.
    grant(7, 27, -10);

    // Without a second argument the question is about the current user, set to 7 in SetUp.
    EXPECT_TRUE(Module1::getUserRight(0));
    EXPECT_TRUE(Module1::getUserRight(0, 7));
    EXPECT_FALSE(Module1::getUserRight(21));
    EXPECT_FALSE(Module1::getUserRight(27));
    EXPECT_TRUE(Module1::getUserRight(27, 8));
    // A right without a row is not granted.
    EXPECT_FALSE(Module1::getUserRight(5));
}

TEST_P(RightsAndAudit, TheMuseumRightCountsOnlyWhileTheMuseumModuleIsOn)
{
    // The right stays granted throughout; only the module switch changes the answer, and it does
    // so at once.
    grant(7, 28, 1);
    mHelper::setModMuseum(false);
    EXPECT_FALSE(Module1::getUserRight(28));
    mHelper::setModMuseum(true);
    EXPECT_TRUE(Module1::getUserRight(28));
}

TEST_P(RightsAndAudit, TheMasterPasswordIsCheckedByTheInstalledVerifierAgainstTheMasterRow)
{
    // Without a master row and without a verifier nothing is accepted.
    EXPECT_FALSE(Module1::isMasterPassword(u("geheim")));

    // The master row is marked twice, by UserID -1 and by UserRights -1. It carries both the old
    // password column and the hash, and the verifier receives both.
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights, PWHash) "
              "VALUES (-1, 'Master', 'alt', -1, 'hash-form')"));
    EXPECT_FALSE(Module1::isMasterPassword(u("geheim"))) << "no verifier installed";

    QStringList seen;
    Module1::setPasswordVerifier([&](const QString &typed, const QString &pwd, const QString &hash) {
        // Records what arrives: first the typed text, then UserPwd, then PWHash.
        seen << typed + u("|") + pwd + u("|") + hash;
        return typed == u("geheim");
    });
    EXPECT_TRUE(Module1::isMasterPassword(u("geheim")));
    EXPECT_FALSE(Module1::isMasterPassword(u("Geheim")));
    EXPECT_FALSE(Module1::isMasterPassword(QString())) << "an empty entry is never checked";
    // Three questions but two entries: the empty one is turned down before the verifier is called.
    EXPECT_EQ(seen, (QStringList{u("geheim|alt|hash-form"), u("Geheim|alt|hash-form")}));
}

TEST_P(RightsAndAudit, AUserRowWithoutTheMasterMarkIsNoMasterPassword)
{
    // The row has the master's id but UserRights 0. The verifier below would accept the password,
    // so the refusal can only come from the missing mark.
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) "
              "VALUES (-1, 'Kein Master', 'geheim', 0)"));
    Module1::setPasswordVerifier(
        [](const QString &typed, const QString &pwd, const QString &) { return typed == pwd; });
    EXPECT_FALSE(Module1::isMasterPassword(u("geheim")));
}

TEST_P(RightsAndAudit, TheAuditRowCarriesTheUserAndKeepsApostrophes)
{
    // The call names neither user nor time; the user's id and name in the row come from the
    // current user 7.
    mHelper::writeProtokoll(u("tbAusgrab"), 5, u("Grabung 'Am Hang'"), u("gelöscht"));

    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbProtokoll")).toInt(), 1);
    // Joining the columns checks them in one comparison. Since || with a Null yields Null, a
    // column left unfilled would make it fail too.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || UserID "
                          "|| '|' || UserName || '|' || Vorgang FROM tbProtokoll"))
                  .toString(),
              u("tbAusgrab|5|Grabung 'Am Hang'|7|O'Brien|gelöscht"));
}

SEDIMO_DB_BACKENDS(RightsAndAudit);

} // namespace
