/*
 * Routes a registry address to the one handler the program holds, or to UrlOpener when none is
 * installed; install swaps that handler and hands back the earlier one for a later restore.
 */
#include "RegistryPages.h"

#include "UrlOpener.h"

#include "core/DialogService.h"

namespace {

RegistryPages::Handler &registryPagesHandler()
{
    static RegistryPages::Handler handler;
    return handler;
}

} // namespace

namespace RegistryPages {

bool show(const QUrl &url)
{
    // An installed handler decides alone: its false goes to the caller without a try at the
    // browser.
    if (const Handler &handler = registryPagesHandler())
        return handler(url);
    if (url.isEmpty()) {
        sayUnavailable();
        return false;
    }
    return UrlOpener::open(url);
}

void sayUnavailable(const QString &why)
{
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: Fundpunktregister (") +
                          (why.isEmpty() ? QStringLiteral("dieses Programm zeigt keine Webseiten")
                                         : why) +
                          QLatin1Char(')'));
}

Handler install(Handler handler)
{
    Handler previous = std::move(registryPagesHandler());
    registryPagesHandler() = std::move(handler);
    return previous;
}

} // namespace RegistryPages
