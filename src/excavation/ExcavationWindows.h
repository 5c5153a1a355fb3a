#pragma once

namespace Excavation {

// Registers the excavation folder's windows with the window opener.
void registerWindows();

} // namespace Excavation
