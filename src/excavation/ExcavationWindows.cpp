#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
// >>> include-frmSchnitt
#include "frmSchnitt.h"
// <<< include-frmSchnitt

namespace Excavation {

void registerWindows()
{
    // >>> register-frmSchnitt
    Navigation::registerWindow(QStringLiteral("frmSchnitt"), [](qint16) { return new frmSchnitt; });
    // <<< register-frmSchnitt
}

} // namespace Excavation
