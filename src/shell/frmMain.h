#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class frmShowTmpObj;

// The program's frame window: the record-window area, the whole menu tree
// with the pop-up menus other windows show, the tool bar of 17 positions,
// the three status panels and the keep-alive timer. Each menu entry carries
// its design name as objectName and its caption from the string table.
// A command whose subsystem is not part of this build is disabled, and its
// tooltip names what is missing.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The load step: menus, recent folders, the switch states, the
    // command line's window switch, the placement, "Programm geladen" in
    // the program log and, last, the keep-alive timer.
    void load();

    QMdiArea *mdiArea() const { return m_mdi; }

    // Sets (true) or clears (false) the check marks of all value-transfer
    // entries of the menu "Werte übernehmen".
    void MnuCheck(bool mark);

    // --- tool bar ---
    // Opens a record window by its document number; the window opener
    // installs it. Without one the tool-bar buttons are disabled.
    using DocumentOpener = std::function<void(int document, bool reopen)>;
    static DocumentOpener setDocumentOpener(DocumentOpener opener);
    // Tells whether a document's window is part of this build; a button
    // whose document has none is disabled with its reason. Without a test
    // every document counts as available.
    using DocumentAvailability = std::function<bool(int document)>;
    static DocumentAvailability setDocumentAvailability(DocumentAvailability available);
    // The document a tool-bar key opens and its reopen flag; 0 for a key
    // that opens nothing (keys compare case-sensitively and whole).
    static int toolbarDocument(const QString &key, bool *reopen = nullptr);
    QToolBar *toolBar() const { return m_toolBar; }
    // Button 1 to 17 (a separator at 5, 11 and 13), or null.
    QAction *toolbarButton(int number) const;
    // Releases all buttons and presses number (0: none).
    void setToolbarButtonPressed(int number);
    void myToolBar_ButtonClick(int number, const QString &key);

    // --- status bar: panel 1 status texts, 2 record count, 3 last change ---
    QLabel *statusPanel(int number) const;

    // --- keep-alive ---
    QTimer *pingTimer() const { return m_pingTimer; }
    int keepAliveCounter() const { return m_pingCount; }
    void Timer_PingServer_Timer();
    // The keep-alive statement; it changes no data.
    static QString keepAliveSQL();

    // --- commands of the frame ---
    void mnuFileExit_Click();
    void mnuToSedimo_Click();
    void mnuCloseWindow_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuKontakt_Click();
    void mnuGoToHalvorne_Click();
    void mnuProtocoll_Click();
    void mnuProtDelStrat_Click();
    void mnuShowTmpList_Click();
    void mnuStammZeit_Click(int period); // 0 UFG, 1 MA, 2 NZ
    void mnuChkDateAutoInsert_Click();

    // The "Kontakt" mail link for a support address, version text and user
    // name; the user name is encoded, so it cannot change the link.
    static QString contactMailLink(const QString &address, const QString &versionText,
                                   const QString &user);
    static QString supportAddress();

    // The design entries no code ever shows.
    bool isNeverShown(const QString &name) const { return m_neverShown.contains(name); }

    // Where the window placement lives: the per-user settings of the
    // program, section "Settings" ("MainLeft", "MainTop", "MainWidth",
    // "MainHeight" in twips).
    static QString settingsKeyPath();
    void applyPlacement();

    // >>> frmMain-startup
    // <<< frmMain-startup
    // >>> frmMain-database
    // <<< frmMain-database
    // >>> frmMain-output
    // <<< frmMain-output

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesignMenus();
    void buildOutputMenus();
    void buildToolBar();
    void buildStatusBar();
    void wireCommands();
    // Connects a design entry to its handler; an entry marked missing
    // becomes available.
    void wire(const char *name, std::function<void()> handler);
    // Connects an entry to the window opener with a document number (no
    // reopen flag), then runs after when a window opened; an entry whose
    // window is not part of this build stays disabled with its reason.
    void wireDocument(const char *name, int document, std::function<void()> after = {});
    // Disables an entry: "Nicht verfügbar: <what> (in dieser Ausgabe noch
    // nicht enthalten)".
    void markMissing(QAction *action, const QString &what);
    void refreshToolbarState();
    void refreshSwitchChecks();
    void fillWindowList();
    void tile(bool stacked);
    void openRecentFolder(const QString &folder);
    void evaluateWindowSwitch();

    QMdiArea *m_mdi = nullptr;
    QMenu *m_recentMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_panels[3] = {nullptr, nullptr, nullptr};
    QTimer *m_pingTimer = nullptr;
    int m_pingCount = 0;
    QSet<QString> m_neverShown;
    QPointer<frmShowTmpObj> m_tmpList;
    bool m_unloaded = false;
};
