#!/usr/bin/env bash
# Cold start to the main window, measured on the real program: a fresh data
# folder with the template pair, the administrator's password set once, then
# N starts (default 5) that each sign in through a dialog script and run until
# the program log says "Programm geladen". Prints each start and the best.
# The figure includes the sign-in's password check (a deliberately slow hash).
# The script also answers the main window's question on an empty database
# (no excavation to import: "Nein"), so that no start shows a dialog nobody
# answers.
# Beside each start of the program it starts the floor under it
# (bench/coldstart_floor.cpp: widgets, the same password check, the file
# database, a window) and the floor with Qt Network loaded as well, and
# prints their best starts too; build them first with
# `tools/build.sh coldstart_floor coldstart_floor_network` (or `benchmarks`).
#
#   bench/coldstart.sh [N]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$top/build/bin/sedimo"
floor="$top/build/bin/coldstart_floor"
floor_network="$top/build/bin/coldstart_floor_network"
runs="${1:-5}"
for exe in "$floor" "$floor_network"; do
    if [ ! -x "$exe" ]; then
        echo "$exe missing: tools/build.sh coldstart_floor coldstart_floor_network" >&2
        exit 1
    fi
done
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cp "$top/build/share/sedimo/Kelvasa.mdb" "$top/build/share/sedimo/KelvasaStamm.mdb" "$data/"
mkdir -p "$data/Quellenarchiv"
export SEDIMO_DATA_DIR="$data" QT_QPA_PLATFORM=offscreen

# Runs the command until its log ($1) says "Programm geladen", returns the
# milliseconds until then, then ends it.
until_loaded() {
    local log="$1" before after pid
    shift
    rm -f "$log"
    before=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until grep -q "Programm geladen" "$log" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null; then echo "$1 ended before its main window" >&2; exit 1; fi
        sleep 0.005
    done
    after=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo $(( (after - before) / 1000000 ))
}

# Starts the program with a script, returns the milliseconds until the main
# window has loaded.
start_once() {
    local script="$1" ms
    rm -f "$data/transcript.jsonl"
    ms=$(SEDIMO_DIALOG_SCRIPT="$script" SEDIMO_DIALOG_TRANSCRIPT="$data/transcript.jsonl" \
        until_loaded "$data/Sedimo.log" "$bin" /JET)
    if grep -q '"unscripted": *true' "$data/transcript.jsonl" 2>/dev/null; then
        echo "a dialog the script did not answer:" >&2
        grep '"unscripted": *true' "$data/transcript.jsonl" >&2
        exit 1
    fi
    echo "$ms"
}

login='dialog: frmLogin txtPassword=geheim1; click cmdOK'
first_window='msgbox: Nein'
printf 'input: geheim1\ninput: geheim1\n%s\n%b\n' "$login" "$first_window" > "$data/first"
printf '%s\n%b\n' "$login" "$first_window" > "$data/login"
"$floor" --hash geheim1 > "$data/floor.hash"
first=$(start_once "$data/first")
echo "first start (sets the administrator's password): $first ms"
best= floor_best= network_best=
smaller() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }
for i in $(seq "$runs"); do
    ms=$(start_once "$data/login")
    floor_ms=$(until_loaded "$data/floor.log" "$floor" "$data" geheim1)
    network_ms=$(until_loaded "$data/floor.log" "$floor_network" "$data" geheim1)
    echo "start $i: $ms ms (floor $floor_ms ms, with Qt Network $network_ms ms)"
    best=$(smaller "$best" "$ms")
    floor_best=$(smaller "$floor_best" "$floor_ms")
    network_best=$(smaller "$network_best" "$network_ms")
done
echo "best: $best ms"
echo "floor best: $floor_best ms"
echo "floor with Qt Network best: $network_best ms"
