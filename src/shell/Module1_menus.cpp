/*
 * Switches the main window between the program view and the registry view and sets a caption to
 * match. Both public procedures take the same path inside one error-scope step: fetch the frame,
 * set the visibility of the named elements, then write the title. Elements are found by object
 * name, so the menus and bars have to exist under these names before a view is chosen.
 */
#include "Module1_menus.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace Module1 {

namespace {

const QString kModule = QStringLiteral("Module1");

// The elements that differ between the views; each is shown in the program
// view and hidden in the registry view. An element the frame does not carry
// is passed over.
const char *const kProgramElements[] = {
    "mnuEdit",          "mnuSuchen",       "mnuDateneingabe", "mnuOptionen", "mnuWerteuebernehmen",
    "mnuAusgabe",       "mnuFndStellen",   "mnuWindow",       "mnuHelp",     "mnuLeer2",
    "mnuSchreibrechte", "mnuGoToHalvorne",
};

// Throws when there is no main window or it is not a QMainWindow, so callers can use the result
// without a null test.
QMainWindow *mainFrame()
{
    auto *main = qobject_cast<QMainWindow *>(mainWindow());
    if (!main)
        throw SedimoError::objectNotSet(kModule);
    return main;
}

void setElementVisible(QMainWindow *main, const QString &name, bool visible)
{
    // A menu is shown or hidden through its menuAction, the entry that its parent menu or the menu
    // bar displays. Calling setVisible on the QMenu itself would open or close the popup instead.
    if (QMenu *menu = main->findChild<QMenu *>(name)) {
        menu->menuAction()->setVisible(visible);
        return;
    }
    if (QAction *action = main->findChild<QAction *>(name))
        action->setVisible(visible);
}

void setView(QMainWindow *main, bool programView)
{
    for (const char *name : kProgramElements)
        setElementVisible(main, QString::fromLatin1(name), programView);
    // This entry runs opposite to the others: it is the way back from the registry view.
    setElementVisible(main, QStringLiteral("mnuToSedimo"), !programView);
    if (QStatusBar *bar = main->findChild<QStatusBar *>(QStringLiteral("sbStatusBar")))
        bar->setVisible(programView);
    if (QToolBar *bar = main->findChild<QToolBar *>(QStringLiteral("myToolBar")))
        bar->setVisible(programView);
}

QString databaseText()
{
    if (dbKind() != 0) {
        const ConnectionHooks &hooks = connectionHooks();
        if (!hasDbConnection() || !hooks.dbmsName)
            throw SedimoError::objectNotSet(kModule);
        return hooks.dbmsName() + QStringLiteral(" auf ") + serverHost();
    }
    // The folder text has to end with a separator, because the file name is appended directly.
    return dbFolder() + QStringLiteral("Kelvasa.mdb");
}

} // namespace

void showProgramMenus()
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Public Sub showProgramMenus()"));
    scope.step([&] {
        QMainWindow *main = mainFrame();
        setView(main, true);
        main->setWindowTitle(programTitle() + QStringLiteral("    Datenbank: ") + databaseText());
    });
}

void showFuPuMenus()
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Public Sub showFuPuMenus()"));
    scope.step([&] {
        QMainWindow *main = mainFrame();
        setView(main, false);
        main->setWindowTitle(QString::fromUtf8(FuPuCaption));
    });
}

} // namespace Module1
