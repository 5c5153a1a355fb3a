#include "frmQuelle.h"

#include "core/DialogService.h"

void frmQuelle::wireLinks()
{
}

void frmQuelle::fillAllLists()
{
    showRecord();
}

bool frmQuelle::ListeZuordnenTxt2Long(const QString &, const QString &, const QString &,
                                      const QString &, const QString &)
{
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: Beschreibungen als Quellen "
                                         "auslagern (in dieser Ausgabe noch nicht enthalten)"));
    return false;
}
