#pragma once

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

// The statements a connection runs while this lives, in their order; the
// connection's observer is removed again at its end.
class StatementLog
{
public:
    explicit StatementLog(Connection &connection) : m_connection(connection)
    {
        m_connection.setStatementObserver([this](const QString &sql) { statements << sql; });
    }
    ~StatementLog() { m_connection.setStatementObserver({}); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    QStringList statements;

private:
    Connection &m_connection;
};
