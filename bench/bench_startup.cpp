// Speed of the start on a current, empty database (the template pair):
//
//   bench_startup [--benchmark_filter=...]
//
// StartupSeries: the whole start without windows — command line, folders,
//   connection, every schema check, addition and repair — as it runs on every
//   start of a database that is already current.
// StartToMainWindow: the same with the real main window created, loaded and
//   shown (offscreen), i.e. the start up to the point where the user can
//   work; the login window is replaced by opening the connection directly.
//   On the empty template the main window asks whether to import an
//   excavation ("Nein"), each start from the dialog script; the excavation
//   window then opens adding the first excavation.
// The first iteration of each is the cold one (nothing cached by the
// process); the summary prints it separately.

#include "core/Module1_instance.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/StartupServices.h"
#include "core/db/Module1_dbconnect.h"
#include "shell/StartupWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

QTemporaryDir *g_dir = nullptr;
ScriptedDialogService *g_dialogs = nullptr;
double g_coldSeries = -1;
double g_coldWindow = -1;

void placeTemplate()
{
    const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sedimo/");
    for (const char *name : {"Kelvasa.mdb", "KelvasaStamm.mdb"}) {
        const QString target = g_dir->filePath(QString::fromLatin1(name));
        QFile::remove(target);
        if (!QFile::copy(share + QString::fromLatin1(name), target)) {
            std::fprintf(stderr, "bench_startup: template %s not found in %s\n", name,
                         qPrintable(share));
            std::exit(1);
        }
    }
}

bool startOnce()
{
    const bool shown = Module1::Main({QStringLiteral("/JET")});
    Module1::releaseSingleInstance();
    return shown;
}

void withoutWindows()
{
    StartupServices &s = Startup::services();
    s.login = [] { return Module1::getConnection(false, false); };
    s.showSplash = nullptr;
    s.closeSplash = nullptr;
    s.showMainWindow = [] {};
}

void StartupSeries(benchmark::State &state)
{
    StartupWindows::registerServices();
    withoutWindows();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!startOnce())
            state.SkipWithError("the start ended early");
        if (g_coldSeries < 0)
            g_coldSeries = t.nsecsElapsed() / 1e6;
    }
}
BENCHMARK(StartupSeries)->Unit(benchmark::kMillisecond);

// The answer of the main window's question on an empty database.
const QStringList kFirstWindowAnswers = {QStringLiteral("msgbox: Nein")};

void StartToMainWindow(benchmark::State &state)
{
    StartupWindows::registerServices();
    Startup::services().login = [] { return Module1::getConnection(false, false); };
    for (auto _ : state) {
        state.PauseTiming();
        g_dialogs->addScript(kFirstWindowAnswers);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!startOnce())
            state.SkipWithError("the start ended early");
        QCoreApplication::processEvents();
        if (g_coldWindow < 0)
            g_coldWindow = t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        delete qobject_cast<QWidget *>(Module1::mainWindow());
        state.ResumeTiming();
    }
}
BENCHMARK(StartToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    placeTemplate();
    QDir().mkpath(dir.filePath(QStringLiteral("Quellenarchiv")));
    auto dialogs = std::make_unique<ScriptedDialogService>();
    g_dialogs = dialogs.get();
    DialogService::install(std::move(dialogs));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete qobject_cast<QWidget *>(Module1::mainWindow());
    Module1::closeDbConnection();

    std::printf("\ncold start (first iteration): series %.1f ms, to the main window %.1f ms\n",
                g_coldSeries, g_coldWindow);
    // A current database shows no other dialog, and each start showed the
    // two the script answers.
    if (!g_dialogs->unexpected().isEmpty() || !g_dialogs->remaining().isEmpty()) {
        std::printf("dialogs the script did not answer: %d, answers left over: %d\n",
                    int(g_dialogs->unexpected().size()), int(g_dialogs->remaining().size()));
        for (const QString &what : g_dialogs->unexpected())
            std::printf("  %s\n", qPrintable(what));
        return 1;
    }
    return 0;
}
