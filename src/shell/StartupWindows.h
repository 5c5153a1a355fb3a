#pragma once

// Registers the windows and procedures that the start-up needs (login,
// splash, main window, conversion dialog, shape store) with the start-up.
namespace StartupWindows {

void registerServices();

} // namespace StartupWindows
