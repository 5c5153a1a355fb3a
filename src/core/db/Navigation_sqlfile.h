#pragma once

#include <QString>
#include <QStringList>

namespace mHelper {

// The program's installed, read-only data folder (the executable's folder +
// "/../share/sedimo", without a trailing "/"): the template databases and the
// statement files delivered with the program. Users cannot write there, so
// what the start-up loads from it is what was installed.
QString installedDataFolder();

} // namespace mHelper

namespace Navigation {

// Runs a text file of statements: every non-empty line (lines end in CR LF,
// Windows-1252), in file order, through UpdateSQL on the program's
// connection. A missing file does nothing.
void runSQLFile(const QString &path);

enum class InsertFileResult {
    Applied, // every line was inserted, in one transaction
    Missing, // no such file: nothing done
    Refused, // a line was not a plain insert into an accepted table: nothing done, logged
};

// Loads a row file delivered with the program from the installed data folder
// into the program's connection. Each non-empty line (CR LF, Windows-1252)
// must be exactly one "INSERT INTO <table> (<columns>) VALUES (<literals>)"
// into one of the accepted tables, with texts, numbers and NULL as values;
// a file holding anything else is refused as a whole and the refusal is
// written to the program log. The rows go in with bound values, all in one
// transaction; a database failure rolls everything back and throws
// SedimoError.
InsertFileResult runInsertFile(const QString &fileName, const QStringList &acceptedTables);

} // namespace Navigation
