/*
 * Shows the registry in Qt WebEngine and reports what its frames contain. A script injected into
 * each top document reads the frame "text" and calls the channel object, which emits the view's
 * frameRead signal. RegistryPage decides on each navigation the engine asks about, while
 * navigate() checks addresses coming from the program. The constructor connects profile, page,
 * channel and script before anything is loaded, and the destructor takes view and page down ahead
 * of the profile.
 */
#include "WebEngineRegistryView.h"
#include "RegistryViewLoader.h"

#include "core/mHelper.h"

#include <QFile>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <type_traits>

namespace {

// What the application world runs in the top document: after every load of
// one of its frames (and of the top document itself) the frame "text" is
// read. A frame of another origin cannot be read and sends nothing.
constexpr const char *kRegistryReadScript = R"JS(
(function () {
    var registry = null;
    function readText() {
        if (!registry) return;
        try {
            var frame = window.frames['text'];
            if (!frame) return;
            var doc = frame.document;
            var element = doc.all[1];
            if (!element) return;
            registry.frameRead(doc.location.origin, element.innerHTML);
        } catch (e) {
        }
    }
    function watchFrames() {
        var frames = document.querySelectorAll('frame, iframe');
        for (var i = 0; i < frames.length; ++i) {
            if (frames[i].__registryWatched) continue;
            frames[i].__registryWatched = true;
            frames[i].addEventListener('load', readText);
        }
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
        registry = channel.objects.registry;
        watchFrames();
        readText();
    });
    window.addEventListener('load', function () { watchFrames(); readText(); });
})();
)JS";

// The object the script calls: hands what it read to the view.
class RegistryChannelObject : public QObject
{
    Q_OBJECT
public:
    // The view is also the QObject parent, so this object goes with it and needs no cleanup of its
    // own.
    explicit RegistryChannelObject(IRegistryView *view)
        : QObject(view), m_view(view)
    {
    }
    // Must stay invokable, and its name and argument order must match the call in the script,
    // since the channel finds it by name at run time.
    Q_INVOKABLE void frameRead(const QString &origin, const QString &html)
    {
        emit m_view->frameRead(origin, html);
    }

private:
    IRegistryView *m_view;
};

// A page that stays on the registry's origin; new windows stay in it too.
class RegistryPage : public QWebEnginePage
{
public:
    RegistryPage(QWebEngineProfile *profile, const QString &origin, QObject *parent)
        : QWebEnginePage(profile, parent), m_origin(origin)
    {
    }

protected:
    // Asked for subframes as well as the top document, and the same rule holds for both. Off the
    // origin, only a clicked link is handed to openOffOrigin(); a redirect or a script's
    // navigation is just refused, so a page cannot open the desktop's browser without a click.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(isMainFrame);
        if (IRegistryView::originOf(url) == m_origin)
            return true;
        // A blank frame holds nothing to read, nor anything of another site.
        if (url.toString() == QLatin1String("about:blank"))
            return true;
        if (type == NavigationTypeLinkClicked)
            IRegistryView::openOffOrigin(url);
        return false;
    }
    // Returning this page makes a link meant for a new window load here, in place of the current
    // document.
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

private:
    QString m_origin;
};

// The channel library has to come first, because the reading script uses its QWebChannel at once.
// If the resource cannot be opened the source is empty: pages still show, but no frame is ever
// reported.
QString registryChannelScriptSource()
{
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channel.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(channel.readAll()) + QString::fromUtf8(kRegistryReadScript);
}

} // namespace

WebEngineRegistryView::WebEngineRegistryView(const QUrl &home, const QString &storageFolder,
                                             QWidget *parent)
    : IRegistryView(parent), m_origin(originOf(home))
{
    // A profile made without a name is off the record; the name "Registry" makes it a disk-based
    // one, which then gets its folders below.
    m_profile = storageFolder.isEmpty() ? new QWebEngineProfile(this)
                                        : new QWebEngineProfile(QStringLiteral("Registry"), this);
    if (!storageFolder.isEmpty()) {
        m_profile->setPersistentStoragePath(storageFolder);
        m_profile->setCachePath(storageFolder + QStringLiteral("/cache"));
    }
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });
    // Set on the profile, these are the defaults for the page created from it.
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);

    auto *page = new RegistryPage(m_profile, m_origin, this);
    m_page = page;
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl &origin, QWebEnginePage::Feature feature) {
                // The request is answered with a refusal so that the page gets a definite result.
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::registerProtocolHandlerRequested, page,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(page, &QWebEnginePage::certificateError, page,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });

    m_channel = new QWebChannel(this);
    // The script looks this object up as channel.objects.registry, so the name must be the same in
    // both places.
    m_channel->registerObject(QStringLiteral("registry"), new RegistryChannelObject(this));
    // The world must be the one the script runs in. In another world the script would find no
    // qt.webChannelTransport and could not connect.
    page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("registryRead"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // At this point the document is parsed, so its frame elements can be found, though their
    // contents may still be loading. That is why the script reads once at connection and again at
    // each frame's load event.
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // The top document alone runs the script and reaches into its frames from there; the channel
    // is therefore set up once per top document.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(registryChannelScriptSource());
    page->scripts().insert(script);

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("registryWebView"));
    // The page's parent is this widget and not the web view, so the web view does not delete it
    // and the destructor has to.
    m_view->setPage(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

// Left to QObject, the children would be deleted in the order they were created, with the profile
// first. The web view goes before the page it displays; channel and profile are then left to the
// normal child cleanup.
WebEngineRegistryView::~WebEngineRegistryView()
{
    // The page must go before its profile.
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
}

// An address of another origin is dropped without a message and is not passed to the desktop. The
// port counts too: with a home on port 443, the same host on 8443 is ignored.
void WebEngineRegistryView::navigate(const QUrl &url)
{
    if (originOf(url) != m_origin)
        return;
    m_view->setUrl(url);
}

QWebEnginePage *WebEngineRegistryView::page() const
{
    return m_view ? m_view->page() : nullptr;
}

// The loader finds the function by name and casts the pointer, so a differing signature would
// otherwise show only when called. The name itself is not checked here: it must equal kMakerName.
static_assert(std::is_same_v<decltype(&sedimoMakeRegistryView), RegistryViewLoader::Maker>,
              "the entry point is what the loader calls");

// An empty folder is the sign for an off-the-record profile; otherwise the cache lands in
// "Registry/cache" under the data folder. The parent owns the returned view, and without one the
// caller has to delete it.
IRegistryView *sedimoMakeRegistryView(const QUrl &home, QWidget *parent, bool offTheRecord)
{
    const QString folder =
        offTheRecord ? QString() : mHelper::dataFolder() + QStringLiteral("/Registry");
    return new WebEngineRegistryView(home, folder, parent);
}

#include "WebEngineRegistryView.moc"
#include "moc_WebEngineRegistryView.cpp"
