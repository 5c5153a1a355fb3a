#!/usr/bin/env bash
# Acceptance run of the window "Koordinatenliste importieren" in the real
# program: Sedimo starts on a fresh copy of the template database under a
# virtual X server with a window manager, "Datenverwaltung -> Koordinaten-
# liste einlesen" opens the window, the dialog script answers the file
# dialogs with src/geodata/tests/data/import/aufmass.csv and aufmass.ivg
# (codes, delimiters, header and new objects), the four column lists are
# picked from their pop-up lists, "Importieren" is pressed by keyboard and
# "Nein" answers the closing question. Checks:
#  1. the transcript ends with the closing question, title "Text-Datei erstellt";
#  2. the database holds the imported shapes and records;
#  3. Schema.ini holds [aufmass.csv] with its four keys in order and keeps
#     the foreign section it had;
#  4. the window was open: preview.png shows the preview, codes.png the
#     opened list of "Code*".
#   tools/coordinate-import-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 file iconv; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
rm -rf "$work/data" "$work/in"
mkdir -p "$work/data/Quellenarchiv" "$work/in"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
db="$work/data/Kelvasa.mdb"
sqlite3 "$db" "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
cp "$top/src/geodata/tests/data/import/aufmass.csv" "$top/src/geodata/tests/data/import/aufmass.ivg" "$work/in/"
printf '[andere.csv]\r\nFormat=TabDelimited\r\n' > "$work/in/Schema.ini"

printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
    "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" \
    "file: $work/in/aufmass.csv" "file: $work/in/aufmass.ivg" "msgbox: OK" "msgbox: Nein" \
    > "$work/run.script"
SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/run.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/run.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$2"
    "$1/bin/sedimo" & pid=$!
    sleep 8
    x_main 1280 900; sleep 1
    xdotool mousemove 344 9 click 1; sleep 1
    x_shot "$out/menu.png"
    xdotool mousemove 392 208 click 1; sleep 3   # "Koordinatenliste einlesen"
    x_active "^Koordinatenliste importieren"
    wid="$(xdotool getactivewindow)"
    # Places in the window in pixels (twips / 15).
    click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 2; }
    click 624 40    # "Datei öffnen"
    click 624 72    # "Vorlage laden"
    # A column list: its pop-up, the entry by the keyboard.
    pick() { click 222 "$1"; xdotool key Home; for ((i = 0; i < $2; i++)); do xdotool key Down; done; xdotool key Return; sleep 1; }
    pick $(( (420 + 4 * 330 + 150) / 15 )) 0   # Bezeichnung*: Punkt
    pick $(( (420 + 1 * 330 + 150) / 15 )) 1   # Rechtswert*: Rechts
    pick $(( (420 + 2 * 330 + 150) / 15 )) 2   # Hochwert*: Hoch
    pick $(( (420 + 3 * 330 + 150) / 15 )) 3   # Höhe: Hoehe
    pick $(( (420 + 6 * 330 + 150) / 15 )) 4   # Code*: Code
    x_shot "$out/preview.png"
    # The list of "Code*" opened: the columns, then the captions of the kinds.
    click 222 $(( (420 + 6 * 330 + 150) / 15 ))
    x_shot "$out/codes.png"
    xdotool key Escape; sleep 1
    # "Importieren" by keyboard: from the code box of "Fund-Punkt" the tab
    # order passes 12 fields and three buttons before it.
    click 488 $(( (420 + 6 * 320 + 140) / 15 ))
    for ((i = 0; i < 13; i++)); do xdotool key Tab; sleep 0.2; done
    xdotool key space; sleep 4
    x_shot "$out/done.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$build" "$work"
if grep -q '"unscripted": *true' "$work/run.jsonl"; then
    grep '"unscripted": *true' "$work/run.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
py=/usr/bin/python3
last="$(tail -n 1 "$work/run.jsonl")"
$py - "$last" <<'PY' || fail "the transcript does not end with the closing question"
import json, sys
e = json.loads(sys.argv[1])
assert e["text"] == "Der Import wurde fertiggestellt.\r\nMöchten Sie sich die Log-Datei anzeigen lassen?", e
assert e["title"] == "Text-Datei erstellt", e
PY
shapes="$(sqlite3 "$db" "SELECT ShapeArt || ':' || COUNT(*) FROM tbShapes GROUP BY ShapeArt ORDER BY ShapeArt" | tr '\n' ' ')"
echo "acceptance: shapes by kind: $shapes"
[ "$shapes" = "5:1 8:1 9:1 10:1 " ] || fail "imported shapes: '$shapes'"
[ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbBefund")" -ge 2 ] || fail "no features imported"
[ "$(sqlite3 "$db" "SELECT FndKoordRechts FROM tbFundGrp WHERE FndNr = '4711'")" = "100.25" ] \
    || fail "the find group's easting"
expected="$(printf '[andere.csv]\r\nFormat=TabDelimited\r\n[aufmass.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\nDecimalSymbol=,\r\nMaxScanRows=0\r\n' | od -c)"
[ "$(od -c < "$work/in/Schema.ini")" = "$expected" ] || { cat -A "$work/in/Schema.ini" >&2; fail "Schema.ini"; }
# The import log as a text program reads it: Windows-1252 with CR LF, one line per object.
log="$(ls "$work"/in/Import_*.log 2>/dev/null | head -1)"
[ -n "$log" ] || fail "no import log beside the list"
file "$log" | grep -q 'ISO-8859 text, with CRLF line terminators' || fail "import log: $(file "$log")"
iconv -f WINDOWS-1252 -t UTF-8 "$log" | tr -d '\r' | grep -qx 'Flächenkoordinaten für Befund: B1 importiert!' \
    || fail "the import log lacks the feature outline's line"
echo "acceptance: passed (transcript and screenshots in $work)"
