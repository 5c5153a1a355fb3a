// The update window: it asks only the configured update address, compares versions as
// whole numbers, answers in its own words and leaves neither the version file nor the
// hourglass behind.
#include "update/frmDownload.h"

#include "core/Module1_settings.h"
#include "core_ui/UrlOpener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/LocalServer.h"
#include "testsupport/TestFixtures.h"
#include "update/tests/EndlessServer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a real update window against the loopback server. Message boxes are answered from a
// script and their texts read back, and addresses the window wants to open are collected in opened
// without starting a browser.
class UpdateWindowTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // install hands back the handler it replaces, which is kept for TearDown.
        m_previousOpener = UrlOpener::install([this](const QUrl &u) {
            opened.append(u.toString());
            return true;
        });
    }
    void TearDown() override
    {
        // The handler installed by SetUp captures this fixture, so it must be replaced before the
        // fixture is gone.
        UrlOpener::install(std::move(m_previousOpener));
        // Holds for every test of this class: a wait cursor left behind fails the test that left
        // it. A test that sets a pointer itself has to take it back before it ends.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        SedimoTest::TearDown();
    }
    void serve(const QByteArray &versionText)
    {
        server.answer("200 OK", {}, versionText);
        // Only the folder is configured; the window adds the name of the version file itself.
        Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"),
                           server.url(QStringLiteral("/update/")));
    }
    // Clicks "Auf Updates überprüfen" and waits until the check has ended.
    QStringList check(frmDownload &w)
    {
        // Taken before the click, so that textsSince returns the boxes of this check and not those
        // of an earlier one.
        const int before = mark();
        w.cmdCheckForUpdate->click();
        // The wait cursor marks a running check. If the click ends the check at once, as without a
        // valid address, there is nothing to wait for. EXPECT is used because ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.holdsWaitCursor(); }, 10000));
        return textsSince(before);
    }

    LocalServer server;
    QStringList opened;
    UrlOpener::Handler m_previousOpener;
};

// The one question among these texts: a script has to answer it with Ja or Nein, the other three
// with OK.
const QString kNewer =
    QStringLiteral("Neue Version verfügbar!\r\nMöchten Sie die Homepage von Sedimo öffnen?");
const QString kNotNewer = QStringLiteral("Keine neue Programmversion verfügbar");
const QString kInvalid = QStringLiteral("Ungültige Datei auf Server!");
const QString kNoAddress = QStringLiteral("Es ist keine gültige Update-Adresse eingestellt.");

TEST_F(UpdateWindowTest, WindowShowsItsTextsAndTheRunningVersion)
{
    frmDownload w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Updates"));
    EXPECT_EQ(w.size(), QSize(400, 233));
    EXPECT_EQ(w.lblTitle->text(),
              QStringLiteral("Willkommen zu Sedimo-Update!\r\n\r\nMöglicherweise ist dies nicht "
                             "mehr die aktuellste Version.\r\nSoll nach Updates gesucht werden?"));
    EXPECT_EQ(w.lblLocal->text(), QStringLiteral("Version des Programms: 1.6.790"));
    // The tag holds the bare version, the label the same number within a sentence. The served
    // versions in the tests below are chosen around this 1.6.790.
    EXPECT_EQ(w.lblLocal->property("tag").toString(), QStringLiteral("1.6.790"));
    EXPECT_EQ(w.cmdCheckForUpdate->text(), QStringLiteral("Auf Updates überprüfen"));
    EXPECT_EQ(w.btnClose->text(), QStringLiteral("schließen"));
    expectCaptionsFit(&w);
}

TEST_F(UpdateWindowTest, ServerVersionDecidesTheAnswerAndTheCopyIsGoneAfterwards)
{
    const struct
    {
        const char *served;
        QString message;
    } cases[] = {
        {"1.6.790", kNotNewer}, {"1.6.791", kNewer},     {"1.7", kNewer},
        {"2.0.0", kNewer},      {"1.6.78", kNotNewer},   {"1.6.790.9", kNotNewer},
        {"1..800", kNotNewer},  {"1.6.791\r\n", kNewer}, {"\xEF\xBB\xBF 1.6.791 ", kNewer},
        {"abc", kInvalid},      {"404", kNewer},         {"", kInvalid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.served);
        frmDownload w;
        serve(QByteArray(c.served));
        // The question about the home page is answered with Nein, which is why opened must still
        // be empty after all cases.
        script(
            {c.message == kNewer ? QStringLiteral("msgbox: Nein") : QStringLiteral("msgbox: OK")});
        EXPECT_EQ(check(w), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(frmDownload::localCopyPath()));
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("title")).toString(),
                  QStringLiteral("Sedimo"));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateWindowTest, ServerTextIsShownAsPlainText)
{
    frmDownload w;
    serve("<b>9</b>");
    script({QStringLiteral("msgbox: OK")});
    EXPECT_EQ(check(w), QStringList{kInvalid});
    // The label shows what the server sent even when it is no valid version. PlainText keeps the
    // tags visible as characters, so the server cannot format the window.
    EXPECT_EQ(w.lblCurrent->text(), QStringLiteral("Version auf dem Server: <b>9</b>"));
    EXPECT_EQ(w.lblCurrent->textFormat(), Qt::PlainText);
}

TEST_F(UpdateWindowTest, OversizedVersionFileIsRefusedAtItsBound)
{
    frmDownload w;
    // One byte above the 65536 the download allows by default. The number and text of its Failed
    // event appear in the box below the word Fehler.
    serve(QByteArray(64 * 1024 + 1, '1'));
    script({QStringLiteral("msgbox: OK")});
    EXPECT_EQ(check(w), QStringList{QStringLiteral(
                            "Fehler!\r\nError: 40014\r\nThe server's answer is larger than "
                            "65536 bytes.")});
    EXPECT_FALSE(QFile::exists(frmDownload::localCopyPath()));
}

// A server that never ends its answer: the check ends at 64 KiB, and the data folder's Tmp
// holds nothing afterwards.
TEST_F(UpdateWindowTest, EndlessVersionFileIsRefusedAtItsBoundAndTmpStaysEmpty)
{
    EndlessServer endless("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n",
                          QByteArray(64 * 1024, '1'));
    // The address of the endless server ends in the file name that the window appends, so the name
    // is cut off here; otherwise it would be in the request twice.
    Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"),
                       endless.url().chopped(int(qstrlen("current_version.txt"))));
    frmDownload w;
    script({QStringLiteral("msgbox: OK")});
    EXPECT_EQ(check(w), QStringList{QStringLiteral(
                            "Fehler!\r\nError: 40014\r\nThe server's answer is larger than "
                            "65536 bytes.")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.clientGone; }, 5000));
    // The folder is listed with hidden entries, so a half-written work file under another name
    // would be found as well.
    EXPECT_EQ(QDir(QFileInfo(frmDownload::localCopyPath()).path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    std::printf("endless server: %lld bytes written before the client let go\n",
                static_cast<long long>(endless.written));
}

TEST_F(UpdateWindowTest, YesOpensTheConfiguredHomePageOnly)
{
    frmDownload w;
    serve("1.6.791");
    // Two answers, because no home page is configured yet: Ja to the question leads to a second
    // box that says so, and nothing is opened.
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(check(w), (QStringList{kNewer, kNoAddress}));
    EXPECT_TRUE(opened.isEmpty());
    Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("HomePage"),
                       QStringLiteral("http://127.0.0.1/sedimo/"));
    script({QStringLiteral("msgbox: Ja")});
    // The same window checks a second time, now with a home page set, and the address must be
    // opened exactly as configured.
    EXPECT_EQ(check(w), QStringList{kNewer});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1/sedimo/")});
}

TEST_F(UpdateWindowTest, WithoutAValidUpdateAddressNothingIsContacted)
{
    // The case without a section has to stay first: the others write BaseURL, and the setting
    // remains for the cases after them.
    const struct
    {
        const char *name;
        const char *base; // nullptr: no [Update] section
    } cases[] = {{"no section", nullptr}, {"ftp", "ftp://127.0.0.1/update/"}, {"empty", ""}};
    server.answer("200 OK", {}, "9.9.9");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.base)
            Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"),
                               QString::fromLatin1(c.base));
        frmDownload w;
        script({QStringLiteral("msgbox: OK")});
        EXPECT_EQ(check(w), QStringList{kNoAddress});
        // A missing address is shown as information; a failed download, in contrast, has the
        // critical icon.
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("icon")).toString(),
                  QStringLiteral("information"));
        // Leaves a request that was started after all some time to arrive before the count is
        // read.
        QTest::qWait(20);
        EXPECT_EQ(server.requestCount, 0);
    }
}

TEST_F(UpdateWindowTest, FailuresAreShownAndRestoreThePointer)
{
    const struct
    {
        const char *name;
        // Sets up the server for the case and runs before the click. The 404 answer carries the
        // body "404", which would pass as a newer version, so the status has to decide before the
        // text is read.
        std::function<void(LocalServer &)> prepare;
        const char *message;
    } cases[] = {
        {"404", [](LocalServer &s) { s.answer("404 Not Found", {}, "404"); },
         "Fehler!\r\nError: 404\r\nHTTP/1.1 404 Not Found"},
        {"closes without data", [](LocalServer &s) { s.answerInParts({}); },
         "Fehler!\r\nError: 10054\r\nThe server closed the connection without an answer."},
        // A cut "1.6.791" is no older version.
        {"cut version text",
         [](LocalServer &s) {
             s.answerInParts({"HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n1.6.79"});
         },
         "Fehler!\r\nError: 10054\r\nThe server closed the connection after 6 of 7 bytes."},
    };
    Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"),
                       server.url(QStringLiteral("/update/")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(server);
        frmDownload w;
        script({QStringLiteral("msgbox: OK")});
        EXPECT_EQ(check(w), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("icon")).toString(),
                  QStringLiteral("critical"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(QFile::exists(frmDownload::localCopyPath()));
    }
}

TEST_F(UpdateWindowTest, ClosingWhileTheServerIsSilentRestoresThePointerOnce)
{
    server.keepSilent();
    Module1::Write_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"),
                       server.url(QStringLiteral("/update/")));
    // Another owner's pointer stays.
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    {
        // The inner block destroys the window before the pointer is checked, so a restore in its
        // destructor on top of the one at closing would be noticed.
        frmDownload w;
        w.cmdCheckForUpdate->click();
        ASSERT_TRUE(w.holdsWaitCursor());
        // Waits until the request has reached the server, so that closing falls into the middle of
        // a running download.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount == 1; }, 5000));
        w.btnClose->click();
        EXPECT_FALSE(w.holdsWaitCursor());
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // Takes back the test's own pointer; TearDown expects none to be left.
    QApplication::restoreOverrideCursor();
}

TEST_F(UpdateWindowTest, ShowUpdateAnswersFalse)
{
    // Laid down before the call, since showUpdate returns only once the window has been closed.
    script({QStringLiteral("dialog: frmDownload click btnClose")});
    EXPECT_FALSE(frmDownload::showUpdate());
}

// Needs neither window nor server, as both functions are static.
TEST(UpdateVersions, ComparedAsWholeNumbers)
{
    const struct
    {
        const char *server, *local;
        // True only if the server's version is higher; equal versions give false. Parts are
        // compared from the left as numbers: 1.6.12345 loses to 1.7.0 because 6 is below 7, and
        // 1.6.10000 beats 1.6.9999 although it sorts lower as text. Leading zeros have no weight,
        // so 1.6.0790 equals 1.6.790 and 1.10 is above 1.07. Text without a number is never newer.
        bool newer;
    } cases[] = {
        {"1.6.790", "1.6.790", false}, {"1.6.791", "1.6.790", true},
        {"1.7", "1.6.790", true},      {"2.0.0", "1.6.790", true},
        {"1.6.78", "1.6.790", false},  {"1.6.790.9", "1.6.790", false},
        {"1..800", "1.6.790", false},  {"1.6.791\r\n", "1.6.790", true},
        {"1.6.12345", "1.7.0", false}, {"1.6.10000", "1.6.9999", true},
        {"abc", "1.6.790", false},     {"1.6.790", "1.6.791", false},
        {"1.6.0790", "1.6.790", false}, {"1.6.790", "1.6.0790", false},
        {"1.6.0791", "1.6.790", true}, {"1.10", "1.07", true},
        {"1.07", "1.10", false},       {"01.6.790", "1.6.790", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.server) + " against " + c.local);
        EXPECT_EQ(frmDownload::compareVersion(QString::fromLatin1(c.server),
                                              QString::fromLatin1(c.local)),
                  c.newer);
    }
    // Invalid text gives an empty string, valid text comes back without the white space around it.
    EXPECT_EQ(frmDownload::validVersionText(QStringLiteral("abc")), QString());
    EXPECT_EQ(frmDownload::validVersionText(QStringLiteral("<b>9</b>")), QString());
    EXPECT_EQ(frmDownload::validVersionText(QStringLiteral(" 1.6.791\r\n")),
              QStringLiteral("1.6.791"));
}

} // namespace
