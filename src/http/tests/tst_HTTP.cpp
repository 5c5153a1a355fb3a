#include "http/HTTP.h"
#include "http/Header.h"
#include "testsupport/LocalServer.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

struct RecordedError
{
    qint32 number;
    QString description;
};

// Connects a recorder of every ErrorOccured the client raises.
QList<RecordedError> *recordErrors(HTTP &http)
{
    auto *errors = new QList<RecordedError>;
    QObject::connect(&http, &HTTP::ErrorOccured, &http,
                     [errors](qint32 &number, QString &description) {
                         errors->append({number, description});
                     });
    QObject::connect(&http, &QObject::destroyed, [errors] { delete errors; });
    return errors;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(static_cast<char>(b));
    return bytes;
}

// A server on 127.0.0.1 that answers every request with the head and then
// streams its body: the given length, or (length < 0) without end. "Without
// end" stops at 64 MiB and then keeps the connection silent, so a client
// without a bound waits for its time-out instead of taking the memory.
class StreamingServer : public QObject
{
public:
    StreamingServer(const QByteArray &head, qint64 length, bool chunked = false)
        : m_head(head), m_length(length), m_chunked(chunked)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed(socket); });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    bool isListening() const { return m_server.isListening(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/wms").arg(m_server.serverPort()); }

private:
    void read(QTcpSocket *socket)
    {
        m_request += socket->readAll();
        if (m_started || !m_request.contains("\r\n\r\n"))
            return;
        m_started = true;
        socket->write(m_head);
        feed(socket);
    }
    void feed(QTcpSocket *socket)
    {
        constexpr qint64 kCap = 64LL * 1024 * 1024;
        const QByteArray piece(64 * 1024, 'x');
        while (m_started && socket->bytesToWrite() < 256 * 1024 && m_sent < kCap &&
               (m_length < 0 || m_sent < m_length)) {
            const QByteArray data =
                m_length < 0 ? piece : piece.left(int(qMin<qint64>(piece.size(), m_length - m_sent)));
            socket->write(m_chunked ? QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n"
                                    : data);
            m_sent += data.size();
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    qint64 m_length;
    bool m_chunked;
    QByteArray m_request;
    bool m_started = false;
    qint64 m_sent = 0;
};

// A server on its own thread that answers one request with a head and an
// endless body, written as fast as the loopback takes it, until the client
// closes the connection.
class FullSpeedServer
{
public:
    FullSpeedServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FullSpeedServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    bool isListening() const { return m_port != 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/wms").arg(m_port); }
    // The bytes of the body written into the connection.
    qint64 sent() const { return m_sent; }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n";
        const QByteArray body(1 << 20, 'x');
        bool open = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) > 0;
        while (open) {
            const ssize_t n = ::send(client, body.constData(), size_t(body.size()), MSG_NOSIGNAL);
            open = n > 0;
            if (open)
                m_sent += n;
        }
        ::close(client);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

// The most memory the process has held since the last reset, in bytes; -1
// when the system does not tell.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

TEST(HTTP, AnEndlessAnswerAtFullSpeedKeepsTheMemoryNearTheBound)
{
    constexpr qint64 kLimit = 32LL * 1024 * 1024;
    FullSpeedServer server;
    ASSERT_TRUE(server.isListening());
    HTTP http;
    http.setMaxResponseBytes(kLimit);
    http.setRequestTimeout(20000);
    ASSERT_TRUE(resetPeakMemory());
    const qint64 before = peakMemory();
    ASSERT_GT(before, 0);
    EXPECT_EQ(http.OpenURL(server.url()), 0);
    const qint64 grown = peakMemory() - before;
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errRequestFailed);
    EXPECT_TRUE(http.LastErrorDescription().contains(QString::number(kLimit)))
        << http.LastErrorDescription().toStdString();
    // The answer held, and what the connection buffers besides: near the
    // bound, however fast the server sends.
    EXPECT_LT(grown, kLimit + 16LL * 1024 * 1024)
        << "grown by " << grown / 1024 / 1024 << " MiB; the server sent " << server.sent() / 1024 / 1024
        << " MiB";
}

TEST(HTTP, AnAnswerAboveTheBoundFailsAtOnceAndLeavesNothingToSave)
{
    constexpr qint64 kLimit = 1024 * 1024;
    struct Case
    {
        const char *what;
        QByteArray head;
        qint64 length; // streamed body; < 0 without end
        bool chunked;
        bool refused;
    };
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    const Case cases[] = {
        {"exactly the bound", ok + "Content-Length: 1048576\r\n\r\n", kLimit, false, false},
        {"a length above the bound, the body not sent yet",
         ok + "Content-Length: 10000000000\r\n\r\n", 64 * 1024, false, true},
        {"one byte more than it said it would send", ok + "Content-Length: 1048576\r\n\r\n",
         kLimit + 1, false, false},
        {"no length, without end", ok + "Connection: close\r\n\r\n", -1, false, true},
        {"chunked, without end", ok + "Transfer-Encoding: chunked\r\n\r\n", -1, true, true},
        {"an error status without end", "HTTP/1.1 500 Internal Server Error\r\n\r\n", -1, false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StreamingServer server(c.head, c.length, c.chunked);
        ASSERT_TRUE(server.isListening());
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("SGK_TMP.png"));
        HTTP http;
        EXPECT_EQ(http.MaxResponseBytes(), HTTP::defaultMaxResponseBytes);
        http.setMaxResponseBytes(kLimit);
        http.setRequestTimeout(5000);
        auto *errors = recordErrors(http);
        const qint32 status = http.OpenURL(server.url());
        if (!c.refused) {
            // A server that sends more than its length is cut at the length.
            EXPECT_EQ(status, 200);
            EXPECT_EQ(http.LastErrorNumber(), 0);
            EXPECT_EQ(http.Raw().size(), kLimit);
            EXPECT_TRUE(http.SaveToFile(target));
            continue;
        }
        // Refused by the bound, not ended by the time-out (errTimeout).
        EXPECT_EQ(status, 0);
        EXPECT_EQ(http.LastErrorNumber(), HTTP::errRequestFailed);
        EXPECT_TRUE(http.LastErrorDescription().contains(QStringLiteral("1048576")))
            << http.LastErrorDescription().toStdString();
        ASSERT_EQ(errors->size(), 1);
        EXPECT_FALSE(http.SaveToFile(target));
        EXPECT_FALSE(QFile::exists(target));
    }
    HTTP http;
    http.setMaxResponseBytes(0);
    EXPECT_EQ(http.MaxResponseBytes(), HTTP::defaultMaxResponseBytes);
}

TEST(HTTP, GetWithStatus200SavesTheBodyByteForByteOverAnOlderFile)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray body = everyByteValue();
    server.answer("200 OK", {"Content-Type: image/png", "X-Time: 10:00:00"}, body);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tile.png"));
    {
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(QByteArray(body.size() * 2, 'x'));
    }

    HTTP http;
    auto *errors = recordErrors(http);
    EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/wms?layer=a&b=1"))), 200);
    EXPECT_TRUE(server.requestHead.startsWith("GET /wms?layer=a&b=1 HTTP/1.1"));
    EXPECT_EQ(http.LastErrorNumber(), 0);
    ASSERT_TRUE(http.SaveToFile(target));
    EXPECT_EQ(readFile(target), body);
    EXPECT_EQ(http.Raw(), body);
    EXPECT_TRUE(errors->isEmpty());

    const auto time = http.ResponseHeaderByName(QStringLiteral("x-time"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->HeaderName(), QStringLiteral("X-Time"));
    EXPECT_EQ(time->Value(), QStringLiteral("10:00:00"));
    const auto type = http.ResponseHeaderByName(QStringLiteral("CONTENT-TYPE"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Value(), QStringLiteral("image/png"));
}

TEST(HTTP, StatusOtherThan200IsAnAnswerNotAnError)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    HTTP http;
    auto *errors = recordErrors(http);
    for (const auto &[statusLine, status] : {std::pair<QByteArray, int>{"404 Not Found", 404},
                                             {"500 Internal Server Error", 500},
                                             {"401 Unauthorized", 401}}) {
        SCOPED_TRACE(statusLine.constData());
        server.answer(statusLine, {"Content-Type: text/plain; charset=utf-8"},
                      QByteArray("Kein Kartenblatt für ") + statusLine);
        EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/missing.png"))), status);
        EXPECT_EQ(http.LastErrorNumber(), 0);
        EXPECT_EQ(http.Text(),
                  QStringLiteral("Kein Kartenblatt für ") + QString::fromLatin1(statusLine));
    }
    EXPECT_TRUE(errors->isEmpty());
}

TEST(HTTP, RefusedPortIsAnErrorThatALaterSuccessDoesNotClear)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {"X-First: 1"}, "first");

    HTTP http;
    auto *errors = recordErrors(http);
    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/a"))), 200);

    EXPECT_EQ(http.OpenURL(QStringLiteral("http://127.0.0.1:%1/b").arg(closedPort)), 0);
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errRequestFailed);
    EXPECT_FALSE(http.LastErrorDescription().isEmpty());
    ASSERT_EQ(errors->size(), 1);
    EXPECT_EQ(errors->at(0).number, HTTP::errRequestFailed);
    // The failure came before any header arrived: the previous answer's headers stay.
    ASSERT_TRUE(http.ResponseHeaderByName(QStringLiteral("X-First")));
    // ...but the previous body is gone with the new request.
    EXPECT_TRUE(http.Raw().isEmpty());
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errNoResponse);

    server.answer("200 OK", {}, "second");
    EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/c"))), 200);
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errNoResponse);
    EXPECT_EQ(http.ResponseHeaderByName(QStringLiteral("X-First")), nullptr);
    http.ClearError();
    EXPECT_EQ(http.LastErrorNumber(), 0);
    EXPECT_TRUE(http.LastErrorDescription().isEmpty());
}

TEST(HTTP, SilentServerTimesOutWithAnErrorInsteadOfHanging)
{
    LocalServer server; // accepts and reads, never answers
    ASSERT_TRUE(server.isListening());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tile.png"));

    HTTP http;
    EXPECT_EQ(http.RequestTimeout(), HTTP::defaultRequestTimeout);
    http.setRequestTimeout(300);
    auto *errors = recordErrors(http);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/slow"))), 0);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 250);
    EXPECT_LT(waited, 5000);
    EXPECT_TRUE(server.requestHead.startsWith("GET /slow"));
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errTimeout);
    ASSERT_EQ(errors->size(), 1);

    // Nothing was answered, so nothing may be saved as if it had been.
    EXPECT_FALSE(http.SaveToFile(target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errFileWrite);
    EXPECT_EQ(errors->size(), 3);

    http.setRequestTimeout(0);
    EXPECT_EQ(http.RequestTimeout(), HTTP::defaultRequestTimeout);
}

TEST(HTTP, ASecondRequestWhileOneIsWaitingIsRefused)
{
    LocalServer silent;
    LocalServer answering;
    ASSERT_TRUE(silent.isListening());
    ASSERT_TRUE(answering.isListening());
    answering.answer("200 OK", {}, "inner");
    HTTP http;
    http.setRequestTimeout(400);
    qint32 innerStatus = -1;
    qint32 innerError = 0;
    QTimer::singleShot(50, &http, [&] {
        innerStatus = http.OpenURL(answering.url(QStringLiteral("/inner")));
        innerError = http.LastErrorNumber();
    });
    EXPECT_EQ(http.OpenURL(silent.url(QStringLiteral("/outer"))), 0);
    EXPECT_EQ(innerStatus, 0);
    EXPECT_EQ(innerError, HTTP::errRequestFailed);
    EXPECT_TRUE(answering.requestHead.isEmpty());
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errTimeout);
}

TEST(HTTP, RequestHeadersOfOneNameAreSentEachOnItsOwnLineInListOrder)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {}, "ok");
    HTTP http;
    http.AddRequestHeader(QStringLiteral("X-Layer"), QStringLiteral("Gelände"));
    http.AddRequestHeader(QStringLiteral("Accept"), QStringLiteral("image/png"));
    const auto second = http.AddRequestHeader(QStringLiteral("x-layer"), QString());
    second->setValue(QStringLiteral("b, c")); // a header is changed through the reference
    http.AddRequestHeader(QStringLiteral("X-LAYER"), QString());

    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/h"))), 200);
    EXPECT_TRUE(server.requestHead.startsWith("GET /h "));
    // Each line keeps its own spelling of the name; nothing is folded together.
    QList<QByteArray> layerLines;
    for (const QByteArray &line : server.requestHeaderLines())
        if (line.toLower().startsWith("x-layer:"))
            layerLines << line.trimmed();
    EXPECT_EQ(layerLines, QList<QByteArray>({QStringLiteral("X-Layer: Gelände").toUtf8(),
                                             "x-layer: b, c", "X-LAYER:"}));
    EXPECT_EQ(server.requestHeaderValues("Accept"), QList<QByteArray>{"image/png"});

    // Headers persist to the next request until removed.
    http.RemoveRequestHeader(0);
    http.RemoveRequestHeader(1);
    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/h2"))), 200);
    EXPECT_EQ(server.requestHeaderValues("X-Layer"), QList<QByteArray>{""});
    EXPECT_EQ(server.requestHeaderValues("Accept"), QList<QByteArray>{"image/png"});
}

TEST(HTTP, AContentTypeOfTheListIsSentBeforeTheFormTypeOfAPost)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {}, "ok");
    HTTP http;
    http.AddRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml"));

    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/p")), QString(), QString(),
                           QVariant(QStringLiteral("<a/>"))),
              200);
    EXPECT_EQ(server.requestHeaderValues("Content-Type"),
              QList<QByteArray>({"text/xml", "application/x-www-form-urlencoded"}));
    EXPECT_EQ(server.requestBody, QByteArray("<a/>"));
}

TEST(HTTP, AHeaderWithALineBreakIsRefusedAndNothingIsSent)
{
    struct Case
    {
        const char *what;
        QString name;
        QString value;
    };
    const Case cases[] = {
        {"CR LF in the value", QStringLiteral("X-Layer"), QStringLiteral("a\r\nX-Admin: 1")},
        {"LF alone in the value", QStringLiteral("X-Layer"), QStringLiteral("a\nX-Admin: 1")},
        {"CR alone in the value", QStringLiteral("X-Layer"), QStringLiteral("a\rX-Admin: 1")},
        {"request in the value", QStringLiteral("X-Layer"),
         QStringLiteral("a\r\n\r\nGET /admin HTTP/1.1")},
        {"line break in the name", QStringLiteral("X-Admin: 1\r\nX-Layer"), QStringLiteral("a")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server;
        ASSERT_TRUE(server.isListening());
        server.answer("200 OK", {}, "ok");
        HTTP http;
        http.AddRequestHeader(QStringLiteral("Accept"), QStringLiteral("image/png"));
        http.AddRequestHeader(c.name, c.value);
        auto *errors = recordErrors(http);

        EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/h"))), 0);
        EXPECT_EQ(http.LastErrorNumber(), HTTP::errRequestFailed);
        EXPECT_EQ(errors->size(), 1);
        QCoreApplication::processEvents(); // a request that went out would arrive now
        EXPECT_TRUE(server.requestHead.isEmpty());

        // Without the header the same object sends again.
        http.RemoveRequestHeader(1);
        EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/h"))), 200);
        EXPECT_TRUE(server.requestHeaderValues("X-Admin").isEmpty());
    }
}

TEST(HTTP, BodyMakesAPostAsAFormEvenWhenEmpty)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {}, "ok");
    HTTP http;
    http.AddRequestHeader(QStringLiteral("X-Order"), QStringLiteral("1"));

    ASSERT_EQ(
        http.OpenURL(server.url(QStringLiteral("/p")), QString(), QString(), QVariant(QString())),
        200);
    EXPECT_TRUE(server.requestHead.startsWith("POST /p "));
    EXPECT_EQ(server.requestHeaderValues("Content-Type"),
              QList<QByteArray>{"application/x-www-form-urlencoded"});
    EXPECT_TRUE(server.requestBody.isEmpty());

    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/p")), QString(), QString(),
                           QVariant(QStringLiteral("name=Grube&nr=7"))),
              200);
    EXPECT_EQ(server.requestBody, QByteArray("name=Grube&nr=7"));

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArray("<Anfrage><Blatt nr=\"7\"/></Anfrage>")));
    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/p")), QString(), QString(),
                           QVariant::fromValue(doc)),
              200);
    QDomDocument sent;
    ASSERT_TRUE(sent.setContent(server.requestBody));
    EXPECT_EQ(sent.documentElement()
                  .firstChildElement(QStringLiteral("Blatt"))
                  .attribute(QStringLiteral("nr")),
              QStringLiteral("7"));
}

TEST(HTTP, UserAndPasswordAnswerTheServersChallengeOnce)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {}, "geschützt");
    server.requireLogin("grabung", "geheim");
    HTTP http;
    auto *errors = recordErrors(http);

    struct Case
    {
        QString user;
        QString password;
        qint32 status;
    };
    const Case cases[] = {
        {QStringLiteral("grabung"), QStringLiteral("falsch"), 401},
        {QString(), QString(), 401},
        {QStringLiteral("grabung"), QStringLiteral("geheim"), 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const int challengesBefore = server.challenges;
        EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/secure")), c.user, c.password),
                  c.status);
        // A refused password is tried once, not again and again.
        EXPECT_LE(server.challenges - challengesBefore, 2);
    }
    EXPECT_EQ(http.Text(), QStringLiteral("geschützt"));
    EXPECT_TRUE(errors->isEmpty());
}

namespace {
QByteArray basic(const char *userAndPassword)
{
    return "Basic " + QByteArray(userAndPassword).toBase64();
}
} // namespace

TEST(HTTP, AChallengeIsAnsweredOnceAndNeverWithEmptyCredentials)
{
    struct Case
    {
        const char *what;
        QString user;
        QString password;
        QString userInAddress;
        qint32 status;
        QList<QByteArray> authorizations;
    };
    const Case cases[] = {
        {"right password",
         QStringLiteral("grabung"),
         QStringLiteral("geheim"),
         QString(),
         200,
         {QByteArray(), basic("grabung:geheim")}},
        {"wrong password",
         QStringLiteral("grabung"),
         QStringLiteral("falsch"),
         QString(),
         401,
         {QByteArray(), basic("grabung:falsch")}},
        {"user without password",
         QStringLiteral("grabung"),
         QString(),
         QString(),
         401,
         {QByteArray(), basic("grabung:")}},
        {"neither user nor password", QString(), QString(), QString(), 401, {QByteArray()}},
        // The address's own user part is tried; nothing empty comes after it.
        {"refused user in the address, none given",
         QString(),
         QString(),
         QStringLiteral("grabung:falsch"),
         401,
         {QByteArray(), basic("grabung:falsch")}},
        {"refused user in the address, a refused one given",
         QStringLiteral("grabung"),
         QStringLiteral("alt"),
         QStringLiteral("grabung:falsch"),
         401,
         {QByteArray(), basic("grabung:falsch"), basic("grabung:alt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server;
        ASSERT_TRUE(server.isListening());
        server.answer("200 OK", {}, "geschützt");
        server.requireLogin("grabung", "geheim");
        HTTP http;
        EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/secure"), c.userInAddress), c.user,
                               c.password),
                  c.status);
        EXPECT_EQ(server.authorizations, c.authorizations);
        EXPECT_EQ(http.LastErrorNumber(), 0);
    }
}

TEST(HTTP, CredentialsAreNotAnsweredToTheServerARedirectLeadsTo)
{
    LocalServer other;
    ASSERT_TRUE(other.isListening());
    other.answer("200 OK", {}, "fremd");
    other.requireLogin("grabung", "geheim");
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("302 Found", {"Location: " + other.url(QStringLiteral("/karte")).toUtf8()}, "");
    server.requireLogin("grabung", "geheim");

    HTTP http;
    EXPECT_EQ(http.OpenURL(server.url(QStringLiteral("/secure")), QStringLiteral("grabung"),
                           QStringLiteral("geheim")),
              401);
    EXPECT_EQ(server.authorizations, QList<QByteArray>({QByteArray(), basic("grabung:geheim")}));
    EXPECT_EQ(other.authorizations, QList<QByteArray>{QByteArray()});
}

TEST(HTTP, EachRequestAnswersWithItsOwnCredentialsOnly)
{
    // One object for a sequence of requests, as a window keeps it.
    struct Request
    {
        QString path;
        QString user;
        QString password;
        qint32 status;
        QList<QByteArray> authorizations;
    };
    struct Case
    {
        const char *what;
        QList<Request> requests;
    };
    const QString grabung = QStringLiteral("grabung");
    const QString geheim = QStringLiteral("geheim");
    const QString falsch = QStringLiteral("falsch");
    const QString secure = QStringLiteral("/secure");
    const QString other = QStringLiteral("/anders");
    const Case cases[] = {
        {"a wrong password after the right one",
         {{secure, grabung, geheim, 200, {QByteArray(), basic("grabung:geheim")}},
          {secure, grabung, falsch, 401, {QByteArray(), basic("grabung:falsch")}}}},
        {"none after the right one",
         {{secure, grabung, geheim, 200, {QByteArray(), basic("grabung:geheim")}},
          {other, QString(), QString(), 401, {QByteArray()}}}},
        {"none after a wrong one",
         {{secure, grabung, falsch, 401, {QByteArray(), basic("grabung:falsch")}},
          {secure, QString(), QString(), 401, {QByteArray()}}}},
        {"the right one after a wrong one",
         {{secure, grabung, falsch, 401, {QByteArray(), basic("grabung:falsch")}},
          {other, grabung, geheim, 200, {QByteArray(), basic("grabung:geheim")}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server;
        ASSERT_TRUE(server.isListening());
        server.answer("200 OK", {}, "geschützt");
        server.requireLogin("grabung", "geheim");
        HTTP http;
        for (const Request &r : c.requests) {
            SCOPED_TRACE(r.password.toStdString());
            server.authorizations.clear();
            EXPECT_EQ(http.OpenURL(server.url(r.path), r.user, r.password), r.status);
            EXPECT_EQ(server.authorizations, r.authorizations);
        }
    }
}

TEST(HTTP, HeaderListsAreAddressedByPositionAndByNameWithoutCase)
{
    HTTP http;
    auto *errors = recordErrors(http);
    const auto first = http.AddRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("a"));
    http.AddRequestHeader(QStringLiteral("content-type"), QStringLiteral("b"));

    EXPECT_EQ(http.RequestHeader(0), first);
    EXPECT_EQ(http.RequestHeader(http.RequestHeaderCount()), nullptr);
    EXPECT_EQ(http.RequestHeader(-1), nullptr);
    EXPECT_EQ(http.RequestHeaderByName(QStringLiteral("CONTENT-type")), first);
    EXPECT_EQ(http.RequestHeaderByName(QStringLiteral("Accept")), nullptr);
    http.RemoveRequestHeader(5);
    EXPECT_EQ(http.RequestHeaderCount(), 2);
    http.ClearRequestHeaders();
    EXPECT_EQ(http.RequestHeaderCount(), 0);
    EXPECT_TRUE(errors->isEmpty());
}

TEST(HTTP, HeaderBlockSplitsEachLineAtItsFirstColon)
{
    struct Case
    {
        const char *block;
        QList<std::pair<QString, QString>> headers;
    };
    const Case cases[] = {
        {"Content-Type: image/png\r\nX-Time: 10:00:00\r\n\r\n",
         {{QStringLiteral("Content-Type"), QStringLiteral("image/png")},
          {QStringLiteral("X-Time"), QStringLiteral("10:00:00")}}},
        {"X-Empty:\r\n", {{QStringLiteral("X-Empty"), QString()}}},
        {": nameless\r\n", {{QString(), QStringLiteral("nameless")}}},
        {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", {}},
        {"  Spaced  :   value with  inner  spaces  \r\n",
         {{QStringLiteral("Spaced"), QStringLiteral("value with  inner  spaces")}}},
        // Only CR LF ends a line.
        {"A: 1\nB: 2\r\n", {{QStringLiteral("A"), QStringLiteral("1\nB: 2")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block);
        const auto headers = HTTP::parseHeaderBlock(QString::fromLatin1(c.block));
        ASSERT_EQ(headers.size(), c.headers.size());
        for (qsizetype i = 0; i < headers.size(); ++i) {
            EXPECT_EQ(headers.at(i)->HeaderName(), c.headers.at(i).first);
            EXPECT_EQ(headers.at(i)->Value(), c.headers.at(i).second);
        }
    }
}

TEST(HTTP, ReadingBeforeAnyAnswerRecordsAnErrorAndSavesNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tile.png"));
    HTTP http;
    auto *errors = recordErrors(http);

    EXPECT_TRUE(http.Text().isEmpty());
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errNoResponse);
    EXPECT_FALSE(http.SaveToFile(target));
    EXPECT_FALSE(QFile::exists(target));
    // Reading the body fails first, then the write: both are announced, the second stays.
    ASSERT_EQ(errors->size(), 3);
    EXPECT_EQ(errors->at(1).number, HTTP::errNoResponse);
    EXPECT_EQ(errors->at(2).number, HTTP::errFileWrite);
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errFileWrite);
}

TEST(HTTP, SaveToFileIntoAMissingFolderFails)
{
    LocalServer server;
    ASSERT_TRUE(server.isListening());
    server.answer("200 OK", {}, "body");
    QTemporaryDir dir;
    HTTP http;
    ASSERT_EQ(http.OpenURL(server.url(QStringLiteral("/x"))), 200);
    EXPECT_FALSE(http.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/tile.png"))));
    EXPECT_EQ(http.LastErrorNumber(), HTTP::errFileWrite);
}

TEST(HTTP, AddressesOtherThanHttpAreRefused)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("local.txt"));
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("local");
    }
    HTTP http;
    for (const QString &url :
         {QUrl::fromLocalFile(local).toString(), QStringLiteral("not a url"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        http.ClearError();
        EXPECT_EQ(http.OpenURL(url), 0);
        EXPECT_EQ(http.LastErrorNumber(), HTTP::errRequestFailed);
    }
}

namespace {
class ErrorRaisingHTTP : public HTTP
{
public:
    using HTTP::raiseError;
};
} // namespace

TEST(HTTP, ErrorDescriptionNamesOpenUrlAndTheHandlerCanRewriteTheRecord)
{
    ErrorRaisingHTTP http;
    QObject::connect(&http, &HTTP::ErrorOccured, &http, [](qint32 &number, QString &text) {
        if (number == 7) {
            number = 8;
            text += QStringLiteral(" (handled)");
        }
    });
    http.raiseError(1, QStringLiteral("Error in SEND Method; the send method failed"));
    EXPECT_EQ(http.LastErrorDescription(),
              QStringLiteral("Error in OpenURL method; the OpenURL method failed"));

    http.raiseError(7, QStringLiteral("seven"));
    EXPECT_EQ(http.LastErrorNumber(), 8);
    EXPECT_EQ(http.LastErrorDescription(), QStringLiteral("seven (handled)"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
