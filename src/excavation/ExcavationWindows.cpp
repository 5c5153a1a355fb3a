#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmAsgEingabe.h"
#include "frmBauPhaseEingabe.h"
#include "frmBfnKomplex.h"
#include "frmFlaeche.h"
#include "frmSchnitt.h"

namespace Excavation {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmAsgEingabe"),
                               [](qint16) { return new frmAsgEingabe; });
    Navigation::registerWindow(QStringLiteral("frmSchnitt"), [](qint16) { return new frmSchnitt; });
    Navigation::registerWindow(QStringLiteral("frmFlaeche"), [](qint16) { return new frmFlaeche; });
    // The building phases (document 5) and the feature complexes (7).
    Navigation::registerWindow(QStringLiteral("frmBauPhaseEingabe"),
                               [](qint16) { return new frmBauPhaseEingabe; });
    Navigation::registerWindow(QStringLiteral("frmBfnKomplex"),
                               [](qint16) { return new frmBfnKomplex; });
}

} // namespace Excavation
