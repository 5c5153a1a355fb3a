#!/usr/bin/env bash
# Acceptance run of the city variant's find-spot register in the real program:
# Sedimo is started with /UIMode=2 on a fresh copy of the template database
# (20 find spots, 3 of them monuments; centre points for all but FS 20; FS 19
# with an object type missing in tbSignaturen) under a virtual X server with
# openbox; the start opens the register on the find spot of [LastFndSt].
#  shots  the register on monument FS 02 and on find spot FS 05: the
#         screenshots zr-monument.png and zr-findspot.png are left in the
#         work folder (captions "Tag der Eintragung"/"Denkmal-Akten" and the
#         monument chooser hidden against "zugehöriges BD"/"Quellen" and the
#         chooser shown).
#  last   [LastFndSt] FndStNr=17: the register shows FS 17 and Settings.ini
#         then holds [LastAsg] AsgNr=2 (its first excavation by name, "Acker"
#         before "Zeche"); without the key it shows FS 01 and writes
#         FndStNr=1 (and AsgNr=3, the excavation of FS 01).
#  commands  on FS 05: "+" (add), a designation and the object type typed, OK;
#         a field edited and Ctrl+S; the designation changed and Ctrl+S, the
#         rename question answered OK; an edit, then a number typed into the
#         go-to list and Enter, the unsaved-changes question answered No:
#         sqlite3 shows the renamed row, one tbFndStObj pair, today's
#         LastChange and the audit rows "angelegt" and "geändert" for user 1,
#         and the transcript the rename question and the go-to question.
#  descr  on monument FS 02: "sensible Daten" ticked (zr-intern.png: red window
#         and "NUR FÜR INTERNEN GEBRAUCH!"), section 3 clicked (zr-enlarged.png:
#         pale yellow over sections 4-6), "Beschreibung anzeigen"
#         (zr-combined.png: light blue), the pointer over the first info
#         image (zr-help.png: the help text, which is the shipped
#         Zr_FndStBeschr_1.txt read as Windows-1252, printed here); then a
#         press on "Fundstelle" answered "Ja" and Ctrl+S store ObjZu1 0 and
#         ObjZu2 1; a second start pressing "Denkmal" on monument FS 01 asks
#         nothing.
#  map    "Karte" chosen on FS 05: with no MapLayer anywhere the file is
#         created with the default line (od -c), [LastPos] holds 0, 0, 50 and
#         the blank map is shown (zr-map-default.png, its status panel reading
#         "Maßstab = 1:178571,43  EPSG: 0"); with Debian's mapserv on loopback
#         as the background the screenshot zr-map-wms.png shows the test
#         mapfile's green square and SGK_TMP.png equals what curl fetches for
#         the logged request; a layer the service does not know answers with
#         an error document: the transcript holds "Kann Bild nicht speichern"
#         once and the map's pixel 10, 10 is RGB(250, 250, 245).
#  filter  on FS 05: "Filtern", the filter dialog choosing the district
#         "Altstadt" and the object type "Wallanlage" (given to FS 03, FS 05
#         twice and FS 07), "Filtern": sqlite3 shows tbFndStKoorTMP holding
#         the centre points of those three alone (zr-filter.png: "Filter AUS").
#  tree   on FS 17 (two excavations, the first with a trench): the first
#         excavation opened with the mouse (zr-tree.png), "Struktur drucken"
#         answered "Ja": the new document window (zr-tree-text.png); a second
#         start answering "Nein" prints to PDF: pdftotext shows the heading
#         "FS 17", one line per loaded node, the trench indented under its
#         excavation, and no placeholder "(...)".
#  layers  "Karte" on FS 05 over mapserv (the view 900 .. 1404 x 1543 .. 2000
#         at 1 m a pixel), 30 find spots with centre points in view (3
#         monuments), 5 geometries of kinds 1 to 4 and an inner contour, one
#         of them the mapfile's green square: "Text" ticked (zr-layers.png:
#         polygons at opacity 128, blue symbols with labels, haloed
#         monuments, FS 05 in red); the opacity slider at its ends
#         (zr-layers-255.png, zr-layers-0.png): inside the kind-1 polygon
#         RGB(117, 172, 99) and the service's white; the square drawn over
#         the service's lies on it within one pixel (no green left inside,
#         white two pixels outside each edge).
#  pointer  "Karte" on monument FS 02 (no background, the view's corner at
#         3565032.12349, 5934867.5, 1 m a pixel): a right click on empty map
#         at pixel 400, 300 puts "3565432.123,5934567.5" on the clipboard
#         (xclip) and the transcript shows the menu mnuPopUpKartierung with
#         its one shown entry mnuPopUpGeheZuKoord_0 ("in Karte anzeigen"); the
#         pointer on FS 05's symbol (zr-hover-symbol.png: green) and a right
#         click, "menu: mnuPopUpBDZO": sqlite3 shows BDZuordnung 2 on FS 05;
#         the pointer over FS 05's area (zr-hover-area.png: cyan outline).
#  export  on FS 05 over Debian's mapserv: "speichern" among the map's tools
#         with karte.PNG (identify: PNG, 8 bits, PseudoClass, 835 x 612, the
#         map of the register laid out in the window),
#         karte.tif (Compression: None), karte.jpg, pkt.shp (ogrinfo: a point
#         layer of the 18 find spots on the map, the six fields, "Gräberfeld"
#         in Dtyp and "Foe 02" in Name, no pkt.prj) and a bare name whose
#         file stays as it was.
#  print  on FS 05 over mapserv, back in the register view: "Druck" printed
#         to PDF: the sheet's second page shows the map's green square
#         (pdftoppm), the map on the screen afterwards is the one before
#         (zr-print-before.png, zr-print-after.png) and [LastPos] unchanged.
#  views  on FS 05 at the screen sizes 1280 x 800, 1280 x 900 and 1600 x 1000 (the main
#         window made that large): the register (zr-organisation-<size>.png),
#         "Karte" (zr-karte-<size>.png), the enlarge image once: the laid-out
#         map counts as enlarged and gets its normal size (zr-normal-<size>.png),
#         and once more: the enlarged map (zr-enlarged-<size>.png); the
#         zoom-out button on the map frame's right edge and the captions are
#         checked headless at both sizes.
#  centre  FS 20 (no centre point) with four outline points: "neu..." of its
#         coordinate list, a "Kontur-S-Punkt" saved with OK: sqlite3 reads one
#         centre point at the outline's mean, 3500050|5700040 (zr-centre.png:
#         the "Mittelpunkt" row in the list, "neu..." last).
#  streets  on the map of FS 05 over mapserv: "Am" typed into the street
#         chooser and Enter: the last GetMap box in the server's log covers the
#         street's box 1000 .. 1400 x 1700 .. 1900; the house-number chooser
#         opened shows its numbers "1" and "2a" (zr-streets.png).
# Without arguments all parts run; arguments after the work folder name parts.
#   tools/findspots-zr-acceptance.sh [work folder] [part...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# The build, the work folder, fail and run as the search run has them.
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
shift || true
parts=("$@")
wants() { [ ${#parts[@]} -eq 0 ] || [[ " ${parts[*]} " == *" $1 "* ]]; }
start_switch=/UIMode=2

# seed <LastFndSt or "">: the data folder of one start.
seed() {
    local data="$work/data"
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES
            (901, 'Wallanlage', 0, 70), (902, 'Grabhügel', 0, 71);
        INSERT INTO tbGemarkung (GemarkungID, Gemarkung, GemarkNr) VALUES (7, 'Altstadt', '0815');
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
        INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, BDZuordnung, SignatID,
                                   GemarkNr, FDORT, Flur, Flurstueck, Beschreibung, eins, mGUID)
            SELECT i, printf('FS %02d', i), i <= 3, i > 3, CASE WHEN i > 3 AND i < 8 THEN 1 ELSE 0 END,
                   CASE WHEN i = 19 THEN 999 WHEN i % 2 = 0 THEN 902 ELSE 901 END, 7,
                   'Marktstraße ' || i, '3', '12/' || i, 'Objekt ' || i,
                   'Beschreibung der Fundstelle ' || i, 'zr' || i FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
        INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, mGUID)
            SELECT i, 1069749512, 3500000 + 100 * i, 5700000 + 50 * i, 'k' || i FROM n;
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, FndStID) VALUES
            (1, 'Zeche', 1, 17), (2, 'Acker', 1, 17), (3, 'Marktplatz', 1, 1);"
    if [ -n "$1" ]; then
        printf '[LastAsg]\r\nAsgNr=1\r\n[LastFndSt]\r\nFndStNr=%s\r\n' "$1" > "$data/Settings.ini"
    else
        printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
    fi
}

ini() { tr -d '\r' < "$work/data/Settings.ini" | awk -F= -v s="[$1]" -v k="$2" '
    /^\[/ { in_s = ($0 == s) } in_s && $1 == k { print $2 }'; }
# The register's go-to list would take keys; a click on its title bar only
# makes sure the shot shows it active.
settle="sleep 2"

if wants shots; then
    for case in monument:2 findspot:5; do
        name="${case%%:*}"; id="${case#*:}"
        seed "$id"
        printf '%s\n' "$login" > "$work/zr-$name.script"
        run "zr-$name" "$settle" "shot:zr-$name"
        [ "$(ini LastFndSt FndStNr)" = "$id" ] || fail "shots: $name: [LastFndSt] is $(ini LastFndSt FndStNr)"
        echo "shots: $name: passed ($work/zr-$name.png)"
    done
fi

# Places on the maximised register (the main window fills the screen).
zr_add="mousemove 221 817 click 1"
zr_ok="mousemove 345 817 click 1"
zr_number="mousemove 112 113 click --repeat 3 --delay 80 1"
zr_flur="mousemove 165 153 click 1"
zr_object="mousemove 55 323 click 1"
zr_goto="mousemove 600 817 click 1"

if wants commands; then
    seed 5
    # The sign-in of this start asks nothing after the login window.
    printf '%s\nmsgbox: OK\nmsgbox: Nein\n' "$(printf '%s\n' "$login" | sed '$d')" \
        > "$work/zr-commands.script"
    run zr-commands "$settle" "$zr_add" "$zr_number" "type 'FS neu'" "$zr_object" "type W" "key Escape" \
        "$zr_ok" shot:zr-added "$zr_flur" "type 7" "key ctrl+s" \
        "$zr_number" "key ctrl+a" "type 'FS umbenannt'" "key ctrl+s" \
        "$zr_flur" "type 9" "$zr_goto" "type 'FS 03'" "key Return" shot:zr-commands
    db="$work/data/Kelvasa.mdb"
    id="$(sqlite3 "$db" "SELECT FndStID FROM tbFundstellen WHERE FndStNr = 'FS umbenannt'")"
    [ -n "$id" ] || fail "commands: no row 'FS umbenannt'"
    row="$(sqlite3 "$db" "SELECT Flur, SignatID, ObjZu2, substr(LastChange, 1, 10) FROM tbFundstellen WHERE FndStID = $id")"
    [ "$row" = "7|901|1|$(date +%Y-%m-%d)" ] || fail "commands: the row is $row"
    pairs="$(sqlite3 "$db" "SELECT COUNT(*) FROM tbFndStObj WHERE FndStID = $id AND ObjID = 901")"
    [ "$pairs" = 1 ] || fail "commands: $pairs object pairs"
    audit="$(sqlite3 "$db" "SELECT ProtTable, ID, Bezeichnung, UserID, Vorgang FROM tbProtokoll WHERE ID = $id ORDER BY ProtID")"
    echo "$audit"
    expected="tbFundstelle|$id|FS neu|1|angelegt
tbFundstelle|$id|FS neu|1|geändert
tbFundstelle|$id|FS umbenannt|1|geändert"
    [ "$audit" = "$expected" ] || fail "commands: the audit rows differ"
    grep -q '"title":"Änderung Fundstellenbezeichnung"' "$work/zr-commands.jsonl" \
        || fail "commands: no rename question"
    grep -q '"text":"Sie haben den Datensatz geändert, aber nicht gespeichert.' "$work/zr-commands.jsonl" \
        || fail "commands: no question before the go-to"
    [ "$(ini LastFndSt FndStNr)" = 3 ] || fail "commands: the go-to did not reach FS 03"
    echo "commands: passed (row $id, audit and transcript as expected)"
fi

zr_intern="mousemove 229 113 click 1"
zr_section3="mousemove 200 432 click 1"
zr_show="mousemove 111 769 click 1"
zr_info="mousemove 12 357 sleep 0.3 mousemove 14 359"
zr_tab_findspot="mousemove 133 74 click 1"
zr_tab_monument="mousemove 51 74 click 1"

if wants descr; then
    seed 2
    sqlite3 "$work/data/Kelvasa.mdb" "UPDATE tbFundstellen SET drei = 'Wall mit Graben', vier = 'Keramik',
        FndStKBeschreibung = 'Stadtwall' WHERE FndStID = 2"
    printf '%s\nmsgbox: Ja\n' "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-descr.script"
    run zr-descr "$settle" "$zr_intern" shot:zr-intern "$zr_intern" "$zr_section3" shot:zr-enlarged \
        "$zr_show" shot:zr-combined "$zr_show" "$zr_info" shot:zr-help \
        "$zr_tab_findspot" "key ctrl+s" shot:zr-status
    state="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT ObjZu1, ObjZu2 FROM tbFundstellen WHERE FndStID = 2")"
    [ "$state" = "0|1" ] || fail "descr: the status after the save is $state"
    grep -q '"text":"Möchten Sie den Status des Denkmals zu Fundstelle ändern?"' "$work/zr-descr.jsonl" \
        || fail "descr: no status question"
    echo "descr: the help text the pop-up shows:"
    iconv -f WINDOWS-1252 -t UTF-8 "$build/share/sedimo/Zr_FndStBeschr_1.txt"; echo
    seed 1
    printf '%s\n' "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-same-tab.script"
    run zr-same-tab "$settle" "$zr_tab_monument" shot:zr-same-tab
    ! grep -q 'Änderung bestätigen' "$work/zr-same-tab.jsonl" || fail "descr: a press on the shown tab asked"
    echo "descr: passed (screenshots zr-intern, zr-enlarged, zr-combined, zr-help in $work)"
fi

if wants last; then
    seed 17
    printf '%s\n' "$login" > "$work/zr-last.script"
    run zr-last "$settle" shot:zr-last
    [ "$(ini LastFndSt FndStNr)" = 17 ] || fail "last: [LastFndSt] FndStNr is $(ini LastFndSt FndStNr)"
    [ "$(ini LastAsg AsgNr)" = 2 ] || fail "last: [LastAsg] AsgNr is $(ini LastAsg AsgNr), not 2"
    echo "last: 17: passed ([LastAsg] AsgNr=2)"
    seed ""
    printf '%s\n' "$login" > "$work/zr-first.script"
    run zr-first "$settle" shot:zr-first
    [ "$(ini LastFndSt FndStNr)" = 1 ] || fail "last: without the key [LastFndSt] FndStNr is $(ini LastFndSt FndStNr)"
    [ "$(ini LastAsg AsgNr)" = 3 ] || fail "last: without the key [LastAsg] AsgNr is $(ini LastAsg AsgNr)"
    echo "last: none: passed ([LastFndSt] FndStNr=1, [LastAsg] AsgNr=3)"
fi

# The map's upper-left corner on the screen: the map frame of the maximised
# register (6210, 1035 twips inside the content frame at 60, 60) below the
# main window's bars.
zr_map_choose="mousemove 537 68 click 1"
zr_map_x=418
zr_map_y=122

if wants map; then
    for tool in mapserv curl convert od; do
        command -v "$tool" >/dev/null || fail "map: $tool is missing (tools/deps.sh installs it)"
    done
    seed 5
    # The switch to the map centres it on the find spot's centre point:
    # without one the map starts where the settings say.
    sqlite3 "$work/data/Kelvasa.mdb" "DELETE FROM tbFndStKoord WHERE FndStID = 5"
    printf '%s\n' "$login" > "$work/zr-map-default.script"
    run zr-map-default "$settle" "$zr_map_choose" "sleep 2" shot:zr-map-default
    od -c "$work/data/MapLayer"
    expected="$(printf -- '-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100' | od -c)"
    [ "$(od -c < "$work/data/MapLayer")" = "$expected" ] || fail "map: the default MapLayer differs"
    pos="$(ini LastPos X) $(ini LastPos Y) $(ini LastPos Zoom)"
    [ "$pos" = "0 0 50" ] || fail "map: [LastPos] is $pos"
    pixel="$(convert "$work/zr-map-default.png" -format "%[pixel:p{$((zr_map_x + 10)),$((zr_map_y + 10))}]" info:)"
    echo "map: default: MapLayer and [LastPos] as expected, map pixel $pixel"

    . "$top/tools/local-wms.sh"
    local_wms_start "$work/wms"
    for case in wms:flaeche:0 error:gibtsnicht:1; do
        IFS=: read -r name layers messages <<< "$case"
        seed 5
        printf 'Testkarte\thttp://127.0.0.1:%s/cgi-bin/mapserv?\t%s\t\t25832\timage/png\tpng\tFalsch\t0\t0\t100\t100' \
            "$port" "$layers" > "$work/data/MapLayer"
        # The view from 900, 2000 at 1 m a pixel (835 x 612 pixels): the green
        # square (1000 .. 1200 x 1700 .. 1850) at pixels 100 .. 300 x 150 .. 300.
        # FS 05's centre point in its middle, where the switch centres it
        # with a second request; the failing service is asked once, without
        # a centre point.
        if [ "$name" = wms ]; then
            sqlite3 "$work/data/Kelvasa.mdb" \
                "UPDATE tbFndStKoord SET FndStKoordX = 1317.5, FndStKoordY = 1694 WHERE FndStID = 5"
        else
            sqlite3 "$work/data/Kelvasa.mdb" "DELETE FROM tbFndStKoord WHERE FndStID = 5"
        fi
        printf '[LastPos]\r\nX=900\r\nY=2000\r\nZoom=1\r\n' >> "$work/data/Settings.ini"
        : > "$work/wms.log"
        { printf '%s\n' "$login"; [ "$messages" = 1 ] && echo "msgbox: OK"; true; } > "$work/zr-map-$name.script"
        run "zr-map-$name" "$settle" "$zr_map_choose" "sleep 2" "shot:zr-map-$name"
        count="$(grep -c '"text":"Kann Bild nicht speichern"' "$work/zr-map-$name.jsonl" || true)"
        [ "$count" = "$messages" ] || fail "map: $name: $count messages \"Kann Bild nicht speichern\""
        request="$(grep -ao 'GET /cgi-bin/mapserv?[^ ]*' "$work/wms.log" | head -1 | cut -c5-)"
        [ -n "$request" ] || fail "map: $name: no request in the server's log"
        echo "map: $name: request $request"
        if [ "$name" = wms ]; then
            curl -s -o "$work/curl.png" "http://127.0.0.1:$port$request"
            cmp "$work/curl.png" "$work/data/SGK_TMP.png" || fail "map: SGK_TMP.png is not the service's answer"
            inside="$(convert "$work/zr-map-wms.png" -format "%[pixel:p{$((zr_map_x + 200)),$((zr_map_y + 220))}]" info:)"
            outside="$(convert "$work/zr-map-wms.png" -format "%[pixel:p{$((zr_map_x + 400)),$((zr_map_y + 220))}]" info:)"
            echo "map: wms: inside the square $inside, beside it $outside"
            [ "$inside" = "srgb(0,160,0)" ] || fail "map: wms: the square is $inside"
        else
            pixel="$(convert "$work/zr-map-$name.png" -format "%[pixel:p{$((zr_map_x + 10)),$((zr_map_y + 10))}]" info:)"
            echo "map: error: map pixel 10, 10 is $pixel"
            [ "$pixel" = "srgb(250,250,245)" ] || fail "map: error: the map's pixel 10, 10 is $pixel"
        fi
    done
    kill "$server" 2>/dev/null || true
    echo "map: passed (screenshots zr-map-default, zr-map-wms, zr-map-error in $work)"
fi

zr_filter="mousemove 926 817 click 1"

if wants filter; then
    seed 5
    sqlite3 "$work/data/Kelvasa.mdb" "INSERT INTO tbFndStObj (FndStID, ObjID, mGUID) VALUES
        (3, 901, 'o1'), (5, 901, 'o2'), (5, 901, 'o3'), (7, 901, 'o4'), (8, 902, 'o5')"
    printf '%s\ndialog: frmFndStFilterZr CBGemarkung=Altstadt; CBObject=Wallanlage; click btnFilterOn\n' \
        "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-filter.script"
    run zr-filter "$settle" "$zr_filter" "sleep 1" shot:zr-filter
    points="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT group_concat(FndStID, ',') FROM (SELECT FndStID FROM tbFndStKoorTMP ORDER BY FndStID)")"
    [ "$points" = "3,5,7" ] || fail "filter: tbFndStKoorTMP holds $points"
    grep -q '"dialog":"frmFndStFilterZr"\|frmFndStFilterZr' "$work/zr-filter.jsonl" || fail "filter: no filter dialog"
    echo "filter: passed (tbFndStKoorTMP holds $points; $work/zr-filter.png)"
fi

zr_tree_first="mousemove 430 95 click 1"
zr_drucken="mousemove 1193 769 click 1"

if wants tree; then
    seed 17
    sqlite3 "$work/data/Kelvasa.mdb" "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (1, '1', 2, 1)"
    printf '%s\nmsgbox: Ja\n' "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-tree.script"
    run zr-tree "$settle" "$zr_tree_first" "sleep 1" shot:zr-tree "$zr_drucken" "sleep 1" shot:zr-tree-text
    grep -q '"title":"Textausgabe oder Druck"' "$work/zr-tree.jsonl" || fail "tree: no output question"
    echo "tree: passed ($work/zr-tree.png, $work/zr-tree-text.png)"
fi

# The "Text" layer box in the row above the map and the opacity slider's
# handle among the map's tools, where the laid-out register has them.
zr_text_box="mousemove 1030 106 click 1"
zr_opacity="mousemove 944 781 click 1"

if wants layers; then
    for tool in mapserv convert; do
        command -v "$tool" >/dev/null || fail "layers: $tool is missing (tools/deps.sh installs it)"
    done
    . "$top/tools/local-wms.sh"
    local_wms_start "$work/wms"
    seed 5
    db="$work/data/Kelvasa.mdb"
    # Ten more find spots; every centre point in the upper band of the view,
    # away from the areas.
    sqlite3 "$db" "
        WITH RECURSIVE n(i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
        INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, SignatID, GemarkNr, eins, mGUID)
            SELECT i, printf('FS %02d', i), 0, 1, 901, 7, '', 'zr' || i FROM n;
        INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, mGUID)
            VALUES (20, 1069749512, 0, 0, 'k20');
        WITH RECURSIVE n(i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
        INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, mGUID)
            SELECT i, 1069749512, 0, 0, 'k' || i FROM n;
        UPDATE tbFndStKoord SET FndStKoordX = 920 + (FndStID % 10) * 46,
                                FndStKoordY = 1975 - (FndStID / 10) * 30;
        -- The switch to the map centres it on FS 05: in the middle of the
        -- 835 x 612 picture its upper-left corner stays at 900, 2000.
        UPDATE tbFndStKoord SET FndStKoordX = 1317.5, FndStKoordY = 1694 WHERE FndStID = 5;
        INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor) VALUES
            (1, 6, 0, 'Fläche FS 06', 0, 1, 0), (2, 0, 0, 'Quadrat', 0, 2, 0),
            (3, 0, 0, 'Schnitt', 0, 3, 0), (4, 0, 0, 'Planum', 0, 4, 0),
            (5, 0, 0, 'Innenkontur', 5, 2, 0);
        INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES
            (1, 1, 920, 1760, 0), (1, 2, 980, 1760, 0), (1, 3, 980, 1800, 0), (1, 4, 920, 1800, 0),
            (2, 1, 1000, 1700, 0), (2, 2, 1200, 1700, 0), (2, 3, 1200, 1850, 0), (2, 4, 1000, 1850, 0),
            (3, 1, 1250, 1600, 0), (3, 2, 1350, 1600, 0), (3, 3, 1350, 1700, 0),
            (4, 1, 920, 1580, 0), (4, 2, 990, 1580, 0), (4, 3, 990, 1640, 0), (4, 4, 920, 1640, 0),
            (5, 1, 1050, 1750, 0), (5, 2, 1100, 1750, 0), (5, 3, 1100, 1800, 0);"
    printf 'Testkarte\thttp://127.0.0.1:%s/cgi-bin/mapserv?\tflaeche\t\t25832\timage/png\tpng\tFalsch\t0\t0\t100\t100' \
        "$port" > "$work/data/MapLayer"
    printf '[LastPos]\r\nX=900\r\nY=2000\r\nZoom=1\r\n' >> "$work/data/Settings.ini"
    printf '%s\n' "$login" > "$work/zr-layers.script"
    run zr-layers "$settle" "$zr_map_choose" "sleep 2" "$zr_text_box" "sleep 1" shot:zr-layers \
        "$zr_opacity" "key End" "sleep 1" shot:zr-layers-255 "key Home" "sleep 1" shot:zr-layers-0
    at() { convert "$work/$1.png" -format "%[pixel:p{$((zr_map_x + $2)),$((zr_map_y + $3))}]" info:; }
    echo "layers: kind-1 area at 128 $(at zr-layers 50 220), at 255 $(at zr-layers-255 50 220), at 0 $(at zr-layers-0 50 220)"
    [ "$(at zr-layers-255 50 220)" = "srgb(117,172,99)" ] || fail "layers: the kind-1 area at 255 is $(at zr-layers-255 50 220)"
    [ "$(at zr-layers-0 50 220)" = "srgb(255,255,255)" ] || fail "layers: the kind-1 area at 0 is $(at zr-layers-0 50 220)"
    # The square: pixels 100 .. 300 x 150 .. 300 of the service's picture.
    green="$(convert "$work/zr-layers-255.png" -crop "204x154+$((zr_map_x + 98))+$((zr_map_y + 148))" +repage \
        -fill black +opaque 'srgb(0,160,0)' -fill white -opaque 'srgb(0,160,0)' -format '%[fx:mean*w*h]' info:)"
    echo "layers: green pixels left in and around the square: $green"
    [ "${green%.*}" = 0 ] || fail "layers: $green green pixels show beside the drawn square"
    for edge in "97 225" "303 225" "200 147" "200 303"; do
        set -- $edge
        [ "$(at zr-layers-255 "$1" "$2")" = "srgb(255,255,255)" ] || fail "layers: pixel $1, $2 beside the square is $(at zr-layers-255 "$1" "$2")"
    done
    [ "$(at zr-layers-255 101 151)" = "srgb(197,58,43)" ] || fail "layers: the square's corner is $(at zr-layers-255 101 151)"
    kill "$server" 2>/dev/null || true
    echo "layers: passed (screenshots zr-layers, zr-layers-255, zr-layers-0 in $work)"
fi

if wants pointer; then
    command -v xclip >/dev/null || fail "pointer: xclip is missing (tools/deps.sh installs it)"
    seed 2
    db="$work/data/Kelvasa.mdb"
    # The register's monument in the middle of the laid-out map's 835 x 612
    # pixels (the switch centres the map on it, the corner stays at the last
    # position), FS 05 above left of it and its area below right.
    sqlite3 "$db" "
        UPDATE tbFndStKoord SET FndStKoordX = 3565032.12349 + 417.5, FndStKoordY = 5934867.5 - 306 WHERE FndStID = 2;
        UPDATE tbFndStKoord SET FndStKoordX = 3565032.12349 + 150, FndStKoordY = 5934867.5 - 120 WHERE FndStID = 5;
        INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor)
            VALUES (1, 5, 5, 'Fläche FS 05', 0, 1, 0);
        INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES
            (1, 1, 3565332.12349, 5934547.5, 0), (1, 2, 3565412.12349, 5934547.5, 0),
            (1, 3, 3565412.12349, 5934487.5, 0), (1, 4, 3565332.12349, 5934487.5, 0);"
    printf '[LastPos]\r\nX=3565032,12349\r\nY=5934867,5\r\nZoom=1\r\n' >> "$work/data/Settings.ini"
    printf '%s\nmenu: <cancel>\nmenu: mnuPopUpBDZO\n' "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-pointer.script"
    clip="$work/zr-clipboard.txt"
    rm -f "$clip"
    run zr-pointer "$settle" "$zr_map_choose" "sleep 2" \
        "mousemove $((zr_map_x + 400)) $((zr_map_y + 300)) sleep 0.3 mousemove $((zr_map_x + 401)) $((zr_map_y + 300)) click 3" \
        "version >/dev/null; xclip -o -selection clipboard > '$clip'" \
        "mousemove $((zr_map_x + 152)) $((zr_map_y + 114)) sleep 0.3 mousemove $((zr_map_x + 153)) $((zr_map_y + 115))" \
        shot:zr-hover-symbol "click 3" "sleep 1" \
        "mousemove $((zr_map_x + 340)) $((zr_map_y + 350)) sleep 0.3 mousemove $((zr_map_x + 341)) $((zr_map_y + 351))" \
        shot:zr-hover-area
    [ -f "$clip" ] || fail "pointer: nothing read from the clipboard"
    echo "pointer: clipboard $(cat "$clip")"
    [ "$(cat "$clip")" = "3565432.123,5934567.5" ] || fail "pointer: the clipboard holds $(cat "$clip")"
    # The transcript names the menu and its entries ("in Karte anzeigen" is
    # mnuPopUpGeheZuKoord_0's caption).
    grep -q '"buttons":\["mnuPopUpGeheZuKoord_0"\],"kind":"menu","text":"","title":"mnuPopUpKartierung"' \
        "$work/zr-pointer.jsonl" || fail "pointer: no menu \"in Karte anzeigen\" in the transcript"
    assigned="$(sqlite3 "$db" "SELECT BDZuordnung FROM tbFundstellen WHERE FndStID = 5")"
    [ "$assigned" = 2 ] || fail "pointer: FS 05's BDZuordnung is $assigned"
    green="$(convert "$work/zr-hover-symbol.png" -crop "40x40+$((zr_map_x + 140))+$((zr_map_y + 90))" +repage \
        -fill black +opaque 'srgb(20,230,20)' -fill white -opaque 'srgb(20,230,20)' -format '%[fx:mean*w*h]' info:)"
    cyan="$(convert "$work/zr-hover-area.png" -crop "90x70+$((zr_map_x + 295))+$((zr_map_y + 315))" +repage \
        -fill black +opaque 'srgb(0,255,255)' -fill white -opaque 'srgb(0,255,255)' -format '%[fx:mean*w*h]' info:)"
    echo "pointer: hovered symbol $green green pixels, hovered area $cyan cyan pixels"
    [ "${green%.*}" -gt 0 ] || fail "pointer: the hovered symbol is not green"
    [ "${cyan%.*}" -gt 0 ] || fail "pointer: the hovered area has no cyan outline"
    echo "pointer: passed (BDZuordnung 2 on FS 05; zr-hover-symbol.png, zr-hover-area.png in $work)"
fi

if wants tree; then
    command -v pdftotext >/dev/null || fail "tree: pdftotext is missing (tools/deps.sh installs it)"
    seed 17
    sqlite3 "$work/data/Kelvasa.mdb" "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (1, '1', 2, 1)"
    rm -rf "$work/pdf"; mkdir -p "$work/pdf"
    printf '%s\nmsgbox: Nein\ndialog: frmPrint wait 3000; cbPrinter=PDF; click btnPrint\n' \
        "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-tree-pdf.script"
    SEDIMO_PRINT_TO_PDF="$work/pdf" run zr-tree-pdf "$settle" "$zr_tree_first" "sleep 1" "$zr_drucken" "sleep 4"
    file="$(ls "$work"/pdf/*.pdf 2>/dev/null | head -1)"
    [ -n "$file" ] || fail "tree: no PDF was printed"
    pdftotext -layout "$file" - | sed '/^\s*$/d' > "$work/zr-tree-pdf.txt"
    cat "$work/zr-tree-pdf.txt"
    [ "$(head -1 "$work/zr-tree-pdf.txt" | xargs)" = "FS 17" ] || fail "tree: the heading is not FS 17"
    [ "$(wc -l < "$work/zr-tree-pdf.txt")" = 4 ] || fail "tree: not one line per loaded node"
    ! grep -q '(' "$work/zr-tree-pdf.txt" || fail "tree: a placeholder was printed"
    parent="$(grep -m1 'Maßnahme Acker' "$work/zr-tree-pdf.txt" | sed -E 's/^( *).*/\1/' | wc -c)"
    child="$(sed -n 3p "$work/zr-tree-pdf.txt" | sed -E 's/^( *).*/\1/' | wc -c)"
    [ "$child" -gt "$parent" ] || fail "tree: the trench is not indented under its excavation"
    echo "tree: PDF passed ($file)"
fi

# The map's save button among its tools, the register's "Druck" and
# "Organisation".
zr_save="mousemove 1211 760 click 1"
zr_print="mousemove 828 817 click 1"
zr_register_choose="mousemove 470 68 click 1"

# wms_seed: the register on FS 05 with mapserv's test map as the background.
wms_seed() {
    seed 5
    printf 'Testkarte\thttp://127.0.0.1:%s/cgi-bin/mapserv?\tflaeche\t\t25832\timage/png\tpng\tFalsch\t0\t0\t100\t100' \
        "$port" > "$work/data/MapLayer"
    printf '[LastPos]\r\nX=900\r\nY=2000\r\nZoom=1\r\n' >> "$work/data/Settings.ini"
}

if wants export || wants print; then
    for tool in mapserv identify ogrinfo pdftoppm convert compare; do
        command -v "$tool" >/dev/null || fail "export/print: $tool is missing (tools/deps.sh installs it)"
    done
    . "$top/tools/local-wms.sh"
    local_wms_start "$work/wms"
fi

if wants export; then
    wms_seed
    sqlite3 "$work/data/Kelvasa.mdb" "UPDATE tbSignaturen SET Denkmaltyp = 'Gräberfeld' WHERE SigID = 902;
        UPDATE tbFundstellen SET FndStNr = 'Fö 02' WHERE FndStID = 2"
    out="$work/out"; rm -rf "$out"; mkdir -p "$out"
    printf 'behalten' > "$out/bare"
    { printf '%s\n' "$(printf '%s\n' "$login" | sed '$d')"
      for name in karte.PNG karte.tif karte.jpg pkt.shp bare; do echo "file: $out/$name"; done
    } > "$work/zr-export.script"
    run zr-export "$settle" "$zr_map_choose" "sleep 2" shot:zr-export \
        "$zr_save" "$zr_save" "$zr_save" "$zr_save" "$zr_save" "sleep 1"
    png="$(identify -format '%m %w %h %z %r' "$out/karte.PNG")"
    echo "export: karte.PNG: $png"
    [[ "$png" == "PNG 835 612 8 PseudoClass"* ]] || fail "export: karte.PNG is $png"
    compression="$(identify -verbose "$out/karte.tif" | sed -nE 's/^ *Compression: (.*)$/\1/p')"
    [ "$compression" = None ] || fail "export: karte.tif has the compression $compression"
    identify "$out/karte.jpg" || fail "export: karte.jpg cannot be read"
    ogrinfo -ro -al "$out/pkt.shp" > "$work/zr-export-ogr.txt" || fail "export: ogrinfo cannot read pkt.shp"
    head -30 "$work/zr-export-ogr.txt"
    grep -q 'Geometry: Point' "$work/zr-export-ogr.txt" || fail "export: not a point layer"
    grep -q 'Feature Count: 18' "$work/zr-export-ogr.txt" || fail "export: not the 18 find spots of the map"
    for field in 'Name: String' 'Beschreibu: String' 'Dtyp: String' 'DtypInt: Integer' 'XKoord: Real' 'YKoord: Real'; do
        grep -q "$field" "$work/zr-export-ogr.txt" || fail "export: no field $field"
    done
    grep -q 'Dtyp (String) = Gräberfeld' "$work/zr-export-ogr.txt" || fail "export: Gräberfeld not read in Dtyp"
    grep -q 'Name (String) = Foe 02' "$work/zr-export-ogr.txt" || fail "export: Fö 02 not transliterated in Name"
    [ ! -e "$out/pkt.prj" ] || fail "export: a projection file was written"
    [ "$(cat "$out/bare")" = behalten ] || fail "export: the bare name's file changed"
    [ "$(ls -A "$out" | sort | xargs)" = "bare karte.PNG karte.jpg karte.tif pkt.dbf pkt.shp pkt.shx" ] \
        || fail "export: the folder holds $(ls -A "$out" | xargs)"
    echo "export: passed (pictures, point shapefile and the bare name in $out)"
fi

if wants print; then
    wms_seed
    # The switch to the map centres it on FS 05: there its upper-left corner
    # stays at 900, 2000, over the service's green square.
    sqlite3 "$work/data/Kelvasa.mdb" \
        "UPDATE tbFndStKoord SET FndStKoordX = 1317.5, FndStKoordY = 1694 WHERE FndStID = 5"
    rm -rf "$work/pdf"; mkdir -p "$work/pdf"
    printf '%s\ndialog: frmPrint wait 3000; cbPrinter=PDF; click btnPrint\n' \
        "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-print.script"
    SEDIMO_PRINT_TO_PDF="$work/pdf" run zr-print "$settle" "$zr_map_choose" "sleep 2" shot:zr-print-before \
        "$zr_register_choose" "sleep 1" "$zr_print" "sleep 6" shot:zr-print-after
    file="$(ls "$work"/pdf/*.pdf 2>/dev/null | head -1)"
    [ -n "$file" ] || fail "print: no PDF was printed"
    pdftoppm -r 50 -png "$file" "$work/zr-print-page"
    page2="$(ls "$work"/zr-print-page*-2.png | head -1)"
    green="$(convert "$page2" -fill black -fuzz 10% +opaque 'rgb(0,160,0)' -format '%[fx:mean*w*h]' info:)"
    echo "print: page 2 ($page2) has $green pixels of the map's green square"
    python3 -c "import sys; sys.exit(0 if float('$green') > 100 else 1)" || fail "print: no map on page 2"
    crop="835x612+$zr_map_x+$zr_map_y"
    convert "$work/zr-print-before.png" -crop "$crop" "$work/zr-print-before-map.png"
    convert "$work/zr-print-after.png" -crop "$crop" "$work/zr-print-after-map.png"
    diff="$(compare -metric AE "$work/zr-print-before-map.png" "$work/zr-print-after-map.png" null: 2>&1 || true)"
    echo "print: the map before and after differs in $diff pixels"
    [ "$diff" = 0 ] || fail "print: the screen map is not the one before"
    pos="$(ini LastPos X) $(ini LastPos Y) $(ini LastPos Zoom)"
    [ "$pos" = "900 2000 1" ] || fail "print: [LastPos] is $pos"
    echo "print: passed ($file, zr-print-before.png, zr-print-after.png)"
fi

# The enlarge image beside the map's layer chooser (it keeps its place).
zr_enlarge="mousemove 768 97 click 1"

if wants views; then
    for size in 1280x800 1280x900 1600x1000; do
        seed 5
        printf '%s\n' "$login" > "$work/zr-views-$size.script"
        X_SESSION_SCREEN="${size}x24" run "zr-views-$size" \
            "search --onlyvisible --name ^Sedimo windowmove %1 0 0 windowsize %1 ${size%x*} ${size#*x}" \
            "sleep 2" "$settle" shot:"zr-organisation-$size" "$zr_map_choose" "sleep 2" \
            shot:"zr-karte-$size" "$zr_enlarge" "sleep 2" shot:"zr-normal-$size" \
            "$zr_enlarge" "sleep 2" shot:"zr-enlarged-$size"
        for shot in organisation karte normal enlarged; do
            [ -s "$work/zr-$shot-$size.png" ] || fail "views: no screenshot zr-$shot-$size.png"
        done
        echo "views: $size: zr-organisation-$size.png, zr-karte-$size.png, zr-normal-$size.png," \
            "zr-enlarged-$size.png"
    done
    echo "views: passed (the screenshots in $work)"
fi

# The coordinate list scrolled to its end, and its last row "neu...".
zr_koord_end="mousemove 50 262 click 5 click 5"
zr_koord_new="mousemove 50 262 click --repeat 2 --delay 80 1"

if wants centre; then
    seed 20
    sqlite3 "$work/data/Kelvasa.mdb" "INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX,
        FndStKoordY, FndStKoordCount, mGUID) VALUES (20, 595459203, 3500000, 5700000, 1, 'u1'),
        (20, 595459203, 3500100, 5700000, 2, 'u2'), (20, 595459203, 3500100, 5700080, 3, 'u3'),
        (20, 595459203, 3500000, 5700080, 4, 'u4')"
    # The city variant offers no outline kind in the dialog (the start takes
    # it out of the lookups; the map's capture stores outline points): a
    # further point of another kind is saved, and the outline's mean is the
    # centre.
    printf '%s\ndialog: frmFndStKoord DCFndStKoord=Kontur-S-Punkt; txtXKoordinate=3500060; txtYKoordinate=5700030; click btnAktualisieren\n' \
        "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-centre.script"
    run zr-centre "$settle" "$zr_koord_end" "$zr_koord_new" "sleep 2" "$zr_koord_end" shot:zr-centre
    centre="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT FndStKoordX || '|' || FndStKoordY FROM tbFndStKoord
        WHERE FndStID = 20 AND FndStKoordArt = 1069749512")"
    echo "centre: sqlite3 reads the centre point $centre"
    [ "$centre" = "3500050.0|5700040.0" ] || fail "centre: the centre point is '$centre'"
    echo "centre: passed ($work/zr-centre.png: the list with the Mittelpunkt row, neu... last)"
fi

# The street and house-number choosers in the map's tools on the bottom row.
zr_street="mousemove 840 759 click 1"
zr_house_list="mousemove 990 759 click 1"

if wants streets; then
    seed 5
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbStrasse (ID, STR_NAME, STR_SCHL, STR_LINKS, STR_RECHTS, STR_UNTEN, STR_OBEN)
            VALUES (1, 'Am Markt', 'S1', 1000, 1400, 1700, 1900), (2, 'Bergweg', 'S2', 0, 50, 0, 50);
        INSERT INTO tbHausNr (ID, H_STRSCHL, H_HSNR, H_ZUS, H_ZUS_BIS, H_RW, H_HW)
            VALUES (11, 'S1', '1', '', '', 1100, 1800), (12, 'S1', '2', 'a', '', 1300, 1850)"
    . "$top/tools/local-wms.sh"
    local_wms_start "$work/wms-streets"
    printf 'Testkarte\thttp://127.0.0.1:%s/cgi-bin/mapserv?\tflaeche\t\t25832\timage/png\tpng\tFalsch\t0\t0\t100\t100' \
        "$port" > "$work/data/MapLayer"
    printf '%s\n' "$(printf '%s\n' "$login" | sed '$d')" > "$work/zr-streets.script"
    run zr-streets "$settle" "$zr_map_choose" "sleep 2" "$zr_street" "type 'Am'" "key Return" \
        "sleep 2" "$zr_house_list" "sleep 1" shot:zr-streets
    kill "$server" 2>/dev/null || true
    bbox="$(grep -ao 'GET /cgi-bin/mapserv?[^ ]*' "$work/wms-streets.log" | tail -1 | sed 's/.*&BBOX=\([^&]*\)&.*/\1/')"
    echo "streets: the last request's box is $bbox"
    IFS=, read -r x1 y1 x2 y2 <<< "$bbox"
    awk -v a="$x1" -v b="$y1" -v c="$x2" -v d="$y2" \
        'BEGIN { exit !(a <= 1000 && b <= 1700 && c >= 1400 && d >= 1900) }' \
        || fail "streets: the box $bbox does not cover the street's 1000..1400 x 1700..1900"
    echo "streets: passed (the box covers the street; $work/zr-streets.png shows its numbers 1 and 2a)"
fi
