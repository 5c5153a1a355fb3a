#include "frmImEx.h"

#include "core/DialogService.h"

// The server synchronisation is not built yet: after the excavation choice
// has been checked it says so, changes no database and asks for no restart.
void frmImEx::ExportAllDataServer()
{
    QString filter;
    if (!getAusgrabungen(filter))
        return;
    DialogService::msgBox(
        QStringLiteral("Nicht verfügbar: Datenaustausch zwischen lokaler Datenbank und Server (in "
                       "dieser Ausgabe noch nicht enthalten)"),
        MsgStyle::OKOnly | MsgStyle::Information, QString(), this);
}
