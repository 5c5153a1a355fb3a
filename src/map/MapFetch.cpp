#include "MapFetch.h"

#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqliteBulk.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTimer>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace MapFetch {

namespace {

// The fetch cannot go on this way: today's way runs the statement instead.
struct Unavailable
{
};

// The statements the fetch runs past the connection's run(), for its
// statement observer: handed over at once on the fetching thread; a
// reading thread of its own keeps them until it is done and handOver() is
// called on the fetching thread. Nothing is made where no observer is
// installed.
class Noted
{
public:
    explicit Noted(const Connection &c, bool keep = false)
        : m_c(c), m_on(c.statementObserved()), m_keep(keep)
    {
    }
    Noted(const Noted &) = delete;
    Noted &operator=(const Noted &) = delete;
    void operator()(const char *text, int size = -1)
    {
        if (!m_on)
            return;
        const QString sql = QString::fromUtf8(text, size);
        if (m_keep)
            m_kept.push_back(sql);
        else
            m_c.reportStatement(sql);
    }
    void operator()(const QByteArray &text) { (*this)(text.constData(), int(text.size())); }
    void handOver()
    {
        for (const QString &sql : m_kept)
            m_c.reportStatement(sql);
        m_kept.clear();
    }

private:
    const Connection &m_c;
    bool m_on;
    bool m_keep;
    std::vector<QString> m_kept;
};

// One part of a view's rows, read on a thread of its own: its shapes, or
// why it has none.
struct PartOutcome
{
    MapRenderer::FetchedPart part;
    bool read = false;
    std::exception_ptr failure; // a failure to report, as reading all rows would
};

void buildPart(MapRenderer::FetchRows &rows, const MapRenderer::RenderState &state,
               bool tagMode, PartOutcome &out)
{
    try {
        out.part = MapRenderer::buildFetchedPart(rows, state, tagMode);
        out.read = true;
    } catch (const Unavailable &) {
    } catch (...) {
        out.failure = std::current_exception();
    }
}

// Adds the parts' shapes once every part was read. The parts' rows stand
// in their order, so the first part that was not read decides: one that
// cannot be read this way adds nothing (false), a failure is thrown.
bool addParts(std::vector<PartOutcome> &outcomes, clsShapes &shapes)
{
    std::vector<MapRenderer::FetchedPart> parts;
    for (PartOutcome &o : outcomes) {
        if (o.failure)
            std::rethrow_exception(o.failure);
        if (!o.read)
            return false;
        parts.push_back(std::move(o.part));
    }
    MapRenderer::addFetchedParts(parts, shapes);
    return true;
}

// A column of the current row of a statement as FetchRows reads it.
bool columnNumber(sqlite3_stmt *stmt, int column, double &value)
{
    sqlite3_value *v = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT:
        value = sqlite3_value_double(v);
        return true;
    case SQLITE_INTEGER:
        value = double(sqlite3_value_int64(v));
        return true;
    case SQLITE_NULL:
        value = 0;
        return false;
    default: {
        value = 0;
        const FieldValue f = FieldValue::fromVariant(SqliteBulk::storedValue(stmt, column));
        if (f.isNull() || f.isEmpty())
            return false;
        value = f.toDouble();
        return true;
    }
    }
}

void columnText(sqlite3_stmt *stmt, int column, QString &value)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_TEXT:
        value = SqliteBulk::storedText(stmt, column);
        return;
    case SQLITE_NULL:
        value = FieldValue::null().toString();
        return;
    default:
        value = FieldValue::fromVariant(SqliteBulk::storedValue(stmt, column)).toString();
        return;
    }
}

// The statement stepped by the program. Run by the driver (q), it stands on
// its first row already; without a driver the caller has stepped it to its
// first row.
class SqliteRows final : public MapRenderer::FetchRows
{
public:
    SqliteRows(QSqlQuery *q, sqlite3_stmt *stmt) : m_q(q), m_stmt(stmt) {}
    bool next() override
    {
        if (m_done)
            return false;
        if (!m_started) {
            m_started = true;
            if (!m_q)
                return true;
            if (m_q->next())
                return true;
            m_done = true;
            if (m_q->lastError().isValid())
                throw Unavailable{};
            return false;
        }
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (m_q)
            m_q->finish();
        if (rc != SQLITE_DONE)
            throw Unavailable{};
        return false;
    }
    bool number(int column, double &value) override
    {
        return columnNumber(m_stmt, column, value);
    }
    void text(int column, QString &value) override { columnText(m_stmt, column, value); }

private:
    QSqlQuery *m_q;
    sqlite3_stmt *m_stmt;
    bool m_started = false, m_done = false;
};

sqlite3_stmt *statementOf(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(h.constData());
    return nullptr;
}

bool fetchFile(Connection &c, const QString &sql, const MapRenderer::RenderState &state,
               bool tagMode, clsShapes &shapes)
{
    QSqlQuery q;
    try {
        q = c.run(sql, {}, true, true);
    } catch (const SedimoError &) {
        return false;
    }
    sqlite3_stmt *stmt = statementOf(q);
    if (!stmt)
        return false;
    SqliteRows rows(&q, stmt);
    try {
        MapRenderer::buildFetchedShapes(rows, state, tagMode, shapes);
    } catch (const Unavailable &) {
        return false;
    }
    return true;
}

// ---- the server --------------------------------------------------------------

// The binary forms read here (type numbers of the server's catalogue).
enum class PgForm { Int2, Int4, Int8, Float4, Float8, Text };

bool pgFormOf(Oid type, PgForm &form)
{
    switch (type) {
    case 21:
        form = PgForm::Int2;
        return true;
    case 23:
        form = PgForm::Int4;
        return true;
    case 20:
        form = PgForm::Int8;
        return true;
    case 700:
        form = PgForm::Float4;
        return true;
    case 701:
        form = PgForm::Float8;
        return true;
    case 25:   // text
    case 1043: // varchar
    case 1042: // bpchar
        form = PgForm::Text;
        return true;
    default:
        return false;
    }
}

// The rows of a binary result; each number the value its text would give
// (a float4 through its shortest text, as the server writes it).
class PgRows final : public MapRenderer::FetchRows
{
public:
    PgRows(const PGresult *res, std::vector<PgForm> forms)
        : m_res(res), m_forms(std::move(forms)), m_rows(PQntuples(res))
    {
    }
    bool next() override { return ++m_row < m_rows; }
    bool number(int column, double &value) override
    {
        value = 0;
        if (PQgetisnull(m_res, m_row, column))
            return false;
        const char *p = PQgetvalue(m_res, m_row, column);
        switch (m_forms[std::size_t(column)]) {
        case PgForm::Int2:
            value = qFromBigEndian<qint16>(p);
            return true;
        case PgForm::Int4:
            value = qFromBigEndian<qint32>(p);
            return true;
        case PgForm::Int8:
            value = double(qFromBigEndian<qint64>(p));
            return true;
        case PgForm::Float4: {
            const quint32 bits = qFromBigEndian<quint32>(p);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            char text[32];
            const auto written = std::to_chars(text, text + sizeof text, f);
            std::from_chars(text, written.ptr, value);
            return true;
        }
        case PgForm::Float8: {
            const quint64 bits = qFromBigEndian<quint64>(p);
            std::memcpy(&value, &bits, sizeof value);
            return true;
        }
        case PgForm::Text:
            break;
        }
        throw Unavailable{};
    }
    void text(int column, QString &value) override
    {
        if (m_forms[std::size_t(column)] != PgForm::Text)
            throw Unavailable{};
        if (PQgetisnull(m_res, m_row, column))
            value = FieldValue::null().toString();
        else
            value = QString::fromUtf8(PQgetvalue(m_res, m_row, column),
                                      PQgetlength(m_res, m_row, column));
    }

private:
    const PGresult *m_res;
    std::vector<PgForm> m_forms;
    int m_rows;
    int m_row = -1;
};

// The forms of a result's columns; false where one is not read here.
bool formsOf(const PGresult *res, std::vector<PgForm> &forms)
{
    const int columns = PQnfields(res);
    forms.assign(std::size_t(columns), PgForm::Text);
    for (int i = 0; i < columns; ++i)
        if (PQfformat(res, i) != 1 || !pgFormOf(PQftype(res, i), forms[std::size_t(i)]))
            return false;
    return true;
}

PGconn *pgConnectionOf(const Connection &c)
{
    const QSqlDatabase db = c.database();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The driver declares it under the structure's own name.
    if (h.isValid() &&
        (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn *const *>(h.constData());
    return nullptr;
}

struct PgResults
{
    std::vector<PGresult *> results;
    PgResults() = default;
    PgResults(const PgResults &) = delete;
    PgResults &operator=(const PgResults &) = delete;
    ~PgResults()
    {
        for (PGresult *r : results)
            PQclear(r);
    }
    ExecStatusType status(std::size_t i) const
    {
        return i < results.size() ? PQresultStatus(results[i]) : PGRES_FATAL_ERROR;
    }
};

struct Command
{
    QByteArray text;
    int format = 0; // 1: binary rows
};

// Runs the commands in one round trip; got receives each command's result
// in order (after a failure the rest are reported as aborted). False when
// the connection failed before the end.
bool runPipelined(PGconn *pg, const std::vector<Command> &commands, PgResults &got,
                  Noted &noted)
{
    if (PQpipelineStatus(pg) != PQ_PIPELINE_OFF || !PQenterPipelineMode(pg))
        return false;
    bool sent = true;
    for (const Command &c : commands) {
        if (!sent)
            break;
        noted(c.text);
        sent = PQsendQueryParams(pg, c.text.constData(), 0, nullptr, nullptr, nullptr, nullptr,
                                 c.format) == 1;
    }
    // Even after a failed send: what went out is read to its end.
    const bool syncSent = PQpipelineSync(pg) == 1;
    bool synced = false;
    // Two ends in a row without the sync's result is a lost connection.
    for (int ends = 0; syncSent && ends < 2;) {
        PGresult *r = PQgetResult(pg);
        if (!r) {
            ++ends;
            continue;
        }
        ends = 0;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            synced = true;
            break;
        }
        got.results.push_back(r);
    }
    PQexitPipelineMode(pg);
    return sent && synced;
}

// Room for the hash of a full view's geometries, as FetchSession gives the
// recordset's statement; in a transaction of its own it ends with it.
const QByteArray kSetting(MapRenderer::FetchSession::setting());
const QByteArray kSettingLocal(MapRenderer::FetchSession::settingLocal());
const QByteArray kReset(MapRenderer::FetchSession::reset());
const QByteArray kBeginShared =
    QByteArrayLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");

// The main connection has nothing of its own the statement could miss on
// another connection: no transaction, no statement running.
bool idle(const Connection &c, PGconn *pg)
{
    return pg && c.transactionDepth() == 0 && PQstatus(pg) == CONNECTION_OK &&
           PQtransactionStatus(pg) == PQTRANS_IDLE && PQpipelineStatus(pg) == PQ_PIPELINE_OFF;
}

// A result's shapes, built on the thread that read it.
void buildPartFrom(const PGresult *res, const MapRenderer::RenderState &state, bool tagMode,
                   PartOutcome &out)
{
    std::vector<PgForm> forms;
    if (!formsOf(res, forms))
        return;
    PgRows rows(res, std::move(forms));
    buildPart(rows, state, tagMode, out);
}

bool fetchServer(Connection &c, PGconn *pg, const QString &sql,
                 const MapRenderer::RenderState &state, bool tagMode, clsShapes &shapes)
{
    PgResults got;
    Noted noted(c);
    const bool ran = runPipelined(pg, {{kSetting}, {sql.toUtf8(), 1}, {kReset}}, got, noted);
    // After a failure the reset did not run (the pipeline stops there).
    if (got.status(0) == PGRES_COMMAND_OK && got.status(2) != PGRES_COMMAND_OK && idle(c, pg)) {
        noted(kReset);
        PQclear(PQexec(pg, kReset.constData()));
    }
    if (!ran || got.status(1) != PGRES_TUPLES_OK || got.status(2) != PGRES_COMMAND_OK)
        return false;
    std::vector<PartOutcome> outcome(1);
    buildPartFrom(got.results[1], state, tagMode, outcome[0]);
    return addParts(outcome, shapes);
}

} // namespace

// ---- the parts on extra connections -------------------------------------------

struct Readers::Private
{
    ConnectionParams params; // in memory only
    std::vector<PGconn *> conns;
    std::atomic<bool> refused{false}; // the server refused an extra connection
    // The file database: a second, read-only connection to the main file of
    // one open of the main connection.
    sqlite3 *file = nullptr;
    QString fileName;
    quint64 fileOpen = 0;
    bool fileRefused = false;
    // Started again by each fetch on the server; when it runs out the redraw
    // has settled and the extra connections go back to the server.
    QTimer settle;
    ~Private()
    {
        close();
        closeFile();
    }
    void closeFile()
    {
        if (file)
            sqlite3_close_v2(file);
        file = nullptr;
    }
    // Ends the extra connections, keeping their places (and so the
    // parameters they serve).
    void finishConnections()
    {
        for (PGconn *&c : conns) {
            if (c)
                PQfinish(c);
            c = nullptr;
        }
    }
    void close()
    {
        finishConnections();
        conns.clear();
    }
    bool serves(const ConnectionParams &p) const
    {
        return !conns.empty() && p.host == params.host && p.port == params.port &&
               p.database == params.database && p.user == params.user &&
               p.password == params.password && p.schema == params.schema;
    }
};

Readers::Readers(int settleMs) : d(std::make_unique<Private>())
{
    d->settle.setSingleShot(true);
    d->settle.setInterval(settleMs);
    Private *p = d.get();
    QObject::connect(&p->settle, &QTimer::timeout, &p->settle, [p] { p->finishConnections(); });
}
Readers::~Readers() = default;

QList<int> Readers::serverProcesses() const
{
    QList<int> out;
    for (PGconn *c : d->conns)
        if (c && PQstatus(c) == CONNECTION_OK)
            out << PQbackendPID(c);
    return out;
}

namespace {

bool plainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// An extra connection with the main connection's parameters and the
// session settings its statements depend on.
PGconn *openReader(const ConnectionParams &p)
{
    QByteArray options =
        QByteArrayLiteral("-c standard_conforming_strings=on -c client_min_messages=warning");
    if (!p.schema.isEmpty())
        options += QByteArrayLiteral(" -c search_path=") + p.schema.toUtf8();
    const QByteArray host = p.host.toUtf8();
    const QByteArray port = p.port > 0 ? QByteArray::number(p.port) : QByteArray();
    const QByteArray db = p.database.toUtf8();
    const QByteArray user = p.user.toUtf8();
    const QByteArray password = p.password.toUtf8();
    const QByteArray timeout = QByteArray::number(p.timeoutSeconds);
    const char *keys[] = {"host",     "port",
                          "dbname",   "user",
                          "password", "connect_timeout",
                          "options",  "client_encoding",
                          nullptr};
    const char *values[] = {host.constData(),
                            port.constData(),
                            db.constData(),
                            user.constData(),
                            password.constData(),
                            timeout.constData(),
                            options.constData(),
                            "UTF8",
                            nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// The server's connections a sign-in may take: max_connections less the
// reserved ones and the client sessions there are (the server's own
// processes have places of their own). A user without the statistics role
// sees no kind of another role's process, only its database: a process in
// a database is counted then.
const QByteArray kFreeConnections = QByteArrayLiteral(
    "SELECT current_setting('max_connections')::int, "
    "current_setting('max_connections')::int - "
    "current_setting('superuser_reserved_connections')::int - "
    "COALESCE(current_setting('reserved_connections', true)::int, 0) - "
    "(SELECT count(*) FROM pg_stat_activity WHERE COALESCE(backend_type = 'client backend', "
    "datid IS NOT NULL))::int, "
    "COALESCE(pg_relation_size(to_regclass('tbShapeKoordinaten')), 0)");

std::atomic<qint64> serverSplitFrom{kServerSplitFromBytes};

// Whether the parts are worth their extra connections: the vertex table is
// large enough (serverSplitFrom) and the server keeps at least a quarter of
// max_connections free for other users with needed more connections open.
// Asked on the main connection once for each opening. False where the
// server does not say.
bool worthParts(PGconn *pg, int needed, Noted &noted)
{
    PgResults got;
    if (!runPipelined(pg, {{kFreeConnections}}, got, noted) || got.status(0) != PGRES_TUPLES_OK ||
        PQntuples(got.results[0]) != 1)
        return false;
    bool maxRead = false, freeRead = false, sizeRead = false;
    const int max = QByteArray(PQgetvalue(got.results[0], 0, 0)).toInt(&maxRead);
    const int free = QByteArray(PQgetvalue(got.results[0], 0, 1)).toInt(&freeRead);
    const qint64 vertexBytes = QByteArray(PQgetvalue(got.results[0], 0, 2)).toLongLong(&sizeRead);
    return maxRead && freeRead && sizeRead && vertexBytes >= serverSplitFrom.load() &&
           4 * (qint64(free) - needed) >= max;
}

// Drops a failed connection's transaction, or the connection when it is lost.
void settle(PGconn *&conn, Noted &noted)
{
    if (!conn)
        return;
    if (PQstatus(conn) != CONNECTION_OK) {
        PQfinish(conn);
        conn = nullptr;
    } else if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
        noted("ROLLBACK");
        PQclear(PQexec(conn, "ROLLBACK"));
    }
}

// The main connection's transaction ended; the connection itself belongs to
// its driver.
void settleMain(PGconn *pg, Noted &noted)
{
    if (PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) != PQTRANS_IDLE &&
        PQpipelineStatus(pg) == PQ_PIPELINE_OFF) {
        noted("ROLLBACK");
        PQclear(PQexec(pg, "ROLLBACK"));
    }
}

} // namespace

namespace {

// The view's statement in kServerParts parts, every geometry's rows in one
// of them. Where it ends with the extent index's box: bands of the view by
// the geometries' lower y bound, each part's box only its band, so that
// over all parts the index is walked and the rows' pages are read once (a
// box that reaches into the band from below still overlaps it). Otherwise
// by ShapeID modulo the count, through the part index.
std::vector<QByteArray> serverParts(const QString &sql)
{
    static const QRegularExpression view(QStringLiteral(
        "&& box\\(point\\(([^,()]+), ([^,()]+)\\), point\\(([^,()]+), ([^,()]+)\\)\\)$"));
    const QRegularExpressionMatch m = view.match(sql);
    bool read = m.hasMatch();
    std::array<double, 4> corner{};
    for (int i = 0; read && i < 4; ++i)
        corner[std::size_t(i)] = m.captured(i + 1).toDouble(&read);
    read = read &&
           std::all_of(corner.cbegin(), corner.cend(), [](double v) { return std::isfinite(v); });
    std::vector<QByteArray> parts;
    if (!read) {
        for (int i = 0; i < kServerParts; ++i)
            parts.push_back((sql + QStringLiteral(" AND (tbShapes.ShapeID % %1) IN (%2, %3)")
                                       .arg(kServerParts)
                                       .arg(i)
                                       .arg(i - kServerParts))
                                .toUtf8());
        return parts;
    }
    const double low = std::min(corner[1], corner[3]), high = std::max(corner[1], corner[3]);
    auto edge = [&](int i) {
        const double y = i == 0              ? low
                         : i == kServerParts ? high
                                             : low + (high - low) * i / kServerParts;
        return QString::number(y, 'g', 17);
    };
    const QString head = sql.left(m.capturedStart());
    for (int i = 0; i < kServerParts; ++i) {
        QString part = head + QStringLiteral("&& box(point(") + m.captured(1) +
                       QStringLiteral(", ") + edge(i) + QStringLiteral("), point(") +
                       m.captured(3) + QStringLiteral(", ") + edge(i + 1) + QStringLiteral("))");
        if (i > 0)
            part += QStringLiteral(" AND tbShapes.miny >= ") + edge(i);
        if (i < kServerParts - 1)
            part += QStringLiteral(" AND tbShapes.miny < ") + edge(i + 1);
        parts.push_back(part.toUtf8());
    }
    return parts;
}

} // namespace

// The view's statement in its kServerParts parts (serverParts), the first on
// the main connection, the others at the same time on the extra ones, all in
// the main connection's snapshot.
static bool fetchParts(Connection &c, PGconn *pg, Readers::Private &r, const QString &sql,
                       const MapRenderer::RenderState &state, bool tagMode, clsShapes &shapes)
{
    if (r.refused && r.serves(c.params()))
        return false;
    if (!r.serves(c.params())) {
        r.close();
        r.params = c.params();
        r.conns.assign(kServerParts - 1, nullptr);
        r.refused = false;
    }
    // A map window's extra connections are many: none is opened where they
    // would leave the server short of connections for others' sign-ins, nor
    // where the whole vertex table is read sooner than they are opened.
    Noted noted(c);
    const auto missing = std::count(r.conns.cbegin(), r.conns.cend(), nullptr);
    if (missing > 0 && !worthParts(pg, int(missing), noted))
        return false;
    PgResults begun;
    const bool ran = runPipelined(
        pg, {{kBeginShared}, {kSettingLocal}, {QByteArrayLiteral("SELECT pg_export_snapshot()")}},
        begun, noted);
    QByteArray snapshot;
    if (ran && begun.status(2) == PGRES_TUPLES_OK && PQntuples(begun.results[2]) == 1)
        snapshot = PQgetvalue(begun.results[2], 0, 0);
    static const QRegularExpression snapshotForm(QStringLiteral("^[0-9A-Fa-f-]+$"));
    if (!snapshotForm.match(QString::fromLatin1(snapshot)).hasMatch()) {
        settleMain(pg, noted);
        return false;
    }
    const std::vector<QByteArray> partSqls = serverParts(sql);
    auto partSql = [&partSqls](int i) { return partSqls[std::size_t(i)]; };
    std::vector<PgResults> parts(kServerParts);
    std::vector<char> done(kServerParts, 0);
    std::vector<PartOutcome> outcomes(kServerParts);
    std::vector<std::unique_ptr<Noted>> notedThere;
    for (int i = 1; i < kServerParts; ++i)
        notedThere.push_back(std::make_unique<Noted>(c, true));
    std::vector<std::thread> threads;
    for (int i = 1; i < kServerParts; ++i) {
        threads.emplace_back([&, i, text = partSql(i)] {
            Noted &there = *notedThere[std::size_t(i - 1)];
            PGconn *&conn = r.conns[std::size_t(i - 1)];
            if (!conn)
                conn = openReader(r.params);
            if (!conn) {
                r.refused = true;
                return;
            }
            PgResults &got = parts[std::size_t(i)];
            const bool ok =
                runPipelined(conn,
                             {{kBeginShared},
                              {QByteArrayLiteral("SET TRANSACTION SNAPSHOT '") + snapshot + "'"},
                              {kSettingLocal},
                              {text, 1},
                              {QByteArrayLiteral("COMMIT")}},
                             got, there);
            done[std::size_t(i)] =
                ok && got.status(3) == PGRES_TUPLES_OK && got.status(4) == PGRES_COMMAND_OK;
            if (!done[std::size_t(i)]) {
                settle(conn, there);
                return;
            }
            buildPartFrom(got.results[3], state, tagMode, outcomes[std::size_t(i)]);
            PgResults().results.swap(got.results); // its rows are in the shapes now
        });
    }
    PgResults &mine = parts[0];
    const bool mineRan =
        runPipelined(pg, {{partSql(0), 1}}, mine, noted) && mine.status(0) == PGRES_TUPLES_OK;
    if (mineRan)
        buildPartFrom(mine.results[0], state, tagMode, outcomes[0]);
    // The snapshot lasts while its transaction does: it ends after the
    // others have taken it.
    for (std::thread &t : threads)
        t.join();
    for (const std::unique_ptr<Noted> &there : notedThere)
        there->handOver();
    r.settle.start();
    // The server's connections are few: the ones opened are given back, as
    // the parts will not run again with these parameters.
    if (r.refused)
        r.finishConnections();
    PgResults ended;
    runPipelined(pg, {{mineRan ? QByteArrayLiteral("COMMIT") : QByteArrayLiteral("ROLLBACK")}},
                 ended, noted);
    done[0] = mineRan && ended.status(0) == PGRES_COMMAND_OK;
    settleMain(pg, noted);
    for (int i = 0; i < kServerParts; ++i)
        if (!done[std::size_t(i)])
            return false;
    return addParts(outcomes, shapes);
}

// ---- the file database in parts ----------------------------------------------

namespace {

// A view's rows are read in parts by ranges of ids (each geometry's rows in
// one part), on the main connection and at the same time on the window's
// second connection, each taking the next part not yet taken. Already a
// view of a thousand geometries is read faster so; below that the view is
// read as one statement.
constexpr std::size_t kFileSplitFrom = 1000;
// Where the view's ids are most of the table's ids between its lowest and
// highest, the parts are that many ranges of the table, each walked with
// the statement's own filters deciding; otherwise two, each looked up
// through the extent index (the index walked once for each).
constexpr int kDenseParts = 16;

// The second connection, opened again for each open of the main one (a file
// put in the main file's place meanwhile is read by neither).
sqlite3 *fileReader(Readers::Private &r, const Connection &c, Noted &noted)
{
    const QString file = c.params().mainFile;
    if (r.file && r.fileName == file && r.fileOpen == c.openGeneration())
        return r.file;
    r.closeFile();
    r.fileName = file;
    r.fileOpen = c.openGeneration();
    sqlite3 *db = nullptr;
    const QByteArray name = QFile::encodeName(file);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        r.fileRefused = true;
        return nullptr;
    }
    // The main connection's page cache: the view's pages stay in memory
    // between redraws.
    noted("PRAGMA cache_size = -65536");
    sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // Where it would wait for a writer, the main connection reads its parts.
    sqlite3_busy_timeout(db, 0);
    r.file = db;
    return db;
}

// A statement of the view's ids, stepped row by row.
class IdRows
{
public:
    IdRows(sqlite3 *db, const QByteArray &text, Noted &noted)
    {
        noted(text);
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~IdRows() { sqlite3_finalize(m_stmt); }
    IdRows(const IdRows &) = delete;
    IdRows &operator=(const IdRows &) = delete;
    // The next row's id into ids; false at the end or on a failure (failed()).
    bool step(std::vector<qint64> &ids)
    {
        if (!m_stmt || m_rc != SQLITE_ROW)
            return false;
        m_rc = sqlite3_step(m_stmt);
        if (m_rc != SQLITE_ROW)
            return false;
        ids.push_back(sqlite3_column_int64(m_stmt, 0));
        return true;
    }
    bool failed() const { return !m_stmt || (m_rc != SQLITE_ROW && m_rc != SQLITE_DONE); }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ROW;
};

// The ids of the view, from the extent index's sub-query (or a half of it).
bool viewIds(sqlite3 *db, const QByteArray &inner, std::vector<qint64> &ids, Noted &noted)
{
    IdRows rows(db, inner, noted);
    while (rows.step(ids)) {
    }
    return !rows.failed();
}

// The extent index's sub-query in two halves by the boxes' left edge, each
// box in one of them: the index is searched on both connections at once.
// Empty where the sub-query is not of the form fetchStatement makes.
std::array<QByteArray, 2> halvesOf(const QString &inner)
{
    static const QRegularExpression edges(
        QStringLiteral(" WHERE minx <= (\\S+) AND miny <= \\S+ AND maxx >= (\\S+) AND "));
    const QRegularExpressionMatch m = edges.match(inner);
    bool right = false, left = false;
    const double x2 = m.hasMatch() ? m.captured(1).toDouble(&right) : 0;
    const double x1 = m.hasMatch() ? m.captured(2).toDouble(&left) : 0;
    if (!right || !left || !std::isfinite(x1) || !std::isfinite(x2) || x1 > x2)
        return {};
    const QString middle = QString::number(x1 + (x2 - x1) / 2, 'g', 17);
    return {(inner + QStringLiteral(" AND minx < ") + middle).toUtf8(),
            (inner + QStringLiteral(" AND minx >= ") + middle).toUtf8()};
}

// A read transaction of a connection beside the program's own (the main
// connection holds none when this begins). On the main connection it keeps
// the file in one state while the parts are read, as no writer can commit
// while it lasts; the second connection's, begun meanwhile, reads the same.
class ReadLock
{
public:
    ReadLock(sqlite3 *db, Noted &noted) : m_db(db), m_noted(noted)
    {
        if (!sqlite3_get_autocommit(db))
            return;
        noted("BEGIN");
        m_on = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadLock()
    {
        if (m_on && !sqlite3_get_autocommit(m_db)) {
            m_noted("COMMIT");
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    ReadLock(const ReadLock &) = delete;
    ReadLock &operator=(const ReadLock &) = delete;
    bool on() const { return m_on; }

private:
    sqlite3 *m_db;
    Noted &m_noted;
    bool m_on = false;
};

struct FilePart
{
    QString sql;
    // A range of the table walked: its geometries' statement (geometryStatement,
    // empty where there is none) and its last id.
    QByteArray geometries;
    qint64 hi = 0;
    PartOutcome outcome;
    bool left = false; // the second connection could not read it
};

// The statement of the ids lo to hi of the view: the table walked from lo to
// hi, or the extent index's sub-query kept and narrowed to them.
QString partSql(const QString &sql, int from, int close, qint64 lo, qint64 hi, bool walk)
{
    const QString range = QString::number(lo) + QStringLiteral(" AND ") + QString::number(hi);
    if (walk)
        return sql.left(from) + QStringLiteral("ShapeID BETWEEN ") + range + sql.mid(close + 1);
    return sql.left(close) + QStringLiteral(" AND id BETWEEN ") + range + sql.mid(close);
}

std::vector<std::unique_ptr<FilePart>> fileParts(const QString &sql, int from, int close,
                                                 std::vector<qint64> &ids)
{
    std::vector<std::unique_ptr<FilePart>> parts;
    auto add = [&](qint64 lo, qint64 hi, bool walk) {
        parts.push_back(std::make_unique<FilePart>());
        FilePart &part = *parts.back();
        part.sql = partSql(sql, from, close, lo, hi, walk);
        if (walk) {
            part.geometries = MapRenderer::geometryStatement(part.sql).toUtf8();
            part.hi = hi;
        }
    };
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const qint64 lo = *low, hi = *high;
    if (hi - lo < qint64(2 * ids.size())) {
        // Ranges of equal width; one without a geometry of the view is left out.
        const qint64 width = (hi - lo) / kDenseParts + 1;
        std::array<bool, kDenseParts> used{};
        for (qint64 id : ids)
            used[std::size_t((id - lo) / width)] = true;
        for (int i = 0; i < kDenseParts; ++i)
            if (used[std::size_t(i)])
                add(lo + i * width, std::min(hi, lo + (i + 1) * width - 1), true);
        return parts;
    }
    const auto middle = ids.begin() + std::ptrdiff_t(ids.size() / 2);
    std::nth_element(ids.begin(), middle, ids.end());
    add(lo, *std::max_element(ids.begin(), middle), false);
    add(*middle, hi, false);
    return parts;
}

// A walked range's rows from its geometries, in the order of their ids, and
// its vertex rows read in step (MapRenderer::geometryStatement): each vertex
// row is paired with the geometry of its id; the rows of geometries that the
// filters leave out are stepped over, or sought past where they are many.
// The rows of the joined statement, without a lookup in the vertices' index
// for each geometry.
class WalkedRows final : public MapRenderer::FetchRows
{
public:
    // geometries stands on its first row; vertices is the prepared walk.
    WalkedRows(sqlite3_stmt *geometries, sqlite3_stmt *vertices, qint64 hi, Noted &noted)
        : m_g(geometries), m_v(vertices), m_hi(hi), m_id(sqlite3_column_int64(geometries, 0)),
          m_noted(noted)
    {
    }
    bool next() override
    {
        if (m_done)
            return false;
        const bool first = !std::exchange(m_started, true);
        if (!(first ? seek() : stepVertex()))
            return false;
        int passed = 0;
        for (;;) {
            // A vertex row of another type than an integer id (a fraction)
            // belongs to no geometry.
            if (sqlite3_column_type(m_v, 0) == SQLITE_INTEGER) {
                const qint64 id = sqlite3_column_int64(m_v, 0);
                while (m_id < id)
                    if (!stepGeometry())
                        return false;
                if (m_id == id)
                    return true;
                // A row of a geometry the filters left out: beyond a few
                // of them a seek to the current geometry costs less.
                if (++passed > kRowsBeforeSeek) {
                    passed = 0;
                    if (!seek())
                        return false;
                    continue;
                }
            }
            if (!stepVertex())
                return false;
        }
    }
    bool number(int column, double &value) override
    {
        return column < MapRenderer::kFetchVertexColumn
                   ? columnNumber(m_g, column, value)
                   : columnNumber(m_v, column - MapRenderer::kFetchVertexColumn + 1, value);
    }
    void text(int column, QString &value) override
    {
        if (column < MapRenderer::kFetchVertexColumn)
            columnText(m_g, column, value);
        else
            columnText(m_v, column - MapRenderer::kFetchVertexColumn + 1, value);
    }

private:
    static constexpr int kRowsBeforeSeek = 8;
    bool stepGeometry()
    {
        const int rc = sqlite3_step(m_g);
        if (rc == SQLITE_ROW) {
            m_id = sqlite3_column_int64(m_g, 0);
            return true;
        }
        return finished(rc);
    }
    bool stepVertex()
    {
        const int rc = sqlite3_step(m_v);
        return rc == SQLITE_ROW || finished(rc);
    }
    // The vertex rows from the current geometry's id on.
    bool seek()
    {
        sqlite3_reset(m_v);
        if (sqlite3_bind_int64(m_v, 1, m_id) != SQLITE_OK ||
            sqlite3_bind_int64(m_v, 2, m_hi) != SQLITE_OK)
            throw Unavailable{};
        m_noted(MapRenderer::kVertexWalk);
        return stepVertex();
    }
    bool finished(int rc)
    {
        m_done = true;
        if (rc != SQLITE_DONE)
            throw Unavailable{};
        return false;
    }
    sqlite3_stmt *m_g, *m_v;
    qint64 m_hi;
    qint64 m_id;
    Noted &m_noted;
    bool m_started = false, m_done = false;
};

// Reads a walked range as two walks at once on db (either connection);
// false, with nothing read, where they cannot be had there.
bool readWalked(sqlite3 *db, FilePart &part, const MapRenderer::RenderState &state, bool tagMode,
                Noted &noted)
{
    if (part.geometries.isEmpty())
        return false;
    struct Statement
    {
        sqlite3_stmt *p = nullptr;
        ~Statement() { sqlite3_finalize(p); }
    } geometries, vertices;
    if (sqlite3_prepare_v2(db, part.geometries.constData(), int(part.geometries.size()),
                           &geometries.p, nullptr) != SQLITE_OK ||
        sqlite3_column_count(geometries.p) != MapRenderer::kFetchVertexColumn ||
        sqlite3_prepare_v2(db, MapRenderer::kVertexWalk, -1, &vertices.p, nullptr) != SQLITE_OK)
        return false;
    noted(part.geometries);
    const int first = sqlite3_step(geometries.p);
    if (first == SQLITE_DONE) {
        part.outcome.read = true;
        return true;
    }
    if (first != SQLITE_ROW)
        return false;
    WalkedRows rows(geometries.p, vertices.p, part.hi, noted);
    buildPart(rows, state, tagMode, part.outcome);
    return true;
}

// Reads one part on a connection of its own (not the driver's); false where
// it could not be read there.
bool readPart(sqlite3 *db, FilePart &part, int columns, const MapRenderer::RenderState &state,
              bool tagMode, Noted &noted)
{
    if (readWalked(db, part, state, tagMode, noted))
        return true;
    const QByteArray text = part.sql.toUtf8();
    noted(text);
    sqlite3_stmt *stmt = nullptr;
    const bool prepared =
        sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK &&
        sqlite3_column_count(stmt) == columns;
    const int first = prepared ? sqlite3_step(stmt) : SQLITE_ERROR;
    if (first == SQLITE_ROW) {
        SqliteRows rows(nullptr, stmt);
        buildPart(rows, state, tagMode, part.outcome);
    } else if (first == SQLITE_DONE) {
        part.outcome.read = true;
    }
    sqlite3_finalize(stmt);
    return first == SQLITE_ROW || first == SQLITE_DONE;
}

} // namespace

static bool fetchFileParts(Connection &c, Readers::Private &r, const QString &sql,
                           const MapRenderer::RenderState &state, bool tagMode,
                           clsShapes &shapes)
{
    // Another connection would not see the main one's own writes.
    if (r.fileRefused || c.transactionDepth() != 0 || c.params().mainFile.isEmpty())
        return false;
    // The statement's sub-query of the extent index: "... IN (SELECT id
    // FROM [index] WHERE <box>) ...", as fetchStatement makes it.
    static const QString opening = QStringLiteral("ShapeID IN (SELECT id FROM [");
    const int from = sql.indexOf(opening);
    const int close = from < 0 ? -1 : sql.indexOf(QLatin1Char(')'), from);
    if (from < 0 || close < 0 || sql.indexOf(opening, close) >= 0)
        return false;
    const int innerFrom = from + opening.size() - int(qstrlen("SELECT id FROM ["));
    sqlite3 *main = SqliteBulk::handleOf(c);
    Noted noted(c);
    sqlite3 *db = main ? fileReader(r, c, noted) : nullptr;
    if (!db)
        return false;
    const ReadLock lock(main, noted);
    if (!lock.on())
        return false;
    const QString inner = sql.mid(innerFrom, close - innerFrom);
    const std::array<QByteArray, 2> halves = halvesOf(inner);
    const bool halved = !halves[0].isEmpty();
    std::vector<qint64> ids, secondIds;
    // The first row read holds the file in its state for the second
    // connection's transaction, begun after it.
    IdRows mine(main, halved ? halves[0] : inner.toUtf8(), noted);
    mine.step(ids);
    if (mine.failed())
        return false;
    std::vector<std::unique_ptr<FilePart>> parts;
    const int columns = 13 + (tagMode ? 7 : 0);

    std::atomic<std::size_t> next{0};
    // A part the main connection cannot read this way: the whole view is
    // then read as one statement.
    std::atomic<bool> unavailable{false};
    auto take = [&]() -> FilePart * {
        const std::size_t i = next++;
        return i < parts.size() && !unavailable ? parts[i].get() : nullptr;
    };
    // The second connection searches the other half of the index, then
    // reads parts once the main connection has made them (none where the
    // view is too small to be read in parts).
    std::promise<bool> secondHalf;
    std::future<bool> secondHalfRead = secondHalf.get_future();
    std::promise<void> partsMade;
    std::shared_future<void> partsReady = partsMade.get_future().share();
    Noted there(c, true);
    std::thread second([&] {
        const ReadLock reading(db, there);
        secondHalf.set_value(halved && reading.on() &&
                             viewIds(db, halves[1], secondIds, there));
        partsReady.wait();
        while (FilePart *part = reading.on() ? take() : nullptr) {
            if (!readPart(db, *part, columns, state, tagMode, there)) {
                part->left = true;
                return;
            }
        }
    });
    // Whatever way this ends, the second connection is let go on and waited for.
    struct Join
    {
        std::thread &t;
        std::promise<void> &made;
        Noted &there;
        bool told = false;
        void tell()
        {
            if (!std::exchange(told, true))
                made.set_value();
        }
        ~Join()
        {
            tell();
            if (t.joinable())
                t.join();
            // What the second connection ran before the fetch gave up.
            try {
                there.handOver();
            } catch (...) {
            }
        }
    } join{second, partsMade, there};
    while (mine.step(ids)) {
    }
    if (mine.failed())
        return false;
    if (!secondHalfRead.get()) {
        secondIds.clear();
        if (halved && !viewIds(main, halves[1], secondIds, noted))
            return false;
    }
    ids.insert(ids.end(), secondIds.begin(), secondIds.end());
    if (ids.size() < kFileSplitFrom)
        return false;
    parts = fileParts(sql, from, close, ids);
    join.tell();
    auto readHere = [&](FilePart &part) {
        if (readWalked(main, part, state, tagMode, noted))
            return;
        QSqlQuery q;
        try {
            q = c.run(part.sql, {}, true, true);
        } catch (const SedimoError &) {
            unavailable = true;
            return;
        }
        sqlite3_stmt *stmt = statementOf(q);
        if (!stmt || sqlite3_column_count(stmt) != columns) {
            unavailable = true;
            return;
        }
        SqliteRows rows(&q, stmt);
        buildPart(rows, state, tagMode, part.outcome);
    };
    while (FilePart *part = take())
        readHere(*part);
    second.join();
    there.handOver();
    for (const std::unique_ptr<FilePart> &part : parts)
        if (part->left && !unavailable)
            readHere(*part);
    if (unavailable)
        return false;
    std::vector<PartOutcome> outcomes;
    for (const std::unique_ptr<FilePart> &part : parts)
        outcomes.push_back(std::move(part->outcome));
    return addParts(outcomes, shapes);
}

Recordset resultReadToEnd(bool tagMode)
{
    Recordset rs = Recordset::disconnected();
    const std::pair<const char *, QMetaType::Type> columns[] = {
        {"ShapeID", QMetaType::Int},
        {"ShapeArt", QMetaType::Int},
        {"ShapeTyp", QMetaType::Int},
        {"ShapeFndStID", QMetaType::Int},
        {"ShapeBezID", QMetaType::Int},
        {"ParentID", QMetaType::Int},
        {"ShapeBezeichnung", QMetaType::QString},
        {"Area", QMetaType::Double},
        {"CentroidX", QMetaType::Double},
        {"CentroidY", QMetaType::Double},
        {"ShapeKoordNumber", QMetaType::Int},
        {"ShapeKoordX", QMetaType::Double},
        {"ShapeKoordY", QMetaType::Double}};
    for (const auto &[name, type] : columns)
        rs.appendField(QString::fromLatin1(name), type);
    if (tagMode)
        for (const char *name :
             {"foreColor", "backColor", "lineType", "solid", "hatch", "width", "LOrder"})
            rs.appendField(QString::fromLatin1(name), QMetaType::Int);
    rs.open();
    return rs;
}

bool fetchShapes(Connection &c, const QString &sql, const MapRenderer::RenderState &state,
                 bool tagMode, clsShapes &shapes, Readers *readers)
{
    if (sql.isEmpty() || !c.isOpen())
        return false;
    if (c.kind() == 0)
        return (readers && !tagMode && fetchFileParts(c, *readers->d, sql, state, tagMode, shapes)) ||
               fetchFile(c, sql, state, tagMode, shapes);
    if (c.kind() != 2)
        return false;
    PGconn *pg = pgConnectionOf(c);
    if (!idle(c, pg))
        return false;
    // Group mode reads the attribute rows the window has just written: on
    // the main connection alone.
    if (readers && !tagMode &&
        plainName(c.params().schema.isEmpty() ? QStringLiteral("public") : c.params().schema) &&
        fetchParts(c, pg, *readers->d, sql, state, tagMode, shapes))
        return true;
    return idle(c, pg) && fetchServer(c, pg, sql, state, tagMode, shapes);
}

void setServerSplitFrom(qint64 bytes)
{
    serverSplitFrom = bytes;
}

} // namespace MapFetch
