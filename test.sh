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
# A test waits for its database (the file syncs, the server works) longer than it computes:
# two tests a core keep the cores busy.
ctest --output-on-failure -j "$((2 * $(nproc)))" "$@"
