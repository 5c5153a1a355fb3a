#pragma once

// Fetches one file over plain HTTP/1.1 into a local file, over one TCP connection of the
// socket class. The outcome comes as signals: Finished once the server has closed the
// connection after a good answer (the file is in place then), or Failed with a number and
// a text (the file is not there). The owner may delete the object from either handler
// (deleteLater); nothing of it runs after them.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class CSocketMaster;
class OutputFile;

class clsDownload : public QObject
{
    Q_OBJECT

public:
    explicit clsDownload(QObject *parent = nullptr);
    ~clsDownload() override;

    // Starts fetching strUrl ("http://" or none; host, optional ":port", path) into
    // strLocalFile, which is deleted first. False when the request could not be started
    // (the user was shown why).
    bool DoDownload(const QString &strUrl, const QString &strLocalFile);

    // The socket the download runs on (null before the first DoDownload).
    CSocketMaster *socket() const { return m_socket.get(); }

    // How long the server may stay silent before the download fails (30 s).
    void setTimeoutMs(int ms) { m_timeout.setInterval(ms); }

    // An address split as DoDownload splits it: "http://" (any letter case) dropped, the
    // host before the first "/" (the request names it with its port), the port after a ":"
    // in it (80 without one), the path from that "/" on ("/" when there is none).
    struct Address
    {
        QString hostHeader, host, port, path;
    };
    static Address splitAddress(const QString &url);

    // The request as it goes out: GET, Host, Accept and Connection: close.
    static QByteArray requestText(const QString &path, const QString &host);

signals:
    void Start();
    void Progress(qint32 BytesLoaded, qint32 FileSize);
    void Finished();
    void Failed(qint32 number, const QString &text);

private:
    void socketConnected();
    void socketData();
    void socketClosed();
    void fail(qint32 number, const QString &text);
    bool takeHeader();
    bool appendBody(const QByteArray &bytes);
    bool appendChunked(const QByteArray &bytes);

    std::unique_ptr<CSocketMaster> m_socket;
    std::unique_ptr<OutputFile> m_file;
    QTimer m_timeout;
    QString m_hostHeader, m_connectHost, m_connectPort, m_path, m_target;
    bool m_finished = true;
    bool m_headerSeen = false;
    bool m_chunked = false;
    qint64 m_bytesLoaded = 0;
    qint64 m_fileSize = 0; // the announced length; kept from one download to the next
    QByteArray m_pending;  // header bytes, or chunked bytes not yet decoded
    qint64 m_chunkLeft = 0;
    bool m_chunkCrLf = false, m_chunksDone = false;
};
