// The shared main() of every test executable: headless, test-mode standard
// paths, GoogleTest.
#include "core/LocalTimeZone.h"
#include "TestFixtures.h"

#include "core_ui/SedimoApplication.h"

#include <QStandardPaths>
#include <cstdlib>
#include <gmock/gmock.h>

namespace {

// After every test, fixture or not, the program-wide state goes back to its
// start, so that no test depends on the ones before it.
class ProgramStateReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { resetProgramState(); }
};

// A test-only switch for checking the test run itself (tools/gtest_shard.py): the case named
// by SEDIMO_TEST_CRASH_IN ("Suite.Case", as the run prints it) aborts the process as it
// starts, the one named by SEDIMO_TEST_FAIL_IN fails; unset, no case is touched.
class BreakOnRequest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        const QByteArray name =
            QByteArray(info.test_suite_name()) + '.' + QByteArray(info.name());
        if (name == qgetenv("SEDIMO_TEST_CRASH_IN"))
            std::abort();
        if (name == qgetenv("SEDIMO_TEST_FAIL_IN"))
            ADD_FAILURE() << "failed as SEDIMO_TEST_FAIL_IN asks";
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Headless unless a developer names a platform to look at the windows under a
    // virtual X server with a window manager (SEDIMO_TEST_PLATFORM=xcb, with
    // SEDIMO_SHOT_DIR for the tests' screenshots).
    const QByteArray platform = qgetenv("SEDIMO_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qputenv("LC_ALL", "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    cacheLocalTimeZone();
    // As in the program: the registry view's web engine needs it before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program's own application object, so that tests meet its guard
    // around event delivery.
    SedimoApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
    if (qEnvironmentVariableIsSet("SEDIMO_TEST_CRASH_IN") ||
        qEnvironmentVariableIsSet("SEDIMO_TEST_FAIL_IN"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new BreakOnRequest);
    return RUN_ALL_TESTS();
}
