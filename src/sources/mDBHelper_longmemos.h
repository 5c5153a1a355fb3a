#pragma once

#include <QString>

namespace mDBHelper {

// Offers to keep the feature descriptions longer than the 4000 characters
// the column holds as text files in the source archive, each registered as
// a source of the feature's excavation and linked to the feature, and cuts
// the stored texts to 4000 characters. Only on the file database, and only
// for features of excavations the user may write (right 1).
void exportLongBfnMemos();

// A path for a new text file in folder (ending in a separator) named
// baseName & ".txt" that no file has yet: a taken name gets "_2", "_3", ...
// before ".txt", so that no run overwrites a text it wrote before.
QString freeTextFileName(const QString &folder, const QString &baseName);

} // namespace mDBHelper
