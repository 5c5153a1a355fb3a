#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the server tests.
#
#   eval "$(tools/pg-test-server.sh start)"   # prints the export lines
#   ... ctest / tst_db ...
#   tools/pg-test-server.sh stop               # uses SEDIMO_PG_DIR
#
# start: initdb into a new temporary folder (as the user "postgres" when run
# as root; the files must belong to the server's user), listen only on
# 127.0.0.1 on a free port with trust authentication (local test use only)
# except for the role sedimo_pwcheck, which must give its password (the
# tests of password prompts and wrong passwords create it),
# create the test database with the German ICU collation, and print
# SEDIMO_PG_DIR and SEDIMO_TEST_PG_HOST/PORT/DB/USER as export lines.
# SEDIMO_PG_MAX_CONNECTIONS, when set, is the server's max_connections (a test
# of a server with few connections starts one of its own that way).
# stop [folder]: stop the server and remove the folder.
set -euo pipefail

DB_NAME="sedimo_test"
DB_USER="postgres"

pg_bindir() {
    local d
    if command -v pg_config >/dev/null 2>&1; then
        d="$(pg_config --bindir 2>/dev/null || true)"
        if [ -x "$d/initdb" ]; then echo "$d"; return; fi
    fi
    for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
        if [ -x "$d/initdb" ]; then echo "$d"; return; fi
    done
    echo "pg-test-server: no PostgreSQL server binaries (initdb) found" >&2
    exit 1
}

# Runs a program as the server's user: as root through runuser, otherwise
# as the calling user (who then owns the cluster).
as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

free_port() {
    local p
    p="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()' 2>/dev/null || true)"
    if [ -z "$p" ]; then
        # No Python: try ports from a random start until one is free.
        p=$(( 20000 + RANDOM % 20000 ))
        while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
    fi
    echo "$p"
}

start() {
    local bin dir port
    bin="$(pg_bindir)"
    dir="$(mktemp -d "${TMPDIR:-/tmp}/sedimo-pg.XXXXXX")"
    if [ "$(id -u)" -eq 0 ]; then
        if ! id postgres >/dev/null 2>&1; then
            echo "pg-test-server: running as root needs the user postgres" >&2
            rm -rf "$dir"
            exit 1
        fi
        chown postgres: "$dir"
    fi
    chmod 700 "$dir"
    {
        as_server_user "$bin/initdb" -D "$dir/data" -U "$DB_USER" -A trust -E UTF8 \
            --locale=C.UTF-8 --no-instructions
    } >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        rm -rf "$dir"
        exit 1
    }
    # First match wins: the password role's line goes before the trust lines.
    as_server_user sh -c '{ echo "host all sedimo_pwcheck 127.0.0.1/32 scram-sha-256"; cat "$1"; } > "$1.new" && mv "$1.new" "$1"' \
        sh "$dir/data/pg_hba.conf"
    port="$(free_port)"
    # The shared server of a whole test run serves every shard at once; the map's
    # redraw opens its extra connections only while a quarter of the server's
    # stay free, so the default is room for all shards, not the server's 100.
    local connections=" -c max_connections=300"
    if [ -n "${SEDIMO_PG_MAX_CONNECTIONS:-}" ]; then
        case "$SEDIMO_PG_MAX_CONNECTIONS" in
            *[!0-9]*) echo "pg-test-server: SEDIMO_PG_MAX_CONNECTIONS is no number" >&2
                rm -rf "$dir"; exit 1 ;;
        esac
        connections=" -c max_connections=$SEDIMO_PG_MAX_CONNECTIONS"
    fi
    # Every test builds and drops a whole schema in one transaction, about 900
    # locks each; with two tests a core at their set-up or tear-down together,
    # the default lock table (64 a connection) runs out and both fail with
    # "out of shared memory".
    if ! as_server_user "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=off -c max_locks_per_transaction=1024$connections" \
        start >/dev/null; then
        cat "$dir/server.log" >&2 || true
        rm -rf "$dir"
        exit 1
    fi
    if ! as_server_user "$bin/psql" -X -q -h 127.0.0.1 -p "$port" -U "$DB_USER" -d postgres \
        -v ON_ERROR_STOP=1 \
        -c "CREATE DATABASE $DB_NAME LOCALE_PROVIDER icu ICU_LOCALE 'de-DE' TEMPLATE template0" \
        >/dev/null; then
        as_server_user "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
        rm -rf "$dir"
        exit 1
    fi
    echo "export SEDIMO_PG_DIR=$dir"
    echo "export SEDIMO_TEST_PG_HOST=127.0.0.1"
    echo "export SEDIMO_TEST_PG_PORT=$port"
    echo "export SEDIMO_TEST_PG_DB=$DB_NAME"
    echo "export SEDIMO_TEST_PG_USER=$DB_USER"
}

stop() {
    local dir="${1:-${SEDIMO_PG_DIR:-}}"
    if [ -z "$dir" ] || [ ! -d "$dir" ]; then
        return 0
    fi
    # Only a folder this script made is removed.
    case "$(basename "$dir")" in
        sedimo-pg.*) ;;
        *) echo "pg-test-server: $dir is not a test cluster folder" >&2; exit 1 ;;
    esac
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_server_user "$(pg_bindir)/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

case "${1:-}" in
    start) start ;;
    stop) stop "${2:-}" ;;
    *) echo "usage: $0 start | stop [folder]" >&2; exit 2 ;;
esac
