// The shared main() of every test executable: headless, test-mode standard
// paths, GoogleTest.
#include "core/LocalTimeZone.h"
#include "TestFixtures.h"

#include "core_ui/SedimoApplication.h"

#include <QStandardPaths>
#include <gmock/gmock.h>

namespace {

// After every test, fixture or not, the program-wide state goes back to its
// start, so that no test depends on the ones before it.
class ProgramStateReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { resetProgramState(); }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    cacheLocalTimeZone();
    // The program's own application object, so that tests meet its guard
    // around event delivery.
    SedimoApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
    return RUN_ALL_TESTS();
}
