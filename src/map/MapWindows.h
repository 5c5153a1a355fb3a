#pragma once

namespace Map {
// Registers the map window (document 43) with the window opener.
void registerWindows();
} // namespace Map
