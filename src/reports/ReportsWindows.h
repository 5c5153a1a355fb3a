#pragma once

// Registers the windows of the reports folder with the window opener.
namespace Reports {
void registerWindows();
}
