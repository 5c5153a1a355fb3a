#include "frmFndKoord.h"

#include "core/DialogService.h"

namespace frmFndKoord {

bool showFndKoord(qint32 id, int grid, int kind)
{
    Q_UNUSED(id)
    Q_UNUSED(grid)
    Q_UNUSED(kind)
    DialogService::msgBox(QStringLiteral(
        "Das Bearbeiten von Fundkoordinaten ist in dieser Ausgabe noch nicht verfügbar."));
    return false;
}

} // namespace frmFndKoord
