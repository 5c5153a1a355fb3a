// The one run every output starts: the refusal of a second output, the
// nesting of an embedded one, a start without a progress window, and how
// often a file output's records let events through.
#include "core_ui/OutputRun.h"

#include "core/ErrPtnr.h"
#include "core/db/Recordset.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "testsupport/StopAfterSteps.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The stand-in progress window for as long as the test runs.
struct InstalledStandIn
{
    explicit InstalledStandIn(StopAfterSteps &window)
    {
        Navigation::installProgressWindow(window.service());
    }
    ~InstalledStandIn()
    {
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
    }
};

class OutputRunTest : public SedimoTest
{
protected:
    StopAfterSteps m_progress;
    InstalledStandIn m_installed{m_progress};
};

TEST_F(OutputRunTest, ASecondTopLevelOutputIsRefusedAndAnEmbeddedOneNestsInsideTheFirst)
{
    ErrPtnr::Scope scope(u("Test"), u("Sub Outputs()"));
    Navigation::setStopAusgabe(true); // left over from an earlier run
    {
        const std::unique_ptr<OutputRun> first = OutputRun::start(scope);
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(OutputRun::stopped());
        EXPECT_TRUE(OutputRun::active());
        EXPECT_TRUE(m_progress.loaded);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);

        script({u("msgbox: OK")});
        const int from = mark();
        EXPECT_EQ(OutputRun::start(scope), nullptr);
        EXPECT_EQ(textsSince(from),
                  QStringList{u("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie "
                                "beendet ist, oder stoppen Sie sie.")});
        {
            const std::unique_ptr<OutputRun> inner = OutputRun::start(scope, OutputRun::Embedded);
            EXPECT_NE(inner, nullptr);
        }
        EXPECT_TRUE(OutputRun::active()) << "the embedded run's end leaves the outer one";
        EXPECT_TRUE(m_progress.loaded);
    }
    EXPECT_FALSE(OutputRun::active());
    EXPECT_FALSE(m_progress.loaded);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(scope.left());
}

// An output hands the run its recordset and may end it before the run ends (a writer's local
// recordset, the run held by the caller): the run closes the rows all the same, and reads
// nothing of the recordset that is gone (the memory check sees a read of freed memory).
TEST_F(OutputRunTest, ARecordsetThatEndsBeforeTheRunIsClosedByTheRunWithoutBeingRead)
{
    ErrPtnr::Scope scope(u("Test"), u("Sub Outputs()"));
    Recordset other;
    {
        std::unique_ptr<OutputRun> run = OutputRun::start(scope);
        ASSERT_NE(run, nullptr);
        {
            Recordset rows = Recordset::disconnected();
            rows.appendField(u("Nr"), QMetaType::Int);
            rows.open();
            other = rows; // a second handle of the same rows
            run->ownRecordset(rows);
        }
        ASSERT_TRUE(other.isOpen());
    }
    EXPECT_FALSE(other.isOpen()) << "the run's end closes the rows it owns";
    EXPECT_FALSE(OutputRun::active());
}

TEST_F(OutputRunTest, WithoutAProgressWindowTheStartIsTheScopesErrorAndNothingStarts)
{
    Navigation::installProgressWindow({});
    ErrPtnr::Scope scope(u("Test"), u("Sub Outputs()"));
    script({u("error: 1")});
    const int from = mark();
    EXPECT_EQ(OutputRun::start(scope), nullptr);
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    EXPECT_FALSE(OutputRun::active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OutputRunTest, AFileOutputsRecordsLetEventsThroughAtTheFirstAndThenEveryFewMilliseconds)
{
    ErrPtnr::Scope scope(u("Test"), u("Sub Outputs()"));
    const std::unique_ptr<OutputRun> run = OutputRun::start(scope);
    ASSERT_NE(run, nullptr);
    int served = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&served] { ++served; });
    tick.start();
    QElapsedTimer took;
    took.start();
    for (qint32 n = 1; n <= 2000; ++n)
        ASSERT_TRUE(run->next(n));
    const qint64 ms = took.elapsed();
    EXPECT_GE(served, 1) << "the first record lets events through";
    EXPECT_LE(served, 2 + ms / 20) << "2000 records in " << ms << " ms";
    EXPECT_EQ(m_progress.shownValue, 2000) << "every record still shows";

    // A stop pressed meanwhile is seen at the next record, whatever the time.
    Navigation::setStopAusgabe(true);
    EXPECT_FALSE(run->next(2001));
    const int before = served;
    Navigation::setStopAusgabe(false);
    EXPECT_TRUE(run->letEventsThrough());
    EXPECT_GT(served, before) << "letEventsThrough serves at once";
}

} // namespace
