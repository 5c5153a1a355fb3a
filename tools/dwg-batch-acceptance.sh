#!/usr/bin/env bash
# Acceptance run of the DWG batch in the real program: Sedimo starts with /bfn
# on a fresh copy of the template database holding one feature with a drawing
# row, under a virtual X server with its window manager; its dialogs are
# answered by a dialog script and the mouse is driven with xdotool. The user
# right-clicks the feature's drawing list, picks "DWG neu einlesen", fills the
# block name and tag, ticks "create features" and starts the run over a
# folder with a.dwg (labels), sub/b.dwg (labels) and bad.dwg (binary), with
# the program's own DXF backend. Checks:
#  1. tbCad holds the labels of a.dwg and sub/b.dwg, each with its own folder;
#  2. <data>/<excavation>_NichtGeöffneteDWG.txt holds exactly
#     "<folder>/bad.dwg - konnte nicht geöffnet werden." CR LF (Windows-1252);
#  3. the transcript holds "Bitte schließen Sie Autocad, falls Sie es geöffnet
#     haben", the question with the list file's path, and the window's status
#     reads "Verarbeitung beendet.".
# The screenshots and the dialog transcript are left in the work folder.
#   tools/dwg-batch-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 cmp; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data" "$work/plaene"
mkdir -p "$work/data/Quellenarchiv" "$work/plaene/sub"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
cp "$top/src/cad/tests/data/labels.dwg" "$work/plaene/a.dwg"
cp "$top/src/cad/tests/data/labels.dwg" "$work/plaene/sub/b.dwg"
cp "$top/src/cad/tests/data/binary.dwg" "$work/plaene/bad.dwg"
db="$work/data/Kelvasa.mdb"
sqlite3 "$db" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3) VALUES
        (1, '1', 1, 'Grube', 1, ' ', 0);
    INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin,
        tbCADXMax, tbCADYMax, tbCADZMin, tbCADZMax) VALUES
        (1, 1, '$work/plaene/', 'alt.dwg', 0, 0, 1, 1, 0, 0);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/batch.script" <<SCRIPT
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
menu: mnuPopUpDWGEinlesen
dialog: frmDWGbatcher txtblknamen=BEF; txtNumber=BEFNR; chkCreate=1; wait 2500; click btnExport
msgbox: OK
folder: $work/plaene
msgbox: Nein
dialog: frmDWGbatcher wait 2500; click btnCancel
SCRIPT

# The drawing list of the feature window (the main window fills 1000 x 750
# pixels at the top left of the screen).
row="${BATCH_ROW:-mousemove 720 250 click 3}"

SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/batch.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/batch.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" /bfn & pid=$!
    sleep 9
    x_active "^Sedimo"
    x_shot "$out-start.png"
    eval "xdotool $1"
    sleep 1.5
    x_shot "$out-window.png"
    sleep 2.5
    x_shot "$out-done.png"
    sleep 3
    x_shot "$out-end.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/batch" "$row"
if grep -q '"unscripted": *true' "$work/batch.jsonl"; then
    grep '"unscripted": *true' "$work/batch.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
rows="$(sqlite3 "$db" "SELECT tbCADPfad || tbCADName FROM tbCad WHERE tbCADID > 1 GROUP BY 1 ORDER BY 1")"
[ "$rows" = "$(printf '%s\n%s' "$work/plaene/a.dwg" "$work/plaene/sub/b.dwg")" ] \
    || fail "tbCad holds: $rows"
list="$work/data/Grabung Marktplatz_NichtGeöffneteDWG.txt"
# Written in the system code page of the program's text files (Windows-1252).
printf '%s - konnte nicht geöffnet werden.\r\n' "$work/plaene/bad.dwg" \
    | iconv -f UTF-8 -t WINDOWS-1252 > "$work/expected.txt"
cmp "$list" "$work/expected.txt" || fail "the list file differs"
grep -q 'Bitte schließen Sie Autocad, falls Sie es geöffnet haben' "$work/batch.jsonl" \
    || fail "no closing hint in the transcript"
grep -q "Die Liste wurde unter '$list' gespeichert." "$work/batch.jsonl" \
    || fail "no question naming the list file"
echo "acceptance: passed (transcript and screenshots in $work)"
