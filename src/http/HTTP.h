#pragma once

#include "http/tovalink_export.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Header;
class QDomDocument;
class QNetworkAccessManager;
class QNetworkReply;
class QVariant;

// A small synchronous HTTP client: one request at a time, the answer kept for reading
// and saving. Failures are never thrown; they are recorded as the last error and
// announced through ErrorOccured. An HTTP status such as 404 is an answer, not an error.
// Used only on the thread that made the object.
class TOVALINK_EXPORT HTTP : public QObject
{
    Q_OBJECT

public:
    // Error numbers of this client (the description carries the details).
    enum ErrorNumber : qint32 {
        errRequestFailed = 12029, // no answer: refused, host unknown, broken connection, bad URL,
                                  // or an answer above MaxResponseBytes
        errTimeout = 12002,       // no complete answer within RequestTimeout
        errNoResponse = 12019,    // the answer is read although no request has been answered
        errFileWrite = 3004,      // the response body could not be written to the file
    };

    // A request that has not completed after this many milliseconds is abandoned, so
    // that a silent server cannot stop the user interface.
    static constexpr qint32 defaultRequestTimeout = 30000;
    // An answer longer than this many bytes is abandoned as it arrives, so that an endless
    // or huge answer cannot take the machine's memory before the time-out ends it.
    static constexpr qint64 defaultMaxResponseBytes = 256LL * 1024 * 1024;

    explicit HTTP(QObject *parent = nullptr);
    ~HTTP() override;

    std::shared_ptr<Header> AddRequestHeader(const QString &strHeaderName, const QString &strValue);
    void ClearRequestHeaders();
    void ClearResponseHeaders();
    std::shared_ptr<Header> RequestHeader(qint32 lIndex) const;
    std::shared_ptr<Header> RequestHeaderByName(const QString &strName) const;
    qint32 RequestHeaderCount() const;
    void RemoveRequestHeader(qint32 lIndex);
    std::shared_ptr<Header> ResponseHeader(qint32 lIndex) const;
    std::shared_ptr<Header> ResponseHeaderByName(const QString &strName) const;
    qint32 ResponseHeaderCount() const;

    // The answer of the last request; reading it when no request was answered records
    // an error and gives an empty result.
    QDomDocument XMLDoc();
    QString Text();
    QByteArray Raw();

    // Sends a GET and waits for the whole answer; the result is the HTTP status, or 0
    // after an error.
    qint32 OpenURL(const QString &strURL, const QString &strUser = QString(),
                   const QString &strPass = QString());
    // Sends a POST with the body (an empty text included) as a form. A QDomDocument in
    // the value is sent as its XML text, a QByteArray as it is, anything else as UTF-8 text.
    qint32 OpenURL(const QString &strURL, const QString &strUser, const QString &strPass,
                   const QVariant &vPostBody);
    // Writes the response body to the file, replacing an existing one.
    bool SaveToFile(const QString &strFileName);

    QString LastErrorDescription() const { return m_lastErrorDescription; }
    qint32 LastErrorNumber() const { return m_lastErrorNumber; }
    void ClearError();

    // Milliseconds; 0 or less restores the default, since a request must never wait
    // without limit.
    qint32 RequestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(qint32 milliseconds);

    // The longest answer body the next requests accept, in bytes; 0 or less restores the
    // default. A longer answer (by its Content-Length or by what arrives) fails as a
    // request error and leaves no answer to read or save.
    qint64 MaxResponseBytes() const { return m_maxResponseBytes; }
    void setMaxResponseBytes(qint64 bytes);

    // Splits a response header block at CR LF into headers: each line with a ":" gives a
    // header of the text before and after its first ":", both trimmed of spaces.
    static QList<std::shared_ptr<Header>> parseHeaderBlock(const QString &block);

signals:
    // Both arguments refer to the recorded error itself: a handler (connected directly)
    // that changes them changes what LastErrorNumber and LastErrorDescription return.
    void ErrorOccured(qint32 &lngErrCode, QString &strErrDesc);

protected:
    void raiseError(qint32 number, const QString &description);

private:
    static QString getMethodName(int code);
    qint32 sendRequest(const QString &strURL, const QString &strUser, const QString &strPass,
                       const QVariant *vPostBody);
    static std::shared_ptr<Header> headerAt(const QList<std::shared_ptr<Header>> &list,
                                            qint32 index);
    static std::shared_ptr<Header> headerByName(const QList<std::shared_ptr<Header>> &list,
                                                const QString &name);

    QNetworkAccessManager *m_manager = nullptr;
    QList<std::shared_ptr<Header>> m_requestHeaders;
    QList<std::shared_ptr<Header>> m_responseHeaders;
    qint32 m_lastErrorNumber = 0;
    QString m_lastErrorDescription;
    qint32 m_requestTimeout = defaultRequestTimeout;
    qint64 m_maxResponseBytes = defaultMaxResponseBytes;
    bool m_requestRunning = false;
    // User name, password and the address's user part of the last request.
    QStringList m_lastCredentials;

    // The answer of the last request that got one.
    bool m_hasResponse = false;
    QByteArray m_responseBody;
    QByteArray m_responseContentType;
};
