#include "frmImEx.h"

#include "frmImEx_state.h"

#include "core/DialogService.h"

// The import runs are not built yet: "Importieren" says so for the window's
// mode, reads no file, writes nothing and asks for no restart.
void frmImEx::btnImport_Click()
{
    static const char *const kRuns[] = {"Datenimport", "Import der Bestattungen",
                                        "Import der Fundstellen"};
    const qint32 mode = state().exchangeMode;
    const char *run = kRuns[mode >= 0 && mode <= 2 ? mode : 0];
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: ") + QString::fromUtf8(run) +
                              QStringLiteral(" (in dieser Ausgabe noch nicht enthalten)"),
                          MsgStyle::OKOnly | MsgStyle::Information, QString(), this);
}
