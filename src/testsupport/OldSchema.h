#pragma once

class Connection;

// Turns a database built at the current schema back into one of an older
// program version: without any table, column, key or seeded row that the
// start-up's upgrade series adds, and with the elements that the series
// removes or converts in their old form. The series must then bring it back.
// Each part of the series keeps its own list; every function copes with a
// database that lacks a table it would change. Works on SQLite (main file
// with the master-data file attached) and on PostgreSQL.
namespace OldSchema {

// The upgrade checks (tables, columns, column types, keys, fixed rows).
void revertCheckElements(Connection &c);
// The start-up's own table groups, statements and module tables (on a
// server only the rows of its statements: the start creates no table there).
void revertAdditionElements(Connection &c);
// The tables and columns the start-up creates on the file database, removed
// on any kind (to show that a server start does not create them).
void removeAdditionTables(Connection &c);
// Drops the search indexes (the text searches' FTS5 tables and the map's
// R*Tree with their triggers on SQLite, the GIN and GiST indexes on
// PostgreSQL): a
// database from before them, whose statements read as they did then.
void dropSearchIndexes(Connection &c);
// The one-off conversions and start-up repairs.
void revertRepairElements(Connection &c);

// All three, in the order repairs, additions, checks.
void makeOlderSchema(Connection &c);

} // namespace OldSchema
