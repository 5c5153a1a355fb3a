/*
 * Measures elapsed time as the difference of two counter readings, less the cost of taking them.
 * The class and the namespace functions share the same helpers and differ only in the State they
 * pass. Starting a running stopwatch or stopping an idle one changes nothing. No locking guards
 * the shared state.
 */
#include "clsTiming.h"

#include <QElapsedTimer>

namespace {

m_CodeTiming::Counter &testCounter()
{
    static m_CodeTiming::Counter c;
    return c;
}

qint64 readCounter()
{
    if (testCounter().read)
        return testCounter().read();
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

// Counts per second of the counter; false when the system has none.
bool readFrequency(clsTiming::State &s)
{
    const double f = testCounter().read ? testCounter().frequency : 1e9;
    if (f <= 0)
        return false;
    s.frequency = f;
    s.frequencyRead = true;
    return true;
}

void stopTiming(clsTiming::State &s)
{
    if (!s.running)
        return;
    s.stop = readCounter();
    s.running = false;
    s.stopped = true;
}

void startTiming(clsTiming::State &s)
{
    if (s.running)
        return;
    if (!s.frequencyRead && !readFrequency(s))
        return;
    // What a start-and-stop pair costs by itself, measured anew each time.
    s.running = true;
    // A trial pair comes first; its stop reading counts only because running is already set.
    s.start = readCounter();
    stopTiming(s);
    s.overhead = double(s.stop - s.start);
    // The trial stop cleared the flag; left so, the real stop would return early.
    s.running = true;
    s.start = readCounter();
}

double readCodeTiming(const clsTiming::State &s, qint32 units)
{
    double e = double(s.stop - s.start) - s.overhead;
    // During a measurement stop still holds the trial's reading, taken before start, so the
    // difference is clamped to 0.
    if (e < 0)
        e = 0;
    if (units < 0 || units > 2)
        return e;
    if (s.frequency <= 0)
        return 0;
    switch (units) {
    case 0:
        // With 1e9 counts per second, 5,000,200 counts less 200 overhead give 5,000,000 /
        // 1,000,000 = 5 ms.
        return e / (s.frequency / 1000.0);
    case 1:
        return e / (s.frequency / 1000000.0);
    default:
        return e / s.frequency;
    }
}

clsTiming::State &programWide()
{
    static clsTiming::State s;
    return s;
}

} // namespace

clsTiming::clsTiming() = default;

clsTiming::~clsTiming()
{
    stopTiming(m_state);
}

void clsTiming::StartTiming()
{
    startTiming(m_state);
}

void clsTiming::StopTiming()
{
    stopTiming(m_state);
}

double clsTiming::ReadCodeTiming(qint32 Units) const
{
    return readCodeTiming(m_state, Units);
}

namespace m_CodeTiming {

void StartTiming()
{
    startTiming(programWide());
}

void StopTiming()
{
    stopTiming(programWide());
}

double ReadCodeTiming(qint32 Units)
{
    return readCodeTiming(programWide(), Units);
}

void setCounterForTests(Counter counter)
{
    // A stopwatch that has read its frequency keeps it, so swap counters before its first start or
    // reset it.
    testCounter() = std::move(counter);
}

void resetCounter()
{
    testCounter() = Counter();
}

void resetForTests()
{
    programWide() = clsTiming::State();
}

} // namespace m_CodeTiming

namespace modSocketMaster {

bool isInIDE()
{
    return false;
}

} // namespace modSocketMaster
