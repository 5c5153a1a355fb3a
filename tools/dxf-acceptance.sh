#!/usr/bin/env bash
# Acceptance run of the DXF export of records in the real program: Sedimo is
# started on the GML run's database (two excavations with the shapes of every
# record kind, as the tests' geodata fixture), the shapes named, the area term
# configured as "Fläche (alt)", under a virtual X server; its dialogs are
# answered by a dialog script and the menu is driven with xdotool.
#   "Ausgabe" -> "Gesamtübersicht ausgeben" -> "als DXF-Datei" (mnuGesamtTo_3),
#   the chooser answered with "Alle" and "Wählen", the file <work>/out/Grabung,
#   the question answered No.
# Checks: the transcript holds the question on <work>/out/Grabung.dxf; ogrinfo
# reads the drawing with the layers of the terms, the feature's label layer
# and the fixed ones, closed outlines as LINESTRING Z with first = last, the
# open inner contour, the ACI colours of planum outline (4), single find (10)
# and profile (11), and no coordinate with more than four decimals.
#   tools/dxf-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
eval "$(sed -n '/^seed_shapes() {/,/^}/p' "$top/tools/gml-acceptance.sh")"
command -v ogrinfo >/dev/null || fail "ogrinfo is missing (tools/deps.sh installs it)"

seed_shapes
sqlite3 "$work/data/Kelvasa.mdb" "
    UPDATE tbShapes SET ShapeBezeichnung = CASE ShapeID WHEN 1 THEN 'Grabung Süd'
        WHEN 2 THEN 'Grabung Süd' WHEN 3 THEN '1' WHEN 4 THEN '12a3' WHEN 5 THEN '1-1'
        WHEN 6 THEN '1-P1' WHEN 11 THEN '4711' WHEN 12 THEN '4711-2' ELSE '17' END;"
# The settings file is Windows-1252.
printf '[NameConvention]\r\nFläche=Fläche (alt)\r\n' | iconv -f UTF-8 -t CP1252 >> "$work/data/Settings.ini"

# The "Ausgabe" menu, its first submenu "Gesamtübersicht ausgeben" and the
# submenu's fourth entry "als DXF-Datei".
menu_output="mousemove 634 8 click 1"
overview="mousemove 700 29"
as_dxf="mousemove 900 95 click 1"

printf '%s\n%s\n%s\n%s\n' "$login" "dialog: frmGetAsg click btnAuswahl(0); click btnSelect" \
    "file: $work/out/Grabung" "msgbox: Nein" > "$work/dxf.script"
run dxf "$menu_output" "$overview" shot:dxfmenu "$as_dxf" "sleep 3" shot:dxf
dxf="$work/out/Grabung.dxf"
[ -f "$dxf" ] || fail "no $dxf"
grep -qF "\"text\":\"$dxf wurde gespeichert.\\r\\nMöchten Sie die Datei öffnen?\"" "$work/dxf.jsonl" ||
    fail "no question on $dxf"
grep -F "wurde gespeichert" "$work/dxf.jsonl" | grep -q '"icon":"question"' ||
    fail "the question has no question icon"

info="$(ogrinfo -ro -al -q "$dxf")"
layers="$(grep -oP '^  Layer \(String\) = \K.*' <<<"$info" | sort -u | tr '\n' '|')"
for layer in AUSGRABUNG TEXT_AUSGRABUNG SCHNITT TEXT_SCHNITT "FLÄCHE ALT" "TEXT_FLÄCHE ALT" \
    PROFIL TEXT_PROFIL 17_GRUBE TEXT_BEFUND BEFUND FUNDNUMMER TEXT_FUNDNUMMER EINZELFUND \
    TEXT_EINZELFUND; do
    grep -qF "|$layer|" <<<"|$layers" || fail "no layer $layer in: $layers"
done
echo "acceptance: layers $layers"
# Every outline of kinds 2, 3 and 4 and the outlines of features 17 and 18 (a
# dating the master data lacks) end where they begin.
closed=0
while read -r line; do
    inner="${line#*(}"; inner="${inner%)}"
    first="${inner%%,*}"; last="${inner##*,}"
    [ "$first" = "$last" ] && closed=$((closed + 1))
done < <(grep -oP '^  LINESTRING Z \(.*\)$' <<<"$info")
[ "$closed" -eq 6 ] || fail "$closed closed outlines, not 6"
grep -qF 'LINESTRING Z (14 14 0,15 15 0,14 15 0)' <<<"$info" || fail "the inner contour is not open"
grep -qF 'LINESTRING Z (1 2 3,4 5 6)' <<<"$info" || fail "the profile line is not open"
for colour in '#00ffff' '#ff0000' '#ff7f7f'; do
    grep -q "PEN(c:$colour" <<<"$info" || fail "no entity in colour $colour"
done
if grep -qP '\d\.\d{5,}' <<<"$info"; then fail "a coordinate has more than four decimals"; fi
echo "acceptance: passed; look at the screenshots in $work"
