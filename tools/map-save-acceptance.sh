#!/usr/bin/env bash
# Acceptance run of the map window's "speichern..." in the real program:
# Sedimo is started on a fresh copy of the template database under a virtual
# X server with a window manager (tools/x-session.sh); the map opens from the
# tool bar over a web-map background that Debian's mapserv draws on
# loopback (the test mapfile's green square, behind Python's CGI server),
# with an excavation outline and point, a trench outline, a feature outline
# and a find point in view; the dialogs are answered by the dialog script.
# One start a name:
#  karte.PNG  gdalinfo shows a Byte band with "Color Table (RGB with"; the
#             question "... wurde gespeichert." is in the transcript;
#  karte.tif  gdalinfo shows no COMPRESSION;
#  karte.jpg  jpeginfo -c says OK;
#  karte.jpeg nothing written, no dialog after the file dialog, an earlier
#             karte.jpeg unchanged and not in the trash;
#  karte.svg  "msgbox: Ja": xmllint --noout --nonet passes, rsvg-convert
#             renders the feature's fill at its pixels (±1 px) and the
#             background's green; the labels are there;
#  karte.shp  with the kinds ticked by the start (all): karte_ASGPolygon,
#             karte_SchnittPolygon and karte_ASGPoint among the sets, and
#             "Die Dateien wurden gespeichert.";
#  failed svg an unreadable background: no file, and the screenshots before
#             and after the export show the same map.
# Screenshots and transcripts stay in the work folder. Exits non-zero on the
# first failed check.
#   tools/map-save-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import compare sqlite3 openbox mapserv gdalinfo jpeginfo xmllint \
    rsvg-convert ogrinfo python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
rm -rf "$work/out" "$work/wms" "$work/home"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.log
mkdir -p "$work/out" "$work/home"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# The web-map server: mapserv behind Python's CGI server on a free port.
. "$top/tools/local-wms.sh"
local_wms_start "$work/wms"

login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# run <name> <script> <steps...>: one start on a fresh database; a step is an
# xdotool command line, "sh:<command>" or "shot:<file>"; a pause after each.
run() {
    local name="$1" script="$2"; shift 2
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'K1', 'Westhang', 25832);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (1, '1', 1, 1);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (17, '17', 1, 17);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1) VALUES (21, '12', 1, 12);
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (21, 1, 'K 1');
        INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, ShapeTyp,
                              ShapeArt, ShapeColor, ParentID, DrawMe) VALUES
            (1, 0, 1, 'Westhang', 1, 2, 0, 0, 1),
            (2, 1, 1, 'Schnitt 1', 1, 3, 0, 0, 1),
            (3, 1, 17, 'Grube 17 € ä', 1, 5, 0, 0, 1),
            (4, 0, 1, 'Westhang', 1, 7, 0, 0, 1),
            (5, 1, 21, 'Fund 12', 1, 9, 0, 0, 1);
        INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY,
                                        ShapeKoordZ) VALUES
            (1, 1, 1000, 1700, 0), (1, 2, 1200, 1700, 0), (1, 3, 1200, 1850, 0),
            (1, 4, 1000, 1850, 0),
            (2, 1, 1020, 1720, 0), (2, 2, 1100, 1720, 0), (2, 3, 1100, 1800, 0),
            (2, 4, 1020, 1800, 0),
            (3, 1, 1040, 1740, 0), (3, 2, 1080, 1740, 0), (3, 3, 1080, 1780, 0),
            (3, 4, 1040, 1780, 0),
            (4, 1, 1150, 1820, 0), (5, 1, 1160, 1760, 0);
        UPDATE tbShapes SET
            MinX = (SELECT MIN(ShapeKoordX) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            MinY = (SELECT MIN(ShapeKoordY) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            MaxX = (SELECT MAX(ShapeKoordX) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            MaxY = (SELECT MAX(ShapeKoordY) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            CentroidX = (SELECT AVG(ShapeKoordX) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            CentroidY = (SELECT AVG(ShapeKoordY) FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID),
            Area = 1;"
    printf '[LastAsg]\r\nAsgNr=1\r\n[LastPos]\r\nX=900\r\nY=1900\r\nZoom=0,5\r\n' \
        > "$work/data/Settings.ini"
    printf 'Testkarte\thttp://127.0.0.1:%s/cgi-bin/mapserv?\tflaeche\t\t25832\timage/png\tpng\tFalsch\t0\t0\t100\t100' \
        "$port" > "$work/data/MapLayer"
    printf '%s\n' "$script" > "$work/$name.script"
    HOME="$work/home" XDG_DATA_HOME="$work/home/share" \
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        work="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$work/${step#shot:}.png" ;;
                sh:*) eval "${step#sh:}" ;;
                *) eval "xdotool $step" ;;
            esac
            sleep 1.5
        done
        import -window root "$work/'"$name"'.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$@" > "$work/$name.log" 2>&1
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# Places on the map window filling the main window of 1280 x 900 pixels.
map_tool="mousemove 809 33 click 1"
save_button="mousemove 780 63 click 1"
layer_button="mousemove 210 63 click 1"
open_map=("$map_tool" "sleep 4" "$layer_button" "sleep 2")

transcript_has() { grep -qF -- "$2" "$work/$1.jsonl"; }
# The pixel of a picture as ImageMagick reads it: "r,g,b" (alpha left out).
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
saved_question() { printf '%s wurde gespeichert.\\r\\nMöchten Sie die Datei öffnen?' "$work/out/$1"; }

# --- pictures: PNG with a palette, uncompressed TIFF, JPEG
run png "$login
file: $work/out/karte.PNG
msgbox: Nein" "${open_map[@]}" "$save_button" "sleep 2"
info="$(gdalinfo "$work/out/karte.PNG")"
grep -q 'Color Table (RGB with' <<<"$info" || fail "karte.PNG has no colour table"
grep -q 'Type=Byte, ColorInterp=Palette' <<<"$info" || fail "karte.PNG has no Byte palette band"
transcript_has png "$(saved_question karte.PNG)" || fail "karte.PNG: no question in the transcript"
echo "acceptance: karte.PNG $(grep -o 'Color Table (RGB with [0-9]* entries)' <<<"$info"), Byte band"

run tif "$login
file: $work/out/karte.tif
msgbox: Nein" "${open_map[@]}" "$save_button" "sleep 2"
info="$(gdalinfo "$work/out/karte.tif")"
grep -q '^Driver: GTiff' <<<"$info" || fail "karte.tif is no TIFF to GDAL"
! grep -q 'COMPRESSION' <<<"$info" || fail "karte.tif is compressed"
echo "acceptance: karte.tif $(grep -c '^Band' <<<"$info") bands, no COMPRESSION"

run jpg "$login
file: $work/out/karte.jpg
msgbox: Nein" "${open_map[@]}" "$save_button" "sleep 2"
jpeginfo -c "$work/out/karte.jpg" | grep -q ' OK' || fail "jpeginfo -c does not pass karte.jpg"
echo "acceptance: karte.jpg $(jpeginfo -c "$work/out/karte.jpg" | tr -s ' ')"

# --- an ending that writes nothing keeps an earlier file
printf 'alt' > "$work/out/karte.jpeg"
run jpeg "$login
file: $work/out/karte.jpeg" "${open_map[@]}" "$save_button" "sleep 2"
[ "$(cat "$work/out/karte.jpeg")" = alt ] || fail "karte.jpeg changed"
[ -z "$(find "$work/home" -path '*Trash/files/*' 2>/dev/null)" ] || fail "something went to the trash"
[ "$(tail -1 "$work/jpeg.jsonl" | grep -o '"kind":"[a-z]*"')" = '"kind":"file"' ] ||
    fail "karte.jpeg: a dialog followed the file dialog"
echo "acceptance: karte.jpeg unchanged, nothing in the trash, no dialog after the file dialog"

# --- SVG with labels; the dialogs stay shown for the screenshots
run svg "$login
file: $work/out/karte.svg; wait 3000
msgbox: Ja; wait 3000" "${open_map[@]}" "shot:svg-before" "$save_button" "shot:svg-file-dialog" \
    "sleep 0.3" "shot:svg-question" "sleep 3" "shot:svg-after"
xmllint --noout --nonet "$work/out/karte.svg" || fail "xmllint refuses karte.svg"
grep -qaF 'Grube 17 &#8364; ' "$work/out/karte.svg" || fail "karte.svg: no label of the feature"
[ "$(grep -ac '<text font-family="Arial" font-size="10pt"' "$work/out/karte.svg")" -ge 5 ] ||
    fail "karte.svg: fewer labels than geometries"
rsvg-convert -o "$work/karte.svg.png" "$work/out/karte.svg" || fail "rsvg-convert cannot render karte.svg"
# The feature outline covers the canvas pixels 280..360 x 240..320.
fill="$(pixel "$work/karte.svg.png" 282 282),$(pixel "$work/karte.svg.png" 358 318)"
[ "$fill" = "251,243,208,251,243,208" ] || fail "karte.svg: the feature's fill is not at its pixels ($fill)"
[ "$(pixel "$work/karte.svg.png" 277 282)" != "251,243,208" ] || fail "karte.svg: the fill reaches beyond its outline"
[ "$(pixel "$work/karte.svg.png" 700 150)" = "255,255,255" ] || fail "karte.svg: no white background outside the square"
# The embedded background: the server's picture, its green square at 200..600 x 100..400
# (where the opaque excavation outline covers it in the drawing).
python3 -c '
import base64, re, sys
text = open(sys.argv[1], "rb").read()
data = re.search(rb"xlink:href=\"data:image/png;base64,([^\"]*)\"", text).group(1)
open(sys.argv[2], "wb").write(base64.b64decode(b"".join(data.split())))
' "$work/out/karte.svg" "$work/karte.svg.background.png" || fail "karte.svg: no PNG background"
[ "$(pixel "$work/karte.svg.background.png" 560 350)" = "0,160,0" ] ||
    fail "karte.svg: the background is not the server's picture"
echo "acceptance: karte.svg valid, labels, fill at 282,282 and 358,318, background embedded"

# --- shapefile sets of the kinds 2, 3 and 7: the other kinds unticked in the open layer list
untick="mousemove 192 112 click 1"
run shp "$login
file: $work/out/karte.shp
msgbox: OK" "$map_tool" "sleep 4" "mousemove 192 112 click 1" "mousemove 192 126 click 1" \
    "mousemove 192 140 click 1" "mousemove 192 168 click 1" "mousemove 192 182 click 1" \
    "mousemove 192 196 click 1" "shot:shp-layers" "$layer_button" "sleep 2" "$save_button" "sleep 3"
sets="$(cd "$work/out" && ls karte_*.shp | sort | tr '\n' ' ')"
[ "$sets" = "karte_ASGPoint.shp karte_ASGPolygon.shp karte_SchnittPolygon.shp " ] ||
    fail "the shapefile sets: $sets"
tail -1 "$work/shp.jsonl" | grep -qF '"text":"Die Dateien wurden gespeichert."' ||
    fail "no \"Die Dateien wurden gespeichert.\" at the end"
for set in karte_ASGPoint karte_ASGPolygon karte_SchnittPolygon; do
    ogrinfo -ro -so -al "$work/out/$set.shp" | grep -q 'Feature Count: 1' || fail "$set: not one feature"
done
echo "acceptance: $sets each one feature; \"Die Dateien wurden gespeichert.\""

# --- a failed SVG export: the background file gone before the save
run failed "$login
file: $work/out/weg.svg
msgbox: Ja" "${open_map[@]}" "shot:failed-before" "sh:rm -f $work/data/SGK_TMP.png" \
    "$save_button" "sleep 3" "shot:failed-after" "mousemove 320 390 click 1" "sleep 1" \
    "shot:failed-click"
[ ! -e "$work/out/weg.svg" ] || fail "weg.svg was written"
same="$(compare -metric AE -crop 1260x690+8+109 "$work/failed-before.png" "$work/failed-after.png" null: 2>&1 || true)"
[ "$same" = 0 ] || fail "the map differs after the failed export ($same pixels)"
echo "acceptance: failed SVG export wrote nothing; the map is the same ($same pixels differ)"

echo "acceptance: passed; look at the screenshots in $work"
