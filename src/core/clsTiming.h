#pragma once

#include <QtGlobal>
#include <functional>

// Stopwatches for timing code in development builds: one per clsTiming
// object and one program-wide in m_CodeTiming. Each measurement subtracts
// what a start-and-stop pair costs by itself.
class clsTiming
{
public:
    clsTiming();
    ~clsTiming(); // stops a running measurement
    clsTiming(const clsTiming &) = delete;
    clsTiming &operator=(const clsTiming &) = delete;

    void StartTiming();
    void StopTiming();
    // The last measurement: Units 0 milliseconds, 1 microseconds, 2 seconds,
    // any other value counter counts. 0 before any measurement and when the
    // system has no counter.
    double ReadCodeTiming(qint32 Units) const;

    // The state of the stopwatch, shared with the program-wide one.
    struct State
    {
        double frequency = 0; // counts per second
        bool frequencyRead = false;
        bool running = false;
        bool stopped = false;
        qint64 start = 0;
        qint64 stop = 0;
        double overhead = 0; // counts of one start-and-stop pair
    };

private:
    State m_state;
};

// The program-wide stopwatch.
namespace m_CodeTiming {

void StartTiming();
void StopTiming();
double ReadCodeTiming(qint32 Units);

// The performance counter both stopwatches read: a nanosecond counter unless
// tests replace it. A frequency of 0 stands for a system without a counter.
struct Counter
{
    std::function<qint64()> read;
    double frequency = 0;
};
void setCounterForTests(Counter counter);
void resetCounter();
// Test support: the program-wide stopwatch back to idle.
void resetForTests();

} // namespace m_CodeTiming

namespace modSocketMaster {

// True only inside the development environment; the delivered program never
// runs there, so every caller takes its ordinary path.
bool isInIDE();

} // namespace modSocketMaster
