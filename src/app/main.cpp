#include "core/LocalTimeZone.h"
#include "core/Module1_instance.h"
#include "core/Module1_startup.h"
#include "core_ui/SedimoApplication.h"
#include "core_ui/UiServices.h"
#include "core/db/Module1_dbconnect.h"
#include "shell/StartupWindows.h"

int main(int argc, char *argv[])
{
    cacheLocalTimeZone();
    SedimoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sedimo"));
    UiServices::installTranslations();
    UiServices::install();
    StartupWindows::registerServices();

    int rc = 0;
    if (Module1::Main(QApplication::arguments().mid(1)))
        rc = app.exec();
    else
        rc = Module1::startExitCode();
    Module1::closeDbConnection();
    Module1::releaseSingleInstance();
    return rc != 0 ? rc : (UiServices::hadUnscriptedDialog() ? 1 : 0);
}
