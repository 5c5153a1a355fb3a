#pragma once

#include "IRegistryView.h"

#include <QUrl>
#include <QtGlobal>

// The library exports the view (for its tests) and its entry point alone.
#if defined(SEDIMO_REGISTRY_VIEW_LIBRARY)
#define SEDIMO_REGISTRY_VIEW_EXPORT Q_DECL_EXPORT
#else
#define SEDIMO_REGISTRY_VIEW_EXPORT Q_DECL_IMPORT
#endif

class QWebChannel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The registry view over Qt WebEngine. A script in the application world
// (which the pages' own scripts cannot reach) sends, on every load of a
// frame, the second element of the frame "text" with that frame's origin
// through a web channel registered for that world alone. The view stays on
// the registry's origin: a link elsewhere opens in the desktop's browser.
// Nothing is downloaded, no permission granted, no certificate error
// accepted. It lives in a shared library of its own that the program opens
// at the first view (RegistryViewLoader).
class SEDIMO_REGISTRY_VIEW_EXPORT WebEngineRegistryView : public IRegistryView
{
    Q_OBJECT
public:
    // storageFolder: where the profile keeps cookies and cache; empty keeps
    // nothing (off the record).
    WebEngineRegistryView(const QUrl &home, const QString &storageFolder, QWidget *parent);
    ~WebEngineRegistryView() override;

    void navigate(const QUrl &url) override;

    // Test support: the page, to run a script in its main world.
    QWebEnginePage *page() const;

private:
    QString m_origin;
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    QWebEnginePage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
};

// The library's entry point (RegistryViewLoader::Maker): a view with its
// profile in the data folder, or off the record.
extern "C" SEDIMO_REGISTRY_VIEW_EXPORT IRegistryView *
sedimoMakeRegistryView(const QUrl &home, QWidget *parent, bool offTheRecord);
