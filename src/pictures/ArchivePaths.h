#pragma once

class QString;

// Files named from stored or imported rows are written and deleted in a
// given folder: these tell whether such a name and path stay inside it.
namespace ArchivePaths {

// A bare file name: not empty, no "/" or "\", no "..", no NUL, not absolute.
bool isBareName(const QString &name);

// True when path names an entry directly in dir, also after following a
// symbolic link (an existing entry's canonical target must lie directly in
// the canonical folder).
bool liesDirectlyIn(const QString &path, const QString &dir);

} // namespace ArchivePaths
