/*
 * Binds the name frmKartierungLayer to a factory that creates a new window per call.
 */
#include "MapWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmKartierungLayer.h"

namespace Map {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmKartierungLayer"),
                               [](qint16) { return new frmKartierungLayer; });
}

} // namespace Map
