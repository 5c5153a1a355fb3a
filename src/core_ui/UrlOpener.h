#pragma once

#include <QUrl>
#include <functional>

// Hands web addresses to the desktop's browser. Tests install a handler
// that records the address instead, so nothing leaves the machine.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &url)>;

    // Opens the address; false when it is invalid or nothing took it.
    static bool open(const QUrl &url);
    // Installs a handler in place of the desktop's browser and returns the
    // previous one; an empty handler restores the browser.
    static Handler install(Handler handler);
};
