#pragma once

#include "core_ui/RecordForm.h"

#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class PasswordLineEdit;
class QLineEdit;

// The user administration: the users' names and sign-in passwords, their 29
// numbered rights and the master password. Every signed-in user may open it;
// the administrator (user 1) and the holders of right 10 keep all users,
// everybody else only the name and password of his own row.
//
// Passwords are never read back into the window: the password boxes start
// empty, and an empty password box on a saved user leaves his password as it
// is. A typed password is stored only as its hash.
class frmUserEingabe : public RecordDialog
{
    Q_OBJECT

public:
    static constexpr int RightCount = 29;

    explicit frmUserEingabe(QWidget *parent = nullptr);
    ~frmUserEingabe() override;

    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Refills the go-to list with every user.
    void fillUsrSearch();
    // Shows the user UsrID; stays where it was when he is not in the list.
    void suchUser(qint32 UsrID);
    // Which controls the signed-in user may use on the shown row.
    void setEditRights();

    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void btnAuswaehlen_Click();
    void btnFinden_Click();
    void cmdMasterPWD_Click();

    QLineEdit *txtUserName = nullptr;
    PasswordLineEdit *txtUserPasswort = nullptr;
    PasswordLineEdit *txtUserPasswortBest = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *frameRights = nullptr;
    QCheckBox *chkUserRights[RightCount] = {};
    QPushButton *btnAuswaehlen = nullptr;
    QPushButton *cmdMasterPWD = nullptr;
    QComboBox *CBUsrGeheZu = nullptr;
    QPushButton *btnFinden = nullptr;
    QPushButton *btnSchliessen = nullptr;

protected:
    // Opens the users and shows the signed-in user (or starts adding one
    // when there is no user at all).
    void Form_Load() override;
    // Each showing: the tool bar, the caption and the edit rights.
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    void prepareNewRecord() override;
    bool mayDelete() override;
    QString deleteQuestion() const override;
    QString auditTable() const override;
    qint16 auditNameField() const override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void writeWithDelete(const FieldValue &id) override;
    QString changedTitle() const override;

private:
    void buildControls();
    // The UserID of the shown row; 0 while a new user is pending or when no
    // row is shown.
    qint32 shownUserID() const;
    // Whether the name and password of the shown row may be changed by the
    // signed-in user: the administrator's only by himself.
    bool mayEditNameAndPassword() const;
    void showConfirmation(bool show);
    void passwordChanged();
    // The go-to controls move the recordset: not while a new user is pending.
    void updateGotoState();
    // The key handling of the go-to combo box; true when the key is used up.
    bool gotoKeyPress(int keyAscii);

};
