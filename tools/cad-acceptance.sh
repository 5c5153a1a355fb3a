#!/usr/bin/env bash
# Acceptance run of the CAD link in the real program: Sedimo starts with /bfn
# on a fresh copy of the template database holding one feature with three
# drawing rows, under a virtual X server with its window manager; its dialogs
# are answered by a dialog script, the mouse is driven with xdotool, and the
# desktop's opener is a recording xdg-open first on PATH (with an xdg-mime
# that knows a program for every type). The user double-clicks the rows of
# the feature's drawing list, picks "CAD-Programm" -> "NanoCAD" and does it
# again. Checks:
#  1. the row whose file is missing gives "Kann Datei: <folder><file> nicht
#     finden", each time;
#  2. plan.dxf (an ASCII DXF made by ezdxf) is handed to the opener with no
#     dialog; the binary alt.dwg gives no dialog and reaches no opener;
#  3. after the menu pick Settings.ini holds Name=NanoCAD in [CadProg].
# The screenshots and the dialog transcript are left in the work folder.
#   tools/cad-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data" "$work/stored" "$work/bin"
mkdir -p "$work/data/Quellenarchiv" "$work/stored" "$work/bin"
rm -f "$work"/*.jsonl "$work"/*.png "$work/opened.txt"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
cp "$top/src/cad/tests/data/labels_r2000.dxf" "$work/stored/plan.dxf"
cp "$top/src/cad/tests/data/binary.dwg" "$work/stored/alt.dwg"
db="$work/data/Kelvasa.mdb"
sqlite3 "$db" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3) VALUES
        (1, '1', 1, 'Grube', 1, ' ', 0);
    INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin,
        tbCADXMax, tbCADYMax, tbCADZMin, tbCADZMax) VALUES
        (1, 1, '$work/stored/', 'a_fehlt.dxf', 0, 0, 1, 1, 0, 0),
        (2, 1, '$work/stored/', 'b_plan.dxf', 0, 0, 1, 1, 0, 0),
        (3, 1, '$work/stored/', 'c_alt.dwg', 0, 0, 1, 1, 0, 0);"
mv "$work/stored/plan.dxf" "$work/stored/b_plan.dxf"
mv "$work/stored/alt.dwg" "$work/stored/c_alt.dwg"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
cat > "$work/bin/xdg-open" <<REC
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened.txt"
REC
cat > "$work/bin/xdg-mime" <<'MIME'
#!/bin/sh
[ "$1 $2" = "query default" ] && echo cad.desktop
exit 0
MIME
chmod +x "$work/bin/xdg-open" "$work/bin/xdg-mime"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/cad.script" <<'SCRIPT'
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK
msgbox: OK
SCRIPT

# The rows of the drawing list (the main window fills 1000 x 750 pixels at
# the top left of the screen).
row1="${CAD_ROW1:-mousemove 720 250 click --repeat 2 --delay 80 1}"
row2="${CAD_ROW2:-mousemove 720 264 click --repeat 2 --delay 80 1}"
row3="${CAD_ROW3:-mousemove 720 278 click --repeat 2 --delay 80 1}"
cad_menu="mousemove 438 9 click 1 sleep 1 mousemove 480 162 sleep 1 mousemove 760 162 click 1"

PATH="$work/bin:$PATH" SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/cad.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/cad.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" /bfn & pid=$!
    sleep 9
    x_active "^Sedimo"
    x_shot "$out-start.png"
    for step in "$@"; do eval "xdotool $step"; sleep 1.5; done
    x_shot "$out-end.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/cad" "$row1" "$row2" "$row3" "${CAD_PICK:-$cad_menu}" "$row1" "$row2" "$row3"
if grep -q '"unscripted": *true' "$work/cad.jsonl"; then
    grep '"unscripted": *true' "$work/cad.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
missing="Kann Datei: $work/stored/a_fehlt.dxf nicht finden"
[ "$(grep -c "\"text\":\"$missing\"" "$work/cad.jsonl")" -eq 2 ] \
    || fail "expected the missing file's message twice"
[ "$(grep -c '"kind":"msgbox"' "$work/cad.jsonl")" -eq 2 ] \
    || fail "expected no message beside the missing file's"
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "$(printf '%s\n%s' "$work/stored/b_plan.dxf" "$work/stored/b_plan.dxf")" ] \
    || fail "the opener got: $(cat "$work/opened.txt" 2>/dev/null)"
tr -d '\r' < "$work/data/Settings.ini" | awk 'tolower($0) == "[cadprog]" { s = 1; next } /^\[/ { s = 0 } s' \
    | grep -qx 'Name=NanoCAD' || fail "Settings.ini holds no Name=NanoCAD in [CadProg]"
echo "acceptance: passed (transcript and screenshots in $work)"
