#include "core/LocalTimeZone.h"
#include "core/Module1_instance.h"
#include "core/Module1_startup.h"
#include "core_ui/SedimoApplication.h"
#include "core_ui/UiServices.h"
#include "core/db/Module1_dbconnect.h"
#include "findspots/registry/RegistryViewLoader.h"
#include "shell/StartupWindows.h"

int main(int argc, char *argv[])
{
    cacheLocalTimeZone();
    // The registry window's web engine (a library opened with its first view)
    // shares its drawing contexts with the application's; this must be said
    // before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SedimoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sedimo"));
    UiServices::installTranslations();
    UiServices::install();
    StartupWindows::registerServices();
    RegistryViewLoader::install(false);

    int rc = 0;
    if (Module1::Main(QApplication::arguments().mid(1)))
        rc = app.exec();
    else
        rc = Module1::startExitCode();
    Module1::closeDbConnection();
    Module1::releaseSingleInstance();
    return rc != 0 ? rc : (UiServices::hadUnscriptedDialog() ? 1 : 0);
}
