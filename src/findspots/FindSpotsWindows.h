#pragma once

namespace FindSpots {

// Registers the find-spot windows with the window opener.
void registerWindows();

} // namespace FindSpots
