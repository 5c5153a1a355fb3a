#pragma once

#include "SedimoError.h"

#include <QString>

// The program log, the debug log and the exception reports of the data folder.
namespace Module1 {

// kind 1: program log Sedimo.log (date and time, TAB, text); kind 2: debug log
// Sedimodebug.log (text only). Each entry is followed by an empty line; a log
// above 2,000,000 bytes is moved to .old first. With a file name the text is
// written to that file of the data folder instead (appended or replacing).
void writeLogLine(const QString &text, int kind = 1, const QString &fileName = QString(),
                  bool append = false);

// The text of a database error list as the error dialog shows it; "" for an
// empty list. With no connection object (errors == nullptr) a heading line
// and currentDescription.
QString getADOErrorText(const DbErrorList *errors, const QString &currentDescription = QString());

// Reports a run-time error without the error dialog: message box, optional
// report file "<seconds since midnight>Error.log", program-log line.
void protokollException(const SedimoError &err, const QString &procName, bool writeFile,
                        const QString &trailerText = QString());

} // namespace Module1

namespace Module1 {

// The product name the logs, the error protocol file and the exception
// reports are named after: "Sedimo".
QString productName();

// Masks passwords in a text before it reaches a log, the call trace or the
// error protocol: values of password keys in connection texts
// ("Password=...;", "PWD=..."), password columns in statements
// ("UserPwd = '...'"), and the password part of a connection address.
QString redactSecrets(const QString &text);

} // namespace Module1
