/*
 * Opens web and mail addresses through a replaceable handler, or through the desktop when none is
 * installed. The functions that build addresses answer an empty QUrl for input they refuse, and
 * opening an empty address returns false.
 */
#include "UrlOpener.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace {

UrlOpener::Handler &current()
{
    static UrlOpener::Handler h;
    return h;
}

} // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    if (current())
        return current()(url);
    return QDesktopServices::openUrl(url);
}

// Hands back the former handler so that the caller can restore it.
UrlOpener::Handler UrlOpener::install(Handler handler)
{
    Handler previous = std::move(current());
    current() = std::move(handler);
    return previous;
}

QUrl UrlOpener::registryAddress(const QString &base, const QString &name, const QString &value)
{
    // The file name is appended as it is, so base must bring its own closing slash.
    QUrl url(base.trimmed() + QStringLiteral("anzeigen.php"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    QUrlQuery query;
    // Encoded beforehand so that reserved characters stay inside the value: "a&b,c" becomes
    // "a%26b,c", the comma kept.
    query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value, ",")));
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

QUrl UrlOpener::mailAddress(const QString &typed)
{
    const QString address = typed.trimmed();
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@')) ||
        address.endsWith(QLatin1Char('@')))
        return QUrl();
    for (const QChar c : address) {
        // In a mailto address ? starts header fields and & separates them, so typed text with
        // either is refused.
        if (c == QLatin1Char('?') || c == QLatin1Char('&') || c.isSpace() ||
            c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QUrl();
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!url.isValid())
        return QUrl();
    return url;
}

bool UrlOpener::openMail(const QString &typed)
{
    const QUrl address = mailAddress(typed);
    return !address.isEmpty() && open(address);
}
