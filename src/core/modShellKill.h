#pragma once

#include <QString>
#include <QStringList>

class QObject;

// Deleting and moving files the way the desktop shell does it: lists of paths
// separated by NUL characters, the recycle bin, confirmation and error display.
namespace modShellKill {

// The NUL-separated list a single text stands for: a NUL is appended when the
// text does not end with one, and another when its last-but-one character is
// not NUL, so it always ends in two NUL characters.
QString toNulList(const QString &files);
// A list of paths joined with a NUL after each path and one final NUL.
QString toNulList(const QStringList &files);
// The paths of a NUL-separated list, up to the first empty element.
QStringList pathsOfNulList(const QString &list);

// True for a path whose deletion is refused: empty, relative (it would depend
// on the working folder) or the root of the file system.
bool isRefusedDeletePath(const QString &path);

// Deletes the files (and folders with their content) of the list: into the
// user's trash with toRecycleBin (the desktop's trash in the home folder,
// also for entries of another file system, which are copied there and then
// deleted), else for good. With confirm the user is
// asked first (a No sets *aborted); with showErrors a failure is shown.
// Progress displays do not exist here. True only when every entry is gone;
// nothing at all is deleted when one entry is a refused path.
bool shellDeleteFiles(const QString &files, bool toRecycleBin = false, bool showProgress = false,
                      bool confirm = false, bool simpleProgress = false, bool showErrors = false,
                      QObject *owner = nullptr, bool *aborted = nullptr);
bool shellDeleteFiles(const QStringList &files, bool toRecycleBin = false,
                      bool showProgress = false, bool confirm = false, bool simpleProgress = false,
                      bool showErrors = false, QObject *owner = nullptr, bool *aborted = nullptr);

// Moves one file (or folder) without asking: an existing target file is
// replaced, an existing target folder receives the source under its own name.
// True when the move succeeded.
bool shellMoveFile(const QString &source, const QString &target);

} // namespace modShellKill
