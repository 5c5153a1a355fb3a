#include "frmBestattung.h"

#include "core/DialogService.h"

void frmBestattung::ShowBestattung(qint32, qint32)
{
    DialogService::msgBox(QString::fromUtf8("Das Bestattungsblatt ist in dieser Ausgabe noch "
                                            "nicht verfügbar."),
                          MsgStyle::Information);
}
