#pragma once

// Registers the museum windows with the window opener.
namespace Museum {
void registerWindows();
}
