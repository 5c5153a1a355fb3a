#!/usr/bin/env bash
# Acceptance run of the GIS files of records after an exchange into an
# installation with other master data, in the real program: Sedimo is
# started under a virtual X server with openbox (tools/x-session.sh) on the
# geodata fixture of tools/gml-acceptance.sh (two excavations with the shapes
# of every record kind, named as tools/dxf-acceptance.sh names them), whose
# master data is then replaced by another installation's: none of the kind,
# description, dating, form and material ids the records name is held (as
# after an exchange or synchronisation, which carry no master data). Its
# dialogs are answered by a dialog script, the menu driven with xdotool; one
# start per export, each on a fresh copy:
#   gml  "Ausgabe" -> "Gesamtübersicht ausgeben" -> "als GML-Datei",
#        "Alle", <work>/out/gml/Grabung;
#   shp  the same -> "als SHP-Datei", <work>/out/shp/x.shp;
#   dxf  the same -> "als DXF-Datei", <work>/out/dxf/Grabung, the question
#        on opening the drawing answered "Nein".
# Checks: the GML and SHP runs end with "Der Export wurde beendet.", the DXF
# run with its question on Grabung.dxf, and no run shows an error report;
# ogrinfo reads each GML file and each shapefile set, and the mGUIDs it
# holds are, kind by kind, those of the records that have a geometry of the
# kind, as sqlite3 lists them from the records and shapes alone (no master
# data); in the drawing ogrinfo counts one entity per geometry and one
# label per geometry but an inner contour, as sqlite3 counts them, and finds
# the label of every record, feature 18 (dating 999) among them.
# With the part "server" the three runs are repeated, started with /POSTGRES,
# on a throw-away PostgreSQL server (tools/pg-test-server.sh; each start on a
# fresh copy of one prepared database) holding the same records, one more
# feature of its own (19, dating 999, a point, which must be in the GML
# file), and master data without those ids; each is counted against psql.
# Without parts all run.
#   tools/exchange-gis-acceptance.sh [work folder] [gml|shp|dxf|server...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
eval "$(sed -n '/^seed_shapes() {/,/^}/p' "$top/tools/gml-acceptance.sh")"
command -v ogrinfo >/dev/null || fail "ogrinfo is missing (tools/deps.sh installs it)"
shift || true
parts=("$@")
[ "${#parts[@]}" -gt 0 ] || parts=(gml shp dxf server)
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

# The ids of the fixture's master data, and the other installation's.
lookups="901, 902, 903, 904, 905, 999"
other_master="
    DELETE FROM tbAuswahl WHERE AuswahlID IN ($lookups);
    DELETE FROM tbAuswahlTyp WHERE AuswahlTypID = 120;
    DELETE FROM tbAuswahl WHERE AuswahlID IN (9901, 9902, 9903);
    DELETE FROM tbAuswahlTyp WHERE AuswahlTypID = 9120;
    INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (9901, 'Flächengrabung'),
        (9902, 'Grube'), (9903, 'Römisch');
    INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9120, 'Keramik');"
names="
    UPDATE tbShapes SET ShapeBezeichnung = CASE ShapeID WHEN 1 THEN 'Grabung Süd'
        WHEN 2 THEN 'Grabung Süd' WHEN 3 THEN '1' WHEN 4 THEN '12a3' WHEN 5 THEN '1-1'
        WHEN 6 THEN '1-P1' WHEN 10 THEN '18' WHEN 11 THEN '4711' WHEN 12 THEN '4711-2'
        ELSE '17' END;"
seed_exchanged() {
    seed_shapes
    sqlite3 "$work/data/KelvasaStamm.mdb" "$other_master"
    sqlite3 "$work/data/Kelvasa.mdb" "$names"
    # The records name the ids the master data does not hold.
    local held
    held="$(sqlite3 "$work/data/KelvasaStamm.mdb" "SELECT
        (SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID IN ($lookups)) +
        (SELECT COUNT(*) FROM tbAuswahlTyp WHERE AuswahlTypID = 120)")"
    [ "$held" = 0 ] || fail "the master data still holds $held of the records' ids"
}

# The sets of the overview: <GML suffix> <shapefile set> <ShapeArt> <shape
# type condition> <owner table> <owner key> <owner condition>.
sets="Site_Poly SitePolygon 2 - tbAusgrab AsgID -
Site_Points SitePoint 7 - tbAusgrab AsgID -
Zone_Poly ZonePolygon 3 - tbSchnitt SchnittID -
Planum_Poly PlanumPolygon 4 - tbFlaeche FlaecheID FlaecheArt=1
Profil_Line ProfileLine 11 - tbFlaeche FlaecheID FlaecheArt=2
Feature_Poly FeaturePolygon 5 ShapeTyp<>5 tbBefund BfnID -
Feature_Line FeatureLine 5 ShapeTyp=5 tbBefund BfnID -
Feature_Points FeaturePoint 8 - tbBefund BfnID -
FindingGroup_Points FindingGroupPoint 9 - tbFundGrp FndGrpID -
Finding_Points FindingPoint 10 - tbEFund FndID -"
# The statement listing the mGUIDs of a set's records that have a geometry:
# records and shapes only, no master data.
owners_sql() { # <art> <type condition> <table> <key> <condition>
    local where="s.ShapeArt = $1"
    [ "$2" = - ] || where="$where AND s.$2"
    [ "$5" = - ] || where="$where AND o.$5"
    echo "SELECT DISTINCT o.mGUID FROM tbShapes s INNER JOIN $3 o ON o.$4 = s.ShapeBezID
        WHERE $where AND EXISTS (SELECT 1 FROM tbShapeKoordinaten k
        WHERE k.ShapeID = s.ShapeID) ORDER BY 1"
}
menu_output="mousemove 634 8 click 1"
overview="mousemove 700 29"
entry_gml="mousemove 900 73 click 1"
entry_dxf="mousemove 900 95 click 1"
entry_shp="mousemove 900 117 click 1"
no_error_report() {
    if grep -E '"kind":"error"' "$work/$1.jsonl" >&2; then fail "$1: an error report was shown"; fi
}
# The mGUIDs a GIS file holds, as ogrinfo reads its field <field>.
guids_of() { # <file> <field> [open options]
    ogrinfo -ro -al -q "${@:3}" "$1" | grep -oP "^  $2 \\(String\\) = \\K.*" | sort -u || true
}
# Compares a file's mGUIDs with the database's, set by set.
check_sets() { # <run> <database command> <file of a set, @ for its name> <gml|shp> <field> [options]
    local run="$1" query="$2" pattern="$3" naming="$4" field="$5"; shift 5
    local suffix set art typ table key cond want got file total=0
    while read -r suffix set art typ table key cond; do
        want="$($query "$(owners_sql "$art" "$typ" "$table" "$key" "$cond")")"
        if [ "$naming" = gml ]; then file="${pattern/@/$suffix}"; else file="${pattern/@/$set}"; fi
        if [ -z "$want" ]; then
            [ ! -e "$file" ] || fail "$run: $file written for a kind without records"
            continue
        fi
        [ -f "$file" ] || fail "$run: no $file for the records $(tr '\n' ' ' <<<"$want")"
        got="$(guids_of "$file" "$field" "$@")"
        [ "$got" = "$(sort -u <<<"$want")" ] ||
            fail "$run: $(basename "$file") holds $(tr '\n' ' ' <<<"$got"), the database $(tr '\n' ' ' <<<"$want")"
        total=$((total + $(wc -l <<<"$want")))
        echo "acceptance: $run: $(basename "$file"): $(wc -l <<<"$got") records, as the database"
    done <<<"$sets"
    echo "acceptance: $run: $total records of a kind with a geometry, every one in the files"
}
on_file() { sqlite3 "$work/data/Kelvasa.mdb" "$1"; }
# One start of the program on the prepared database: <export> gml, shp or
# dxf, <db> the command that asks the database (on_file or on_server); the
# run and its files are named <export><suffix>, in <work>/out/<export><suffix>.
export_run() { # <export> <db> <run suffix, "" or -server> [start switch]
    local kind="$1" db="$2" name="$1$3" out="$work/out/$1$3" target entry last
    mkdir -p "$out"
    case "$kind" in
        gml) target="$out/Grabung" entry="$entry_gml" last="msgbox: OK" ;;
        shp) target="$out/x.shp" entry="$entry_shp" last="msgbox: OK" ;;
        dxf) target="$out/Grabung" entry="$entry_dxf" last="msgbox: Nein" ;;
    esac
    printf '%s\n%s\n%s\n%s\n' "$login" "dialog: frmGetAsg click btnAuswahl(0); click btnSelect" \
        "file: $target" "$last" > "$work/$name.script"
    start_switch="${4:-}" run "$name" "$menu_output" "$overview" "$entry" "sleep 3" "shot:$name"
    no_error_report "$name"
    case "$kind" in
        gml|shp)
            tail -1 "$work/$name.jsonl" | grep -q '"text":"Der Export wurde beendet."' ||
                fail "$name: the transcript does not end with \"Der Export wurde beendet.\"" ;;
    esac
    case "$kind" in
        gml) check_sets "$name" "$db" "$out/Grabung_@.gml" gml guid -oo WRITE_GFS=NO ;;
        shp) check_sets "$name" "$db" "$out/x_@.shp" shp guid ;;
        dxf) check_drawing "$name" "$db" "$out/Grabung.dxf" ;;
    esac
}
check_drawing() { # <run> <db> <file>
    local name="$1" db="$2" dxf="$3" info entities shapes labels label
    grep -qF "\"text\":\"$dxf wurde gespeichert." "$work/$name.jsonl" ||
        fail "$name: no question on $dxf"
    info="$(ogrinfo -ro -al -q "$dxf")"
    # An entity is a geometry unless it carries a text.
    entities="$(awk '/^OGRFeature/ { n++ } /^  Text \(String\)/ { t++ } END { print n - t, t }' <<<"$info")"
    shapes="$($db "SELECT COUNT(*) FROM tbShapes s WHERE EXISTS (SELECT 1 FROM tbShapeKoordinaten k
        WHERE k.ShapeID = s.ShapeID)")"
    # One label per record's geometry; an inner contour (ParentID) has none.
    labels="$($db "SELECT COUNT(*) FROM tbShapes s WHERE ParentID = 0 AND EXISTS (SELECT 1
        FROM tbShapeKoordinaten k WHERE k.ShapeID = s.ShapeID)")"
    [ "$entities" = "$shapes $labels" ] ||
        fail "$name: geometries and labels $entities, the database $shapes $labels"
    # Every record's label is there, the one of feature 18 too: the name
    # in capitals, then "_" and the term.
    while read -r label; do
        LC_ALL=C.UTF-8 grep -qiP "^  Text \\(String\\) = \\Q${label}\\E_" <<<"$info" ||
            fail "$name: no label of '$label'"
    done < <($db "SELECT DISTINCT ShapeBezeichnung FROM tbShapes WHERE ParentID = 0")
    grep -qF 'LINESTRING Z (30 30 0,31 30 0,31 31 0,30 30 0)' <<<"$info" ||
        fail "$name: the outline of feature 18 is missing"
    echo "acceptance: $name: $shapes geometries and $labels labels, as the database; feature 18 in the drawing"
}

for kind in gml shp dxf; do
    wants "$kind" || continue
    seed_exchanged
    export_run "$kind" on_file ""
done

if wants server; then
    command -v psql >/dev/null || fail "psql is missing (tools/deps.sh installs it)"
    eval "$("$top/tools/pg-test-server.sh" start)"
    trap '"$top/tools/pg-test-server.sh" stop "$SEDIMO_PG_DIR" >/dev/null 2>&1 || true' EXIT
    pg=(psql -h "$SEDIMO_TEST_PG_HOST" -p "$SEDIMO_TEST_PG_PORT" -U "$SEDIMO_TEST_PG_USER")
    "${pg[@]}" -d "$SEDIMO_TEST_PG_DB" -qc "CREATE DATABASE gis_seed TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'de-DE' ENCODING UTF8" >/dev/null
    "$build/bin/sedimo_mktemplate" --server --host="$SEDIMO_TEST_PG_HOST" --port="$SEDIMO_TEST_PG_PORT" \
        --dbname=gis_seed --username="$SEDIMO_TEST_PG_USER" >/dev/null
    server_db=gis_seed
    on_server() { "${pg[@]}" -d "$server_db" -At -v ON_ERROR_STOP=1 -c "$1"; }
    # The fixture's records copied to the server table by table; the
    # server's master data is the other installation's. A feature only the
    # server holds (19, dating 999, a point) shows that the run reads it.
    seed_exchanged
    for table in tbAusgrab tbSchnitt tbFlaeche tbBefund tbFundGrp tbEFund tbShapes \
        tbShapeKoordinaten tbShapeTags; do
        columns="$(sqlite3 -csv -header "$work/data/Kelvasa.mdb" "SELECT * FROM $table LIMIT 1" | head -1)"
        on_server "DELETE FROM $table" >/dev/null
        sqlite3 -csv "$work/data/Kelvasa.mdb" "SELECT * FROM $table" |
            "${pg[@]}" -d gis_seed -q -v ON_ERROR_STOP=1 -c "\\copy $table ($columns) FROM STDIN WITH (FORMAT csv)" ||
            fail "server: $table could not be copied"
    done
    on_server "$other_master
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, mGUID)
            VALUES (33, '19', 1, 902, 999, '{D0000000-0000-0000-0000-000000000033}');
        INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, ShapeTyp,
                              ShapeArt, ShapeColor, ParentID, mGUID)
            VALUES (13, 1, 33, '19', 1, 8, 0, 0, '{90000000-0000-0000-0000-000000000013}');
        INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY,
                                        ShapeKoordZ, mGUID)
            VALUES (13, 1, 19, 19, 0, '{80000000-0000-0000-0013-000000000001}');" >/dev/null
    [ "$(on_server "SELECT (SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID IN ($lookups)) +
        (SELECT COUNT(*) FROM tbAuswahlTyp WHERE AuswahlTypID = 120)")" = 0 ] ||
        fail "server: the master data still holds the records' ids"
    for kind in gml shp dxf; do
        # Each start on a fresh copy of the prepared server database.
        PGOPTIONS="-c client_min_messages=warning" \
            "${pg[@]}" -d "$SEDIMO_TEST_PG_DB" -qc "DROP DATABASE IF EXISTS gis_run" >/dev/null
        "${pg[@]}" -d "$SEDIMO_TEST_PG_DB" -qc "CREATE DATABASE gis_run TEMPLATE gis_seed" >/dev/null
        server_db=gis_run
        printf '[LastAsg]\r\nAsgNr=1\r\n[Postgres]\r\nHost=%s\r\nPort=%s\r\nDBName=gis_run\r\nUserName=%s\r\n' \
            "$SEDIMO_TEST_PG_HOST" "$SEDIMO_TEST_PG_PORT" "$SEDIMO_TEST_PG_USER" > "$work/data/Settings.ini"
        export_run "$kind" on_server -server /POSTGRES
    done
    grep -q 'D0000000-0000-0000-0000-000000000033' "$work/out/gml-server/Grabung_Feature_Points.gml" ||
        fail "gml-server: the server's own feature 19 is not in the file"
fi
echo "acceptance: passed; look at the screenshots in $work"
