#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// One running program per user: a lock file in the data folder's "Tmp"
// folder, held for the whole run, and the restart that hands the run over to
// a new process with the same command line.
namespace Module1 {

// The lock file (<data>/Tmp/Sedimo.lock).
QString instanceLockPath();
// The restart marker (<data>/Tmp/RESTART).
QString restartMarkerPath();

// Takes the lock. When another process holds it and the restart marker
// exists, waits for the lock to be released (a restarting program is still
// closing its windows); a marker alone lets nothing pass. The marker is
// deleted in every case. False when another instance keeps the lock.
bool acquireSingleInstance();
// Lets the lock go (before a restart, and at the end of the run).
void releaseSingleInstance();
// The refusal of a second start ("ACHTUNG!").
void showSecondInstanceMessage();

// Writes the restart marker, closes every window (the program's service
// also ends the event loops running), lets the lock go and starts the
// program again with the same arguments. A start still in progress (the
// start's question about an import comes before the program's event loop
// runs) then ends without showing its main window: restartStarted. A failed
// start throws SedimoError 53.
void restartProgram();
// The same with the given arguments in place of this run's.
void restartProgram(const QStringList &args);

// True once restartProgram has started the new process: this run is over.
// A start (Module1::Main) begins with it false, and so does installing a
// launcher.
bool restartStarted();
// Sets it false again (a new start).
void forgetRestart();

// How restartProgram starts the new process; tests install one that only
// records (an empty one starts the program for real). Returns the previous
// launcher.
using ProgramLauncher = std::function<bool(const QString &program, const QStringList &args)>;
ProgramLauncher setProgramLauncher(ProgramLauncher launcher);
// How long a restarting start waits for the lock, in milliseconds (30000);
// tests shorten it. Returns the previous value.
int setRestartLockWait(int msecs);

} // namespace Module1
