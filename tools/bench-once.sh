#!/usr/bin/env bash
# Runs every benchmark once (CI): each row one iteration on its smallest fixture
# (SEDIMO_BENCH_SMALLEST, bench/BenchFixture.h), no target checked, so that a fixture or a row that no longer works fails the run instead of waiting for the
# next measurement. Each row counts alone: a row that reports an error (a missing file, a
# failed statement) fails its benchmark, whatever the table of targets says.
#
#   tools/bench-once.sh                 # every bin/bench_* of the build
#   tools/bench-once.sh bench_db ...    # only these
#
# Expects the benchmarks built (tools/build.sh benchmarks). Starts a throw-away PostgreSQL
# (tools/pg-test-server.sh) for the rows on the server unless SEDIMO_TEST_PG_HOST is set.
# Each benchmark's start and end (exit code, seconds, rows, failed rows) stand in the log.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${SEDIMO_BUILD_DIR:-$top/build}" && pwd)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ -z "${SEDIMO_TEST_PG_HOST:-}" ]; then
    # Temporary folders in memory, and a throw-away PostgreSQL for the server rows.
    . "$top/tools/test-env.sh"
fi

export SEDIMO_BENCH_SMALLEST=1

names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
    for exe in "$build"/bin/bench_*; do
        [ -x "$exe" ] && [ -f "$exe" ] && names+=("$(basename "$exe")")
    done
fi
if [ "${#names[@]}" -eq 0 ]; then
    echo "bench-once: no benchmark is built (tools/build.sh benchmarks)" >&2
    exit 1
fi

out="$build/Testing/bench-once"
rm -rf "$out"
mkdir -p "$out"
# One benchmark: its start and end lines, and on failure the end of its log and a mark.
run_one() {
    local name=$1 started rc=0 seconds verdict
    echo "bench-once: start $name"
    started=$(date +%s.%N)
    # min_time 0: a row stops after its first iteration. A benchmark that hangs ends after
    # SEDIMO_BENCH_ONCE_TIMEOUT seconds (5 minutes; on the smallest fixture none takes one).
    # Each one in a folder of its own: what a benchmark writes beside it (a backup before an
    # import) stays out of the checkout.
    mkdir -p "$out/$name.work"
    (cd "$out/$name.work" &&
        timeout "${SEDIMO_BENCH_ONCE_TIMEOUT:-300}" "$build/bin/$name" --benchmark_min_time=0 \
            --benchmark_repetitions=1 --benchmark_out="$out/$name.json" \
            --benchmark_out_format=json) >"$out/$name.log" 2>&1 || rc=$?
    seconds=$(python3 -c "import time; print('%.1f' % (time.time() - $started))")
    verdict=$(python3 - "$out/$name.json" <<'EOF2'
import json, sys
try:
    with open(sys.argv[1]) as f:
        rows = json.load(f).get('benchmarks', [])
except (OSError, ValueError):
    print('0 rows, no report')
    sys.exit(1)
bad = [r['name'] + ': ' + r.get('error_message', '') for r in rows if r.get('error_occurred')]
print('%d rows, %d failed%s' % (len(rows), len(bad), ''.join('\n  ' + b for b in bad)))
sys.exit(1 if bad or not rows else 0)
EOF2
    ) || { [ "$rc" -ne 0 ] || rc=1; }
    if [ "$rc" -ne 0 ]; then
        # The whole report at once, so that lines of benchmarks running beside it stay apart.
        printf 'bench-once: end %s: exit %s, %s s, %s\n%s\n' "$name" "$rc" "$seconds" "$verdict" \
            "$(tail -n 30 "$out/$name.log")"
        touch "$out/$name.failed"
    else
        echo "bench-once: end $name: exit $rc, $seconds s, $verdict"
    fi
}
export -f run_one
export out build

# As many at once as there are cores: on the smallest fixture a benchmark waits for its
# files and the server about as long as it computes.
# Each benchmark makes its own databases (file folders, server schemas of their own).
jobs="${SEDIMO_BENCH_ONCE_JOBS:-$(nproc)}"
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
failed=()
for name in "${names[@]}"; do
    [ -e "$out/$name.failed" ] && failed+=("$name")
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "bench-once: failed: ${failed[*]}" >&2
    exit 1
fi
echo "bench-once: all ${#names[@]} benchmarks ran once"
