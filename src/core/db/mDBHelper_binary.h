#pragma once

#include <QString>

// The stored copies of a source's preview and thumbnail (tbQuellData: source,
// bytes, kind) on a server database.
namespace mDBHelper {

// Kinds of stored copy.
constexpr qint16 BlobPreview = 1;
constexpr qint16 BlobThumbnail = 2;

// True where the database keeps such copies: on the Oracle server only; the
// file database and PostgreSQL keep none. Every branch that reads or writes
// them asks this.
bool keepsServerCopies();
// Tests: makes keepsServerCopies() true on every kind while on is set.
void setKeepsServerCopiesForTests(bool on);

// Stores the whole file as the copy of source quellID and kind. An existing
// copy of that source and kind stays as it is and the file is not read.
void addBLOB(const QString &path, qint32 quellID, qint16 kind);

// Writes the stored copy of source quellID and kind to path. Without a copy
// nothing is written; an existing file at path is never overwritten (the
// error dialog reports it).
void saveBLOB(const QString &path, qint32 quellID, qint16 kind);

} // namespace mDBHelper
