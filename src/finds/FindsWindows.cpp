#include "FindsWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmFndGruppen.h"

namespace Finds {

void registerWindows()
{
    // The finds window (document 1, the tool-bar button "Fund").
    Navigation::registerWindow(QStringLiteral("frmFndGruppen"),
                               [](qint16) { return new frmFndGruppen; });
}

} // namespace Finds
