#!/usr/bin/env bash
# Builds the benchmarks (in the one build directory build/, which ./test.sh and ./run.sh
# build without them) and runs them: all of them, or those named as arguments.
#
#   tools/bench.sh                      # every bench_* of bench/
#   tools/bench.sh bench_db bench_finds # only these
#
# With SEDIMO_TEST_PG_* set (eval "$(tools/pg-test-server.sh start)") the benchmarks
# that have a PostgreSQL side run it too. SEDIMO_NINJA_FLAGS goes to the build, as in
# tools/build.sh.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
"$top/tools/deps.sh"
if [ "$#" -gt 0 ]; then
    names=("$@")
    "$top/tools/build.sh" "${names[@]}"
else
    "$top/tools/build.sh" benchmarks
    names=()
    for exe in "$build"/bin/bench_*; do
        [ -x "$exe" ] && names+=("$(basename "$exe")")
    done
    if [ "${#names[@]}" -eq 0 ]; then
        echo "bench.sh: no benchmark was built (Google Benchmark missing?)" >&2
        exit 1
    fi
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
failed=()
for name in "${names[@]}"; do
    echo "=== $name"
    "$build/bin/$name" || failed+=("$name")
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "bench.sh: failed: ${failed[*]}" >&2
    exit 1
fi
