#pragma once

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 that answers each GET by running a CGI program
// (mapserv, as a WMS): the request's query string goes to the program in
// QUERY_STRING, its output's header lines become the answer's headers (a
// "Status:" line its status), the rest the body. The program runs on this
// thread per request, so a client waiting in a local event loop is served.
class CgiHttpServer : public QObject
{
public:
    // program: the CGI program's path; environment: what it gets besides
    // REQUEST_METHOD and QUERY_STRING (MAPSERVER_CONFIG_FILE, ...).
    CgiHttpServer(const QString &program, const QHash<QString, QString> &environment);

    bool isListening() const { return m_server.isListening(); }
    // The address of path on this server ("http://127.0.0.1:<port><path>").
    QString url(const QString &path) const;

    // The body of the last answer, as the program wrote it.
    QByteArray lastBody;
    int requestCount = 0;

private:
    void read(QTcpSocket *socket);
    QByteArray run(const QByteArray &query);

    QString m_program;
    QHash<QString, QString> m_environment;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
