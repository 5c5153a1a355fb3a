#include "UrlOpener.h"

#include <QDesktopServices>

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

UrlOpener::Handler UrlOpener::install(Handler handler)
{
    Handler previous = std::move(current());
    current() = std::move(handler);
    return previous;
}
