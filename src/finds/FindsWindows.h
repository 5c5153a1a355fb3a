#pragma once

// The record windows of the finds folder, registered with the window opener
// by their class names.
namespace Finds {

void registerWindows();

} // namespace Finds
