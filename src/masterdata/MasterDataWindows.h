#pragma once

// Registers the master-data editors with the window opener.
namespace MasterData {
void registerWindows();
}
