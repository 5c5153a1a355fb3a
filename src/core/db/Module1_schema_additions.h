#pragma once

class QString;

// What the start-up changes in the database itself besides the upgrade
// checks: whole tables that later program versions need (file database
// only), the repair statements sent at every start, the statements sent
// after a version change, and the refill of the coordinate-system list.
// Each table group tests its own condition, so the start-up calls them in
// its order; an error that the SQL layer does not handle itself reaches the
// caller.
namespace Module1 {

// Find-property pictures: tbFndEigenschaftenBild when it is missing.
void addFndEigenschaftenBild();
// Geo-pictures: with the mapping feature on and hasGeoPic False, tbGeoPic;
// then the connection is opened again and hasGeoPic is True.
void addGeoPic();
// With the mapping feature on: the coordinate system of the excavation, the
// coordinate-system list (filled from the installed TBEPSG.sql) and the
// shape tables, whichever of them is missing or old; new shape tables are
// filled from the stored coordinates and their areas computed.
void addMappingTables();
// Dated staff assignment: with "/NEWMADATE" and hasMAZuordnungN False,
// tbMitarbeiterZuordnungN; then hasMAZuordnungN is checked again.
void addMAZuordnungN();
// LVX variant: the five museum tables when tbMusObj is missing.
void addMuseumTables();

// The repair statements of every start (all database kinds); on a server
// first the text comparison of the file database (checkServerTextCollation).
void runEveryStartRepairs();
// The statements after a version change (all database kinds); each row
// they add is added only when it is missing.
void runVersionChangeStatements();
// "/FILLEPSG": empties tbEPSG and fills it again from the installed list.
void refillEPSG();

// Every plain index the schema definition declares on a table the database
// has (all of its columns there) and that is missing, on both kinds: an
// index added to the definition reaches existing databases this way. The
// unique keys are left to their own checks, which deal with duplicate rows.
void addMissingIndexes();

// The search indexes that an older database lacks, built once with the
// progress window showing which table is being indexed: the trigram indexes
// of the "contains" searches (the schema definition's textSearchColumns; on
// SQLite the FTS5 table and its triggers, filled from the rows; on
// PostgreSQL the GIN indexes, after installing pg_trgm where the role may)
// and the map's index over the geometries' extents (extentColumns: an
// R*Tree on SQLite, a GiST index on PostgreSQL). Where pg_trgm cannot be installed the program log says
// why, once a run, and the searches compare every row as before.
void addMissingSearchIndexes();

// Creates a table of the schema definition whole (columns, key, indexes)
// in its file of the program's database, so that a table added to an older
// database is the same as in a new one. Nothing when it is there already.
void createDefinedTable(const QString &tableName);

} // namespace Module1
