#pragma once

#include <QString>

// The placeholder picture of the source window's display area: shown for
// documents that only their own programs open and for web sources.
namespace QuellePreview {

// assoziiert.jpg in the program's installed data folder, unless a test set
// another file.
QString placeholderFile();
// Test support: another placeholder file ("" restores the shipped one).
void setPlaceholderFileForTests(const QString &path);

} // namespace QuellePreview
