/*
 * Checks signing in, from the stored password up to the finished start-up, by driving the real
 * windows with scripted answers. A database test stores users in tbUser, queues answers with
 * script(), runs the window or Users::runLogin(), and then reads the outcome from the window, the
 * signed-in user, the dialog transcript and the stored columns. The answers must be queued before
 * the run, because the window is modal and takes them as it goes. Login tests fill the window with
 * loadUsers() on an open connection, while LoginStart tests go through the window's own loading.
 * The UserPasswords tests call hashing, matching and the cost bounds directly, and the Splash
 * tests look at the start-up notice.
 */
#include "users/UserPasswords.h"
#include "users/UsersStartup.h"
#include "users/frmLogin.h"
#include "users/frmSplash.h"

#include "core/EnDecryptSTR.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/mStringFunctions.h"
#include "core/modRegistry.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>

#include <sodium.h>

namespace {

// The texts are compared literally with the transcript, so a changed wording in the window has to
// be changed here too. This one replaces the wrong-password text at the third failure; it does not
// follow it.
const QString kTooMany =
    u("Sie haben dreimal Falscheingaben vorgenommen, das Programm wird geschlossen");
const QString kWrongPassword = u("Ungültiges Kennwort, versuchen Sie es erneut!");
// Expected when nothing is typed, and also when the row holds no password or is gone, whatever was
// typed.
const QString kNoPassword = u("Sie haben kein Kennwort eingegeben, versuchen Sie es erneut!");

// A hash made once by the reference Argon2 program: "Grabung7", Argon2id,
// 64 MiB, two passes, the salt "saltsalt12345678".
const QString kForeignHash = u("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQxMjM0NTY3OA$"
                               "gvv6yU1cQIOmJiulwSBu77BCM1PapOPkPpM77m/ct1g");

// Common ground of the sign-in tests: a full schema, nobody signed in, and helpers that write and
// read tbUser directly, so that a stored form can be set up and checked without going through the
// window.
class LoginDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The signed-in user is global and would survive from an earlier test. 0 stands for nobody
        // here, which is why refused sign-ins are checked against it.
        Navigation::setAktUserID(0);
    }

    // Leaving out hash stores NULL in PWHash, which makes the row one of the older kind with only
    // UserPwd. The function has to return void because FAIL() contains a plain return.
    void addUser(qint32 id, const QString &name, const QVariant &pwd, qint32 rights = 0,
                 const QVariant &hash = QVariant())
    {
        // A refused insert is turned into a test failure with the database's own text. FAIL()
        // leaves only this helper, so the calling test still runs on.
        try {
            conn().executeRaw(
                u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights, PWHash) "
                  "VALUES (?, ?, ?, ?, ?)"),
                {id, name, pwd, rights, hash});
        } catch (const SedimoError &e) {
            FAIL() << e.description().toStdString();
        }
    }

    // Reads one column straight from the table. A column name cannot be bound as a parameter, so
    // it is joined into the SQL and has to be a literal from the test; only the id is bound.
    QVariant userColumn(const char *column, qint32 id)
    {
        const auto c = Module1::dbConnection();
        const QStringList v =
            c->queryColumn(u("SELECT ") + u(column) + u(" FROM tbUser WHERE UserID = ?"), {id});
        // A missing row gives an invalid QVariant, whose toString() is empty just like that of an
        // empty column.
        return v.isEmpty() ? QVariant() : QVariant(v.first());
    }

    // Message boxes shown so far: title and text.
    static QList<QPair<QString, QString>> messages()
    {
        // Built anew from the whole transcript at each call, so a test that runs several windows
        // has to remember the earlier count and look only at what came after it. Entries of other
        // kinds, such as inputs and errors, are left out.
        QList<QPair<QString, QString>> out;
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(u("kind")).toString() == u("msgbox"))
                out.append({e.value(u("title")).toString(), e.value(u("text")).toString()});
        return out;
    }

    // Runs a loaded window through the dialog service as the start-up does.
    static void run(frmLogin &w) { DialogService::instance().exec(&w); }
};

// The window on an open connection, the administrator with a password.
class Login : public LoginDb
{
protected:
    void SetUp() override
    {
        LoginDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the update would run although the fixture is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        conn().executeRaw(u("UPDATE tbUser SET UserPwd = 'admin1' WHERE UserID = 1"));
    }
};

// Bauer is preselected through the remembered id and not by his place: Adler and Administrator
// both sort before him. The script therefore sets no name, and signing in as user 2 proves that
// the preselection is also what cmdOK uses.
TEST_P(Login, RightPasswordSignsInPreselectedUserAndRemembersHim)
{
    addUser(2, u("Bauer"), QVariant(), 0, kForeignHash);
    addUser(3, u("Adler"), u("anders1"));
    // Has to be stored before loadUsers(), which picks the preselected entry.
    Module1::saveLastUser(2);

    frmLogin w;
    w.loadUsers();
    auto *name = w.findChild<QComboBox *>(u("CBName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->currentText(), u("Bauer")) << "the user of the last start is preselected";

    script({u("dialog: frmLogin txtPassword=Grabung7; click cmdOK")});
    run(w);
    EXPECT_TRUE(w.Ok);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Navigation::aktUserID(), 2);
    EXPECT_EQ(Module1::getLastUser(), 2);
    EXPECT_TRUE(messages().isEmpty());
}

// The three entries are wrong in different ways: another word, the right word with a capital
// letter, and the right word without its last character. The name is chosen once, and the later
// tries rely on the window keeping it. After the third message no further dialog is scripted, so
// the window must close by itself.
TEST_P(Login, WrongPasswordIsAnsweredTwiceAndTheThirdFailureOnlyCloses)
{
    addUser(2, u("Bauer"), u("geheim1"));
    frmLogin w;
    w.loadUsers();
    script({u("dialog: frmLogin CBName=Bauer; txtPassword=falsch; click cmdOK"), u("msgbox: OK"),
            u("dialog: frmLogin txtPassword=Geheim1; click cmdOK"), u("msgbox: OK"),
            u("dialog: frmLogin txtPassword=geheim; click cmdOK"), u("msgbox: OK")});
    run(w);
    EXPECT_FALSE(w.Ok);
    EXPECT_EQ(w.tries(), 3);
    EXPECT_FALSE(w.isVisible());
    // Three failures give three boxes and not four: the third shows the closing text in place of
    // the wrong-password text.
    const QList<QPair<QString, QString>> expected{{u("Anmelden"), kWrongPassword},
                                                  {u("Anmelden"), kWrongPassword},
                                                  {u("Anmelden"), kTooMany}};
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(Navigation::aktUserID(), 0);
    EXPECT_EQ(Module1::getLastUser(), -1) << "a failed sign-in stores no user";
}

// Each row of the table is refused on its first try with its own message and then cancelled. The
// text in what serves both as trace and as part of the user name, so it has to differ from row to
// row for CBName to find the right user.
TEST_P(Login, RefusedConfirmationsNameTheirReason)
{
    struct Case
    {
        const char *what;
        qint32 id;
        QVariant storedPwd;
        const char *typed;
        QString message;
    };
    // In the last two cases the typed text equals the stored one, so the refusal can only come
    // from the character check or from the user id. Id 0 cannot sign in because it is the value
    // for nobody. The first two cases store an empty text and NULL, which must be treated alike.
    const Case cases[] = {
        {"stored password empty", 2, u(""), "", kNoPassword},
        {"stored password empty, something typed", 3, QVariant(), "irgendwas", kNoPassword},
        {"nothing typed", 4, u("geheim1"), "", kNoPassword},
        {"character above 127", 5, u("geheimä"), "geheimä",
         u("Sie dürfen das Zeichen 'ä' nicht benutzen")},
        {"user id 0", 0, u("geheim1"), "geheim1",
         u("Ungültiger Benutzername, versuchen Sie es erneut!")},
    };
    // The users are stored before the first window opens, so each window offers the same list.
    for (const Case &c : cases)
        addUser(c.id, u("Nutzer ") + u(c.what), c.storedPwd);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The transcript grows over the loop. With two boxes shown by earlier cases, mid(2) leaves
        // just the box of the third.
        const qsizetype before = messages().size();
        frmLogin w;
        w.loadUsers();
        script({u("dialog: frmLogin CBName=Nutzer ") + u(c.what) + u("; txtPassword=") +
                    u(c.typed) + u("; click cmdOK"),
                u("msgbox: OK"), u("dialog: frmLogin click cmdCancel")});
        run(w);
        EXPECT_FALSE(w.Ok);
        EXPECT_EQ(w.tries(), 1);
        const QList<QPair<QString, QString>> shown = messages().mid(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first(), qMakePair(u("Anmelden"), c.message));
    }
    EXPECT_EQ(Navigation::aktUserID(), 0);
}

// The list still offers Bauer after his row is deleted, so cmdOK has to look at the table again.
// The right former password is typed, and the lookup without a row ends in the same message as a
// user without a password.
TEST_P(Login, UserRemovedAfterTheListWasFilledCannotSignIn)
{
    // A missing row must not look like a stored blank password.
    addUser(2, u("Bauer"), u("geheim1"));
    frmLogin w;
    w.loadUsers();
    conn().executeRaw(u("DELETE FROM tbUser WHERE UserID = 2"));
    script({u("dialog: frmLogin CBName=Bauer; txtPassword=geheim1; click cmdOK"), u("msgbox: OK"),
            u("dialog: frmLogin click cmdCancel")});
    run(w);
    EXPECT_FALSE(w.Ok);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().second, kNoPassword);
}

// An unknown name is turned down without a box and before the try is counted, so a typing slip in
// the name does not use up one of the three tries. The window stays open for the next scripted
// step.
TEST_P(Login, NameThatIsNoUserCostsNoTryAndCancelEnds)
{
    addUser(2, u("Bauer"), u("geheim1"));
    frmLogin w;
    w.loadUsers();
    script({u("dialog: frmLogin CBName=Niemand; txtPassword=geheim1; click cmdOK"),
            u("dialog: frmLogin click cmdCancel")});
    run(w);
    EXPECT_EQ(w.tries(), 0);
    EXPECT_FALSE(w.Ok);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(messages().isEmpty());
}

// The row with id -1 holds the master password and is no user to sign in as. The lower-case bauer
// tells the sort orders apart: by character code Z (90) would come before b (98), while the list
// must put bauer before Zander.
TEST_P(Login, ListOffersEveryUserButTheMasterPasswordRowSortedByName)
{
    addUser(-1, u("Masterpasswort"), u("meister"), -1);
    addUser(2, u("Zander"), u("geheim1"));
    addUser(3, u("bauer"), u("geheim1"));
    frmLogin w;
    w.loadUsers();
    auto *name = w.findChild<QComboBox *>(u("CBName"));
    QStringList shown;
    QList<int> ids;
    for (int i = 0; i < name->count(); ++i) {
        shown << name->itemText(i);
        ids << name->itemData(i).toInt();
    }
    EXPECT_EQ(shown, (QStringList{u("Administrator"), u("bauer"), u("Zander")}));
    // The id travels as item data beside the name. The order 1, 3, 2 shows that it follows its
    // name through the sorting and is not taken from the row position.
    EXPECT_EQ(ids, (QList<int>{1, 3, 2}));
}

// Covers the two older forms of UserPwd, plain and scrambled with the configured key, and their
// change to a hash at the first successful sign-in. The cases build on each other: the second and
// the sixth sign in only against the hash that an earlier case left behind, so their order
// matters.
TEST_P(Login, OlderStoredFormsAreAcceptedOnceAndReStoredAsHash)
{
    const QString key = u("Probe Schl xy");
    // Digits scramble into plain letters, so the stored text can be typed.
    const QString scrambled = EnDecryptSTR::encryptString(u("1234567"), key);
    // One case types the scrambled text itself. If it held a character above 127, the sign-in
    // would refuse it for that character and the case would no longer test the comparison.
    ASSERT_TRUE(mStringFunctions::checkAllowedChars(scrambled, 127).isEmpty())
        << "the scrambled text must be typeable for this test";
    addUser(2, u("Klar"), u("geheim1"));
    addUser(3, u("Verwuerfelt"), scrambled);
    addUser(4, u("Ohne Schluessel"), scrambled);
    // Once a hash is stored, the older column no longer counts.
    addUser(5, u("Gehasht"), u("alt1234"), 0, kForeignHash);

    struct Case
    {
        const char *what;
        const char *user;
        QString typed;
        bool keyConfigured;
        bool signsIn;
    };
    // Klar goes from plain to hash in the first case and uses the hash in the second. Verwuerfelt
    // is converted in the fourth case, so in the fifth the stored text is checked against the hash
    // of 1234567 and fails. Ohne Schluessel holds the same scrambled text but is tried with no
    // key, which leaves his row unconverted.
    const Case cases[] = {
        {"plain as typed", "Klar", u("geheim1"), false, true},
        {"plain again, now from the hash", "Klar", u("geheim1"), false, true},
        {"scrambled but no key configured", "Ohne Schluessel", u("1234567"), false, false},
        {"scrambled with the configured key", "Verwuerfelt", u("1234567"), true, true},
        {"the stored scrambled text typed", "Verwuerfelt", scrambled, true, false},
        {"scrambled again, now from the hash", "Verwuerfelt", u("1234567"), true, true},
        {"older column beside a hash", "Gehasht", u("alt1234"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written for each case, also when no key is wanted, because the setting would otherwise
        // stay from the case before.
        Module1::Write_INI(u("Keys"), u("Login"), c.keyConfigured ? key : QString());
        // An earlier case may have signed somebody in; without the reset a refused case would
        // still find that user below.
        Navigation::setAktUserID(0);
        frmLogin w;
        w.loadUsers();
        script({u("dialog: frmLogin CBName=") + u(c.user) + u("; txtPassword=") + c.typed +
                u("; click cmdOK")});
        // Only a refusal shows a box and keeps the window open, so only then are two more answers
        // needed.
        if (!c.signsIn)
            script({u("msgbox: OK"), u("dialog: frmLogin click cmdCancel")});
        run(w);
        EXPECT_EQ(w.Ok, c.signsIn);
        EXPECT_EQ(Navigation::aktUserID() != 0, c.signsIn);
    }
    // Both converted rows must have given up the older text and gained a hash. Leaving the text in
    // UserPwd would keep the password readable beside its hash.
    for (qint32 id : {2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(userColumn("UserPwd", id).toString().isEmpty());
        EXPECT_TRUE(userColumn("PWHash", id).toString().startsWith(u("$argon2id$")));
    }
    EXPECT_EQ(userColumn("UserPwd", 4).toString(), scrambled) << "a refused row stays as it was";
    EXPECT_EQ(userColumn("PWHash", 5).toString(), kForeignHash);
}

SEDIMO_DB_BACKENDS(Login);

// The whole sign-in as the start-up runs it: the window opens the
// connection itself.
class LoginStart : public LoginDb
{
protected:
    void SetUp() override
    {
        LoginDb::SetUp();
        // The day's backup runs first and is checked on its own; here the
        // test's own connection would keep it from compacting.
        Module1::Write_INI(u("Settings"), u("NoCompress"), u("1"));
    }
};

// Walks through the first start, where the administrator has to choose a password before the
// sign-in window appears, and then through a second start on the same database. The length and the
// allowed characters are checked right after the first entry, so those refusals take one input,
// while the comparison takes two.
TEST_P(LoginStart, FirstStartSetsTheAdministratorPasswordAsHashAndNextStartUsesIt)
{
    // No remembered user may be left over, since the test expects the start itself to store user
    // 1.
    ASSERT_EQ(Module1::getLastUser(), -1);
    const QString prompt = u("Für den Administrator ist noch kein Kennwort festgelegt. Bitte geben "
                             "Sie ein Kennwort ein (mindestens 6 Zeichen):");
    // The texts kurz (4 characters) and geheimö (7) separate the two checks: the second is long
    // enough and fails only for its last character. After each refusal the asking starts again
    // from the first entry.
    script({u("input: kurz"), u("msgbox: OK"),                         // too short
            u("input: geheim1"), u("input: geheim2"), u("msgbox: OK"), // not the same twice
            u("input: geheimö"), u("msgbox: OK"),                      // not allowed at sign-in
            u("input: geheim1"), u("input: geheim1"),
            u("dialog: frmLogin txtPassword=geheim1; click cmdOK")});
    EXPECT_TRUE(Users::runLogin());
    EXPECT_EQ(Navigation::aktUserID(), 1);
    EXPECT_EQ(Module1::getLastUser(), 1);

    const QList<QPair<QString, QString>> expected{
        {u("Administratorkennwort"), u("Das Kennwort muss mindestens 6 Zeichen lang sein.")},
        {u("Administratorkennwort"), u("Die beiden Eingaben stimmen nicht überein.")},
        {u("Administratorkennwort"), u("Sie dürfen das Zeichen 'ö' nicht benutzen")}};
    EXPECT_EQ(messages(), expected);
    // The typed passwords must not reach the transcript either: each input entry has to carry the
    // mask instead of the answer, the refused ones included.
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(u("kind")).toString() != u("input"))
            continue;
        EXPECT_EQ(e.value(u("answer")).toString(), u("<masked>")) << "the password is never shown";
        EXPECT_EQ(e.value(u("title")).toString(), u("Administratorkennwort"));
    }
    EXPECT_EQ(dialogs().transcript().first().value(u("text")).toString(), prompt);

    EXPECT_TRUE(userColumn("UserPwd", 1).toString().isEmpty());
    const QString hash = userColumn("PWHash", 1).toString();
    EXPECT_TRUE(hash.startsWith(u("$argon2id$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(u("geheim1")));

    // Next start: nobody is asked to set a password again, the stored hash
    // signs the administrator in and a wrong password is refused.
    Navigation::setAktUserID(0);
    script({u("dialog: frmLogin txtPassword=geheim2; click cmdOK"), u("msgbox: OK"),
            u("dialog: frmLogin txtPassword=geheim1; click cmdOK")});
    EXPECT_TRUE(Users::runLogin());
    EXPECT_EQ(Navigation::aktUserID(), 1);
    // The transcript still holds the three boxes of the first start, so one refused try in the
    // second makes four. A repeated request for a new password would have needed an input answer,
    // and none is scripted.
    EXPECT_EQ(messages().size(), expected.size() + 1);
    EXPECT_EQ(messages().last().second, kWrongPassword);
}

// Cancelling the request does not end the start: the sign-in window still comes up. As nothing was
// stored, the typed text is refused as a missing password, and the start ends only with cmdCancel.
TEST_P(LoginStart, CancelledAdministratorPasswordLeavesNobodyAbleToSignInAsAdministrator)
{
    script({u("input: <cancel>"), u("dialog: frmLogin txtPassword=geheim1; click cmdOK"),
            u("msgbox: OK"), u("dialog: frmLogin click cmdCancel")});
    EXPECT_FALSE(Users::runLogin());
    EXPECT_TRUE(userColumn("PWHash", 1).toString().isEmpty());
    EXPECT_EQ(messages().first().second, kNoPassword);
    EXPECT_EQ(Navigation::aktUserID(), 0);
}

TEST_P(LoginStart, DatabaseThatCannotBeOpenedMeansNoSignIn)
{
    // Points the program at a folder that does not exist, before runLogin() lets the window open
    // its own connection.
    Module1::setDbFolder(dataPath(u("fehlt")) + u("/"));
    // The missing master-data file is reported by the window's loading; going
    // on, the connection cannot open either.
    script({u("error: 1"), u("error: 2")});
    EXPECT_FALSE(Users::runLogin());
    QStringList kinds, modules;
    for (const QJsonObject &e : dialogs().transcript()) {
        kinds << e.value(u("kind")).toString();
        modules << e.value(u("module")).toString();
    }
    // Exactly two error entries and no dialog entry show that the start gave up before the window
    // ran.
    EXPECT_EQ(kinds, (QStringList{u("error"), u("error")})) << "the window is never shown";
    EXPECT_EQ(modules.first(), u("frmLogin"));
    EXPECT_EQ(Navigation::aktUserID(), 0);
}

TEST_P(LoginStart, CaptionsFitAtTheDesignSize)
{
    // With a password stored for user 1 no first-start request is due, which matters because this
    // test scripts no answers.
    conn().executeRaw(u("UPDATE tbUser SET UserPwd = 'admin1' WHERE UserID = 1"));
    frmLogin w;
    ASSERT_TRUE(w.Form_Load());
    expectCaptionsFit(&w);
}

// The stored position uses 15 units to a pixel: 1500 and 3000 place the window at 100, 200, and
// closing it at 30, 40 writes back 450 and 600. The values must be in place before Form_Load(),
// which reads them, and are read again after Form_Unload(), which writes them.
TEST_P(LoginStart, WindowOpensWhereItWasLastClosed)
{
    conn().executeRaw(u("UPDATE tbUser SET UserPwd = 'admin1' WHERE UserID = 1"));
    const QString key = u("Software\\VB and VBA Program Settings\\LoginSedimo\\Settings");
    modRegistry::writeValue(u("HKCU"), key, u("MainLeft"), u("S"), FieldValue(u("1500")));
    modRegistry::writeValue(u("HKCU"), key, u("MainTop"), u("S"), FieldValue(u("3000")));
    frmLogin w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.pos(), QPoint(100, 200));
    w.move(30, 40);
    w.Form_Unload();
    // Filled by readValue() through its last parameter; the empty text before it is the default
    // for a missing value.
    FieldValue left, top;
    modRegistry::readValue(u("HKCU"), key, u("MainLeft"), u("S"), FieldValue(QString()), left);
    modRegistry::readValue(u("HKCU"), key, u("MainTop"), u("S"), FieldValue(QString()), top);
    EXPECT_EQ(left.toString(), u("450"));
    EXPECT_EQ(top.toString(), u("600"));
}

// These tests run on SQLite only. The start looks for its database by folder, which the test with
// the missing folder relies on.
INSTANTIATE_TEST_SUITE_P(, LoginStart, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

// Two hashes of one password differ by their salt, so a hash can be checked only by verifying,
// never by hashing again and comparing. The fixed beginning pins the scheme and its cost: 65536
// KiB of memory, two passes, one lane.
TEST(UserPasswords, HashIsSaltedArgon2idAndVerifiesItsPassword)
{
    const QString a = UserPasswords::hashPassword(u("Grabung7"));
    const QString b = UserPasswords::hashPassword(u("Grabung7"));
    EXPECT_NE(a, b) << "every hash has its own salt";
    EXPECT_LE(a.size(), 255) << "fits tbUser.PWHash";
    EXPECT_TRUE(a.startsWith(u("$argon2id$v=19$m=65536,t=2,p=1$"))) << a.toStdString();
    EXPECT_TRUE(UserPasswords::verifyPassword(u("Grabung7"), QString(), b));
    // The older column holds the very same password here, and the answer must still be Hash: the
    // hash is asked first when both are present.
    EXPECT_EQ(UserPasswords::matchPassword(u("Grabung7"), u("Grabung7"), a),
              UserPasswords::Match::Hash);
    // Sign-in refuses such letters, but hashing must still keep them apart. If the ä were dropped
    // on the way, Grbung7 would verify as well.
    const QString umlaut = UserPasswords::hashPassword(u("Gräbung7"));
    EXPECT_TRUE(UserPasswords::verifyPassword(u("Gräbung7"), QString(), umlaut));
    EXPECT_FALSE(UserPasswords::verifyPassword(u("Grbung7"), QString(), umlaut));
}

// matchPassword() tells by which stored form a password matched, and Legacy is the answer for a
// match in UserPwd. A hash that is damaged, foreign or too costly gives None, and a hash beside an
// older form shuts that form out even when the typed text equals it.
TEST(UserPasswords, StoredFormsMatchOnlyTheirPassword)
{
    using M = UserPasswords::Match;
    struct Case
    {
        const char *what;
        QString typed, userPwd, pwHash;
        M match;
    };
    // The altered hashes are made by replacing one spot in the valid one, so nothing else can be
    // the cause of None. The excessive cost of 4194304000 KiB would be 4000 GiB of memory.
    const Case cases[] = {
        {"hash of the reference program", u("Grabung7"), QString(), kForeignHash, M::Hash},
        {"hash, wrong password", u("Grabung8"), QString(), kForeignHash, M::None},
        {"hash altered", u("Grabung7"), QString(),
         QString(kForeignHash).replace(u("gvv6"), u("gvv7")), M::None},
        {"other scheme", u("Grabung7"), QString(),
         QString(kForeignHash).replace(u("argon2id"), u("argon2i")), M::None},
        {"damaged cost", u("Grabung7"), QString(),
         QString(kForeignHash).replace(u("m=65536"), u("m=x")), M::None},
        {"cost beyond any sensible hash", u("Grabung7"), QString(),
         QString(kForeignHash).replace(u("m=65536"), u("m=4194304000")), M::None},
        {"hash beside an older form", u("alt1234"), u("alt1234"), kForeignHash, M::None},
        {"empty stored password, empty typed", QString(), QString(), QString(), M::None},
        {"plain password", u("geheim1"), u("geheim1"), QString(), M::Legacy},
        {"plain password, longer typed", u("geheim12"), u("geheim1"), QString(), M::None},
        {"plain password, case differs", u("Geheim1"), u("geheim1"), QString(), M::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UserPasswords::matchPassword(c.typed, c.userPwd, c.pwHash), c.match);
    }
    // The older column comes first and the hash second. A hash column holding only blanks counts
    // as no password set.
    EXPECT_FALSE(UserPasswords::isPasswordSet(QString(), u("  ")));
    EXPECT_TRUE(UserPasswords::isPasswordSet(QString(), kForeignHash));
}

// A genuine Argon2id hash of the password with the given cost, as another
// program could have stored it.
QString hashWithCost(const QString &password, unsigned long long passes, size_t memoryKiB)
{
    // sodium_init() answers 1 when the library is already set up, so only a negative value is a
    // failure.
    if (sodium_init() < 0)
        return QString();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The library takes the memory in bytes while the hash text states KiB, hence the factor: 8
    // KiB are passed as 8192. It fails mainly when the memory cannot be had; the empty result is
    // then caught by the caller's check of the text.
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              passes, memoryKiB * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(out);
}

// The hashes are genuine and the password is right, so only the number of passes can decide: 1 and
// 16 are the accepted ends of the range, and 17 is just beyond it.
TEST(UserPasswords, AStoredHashWithPassesOutOfRangeIsRefusedEvenForItsOwnPassword)
{
    using M = UserPasswords::Match;
    struct Case
    {
        unsigned long long passes;
        M match;
    };
    // The least memory Argon2 allows keeps these checks fast.
    for (const Case &c : {Case{1, M::Hash}, Case{16, M::Hash}, Case{17, M::None}}) {
        SCOPED_TRACE(c.passes);
        const QString hash = hashWithCost(u("Grabung7"), c.passes, 8);
        // Makes sure the hash was really built with this cost. An empty text would also give None
        // and let the case with 17 passes succeed for the wrong reason.
        ASSERT_TRUE(hash.contains(u(",t=%1,").arg(c.passes))) << hash.toStdString();
        EXPECT_EQ(UserPasswords::matchPassword(u("Grabung7"), QString(), hash), c.match);
    }
}

// Only isHash() is asked, because the changed parameters no longer fit the digest and no password
// could match. Accepted are 8 to 1048576 KiB (1 GiB) and 1 to 16 passes, each end tested with its
// neighbour outside.
TEST(UserPasswords, CostParametersOutsideTheBoundsAreNoHash)
{
    // Only the parameters vary; the rest is the reference program's hash.
    struct Case
    {
        const char *what;
        const char *cost;
        bool isHash;
    };
    const Case cases[] = {
        {"as made here", "m=65536,t=2,p=1", true},
        {"the least memory and passes", "m=8,t=1,p=1", true},
        {"the most memory and passes", "m=1048576,t=16,p=1", true},
        {"memory below the least", "m=7,t=2,p=1", false},
        {"memory above the most", "m=1048577,t=2,p=1", false},
        {"memory of terabytes", "m=4194304000,t=2,p=1", false},
        {"no pass", "m=65536,t=0,p=1", false},
        {"passes above the most", "m=65536,t=17,p=1", false},
        {"passes beyond any use", "m=65536,t=9999,p=1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString hash = QString(kForeignHash).replace(u("m=65536,t=2,p=1"), u(c.cost));
        EXPECT_EQ(UserPasswords::isHash(hash), c.isHash);
    }
}

class Splash : public SedimoTest
{
protected:
    // The splash belongs to the program and not to the test, so it would stay open for the next
    // test if an assertion ended this one early.
    void TearDown() override
    {
        Users::closeSplash();
        SedimoTest::TearDown();
    }

    // Looks the window up among Qt's top-level widgets, since Users gives out no pointer to it. A
    // hidden splash counts as not shown.
    static frmSplash *shown()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u("frmSplash") && w->isVisible())
                return qobject_cast<frmSplash *>(w);
        return nullptr;
    }
};

// The checks follow showSplash() directly, with no event loop in between, so it must return at
// once with its text already set.
TEST_F(Splash, ShowsLoadingTextWithoutWaitingAndCloses)
{
    Users::showSplash();
    frmSplash *s = shown();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->statusText(), u("Programm wird geladen..."));
    Users::closeSplash();
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(Splash, RepairNoticeReplacesTheText)
{
    // A window of the test's own, outside showSplash() and closeSplash(); it goes away with the
    // scope.
    frmSplash s;
    s.showRepair();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.statusText(), u("Datenbank wird komprimiert und gesichert, bitte warten..."));
}

} // namespace
