#pragma once

#include <QString>

// Older installations kept their working data in the program folder. At the
// first start with a data folder, that data moves over once.
namespace Module1 {

// migrateDataFolderFrom the running program's folder. Always false.
bool migrateDataFolder();
// When the data folder does not exist yet: creates it (readable by its user
// only) and moves Tmp, BackUp, Quellenarchiv, Quellen, the two database
// files, the two logs and the settings file from programFolder into it,
// each whether or not the one before moved. Nothing when the data folder
// exists. Always false.
bool migrateDataFolderFrom(const QString &programFolder);

} // namespace Module1
