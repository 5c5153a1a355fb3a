#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmAsgEingabe.h"
#include "frmFlaeche.h"
#include "frmSchnitt.h"

namespace Excavation {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmAsgEingabe"),
                               [](qint16) { return new frmAsgEingabe; });
    Navigation::registerWindow(QStringLiteral("frmSchnitt"), [](qint16) { return new frmSchnitt; });
    Navigation::registerWindow(QStringLiteral("frmFlaeche"), [](qint16) { return new frmFlaeche; });
}

} // namespace Excavation
