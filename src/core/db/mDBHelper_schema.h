#pragma once

#include "core/FieldValue.h"

#include <QString>
#include <QStringList>

class Connection;

// The schema tools: create tables, columns, keys and indexes, link tables of
// the master-data file, create empty database files and inspect columns.
// The start-up's schema upgrade and the data-exchange import build their
// tables with them; table and column names come from those callers.
//
// Target file of the table tools: a file name and an optional folder.
// Without a folder the file lies in the database folder beside the main
// database: "Kelvasa.mdb" is the main database itself, "KelvasaStamm.mdb" the
// master-data file (ATTACHed to the program's connection; on a server both
// live in the one database), any other file is an SQLite file opened over a
// connection of its own. With a folder the file is folder + file name.
//
// Column types are the codes of the ADOX data-type list (2 Short, 3 Long,
// 5 Double, 7 Date, 11 Boolean, 72 GUID, 202 text with a size, 203 memo, and
// the other codes a source database may report).
namespace mDBHelper {

// Creates an empty table. Failures go to the error dialog.
void fCreateTableADOX(const QString &tblName, const QString &myDB = QStringLiteral("Kelvasa.mdb"),
                      const QString &myPath = QString());

// Adds one column with its properties: text size (type 202 only), auto
// increment (type 3; the column becomes the primary key "PrimaryKey"),
// default value (empty = none; the texts "Now()" and "#MM/DD/YYYY#" are the
// current local time and a date, any other value is a literal), allow-empty, primary key "PrimaryKey",
// identity (auto increment / generated GUID), unique index "IDX" + the
// table's index count. GUID columns are filled with a braced upper-case GUID
// for new rows; Boolean columns never hold Null. Failures go to the error
// dialog.
void fCreateFieldAdoX(const QString &TableName, const QString &columnName, qint32 ColumnType,
                      qint16 size = 255, bool autoIncrement = false,
                      const FieldValue &defaultValue = FieldValue(), bool allowEmpty = false,
                      bool primaryKey = false, bool identity = false,
                      const QString &myDB = QStringLiteral("Kelvasa.mdb"),
                      const QString &myPath = QString(), bool uniqueIndex = false);

// Creates the primary key "PrimaryKey" over the columns in their order and
// one index "PrimaryKey_IDX_<position>" per column. Rows are kept. Failures
// go to the error dialog.
void fCreateMultiFieldKeyAdoX(const QString &tblName, const QStringList &columns,
                              const QString &myDB = QStringLiteral("Kelvasa.mdb"),
                              const QString &myPath = QString());

// Makes the table remoteTable of the file remoteDB (database folder)
// reachable from the main database under linkedTable. The master-data file
// is attached to the program's connection (and on a server shares its
// database), so this checks that the table exists there; a missing table,
// another file or another name throw. No error dialog of its own.
void createLinkedTable(const QString &remoteTable, const QString &linkedTable,
                       const QString &remoteDB, const QString &password);

// Creates a new empty database file; an existing file is refused. True when
// the file was created. showError: failures open the error dialog; without
// it the answer is just False.
bool createJetDatabase(const QString &path, qint32 engineType, const QString &password,
                       bool showError);

// The name of the table's first foreign key; "" when it has none or on any
// failure. No dialog.
QString getForeignKeyName(Connection &conn, const QString &tableName);

// Drops the key (primary, foreign or unique) of that name; True when no step
// failed. No dialog.
bool dropKey(Connection &conn, const QString &keyName, const QString &tableName);

// Drops the primary key (dropPrimaryKey), then the index indexName, or with
// an empty indexName all indexes (dropAll) or the index named as the column.
// The file is the given connection's with "Kelvasa.mdb" replaced by myDB.
// True when no step failed. No dialog.
bool dropIndexes(Connection &conn, const QString &tableName, const QString &columnName,
                 const QString &indexName, bool dropPrimaryKey, const QString &myDB, bool dropAll);

// The type name of a column of the program's database: "Short", "Long",
// "Single", "Double", "Currency", "DateTime", "Bit", "Byte", "GUID",
// "Binary", "Decimal", "Text" (text with a length), "Memo"; "" for another
// type or a missing column (the column name compared with its letter case).
QString getfieldTypOfTableColumn(const QString &tableName, const QString &columnName);

// The column tools of the file database, for a table of the SQLite file at
// path (on the program's connection when that has the file open as main or
// attached file, else over a connection of their own). A change rewrites the
// table (SQLite cannot reorder or retype columns in place) keeping its rows,
// keys, indexes, defaults and triggers. Failures throw; no dialog.
//
// The table's columns in their order.
QStringList fileTableColumns(const QString &path, const QString &table);
// Puts the columns in the given order (every column of the table once,
// compared without letter case); nothing is rewritten when it is the order
// already.
void reorderFileTableColumns(const QString &path, const QString &table, const QStringList &order);
// Gives a column the type of an ADOX type code (0 keeps its type) and, with
// makeOptional, lets it hold Null (a key column stays required). Nothing is
// rewritten when the column is that way already.
void redefineFileTableColumn(const QString &path, const QString &table, const QString &column,
                             qint32 adoType, bool makeOptional);

// Rewrites every table of the file whose definition, index or trigger names
// the collation (compared without letter case) without it, keeping its rows,
// keys, indexes, defaults and triggers. Returns the tables rewritten (none
// when nothing names it).
QStringList removeFileCollation(const QString &path, const QString &collation);

// The table's indexes as the tools name them ("PrimaryKey" for the primary
// key, "IDX1", "PrimaryKey_IDX_0", ...), primary key first. Throws.
QStringList tableIndexNames(Connection &conn, const QString &tableName);

} // namespace mDBHelper
