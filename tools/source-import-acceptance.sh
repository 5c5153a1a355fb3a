#!/usr/bin/env bash
# Acceptance run of the source imports in the real program, as a new user
# meets them: Sedimo is started on a fresh copy of the template database
# under a virtual X server (1280 x 900), its dialogs are answered by a dialog
# script and mouse and keyboard are driven with xdotool. The excavation has no
# source yet and the coordinate system EPSG 25832. The intake folder
# <data>/Quellen holds plan_geo.tif (a GeoTIFF of 400 x 300 pixels of 0.2 m,
# made by gdal_translate) with its world file plan_geo.tfw; the folder
# <work>/import holds three pictures of two sizes.
#  1. "Quellen" opens the source window adding, its file dialog chooses
#     plan_geo.tif; the window is the active one (the frame's caption names it).
#  2. OK (clicked) stores the source: the picture and its world file move into the
#     archive, none is left in the intake folder; the picture is taken into
#     the map: tbGeoPic holds gdalinfo's corners of the picture, and gdalinfo
#     gives each reduced copy (_5, _10, _100) the picture's extent.
#  3. The folder import based on that source gives each picture its own size.
#  4. The window closes after the import; "Quellen" opens a whole window again.
#  5. On a fresh copy, "Quellen" pressed while the map window is the active one opens the
#     source window adding, in front of the map (the frame's caption names it).
# No dialog may go unanswered. Transcript and screenshots stay in the folder.
#   tools/source-import-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 convert gdal_translate gdalinfo python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
rm -rf "$data" "$work/import"
mkdir -p "$data/Quellenarchiv" "$data/Quellen" "$work/import"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
db="$data/Kelvasa.mdb"
sqlite3 "$db" "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG) VALUES (1, 'Grabung Marktplatz', 1, 25832);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
convert -size 400x300 gradient:red-blue "$work/roh.png"
gdal_translate -q -of GTiff -a_srs EPSG:25832 -a_ullr 500000 5600060 500080 5600000 \
    -co TFW=YES "$work/roh.png" "$data/Quellen/plan_geo.tif"
rm -f "$data/Quellen/plan_geo.tif.aux.xml"
convert -size 400x300 xc:green "$work/import/a.jpg"
convert -size 400x300 xc:yellow "$work/import/b.jpg"
convert -size 120x90 xc:white "$work/import/c.png"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# Clicks: the tool bar's "Quellen", then the right button on the source
# window's add button (the folder import).
quellen="mousemove 645 33 click 1"
folderImport="mousemove 191 815 click 3"
printf '%s\n' "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
files: $data/Quellen|plan_geo.tif
msgbox: Ja
msgbox: Ja
folder: $work/import
msgbox: OK" > "$work/import.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/import.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/import.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
    xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
    sleep 2
    n=0
    for step in "$@"; do
        eval "xdotool $step"; sleep 3
        n=$((n + 1))
        xdotool getwindowname "$win" > "$out.caption$n"
        import -window root "$out.$n.png"
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/shot" "mousemove 640 850 click 1" "$quellen" "mousemove 580 122 click 1" "key Down Return" "mousemove 301 815 click 1" "$folderImport" "$quellen"
if grep -q '"unscripted": *true' "$work/import.jsonl"; then
    grep '"unscripted": *true' "$work/import.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi

# 1: the source window opened in front, adding, with the chosen file.
grep -q 'Quellen Verwaltung' "$work/shot.caption2" \
    || fail "the active window after choosing the file: '$(cat "$work/shot.caption2")'"

# 2: the picture and its world file in the archive, nothing left behind.
[ ! -e "$data/Quellen/plan_geo.tif" ] || fail "plan_geo.tif is still in the intake folder"
[ ! -e "$data/Quellen/plan_geo.tfw" ] || fail "plan_geo.tfw was left in the intake folder"
[ -e "$data/Quellenarchiv/plan_geo.tfw" ] || fail "plan_geo.tfw did not go into the archive"
geo="$(sqlite3 "$db" "SELECT minx || ' ' || maxy || ' ' || maxx || ' ' || miny FROM tbGeoPic")"
[ -n "$geo" ] || fail "the picture was not taken into the map"
corners() {
    gdalinfo -json "$1" | python3 -c '
import json, sys
c = json.load(sys.stdin)["cornerCoordinates"]
print(c["upperLeft"][0], c["upperLeft"][1], c["lowerRight"][0], c["lowerRight"][1])'
}
near() {
    python3 -c '
import sys
a, b = sys.argv[1].split(), sys.argv[2].split()
sys.exit(0 if len(a) == len(b) == 4 and all(abs(float(x) - float(y)) <= 1e-6 for x, y in zip(a, b)) else 1)' "$1" "$2"
}
picture="$(corners "$data/Quellenarchiv/plan_geo.tif")"
near "$picture" "500000 5600060 500080 5600000" || fail "gdalinfo corners of the picture: $picture"
near "$geo" "$picture" || fail "stored extent '$geo' is not gdalinfo's '$picture'"
for copy in _5 _10 _100; do
    c="$(corners "$data/Quellenarchiv/plan_geo$copy.tif")" || fail "no reduced copy $copy"
    near "$c" "$picture" || fail "reduced copy $copy lies at '$c', the picture at '$picture'"
done

# 3: each imported picture has its own size.
sizes="$(sqlite3 "$db" "SELECT Name || '=' || Groesse FROM tbQuelle WHERE Name IN ('a.jpg', 'b.jpg', 'c.png') ORDER BY Name" | tr '\n' ' ')"
[ "$sizes" = "a.jpg=400 x 300 Pixel b.jpg=400 x 300 Pixel c.png=120 x 90 Pixel " ] \
    || fail "sizes of the imported pictures: '$sizes'"

# 4: after the import's message the window is gone; "Quellen" opens it whole.
grep -q 'Die Quellen müssen einmal geschlossen werden' "$work/import.jsonl" \
    || fail "the import did not end with its message"
grep -q 'Quellen Verwaltung' "$work/shot.caption7" \
    || fail "the source window did not open again: '$(cat "$work/shot.caption7")'"
# 5: from the map window, on a fresh copy with the intake folder filled again.
rm -rf "$data"
mkdir -p "$data/Quellenarchiv" "$data/Quellen"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$db" "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG) VALUES (1, 'Grabung Marktplatz', 1, 25832);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
gdal_translate -q -of GTiff -a_srs EPSG:25832 -a_ullr 500000 5600060 500080 5600000 \
    -co TFW=YES "$work/roh.png" "$data/Quellen/plan_geo.tif"
rm -f "$data/Quellen/plan_geo.tif.aux.xml"
printf '%s\n' "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
files: $data/Quellen|plan_geo.tif" > "$work/map.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/map.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/map.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"
    "$2/bin/sedimo" & pid=$!
    sleep 8
    x_main 1280 900
    win="$(xdotool getactivewindow)"
    xdotool mousemove 809 33 click 1; sleep 4      # Karte
    xdotool getwindowname "$win" > "$out.map-caption"
    import -window root "$out.map.png"
    xdotool mousemove 645 33 click 1; sleep 3      # Quellen
    xdotool getwindowname "$win" > "$out.source-caption"
    import -window root "$out.map-source.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/shot" "$build"
if grep -q '"unscripted": *true' "$work/map.jsonl"; then
    grep '"unscripted": *true' "$work/map.jsonl" >&2
    fail "from the map: the program showed a dialog the script did not answer"
fi
grep -q 'Karte\|Kartierung' "$work/shot.map-caption" \
    || fail "the map window did not open: '$(cat "$work/shot.map-caption")'"
grep -q 'Quellen Verwaltung' "$work/shot.source-caption" \
    || fail "from the map window the source window is not the active one: '$(cat "$work/shot.source-caption")'"
echo "acceptance: passed (transcript and screenshots in $work)"
