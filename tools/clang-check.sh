#!/usr/bin/env bash
# Compiles the libraries with clang in a build folder of its own (build-clang/, without
# optimization or debug information): the code stays the C++17 it declares, not only what
# GCC takes. CI runs it once a run; it takes about a minute on 2 cores without the cache.
# Exits non-zero when a library does not compile.
#   tools/clang-check.sh
# SEDIMO_CLANG_BUILD_DIR: the build folder (default build-clang/); SEDIMO_NINJA_FLAGS: handed
# to ninja (e.g. -j2).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_CLANG_BUILD_DIR:-$top/build-clang}"
command -v clang++-14 >/dev/null ||
    { echo "clang-check: clang++-14 is missing (tools/deps.sh installs it)" >&2; exit 1; }
export CCACHE_BASEDIR="$top"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -DSEDIMO_DEBUG_INFO=-g0 >/dev/null
fi
started=$(date +%s)
cmake --build "$build" --target core core_ui sedimo_windows Brunakt Tovalink Quivora \
    sedimo_registry_view -- ${SEDIMO_NINJA_FLAGS:-}
echo "clang-check: the libraries compile with clang ($(( $(date +%s) - started )) s)"
