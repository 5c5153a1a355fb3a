#pragma once

// The record windows of the users' folder, registered with the window
// opener by their class names.
namespace Users {

void registerWindows();

} // namespace Users
