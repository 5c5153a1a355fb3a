#pragma once

#include "DxfReaderLibrary.h"

#include <QStringList>

// Opens the drawing reader's library (libsedimo_dxf.so) at the first
// drawing read of a run.
namespace DxfReaderLoader {

// Where the library is looked for: the program's own folder, then its
// ../lib (where the build puts it).
QStringList libraryCandidates();

// Opens the first of the candidates that exists and returns its entry
// point; nullptr with the reason in error when it cannot.
DxfReaderLibrary::Reader load(const QStringList &candidates, QString *error);

// The reader of this run, opened from the candidates at the first call;
// nullptr when it cannot be opened, and the program log says why once.
DxfReaderLibrary::Reader reader();

// Where reader() looks from now on (libraryCandidates() at the start); the
// reader opened so far is forgotten.
void useCandidates(const QStringList &candidates);

} // namespace DxfReaderLoader
