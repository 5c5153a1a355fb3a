#pragma once

// A web server on 127.0.0.1 that never ends its answer.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A server that answers every request with its head and then the same piece again and
// again for as long as the client reads; it counts what it wrote and sees the client go.
class EndlessServer : public QObject
{
public:
    EndlessServer(QByteArray head, QByteArray piece) : m_head(std::move(head)), m_piece(piece)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || m_writing)
                        return;
                    m_writing = true;
                    socket->write(m_head);
                    feed(socket);
                });
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this] { clientGone = true; });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/current_version.txt").arg(m_server.serverPort());
    }
    qint64 written = 0;
    bool clientGone = false;

private:
    void feed(QTcpSocket *socket)
    {
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 256 * 1024)
            written += socket->write(m_piece);
    }
    QTcpServer m_server;
    QByteArray m_head, m_piece;
    bool m_writing = false;
};
