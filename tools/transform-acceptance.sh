#!/usr/bin/env bash
# Acceptance run of the coordinate transformation in the real program: Sedimo
# is started under a virtual X server with openbox (tools/x-session.sh) on a
# fresh copy of the template database holding excavation 1 with a find group
# and four single finds in local coordinates, three of them and the group
# without a local height; the group and three of the finds have map points
# at their old global places, one find has none. Its dialogs are answered by
# a dialog script, the windows driven with xdotool. In one start:
#   the tool bar's "Ausgrabung", the excavation window's "Koordinaten": the
#   window "Koordinatentransformation" gets the two reference points (local
#   0/0 and 100/0 are global 500000/5600000 and 500100/5600100, local height
#   0 is 100) and "Transformation berechnen"; "Möchten Sie alle Koordinaten
#   der Funde neu transformieren?" is answered "Ja", the window closed;
#   then the tool bar's "Karte" and the map window's "speichern..." with
#   <work>/out/karte.shp ("Die Dateien wurden gespeichert.").
# Checks: the question is in the transcript with the answer "Ja", and the
# transcript holds no error report; sqlite3 shows every single find at its
# new global place (computed by hand from the reference points below), its
# global height empty where the local one is, and exactly one map point of
# it in tbShapes / tbShapeKoordinaten at that place (height 0 where the
# find has none), so none is where it was; the same for the group's point;
# ogrinfo reads karte_EFndPoint.shp with the four single finds, each a
# POINT Z at its new place, and karte_FndPoint.shp with the group's.
#   tools/transform-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# The build, the work folder, fail and run (one start of the program with the
# dialog script <name>.script, xdotool steps and shot:<file>) as the search
# run has them.
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
command -v ogrinfo >/dev/null || fail "ogrinfo is missing (tools/deps.sh installs it)"

data="$work/data"
db="$data/Kelvasa.mdb"
rm -rf "$data" "$work/out"
mkdir -p "$data/Quellenarchiv" "$work/out"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
# Local X is the easting, Y the northing; the old global places lie far from
# the new ones.
sqlite3 "$db" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG) VALUES (1, 'Westhang', 1, 25832);
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordX, FndKoordY, FndKoordZ,
                           FndKoordRechts, FndKoordHoch, FndKoordHueNN, Sort1) VALUES
        (21, '12', 1, 50, 50, NULL, 400050, 5500050, NULL, 12);
    INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordX, FndKoordY, FndKoordZ,
                         FndKoordRechts, FndKoordHoch, FndKoordHueNN, Sort1) VALUES
        (31, '1', 21, 10, 20, NULL, 400010, 5500020, NULL, 1),
        (32, '2', 21, 30, 45, NULL, 400030, 5500045, NULL, 2),
        (33, '3', 21, 12, 25, 2, 400012, 5500025, 2, 3),
        (34, '4', 21, 5, 5, NULL, 400005, 5500005, NULL, 4);
    INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, ShapeTyp,
                          ShapeArt, ShapeColor, ParentID, DrawMe) VALUES
        (1, 1, 21, 'Westhang / 12', 1, 9, 0, 0, 1),
        (2, 1, 31, 'Westhang / 12-1', 1, 10, 0, 0, 1),
        (3, 1, 32, 'Westhang / 12-2', 1, 10, 0, 0, 1),
        (4, 1, 33, 'Westhang / 12-3', 1, 10, 0, 0, 1);
    INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY,
                                    ShapeKoordZ) VALUES
        (1, 1, 400050, 5500050, 0), (2, 1, 400010, 5500020, 0), (3, 1, 400030, 5500045, 0),
        (4, 1, 400012, 5500025, 2);"

# The new places by hand: the reference points give, for local (X, Y),
# easting 500000 + X - Y and northing 5600000 + X + Y; the height is 100 + Z.
# <record> <kind> <easting> <northing> <global height or empty> <map height>
expected="21 9 500000 5600100 - 0
31 10 499990 5600030 - 0
32 10 499985 5600075 - 0
33 10 499987 5600037 102 102
34 10 500000 5600010 - 0"

# Places on the windows filling the main window (1280 x 900).
excavation_tool="mousemove 48 33 click 1"
coordinates_button="mousemove 905 718 click 1"
map_tool="mousemove 809 33 click 1"
layer_button="mousemove 210 63 click 1"
save_button="mousemove 780 63 click 1"

printf '%s\n' "$login" \
    "dialog: frmTransformKoord txtKoord(2)=0; txtKoord(0)=0; txtKoord(3)=100; txtKoord(1)=0; txtKoord(6)=500000; txtKoord(4)=5600000; txtKoord(7)=500100; txtKoord(5)=5600100; txtKoord(8)=100; click btnTrans" \
    "msgbox: Ja" "dialog: frmTransformKoord click btnCancel" \
    "file: $work/out/karte.shp" "msgbox: OK" > "$work/transform.script"
run transform "$excavation_tool" "sleep 2" shot:excavation "$coordinates_button" "sleep 3" \
    shot:transformed "$map_tool" "sleep 4" "$layer_button" "sleep 2" shot:map "$save_button" \
    "sleep 3" shot:saved

transcript="$work/transform.jsonl"
grep -F '"text":"Möchten Sie alle Koordinaten der Funde neu transformieren?"' "$transcript" |
    grep -q '"answer":"Ja"' || fail "the question on the finds was not asked and answered Ja"
if grep -E '"kind":"error"|Unzulässige Verwendung von Null' "$transcript" >&2; then
    fail "the transformation showed an error report"
fi
tail -1 "$transcript" | grep -qF '"text":"Die Dateien wurden gespeichert."' ||
    fail "the map's save does not end with \"Die Dateien wurden gespeichert.\""
echo "acceptance: transcript: the question answered Ja, no error report, the map's files saved"

# The database: the find at its new place, its point at the same place.
while read -r record kind east north height mapz; do
    if [ "$kind" = 9 ]; then table=tbFundGrp key=FndGrpID; else table=tbEFund key=FndID; fi
    row="$(sqlite3 "$db" "SELECT FndKoordRechts || '|' || FndKoordHoch || '|' ||
        IFNULL(FndKoordHueNN, '-') FROM $table WHERE $key = $record")"
    [ "$(awk -F'|' -v e="$east" -v n="$north" -v h="$height" \
        '{ print ($1 == e && $2 == n && ($3 == h || ($3 == "-" && h == "-"))) }' <<<"$row")" = 1 ] ||
        fail "$table $record is at $row, not $east|$north|$height"
    points="$(sqlite3 "$db" "SELECT k.ShapeKoordX || '|' || k.ShapeKoordY || '|' || k.ShapeKoordZ
        FROM tbShapes s INNER JOIN tbShapeKoordinaten k ON k.ShapeID = s.ShapeID
        WHERE s.ShapeArt = $kind AND s.ShapeFndStID = 1 AND s.ShapeBezID = $record")"
    [ "$(wc -l <<<"$points")" = 1 ] || fail "record $record has the map points: $points"
    [ "$(awk -F'|' -v e="$east" -v n="$north" -v z="$mapz" \
        '{ print ($1 == e && $2 == n && $3 == z) }' <<<"$points")" = 1 ] ||
        fail "the map point of record $record is at $points, not $east|$north|$mapz"
    echo "acceptance: sqlite3: record $record (kind $kind) at $row, its map point at $points"
done <<<"$expected"

shp="$work/out/karte_EFndPoint.shp"
[ -f "$shp" ] || fail "no karte_EFndPoint.shp among: $(ls "$work/out")"
info="$(ogrinfo -ro -al "$shp")"
grep -q '^Geometry: 3D Point$' <<<"$info" || fail "karte_EFndPoint.shp is no set of 3D points"
grep -q '^Feature Count: 4$' <<<"$info" || fail "karte_EFndPoint.shp does not hold four points"
# Each feature's "Fund" (group-find) and its point, one line each.
read_back="$(awk '/^  Fund \(String\) = / { fund = $NF }
    /^  POINT Z / { gsub(/[()]/, ""); print fund, $3, $4, $5 }' <<<"$info" | sort)"
want="$(awk '$2 == 10 { print "12-" substr($1, 2), $3, $4, $6 }' <<<"$expected" | sort)"
[ "$read_back" = "$want" ] || fail "karte_EFndPoint.shp holds:
$read_back
not:
$want"
echo "acceptance: ogrinfo karte_EFndPoint.shp: $(tr '\n' ';' <<<"$read_back")"
group="$(ogrinfo -ro -al "$work/out/karte_FndPoint.shp" | grep -o 'POINT Z (.*)')"
[ "$group" = "POINT Z (500000 5600100 0)" ] || fail "karte_FndPoint.shp holds $group"
echo "acceptance: ogrinfo karte_FndPoint.shp: group 12 at $group"
echo "acceptance: passed; look at the screenshots in $work"
