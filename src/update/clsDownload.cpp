#include "clsDownload.h"

#include "CSocketMaster.h"
#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/modShellKill.h"

#include <QFile>

namespace {

constexpr int kDownloadTimeoutMs = 30000;
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");

// The value of a header line, its name matched without regard to case; empty when absent.
QByteArray downloadHeaderValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray &raw : lines) {
        const qsizetype colon = raw.indexOf(':');
        if (colon > 0 && raw.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return raw.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

clsDownload::clsDownload(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kDownloadTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { fail(10060, QStringLiteral("Connection timed out.")); });
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(kDownloadTimeoutMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(10060, QStringLiteral("The download did not end within %1 ms.")
                        .arg(m_deadline.interval()));
    });
}

clsDownload::~clsDownload() = default;

QByteArray clsDownload::requestText(const QString &path, const QString &host)
{
    return Cp1252::encode(QStringLiteral("GET ") + path + QStringLiteral(" HTTP/1.1\r\nHost: ") +
                          host + QStringLiteral("\r\nAccept: */*\r\nConnection: close\r\n\r\n"));
}

clsDownload::Address clsDownload::splitAddress(const QString &url)
{
    QString rest = url;
    if (rest.left(7).toLower() == QLatin1String("http://"))
        rest = rest.mid(7);
    if (!rest.contains(QLatin1Char('/')))
        rest += QLatin1Char('/');
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    Address a;
    a.hostHeader = rest.left(slash);
    a.path = rest.mid(slash);
    // A port written after the host is the one connected to.
    const qsizetype colon = a.hostHeader.indexOf(QLatin1Char(':'));
    a.host = colon < 0 ? a.hostHeader : a.hostHeader.left(colon);
    a.port = colon < 0 ? QStringLiteral("80") : a.hostHeader.mid(colon + 1);
    return a;
}

bool clsDownload::DoDownload(const QString &strUrl, const QString &strLocalFile)
{
    const Address address = splitAddress(strUrl);
    m_hostHeader = address.hostHeader;
    m_connectHost = address.host;
    m_connectPort = address.port;
    m_path = address.path;

    m_target = strLocalFile;
    if (QFile::exists(m_target))
        modShellKill::shellDeleteFiles(m_target);
    if (!m_socket) {
        m_socket = std::make_unique<CSocketMaster>();
        connect(m_socket.get(), &CSocketMaster::ConnectEvent, this, [this] { socketConnected(); });
        connect(m_socket.get(), &CSocketMaster::DataArrival, this,
                [this](qint32) { socketData(); });
        connect(m_socket.get(), &CSocketMaster::CloseSckEvent, this, [this] { socketClosed(); });
        // A failure of the connection ends the download; the socket shows nothing itself.
        connect(
            m_socket.get(), &CSocketMaster::Error, this,
            [this](qint16 number, QString &description, qint32, const QString &, const QString &,
                   qint32, bool &) { fail(number, description); },
            Qt::DirectConnection);
    }
    m_finished = false;
    m_headerSeen = false;
    m_chunked = false;
    m_bytesLoaded = 0;
    m_announced = -1;
    m_pending.clear();
    m_chunkLeft = 0;
    m_chunkCrLf = m_chunksDone = false;
    try {
        m_file = std::make_unique<OutputFile>(m_target, OutputFile::Earlier::Replace,
                                              QStringLiteral("clsDownload.DoDownload"));
        m_socket->CloseSck();
        m_socket->setLocalPort(0);
        m_socket->Connect(m_connectHost, m_connectPort);
    } catch (const SedimoError &e) {
        m_finished = true;
        m_file.reset();
        DialogService::msgBox(QStringLiteral("Fehler!\r\nError: ") + QString::number(e.number()) +
                                  QStringLiteral("\r\n") + e.description(),
                              MsgStyle::Critical, programTitle());
        return false;
    }
    if (!m_finished) {
        m_timeout.start();
        m_deadline.start();
    }
    return true;
}

void clsDownload::socketConnected()
{
    if (m_finished)
        return;
    m_timeout.start();
    try {
        m_socket->SendData(requestText(m_path, m_hostHeader));
    } catch (const SedimoError &e) {
        fail(e.number(), e.description());
        return;
    }
    emit Start();
}

void clsDownload::socketData()
{
    if (m_finished)
        return;
    m_timeout.start();
    QVariant data = QByteArray();
    try {
        m_socket->GetData(data);
    } catch (const SedimoError &e) {
        fail(e.number(), e.description());
        return;
    }
    QByteArray bytes = data.toByteArray();
    if (!m_headerSeen) {
        m_pending += bytes;
        bytes.clear();
        if (!QByteArrayLiteral("HTTP/1").startsWith(m_pending.left(6))) {
            // No status line: the whole answer is the body.
            m_headerSeen = true;
            m_fileSize = 0;
            bytes = m_pending;
            m_pending.clear();
        } else if (!takeHeader()) {
            return; // the header goes on in the next data, or the download failed
        } else {
            bytes = m_pending;
            m_pending.clear();
        }
    }
    if (!(m_chunked ? appendChunked(bytes) : appendBody(bytes)))
        return;
    emit Progress(m_bytesLoaded, m_fileSize);
}

// The header once it is whole: its status must be 2xx; Content-Length (any letter case)
// is the announced length; a chunked body is decoded. What follows the header stays in
// m_pending.
bool clsDownload::takeHeader()
{
    const qsizetype end = m_pending.indexOf(kHeaderEnd);
    if (end < 0 ? m_pending.size() > maxHeaderBytes : end + kHeaderEnd.size() > maxHeaderBytes) {
        fail(40014, QStringLiteral("The server's header is longer than %1 bytes.")
                        .arg(maxHeaderBytes));
        return false;
    }
    if (end < 0)
        return false;
    const QByteArray head = m_pending.left(end + kHeaderEnd.size());
    m_pending.remove(0, end + kHeaderEnd.size());
    m_headerSeen = true;
    const QByteArray statusLine = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = statusLine.split(' ');
    const int status = parts.size() > 1 ? parts.at(1).toInt() : 0;
    if (status < 200 || status > 299) {
        fail(status, QString::fromLatin1(statusLine));
        return false;
    }
    m_chunked = downloadHeaderValue(head, "Transfer-Encoding").toLower().contains("chunked");
    const QByteArray length = downloadHeaderValue(head, "Content-Length");
    if (!length.isEmpty()) {
        bool ok = false;
        m_fileSize = length.toLongLong(&ok);
        if (!ok || m_fileSize < 0) {
            fail(40014, QStringLiteral("Invalid Content-Length in the server's answer."));
            return false;
        }
        // A chunked body ends with its last chunk, whatever length was announced.
        if (!m_chunked)
            m_announced = m_fileSize;
        if (m_fileSize > m_maxBodyBytes) {
            failTooLarge();
            return false;
        }
    }
    return true;
}

bool clsDownload::appendBody(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    if (m_announced >= 0 && m_bytesLoaded + bytes.size() > m_announced) {
        fail(40014, QStringLiteral("The server sent more than the announced %1 bytes.")
                        .arg(m_announced));
        return false;
    }
    if (m_bytesLoaded + bytes.size() > m_maxBodyBytes) {
        failTooLarge();
        return false;
    }
    try {
        m_file->write(bytes);
    } catch (const SedimoError &e) {
        fail(e.number(), e.description());
        return false;
    }
    m_bytesLoaded += bytes.size();
    return true;
}

bool clsDownload::appendChunked(const QByteArray &bytes)
{
    m_pending += bytes;
    QByteArray body;
    qsizetype pos = 0;
    while (!m_chunksDone) {
        if (m_chunkLeft > 0) {
            const qsizetype take = qMin<qsizetype>(m_chunkLeft, m_pending.size() - pos);
            if (take == 0)
                break;
            body += m_pending.mid(pos, take);
            pos += take;
            m_chunkLeft -= take;
            m_chunkCrLf = m_chunkLeft == 0;
            continue;
        }
        if (m_chunkCrLf) {
            if (m_pending.size() - pos < 2)
                break;
            pos += 2;
            m_chunkCrLf = false;
            continue;
        }
        const qsizetype lineEnd = m_pending.indexOf("\r\n", pos);
        if (lineEnd < 0)
            break;
        const QByteArray sizeText = m_pending.mid(pos, lineEnd - pos).split(';').first().trimmed();
        pos = lineEnd + 2;
        bool ok = false;
        const qint64 size = sizeText.toLongLong(&ok, 16);
        if (!ok || size < 0) {
            fail(40014, QStringLiteral("Invalid chunk size in the server's answer."));
            return false;
        }
        if (size == 0)
            m_chunksDone = true; // what follows are trailer lines
        m_chunkLeft = size;
    }
    m_pending.remove(0, pos);
    // What waits here is a chunk's size line or the trailer: header text, bound as the header.
    if (m_pending.size() > maxHeaderBytes) {
        fail(40014, QStringLiteral("A chunk line of the server's answer is longer than %1 bytes.")
                        .arg(maxHeaderBytes));
        return false;
    }
    return appendBody(body);
}

void clsDownload::socketClosed()
{
    if (m_finished)
        return;
    if (!m_headerSeen) {
        fail(10054, QStringLiteral("The server closed the connection without an answer."));
        return;
    }
    if (m_chunked && !m_chunksDone) {
        fail(10054, QStringLiteral("The server closed the connection before the last chunk."));
        return;
    }
    if (m_announced >= 0 && m_bytesLoaded != m_announced) {
        fail(10054, QStringLiteral("The server closed the connection after %1 of %2 bytes.")
                        .arg(m_bytesLoaded)
                        .arg(m_announced));
        return;
    }
    m_finished = true;
    m_timeout.stop();
    m_deadline.stop();
    try {
        m_file->commit();
        m_file.reset();
    } catch (const SedimoError &e) {
        m_finished = false;
        fail(e.number(), e.description());
        return;
    }
    emit Finished();
}

void clsDownload::fail(qint32 number, const QString &text)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    m_deadline.stop();
    m_pending.clear();
    m_file.reset(); // a download that failed leaves no file
    try {
        if (m_socket)
            m_socket->CloseSck();
    } catch (const SedimoError &) {
        // The socket goes with this object.
    }
    emit Failed(number, text);
}

void clsDownload::failTooLarge()
{
    fail(40014, QStringLiteral("The server's answer is larger than %1 bytes.").arg(m_maxBodyBytes));
}

#include "moc_clsDownload.cpp"
