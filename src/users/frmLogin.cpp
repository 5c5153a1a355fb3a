/*
 * Signs a user in through a modal dialog. Form_Load must run first and return true: it positions
 * the window, runs the backup, opens the database connection and fills the user list. Each press
 * of OK with a known name counts as a try and checks the typed password against that user's row
 * with the help of UserPasswords. The outcome is kept in Ok, which the caller reads after the
 * dialog has closed, and Form_Unload then stores the window position. Database work runs in
 * ErrPtnr steps, so an error in one step is told apart from a refused password.
 */
#include "frmLogin.h"

#include "UserPasswords.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/NumberText.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core/modRegistry.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_password.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString LoginTitle = QStringLiteral("Anmelden");
const QString AdminPasswordTitle = QStringLiteral("Administratorkennwort");
constexpr qint16 MaxTries = 3;
constexpr int MinPasswordLength = 6;
// The login allows only 7-bit characters in passwords.
constexpr qint32 MaxPasswordCode = 127;

// The window's place in the per-user store, as the other windows keep theirs.
QString placementKeyPath()
{
    // The program title is part of the key, so programs with different titles keep separate
    // positions.
    return QStringLiteral("Software\\VB and VBA Program Settings\\Login") + programTitle() +
           QStringLiteral("\\Settings");
}

// A stored coordinate in twips; false when there is none.
bool readPlacement(const char *name, double *twips)
{
    FieldValue v;
    modRegistry::readValue(QStringLiteral("HKCU"), placementKeyPath(), QString::fromLatin1(name),
                           QStringLiteral("S"), FieldValue(QString()), v);
    // The result of the read is not looked at; whether a coordinate exists is decided by the text
    // being a number. The empty default stands for a missing value.
    return NumberText::parse(v.toString(), *twips);
}

void writePlacement(const char *name, int pixels)
{
    // Written in twips because placeWindow converts the stored number back with Twips::toPixels.
    modRegistry::writeValue(QStringLiteral("HKCU"), placementKeyPath(), QString::fromLatin1(name),
                            QStringLiteral("S"),
                            FieldValue(QString::number(Twips::fromPixels(pixels))));
}

bool connectionOpen()
{
    // The pointer may be null before a connection has been made, so it is tested before isOpen.
    const auto c = Module1::dbConnection();
    return c && c->isOpen();
}

// Older databases may lack the hash column; their users then have only the
// older stored form.
bool hasHashColumn()
{
    const auto c = Module1::dbConnection();
    return c && c->columnExists(QStringLiteral("tbUser"), QStringLiteral("PWHash"));
}

// The password forms of one tbUser row. The exists flag separates a missing row from a row without
// a password: only the latter lets askAdministratorPassword offer to set one.
struct StoredPassword
{
    bool exists = false;
    QString userPwd;
    QString pwHash;
};

// A user without a row has no password: nothing can match it.
StoredPassword readStoredPassword(qint32 userID)
{
    StoredPassword s;
    // The flag decides both the query and the reading of the second field. Naming PWHash in a
    // database without that column would make the whole query fail, and field 1 exists only in the
    // longer query.
    const bool withHash = hasHashColumn();
    Recordset rs = Navigation::executeSQL(
        withHash ? QStringLiteral("SELECT UserPwd, PWHash FROM tbUser WHERE UserID = ?")
                 : QStringLiteral("SELECT UserPwd FROM tbUser WHERE UserID = ?"),
        QVariantList{userID});
    if (!rs.isOpen() || rs.isEOF())
        return s;
    s.exists = true;
    s.userPwd = Module1::nzValue(rs.field(0)).toString();
    if (withHash)
        s.pwHash = Module1::nzValue(rs.field(1)).toString();
    return s;
}

// The user's name; the administrator's name when the ID has no row.
QString userName(qint32 userID)
{
    // The first ID that has a row ends the search, even if the name in it is empty. When neither
    // has one, the result is empty.
    for (qint32 id : {userID, Module1::AdministratorID}) {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT UserName FROM tbUser WHERE UserID = ?"), QVariantList{id});
        if (rs.isOpen() && !rs.isEOF())
            return Module1::nzValue(rs.field(0)).toString();
    }
    return QString();
}

QString askPassword(const QString &prompt)
{
    // An empty result makes askAdministratorPassword give up without saving, so leaving the box
    // blank has the same effect as cancelling.
    InputBoxArgs a;
    a.prompt = prompt;
    a.title = AdminPasswordTitle;
    a.passwordChar = QStringLiteral("*");
    return modInputForm::InputBoxEx(a);
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto *lblName = new QLabel(QStringLiteral("&Benutzername:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);

    CBName = new QComboBox(this);
    CBName->setObjectName(QStringLiteral("CBName"));
    CBName->setEditable(true);
    CBName->setInsertPolicy(QComboBox::NoInsert); // typing never adds a user
    // Typing completes from the list; the list's own completer would fight it.
    CBName->setCompleter(nullptr);
    AutoCompleteComboBoxModule::attachTypeAhead(CBName);
    lblName->setBuddy(CBName);

    auto *lblPassword = new QLabel(QStringLiteral("&Kennwort:"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new PasswordLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaskedEntry(true);
    txtPassword->setMaskChar(QStringLiteral("*"));
    lblPassword->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(lblName, 0, 0);
    fields->addWidget(CBName, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    fields->setColumnMinimumWidth(1, 160);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // OK is not connected to accept(): the dialog must stay open after a wrong password, and
    // cmdOK_Click closes it itself once the check has succeeded.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmLogin::~frmLogin() = default;

bool frmLogin::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub Form_Load()  "));
    scope.step([&] { placeWindow(); });
    // The day's backup first repoints the master-data links at this folder's
    // master-data file, then saves and compacts the files while nothing holds
    // them; only then is the program's connection opened on them.
    if (!scope.left())
        startupBackup();
    scope.step([&] { Module1::getConnection(false, false); });
    // The connection's actual state decides here, not whether the steps above finished. A false
    // result tells the caller not to show the dialog; trouble with the position or the user list
    // does not prevent showing it.
    if (!connectionOpen()) {
        Ok = false;
        return false;
    }
    if (!scope.left())
        loadUsers();
    return true;
}

void frmLogin::placeWindow()
{
    // Must come first, since centring below needs the final width and height.
    adjustSize();
    double left = 0, top = 0;
    // Both coordinates are needed; if one is missing, the window is centred instead.
    if (readPlacement("MainLeft", &left) && readPlacement("MainTop", &top)) {
        move(Twips::toPixels(left), Twips::toPixels(top));
        return;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a screen of 1920 by 1080 a window of 300 by 120 goes to 960 - 150 = 810 and 540 - 60
        // = 480.
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
}

void frmLogin::Form_Unload()
{
    // A minimized window has no useful position, so the one stored earlier is kept.
    if (isMinimized())
        return;
    writePlacement("MainLeft", x());
    writePlacement("MainTop", y());
}

void frmLogin::loadUsers()
{
    // Part of the loading: its call entry is Form_Load's.
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("Form_Load"));
    // Set before the steps so that a failure in reading the last user still leaves an ID to look
    // up.
    qint32 lastUser = Module1::AdministratorID;
    scope.step([&] { askAdministratorPassword(); });
    scope.step([&] {
        lastUser = Module1::getLastUser();
        if (lastUser == -1)
            lastUser = Module1::AdministratorID; // first start: the administrator
    });
    QString name;
    scope.step([&] { name = userName(lastUser); });
    scope.step([&] { fillDCName(); });
    scope.step([&] {
        for (int i = 0; i < CBName->count(); ++i) {
            // Takes the first entry that begins with the name, ignoring case. An empty name is a
            // prefix of any text and therefore selects the first entry.
            if (CBName->itemText(i).startsWith(name, Qt::CaseInsensitive)) {
                CBName->setCurrentIndex(i);
                // Leaves only this step's lambda, which skips the fallback below.
                return;
            }
        }
        // The last user may be absent from the list, for example because fillDCName filters the
        // row out. The name is then shown as plain text, and OK does nothing until a listed user
        // is chosen.
        CBName->setEditText(name);
    });
}

void frmLogin::fillDCName()
{
    ErrPtnr::Scope scope(QStringLiteral("fillDCName"), QStringLiteral("Public Sub fillDCName()"));
    scope.step([&] {
        // Emptied first so that a second call does not list users twice. If the query does not
        // open, the list stays empty.
        CBName->clear();
        Recordset rs = Navigation::executeSQL(QStringLiteral(
            "SELECT UserID, UserName From TbUser WHERE UserRights <> -1 ORDER BY UserName;"));
        if (!rs.isOpen())
            return;
        // The ID travels with each entry as item data; cmdOK_Click identifies the user by it, not
        // by the name. Rows whose UserRights is NULL are not listed either, because SQL does not
        // count a comparison with NULL as true.
        for (; !rs.isEOF(); rs.moveNext())
            CBName->addItem(Module1::nzValue(rs.field(QStringLiteral("UserName"))).toString(),
                            Module1::nzLong(rs.field(QStringLiteral("UserID"))));
    });
}

// No password is built into the program: a database whose administrator has
// none yet gets one from the person starting it, stored only as a hash.
// Without it (cancelled) the administrator simply cannot sign in.
void frmLogin::askAdministratorPassword()
{
    const StoredPassword stored = readStoredPassword(Module1::AdministratorID);
    // Nothing is asked when there is no row to update, when a password exists in either form, or
    // when the database has no column for the hash.
    if (!stored.exists || UserPasswords::isPasswordSet(stored.userPwd, stored.pwHash) ||
        !hasHashColumn())
        return;
    for (;;) {
        const QString first = askPassword(QStringLiteral(
            "Für den Administrator ist noch kein Kennwort festgelegt. Bitte geben Sie ein "
            "Kennwort ein (mindestens 6 Zeichen):"));
        if (first.isEmpty())
            return;
        QString refusal = mStringFunctions::checkAllowedChars(first, MaxPasswordCode);
        // The length is checked only if the characters passed, so one reason is shown at a time.
        // Five characters are refused, six are accepted.
        if (refusal.isEmpty() && first.size() < MinPasswordLength)
            refusal = QStringLiteral("Das Kennwort muss mindestens 6 Zeichen lang sein.");
        if (refusal.isEmpty()) {
            const QString second =
                askPassword(QStringLiteral("Bitte geben Sie das Kennwort noch einmal ein:"));
            if (second.isEmpty())
                return;
            // On a mismatch the code falls through to the message, and the loop starts again with
            // the first question.
            if (second == first) {
                qint64 count = 0;
                // Hash and emptied UserPwd go into one statement, so the row cannot end up with
                // only half of the change.
                const qint32 done = Navigation::UpdateSQL(
                    QStringLiteral("UPDATE tbUser SET PWHash = ?, UserPwd = ? WHERE UserID = ?"),
                    QVariantList{UserPasswords::hashPassword(first), QString(),
                                 Module1::AdministratorID},
                    nullptr, nullptr, &count);
                // The number of rows is checked as well, since an update that ran but touched no
                // row has saved nothing.
                if (done != Navigation::UpdateResult::Done || count != 1)
                    DialogService::msgBox(
                        QStringLiteral("Das Kennwort konnte nicht gespeichert werden."),
                        MsgStyle::OKOnly | MsgStyle::Critical, AdminPasswordTitle, this);
                // Ends the loop after a failed save too. The administrator then still has no
                // password, and the next start asks again.
                return;
            }
            refusal = QStringLiteral("Die beiden Eingaben stimmen nicht überein.");
        }
        DialogService::msgBox(refusal, MsgStyle::OKOnly | MsgStyle::Exclamation, AdminPasswordTitle,
                              this);
    }
}

// A password still in an older form is replaced by its hash now that it is
// known; the sign-in goes on either way.
void frmLogin::restoreAsHash(qint32 userID, const QString &typed)
{
    // Without the column the password stays in its older form, which matchPassword continues to
    // accept as long as there is no hash.
    if (!hasHashColumn())
        return;
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbUser SET PWHash = ?, UserPwd = ? WHERE UserID = ?"),
        QVariantList{UserPasswords::hashPassword(typed), QString(), userID});
}

int frmLogin::selectedIndex() const
{
    // In an editable box the current index can lag behind the typed text, so it counts only if its
    // entry equals that text. Preferring it matters when two users share a name: the one picked
    // from the list is kept, whereas a search would return the first. The search ignores case and
    // gives -1 for an unknown name.
    const QString text = CBName->currentText();
    const int current = CBName->currentIndex();
    if (current >= 0 && CBName->itemText(current).compare(text, Qt::CaseInsensitive) == 0)
        return current;
    return CBName->findText(text, Qt::MatchFixedString);
}

void frmLogin::cmdOK_Click()
{
    const int index = selectedIndex();
    if (index < 0)
        return; // a name that is no user costs no try
    // Counted before the check, so an empty password, a forbidden character or an error during the
    // check costs a try just like a wrong password.
    ++m_tries;
    QString answer;
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("cmdOK_Click"));
    const bool checked = scope.step([&] {
        const qint32 userID = Module1::nzLong(FieldValue::fromVariant(CBName->itemData(index)));
        if (userID == 0) {
            answer = QStringLiteral("Ungültiger Benutzername, versuchen Sie es erneut!");
            return;
        }
        const QString typed = txtPassword->value();
        const StoredPassword stored = readStoredPassword(userID);
        // A user without any stored password gets the same answer as an empty entry and cannot
        // sign in.
        if (typed.isEmpty() || !UserPasswords::isPasswordSet(stored.userPwd, stored.pwHash)) {
            answer = QStringLiteral("Sie haben kein Kennwort eingegeben, versuchen Sie es erneut!");
            return;
        }
        // The result serves directly as the message; an empty text means all characters are
        // allowed.
        answer = mStringFunctions::checkAllowedChars(typed, MaxPasswordCode);
        if (!answer.isEmpty())
            return;
        const UserPasswords::Match match =
            UserPasswords::matchPassword(typed, stored.userPwd, stored.pwHash);
        if (match == UserPasswords::Match::None) {
            answer = QStringLiteral("Ungültiges Kennwort, versuchen Sie es erneut!");
            return;
        }
        // Done only after a match, because the typed text is then known to be the right password.
        if (match == UserPasswords::Match::Legacy)
            restoreAsHash(userID, typed);
        // Set before the user is recorded. If one of the next two calls fails, the step does not
        // finish and the line after it takes Ok back.
        Ok = true;
        Module1::saveLastUser(userID);
        Navigation::setAktUserID(userID);
    });
    if (!checked)
        Ok = false; // a check that did not finish never signs anybody in
    if (Ok) {
        accept();
        return;
    }
    // Tries one and two show the reason and return to the password box. The third skips this and
    // shows only the closing message below.
    if (!answer.isEmpty() && m_tries < MaxTries) {
        DialogService::msgBox(answer, MsgStyle::OKOnly, LoginTitle, this);
        focusPassword();
    }
    if (m_tries >= MaxTries) {
        DialogService::msgBox(
            QStringLiteral(
                "Sie haben dreimal Falscheingaben vorgenommen, das Programm wird geschlossen"),
            MsgStyle::OKOnly, LoginTitle, this);
        Ok = false;
        reject();
    }
}

void frmLogin::cmdCancel_Click()
{
    Ok = false;
    reject();
}

void frmLogin::showEvent(QShowEvent *e)
{
    // The base class handles the event first; the focus and the topmost state are set afterwards,
    // each time the window is shown.
    QDialog::showEvent(e);
    Form_Activate();
}

void frmLogin::Form_Activate()
{
    focusPassword();
    Module1::setTopMost(this);
}

void frmLogin::focusPassword()
{
    txtPassword->setFocus();
    // With the old entry selected, the next keystroke replaces it, so a refused password need not
    // be deleted by hand.
    txtPassword->selectAll();
}

#include "moc_frmLogin.cpp"
