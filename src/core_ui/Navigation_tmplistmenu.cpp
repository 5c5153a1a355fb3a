/*
 * Opens one of three main-window menus for a record, handing the record id to the menu's entries
 * through its Tag property.
 */
#include "Navigation_tmplistmenu.h"

#include "Navigation_status.h"
#include "UiServices.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace Navigation {

bool popupTmpListMenu(qint16 kind, const QString &id)
{
    // Index 0 is a filler, so kind indexes both tables directly: 2 picks "mnuPopUpFndListe" and
    // "mnuAddToFndList".
    static const char *const menus[] = {"", "mnuPopUpEFListe", "mnuPopUpFndListe",
                                        "mnuPopUpBefListe"};
    static const char *const addEntries[] = {"", "mnuAddToEFList", "mnuAddToFndList",
                                             "mnuAddToBefList"};
    if (kind < 1 || kind > 3 || id.trimmed().isEmpty())
        return false;
    auto *menu = qobject_cast<QMenu *>(mainWindowChild(QLatin1String(menus[kind])));
    if (!menu)
        return false;
    if (auto *add = qobject_cast<QAction *>(mainWindowChild(QLatin1String(addEntries[kind]))))
        menu->setDefaultAction(add);
    menu->setProperty("Tag", id);
    UiServices::popupMenu(menu);
    // Must stay after popupMenu, since the handlers read the id while the menu is open.
    menu->setProperty("Tag", QString());
    return true;
}

} // namespace Navigation
