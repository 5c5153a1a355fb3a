#pragma once

class QSqlDatabase;

// Registers on an open SQLite connection what the translated statements use:
// Null-safe text concatenation, a LIKE that folds case beyond ASCII, now(),
// nz(), and the collation JET (German, without regard to case). Must run
// again after every (re)open.
void registerSqliteFunctions(QSqlDatabase &db);
