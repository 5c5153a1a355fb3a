/*
 * Builds the MDI main window and turns its menu entries and tool bar buttons into calls on the
 * program's other modules. The constructor creates the frame's own widgets and installs hooks;
 * load() then builds the menus, connects them by object name, applies settings and placement, and
 * starts the keep-alive timer. Tool bar buttons open record windows through a replaceable opener
 * shared by all frames, which has to be installed before load() for the buttons to be enabled.
 * Closing saves the state, asks the record windows to close, and unloads the frame only when they
 * have agreed.
 */
#include "frmMain.h"

#include "Module1_menus.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_folders.h"
#include "core/Module1_instance.h"
#include "core/Module1_log.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Module1_switches.h"
#include "core/SedimoError.h"
#include "core/StartupServices.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper_system.h"
#include "core/modRegistry.h"
#include "core_ui/Module1_captions.h"
#include "core_ui/Module1_folders_menu.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/frmProt.h"
#include "core_ui/frmShowTmpObj.h"
#include "core_ui/mHelper_ui.h"
#include "users/frmAbout.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Held in a function-local static, so the opener can be installed before a frame exists and
// outlives each one. An empty function means that none is installed.
frmMain::DocumentOpener &documentOpener()
{
    static frmMain::DocumentOpener opener;
    return opener;
}

// Kept like the opener, but an empty function has the opposite effect: refreshToolbarState then
// treats each document as available.
frmMain::DocumentAvailability &documentAvailability()
{
    static frmMain::DocumentAvailability available;
    return available;
}

// The key ties a button to its row in toolbarDocument. A separator has no key, so code that walks
// the buttons has to skip it before looking one up.
struct ToolbarButton
{
    const char *caption; // nullptr: separator
    const char *key;
    const char *tooltip;
};

// The position in this table gives the button number, counted from 1, and separators take a number
// too: "Befund " at index 6 is button 7. Moving a row therefore changes the numbers that callers
// pass to setToolbarButtonPressed. The size 17 is repeated in the loops and in the range check of
// toolbarButton.
const ToolbarButton kButtons[17] = {
    {"Ausgrabung ", "Ausgrabung", "Hier geht es zur Ausgrabungsverwaltung"},
    {"Mitarbeiter ", "Mitarbeiter", "Hier geht es zur Mitarbeitereingabe"},
    {"Fotobuch ", "Fotobuch", "Hier geht es zum Fotobuch"},
    {"Tagebuch ", "Tagebuch", "Hier geht es zum Tagebuch"},
    {nullptr, nullptr, nullptr},
    {"Lage ", "Schnitt", "Hier geht es zur Lageverwaltung"},
    {"Befund ", "Befund", "Hier geht es zu den Befunden"},
    {"Fund ", "Fund", "Hier geht es zu den Funden"},
    {"Phase ", "Phase", "Hier geht es zu den Phasen"},
    {"Komplex ", "Befundkomplex", "Hier geht es zu den Befundkomplexen"},
    {nullptr, nullptr, nullptr},
    {"Quellen ", "Quellen", "Hier geht es zu den Quellen"},
    {nullptr, nullptr, nullptr},
    {"Bilder ", "Bild", "Bildverarbeitung"},
    {"Texte ", "Text", "Textverarbeitung"},
    {"Karte ", "Karte", "Hier geht es zur Kartierung"},
    {"Museum", "museum", "Museumsmodul"},
};

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Sedimo"));
    // An accepted close deletes the frame, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // A change of the excavation or find spot in view closes the record windows; the
    // value-transfer menu's check marks then belong to none of them.
    Module1::setAfterClosingOpenWindows([] {
        // The frame is looked up at each call instead of being captured, so this callback may
        // outlive it and is not removed in the destructor.
        if (auto *main = qobject_cast<frmMain *>(Module1::mainWindow()))
            main->MnuCheck(false);
    });
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_mdi);
    buildToolBar();
    buildStatusBar();
    m_pingTimer = new QTimer(this);
    m_pingTimer->setObjectName(QStringLiteral("Timer_PingServer"));
    m_pingTimer->setInterval(60000);
    connect(m_pingTimer, &QTimer::timeout, this, &frmMain::Timer_PingServer_Timer);
    // This handler captures the frame itself, so the destructor has to take it out again.
    mHelper::setToolbarButtonHandler([this](int number) { setToolbarButtonPressed(number); });
    // The domain windows switch the value-transfer menu without knowing
    // this class; the switch only acts on a main window of this kind.
    Navigation::setValueTransferSwitch([](QObject *main, bool on) {
        auto *frame = qobject_cast<frmMain *>(main);
        if (frame)
            frame->setValueTransferEnabled(on);
        // Tells the caller whether the given object was a frame of this kind and took the switch.
        return frame != nullptr;
    });
    // The last state names the registry window when it is in front at exit:
    // the window is told by its class name ("frmFuPu").
    Module1::setActiveChildCaptionHook([this](QString &name) {
        // Without an active child the name is left untouched and false is returned.
        QMdiSubWindow *sub = m_mdi->activeSubWindow();
        if (!sub || !sub->widget())
            return false;
        name = sub->widget()->objectName();
        return true;
    });
    resize(1000, 748);
}

frmMain::~frmMain()
{
    // Both of these hooks capture this frame and would call into a deleted object if they stayed
    // installed.
    Module1::setActiveChildCaptionHook({});
    mHelper::setToolbarButtonHandler({});
    // Cleared only while it still points here, so a frame registered in the meantime keeps its
    // place.
    if (Module1::mainWindow() == this)
        Module1::setMainWindow(nullptr);
}

// Runs the start-up steps in a fixed order: the menus must exist before wireCommands, because wire
// throws for a name it cannot find, and the check marks and button states are set on what those
// steps built. Call it once per frame; wireCommands makes new connections each time, so a second
// run could let one click act twice.
void frmMain::load()
{
    // A step the user chooses to leave skips the rest: no first window and
    // no keep-alive timer.
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Private Sub MDIForm_Load()"));
    scope.step([&] {
        buildDesignMenus();
        Module1::loadMenuCaptions(this);
    });
    scope.step([&] { wireCommands(); });
    scope.step([&] {
        refreshSwitchChecks();
        refreshToolbarState();
    });
    scope.step([&] { applyStartupRules(); });
    scope.step([&] { refreshContactEntries(); });
    scope.step([&] { applyPlacement(); });
    scope.step([&] { Module1::writeLogLine(QStringLiteral("Programm geladen")); });
    // The first record window belongs to the program's start; a frame
    // built without it (on its own) opens none.
    scope.step([&] {
        if (Startup::services().showMainWindow)
            openFirstWindow();
    });
    scope.step([&] { m_pingTimer->start(); });
}

// Sets or clears the check marks in the value-transfer menu and its submenus, level by level.
// Hidden entries keep their mark.
void frmMain::MnuCheck(bool mark)
{
    // The search may give null when the frame has no such menu; the test inside the loop drops it
    // and nothing happens.
    QList<QMenu *> menus{findChild<QMenu *>(QStringLiteral("mnuWerteuebernehmen"))};
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        if (!menu)
            continue;
        for (QAction *a : menu->actions()) {
            // An entry that opens a submenu is queued instead of marked. Marking uses setChecked,
            // which does not emit triggered, so no command runs because of it.
            if (a->menu())
                menus.append(a->menu());
            else if (a->isCheckable() && a->isVisible())
                a->setChecked(mark);
        }
    }
}

// Connects a command to the action with this object name. A missing name throws at start-up, which
// stops the remaining wiring of that step, so each name here must match a menu entry exactly.
void frmMain::wire(const char *name, std::function<void()> handler)
{
    QAction *a = findChild<QAction *>(QString::fromLatin1(name));
    if (!a)
        throw SedimoError::objectNotSet(QStringLiteral("frmMain"));
    // Marks the action as having a command behind it; the tool bar buttons and the generated menu
    // entries carry the same property.
    a->setProperty("handler", true);
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void frmMain::wireDocument(const char *name, int document, std::function<void(QWidget *)> after)
{
    // The follow-up works on the window the opener returned, not on the
    // active child (there is none while the frame is inactive).
    wire(name, [document, after = std::move(after)] {
        // The result is held weakly: it is null when no window was opened and also when the window
        // has already been deleted, and the follow-up is skipped in both cases.
        const QPointer<QWidget> window = Navigation::LoadNewDoc(qint16(document));
        if (window && after)
            after(window);
    });
}

void frmMain::wireCommands()
{
    wire("mnuFileExit", [this] { mnuFileExit_Click(); });
    wire("mnuToSedimo", [this] { mnuToSedimo_Click(); });
    wire("mnuShowTmpList", [this] { mnuShowTmpList_Click(); });
    // The numbers are indexes into kPeriods and kPeriodMenus: 0 is UFG, 1 is MA, 2 is NZ.
    wire("mnuStammUFG", [this] { mnuStammZeit_Click(0); });
    wire("mnuStammMA", [this] { mnuStammZeit_Click(1); });
    wire("mnuStammNZ", [this] { mnuStammZeit_Click(2); });
    wire("mnuChkDateAutoInsert", [this] { mnuChkDateAutoInsert_Click(); });
    wire("mnuAlleMarkieren", [this] { MnuCheck(true); });
    wire("mnuKeineMarkieren", [this] { MnuCheck(false); });
    wire("mnuCloseWindow", [this] { mnuCloseWindow_Click(); });
    wire("mnuWindowTileHorizontal", [this] { mnuWindowTileHorizontal_Click(); });
    wire("mnuWindowTileVertical", [this] { mnuWindowTileVertical_Click(); });
    wire("mnuKontakt", [this] { mnuKontakt_Click(); });
    wire("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    wire("mnuProtocoll", [this] { mnuProtocoll_Click(); });
    wire("mnuProtDelStrat", [this] { mnuProtDelStrat_Click(); });
    wire("mnuGoToHalvorne", [this] { mnuGoToHalvorne_Click(); });
    // >>> wire-startup
    wireStartupCommands();
    // <<< wire-startup
    // >>> wire-database
    wireDatabaseCommands();
    // <<< wire-database
    wireMasterDataEditors();
    // >>> wire-output
    wireOutputCommands();
    // <<< wire-output
    // >>> wire-popups
    wirePopupsCommands();
    // <<< wire-popups
    // >>> wire-mappopups
    wireMappopupsCommands();
    // <<< wire-mappopups
    // >>> wire-museum
    wireMuseumCommands();
    // <<< wire-museum
    // >>> wire-exchange
    wireExchangeCommands();
    // <<< wire-exchange
    // >>> wire-koordimport
    wireKoordImportCommands();
    // <<< wire-koordimport
    // >>> wire-update
    wireUpdateCommands();
    // <<< wire-update

    // The recent database folders follow the separator mnuLastBDFolder0.
    m_recentMenu = findChild<QMenu *>(QStringLiteral("mnuChngDBPath"));
    // The menu must exist at this point. The entries that stand for a folder are told from the
    // others by their data, which holds the folder path.
    Module1::fillLastDBPathMenu(m_recentMenu);
    for (QAction *a : m_recentMenu->actions())
        if (a->data().isValid())
            a->setProperty("handler", true);
    // One connection on the menu serves all folder entries, also those added later. Entries
    // without data are left to their own handlers.
    connect(m_recentMenu, &QMenu::triggered, this, [this](QAction *a) {
        if (!a->isSeparator() && a->data().isValid())
            openRecentFolder(a->data().toString());
    });

    // Below its entries the window menu lists the open record windows.
    QMenu *window = findChild<QMenu *>(QStringLiteral("mnuWindow"));
    // The list is rebuilt each time the menu opens, so it follows windows that were opened, closed
    // or renamed since.
    connect(window, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
}

// ---------------------------------------------------------------- tool bar

void frmMain::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Werkzeugleiste"));
    // Module1's view switch finds the bar by this name; under another name it would stay visible
    // in the registry view.
    m_toolBar->setObjectName(QStringLiteral("myToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < 17; ++i) {
        const ToolbarButton &b = kButtons[i];
        const int number = i + 1;
        QAction *a = nullptr;
        if (!b.caption) {
            a = m_toolBar->addSeparator();
        } else {
            a = m_toolBar->addAction(QString::fromUtf8(b.caption));
            a->setToolTip(QString::fromUtf8(b.tooltip));
            a->setData(QString::fromLatin1(b.key));
            // A checkable button can stay pressed to show which window was chosen last;
            // setToolbarButtonPressed keeps it to one at a time.
            a->setCheckable(true);
            const QString key = QString::fromLatin1(b.key);
            connect(a, &QAction::triggered, this,
                    [this, number, key] { myToolBar_ButtonClick(number, key); });
        }
        a->setObjectName(QStringLiteral("myToolBar_") + QString::number(number));
    }
}

// Maps the number to the position in the bar's action list, so 7 gives index 6. This holds only
// while nothing is inserted before or between the table's actions. The result may be a separator,
// and it is null outside 1 to 17.
QAction *frmMain::toolbarButton(int number) const
{
    if (number < 1 || number > 17)
        return nullptr;
    return m_toolBar->actions().value(number - 1);
}

// Returns the previous opener so that a caller can put it back. The buttons do not follow by
// themselves: refreshToolbarState has to run again for them to be enabled or disabled.
frmMain::DocumentOpener frmMain::setDocumentOpener(DocumentOpener opener)
{
    DocumentOpener old = std::move(documentOpener());
    documentOpener() = std::move(opener);
    return old;
}

frmMain::DocumentAvailability frmMain::setDocumentAvailability(DocumentAvailability available)
{
    DocumentAvailability old = std::move(documentAvailability());
    documentAvailability() = std::move(available);
    return old;
}

// Translates a button key into the document number for the opener: "Schnitt" gives 27 with reopen
// false, "Mitarbeiter" gives 32 with reopen true. The comparison is case-sensitive, so "museum"
// must stay in lower case. An unknown key gives 0, and reopen, when asked for, is written in
// either case.
int frmMain::toolbarDocument(const QString &key, bool *reopen)
{
    static const struct
    {
        const char *key;
        int document;
        bool reopen;
    } table[] = {
        {"Ausgrabung", 4, false},  {"Tagebuch", 29, false},     {"Fotobuch", 33, false},
        {"Mitarbeiter", 32, true}, {"Schnitt", 27, false},      {"Befund", 3, false},
        {"Fund", 1, false},        {"Befundkomplex", 7, false}, {"Phase", 5, false},
        {"Quellen", 11, false},    {"Text", 16, false},         {"Bild", 2, false},
        {"Karte", 43, false},      {"museum", 44, false},
    };
    for (const auto &row : table) {
        if (key == QLatin1String(row.key)) {
            if (reopen)
                *reopen = row.reopen;
            return row.document;
        }
    }
    if (reopen)
        *reopen = false;
    return 0;
}

// A button opens its window through the window opener: without the opener, or
// with no window for its document, it has nothing to open and is off.
void frmMain::refreshToolbarState()
{
    const bool canOpen = bool(documentOpener());
    const DocumentAvailability &available = documentAvailability();
    for (int n = 1; n <= 17; ++n) {
        QAction *a = toolbarButton(n);
        if (!a || a->isSeparator())
            continue;
        const int document = toolbarDocument(a->data().toString());
        // Without an availability query, an installed opener is enough to enable the button.
        const bool opens = canOpen && (!available || available(document));
        a->setEnabled(opens);
        a->setToolTip(QString::fromUtf8(kButtons[n - 1].tooltip));
        // An invalid QVariant removes the dynamic property, so a disabled button does not count as
        // having a command.
        a->setProperty("handler", opens ? QVariant(true) : QVariant());
    }
}

// Releases all buttons before pressing one, so at most one is down. A number outside the bar, such
// as 0, just releases them all.
void frmMain::setToolbarButtonPressed(int number)
{
    for (int n = 1; n <= 17; ++n)
        if (QAction *a = toolbarButton(n); a && a->isCheckable())
            a->setChecked(false);
    if (QAction *a = toolbarButton(number); a && a->isCheckable())
        a->setChecked(true);
}

void frmMain::myToolBar_ButtonClick(int number, const QString &key)
{
    // A click on a checkable button has already toggled it, so clicking the pressed one would
    // release it. Setting the state here presses it again.
    setToolbarButtonPressed(number);
    bool reopen = false;
    const int document = toolbarDocument(key, &reopen);
    if (document == 0)
        return;
    if (const DocumentOpener &open = documentOpener())
        open(document, reopen);
}

// -------------------------------------------------------------- status bar

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    // The view switch in Module1 looks for the bar under this name.
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    static const char *const texts[] = {"Status ", "", ""};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(QString::fromLatin1(texts[i]), bar);
        m_panels[i]->setObjectName(QStringLiteral("sbStatusBar_Panel") + QString::number(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        // The stretch factors 2, 1 and 1 give the first panel roughly half of the width.
        bar->addWidget(m_panels[i], i == 0 ? 2 : 1);
    }
}

// Panels are counted from 1, as in their object names; other numbers give null.
QLabel *frmMain::statusPanel(int number) const
{
    return number >= 1 && number <= 3 ? m_panels[number - 1] : nullptr;
}

// -------------------------------------------------------------- keep-alive

QString frmMain::keepAliveSQL()
{
    // The column is set to the value it already has, so the statement reaches the server without
    // changing data.
    return QStringLiteral("UPDATE tbAusgrab SET AsgID = 0 WHERE AsgID = 0");
}

// Every third tick keeps a server connection in use; the file database
// only counts.
void frmMain::Timer_PingServer_Timer()
{
    // Counting from 0, two ticks raise the counter to 2 and the third sends the statement and
    // starts over. With the interval of 60000 ms that is one statement every three minutes.
    // Database kinds other than 1 and 2 just reset the counter.
    if (m_pingCount == 2) {
        const int kind = Module1::dbKind();
        if (kind == 1 || kind == 2)
            Navigation::UpdateSQL(keepAliveSQL(), 2);
        m_pingCount = 0;
    } else {
        ++m_pingCount;
    }
}

// ------------------------------------------------------------ window menu

void frmMain::mnuCloseWindow_Click()
{
    // The current window is used rather than the active one, because it stays set while the
    // application itself is inactive.
    if (QMdiSubWindow *sub = m_mdi->currentSubWindow())
        sub->close();
}

void frmMain::mnuWindowTileHorizontal_Click()
{
    tile(true);
}

void frmMain::mnuWindowTileVertical_Click()
{
    tile(false);
}

// stacked: one above the other, each the full width; else side by side.
void frmMain::tile(bool stacked)
{
    QList<QMdiSubWindow *> windows;
    // Hidden and minimized windows neither get a share of the area nor are moved.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = windows.at(i);
        // A maximized window is taken back to normal first, so that it does not stay spread over
        // its neighbours.
        if (sub->isMaximized())
            sub->showNormal();
        if (stacked) {
            // The division drops the remainder: three windows in 700 pixels get 233 each, at 0,
            // 233 and 466, and one pixel stays free at the bottom. The early return for an empty
            // list keeps n from being zero.
            const int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            sub->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void frmMain::fillWindowList()
{
    QMenu *menu = findChild<QMenu *>(QStringLiteral("mnuWindow"));
    // Removes the entries of the previous run, known by their property, and leaves the menu's
    // fixed entries alone. Deleting an action also takes it out of the menu, and the loop is not
    // disturbed because actions() returns its own list.
    for (QAction *a : menu->actions())
        if (a->property("windowList").toBool())
            delete a;
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    QAction *sep = menu->addSeparator();
    sep->setProperty("windowList", true);
    int n = 0;
    for (QMdiSubWindow *sub : windows) {
        // A single ampersand would be read as the mark of a shortcut key and vanish from the text,
        // so it is doubled: a first window titled "A & B" becomes "1 A && B".
        QAction *a =
            menu->addAction(QString::number(++n) + QLatin1Char(' ') +
                            sub->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setObjectName(QStringLiteral("mnuWindowList_") + QString::number(n));
        a->setProperty("windowList", true);
        a->setProperty("handler", true);
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->currentSubWindow());
        // The entry stays in the menu until the next rebuild, and its window may be deleted before
        // then. The weak pointer turns a late trigger into no action.
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
    }
}

// -------------------------------------------------------------- help menu

QString frmMain::supportAddress()
{
    return ErrPtnr::supportMail();
}

void frmMain::refreshContactEntries()
{
    // The maker's web site and the support mail are what the installation set
    // up; without them the entries say which setting is missing instead of
    // opening an address that may belong to anyone.
    const auto setUp = [](QAction *a, bool ready, const QString &reason) {
        // A frame without this entry is accepted; wire is the place that insists on it.
        if (!a)
            return;
        a->setEnabled(ready);
        a->setToolTip(ready ? QString() : reason);
    };
    const QString web = ErrPtnr::makerWebAddress();
    QAction *site = findChild<QAction *>(QStringLiteral("mnuGoToHalvorne"));
    // The entry shows the configured address as its text; without one it keeps its caption and is
    // disabled below.
    if (site && !web.isEmpty())
        site->setText(web);
    setUp(site, !web.isEmpty(),
          QStringLiteral("Keine Web-Adresse eingerichtet (Settings.ini, Abschnitt [Support], "
                         "Schlüssel Web)"));
    setUp(findChild<QAction *>(QStringLiteral("mnuKontakt")), !supportAddress().isEmpty(),
          QStringLiteral("Keine Support-Adresse eingerichtet (Settings.ini, Abschnitt [Support], "
                         "Schlüssel EMail)"));
}

// Builds a mailto link with a prepared subject and body. Line breaks are written as %0A, already
// encoded. The user name is percent-encoded because a raw ampersand would end the body and begin
// another field: "A&B" becomes "A%26B".
QString frmMain::contactMailLink(const QString &address, const QString &versionText,
                                 const QString &user)
{
    const QString br = QStringLiteral("%0A");
    const QString encodedUser = QString::fromLatin1(QUrl::toPercentEncoding(user));
    return QStringLiteral("mailto:") + address.trimmed() +
           QStringLiteral("?Subject=Sedimo 1.6 Anfrage&body=") + br + br +
           QStringLiteral("Version: ") + versionText + br + QStringLiteral("Benutzer: ") +
           encodedUser + br + br;
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    DialogService::instance().exec(&about);
}

void frmMain::mnuKontakt_Click()
{
    QDesktopServices::openUrl(QUrl(contactMailLink(supportAddress(), Module1::programVersionText(),
                                                   mHelper::getWindowsUser())));
}

void frmMain::mnuGoToHalvorne_Click()
{
    const QString web = ErrPtnr::makerWebAddress();
    // fromUserInput completes an address that was set up without a scheme, which a plain QUrl
    // would take as a relative path.
    if (!web.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(web));
}

void frmMain::mnuProtocoll_Click()
{
    frmProt::openProtokoll();
}

void frmMain::mnuProtDelStrat_Click()
{
    frmProt::openDelProtokoll();
}

// ----------------------------------------------------- data and options

void frmMain::mnuShowTmpList_Click()
{
    // One window is kept and brought to the front on further clicks. Closing deletes it, so this
    // test relies on m_tmpList being null again afterwards.
    if (!m_tmpList) {
        m_tmpList = new frmShowTmpObj(this);
        m_tmpList->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_tmpList->show();
    m_tmpList->raise();
    m_tmpList->activateWindow();
}

namespace {
const Module1::StammZeitPeriod kPeriods[] = {
    Module1::StammZeitPeriod::UFG, Module1::StammZeitPeriod::MA, Module1::StammZeitPeriod::NZ};
// Runs parallel to kPeriods: the same index must name the same period in both tables.
const char *const kPeriodMenus[] = {"mnuStammUFG", "mnuStammMA", "mnuStammNZ"};
} // namespace

// The check marks show what the settings hold, also after a change that
// could not be stored.
void frmMain::refreshSwitchChecks()
{
    // setChecked does not emit triggered, so bringing the marks up to date does not toggle the
    // settings again.
    for (int i = 0; i < 3; ++i)
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(kPeriodMenus[i])))
            a->setChecked(Module1::isStammZeitChecked(kPeriods[i]));
    if (QAction *a = findChild<QAction *>(QStringLiteral("mnuChkDateAutoInsert")))
        a->setChecked(Module1::isDateAutoInsertChecked());
}

void frmMain::mnuStammZeit_Click(int period)
{
    // The number is used as an index into kPeriods, so anything outside 0 to 2 is turned away
    // first.
    if (period < 0 || period > 2)
        return;
    Module1::toggleStammZeit(kPeriods[period]);
    refreshSwitchChecks();
}

void frmMain::mnuChkDateAutoInsert_Click()
{
    Module1::toggleDateAutoInsert();
    refreshSwitchChecks();
}

// ------------------------------------------------------------ file menu

void frmMain::mnuFileExit_Click()
{
    close();
}

void frmMain::mnuToSedimo_Click()
{
    Module1::showProgramMenus();
    // Document 4 is the one behind the "Ausgrabung" button. The program view has already been
    // restored, so it stays in place even when no opener is installed and only the message
    // appears.
    if (const DocumentOpener &open = documentOpener())
        open(4, false);
    else
        DialogService::msgBox(
            QString::fromUtf8("Das Ausgrabungsfenster ist in dieser Ausgabe nicht enthalten."));
}

void frmMain::openRecentFolder(const QString &folder)
{
    // When the folder is not accepted, the running program goes on without a restart.
    if (!Module1::selectDBFolder(false, folder))
        return;
    DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet!"));
    Module1::restartProgram();
}

// -------------------------------------------------------------- placement

QString frmMain::settingsKeyPath()
{
    // The key under which VB's SaveSetting and GetSetting keep an application's values.
    return QStringLiteral("Software\\VB and VBA Program Settings\\Sedimo\\Settings");
}

// Restores position and size from four texts measured in twips. The defaults match the
// constructor: at 15 twips per pixel, 15000 by 11220 gives 1000 by 748.
void frmMain::applyPlacement()
{
    static const struct
    {
        const char *name;
        double def;
    } values[] = {{"MainLeft", 0}, {"MainTop", 0}, {"MainWidth", 15000}, {"MainHeight", 11220}};
    double twips[4];
    for (int i = 0; i < 4; ++i) {
        FieldValue v;
        modRegistry::readValue(QStringLiteral("HKCU"), settingsKeyPath(),
                               QString::fromLatin1(values[i].name), QStringLiteral("S"),
                               FieldValue(QString()), v);
        bool ok = false;
        // An empty or unreadable text falls back to the default for that value alone, so a stored
        // width is kept even when the left edge is not usable. The conversion expects a point as
        // decimal sign; "15000,5" fails and gives the default.
        const float read = v.toString().trimmed().toFloat(&ok);
        twips[i] = ok ? double(read) : values[i].def;
    }
    const QRect rect(Twips::toPixels(twips[0]), Twips::toPixels(twips[1]),
                     Twips::toPixels(twips[2]), Twips::toPixels(twips[3]));
    // move places the outer window frame, while resize sets the size without it.
    move(rect.topLeft());
    resize(rect.size());
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The clean-up runs once. After it has succeeded, another close event goes straight to accept.
    if (!m_unloaded) {
        mHelper::closeHelp();
        // The state has to be saved while the record windows are still open, because the hook from
        // the constructor reads the active child's name. It is therefore saved even when a window
        // then refuses to close.
        Module1::saveLastState();
        // A record window that keeps itself open keeps the program running.
        if (!closeRecordWindows()) {
            // m_unloaded is still false here, so the next attempt to close goes through all the
            // steps again.
            event->ignore();
            return;
        }
        // Set before unloadMain, so that a close event arriving during the unload does not start
        // the clean-up a second time.
        m_unloaded = true;
        // Stopped before the unload, so that no tick sends a statement while the frame is being
        // taken down.
        m_pingTimer->stop();
        unloadMain();
    }
    event->accept();
}

#include "moc_frmMain.cpp"
