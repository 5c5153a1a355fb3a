#!/usr/bin/env bash
# Acceptance run of the shapefile export of records in the real program:
# Sedimo is started on the geodata fixture of tools/gml-acceptance.sh under a
# virtual X server; its dialogs are answered by a dialog script and the menu
# is driven with xdotool.
#   "Ausgabe" -> "Befunde ausgeben" -> "als SHP-Datei" (mnuBefundeauswerten_4),
#   the chooser answered with "Alle" and "Wählen", the file <work>/out/x.shp.
# Checks: the three feature sets x_FeaturePolygon, x_FeatureLine and
# x_FeaturePoint, each with .shp, .shx, .dbf and .prj, and no x.shp; the
# transcript ends with "Der Export wurde beendet."; ogrinfo reads each set
# with its geometry type, the six fields, "Grabung Sued" in site and the
# system of the .prj; feature 18 (a dating the master data lacks) is among
# the outlines; the outline of 17 is a ring of four points, closed; each .prj
# equals tbEPSG.srText of 31467 byte for byte and gdalsrsinfo -e names
# EPSG:31467.
#   tools/shp-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
eval "$(sed -n '/^seed_shapes() {/,/^}/p' "$top/tools/gml-acceptance.sh")"
for tool in ogrinfo gdalsrsinfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done

seed_shapes
# The coordinate system text of 31467 as GDAL writes it (one line).
srtext="$(gdalsrsinfo -o wkt1 EPSG:31467 | tr -d '\n' | sed 's/ \{2,\}//g')"
sqlite3 "$work/data/Kelvasa.mdb" "DELETE FROM tbEPSG WHERE EPSGID = 31467;
    INSERT INTO tbEPSG (EPSGID, EPSGName, srText) VALUES (31467, 'DHDN 3', '$srtext');"

# The "Ausgabe" menu, its sixth submenu "Befunde ausgeben" and the
# submenu's fifth entry "als SHP-Datei".
menu_output="mousemove 634 8 click 1"
features="mousemove 700 139"
as_shp="mousemove 900 227 click 1"

printf '%s\n%s\n%s\n%s\n' "$login" "dialog: frmGetAsg click btnAuswahl(0); click btnSelect" \
    "file: $work/out/x.shp" "msgbox: OK" > "$work/shp.script"
run shp "$menu_output" "$features" shot:menu "$as_shp" "sleep 3" shot:shp
grep -q 'shp-Datei' "$work/shp.jsonl" || fail "the save request has no shapefile filter"
tail -1 "$work/shp.jsonl" | grep -q '"text":"Der Export wurde beendet."' ||
    fail "the transcript does not end with \"Der Export wurde beendet.\""

written="$(cd "$work/out" && ls | sort | tr '\n' ' ')"
expected="$(for s in x_FeatureLine x_FeaturePoint x_FeaturePolygon; do
    for e in dbf prj shp shx; do echo "$s.$e"; done; done | tr '\n' ' ')"
[ "$written" = "$expected" ] || fail "the files written: $written"

check() { # <set> <geometry>
    local f="$work/out/$1.shp" info
    info="$(ogrinfo -ro -al "$f")"
    grep -q "^Geometry: $2\$" <<<"$info" || fail "$1: geometry is not $2"
    for field in guid name descriptio dating site epsg; do
        grep -q "^$field: " <<<"$info" || fail "$1: no field $field"
    done
    grep -q "site (String) = Grabung Sued" <<<"$info" || fail "$1: no \"Grabung Sued\""
    grep -q 'Gauss-Kruger zone 3' <<<"$info" || fail "$1: the SRS is not that of the .prj"
    cmp <(printf '%s' "$srtext") "$work/out/$1.prj" || fail "$1.prj differs from srText"
    [ "$(gdalsrsinfo -e "$work/out/$1.prj" | sed -n 2p)" = "EPSG:31467" ] ||
        fail "$1.prj is not EPSG:31467"
    echo "acceptance: $1: $2, six fields, Grabung Sued, EPSG:31467"
}
check x_FeaturePolygon "3D Polygon"
check x_FeatureLine "3D Line String"
check x_FeaturePoint "3D Point"
# Feature 18, whose dating the master data lacks, is there too.
ogrinfo -ro -al -so -where "name = '18'" "$work/out/x_FeaturePolygon.shp" |
    grep -q '^Feature Count: 1$' || fail "feature 18 is not in x_FeaturePolygon"
echo "acceptance: feature 18 (dating without a lookup row) in x_FeaturePolygon"
ring="$(ogrinfo -ro -al -where "name = '17'" "$work/out/x_FeaturePolygon.shp" | grep 'POLYGON Z')"
echo "acceptance: outline $ring"
points="$(sed 's/.*((\(.*\)))/\1/' <<<"$ring" | tr ',' '\n')"
[ "$(wc -l <<<"$points")" = 4 ] || fail "the outline is not four points"
[ "$(head -1 <<<"$points")" = "$(tail -1 <<<"$points")" ] || fail "the outline is not closed"
echo "acceptance: passed; look at the screenshots in $work"
