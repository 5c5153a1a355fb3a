#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Where the pages of the find-point registry are shown. The find-spot
// folder installs the registry window here; until then (and in a program
// without that window) a page goes to the desktop's browser.
namespace RegistryPages {

// Shows the page (an empty address: the registry window at the page it
// shows, or at the registry's address when it opens); false when nothing
// took it (after saying why).
using Handler = std::function<bool(const QUrl &url)>;
bool show(const QUrl &url);
// Tells the user that the registry window cannot be shown here: why, as the log names it,
// or, without a reason, that this program shows no web pages.
void sayUnavailable(const QString &why = QString());
// Installs the handler and returns the previous one; empty restores the
// desktop's browser.
Handler install(Handler handler);

} // namespace RegistryPages
