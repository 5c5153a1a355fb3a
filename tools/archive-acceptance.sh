#!/usr/bin/env bash
# Acceptance runs of the finds window's archive tab in the real program: Sedimo is started
# on a fresh copy of the template database (find group 1 of "Nordfeld" with the single
# finds 305 and 306, their archive rows, a store-location tree and the restoration
# workshop's location "Werkstatt 1") under a virtual X server with a window manager
# (tools/museum-session.sh), the administrator signed in by the dialog script
# (SEDIMO_DIALOG_SCRIPT), the window driven with xdotool; the results are read with sqlite3.
# Parts:
#  ordinary  the ordinary variant (/UIMode=6): tool bar "Fund", tab "Fundarchiv", "K 17/3"
#            typed into the inventory number, "Werkstatt 1" chosen in the workshop's
#            location, "Speichern": the group's row (FndArt 1) holds both, StORestaurierung
#            the entry's id, and one audit row ("tbArchiv", 1, "1", "geändert") is written.
#  lvx       the customer variant (/UIMode=0, the administrator holds rights 20 and 24):
#            single find 305 pressed in the list, "ändern" ticked, the level-3 location
#            "Regal 15" (40) clicked, "12,5" typed as insurance value, "Speichern":
#            tbStWechsel holds (305, 2, 12, 40, the administrator, "Aktueller Standort
#            geändert", now), ZEB2004 40 and FndVersW 12 are stored; lvx-edited.png shows
#            the light-blue fields and the bold "Fund" cell.
# No dialog may come up that the script does not answer, no error dialog at all.
# Screenshots, scripts and transcripts are left in the work folder.
#   tools/archive-acceptance.sh [part ...] [--work folder]
set -euo pipefail
default_parts=(ordinary lvx)
. "$(dirname "$0")/museum-session.sh"
db="$data/Kelvasa.mdb"

seed() {
    fresh "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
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
}
no_error() {
    ! grep '"kind":"error"' "$work/$1.jsonl" >&2 || fail "$1: an error dialog came up"
}

# On the screen (the main window 1280 x 900): the tool bar's "Fund" and the tab
# "Fundarchiv"; in the tab the inventory number, the workshop's chooser, "Speichern", the
# first row of the list, "ändern", the node "Regal 15" and the insurance value.
fund="mousemove 460 33 click 1" tab="mousemove 450 183 click 1"
inventory="mousemove ${ARCHIV_INV:-676 318} click 1"
workshop="mousemove ${ARCHIV_REST:-1134 310} click 1"
save="mousemove ${ARCHIV_SAVE:-1202 740} click 1" first_row="mousemove 45 305 click 1"
change="mousemove ${ARCHIV_CHANGE:-1193 227} click 1"
regal15="mousemove ${ARCHIV_REGAL:-1122 300} click 1"
value="mousemove ${ARCHIV_VALUE:-915 472} click 1"

part_ordinary() {
    seed
    SESSION_UIMODE=/UIMode=6 run ordinary "$login" "$fund" "$tab" "$inventory" "key ctrl+a" \
        "type --delay 40 'K 17/3'" "$workshop" "key Down" "key Return" shot:edited "$save" \
        shot:saved
    no_error ordinary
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
    seed
    local before admin row
    before="$(date '+%Y-%m-%d %H:%M:%S')"
    run lvx "$login" "$fund" "$tab" "$first_row" "$change" "$regal15" "$value" "key ctrl+a" \
        "type --delay 60 125" "key Left" "type ," shot:edited "$save" shot:saved
    no_error lvx
    admin="$(sqlite3 "$data/KelvasaStamm.mdb" "SELECT UserID FROM tbUser
                                               WHERE UserName = 'Administrator'")"
    row="$(sqlite3 "$db" "SELECT ST_Wechsel_FndID || '|' || ST_Wechsel_FndArt || '|' ||
                          ST_Wechsel_AltST || '|' || ST_Wechsel_NeuST || '|' ||
                          ST_Wechsel_Bearbeiter || '|' || ST_Wechsel_Grund FROM tbStWechsel
                          WHERE lastChange >= '$before'")"
    [ "$row" = "305|2|12|40|$admin|Aktueller Standort geändert" ] ||
        fail "lvx: the location log holds '$row'"
    row="$(sqlite3 "$db" "SELECT ZEB2004 || '|' || FndVersW FROM tbArchiv
                          WHERE FndID = 305 AND FndArt = 2")"
    [ "$row" = "40|12" ] || fail "lvx: the single find's row holds '$row'"
    echo "lvx: moved 12 -> 40 and logged, insurance value 12"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: passed (${parts[*]}); screenshots and transcripts in $work"
