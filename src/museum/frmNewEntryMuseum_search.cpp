// The search among recorded finds of the new-object dialog.
#include "frmNewEntryMuseum.h"

#include "core/DialogService.h"
#include "core/mHelper.h"

void frmNewEntryMuseum::startSearch()
{
    // The search is not part of this edition: it says so and lists nothing,
    // so no find can be adopted from it.
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: Suche nach erfassten Funden (in dieser "
                                         "Ausgabe noch nicht enthalten)"),
                          MsgStyle::OKOnly, mHelper::appTitle());
}
