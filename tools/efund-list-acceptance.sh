#!/usr/bin/env bash
# Acceptance run of the single-find list in the real program: Sedimo is
# started on a fresh copy of the template database holding the records of
# the golden single-find list, excavation 3 current, under a virtual X
# server; its dialogs are answered by a dialog script, the menu is driven
# with xdotool. Checks: "Einzelfunde ausgeben -> als Textliste", scope "Ja",
# file "<dir>/ef": ef.txt equals the golden list of excavation 3; Python's
# csv module (delimiter "|") reads 28 fields on every line before the final
# empty one, the find without a date has an empty "Datum" and "N/A" reads
# back as "N/A"; the closing question names "Anführungsstrichen".
# Screenshots, transcripts and files are left in the work folder.
#   tools/efund-list-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
command -v python3 >/dev/null || fail "python3 is missing (tools/deps.sh installs it)"
golden="$top/src/reports/tests/data/golden/einzelfunde_3.txt"
export XDG_DATA_HOME="$work/xdg"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# The "Ausgabe" menu, its "Einzelfunde ausgeben" submenu and the text list.
menu_output="mousemove 634 8 click 1"
finds="mousemove 700 ${EFUND_MENU_Y:-183}"
find_list="mousemove 900 ${EFUND_MENU_Y:-183} click 1"

# A fresh data folder on the template pair, without the search run's records.
seed() {
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
}

# The records of the golden list (as the writer's test fixture holds them).
seed_finds() {
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9001, 'Keramik');
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) VALUES
            (801, 'Römisch', 1, 0), (811, 'Gefäß', 2, 0), (812, 'Scherbe', 3, 0),
            (901, 'Funktionen', 250, 0), (902, 'Formen', 300, 0), (903, 'Farbe', 10, 1),
            (904, 'Glanz', 5, 2), (911, 'Kochen', 0, 0), (912, 'Topf', 0, 0), (913, 'rot', 0, 1),
            (914, 'blau', 0, 2), (915, 'matt', 0, 0), (916, 'Lagern', 0, 0),
            (921, 'Länge', 0, 1), (922, 'Breite', 0, 2), (701, 'Foto', 0, 0);
        INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES
            (1, 921, 'cm'), (2, 922, 'cm');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (3, 'Grabung Süd', 1);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '5', 3);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (31, 'S1', 3);
        INSERT INTO tbFlaeche (FlaecheID, FlaecheNr) VALUES (41, '7');
        INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES (61, 3, 'K1');
        INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES (71, 3, 'I');
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndFlaeche,
                               FndKomplex, FndPhase, Sort1, Sort2) VALUES
            (1203, '13', 3, 9999, NULL, NULL, NULL, NULL, 13, 0),
            (1202, '12a', 3, 501, 0, NULL, NULL, 999, 12, 1),
            (1201, '12', 3, 501, 31, 41, 61, 71, 12, 0);
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndDatierung, FndJahrVon, FndJahrBis,
                             FndMenge, FundEingang, FndVerbleib, FndMaterial, FndMaterialHaupt,
                             FndMaterialUnter, FndKoordRechts, FndKoordHoch, FndKoordHueNN,
                             FndMemo, FndProvenienz, FndLiteratur, Sort1) VALUES
            (1, 1201, '1', 801, -50, 100, 4, '2021-07-03 00:00:00', 'Magazin', 9001, 811, 812,
             3512345.5, 5612345.25, NULL, 'N/A', 'Köln \"Nord\"', 'Probe N/A 3', 1),
            (2, 1201, '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 811, 9999, NULL, NULL, NULL,
             NULL, NULL, NULL, 2),
            (3, 1202, '1', 801, NULL, NULL, 1, NULL, NULL, 9001, 811, 812, NULL, NULL, NULL,
             'Zeile 1' || char(13, 10) || 'Zeile 2', NULL, NULL, 1),
            (4, 1203, '1', 801, NULL, NULL, 3, NULL, NULL, 9001, 811, 812, NULL, NULL, 12.5,
             NULL, NULL, NULL, 1),
            (7, 1201, '3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, NULL, 3);
        INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID)
            VALUES (1, 904, 915), (1, 903, 914), (1, 903, 913), (2, 901, 916), (2, 901, 911),
                   (2, 902, 912);
        INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES
            (921, 1, 12.5), (922, 1, 0);
        INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES
            (91, 'A', 'a.jpg', 701, 1);
        INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)
            VALUES (1, 91, 1, 395), (2, 91, 2, 391);"
    printf '[LastAsg]\r\nAsgNr=3\r\n' > "$work/data/Settings.ini"
}

# --- 1. the menu as it opens
seed
seed_finds
printf '%s\n' "$login" > "$work/menu.script"
run menu "$menu_output" "$finds" shot:menu

# --- 2. the single-find list of the current excavation
seed
seed_finds
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/ef" > "$work/list.script"
run list "$menu_output" "$finds" "$find_list" "sleep 3" shot:list
txt="$work/ef.txt"
[ -f "$txt" ] || fail "no $txt"
cmp "$txt" "$golden" || fail "ef.txt differs from $golden"
python3 - "$txt" <<'PY' || fail "ef.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
assert rows[-1] == [], rows[-1]
assert all(len(r) == 28 for r in rows[:-1]), [len(r) for r in rows]
assert rows[0][15] == 'Datum', rows[0]
assert rows[1][15] == '03.07.2021' and rows[2][15] == '', (rows[1][15], rows[2][15])
assert rows[1][21] == 'N/A' and rows[1][22] == 'Probe N/A 3', rows[1]
print('ef.txt:', len(rows) - 2, 'rows of 28 fields')
PY
grep -q '"title":"Ausgabe"' "$work/list.jsonl" || fail "no scope question"
grep -q '"title":"Text-Datei erstellt"' "$work/list.jsonl" || fail "no \"Text-Datei erstellt\""
grep -q "und Text wird mit Anführungsstrichen markiert." "$work/list.jsonl" ||
    fail "the closing question lacks its note"
echo "acceptance: passed; look at the screenshots in $work"
