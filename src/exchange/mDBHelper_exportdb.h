#pragma once

#include <QString>

namespace mDBHelper {

// Creates the export database at path: a new file database with the
// fourteen flat export tables and their columns in order, term columns
// named by the current domain terms; the first column required in twelve
// tables, every other column nullable; no key or index. An existing file is
// refused and left as it was. Failures go to the error dialog (module
// "mDBHelper", procedure "CreateDatabaseForExp"); nothing stays open.
void CreateDatabaseForExp(const QString &path);

} // namespace mDBHelper
