// The program's way to the web engine's registry view: a library of its own,
// opened at the first view the registry window asks for. This executable
// does not link the library and exports what the program exports.
#include "findspots/FindSpotsWindows.h"
#include "findspots/registry/RegistryViewLoader.h"

#include "core/Module1_state.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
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

    // The user asks twice; each time the window says it is not available, and why.
    QStringList boxes;
    for (int attempt = 0; attempt < 2; ++attempt) {
        script({QStringLiteral("msgbox: OK")});
        const int before = mark();
        EXPECT_FALSE(RegistryPages::show(QUrl()));
        boxes << textsSince(before);
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0), boxes.at(1));
    const QString opening = QString::fromUtf8("Nicht verfügbar: Fundpunktregister (");
    ASSERT_TRUE(boxes.at(0).startsWith(opening) && boxes.at(0).endsWith(QLatin1Char(')')))
        << boxes.at(0).toStdString();
    const QString why = boxes.at(0).mid(opening.size()).chopped(1);
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
    // The box says what the log says.
    const QString log = QString::fromLatin1(readBytes(dataPath(QStringLiteral("Sedimo.log"))));
    EXPECT_EQ(log.count(QString::fromUtf8("Fundpunktregister nicht verfügbar")), 1)
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Fundpunktregister nicht verfügbar: ") + why))
        << log.toStdString();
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

// What a link or script of the registry page may hand to the desktop off the origin.
TEST(RegistryOffOrigin, OnlyWebPagesAndMailAddressesGoToTheDesktop)
{
    const struct
    {
        const char *url;
        bool desktop;
    } cases[] = {
        {"https://other.example/a.html", true},
        {"HTTP://other.example:8080/", true},
        {"mailto:fund@amt.example", true},
        {"file:///etc/passwd", false},
        {"FILE:///home/user/.ssh/id_rsa", false},
        {"ftp://other.example/x", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"web+sedimo:open", false},
        {"smb://server/share", false},
        {"http:///kein-host", false},
        {"mailto:", false},
        {"about:blank", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IRegistryView::desktopTakes(QUrl(QString::fromLatin1(c.url))), c.desktop);
    }
}

class RegistryOffOriginOpen : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_previous = UrlOpener::install([this](const QUrl &url) {
            desktop << url;
            return true;
        });
    }
    void TearDown() override
    {
        UrlOpener::install(m_previous);
        SedimoTest::TearDown();
    }
    QList<QUrl> desktop;
    UrlOpener::Handler m_previous;
};

TEST_F(RegistryOffOriginOpen, ARefusedAddressIsLoggedWithoutItsUserPart)
{
    IRegistryView::openOffOrigin(QUrl(QStringLiteral("https://other.example/a.html")));
    IRegistryView::openOffOrigin(QUrl(QStringLiteral("mailto:fund@amt.example")));
    IRegistryView::openOffOrigin(QUrl(QStringLiteral("file:///etc/passwd")));
    IRegistryView::openOffOrigin(QUrl(QStringLiteral("smb://anna:geheim@server/share")));
    EXPECT_EQ(desktop, (QList<QUrl>{QUrl(QStringLiteral("https://other.example/a.html")),
                                    QUrl(QStringLiteral("mailto:fund@amt.example"))}));
    const QString log = QString::fromLatin1(readBytes(dataPath(QStringLiteral("Sedimo.log"))));
    const QString refused = QString::fromUtf8("Fundpunktregister: Adresse nicht geöffnet "
                                              "(nur http, https und mailto): ");
    EXPECT_EQ(log.count(refused), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(refused + QStringLiteral("file:///etc/passwd"))) << log.toStdString();
    EXPECT_TRUE(log.contains(refused + QStringLiteral("smb://server/share"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("geheim")));
}

} // namespace registry_loader_tests
