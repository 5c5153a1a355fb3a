/*
 * Registers a factory under the name frmMuseum; each call of it builds a new window.
 */
#include "MuseumWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmMuseum.h"

namespace Museum {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmMuseum"), [](qint16) { return new frmMuseum; });
}

} // namespace Museum
