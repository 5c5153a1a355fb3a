#include "UsersStartup.h"

#include "UserPasswords.h"
#include "frmLogin.h"
#include "frmSplash.h"

#include "core/DialogService.h"
#include "core/Module1_state.h"
#include "core/db/Module1_rights.h"
#include "core_ui/mHelper_ui.h"

#include <QAction>
#include <QColor>
#include <QPointer>
#include <QStatusBar>

namespace Users {

namespace {
QPointer<frmSplash> &splash()
{
    static QPointer<frmSplash> s;
    return s;
}

// The main window's display of the last write test: its menu entry
// mnuSchreibrechte and the colour of its status bar.
void showWriteRights(bool allowed, bool offerRelease)
{
    QObject *main = Module1::mainWindow();
    if (!main)
        return;
    if (auto *entry = main->findChild<QAction *>(QStringLiteral("mnuSchreibrechte"))) {
        entry->setText(allowed ? QStringLiteral("SCHREIBRECHTE  ")
                               : QStringLiteral("NUR LESERECHTE  "));
        if (allowed)
            entry->setEnabled(false);
        else if (offerRelease)
            entry->setEnabled(true);
    }
    if (auto *bar = main->findChild<QStatusBar *>(QStringLiteral("sbStatusBar")))
        mHelper::setCtlBackColor(bar, allowed ? QColor(226, 226, 226) : QColor(180, 150, 150));
}
} // namespace

void installServices()
{
    Module1::setPasswordVerifier(&UserPasswords::verifyPassword);
    Module1::setPasswordHasher(&UserPasswords::hashPassword);
    Module1::setWriteRightsDisplay(&showWriteRights);
}

bool runLogin()
{
    installServices();
    frmLogin login;
    if (!login.Form_Load())
        return false;
    DialogService::instance().exec(&login);
    login.Form_Unload();
    return login.Ok;
}

void showSplash()
{
    if (!splash())
        splash() = new frmSplash;
    splash()->showNow();
    // The splash keeps itself above every window; a question of the start
    // would lie under it, unreadable and out of reach. It steps aside while
    // any dialog is shown and comes back after.
    DialogService::setStepAsideHook([](bool aside) {
        static bool wasShown = false;
        frmSplash *s = splash().data();
        if (!s)
            return;
        if (aside) {
            wasShown = s->isVisible();
            s->hide();
        } else if (wasShown) {
            s->showNow();
        }
    });
}

void closeSplash()
{
    DialogService::setStepAsideHook({});
    delete splash().data();
    splash() = nullptr;
}

} // namespace Users
