#pragma once

class QSqlDatabase;
class QString;

// Registers on an open SQLite connection what the translated statements use:
// Null-safe text concatenation, a LIKE that folds case beyond ASCII, now(),
// nz(), the rounding of the file database jetround(), and the collation JET
// (German, without regard to case), which the statements name and the stored
// schema does not. Must run again after every (re)open.
void registerSqliteFunctions(QSqlDatabase &db);

// Copies the committed state of the open connection's main file into
// copyFile (created; an existing database there is overwritten) page by page
// under one read transaction: a consistent copy, made without rebuilding
// anything. Throws SedimoError 75 when it cannot be made.
void backupSqliteDatabase(QSqlDatabase &db, const QString &copyFile);
