#pragma once

#include <QString>

class QObject;

// The folder picker of the program.
namespace BrowseFolderEX {

// Asks the user for a folder, starting at startFolder. With the status line
// on, the title "$" stands for no title. Returns the chosen folder without a
// trailing separator (the root keeps its own), or "" when cancelled.
// rootFolder and includeFiles have no counterpart in the folder dialog here.
QString browseForFolder(const QString &title, const QString &startFolder, QObject *owner = nullptr,
                        bool statusLine = true, const QString &rootFolder = QString(),
                        bool newDialogStyle = true, bool includeFiles = false);

} // namespace BrowseFolderEX
