#pragma once

#include "SedimoError.h"

#include <QString>
#include <functional>
#include <memory>

class Connection;

// What the runtime services need to know of the program's one database
// connection. The database layer registers its hooks here when it opens the
// connection; until then there is no connection object.
namespace Module1 {

// 0 file database, 1 Oracle, 2 PostgreSQL.
int dbKind();
void setDbKind(int kind);
// Folder of Kelvasa.mdb and KelvasaStamm.mdb, with a trailing "/".
QString dbFolder();
void setDbFolder(const QString &folder);
// Host of the server database.
QString serverHost();
void setServerHost(const QString &host);

struct ConnectionHooks
{
    std::function<bool()> isOpen;           // a connection object exists
    std::function<QString()> dbmsName;      // the server's product name
    std::function<void()> close;
    // Opens the same connection again with its existing connection text;
    // true when it is open afterwards.
    std::function<bool()> reopen;
    // Repairs (compacts) the main database file; true on success.
    std::function<bool(const QString &path)> repair;
};
void setConnectionHooks(const ConnectionHooks &hooks);
const ConnectionHooks &connectionHooks();

// True when a connection object exists.
bool hasDbConnection();

// The program's one global connection (null when none is set). Statements run
// on it whenever a caller names no connection of its own.
std::shared_ptr<Connection> dbConnection();
// Sets (or, with null, clears) the global connection and points the hooks
// above at it, so the error reporter can close and reopen it. Implemented
// with the database layer (db/Connection.cpp), so the runtime services do
// not pull the database layer into programs that never open a database.
void setDbConnection(std::shared_ptr<Connection> connection);
// Only stores the pointer (for setDbConnection).
void storeDbConnection(std::shared_ptr<Connection> connection);

} // namespace Module1
