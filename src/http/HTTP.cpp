#include "http/HTTP.h"

#include "http/Header.h"

#include <QAuthenticator>
#include <QDomDocument>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace {

constexpr qint64 kReadBufferBytes = 1024 * 1024;

// Qt reports an HTTP status such as 404 or 500 as a reply error as well; those
// statuses are answers, not failures. A failure is anything that left us without a
// complete answer.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return false;
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return error < QNetworkReply::ContentAccessDenied;
    }
}

// Qt keeps one value per header name and would fold a repeated name into one line
// ("X: 1, 2"). Each header goes out as its own line instead: the further lines of a
// name follow the first value of that name, which Qt writes out as it is. True when
// the name was there already.
bool appendHeaderLine(QList<QPair<QByteArray, QByteArray>> &lines, const QByteArray &name,
                      const QByteArray &value)
{
    for (auto &line : lines) {
        if (line.first.compare(name, Qt::CaseInsensitive) == 0) {
            line.second += "\r\n" + name + ": " + value;
            return true;
        }
    }
    // Qt takes a null value as "remove the header"; an empty one is still a line.
    lines.append({name, value.isNull() ? QByteArray("") : value});
    return false;
}

// A line break inside a header would end its line early, and the rest would reach
// the server as headers (or a request) that nobody added.
bool breaksLine(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray name = part.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

} // namespace

HTTP::HTTP(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    ClearError();
}

HTTP::~HTTP()
{
    // The request object goes first, then the header lists.
    delete m_manager;
    m_manager = nullptr;
    ClearRequestHeaders();
    ClearResponseHeaders();
}

std::shared_ptr<Header> HTTP::AddRequestHeader(const QString &strHeaderName,
                                               const QString &strValue)
{
    auto header = std::make_shared<Header>();
    header->setHeaderName(strHeaderName);
    header->setValue(strValue);
    m_requestHeaders.append(header);
    return header;
}

void HTTP::ClearRequestHeaders()
{
    m_requestHeaders.clear();
}

void HTTP::ClearResponseHeaders()
{
    m_responseHeaders.clear();
}

std::shared_ptr<Header> HTTP::headerAt(const QList<std::shared_ptr<Header>> &list, qint32 index)
{
    if (index < 0 || index >= list.size())
        return {};
    return list.at(index);
}

std::shared_ptr<Header> HTTP::headerByName(const QList<std::shared_ptr<Header>> &list,
                                           const QString &name)
{
    for (const auto &header : list) {
        if (header->HeaderName().compare(name, Qt::CaseInsensitive) == 0)
            return header;
    }
    return {};
}

std::shared_ptr<Header> HTTP::RequestHeader(qint32 lIndex) const
{
    return headerAt(m_requestHeaders, lIndex);
}

std::shared_ptr<Header> HTTP::RequestHeaderByName(const QString &strName) const
{
    return headerByName(m_requestHeaders, strName);
}

qint32 HTTP::RequestHeaderCount() const
{
    return static_cast<qint32>(m_requestHeaders.size());
}

void HTTP::RemoveRequestHeader(qint32 lIndex)
{
    if (lIndex >= 0 && lIndex < m_requestHeaders.size())
        m_requestHeaders.removeAt(lIndex);
}

std::shared_ptr<Header> HTTP::ResponseHeader(qint32 lIndex) const
{
    return headerAt(m_responseHeaders, lIndex);
}

std::shared_ptr<Header> HTTP::ResponseHeaderByName(const QString &strName) const
{
    return headerByName(m_responseHeaders, strName);
}

qint32 HTTP::ResponseHeaderCount() const
{
    return static_cast<qint32>(m_responseHeaders.size());
}

QList<std::shared_ptr<Header>> HTTP::parseHeaderBlock(const QString &block)
{
    QList<std::shared_ptr<Header>> headers;
    const QStringList lines = block.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        auto header = std::make_shared<Header>();
        header->setHeaderName(line.left(colon).trimmed());
        header->setValue(line.mid(colon + 1).trimmed());
        headers.append(header);
    }
    return headers;
}

QDomDocument HTTP::XMLDoc()
{
    if (!m_hasResponse) {
        raiseError(errNoResponse, QStringLiteral("There is no response to read yet."));
        return QDomDocument();
    }
    // A body that is no XML gives an empty document, not an error.
    QDomDocument doc;
    if (!doc.setContent(m_responseBody))
        return QDomDocument();
    return doc;
}

QString HTTP::Text()
{
    if (!m_hasResponse) {
        raiseError(errNoResponse, QStringLiteral("There is no response to read yet."));
        return QString();
    }
    const QByteArray charset = charsetOf(m_responseContentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(m_responseBody);
        // A single-byte charset Qt does not know (windows-1252 and the like) reads
        // closest as Latin-1.
        return QString::fromLatin1(m_responseBody);
    }
    const auto encoding = QStringConverter::encodingForData(m_responseBody);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(m_responseBody);
}

QByteArray HTTP::Raw()
{
    if (!m_hasResponse) {
        raiseError(errNoResponse, QStringLiteral("There is no response to read yet."));
        return QByteArray();
    }
    return m_responseBody;
}

qint32 HTTP::OpenURL(const QString &strURL, const QString &strUser, const QString &strPass)
{
    return sendRequest(strURL, strUser, strPass, nullptr);
}

qint32 HTTP::OpenURL(const QString &strURL, const QString &strUser, const QString &strPass,
                     const QVariant &vPostBody)
{
    return sendRequest(strURL, strUser, strPass, &vPostBody);
}

QString HTTP::getMethodName(int code)
{
    return code == 1 ? QStringLiteral("POST") : QStringLiteral("GET");
}

qint32 HTTP::sendRequest(const QString &strURL, const QString &strUser, const QString &strPass,
                         const QVariant *vPostBody)
{
    // The wait below still runs timers, and a timer of the window may ask this object
    // again; the running request keeps its state.
    if (m_requestRunning) {
        raiseError(errRequestFailed, QStringLiteral("A request of this object is still running."));
        return 0;
    }
    m_requestRunning = true;
    const std::unique_ptr<bool, void (*)(bool *)> runningGuard(
        &m_requestRunning, [](bool *running) { *running = false; });

    // A new request ends the readability of the previous answer.
    m_hasResponse = false;
    m_responseBody.clear();
    m_responseContentType.clear();

    const QString method = getMethodName(vPostBody ? 1 : 0);
    const QUrl url(strURL);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        raiseError(errRequestFailed,
                   QStringLiteral("The URL is not a valid HTTP or HTTPS address."));
        return 0;
    }

    for (const auto &header : std::as_const(m_requestHeaders)) {
        if (breaksLine(header->HeaderName()) || breaksLine(header->Value())) {
            raiseError(errRequestFailed, QStringLiteral("A request header contains a line break."));
            return 0;
        }
    }

    // Qt keeps the credentials of earlier requests and sends them again unasked, also
    // with a request that was given other ones or none at all; a request with other
    // credentials than the last one starts without them.
    const QStringList credentials{strUser, strPass, url.userInfo()};
    if (credentials != m_lastCredentials) {
        m_manager->clearAccessCache();
        m_lastCredentials = credentials;
    }

    QNetworkRequest request(url);
    QList<QPair<QByteArray, QByteArray>> lines;
    bool repeatedName = false;
    for (const auto &header : std::as_const(m_requestHeaders))
        repeatedName |=
            appendHeaderLine(lines, header->HeaderName().toUtf8(), header->Value().toUtf8());

    QByteArray body;
    if (vPostBody) {
        repeatedName |=
            appendHeaderLine(lines, "Content-Type", "application/x-www-form-urlencoded");
        if (vPostBody->metaType() == QMetaType::fromType<QDomDocument>())
            body = vPostBody->value<QDomDocument>().toByteArray(-1);
        else if (vPostBody->metaType() == QMetaType::fromType<QByteArray>())
            body = vPostBody->toByteArray();
        else
            body = vPostBody->toString().toUtf8();
    }
    for (const auto &line : std::as_const(lines))
        request.setRawHeader(line.first, line.second);
    // HTTP/2 has no header lines: a value that carries further lines would be one
    // malformed field there, so such a request stays with HTTP/1.1.
    if (repeatedName)
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QNetworkReply *reply =
        method == QLatin1String("POST") ? m_manager->post(request, body) : m_manager->get(request);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> replyGuard(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    // Without a limit Qt reads the socket into the reply as fast as the server
    // sends, whatever this loop has taken yet: a fast endless answer would
    // fill the memory before the bound below is checked. With it, Qt reads no
    // further until the loop has taken what arrived.
    reply->setReadBufferSize(kReadBufferBytes);

    // User name and password answer the server's challenge once; a second challenge
    // means they were refused, and the 401 is the answer. A challenge after a redirect
    // to another server is such a second one: the credentials were given for the
    // first. Without a user name and a password there is nothing to answer with.
    bool credentialsGiven = false;
    const QMetaObject::Connection authConnection = connect(
        m_manager, &QNetworkAccessManager::authenticationRequired, this,
        [&](QNetworkReply *challenged, QAuthenticator *authenticator) {
            if (challenged != reply || credentialsGiven || (strUser.isEmpty() && strPass.isEmpty()))
                return;
            credentialsGiven = true;
            authenticator->setUser(strUser);
            authenticator->setPassword(strPass);
        });

    // Waits in a local loop so that the window keeps painting, but takes no user input,
    // so nothing can start a second request on this object meanwhile.
    bool timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // The body is taken as it arrives and measured against the bound: an answer that
    // announces or brings more is abandoned at once. The pieces are kept as they come and
    // joined once at the end: a growing single buffer would be copied on each growth, and
    // old and new copy together could hold twice the bound.
    QList<QByteArray> received;
    qint64 receivedBytes = 0;
    bool tooLarge = false;
    const qint64 limit = m_maxResponseBytes;
    const auto take = [&](QByteArray piece) {
        receivedBytes += piece.size();
        received.append(std::move(piece));
    };
    const auto overLimit = [&] {
        tooLarge = true;
        received.clear();
        receivedBytes = 0;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        bool known = false;
        const qint64 announced =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > limit && !tooLarge)
            overLimit();
    });
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (tooLarge)
            return;
        if (receivedBytes + reply->bytesAvailable() > limit) {
            overLimit();
            return;
        }
        take(reply->readAll());
    });
    if (!reply->isFinished()) {
        deadline.start(m_requestTimeout);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    disconnect(authConnection);

    const auto refuseTooLarge = [&] {
        raiseError(errRequestFailed,
                   QStringLiteral("The answer is larger than the limit of %1 bytes.").arg(limit));
        return 0;
    };
    if (tooLarge)
        return refuseTooLarge();
    if (timedOut) {
        raiseError(errTimeout, QStringLiteral("The request timed out: no complete answer "
                                              "within %1 ms.")
                                   .arg(m_requestTimeout));
        return 0;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(reply->error())) {
        raiseError(errRequestFailed, reply->errorString());
        return 0;
    }

    // What came after the last readyRead (a reply finished in one go included).
    if (receivedBytes + reply->bytesAvailable() > limit)
        return refuseTooLarge();
    take(reply->readAll());
    QByteArray answer;
    answer.reserve(receivedBytes);
    while (!received.isEmpty())
        answer += received.takeFirst();

    ClearResponseHeaders();
    QString block;
    const auto pairs = reply->rawHeaderPairs();
    for (const auto &pair : pairs)
        block += QString::fromUtf8(pair.first) + QStringLiteral(": ") +
                 QString::fromUtf8(pair.second) + QStringLiteral("\r\n");
    m_responseHeaders = parseHeaderBlock(block);

    m_responseBody = std::move(answer);
    m_responseContentType = reply->rawHeader("Content-Type");
    m_hasResponse = true;
    return static_cast<qint32>(status.toInt());
}

bool HTTP::SaveToFile(const QString &strFileName)
{
    const bool answered = m_hasResponse;
    const QByteArray body = Raw(); // records its own error when nothing was answered
    if (!answered) {
        raiseError(errFileWrite, QStringLiteral("There is no response body to write."));
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves a
    // truncated picture where the old one was.
    QSaveFile file(strFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        raiseError(errFileWrite, QStringLiteral("Write to file failed: ") + file.errorString());
        return false;
    }
    return true;
}

void HTTP::ClearError()
{
    m_lastErrorNumber = 0;
    m_lastErrorDescription.clear();
}

void HTTP::setRequestTimeout(qint32 milliseconds)
{
    m_requestTimeout = milliseconds > 0 ? milliseconds : defaultRequestTimeout;
}

void HTTP::setMaxResponseBytes(qint64 bytes)
{
    m_maxResponseBytes = bytes > 0 ? bytes : defaultMaxResponseBytes;
}

void HTTP::raiseError(qint32 number, const QString &description)
{
    m_lastErrorNumber = number;
    QString text = description;
    text.replace(QStringLiteral("send method"), QStringLiteral("OpenURL method"),
                 Qt::CaseInsensitive);
    m_lastErrorDescription = text;
    emit ErrorOccured(m_lastErrorNumber, m_lastErrorDescription);
}

#include "moc_HTTP.cpp"
