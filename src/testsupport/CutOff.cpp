/*
 * Two ways to break a write at a chosen row, both built on an AFTER trigger: on a file database a
 * forked child kills itself inside the trigger, on a server the trigger ends its own session.
 * cutOffInside() picks the way by the connection's kind. Either way the connection is open again
 * before the outcome is returned, and an empty outcome stands for a cut that took place.
 */
#include "CutOff.h"

#include "core/SedimoError.h"
#include "core/db/Connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kCutName = QStringLiteral("sedimo_cut");

// The trigger's WHEN part, when the point names a condition.
QString whenPart(const CutPoint &at)
{
    // A WHEN with nothing in it would be a syntax error, so an empty condition drops the whole
    // part; "NEW.StratBfnID = 501" becomes " WHEN (NEW.StratBfnID = 501)".
    if (at.condition.isEmpty())
        return QString();
    return QStringLiteral(" WHEN (") + at.condition + QLatin1Char(')');
}

void killThisProcess(sqlite3_context *, int, sqlite3_value **)
{
    ::kill(::getpid(), SIGKILL);
}

// In the child: the connection of its own, the function that kills the
// process and a trigger that calls it (TEMP: it lives on this connection
// only and never reaches the file).
void armFileDatabase(Connection &conn, const CutPoint &at)
{
    // An SQLite connection must not be used across a fork, so the child works on one it opened
    // itself.
    conn.reopen();
    // The driver hands out its handle as a QVariant; the type name is checked before the cast, as
    // another driver's handle would be read as the wrong pointer. Exit codes 4 and 5 tell the
    // parent that arming failed.
    const QVariant handle = conn.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        std::_Exit(4);
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (sqlite3_create_function_v2(h, "sedimo_cut", 0, SQLITE_UTF8, nullptr, &killThisProcess,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        std::_Exit(5);
    // The function has to be registered on this same connection first, since the trigger calls it
    // by name. AFTER means the row is already changed when the process dies, while its statement
    // is still unfinished.
    conn.executeRaw(QStringLiteral("CREATE TEMP TRIGGER ") + kCutName + QStringLiteral(" AFTER ") +
                    at.event + QStringLiteral(" ON main.") + at.table + whenPart(at) +
                    QStringLiteral(" BEGIN SELECT sedimo_cut(); END"));
}

QString cutFileDatabase(Connection &conn, const CutPoint &at, const std::function<void()> &write)
{
    // Text still in the buffers would be copied by the fork and printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child process");
    if (child == 0) {
        try {
            armFileDatabase(conn, at);
            write();
        } catch (...) {
            // _Exit leaves without running destructors or exit handlers, which belong to the test
            // process; an exception let through would carry on with the tests in the child.
            std::_Exit(6);
        }
        // The write ended without reaching the point.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return QStringLiteral("the child process was lost");
    // The killed process held the file: this one starts afresh on it.
    if (!conn.reopen())
        return QStringLiteral("the database does not open again");
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return QString();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return QStringLiteral("the write never reached the cut point");
    // This is the raw wait status, not the exit code: on Linux an exit with 4 shows as 1024.
    return QStringLiteral("the child process ended otherwise (status %1)").arg(status);
}

QString cutServer(Connection &conn, const CutPoint &at, const std::function<void()> &write)
{
    // The termination is a signal that the session acts on when it next checks for interrupts; the
    // sleep gives it that moment, so the statement does not run on to its end.
    conn.executeRaw(QStringLiteral("CREATE OR REPLACE FUNCTION ") + kCutName +
                    QStringLiteral("() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
                                   "pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); "
                                   "RETURN NULL; END $$"));
    conn.executeRaw(QStringLiteral("CREATE TRIGGER ") + kCutName + QStringLiteral(" AFTER ") +
                    at.event + QStringLiteral(" ON ") + at.table + QStringLiteral(" FOR EACH ROW") +
                    whenPart(at) + QStringLiteral(" EXECUTE FUNCTION ") + kCutName +
                    QStringLiteral("()"));
    // A write may handle the lost connection itself and return normally; a changed generation then
    // shows that the connection was opened anew, an unchanged one that the cut never came.
    const quint64 before = conn.openGeneration();
    QString outcome;
    try {
        write();
    } catch (const std::exception &e) {
        outcome = QStringLiteral("the write threw: ") + QString::fromUtf8(e.what());
    }
    if (outcome.isEmpty() && conn.openGeneration() == before)
        outcome = QStringLiteral("the write never reached the cut point");
    if (!conn.isOpen())
        conn.reopen();
    // Unlike the TEMP trigger of the file database, these two are real objects on the server and
    // must be dropped. The trigger goes first, because the function cannot be dropped while a
    // trigger depends on it.
    conn.executeRaw(QStringLiteral("DROP TRIGGER IF EXISTS ") + kCutName + QStringLiteral(" ON ") +
                    at.table);
    conn.executeRaw(QStringLiteral("DROP FUNCTION IF EXISTS ") + kCutName + QStringLiteral("()"));
    return outcome;
}

} // namespace

QString cutOffInside(Connection &conn, const CutPoint &at, const std::function<void()> &write)
{
    try {
        return conn.kind() == 2 ? cutServer(conn, at, write) : cutFileDatabase(conn, at, write);
    } catch (const SedimoError &e) {
        return QStringLiteral("the cut could not be prepared: ") + e.description();
    }
}

QString integrityCheck(Connection &conn)
{
    if (conn.kind() == 2)
        return QStringLiteral("ok");
    const QStringList lines = conn.queryColumn(QStringLiteral("PRAGMA integrity_check"));
    return lines.value(0);
}
