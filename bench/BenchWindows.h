#pragma once

#include "BenchDatabases.h"
#include "core_ui/RecordForm.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

class ScriptedDialogService;

// Benchmarks of windows on the databases of BenchDatabases: the offscreen
// platform, a data folder of their own, dialogs answered from a script.
namespace BenchWindows {

// The script that answers the run's dialogs.
ScriptedDialogService &dialogs();
// The run's temporary folder: the databases and SEDIMO_DATA_DIR lie in it.
QString folder();

// BenchDatabases::runOnBoth inside an application on the offscreen
// platform, with scripted dialogs and SEDIMO_DATA_DIR in the benchmark's
// temporary folder; prepare runs first, once the application exists. A
// dialog that no script answered is named on stderr and fails the run.
// Returns the exit code.
int runOnBoth(const char *program, int &argc, char **argv,
              const std::function<void(Connection &)> &fill, const QString &analyze,
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows,
              const std::function<void()> &prepare = {});

// User 1 works in excavation asg, as after the login.
void signIn(qint32 asg);

// A record window of type Window on db, as the opener makes it: the
// database made the program's connection, the window at 1280 x 900 and
// loaded.
template <class Window> std::unique_ptr<Window> openWindow(const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto w = std::make_unique<Window>();
    w->resize(1280, 900);
    w->load();
    return w;
}

// Times opening a window: each run calls open and reads the record count of
// the window's records (rs or ID_Rs); closing the window is not timed.
template <class Open>
void timeOpening(benchmark::State &state, const Open &open,
                 Recordset RecordForm::*records = &RecordForm::rs)
{
    for (auto _ : state) {
        auto w = open();
        benchmark::DoNotOptimize(((*w).*records).recordCount());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// Times one step forward or back through window's record buttons per run,
// in turn.
void timeStepping(benchmark::State &state, const QWidget &window);

} // namespace BenchWindows
