#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL for the
# server tests, runs every test with CTest, and stops the server again.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/deps.sh"
"$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen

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
ctest --output-on-failure -j "$(nproc)" "$@"
