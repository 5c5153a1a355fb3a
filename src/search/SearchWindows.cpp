#include "search/SearchWindows.h"

#include "core_ui/Navigation_opener.h"
#include "search/frmSucheGlobal.h"

namespace Search {

void registerWindows()
{
    // One class for the five search kinds; showSearch sets the kind up once
    // the opener has shown the window.
    Navigation::registerWindow(QStringLiteral("frmSucheGlobal"), [](qint16) {
        auto *w = new frmSucheGlobal;
        w->Form_Load();
        return w;
    });
}

} // namespace Search
