// The download client against a scripted loopback server: what reaches the file, the
// events, and every way a download fails without leaving a file behind.
#include "update/CSocketMaster.h"
#include "update/clsDownload.h"
#include "update/tests/EndlessServer.h"

#include "testsupport/LocalServer.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Records the four signals of one clsDownload as lines of text in events, in the order they
// arrive. A test runs a download, then compares those lines, the bytes in target and whatever
// remains in the folder Tmp.
class DownloadTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs against a
        // server that has no port.
        ASSERT_TRUE(server.isListening());
        QDir().mkpath(dataPath(QStringLiteral("Tmp")));
        target = dataPath(QStringLiteral("Tmp/current_version.txt"));
        QObject::connect(&download, &clsDownload::Start, &download,
                         [this] { events.append(QStringLiteral("Start")); });
        // The first number is what has arrived so far, the second the announced length. "Progress
        // 3 7" is three bytes of seven; the second number is 0 when the answer announced no
        // length.
        QObject::connect(&download, &clsDownload::Progress, &download,
                         [this](qint64 loaded, qint64 size) {
                             events.append(QStringLiteral("Progress %1 %2").arg(loaded).arg(size));
                         });
        QObject::connect(&download, &clsDownload::Finished, &download,
                         [this] { events.append(QStringLiteral("Finished")); });
        // The text is put in last, so a percent sign inside it cannot be taken for a place marker.
        QObject::connect(&download, &clsDownload::Failed, &download,
                         [this](qint32 n, const QString &text) {
                             events.append(QStringLiteral("Failed %1 %2").arg(n).arg(text));
                         });
    }
    QString url() const { return server.url(QStringLiteral("/update/current_version.txt")); }
    // Runs a download to its end (Finished or Failed).
    bool run(const QString &address)
    {
        // A refused start sends no closing event, so waiting for one would use up the full ten
        // seconds.
        if (!download.DoDownload(address, target))
            return false;
        // qWaitFor keeps the event loop running, which lets client and server work in this one
        // thread. Clear events before a second run in the same test: an old Finished would satisfy
        // ended() at once and the file would be read too early.
        return QTest::qWaitFor([this] { return ended(); }, 10000);
    }
    bool ended() const
    {
        // Failed counts as an end too, so run() returns true for a download that failed. The tests
        // tell the two apart by the last event.
        return !events.filter(QStringLiteral("Finished")).isEmpty() ||
               !events.filter(QStringLiteral("Failed")).isEmpty();
    }
    QByteArray file() const { return readBytes(target); }
    // Whatever is in the target's folder, hidden work files included, and the files of it
    // this process still holds open (an unnamed work file has no entry, only its handle).
    QStringList tmpEntries() const
    {
        const QString tmp = dataPath(QStringLiteral("Tmp"));
        QStringList found = QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot);
        // An unnamed or deleted file shows up here as a link whose target no longer exists. QDir
        // lists such broken links only with the System filter. Where there is no /proc, this list
        // is empty and only the folder itself is checked.
        const QFileInfoList handles =
            QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
        for (const QFileInfo &handle : handles) {
            const QString held = handle.symLinkTarget();
            // The slash keeps a neighbouring folder whose name merely begins with Tmp from
            // matching.
            if (held.startsWith(tmp + QLatin1Char('/')))
                found << QStringLiteral("open: ") + held;
        }
        return found;
    }

    // Declared before download and therefore destroyed after it: the client goes first, while its
    // server still exists.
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
        // Each element is a separate write of the server, so a case decides where the answer is
        // torn apart. The binary case gives its length, 38 bytes of header and 4 of body, because
        // the literal contains a zero byte at which a plain conversion would stop.
        QList<QByteArray> parts;
        QByteArray body;
        // The whole list is compared, so order and number count as well. With the split header,
        // the second write brings "1.6" (3 of 7) and the third ".791" (7 of 7). A chunked answer
        // has no total, hence 3 0 and 7 0, and the chunk size lines are not counted.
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
        // The events of this object go into a list of their own, because the fixture's connections
        // belong to its member download.
        QStringList seen;
        QObject::connect(&fresh, &clsDownload::Start, &fresh, [&] { seen.append("Start"); });
        QObject::connect(&fresh, &clsDownload::Progress, &fresh, [&](qint64 n, qint64 size) {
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
        // Started after all four connections are made, so that no event can be missed.
        ASSERT_TRUE(fresh.DoDownload(url(), target));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_EQ(seen, c.events);
        // Compared as hex so that a difference stays readable for bytes that are no text.
        EXPECT_EQ(file().toHex(), c.body.toHex());
    }
}

TEST_F(DownloadTest, RequestIsTheFourLinesAndTheHostKeepsItsPort)
{
    // With neither a length nor chunks, the end of the connection is the end of the body.
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\nx"});
    ASSERT_TRUE(run(url()));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(QUrl(url()).port());
    // requestHead comes without the blank line that ends it, so it is added before comparing. The
    // comparison is exact: another header line, another order or a Host without its port fails
    // here.
    EXPECT_EQ(server.requestHead + "\r\n\r\n",
              "GET /update/current_version.txt HTTP/1.1\r\nHost: " + host.toLatin1() +
                  "\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

// splitAddress is called directly, without any connection. The scheme is recognised in any letter
// case and may be absent, while the host keeps its spelling. A missing port becomes 80 and a
// missing path "/". The Host header carries the port only where the address names one: "h:8081/x"
// gives "h:8081" for the header, but "h" and "8081" for connecting.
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
        // The port is still text at this point; DoDownload is what turns down one that is no
        // number.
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
        // The expected last event: number, then text. A redirect is not followed but fails with
        // its own status. In the case of the longer body the seventh byte comes in a second write,
        // so a client that finished at the sixth would miss it. In the last case all seven body
        // bytes have arrived, yet the closing chunk line lacks its line end, and that is a failure
        // too.
        const char *failure;
    } cases[] = {
        {"404 with body 404",
         {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\n404"},
         "Failed 404 HTTP/1.1 404 Not Found"},
        {"closes without data",
         {},
         "Failed 10054 The server closed the connection without an answer."},
        {"302 with a body",
         {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/x\r\nContent-Length: 7\r\n\r\n1.6.791"},
         "Failed 302 HTTP/1.1 302 Found"},
        {"body shorter than announced",
         {"HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n1.6.79"},
         "Failed 10054 The server closed the connection after 6 of 7 bytes."},
        {"body longer than announced",
         {"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n1.6.79", "1"},
         "Failed 40014 The server sent more than the announced 6 bytes."},
        {"chunked body cut before its last chunk",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n1.6\r\n", "3\r\n.79\r\n"},
         "Failed 10054 The server closed the connection before the last chunk."},
        {"chunked body cut inside its last chunk line",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n1.6.791\r\n0"},
         "Failed 10054 The server closed the connection before the last chunk."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // An older file is put there first: after a failed download even that one must be gone, so
        // nobody can take it for the new answer.
        writeBytes(target, "alt");
        server.answerInParts(c.parts);
        ASSERT_TRUE(run(url()));
        EXPECT_EQ(events.last(), QString::fromLatin1(c.failure));
        EXPECT_EQ(events.filter(QStringLiteral("Finished")).size(), 0);
        EXPECT_FALSE(QFile::exists(target));
        // Comparing with an empty list instead of testing for emptiness prints the names of the
        // leftovers when it fails.
        EXPECT_EQ(tmpEntries(), QStringList());
    }
}

TEST_F(DownloadTest, EndlessAnswersAreRefusedAtTheirBoundsAndLeaveNothing)
{
    const struct
    {
        const char *name;
        QByteArray head, piece;
        const char *failure;
    } cases[] = {
        {"endless body", "HTTP/1.1 200 OK\r\n\r\n", QByteArray(4096, 'x'),
         "Failed 40014 The server's answer is larger than 65536 bytes."},
        {"endless chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffff\r\n",
         QByteArray(4096, 'x'), "Failed 40014 The server's answer is larger than 65536 bytes."},
        {"endless header", "HTTP/1.1 200 OK\r\n", QByteArray("X-Fill: ") + QByteArray(200, 'a') + "\r\n",
         "Failed 40014 The server's header is longer than 16384 bytes."},
        {"endless chunk size line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         QByteArray(4096, '0'),
         "Failed 40014 A chunk line of the server's answer is longer than 16384 bytes."},
        {"endless body without a status line", "", QByteArray(4096, 'x'),
         "Failed 40014 The server's answer is larger than 65536 bytes."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        EndlessServer endless(c.head, c.piece);
        // Shorter than the ten seconds of run(), so a stalled connection would show up as a Failed
        // event with its text and not as a bare timeout of the test.
        download.setTimeoutMs(5000);
        ASSERT_TRUE(run(endless.url()));
        EXPECT_EQ(events.last(), QString::fromLatin1(c.failure));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(tmpEntries(), QStringList());
        // The client has let go of the connection: the server's writes end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return endless.clientGone; }, 5000));
    }
}

TEST_F(DownloadTest, AnnouncedLengthAboveTheBoundIsRefusedBeforeTheBody)
{
    // The body would follow only after a minute: the refusal cannot have waited for it.
    server.answerInParts({"HTTP/1.1 200 OK\r\nContent-Length: 65537\r\n\r\n", "1.6.791"}, 60000);
    // run() gives up after ten seconds and the second part is due after sixty, so a pass means the
    // header alone was enough. 65537 is one byte above the default bound.
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(events.last(),
              QStringLiteral("Failed 40014 The server's answer is larger than 65536 bytes."));
    EXPECT_EQ(tmpEntries(), QStringList());
}

TEST_F(DownloadTest, BoundIsTheCallersAndAnAnswerOfExactlyItPasses)
{
    const QByteArray body(1000, '7');
    download.setMaxBodyBytes(1000);
    // No length is announced here, so the bound has to be applied to the bytes as they are
    // counted.
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\n" + body});
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(events.last(), QStringLiteral("Finished"));
    EXPECT_EQ(file(), body);
    events.clear();
    // The server gives the same 1000 bytes again, now one too many. The file of the first run lies
    // in Tmp at this point and has to disappear as well.
    download.setMaxBodyBytes(999);
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(events.last(),
              QStringLiteral("Failed 40014 The server's answer is larger than 999 bytes."));
    EXPECT_EQ(tmpEntries(), QStringList());
}

TEST_F(DownloadTest, SlowDripFailsAtTheDeadlineThoughItNeverFallsSilent)
{
    // A byte every 50 ms keeps the idle timeout from ever ending it.
    QList<QByteArray> parts{"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n"};
    for (int i = 0; i < 200; ++i)
        parts.append("1");
    server.answerInParts(parts, 50);
    // The whole drip would take about ten seconds. With 50 ms between bytes the 2000 ms of silence
    // are never reached, so the 400 ms for the entire download must end it. Two or more Progress
    // events prove that data was flowing until then.
    download.setTimeoutMs(2000);
    download.setDeadlineMs(400);
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(events.last(), QStringLiteral("Failed 10060 The download did not end within 400 ms."));
    EXPECT_GE(events.filter(QStringLiteral("Progress")).size(), 2);
    EXPECT_EQ(tmpEntries(), QStringList());
}

TEST_F(DownloadTest, ProgressCountsBeyondTwoGigabytes)
{
    // The announced length itself is what the progress reports; no body of that size is sent.
    qint64 announced = 0;
    QObject::connect(&download, &clsDownload::Progress, &download,
                     [&](qint64, qint64 size) { announced = size; });
    // The bound must lie above the announced length, or the header would be refused and no
    // Progress would come.
    download.setMaxBodyBytes(5'000'000'000LL);
    server.answerInParts({"HTTP/1.1 200 OK\r\nContent-Length: 4294967297\r\n\r\n1"}, 60000);
    // Not started through run(), since this download is not meant to reach its end; the test stops
    // at the first Progress.
    ASSERT_TRUE(download.DoDownload(url(), target));
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced != 0; }, 10000));
    // 4294967297 is 2^32 + 1. Cut to 32 bits anywhere on the way, it would arrive here as 1.
    EXPECT_EQ(announced, 4294967297LL);
}

TEST_F(DownloadTest, SilentServerFailsAfterTheTimeout)
{
    server.keepSilent();
    download.setTimeoutMs(300);
    ASSERT_TRUE(run(url()));
    // Start is present because the connection was made; a refused connection fails without it.
    EXPECT_EQ(events, (QStringList{QStringLiteral("Start"),
                                   QStringLiteral("Failed 10060 Connection timed out.")}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(DownloadTest, RefusedConnectionFails)
{
    // Port 0 lets the system pick a free port. The probe closes when the lambda returns, which
    // leaves a number nobody listens on.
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
    // Longer than the new content on purpose: a file written over without being emptied would keep
    // the tail of the old text.
    writeBytes(target, "eine viel längere alte Datei");
    server.answerInParts({"HTTP/1.1 200 OK\r\n\r\nneu"});
    ASSERT_TRUE(run(url()));
    EXPECT_EQ(file(), QByteArray("neu"));
    // The close signal is sent once more by hand after the download has ended. The short wait
    // gives anything it may have queued time to show up.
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
    // The answer to the message box is laid down beforehand, because the box opens inside
    // DoDownload. This error reaches the user through that box and the return value false, not
    // through a Failed event.
    script({QStringLiteral("msgbox: OK")});
    const int before = mark();
    EXPECT_FALSE(download.DoDownload(QStringLiteral("http://127.0.0.1:x/"), target));
    EXPECT_EQ(textsSince(before),
              QStringList{QStringLiteral("Fehler!\r\nError: 40018\r\nUnsupported variant type.")});
    QTest::qWait(50);
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
