#pragma once

// Registers the windows and procedures that the start-up needs (login,
// splash, main window, conversion dialog, shape store) with the start-up.
namespace StartupWindows {

void registerServices();
// Registers the record windows of every folder with the window opener (part of the above).
void registerProgramWindows();
// Lets the main window's tool bar and menus open the registered record windows through the
// window opener, and ask it which of them exist (the main window's start does this first).
void installDocumentOpener();

} // namespace StartupWindows
