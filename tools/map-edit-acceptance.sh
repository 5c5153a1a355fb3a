#!/usr/bin/env bash
# Acceptance run of creating a geometry on the map in the real program: Sedimo
# is started on a fresh copy of the template database (excavation "Westhang"
# with feature 17) under a virtual X server, its dialogs are answered by a
# dialog script and the pointer and keyboard are driven with xdotool. The
# map opens from the tool bar, the drawing mode is chosen, "Befund (Polygon)"
# and feature 17 are typed into the object choice and "Anlegen" is pressed;
# the vertices of the new geometry are written with sqlite3 and "Fertig" is
# pressed; a find group's point is placed by Shift + click. Checks:
#  1. with three vertices tbShapes holds 5|1|17 for the new row, and its
#     stored area and centroid agree with GDAL's for the same ring to 1e-6;
#  2. with two vertices the row is gone, its vertices too;
#  3. a double-click on the empty map answered "12;7" shows "Falsche Eingabe"
#     titled "Sedimo";
#  4. "Fund (Punkt)" of find group 12, "Anlegen" and two Shift + clicks: one
#     kind-9 geometry with one vertex, the find group's FndKoordRechts and
#     FndKoordHoch equal to it and its LastChange of today;
#  5. over a geometry in view, F9 shows its ids and puts them on the clipboard
#     (read back by xclip) and Ctrl + right click copies the position;
#  6. Ctrl + F finds a geometry by its name: the screenshot shows the hit filled
#     red where it lies after the zoom to it, the other geometry not;
#  7. the group display shows the group whose row the script moved, not the other;
#  8. the group editor renames a group (script) and gives another a fill colour
#     (a click on its swatch, the colour dialog scripted), stored in tbShapeTags,
#     and the map draws the recoloured group in its new fill colour;
#  9. over a shown plan (tools/acceptance-plan.sh) a right click on a geometry gives
#     the geometry's menu, not the plan's, and in the drawing mode a Ctrl + Shift band
#     round it and Delete (confirmed) remove it and its vertices;
# 10. F4 turns snapping off and on again, read in the status bar's screenshots;
# 11. a vertex dragged onto another in the coordinate tree takes that place, the
#     vertices between move up one, as sqlite3 reads them back.
# Screenshots of each run are left beside the transcripts in the work folder
# (printed at the end). Exits non-zero on the first failed check.
#   tools/map-edit-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import convert sqlite3 openbox ogrinfo ogr2ogr gdal_translate xclip; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
. "$top/tools/acceptance-plan.sh"

login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# run <name> <script> <steps...>: one start on a fresh database; a step is an
# xdotool command line, "sql:<statement>" run on the main database,
# "shot:<file>" or "clip:<file>" (the clipboard's text, as xclip reads it); a
# pause after each. $settings is added to the data folder's Settings.ini; with plan=yes the
# excavation is georeferenced and holds feature 17's polygon and the plan of
# tools/acceptance-plan.sh, not yet taken in.
run() {
    local name="$1" script="$2"; shift 2
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (40, 'FS 40');
        INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, FndStID) VALUES (3, 'K3', 'Westhang', 40);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (17, '17', 3, 17);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, LastChange)
            VALUES (21, '12', 3, 12, '2001-02-03 04:05:06');
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (21, 1, 'K 1');"
    if [ "${plan:-}" = yes ]; then
        sqlite3 "$work/data/Kelvasa.mdb" "UPDATE tbAusgrab SET EPSG = 25832 WHERE AsgID = 3; $plan_polygon"
        plan_file "$work/data" "$work"
    fi
    printf '[LastAsg]\r\nAsgNr=3\r\n%s' "${settings:-}" > "$work/data/Settings.ini"
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        work="$1"; name="$2"; shift 2
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$work/${step#shot:}.png" ;;
                sql:*) sqlite3 "$work/data/Kelvasa.mdb" "${step#sql:}" ;;
                clip:*) xclip -o -selection clipboard > "$work/${step#clip:}" 2>/dev/null || true ;;
                *) eval "xdotool $step" ;;
            esac
            sleep 1.5
        done
        import -window root "$work/$name.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$name" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# Places on the map window filling the main window of 1280 x 900 pixels.
map_tool="mousemove 809 33 click 1"
layer_button="mousemove 210 63 click 1"
drawing_tab="mousemove 1182 817 click 1"
kind_combo="mousemove 80 119 click 1"
record_combo="mousemove 80 146 click 1"
anlegen="mousemove 55 200 click 1"
empty_map="mousemove 700 450"
choose=("$map_tool" "sleep 3" "$layer_button" "$drawing_tab" "sleep 2"
        "$kind_combo" "key End shift+Home" "type B" "key Return"
        "$record_combo" "key End shift+Home" "type 17" "key Return")
vertex() { # vertex <number> <x> <y>: a vertex of the newest geometry
    echo "sql:INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) SELECT MAX(ShapeID), $1, $2, $3, 0 FROM tbShapes"
}

# 1. Three vertices: kept and measured.
run three "$login" "${choose[@]}" "$anlegen" "shot:three-drawing" \
    "$(vertex 1 3500000 5600000)" "$(vertex 2 3500040.25 5600000)" \
    "$(vertex 3 3500040.25 5600030.5)" "$anlegen"
row="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT ShapeArt, ShapeTyp, ShapeBezID FROM tbShapes")"
[ "$row" = "5|1|17" ] || fail "three vertices: tbShapes holds '$row', not 5|1|17"
wkt="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT 'POLYGON((' || group_concat(ShapeKoordX || ' ' || ShapeKoordY, ',') || ',' || (SELECT ShapeKoordX || ' ' || ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeKoordNumber = 1) || '))' FROM (SELECT * FROM tbShapeKoordinaten ORDER BY ShapeKoordNumber)")"
printf 'id,WKT\n1,"%s"\n' "$wkt" > "$work/ring.csv"
gdal="$(ogrinfo -q -dialect sqlite -sql "SELECT ST_Area(geometry) AS a, ST_X(ST_Centroid(geometry)) AS x, ST_Y(ST_Centroid(geometry)) AS y FROM ring" "$work/ring.csv" | sed -n 's/^ *[axy] (Real) = //p' | tr '\n' ' ')"
stored="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT Area, CentroidX, CentroidY FROM tbShapes" | tr '|' ' ')"
python3 -c '
import sys
g = [float(v) for v in sys.argv[1].split()]
s = [float(v) for v in sys.argv[2].split()]
if len(g) != 3 or len(s) != 3 or any(abs(a - b) > 1e-6 for a, b in zip(g, s)):
    sys.exit("stored %s, GDAL %s" % (s, g))
' "$gdal" "$stored" || fail "three vertices: area and centroid differ from GDAL's"

# 2. Two vertices: the row is removed at "Fertig".
run two "$login" "${choose[@]}" "$anlegen" \
    "$(vertex 1 3500000 5600000)" "$(vertex 2 3500040.25 5600000)" "$anlegen"
left="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT (SELECT COUNT(*) FROM tbShapes) || '|' || (SELECT COUNT(*) FROM tbShapeKoordinaten)")"
[ "$left" = "0|0" ] || fail "two vertices: rows and vertices left: $left"

# 3. A double-click on the empty map asks for a coordinate; "12;7" is refused.
run goto "$login
input: 12;7
msgbox: OK" "$map_tool" "sleep 3" "$layer_button" "$empty_map" "click --repeat 2 --delay 80 1"
grep -q '"text":"Falsche Eingabe".*"title":"Sedimo"' "$work/goto.jsonl" \
    || fail "goto: no \"Falsche Eingabe\" titled Sedimo in the transcript"

# 4. A find group's point: placed by Shift + click and written into the find
#    group; the second click finds the drawing finished.
shift_click="mousemove 700 450 keydown shift click 1 keyup shift"
run point "$login" "$map_tool" "sleep 3" "$layer_button" "$drawing_tab" "sleep 2" \
    "$kind_combo" "key End shift+Home" "type 'Fund (P'" "key Return" \
    "$record_combo" "key End shift+Home" "type 12" "key Return" "$anlegen" \
    "$shift_click" "$shift_click" "shot:point-placed"
point="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) || '|' || (SELECT COUNT(*) FROM tbShapeKoordinaten k JOIN tbShapes s ON s.ShapeID = k.ShapeID WHERE s.ShapeArt = 9) FROM tbShapes WHERE ShapeArt = 9")"
[ "$point" = "1|1" ] || fail "point: kind-9 geometries and their vertices: $point, not 1|1"
same="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbFundGrp g, tbShapeKoordinaten k, tbShapes s WHERE g.FndGrpID = 21 AND s.ShapeBezID = 21 AND s.ShapeArt = 9 AND k.ShapeID = s.ShapeID AND g.FndKoordRechts = k.ShapeKoordX AND g.FndKoordHoch = k.ShapeKoordY AND date(g.LastChange) = date('now', 'localtime')")"
[ "$same" = "1" ] || fail "point: the find group does not hold the vertex with a fresh LastChange"

# 5. Two features' polygons in view (the map's last position: 0.1 m a pixel, the top left
#    corner at 3499990 / 5600040, the map's picture from (8, 110) of the screen): F9 over the
#    second shows its ids and copies them to the clipboard, which another program reads back;
#    Ctrl + right click copies the position under the pointer.
settings=$'[LastPos]\r\nX=3499990\r\nY=5600040\r\nZoom=0,1\r\n'
polygons="sql:INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, ParentID, MinX, MinY, MaxX, MaxY) VALUES (1, 40, 17, 1, 5, 255, 0, 3500000, 5600000, 3500040, 5600030), (2, 40, 18, 1, 5, 65280, 0, 3500060, 5600000, 3500100, 5600030); INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (18, '18', 3, 18); INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1,1,3500000,5600000,0),(1,2,3500040,5600000,0),(1,3,3500040,5600030,0),(1,4,3500000,5600030,0),(2,1,3500060,5600000,0),(2,2,3500100,5600000,0),(2,3,3500100,5600030,0),(2,4,3500060,5600030,0)"
run keys "$login
msgbox: OK" "$polygons" "$map_tool" "sleep 3" "$layer_button" "mousemove 800 300" \
    "mousemove 810 350" "click 1" "key F9" "clip:info.clip" "shot:keys-info" \
    "keydown ctrl click 3 keyup ctrl" "clip:position.clip"
settings=
info="ShapeID: 2  FndStID: 40  BezID: 18  Bezeichnung:   Typ: 1  ParentID: 0"
grep -qF "\"text\":\"$info\"" "$work/keys.jsonl" || fail "F9: no message with the geometry's ids in the transcript"
[ "$(cat "$work/info.clip")" = "$info" ] || fail "F9: the clipboard holds '$(cat "$work/info.clip")'"
python3 -c '
import sys
x, y = (float(v) for v in open(sys.argv[1]).read().strip().split(","))
# The pointer at (810, 350): 802 and 240 pixels from the top left corner of the picture.
if abs(x - (3499990 + 80.2)) > 0.2 or abs(y - (5600040 - 24.0)) > 0.2:
    sys.exit("position %s %s" % (x, y))
' "$work/position.clip" || fail "Ctrl + right click: the clipboard holds '$(cat "$work/position.clip")'"

# 6. Ctrl + F "Grube*" finds the geometry named "Grube 18" (of the two in view), zooms to it and
#    fills it with the search's red; the other geometry keeps its colour.
settings=$'[LastPos]\r\nX=3499990\r\nY=5600040\r\nZoom=0,1\r\n'
run search "$login
input: Grube*" "$polygons" \
    "sql:UPDATE tbShapes SET ShapeBezeichnung = CASE ShapeID WHEN 2 THEN 'Grube 18' ELSE 'Pfosten 17' END" \
    "$map_tool" "sleep 3" "$layer_button" "mousemove 640 650 click 1" "key ctrl+f" "sleep 2" \
    "shot:search-hit"
settings=
grep -qF '"answer":"Grube*","buttons":["OK","Abbrechen"],"default":"","kind":"input","text":"Geometrie Suchen","title":"Suche"' \
    "$work/search.jsonl" || fail "Ctrl + F: no search input in the transcript"
# The colour of a pixel of the screenshot $shot, and whether it is plainly red, green or blue.
pixel() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
red() { read -r r g b <<< "$(pixel "$1" "$2")"; [ "$r" -ge 200 ] && [ "$g" -le 90 ] && [ "$b" -le 90 ]; }
green() { read -r r g b <<< "$(pixel "$1" "$2")"; [ "$g" -ge 200 ] && [ "$r" -le 120 ] && [ "$b" -le 120 ]; }
blue() { read -r r g b <<< "$(pixel "$1" "$2")"; [ "$b" -ge 200 ] && [ "$r" -le 120 ] && [ "$g" -le 120 ]; }
shot="$work/search-hit.png"
# The hit fills the middle of the picture (zoomed to its extent); the other geometry stands
# at the left edge.
for p in "638 453" "400 280" "880 630"; do
    red $p || fail "Ctrl + F: the hit is not red at ($p): $(pixel $p)"
done
! red 40 450 || fail "Ctrl + F: the geometry that was not found is red too"

# 7. The group display ("Anzeige..."): the row "Pfosten" moved to the shown groups by the
#    dialog script; the map shows that group's geometry in its fill colour and not the other.
settings=$'[LastPos]\r\nX=3499990\r\nY=5600040\r\nZoom=0,1\r\n'
groups="sql:INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES (1, 'Gruben', 255, 255, 1), (2, 'Pfosten', 16711680, 65280, 1)"
groups_button="mousemove 876 63 click 1"
display_button="mousemove 957 63 click 1"
run display "$login
dialog: frmTagFilter LVTags(0)=select:Pfosten; click cmdMove(0)
dialog: frmTagFilter click cmdConfirm(0)" "$polygons" "$groups" "$map_tool" "sleep 3" \
    "$layer_button" "$display_button" "sleep 3" "shot:display-map"
grep -qF '"lists":[{"action":"select","list":"LVTags(0)","rows":["Pfosten"]}]' "$work/display.jsonl" \
    || fail "display: the transcript does not record the row moved"
shot="$work/display-map.png"
green 900 350 || fail "display: the shown group is not green: $(pixel 900 350)"
! green 300 350 && ! red 300 350 || fail "display: the group not shown is drawn: $(pixel 300 350)"

# 8. The group editor ("Gruppen..."): "Pfosten" renamed by the script, the fill of "Gruben"
#    chosen blue by a click on its swatch (the colour dialog scripted), both stored with
#    "Übernehmen"; then "Gruben" shown: the map draws it in its new fill colour.
run groups "$login
dialog: frmTags txtName(1)=Pfosten Süd; wait 8000; click cmdConfirm(1)
color: #0000ff
dialog: frmTags click cmdConfirm(0)
dialog: frmTagFilter LVTags(0)=select:Gruben; click cmdMove(0)
dialog: frmTagFilter click cmdConfirm(0)" "$polygons" "$groups" "$map_tool" "sleep 3" \
    "$layer_button" "$groups_button" "sleep 1" "shot:groups-dialog" "mousemove 698 261 click 1" \
    "sleep 7" "$display_button" "sleep 3" "shot:groups-map"
settings=
stored="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT ShapeID || '|' || Tag || '|' || ForeColor || '|' || BackColor || '|' || ShowMe FROM tbShapeTags ORDER BY ShapeID" | tr '\n' ' ')"
[ "$stored" = "1|Gruben|255|16711680|1 2|Pfosten Süd|16711680|65280|1 " ] \
    || fail "groups: tbShapeTags holds '$stored'"
shot="$work/groups-map.png"
blue 300 350 || fail "groups: Gruben is not filled blue: $(pixel 300 350)"

# 9. Over a shown plan: the right click on the polygon in the map's middle gives the
#    geometry's menu (cancelled); in the drawing mode the map's picture starts some 200
#    pixels further right, the polygon round (832, 453); a band with Ctrl + Shift from
#    (470, 200) to (1185, 720) holds all of it, and Delete, answered "Ja", removes it.
plan=yes
run plan "$login
$(plan_script "$work/data")
menu: <cancel>
msgbox: Ja" "${plan_steps[@]}" "shot:plan-map" "mousemove 638 453 click 3" "sleep 1" \
    "$drawing_tab" "sleep 2" "mousemove 470 200 keydown ctrl+shift mousedown 1" \
    "mousemove 800 450" "mousemove 1185 720" "shot:plan-band" "mouseup 1 keyup ctrl+shift" \
    "key Delete" "sleep 2" "shot:plan-deleted"
plan=
why="$(plan_check plan "$work")" || fail "$why"
why="$(plan_menu_check "$work/plan.jsonl")" || fail "plan: $why"
grep -qF '"answer":"Ja","buttons":["Ja","Nein"],"icon":"warning","kind":"msgbox","text":"Möchten Sie die ausgewählten Geometrien wirklich löschen?"' \
    "$work/plan.jsonl" || fail "band: Delete did not ask to delete the chosen geometries"
left="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT (SELECT COUNT(*) FROM tbShapes) || '|' || (SELECT COUNT(*) FROM tbShapeKoordinaten)")"
[ "$left" = "0|0" ] || fail "band: geometries and vertices left after Delete: $left"

# 10. and 11. In the drawing mode with feature 17's polygon chosen: a click on the empty
#    map gives it the keys; F4 twice, the status bar shot before and after each. Then the
#    tree's "Polygon: 1" (at (19, 229), rows 18 pixels apart) is opened and "Koordinate: 1"
#    is dragged onto "Koordinate: 3".
settings=$'[LastPos]\r\nX=3499990\r\nY=5600040\r\nZoom=0,1\r\n'
run tree "$login" "$polygons" "${choose[@]}" "sleep 2" "mousemove 250 700 click 1" \
    "shot:snap-before" "key F4" "shot:snap-once" "key F4" "shot:snap-twice" \
    "mousemove 19 229 click 1" "sleep 1" "shot:tree-open" "mousemove 90 249 mousedown 1" \
    "mousemove 95 256" "mousemove 100 275" "mousemove 100 289" "mouseup 1" "sleep 2" \
    "shot:tree-dropped"
settings=
# The width of the snapping text ("Fang(F4) - aktiv" or "... - nicht aktiv") in the
# status bar's last panel of the screenshot <name>.png.
snap_width() { convert "$work/$1.png" -crop 290x14+955+883 +repage -trim -format %w info:; }
before="$(snap_width snap-before)" once="$(snap_width snap-once)" twice="$(snap_width snap-twice)"
[ "$once" -lt "$before" ] && [ "$twice" = "$before" ] \
    || fail "F4: the snapping text is $before, $once, $twice pixels wide (snap-*.png), not on and off again"
order="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT group_concat(x || ' ' || y, ', ') FROM (SELECT ShapeKoordNumber, ShapeKoordX - 3500000 AS x, ShapeKoordY - 5600000 AS y FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY ShapeKoordNumber) GROUP BY 'all'; SELECT group_concat(ShapeKoordNumber) FROM (SELECT ShapeKoordNumber FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY ShapeKoordNumber)")"
[ "$order" = "$(printf '40.0 0.0, 40.0 30.0, 0.0 0.0, 0.0 30.0\n1,2,3,4')" ] \
    || fail "tree: the vertices after the drag are '$order'"

echo "acceptance: all checks passed; screenshots and transcripts in $work"
