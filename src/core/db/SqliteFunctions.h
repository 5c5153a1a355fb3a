#pragma once

class QSqlDatabase;

// Registers on an open SQLite connection what the translated statements use:
// Null-safe text concatenation, a LIKE that folds case beyond ASCII, now(),
// nz(), the rounding of the file database jetround(), and the collation JET
// (German, without regard to case), which the statements name and the stored
// schema does not. Must run again after every (re)open.
void registerSqliteFunctions(QSqlDatabase &db);
