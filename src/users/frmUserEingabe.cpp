/*
 * Edits the users in tbUser, one row of the recordset rs at a time: name, password and a tick box
 * for each right. Form_Load opens rs without the master password row, and leseDaten fills the
 * window from the current row. On saving, SchreibeDaten checks the input and sets the fields of
 * rs, writeWithSave stores the rights under the row's UserID, and afterSave tidies the window.
 * UpdateModus marks a pending new user, isReading a window being filled from code, and
 * contentChanged unsaved edits. shownUserID and mayEditNameAndPassword decide what the signed-in
 * user may change.
 */
#include "frmUserEingabe.h"

#include "UserPasswords.h"

#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/mHelper_password.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Right numbers serve as indexes into rightLabels and chkUserRights and are also the numbers under
// which the rights are stored.
constexpr int UserRight = 10; // "Benutzer Stammdaten"
constexpr int SearchReplaceRight = 15;
constexpr int DeleteLogRight = 27; // lies outside the rights frame
constexpr int MaxPassword = 12;
constexpr int MaxName = 35;
constexpr int MinMasterPassword = 6;

// The position of a label is the number of its right, so a new label belongs at the end: inserting
// one in the middle would put the later names on the wrong stored rights. Form_Load replaces the
// texts of 5 and 6 with configured names.
const char *const rightLabels[frmUserEingabe::RightCount] = {
    "Ausgrabung",
    "Befunde",
    "Funde",
    "Befundkomplexe",
    "Phasen",
    "Schnitte",
    "Flächen / Profile",
    "Quellen",
    "Tagebuch",
    "Fotobuch",
    "Benutzer Stammdaten",
    "Funddetails",
    "Befund Stammdaten",
    "Fund Stammdaten",
    "Datierung Stammdaten",
    "Suchen und ersetzen",
    "Mitarbeiter",
    "Import",
    "Export",
    "Restaurierung",
    "Archiv",
    "Fundstelle",
    "Objektart Stammdaten",
    "MA-Status Stammdaten",
    "Leihverkehr",
    "Quellen-Kategorien",
    "Bearbeitungsschritte",
    "Löschprotokoll schreiben",
    "Museumsobjekte",
};

// The three columns of the rights frame, top to bottom; 15 and 28 share one
// place (only one of them is shown).
const int rightColumns[3][9] = {
    {21, 0, 1, 2, 11, 19, 20, 3, 4},
    {5, 6, 8, 9, 7, 16, 15, 17, 18},
    {10, 12, 13, 14, 22, 23, 26, 25, 24},
};

const QString &formName()
{
    static const QString name = QStringLiteral("frmUserEingabe");
    return name;
}

// The answer is dropped, so both buttons of the message merely close it.
void hinweis(const QString &text)
{
    DialogService::msgBox(text, MsgStyle::Exclamation | MsgStyle::OKCancel,
                          QStringLiteral("Hinweis"));
}

QString askPassword(const QString &prompt, const QString &title)
{
    InputBoxArgs args;
    args.prompt = prompt;
    args.title = title;
    args.passwordChar = QStringLiteral("*");
    return modInputForm::InputBoxEx(args);
}

} // namespace

frmUserEingabe::frmUserEingabe(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(formName());
    // A new user's typing marks the record too; OK stores it.
    marksWhileAdding = true;
    buildControls();
}

frmUserEingabe::~frmUserEingabe() = default;

void frmUserEingabe::buildControls()
{
    auto *top = new QVBoxLayout(this);

    auto *fields = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("Benutzer Name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    Label3 = new QLabel(QStringLiteral("Benutzer Passwort:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtUserPasswort = new PasswordLineEdit(this);
    txtUserPasswort->setObjectName(QStringLiteral("txtUserPasswort"));
    Label1 = new QLabel(QStringLiteral("Passwort bestätigen:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtUserPasswortBest = new PasswordLineEdit(this);
    txtUserPasswortBest->setObjectName(QStringLiteral("txtUserPasswortBest"));
    // Both boxes are masked alike; the code below reads and sets their content through value() and
    // setValue().
    for (PasswordLineEdit *box : {txtUserPasswort, txtUserPasswortBest}) {
        box->setMaskedEntry(true);
        box->setMaskChar(QStringLiteral("*"));
    }
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(txtUserName, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(txtUserPasswort, 1, 1);
    fields->addWidget(Label1, 2, 0);
    fields->addWidget(txtUserPasswortBest, 2, 1);
    cmdMasterPWD = new QPushButton(QStringLiteral("Master-Passwort setzen"), this);
    cmdMasterPWD->setObjectName(QStringLiteral("cmdMasterPWD"));
    // Without autoDefault, Enter in a field does not press this button. The other buttons made
    // here are set the same way; btnFinden becomes the default for a time in gotoKeyPress.
    cmdMasterPWD->setAutoDefault(false);
    fields->addWidget(cmdMasterPWD, 0, 2);
    top->addLayout(fields);

    frameRights = new QFrame(this);
    frameRights->setObjectName(QStringLiteral("frameRights"));
    frameRights->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frameRights);
    for (int n = 0; n < RightCount; ++n) {
        // Box 27 lies on the window itself: disabling the frame leaves it.
        QWidget *owner = n == DeleteLogRight ? static_cast<QWidget *>(this) : frameRights;
        auto *box = new QCheckBox(QString::fromUtf8(rightLabels[n]), owner);
        box->setObjectName(QStringLiteral("chkUserRights(%1)").arg(n));
        chkUserRights[n] = box;
        // toggled also fires when code sets a tick, which is why leseDaten clears contentChanged
        // after it has filled the boxes.
        connect(box, &QCheckBox::toggled, this, [this] { markChanged(); });
    }
    // The table places rights 0 to 26. Box 28 is added below in row 6 of the middle column, the
    // cell of box 15, and box 27 goes under the frame.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 9; ++r)
            grid->addWidget(chkUserRights[rightColumns[c][r]], r, c);
    }
    grid->addWidget(chkUserRights[Module1::MuseumRight], 6, 1);
    btnAuswaehlen = new QPushButton(QStringLiteral("Alle"), frameRights);
    btnAuswaehlen->setObjectName(QStringLiteral("btnAuswaehlen"));
    btnAuswaehlen->setAutoDefault(false);
    grid->addWidget(btnAuswaehlen, 9, 2);
    top->addWidget(frameRights);
    top->addWidget(chkUserRights[DeleteLogRight]);

    auto *go = new QHBoxLayout;
    CBUsrGeheZu = new QComboBox(this);
    CBUsrGeheZu->setObjectName(QStringLiteral("CBUsrGeheZu"));
    CBUsrGeheZu->setEditable(true);
    CBUsrGeheZu->setInsertPolicy(QComboBox::NoInsert);
    // Keys typed into an editable combo box arrive at its line edit, so the filter has to sit
    // there for eventFilter to see them.
    CBUsrGeheZu->lineEdit()->installEventFilter(this);
    btnFinden = new QPushButton(QStringLiteral("Gehe zu"), this);
    btnFinden->setObjectName(QStringLiteral("btnFinden"));
    btnFinden->setAutoDefault(false);
    go->addWidget(CBUsrGeheZu, 1);
    go->addWidget(btnFinden);
    top->addLayout(go);

    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    btnSchliessen->setAutoDefault(false);
    navigationLayout()->addWidget(btnSchliessen);
    top->addLayout(navigationLayout());

    connect(txtUserName, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtUserPasswort, &QLineEdit::textChanged, this, [this] { passwordChanged(); });
    connect(btnAuswaehlen, &QPushButton::clicked, this, [this] { btnAuswaehlen_Click(); });
    connect(btnFinden, &QPushButton::clicked, this, [this] { btnFinden_Click(); });
    connect(cmdMasterPWD, &QPushButton::clicked, this, [this] { cmdMasterPWD_Click(); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { unloadForm(); });
}

// ------------------------------------------------------------------ opening

void frmUserEingabe::Form_Load()
{
    ErrPtnr::Scope scope(formName(), QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        chkUserRights[5]->setText(Module1::ncSchnitt());
        chkUserRights[6]->setText(Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil());
    });
    scope.step([&] {
        // Rows with UserRights -1 are left out because the master password is kept in such a row;
        // it must not turn up as a user who can be edited or deleted.
        rs = Module1::openMyDatabase(QStringLiteral("tbUser"), false,
                                     QStringLiteral("WHERE UserRights <> -1"),
                                     QStringLiteral("ORDER BY UserName"));
        // A recordset that did not open is asked for once more with the same query; if that fails
        // too, the window stays without data.
        if (!rs.isOpen())
            rs = Module1::openMyDatabase(QStringLiteral("tbUser"), false,
                                         QStringLiteral("WHERE UserRights <> -1"),
                                         QStringLiteral("ORDER BY UserName"));
    });
    scope.step([&] {
        showConfirmation(false);
        // Box 27 appears in extended mode only. Boxes 28 and 15 get opposite conditions because
        // they share one cell of the grid.
        chkUserRights[DeleteLogRight]->setVisible(Module1::isExtendedMode());
        chkUserRights[Module1::MuseumRight]->setVisible(Module1::isLVX());
        chkUserRights[SearchReplaceRight]->setVisible(!Module1::isLVX());
    });
    if (scope.left() || !rs.isOpen())
        return;
    // Before and after the rows at once means the list is empty: the window goes straight to
    // entering a first user, as there is no row to show.
    if (rs.isBOF() && rs.isEOF()) {
        btnAdd_Click();
        return;
    }
    scope.step([&] {
        rs.moveFirst();
        // A signed-in user who is not in the list (any more) is not to be
        // searched past the end: the window then shows the first user.
        if (!rs.find(QStringLiteral("UserId = ") + QString::number(Navigation::aktUserID())))
            rs.moveFirst();
    });
    scope.step([&] { showRecord(); });
    scope.step([&] { fillUsrSearch(); });
}

void frmUserEingabe::Form_Activate()
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(formName(), QStringLiteral("Form_Activate"));
    scope.step([] { mHelper::setToolbarButton(0); });
    scope.step([&] { setWindowTitle(QStringLiteral("Benutzer Eingabe")); });
    // What may be edited is worked out again on activation, not just when a record is read.
    scope.step([&] { setEditRights(); });
}

// Gives 0 where no stored user is shown: while a new one is pending or when rs is not on a row.
// Callers compare the result with user ids, so a pending row must not report an id of its own.
qint32 frmUserEingabe::shownUserID() const
{
    if (UpdateModus || !onRow(rs) || rs.editMode() == EditMode::Add)
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("UserID")));
}

// The cases are tested in a fixed order. The administrator may edit name and password of everyone;
// a pending new user needs right 10; the administrator's row is closed to others; what remains is
// one's own row or right 10. An ordinary user 7 without right 10 may thus change his own row 7 but
// not row 8.
bool frmUserEingabe::mayEditNameAndPassword() const
{
    const qint32 me = Navigation::aktUserID();
    if (me == Module1::AdministratorID)
        return true;
    if (UpdateModus)
        return Module1::getUserRight(UserRight);
    const qint32 shown = shownUserID();
    // Nobody but the administrator himself changes how he signs in: a holder
    // of right 10 could otherwise lock him out or take his place.
    if (shown == Module1::AdministratorID)
        return false;
    return shown == me || Module1::getUserRight(UserRight);
}

// Sets the controls in two stages: first by right 10, then the block for the administrator
// overrides the result. The order matters, because an administrator whose right 10 is not set has
// his buttons switched off by the first stage and on again by the second. The rights frame stays
// locked on the administrator's row, even for himself, so his rights cannot be unticked here.
void frmUserEingabe::setEditRights()
{
    const qint32 me = Navigation::aktUserID();
    const qint32 shown = shownUserID();
    if (Module1::getUserRight(UserRight)) {
        frameRights->setEnabled(shown != Module1::AdministratorID);
    } else {
        btnAdd->setEnabled(false);
        btnDelete->setEnabled(false);
        frameRights->setEnabled(false);
        chkUserRights[DeleteLogRight]->setEnabled(false);
    }
    if (me == Module1::AdministratorID) {
        btnAdd->setEnabled(true);
        // A pending new row is no record to delete.
        if (!UpdateModus)
            btnDelete->setEnabled(true);
        frameRights->setEnabled(shown != Module1::AdministratorID);
    }
    const bool own = mayEditNameAndPassword();
    txtUserName->setEnabled(own);
    txtUserPasswort->setEnabled(own);
    txtUserPasswortBest->setEnabled(own);
}

// Box and label belong together; they show while a password is being entered and are hidden again
// after reading or saving.
void frmUserEingabe::showConfirmation(bool show)
{
    txtUserPasswortBest->setVisible(show);
    Label1->setVisible(show);
}

// ------------------------------------------------------------------ reading

bool frmUserEingabe::leseDaten()
{
    bool result = false;
    // The lambda given to the scope puts back isReading and the redraw lock, the two states that a
    // reading cut short would otherwise leave set.
    ErrPtnr::Scope scope(formName(), QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this] {
                             isReading = false;
                             Navigation::lockWindowRedraw(frameRights, false);
                         });
    scope.step([&] {
        setEditRights();
        showConfirmation(false);
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(frameRights, true);
        // Set before the boxes are filled: their change signals run while reading too, and
        // passwordChanged keeps the confirmation box hidden when it finds this flag.
        isReading = true;
    });
    const qint32 shown = shownUserID();
    scope.step([&] {
        txtUserName->setText(onRow(rs)
                                 ? Module1::nzValue(rs.field(QStringLiteral("UserName"))).toString()
                                 : QString());
    });
    // The stored password never comes into the window: the boxes start
    // empty, and an empty box means "unchanged" when the user is saved.
    scope.step([&] {
        txtUserPasswort->setValue(QString());
        txtUserPasswortBest->setValue(QString());
        // Needed after the password box is emptied: if that changed its text, passwordChanged has
        // made Label1 visible, even while reading.
        showConfirmation(false);
    });
    scope.step([&] {
        // Looking at his own row gives the administrator every right anew. This has to happen
        // before the ticks are read in the next step, so that they show the rights just stored.
        const bool ownAdminRow = shown == Module1::AdministratorID &&
                                 Navigation::aktUserID() == Module1::AdministratorID;
        cmdMasterPWD->setVisible(ownAdminRow);
        if (ownAdminRow) {
            for (int n = 0; n < RightCount; ++n)
                mDBHelper::setUserRight(Module1::AdministratorID, n, 1);
        }
    });
    int ticked = 0;
    scope.step([&] {
        // The count starts inside the step, so running the step again would not count a right
        // twice.
        ticked = 0;
        for (int n = 0; n < RightCount; ++n) {
            // Without a stored user no right is looked up and the boxes end up unticked.
            const bool holds = shown != 0 && Module1::getUserRight(n, shown);
            chkUserRights[n]->setChecked(holds);
            ticked += holds ? 1 : 0;
        }
    });
    scope.step([&] {
        // The caption is also the state that btnAuswaehlen_Click reads. It says Keine only if
        // every right is held; with a single one missing it says Alle, and the next click ticks
        // the rest.
        btnAuswaehlen->setText(ticked == RightCount ? QStringLiteral("Keine")
                                                    : QStringLiteral("Alle"));
        // Must follow the filling above, whose signals go through markChanged; otherwise merely
        // showing a user could count as an edit.
        contentChanged = false;
        btnAktualisieren->setVisible(false);
    });
    scope.step([&] {
        // Drawing is switched on first, then the boxes are asked to repaint, as their ticks
        // changed while the frame was locked.
        Navigation::lockWindowRedraw(frameRights, false);
        for (QCheckBox *box : chkUserRights)
            box->update();
    });
    scope.step([&] {
        showConfirmation(false);
        isReading = false;
        updateGotoState();
        // Set in the last step, so a reading that does not get this far reports false.
        result = true;
    });
    return result;
}

// ------------------------------------------------------------------ saving

bool frmUserEingabe::SchreibeDaten()
{
    // Checks the input and then sets the fields of rs; no field is touched until every check has
    // passed. Returning false means the input was refused or a step failed, and the edits stay in
    // the window.
    bool result = false;
    ErrPtnr::Scope scope(formName(), QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    const bool adding = UpdateModus || rs.editMode() == EditMode::Add;
    bool namePassword = true;
    bool keepPassword = false;
    // A return inside a step leaves only the lambda, not the method, so the outcome of the checks
    // is carried out in this flag.
    bool checked = false;
    const QString name = txtUserName->text();
    const QString password = txtUserPasswort->value();
    const QString confirmation = txtUserPasswortBest->value();
    scope.step([&] {
        namePassword = mayEditNameAndPassword();
        // An empty password box leaves the stored password of a user who has
        // one; a new user, or one without a password, must be given one.
        keepPassword = !adding && password.isEmpty() &&
                       UserPasswords::isPasswordSet(
                           Module1::nzValue(rs.field(QStringLiteral("UserPwd"))).toString(),
                           Module1::nzValue(rs.field(QStringLiteral("PWHash"))).toString());
        // Someone who may not change name and password can still save the rights: the checks are
        // skipped and the two fields are left alone below.
        if (!namePassword) {
            checked = true;
            return;
        }
        const bool checkPassword = !keepPassword;
        // For a stored user with a password and an empty password box only the name is required; a
        // new user needs name, password and confirmation.
        if (Navigation::isEmptyValue(FieldValue(name)) ||
            (checkPassword && (Navigation::isEmptyValue(FieldValue(password)) ||
                               Navigation::isEmptyValue(FieldValue(confirmation))))) {
            hinweis(QStringLiteral("Bitte alle Felder ausfüllen."));
            return;
        }
        if (checkPassword && txtUserPasswort->text().size() > MaxPassword) {
            hinweis(QStringLiteral("Das Passwort darf nicht mehr als 12 Zeichen enthalten."));
            return;
        }
        if (checkPassword) {
            // Gives the text of the refusal, or an empty string if the characters are accepted.
            const QString refused = mStringFunctions::checkAllowedChars(password, 127);
            if (!refused.isEmpty()) {
                hinweis(refused);
                return;
            }
        }
        if (name.size() > MaxName) {
            hinweis(QStringLiteral("Der Benutzername darf nicht mehr als 35 Zeichen enthalten."));
            return;
        }
        if (checkPassword && password != confirmation) {
            hinweis(QStringLiteral("Die Passworteingaben stimmen nicht überein."));
            // Only the confirmation is emptied; the password stays, so the user need not type both
            // again.
            txtUserPasswortBest->setValue(QString());
            return;
        }
        checked = true;
    });
    if (!checked)
        return false;
    scope.step([&] {
        if (namePassword) {
            rs.setValue(QStringLiteral("UserName"), name);
            if (!keepPassword) {
                // The hash goes to PWHash, and UserPwd is cleared with it so that an older value
                // there does not outlive the new password.
                rs.setValue(QStringLiteral("PWHash"), UserPasswords::hashPassword(password));
                rs.setValue(QStringLiteral("UserPwd"), QString());
            }
        }
        // Set even if only rights were changed, so the user's row itself records the time of the
        // save.
        rs.setValue(QStringLiteral("LastChange"), Navigation::lastChangeNow());
    });
    // The user's rights are stored with his row (writeWithSave), under the
    // UserID the database gives a new user.
    scope.step([&] {
        contentChanged = false;
        btnAktualisieren->setVisible(false);
        showConfirmation(false);
        result = true;
    });
    return result;
}

// Stores the rights from the tick boxes, hidden and disabled ones included, as 1 or 0. It needs
// the row's UserID and throws where that is still 0, because the rights would belong to nobody.
// Right 15 is handled after the loop: if someone other than the administrator saves, it ends as 0
// whatever box 15 shows, so the two steps must keep their order.
void frmUserEingabe::writeWithSave(bool added)
{
    const qint32 userID = Module1::nzLong(rs.field(QStringLiteral("UserID")));
    if (userID == 0)
        throw SedimoError::objectNotSet(formName());
    // A right row the database refuses fails the save: no user without his
    // rights reported as stored.
    for (int n = 0; n < RightCount; ++n)
        mDBHelper::setUserRightOrThrow(userID, n, chkUserRights[n]->isChecked() ? 1 : 0);
    // Only the administrator grants right 15.
    if (Navigation::aktUserID() != Module1::AdministratorID)
        mDBHelper::setUserRightOrThrow(userID, SearchReplaceRight, 0);
    // The name comes from rs, not from the text box, so the audit row bears the name held in the
    // record.
    mHelper::writeProtokoll(QStringLiteral("tbUser"), userID,
                            Module1::nzValue(rs.field(QStringLiteral("UserName"))).toString(),
                            added ? QStringLiteral("angelegt") : QStringLiteral("geändert"));
}

void frmUserEingabe::afterSave(bool added)
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(formName(), QStringLiteral("btnAktualisieren_Click"));
    // A new user must be added to the go-to list; afterwards the window counts as unchanged.
    scope.step([&] {
        if (added)
            fillUsrSearch();
        btnAktualisieren->setVisible(false);
        contentChanged = false;
        updateGotoState();
    });
}

QString frmUserEingabe::changedTitle() const
{
    return QStringLiteral("Benutzer");
}

// ------------------------------------------------------------------ adding

void frmUserEingabe::btnAdd_Click()
{
    // One button both starts and cancels adding. The state is read before the base method runs,
    // because that call changes it. If the base method neither cancels nor starts a new row,
    // neither branch applies.
    const bool cancelling = isAdding();
    RecordForm::btnAdd_Click();
    if (cancelling) {
        showConfirmation(false);
    } else if (UpdateModus) {
        // The first edit shows the OK button.
        btnAktualisieren->setVisible(false);
    }
    updateGotoState();
}

void frmUserEingabe::prepareNewRecord()
{
    txtUserName->setEnabled(true);
    txtUserPasswort->setEnabled(true);
    txtUserPasswortBest->setEnabled(true);
    txtUserName->clear();
    // Emptied before the confirmation box, since a change here runs passwordChanged, which clears
    // that box as well.
    txtUserPasswort->setValue(QString());
    showConfirmation(true);
    txtUserPasswortBest->setValue(QString());
    cmdMasterPWD->setVisible(false);
    // Must come before the ticks are set: a box inside a disabled frame reports itself as
    // disabled. Coming from the administrator's row, where the frame is locked, a new user would
    // otherwise start with no right from the frame.
    frameRights->setEnabled(true);
    // A new user starts with every right the window lets the user give.
    for (QCheckBox *box : chkUserRights)
        box->setChecked(box->isEnabled());
}

// ------------------------------------------------------------------ deleting

bool frmUserEingabe::mayDelete()
{
    // Two rows are protected: the administrator's and that of the signed-in user, who would
    // otherwise remove the account he is working under. Each refusal tells the user the reason.
    const qint32 shown = shownUserID();
    if (shown == Module1::AdministratorID) {
        hinweis(QStringLiteral("Sie können den Benutzer: ") +
                Navigation::getMyUserName(Module1::AdministratorID, false) +
                QStringLiteral(" nicht löschen!"));
        return false;
    }
    if (shown == Navigation::aktUserID()) {
        hinweis(QStringLiteral("Sie können sich selbst als Benutzer nicht löschen!"));
        return false;
    }
    return true;
}

QString frmUserEingabe::deleteQuestion() const
{
    return QStringLiteral("Möchten Sie diesen Benutzer löschen?");
}

QString frmUserEingabe::auditTable() const
{
    return QStringLiteral("tbUser");
}

qint16 frmUserEingabe::auditNameField() const
{
    // The audit takes the position of the name column, not its name, so it is looked up in rs
    // instead of being fixed here.
    return qint16(rs.fieldIndex(QStringLiteral("UserName")));
}

// Removes what hangs on the user besides his own row; without it, right rows would remain for a
// UserID that no longer exists. The id is bound as a parameter, not written into the statement.
void frmUserEingabe::writeWithDelete(const FieldValue &id)
{
    // Right rows and release rows alike.
    Module1::dbConnection()->execute(QStringLiteral("DELETE FROM tbUserRights WHERE UserID = ?"),
                                     QVariantList{id.toVariant()});
}

void frmUserEingabe::btnDelete_Click()
{
    // The window may be gone when the base method returns. The guarded pointer then turns null,
    // and no member may be touched any more. The first scope stands in a block of its own so that
    // it ends before this test; the steps after it get a new one.
    QPointer<frmUserEingabe> alive(this);
    {
        ErrPtnr::Scope scope(formName(), QStringLiteral("Private Sub btnDelete_Click()"));
        scope.step([&] { RecordForm::btnDelete_Click(); });
    }
    if (!alive)
        return;
    ErrPtnr::Scope scope(formName(), QStringLiteral("Private Sub btnDelete_Click()"));
    // Runs whether or not the user was deleted: the window shows the row rs now stands on, and the
    // list is read anew.
    scope.step([&] { showRecord(); });
    scope.step([&] { fillUsrSearch(); });
}

// ------------------------------------------------------------------ edits

void frmUserEingabe::passwordChanged()
{
    markChanged();
    // While leseDaten fills the window the confirmation box stays hidden, as that change was not
    // typed. Label1 is shown in either case, and leseDaten hides it afterwards.
    if (!isReading)
        txtUserPasswortBest->setVisible(true);
    Label1->setVisible(true);
    // Every change of the password asks for its confirmation again.
    txtUserPasswortBest->setValue(QString());
}

void frmUserEingabe::btnAuswaehlen_Click()
{
    // The caption decides: Alle ticks the boxes and turns into Keine, Keine unticks them and turns
    // back. Disabled boxes keep their ticks, so a user cannot change here what he could not change
    // singly.
    const bool tick = btnAuswaehlen->text() == QLatin1String("Alle");
    btnAuswaehlen->setText(tick ? QStringLiteral("Keine") : QStringLiteral("Alle"));
    for (QCheckBox *box : chkUserRights) {
        if (box->isEnabled())
            box->setChecked(tick);
    }
    // Set directly as well, because toggled fires only for boxes whose tick really changes.
    contentChanged = true;
}

// ------------------------------------------------------------------ going to a user

void frmUserEingabe::fillUsrSearch()
{
    // Uses the same filter and order as rs in Form_Load, so the list offers the users that
    // suchUser can find there. The chosen entry's item data is later taken as the UserID.
    ErrPtnr::Scope scope(formName(), QStringLiteral("Public Sub fillUsrSearch()"));
    scope.step([&] {
        Recordset users = Navigation::executeSQL(
            QStringLiteral("SELECT tbUser.UserID , tbUser.UserName FROM tbUser "
                           "WHERE UserRights <> -1 ORDER BY UserName"));
        Navigation::fillComboWithRs(users, CBUsrGeheZu, 1);
    });
}

// Going to another user is closed while a new one is pending; suchUser tests the same flag for
// calls that come another way.
void frmUserEingabe::updateGotoState()
{
    CBUsrGeheZu->setEnabled(!UpdateModus);
    btnFinden->setEnabled(!UpdateModus);
}

void frmUserEingabe::suchUser(qint32 UsrID)
{
    ErrPtnr::Scope scope(formName(), QStringLiteral("Public Sub suchUser(UsrID As Long)"));
    // Moving off a pending new row would store it unchecked.
    if (UpdateModus)
        return;
    if (UsrID == 0) {
        DialogService::msgBox(QStringLiteral("Bitte erst einen Benutzer auswählen!"));
        return;
    }
    bool found = false;
    scope.step([&] {
        // The place is remembered because the search moves rs. If the user is not found, rs
        // returns to the row the window still shows; without a row at the start there is nothing
        // to go back to.
        const QVariant mark = onRow(rs) ? rs.bookmark() : QVariant();
        // Starting at the first row lets the search reach users who stand before the one shown.
        rs.moveFirst();
        found = rs.find(QStringLiteral("UserID = ") + QString::number(UsrID));
        if (!found) {
            if (mark.isValid())
                rs.setBookmark(mark);
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        }
    });
    if (!found)
        return;
    // The display is refreshed only after a hit, when rs stands on the new row.
    scope.step([&] {
        Navigation::enableNaviButtons(*this);
        Navigation::showCountRs(rs, 0);
        showRecord();
    });
}

void frmUserEingabe::btnFinden_Click()
{
    ErrPtnr::Scope scope(formName(), QStringLiteral("Private Sub btnFinden_Click()"));
    scope.step([&] {
        // Unsaved edits are dealt with before rs moves; if this gives false, the window stays on
        // its user.
        if (!checkChanged())
            return;
        // Typed text need not be a chosen entry yet, so the matching one is selected first; a
        // negative result means there is none.
        if (AutoCompleteComboBoxModule::selectMatchingEntry(CBUsrGeheZu) >= 0)
            suchUser(Navigation::getComboItemData(CBUsrGeheZu));
        else
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
    });
    // Takes back the default state that gotoKeyPress gave the button while the user was typing.
    btnFinden->setDefault(false);
}

bool frmUserEingabe::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && CBUsrGeheZu && watched == CBUsrGeheZu->lineEdit()) {
        const int key = AutoCompleteComboBoxModule::keyAsciiOf(static_cast<QKeyEvent *>(e));
        // A negative value means the key has no code to handle here, and it takes the normal way
        // through the base class. Returning true from gotoKeyPress keeps the key from the line
        // edit.
        if (key >= 0)
            return gotoKeyPress(key);
    }
    return RecordDialog::eventFilter(watched, e);
}

// Hands the key to the completion and returns true if it must go no further. A result of 0 means
// the completion used the key up; 13 is Enter and is used up here. Other codes travel on to the
// line edit.
bool frmUserEingabe::gotoKeyPress(int keyAscii)
{
    bool usedUp = false;
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(formName(), QStringLiteral("CBUsrGeheZu_KeyPress"));
    scope.step([&] {
        const qint16 passed =
            AutoCompleteComboBoxModule::autoCompleteKeyPress(CBUsrGeheZu, qint16(keyAscii), false);
        usedUp = passed == 0;
        // With no entry selected there is no user to go to, so Enter must not press btnFinden.
        if (CBUsrGeheZu->currentIndex() < 0) {
            btnFinden->setDefault(false);
            return;
        }
        btnFinden->setDefault(true);
        if (passed == 13) {
            // Enter goes to the user at once; the dialog's default button
            // must not see it as well.
            usedUp = true;
            AutoCompleteComboBoxModule::selectMatchingEntry(CBUsrGeheZu);
            suchUser(Navigation::getComboItemData(CBUsrGeheZu));
        }
    });
    return usedUp;
}

// ------------------------------------------------------------------ master password

void frmUserEingabe::cmdMasterPWD_Click()
{
    // The command belongs to the administrator alone (the button is shown
    // only to him).
    if (Navigation::aktUserID() != Module1::AdministratorID)
        return;
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(formName(), QStringLiteral("cmdMasterPWD_Click"));
    QString storedPwd;
    QString storedHash;
    scope.step([&] {
        // The master password lies in tbUser in a row of its own, marked by UserID -1 and
        // UserRights -1. If there is none, both texts stay empty, which is later taken as no
        // password set.
        Recordset row = Navigation::openRowsOrFail(QStringLiteral(
            "SELECT UserPwd, PWHash FROM tbUser WHERE UserID = -1 AND UserRights = -1"));
        if (!row.isEOF()) {
            storedPwd = Module1::nzValue(row.field(QStringLiteral("UserPwd"))).toString();
            storedHash = Module1::nzValue(row.field(QStringLiteral("PWHash"))).toString();
        }
    });
    // Must stop here after a failed read: the stored texts would be empty as if no master password
    // existed, and an empty answer would then be accepted as the old one.
    if (scope.left())
        return;

    const QString old = askPassword(QStringLiteral("Geben Sie das alte Master-Passwort ein."),
                                    QStringLiteral("Master-Passwort"));
    // Without a master password, only an empty answer passes.
    const bool oldMatches = UserPasswords::isPasswordSet(storedPwd, storedHash)
                                ? UserPasswords::verifyPassword(old, storedPwd, storedHash)
                                : old.isEmpty();
    if (!oldMatches) {
        DialogService::msgBox(QStringLiteral("Das Passwort ist nicht korrekt."));
        return;
    }
    const QString neu = askPassword(
        QStringLiteral("Geben Sie das Master-Passwort (mindestens 6 Stellen) ein. Dieses wird "
                       "benötigt, um eine gesamte ") +
            Module1::ncAusgrabungsbezeichnung() + QStringLiteral(" zu löschen."),
        QStringLiteral("Master-Passwort"));
    // An empty answer ends the change without a message and leaves the old password in force.
    if (neu.isEmpty())
        return;
    // Five characters are refused here; six go on to the confirmation.
    if (neu.size() < MinMasterPassword) {
        DialogService::msgBox(QStringLiteral("Das Passwort ist zu kurz."));
        DialogService::msgBox(QStringLiteral("Die Passwörter stimmen nicht überein."));
        return;
    }
    const QString confirmation = askPassword(
        QStringLiteral("Geben Sie das Master-Passwort (mindestens 6 Stellen) zur Bestätigung "
                       "nochmal ein."),
        QStringLiteral("Master-Passwort Bestätigung"));
    if (confirmation != neu) {
        DialogService::msgBox(QStringLiteral("Die Passwörter stimmen nicht überein."));
        return;
    }

    // Becomes true only after the commit, so the closing message does not appear if a step gives
    // up earlier.
    bool stored = false;
    scope.step([&] {
        const QString hash = UserPasswords::hashPassword(neu);
        // Replacing the row and its audit row are one unit: a failed insert
        // must not leave the deletions without any master password, and a
        // change without its audit row would never reach the other copies.
        const auto connection = Module1::dbConnection();
        if (!connection)
            throw SedimoError::objectNotSet(formName());
        // The row is deleted and inserted anew, which serves both the first master password and a
        // change. A return before commit() leaves the deletion uncommitted, so the statements
        // count together or not at all.
        Transaction transaction(*connection);
        if (Navigation::UpdateSQL(
                QStringLiteral("DELETE FROM tbUser WHERE UserID = -1 AND UserRights = -1")) !=
            Navigation::UpdateResult::Done)
            return;
        if (Navigation::UpdateSQL(
                QStringLiteral("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights, "
                               "PWHash) VALUES (-1, 'Odrin', ?, -1, ?)"),
                QVariantList{QString(), hash}) != Navigation::UpdateResult::Done)
            return;
        mHelper::writeProtokoll(QStringLiteral("tbUser"), -1, QStringLiteral("Odrin"),
                                QStringLiteral("geändert"));
        transaction.commit();
        stored = true;
    });
    if (!stored)
        return;
    DialogService::msgBox(QStringLiteral("Das Master-Passwort wurde geändert."));
}

#include "moc_frmUserEingabe.cpp"
