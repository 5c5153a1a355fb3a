#pragma once

#include <QString>

// Program-wide values and small text and number helpers.
namespace mHelper {

// The name of the data folder, "Sedimo1.6".
QString appTitle();
// The data folder without a trailing separator: $SEDIMO_DATA_DIR when set,
// else the user's writable application-data location + "/Sedimo1.6".
QString dataFolder();
// The data folder followed by "/".
QString dataFolderBs();
// Fixes the data folder for the run (start-up and tests).
void setDataFolder(const QString &folder);
// The data folder the environment asks for (not yet created).
QString defaultDataFolder();

} // namespace mHelper
