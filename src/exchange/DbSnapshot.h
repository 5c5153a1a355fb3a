#pragma once

#include <QString>

// A consistent copy of a database file of the file database, taken while the
// program (or another one) may have the file open: the copy is written by
// the database engine from one read transaction, never by copying the bytes
// of a file that may be changing.
namespace DbSnapshot {

// Writes the copy of dbFile to copyFile (an existing copyFile is replaced).
// Throws SedimoError when dbFile is missing, is no database or cannot be
// read, or the copy cannot be written; no partial copy is left then.
void write(const QString &dbFile, const QString &copyFile);

// Rebuilds dbFile (VACUUM) so that it holds only its live rows: what was
// deleted no longer stands in its free pages. Throws SedimoError when the
// file cannot be opened or rebuilt.
void compact(const QString &dbFile);

} // namespace DbSnapshot
