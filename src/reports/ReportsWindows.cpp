/*
 * Registers "frmRtf" with the window opener; each call of the factory creates a new window.
 */
#include "ReportsWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmRtf.h"

namespace Reports {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmRtf"), [](qint16) { return new frmRtf; });
}

} // namespace Reports
