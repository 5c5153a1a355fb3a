#include "core/db/ServerSetup.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Schema.h"

#include <QHash>
#include <QStringList>

namespace ServerSetup {

namespace {

const QString kSource = QStringLiteral("ServerSetup");
const QString kEpsgFile = QStringLiteral("TBEPSG.sql");

// The columns the table of that name has in the connection's schema, in
// lower case; empty when there is no such table.
QStringList columnsOf(Connection &c, const QString &table)
{
    return c.queryColumn(QStringLiteral("SELECT lower(column_name) FROM information_schema.columns"
                                        " WHERE lower(table_name) = lower(?)"
                                        " AND table_schema = current_schema()"),
                         {table});
}

qint64 rowCount(Connection &c, const QString &table)
{
    // The name comes from the schema definition, never from outside.
    return c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toLongLong();
}

// Refuses a table of another program that has one of Sedimo's names: rows
// written into it would be lost to Sedimo, and Sedimo's statements would
// fail on it. Answers the row count of every Sedimo table already there.
QHash<QString, qint64> existingTables(Connection &c)
{
    QHash<QString, qint64> rows;
    for (const Schema::Table &t : Schema::tables()) {
        const QStringList columns = columnsOf(c, t.name);
        if (columns.isEmpty())
            continue;
        for (const Schema::Column &col : t.columns) {
            if (!columns.contains(col.name.toLower()))
                throw SedimoError(
                    3265,
                    QStringLiteral("Die Tabelle %1 gibt es in der Datenbank schon, aber ohne die "
                                   "Spalte %2 von Sedimo; es wurde nichts geändert.")
                        .arg(t.name, col.name),
                    kSource);
        }
        rows.insert(t.name, rowCount(c, t.name));
    }
    return rows;
}

} // namespace

Outcome setUp()
{
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn || conn->kind() != 2 || !conn->isOpen())
        throw SedimoError::invalidArgument(kSource);
    Connection &c = *conn;
    if (c.queryColumn(QStringLiteral("SELECT current_schema()")).value(0).isEmpty())
        throw SedimoError(3265,
                          QStringLiteral("Das Schema für die Tabellen gibt es in der Datenbank nicht."),
                          kSource);

    const QHash<QString, qint64> before = existingTables(c);
    Outcome out;
    Transaction tx(c);
    Schema::createServerSchema(c);
    if (rowCount(c, QStringLiteral("tbEPSG")) == 0) {
        if (Navigation::runInsertFile(kEpsgFile, {QStringLiteral("tbEPSG")})
            != Navigation::InsertFileResult::Applied)
            throw SedimoError::fileNotFound(kEpsgFile, kSource);
    }
    for (const Schema::Table &t : Schema::tables()) {
        const qint64 now = rowCount(c, t.name);
        const auto it = before.constFind(t.name);
        if (it == before.constEnd())
            ++out.tablesCreated;
        const qint64 added = now - (it == before.constEnd() ? 0 : it.value());
        out.rowsAdded += added;
        if (t.name == QLatin1String("tbEPSG"))
            out.coordinateSystems = added;
    }
    tx.commit();
    return out;
}

} // namespace ServerSetup
