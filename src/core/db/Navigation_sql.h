#pragma once

#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QString>
#include <QVariantList>

// The one road from the program to its database: queries and action
// statements written in the file database's dialect (identifiers between
// "#[" and "]#", texts joined with "&", an optional ";" at the end), run on
// the global connection or on one the caller names, with every failure
// routed to the error reporter.
namespace Navigation {

// The connection text of the global connection ("" until the connection
// opener sets it).
QString connectionString();
void setConnectionString(const QString &text);

// Result codes of UpdateSQL.
namespace UpdateResult {
constexpr qint32 Done = 1;           // ran (or the user chose to continue)
constexpr qint32 Failed = 0;         // the user left the error dialog / connection lost
constexpr qint32 Duplicate = -10;    // duplicate value, no dialog
constexpr qint32 MissingObject = -9; // missing table or column, no dialog
constexpr qint32 NoEngineCode = -8;  // a driver error without an engine code, no dialog
} // namespace UpdateResult

// Opens a recordset on the statement (Server: forward-only and read-only;
// Client: updatable). A closed recordset when the user left the error
// dialog. Values from outside go in as bound values ("?").
Recordset executeSQL(const QString &SQLString, Connection *connection = nullptr,
                     CursorLocation location = CursorLocation::Client);
Recordset executeSQL(const QString &SQLString, const QVariantList &binds,
                     Connection *connection = nullptr,
                     CursorLocation location = CursorLocation::Client);
// The same for a statement written in the connection's own form, run as
// given (no translation).
Recordset executeSQLAsGiven(const QString &SQLString, Connection *connection = nullptr,
                            CursorLocation location = CursorLocation::Client);

// The rows of a query for code that goes on reading them: a query the SQL
// layer gave up on (the user left its error dialog) has no rows to read, and
// that is an error of the caller's procedure (91, object not set) rather than
// "no row".
Recordset openRowsOrFail(const QString &SQLString);

// Runs an action statement. Returns 1, 0, -10, -9 or -8 (UpdateResult);
// outText receives "<count> DS betroffen" and outCount the count when it ran.
// cursorLocation matters only on an Oracle server.
qint32 UpdateSQL(const QString &SQLString, int cursorLocation = 2, QString *outText = nullptr,
                 Connection *connection = nullptr, qint64 *outCount = nullptr);
qint32 UpdateSQL(const QString &SQLString, const QVariantList &binds, QString *outText = nullptr,
                 Connection *connection = nullptr, qint64 *outCount = nullptr);

// Runs a statement as given on another file database of the database folder
// over a connection of its own. 1 on success; on failure -10 for a duplicate
// value, else the error's help context (0 when it has none). No dialog.
qint32 updateSQLWConn(const QString &myDB, const QString &SQLString);

// The first field of the first row of "SELECT Field FROM Table [WHERE ...]"
// as text; "" for no row, Null or an empty value.
QString getSQLResult(const QString &Field, const QString &Table, const QString &WhereClause);

// True when "SELECT * FROM " + table + rest (or the given field list) yields
// a row. Failures reach the caller.
bool existsRecord(const QString &table, const QString &rest, const QString &fieldList = QString());

// Sets an equality filter of up to three field/value pairs on the recordset
// and returns it; a pair whose both members are empty is left out. A closed
// recordset when the user left the error dialog.
Recordset FilterField(Recordset rstTemp, const QString &strField, const QString &strFilter,
                      const FieldValue &strField2 = FieldValue(QString()),
                      const FieldValue &strFilter2 = FieldValue(QString()),
                      const FieldValue &strField3 = FieldValue(QString()),
                      const FieldValue &strFilter3 = FieldValue(QString()));

// The statement text as it may appear in the call trace: the text literals
// of statements on the user table (passwords) are masked.
QString statementForTrace(const QString &sql);

} // namespace Navigation
