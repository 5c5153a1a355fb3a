/*
 * Each connection's bytes gather in a buffer of its own until the request's header block is
 * complete; then read() takes the query out of the request line, run() starts a fresh process for
 * it, and the process output is rewritten as an HTTP answer. All this happens in slots on the
 * server's event loop, and the loop stands still while the process runs. A connection carries one
 * answer and is then closed.
 */
#include "CgiHttpServer.h"

#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpSocket>

CgiHttpServer::CgiHttpServer(const QString &program, const QHash<QString, QString> &environment)
    : m_program(program), m_environment(environment)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Port 0 lets the system pick a free port, so servers running side by side do not collide;
    // url() reads the chosen port back.
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString CgiHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void CgiHttpServer::read(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A request may arrive in several pieces, so nothing is answered before the empty line that
    // ends its headers.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    // buffer refers into m_buffers and is invalid from here on, which is why the request line was
    // copied out first.
    m_buffers.remove(socket);
    const QList<QByteArray> parts = requestLine.split(' ');
    // "GET /wms?A=1 HTTP/1.1" gives the target "/wms?A=1" and the query "A=1"; a line without a
    // second word gives an empty query.
    const QByteArray target = parts.value(1);
    const qsizetype q = target.indexOf('?');
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    ++requestCount;
    socket->write(run(query));
    socket->disconnectFromHost();
}

QByteArray CgiHttpServer::run(const QByteArray &query)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("GET"));
    env.insert(QStringLiteral("QUERY_STRING"), QString::fromLatin1(query));
    // Inserted last, so an entry of m_environment wins over the system's and over the two set
    // above.
    for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(m_program, {});
    QByteArray out;
    // A program that does not start or runs longer than 30 seconds leaves out empty, which becomes
    // the 500 answer below.
    if (p.waitForFinished(30000))
        out = p.readAllStandardOutput();
    // The program's header block ends with an empty line (CR LF or LF).
    qsizetype split = out.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    if (split < 0) {
        split = out.indexOf("\n\n");
        skip = 2;
    }
    QByteArray status = "200 OK";
    QByteArray headers;
    QByteArray body = out;
    if (split >= 0) {
        body = out.mid(split + skip);
        for (QByteArray line : out.left(split).split('\n')) {
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            if (line.toLower().startsWith("status:"))
                status = line.mid(7).trimmed();
            else
                headers += line + "\r\n";
        }
    } else if (out.isEmpty()) {
        status = "500 Internal Server Error";
    }
    lastBody = body;
    return "HTTP/1.1 " + status + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}
