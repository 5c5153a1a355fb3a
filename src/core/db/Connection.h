#pragma once

#include "core/SedimoError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
class QSqlError;
class SqlDialect;
class Recordset;

// Where a recordset's rows live: on the client (all rows read, updatable,
// exact RecordCount) or as a forward-only, read-only server cursor.
enum class CursorLocation { Server = 2, Client = 3 };

// Connection parameters of a database. The password is never part of
// connectionText() and never logged.
struct ConnectionParams
{
    int kind = 0;            // 0 file database (SQLite), 1 Oracle, 2 PostgreSQL
    // File database: the main file and the master-data file that is ATTACHed
    // (empty = none).
    QString mainFile;
    QString stammFile;
    // Servers.
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    // PostgreSQL: the schema searched first (empty = the server's default
    // search path); set again on every (re)open.
    QString schema;
    int timeoutSeconds = 15;
};

// One database connection with its own dialect. A run may hold several at
// once (the program's connection, a server connection during
// synchronisation, an export file).
class Connection
{
public:
    explicit Connection(const ConnectionParams &params);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens (or reopens) the connection; throws SedimoError on failure.
    // Kind 1 (Oracle) has no driver on this system: opening it throws.
    void open();
    void close();
    bool isOpen() const;
    // Closes and opens again with the same parameters; false when it failed.
    bool reopen();

    // PostgreSQL, for the tests of one process that run case after case on one database:
    // a session's start costs a server process and, for every table a case touches, the
    // server's catalogue reads. detachSession leaves the connection closed and hands over its
    // idle session (its Qt connection name; "" when the connection is closed, not on a
    // server, lost or inside a transaction, and then it is closed as by close()), with the
    // session's server process id. adoptSession takes such a session for a connection with
    // the same address: its state is discarded (settings, prepared statements, temporary
    // tables, locks, notifications) and set as open() sets a new one; false when the session
    // cannot serve, which is then ended. What the catalogue told the session about its tables'
    // keys (primaryKey, generatedKey) goes with it to an adopter of the same schema setting:
    // hand a session over only where the database's tables did not change in between.
    // endDetachedSession ends one that is not adopted.
    QString detachSession(int &serverPid);
    bool adoptSession(const QString &qtName);
    static void endDetachedSession(const QString &qtName);

    int kind() const;
    // How many values one multi-row statement binds at most on this kind
    // (SqlDialect::rowChunks packs whole rows up to it). The file database
    // takes 100: its driver's cost of a statement grows with the square of
    // its bound values (one statement of 100 values binds 200,000 values in
    // about a quarter of a second, of 1,000 in 1.2 s, of 32,000, near its
    // limit, in 26 s). The server takes 4,000, far below its limit of 65,535,
    // where long statements are quickest.
    int valuesPerStatement() const;
    const ConnectionParams &params() const;
    const SqlDialect &dialect() const;
    // The connection text shown and stored (no password in it).
    QString connectionText() const;
    // The server's product name ("PostgreSQL", "SQLite").
    QString dbmsName() const;

    // The Qt connection (for the database layer only).
    QSqlDatabase database() const;

    // Translates a statement written in the file database's dialect for this
    // connection (cached per text).
    QString translate(const QString &jetSql) const;

    // Runs an action statement (translated) with bound values; returns the
    // number of rows affected. Throws SedimoError with a DbFailure kind.
    qint64 execute(const QString &jetSql, const QVariantList &binds = {});
    // Runs a statement as given (no translation): server statements that are
    // written per kind, DDL the schema tools build.
    qint64 executeRaw(const QString &sql, const QVariantList &binds = {});
    // Opens a recordset (translated statement, bound values).
    Recordset query(const QString &jetSql, const QVariantList &binds = {},
                    CursorLocation location = CursorLocation::Client);
    // Opens a recordset on a statement run as given (no translation): a
    // read written in the server's own form.
    Recordset queryRaw(const QString &sql, const QVariantList &binds = {},
                       CursorLocation location = CursorLocation::Client);

    // The value a generated key got in the last INSERT on this connection.
    QVariant lastInsertId() const;

    // Transactions nest: the outermost is a real transaction, inner ones are
    // savepoints. Use the Transaction guard rather than these.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const;
    // A transaction whose server session was lost refuses every write on
    // the reopened connection until its outermost guard ends (which calls
    // this); the refusal is this error.
    void endLostTransaction();
    static SedimoError lostTransactionError();

    // Catalogue questions (case-insensitive names).
    bool tableExists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;
    // Primary-key columns of a table in key order (empty when it has none).
    QStringList primaryKey(const QString &table) const;
    // Forgets cached catalogue answers and kept statements (after DDL).
    void clearCatalogCache();
    // How many bound statements a server connection keeps prepared.
    static int keptStatementLimit();

    // After rows were inserted with explicit values into a generated key
    // column: moves the column's sequence past the highest value, so the
    // next generated key does not collide; never back, below keys another
    // session drew and has not committed yet. PostgreSQL only; nothing to
    // do on SQLite, whose AUTOINCREMENT continues after the highest key it
    // ever stored or gave out by itself. Table and column must be plain
    // names.
    void syncSequence(const QString &table, const QString &column);
    // After a bulk write: the server takes the statistics of the tables
    // filled (ANALYZE), so that the next statements on them are planned for
    // the rows they now hold rather than for the empty or small tables the
    // server knew; without it a user's second run waits for the autovacuum.
    // Nothing on the file database, whose planner keeps no such statistics
    // here, and nothing for an empty list. Plain names only; a table that is
    // not there is left out.
    void takeStatistics(const QStringList &tables);

    // Turns a driver error into the project's exception with its kind.
    SedimoError toError(const QSqlError &e, const QString &statement) const;

    // Prepares a translated statement on this connection with bound values
    // and runs it; retries a read once the lost connection is reopened
    // (never a write, never inside a transaction). For the database layer.
    // On PostgreSQL a bound statement stays prepared for its next run (up
    // to keptStatementLimit() texts, the least recently used dropped
    // first); the query handed out gives it back once finished or dropped,
    // and a run of the same text while it is still read prepares another.
    // Reopening the connection, DDL run through it and clearCatalogCache()
    // forget the kept statements.
    QSqlQuery run(const QString &sql, const QVariantList &binds, bool forwardOnly, bool isRead);

    // Hands every statement this connection runs (as run() gets it) to the
    // observer first: tests count the statements an action runs. One
    // observer a connection; an empty one removes it. The database layer's
    // ways past run() report theirs too (reportStatement): a statement
    // prepared once on the engine's handle is handed over at each of its
    // runs (each row of a bulk insert), and the map's direct reads, those
    // of its extra reading sessions included, once their reads are done.
    // The observer is called on the thread that runs the action.
    void setStatementObserver(std::function<void(const QString &sql)> observer);
    // For the database layer's ways past run(): hands a statement run on
    // this connection (or for it) to the observer. A caller that would
    // build the text for the observer alone asks statementObserved() first.
    void reportStatement(const QString &sql) const;
    bool statementObserved() const;

    // Counts the opens of this connection; a transaction begun before a
    // reopen is gone with the old session (for the Transaction guard).
    quint64 openGeneration() const;
    // Changes at every open and every close: the statements of a session
    // that ended are gone, even where no open followed yet.
    quint64 sessionStamp() const;

    // For the database layer: the first column of every row of a statement
    // run as given (a read, retried after a lost connection like any read).
    QStringList queryColumn(const QString &sql, const QVariantList &binds = {}) const;
    // PostgreSQL: the column of the table that a sequence or an identity
    // fills ("" when none, and always "" on SQLite, where the rowid is the
    // generated key). Cached with the catalogue.
    QString generatedKey(const QString &table) const;

private:
    // Runs an internal statement as given (without values also several
    // given together), without retry; throws on failure.
    void runPlain(const QString &sql, const QVariantList &binds = {});
    // Runs statements given together on q; false when one failed (its
    // error in q.lastError()).
    static bool runTogether(QSqlQuery &q, const QString &sql);
    // PostgreSQL: the session's time zone becomes the client's.
    void setClientTimeZone();
    // PostgreSQL: the settings every session of the program starts with.
    void startServerSession();
    // The schema names of an SQLite connection (main, temp, attached files).
    QStringList sqliteSchemas() const;
    // PostgreSQL: false when the server connection is gone.
    bool connectionAlive();
    // PostgreSQL: the quoted key column a single-row INSERT is to return.
    QString insertKeyToReturn(const QString &sql) const;

    struct Private;
    std::unique_ptr<Private> d;
};

// Rolls back unless committed; nested guards become savepoints.
class Transaction
{
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_conn;
    bool m_done = false;
    int m_depth = 0;
    quint64 m_generation = 0;
};
