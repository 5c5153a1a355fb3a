#!/usr/bin/env bash
# Development aid: screenshots of record windows of the real program on a
# screen of 1280 x 800 pixels under a virtual X server, to look at their
# captions and controls as a person would. Sedimo starts on a fresh copy of
# the template database holding one excavation with a find group, signs in
# the administrator (the dialog script answers) and the main window is made
# as large as the screen. Shots, in the given folder:
#   finds-ticket.png, finds-evaluation.png, finds-restoration.png and
#   finds-archive.png   the finds window (tool bar button "Fund") in its four
#                       modes; the archive in the customer variant
#                       (/UIMode=0), which shows the store-location switches;
#   finds-archive-tree.png
#                       there the store-location tree opened down to a level-4
#                       location, which is chosen;
#   staff.png           the staff window (tool bar button "Mitarbeiter");
#   login.png           the sign-in dialog, shown modal over the screen;
#   findspot-coordinate.png
#                       the coordinate dialog of a find spot over the find-spot
#                       register (/UIMode=3), opened by a double click on the
#                       find spot's stored centre point;
#   masterdata.png      the master-data window ("Datenverwaltung > Stammdaten >
#                       Übersicht"), opened, closed and opened again, with
#                       "Datierung" chosen and its first two entries expanded;
#                       its log Stammzuordnung.sql then holds the two opening
#                       lines;
#   masterdata-compare.png
#                       that window widened by Ctrl+Alt and a right click on
#                       its id label, "Öffnen" answered with the folder of a
#                       changed KelvasaStamm.mdb, "Form" chosen and both trees
#                       unfolded: both halves, the legend and the command
#                       column;
#   exchange-data-export.png, exchange-burial-export.png,
#   exchange-data-import.png, exchange-burial-import.png
#                       the exchange window " Import / Export" in the modes of
#                       the menu "Datenverwaltung" (the find-spot modes have no
#                       menu entry in this version).
#   warenart-waretype.png, warenart-sequence.png, warenart-property.png
#                       the ware-type dialog over the finds window in its three
#                       modes: a new ware type ("..." beside the single find's
#                       main material, "Warenart neu anlegen..."), a new
#                       restoration step sequence (a right click on the
#                       sequence combo of "Restaurierung", "Bearbeitungsfolge
#                       neu anlegen...") and a property's picture and
#                       description (a double click in the property list);
#   warenart-overview.png
#                       the dialog on the single find's stored ware type
#                       ("Warenart ändern..."), whose properties stand under
#                       two parents: two bold dark-blue header rows in its
#                       overview, an empty row between them;
# Fails when the program showed a dialog the script did not answer.
#   tools/window-shots.sh [folder, default ./shots]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 openbox; do
    command -v "$tool" >/dev/null || { echo "window-shots: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
out="$(realpath -m "${1:-shots}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A window manager (tools/x-session.sh), so that dialogs have their frames and captions as a
# user sees them. The main window keeps no frame: the steps below click at its coordinates
# from the screen's corner. The screen is read with ImageMagick's import: xwd composes a
# screen of windows with colormaps of their own (Qt gives every window one) from the
# windows' regions, and shows a dialog that lies wholly over the main window as a black box.

# shoot <name> <script> <program arguments> -- <xdotool steps...>: one start
# on a fresh database (with the statements of $shotRows added, when set); a
# screenshot after every step whose name is given as "shot:<file>".
shoot() {
    local name="$1" script="$2" args="$3" rows="${shotRows:-}"; shift 4
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, FndSonstiges)
            VALUES (1, '1', 1, 1, ' ', 0, 'Keramik aus der Verfüllung');
        $rows"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    X_SESSION_SCREEN=1280x800x24 "$top/tools/x-session.sh" bash -c '
        out="$1"; args="$2"; shift 2
        # shellcheck disable=SC2086
        "'"$build"'/bin/sedimo" $args & pid=$!
        sleep 8
        # The window opened is the active one: the main window, or the sign-in dialog
        # while it is kept shown.
        x_active "^(Sedimo|Anmeldung)"
        # The main window is given the screen (not there yet while the
        # sign-in dialog is kept shown).
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        [ -z "$win" ] || xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$out/${step#shot:}.png" ;;
                *) eval "xdotool $step"; sleep 2 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$args" "$@"
    for shot in "$work"/*.png; do
        [ -e "$shot" ] && mv "$shot" "$out/"
    done
    if grep -q '"unscripted": *true' "$work/$name.jsonl" 2>/dev/null; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        echo "window-shots: $name: the program showed a dialog the script did not answer" >&2
        exit 1
    fi
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
# The start adds the archive row of the find group and says so.
archiveRow="msgbox: OK"

# The tool bar button "Fund", and the mode tabs of the finds window under its
# header.
finds="mousemove 460 33 click 1"
shoot finds "$signIn
$archiveRow" "" -- \
    "$finds" "shot:finds-ticket" \
    "mousemove 190 183 click 1" "shot:finds-evaluation" \
    "mousemove 320 183 click 1" "shot:finds-restoration" \
    "mousemove 450 183 click 1" "shot:finds-archive-standard"
shoot archive "$signIn
$archiveRow" "/UIMode=0" -- \
    "$finds" "mousemove 450 183 click 1" "shot:finds-archive"
# The customer variant's store-location tree: the path to a level-4 location
# opened by its expand signs and the location chosen, coloured by level.
shotRows="INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr,
            Sortierung) VALUES (10, 'Magazin Nord', 1, 0, 3), (11, 'Halle 2', 2, 10, 1),
            (12, 'Regal 14', 3, 11, 1), (13, 'Fach 3', 4, 12, 1), (14, 'Regal 15', 3, 11, 2);" \
shoot archivetree "$signIn
$archiveRow" "/UIMode=0" -- \
    "$finds" "mousemove 450 183 click 1" "mousemove 1020 282 click 1" \
    "mousemove 1040 300 click 1" "mousemove 1060 318 click 1" "mousemove 1120 336 click 1" \
    "shot:finds-archive-tree"
shoot staff "$signIn
$archiveRow" "" -- \
    "mousemove 134 33 click 1" "shot:staff"
# The sign-in dialog, a modal dialog, as a user sees it: its script line
# keeps it shown while the shot is taken.
shoot login "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; wait 14000; click cmdOK
$archiveRow" "" -- \
    "shot:login"
# The coordinate dialog of a find spot, a modal dialog over the find-spot
# register, which the find-spot variant opens at the start: the first click
# enlarges the coordinate list, the double click opens its centre point; the
# script line keeps the dialog shown for the shot and closes it.
shotRows="INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, eins, ObjZu1, ObjZu2,
            ObjZu3, ObjZu4, mGUID) VALUES (1, '4711', '', '', '', 0, 0, 0, 0, 'g1');
        INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordCount,
            FndStKoordX, FndStKoordY, FndStKoordZ)
            VALUES (1, 1, 1069749512, 1, 3512345.5, 5801234.25, 120.5);" \
shoot findspot "$signIn
$archiveRow
dialog: frmFndStKoord wait 8000; click btnCancel" "/UIMode=3" -- \
    "mousemove 356 414 click 1" "mousemove 370 430 click --repeat 2 --delay 80 1" \
    "shot:findspot-coordinate" "sleep 6"
# The master-data window on datings that features, the excavation and the
# find group use: opened through the menu, closed by its close box, opened
# again; then "Datierung" is typed into the picker, and in the tree the root
# and the first two entries are expanded by keys.
openMasterData=("mousemove 330 10 click 1" "mousemove 355 186 click 1" "mousemove 655 474 click 1")
shotRows="ATTACH DATABASE '$work/data/KelvasaStamm.mdb' AS stamm;
        INSERT INTO stamm.tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung,
            AuswahlKategorie) VALUES (9001, 1, NULL, 1, 'Bronzezeit'),
            (9002, 1, 9001, 1, 'Frühe Bronzezeit'), (9003, 1, 9001, 2, 'Späte Bronzezeit'),
            (9004, 1, NULL, 2, 'Eisenzeit'), (9005, 1, 9004, 1, 'Hallstattzeit'),
            (9006, 1, NULL, 3, 'Römische Kaiserzeit'), (9007, 1, NULL, 4, 'Mittelalter'),
            (9008, 801, 9007, 1, '1200');
        INSERT INTO tbBefund (BfnAsgNr, BfnNr, BfnDatierung) VALUES (1, '1', 9001),
            (1, '2', 9001), (1, '3', 9002);
        UPDATE tbAusgrab SET AsgDatierung = 9004 WHERE AsgID = 1;
        UPDATE tbFundGrp SET FndDatierungVon = 9005 WHERE FndGrpID = 1;" \
shoot masterdata "$signIn
$archiveRow" "" -- \
    "${openMasterData[@]}" "key alt+F4" "${openMasterData[@]}" \
    "type Datierung" "key Tab" "key Right" "key Down" "key Right" "key Down Down Down" \
    "key Right" "shot:masterdata"
# Each opening wrote its line to the log, in the program's text form.
/usr/bin/python3 - "$work/data/Stammzuordnung.sql" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("cp1252")
lines = text.split("\r\n")
ok = len(lines) == 2 and all(re.fullmatch(r"'\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d", l) for l in lines)
sys.exit(0 if ok else "window-shots: Stammzuordnung.sql holds " + repr(text))
PY
# The master-data window widened to its comparison half: a second master-data
# file whose forms differ from the current ones lies in a folder of its own;
# the window is widened by Ctrl+Alt and a right click on its id label,
# the window is moved to show it whole, "Öffnen" is answered with that
# folder, "Form" is picked from the picker's list and
# both trees are unfolded by a right click each.
mkdir -p "$work/andere"
cp "$build/share/sedimo/KelvasaStamm.mdb" "$work/andere/"
sqlite3 "$work/andere/KelvasaStamm.mdb" "
    INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, AuswahlKategorie)
        VALUES (9101, 300, NULL, 1, 'Schale'), (9102, 300, NULL, 2, 'Topf (bauchig)'),
        (9103, 300, 9101, 1, 'Knickwandschale'), (9105, 300, NULL, 3, 'Krug'),
        (9106, 300, NULL, 4, 'Becher'), (9107, 300, 9102, 1, 'Kugeltopf'),
        (9120, 300, NULL, 5, 'Deckel');"
inWindow="search --onlyvisible --name ^Stammdaten\$ windowactivate --sync %1 mousemove --window %1"
shotRows="ATTACH DATABASE '$work/data/KelvasaStamm.mdb' AS stamm;
        INSERT INTO stamm.tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung,
            AuswahlKategorie) VALUES (9101, 300, NULL, 1, 'Schale'),
            (9102, 300, NULL, 2, 'Topf'), (9103, 300, 9101, 1, 'Knickwandschale'),
            (9104, 300, 9102, 1, 'Kugeltopf'), (9105, 300, NULL, 3, 'Krug'),
            (9106, 300, 9105, 1, 'Becher');
        INSERT INTO tbEFund (FndForm) VALUES (9101), (9101), (9104);" \
shoot masterdata-compare "$signIn
$archiveRow
folder: $work/andere" "" -- \
    "${openMasterData[@]}" \
    "$inWindow 30 615 keydown ctrl+alt click 3 keyup ctrl+alt" \
    "search --onlyvisible --name ^Stammdaten\$ windowmove %1 150 60" \
    "$inWindow 716 586 click 1" \
    "$inWindow 200 30 click 1" "type Form" "key Return" \
    "$inWindow 60 57 click 3" "$inWindow 480 57 click 3" \
    "shot:masterdata-compare"
# The exchange window from the menu "Datenverwaltung", one start per mode: the
# script line keeps the window shown for the shot and closes it.
for mode in "data-import 30" "data-export 52" "burial-export 118" "burial-import 140"; do
    set -- $mode
    shoot "exchange-$1" "$signIn
$archiveRow
dialog: frmImEx wait 6000; click btnCancel" "" -- \
        "mousemove 344 9 click 1" "mousemove 370 $2 click 1" \
        "shot:exchange-$1" "sleep 6"
done
# The ware-type dialog in its three modes over the finds window: a single
# ceramic find of main material "Irdenware", whose property "Magerung" has two
# values. The script line keeps the dialog shown for the shot and closes it.
shotRows="ATTACH DATABASE '$work/data/KelvasaStamm.mdb' AS stamm;
        INSERT INTO stamm.tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung,
            AuswahlKategorie) VALUES (5001, 23, 1050, 1, 'Irdenware'),
            (5400, 400, NULL, 1, 'Magerung'), (5401, 400, 5400, 1, 'fein'),
            (5402, 400, 5400, 2, 'grob'), (5700, 700, NULL, 1, 'Reinigung');
        INSERT INTO stamm.tbFndDef (DefBezeichnung, Material1) VALUES (5400, 1), (5401, 1),
            (5402, 1);
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndMaterial, FndMaterialHaupt)
            VALUES (1, 1, '1', 1, 100, 5001);"
evaluation="mousemove 190 183 click 1"
for mode in "waretype|menu: mnuPopUpWANew|$evaluation|mousemove 246 357 click 1" \
            "sequence|menu: mnuPopUpRSNew|mousemove 320 183 click 1|mousemove 1120 271 click 3" \
            "property||$evaluation|mousemove 147 419 click 1|key Down|key Return|mousemove 100 506 click --repeat 2 --delay 80 1"; do
    IFS='|' read -r -a steps <<< "$mode"
    # A new record closed unsaved: both questions of the closing say "Nein".
    dropNew=""
    [ -z "${steps[1]}" ] || dropNew="msgbox: Nein
msgbox: Nein"
    shoot "warenart-${steps[0]}" "$signIn
$archiveRow
${steps[1]}
dialog: frmWarenart wait 6000; click btnClose
$dropNew" "" -- \
        "$finds" "${steps[@]:2}" "shot:warenart-${steps[0]}" "sleep 6"
done
shotRows="ATTACH DATABASE '$work/data/KelvasaStamm.mdb' AS stamm;
        INSERT INTO stamm.tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung,
            AuswahlKategorie) VALUES (5001, 23, 1050, 1, 'Irdenware'),
            (5201, 500, 5001, 1, 'Pingsdorfer Art'), (5400, 400, NULL, 1, 'Magerung'),
            (5401, 400, 5400, 1, 'fein'), (5402, 400, 5400, 2, 'grob'),
            (5450, 400, NULL, 2, 'Oberfläche'), (5452, 400, 5450, 2, 'bemalt');
        INSERT INTO stamm.tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung,
            WarenartBeschreibung) VALUES (1, 5201, 5001, 'rotbraun, hart gebrannt');
        INSERT INTO stamm.tbWarenDetails (WarenartID, FndDetailAuswahlHauptID,
            FndDetailAuswahlID) VALUES (1, 5400, 5401), (1, 5400, 5402), (1, 5450, 5452);
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndMaterial, FndMaterialHaupt,
            FndMaterialUnter) VALUES (1, 1, '1', 1, 100, 5001, 5201);"
shoot warenart-overview "$signIn
$archiveRow
menu: mnuPopUpWAEdit
dialog: frmWarenart wait 6000; click btnClose" "" -- \
    "$finds" "$evaluation" "mousemove 246 357 click 1" "shot:warenart-overview" "sleep 6"
echo "window-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
