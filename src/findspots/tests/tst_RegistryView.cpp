// The registry view over the real web engine, on pages of two local servers:
// the registry's and another site's.
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFuPu.h"
#include "findspots/registry/RegistryViewLoader.h"
#include "findspots/registry/WebEngineRegistryView.h"

#include "core/Module1_state.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "testsupport/LocalServer.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"
#include "testsupport/ServeEvents.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <unistd.h>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace registry_view_tests {

// One of the two sites: its pages by path on 127.0.0.1.
class PageServer : public LocalServer
{
public:
    QString origin() const { return LocalServer::url(QString()); }
    QUrl url(const char *path) const { return QUrl(LocalServer::url(QString::fromLatin1(path))); }
};

// A content page whose second element (the head) carries the hidden data.
QByteArray textPage(const QByteArray &value, const QByteArray &script = QByteArray())
{
    return "<html><head>\n<meta name=\"HIDDENDATA\" content=\"  " + value +
           "\n\">\n<title>Fundpunkt</title></head><body><p>Eintrag</p>" + script +
           "</body></html>";
}

struct FrameRead
{
    QString origin, html;
};

// The two sites, the desktop's browser replaced by a list, and the web
// engine's views off the record, made through the program's loader.
class RegistrySites
{
public:
    RegistrySites()
    {
        registry.page("/", "<html><frameset cols=\"20%,80%\"><frame name=\"nav\" src=\"nav.html\">"
                           "<frame name=\"text\" src=\"text1.html\"></frameset></html>");
        registry.page("/anzeigen.html",
                      "<html><frameset cols=\"20%,80%\"><frame name=\"nav\" src=\"nav.html\">"
                      "<frame name=\"text\" src=\"text2.html\"></frameset></html>");
        registry.page("/nav.html", "<html><body><a id=\"weiter\" href=\"text2.html\" "
                                   "target=\"text\">weiter</a> <a id=\"fremd\" href=\"" +
                                       other.url("/evil.html").toEncoded() +
                                       "\" target=\"text\">fremd</a></body></html>");
        registry.page("/text1.html", textPage("100;ID=17;Quelle=m;"));
        registry.page("/text2.html", textPage("200;ID=18;Quelle=m;"));
        // A page script that tries to reach the channel and send a forged read.
        registry.page("/forge.html",
                      textPage("300;ID=19;Quelle=m;",
                               "<script>try { qt.webChannelTransport.send(JSON.stringify({type: "
                               "6, id: 1, object: 'registry', method: 'frameRead', args: ['" +
                                   registry.origin().toUtf8() +
                                   "', 'HIDDENDATA=123456789012FORGED;ID=99;Quelle=m;\\n']})); "
                                   "document.title = 'gesendet'; } catch (e) { document.title = "
                                   "'kein Kanal'; }</script>"));
        other.page("/evil.html", textPage("100;ID=66;Quelle=m;"));
        other.page("/", "<html><frameset><frame name=\"text\" src=\"evil.html\"></frameset></html>");
        m_previousOpener = UrlOpener::install([this](const QUrl &url) {
            desktop << url;
            return true;
        });
        RegistryViewLoader::install(true);
    }
    ~RegistrySites()
    {
        IRegistryView::installFactory({});
        UrlOpener::install(m_previousOpener);
    }
    // Under root the engine starts only without its sandbox (ctest's setting).
    static bool sandboxCanStart()
    {
        return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || geteuid() != 0;
    }

    PageServer registry, other;
    QList<QUrl> desktop;

private:
    UrlOpener::Handler m_previousOpener;
};

class RegistryViewTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        ASSERT_TRUE(RegistrySites::sandboxCanStart())
            << "the web engine's sandbox does not start under root";
        sites = std::make_unique<RegistrySites>();
    }
    void TearDown() override
    {
        delete view.data();
        sites.reset();
        SedimoTest::TearDown();
    }
    // The web engine's view of the registry, shown, recording what it reads.
    void makeView()
    {
        IRegistryView *made = IRegistryView::create(sites->registry.url("/"), nullptr);
        ASSERT_NE(made, nullptr) << "no registry view: the web engine adapter is missing";
        view = qobject_cast<WebEngineRegistryView *>(made);
        ASSERT_NE(view, nullptr) << "the registry view is not the web engine's";
        QObject::connect(view, &IRegistryView::frameRead, view,
                [this](const QString &origin, const QString &html) { reads.append({origin, html}); });
        view->resize(800, 600);
        view->show();
    }
    bool readWith(const char *text, int timeout = 20000)
    {
        return serveEventsUntil(
            [&] {
                for (const FrameRead &r : reads)
                    if (r.html.contains(QLatin1String(text)))
                        return true;
                return false;
            },
            timeout);
    }
    QVariant mainWorld(const QString &js)
    {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(js, QWebEngineScript::MainWorld, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        EXPECT_TRUE(serveEventsUntil([&] { return done; }, 10000));
        return result;
    }
    static QString u(const char *s) { return QString::fromUtf8(s); }

    std::unique_ptr<RegistrySites> sites;
    QPointer<WebEngineRegistryView> view;
    QList<FrameRead> reads;
};

TEST_F(RegistryViewTest, ANavigationInsideTheTextFrameIsReportedWithItsOrigin)
{
    makeView();
    ASSERT_FALSE(HasFatalFailure());
    view->navigate(sites->registry.url("/"));
    ASSERT_TRUE(readWith("ID=17")) << "the first text page was not reported";
    EXPECT_EQ(reads.last().origin, sites->registry.origin());
    EXPECT_TRUE(reads.last().html.contains(QLatin1String("HIDDENDATA")));
    // A link of the navigation frame that loads another page into "text".
    mainWorld(QStringLiteral("window.frames['nav'].document.getElementById('weiter').click()"));
    ASSERT_TRUE(readWith("ID=18")) << "the frame's new page was not reported";

    EXPECT_EQ(reads.last().origin, sites->registry.origin());
}

TEST_F(RegistryViewTest, AForeignOriginIsRefusedAndItsLinksGoToTheDesktop)
{
    makeView();
    ASSERT_FALSE(HasFatalFailure());
    view->navigate(sites->other.url("/"));
    view->navigate(sites->registry.url("/"));
    ASSERT_TRUE(readWith("ID=17"));
    // A script that sends the frame elsewhere, the top page elsewhere, and a
    // link the user follows to another site.
    mainWorld(u("window.frames['text'].location.href = '%1'").arg(sites->other.url("/evil.html").toString()));
    mainWorld(u("window.location.href = '%1'").arg(sites->other.url("/").toString()));
    mainWorld(QStringLiteral("window.frames['nav'].document.getElementById('fremd').click()"));
    // A page of the registry asked for afterwards arrives once the others have been decided.
    mainWorld(QStringLiteral("window.frames['nav'].document.getElementById('weiter').click()"));
    ASSERT_TRUE(readWith("ID=18"));
    EXPECT_TRUE(sites->other.targets.isEmpty()) << sites->other.targets.join(' ').toStdString();
    // What the view reports stays the registry's (a refused frame is blank).
    for (const FrameRead &r : reads)
        EXPECT_TRUE(r.origin == sites->registry.origin() || r.origin == u("null"))
            << r.origin.toStdString();
    EXPECT_FALSE(readWith("ID=66", 10));
    EXPECT_EQ(sites->desktop, (QList<QUrl>{sites->other.url("/evil.html"), sites->other.url("/"),
                                    sites->other.url("/evil.html")}));
}

TEST_F(RegistryViewTest, APageScriptCannotCallTheChannel)
{
    makeView();
    ASSERT_FALSE(HasFatalFailure());
    view->navigate(sites->registry.url("/forge.html"));
    ASSERT_TRUE(serveEventsUntil([&] { return view->page()->title() == u("kein Kanal"); }, 20000))
        << view->page()->title().toStdString();
    EXPECT_EQ(mainWorld(QStringLiteral("typeof qt")).toString(), u("undefined"));
    serveEventsUntil([] { return false; }, 300); // what a forged call would bring
    for (const FrameRead &r : reads)
        EXPECT_FALSE(r.html.contains(QLatin1String("FORGED")));
}

class RegistryWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(RegistrySites::sandboxCanStart())
            << "the web engine's sandbox does not start under root";
        sites = std::make_unique<RegistrySites>();
    }
    void TearDown() override
    {
        if (frmFuPu *w = frmFuPu::openWindow()) {
            const Navigation::ProgramCloses byProgram;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
        }
        flush();
        RegistryPages::install({});
        sites.reset();
        RecordWindowTest::TearDown();
    }
    std::unique_ptr<RegistrySites> sites;
};

TEST_P(RegistryWindowTest, ARegistryPageLinksItsExcavationInTheWindow)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (1, 'Grabung', 'MKZ 100')"));
    Module1::setUseFuPu(true);
    Module1::setFupuPath(sites->registry.url("/").toString());
    FindSpots::registerWindows();
    OpenerStub::standIn({"frmAsgEingabe"});
    ASSERT_TRUE(RegistryPages::show(QUrl()));
    frmFuPu *w = frmFuPu::openWindow();
    ASSERT_NE(w, nullptr);
    auto *go = w->findChild<QPushButton *>(u("cmdTestFrames"));
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(serveEventsUntil([&] { return go->isEnabled(); }, 20000));
    EXPECT_EQ(value(u("SELECT FuPuID FROM tbAusgrab WHERE AsgID = 1")).toString(), u("m"));
    EXPECT_EQ(value(u("SELECT FndStID FROM tbAusgrab WHERE AsgID = 1")).toInt(), 17);
    // The next page of the running engine, as another window asks for it.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (2, 'Grabung 2', 'MKZ 200')"));
    w->Navigate(sites->registry.url("/anzeigen.html"));
    ASSERT_TRUE(serveEventsUntil(
        [&] { return value(u("SELECT FndStID FROM tbAusgrab WHERE AsgID = 2")).toInt() == 18; },
        20000));
    // How long that takes is measured by bench_registry.
}

SEDIMO_DB_BACKENDS(RegistryWindowTest);

} // namespace registry_view_tests
