/*
 * Holds the connection settings, hooks and pointer in one function-local object, built on first
 * use, which the accessors below read or change directly.
 */
#include "Module1_connection.h"

namespace Module1 {
namespace {

struct ConnectionState
{
    int kind = 0;
    QString folder;
    QString host;
    ConnectionHooks hooks;
    std::shared_ptr<Connection> connection;
};

ConnectionState &cs()
{
    static ConnectionState s;
    return s;
}

} // namespace

int dbKind() { return cs().kind; }
void setDbKind(int kind) { cs().kind = kind; }
QString dbFolder() { return cs().folder; }
void setDbFolder(const QString &folder) { cs().folder = folder; }
QString serverHost() { return cs().host; }
void setServerHost(const QString &host) { cs().host = host; }

void setConnectionHooks(const ConnectionHooks &hooks) { cs().hooks = hooks; }
const ConnectionHooks &connectionHooks() { return cs().hooks; }

std::shared_ptr<Connection> dbConnection() { return cs().connection; }
void storeDbConnection(std::shared_ptr<Connection> connection)
{
    cs().connection = std::move(connection);
}

bool hasDbConnection()
{
    // The answer comes from the hook, not from the stored pointer. With no hook set it is false;
    // calling an empty std::function would throw.
    const auto &h = cs().hooks;
    return h.isOpen && h.isOpen();
}

} // namespace Module1
