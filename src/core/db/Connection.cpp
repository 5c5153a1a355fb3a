#include "Connection.h"

#include "Navigation_console.h"
#include "Recordset.h"
#include "SqlDialect.h"
#include "SqliteFunctions.h"
#include "core/Module1_connection.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimeZone>
#include <libpq-fe.h>
#include <list>
#include <sqlite3.h>

namespace {

// How often a read is run again after its lost server connection was
// reopened; a server that keeps dropping the connection ends in an error.
constexpr int kMaxReadRetries = 3;
// How often a statement the server refused as stale is prepared anew (each
// time another session changed its table between the prepare and the run).
// The refusal comes before anything ran, so a retry is always safe; a busy
// server with a table changed every few milliseconds (the start-up steps of
// a second instance) can refuse several in a row.
constexpr int kMaxStalePrepares = 20;
// How long SQLite waits for a lock held by another connection of the file.
constexpr int kBusyTimeoutMs = 5000;
// How many prepared statements a server connection keeps for their next run.
constexpr int kKeptStatementLimit = 128;

// Numbers of the errors this layer raises itself and of the driver errors it
// recognises (the file database engine's own numbers where one exists).
constexpr qint32 kErrDuplicate = 3022;
constexpr qint32 kErrMissingObject = 3011;
constexpr qint32 kErrProviderGeneric = qint32(0x80004005u);
constexpr qint32 kErrNotSupported = 3706; // provider cannot be found
// Help contexts the callers of the SQL core distinguish.
constexpr qint32 kHelpDuplicate = 5003022;
constexpr qint32 kHelpMissingObject = 5003011;
constexpr qint32 kHelpNoEngineCode = 1000440;

const QString kStammSchema = QStringLiteral("stamm");
// Inside a transaction on PostgreSQL the savepoint of a statement that
// succeeded is released together with setting the next one.
const QString kSetStatementSavepoint = QStringLiteral("SAVEPOINT sedimo_stmt");
const QString kReleaseStatementSavepoint = QStringLiteral("RELEASE SAVEPOINT sedimo_stmt; ");
const QString kUndoStatement =
    QStringLiteral("ROLLBACK TO SAVEPOINT sedimo_stmt; RELEASE SAVEPOINT sedimo_stmt");

QAtomicInteger<quint64> g_connectionCounter;

// The upper-cased words of a statement outside string literals, quoted
// identifiers and comments, as far as the caller needs them.
QStringList leadingWords(const QString &sql, int maxWords)
{
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && words.size() < maxWords) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar q = c;
            ++i;
            while (i < n) {
                if (sql.at(i) == q) {
                    if (i + 1 < n && sql.at(i + 1) == q) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
        } else if (c == QLatin1Char('[')) {
            while (i < n && sql.at(i) != QLatin1Char(']'))
                ++i;
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')))
                ++i;
            words.append(sql.mid(start, i - start).toUpper());
        } else {
            ++i;
        }
    }
    return words;
}

bool isReadStatement(const QString &sql)
{
    const QStringList w = leadingWords(sql, 1);
    if (w.isEmpty())
        return false;
    static const QStringList reads = {QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                      QStringLiteral("PRAGMA"), QStringLiteral("VALUES"),
                                      QStringLiteral("SHOW"), QStringLiteral("EXPLAIN")};
    return reads.contains(w.first());
}

// A query over tables (not a pragma, which may change the journal).
bool bringsTableRows(const QString &sql)
{
    const QString first = leadingWords(sql, 1).value(0);
    return first == QLatin1String("SELECT") || first == QLatin1String("WITH")
           || first == QLatin1String("VALUES");
}

// The client's time zone as the server is to be told it: the zone's name
// where it describes the local time the program stamps, else "" (the caller
// then gives the current offset).
QString clientZoneName()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    const QTimeZone zone(id);
    const QDateTime now = QDateTime::currentDateTime();
    if (id.isEmpty() || !zone.isValid() || zone.offsetFromUtc(now) != now.offsetFromUtc())
        return QString();
    return QString::fromUtf8(id);
}

bool isPlainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Values as the databases store them: dates as local-time text (Qt would
// send "...T...", with milliseconds and, on PostgreSQL, converted to UTC),
// truth values as -1/0.
QVariant storedForm(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return QString(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
    case QMetaType::Bool:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toBool() ? -1 : 0);
    default:
        return v;
    }
}

// Statements that change the schema: a statement kept prepared may read
// another table or row form afterwards (the server would refuse it as
// "cached plan must not change result type"), or is gone (DEALLOCATE,
// DISCARD).
bool changesSchema(const QString &sql)
{
    static const QStringList words = {QStringLiteral("CREATE"), QStringLiteral("ALTER"),
                                      QStringLiteral("DROP"), QStringLiteral("DISCARD"),
                                      QStringLiteral("DEALLOCATE")};
    return words.contains(leadingWords(sql, 1).value(0));
}

// The server refused a prepared statement before running it: it no longer
// knows it (DEALLOCATE or DISCARD on the session) or its result form
// changed with the schema. Prepared anew it runs.
bool isStaleStatement(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("26000") || code == QLatin1String("0A000");
}

// The statements a server connection keeps prepared, by their text, the
// least recently used dropped first (dropping one costs a DEALLOCATE on
// the server). A statement taken for a run is out of the cache until its
// caller is done with the rows, so a second run of the same text meanwhile
// (a nested read) prepares one of its own and cannot overwrite them.
class KeptStatements
{
public:
    explicit KeptStatements(int limit) : m_limit(limit) {}

    // Takes the prepared query of a text out of the cache; false when none is kept.
    bool take(const QString &sql, QSqlQuery &out)
    {
        const auto it = m_index.find(sql);
        if (it == m_index.end())
            return false;
        out = std::move(it.value()->second);
        m_lru.erase(it.value());
        m_index.erase(it);
        return true;
    }

    // Keeps a prepared query for the next run of its text. Its rows are
    // dropped now (as a query's end would drop them). A query taken before
    // the cache was last cleared, or whose text is kept already, is dropped.
    void keep(const QString &sql, QSqlQuery &&q, quint64 epoch)
    {
        QSqlQuery kept = std::move(q);
        if (epoch != m_epoch || m_index.contains(sql))
            return;
        // Discarding the current result set frees the driver's copy of the
        // rows, which would otherwise live as long as the statement is kept.
        if (kept.isActive())
            kept.nextResult();
        kept.finish();
        m_lru.emplace_front(sql, std::move(kept));
        m_index.insert(sql, m_lru.begin());
        if (int(m_lru.size()) > m_limit) {
            m_index.remove(m_lru.back().first);
            m_lru.pop_back();
        }
    }

    // Forgets every kept statement; those taken out are dropped when they
    // come back.
    void clear()
    {
        ++m_epoch;
        m_index.clear();
        std::list<Entry> gone;
        gone.swap(m_lru);
    }

    quint64 epoch() const { return m_epoch; }

private:
    using Entry = std::pair<QString, QSqlQuery>;
    std::list<Entry> m_lru; // most recently kept first
    QHash<QString, std::list<Entry>::iterator> m_index;
    quint64 m_epoch = 0;
    int m_limit;
};

// The result of a run of a kept statement as its caller sees it: it reads
// the kept query's rows and gives the query back to the cache once the
// caller is done (finish(), the last copy gone, or the handle used for
// another statement, which then runs on a query of its own).
class LentResult final : public QSqlResult
{
public:
    LentResult(QSqlQuery &&q, const std::shared_ptr<KeptStatements> &cache, const QString &sql)
        : QSqlResult(q.driver()), m_q(std::move(q)), m_cache(cache), m_sql(sql),
          m_epoch(cache->epoch())
    {
        setQuery(sql);
        mirror();
    }
    ~LentResult() override { giveBack(); }

protected:
    QVariant data(int i) override { return m_q.value(i); }
    bool isNull(int i) override { return m_q.isNull(i); }
    bool fetch(int i) override { return follow(m_q.seek(i)); }
    bool fetchNext() override { return follow(m_q.next()); }
    bool fetchPrevious() override { return follow(m_q.previous()); }
    bool fetchFirst() override { return follow(m_q.first()); }
    bool fetchLast() override { return follow(m_q.last()); }
    int size() override { return m_q.size(); }
    int numRowsAffected() override { return m_q.numRowsAffected(); }
    QSqlRecord record() const override { return m_q.record(); }
    QVariant lastInsertId() const override { return m_q.lastInsertId(); }
    QVariant handle() const override { return m_q.result() ? m_q.result()->handle() : QVariant(); }
    void detachFromResultSet() override { giveBack(); }

    // The handle run again with another statement: on a query of its own.
    bool reset(const QString &sql) override
    {
        ownQuery();
        const bool ok = m_q.exec(sql);
        mirror();
        return ok;
    }
    bool savePrepare(const QString &sql) override
    {
        clear();
        ownQuery();
        const bool ok = m_q.prepare(sql);
        setLastError(m_q.lastError());
        return ok;
    }
    bool prepare(const QString &sql) override { return savePrepare(sql); }
    bool exec() override
    {
        const QVariantList values = boundValues();
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        const bool ok = m_q.exec();
        mirror();
        return ok;
    }

private:
    QSqlQuery m_q;
    std::weak_ptr<KeptStatements> m_cache;
    QString m_sql;
    quint64 m_epoch;
    bool m_lent = true;

    bool follow(bool ok)
    {
        setAt(m_q.at());
        return ok;
    }

    void mirror()
    {
        setSelect(m_q.isSelect());
        setActive(m_q.isActive());
        setAt(m_q.at());
        setLastError(m_q.lastError());
    }

    void giveBack()
    {
        if (!m_lent)
            return;
        m_lent = false;
        if (const std::shared_ptr<KeptStatements> cache = m_cache.lock())
            cache->keep(m_sql, std::move(m_q), m_epoch);
        m_q = QSqlQuery();
    }

    void ownQuery()
    {
        giveBack();
        m_q = QSqlQuery(driver()->createResult());
        m_q.setForwardOnly(isForwardOnly());
    }
};

} // namespace

struct Connection::Private
{
    ConnectionParams params;
    std::function<void(const QString &)> statementObserver;
    QString qtName;      // the Qt connection name of the current open, "" when closed
    int txDepth = 0;
    // PostgreSQL: the savepoint of the last statement run inside the
    // transaction is still set (the most recent savepoint).
    bool statementSavepoint = false;
    // Counts opens: a transaction begun before a reopen is gone with it.
    quint64 generation = 0;
    quint64 sessionStamp = 0; // every open and close
    // The server session of a transaction was lost and the connection
    // opened again: until the transaction's guard ends, a write would be
    // stored on its own, outside the transaction that is gone.
    bool transactionLost = false;
    QVariant lastId;

    mutable QHash<QString, bool> tableCache;
    mutable QHash<QString, QStringList> columnCache; // table (lower case): its columns
    mutable QHash<QString, QStringList> keyCache;
    mutable QHash<QString, QString> generatedKeyCache;
    // PostgreSQL: bound statements kept prepared for their next run.
    std::shared_ptr<KeptStatements> statements =
        std::make_shared<KeptStatements>(kKeptStatementLimit);

    QSqlDatabase db() const
    {
        return qtName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(qtName, false);
    }

    // A session was opened or taken over: no transaction, no savepoint of its own yet.
    void sessionBegun()
    {
        ++generation;
        ++sessionStamp;
        txDepth = 0;
        statementSavepoint = false;
    }

    // SQLite prepares a statement from the schema its connection read last
    // and notices a change made by another connection only at the first
    // step, re-preparing it then. Qt's driver sizes the first row by the
    // column count before that step and writes past it when the step brings
    // more columns. So before a statement is prepared, each file's schema
    // version is compared with the one last seen, and a changed schema is
    // read again first. Another process (a second instance adding its
    // columns at start) may change the schema between that check and the
    // first step: for a read the version statements stay on their row until
    // the first step is done, which holds each file's shared lock, so such
    // a change waits for it.
    struct SchemaWatch
    {
        QByteArray schema;
        sqlite3_stmt *version = nullptr; // PRAGMA <schema>.schema_version
        int seen = -1;
        bool held = false; // stands on its row, holding the file's lock
    };
    std::vector<SchemaWatch> schemaWatch;

    void dropSchemaWatch()
    {
        releaseSchema();
        for (SchemaWatch &w : schemaWatch)
            sqlite3_finalize(w.version);
        schemaWatch.clear();
    }

    void watchSchemas(sqlite3 *h, const QList<QByteArray> &schemas)
    {
        dropSchemaWatch();
        for (const QByteArray &schema : schemas) {
            SchemaWatch w;
            w.schema = schema;
            const QByteArray sql = "PRAGMA " + schema + ".schema_version";
            if (sqlite3_prepare_v2(h, sql.constData(), -1, &w.version, nullptr) != SQLITE_OK) {
                sqlite3_finalize(w.version);
                w.version = nullptr;
            }
            schemaWatch.push_back(w);
        }
    }

    // hold: the files stay locked against schema changes until
    // releaseSchema().
    void refreshSchema(bool hold = false)
    {
        for (SchemaWatch &w : schemaWatch) {
            if (!w.version)
                continue;
            int version = w.seen;
            if (sqlite3_step(w.version) == SQLITE_ROW) {
                version = sqlite3_column_int(w.version, 0);
                w.held = hold;
            }
            if (!w.held)
                sqlite3_reset(w.version);
            if (version == w.seen)
                continue;
            // A statement that reads a table checks the schema version
            // and reads the schema again when it changed.
            sqlite3 *h = sqlite3_db_handle(w.version);
            const QByteArray reread = "SELECT count(*) FROM " + w.schema + ".sqlite_master";
            sqlite3_exec(h, reread.constData(), nullptr, nullptr, nullptr);
            w.seen = version;
        }
    }

    void releaseSchema()
    {
        for (SchemaWatch &w : schemaWatch) {
            if (w.held)
                sqlite3_reset(w.version);
            w.held = false;
        }
    }
};

Connection::Connection(const ConnectionParams &params) : d(std::make_unique<Private>())
{
    d->params = params;
}

Connection::~Connection()
{
    close();
}

int Connection::kind() const
{
    return d->params.kind;
}

int Connection::valuesPerStatement() const
{
    return kind() == 0 ? 100 : 4000;
}

const ConnectionParams &Connection::params() const
{
    return d->params;
}

const SqlDialect &Connection::dialect() const
{
    return SqlDialect::forKind(d->params.kind);
}

QString Connection::translate(const QString &jetSql) const
{
    return dialect().translate(jetSql);
}

QString Connection::dbmsName() const
{
    switch (d->params.kind) {
    case 0:
        return QStringLiteral("SQLite");
    case 1:
        return QStringLiteral("Oracle");
    case 2:
        return QStringLiteral("PostgreSQL");
    default:
        return QString();
    }
}

QString Connection::connectionText() const
{
    const ConnectionParams &p = d->params;
    QString text;
    if (p.kind == 0) {
        text = QStringLiteral("Provider=SQLite;Data Source=") + p.mainFile + QLatin1Char(';');
        if (!p.stammFile.isEmpty())
            text += QStringLiteral("Attach=") + p.stammFile + QLatin1Char(';');
        return text;
    }
    text = QStringLiteral("Provider=") + (p.kind == 1 ? QStringLiteral("OraOLEDB.Oracle")
                                                       : QStringLiteral("PostgreSQL"))
           + QLatin1Char(';');
    if (!p.host.isEmpty())
        text += QStringLiteral("Server=") + p.host + QLatin1Char(';');
    if (p.port > 0)
        text += QStringLiteral("Port=") + QString::number(p.port) + QLatin1Char(';');
    if (!p.database.isEmpty())
        text += QStringLiteral("Database=") + p.database + QLatin1Char(';');
    if (!p.user.isEmpty())
        text += QStringLiteral("User ID=") + p.user + QLatin1Char(';');
    return text;
}

QSqlDatabase Connection::database() const
{
    return d->db();
}

bool Connection::isOpen() const
{
    if (d->qtName.isEmpty())
        return false;
    return d->db().isOpen();
}

void Connection::close()
{
    if (d->qtName.isEmpty())
        return;
    // The watch's statements end before the file is closed.
    d->dropSchemaWatch();
    {
        QSqlDatabase db = QSqlDatabase::database(d->qtName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(d->qtName);
    d->qtName.clear();
    ++d->sessionStamp;
    d->txDepth = 0;
    d->statementSavepoint = false;
    // The session's prepared statements ended with it; with the driver gone
    // their queries send nothing to the server when dropped.
    d->statements->clear();
}

void Connection::open()
{
    const ConnectionParams &p = d->params;
    close();
    if (p.kind == 1)
        throw SedimoError(kErrNotSupported,
                          QStringLiteral("Oracle wird auf diesem System nicht unterstützt"),
                          QStringLiteral("Connection"));
    if (p.kind != 0 && p.kind != 2)
        throw SedimoError(kErrNotSupported,
                          QStringLiteral("Unbekannte Datenbankart ") + QString::number(p.kind),
                          QStringLiteral("Connection"));

    const QString name = QStringLiteral("sedimo-%1").arg(++g_connectionCounter);
    QSqlDatabase db;
    if (p.kind == 0) {
        // An existing database file is required: opening must never leave an
        // empty new file in place of a database that was not found.
        if (!QFileInfo(p.mainFile).isFile())
            throw SedimoError::fileNotFound(p.mainFile, QStringLiteral("Connection"));
        if (!p.stammFile.isEmpty() && !QFileInfo(p.stammFile).isFile())
            throw SedimoError::fileNotFound(p.stammFile, QStringLiteral("Connection"));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(p.mainFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(kBusyTimeoutMs));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(p.host);
        if (p.port > 0)
            db.setPort(p.port);
        db.setDatabaseName(p.database);
        db.setUserName(p.user);
        db.setPassword(p.password);
        QString options = QStringLiteral("connect_timeout=") + QString::number(qMax(1, p.timeoutSeconds));
        db.setConnectOptions(options);
    }
    d->qtName = name;
    if (!db.open()) {
        const QSqlError e = db.lastError();
        SedimoError err = toError(e, QString());
        db = QSqlDatabase();
        close();
        throw err;
    }
    d->sessionBegun();
    clearCatalogCache();

    try {
        if (p.kind == 0) {
            if (!p.stammFile.isEmpty())
                runPlain(QStringLiteral("ATTACH DATABASE ? AS ") + kStammSchema, {p.stammFile});
            // A rollback journal for every file (WAL is not atomic across
            // attached files, and a file may still carry WAL from elsewhere).
            runPlain(QStringLiteral("PRAGMA journal_mode = DELETE"));
            runPlain(QStringLiteral("PRAGMA foreign_keys = ON"));
            // The default page cache of 2 MB makes every scan of a larger
            // table (the map reads its whole extent) a read from the file
            // again; 64 MB a file keeps them in memory between redraws.
            runPlain(QStringLiteral("PRAGMA main.cache_size = -65536"));
            if (!p.stammFile.isEmpty())
                runPlain(QStringLiteral("PRAGMA ") + kStammSchema +
                         QStringLiteral(".cache_size = -65536"));
            QSqlDatabase handle = d->db();
            registerSqliteFunctions(handle);
            const QVariant raw = handle.driver()->handle();
            if (raw.isValid() && qstrcmp(raw.typeName(), "sqlite3*") == 0) {
                QList<QByteArray> schemas{QByteArrayLiteral("main")};
                if (!p.stammFile.isEmpty())
                    schemas << QString(kStammSchema).toLatin1();
                d->watchSchemas(*static_cast<sqlite3 *const *>(raw.constData()), schemas);
            }
        } else {
            startServerSession();
        }
    } catch (...) {
        close();
        throw;
    }
}

void Connection::startServerSession()
{
    const ConnectionParams &p = d->params;
    runPlain(QStringLiteral("SET client_min_messages = warning"));
    // Quoted texts keep their backslashes as typed (the quoting helper
    // doubles apostrophes only), whatever the server's default; reopen()
    // comes here too.
    runPlain(QStringLiteral("SET standard_conforming_strings = on"));
    setClientTimeZone();
    if (!p.schema.isEmpty()) {
        if (!isPlainName(p.schema))
            throw SedimoError::invalidArgument(QStringLiteral("Connection"));
        runPlain(QStringLiteral("SET search_path TO ") + p.schema);
    }
}

namespace {

// What the catalogue told a detached session about its tables' keys, until a connection
// adopts the session: the database's schema is the same then (the adopter vouches for it),
// and these answers cost the server a planned catalogue join per table and connection.
struct DetachedKeys
{
    QString schema;
    QHash<QString, QStringList> primary;
    QHash<QString, QString> generated;
};

QMutex &detachedKeysLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, DetachedKeys> &detachedKeys()
{
    static QHash<QString, DetachedKeys> keys;
    return keys;
}

// The server connection under a Qt connection of the PostgreSQL driver; null for any other.
PGconn *serverHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant raw = db.driver()->handle();
    // The driver names the type by the structure's tag or by its typedef.
    if (!raw.isValid()
        || (qstrcmp(raw.typeName(), "pg_conn*") != 0 && qstrcmp(raw.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(raw.constData());
}

} // namespace

QString Connection::detachSession(int &serverPid)
{
    serverPid = 0;
    if (d->params.kind != 2 || d->qtName.isEmpty() || d->txDepth != 0) {
        close();
        return QString();
    }
    PGconn *pg = serverHandle(d->db());
    if (!pg || PQstatus(pg) != CONNECTION_OK || PQtransactionStatus(pg) != PQTRANS_IDLE) {
        close();
        return QString();
    }
    // The kept statements are given up while their session is there to hear it.
    d->statements->clear();
    serverPid = PQbackendPID(pg);
    const QString name = d->qtName;
    {
        const QMutexLocker locker(&detachedKeysLock());
        detachedKeys().insert(name, {d->params.schema, d->keyCache, d->generatedKeyCache});
    }
    d->qtName.clear();
    ++d->sessionStamp;
    d->statementSavepoint = false;
    return name;
}

bool Connection::adoptSession(const QString &qtName)
{
    close();
    const ConnectionParams &p = d->params;
    bool sameAddress = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(qtName, false);
        sameAddress = p.kind == 2 && serverHandle(db) && db.hostName() == p.host
                      && db.port() == (p.port > 0 ? p.port : -1) && db.databaseName() == p.database
                      && db.userName() == p.user && db.password() == p.password;
    }
    if (!sameAddress) {
        endDetachedSession(qtName);
        return false;
    }
    // Taken whether or not the session then serves: a session that fails here is ended.
    DetachedKeys keys;
    {
        const QMutexLocker locker(&detachedKeysLock());
        keys = detachedKeys().take(qtName);
    }
    d->qtName = qtName;
    d->sessionBegun();
    clearCatalogCache();
    try {
        // What a new session would not have: settings, prepared statements, temporary
        // tables, advisory locks, notifications (refused inside a transaction).
        runPlain(QStringLiteral("DISCARD ALL"));
        startServerSession();
    } catch (const SedimoError &) {
        close();
        return false;
    }
    if (keys.schema == p.schema) {
        d->keyCache = std::move(keys.primary);
        d->generatedKeyCache = std::move(keys.generated);
    }
    return true;
}

void Connection::endDetachedSession(const QString &qtName)
{
    {
        const QMutexLocker locker(&detachedKeysLock());
        detachedKeys().remove(qtName);
    }
    if (qtName.isEmpty() || !QSqlDatabase::contains(qtName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(qtName);
}

void Connection::setClientTimeZone()
{
    // The server stamps LastChange defaults and LOCALTIMESTAMP in its
    // session's zone, the program in the client's local time: a session
    // in another zone would write times hours apart from the program's.
    // A zone the server does not know gets the current offset (hours east,
    // as PostgreSQL reads a number there).
    const QString zone = clientZoneName();
    if (!zone.isEmpty()) {
        try {
            runPlain(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {zone});
            return;
        } catch (const SedimoError &) {
        }
    }
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    runPlain(QStringLiteral("SELECT set_config('TimeZone', ?, false)"),
             {QString::number(offset / 3600.0, 'g', 8)});
}

bool Connection::reopen()
{
    try {
        open();
        return true;
    } catch (const SedimoError &) {
        return false;
    }
}

void Connection::runPlain(const QString &sql, const QVariantList &binds)
{
    d->refreshSchema();
    QSqlQuery q(d->db());
    bool ok;
    if (binds.isEmpty()) {
        ok = runTogether(q, sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : binds)
                q.addBindValue(storedForm(v));
            ok = q.exec();
        }
    }
    if (!ok)
        throw toError(q.lastError(), sql);
}

bool Connection::runTogether(QSqlQuery &q, const QString &sql)
{
    // The server runs statements given together in order and stops at the
    // first that fails; the driver reports only the first one's result.
    if (!q.exec(sql))
        return false;
    while (q.nextResult()) {
    }
    return !q.lastError().isValid();
}

SedimoError Connection::toError(const QSqlError &e, const QString &statement) const
{
    const int kind = d->params.kind;
    const QString code = e.nativeErrorCode();
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    if (text.isEmpty())
        text = e.text();
    text = text.trimmed();

    DbFailure failure = DbFailure::Other;
    DbError entry;
    entry.source = dbmsName();
    entry.description = text;
    entry.number = kErrProviderGeneric;

    if (kind == 0) {
        bool ok = false;
        const int native = code.toInt(&ok);
        entry.nativeError = ok ? native : 0;
        if (native == 1555 || native == 2067)
            failure = DbFailure::Duplicate;
        else if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive)
                 || text.contains(QLatin1String("no such column"), Qt::CaseInsensitive)
                 || text.contains(QLatin1String("no such view"), Qt::CaseInsensitive))
            failure = DbFailure::MissingObject;
        // A file database is never "lost"; the SQLite driver reports even a
        // failed constraint as a connection error.
    } else {
        entry.sqlState = code;
        if (code == QLatin1String("23505"))
            failure = DbFailure::Duplicate;
        else if (code == QLatin1String("42P01") || code == QLatin1String("42703"))
            failure = DbFailure::MissingObject;
        else if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01")
                 || code == QLatin1String("57P02") || code == QLatin1String("57P03")
                 || e.type() == QSqlError::ConnectionError)
            failure = DbFailure::LostConnection;
    }
    const bool hasEngineCode = !code.isEmpty() && code != QLatin1String("-1");

    qint32 number = kErrProviderGeneric;
    switch (failure) {
    case DbFailure::Duplicate:
        number = kErrDuplicate;
        entry.helpContext = kHelpDuplicate;
        break;
    case DbFailure::MissingObject:
        number = kErrMissingObject;
        entry.helpContext = kHelpMissingObject;
        break;
    default:
        if (!hasEngineCode)
            entry.helpContext = kHelpNoEngineCode;
        break;
    }
    // The statement stays out of the error text: it may hold values that
    // must not reach a log; the call trace shows it with secrets masked.
    Q_UNUSED(statement);
    SedimoError err(number, text, dbmsName(), DbErrorList{entry});
    err.setDbFailure(failure);
    return err;
}

bool Connection::connectionAlive()
{
    if (!isOpen())
        return false;
    QSqlQuery probe(d->db());
    if (probe.exec(QStringLiteral("SELECT 1")))
        return true;
    // Inside a failed transaction the probe fails with its own code while
    // the connection itself is fine.
    const QString code = probe.lastError().nativeErrorCode();
    return !(code.isEmpty() || code.startsWith(QLatin1String("08"))
             || code.startsWith(QLatin1String("57P")));
}

void Connection::setStatementObserver(std::function<void(const QString &sql)> observer)
{
    d->statementObserver = std::move(observer);
}

void Connection::reportStatement(const QString &sql) const
{
    if (d->statementObserver)
        d->statementObserver(sql);
}

bool Connection::statementObserved() const
{
    return bool(d->statementObserver);
}

// Qt's SQLite driver names every "?" of a statement itself and cannot bind
// one that is numbered ("?3", which reads the third value again, as the
// index candidates of a text equality do): such a statement runs with plain
// parameters, each numbered one taking a copy of its value. SQLite numbers a
// plain "?" one after the highest number before it; so does this.
namespace {
bool plainParameters(QString &sql, QVariantList &binds)
{
    // Every statement passes here: only one with a "?" right before a digit is copied.
    bool maybeNumbered = false;
    for (qsizetype at = sql.indexOf(QLatin1Char('?')); at >= 0 && !maybeNumbered;
         at = sql.indexOf(QLatin1Char('?'), at + 1))
        maybeNumbered = at + 1 < sql.size() && sql.at(at + 1).isDigit();
    if (!maybeNumbered)
        return false;
    QString out;
    QVariantList values;
    out.reserve(sql.size());
    int highest = 0;
    bool numbered = false;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        out += c;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('?')) {
            qsizetype end = i + 1;
            while (end < sql.size() && sql.at(end).isDigit())
                ++end;
            int number = highest + 1;
            if (end > i + 1) {
                number = sql.mid(i + 1, end - i - 1).toInt();
                numbered = true;
                i = end - 1;
            }
            highest = qMax(highest, number);
            values << (number >= 1 && number <= binds.size() ? binds.at(number - 1) : QVariant());
        }
    }
    if (!numbered)
        return false;
    sql = out;
    binds = values;
    return true;
}
} // namespace

QSqlQuery Connection::run(const QString &sql, const QVariantList &binds, bool forwardOnly,
                          bool isRead)
{
    if (d->params.kind != 2) {
        QString plain = sql;
        QVariantList values = binds;
        if (plainParameters(plain, values))
            return run(plain, values, forwardOnly, isRead);
    }
    if (!isOpen())
        throw SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                          QStringLiteral("Connection"));
    if (d->transactionLost && !isRead)
        throw lostTransactionError();
    reportStatement(sql);
    const bool pg = d->params.kind == 2;
    // Only a query is sized by its first step; the version statements stay
    // on their row for it alone (while one of the connection's statements
    // stands on a row, a DROP TABLE fails and the journal mode stays).
    const bool bringsRows = !pg && bringsTableRows(sql);
    if (!pg)
        d->refreshSchema(bringsRows);
    struct SchemaRelease
    {
        Private &d;
        bool on;
        ~SchemaRelease()
        {
            if (on)
                d.releaseSchema();
        }
    } schemaRelease{*d, bringsRows};
    QString statement = sql;
    bool readsBackKey = false;
    if (pg && !isRead) {
        const QString key = insertKeyToReturn(statement);
        if (!key.isEmpty()) {
            // The clause goes before a closing ";".
            while (!statement.isEmpty() && statement.back().isSpace())
                statement.chop(1);
            if (statement.endsWith(QLatin1Char(';')))
                statement.chop(1);
            statement += QStringLiteral(" RETURNING ") + key;
            readsBackKey = true;
        }
    }

    // Bound statements are kept prepared on the server: the next run of
    // the same text is one round trip instead of three (prepare, run,
    // deallocate).
    const bool keep = pg && !binds.isEmpty();
    // A prepared statement the server refuses as no longer known or no
    // longer fitting the schema (a kept one, or one whose table another
    // session changed between its prepare and its run) is prepared anew, a
    // few times; the server refused it before it ran, so not even a write
    // is repeated.
    int stalePrepares = 0;
    for (int attempt = 0;; ++attempt) {
        // On PostgreSQL a failed statement spoils the whole transaction;
        // a savepoint before each statement keeps the file database's rule
        // that a failure affects only the statement itself. It is released
        // when the next one is set, in the same round trip.
        const bool guard = pg && d->txDepth > 0;
        QSqlError e;
        bool ok = true;
        if (guard) {
            QSqlQuery sp(d->db());
            ok = runTogether(sp, d->statementSavepoint
                                     ? kReleaseStatementSavepoint + kSetStatementSavepoint
                                     : kSetStatementSavepoint);
            d->statementSavepoint = ok;
            if (!ok)
                e = sp.lastError();
        }
        const bool guarded = guard && ok;
        QSqlQuery q;
        bool reused = false;
        bool prepared = false;
        if (ok) {
            reused = keep && d->statements->take(statement, q);
            if (!reused) {
                q = QSqlQuery(d->db());
                // A forward-only query on PostgreSQL reads its rows one by
                // one from the server, and the next statement on the
                // connection discards the rest; the catalogue questions and
                // savepoints run between a query and its reading, so
                // PostgreSQL results are read whole.
                q.setForwardOnly(forwardOnly && !pg);
            }
            if (binds.isEmpty()) {
                // PostgreSQL cannot prepare DDL; without values there is
                // nothing to prepare for.
                ok = q.exec(statement);
            } else {
                ok = reused || q.prepare(statement);
                prepared = ok;
                if (ok) {
                    for (int i = 0; i < binds.size(); ++i)
                        q.bindValue(i, storedForm(binds.at(i)));
                    ok = q.exec();
                }
            }
            if (!ok)
                e = q.lastError();
        }
        if (ok) {
            if (!isRead) {
                if (readsBackKey) {
                    QVariant last;
                    while (q.next())
                        last = q.value(0);
                    if (last.isValid())
                        d->lastId = last;
                } else if (!pg) {
                    const QVariant id = q.lastInsertId();
                    if (id.isValid() && leadingWords(statement, 1).value(0) == QLatin1String("INSERT"))
                        d->lastId = id;
                }
            }
            if (keep)
                return QSqlQuery(new LentResult(std::move(q), d->statements, statement));
            return q;
        }

        SedimoError err = toError(e, statement);
        if (pg && err.dbFailure() == DbFailure::Other && !connectionAlive())
            err.setDbFailure(DbFailure::LostConnection);
        if (err.dbFailure() != DbFailure::LostConnection) {
            const bool stale =
                prepared && stalePrepares < kMaxStalePrepares && isStaleStatement(e);
            // A stale statement goes before the savepoint is rolled back:
            // its DEALLOCATE may fail, which must not spoil the transaction.
            if (stale)
                q = QSqlQuery();
            if (guarded) {
                d->statementSavepoint = false;
                runPlain(kUndoStatement);
            }
            // A statement that failed on its values stays prepared.
            if (keep && prepared && !stale)
                d->statements->keep(statement, std::move(q), d->statements->epoch());
            if (stale) {
                ++stalePrepares;
                --attempt;
                continue;
            }
            throw err;
        }
        // The server connection is gone: open it again at once so the
        // program can go on, but repeat only a read that no transaction
        // holds; a write may or may not have reached the server. The query
        // of the lost session goes with it, after the reopen, so nothing is
        // sent to the dead connection.
        const bool inTransaction = d->txDepth > 0;
        const bool reopened = reopen();
        if (inTransaction)
            d->transactionLost = true;
        q = QSqlQuery();
        if (!reopened || !isRead || inTransaction || attempt >= kMaxReadRetries)
            throw err;
    }
}

// The number of rows a statement changed. SQLite reports the count of the
// last INSERT, UPDATE or DELETE even after other statements, so only those
// count there; a statement without a count gives 0.
static qint64 rowsAffected(QSqlQuery &q, const QString &sql, int kind)
{
    if (kind == 0) {
        static const QStringList dml = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"), QStringLiteral("REPLACE")};
        if (!dml.contains(leadingWords(sql, 1).value(0)))
            return 0;
    }
    const int n = q.numRowsAffected();
    return n < 0 ? 0 : n;
}

qint64 Connection::execute(const QString &jetSql, const QVariantList &binds)
{
    return executeRaw(translate(jetSql), binds);
}

qint64 Connection::executeRaw(const QString &sql, const QVariantList &binds)
{
    if (d->params.kind == 2 && changesSchema(sql))
        d->statements->clear();
    QSqlQuery q = run(sql, binds, true, isReadStatement(sql));
    return rowsAffected(q, sql, d->params.kind);
}

Recordset Connection::query(const QString &jetSql, const QVariantList &binds,
                             CursorLocation location)
{
    return queryRaw(translate(jetSql), binds, location);
}

Recordset Connection::queryRaw(const QString &sql, const QVariantList &binds,
                               CursorLocation location)
{
    // Rows are read once from first to last in both cursor kinds; a client
    // cursor keeps them itself.
    QSqlQuery q = run(sql, binds, true, isReadStatement(sql));
    return Recordset::fromQuery(*this, std::move(q), sql, binds, location);
}

QVariant Connection::lastInsertId() const
{
    return d->lastId;
}

void Connection::beginTransaction()
{
    if (!isOpen())
        throw SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                          QStringLiteral("Connection"));
    if (d->txDepth == 0) {
        QSqlDatabase db = d->db();
        if (!db.transaction())
            throw toError(db.lastError(), QStringLiteral("BEGIN"));
    } else {
        // The last statement's savepoint goes first: the nested one must be
        // the most recent savepoint.
        const bool release = d->statementSavepoint;
        d->statementSavepoint = false;
        runPlain((release ? kReleaseStatementSavepoint : QString()) +
                 QStringLiteral("SAVEPOINT sedimo_sp") + QString::number(d->txDepth));
    }
    ++d->txDepth;
}

void Connection::commitTransaction()
{
    if (d->txDepth <= 0)
        throw SedimoError(3705, QStringLiteral("Es ist keine Transaktion aktiv."),
                          QStringLiteral("Connection"));
    // Committing or releasing ends the last statement's savepoint with it.
    d->statementSavepoint = false;
    if (d->txDepth == 1) {
        QSqlDatabase db = d->db();
        if (!db.commit()) {
            const QSqlError e = db.lastError();
            // A commit that failed leaves nothing committed: end the
            // transaction so the connection stays usable.
            db.rollback();
            d->txDepth = 0;
            throw toError(e, QStringLiteral("COMMIT"));
        }
    } else {
        runPlain(QStringLiteral("RELEASE SAVEPOINT sedimo_sp") + QString::number(d->txDepth - 1));
    }
    --d->txDepth;
}

void Connection::rollbackTransaction()
{
    if (d->txDepth <= 0)
        throw SedimoError(3705, QStringLiteral("Es ist keine Transaktion aktiv."),
                          QStringLiteral("Connection"));
    d->statementSavepoint = false;
    if (d->txDepth == 1) {
        QSqlDatabase db = d->db();
        d->txDepth = 0;
        if (!db.rollback())
            throw toError(db.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    const QString sp = QStringLiteral("sedimo_sp") + QString::number(d->txDepth - 1);
    --d->txDepth;
    if (d->params.kind == 2) {
        // One round trip on the server.
        runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp +
                 QStringLiteral("; RELEASE SAVEPOINT ") + sp);
        return;
    }
    runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
    runPlain(QStringLiteral("RELEASE SAVEPOINT ") + sp);
}

int Connection::transactionDepth() const
{
    return d->txDepth;
}

void Connection::endLostTransaction()
{
    d->transactionLost = false;
}

SedimoError Connection::lostTransactionError()
{
    return SedimoError(3246,
                       QStringLiteral("Die Verbindung wurde während der Transaktion getrennt; "
                                      "nichts wurde gespeichert."),
                       QStringLiteral("Connection"));
}

quint64 Connection::openGeneration() const
{
    return d->generation;
}

quint64 Connection::sessionStamp() const
{
    return d->sessionStamp;
}

// ---- catalogue ---------------------------------------------------------

QStringList Connection::queryColumn(const QString &sql, const QVariantList &binds) const
{
    auto *self = const_cast<Connection *>(this);
    QSqlQuery q = self->run(sql, binds, true, true);
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

QStringList Connection::sqliteSchemas() const
{
    QStringList schemas;
    const QStringList rows = queryColumn(QStringLiteral("SELECT name FROM pragma_database_list"));
    for (const QString &s : rows)
        schemas.append(s);
    return schemas;
}

bool Connection::tableExists(const QString &table) const
{
    const QString key = table.toLower();
    const auto it = d->tableCache.constFind(key);
    if (it != d->tableCache.constEnd())
        return it.value();
    bool found = false;
    if (d->params.kind == 0) {
        QStringList schemas = sqliteSchemas();
        if (!schemas.contains(QLatin1String("temp")))
            schemas.append(QStringLiteral("temp"));
        for (const QString &schema : schemas) {
            if (!isPlainName(schema))
                continue;
            const QString master = schema == QLatin1String("temp")
                                       ? QStringLiteral("sqlite_temp_master")
                                       : schema + QStringLiteral(".sqlite_master");
            if (!queryColumn(QStringLiteral("SELECT name FROM ") + master
                                 + QStringLiteral(" WHERE type IN ('table', 'view')"
                                                  " AND lower(name) = lower(?)"),
                             {table})
                     .isEmpty()) {
                found = true;
                break;
            }
        }
    } else {
        found = !queryColumn(QStringLiteral("SELECT table_name FROM information_schema.tables"
                                            " WHERE lower(table_name) = lower(?)"
                                            " AND table_schema = ANY (current_schemas(false))"),
                             {table})
                     .isEmpty();
    }
    d->tableCache.insert(key, found);
    return found;
}

bool Connection::columnExists(const QString &table, const QString &column) const
{
    // One question to the catalogue a table: the start asks up to ten columns of one table,
    // and on the server each question costs a round trip and a scan of the catalogue.
    const QString key = table.toLower();
    auto it = d->columnCache.constFind(key);
    if (it == d->columnCache.constEnd()) {
        const QStringList cols =
            d->params.kind == 0
                ? queryColumn(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})
                : queryColumn(QStringLiteral("SELECT column_name FROM information_schema.columns"
                                             " WHERE lower(table_name) = lower(?)"
                                             " AND table_schema = ANY (current_schemas(false))"),
                              {table});
        it = d->columnCache.insert(key, cols);
    }
    for (const QString &c : it.value()) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList Connection::primaryKey(const QString &table) const
{
    const QString key = table.toLower();
    const auto it = d->keyCache.constFind(key);
    if (it != d->keyCache.constEnd())
        return it.value();
    QStringList cols;
    if (d->params.kind == 0) {
        cols = queryColumn(QStringLiteral("SELECT name FROM pragma_table_info(?)"
                                          " WHERE pk > 0 ORDER BY pk"),
                           {table});
    } else {
        cols = queryColumn(
            QStringLiteral("SELECT a.attname FROM pg_index i"
                           " JOIN pg_attribute a ON a.attrelid = i.indrelid"
                           "  AND a.attnum = ANY (i.indkey)"
                           " WHERE i.indisprimary AND i.indrelid = ("
                           "  SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                           "  WHERE lower(c.relname) = lower(?) AND c.relkind IN ('r', 'p')"
                           "  AND n.nspname = ANY (current_schemas(false))"
                           "  ORDER BY array_position(current_schemas(false), n.nspname::text) LIMIT 1)"
                           " ORDER BY array_position(i.indkey::int2[], a.attnum)"),
            {table});
    }
    d->keyCache.insert(key, cols);
    return cols;
}

QString Connection::generatedKey(const QString &table) const
{
    const QString key = table.toLower();
    const auto it = d->generatedKeyCache.constFind(key);
    if (it != d->generatedKeyCache.constEnd())
        return it.value();
    QString column;
    if (d->params.kind == 2) {
        const QStringList cols = queryColumn(
            QStringLiteral("SELECT a.attname FROM pg_attribute a"
                           " JOIN pg_class c ON c.oid = a.attrelid"
                           " JOIN pg_namespace n ON n.oid = c.relnamespace"
                           " LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum"
                           " WHERE lower(c.relname) = lower(?) AND c.relkind IN ('r', 'p')"
                           " AND n.nspname = ANY (current_schemas(false))"
                           " AND a.attnum > 0 AND NOT a.attisdropped"
                           " AND (a.attidentity <> '' OR pg_get_expr(ad.adbin, ad.adrelid) LIKE 'nextval(%')"
                           " ORDER BY array_position(current_schemas(false), n.nspname::text), a.attnum"),
            {table});
        if (!cols.isEmpty())
            column = cols.first();
    }
    d->generatedKeyCache.insert(key, column);
    return column;
}

QString Connection::insertKeyToReturn(const QString &sql) const
{
    // Only a single INSERT ... VALUES into a table with a generated key: the
    // key is handed back with the insert itself, so it is readable at once.
    const QStringList w = leadingWords(sql, 64);
    if (w.size() < 3 || w.at(0) != QLatin1String("INSERT") || w.at(1) != QLatin1String("INTO"))
        return QString();
    if (!w.contains(QLatin1String("VALUES")) || w.contains(QLatin1String("SELECT"))
        || w.contains(QLatin1String("RETURNING")) || w.contains(QLatin1String("ON")))
        return QString();
    // The table name as written after INTO (plain or double-quoted).
    static const QRegularExpression into(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(?:\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*))"
                       "(?:\\s*\\.\\s*(?:\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*)))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = into.match(sql);
    if (!m.hasMatch())
        return QString();
    if (m.capturedLength(3) > 0 || m.capturedLength(4) > 0)
        return QString(); // schema-qualified: not the search path's table
    const QString table = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    const QString column = generatedKey(table);
    if (column.isEmpty())
        return QString();
    return dialect().quoteIdentifier(column);
}

int Connection::keptStatementLimit()
{
    return kKeptStatementLimit;
}

void Connection::clearCatalogCache()
{
    d->statements->clear();
    d->tableCache.clear();
    d->columnCache.clear();
    d->keyCache.clear();
    d->generatedKeyCache.clear();
}

void Connection::syncSequence(const QString &table, const QString &column)
{
    if (!isPlainName(table) || !isPlainName(column))
        throw SedimoError::invalidArgument(QStringLiteral("Connection"));
    if (d->params.kind != 2)
        return;
    const QStringList seq = queryColumn(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                        {table.toLower(), column.toLower()});
    if (seq.isEmpty() || seq.first().isEmpty())
        return;
    // The sequence moves only forward, and only while nothing else draws
    // from it. Most calls find it past the highest stored key already and
    // write nothing (a row-by-row import asks after every row). Otherwise the table is locked against inserts for
    // the rest of the transaction (an import that writes explicit keys holds
    // it until it commits), so no insert draws a number between the reading
    // and the setting; it is asked again under the lock. A value read and
    // then set without the lock could be one another session drew in
    // between, and setting it would hand that number out twice. The
    // sequence is named as the server spelled it (qualified and quoted where
    // needed); it is no text from outside. Without bound values the question
    // is one round trip, as a kept statement would be.
    const QString behind = QStringLiteral("SELECT (SELECT MAX(") + column +
                           QStringLiteral(") FROM ") + table +
                           QStringLiteral(") >= s.last_value + CASE WHEN s.is_called THEN 1 ELSE 0 END"
                                          " FROM ") +
                           seq.first() + QStringLiteral(" s");
    const auto isBehind = [&] {
        QSqlQuery q = run(behind, {}, true, true);
        return q.next() && q.value(0).toBool();
    };
    if (!isBehind())
        return;
    Transaction guard(*this);
    run(QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE"), {},
        true, false);
    if (isBehind())
        run(QStringLiteral("SELECT setval(?, (SELECT MAX(") + column + QStringLiteral(") FROM ") +
                table + QStringLiteral(") + 1, false)"),
            {seq.first()}, true, false);
    guard.commit();
}

void Connection::takeStatistics(const QStringList &tables)
{
    for (const QString &t : tables)
        if (!isPlainName(t))
            throw SedimoError::invalidArgument(QStringLiteral("Connection"));
    if (d->params.kind != 2)
        return;
    QStringList present;
    for (const QString &t : tables)
        if (!present.contains(t, Qt::CaseInsensitive) && tableExists(t))
            present << t;
    if (!present.isEmpty())
        run(QStringLiteral("ANALYZE ") + present.join(QStringLiteral(", ")), {}, true, false);
}

// ---- Transaction -----------------------------------------------------------

Transaction::Transaction(Connection &c) : m_conn(c)
{
    m_conn.beginTransaction();
    m_depth = m_conn.transactionDepth();
    m_generation = m_conn.openGeneration();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        // A reopened connection has lost the transaction already.
        if (m_conn.openGeneration() == m_generation && m_conn.transactionDepth() == m_depth)
            m_conn.rollbackTransaction();
        else if (m_depth == 1)
            m_conn.endLostTransaction();
    } catch (...) {
        // A destructor must not throw; the rollback failed with the
        // connection, which rolls the transaction back anyway.
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (m_conn.openGeneration() != m_generation) {
        if (m_depth == 1)
            m_conn.endLostTransaction();
        throw Connection::lostTransactionError();
    }
    m_conn.commitTransaction();
}

// ---- the program's global connection ----------------------------------------

namespace Module1 {

void setDbConnection(std::shared_ptr<Connection> connection)
{
    storeDbConnection(connection);
    ConnectionHooks hooks = connectionHooks();
    if (!connection) {
        hooks.isOpen = nullptr;
        hooks.dbmsName = nullptr;
        hooks.close = nullptr;
        hooks.reopen = nullptr;
        setConnectionHooks(hooks);
        return;
    }
    // The hooks read the global connection when they run, so they always act
    // on the one in force.
    hooks.isOpen = [] { return dbConnection() != nullptr; };
    hooks.dbmsName = [] {
        const auto c = dbConnection();
        return c ? c->dbmsName() : QString();
    };
    hooks.close = [] {
        if (const auto c = dbConnection())
            c->close();
    };
    hooks.reopen = [] {
        const auto c = dbConnection();
        return c && c->reopen();
    };
    hooks.repair = [](const QString &path) { return Navigation::RepairDataBase(path); };
    setConnectionHooks(hooks);
}

} // namespace Module1
