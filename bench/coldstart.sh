#!/usr/bin/env bash
# Cold start to the main window, measured on the real program: a fresh data
# folder with the template pair, the administrator's password set once, then
# N starts (default 5) that each sign in through a dialog script and run until
# the program log says "Programm geladen". Prints each start and the best.
# The figure includes the sign-in's password check (a deliberately slow hash).
# The script also answers the main window's question on an empty database
# (no excavation to import: "Nein"), so that no start shows a dialog nobody
# answers.
#
#   bench/coldstart.sh [N]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$top/build/bin/sedimo"
runs="${1:-5}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cp "$top/build/share/sedimo/Kelvasa.mdb" "$top/build/share/sedimo/KelvasaStamm.mdb" "$data/"
mkdir -p "$data/Quellenarchiv"
export SEDIMO_DATA_DIR="$data" QT_QPA_PLATFORM=offscreen

# Starts the program with a script, returns the milliseconds until the main
# window has loaded, then ends the program.
start_once() {
    local script="$1" before after pid
    rm -f "$data/Sedimo.log" "$data/transcript.jsonl"
    before=$(date +%s%N)
    SEDIMO_DIALOG_SCRIPT="$script" SEDIMO_DIALOG_TRANSCRIPT="$data/transcript.jsonl" \
        "$bin" /JET >/dev/null 2>&1 &
    pid=$!
    until grep -q "Programm geladen" "$data/Sedimo.log" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its main window" >&2; exit 1; fi
        sleep 0.005
    done
    after=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    if grep -q '"unscripted": *true' "$data/transcript.jsonl" 2>/dev/null; then
        echo "a dialog the script did not answer:" >&2
        grep '"unscripted": *true' "$data/transcript.jsonl" >&2
        exit 1
    fi
    echo $(( (after - before) / 1000000 ))
}

login='dialog: frmLogin txtPassword=geheim1; click cmdOK'
first_window='msgbox: Nein'
printf 'input: geheim1\ninput: geheim1\n%s\n%b\n' "$login" "$first_window" > "$data/first"
printf '%s\n%b\n' "$login" "$first_window" > "$data/login"
first=$(start_once "$data/first")
echo "first start (sets the administrator's password): $first ms"
best=
for i in $(seq "$runs"); do
    ms=$(start_once "$data/login")
    echo "start $i: $ms ms"
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "best: $best ms"
