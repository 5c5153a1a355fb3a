/*
 * Passes news of stored rows to one listener, in the order in which it was announced. The news
 * waits in a list shared through state(); deliver() empties it while no transaction is open, and
 * queueFlush() keeps a timer going for what is left.
 */
#include "RowWrites.h"

#include "Connection.h"
#include "core/Module1_connection.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QTimer>

namespace RowWrites {

namespace {

struct State
{
    Listener listener;
    QList<QPair<QString, QVariant>> waiting;
    bool flushQueued = false;
};

State &state()
{
    static State s;
    return s;
}

bool insideTransaction()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    return c && c->isOpen() && c->transactionDepth() > 0;
}

void deliver()
{
    State &s = state();
    while (!s.waiting.isEmpty() && !insideTransaction()) {
        // Taken off the list before the call, so a listener that announces something itself does
        // not get this entry twice.
        const QPair<QString, QVariant> next = s.waiting.takeFirst();
        if (s.listener)
            s.listener(next.first, next.second);
    }
}

// Looks again once the writer's procedure has returned to the event loop,
// and then every few milliseconds while a transaction stays open.
void queueFlush(int ms = 0)
{
    State &s = state();
    if (s.flushQueued || !QCoreApplication::instance())
        return;
    s.flushQueued = true;
    QTimer::singleShot(ms, QCoreApplication::instance(), [] {
        // Cleared first, or queueFlush() below would return without a new timer.
        state().flushQueued = false;
        deliver();
        if (!state().waiting.isEmpty())
            queueFlush(20);
    });
}

} // namespace

void announce(const QString &table, const QVariant &id)
{
    State &s = state();
    s.waiting.append({table, id});
    if (insideTransaction()) {
        queueFlush();
        return;
    }
    deliver();
}

void setListener(Listener listener)
{
    state().listener = std::move(listener);
}

} // namespace RowWrites
