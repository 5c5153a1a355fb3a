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
#  museum   the museum object window, the administrator (he holds right 28) and three
#           objects: the tool bar's "Museum" opens it as the active window, the status bar
#           counting "Anzahl Datensätze: 3    Aktueller Datensatz Nr: 1" (museum-open.png
#           shows the navigation frame and the head column with the find "5: 1" of
#           "Nordfeld", and no dialog comes up); the first object's
#           designation is changed and saved ("Änderung Fundnummer" answered with OK): the
#           designation, its sort keys, the change's time and user and the audit row
#           "geändert" labelled "<designation> - <find kind>"; then, on a database holding
#           one object, that object is deleted ("Bitte Löschoperation bestätigen!" answered
#           with Ja): the row goes, the audit row "gelöscht" is written, the window closes;
#           last, a search for objects lists three, and a double click on "2 Krug" opens the
#           window on it (search-opened.png: "2 Krug", record 2 of 3, add and delete
#           disabled); then the tab "Bilder/Standort" on a single find stored at a level-6
#           place with three linked pictures (the second missing on disk): the path, the
#           tree open on it and "1 / 3" (standort-open.png), the clipboard after a right
#           click on the first and on the missing picture (" (n.v.)"), a clicked location
#           saved in the archive row (sqlite3), "2 Krug" without form shown without an error
#           dialog, and a find without archive row refused with "Standort konnte nicht
#           gespeichert werden.".
#  ausleihe the loan tab: "Barock" chosen from the exhibition chooser, the period 01.03.2024
#           to 31.05.2024, "OK": one loan row (from-date, value 0, not closed), the previous
#           loan's requirement copied for the administrator, the object protocol's entry on
#           top; then "s. Freifeld" ticked under "Klima - Luft", a free text with an
#           apostrophe and umlaut pasted and saved: the text as typed (sqlite3).
#  layout   the maximised museum window at the screens 1280 x 900 and 1600 x 1000: a
#           screenshot of each of its four tabs (layout-<w>-<tab>.png); beside them the
#           headless window test of the same window in the window area those screens give
#           (tst_museum, offscreen): the applied rectangles (layout-<w>-rects.txt: name, frame,
#           x, y, width, height in pixels, visible or hidden) and its own picture of each tab
#           (layout-<w>-<tab>-headless.png); the test's output in layout-headless.txt.
# Screenshots and transcripts are left in the work folder (printed at the end). Exits non-zero
# on the first failed check.
#   tools/museum-acceptance.sh [part ...] [--work folder]
set -euo pipefail
default_parts=(magazin museum)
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

part_museum() {
    local objects="INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt,
        MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange,
        lastChangeUserID) VALUES"
    # On the screen: the tool bar's "Museum"; in the museum window (maximized in the window
    # area) the designation, "Speichern" and the delete button.
    local museum_tool="mousemove 869 34 click 1" designation="mousemove 160 100 click 1"
    local speichern="mousemove 753 813 click 1" delete="mousemove 285 813 click 1"
    fresh "$objects
        (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1),
        (2, '2 Krug', 2, 12, 'W-2', 2, 'KRUG', 0, 'g2', '2024-01-02 00:00:00', 1),
        (3, '3 Münze', 1, 13, 'W-3', 3, 'MÜNZE', 0, 'g3', '2024-01-02 00:00:00', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (13, '5', 1, 'Grubenfüllung', 5, ' ', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (11, '1', 13, 'Bronzefibel', 1, ' ', 0), (12, '2', 13, 'Krug', 2, ' ', 0);"
    local db="$data/Kelvasa.mdb" before
    before="$(date '+%Y-%m-%d %H:%M:%S')"
    # The start-up adds the finds' missing archive rows and says so; then the save's question.
    run museum "$login
msgbox: OK
msgbox: OK" \
        "$museum_tool" "active:\\[Museum \\]" shot:open \
        "$designation" "key ctrl+a" "type --delay 40 '4 Fibelrest'" "$speichern" shot:saved
    [ "$(grep -c '"kind":"error"' "$work/museum.jsonl")" = 0 ] || fail "an error dialog came up"
    grep -q '"title":"Änderung Fundnummer"' "$work/museum.jsonl" ||
        fail "the save did not ask about the changed designation"
    [ "$(sqlite3 "$db" "SELECT MusObj_Bezeichnung || '|' || Sort1 || '|' || Sort2 || '|' || Sort3
                        FROM tbMusObj WHERE MusObj_ID = 1")" = "4 Fibelrest|4|FIBELREST|0" ] ||
        fail "the designation or its sort keys were not stored"
    [ "$(sqlite3 "$db" "SELECT lastChangeUserID FROM tbMusObj WHERE MusObj_ID = 1")" = 1 ] ||
        fail "the change's user is not the administrator"
    [ "$(sqlite3 "$db" "SELECT LastChange >= '$before' FROM tbMusObj WHERE MusObj_ID = 1")" = 1 ] ||
        fail "the change time is not the save's"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 1
                        AND Bezeichnung = '4 Fibelrest - 2' AND Vorgang = 'geändert'")" = 1 ] ||
        fail "no audit row 'geändert' labelled '4 Fibelrest - 2'"

    fresh "$objects (7, '7 Nadel', 2, 17, 'W-7', 7, 'NADEL', 0, 'g7', '2024-01-02 00:00:00', 1);"
    run delete "$login
msgbox: Ja" \
        "$museum_tool" "active:\\[Museum \\]" "$delete" shot:deleted title:after
    grep -q '"text":"Möchten Sie diesen Eintrag aus den Museumsobjekten löschen?","title":"Bitte Löschoperation bestätigen!"' \
        "$work/delete.jsonl" || fail "the delete did not ask its question"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbMusObj")" = 0 ] || fail "the object was not deleted"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 7
                        AND Bezeichnung = '7 Nadel' AND Vorgang = 'gelöscht'")" = 1 ] ||
        fail "no audit row 'gelöscht'"
    ! grep -q 'Museum' "$work/delete-after.txt" || fail "the museum window stayed open"

    # "Suchen" -> "Objekt suchen", "Ergebnis anzeigen", a double click on the second result
    # (the objects' finds have archive rows, which the result list names).
    fresh "$objects
        (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1),
        (2, '2 Krug', 2, 12, 'W-2', 2, 'KRUG', 0, 'g2', '2024-01-02 00:00:00', 1),
        (3, '3 Münze', 1, 13, 'W-3', 3, 'MÜNZE', 0, 'g3', '2024-01-02 00:00:00', 1);
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES (11, 2, 'K1', 'a1'),
            (12, 2, 'K2', 'a2'), (13, 1, 'K3', 'a3');"
    run search "$login" "mousemove 174 8 click 1" "mousemove 220 142 click 1" "sleep 2" \
        "mousemove 77 817 click 1" "sleep 2" shot:result \
        "mousemove 700 139 click --repeat 2 --delay 80 1" "sleep 2" \
        "active:\\[Museum \\]" shot:opened

    # The tab "Bilder/Standort": the find of "1 Fibel" stored at a level-6 place, three pictures
    # linked to it (the second missing on disk); "2 Krug" a single find without form; "4 Rest"
    # a find without archive row (none is made for a find that is not there).
    fresh "$objects
        (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1),
        (2, '2 Krug', 2, 12, 'W-2', 2, 'KRUG', 0, 'g2', '2024-01-02 00:00:00', 1),
        (3, '3 Münze', 1, 13, 'W-3', 3, 'MÜNZE', 0, 'g3', '2024-01-02 00:00:00', 1),
        (4, '4 Rest', 2, 99, 'W-4', 4, 'REST', 0, 'g4', '2024-01-02 00:00:00', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (13, '5', 1, 'Grubenfüllung', 5, ' ', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (11, '1', 13, 'Bronzefibel', 1, ' ', 0), (12, '2', 13, 'Krug', 2, ' ', 0);
        INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID,
            FndDetailsKat, LastChange) VALUES (11, 0, 99001, 3, '2024-01-02 00:00:00');
        INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr,
            Sortierung) VALUES (10, 'Halle 1', 2, 2016982671, 1), (11, 'Regal A', 3, 10, 1),
            (12, 'Fach 2', 4, 11, 1), (13, 'Kasten 3', 5, 12, 1), (14, 'Lage 1', 6, 13, 1),
            (15, 'Halle 2', 2, 2016982671, 2);
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr, ZEB2003, mGUID) VALUES
            (11, 2, 'K1', 14, 'a1'), (12, 2, 'K2', NULL, 'a2'), (13, 1, 'K3', NULL, 'a3');
        INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Pfad, Name, Sort1, Sort2, Sort3, IsFndSt)
            VALUES (31, 'Vorderseite', 1, '$data/Quellenarchiv/', 'vorn.jpg', 1, ' ', 0, 0),
            (32, 'Rückseite', 1, '$data/Quellenarchiv/', 'hinten.jpg', 2, ' ', 0, 0),
            (33, 'Detail', 1, '$data/Quellenarchiv/', 'detail.png', 3, ' ', 0, 0);
        INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)
            VALUES (31, 31, 11, 395), (32, 32, 11, 395), (33, 33, 11, 395);"
    sqlite3 "$data/KelvasaStamm.mdb" "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie,
        AuswahlNr, AuswahlTypNr) VALUES (99001, 'Bügelfibel', 0, 30)"
    convert -size 600x400 gradient:orange-navy "$data/Quellenarchiv/vorn.jpg"
    convert -size 300x400 plasma:fractal "$data/Quellenarchiv/detail.png"
    local clip="$work/standort-clipboard" db="$data/Kelvasa.mdb"
    rm -f "$clip"-*.txt
    # The first copy's message; "Nein" to repairing the missing picture's path; the second
    # copy's message; the refused save.
    run standort "$login
msgbox: OK
msgbox: Nein
msgbox: OK
msgbox: OK" \
        "$museum_tool" "active:\\[Museum \\]" shot:open \
        "mousemove 1020 320 click 3" "sleep 0; xclip -o -selection clipboard > '$clip-1.txt'" \
        "mousemove 1057 515 click 1" "mousemove 1020 320 click 3" \
        "sleep 0; xclip -o -selection clipboard > '$clip-2.txt'" shot:missing \
        "mousemove 880 690 click 1" "mousemove 1203 705 click 1" shot:saved \
        "mousemove 132 813 click 1" shot:krug \
        "mousemove 177 813 click 1" "mousemove 850 576 click 1" "type A" \
        "mousemove 880 600 click 1" "mousemove 880 600 click 1" "mousemove 1203 705 click 1" \
        shot:refused
    [ "$(grep -c '"kind":"error"' "$work/standort.jsonl")" = 0 ] || fail "an error dialog came up"
    [ "$(cat "$clip-1.txt")" = "$data/Quellenarchiv/vorn.jpg" ] || fail "clipboard: $(cat "$clip-1.txt")"
    [ "$(cat "$clip-2.txt")" = "$data/Quellenarchiv/hinten.jpg (n.v.)" ] ||
        fail "clipboard of the missing picture: $(cat "$clip-2.txt")"
    [ "$(grep -c '"text":"Der Pfad wurde in die Zwischenablage kopiert."' "$work/standort.jsonl")" = 2 ] ||
        fail "the copies were not confirmed"
    [ "$(sqlite3 "$db" "SELECT ZEB2003 || '|' || (LastChange >= '$before') FROM tbArchiv
                        WHERE FndID = 11 AND FndArt = 2")" = "15|1" ] ||
        fail "the chosen location 'Halle 2' was not stored"
    grep -q '"text":"Standort konnte nicht gespeichert werden."' "$work/standort.jsonl" ||
        fail "the save for a find without archive row did not say it failed"
}

part_layout() {
    local screen w h
    for screen in "1280 900" "1600 1000"; do
        read -r w h <<< "$screen"
        fresh "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
                MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID)
                VALUES (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1);
            INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, Sort3)
                VALUES (13, '5', 1, 'Grubenfüllung', 5, ' ', 0);
            INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, Sort3)
                VALUES (11, '1', 13, 'Bronzefibel', 1, ' ', 0);
            INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES (11, 2, 'K1', 'a1');"
        # The tabs sit at the strips' quarters: the strips share the width right of the
        # head column (320 pixels from the window's left).
        local strip=$(( (w - 16 - 320) / 2 )) y=102
        # The start adds the find group's missing archive row and says so.
        X_SESSION_SCREEN="${w}x${h}x24" MUSEUM_MAIN_SIZE="$w $h" run "layout-$w" "$login
msgbox: OK" \
            "mousemove 869 34 click 1" "active:\\[Museum \\]" shot:objektdaten \
            "mousemove $(( 328 + strip * 3 / 4 )) $y click 1" shot:ausleihe \
            "mousemove $(( 328 + strip + strip / 4 )) $y click 1" shot:bilder \
            "mousemove $(( 328 + strip + strip * 3 / 4 )) $y click 1" shot:eigenschaften
        [ "$(grep -c '"kind":"error"' "$work/layout-$w.jsonl")" = 0 ] ||
            fail "an error dialog came up at $w x $h"
    done
    # The window test checks the applied places against the layout's, the frames' edges and
    # the captions, and writes the dump.
    rm -f "$work"/layout-*-rects.txt
    SEDIMO_SHOT_DIR="$work" QT_QPA_PLATFORM=offscreen "$build/bin/tst_museum" \
        --gtest_filter='MuseumWindow.MaximisedOnTheProgramsScreensItStandsWhereTheLayoutPutsIt/SQLite' \
        > "$work/layout-headless.txt" 2>&1 || fail "the headless layout test failed (layout-headless.txt)"
    for w in 1280 1600; do
        [ -s "$work/layout-$w-rects.txt" ] || fail "no dump of the applied rectangles at $w"
    done
}

part_ausleihe() {
    # "1 Fibel" was lent to "Antike" with one requirement; "Barock" (changed last) is new to it.
    fresh "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
            MusObj_SonstInvNr, MusObj_Protokoll, Sort1, Sort2, Sort3, mGUID, LastChange,
            lastChangeUserID) VALUES (1, '1 Fibel', 2, 11, 'W-1', 'eingegangen', 1, 'FIBEL', 0,
            'g1', '2024-01-02 00:00:00', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (13, '5', 1, 'Grubenfüllung', 5, ' ', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, Sort3)
            VALUES (11, '1', 13, 'Bronzefibel', 1, ' ', 0);
        INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES (11, 2, 'K1', 'a1'),
            (13, 1, 'K0', 'a0');
        INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung, LastChange) VALUES
            (1, 'Antike', '2024-01-01 00:00:00'), (2, 'Barock', '2024-02-01 00:00:00');
        INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID,
            MusAusleihe_AusstellungID, MusAusleihe_Von, MusAusleihe_Bis, LastChange)
            VALUES (21, 1, 1, '2023-05-01', '2023-06-30', '2024-01-05 00:00:00');
        INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID,
            MusAnforderung_AuswahlNr) VALUES (820001, 21, 800010);"
    sqlite3 "$data/KelvasaStamm.mdb" "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie,
        AuswahlNr, AuswahlTypNr, Sortierung) VALUES (800001, 'Klima', NULL, 800, 1),
        (800010, 'Luft', 800001, 810, 1), (820001, '50 % Feuchte', 800010, 820, 1),
        (820002, 's. Freifeld', 800010, 820, 2)"
    local db="$data/Kelvasa.mdb" before
    before="$(date '+%d.%m.%Y')"
    # The free text goes in through the clipboard: the virtual keyboard types no umlauts.
    printf '%s' "Klima 18 °C; Müller's Vitrine" > "$work/freitext.txt"
    # The tab; "Barock" from the chooser's list; the period; "OK". Then the sub-section "Klima - Luft",
    # a tick on "s. Freifeld", the free text and "Speichern".
    run ausleihe "$login" \
        "mousemove 869 34 click 1" "active:\\[Museum \\]" "mousemove 640 102 click 1" \
        "mousemove 624 150 click 1" "mousemove 363 196 click 1" shot:chosen \
        "mousemove 390 340 click 1" "type 01.03.2024" "mousemove 498 340 click 1" \
        "type 31.05.2024" "mousemove 737 731 click 1" shot:saved \
        "mousemove 759 465 click 1" "mousemove 420 484 click 1" shot:section \
        "mousemove ${AUSLEIHE_TICK_X:-349} ${AUSLEIHE_TICK_Y:-520} click 1" \
        "mousemove 665 520 click 1" "sleep 0; xclip -selection clipboard -i '$work/freitext.txt'" \
        "key ctrl+v" shot:text "mousemove 737 731 click 1" shot:stored
    [ "$(grep -c '"kind":"error"' "$work/ausleihe.jsonl")" = 0 ] || fail "an error dialog came up"
    local loan
    loan="$(sqlite3 "$db" "SELECT MusAusleihe_ID FROM tbMusAusleihe WHERE MusAusleihe_AusstellungID = 2")"
    [ -n "$loan" ] || fail "no loan to 'Barock' was stored"
    [ "$(sqlite3 "$db" "SELECT substr(MusAusleihe_Von, 1, 10) || '|' || MusAusleihe_VWert || '|' ||
                        MusAusleihe_Fertig FROM tbMusAusleihe WHERE MusAusleihe_ID = $loan")" = "2024-03-01|0.0|0" ] ||
        fail "the loan row: $(sqlite3 "$db" "SELECT * FROM tbMusAusleihe WHERE MusAusleihe_ID = $loan")"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = $loan
                        AND MusAnforderung_AuswahlID = 820001 AND lastChangeUserID = 1")" = 1 ] ||
        fail "the previous loan's requirement was not copied"
    sqlite3 "$db" "SELECT MusObj_Protokoll FROM tbMusObj WHERE MusObj_ID = 1" > "$work/ausleihe-protocol.txt"
    grep -q "^$before.* - Leihvorgang Ausstellung: Barock - Zeitraum: 01.03.2024 bis 31.05.2024"$'\r'"\$" \
        "$work/ausleihe-protocol.txt" || fail "the object protocol: $(cat "$work/ausleihe-protocol.txt")"
    [ "$(sqlite3 "$db" "SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE
                        MusAnforderung_AusleihID = $loan")" = "Klima 18 °C; Müller's Vitrine" ] ||
        fail "the free text was not stored as typed"
}

# The add button opens "neues Museumsobjekt" as the active window; the script answers
# "Extern", OK, "Einzelfund", OK (newentry-questions.png, newentry-fields.png: the field frame
# with the external excavation chosen and the owner box in place of the address lists), then
# chooses "Glas" and adds two measure rows (newentry-rows.png); Escape closes the dialog, which
# stores nothing.
part_newentry() {
    fresh "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit, FndStID)
            VALUES (-13660690, 'Externe Objekte', 'Extern', 1, -1);
        INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
            MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID)
            VALUES (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1);"
    run newentry "$login
dialog: frmNewEntryMuseum wait 4000; click OptBtnFund(1); click cmdOKNew; wait 2500; click OptBtnKomplex(1); click cmdOKFndArt; wait 4000; ComboBox100(2)=Glas; click cmdAddCTL; click cmdAddCTL; wait 30000" \
        "mousemove 869 34 click 1" "active:\\[Museum \\]" "mousemove 241 813 click 1" \
        "active:neues Museumsobjekt" shot:questions "sleep 3.5" shot:fields "sleep 3.5" \
        shot:rows "key Escape"
    [ "$(grep -c '"kind":"error"' "$work/newentry.jsonl")" = 0 ] || fail "an error dialog came up"
    grep -q '"title":"neues Museumsobjekt"' "$work/newentry.jsonl" || fail "the dialog did not run"
    [ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbMusObj")" = 1 ] ||
        fail "closing the dialog stored an object"
}

# The new-object dialog's search (part "newsearch"): "LVX", "Einzelfund"; Keramik lists three
# single finds, whose rows Ctrl+C copies as three lines of 14 TAB-separated texts (read back by
# Python's csv reader); with Maß 1 "Länge" = "12,5" and the dating "Römische Kaiserzeit" two
# are listed ("Gefundene Datensätze: 2", the value box still "12,5": newsearch-measure.png);
# with the date 01.05.2024 ticked only the find entered that day (newsearch-day.png), not the
# one entered at midnight of the next day.
newentry_masterdata() {
    sqlite3 "$data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) VALUES
            (88001, 'Länge', 350, 0), (88100, 'Römische Kaiserzeit', 1, 0);
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung)
            SELECT 0, '-', 0, 0 WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0);
        INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, Material2, Material3,
            Material4, Material5, Material6) VALUES (88001, 'cm', 1, 1, 1, 1, 1, 1);
        INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 100, 'Keramik'
            WHERE NOT EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 100);
        INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 110, 'Glas'
            WHERE NOT EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 110);"
}
newentry_placeholders="
    INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr) SELECT 0, 0, '-'
        WHERE NOT EXISTS (SELECT 1 FROM tbBefund WHERE BfnID = 0);
    INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr) SELECT 0, 0, '-'
        WHERE NOT EXISTS (SELECT 1 FROM tbSchnitt WHERE SchnittID = 0);
    INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) SELECT 0, '-'
        WHERE NOT EXISTS (SELECT 1 FROM tbBfnKomplex WHERE BfnKomplexID = 0);
    INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
        MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID)
        VALUES (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1);"

part_newsearch_data() {
    fresh "$newentry_placeholders
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
            VALUES (101, '1', 1, 1, ' ', 0), (102, '2', 1, 2, ' ', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndDatierung, FndMemo,
            FundEingang, Sort1, Sort2, Sort3) VALUES
            (301, '1', 101, 100, 88100, 'Rand' || char(13) || char(10) || 'scherbe',
                '2024-05-01 09:00:00', 1, ' ', 0),
            (302, '2', 101, 100, 88100, 'Boden', '2024-05-02 00:00:00', 2, ' ', 0),
            (303, '3', 102, 100, 0, 'Henkel', '2024-05-01 12:00:00', 3, ' ', 0),
            (304, '4', 102, 110, 88100, 'Glasperle', '2024-05-01 10:00:00', 4, ' ', 0);
        INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert)
            VALUES (301, 88001, 12.5), (302, 88001, 12.5), (304, 88001, 12.5);
        INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (101, 1, 'a1'), (102, 1, 'a2'),
            (301, 2, 'a3'), (302, 2, 'a4'), (303, 2, 'a5'), (304, 2, 'a6');"
    newentry_masterdata
}
part_newsearch() {
    part_newsearch_data
    # The lists are chosen from as a user does (Down in the list's box chooses its one
    # entry); the dialog script presses "Suchen" in between.
    run newsearch "$login
dialog: frmNewEntryMuseum wait 4000; click cmdOKNew; wait 1500; click OptBtnKomplex(1); click cmdOKFndArt; wait 9000; click cmdSearchNew; wait 30000; click cmdSearchNew; wait 20000; DTPicker=2024-05-01; chkDTPicker=true; click cmdSearchNew; wait 40000" \
        "mousemove 869 34 click 1" "active:\\[Museum \\]" "mousemove 241 813 click 1" \
        "active:neues Museumsobjekt" "sleep 6" "mousemove 650 328 click 1" "key Down" "sleep 7" \
        shot:all "mousemove 990 190 click 1" "key ctrl+a" \
        "key ctrl+c; sleep 1; xclip -selection clipboard -t UTF8_STRING -o > '$work/newsearch-clipboard.txt'" \
        "mousemove 575 512 click 1" "key Down" "mousemove 723 512 click 1" "type 12,5" \
        "mousemove 650 616 click 1" "key Down" "sleep 14" shot:measure "sleep 18" shot:day \
        "key Escape"
    [ "$(grep -c '"kind":"error"' "$work/newsearch.jsonl")" = 0 ] || fail "an error dialog came up"
    ! grep -q '"text":"Nichts gefunden!"' "$work/newsearch.jsonl" || fail "a search found nothing"
    # Ctrl+C of the list, read back from the X clipboard by Python's csv reader.
    python3 - "$work/newsearch-clipboard.txt" <<'PY' || fail "the copied rows are not 3 x 14 cells"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter='\t'))
assert len(rows) == 3 and all(len(r) == 14 for r in rows), rows
assert rows[0][7] == 'Rand;scherbe', rows[0]
print('clipboard rows:', rows)
PY
}

# The hover pop-up of a result row (part "newpopup"): on the search's finds, "Suchen", a click
# on the second row shows its pop-up (newpopup-shown.png); the mouse on the next row closes it
# (newpopup-left.png); a click on the first row and "Übernehmen" (the question "Ja", the name
# "Schale") closes the dialog, and the museum window shows the new object with no pop-up over
# it (newpopup-adopted.png).
part_newpopup() {
    part_newsearch_data
    run newpopup "$login
dialog: frmNewEntryMuseum wait 4000; click cmdOKNew; wait 1500; click OptBtnKomplex(1); click cmdOKFndArt; wait 5000; click cmdSearchNew; wait 60000
msgbox: Ja
input: Schale" \
        "mousemove 869 34 click 1" "active:\\[Museum \\]" "mousemove 241 813 click 1" \
        "active:neues Museumsobjekt" "sleep 12" shot:list \
        "mousemove 960 218 click 1" "sleep 2" shot:shown \
        "mousemove 960 244" "mousemove 962 246" "sleep 2" shot:left \
        "mousemove 960 190 click 1" "sleep 2" "mousemove 1068 730 click 1" \
        "sleep 6" shot:adopted
    [ "$(grep -c '"kind":"error"' "$work/newpopup.jsonl")" = 0 ] || fail "an error dialog came up"
    [ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbMusObj WHERE MusObj_Bezeichnung = 'Schale'")" = 1 ] ||
        fail "the find was not adopted"
}

# Creating a new single find (part "newcreate"): "Extern", "Einzelfund", "Neu anlegen";
# Fundnummer "12a", Einzelfund "3", Schnitt "5", Befund "7", Keramik, Maß 1 = "12,5";
# "Speichern" (the trench question "Ja", the feature question "Nein"), the name "Fibel 1".
# sqlite3 reads the group with its remark and new trench, six ticket rows, two archive rows,
# the single find, its measure 12.5, the museum object and the audit rows; the museum window
# shows "Fibel 1" (newcreate-saved.png). Then the same with the single find's insert refused:
# "Das Museumsobjekt konnte nicht gespeichert werden." and the touched tables as before.
# The material class and the measure are chosen as a user does (Down in the list's box), the
# value typed; the dialog script types the numbers and presses "Speichern".
newcreate_script="dialog: frmNewEntryMuseum wait 4000; click OptBtnFund(1); click cmdOKNew; wait 1500; click OptBtnKomplex(1); click cmdOKFndArt; wait 2500; click cmdNewObjekt; ComboBox100(14)=12a; ComboBox100(15)=3; ComboBox100(12)=5; ComboBox100(13)=7; wait 20000; click cmdSave"
newcreate_steps=("mousemove 869 34 click 1" "active:\\[Museum \\]" "mousemove 241 813 click 1"
    "active:neues Museumsobjekt" "sleep 10" "mousemove 789 328 click 1" "key Down"
    "mousemove 714 512 click 1" "key Down" "mousemove 862 512 click 1" "type 12,5")
newcreate_dump() {
    sqlite3 "$data/Kelvasa.mdb" "SELECT * FROM tbFundGrp; SELECT * FROM tbEFund; SELECT * FROM tbArchiv;
        SELECT * FROM tbFndZettelMengen; SELECT * FROM tbSchnitt; SELECT * FROM tbBefund;
        SELECT * FROM tbFndMasse; SELECT * FROM tbMusObj; SELECT * FROM tbProtokoll;"
}
part_newcreate() {
    local db
    fresh "$newentry_placeholders
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit, FndStID)
            VALUES (-13660690, 'Externe Objekte', 'Extern', 1, -1);"
    newentry_masterdata
    db="$data/Kelvasa.mdb"
    run newcreate "$login
$newcreate_script
msgbox: Ja
msgbox: Nein
input: Fibel 1" "${newcreate_steps[@]}" shot:fields "sleep 14" shot:saved
    [ "$(grep -c '"kind":"error"' "$work/newcreate.jsonl")" = 0 ] || fail "an error dialog came up"
    grep -q '"text":"Schnitt 5 gibt es noch nicht.\\r\\nMöchten Sie Schnitt 5 anlegen?"' \
        "$work/newcreate.jsonl" || fail "the trench question was not asked"
    local grp
    grp="$(sqlite3 "$db" "SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '12a' AND FndAsgNr = -13660690")"
    [ -n "$grp" ] || fail "no find group 12a"
    [ "$(sqlite3 "$db" "SELECT FndSonstiges || '|' || FndBfnNr || '|' || (FndSchnitt = (SELECT
            SchnittID FROM tbSchnitt WHERE SchnittNr = '5')) FROM tbFundGrp WHERE FndGrpID = $grp")" = \
        "Erzeugt durch Museumseintrag|0|1" ] || fail "the group's remark, feature or trench"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = $grp")" = 6 ] ||
        fail "not six ticket rows"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbArchiv")" = 2 ] || fail "not two archive rows"
    local ef
    ef="$(sqlite3 "$db" "SELECT FndID FROM tbEFund WHERE FndNr = '3' AND FndGrpNr = $grp")"
    [ -n "$ef" ] || fail "no single find 3"
    [ "$(sqlite3 "$db" "SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = $ef")" = 12.5 ] ||
        fail "the measure is not 12.5"
    [ "$(sqlite3 "$db" "SELECT MusObj_FndArt || '|' || MusObj_FndID || '|' || MusObj_Extern || '|' ||
            Sort1 || '|' || Sort2 || '|' || Sort3 FROM tbMusObj WHERE MusObj_Bezeichnung = 'Fibel 1'")" = \
        "2|$ef|1|0|FIBEL|1" ] || fail "the museum object's row"
    [ "$(sqlite3 "$db" "SELECT group_concat(ProtTable, ' ') FROM (SELECT ProtTable FROM tbProtokoll
            WHERE Vorgang = 'angelegt' ORDER BY ProtTable)")" = \
        "tbArchiv tbArchiv tbEFund tbFundGrp tbMusObj tbSchnitt" ] || fail "the audit rows"

    fresh "$newentry_placeholders
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit, FndStID)
            VALUES (-13660690, 'Externe Objekte', 'Extern', 1, -1);
        CREATE TRIGGER refuse_efund BEFORE INSERT ON tbEFund BEGIN SELECT RAISE(ABORT, 'refused'); END;"
    newentry_masterdata
    newcreate_dump > "$work/newcreate-before.txt"
    run newfailure "$login
$newcreate_script
msgbox: Ja
msgbox: Nein
error: 2
msgbox: OK
dialog: frmNewEntryMuseum wait 40000" "${newcreate_steps[@]}" "sleep 14" shot:refused "key Escape"
    grep -q '"text":"Das Museumsobjekt konnte nicht gespeichert werden."' "$work/newfailure.jsonl" ||
        fail "the failure was not told"
    newcreate_dump > "$work/newcreate-after.txt"
    cmp -s "$work/newcreate-before.txt" "$work/newcreate-after.txt" ||
        fail "the refused creation left rows behind"
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "acceptance: all checks passed; screenshots and transcripts in $work"
