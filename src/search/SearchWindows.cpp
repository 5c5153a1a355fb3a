#include "search/SearchWindows.h"

#include "core_ui/Navigation_opener.h"
#include "search/frmSearchReplace.h"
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
    // Search and replace: the administrator's alone; anybody else is told so
    // and nothing opens.
    Navigation::registerWindow(QStringLiteral("frmSearchReplace"), [](qint16) -> QWidget * {
        return frmSearchReplace::mayOpen() ? new frmSearchReplace : nullptr;
    });
}

} // namespace Search
