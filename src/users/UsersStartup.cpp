#include "UsersStartup.h"

#include "frmLogin.h"
#include "frmSplash.h"

#include "core/DialogService.h"

#include <QPointer>

namespace Users {

namespace {
QPointer<frmSplash> &splash()
{
    static QPointer<frmSplash> s;
    return s;
}
} // namespace

bool runLogin()
{
    frmLogin login;
    if (!login.Form_Load())
        return false;
    DialogService::instance().exec(&login);
    return login.Ok;
}

void showSplash()
{
    if (!splash())
        splash() = new frmSplash;
    splash()->showNow();
}

void closeSplash()
{
    delete splash().data();
    splash() = nullptr;
}

} // namespace Users
