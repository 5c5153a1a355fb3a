#pragma once

#include <QString>

// The maintenance services that run SQL typed or written by the user (the
// console and the script runner) and the compaction of the file database.
namespace Navigation {

// True for a text whose first six characters are "SELECT" (any case) and that
// holds no "INTO" anywhere (any case); everything else is an action statement.
bool isPlainSelect(const QString &sql);

// Asks for one statement (preset: the last one, kept in "SQL.txt" of the data
// folder), runs it and reports the outcome in a message box. Returns the
// result code of UpdateSQL for an action statement, else 0. A plain SELECT
// ended by ";" also writes its rows to "SQL_Ausgabe.txt" of the data folder.
// Every statement run is written to the program log with the user who ran it.
qint32 sqlConsole();

// Runs a script file statement by statement (a statement spans lines while
// its apostrophes are unbalanced) and writes one result line per statement to
// "SQLScript.log" of the data folder. Returns the result code of the last
// action statement, 0 when none ran or the file does not exist.
qint32 performSQLScript(const QString &scriptPath);

// Compacts the database file in place (SQLite's VACUUM: the file keeps its
// identity, so a connection another program holds open stays valid).
// Refuses (false, nothing touched) while the file is open on the program's
// connection or is missing; false also when it cannot be compacted (no
// database, damaged, not writable). While another connection reads or
// writes the file, the compaction is left for a later start: nothing is
// touched and the answer is true, as nothing is wrong with the file.
// readOnly first makes the file writable. True when compacted.
bool RepairDataBase(const QString &dbFilename, bool TReadOnly = false);

} // namespace Navigation
