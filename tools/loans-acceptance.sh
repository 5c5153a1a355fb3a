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
#  leihnehmer  the menu dump lists "Leihnehmer" usable; the entry opens the borrower window
#           active, adding on the empty register; a borrower with 18 distinct box texts (an
#           umlaut, an apostrophe, a 255-character remark) is stored with OK, renamed and
#           stored with "Speichern", and its delete refused while a loan names it
#           (screenshots leihnehmer-1..2.png); sqlite3 reads each box's column and the audit.
#  leihvorgang  the menu dump lists "Leihvorgang" usable; the entry opens the loan window
#           active, adding on the empty register; OK without a name shows its message, then
#           "3 Leihgabe Bonn" is stored with OK, renamed and stored with "Änderung speichern",
#           renamed and cancelled; "Bearbeiten" opens the source window on the loan
#           (screenshots leihvorgang-1..4.png); sqlite3 reads the row, sort keys and audit.
#  objekte  a new loan gets its borrower and exhibition, the temporary list's three single
#           finds and the standard action "Objekte an Leihnehmer übergeben"; sqlite3 reads
#           the objects, their store locations, the protocol line and the audit; the object
#           documentation printed to PDF is read with pdftotext (screenshots objekte-1..2.png).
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

part_leihnehmer() {
    fresh "INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, LV_Anlass) VALUES
               (1, '1 Leihe Trier', 1, 0);"
    # "Datenverwaltung" -> "Leihverkehr" -> "Leihnehmer": the empty register opens adding.
    # Each of the 18 boxes gets its own text, OK; the name is changed and stored with
    # "Speichern" (the question answered OK); the delete is refused (the loan names id 1).
    run leihnehmer "$login
msgbox: OK
msgbox: OK" \
        "mousemove 344 9 click 1" "mousemove 380 ${LEIH_Y:-184}" \
        "mousemove 640 ${LEIH_Y:-184}" "mousemove 640 $(( ${LEIH_Y:-184} + ${LN_DY:-44} ))" \
        "click 1" "sleep 2" "active:Leihnehmer" \
        "mousemove 43 114 click 1" "type --delay 60 'Landesmuseum Trier'" \
        "mousemove 371 114 click 1" "type --delay 90 'W1 ä'\'''" \
        "mousemove 511 114 click 1" "type --delay 90 'W2 ä'\'''" \
        "mousemove 371 158 click 1" "type --delay 90 'W3 ä'\'''" \
        "mousemove 511 158 click 1" "type --delay 90 'W4 ä'\'''" \
        "mousemove 371 202 click 1" "type --delay 90 'W5 ä'\'''" \
        "mousemove 43 426 click 1" "type --delay 90 'W6 ä'\'''" \
        "mousemove 183 426 click 1" "type --delay 90 'W7 ä'\'''" \
        "mousemove 43 470 click 1" "type --delay 90 'W8 ä'\'''" \
        "mousemove 183 470 click 1" "type --delay 90 'W9 ä'\'''" \
        "mousemove 43 514 click 1" "type --delay 90 'W10 ä'\'''" \
        "mousemove 43 158 click 1" "type --delay 90 'W11 ä'\'''" \
        "mousemove 43 202 click 1" "type --delay 90 'W12 ä'\'''" \
        "mousemove 283 158 click 1" "type --delay 90 'W13 ä'\'''" \
        "mousemove 43 246 click 1" "type --delay 60 '54290'" \
        "mousemove 123 246 click 1" "type --delay 90 'W15 ä'\'''" \
        "mousemove 43 290 click 1" "type --delay 90 'W16 ä'\'''" \
        "mousemove 371 274 click 1" "type --delay 15 'rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr'" \
        shot:1 "mousemove 913 657 click 1" "sleep 1" \
        "mousemove 43 114 click 1" "key End" "type ' Nord'" "mousemove 913 657 click 1" "sleep 1" \
        "mousemove 385 657 click 1" "sleep 1" shot:2
    local entry
    entry="$(grep -E '^ *mnuLeihnehmer \|' "$work/leihnehmer-menus.txt" | sed 's/^ *//')"
    [ "$entry" = "mnuLeihnehmer | Leihnehmer | sichtbar | aktiv" ] || fail "menu entry: '$entry'"
    grep -q "Änderung Name" "$work/leihnehmer.jsonl" || fail "no rename question"
    grep -q "Dieser Leihnehmer ist einem Leihvorgang zugeordnet. Sie können ihn nicht löschen!" \
        "$work/leihnehmer.jsonl" || fail "no refusal of the delete"
    local row
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT LN_Name, LN_AP_VN, LN_AP_NN, LN_AP_Telefon,
        LN_AP_Mobiltelefon, LN_AP_Email, LN_Chef_VN, LN_Chef_NN, LN_Chef_Telefon,
        LN_Chef_Mobiltelefon, LN_Chef_Email, LN_Adresse_Str, LN_Adresse_Zusatz, LN_Adresse_Nr,
        LN_Adresse_PLZ, LN_Adresse_Stadt, LN_Adresse_Land, LN_Bemerkung FROM tbLeihnehmer
        WHERE LNID = 1")"
    [ "$row" = "Landesmuseum Trier Nord|W1 ä'|W2 ä'|W3 ä'|W4 ä'|W5 ä'|W6 ä'|W7 ä'|W8 ä'|W9 ä'|W10 ä'|W11 ä'|W12 ä'|W13 ä'|54290|W15 ä'|W16 ä'|rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr" ] || fail "stored: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(Vorgang, ',') FROM (SELECT Vorgang
        FROM tbProtokoll WHERE ProtTable = 'tbLeihnehmer' AND ID = 1 ORDER BY rowid)")"
    [ "$row" = "angelegt,geändert" ] || fail "audit rows: '$row'"
}

part_leihvorgang() {
    fresh ""
    printf 'Leihvertrag\r\n' > "$data/vertrag.txt"
    # "Datenverwaltung" -> "Leihverkehr" -> "Leihvorgang": the empty register opens adding.
    # OK without a name (the message), then "3 Leihgabe Bonn" and OK; a rename stored with
    # "Änderung speichern" (the question answered OK), a second one cancelled; "Bearbeiten"
    # under the sources opens the source window on the loan.
    run leihvorgang "$login
msgbox: OK
msgbox: OK
msgbox: Abbrechen
files: $data|vertrag.txt" \
        "mousemove 344 9 click 1" "mousemove 380 ${LEIH_Y:-184}" \
        "mousemove 640 ${LEIH_Y:-184}" "click 1" "sleep 2" "active:Leihverkehr" shot:1 \
        "mousemove 756 833 click 1" "sleep 1" \
        "mousemove 222 114 click 1" "type --delay 80 '3 Leihgabe Bonn'" \
        "mousemove 756 833 click 1" "sleep 1" shot:2 \
        "mousemove 222 114 click 1" "key End" "type --delay 80 ' Nord'" \
        "mousemove 896 833 click 1" "sleep 1" \
        "mousemove 222 114 click 1" "key End" "type --delay 80 ' Süd'" \
        "mousemove 896 833 click 1" "sleep 1" shot:3 "title:3" \
        "mousemove 1212 777 click 1" "sleep 3" shot:4 "title:4" \
        "mousemove 480 123 click 1" "type P" "key Return" "mousemove 302 816 click 1" "sleep 2" \
        shot:5
    local entry
    entry="$(grep -E '^ *mnuLeihVorgang \|' "$work/leihvorgang-menus.txt" | sed 's/^ *//')"
    [ "$entry" = "mnuLeihVorgang | Leihvorgang | sichtbar | aktiv" ] || fail "menu entry: '$entry'"
    grep -q "Bitte erst eine Bezeichnung eingeben." "$work/leihvorgang.jsonl" ||
        fail "no message for the empty name"
    [ "$(grep -c "Änderung Bezeichnung" "$work/leihvorgang.jsonl")" = 2 ] ||
        fail "not two rename questions"
    grep -q "Quellen Verwaltung" "$work/leihvorgang-4.txt" || fail "no source window"
    grep -q '"title":"Datei(en) zu den Quellen hinzufügen' "$work/leihvorgang.jsonl" ||
        fail "the source window did not start adding to the loan's empty list"
    local row
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT LVID, LV_Bezeichnung, Sort1, Sort2, Sort3,
        typeof(LV_Protokoll), length(LV_Protokoll), mGUID IS NOT NULL FROM tbLeihvertrag")"
    [ "$row" = "1|3 Leihgabe Bonn Nord|3|LEIHGABE BONN NORD|0|text|0|1" ] || fail "stored: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(Vorgang, ',') FROM (SELECT Vorgang
        FROM tbProtokoll WHERE ProtTable = 'tbLeihvertrag' AND ID = 1 ORDER BY rowid)")"
    [ "$row" = "angelegt,geändert" ] || fail "audit rows: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT BezName, IsFndSt, FndStID FROM tbQuelle")"
    [ "$row" = "vertrag.txt|2|1" ] || fail "the loan's source: '$row'"
}

part_objekte() {
    # Single find 303 has no archive row; the row of find 999 (of no loan) keeps the start's
    # archive count check from adding one.
    fresh "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
               VALUES (101, '17', 1, 17, ' ', 0);
           INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMemo, Sort1, Sort2, Sort3)
               VALUES (301, '1', 101, 110, 'Schale', 1, ' ', 0),
                      (302, '2', 101, 120, 'Fibel', 2, ' ', 0),
                      (303, '3', 101, 110, 'Scherbe', 3, ' ', 0);
           INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer, ZEB2004) VALUES
               (101, 1, 0, NULL, 5), (301, 2, 12000, 'Land', 5), (302, 2, 345, 'Land', 5),
               (999, 2, 0, NULL, 5);
           INSERT INTO tbLeihnehmer (LNID, LN_Name, LN_Adresse_Stadt) VALUES
               (1, 'Landesmuseum Bonn', 'Bonn');
           INSERT INTO tbAusstellung (Ausstellung_ID, Ausstellung_Bez, Ausstellung_Inst) VALUES
               (1, 'Römer am Rhein', 1);"
    printf '301\r\n302\r\n303' > "$data/tmp_F_obj.txt"
    rm -rf "$work/pdf"
    mkdir -p "$work/pdf"
    export SEDIMO_PRINT_TO_PDF="$work/pdf"
    # A new loan "3 Leihgabe Bonn" with OK; borrower ("L") and exhibition ("R") picked and
    # stored; the temporary list's three single finds added; "Objekte an Leihnehmer
    # übergeben" entered and stored; the object documentation printed to the PDF printer.
    run objekte "$login
dialog: frmChkRestKat click Command1
dialog: frmPrint cbPrinter=PDF; click btnPrint" \
        "mousemove 344 9 click 1" "mousemove 380 ${LEIH_Y:-184}" \
        "mousemove 640 ${LEIH_Y:-184}" "click 1" "sleep 2" "active:Leihverkehr" \
        "mousemove 222 114 click 1" "type --delay 80 '3 Leihgabe Bonn'" \
        "mousemove 756 833 click 1" "sleep 1" \
        "mousemove 560 107 click 1" "key End" "key BackSpace" "type L" "key Return" \
        "mousemove 980 107 click 1" "key End" "key BackSpace" "type R" "key Return" "sleep 1" \
        "mousemove 896 833 click 1" "sleep 1" \
        "mousemove 660 777 click 1" "sleep 1" \
        "mousemove 160 319 click 1" "type --delay 80 'Objekte an'" "key Return" \
        "mousemove 371 319 click 1" "sleep 1" "mousemove 896 833 click 1" "sleep 1" \
        "mousemove 600 600" shot:1 "title:1" \
        "mousemove 828 777 click 1" "sleep 6" shot:2 "title:2"
    unset SEDIMO_PRINT_TO_PDF
    local row
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT LVID, LV_Bezeichnung, LV_LN, LV_Anlass
        FROM tbLeihvertrag")"
    [ "$row" = "1|3 Leihgabe Bonn|1|1" ] || fail "stored: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(Obj_ID, ',') FROM (SELECT Obj_ID
        FROM tbLV_Obj WHERE LV_ID = 1 ORDER BY Obj_ID)")"
    [ "$row" = "301,302,303" ] || fail "objects: '$row'"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(FndID || ':' || ZEB2004, ',') FROM
        (SELECT FndID, ZEB2004 FROM tbArchiv WHERE FndArt = 2 ORDER BY FndID)")"
    [ "$row" = "301:1273563014,302:1273563014,999:5" ] || fail "store locations: '$row'"
    sqlite3 "$data/Kelvasa.mdb" "SELECT LV_Protokoll FROM tbLeihvertrag WHERE LVID = 1" |
        grep -qxE "$(date +%Y-%m-%d) [0-9]{2}:[0-9]{2} - Objekte an Leihnehmer übergeben" ||
        fail "protocol: '$(sqlite3 "$data/Kelvasa.mdb" "SELECT LV_Protokoll FROM tbLeihvertrag")'"
    [ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT count(*) FROM tbLeihvertrag WHERE
        LV_Protokoll LIKE '%' || char(10) || '%'")" = 0 ] || fail "the protocol has more lines"
    row="$(sqlite3 "$data/Kelvasa.mdb" "SELECT group_concat(Vorgang, ',') FROM (SELECT Vorgang
        FROM tbProtokoll WHERE ProtTable = 'tbLeihvertrag' AND ID = 1 ORDER BY rowid)")"
    [ "$row" = "angelegt,geändert,geändert" ] || fail "audit rows: '$row'"
    # One print job: a documentation of each single find of the loan in the list's order,
    # the one without archive row included; the finds window it stepped is closed again.
    [ "$(ls "$work/pdf" | wc -l)" = 1 ] || fail "not one print job: $(ls "$work/pdf")"
    local pdf
    pdf="$(ls "$work/pdf"/*.pdf)"
    [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 3 ] || fail "not three pages"
    pdftotext "$pdf" "$work/objekte.txt"
    [ "$(grep -c 'Objektdokumentation$' "$work/objekte.txt")" = 3 ] ||
        fail "not three object documentations"
    [ "$(grep -E '^17 - [0-9]$' "$work/objekte.txt" | tr '\n' ,)" = "17 - 1,17 - 2,17 - 3," ] ||
        fail "find numbers: $(grep -E '^17 - ' "$work/objekte.txt" | tr '\n' ,)"
    ! grep -q "Fund Verwaltung" "$work/objekte-2.txt" || fail "the finds window stayed open"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: all checks passed; screenshots and transcripts in $work"
