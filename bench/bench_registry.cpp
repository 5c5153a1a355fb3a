// Speed of the find-point registry window over the real web engine, on the pages of a
// registry served on 127.0.0.1 (a frameset of a navigation frame and the frame "text" whose
// page carries the hidden data of an excavation's code):
//
//   bench_registry [--benchmark_filter=...]
//
// <Kind>/RegistryWindowToLinkedRow: the registry window made and shown until the excavation
//   of the registry's first page is linked (its web view, page and profile made, the page
//   loaded and read; the engine's own start counts in the first run of a process only)
//   (target <= 1 s).
// <Kind>/RegistryPageToLinkedRow: the open registry window sent to a registry page until
//   that page's excavation is linked (FuPuID and FndStID written); the web engine runs
//   already, the window showed a first page (target <= 1 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/UrlOpener.h"
#include "findspots/frmFuPu.h"
#include "findspots/registry/RegistryViewLoader.h"
#include "testsupport/LocalServer.h"
#include "testsupport/ServeEvents.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>

namespace {

// Two entries, each an excavation of its own code; the window goes from one to the other.
constexpr int kEntries = 2;

QByteArray textPage(int entry)
{
    return "<html><head>\n<meta name=\"HIDDENDATA\" content=\"  " +
           QByteArray::number(100 + entry) + ";ID=" + QByteArray::number(entry) +
           ";Quelle=m;\n\">\n<title>Fundpunkt</title></head><body><p>Eintrag</p></body></html>";
}

QByteArray framePage(int entry)
{
    return "<html><frameset cols=\"20%,80%\"><frame name=\"nav\" src=\"nav.html\">"
           "<frame name=\"text\" src=\"text" +
           QByteArray::number(entry) + ".html\"></frameset></html>";
}

// The registry's site, for the run (it outlives the application: never destroyed).
LocalServer &site()
{
    static LocalServer *server = new LocalServer;
    return *server;
}

void fill(Connection &c)
{
    for (int entry = 1; entry <= kEntries; ++entry)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (?, ?, ?)"),
                  {entry, QStringLiteral("Grabung %1").arg(entry),
                   QStringLiteral("MKZ %1").arg(100 + entry)});
}

qint32 linkedEntry(Connection &c, int asg)
{
    Recordset rs = c.query(QStringLiteral("SELECT FndStID FROM tbAusgrab WHERE AsgID = ?"), {asg});
    return rs.isEOF() ? 0 : rs.field(QStringLiteral("FndStID")).toVariant().toInt();
}

// Serves events until excavation asg is linked to its entry, or the time is up.
bool waitForLink(Connection &c, int asg, int timeoutMs = 20000)
{
    return serveEventsUntil([&] { return linkedEntry(c, asg) == asg; }, timeoutMs);
}

void unlinkAll(Connection &c)
{
    c.execute(QStringLiteral("UPDATE tbAusgrab SET FuPuID = NULL, FndStID = 0"));
}

void RegistryPageToLinkedRow(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Connection &c = *db->conn;
    unlinkAll(c);
    Module1::setUseFuPu(true);
    Module1::setFupuPath(site().url(QStringLiteral("/")));
    RegistryViewLoader::install(true);
    // The window and the engine, with a first page, before the clock runs.
    const std::unique_ptr<frmFuPu> w(frmFuPu::create());
    if (!w) {
        state.SkipWithError("no registry window: the web engine's library did not load");
        return;
    }
    w->resize(1280, 900);
    w->show();
    if (!waitForLink(c, 1)) {
        state.SkipWithError("the first page did not link its excavation");
        return;
    }
    int entry = 1;
    for (auto _ : state) {
        state.PauseTiming();
        unlinkAll(c);
        entry = entry % kEntries + 1;
        state.ResumeTiming();
        w->Navigate(QUrl(site().url(QStringLiteral("/eintrag%1.html").arg(entry))));
        if (!waitForLink(c, entry)) {
            state.SkipWithError("the page did not link its excavation");
            break;
        }
    }
    {
        const Navigation::ProgramCloses byProgram;
        w->close();
    }
    IRegistryView::installFactory({});
}

void RegistryWindowToLinkedRow(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Connection &c = *db->conn;
    Module1::setUseFuPu(true);
    Module1::setFupuPath(site().url(QStringLiteral("/")));
    RegistryViewLoader::install(true);
    for (auto _ : state) {
        state.PauseTiming();
        unlinkAll(c);
        state.ResumeTiming();
        const std::unique_ptr<frmFuPu> w(frmFuPu::create());
        if (!w) {
            state.SkipWithError("no registry window: the web engine's library did not load");
            break;
        }
        w->resize(1280, 900);
        w->show();
        const bool linked = waitForLink(c, 1);
        state.PauseTiming();
        if (!linked) {
            state.SkipWithError("the first page did not link its excavation");
            break;
        }
        {
            // Not the user's close: that one goes on to the excavation window.
            const Navigation::ProgramCloses byProgram;
            w->close();
        }
        state.ResumeTiming();
    }
    IRegistryView::installFactory({});
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "RegistryWindowToLinkedRow", RegistryWindowToLinkedRow, db);
    BenchDatabases::addRow(kind, "RegistryPageToLinkedRow", RegistryPageToLinkedRow, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Under root the engine starts only without its sandbox; the pages are the run's own.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // As in the program: the web engine needs it before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    BenchDatabases::setTargets(
        {{"RegistryWindowToLinkedRow", 1.0, false}, {"RegistryPageToLinkedRow", 1.0, false}});
    return BenchWindows::runOnBoth(
        "bench_registry", argc, argv, fill, QStringLiteral("tbAusgrab"), registerRows, [] {
            site().page("/", framePage(1));
            site().page("/nav.html", "<html><body>Pundara</body></html>");
            for (int entry = 1; entry <= kEntries; ++entry) {
                site().page("/eintrag" + QByteArray::number(entry) + ".html", framePage(entry));
                site().page("/text" + QByteArray::number(entry) + ".html", textPage(entry));
            }
            // Nothing of the run leaves the machine.
            UrlOpener::install([](const QUrl &) { return true; });
        });
}
