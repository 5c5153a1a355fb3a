#include "frmImEx.h"

#include "core/DialogService.h"

// The exchange-file export is not built yet: after the excavation choice
// has been checked it says so and writes nothing, never "Export beendet".
void frmImEx::ExportAllData()
{
    QString filter;
    if (!getAusgrabungen(filter))
        return;
    DialogService::msgBox(
        QStringLiteral("Nicht verfügbar: Export der Austauschdatei (in dieser Ausgabe noch nicht "
                       "enthalten)"),
        MsgStyle::OKOnly | MsgStyle::Information, QString(), this);
}
