#pragma once

namespace Sources {

// Registers the source windows with the window opener.
void registerWindows();

} // namespace Sources
