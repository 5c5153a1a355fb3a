#!/usr/bin/env bash
# Memory check of the record windows: builds the window test executables with
# AddressSanitizer (with its leak check) and UndefinedBehaviorSanitizer in their
# own build folder build-asan/ and runs them whole, on the file database and,
# when a test server can be started, on PostgreSQL. Any sanitizer report or a
# failed test makes it exit non-zero; the reports are printed at the end.
# Not part of ./test.sh: the sanitizer build is a second, slower build.
#   tools/memcheck.sh [test executable ...]     (default: the window tests)
# SEDIMO_MEMCHECK_BUILD_DIR: the build folder (default build-asan/);
# SEDIMO_NINJA_FLAGS: handed to ninja (e.g. -j3); SEDIMO_MEMCHECK_JOBS: test
# processes at once (default 4).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_MEMCHECK_BUILD_DIR:-$top/build-asan}"
jobs="${SEDIMO_MEMCHECK_JOBS:-4}"
started=$(date +%s)

# The windows' test executables; tst_db holds the statements nested to the limit.
if [ "$#" -gt 0 ]; then
    executables=("$@")
else
    executables=(tst_excavation tst_strat tst_finds tst_findspots tst_findspots_registry tst_sources tst_masterdata tst_users tst_nav tst_uikit tst_db)
fi

export CCACHE_BASEDIR="$top"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSEDIMO_SANITIZE=address,undefined
fi
targets=()
for exe in "${executables[@]}"; do
    targets+=(--target "$exe")
done
cmake --build "$build" "${targets[@]}" -- ${SEDIMO_NINJA_FLAGS:-}
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 4194304 ]; then
    export TMPDIR=/dev/shm
fi

logs="$(mktemp -d "${TMPDIR:-/tmp}/sedimo-memcheck.XXXXXX")"
pg_dir=""
cleanup() {
    if [ -n "$pg_dir" ]; then
        "$top/tools/pg-test-server.sh" stop "$pg_dir" || true
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
if pg_env="$("$top/tools/pg-test-server.sh" start)"; then
    eval "$pg_env"
    pg_dir="$SEDIMO_PG_DIR"
else
    echo "memcheck: no test PostgreSQL server could be started; the server cases skip" >&2
fi

# Every report goes to a file of its own (one per process); the leak check ignores
# only what tools/memcheck.supp names (Qt's and the system libraries' own caches), the
# undefined-behaviour check what tools/memcheck-ubsan.supp names (faults of Qt's headers).
export ASAN_OPTIONS="log_path=$logs/report:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1:abort_on_error=0"
export UBSAN_OPTIONS="log_path=$logs/report:print_stacktrace=1:halt_on_error=0:suppressions=$top/tools/memcheck-ubsan.supp"
export LSAN_OPTIONS="suppressions=$top/tools/memcheck.supp:print_suppressions=0"

# Cases that throw through Qt's event delivery on purpose, to test the guard
# that catches what escapes a handler: Qt does not free what its delivery
# holds when an exception passes through it, so the leak check would report
# Qt's memory there. They run on their own, checked for everything but leaks.
throwing='EventGuard.*'

# Each executable runs in shards (GoogleTest's own split), several processes at
# once; the last "shard" is the throwing cases.
shards=2
run_shard() { # exe index
    local exe="$1" index="$2" out="$logs/$1.$2.out"
    local filter="-$throwing" options="$ASAN_OPTIONS" total=$shards name="shard $2"
    if [ "$index" -eq "$shards" ]; then
        filter="$throwing" options="$ASAN_OPTIONS:detect_leaks=0" total=1 index=0
        name="throwing cases"
    fi
    if ASAN_OPTIONS="$options" GTEST_FILTER="$filter" GTEST_TOTAL_SHARDS=$total \
        GTEST_SHARD_INDEX="$index" "$build/bin/$exe" --gtest_brief=1 >"$out" 2>&1; then
        echo "memcheck: $exe $name passed"
    else
        echo "memcheck: $exe $name FAILED (exit $?), output in $out"
        touch "$logs/failed"
    fi
}
export -f run_shard
export build logs shards throwing
for exe in "${executables[@]}"; do
    for ((i = 0; i <= shards; i++)); do
        printf '%s %s\n' "$exe" "$i"
    done
done | xargs -P "$jobs" -L 1 bash -c 'run_shard "$0" "$1"'

finished=$(date +%s)
status=0
reports=("$logs"/report*)
if [ -e "${reports[0]}" ]; then
    echo "memcheck: ${#reports[@]} sanitizer report file(s):"
    for r in "${reports[@]}"; do
        echo "---- $r"
        cat "$r"
    done
    status=1
fi
# UndefinedBehaviorSanitizer beside AddressSanitizer writes its findings to the
# test's own output.
for out in "$logs"/*.out; do
    if grep -q -e 'runtime error:' -e 'ERROR: [A-Za-z]*Sanitizer' "$out"; then
        echo "---- findings in $out"
        grep -e 'runtime error:' -e 'ERROR: [A-Za-z]*Sanitizer' "$out" | sort | uniq -c
        status=1
    fi
done
if [ -e "$logs/failed" ]; then
    for out in "$logs"/*.out; do
        if grep -q '\[  FAILED  \]' "$out"; then
            echo "---- failures in $out"
            grep '\[  FAILED  \]' "$out" | sort -u
        fi
    done
    status=1
fi
echo "memcheck: build $((built - started)) s, tests $((finished - built)) s; logs in $logs"
if [ "$status" -eq 0 ]; then
    echo "memcheck: no reports"
    rm -rf "$logs"
fi
exit "$status"
