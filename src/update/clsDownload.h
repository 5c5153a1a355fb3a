#pragma once

// Fetches one file over plain HTTP/1.1 into a local file, over one TCP connection of the
// socket class. The outcome comes as signals: Finished once the server has closed the
// connection after a whole good answer (the file is in place then), or Failed with a number
// and a text (the file is not there, nor any part of it beside it). An answer is whole when
// its body has the announced length, or a chunked body its last chunk; header and body have
// bounds, and the whole download a deadline. The owner may delete the object from either handler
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
    // How long the whole download may take, however steadily the server sends (30 s).
    void setDeadlineMs(int ms) { m_deadline.setInterval(ms); }
    // The longest body the next downloads take (64 KiB unless the caller says otherwise): an
    // answer that announces more fails at once, one that brings more fails as it arrives.
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    // The longest header an answer may have before its body.
    static constexpr qint64 maxHeaderBytes = 16 * 1024;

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
    void Progress(qint64 BytesLoaded, qint64 FileSize);
    void Finished();
    void Failed(qint32 number, const QString &text);

private:
    void socketConnected();
    void socketData();
    void socketClosed();
    void fail(qint32 number, const QString &text);
    void failTooLarge();
    bool takeHeader();
    bool appendBody(const QByteArray &bytes);
    bool appendChunked(const QByteArray &bytes);

    std::unique_ptr<CSocketMaster> m_socket;
    std::unique_ptr<OutputFile> m_file;
    QTimer m_timeout;
    QTimer m_deadline;
    qint64 m_maxBodyBytes = 64 * 1024;
    QString m_hostHeader, m_connectHost, m_connectPort, m_path, m_target;
    bool m_finished = true;
    bool m_headerSeen = false;
    bool m_chunked = false;
    qint64 m_bytesLoaded = 0;
    qint64 m_fileSize = 0; // the announced length; kept from one download to the next
    qint64 m_announced = -1; // this download's Content-Length, -1 without one
    QByteArray m_pending;  // header bytes, or chunked bytes not yet decoded
    qint64 m_chunkLeft = 0;
    bool m_chunkCrLf = false, m_chunksDone = false;
};
