#pragma once

#include <QMainWindow>

class QMdiArea;
class QMenu;

// The program's frame window. This is its first form: the record-window
// area, the database-folder menu with the recent folders, the status bar,
// the program log lines of loading and ending. The menu tree, toolbar and
// window opener come with the record windows.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The load step: menus, recent folders, the command line's window
    // switch, "Programm geladen" in the program log.
    void load();

    QMdiArea *mdiArea() const { return m_mdi; }

    // Sets (true) or clears (false) the check marks of all value-transfer
    // entries of the menu "Werte übernehmen".
    void MnuCheck(bool mark);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesignMenus();
    void buildMenus();
    void openRecentFolder(const QString &folder);
    void evaluateWindowSwitch();

    QMdiArea *m_mdi = nullptr;
    QMenu *m_recentMenu = nullptr;
    bool m_unloaded = false;
};
