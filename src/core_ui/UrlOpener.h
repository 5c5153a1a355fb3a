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

    // The page "anzeigen.php" of the find-point registry at base (an http or
    // https address ending in "/") with the one parameter name=value, the
    // value percent-encoded (commas kept) so that "&", "#" or "=" in it
    // start no other parameter; empty for any other base.
    static QUrl registryAddress(const QString &base, const QString &name, const QString &value);
    // A "mailto:" address for the mail program: the typed address trimmed,
    // with exactly one "@" and no "?", "&", white space or control character
    // inside (so no header or attachment request reaches the mail program);
    // empty for anything else.
    static QUrl mailAddress(const QString &typed);
    // A mail button: opens mailAddress(typed); nothing for an empty or
    // refused address (false then).
    static bool openMail(const QString &typed);
};
