#pragma once

#include <QtGlobal>

class QString;

namespace Navigation {

// The main window's pop-up of a temporary record list (kind 1 single finds
// "mnuPopUpEFListe", 2 find groups "mnuPopUpFndListe", 3 features
// "mnuPopUpBefListe") for one record: the menu's Tag carries the record id
// while the menu is open, its add entry is shown as the default, and the Tag
// is emptied when the menu has closed, chosen or not. The entries' handlers
// read the Tag and put the id on the list or take it off. False for another
// kind, an empty id or when the main window has no such menu.
bool popupTmpListMenu(qint16 kind, const QString &id);

} // namespace Navigation
