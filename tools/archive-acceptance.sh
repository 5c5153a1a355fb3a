#!/usr/bin/env bash
# Acceptance runs of the finds window's archive tab in the real program: Sedimo is started
# on a fresh copy of the template database (one excavation, find group 1 with the single
# finds 305 and 306, their archive rows, a store-location tree and the restoration
# workshop's location "Werkstatt 1") under a virtual X server with a window manager
# (tools/x-session.sh, 1280 x 800), the administrator signed in by the dialog script
# (SEDIMO_DIALOG_SCRIPT), the window driven with xdotool; the results are read with sqlite3.
# Parts:
#  ordinary  the ordinary variant: tool bar "Fund", tab "Fundarchiv", "K 17/3" typed into
#            the inventory number, "Werkstatt 1" chosen in the workshop's location,
#            "Speichern": the group's row (FndArt 1) holds both, StORestaurierung the
#            entry's id, and one audit row ("tbArchiv", 1, "1", "geändert") is written.
#  lvx       the customer variant (/UIMode=0, the administrator holds rights 20 and 24):
#            single find 305 pressed in the list, "ändern" ticked, the level-3 location
#            "Regal 15" (40) clicked, "12,5" typed as insurance value, "Speichern":
#            tbStWechsel holds (305, 2, 12, 40, the administrator, "Aktueller Standort
#            geändert", now), ZEB2004 40 and FndVersW 12 are stored; archive-lvx.png shows
#            the light-blue fields and the bold "Fund" cell.
# No dialog may come up that the script does not answer. Screenshots, scripts and
# transcripts are left in the work folder (printed at the end).
#   tools/archive-acceptance.sh [part ...] [--work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
parts=()
work=""
while [ "$#" -gt 0 ]; do
    case "$1" in
        --work) work="$2"; shift 2 ;;
        *) parts+=("$1"); shift ;;
    esac
done
[ "${#parts[@]}" -gt 0 ] || parts=(ordinary lvx)
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${work:-$(mktemp -d)}")"
data="$work/data"
db="$data/Kelvasa.mdb"
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

fresh() {
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$db" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
            VALUES (1, '1', 1, 1, ' ', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3)
            VALUES (305, '1', 1, 100, 1, ' ', 0), (306, '2', 1, 100, 2, ' ', 0);
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr, ZEB2004, FndVersW) VALUES
            (1, 1, 'K 1', 0, 0), (305, 2, 'K 305', 12, 0), (306, 2, 'K 306', 0, 0);
        INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr,
            Sortierung) VALUES (10, 'Magazin Nord', 1, 0, 1), (11, 'Halle 2', 2, 10, 1),
            (12, 'Regal 14', 3, 11, 1), (40, 'Regal 15', 3, 11, 2);"
    sqlite3 "$data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, Sortierung)
        VALUES (6030, 'Standort Restaurierungswerkstatt', 603, NULL, 1),
            (6031, 'Werkstatt 1', 603, 6030, 1);"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
}

# run <name> <program arguments> <xdotool steps...>: "shot:<n>" saves <name>-<n>.png.
run() {
    local name="$1" args="$2"; shift 2
    printf '%s\n' "$login" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" X_SESSION_SCREEN=1280x800x24 \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; args="$2"; shift 2
        # shellcheck disable=SC2086
        "'"$build"'/bin/sedimo" $args & pid=$!
        sleep 8
        x_active "^Sedimo"
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        [ -z "$win" ] || xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$out-${step#shot:}.png" ;;
                *) eval "xdotool $step"; sleep 1.5 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$args" "$@"
    ! grep '"unscripted": *true' "$work/$name.jsonl" >&2 ||
        fail "$name: a dialog the script did not answer (above)"
    ! grep '"kind":"error"' "$work/$name.jsonl" >&2 || fail "$name: an error dialog came up"
}

# On the screen: the tool bar's "Fund" and the tab "Fundarchiv"; in the tab the inventory
# number, the workshop's chooser, "Speichern", the first row of the list, "ändern", the
# node "Regal 15" and the insurance value.
fund="mousemove 460 33 click 1" tab="mousemove 450 183 click 1"
inventory="mousemove 676 318 click 1" workshop="mousemove 1134 310 click 1"
save="mousemove 1202 640 click 1" first_row="mousemove 45 305 click 1"
change="mousemove 1193 227 click 1" regal15="mousemove 1122 300 click 1"
value="mousemove 915 447 click 1"

part_ordinary() {
    fresh
    run ordinary "" "$fund" "$tab" "$inventory" "key ctrl+a" "type --delay 40 'K 17/3'" \
        "$workshop" "key Down" "key Return" shot:edited "$save" shot:saved
    local row
    row="$(sqlite3 "$db" "SELECT KartonNr || '|' || StORestaurierung FROM tbArchiv
                          WHERE FndID = 1 AND FndArt = 1")"
    [ "$row" = "K 17/3|6031" ] || fail "ordinary: the group's row holds '$row'"
    row="$(sqlite3 "$db" "SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || Vorgang
                          FROM tbProtokoll")"
    [ "$row" = "tbArchiv|1|1|geändert" ] || fail "ordinary: the audit rows are '$row'"
    echo "ordinary: the group's row holds K 17/3 and 6031, one audit row"
}

part_lvx() {
    fresh
    local before admin
    before="$(date '+%Y-%m-%d %H:%M:%S')"
    run lvx "/UIMode=0" "$fund" "$tab" "$first_row" "$change" "$regal15" "$value" \
        "key ctrl+a" "type --delay 60 125" "key Left" "type ," shot:edited "$save" shot:saved
    admin="$(sqlite3 "$data/KelvasaStamm.mdb" "SELECT UserID FROM tbUser WHERE UserName = 'Administrator'")"
    local row
    row="$(sqlite3 "$db" "SELECT ST_Wechsel_FndID || '|' || ST_Wechsel_FndArt || '|' ||
                          ST_Wechsel_AltST || '|' || ST_Wechsel_NeuST || '|' ||
                          ST_Wechsel_Bearbeiter || '|' || ST_Wechsel_Grund FROM tbStWechsel
                          WHERE lastChange >= '$before'")"
    [ "$row" = "305|2|12|40|$admin|Aktueller Standort geändert" ] ||
        fail "lvx: the location log holds '$row'"
    row="$(sqlite3 "$db" "SELECT ZEB2004 || '|' || FndVersW FROM tbArchiv
                          WHERE FndID = 305 AND FndArt = 2")"
    [ "$row" = "40|12" ] || fail "lvx: the single find's row holds '$row'"
    cp "$work/lvx-edited.png" "$work/archive-lvx.png"
    echo "lvx: moved 12 -> 40 and logged, insurance value 12"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: passed (${parts[*]}); screenshots and transcripts in $work"
