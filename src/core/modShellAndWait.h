#pragma once

#include <QString>
#include <QStringList>

// Running an outside program and waiting for its end while the windows stay
// responsive.
namespace modShellAndWait {

// Starts the program with its arguments (never through a shell) and waits
// for it in 500 ms steps, processing pending events between them. True once
// the program has ended; False after a message (in English, as these
// messages always were) when the program is blank or cannot be started.
bool shellAndWaitSimple(const QString &program, const QStringList &arguments);
// The same for a command line, split into program and arguments by the usual
// quoting rules.
bool shellAndWaitSimple(const QString &commandLine);

// The system's text for an error number: "" for 0, "NO ERROR DESCRIPTION
// AVAILABLE" for a number the system does not know.
QString systemErrorText(int errorNumber);

} // namespace modShellAndWait
