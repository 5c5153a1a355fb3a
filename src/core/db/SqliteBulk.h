#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Connection;
class Transaction;
struct sqlite3;
struct sqlite3_stmt;

// Bulk inserts on a file database (SQLite) at the speed of the engine
// itself: the SQL layer's bound statements cost the square of their length
// there, and the per-row upkeep of a table's trigram and extent indexes
// costs more than the rows.
namespace SqliteBulk {

// The file database's own connection behind c; null on a server's.
sqlite3 *handleOf(Connection &c);

// A column of a statement's current row as the database layer reads it
// (the recordsets and the bulk copy): whole numbers as 64 bits, reals as
// double, texts as text, blobs as bytes, Null as a null text.
QVariant storedValue(sqlite3_stmt *stmt, int i);
// A text column of the current row.
QString storedText(sqlite3_stmt *stmt, int i);

// Runs the one-row insert sql ("INSERT [OR IGNORE] INTO t (...) VALUES
// (?, ...)", as given) for every row of values, prepared once and bound by
// position. A row the database refuses goes to refused(its index), which
// answers false to stop (it may run the row itself, to name it in a dialog).
// rowids, when given, receives the row id of every row inserted. Runs in the
// caller's transaction. False, with nothing done, on a server's connection.
bool insertRows(Connection &c, const QString &sql, const QList<QVariantList> &rows,
                const std::function<bool(qsizetype)> &refused, QList<qint64> *rowids = nullptr);

// Copies the rows of a query on one file database into another through the
// one-row insert sql (a "?" for each column of the query, in its order),
// each value as the first file stores it. A row the target refuses goes to
// refused(its values), which answers false to stop. rowids as in
// insertRows. Runs in the target's transaction. False, with nothing done,
// unless both are file databases.
bool copyRows(Connection &from, const QString &select, Connection &to, const QString &sql,
              const std::function<bool(const QVariantList &)> &refused,
              QList<qint64> *rowids = nullptr);

// The trigram and extent indexes of one table kept for a bulk insert: while
// it lives, the triggers that index each inserted row are set aside, and
// finish() writes the entries of the inserted rows with one statement per
// index, then puts the triggers back. All of it happens inside a savepoint
// of its own (a transaction when none is open): when finish() is not
// reached (a failure), it is rolled back, rows, entries and triggers alike,
// so the index never misses a row of the table. On a server, for a table
// without such indexes or one outside the main file it does nothing, and
// the triggers stay.
class DeferredIndexes
{
public:
    DeferredIndexes(Connection &c, const QString &table);
    ~DeferredIndexes();
    DeferredIndexes(const DeferredIndexes &) = delete;
    DeferredIndexes &operator=(const DeferredIndexes &) = delete;

    // True when triggers were set aside.
    bool deferred() const { return !m_triggers.isEmpty(); }
    // The entries of the rows with these row ids (all inserted while this
    // lived), the triggers back, the savepoint released.
    void finish(const QList<qint64> &rowids);

private:
    struct Trigger
    {
        QString name;
        QString sql;  // as the database stores it
        QString fill; // the entries of rows, followed by the row-id condition
    };
    Connection &m_conn;
    QList<Trigger> m_triggers;
    QString m_key;
    std::unique_ptr<Transaction> m_savepoint;
};

} // namespace SqliteBulk
