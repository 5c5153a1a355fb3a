#pragma once

#include <QString>
#include <QStringList>

class QDate;

// The program's entry: runs once per process, before any window exists.
namespace Module1 {

// Takes the command line (the arguments without the program's own name),
// fixes the data folder, the user-interface mode and the database kind and
// folder, refuses a second instance, signs the user in (which opens the
// connection), brings the database schema up to date, fills the application
// state and shows the main window. True when the main window is shown and
// the message loop is to run; false when the start ended the program.
bool Main(const QStringList &args);

// The exit code of the process after Main answered false: 1 when the start
// ended because the database could not be opened or used (a server that
// cannot be reached and no switch to the local database, a database file
// that cannot be used), 0 when the user ended the start.
int startExitCode();

// True when a file of that name exists; false also after a failure.
bool isFileOk(const QString &fileName);

// The debug log is removed at start when it was created more than this many
// calendar days ago.
constexpr int DebugLogKeepDays = 30;
// True when a log created on `created` is to be removed on `today`.
bool debugLogExpired(const QDate &created, const QDate &today);

} // namespace Module1
