#pragma once

#include <QtGlobal>

class QString;

// File-system tests the windows and services share. None of them reports a
// failure: a path that cannot be examined simply answers "no".
namespace Navigation {

// True for an existing file; False for a folder, a missing or an invalid
// path and the empty path.
bool FileExists(const QString &path);

// True for an existing file or folder; False otherwise.
bool pathExists(const QString &path);

// Whether the file could be taken for exclusive read and write use at this
// instant: 0 it could (the file is left as it was); -1 another process holds
// a lock on it, or access to it is refused; otherwise an error number: 53 the
// file does not exist (it is not created), 76 its folder does not exist, 52
// the empty path, 75 any other refusal (a folder, a read-only file system).
qint16 isFileInUse(const QString &path);

} // namespace Navigation
