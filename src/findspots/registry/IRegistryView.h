#pragma once

#include <QWidget>
#include <functional>

class QUrl;

// The embedded view of the find-point registry as the registry window uses
// it: it goes to an address and reports, on every load of a frame, the inner
// HTML of the second element of the frame "text" together with the origin
// of that frame's document ("null" for a document without one). The web
// engine behind it is a shared library that the program opens with its
// first view (RegistryViewLoader, whose factory the program's main
// installs); the library uses this class from the program.
class IRegistryView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void navigate(const QUrl &url) = 0;

    // Makes a view for the registry at home (its scheme, host and port are
    // the one origin the view stays on; links elsewhere go to the desktop's
    // browser); nothing when no factory is installed.
    using Factory = std::function<IRegistryView *(const QUrl &home, QWidget *parent)>;
    static IRegistryView *create(const QUrl &home, QWidget *parent);
    // Installs the factory and returns the previous one; empty removes it.
    static Factory installFactory(Factory factory);
    // Why the last create() gave no view, in the words the log uses; empty when it gave
    // one or had no factory to ask. A factory that gives none says why here.
    static QString whyNoView();
    static void setWhyNoView(const QString &why);

    // The origin of an address as a page reports it: "scheme://host[:port]",
    // the port left out where it is the scheme's own; "null" without a host.
    static QString originOf(const QUrl &url);

    // Whether an address off the registry's origin may go to the desktop: only web pages
    // (http, https with a host) and mail addresses (mailto); a local file or another
    // program's scheme never.
    static bool desktopTakes(const QUrl &url);
    // Where a link or a script of the page leads off the origin: to the desktop's browser
    // when it takes the address, else nowhere, and the log says so.
    static void openOffOrigin(const QUrl &url);

signals:
    void frameRead(const QString &origin, const QString &html);
};
