# Sourced by ./test.sh and tools/bench-once.sh (bash, set -e): the temporary folders and the
# throw-away PostgreSQL server of a run. $top must name the checkout.
#
# The run's temporary folders (each test's data folder and database files, the test
# server's cluster) go to memory when it has room (4 GiB): the databases sync every commit,
# and on disk the run would mostly wait for those writes.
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
    echo "$(basename "$0"): no test PostgreSQL server could be started" >&2
fi
