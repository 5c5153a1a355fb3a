/*
 * Ties window names to small factories, so that the opener can build a window from its name
 * without knowing its class. Registering builds no window; each factory creates a fresh one when
 * it is called, ignores the number it is passed and sets no parent. The opener knows these names
 * only once registerWindows has run.
 */
#include "ExcavationWindows.h"

#include "core_ui/Navigation_opener.h"
#include "FeatureGroupLinks.h"
#include "frmAsgEingabe.h"
#include "frmBauPhaseEingabe.h"
#include "frmBfnKomplex.h"
#include "frmFlaeche.h"
#include "frmFotoBuch.h"
#include "frmFlaecheZuordnung.h"
#include "frmBfn.h"
#include "frmSchnitt.h"
#include "frmSchnittKompZu.h"
#include "frmSchnittZuordnung.h"
#include "frmBfnAngabe.h"
#include "frmStrat.h"
#include "frmTagebuch.h"

namespace Excavation {

void registerWindows()
{
    // The string is the key of the entry, and the compiler does not compare it with the class the
    // factory builds. Both must be changed together when a window is renamed.
    Navigation::registerWindow(QStringLiteral("frmAsgEingabe"),
                               [](qint16) { return new frmAsgEingabe; });
    Navigation::registerWindow(QStringLiteral("frmBfn"), [](qint16) { return new frmBfn; });
    Navigation::registerWindow(QStringLiteral("frmSchnitt"), [](qint16) { return new frmSchnitt; });
    Navigation::registerWindow(QStringLiteral("frmFlaeche"), [](qint16) { return new frmFlaeche; });
    // The link dialogs of features, complexes, trenches, areas and profiles.
    Navigation::registerWindow(QStringLiteral("frmSchnittZuordnung"),
                               [](qint16) { return new frmSchnittZuordnung; });
    Navigation::registerWindow(QStringLiteral("frmFlaecheZuordnung"),
                               [](qint16) { return new frmFlaecheZuordnung; });
    Navigation::registerWindow(QStringLiteral("frmSchnittKompZu"),
                               [](qint16) { return new frmSchnittKompZu; });
    // A feature's building phases (document 15) and complexes (14).
    Navigation::registerWindow(QStringLiteral("frmBaubezug"),
                               [](qint16) { return new frmBaubezug; });
    // frmBfnKompZu and frmBaubezug are both declared in FeatureGroupLinks.h, so neither has an
    // include of its own name above.
    Navigation::registerWindow(QStringLiteral("frmBfnKompZu"),
                               [](qint16) { return new frmBfnKompZu; });
    // The building phases (document 5) and the feature complexes (7).
    Navigation::registerWindow(QStringLiteral("frmBauPhaseEingabe"),
                               [](qint16) { return new frmBauPhaseEingabe; });
    // Easily confused with frmBfnKompZu: that dialog holds a feature's link to a complex, this
    // window the complexes themselves. Swapping the two classes would still compile.
    Navigation::registerWindow(QStringLiteral("frmBfnKomplex"),
                               [](qint16) { return new frmBfnKomplex; });
    // A feature's detail (document 6).
    Navigation::registerWindow(QStringLiteral("frmBfnAngabe"),
                               [](qint16) { return new frmBfnAngabe; });
    // A feature's stratigraphic relation (document 13).
    Navigation::registerWindow(QStringLiteral("frmStrat"), [](qint16) { return new frmStrat; });
    // The excavation diary (document 29).
    Navigation::registerWindow(QStringLiteral("frmTagebuch"), [](qint16) { return new frmTagebuch; });
    // The photo log (document 33).
    Navigation::registerWindow(QStringLiteral("frmFotoBuch"),
                               [](qint16) { return new frmFotoBuch; });
}

} // namespace Excavation
