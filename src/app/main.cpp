#include "core/UiServices.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    // Without TZ every local date value asks the file system for the zone;
    // recordsets convert many dates.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sedimo"));
    UiServices::install();

    QMainWindow frame;
    frame.setObjectName(QStringLiteral("frmMain"));
    frame.setWindowTitle(QStringLiteral("Sedimo"));
    frame.resize(1024, 700);
    frame.show();
    const int rc = app.exec();
    return rc != 0 ? rc : (UiServices::hadUnscriptedDialog() ? 1 : 0);
}
