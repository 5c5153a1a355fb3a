// Speed of the start on a current, empty database (the template pair, and
// a server database set up as the installer does):
//
//   bench_startup [--benchmark_filter=...]
//
// <Kind>/StartupSeries: the whole start without windows — command line,
//   folders, connection, every schema check, addition and repair — as it
//   runs on every start of a database that is already current.
// <Kind>/StartToMainWindow: the same with the real main window created,
//   loaded and shown (offscreen), i.e. the start up to the point where the
//   user can work; the login window is replaced by opening the connection
//   directly. On the empty database the main window asks whether to import
//   an excavation ("Nein"), each start from the dialog script; the
//   excavation window then opens adding the first excavation.
// The first iteration of each is the cold one (nothing cached by the
// process); the summary prints it separately.
// SQLite always (/JET on the template pair); PostgreSQL (/POSTGRES) when
// SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a server: a schema of its own
// there, set up by ServerSetup and named in the settings, dropped at the end.

#include "BenchDatabases.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/StartupServices.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/ServerSetup.h"
#include "core_ui/ScriptedDialogService.h"
#include "shell/StartupWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

QTemporaryDir *g_dir = nullptr;
ScriptedDialogService *g_dialogs = nullptr;
// The cold (first) start of each row, by row name.
std::map<std::string, double> g_cold;

void placeTemplate()
{
    const QString share =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sedimo/");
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

bool startOnce(const QString &kindSwitch)
{
    const bool shown = Module1::Main({kindSwitch});
    Module1::releaseSingleInstance();
    return shown;
}

// Sets up a schema of its own on the test server as the installer does and
// names it in the settings the start reads; false when no server is named.
bool setUpServer(QString &schema)
{
    ConnectionParams p;
    if (!BenchDatabases::serverParams(p))
        return false;
    BenchDatabases::createBenchSchema(p);
    schema = p.schema;
    Module1::setDbKind(2);
    Module1::setDbConnection(std::make_shared<Connection>(p));
    Module1::dbConnection()->open();
    ServerSetup::setUp();
    Module1::setDbConnection(nullptr);
    const QString section = QStringLiteral("Postgres");
    Module1::Write_INI(section, QStringLiteral("Host"), p.host);
    Module1::Write_INI(section, QStringLiteral("Port"), QString::number(p.port));
    Module1::Write_INI(section, QStringLiteral("DBName"), p.database);
    Module1::Write_INI(section, QStringLiteral("UserName"), p.user);
    Module1::Write_INI(section, QStringLiteral("Schema"), p.schema);
    return true;
}

void dropServerSchema(const QString &schema)
{
    ConnectionParams p;
    if (schema.isEmpty() || !BenchDatabases::serverParams(p))
        return;
    Connection c(p);
    c.open();
    BenchDatabases::dropBenchSchema(c, schema);
}

void noteCold(const std::string &row, const QElapsedTimer &t)
{
    if (!g_cold.count(row))
        g_cold[row] = t.nsecsElapsed() / 1e6;
}

// A row of the table: its name and the switch that chooses the database.
struct Start
{
    std::string row;
    QString kindSwitch;
};

void withoutWindows()
{
    StartupServices &s = Startup::services();
    s.login = [] { return Module1::getConnection(false, false); };
    s.showSplash = nullptr;
    s.closeSplash = nullptr;
    s.showMainWindow = [] {};
}

void StartupSeries(benchmark::State &state, const Start &start)
{
    StartupWindows::registerServices();
    withoutWindows();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!startOnce(start.kindSwitch))
            state.SkipWithError("the start ended early");
        noteCold(start.row, t);
    }
}

// The answer of the main window's question on an empty database.
const QStringList kFirstWindowAnswers = {QStringLiteral("msgbox: Nein")};

void StartToMainWindow(benchmark::State &state, const Start &start)
{
    StartupWindows::registerServices();
    Startup::services().login = [] { return Module1::getConnection(false, false); };
    for (auto _ : state) {
        state.PauseTiming();
        g_dialogs->addScript(kFirstWindowAnswers);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!startOnce(start.kindSwitch))
            state.SkipWithError("the start ended early");
        QCoreApplication::processEvents();
        noteCold(start.row, t);
        state.PauseTiming();
        delete qobject_cast<QWidget *>(Module1::mainWindow());
        state.ResumeTiming();
    }
}

void registerRows(const char *kind, const QString &kindSwitch)
{
    using Run = void (*)(benchmark::State &, const Start &);
    for (const auto &[name, run] :
         {std::pair<const char *, Run>{"StartupSeries", StartupSeries},
          std::pair<const char *, Run>{"StartToMainWindow", StartToMainWindow}}) {
        const Start start{std::string(kind) + '/' + name, kindSwitch};
        benchmark::RegisterBenchmark(start.row.c_str(), run, start)->Unit(benchmark::kMillisecond);
    }
}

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

    QString schema;
    registerRows("SQLite", QStringLiteral("/JET"));
    try {
        if (setUpServer(schema))
            registerRows("PostgreSQL", QStringLiteral("/POSTGRES"));
        else
            std::fprintf(stderr, "bench_startup: no PostgreSQL (SEDIMO_TEST_PG_HOST not set): "
                                 "its rows are left out\n");
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench_startup: server set-up failed: %s\n",
                     qPrintable(e.description()));
        dropServerSchema(schema);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete qobject_cast<QWidget *>(Module1::mainWindow());
    Module1::closeDbConnection();
    dropServerSchema(schema);

    std::printf("\ncold start (first iteration):\n");
    for (const auto &[name, ms] : g_cold)
        std::printf("  %-40s %.1f ms\n", name.c_str(), ms);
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
