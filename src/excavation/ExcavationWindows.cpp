#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmAsgEingabe.h"
#include "frmBfn.h"
#include "frmSchnitt.h"

namespace Excavation {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmAsgEingabe"),
                               [](qint16) { return new frmAsgEingabe; });
    Navigation::registerWindow(QStringLiteral("frmBfn"), [](qint16) { return new frmBfn; });
    Navigation::registerWindow(QStringLiteral("frmSchnitt"), [](qint16) { return new frmSchnitt; });
}

} // namespace Excavation
