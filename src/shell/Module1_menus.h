#pragma once

// The two views of the main window (the program and the find-point
// registry) and the closing of the record windows when the excavation or
// find spot in view changes.
namespace Module1 {

// Shows the program's menus, status bar and toolbar, hides "zu Sedimo" and
// names the open database in the main window's caption.
void showProgramMenus();
// Hides them for the registry view, shows "zu Sedimo" and gives the main
// window the registry's caption. The file, tools and picture menus keep
// their state in both views.
void showFuPuMenus();

// Closes the first open record window of each kind whose caption the window
// opener builds from the current terms (the excavation window only with
// withExcavation), then clears the check marks of the value-transfer menu.
void closeOpenWindows(bool withExcavation);

// The main window's caption in the registry view.
constexpr const char *FuPuCaption = "Fundpunktregister";

} // namespace Module1
