#include "MasterDataWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmStammDaten.h"
#include "frmStammFormFunktion.h"

namespace MasterData {

void registerWindows()
{
    // The opener shows them without an entry point, on the category stored
    // by the last entry point.
    Navigation::registerWindow(QStringLiteral("frmStammDaten"),
                               [](qint16) { return new frmStammDaten; });
    Navigation::registerWindow(QStringLiteral("frmStammFormFunktion"),
                               [](qint16) { return new frmStammFormFunktion; });
}

} // namespace MasterData
