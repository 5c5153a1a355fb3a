#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL for the
# server tests, runs every test with CTest, and stops the server again.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/deps.sh"
"$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen

# The tests' temporary folders (each test's data folder and database files, the test
# server's cluster) go to memory when it has room (4 GiB): the databases sync every commit,
# and on disk the tests would mostly wait for those writes.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 4194304 ]; then
    export TMPDIR=/dev/shm
fi

# The server is stopped and its folder removed however the run ends.
if pg_env="$("$top/tools/pg-test-server.sh" start)"; then
    eval "$pg_env"
    trap '"$top/tools/pg-test-server.sh" stop "$SEDIMO_PG_DIR"' EXIT
    trap 'exit 130' INT TERM
else
    # The PostgreSQL cases skip without a server; with CI=true they fail.
    echo "test.sh: no test PostgreSQL server could be started" >&2
fi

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
