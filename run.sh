#!/usr/bin/env bash
# Installs what is missing, builds, and starts Sedimo.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/deps.sh"
"$top/tools/build.sh"
exec "$top/build/bin/sedimo" "$@"
