#include "TestDb.h"

#include "OutsideChecker.h"

#include "core/IniFile.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/db/Module1_dbconnect.h"
#include "core/SedimoError.h"
#include "core/db/Schema.h"
#include "core/db/Schema_bootstrap.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

namespace {

// An empty file is a valid empty SQLite database; the connection refuses to
// create missing files itself.
bool createEmptyFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// The schema of the test copies of the server's template database.
const QString kTemplateSchema = QStringLiteral("t_template");

// What the full schema is made of: every table's server DDL and the starting
// rows. A server that outlives a build (a developer's own test server) thus
// never hands a test the template of an older definition.
QString definitionFingerprint()
{
    QByteArray all;
    for (const Schema::Table &t : Schema::tables()) {
        for (const QString &sql : Schema::postgresDdl(t))
            all += sql.toUtf8() + '\n';
    }
    for (const Schema::BootstrapRow &r : Schema::bootstrapRows()) {
        all += r.table.toUtf8() + '\t' + r.columns.join(u',').toUtf8();
        for (const QVariant &v : r.values)
            all += '\t' + (v.isNull() ? QByteArray("<null>") : v.toString().toUtf8());
        all += '\t' + QByteArray::number(r.keyColumns) + '\n';
    }
    // The notes for putting a copy back (addPutBackNotes), in their first form.
    all += "put-back notes 1\n";
    return QString::fromLatin1(
        QCryptographicHash::hash(all, QCryptographicHash::Sha256).toHex().left(16));
}

// The clause that gives a new database the locale of the one the connection
// is on (the test database sorts German text; so must its copies).
QString localeClauseOf(Connection &c)
{
    QSqlQuery q = c.run(QStringLiteral("SELECT pg_encoding_to_char(encoding), datcollate, datctype, "
                                       "datlocprovider, daticulocale FROM pg_database "
                                       "WHERE datname = current_database()"),
                        {}, true, true);
    if (!q.next())
        throw SedimoError(0, QStringLiteral("the test database is not in pg_database"),
                          QStringLiteral("TestDb"));
    const auto lit = [](const QVariant &v) -> QString {
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''"))
               + QLatin1Char('\'');
    };
    QString clause = QStringLiteral(" TEMPLATE template0 ENCODING ") + lit(q.value(0))
                     + QStringLiteral(" LC_COLLATE ") + lit(q.value(1))
                     + QStringLiteral(" LC_CTYPE ") + lit(q.value(2));
    if (q.value(3).toString() == QLatin1String("i"))
        clause += QStringLiteral(" LOCALE_PROVIDER icu ICU_LOCALE ") + lit(q.value(4));
    return clause;
}

// The server's time in whole seconds since 1970.
qint64 serverSeconds(Connection &admin)
{
    return admin.queryColumn(QStringLiteral("SELECT floor(extract(epoch FROM now()))::bigint"))
        .value(0)
        .toLongLong();
}

// When a template was last taken, from its comment ("used <seconds>"); -1 when it has none.
qint64 templateLastUse(Connection &admin, const QString &name)
{
    const QString comment =
        admin
            .queryColumn(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM "
                                        "pg_database WHERE datname = ?"),
                         {name})
            .value(0);
    bool ok = false;
    const qint64 seconds = comment.startsWith(QLatin1String("used "))
                               ? comment.mid(5).toLongLong(&ok)
                               : 0;
    return ok ? seconds : -1;
}

} // namespace

void markServerTemplateUsed(Connection &admin, const QString &name, qint64 secondsAgo)
{
    // The name is ours (a fixed prefix and hexadecimal digits), the comment a number.
    admin.executeRaw(QStringLiteral("COMMENT ON DATABASE ") + name + QStringLiteral(" IS 'used ")
                     + QString::number(serverSeconds(admin) - secondsAgo) + QLatin1Char('\''));
}

QStringList dropUnusedServerTemplates(Connection &admin, const QString &keep)
{
    constexpr qint64 aDay = 24 * 60 * 60;
    const qint64 now = serverSeconds(admin);
    const QStringList others = admin.queryColumn(
        QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'sedimo\\_tpl\\_%' "
                       "AND datname <> ? AND datname NOT LIKE '%\\_b'"),
        {keep});
    QStringList dropped;
    for (const QString &old : others) {
        const qint64 used = templateLastUse(admin, old);
        if (used < 0) {
            // Made before templates were stamped: its day starts now.
            markServerTemplateUsed(admin, old);
            continue;
        }
        if (now - used < aDay)
            continue;
        admin.executeRaw(QStringLiteral("ALTER DATABASE ") + old
                         + QStringLiteral(" WITH IS_TEMPLATE false"));
        admin.executeRaw(QStringLiteral("DROP DATABASE IF EXISTS ") + old
                         + QStringLiteral(" WITH (FORCE)"));
        dropped.append(old);
    }
    return dropped;
}

namespace {

// Double quotes around a catalogue name (our own tables' names: letters, digits, '_').
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The schema of a template copy's notes for putting it back (see ReusedServerDatabase).
const QString kPutBackSchema = QStringLiteral("sedimo_reset");

// Adds to the template what putting a copy back needs: a copy of each table with starting
// rows, and the notes of every command that made, changed or dropped an object (an event
// trigger each), empty.
void addPutBackNotes(Connection &c)
{
    const QString &n = kPutBackSchema;
    c.executeRaw(QStringLiteral("CREATE SCHEMA ") + n);
    const QStringList withRows = c.queryColumn(
        QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace s ON s.oid = "
                       "c.relnamespace WHERE s.nspname = ? AND c.relkind = 'r' AND "
                       "pg_relation_size(c.oid) > 0 ORDER BY c.relname"),
        {kTemplateSchema});
    for (const QString &t : withRows)
        c.executeRaw(QStringLiteral("CREATE TABLE ") + n + QLatin1Char('.') + quoted(t)
                     + QStringLiteral(" AS SELECT * FROM ") + kTemplateSchema + QLatin1Char('.')
                     + quoted(t));
    c.executeRaw(QStringLiteral("CREATE TABLE ") + n + QStringLiteral(".ddl (tag text)"));
    // As their owner: a role a test made may change the schema too.
    const QString function = QStringLiteral(
        "CREATE FUNCTION %1.%2() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = pg_catalog AS $f$ BEGIN INSERT INTO %1.ddl SELECT %3 FROM %4; "
        "END $f$");
    // Objects of a session's own (temporary views and tables) end with it.
    c.executeRaw(function.arg(
        n, QStringLiteral("made"), QStringLiteral("command_tag"),
        QStringLiteral("pg_event_trigger_ddl_commands() WHERE coalesce(schema_name, '') NOT "
                       "LIKE 'pg\\_temp%'")));
    c.executeRaw(function.arg(n, QStringLiteral("dropped"), QStringLiteral("object_type"),
                              QStringLiteral("pg_event_trigger_dropped_objects() WHERE "
                                             "NOT is_temporary")));
    c.executeRaw(QStringLiteral("CREATE EVENT TRIGGER sedimo_reset_made ON ddl_command_end "
                                "EXECUTE FUNCTION %1.made()")
                     .arg(n));
    c.executeRaw(QStringLiteral("CREATE EVENT TRIGGER sedimo_reset_dropped ON sql_drop "
                                "EXECUTE FUNCTION %1.dropped()")
                     .arg(n));
    c.executeRaw(QStringLiteral("TRUNCATE ") + n + QStringLiteral(".ddl"));
}

// The server's template database of the full schema, made once per server and
// definition: the first test process that needs it builds it under an
// advisory lock while the others wait, and every test then gets a copy of it
// (CREATE DATABASE ... TEMPLATE), which costs a file copy instead of building
// some three hundred tables with their indexes.
QString serverTemplate(const ConnectionParams &shared)
{
    static QString ready;
    if (!ready.isEmpty())
        return ready;
    const QString name = QStringLiteral("sedimo_tpl_") + definitionFingerprint();
    Connection admin(shared);
    admin.open();
    // Any number that the test databases' users agree on.
    admin.queryColumn(QStringLiteral("SELECT pg_advisory_lock(7035517)"));
    try {
        if (admin.queryColumn(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ?"),
                              {name})
                .isEmpty()) {
            // A process ended while building leaves its half-built copy.
            const QString building = name + QStringLiteral("_b");
            admin.executeRaw(QStringLiteral("DROP DATABASE IF EXISTS ") + building
                             + QStringLiteral(" WITH (FORCE)"));
            admin.executeRaw(QStringLiteral("CREATE DATABASE ") + building + localeClauseOf(admin));
            ConnectionParams p = shared;
            p.database = building;
            {
                Connection c(p);
                c.open();
                c.executeRaw(QStringLiteral("CREATE SCHEMA ") + kTemplateSchema);
            }
            p.schema = kTemplateSchema;
            {
                Connection c(p);
                c.open();
                for (const QString &sql : Schema::serverCollationDdl())
                    c.executeRaw(sql);
                Schema::createServerSchema(c);
                addPutBackNotes(c);
            }
            admin.executeRaw(QStringLiteral("ALTER DATABASE ") + building
                             + QStringLiteral(" RENAME TO ") + name);
            // Nobody may connect to it: a session on a template stops every copy.
            admin.executeRaw(QStringLiteral("ALTER DATABASE ") + name
                             + QStringLiteral(" WITH IS_TEMPLATE true ALLOW_CONNECTIONS false"));
            dropUnusedServerTemplates(admin, name);
        }
        markServerTemplateUsed(admin, name);
    } catch (...) {
        admin.queryColumn(QStringLiteral("SELECT pg_advisory_unlock(7035517)"));
        throw;
    }
    admin.queryColumn(QStringLiteral("SELECT pg_advisory_unlock(7035517)"));
    ready = name;
    return ready;
}

// The file database pair of the full schema, built once per process; each
// test gets a copy.
QString fileTemplateFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            throw SedimoError(0, QStringLiteral("no folder for the template files"),
                              QStringLiteral("TestDb"));
        Schema::createFileDatabase(made->filePath(QStringLiteral("Kelvasa.mdb")),
                                   made->filePath(QStringLiteral("KelvasaStamm.mdb")));
        dir = std::move(made);
    }
    return dir->path();
}

// The one environment of its kind in the test process, made at its first use; GoogleTest
// owns it and tears it down after the last case.
template <class Environment>
Environment &processEnvironment()
{
    static Environment *one = [] {
        auto *made = new Environment;
        ::testing::AddGlobalTestEnvironment(made);
        return made;
    }();
    return *one;
}

// PostgreSQL: the session of the case before, idle, handed to the next case on the same
// database (Connection::adoptSession) instead of a new one. A new session costs a server
// process and the server's catalogue reads for each table a case touches: most of a server
// case's fixed time.
struct KeptSession
{
    QString qtName;
    QString database;
    int serverPid = 0;

    void end()
    {
        Connection::endDetachedSession(qtName);
        qtName.clear();
        database.clear();
        serverPid = 0;
    }
};

KeptSession &keptSession()
{
    static KeptSession one;
    return one;
}

// PostgreSQL: the server session that makes and drops the cases' own schemas and the
// process's copies of the template, one for the process (a session of its own each time
// would cost a server process twice a case or a copy). A case may end it (a test of a lost
// connection ends sessions): the statement then runs once more on a new one.
class SchemaAdmin : public ::testing::Environment
{
public:
    // GoogleTest owns it and closes the session after the last case.
    static SchemaAdmin &instance() { return processEnvironment<SchemaAdmin>(); }

    void run(const ConnectionParams &address, const QString &sql)
    {
        ConnectionParams p = address;
        p.schema.clear();
        const bool same = m_conn && m_conn->params().host == p.host
                          && m_conn->params().port == p.port
                          && m_conn->params().database == p.database
                          && m_conn->params().user == p.user;
        if (same && m_conn->isOpen()) {
            try {
                m_conn->executeRaw(sql);
                return;
            } catch (const SedimoError &) {
                // Once more on a new session, below; a second failure is the case's.
            }
        }
        m_conn = std::make_unique<Connection>(p);
        m_conn->open();
        m_conn->executeRaw(sql);
        // After the last case (another environment's tear-down drops its copy) the session
        // is not kept.
        if (m_tornDown)
            TearDown();
    }

    void TearDown() override
    {
        m_tornDown = true;
        if (m_conn)
            m_conn->close();
        m_conn.reset();
    }

private:
    std::unique_ptr<Connection> m_conn;
    bool m_tornDown = false;
};

// PostgreSQL, full schema: one copy of the template per test process, used by case after
// case. Copying the template, the sessions that copy and drop it and a new database's first
// catalogue reads made most of a server case's time; putting back what a case changed costs a
// few statements. Between two cases the copy goes back to the template's state: a table that
// was empty and whose file holds a page now is emptied, a table with starting rows whose rows
// (with their places) differ gets them back from a copy taken at the start, a sequence its
// value. A case whose only schema changes made, replaced or dropped triggers and functions
// (most refuse a write that way) gets those of its own dropped, when the template's are as
// the copy had them. A case that changed anything else - the schema otherwise (an event
// trigger notes every command that made, changed or dropped an object), large objects, a
// prepared transaction - gets the copy dropped, and the next case a new one.
class ReusedServerDatabase : public ::testing::Environment
{
public:
    // GoogleTest owns it and drops the copy after the last case.
    static ReusedServerDatabase &instance() { return processEnvironment<ReusedServerDatabase>(); }

    // The database the next case runs in: the copy put back, or a new copy of the template.
    // Whether it is a new copy goes to reused.
    QString take(const ConnectionParams &shared, bool &reused)
    {
        reused = false;
        if (m_reset && m_dirty) {
            try {
                reused = putBack();
            } catch (const SedimoError &) {
                reused = false;
            }
            if (!reused)
                drop();
        }
        if (!m_reset)
            copyTemplate(shared);
        m_dirty = true;
        return m_name;
    }

    void TearDown() override { drop(); }

    void drop()
    {
        keptSession().end();
        if (!m_reset)
            return;
        m_reset->close();
        m_reset.reset();
        try {
            // Sessions a test left open on it (second connections) end with it.
            SchemaAdmin::instance().run(m_shared, QStringLiteral("DROP DATABASE IF EXISTS ") + m_name
                                                      + QStringLiteral(" WITH (FORCE)"));
        } catch (const SedimoError &e) {
            ADD_FAILURE() << "cannot drop the test database: " << e.description().toStdString();
        }
        m_name.clear();
    }

private:
    // The schema of this copy's notes and its copies of the starting rows.
    static QString notes() { return kPutBackSchema; }

    void copyTemplate(const ConnectionParams &shared)
    {
        m_shared = shared;
        m_shared.schema.clear();
        const QString tpl = serverTemplate(m_shared);
        m_name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20).toLower();
        SchemaAdmin::instance().run(m_shared, QStringLiteral("CREATE DATABASE ") + m_name
                                                  + QStringLiteral(" TEMPLATE ") + tpl
                                                  + QStringLiteral(" STRATEGY FILE_COPY"));
        ConnectionParams p = m_shared;
        p.database = m_name;
        auto reset = std::make_unique<Connection>(p);
        reset->open();
        // The template holds the notes and the copies of the starting rows.
        m_withRows = reset->queryColumn(
            QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace s ON s.oid = "
                           "c.relnamespace WHERE s.nspname = ? AND c.relkind = 'r' AND c.relname "
                           "<> 'ddl' ORDER BY c.relname"),
            {kPutBackSchema});
        m_reset = std::move(reset);
        // Every copy of the process is of the same template: its triggers and functions are
        // read at the first (a new session reads those catalogues slowly).
        QString sql = QStringLiteral("SELECT 's', quote_ident(schemaname) || '.' || "
                                     "quote_ident(sequencename), start_value::text FROM "
                                     "pg_sequences");
        if (!m_routinesRead)
            sql += QStringLiteral(" UNION ALL ") + routinesSql();
        QSqlQuery starts = m_reset->run(sql, {}, true, true);
        m_routinesRead = true;
        while (starts.next()) {
            if (starts.value(0).toString() == QLatin1String("s"))
                m_sequenceStart.insert(starts.value(1).toString(), starts.value(2).toString());
            else
                m_routines.insert(routineKey(starts), starts.value(2).toString());
        }
        const State start = state(m_withRows);
        m_rowsHash = start.rows;
        m_refilledRowsHash.clear();
        m_sequences = start.sequences;
        m_dirty = false;
    }

    // The triggers (but those of temporary tables) and functions and procedures (outside
    // the system's and the sessions' own schemas) of the copy, one row each: the kind ('t' a
    // trigger, 'f' a function or procedure), what drops it ("<trigger> ON <table>", the
    // routine with its argument types, quoted as needed) and a digest of its definition.
    static QString routinesSql()
    {
        return QStringLiteral(
            "SELECT 't', quote_ident(t.tgname) || ' ON ' || t.tgrelid::regclass::text, "
            "md5(pg_get_triggerdef(t.oid)) FROM pg_trigger t JOIN pg_class c ON c.oid = "
            "t.tgrelid WHERE NOT t.tgisinternal AND c.relpersistence <> 't' "
            "UNION ALL SELECT 'f', p.oid::regprocedure::text, md5(pg_get_functiondef(p.oid)) "
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prokind IN "
            "('f', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND "
            "n.nspname NOT LIKE 'pg\\_toast%' AND n.nspname NOT LIKE 'pg\\_temp\\_%'");
    }

    // A row of routinesSql: its kind and what drops it.
    static QString routineKey(const QSqlQuery &q)
    {
        return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    }

    // What a put-back compares: per table with starting rows a digest of its rows with
    // their places (a row updated to the same values moves, and an unordered read would meet
    // it elsewhere), per sequence its last value ("" while none was taken), the other tables
    // whose file is no longer empty, the notes of the schema's changes (command tags and
    // dropped objects' types) and how many other changes a put-back cannot undo. One
    // statement, read in one round trip.
    struct State
    {
        QMap<QString, QString> rows;
        QMap<QString, QString> sequences;
        QStringList written;
        QStringList notes;
        int otherChanges = 0;
    };

    State state(const QStringList &tables)
    {
        QStringList parts;
        for (const QString &t : tables)
            parts << QStringLiteral("SELECT 'h', '%1', md5(coalesce(string_agg(r.ctid::text || "
                                    "r::text, ',' ORDER BY r.ctid), '')) FROM %2.%3 r")
                         .arg(t, kTemplateSchema, quoted(t));
        parts << QStringLiteral(
                     "SELECT 's', quote_ident(schemaname) || '.' || quote_ident(sequencename), "
                     "coalesce(last_value::text, '') FROM pg_sequences WHERE schemaname NOT IN "
                     "('pg_catalog', 'information_schema')")
              << QStringLiteral("SELECT 'w', c.relname::text, '' FROM pg_class c JOIN "
                                "pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname = ? "
                                "AND c.relkind = 'r' AND pg_relation_size(c.oid) > 0");
        parts
            << QStringLiteral("SELECT DISTINCT 'd', coalesce(tag, ''), '' FROM %1.ddl").arg(notes())
            << QStringLiteral(
                   "SELECT 'x', '', ((SELECT count(*) FROM pg_largeobject_metadata) + (SELECT "
                   "count(*) FROM pg_prepared_xacts WHERE database = current_database()) + 2 - "
                   "(SELECT count(*) FROM pg_event_trigger WHERE evtname LIKE "
                   "'sedimo\\_reset\\_%' AND evtenabled <> 'D'))::text");
        State out;
        // With a value bound, the statement stays prepared: planning its many parts anew took
        // longer than running them.
        QSqlQuery q =
            m_reset->run(parts.join(QStringLiteral(" UNION ALL ")), {kTemplateSchema}, true, true);
        while (q.next()) {
            const QString kind = q.value(0).toString();
            const QString name = q.value(1).toString();
            const QString value = q.value(2).toString();
            if (kind == QLatin1String("h"))
                out.rows.insert(name, value);
            else if (kind == QLatin1String("s"))
                out.sequences.insert(name, value);
            else if (kind == QLatin1String("w"))
                out.written << name;
            else if (kind == QLatin1String("d"))
                out.notes << name;
            else
                out.otherChanges = value.toInt();
        }
        return out;
    }

    // The statements that drop the triggers and functions a case made (triggers first: a
    // function may serve one); false when it changed the schema otherwise or changed one of
    // the copy's own. The notes are command tags (CREATE OR REPLACE FUNCTION notes CREATE
    // FUNCTION) and dropped objects' types.
    bool routineDrops(const QStringList &notes, QStringList &drops)
    {
        static const QStringList kOnlyRoutines = {
            QStringLiteral("CREATE TRIGGER"), QStringLiteral("CREATE FUNCTION"),
            QStringLiteral("trigger"), QStringLiteral("function")};
        for (const QString &note : notes) {
            if (!kOnlyRoutines.contains(note))
                return false;
        }
        QMap<QString, QString> now;
        QSqlQuery q = m_reset->run(routinesSql(), {}, true, true);
        while (q.next())
            now.insert(routineKey(q), q.value(2).toString());
        for (auto it = m_routines.cbegin(); it != m_routines.cend(); ++it) {
            if (now.value(it.key()) != it.value())
                return false;
        }
        QStringList functions;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (m_routines.contains(it.key()))
                continue;
            const QString what = it.key().mid(2);
            if (it.key().startsWith(QLatin1Char('t')))
                drops << QStringLiteral("DROP TRIGGER ") + what;
            else
                functions << what;
        }
        if (!functions.isEmpty())
            drops << QStringLiteral("DROP ROUTINE ") + functions.join(QStringLiteral(", "));
        return true;
    }

    // Puts the copy back to the template's state; false when the case changed more than
    // rows, sequences, triggers and functions (or a session would not end), and a new copy
    // must be made.
    bool putBack()
    {
        Connection &c = *m_reset;
        // The case's sessions end first (the server waits for each): none may write after
        // the put-back.
        // The kept session is idle (it was handed over outside a transaction).
        const QStringList ended = c.queryColumn(
            QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE "
                           "datname = current_database() AND pid <> pg_backend_pid() AND pid <> ? "
                           "AND backend_type = 'client backend'"),
            {keptSession().serverPid});
        if (ended.contains(QLatin1String("false")))
            return false;
        const State now = state(m_withRows);
        if (now.otherChanges != 0 || now.sequences.size() != m_sequences.size())
            return false;
        QStringList drops;
        if (!now.notes.isEmpty() && !routineDrops(now.notes, drops))
            return false;
        QStringList emptied;
        for (const QString &t : now.written) {
            if (!m_rowsHash.contains(t))
                emptied << t;
        }
        QStringList refilled;
        for (const QString &t : m_withRows) {
            if (now.rows.value(t) != m_rowsHash.value(t))
                refilled << t;
        }
        // A sequence of which the template took no value goes back to its start each time: a
        // value set for the next call (setval(..., false)) shows no more than none taken.
        QStringList setvals;
        for (auto it = now.sequences.cbegin(); it != now.sequences.cend(); ++it) {
            const QString was = m_sequences.value(it.key());
            if (was.isEmpty())
                setvals << QStringLiteral("setval('%1', %2, false)")
                               .arg(it.key(), m_sequenceStart.value(it.key()));
            else if (it.value() != was)
                setvals << QStringLiteral("setval('%1', %2, true)").arg(it.key(), was);
        }
        // Outside the transaction: a sequence takes its value at once, whatever the transaction.
        if (!setvals.isEmpty())
            c.queryColumn(QStringLiteral("SELECT ") + setvals.join(QStringLiteral(", ")));
        if (emptied.isEmpty() && refilled.isEmpty() && now.notes.isEmpty())
            return true;
        Transaction tx(c);
        for (const QString &sql : drops)
            c.executeRaw(sql);
        QStringList all;
        for (const QString &t : emptied + refilled)
            all << kTemplateSchema + QLatin1Char('.') + quoted(t);
        // The notes, with those the event triggers took of the drops above.
        if (!now.notes.isEmpty())
            all << notes() + QStringLiteral(".ddl");
        if (!all.isEmpty())
            c.executeRaw(QStringLiteral("TRUNCATE ") + all.join(QStringLiteral(", ")));
        for (const QString &t : refilled)
            c.executeRaw(QStringLiteral("INSERT INTO %1.%2 OVERRIDING SYSTEM VALUE SELECT * FROM "
                                        "%3.%2")
                             .arg(kTemplateSchema, quoted(t), notes()));
        tx.commit();
        // Rows put back may stand at other places than the template's, but at the same
        // places each time (the copy's rows in the copy's order into an emptied table): the
        // digest of a table put back is read once. Were a put-back to place them otherwise,
        // the next comparison would find the table changed and put it back once more.
        QStringList unread;
        for (const QString &t : refilled) {
            if (!m_refilledRowsHash.contains(t))
                unread << t;
        }
        if (!unread.isEmpty()) {
            const State after = state(unread);
            for (auto it = after.rows.cbegin(); it != after.rows.cend(); ++it)
                m_refilledRowsHash.insert(it.key(), it.value());
        }
        for (const QString &t : refilled)
            m_rowsHash.insert(t, m_refilledRowsHash.value(t));
        return true;
    }

    std::unique_ptr<Connection> m_reset;
    ConnectionParams m_shared;
    QString m_name;
    QStringList m_withRows;
    QMap<QString, QString> m_rowsHash;
    // Per table with starting rows: the digest of its rows right after a put-back.
    QMap<QString, QString> m_refilledRowsHash;
    QMap<QString, QString> m_sequences;
    QMap<QString, QString> m_sequenceStart;
    // The template's triggers and functions as routinesSql reads them: kind and name, digest.
    QMap<QString, QString> m_routines;
    bool m_routinesRead = false;
    bool m_dirty = false;
};

bool copyOver(const QString &from, const QString &to)
{
    return (!QFile::exists(to) || QFile::remove(to)) && QFile::copy(from, to);
}

} // namespace

bool DbTest::postgresAddress(ConnectionParams &p)
{
    const QString host = qEnvironmentVariable("SEDIMO_TEST_PG_HOST");
    const QString db = qEnvironmentVariable("SEDIMO_TEST_PG_DB");
    if (host.isEmpty() || db.isEmpty())
        return false;
    p.kind = 2;
    p.host = host;
    p.port = qEnvironmentVariableIntValue("SEDIMO_TEST_PG_PORT");
    p.database = db;
    p.user = qEnvironmentVariable("SEDIMO_TEST_PG_USER");
    p.timeoutSeconds = 5;
    return true;
}

std::string DbTest::backendName(const ::testing::TestParamInfo<DbBackend> &info)
{
    return info.param == DbBackend::PostgreSQL ? "PostgreSQL" : "SQLite";
}

void DbTest::SetUp()
{
    m_fixtureClock.start();
    SedimoTest::SetUp();
    if (HasFatalFailure())
        return;
    // The program always has a database folder (its backups and lists go there); on the
    // server too, the case's own, never the working folder that other test processes share.
    Module1::setDbFolder(dataDir() + QLatin1Char('/'));

    if (!isPostgres()) {
        m_params.kind = 0;
        m_params.mainFile = dataPath(QStringLiteral("Kelvasa.mdb"));
        m_params.stammFile = dataPath(QStringLiteral("KelvasaStamm.mdb"));
        ASSERT_TRUE(createEmptyFile(m_params.mainFile));
        ASSERT_TRUE(createEmptyFile(m_params.stammFile));
    } else {
        if (!postgresAddress(m_params)) {
            m_skipped = true;
            if (ciRun())
                FAIL() << "CI=true and no test PostgreSQL server: SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER "
                          "are not set (start it with tools/pg-test-server.sh or run ./test.sh)";
            GTEST_SKIP() << "no test PostgreSQL server (SEDIMO_TEST_PG_HOST not set)";
        }
        const QString own =
            QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20).toLower();
        try {
            if (wantsFullSchema()) {
                // The process's copy of the template, as the template holds it.
                bool reused = false;
                m_params.database = ReusedServerDatabase::instance().take(m_params, reused);
                m_ownDatabase = m_params.database;
                m_schema = kTemplateSchema;
                RecordProperty("server_database", reused ? "put back" : "copied");
            } else {
                // A schema of the test's own, so tests never see each other's tables.
                SchemaAdmin::instance().run(m_params, QStringLiteral("CREATE SCHEMA ") + own);
                m_schema = own;
            }
        } catch (const SedimoError &e) {
            FAIL() << "test PostgreSQL server not usable: " << e.description().toStdString();
        }
        m_params.schema = m_schema;
        Module1::setServerHost(m_params.host);
        // Where Module1::getConnection finds the server: the same database
        // and the test's schema (the password, if any, comes from .pgpass).
        // One write of the file for all five.
        const bool written = IniFile(Module1::settingsFilePath())
                                 .write(QStringLiteral("Postgres"),
                                        {{QStringLiteral("Host"), m_params.host},
                                         {QStringLiteral("Port"), QString::number(m_params.port)},
                                         {QStringLiteral("DBName"), m_params.database},
                                         {QStringLiteral("UserName"), m_params.user},
                                         {QStringLiteral("Schema"), m_schema}});
        ASSERT_TRUE(written) << "cannot write the test's Settings.ini";
    }

    m_conn = std::make_shared<Connection>(m_params);
    try {
        KeptSession &kept = keptSession();
        const bool adopted = isPostgres() && !kept.qtName.isEmpty()
                             && kept.database == m_params.database
                             && m_conn->adoptSession(kept.qtName);
        if (!adopted)
            kept.end();
        kept.qtName.clear();
        kept.database.clear();
        kept.serverPid = 0;
        if (!adopted)
            m_conn->open();
        // A server database of this version holds the text collations
        // that text columns name, whatever made its tables (a copy of the
        // template has them from it).
        if (isPostgres() && !wantsFullSchema()) {
            for (const QString &sql : Schema::serverCollationDdl())
                m_conn->executeRaw(sql);
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot open the test database: " << e.description().toStdString();
    }
    Module1::setDbKind(kind());
    Module1::setDbConnection(m_conn);
    recordFixtureTime("setup_ms");
}

// The database fixture's share of a case, in the shard's report (tools/test-times.py).
void DbTest::recordFixtureTime(const char *key)
{
    RecordProperty(key, QString::number(m_fixtureClock.nsecsElapsed() / 1e6, 'f', 1).toStdString());
}

std::shared_ptr<Connection> DbTest::connPtr() const
{
    const std::shared_ptr<Connection> current = Module1::dbConnection();
    return current ? current : m_conn;
}

void DbTest::TearDown()
{
    m_fixtureClock.start();
    const std::shared_ptr<Connection> current = Module1::dbConnection();
    if (current && current != m_conn)
        current->close();
    Module1::setDbConnection(nullptr);
    if (m_conn) {
        // The case's own idle session serves the next case on the same database: the same
        // copy, or the shared database of the cases with a schema of their own.
        if (isPostgres()) {
            KeptSession &kept = keptSession();
            kept.end();
            kept.qtName = m_conn->detachSession(kept.serverPid);
            if (!kept.qtName.isEmpty())
                kept.database = m_params.database;
        }
        m_conn->close();
        m_conn.reset();
    }
    // Server values a getConnection of the test may have filled.
    Module1::setServerPassword(QString());
    Module1::setServerSchema(QString());
    if (!m_ownDatabase.isEmpty()) {
        // The next case finds the copy put back (its sessions ended then).
        m_ownDatabase.clear();
    } else if (!m_schema.isEmpty()) {
        try {
            SchemaAdmin::instance().run(m_params, QStringLiteral("DROP SCHEMA ") + m_schema
                                                      + QStringLiteral(" CASCADE"));
        } catch (const SedimoError &e) {
            ADD_FAILURE() << "cannot drop the test schema: " << e.description().toStdString();
        }
    }
    Module1::setDbKind(0);
    SedimoTest::TearDown();
    recordFixtureTime("teardown_ms");
}

namespace {

// Whether a fixture statement may have changed what the connection's catalogue answers hold
// (tables, columns, keys): anything but one plain write of rows. Asking the catalogue again
// after every fixture row cost a server case more than its own statements.
bool mayChangeCatalogue(const QString &sql)
{
    const QString text = sql.trimmed();
    if (text.chopped(text.endsWith(QLatin1Char(';')) ? 1 : 0).contains(QLatin1Char(';')))
        return true;
    static const QRegularExpression write(QStringLiteral("^(INSERT|UPDATE|DELETE)\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !write.match(text).hasMatch();
}

} // namespace

void DbTest::execRaw(const QString &sql)
{
    const std::shared_ptr<Connection> c = connPtr();
    ASSERT_TRUE(c) << "no connection";
    try {
        c->executeRaw(sql);
    } catch (const SedimoError &e) {
        FAIL() << "fixture statement failed: " << sql.toStdString() << "\n"
               << e.description().toStdString();
    }
    if (mayChangeCatalogue(sql))
        c->clearCatalogCache();
}

bool DbTest::shellRows(const QString &sql, QStringList &rows)
{
    rows.clear();
    const QString shell =
        outsideChecker(isPostgres() ? QStringLiteral("psql") : QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return false;
    QStringList args;
    if (isPostgres()) {
        const QString searchPath = m_schema.isEmpty()
                                       ? QString()
                                       : QStringLiteral("SET search_path TO ") + m_schema +
                                             QStringLiteral("; ");
        args << QStringLiteral("-h") << m_params.host << QStringLiteral("-p")
             << QString::number(m_params.port) << QStringLiteral("-U") << m_params.user
             << QStringLiteral("-d") << m_params.database << QStringLiteral("-At")
             << QStringLiteral("-F") << QStringLiteral("|") << QStringLiteral("-c")
             << searchPath + sql;
    } else {
        args << QStringLiteral("-batch") << m_params.mainFile << sql;
    }
    for (const QString &line :
         checkerOutput(shell, args).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line != QLatin1String("SET"))
            rows << line;
    return true;
}

QVariant DbTest::scalarRaw(const QString &sql)
{
    const std::shared_ptr<Connection> c = connPtr();
    if (!c) {
        ADD_FAILURE() << "no connection";
        return QVariant();
    }
    try {
        QSqlQuery q = c->run(sql, {}, true, true);
        if (q.next())
            return q.value(0);
    } catch (const SedimoError &e) {
        ADD_FAILURE() << "fixture query failed: " << sql.toStdString() << "\n"
                      << e.description().toStdString();
    }
    return QVariant();
}

void DbTest::createFullSchema()
{
    const std::shared_ptr<Connection> c = connPtr();
    ASSERT_TRUE(c) << "no connection";
    try {
        if (isPostgres()) {
            Schema::createServerSchema(*c);
        } else {
            const QString from = fileTemplateFolder();
            c->close();
            ASSERT_TRUE(copyOver(from + QStringLiteral("/Kelvasa.mdb"), m_params.mainFile));
            ASSERT_TRUE(copyOver(from + QStringLiteral("/KelvasaStamm.mdb"), m_params.stammFile));
            c->open();
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot build the schema: " << e.description().toStdString();
    }
    c->clearCatalogCache();
}

void DbTest::placeFileDatabasePair(const QString &folder)
{
    try {
        const QString from = fileTemplateFolder();
        for (const char *name : {"Kelvasa.mdb", "KelvasaStamm.mdb"})
            ASSERT_TRUE(copyOver(from + QLatin1Char('/') + QLatin1String(name),
                                 folder + QLatin1Char('/') + QLatin1String(name)))
                << name;
    } catch (const SedimoError &e) {
        FAIL() << "cannot place the file databases: " << e.description().toStdString();
    }
}

void FullSchemaDbTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The server's copy of the template holds it already.
    if (!isPostgres())
        createFullSchema();
    recordFixtureTime("setup_ms");
}

void StartupFlagsDbTest::SetUp()
{
    FullSchemaDbTest::SetUp();
    Module1::resetSchemaFlagsForTests();
}

void StartupFlagsDbTest::TearDown()
{
    Module1::resetSchemaFlagsForTests();
    FullSchemaDbTest::TearDown();
}

void DbTest::createTables(const QList<Schema::Table> &tables)
{
    const std::shared_ptr<Connection> c = connPtr();
    ASSERT_TRUE(c) << "no connection";
    try {
        if (isPostgres()) {
            Schema::createServerSchema(*c, tables);
        } else {
            Transaction tx(*c);
            for (const Schema::Table &t : tables) {
                for (const QString &sql : Schema::sqliteDdl(t))
                    c->executeRaw(sql);
            }
            tx.commit();
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot create the tables: " << e.description().toStdString();
    }
    c->clearCatalogCache();
}

void DbTest::terminateServerSession()
{
    ASSERT_TRUE(isPostgres());
    const QVariant pid = scalarRaw(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid.isValid());
    Connection other(m_params);
    try {
        other.open();
        other.executeRaw(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 200; ++i) {
            const QStringList left = other.queryColumn(
                QStringLiteral("SELECT pid FROM pg_stat_activity WHERE pid = ?"), {pid});
            if (left.isEmpty())
                return;
            QThread::msleep(10);
        }
    } catch (const SedimoError &e) {
        FAIL() << "cannot end the server session: " << e.description().toStdString();
    }
    FAIL() << "the server session did not end";
}

// SQLite: the file (main or an attached one, as the master data) whose
// schema holds the table; a trigger must live in the same file.
QString DbTest::sqliteSchemaOf(const QString &table)
{
    for (const QString &schema :
         conn().queryColumn(QStringLiteral("SELECT name FROM pragma_database_list"))) {
        const QVariant found = scalarRaw(
            QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' AND "
                           "lower(name) = lower('%2')")
                .arg(schema, table));
        if (found.toInt() > 0)
            return schema;
    }
    return QStringLiteral("main");
}

void DbTest::refuseInserts(const char *table, const QString &when)
{
    const QString name = QString::fromUtf8(table);
    if (isPostgres()) {
        execRaw(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ "
                               "BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        execRaw(QStringLiteral("CREATE TRIGGER refused_row BEFORE INSERT ON %1 FOR EACH ROW %2"
                               "EXECUTE FUNCTION refuse_row()")
                    .arg(name, when.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(when)));
    } else {
        execRaw(QStringLiteral("CREATE TRIGGER %1.refused_row BEFORE INSERT ON %2 %3BEGIN SELECT "
                               "RAISE(ABORT, 'refused'); END")
                    .arg(sqliteSchemaOf(name), name,
                         when.isEmpty() ? QString() : QStringLiteral("WHEN %1 ").arg(when)));
    }
}

void DbTest::allowInserts(const char *table)
{
    execRaw(isPostgres()
                ? QStringLiteral("DROP TRIGGER refused_row ON %1").arg(QString::fromUtf8(table))
                : QStringLiteral("DROP TRIGGER %1.refused_row")
                      .arg(sqliteSchemaOf(QString::fromUtf8(table))));
}
