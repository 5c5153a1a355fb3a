/*
 * Runs window benchmarks inside one offscreen Qt application: runOnBoth sets up the environment,
 * the dialog script and the temporary folder, then hands the measuring to BenchDatabases. The
 * script and the folder are kept in two globals that runOnBoth fills, so dialogs() and folder()
 * have their values from the prepare callback onwards.
 */
#include "BenchWindows.h"

#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace BenchWindows {
namespace {

// Not owned here; null until runOnBoth sets it, so dialogs() must not be called earlier.
ScriptedDialogService *g_dialogs = nullptr;
QString g_folder;

} // namespace

ScriptedDialogService &dialogs()
{
    return *g_dialogs;
}

QString folder()
{
    return g_folder;
}

int runOnBoth(const char *program, int &argc, char **argv,
              const std::function<void(Connection &)> &fill, const QString &analyze,
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows,
              const std::function<void()> &prepare)
{
    // QApplication picks its platform while it is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto scripted = std::make_unique<ScriptedDialogService>();
    // Taken before the move below, which leaves scripted empty.
    g_dialogs = scripted.get();
    DialogService::install(std::move(scripted));
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    g_folder = dir.path();
    if (prepare)
        prepare();
    int rc = BenchDatabases::runOnBoth(program, dir.path(), argc, argv, fill, analyze,
                                       registerRows);
    for (const QString &what : g_dialogs->unexpected()) {
        std::fprintf(stderr, "%s: unexpected dialog: %s\n", program, qPrintable(what));
        rc = 1;
    }
    return rc;
}

void signIn(qint32 asg)
{
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(asg);
}

void timeStepping(benchmark::State &state, const QWidget &window)
{
    auto *next = window.findChild<QPushButton *>(QStringLiteral("btnVor"));
    auto *back = window.findChild<QPushButton *>(QStringLiteral("btnZurueck"));
    // Forward and back take turns, so a long run does not walk off to the last record.
    bool forward = true;
    for (auto _ : state) {
        (forward ? next : back)->click();
        forward = !forward;
    }
}

} // namespace BenchWindows
