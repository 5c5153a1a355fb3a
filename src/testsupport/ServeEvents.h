#pragma once

// A wait that serves the events of this thread without sleeping between its looks.
// QTest::qWaitFor sleeps 10 ms a look; the web engine, whose work runs on this thread too,
// then takes seconds for a page that loads in a few tens of milliseconds. Header only, for
// the tests and the benchmarks alike.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

// True as soon as predicate holds; false when it still does not after timeoutMs.
template <class Predicate> bool serveEventsUntil(Predicate predicate, int timeoutMs)
{
    if (predicate())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (predicate() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    look.start(2);
    loop.exec();
    return predicate();
}
