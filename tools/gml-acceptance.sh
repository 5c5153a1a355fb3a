#!/usr/bin/env bash
# Acceptance run of the GML export of records in the real program: Sedimo is
# started on a fresh copy of the template database holding two excavations
# with the shapes of every record kind (as the tests' geodata fixture), under
# a virtual X server; its dialogs are answered by a dialog script and the menu
# is driven with xdotool.
#   "Ausgabe" -> "Gesamtübersicht ausgeben" -> "als GML-Datei" (mnuGesamtTo_2),
#   the chooser answered with "Alle" and "Wählen", the file <work>/out/Grabung.gml.
# Checks, for each file written: exactly the "All" files of the steps that
# have shapes; xmllint --noout passes (file and schema); the count of
# featureMember elements is the owners'; ogrinfo names the feature element as
# the layer with its geometry, feature count and EPSG 31467; feature 18
# (a dating the master data lacks) is in the feature outlines all the same.
# The transcript holds the save dialog's filter and title and "Der Export
# wurde beendet.".
#   tools/gml-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in ogrinfo xmllint; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done

seed_shapes() {
    rm -rf "$work/data" "$work/out"
    mkdir -p "$work/data/Quellenarchiv" "$work/out"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        DELETE FROM tbAuswahl WHERE AuswahlID IN (901, 902, 903, 904, 905);
        DELETE FROM tbAuswahlTyp WHERE AuswahlTypID = 120;
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (901, 'Flächengrabung'),
            (902, 'Grube'), (903, 'Römisch'), (904, 'Randscherbe'), (905, 'Latène');
        INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (120, 'Keramik');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        DELETE FROM tbAusgrab;
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG, AsgGrabungsart, mGUID, AsgBemerkung)
            VALUES (1, 'Grabung Süd', 1, 31467, 901, '{A0000000-0000-0000-0000-000000000001}', 'B'),
                   (2, 'Ärchen', 1, 25832, 901, '{A0000000-0000-0000-0000-000000000002}', NULL);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES
            (11, '1', 1, '{B0000000-0000-0000-0000-000000000011}'),
            (12, '12a3', 1, '{B0000000-0000-0000-0000-000000000012}');
        INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, mGUID) VALUES
            (21, '1', 1, 11, '{C0000000-0000-0000-0000-000000000021}'),
            (22, 'P1', 2, 11, '{C0000000-0000-0000-0000-000000000022}');
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, mGUID) VALUES
            (31, '17', 1, 902, 903, '{D0000000-0000-0000-0000-000000000031}'),
            (32, '18', 1, 902, 999, '{D0000000-0000-0000-0000-000000000032}');
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndDatierungVon, FndDatierungBis, mGUID)
            VALUES (41, '4711', 1, 905, 903, '{E0000000-0000-0000-0000-000000000041}');
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndDatierung, mGUID)
            VALUES (51, '2', 41, 120, 904, 903, '{F0000000-0000-0000-0000-000000000051}');
        INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, ShapeColor,
                              ParentID, mGUID) VALUES
            (1, 1, 1, 1, 2, 0, 0, '{90000000-0000-0000-0000-000000000001}'),
            (2, 1, 1, 1, 7, 0, 0, '{90000000-0000-0000-0000-000000000002}'),
            (3, 1, 11, 1, 3, 0, 0, '{90000000-0000-0000-0000-000000000003}'),
            (4, 1, 12, 1, 3, 0, 0, '{90000000-0000-0000-0000-000000000004}'),
            (5, 1, 21, 1, 4, 0, 0, '{90000000-0000-0000-0000-000000000005}'),
            (6, 1, 22, 1, 11, 0, 0, '{90000000-0000-0000-0000-000000000006}'),
            (7, 1, 31, 1, 5, 0, 0, '{90000000-0000-0000-0000-000000000007}'),
            (8, 1, 31, 5, 5, 0, 7, '{90000000-0000-0000-0000-000000000008}'),
            (9, 1, 31, 1, 8, 0, 0, '{90000000-0000-0000-0000-000000000009}'),
            (10, 1, 32, 1, 5, 0, 0, '{90000000-0000-0000-0000-000000000010}'),
            (11, 1, 41, 1, 9, 0, 0, '{90000000-0000-0000-0000-000000000011}'),
            (12, 1, 51, 1, 10, 0, 0, '{90000000-0000-0000-0000-000000000012}');
        WITH v(s, n, x, y, z) AS (VALUES
            (1, 1, 3500000.12345, 5600000, 100), (1, 2, 3500010, 5600000, 100),
            (1, 3, 3500010, 5600010, 100), (2, 1, 3500005, 5600005, 101),
            (3, 1, 0, 0, 0), (3, 2, 4, 0, 0), (3, 3, 4, 4, 0),
            (4, 1, 10, 10, 0), (4, 2, 14, 10, 0), (4, 3, 14, 14, 0), (4, 4, 10, 10, 0),
            (5, 1, 1, 1, 1), (5, 2, 2, 1, 1), (5, 3, 2, 2, 1),
            (6, 1, 1, 2, 3), (6, 2, 4, 5, 6),
            (7, 10, 12.5, 12, -0.25), (7, 20, 20, 12, 0), (7, 30, 20, 20, 0),
            (8, 1, 14, 14, 0), (8, 2, 15, 15, 0), (8, 3, 14, 15, 0),
            (9, 1, 16, 16, 0), (10, 1, 30, 30, 0), (10, 2, 31, 30, 0), (10, 3, 31, 31, 0),
            (11, 1, 17, 17, 0.5), (12, 1, 18, 18, 0.75))
        INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY,
                                        ShapeKoordZ, mGUID)
            SELECT s, n, x, y, z, '{80000000-0000-0000-' || printf('%04d', s) || '-' ||
                   printf('%012d', n) || '}' FROM v;
        INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID) VALUES
            (7, 'Grube', 255, 0, '{70000000-0000-0000-0000-000000000007}'),
            (11, 'Funde', 0, 255, '{70000000-0000-0000-0000-000000000011}');"
}

# The "Ausgabe" menu, its first submenu "Gesamtübersicht ausgeben" and the
# submenu's third entry "als GML-Datei".
menu_output="mousemove 634 8 click 1"
overview="mousemove 700 29"
as_gml="mousemove 900 73 click 1"

seed_shapes
printf '%s\n%s\n%s\n%s\n' "$login" "dialog: frmGetAsg click btnAuswahl(0); click btnSelect" \
    "file: $work/out/Grabung" "msgbox: OK" > "$work/gml.script"
SEDIMO_MENU_DUMP="$work/menu.txt" run gml "$menu_output" "$overview" shot:menu "$as_gml" "sleep 3" shot:gml
grep -E '^ *mnuGesamtTo_2 \|' "$work/menu.txt" || true
grep -q 'Geben Sie bitte den Namen der Datei an.' "$work/gml.jsonl" || fail "no save request"
grep -q 'gml-Datei' "$work/gml.jsonl" || fail "the save request has no GML filter"
grep -q '"text":"Der Export wurde beendet."' "$work/gml.jsonl" || fail "no \"Der Export wurde beendet.\""

expected="Grabung_Feature_Line.gml Grabung_Feature_Points.gml Grabung_Feature_Poly.gml
Grabung_FindingGroup_Points.gml Grabung_Finding_Points.gml Grabung_Planum_Poly.gml
Grabung_Profil_Line.gml Grabung_Site_Points.gml Grabung_Site_Poly.gml Grabung_Zone_Poly.gml"
written="$(cd "$work/out" && ls *.gml | sort | tr '\n' ' ')"
[ "$written" = "$(printf '%s\n' $expected | sort | tr '\n' ' ')" ] || fail "the files written: $written"

check() { # <file> <layer> <geometry> <count>
    local f="$work/out/$1"
    xmllint --noout "$f" || fail "$1 is not well-formed"
    xmllint --noout "${f%.gml}.xsd" || fail "${1%.gml}.xsd is not well-formed"
    local members
    members="$(xmllint --xpath 'count(//*[local-name()="featureMember"])' "$f")"
    [ "$members" = "$4" ] || fail "$1: $members feature members, not $4"
    local info
    info="$(ogrinfo -ro -al -so -oo FORCE_SRS_DETECTION=YES -oo WRITE_GFS=NO "$f")"
    grep -q "^Layer name: $2\$" <<<"$info" || fail "$1: layer is not $2: $info"
    grep -q "^Geometry: $3\$" <<<"$info" || fail "$1: geometry is not $3"
    grep -q "^Feature Count: $4\$" <<<"$info" || fail "$1: feature count is not $4"
    grep -q 'ID\["EPSG",31467\]\]$' <<<"$info" || fail "$1: not EPSG 31467"
    echo "acceptance: $1: $2, $3, $4 features, EPSG 31467"
}
check Grabung_Site_Poly.gml siteObjPoly "3D Multi Surface" 1
check Grabung_Site_Points.gml siteObjPoint "3D Multi Point" 1
check Grabung_Zone_Poly.gml zoneObjPoly "3D Multi Surface" 2
check Grabung_Planum_Poly.gml planumObjPoly "3D Multi Surface" 1
check Grabung_Profil_Line.gml profileObjLine "3D Multi Line String" 1
check Grabung_Feature_Poly.gml featureObjPoly "3D Multi Surface" 2
check Grabung_Feature_Line.gml featureObjLine "3D Multi Line String" 1
check Grabung_Feature_Points.gml featureObjPoint "3D Multi Point" 1
check Grabung_FindingGroup_Points.gml findingGroupObjPoint "3D Multi Point" 1
check Grabung_Finding_Points.gml findingObjPoint "3D Multi Point" 1
[ "$(grep -l '<qelm:name>18</qelm:name>' "$work"/out/*.gml)" = "$work/out/Grabung_Feature_Poly.gml" ] ||
    fail "feature 18 is not in the feature outlines alone"
echo "acceptance: passed; look at the screenshots in $work"
