#pragma once

#include <QString>

class SedimoError;

class Recordset;

// The program's one database connection: the server values, the building of
// the connection text for each database kind, the opening and re-opening of
// the global connection (Module1::dbConnection), the two texts every search
// statement puts around a LIKE pattern, and the small table-opening service.
//
// The database kind, the database folder and the server host live in
// core/Module1_connection.h.
//
// A server password is held in memory only: it is asked for (masked) when
// needed or, on PostgreSQL, taken by the client library from the user's
// .pgpass; it is never written to Settings.ini and never part of the
// connection text that is stored or shown.
namespace Module1 {

// Server values; empty until getConnection fills them for a server kind.
QString serverProvider();
void setServerProvider(const QString &value);
// Optional second Oracle host; empty or "?" means none.
QString serverHost2();
void setServerHost2(const QString &value);
QString serverPort();
void setServerPort(const QString &value);
// Oracle SID or service name; PostgreSQL database name.
QString serverDBName();
void setServerDBName(const QString &value);
QString serverUser();
void setServerUser(const QString &value);
// Plain in memory only.
QString serverPassword();
void setServerPassword(const QString &value);
// PostgreSQL: the schema searched first ("" = the server's search path).
QString serverSchema();
void setServerSchema(const QString &value);
// Seconds the Oracle connection may take to open.
qint16 sqlTimeOut();
void setSqlTimeOut(qint16 seconds);

// Put in front of / behind a search text inside a LIKE condition ("'%" and
// "%'" on every kind); empty until the first getConnection.
QString likeOpen();
void setLikeOpen(const QString &value);
QString likeClose();
void setLikeClose(const QString &value);

// Reads [Oracle] SQLServer, SQLServer2, Port, DBName and UserName, asking
// for each value that is missing (or for all with askAll), and asks for the
// password when none is held in memory (or with askAll). [Oracle]
// SQLTimeOut sets sqlTimeOut (15 when missing, empty or "0"). True when
// every required value is present. askAll is not changed.
bool readOracleSettings(bool &askAll);

// The connection texts of the kinds from the current values. withPassword
// false leaves the password element out: that form is the one stored in
// Navigation::connectionString, shown and logged.
QString jetConnectionText(bool withPassword);
QString oracleConnectionText(bool withPassword);
QString postgresConnectionText(bool withPassword);

// Builds and opens the program's connection for the current kind (closing
// the one in force), re-points Navigation::connectionString and the LIKE
// texts; true when it opened through the full sequence. reopenOnly opens
// the connection in force again with its parameters and answers false. A
// failed server connection asks once whether to switch to the local
// database: Yes stores the file database as the kind, restarts the program
// without the server switches and ends this run; No (or an escaped box)
// answers false with no connection open. A password is asked for only when
// the server wants one. Other errors go to the error dialog.
bool getConnection(bool askAll = false, bool reopenOnly = false);
// True when a PostgreSQL server refused a connection because it wants a
// password and none was given (neither typed nor found by the client
// library in PGPASSWORD or ~/.pgpass).
bool serverWantsPassword(const SedimoError &e);

// What keeps a file of the file database from being used.
enum class FileDbProblem { None, Missing, Empty, NotADatabase, ReadOnly, Locked };
// Looks at one database file without changing it: Missing when there is no
// such file, Empty when it holds no table (also 0 bytes), NotADatabase when
// SQLite cannot read it as a database, Locked when another program holds a
// lock on it past the busy timeout, ReadOnly when a write into it fails (a
// write inside a transaction that is rolled back); otherwise None.
FileDbProblem checkDatabaseFile(const QString &path);
// How long checkDatabaseFile waits for another program's lock, in milliseconds (5000, as
// long as the program's connection waits for one); tests shorten it. Returns the previous
// value.
int setFileCheckBusyWait(int msecs);
// Checks Kelvasa.mdb and then KelvasaStamm.mdb of the database folder before
// the start writes anything into them. A problem is shown in one message
// naming the file (not its folder); false then, and the start ends.
bool fileDatabaseUsable();

// Closes the program's connection and every connection it replaced, and
// forgets them; run when the program ends, while the database drivers are
// still loaded.
void closeDbConnection();

// "SELECT * FROM " + table + " " + condition + " " + order on the program's
// connection with a client-side cursor; structureOnly appends
// " WHERE 1 = 0". A closed Recordset (isOpen() false) stands for "no
// recordset" when the user left an error dialog.
Recordset openMyDatabase(const QString &table, bool structureOnly, const QString &condition,
                         const QString &order);

// The statement openMyDatabase runs.
QString openMyDatabaseSql(const QString &table, bool structureOnly, const QString &condition,
                          const QString &order);

} // namespace Module1
