#include "IRegistryView.h"

#include <QUrl>

namespace {

IRegistryView::Factory &registryViewFactory()
{
    static IRegistryView::Factory factory;
    return factory;
}

} // namespace

IRegistryView *IRegistryView::create(const QUrl &home, QWidget *parent)
{
    const Factory &factory = registryViewFactory();
    return factory ? factory(home, parent) : nullptr;
}

IRegistryView::Factory IRegistryView::installFactory(Factory factory)
{
    Factory previous = std::move(registryViewFactory());
    registryViewFactory() = std::move(factory);
    return previous;
}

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

#include "moc_IRegistryView.cpp"
