// The program's way to the web engine's registry view: a library of its own,
// opened at the first view the registry window asks for. This executable
// does not link the library and exports what the program exports.
#include "findspots/FindSpotsWindows.h"
#include "findspots/registry/RegistryViewLoader.h"

#include "core/Module1_state.h"
#include "core_ui/RegistryPages.h"
#include "testsupport/TestFixtures.h"

#include <unistd.h>

namespace registry_loader_tests {

// Every symbol the library takes from the program resolves at once against
// the program's exports: one missing fails here rather than in the window.
TEST(RegistryViewLoader, TheWebEngineLibraryLoadsAgainstTheProgramsExports)
{
    QString error;
    EXPECT_NE(RegistryViewLoader::load(RegistryViewLoader::libraryCandidates(), &error), nullptr)
        << error.toStdString();
}

struct UnusableLibrary
{
    const char *name;
    // What the library's file holds: "" none, "program:<file>" a copy of one
    // of the build's libraries, else these bytes.
    const char *content;
    const char *reason; // what the log names
    // The web engine's sandbox on, which does not start under root.
    bool sandbox = false;
};

void PrintTo(const UnusableLibrary &c, std::ostream *os)
{
    *os << c.name;
}

class RegistryWithoutItsLibrary : public SedimoTest,
                                  public ::testing::WithParamInterface<UnusableLibrary>
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::setUseFuPu(true);
        Module1::setFupuPath(QStringLiteral("https://register.example/fupu/"));
        FindSpots::registerWindows();
        m_sandboxOff = qEnvironmentVariableIsSet(kSandboxOff);
        qputenv(kSandboxOff, "1");
    }
    void TearDown() override
    {
        if (!m_sandboxOff)
            qunsetenv(kSandboxOff);
        IRegistryView::installFactory(m_previousFactory);
        RegistryPages::install({});
        SedimoTest::TearDown();
    }
    static constexpr const char *kSandboxOff = "QTWEBENGINE_DISABLE_SANDBOX";
    IRegistryView::Factory m_previousFactory;
    bool m_sandboxOff = false;
};

TEST_P(RegistryWithoutItsLibrary, TheWindowIsUnavailableAndTheLogSaysWhyOnce)
{
    const UnusableLibrary &c = GetParam();
    if (c.sandbox) {
        if (geteuid() != 0)
            GTEST_SKIP() << "the sandbox starts for anyone but root";
        qunsetenv(kSandboxOff);
    }
    const QString library = dataPath(QStringLiteral("libsedimo_registry_view.so"));
    placeLibraryFile(library, c.content);
    m_previousFactory = IRegistryView::installFactory(RegistryViewLoader::factory(true, {library}));

    // The user asks twice; each time the window says it is not available.
    for (int attempt = 0; attempt < 2; ++attempt) {
        script({QStringLiteral("msgbox: OK")});
        const int before = mark();
        EXPECT_FALSE(RegistryPages::show(QUrl()));
        EXPECT_EQ(textsSince(before),
                  QStringList{QString::fromUtf8("Nicht verfügbar: Fundpunktregister"
                                                " (dieses Programm zeigt keine Webseiten)")});
    }
    const QString log = QString::fromLatin1(readBytes(dataPath(QStringLiteral("Sedimo.log"))));
    EXPECT_EQ(log.count(QString::fromUtf8("Fundpunktregister nicht verfügbar")), 1)
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.reason))) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, RegistryWithoutItsLibrary,
    ::testing::Values(UnusableLibrary{"Missing", "", "libsedimo_registry_view.so fehlt (gesucht: "},
                      UnusableLibrary{"NotALibrary",
                                      "Dies ist keine Bibliothek, nur ein Text, der lang genug "
                                      "ist, um als Kopf einer Datei gelesen zu werden.",
                                      "invalid ELF header"},
                      UnusableLibrary{"WithoutTheEntryPoint", "program:libBrunakt.so",
                                      "sedimoMakeRegistryView fehlt in "},
                      UnusableLibrary{"UnderRootWithTheSandbox", "",
                                      "startet unter root nur mit QTWEBENGINE_DISABLE_SANDBOX=1",
                                      true}),
    [](const ::testing::TestParamInfo<UnusableLibrary> &info) { return info.param.name; });

} // namespace registry_loader_tests
