#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class PasswordLineEdit;

// The sign-in window, the first window of every start. Loading it opens the
// program's database connection; the user picks his name, types his
// password and confirms. Ok tells the start-up whether somebody signed in.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    // True once a sign-in has succeeded; false after cancel or three failed
    // tries.
    bool Ok = false;

    // Places the window where it was last closed (centred the first time),
    // runs the day's backup, opens the database connection, then loads the
    // users (loadUsers). False
    // when no connection could be opened: nobody can sign in then.
    bool Form_Load();
    // Gives the password box the focus with its text selected and keeps the
    // window on top.
    void Form_Activate();
    // Remembers the window's place for the next start (not when minimised).
    void Form_Unload();
    // What loading does on an open connection: asks the administrator for a
    // password when he has none yet, fills the list and preselects the user
    // who signed in last (the administrator on the first start).
    void loadUsers();
    // Fills CBName with every user except the master-password row.
    void fillDCName();

    void cmdOK_Click();
    void cmdCancel_Click();

    // The day's start-up backup (file database: what an interrupted earlier
    // backup left removed, the folder pruned, both files zipped into the
    // backup folder, the main file compacted; server: the server export
    // when asked for). Runs from Form_Load; the sign-in goes on whatever it
    // does. Defined with the backup code.
    static void startupBackup();
    // Prunes the backup folder to the configured number of finished
    // archives (the work files of a backup do not count); a stored 0 keeps
    // every one.
    static void deleteOldFiles();

    // Confirmations counted so far (each with a user chosen).
    qint16 tries() const { return m_tries; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Index of the entry whose text the name box shows, -1 when none.
    int selectedIndex() const;
    void placeWindow();
    void askAdministratorPassword();
    void restoreAsHash(qint32 userID, const QString &typed);
    void focusPassword();

    QComboBox *CBName;
    PasswordLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    qint16 m_tries = 0;
};
