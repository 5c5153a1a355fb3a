#pragma once

// The record windows of the excavation folder, registered with the window
// opener by their class names.
namespace Excavation {

void registerWindows();

} // namespace Excavation
