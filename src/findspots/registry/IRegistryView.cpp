/*
 * Holds the program-wide access to the registry view: the installed factory that makes views, the
 * reason the last attempt gave none, and the address rules shared by window and view. Both values
 * live in function-local statics, created at first use, so installing a factory does not depend on
 * the order of static initialization.
 */
#include "IRegistryView.h"

#include "core/Module1_log.h"
#include "core_ui/UrlOpener.h"

#include <QUrl>

namespace {

IRegistryView::Factory &registryViewFactory()
{
    static IRegistryView::Factory factory;
    return factory;
}

QString &registryWhyNoView()
{
    static QString why;
    return why;
}

} // namespace

IRegistryView *IRegistryView::create(const QUrl &home, QWidget *parent)
{
    // Cleared before the factory runs, because the factory sets the reason during the call; a
    // later success would otherwise still show an old failure.
    registryWhyNoView().clear();
    const Factory &factory = registryViewFactory();
    return factory ? factory(home, parent) : nullptr;
}

QString IRegistryView::whyNoView()
{
    return registryWhyNoView();
}

void IRegistryView::setWhyNoView(const QString &why)
{
    registryWhyNoView() = why;
}

IRegistryView::Factory IRegistryView::installFactory(Factory factory)
{
    Factory previous = std::move(registryViewFactory());
    registryViewFactory() = std::move(factory);
    return previous;
}

// Origins are compared as plain strings with what the page reports, so the spelling must match a
// browser's: https on port 443 gets no port, on 8443 it ends in ":8443".
QString IRegistryView::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("null");
    const int standard = scheme == QLatin1String("https") ? 443 : 80;
    const int port = url.port(standard);
    QString origin = scheme + QStringLiteral("://") + url.host().toLower();
    if (port != standard)
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

bool IRegistryView::desktopTakes(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // The recipient is the path of a mailto address, so one with only a subject is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void IRegistryView::openOffOrigin(const QUrl &url)
{
    if (desktopTakes(url)) {
        UrlOpener::open(url);
        return;
    }
    // The user part of an address may be a password: it stays out of the log.
    Module1::writeLogLine(QString::fromUtf8("Fundpunktregister: Adresse nicht geöffnet "
                                            "(nur http, https und mailto): ") +
                          url.toString(QUrl::RemoveUserInfo));
}

#include "moc_IRegistryView.cpp"
