#include "FindSpotsWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmFndStelle.h"

namespace FindSpots {

void registerWindows()
{
    // The find-spot register (document 8 in the find-spot mode).
    Navigation::registerWindow(QStringLiteral("frmFndStelle"),
                               [](qint16) { return new frmFndStelle; });
}

} // namespace FindSpots
