#!/usr/bin/env bash
# Acceptance runs of the loan windows in the real program: Sedimo is started on a fresh
# copy of the template database under a virtual X server with a window manager
# (tools/x-session.sh), its dialogs answered by a dialog script and the windows driven with
# xdotool; the results are read with sqlite3. Parts:
#  ausstellung  the menu dump lists "Ausstellung" usable without a reason; the entry opens
#           the exhibition window as the active window, adding on the empty register; a new
#           exhibition "Römer am Rhein" (borrower, beginning "1.5.2024") is stored with OK,
#           renamed and stored with "Speichern", and its delete refused while two loans with
#           three objects name it (screenshots ausstellung-1..4.png); sqlite3 reads the row,
#           its date as a date text and the audit rows.
# Screenshots and transcripts are left in the work folder (printed at the end). Exits non-zero
# on the first failed check.
#   tools/loans-acceptance.sh [part ...] [--work folder]
set -euo pipefail
default_parts=(ausstellung)
. "$(dirname "$0")/museum-session.sh"

part_ausstellung() {
    fresh "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
               VALUES (101, '1', 1, 1, ' ', 0);
           INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3)
               VALUES (301, '1', 101, 110, 1, ' ', 0), (302, '2', 101, 120, 2, ' ', 0),
                      (303, '3', 101, 110, 3, ' ', 0);
           INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer) VALUES
               (101, 1, 0, NULL), (301, 2, 1200, 'Land'), (302, 2, 800, 'Land'),
               (303, 2, 50, 'Stadt');
           INSERT INTO tbLeihnehmer (LNID, LN_Name) VALUES (1, 'Landesmuseum Trier');
           INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, LV_Anlass) VALUES
               (1, '1 Leihe Trier', 1, 1), (2, '2 Leihe Trier', 1, 1);
           INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (1, 301), (1, 302), (2, 303);"
    # "Datenverwaltung" -> "Leihverkehr" -> "Ausstellung": the empty register opens adding.
    # The name, the borrower (type-ahead "L"), the beginning, OK (Speichern's spot); the
    # first exhibition gets id 1, which both loans name. Then a rename
    # stored with "Speichern" (the question answered OK) and a delete (refused).
    run ausstellung "$login
msgbox: OK
msgbox: OK" \
        "mousemove 344 9 click 1" "mousemove 380 ${LEIH_Y:-184}" \
        "mousemove 640 ${LEIH_Y:-184}" "mousemove 640 $(( ${LEIH_Y:-184} + ${AUSST_DY:-22} ))" \
        shot:1 "click 1" "sleep 2" "active:Ausstellung" \
        "mousemove 256 122 click 1" "type --delay 80 'Römer am Rhein'" "key Tab" "type L" \
        "key Tab" "type --delay 80 '1.5.2024'" shot:2 "mousemove 912 830 click 1" "sleep 1" shot:3 \
        "mousemove 256 122 click 1" "key End" "type --delay 80 ' 2024'" \
        "mousemove 912 830 click 1" "sleep 1" "mousemove 385 830 click 1" "sleep 1" shot:4
    local entry
    entry="$(grep -E '^ *mnuLeihAusstellung \|' "$work/ausstellung-menus.txt" | sed 's/^ *//')"
    [ "$entry" = "mnuLeihAusstellung | Ausstellung | sichtbar | aktiv" ] ||
        fail "menu entry: '$entry'"
    grep -q "Änderung Name" "$work/ausstellung.jsonl" || fail "no rename question"
    grep -q "Dieser Ausstellung ist einem Leihvorgang zugeordnet. Sie können sie nicht löschen!" \
        "$work/ausstellung.jsonl" || fail "no refusal of the delete"
    local row
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT Ausstellung_ID, Ausstellung_Bez, Ausstellung_Inst,
        typeof(Ausstellung_Von), Ausstellung_Von FROM tbAusstellung WHERE Ausstellung_ID <> 0")"
    [ "$row" = "1|Römer am Rhein 2024|1|text|2024-05-01 00:00:00" ] || fail "stored: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(Vorgang, ',') FROM (SELECT Vorgang
        FROM tbProtokoll WHERE ProtTable = 'tbAusstellung' AND ID = 1 ORDER BY rowid)")"
    [ "$row" = "angelegt,geändert" ] || fail "audit rows: '$row'"
    [ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT Ausstellung_Bez FROM tbAusstellung WHERE
        Ausstellung_ID = 0")" = "-" ] || fail "the reserved row 0"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: all checks passed; screenshots and transcripts in $work"
