// The download client against a scripted loopback server: what reaches the file, the
// events, and every way a download fails without leaving a file behind.
#include "update/CSocketMaster.h"
#include "update/clsDownload.h"

#include "testsupport/LocalServer.h"
#include "testsupport/TestFixtures.h"

#include <QFile>
#include <QTest>

namespace {

class DownloadTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        ASSERT_TRUE(server.isListening());
        target = dataPath(QStringLiteral("current_version.txt"));
        QObject::connect(&download, &clsDownload::Start, &download,
                         [this] { events.append(QStringLiteral("Start")); });
        QObject::connect(&download, &clsDownload::Progress, &download,
                         [this](qint32 loaded, qint32 size) {
                             events.append(QStringLiteral("Progress %1 %2").arg(loaded).arg(size));
                         });
        QObject::connect(&download, &clsDownload::Finished, &download,
                         [this] { events.append(QStringLiteral("Finished")); });
        QObject::connect(&download, &clsDownload::Failed, &download,
                         [this](qint32 n, const QString &text) {
                             events.append(QStringLiteral("Failed %1 %2").arg(n).arg(text));
                         });
    }
    QString url() const { return server.url(QStringLiteral("/update/current_version.txt")); }
    // Runs a download to its end (Finished or Failed).
    bool run(const QString &address)
    {
        if (!download.DoDownload(address, target))
            return false;
        return QTest::qWaitFor([this] { return ended(); }, 10000);
    }
    bool ended() const
    {
        return !events.filter(QStringLiteral("Finished")).isEmpty() ||
               !events.filter(QStringLiteral("Failed")).isEmpty();
    }
    QByteArray file() const { return readBytes(target); }

    LocalServer server;
    clsDownload download;
    QString target;
    QStringList events;
};

TEST_F(DownloadTest, AnswersReachTheFileAsTheirBodiesOnly)
{
    const struct
    {
        const char *name;
        QList<QByteArray> parts;
        QByteArray body;
        QStringList events;
    } cases[] = {
        {"one chunk with Content-Length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n1.6.791"},
         "1.6.791",
         {"Start", "Progress 7 7", "Finished"}},
        {"no Content-Length",
         {"HTTP/1.1 200 OK\r\n\r\n1.6.791"},
         "1.6.791",
         {"Start", "Progress 7 0", "Finished"}},
        {"header split over two writes, length in other letter case",
         {"HTTP/1.1 200 OK\r\ncontent-length: 7\r\n", "\r\n1.6", ".791"},
         "1.6.791",
         {"Start", "Progress 3 7", "Progress 7 7", "Finished"}},
        {"chunked body",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n1.6\r\n",
          "4\r\n.791\r\n0\r\n\r\n"},
         "1.6.791",
         {"Start", "Progress 3 0", "Progress 7 0", "Finished"}},
        {"bytes that are no text",
         {QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n\x00\x81\r\xff", 42)},
         QByteArray("\x00\x81\r\xff", 4),
         {"Start", "Progress 4 4", "Finished"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        clsDownload fresh; // a new object: no announced length from before
        server.answerInParts(c.parts);
        QStringList seen;
        QObject::connect(&fresh, &clsDownload::Start, &fresh, [&] { seen.append("Start"); });
        QObject::connect(&fresh, &clsDownload::Progress, &fresh, [&](qint32 n, qint32 size) {
            seen.append(QStringLiteral("Progress %1 %2").arg(n).arg(size));
        });
        bool done = false;
        QObject::connect(&fresh, &clsDownload::Finished, &fresh, [&] {
            seen.append("Finished");
            done = true;
        });
        QObject::connect(&fresh, &clsDownload::Failed, &fresh, [&](qint32, const QString &) {
            seen.append("Failed");
            done = true;
        });
        ASSERT_TRUE(fresh.DoDownload(url(), target));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(file().toHex(), c.body.toHex());
    }
}

TEST_F(DownloadTest, RequestIsTheFourLinesAndTheHostKeepsItsPort)
{
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\nx"});
    ASSERT_TRUE(run(url()));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(QUrl(url()).port());
    EXPECT_EQ(server.requestHead + "\r\n\r\n",
              "GET /update/current_version.txt HTTP/1.1\r\nHost: " + host.toLatin1() +
                  "\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

TEST_F(DownloadTest, AddressesSplitIntoHostPortAndPath)
{
    const struct
    {
        const char *url, *host, *connectHost, *port, *path;
    } cases[] = {
        {"HTTP://H/x", "H", "H", "80", "/x"},
        {"h", "h", "h", "80", "/"},
        {"h:8081/x", "h:8081", "h", "8081", "/x"},
        {"http://127.0.0.1:1/a/b.txt", "127.0.0.1:1", "127.0.0.1", "1", "/a/b.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const clsDownload::Address a = clsDownload::splitAddress(QString::fromLatin1(c.url));
        EXPECT_EQ(a.hostHeader, QString::fromLatin1(c.host));
        EXPECT_EQ(a.host, QString::fromLatin1(c.connectHost));
        EXPECT_EQ(a.port, QString::fromLatin1(c.port));
        EXPECT_EQ(a.path, QString::fromLatin1(c.path));
    }
}

TEST_F(DownloadTest, FailuresLeaveNoFile)
{
    const struct
    {
        const char *name;
        QList<QByteArray> parts;
        const char *failure;
    } cases[] = {
        {"404 with body 404",
         {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\n404"},
         "Failed 404 HTTP/1.1 404 Not Found"},
        {"closes without data",
         {},
         "Failed 10054 The server closed the connection without an answer."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        writeBytes(target, "alt");
        server.answerInParts(c.parts);
        ASSERT_TRUE(run(url()));
        EXPECT_EQ(events.last(), QString::fromLatin1(c.failure));
        EXPECT_EQ(events.filter(QStringLiteral("Finished")).size(), 0);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(DownloadTest, SilentServerFailsAfterTheTimeout)
{
    server.keepSilent();
    download.setTimeoutMs(300);
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Start"),
                                   QStringLiteral("Failed 10060 Connection timed out.")}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(DownloadTest, RefusedConnectionFails)
{
    const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg([] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }());
    ASSERT_TRUE(run(address));
    EXPECT_EQ(events, QStringList{QStringLiteral("Failed 10061 Connection refused.")});
}

TEST_F(DownloadTest, ExistingFileIsReplacedAndASecondCloseGivesNoSecondFinished)
{
    writeBytes(target, "eine viel längere alte Datei");
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\nneu"});
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(file(), QByteArray("neu"));
    emit download.socket()->CloseSckEvent();
    QTest::qWait(50);
    EXPECT_EQ(events.filter(QStringLiteral("Finished")).size(), 1);
    // The same object serves the next download.
    events.clear();
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\nwieder"});
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(file(), QByteArray("wieder"));
}

TEST_F(DownloadTest, PortThatIsNoNumberIsShownAndNothingStarts)
{
    script({QStringLiteral("msgbox: OK")});
    const int before = mark();
    EXPECT_FALSE(download.DoDownload(QStringLiteral("http://127.0.0.1:x/"), target));
    EXPECT_EQ(textsSince(before),
              QStringList{QStringLiteral("Fehler!\r\nError: 40018\r\nUnsupported variant type.")});
    QTest::qWait(50);
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
