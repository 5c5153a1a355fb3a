#!/usr/bin/env bash
# Acceptance run of the feature window's save question in the real program:
# Sedimo starts with /bfn on a fresh copy of the template database holding
# one excavation with two features, under a virtual X server; its dialogs are
# answered by a dialog script and the keyboard and mouse are driven with
# xdotool. The user types into the description of feature 1, presses
# "Gehe zu" (the go-to box takes only numbers of its list; left empty, the
# go-to stays on the first feature, the one shown), answers "Nein" to the
# save question, types a note and moves on, answering "Ja". Checks, with
# sqlite3:
# (The record opens locked: "Gesperrt" is cleared before each edit.)
#  1. the description of feature 1 is the stored one: the discarded text was
#     never written, not even by the later "Ja";
#  2. the note typed after "Nein" is stored.
# The screenshot and the dialog transcript are left in the work folder
# (printed at the end). Exits non-zero on the first failed check.
#   tools/feature-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data"
mkdir -p "$work/data/Quellenarchiv"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
db="$work/data/Kelvasa.mdb"
sqlite3 "$db" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3) VALUES
        (1, '1', 1, 'Grube', 1, ' ', 0), (2, '2', 1, 'Pfosten', 2, ' ', 0);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# The sign-in on the fresh database; the save question of the go-to ("Nein"),
# the save question of the move to the next feature ("Ja").
cat > "$work/feature.script" <<'SCRIPT'
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
msgbox: Ja
SCRIPT

# Places on the feature window (the main window fills 1000 x 750 pixels at
# the top left of the screen).
unlock="mousemove 304 106 click 1"
description="mousemove 300 290 click 1"
note="mousemove 550 280 click 1"
goto_button="mousemove 522 668 click 1"
next_button="mousemove 172 668 click 1"

SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/feature.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/feature.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" /bfn & pid=$!
    sleep 9
    x_active "^Sedimo"   # the main window is the active one
    for step in "$@"; do eval "xdotool $step"; sleep 1.5; done
    import -window root "$out.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/feature" \
    "$unlock" "$description" "key ctrl+End" "type --delay 40 ' verworfen'" \
    "$goto_button" \
    "$unlock" "$note" "type --delay 40 'Notiz'" "$next_button"
if grep -q '"unscripted": *true' "$work/feature.jsonl"; then
    grep '"unscripted": *true' "$work/feature.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
[ "$(grep -c '"kind":"msgbox","text":"Sie haben den Datensatz geändert' "$work/feature.jsonl")" -eq 2 ] \
    || fail "expected the two save questions in the transcript"

memo="$(sqlite3 "$db" "SELECT BfnMemo FROM tbBefund WHERE BfnID = 1")"
[ "$memo" = "Grube" ] || fail "the description of feature 1 is '$memo'"
lage="$(sqlite3 "$db" "SELECT BfnLage FROM tbBefund WHERE BfnID = 1")"
[ "$lage" = "Notiz" ] || fail "the note of feature 1 is '$lage'"
echo "acceptance: passed (transcript and screenshot in $work)"
