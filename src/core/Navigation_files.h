#pragma once

class QString;

// File-system tests the windows and services share. None of them reports a
// failure: a path that cannot be examined simply answers "no".
namespace Navigation {

// True for an existing file; False for a folder, a missing or an invalid
// path and the empty path.
bool FileExists(const QString &path);

// True for an existing file or folder; False otherwise.
bool pathExists(const QString &path);

} // namespace Navigation
