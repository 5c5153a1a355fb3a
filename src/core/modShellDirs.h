#pragma once

#include <QString>

// Paths of the system's special folders by their customary numbers.
namespace modShellDirs {

// Numbers of the special folders the program asks for.
namespace SpecialFolder {
constexpr int CommonAppData = 35; // data shared by the program's users
}

// The path of a special folder; "" when the system has no such folder.
// CommonAppData is the folder that holds the data folder (there is no
// machine-wide writable folder here: it is the user's application data).
QString getSpecialFolder(int folderNumber);

} // namespace modShellDirs
