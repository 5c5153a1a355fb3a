#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL for the
# server tests, runs every test with CTest, and stops the server again.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/deps.sh"
"$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen

# Temporary folders in memory, and a throw-away PostgreSQL for the server cases.
. "$top/tools/test-env.sh"

cd "${SEDIMO_BUILD_DIR:-$top/build}"
# Each test executable runs as a few shards of many cases (cmake/SedimoShards.cmake); each
# shard writes its cases' times into Testing/gtest/ for tools/test-times.py, afresh each run.
rm -rf Testing/gtest
mkdir -p Testing/gtest Testing/Temporary
# A test waits for its database (the file syncs, the server works) longer than it computes:
# two shards a core keep the cores busy.
status=0
started=$(date +%s)
ctest --output-on-failure -j "$((2 * $(nproc)))" "$@" || status=$?
echo "$(( $(date +%s) - started ))" > Testing/Temporary/LastRunSeconds
if [ "$status" -ne 0 ]; then
    # The failed cases once more at the run's end, where a CI log that keeps only its
    # last lines still shows them.
    python3 "$top/tools/test-failures.py" . || true
fi
exit "$status"
