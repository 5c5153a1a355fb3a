#pragma once

#include <QStringList>

// A library of the program's own that a window opens when it first needs
// it, so that a start does not load what it brings (the web engine, the
// drawing reader). It lies beside the program or in the program's ../lib
// (where the build puts it) and offers one entry point.
namespace ProgramLibrary {

// Where the library file is looked for: the program's own folder, then its
// ../lib.
QStringList candidates(const QString &file);

// Opens the first of the candidates that exists, every symbol resolved at
// once, and returns its entry point; nullptr with the reason in why when
// none exists (file names the library there), it does not load or lacks
// the entry point. The library stays loaded for the rest of the run.
QFunctionPointer open(const QString &file, const QStringList &candidates, const char *entry,
                      QString *why);

} // namespace ProgramLibrary
