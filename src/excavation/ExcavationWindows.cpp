#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
// >>> include-frmAsgEingabe
#include "frmAsgEingabe.h"
// <<< include-frmAsgEingabe

namespace Excavation {

void registerWindows()
{
    // >>> register-frmAsgEingabe
    Navigation::registerWindow(QStringLiteral("frmAsgEingabe"),
                               [](qint16) { return new frmAsgEingabe; });
    // <<< register-frmAsgEingabe
}

} // namespace Excavation
