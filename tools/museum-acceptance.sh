#!/usr/bin/env bash
# Acceptance runs of the museum's windows in the real program: Sedimo is started on a fresh
# copy of the template database under a virtual X server with a window manager
# (tools/x-session.sh), its dialogs answered by a dialog script and the windows driven with
# xdotool; the results are read with sqlite3. Parts:
#  magazin  the menu dump lists "Magazinübersicht" usable without a reason; the entry opens
#           "Fundarchivübersicht" as the active window; the root "Archiv" is opened to its
#           location "Halle A", that to its find groups and the first group to its single
#           finds (screenshot magazin-3.png, the hover pop-up closed by a click beside the
#           nodes).
# Screenshots and transcripts are left in the work folder (printed at the end). Exits non-zero
# on the first failed check.
#   tools/museum-acceptance.sh [part ...] [--work folder]
set -euo pipefail
default_parts=(magazin)
. "$(dirname "$0")/museum-session.sh"

part_magazin() {
    fresh "INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr,
               Sortierung) VALUES (10, 'Halle A', 2, 2016982671, 1), (11, 'Regal 1', 3, 10, 1);
           INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
               VALUES (101, '1', 1, 1, ' ', 0), (102, '2', 1, 2, ' ', 0);
           INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3)
               VALUES (301, '1', 101, 110, 1, ' ', 0), (302, '2', 101, 120, 2, ' ', 0);
           INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2003) VALUES
               (101, 1, 'K 1', 10), (102, 1, 'K 2', 10), (301, 2, 'K 1', 10), (302, 2, 'K 1', 10);"
    # "Datenverwaltung" -> "Leihverkehr" -> "Magazinübersicht"; then the expand signs of
    # "Archiv", "Halle A" and the group "NF - Nordfeld - Fund: 1".
    run magazin "$login" \
        "mousemove 344 9 click 1" "mousemove 380 ${MAGAZIN_LEIH_Y:-184}" \
        "mousemove 640 ${MAGAZIN_LEIH_Y:-184}" "mousemove 640 $(( ${MAGAZIN_LEIH_Y:-184} + 66 ))" \
        shot:1 "click 1" "sleep 2" "active:Fundarchiv" shot:2 \
        "mousemove ${MAGAZIN_X0:-14} ${MAGAZIN_Y0:-84} click 1" \
        "mousemove ${MAGAZIN_X1:-34} ${MAGAZIN_Y1:-102} click 1" \
        "mousemove ${MAGAZIN_X2:-54} ${MAGAZIN_Y2:-138} click 1" \
        "mousemove 700 600 click 1" shot:3
    local entry
    entry="$(grep -E '^ *mnuShowMagazin \|' "$work/magazin-menus.txt" | sed 's/^ *//')"
    [ "$entry" = "mnuShowMagazin | Magazinübersicht | sichtbar | aktiv" ] ||
        fail "menu entry: '$entry'"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: all checks passed; screenshots and transcripts in $work"
