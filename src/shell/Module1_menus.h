#pragma once

// The two views of the main window (the program and the find-point
// registry).
namespace Module1 {

// Shows the program's menus, status bar and toolbar, hides "zu Sedimo" and
// names the open database in the main window's caption.
void showProgramMenus();
// Hides them for the registry view, shows "zu Sedimo" and gives the main
// window the registry's caption. The file, tools and picture menus keep
// their state in both views.
void showFuPuMenus();

// The main window's caption in the registry view.
constexpr const char *FuPuCaption = "Fundpunktregister";

} // namespace Module1
