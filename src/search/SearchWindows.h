#pragma once

namespace Search {

// Registers the global search window (documents 39-42 and 45) with the
// window opener.
void registerWindows();

} // namespace Search
