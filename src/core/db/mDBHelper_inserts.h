#pragma once

#include <QString>

class FieldValue;
struct FieldInfo;

// Copies of tables as scripts of INSERT statements for another database.
namespace mDBHelper {

// Receiving databases of a script.
constexpr qint32 DialectFileDb = 0;
constexpr qint32 DialectOracle = 1;

// The literal of one field value in a script of the dialect: NULL for Null,
// an empty text or the text "NULL"; dates in the file-database form (force
// switch) or the TO_DATE form; texts quoted with doubled apostrophes and
// their line breaks as character codes joined to the text, so every
// statement stays on one line; GUID columns of the schema as {Guid {...}}
// (file database) or quoted; every number with "." as decimal point; truth
// values as -1 / 0.
QString insertLiteral(const FieldValue &value, const FieldInfo &field, qint32 dialect, bool force);

// Writes one INSERT statement per row of "SELECT * FROM " + table + " " +
// condition into <target or table>.sql in the data folder (appended; without
// a target the table's old file is deleted first). True when every row was
// written, also for an empty table (then no file is written); false when
// the user left the error dialog.
bool InsertIntoTable(const QString &tableName, qint32 dialect, const QString &targetName,
                     bool force, const QString &condition);

// Asks for the receiving database and writes the script of every table
// whose name begins with "TB" (any case), except tbQuellData (the stored
// pictures) and, unless the administrator (user 1) runs it, tbUser.
void copyAllTables();

// Asks for the receiving database (Yes: file database, No: Oracle) and
// writes the table's script.
void copyTableAsk(const QString &tableName);

} // namespace mDBHelper
