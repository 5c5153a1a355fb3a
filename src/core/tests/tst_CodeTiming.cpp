/*
 * Drives the stopwatch with a counter whose readings are written into each test, so that expected
 * times are exact numbers. A measurement takes four readings in a fixed order: two whose
 * difference is the overhead, then start and stop. The fixture installs that counter through
 * module-wide state shared by clsTiming objects and the static m_CodeTiming calls, and puts it
 * back afterwards. One last test runs on the real counter and checks only plausible bounds.
 */
#include "core/clsTiming.h"

#include <QList>
#include <gtest/gtest.h>

// A counter that hands out given readings in order and counts the reads.
class CodeTimingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_CodeTiming::resetForTests();
        m_CodeTiming::setCounterForTests({[this] { return next(); }, 1000.0});
    }
    void TearDown() override
    {
        m_CodeTiming::resetCounter();
        m_CodeTiming::resetForTests();
    }
    void readings(const QList<qint64> &r) { m_readings = r; }
    qint64 next()
    {
        // Counted before the list is looked at, so a read past the end still shows in m_reads
        // although it yields 0.
        ++m_reads;
        return m_readings.isEmpty() ? 0 : m_readings.takeFirst();
    }

    QList<qint64> m_readings;
    int m_reads = 0;
};

TEST_F(CodeTimingTest, MeasurementSubtractsTheOverheadInEachUnit)
{
    // start, overhead stop (50 counts), start, stop: 400 - 200 - 50 = 150 counts
    readings({100, 150, 200, 400});
    clsTiming t;
    t.StartTiming();
    t.StopTiming();
    EXPECT_EQ(m_reads, 4);
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(0), 150.0);    // ms at 1000 counts per second
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(1), 150000.0); // µs
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(2), 0.15);     // s
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(7), 150.0);    // counts
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(-1), 150.0);
}

TEST_F(CodeTimingTest, SecondStartKeepsTheFirstAndStopWithoutStartChangesNothing)
{
    // Overhead is 110 - 100 = 10 and the start is 120, so stopping at 500 gives 500 - 120 - 10 =
    // 370. The 900 must stay unread.
    readings({100, 110, 120, 500, 900});
    clsTiming t;
    t.StopTiming(); // idle: reads nothing
    EXPECT_EQ(m_reads, 0);
    t.StartTiming();
    t.StartTiming(); // running: reads nothing, keeps start 120
    EXPECT_EQ(m_reads, 3);
    t.StopTiming(); // 500
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(3), 500.0 - 120.0 - 10.0);
    t.StopTiming(); // stopped: the reading stays
    EXPECT_EQ(m_reads, 4);
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(3), 370.0);
}

TEST_F(CodeTimingTest, MeasurementShorterThanItsOverheadReadsZero)
{
    // Overhead is 80 - 0 = 80 but the span is 130 - 100 = 30. The difference of -50 is reported as
    // 0, not as a negative time.
    readings({0, 80, 100, 130});
    m_CodeTiming::StartTiming();
    m_CodeTiming::StopTiming();
    EXPECT_DOUBLE_EQ(m_CodeTiming::ReadCodeTiming(0), 0.0);
    EXPECT_DOUBLE_EQ(m_CodeTiming::ReadCodeTiming(3), 0.0);
}

TEST_F(CodeTimingTest, WithoutACounterStartDoesNothing)
{
    // Replaces the counter from SetUp by one with 0 counts per second, which counts as having no
    // counter.
    m_CodeTiming::setCounterForTests({[this] { return next(); }, 0.0});
    readings({100, 150, 200, 400});
    clsTiming t;
    t.StartTiming();
    t.StopTiming();
    EXPECT_EQ(m_reads, 0);
    EXPECT_DOUBLE_EQ(t.ReadCodeTiming(0), 0.0);
}

TEST_F(CodeTimingTest, DestroyingAStopwatchStopsItsMeasurement)
{
    readings({0, 10, 20, 70});
    {
        clsTiming t;
        t.StartTiming();
    }
    // The fourth read can only come from the destructor, as StopTiming is not called here.
    EXPECT_EQ(m_reads, 4);
}

TEST(CodeTimingReal, NanosecondCounterMeasuresElapsedTime)
{
    EXPECT_FALSE(modSocketMaster::isInIDE());
    clsTiming t;
    t.StartTiming();
    // volatile keeps the compiler from dropping the loop, which would leave almost nothing to
    // measure.
    volatile double x = 0;
    for (int i = 0; i < 200000; ++i)
        x = x + i * 0.5;
    t.StopTiming();
    const double us = t.ReadCodeTiming(1);
    EXPECT_GT(us, 0.0);
    EXPECT_LT(us, 10e6);
    EXPECT_NEAR(t.ReadCodeTiming(0), us / 1000.0, us * 1e-12);
}
