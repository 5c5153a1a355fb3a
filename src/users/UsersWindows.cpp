/*
 * Hands the window opener one factory per record window, keyed by a text name, so that a window
 * can be created from its name alone.
 */
#include "UsersWindows.h"

#include "core_ui/Navigation_opener.h"
// >>> include-frmMitarbeiter
#include "frmMaZuordnung.h"
#include "frmMitarbeiter.h"
// <<< include-frmMitarbeiter
// >>> include-frmUserEingabe
#include "frmUserEingabe.h"
// <<< include-frmUserEingabe

namespace Users {

// Each factory ignores the number passed to it and returns a new window without a parent.
void registerWindows()
{
    // >>> register-frmUserEingabe
    Navigation::registerWindow(QStringLiteral("frmUserEingabe"),
                               [](qint16) { return new frmUserEingabe; });
    // <<< register-frmUserEingabe
    // >>> register-frmMitarbeiter
    Navigation::registerWindow(QStringLiteral("frmMitarbeiter"),
                               [](qint16) { return new frmMitarbeiter; });
    Navigation::registerWindow(QStringLiteral("frmMaZuordnung"),
                               [](qint16) { return new frmMaZuordnung; });
    // <<< register-frmMitarbeiter
}

} // namespace Users
