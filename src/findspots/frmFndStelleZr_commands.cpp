// The record commands of the city register that the shell needs: storing
// the shown record and going to a find spot.
#include "frmFndStelleZr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"

void frmFndStelleZr::btnSpeichern_Click()
{
    if (!storeEdits(changeAuditTable()))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    scope.step([&] { showRecord(); });
    scope.step([&] { fillFSTNr(); });
    scope.step([&] { RefreshMapKoord(); });
}

void frmFndStelleZr::geheZu(qint32 iFndStID, bool mitMeldung)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(iFndStID As Long, mitMeldung As Boolean)"));
    bool found = false;
    scope.step([&] {
        if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
            return;
        const QVariant here = rs.bookmark();
        rs.moveFirst();
        found = rs.find(QStringLiteral("FndStID = ") + QString::number(iFndStID));
        if (!found) {
            rs.setBookmark(here);
            if (mitMeldung)
                DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        }
    });
    if (found)
        scope.step([&] { showRecord(); });
}
