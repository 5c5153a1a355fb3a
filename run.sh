#!/usr/bin/env bash
# Installs what is missing, builds, and starts Sedimo.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/tools/deps.sh"
# The program alone: the tests are built by ./test.sh.
"$top/tools/build.sh" program

# As an installation does: when the default database folder (the data folder)
# holds no database and no other folder is configured, place the empty
# template pair there.
data="${SEDIMO_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Sedimo1.6}"
if [ ! -e "$data/Kelvasa.mdb" ] && ! grep -qi '^DBFolder *=' "$data/Settings.ini" 2>/dev/null; then
    mkdir -p "$data/Quellenarchiv"
    cp -n "$top/build/share/sedimo/Kelvasa.mdb" "$top/build/share/sedimo/KelvasaStamm.mdb" "$data/"
fi
exec "$top/build/bin/sedimo" "$@"
