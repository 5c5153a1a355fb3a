#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The one definition of every persistent table: which file it lives in, its
// columns in their order with type, length, nullability and default, its
// primary key and its indexes. The template database pair, the server schema,
// the recordsets' column spellings and types and the statement corpus all
// come from here.
namespace Schema {

// The file a table lives in (on the server all live in one database).
enum class DbFile { Main, Stamm, Gazetteer };

enum class ColType {
    Long,     // 32-bit integer
    Int16,    // 16-bit integer (also truth values stored as -1/0)
    Byte,
    Double,
    Single,
    Currency,
    Date,     // date and time
    Guid,     // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    Text,     // text with a length
    Memo,     // long text
    Bit,      // truth value, not nullable
    Binary,
    Counter,  // auto-increment 32-bit key
};

struct Column
{
    QString name;
    ColType type = ColType::Long;
    int length = 0;          // texts
    bool nullable = true;
    QString defaultValue;    // as an SQL literal in the file database's dialect ("0", "Now()", "'x'"), "" = none
};

struct Index
{
    QString name;
    QStringList columns;
    bool unique = false;
};

struct Table
{
    QString name;
    DbFile file = DbFile::Main;
    QList<Column> columns;
    QStringList primaryKey;  // column names in key order
    QList<Index> indexes;
    // The text columns the "contains" searches look up through a trigram
    // index (SQLite: one FTS5 table over them, kept in step by triggers;
    // PostgreSQL: a pg_trgm GIN index per column). Only a table with a
    // counter key has them.
    QStringList textSearchColumns;
    // The extent columns (MinX, MaxX, MinY, MaxY) an R*Tree indexes on
    // SQLite, for the map's fetch of a view; empty for none. Only a table
    // with a counter key has one.
    QStringList extentColumns;

    const Column *column(const QString &name) const; // without regard to case
};

// Every table, in creation order.
const QList<Table> &tables();
// The table of that name (without regard to case), nullptr when unknown.
const Table *table(const QString &name);

// The characters a text column holds (its length, 255 where none is
// given); 0 for a column of no bounded text (a memo, a number) or one the
// definition does not know. Boxes and questions that take a column's value
// hold no more, so that every kind stores what was typed.
int textLimit(const QString &table, const QString &column);

// The databases the definition is written for.
enum class SqlTarget { SQLite, PostgreSQL };

// The SQL type of a column type: the one mapping of the program. The table
// DDL below, the translator's DDL type names and the schema tools' type codes
// all come here, so a column means the same whichever way it was made.
// length: texts (0 = 255). On PostgreSQL a text type carries the collation
// of the server's text columns (see serverTextCollation).
QString sqlType(ColType type, int length, SqlTarget target);
// The type a value is cast to on the target: sqlType without a collation.
QString castType(ColType type, int length, SqlTarget target);

// PostgreSQL compares text the way the file database does through two
// collations of its own, created with the schema: the collation of every
// text column (German, without regard to letter case: "Grube" = "grube",
// "Äpfel" = "äpfel", while "Straße" <> "Strasse" as in the file database's
// German comparison), and a deterministic German collation for the pattern
// matches and substring searches that PostgreSQL refuses on the first
// (LIKE, strpos, replace, regular expressions).
QString serverTextCollation();
QString serverPatternCollation();
// The statements that create both collations where they are missing.
QStringList serverCollationDdl();
// A column default that fills a braced upper-case GUID for new rows.
QString guidDefault(SqlTarget target);
// Whether the index is made on the target. An index over a memo column is
// the file database's alone: a server's index entry holds about 2.7 KB, so
// there such an index would refuse every longer text of the column.
bool indexOnTarget(const Table &t, const Index &i, SqlTarget target);

// The name an index (or the primary key "PrimaryKey") has in the catalogue:
// "<table>$<name>", unique in the database as both kinds require.
QString indexName(const QString &table, const QString &index);

// DDL of one table for SQLite (no collation of the program, mGUID filled with a
// braced upper-case GUID, LastChange defaulting to local now) and for
// PostgreSQL (unquoted names, lower-case on the server, text columns in the
// server's text collation, which the list creates first where it is
// missing). Each statement creates only what is missing (IF NOT EXISTS).
// The SQLite list ends with the table's trigram and extent indexes (see
// textSearchColumns, extentColumns).
QStringList sqliteDdl(const Table &t);
QStringList postgresDdl(const Table &t);

// The trigram index of a table on SQLite: an FTS5 table "<table>$Text" with
// the trigram tokenizer (letter case folded), whose content is the table
// itself, and the three triggers that keep it in step with the rows; the
// last statement fills it from the rows already there. Empty for a table
// without textSearchColumns.
QString sqliteTextIndexName(const Table &t);
QStringList sqliteTextIndexDdl(const Table &t);
// The statement that writes the trigram entries of the table's rows, as the
// insert trigger writes them for one row; a condition may follow it
// (" WHERE ...").
QString sqliteTextIndexFill(const Table &t);
// The counter key that both indexes of a table take as their row id.
QString sqliteIndexKey(const Table &t);
// The index statements of a table's trigram indexes on PostgreSQL, one GIN
// index "<table>$<column>Text" per column over the column in the pattern
// collation (as the translated LIKE compares it), with the operator class of
// pg_trgm installed in trigramSchema.
QString postgresTextIndexName(const Table &t, const QString &column);
// The extent index of a table, "<table>$Extent". On SQLite an R*Tree (id,
// minx, maxx, miny, maxy) over the table's extentColumns, kept in step by
// three triggers; its boxes hold the rows' extents (the bounds in either
// order, a Null bound as 0). Empty for a table without extentColumns.
QString extentIndexName(const Table &t);
QStringList sqliteExtentIndexDdl(const Table &t);
// The statement that fills the extent index from the table's rows; a
// condition may follow it (" WHERE ...").
QString sqliteExtentIndexFill(const Table &t);
// On PostgreSQL a GiST index over the box of the extent,
// postgresExtentBox(t, ""): a statement finds the rows whose box overlaps
// another by that same expression and "&&". Empty for a table without
// extentColumns.
QString postgresExtentIndexDdl(const Table &t);
// A view of such a table is read on the server in this many parts at once:
// with the extent index bands of the view, otherwise each part taking the
// rows whose key modulo the count is its own. The part index
// ("<table>$Part") holds that remainder, so that a part reads only its own
// rows. Empty for a table without extentColumns.
constexpr int kServerViewParts = 8;
QString postgresPartIndexName(const Table &t);
QString postgresPartIndexDdl(const Table &t);
// The box of a row's extent, its columns read with the given prefix
// ("tbshapes." or "").
QString postgresExtentBox(const Table &t, const QString &prefix);
QStringList postgresTextIndexDdl(const Table &t, const QString &trigramSchema);
// The schema that holds pg_trgm on the connection's database; "" when the
// extension is not installed.
QString trigramSchema(Connection &c);
// Installs pg_trgm where it is missing and the connection's role may do so
// (inside a transaction through a savepoint, so a refusal changes nothing
// else). Answers its schema, or "" with the server's reason in *why.
QString installTrigramExtension(Connection &c, QString *why);

// Creates the file database pair from the definition (or from the given
// tables): the main file with the tables of the main file and the gazetteer,
// the master-data file with the master-data tables; one transaction per
// file. Existing files are refused (nothing is created then); a failure
// removes what it created. Throws SedimoError.
void createFileDatabase(const QString &mainPath, const QString &stammPath);
void createFileDatabase(const QString &mainPath, const QString &stammPath,
                        const QList<Table> &tables);
// Creates every table of the definition (or the given ones) that is missing
// in the schema of a PostgreSQL connection, in one transaction; running it
// again changes nothing. Throws SedimoError.
void createServerSchema(Connection &c);
void createServerSchema(Connection &c, const QList<Table> &tables);

} // namespace Schema
