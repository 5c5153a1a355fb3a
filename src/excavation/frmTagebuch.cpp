#include "frmTagebuch.h"

#include "SpatialWindow.h"

#include "core/Navigation_context.h"

#include <QString>

void frmTagebuch::geheZu(qint32 id)
{
    Navigation::setGotoID(QString::number(id));
    SpatialWindow::openWithPendingId(29, false);
}
