#pragma once

#include "BenchDatabases.h"

#include <functional>

class ScriptedDialogService;

// Benchmarks of windows on the databases of BenchDatabases: the offscreen
// platform, a data folder of their own, dialogs answered from a script.
namespace BenchWindows {

// The script that answers the run's dialogs.
ScriptedDialogService &dialogs();

// BenchDatabases::runOnBoth inside an application on the offscreen
// platform, with scripted dialogs and SEDIMO_DATA_DIR in the benchmark's
// temporary folder; prepare runs first, once the application exists. A
// dialog that no script answered is named on stderr and fails the run.
// Returns the exit code.
int runOnBoth(const char *program, int &argc, char **argv,
              const std::function<void(Connection &)> &fill, const QString &analyze,
              const std::function<void(const QString &kind, const BenchDb *db)> &registerRows,
              const std::function<void()> &prepare = {});

} // namespace BenchWindows
