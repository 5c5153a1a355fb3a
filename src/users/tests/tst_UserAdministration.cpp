// The user administration window on a database: who may change what, saving
// names, passwords and rights, the password confirmation, deleting users and
// the master password.
#include "users/UserPasswords.h"
#include "users/UsersWindows.h"
#include "users/frmUserEingabe.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/mHelper_password.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "core/TextLiterals.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The ids are inserted as they stand and used as row keys throughout. The window gives id 1 a
// special position, and the other three differ only in the rights that SetUp() grants them.
constexpr qint32 AdminUser = 1;
constexpr qint32 Holder = 2; // holds right 10
constexpr qint32 Clasen = 3; // rights 0 and 1
constexpr qint32 Dorn = 4;

// One hash for the fixture's users, made once: hashing is slow on purpose.
const QString &fixtureHash()
{
    // The static is filled on the first call and then shared, so every fixture user who takes the
    // default hash has the password "geheim1".
    static const QString hash = UserPasswords::hashPassword(u("geheim1"));
    return hash;
}

// Gives each test four users with known rights and, once open() is called, one window. The helpers
// act either on the window (typeName, typePassword, ok) or directly on the tables (column,
// granted, auditRows), so a test can compare what was typed with what was stored.
class UserAdministration : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function. Without
        // this check the inserts below would run although the base fixture had given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both tables are emptied first, so that ids 1 to 4 are free and the row counts start from
        // a known state.
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("DELETE FROM tbUser"));
        addUser(AdminUser, u("Administrator"));
        addUser(Holder, u("Bauer"));
        addUser(Clasen, u("Clasen"));
        addUser(Dorn, u("Dorn"));
        // The administrator holds every right, as on a new database.
        for (int n = 0; n < frmUserEingabe::RightCount; ++n)
            right(AdminUser, n);
        right(Holder, 10);
        // The users above were inserted with explicit ids, while the window lets the database
        // choose the id of a new user. The sequence has to be moved on first, or a generated id
        // could meet one already taken. A test that calls addUser() itself and then adds a user
        // through the window needs this call again.
        conn().syncSequence(u("tbUser"), u("UserID"));
        right(Clasen, 0);
        right(Clasen, 1);
        // A release of excavation 40 and one of excavation 3 (its number
        // equals a right's).
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES "
                  "(4, 40, -10), (4, 3, -10)"));
    }
    void TearDown() override
    {
        // The window works on the open connection, so it goes before the base class tears the
        // database down. The signed-in user is kept in Navigation and not in the fixture, and
        // would otherwise carry over into the next test.
        m_window.reset();
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // The defaults describe an up-to-date user: an empty UserPwd, and the password only as a hash.
    // Pass a text as pwd and an empty hash for an older row, or an invalid QVariant() in both for
    // a user with no password at all. Rights of -1 go with the master password row, id -1.
    void addUser(qint32 id, const QString &name, const QVariant &pwd = QString(),
                 const QVariant &hash = fixtureHash(), qint32 rights = 0)
    {
        try {
            conn().executeRaw(
                u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights, PWHash) "
                  "VALUES (?, ?, ?, ?, ?)"),
                {id, name, pwd, rights, hash});
        } catch (const SedimoError &e) {
            // FAIL() can only be used in a function returning void, and it leaves just this
            // function. The caller goes on after a failed insert, but the test is already marked
            // as failed.
            FAIL() << e.description().toStdString();
        }
    }
    void right(qint32 user, qint32 number, qint32 value = 1)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, %3)")
                    .arg(user)
                    .arg(number)
                    .arg(value));
    }
    // The column name is put into the SQL as it is, so it has to be a literal; only the user id is
    // bound. A missing row gives "<keine Zeile>" rather than an empty text, so that an isEmpty()
    // check on a column cannot pass because the user is gone.
    QString column(const char *name, qint32 user)
    {
        const QStringList v = Module1::dbConnection()->queryColumn(
            u("SELECT ") + u(name) + u(" FROM tbUser WHERE UserID = ?"), {user});
        return v.isEmpty() ? u("<keine Zeile>") : v.first();
    }
    // "right:value" of every row of the user, in order.
    QStringList rightRows(qint32 user)
    {
        // Rows of every value are returned, releases included. For the fixture's user 4 that is
        // "3:-10", "40:-10", whereas granted() returns nothing for him.
        return Module1::dbConnection()->queryColumn(
            u("SELECT UserRight || ':' || RightValue FROM tbUserRights WHERE UserID = ? "
              "ORDER BY RightValue, UserRight"),
            {user});
    }
    QStringList granted(qint32 user)
    {
        // Only the value 1 counts as a right. User 4 has a row with number 3 and value -10, which
        // is a release of excavation 3 and must not be taken for right 3.
        return Module1::dbConnection()->queryColumn(
            u("SELECT UserRight FROM tbUserRights WHERE UserID = ? AND RightValue = 1 "
              "ORDER BY UserRight"),
            {user});
    }
    int auditRows(const QString &vorgang, const QString &label)
    {
        // The label is set between quotes without escaping, so a test that counts audit rows needs
        // a user name without an apostrophe.
        return scalarRaw(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = '") + vorgang +
                         u("' AND Bezeichnung = '") + label + u("'"))
            .toInt();
    }
    // Only message boxes are collected; input prompts and error dialogs in the transcript are left
    // out. The list grows over the whole test, so a test with several steps notes the size
    // beforehand and looks only at what was added.
    static QStringList messages()
    {
        QStringList out;
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(u("kind")).toString() == u("msgbox"))
                out.append(e.value(u("text")).toString());
        return out;
    }

    frmUserEingabe &open(qint32 signedIn)
    {
        // The signed-in user has to be set before the window is built and loaded, because the
        // window opens on his row and enables its controls by his rights. A second call replaces
        // the former window, so references from an earlier open() are no longer valid.
        Navigation::setAktUserID(signedIn);
        m_window = std::make_unique<frmUserEingabe>();
        m_window->load();
        return *m_window;
    }
    frmUserEingabe &w() { return *m_window; }
    qint32 shown() { return w().rs.field(u("UserID")).toLong(); }
    // ASSERT_EQ returns from go() only. If the row is not found, the test carries on with the
    // window on another row, and later failures may just follow from this one.
    void go(qint32 user)
    {
        w().suchUser(user);
        ASSERT_EQ(shown(), user);
    }
    void typeName(const QString &name) { w().txtUserName->setText(name); }
    void typePassword(const QString &pw, const QString &confirmation)
    {
        // The password goes first: a change to it empties the confirmation, as the typing test
        // below shows, so the opposite order could lose the confirmation.
        w().txtUserPasswort->setValue(pw);
        w().txtUserPasswortBest->setValue(confirmation);
    }
    // click() has no effect on a disabled button but does work on a hidden one. That matters here,
    // since the button is hidden while the row has no changes.
    void ok() { w().btnAktualisieren->click(); }
    // isHidden() tells whether the box itself was hidden. isVisible() would be false for every
    // control here, as most tests never show the window.
    bool confirmationShown() { return !w().txtUserPasswortBest->isHidden(); }

private:
    std::unique_ptr<frmUserEingabe> m_window;
};

TEST_P(UserAdministration, CaptionsFitAtTheDesignSizeInEveryForm)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended mode, museum objects" : "standard");
        Module1::setIsExtendedMode(extended);
        Module1::setIsLVX(extended);
        open(AdminUser);
        expectCaptionsFit(&w());
        // The confirmation is left empty on purpose. Typing a password is enough to bring out the
        // confirmation box, and the captions have to fit in that state as well.
        typePassword(u("geheim7"), QString());
        ASSERT_TRUE(confirmationShown());
        expectCaptionsFit(&w());
        // The typed password is still unsaved, so adding a user first asks about it. "Nein" drops
        // the edit, and the captions are then checked with a new user pending.
        script({"msgbox: Nein"});
        w().btnAdd->click();
        expectCaptionsFit(&w());
    }
    // Both modes are set in Module1 and outlive the window, so they are put back for the tests
    // that follow.
    Module1::setIsExtendedMode(false);
    Module1::setIsLVX(false);
}

// ------------------------------------------------------------------ rights table

TEST_P(UserAdministration, WhoMayAddDeleteAndEditFollowsRight10AndTheAdministrator)
{
    struct Case
    {
        qint32 signedIn, row;
        // box27 has its own column because right 27 does not follow the frame: on the
        // administrator's row the frame is disabled while the box is enabled. Qt disables the
        // children of a disabled widget, so the box cannot lie inside frameRights.
        bool add, del, frame, box27, nameAndPassword, master;
    };
    const Case cases[] = {
        // The administrator: everything, but not his own rights, which he
        // always holds in full.
        {AdminUser, AdminUser, true, true, false, true, true, true},
        {AdminUser, Clasen, true, true, true, true, true, false},
        // A holder of right 10 keeps every user, his own rights included,
        // but not how the administrator signs in, nor his rights.
        {Holder, AdminUser, true, true, false, true, false, false},
        {Holder, Holder, true, true, true, true, true, false},
        {Holder, Clasen, true, true, true, true, true, false},
        // Everybody else: only his own name and password.
        {Clasen, Clasen, false, false, false, false, true, false},
        {Clasen, Dorn, false, false, false, false, false, false},
        {Clasen, AdminUser, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "signed in " << c.signedIn << ", row " << c.row);
        // A fresh window for each case keeps the state of one signed-in user from reaching the
        // next. It is checked on his own row first and only then moved to the row of the case.
        open(c.signedIn);
        EXPECT_EQ(shown(), c.signedIn) << "the window opens on the signed-in user";
        go(c.row);
        EXPECT_EQ(w().btnAdd->isEnabled(), c.add);
        EXPECT_EQ(w().btnDelete->isEnabled(), c.del);
        EXPECT_EQ(w().frameRights->isEnabled(), c.frame);
        EXPECT_EQ(w().chkUserRights[27]->isEnabled(), c.box27);
        EXPECT_EQ(w().txtUserName->isEnabled(), c.nameAndPassword);
        EXPECT_EQ(w().txtUserPasswort->isEnabled(), c.nameAndPassword);
        EXPECT_EQ(!w().cmdMasterPWD->isHidden(), c.master);
        EXPECT_TRUE(w().txtUserPasswort->value().isEmpty()) << "no stored password is shown";
    }
}

TEST_P(UserAdministration, TheAdministratorOnHisOwnRowHoldsEveryRight)
{
    open(AdminUser);
    EXPECT_EQ(granted(AdminUser).size(), frmUserEingabe::RightCount);
    // The button offers the opposite of the present state: "Keine" when every box is ticked,
    // "Alle" as soon as one is not, as for user 3 with only rights 0 and 1.
    EXPECT_EQ(w().btnAuswaehlen->text(), u("Keine"));
    // Filling the boxes from the row sets them by program. That must not count as an edit, or
    // merely opening the window would bring up the OK button.
    EXPECT_FALSE(w().contentChanged);
    EXPECT_TRUE(w().btnAktualisieren->isHidden());
    go(Clasen);
    EXPECT_TRUE(w().chkUserRights[0]->isChecked());
    EXPECT_TRUE(w().chkUserRights[1]->isChecked());
    EXPECT_FALSE(w().chkUserRights[2]->isChecked());
    EXPECT_EQ(w().btnAuswaehlen->text(), u("Alle"));
}

// ------------------------------------------------------------------ saving

TEST_P(UserAdministration, ANewUserIsStoredWithAHashAllRightsAndAnAuditRow)
{
    struct Case
    {
        qint32 signedIn;
        const char *name;
        bool right15;
    };
    const Case cases[] = {
        {AdminUser, "Anton", true},
        {Holder, "Fritz", false}, // right 15 only from the administrator
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.signedIn);
        w().btnAdd->click();
        ASSERT_TRUE(w().UpdateModus);
        EXPECT_TRUE(confirmationShown());
        for (QCheckBox *box : w().chkUserRights)
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        typeName(u(c.name));
        // The apostrophe would end a string literal in SQL, so this password is only stored
        // correctly if it never goes into a statement unescaped. With 9 characters it stays below
        // the limit of 12.
        typePassword(u("Gr'abung7"), u("Gr'abung7"));
        ok();
        EXPECT_FALSE(w().UpdateModus);
        // The database chose the id, so it is looked up by name. value(0) gives an empty text when
        // no row was stored, and the assertion below then stops the test before toInt() turns that
        // into user 0.
        const QString id =
            Module1::dbConnection()
                ->queryColumn(u("SELECT UserID FROM tbUser WHERE UserName = ?"), {u(c.name)})
                .value(0);
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(shown(), id.toInt()) << "the window stays on the new user";
        EXPECT_TRUE(column("UserPwd", id.toInt()).isEmpty());
        const QString hash = column("PWHash", id.toInt());
        EXPECT_TRUE(hash.startsWith(u("$argon2id$")));
        // The second argument stands for the UserPwd column. Leaving it empty shows that the hash
        // alone is enough to accept the password.
        EXPECT_TRUE(UserPasswords::verifyPassword(u("Gr'abung7"), QString(), hash));
        // All 29 boxes were ticked in both cases. For the holder of right 10 only 28 rows arrive,
        // because saving leaves out right 15 unless the administrator is signed in.
        EXPECT_EQ(granted(id.toInt()).size(), c.right15 ? 29 : 28);
        EXPECT_EQ(granted(id.toInt()).contains(u("15")), c.right15);
        EXPECT_EQ(auditRows(u("angelegt"), u(c.name)), 1);
        EXPECT_GE(w().CBUsrGeheZu->findText(u(c.name)), 0) << "the go-to list knows him";
    }
}

// The new user, his rights and his "angelegt" audit row are stored
// together: a refused audit row or right row leaves none of them, with one
// error message, the user is still being added as typed, and the next OK
// stores him once with all of them.
TEST_P(UserAdministration, ANewUserWhoseAuditOrRightRowIsRefusedIsNotStoredAndStaysPending)
{
    // Each case makes the inserts into another table fail, so the rollback is tested for a failure
    // at two different places of the same save.
    const struct
    {
        const char *refused;
        const char *name;
    } cases[] = {{"tbProtokoll", "Jörg"}, {"tbUserRights", "Ötzi"}};
    open(AdminUser);
    const QString users = u("SELECT COUNT(*) FROM tbUser");
    const QString rights = u("SELECT COUNT(*) FROM tbUserRights");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refused);
        const QString name = u(c.name);
        w().btnAdd->click();
        ASSERT_TRUE(w().UpdateModus);
        typeName(name);
        typePassword(u("Gr'abung7"), u("Gr'abung7"));
        // The counts are taken anew in each round, because the first case ends with its user
        // stored: the second starts with one user and 29 rights rows more.
        const int before = scalarRaw(users).toInt();
        const int rightsBefore = scalarRaw(rights).toInt();
        refuseInserts(c.refused);
        script({"error: 2"});
        ok();
        // An empty remaining() means that the scripted error did appear, and an empty unexpected()
        // that no dialog came beyond the script. Only both together prove exactly one message.
        EXPECT_TRUE(dialogs().remaining().isEmpty()) << "one error message";
        EXPECT_TRUE(dialogs().unexpected().isEmpty()) << "and no second one";
        EXPECT_TRUE(w().UpdateModus) << "the new user is still pending";
        EXPECT_EQ(w().txtUserName->text(), name);
        EXPECT_EQ(scalarRaw(users).toInt(), before);
        EXPECT_EQ(scalarRaw(rights).toInt(), rightsBefore);
        EXPECT_EQ(auditRows(u("angelegt"), name), 0);

        allowInserts(c.refused);
        // Nothing is typed again. This save can only succeed if the refused one left the name and
        // both passwords in their boxes.
        ok();
        EXPECT_FALSE(w().UpdateModus);
        EXPECT_EQ(scalarRaw(users).toInt(), before + 1);
        const qint32 id =
            Module1::dbConnection()
                ->queryColumn(u("SELECT UserID FROM tbUser WHERE UserName = ?"), {name})
                .value(0)
                .toInt();
        ASSERT_NE(id, 0);
        EXPECT_EQ(granted(id).size(), 29);
        // The total is compared as well as the granted rights: had the refused attempt left rows
        // behind, or the second one written them twice, there would be more than 29 new ones.
        EXPECT_EQ(scalarRaw(rights).toInt(), rightsBefore + frmUserEingabe::RightCount)
            << "one row per right";
        EXPECT_EQ(auditRows(u("angelegt"), name), 1);
    }
}

TEST_P(UserAdministration, AnEmptyPasswordBoxKeepsThePasswordAndATypedOneReplacesIt)
{
    // An older row that still holds its password as typed.
    addUser(5, u("Ernst"), u("alt123"), QVariant(QString()));
    open(AdminUser);
    go(5);
    EXPECT_TRUE(w().txtUserPasswort->value().isEmpty());
    // value() is the password itself and text() what the box displays. Both have to be empty,
    // since even fillers would give away the length of a stored password.
    EXPECT_TRUE(w().txtUserPasswort->text().isEmpty());

    // The new name sorts first: the window must stay on the same user.
    typeName(u("Aaron"));
    w().chkUserRights[9]->setChecked(true);
    ok();
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(column("UserName", 5), u("Aaron"));
    EXPECT_EQ(column("UserPwd", 5), u("alt123")) << "an untouched password stays as it was";
    EXPECT_EQ(granted(5), QStringList{u("9")});
    // The audit row carries the new name, so the label is the one from after the save.
    EXPECT_EQ(auditRows(u("geändert"), u("Aaron")), 1);

    typePassword(u("neu4567"), u("neu4567"));
    ok();
    // Replacing the password also moves the row to the newer form: the typed text leaves UserPwd
    // and only the hash remains.
    EXPECT_TRUE(column("UserPwd", 5).isEmpty());
    EXPECT_TRUE(UserPasswords::verifyPassword(u("neu4567"), QString(), column("PWHash", 5)));
    EXPECT_FALSE(UserPasswords::verifyPassword(u("alt123"), QString(), column("PWHash", 5)));
}

TEST_P(UserAdministration, SavingRefusesWhatTheChecksRefuseAndChangesNothing)
{
    const QString notAllowed = u("Sie dürfen das Zeichen 'ä' nicht benutzen");
    struct Case
    {
        const char *what;
        QString name, password, confirmation;
        QString message; // "" = stored
    };
    const QString fill = u("Bitte alle Felder ausfüllen.");
    // All cases run on the same row and window. A refused save leaves the row as it was, so
    // hashBefore stays valid from case to case. "limits" is the one case that is stored and
    // therefore has to come last. It takes both maxima exactly, 35 and 12 characters; the refused
    // cases use 36 and 13. A name "0" and a password "00" count as not filled in.
    const Case cases[] = {
        {"name 0", u("0"), u("abcdef"), u("abcdef"), fill},
        {"password 00", u("Emil"), u("00"), u("00"), fill},
        {"no confirmation", u("Emil"), u("abcdef"), QString(), fill},
        {"13 characters", u("Emil"), u("abcdefghijklm"), u("abcdefghijklm"),
         u("Das Passwort darf nicht mehr als 12 Zeichen enthalten.")},
        {"umlaut", u("Emil"), u("abcä"), u("abcä"), notAllowed},
        {"36 characters", QString(36, QLatin1Char('n')), u("abc"), u("abc"),
         u("Der Benutzername darf nicht mehr als 35 Zeichen enthalten.")},
        {"mismatch", u("Emil"), u("abcdef"), u("abcdeg"),
         u("Die Passworteingaben stimmen nicht überein.")},
        {"limits", QString(35, QLatin1Char('n')), u("abcdefghijkl"), u("abcdefghijkl"), QString()},
    };
    open(AdminUser);
    go(Dorn);
    const QString hashBefore = column("PWHash", Dorn);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = messages().size();
        typeName(c.name);
        typePassword(c.password, c.confirmation);
        if (!c.message.isEmpty())
            script({"msgbox: OK"});
        ok();
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages().size(), before);
            EXPECT_EQ(column("UserName", Dorn), c.name);
            EXPECT_NE(column("PWHash", Dorn), hashBefore);
            continue;
        }
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().last(), c.message);
        EXPECT_EQ(column("UserName", Dorn), u("Dorn"));
        EXPECT_EQ(column("PWHash", Dorn), hashBefore);
        EXPECT_TRUE(w().contentChanged) << "a refused save keeps the edits";
        EXPECT_EQ(w().txtUserName->text(), c.name);
        // QLatin1String compares the characters; == on two const char pointers would compare
        // addresses. Of the refused cases, only this one is checked for an emptied confirmation.
        if (QLatin1String(c.what) == QLatin1String("mismatch")) {
            EXPECT_TRUE(w().txtUserPasswortBest->value().isEmpty());
        }
    }
}

TEST_P(UserAdministration, AUserWithoutPasswordMustBeGivenOne)
{
    // Neither column gets a value. An empty password box normally means "keep the old one", but
    // here there is none to keep, so the save is refused even though only the name was changed.
    addUser(5, u("Ernst"), QVariant(), QVariant());
    open(AdminUser);
    go(5);
    typeName(u("Ernst B"));
    script({"msgbox: OK"});
    ok();
    EXPECT_EQ(messages().value(0), u("Bitte alle Felder ausfüllen."));
    EXPECT_EQ(column("UserName", 5), u("Ernst"));
}

TEST_P(UserAdministration, OnlyTheAdministratorChangesHowHeSignsIn)
{
    const QString hash = column("PWHash", AdminUser);
    open(Holder);
    go(AdminUser);
    ASSERT_FALSE(w().txtUserName->isEnabled());
    // Even a name and password that reach the boxes some other way are not
    // stored; what the holder may change (box 27) is.
    typeName(u("Bauer"));
    typePassword(u("uebernahme"), u("uebernahme"));
    // Toggling box 27 gives the save something the holder is allowed to change. The cleared
    // contentChanged below then shows that the save went through and left out the name and
    // password, rather than being refused as a whole.
    w().chkUserRights[27]->setChecked(!w().chkUserRights[27]->isChecked());
    ok();
    EXPECT_EQ(column("UserName", AdminUser), u("Administrator"));
    EXPECT_EQ(column("PWHash", AdminUser), hash);
    EXPECT_FALSE(w().contentChanged);

    // The same kind of edit on the same row is now stored, so the difference lies in who is signed
    // in.
    open(AdminUser);
    typeName(u("Chefin"));
    typePassword(u("chef123"), u("chef123"));
    ok();
    EXPECT_EQ(column("UserName", AdminUser), u("Chefin"));
    EXPECT_TRUE(
        UserPasswords::verifyPassword(u("chef123"), QString(), column("PWHash", AdminUser)));
}

TEST_P(UserAdministration, EverySaveByAnotherUserTakesRight15Away)
{
    // The user gets right 15 directly in the table and later changes only his name. The right
    // still goes, while 0 and 1 stay, although he cannot edit any rights himself.
    right(Clasen, 15);
    open(Clasen);
    typeName(u("Clasen-Meyer"));
    ok();
    EXPECT_EQ(granted(Clasen), (QStringList{u("0"), u("1")}));
    EXPECT_EQ(column("UserName", Clasen), u("Clasen-Meyer"));
}

// ------------------------------------------------------------------ password boxes

TEST_P(UserAdministration, TypingAPasswordAsksForTheConfirmationAgainAndPastesNothing)
{
    open(AdminUser);
    go(Dorn);
    EXPECT_FALSE(confirmationShown());
    w().show();
    QTest::keyClicks(w().txtUserPasswort, u("abc"));
    EXPECT_EQ(w().txtUserPasswort->value(), u("abc"));
    EXPECT_NE(w().txtUserPasswort->text(), u("abc")) << "the box holds fillers only";
    EXPECT_TRUE(confirmationShown());
    EXPECT_TRUE(w().contentChanged);
    QTest::keyClicks(w().txtUserPasswortBest, u("abc"));
    // One more character makes the password "abcd", so the "abc" already confirmed no longer
    // belongs to it and has to be entered again.
    QTest::keyClicks(w().txtUserPasswort, u("d"));
    EXPECT_TRUE(w().txtUserPasswortBest->value().isEmpty());

    // Without text on the clipboard, pasting would change nothing anyway and the check would prove
    // nothing.
    QApplication::clipboard()->setText(u("eingefügt"));
    QTest::keyClick(w().txtUserPasswort, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().txtUserPasswort->value(), u("abcd"));
    w().hide();
}

TEST_P(UserAdministration, YesToTheUnsavedQuestionSavesOrKeepsTheRowWhenRefused)
{
    open(AdminUser);
    go(Clasen);
    typePassword(u("abcdef"), u("abcdeX"));
    // "Ja" answers the question about unsaved changes, and "OK" the message that the passwords
    // differ. The move to the first row has to be given up after that.
    script({"msgbox: Ja", "msgbox: OK"});
    w().btnAnfang->click();
    EXPECT_EQ(shown(), Clasen) << "the refused save keeps the window on the row";
    // Both boxes are filled again, since a mismatch empties the confirmation.
    typePassword(u("abcdef"), u("abcdef"));
    script({"msgbox: Ja"});
    w().btnAnfang->click();
    EXPECT_NE(shown(), Clasen);
    EXPECT_TRUE(UserPasswords::verifyPassword(u("abcdef"), QString(), column("PWHash", Clasen)));
}

// ------------------------------------------------------------------ deleting

TEST_P(UserAdministration, DeletingRefusesTheAdministratorAndOneselfAndRemovesAllRows)
{
    // The holder of right 10 is used because his delete button is enabled on every row. For a user
    // without that right the click would do nothing and no message would come.
    open(Holder);
    go(AdminUser);
    script({"msgbox: OK"});
    w().btnDelete->click();
    go(Holder);
    script({"msgbox: OK"});
    w().btnDelete->click();
    EXPECT_EQ(messages(), (QStringList{u("Sie können den Benutzer: Administrator nicht löschen!"),
                                       u("Sie können sich selbst als Benutzer nicht löschen!")}));
    EXPECT_EQ(column("UserName", AdminUser), u("Administrator"));
    EXPECT_EQ(column("UserName", Holder), u("Bauer"));

    go(Dorn);
    script({"msgbox: Ja"});
    w().btnDelete->click();
    EXPECT_EQ(column("UserName", Dorn), u("<keine Zeile>"));
    // rightRows() is needed here. This user has only release rows with the value -10, so granted()
    // would be empty even before the deletion.
    EXPECT_TRUE(rightRows(Dorn).isEmpty()) << "release rows go too";
    EXPECT_EQ(auditRows(u("gelöscht"), u("Dorn")), 1);
    EXPECT_EQ(w().CBUsrGeheZu->findText(u("Dorn")), -1);
}

// ------------------------------------------------------------------ going to a user

TEST_P(UserAdministration, GoToFindsAUserByNameOrSaysNothingWasFound)
{
    open(AdminUser);
    w().CBUsrGeheZu->setEditText(u("Dor"));
    QTest::keyClick(w().CBUsrGeheZu->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(shown(), Dorn);
    EXPECT_EQ(w().txtUserName->text(), u("Dorn"));

    // setEditText() leaves the current index alone, so the user found before would still be
    // selected. Index -1 makes sure that only the typed name is searched for.
    w().CBUsrGeheZu->setCurrentIndex(-1);
    w().CBUsrGeheZu->setEditText(u("Xaver"));
    script({"msgbox: OK"});
    w().btnFinden->click();
    EXPECT_EQ(messages(), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(shown(), Dorn);
}

// ------------------------------------------------------------------ master password

TEST_P(UserAdministration, TheMasterPasswordIsCheckedConfirmedAndStoredAsAHashWithAnAuditRow)
{
    const QString stored = u("Das Master-Passwort wurde geändert.");
    struct Case
    {
        const char *what;
        // A QVariant holding an empty QString is valid and stands for a row with an empty column;
        // only a default-constructed QVariant() means that there is no row.
        QVariant oldPwd, oldHash; // invalid: no master-password row
        QStringList answers;
        QStringList messages;
        const char *nowValid; // the password the stored row answers to afterwards
    };
    const QString altHash = UserPasswords::hashPassword(u("alt123"));
    // The answers follow the order of the prompts: old password, new one, new one again. The old
    // one is asked for even when none is stored, hence the leading cancel or enter in the first
    // two cases. A wrong old password ends it after one prompt, and a cancelled new one ends it
    // without any message.
    const Case cases[] = {
        {"none yet, cancelled, too short",
         QVariant(),
         QVariant(),
         {"input: <cancel>", "input: abc"},
         {u("Das Passwort ist zu kurz."), u("Die Passwörter stimmen nicht überein.")},
         nullptr},
        {"none yet, an apostrophe",
         QVariant(),
         QVariant(),
         {"input: <enter>", "input: Gr'abung1", "input: Gr'abung1"},
         {stored},
         "Gr'abung1"},
        {"wrong old one",
         QString(),
         altHash,
         {"input: alt12"},
         {u("Das Passwort ist nicht korrekt.")},
         "alt123"},
        {"confirmation differs",
         QString(),
         altHash,
         {"input: alt123", "input: neu1234", "input: neu12345"},
         {u("Die Passwörter stimmen nicht überein.")},
         "alt123"},
        {"empty new one", QString(), altHash, {"input: alt123", "input: <cancel>"}, {}, "alt123"},
        {"older row as typed",
         u("alt123"),
         QString(),
         {"input: alt123", "input: neu1234", "input: neu1234"},
         {stored},
         "neu1234"},
    };
    open(AdminUser);
    ASSERT_FALSE(w().cmdMasterPWD->isHidden());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The master password is the row with id -1. It and the audit rows are removed before each
        // case, so the counts below belong to this case alone.
        execRaw(u("DELETE FROM tbUser WHERE UserID = -1"));
        execRaw(u("DELETE FROM tbProtokoll"));
        if (c.oldPwd.isValid())
            addUser(-1, u("Odrin"), c.oldPwd, c.oldHash, -1);
        const int before = messages().size();
        // The message boxes are put after all the inputs, which fits every case in the table. A
        // case with a message between two prompts would need its lines in another order.
        QStringList lines = c.answers;
        for (int i = 0; i < c.messages.size(); ++i)
            lines.append(u("msgbox: OK"));
        script(lines);
        w().cmdMasterPWD->click();
        EXPECT_EQ(messages().mid(before), c.messages);
        const bool changed = c.messages == QStringList{stored};
        EXPECT_EQ(auditRows(u("geändert"), u("Odrin")), changed ? 1 : 0);
        // The row is also counted by its rights of -1, so one stored without that mark would count
        // as missing.
        const QStringList rows = Module1::dbConnection()->queryColumn(
            u("SELECT COUNT(*) FROM tbUser WHERE UserID = -1 AND UserRights = -1"));
        if (!c.nowValid) {
            EXPECT_EQ(rows.value(0), u("0")) << "nothing stored";
            continue;
        }
        EXPECT_EQ(rows.value(0), u("1"));
        const QString pwd = column("UserPwd", -1);
        const QString hash = column("PWHash", -1);
        // Both columns are passed, so the same check covers a hashed row and one that holds its
        // password as typed.
        EXPECT_TRUE(UserPasswords::verifyPassword(u(c.nowValid), pwd, hash));
        if (changed) {
            EXPECT_TRUE(pwd.isEmpty());
            EXPECT_TRUE(hash.startsWith(u("$argon2id$")));
        }
    }
}

// The new master password and its audit row are stored together: a refused
// audit row keeps the former password, and nothing says it was changed.
TEST_P(UserAdministration, AMasterPasswordWhoseAuditRowIsRefusedKeepsTheFormerOne)
{
    const QString altHash = UserPasswords::hashPassword(u("alt123"));
    open(AdminUser);
    execRaw(u("DELETE FROM tbUser WHERE UserID = -1"));
    execRaw(u("DELETE FROM tbProtokoll"));
    addUser(-1, u("Odrin"), QString(), altHash, -1);
    // The refusal is set only after the fixture's own rows are in place, and the three answers are
    // all correct. Nothing but the audit row can make this change fail.
    refuseInserts("tbProtokoll");
    const int before = messages().size();
    script({"input: alt123", "input: neu1234", "input: neu1234", "error: 2"});
    w().cmdMasterPWD->click();
    EXPECT_TRUE(dialogs().remaining().isEmpty()) << "one error message";
    EXPECT_EQ(messages().mid(before), QStringList()) << "no word of a change";
    // The hash is compared as text, which is stricter than verifying the password: it shows that
    // the stored value was not touched at all.
    EXPECT_EQ(column("PWHash", -1), altHash);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbUser WHERE UserID = -1")).toInt(), 1);
    EXPECT_EQ(auditRows(u("geändert"), u("Odrin")), 0);
}

// ------------------------------------------------------------------ opening and closing

TEST_P(UserAdministration, WithoutAnyUserTheWindowStartsAddingOne)
{
    execRaw(u("DELETE FROM tbUser"));
    // The signed-in id no longer has a row, so the window has no user to open on.
    open(AdminUser);
    EXPECT_TRUE(w().UpdateModus);
    EXPECT_EQ(w().btnAdd->text(), u("Cancel"));
    EXPECT_TRUE(confirmationShown());
    EXPECT_FALSE(w().CBUsrGeheZu->isEnabled()) << "no jump away from the pending row";
}

TEST_P(UserAdministration, ASignedInUserMissingFromTheListOpensOnTheFirstUser)
{
    open(99);
    EXPECT_EQ(shown(), AdminUser);
    EXPECT_EQ(w().txtUserName->text(), u("Administrator"));
}

TEST_P(UserAdministration, ClosingDropsUnsavedEditsWithoutAQuestion)
{
    open(AdminUser);
    go(Dorn);
    typeName(u("Dorn-Neu"));
    w().chkUserRights[4]->setChecked(true);
    // No answer is scripted, because closing is not supposed to ask anything.
    w().reject();
    EXPECT_EQ(column("UserName", Dorn), u("Dorn"));
    EXPECT_TRUE(granted(Dorn).isEmpty());
    EXPECT_FALSE(w().contentChanged);
}

TEST_P(UserAdministration, TheWindowOpenerShowsItModallyAsDocument9)
{
    // The registered windows are kept in Navigation and outlive a test. They are cleared before
    // registering and again at the end, so neither this test nor a later one depends on the order
    // of the run.
    Navigation::resetOpenerForTests();
    Users::registerWindows();
    Navigation::setAktUserID(Clasen);
    // LoadNewDoc() shows the window modally and returns only after it is closed, so the click on
    // btnSchliessen has to be scripted beforehand.
    script({"dialog: frmUserEingabe click btnSchliessen"});
    const QPointer<QWidget> opened = Navigation::LoadNewDoc(9);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->findChild<QLineEdit *>(u("txtUserName"))->text() == u("Clasen"));
    // No event loop runs here, so a deletion requested by deleteLater() would stay pending.
    // Sending the deferred deletes by hand lets the QPointer become null if closing really gave
    // the window up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "closing unloads it";
    Navigation::resetOpenerForTests();
}

} // namespace

// TEST_P only defines the test bodies; they run once the suite is instantiated with parameters,
// which has to happen at file level after the fixture.
SEDIMO_DB_BACKENDS(UserAdministration);
