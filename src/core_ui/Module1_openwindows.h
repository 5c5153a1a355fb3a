#pragma once

#include <functional>

// The closing of the record windows when the excavation or find spot in view changes.
namespace Module1 {

// Closes the first open record window of each kind whose caption the window
// opener builds from the current terms (the excavation window only with
// withExcavation), then runs what the main window installed for the change
// (it clears the check marks of its value-transfer menu).
void closeOpenWindows(bool withExcavation);

// What closeOpenWindows runs after the windows are closed: installed by the
// main window when it is made; an empty function removes it.
void setAfterClosingOpenWindows(std::function<void()> hook);

} // namespace Module1
