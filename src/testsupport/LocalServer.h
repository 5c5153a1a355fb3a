#pragma once

// A web server on 127.0.0.1 for one test, header only so that the tests of
// the stand-alone libraries use it too.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A web server on 127.0.0.1 for one test. It answers every complete request with the
// prepared response, or keeps silent when there is none. The client waits in a local
// event loop on this thread, which also serves these sockets.
class LocalServer : public QObject
{
public:
    LocalServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    QString url(const QString &path, const QString &userInfo = QString()) const
    {
        QUrl u(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
        u.setUserInfo(userInfo);
        return u.toString();
    }

    void answer(const QByteArray &statusLine, const QList<QByteArray> &headers,
                const QByteArray &body)
    {
        m_scripted = false;
        m_response = "HTTP/1.1 " + statusLine + "\r\n";
        for (const QByteArray &h : headers)
            m_response += h + "\r\n";
        m_response += "Content-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
    }

    // From now on no request gets an answer.
    void keepSilent()
    {
        m_response.clear();
        m_scripted = false;
    }

    // Answers every request with these raw bytes, written part after part with a pause
    // between them (a header split over two writes, a chunked body), then closes. No
    // parts: the connection is closed at once, without an answer.
    void answerInParts(const QList<QByteArray> &parts, int pauseMs = 30)
    {
        m_response.clear();
        m_parts = parts;
        m_scripted = true;
        m_pauseMs = pauseMs;
    }

    // A site of pages: once one is given, a request is answered with the HTML page of its
    // target ("/path") or with 404, in place of the prepared response.
    void page(const QByteArray &target, const QByteArray &html) { m_pages.insert(target, html); }
    // The targets of all requests received, in order.
    QList<QByteArray> targets;

    // Requests without this Authorization value get a 401 with a Basic challenge.
    void requireLogin(const QByteArray &user, const QByteArray &password)
    {
        m_authorization = "Basic " + QByteArray(user + ':' + password).toBase64();
    }
    int challenges = 0;
    // The Authorization value of every request received, in order; empty for a
    // request without one.
    QList<QByteArray> authorizations;

    // The number of complete requests received.
    int requestCount = 0;
    // The target of the last request line ("/path?query").
    QByteArray requestTarget() const
    {
        const QList<QByteArray> parts = requestHead.left(requestHead.indexOf('\r')).split(' ');
        return parts.size() > 1 ? parts.at(1) : QByteArray();
    }

    // The last complete request as received: request line and header lines, and body.
    QByteArray requestHead;
    QByteArray requestBody;

    // The header lines of the last request as they arrived, without the request line.
    QList<QByteArray> requestHeaderLines() const { return requestHead.split('\n').mid(1); }

    QList<QByteArray> requestHeaderValues(const QByteArray &name) const
    {
        QList<QByteArray> values;
        const QList<QByteArray> lines = requestHead.split('\n');
        for (const QByteArray &raw : lines) {
            const QByteArray line = raw.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
                values.append(line.mid(colon + 1).trimmed());
        }
        return values;
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < end + 4 + length)
            return;
        requestHead = head;
        requestBody = buffer.mid(end + 4, length);
        ++requestCount;
        buffer.clear();
        authorizations.append(requestHeaderValues("Authorization").join("; "));
        targets.append(requestTarget());
        if (!m_authorization.isEmpty() &&
            requestHeaderValues("Authorization") != QList<QByteArray>{m_authorization}) {
            ++challenges;
            socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Karte\"\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        if (m_scripted) {
            writeParts(socket, m_parts);
            return;
        }
        if (!m_pages.isEmpty()) {
            const bool known = m_pages.contains(requestTarget());
            const QByteArray body = m_pages.value(requestTarget(), "nicht da");
            socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          QByteArray("Content-Type: text/html; charset=utf-8\r\n"
                                     "Content-Length: ") +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                          body);
            socket->disconnectFromHost();
            return;
        }
        if (m_response.isEmpty())
            return; // a server that never answers
        socket->write(m_response);
        socket->disconnectFromHost();
    }

    void writeParts(QTcpSocket *socket, QList<QByteArray> parts)
    {
        if (parts.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(parts.takeFirst());
        socket->flush();
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(parts.isEmpty() ? 0 : m_pauseMs, this, [this, alive, parts] {
            if (alive)
                writeParts(alive, parts);
        });
    }

    QTcpServer m_server;
    QByteArray m_response;
    QList<QByteArray> m_parts;
    bool m_scripted = false;
    int m_pauseMs = 30;
    QByteArray m_authorization;
    QHash<QByteArray, QByteArray> m_pages;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
