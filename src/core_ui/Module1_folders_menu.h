#pragma once

class QMenu;

// The recent database folders as entries of a main-window menu. The menu
// keeps a separator "mnuLastBDFolder0" (added when missing); the folders
// follow it as "mnuLastBDFolder1" to "mnuLastBDFolder10", newest first,
// each carrying its folder as caption and as data(). Choosing one is the
// main window's business.
namespace Module1 {

// Clears the list, then adds an entry for every folder of [LastDBPath] 1-10;
// hides the separator when there is none.
void fillLastDBPathMenu(QMenu *menu);
// Shows the separator and removes the folder entries.
void clearLastDBPathMenu(QMenu *menu);

} // namespace Module1
