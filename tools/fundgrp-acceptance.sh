#!/usr/bin/env bash
# Acceptance run of the find-group and source lists in the real program:
# Sedimo is started on a fresh copy of the template database holding the
# records of the golden find-group list (3 excavations, 8 find groups, one
# without the ticket row of category 3, one whose dating names no lookup
# entry) and a few sources, excavation 3 current, under a virtual X server;
# its dialogs are answered by a dialog script, the menu is driven with
# xdotool. Checks:
#   1. "Funde ausgeben -> als Textliste", scope "Nein", file "<dir>/f": f.txt
#      equals the golden list of all excavations (which the writer's test
#      writes from the same records) with one line more: the start-up gives
#      find group 13 its missing ticket row ("-"), so it is listed too;
#      Python's csv module (delimiter "|") reads 27 fields on every line;
#      seven find groups (1204's dating still names no lookup entry).
#   2. "Funde ausgeben -> als HTML-Datei", "Ja", "<dir>/seite", "Nein":
#      seite.html exists, xmllint counts the current excavation's 3 find
#      groups + 1 rows; the transcript holds "Ausgabe" and "Text-Datei
#      erstellt".
#   3. "Quellenliste ausgeben -> als HTML-Datei", "Nein", "<dir>/q", archive
#      holding Foto12T.jpg only: Bilder/Foto12T.jpg equals the archive file,
#      the page's pictures are Bilder/Foto12T.jpg and Bilder/Foto13T.jpg, the
#      description "<b>x</b>" reads back as text.
#   4. "Gesamtübersicht ausgeben -> als Textliste", "Ja", for excavation 6
#      without find groups: an older "Leer_Funde.txt" stays byte-identical,
#      and no dialog comes between the folder and "Export beendet".
# Screenshots, transcripts and files are left in the work folder.
#   tools/fundgrp-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in python3 xmllint convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
golden="$top/src/reports/tests/data/golden/fundgruppen_0.txt"
export XDG_DATA_HOME="$work/xdg"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# The "Ausgabe" menu (items 22 pixels apart), its submenus and their forms.
menu_output="mousemove 634 8 click 1"
overview="mousemove 700 29"
overview_list="mousemove 900 29 click 1"
finds="mousemove 700 161"
finds_list="mousemove 900 161 click 1"
finds_page="mousemove 900 183 click 1"
sources="mousemove 700 249"
sources_page="mousemove 900 271 click 1"

seed() {
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES
            (801, 'Römisch', 0), (802, 'Mittelalter', 0), (701, 'Foto', 0), (702, 'Zeichnung', 0);"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (3, 'Grabung Süd', 1), (4, 'Alpha', 1),
            (5, 'Zeta' || replace(hex(zeroblob(125)), '0', 'x'), 1), (6, 'Leer', 1);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '5', 3);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (31, 'S1', 3);
        INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES
            (41, '3', 1, 31), (42, '3', 2, 31);
        INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES (61, 3, 'K1');
        INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES (71, 3, 'I');
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndFlaeche,
                               FndKomplex, FndPhase, FndDatierungVon, FndDatierungBis, FndDatum,
                               FndLage, FndMemo, FndSonstiges, FndKoordRechts, FndKoordHoch,
                               FndKoordHueNN, FndKoordX, FndKoordY, FndKoordZ, Sort1, Sort2, Sort3)
        VALUES
            (1201, '12', 3, 501, 31, 41, 61, 71, 801, 802, '2021-03-14 10:15:00', 'Nord|Süd N/A',
             'a\"b', 'Zeile 1' || char(13, 10) || 'Zeile 2', 3512345.5, 5612345.25, NULL, 1.5,
             NULL, 0, 12, 'x', 2),
            (1202, '12a', 3, 0, 0, 42, NULL, 0, 0, 0, NULL, NULL, 'x' || char(10) || 'y',
             'p' || char(13) || 'q', NULL, NULL, NULL, NULL, NULL, NULL, 12, 'x', 1),
            (1203, '13', 3, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, 13, 'x', 0),
            (1204, '14', 3, 0, 0, 0, 0, 0, 801, 9999, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, NULL, 14, 'x', 0),
            (1301, '1', 4, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, NULL, NULL, 1, 'b', 0),
            (1302, '2', 4, 0, 0, 0, 0, 0, 0, 0, '2020-01-02 00:00:00', NULL, NULL, NULL, NULL,
             NULL, NULL, NULL, NULL, NULL, 1, 'a', 0),
            (1401, '9', 5, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, 2, 'x', 0),
            (1402, '10', 5, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
             NULL, NULL, 1, 'x', 0);
        INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr)
            SELECT g.id, k.n FROM (SELECT FndGrpID AS id FROM tbFundGrp WHERE FndGrpID > 1000) g,
                (SELECT 0 AS n UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4
                 UNION SELECT 5) k
            WHERE NOT (g.id = 1203 AND k.n = 3);
        UPDATE tbFndZettelMengen SET FndzettelKatMenge = CASE FundZettelKatNr WHEN 0 THEN
            'Keramik: 3' WHEN 2 THEN 'Nagel' WHEN 5 THEN 'N/A' END WHERE FundGrpID = 1201;
        UPDATE tbFndZettelMengen SET FndzettelKatMenge = 'Glas|Perle'
            WHERE FundGrpID = 1302 AND FundZettelKatNr = 1;
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (1, 1201, '2', 2),
            (2, 1201, '1', 1), (3, 1402, '1', 1);
        INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Beschreibung)
        VALUES (91, '12', 'a.jpg', 701, 3, 1, NULL), (92, '13', 'b.jpg', 701, 3, 2, NULL),
            (93, 'Plan', 'p.tif', 702, 4, 1, NULL), (94, 'Foto12', 'Foto12.jpg', 701, 3, 3,
             '<b>x</b>'), (95, 'Foto13', 'Foto13.jpg', 701, 3, 4, NULL);
        INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)
        VALUES (1, 92, 1201, 392), (2, 91, 1201, 392), (3, 93, 1302, 392), (4, 91, 1302, 391);"
    convert -size 40x30 xc:red "$work/data/Quellenarchiv/Foto12T.jpg"
    printf '[LastAsg]\r\nAsgNr=%s\r\n' "${1:-3}" > "$work/data/Settings.ini"
}

# --- 1. the find groups of all excavations as a text list
seed
printf '%s\nmsgbox: Nein\nfile: %s\nmsgbox: Nein\n' "$login" "$work/f" > "$work/list.script"
run list "$menu_output" "$finds" shot:menu "$finds_list" "sleep 3" shot:list
txt="$work/f.txt"
[ -f "$txt" ] || fail "no $txt"
python3 - "$txt" "$golden" <<'PY' || fail "f.txt is not the golden list with find group 13"
import sys
written, golden = (open(p, 'rb').read().split(b'\r\n') for p in sys.argv[1:3])
completed = '"Grabung Süd"|"13"|""|00:00:00|""|""|""|"-"|' + '""|' * 13 + '0|0|0|0|0|0'
assert written == golden[:5] + [completed.encode('cp1252')] + golden[5:], written
PY
python3 - "$txt" <<'PY' || fail "f.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
assert rows[-1] == [], rows[-1]
assert all(len(r) == 27 for r in rows[:-1]), [len(r) for r in rows]
assert len(rows) - 2 == 7, len(rows)
assert rows[4][3] == '14.03.2021 10:15:00' and rows[3][3] == '00:00:00', rows[4][3]
print('f.txt:', len(rows) - 2, 'find groups of 27 fields')
PY
grep -q '"title":"Ausgabe"' "$work/list.jsonl" || fail "no scope question"

# --- 2. the current excavation's find groups as a page
seed
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/seite" > "$work/page.script"
run page "$menu_output" "$finds" "$finds_page" "sleep 3" shot:page
[ -f "$work/seite.html" ] || fail "no seite.html"
rows="$(xmllint --html --xpath 'count(//tr)' "$work/seite.html" 2>/dev/null)"
[ "$rows" = 4 ] || fail "seite.html has $rows rows, not the 3 find groups + 1"
grep -q '"title":"Ausgabe"' "$work/page.jsonl" || fail "no question titled Ausgabe"
grep -q '"title":"Text-Datei erstellt"' "$work/page.jsonl" || fail "no \"Text-Datei erstellt\""

# --- 3. the sources as a page with their thumbnails
seed
printf '%s\nmsgbox: Nein\nfile: %s\nmsgbox: Nein\n' "$login" "$work/q" > "$work/sources.script"
rm -rf "$work/Bilder"
run sources "$menu_output" "$sources" "$sources_page" "sleep 3" shot:sources
[ -f "$work/q.html" ] || fail "no q.html"
cmp "$work/Bilder/Foto12T.jpg" "$work/data/Quellenarchiv/Foto12T.jpg" ||
    fail "Bilder/Foto12T.jpg is not the archive's thumbnail"
srcs="$(xmllint --html --xpath '//img/@src' "$work/q.html" 2>/dev/null)"
for want in 'src="Bilder/Foto12T.jpg"' 'src="Bilder/Foto13T.jpg"'; do
    grep -qF "$want" <<<"$srcs" || fail "the page lacks $want"
done
desc="$(xmllint --html --xpath 'string(//tr[td[2]="Foto12"]/td[4])' "$work/q.html" 2>/dev/null)"
[ "$desc" = '<b>x</b>' ] || fail "the description reads \"$desc\""
[ "$(ls "$work/Bilder")" = Foto12T.jpg ] || fail "Bilder holds $(ls "$work/Bilder")"

# --- 4. the overview of an excavation without find groups
seed 6
mkdir -p "$work/overview"
rm -f "$work/overview"/*
printf 'alt\r\n' > "$work/overview/Leer_Funde.txt"
printf '%s\nmsgbox: Ja\nfolder: %s\nmsgbox: OK\n' "$login" "$work/overview" > "$work/overview.script"
run overview "$menu_output" "$overview" "$overview_list" "sleep 3" shot:overview
[ "$(cat "$work/overview/Leer_Funde.txt")" = "$(printf 'alt\r')" ] ||
    fail "Leer_Funde.txt was touched"
[ -f "$work/overview/Leer_Massnahme.txt" ] || fail "the overview wrote no excavation file"
python3 - "$work/overview.jsonl" <<'PY' || fail "a dialog came between the folder and the end"
import json, sys
kinds = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
texts = [d.get('text', '') for d in kinds]
end = texts.index('Export beendet')
folder = max(i for i, d in enumerate(kinds[:end]) if d.get('kind') == 'folder')
assert end == folder + 1, texts[folder:end + 1]
PY
echo "acceptance: passed; look at the screenshots in $work"
