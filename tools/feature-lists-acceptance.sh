#!/usr/bin/env bash
# Acceptance run of the feature list in the real program: Sedimo is started
# with the switch /baus on a fresh copy of the template database holding the
# records of the golden feature list, excavation 3 current, second list
# layout off, under a virtual X server; its dialogs are answered by a dialog
# script. Checks:
#  1. scope "Ja", file "<dir>/befunde", closing question "Nein": befunde.txt
#     equals the golden list of excavation 3; Python's csv module (delimiter
#     "|") reads 16 fields on every line before the final empty one, the
#     header being the sixteen column names;
#  2. the transcript's closing text ends in "senkrechte Strich | " (the blank
#     kept) before the question;
# Screenshots, transcripts and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/feature-lists-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in python3 cmp; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
golden="$top/src/reports/tests/data/golden/befunde_3.txt"
export XDG_DATA_HOME="$work/xdg"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# The records of the golden feature lists (the test fixture), excavation 3
# current.
seed_features() {
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, Sortierung) VALUES
            (610, 'grube', NULL, 1), (611, 'Pfostengrube', 610, 2), (612, 'Sub', 699, 3),
            (620, 'E', NULL, 4), (630, 'liegt über', NULL, 5), (631, 'schneidet', NULL, 6),
            (640, 'K1', NULL, 1), (641, 'K2', NULL, 2), (701, 'Foto', NULL, 9);"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (3, 'Grabung \"Süd\"', 1),
            (4, 'Ärchen', 1);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnMemo, BfnLage, BfnKurzansprache,
                              BfnDatierung, BfnJahrVon, BfnJahrBis, BfnErstellDatum, LastChange)
        VALUES
            (501, '12', 3, 1, 'zeile 1' || char(13, 10) || 'zeile 2',
             'Notiz \"x\"' || char(13, 10) || 'mehr', 611, 620, 1200, 1233,
             '2020-05-01 00:00:00', '2020-05-02 14:30:00'),
            (502, '12a', 3, 2, 'a' || char(10) || 'b', NULL, 610, 0, 0, 1300, NULL, NULL),
            (503, '13', 3, 3, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
            (504, '0', 3, 4, NULL, '', 612, 0, 800, 832, NULL, NULL),
            (505, '', 3, 5, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
            (511, '1', 4, 1, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
            (599, '9', 77, 1, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL);
        INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES
            (1, 501, 503, 630), (2, 501, 502, 630), (3, 501, 504, 630), (4, 501, 505, 630),
            (5, 501, 502, 631);
        INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Hoehe, XKoord) VALUES
            (1, 501, 640, 12.345, NULL), (2, 501, 641, NULL, NULL);
        INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1) VALUES
            (61, 3, 'a1', 1), (62, 3, 'b2', 2), (63, 3, '', 0);
        INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES
            (501, 61), (501, 62), (502, 63), (502, 61);
        INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1) VALUES
            (71, 3, 'II', 2), (72, 3, 'I', 1);
        INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (501, 71), (501, 72);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndBfnNr, Sort1) VALUES
            (81, '7', 501, 2), (82, '3', 501, 1);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1) VALUES
            (91, '2', 81, 2), (92, '1', 81, 1), (93, '5', 82, 1);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES
            (31, '1', 3, 1), (33, '3', 3, 3);
        INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 33), (501, 31);
        INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, Sort1) VALUES
            (41, '2', 31, 1, 1), (42, '1', 31, 2, 1), (43, '8', 33, 1, 1);
        INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 42), (501, 41);
        INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, BfnQuadrantBfnID) VALUES
            (51, 'A', 501), (52, 'B', 501);
        INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, BfnFlaecheBfnID,
                                  BfnFlaecheQuadID, BfnFlaecheArt) VALUES
            (1, '', 501, 51, 1), (2, '', 501, 52, 1), (3, '4', 501, 52, 2);
        INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (1, 501, 'b.dwg'), (2, 501, 'a.dwg');
        INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES
            (91, 'A', 'a.jpg', 701, 1);
        INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)
            VALUES (1, 91, 501, 391), (2, 91, 502, 394);"
    printf '[LastAsg]\r\nAsgNr=3\r\n' > "$work/data/Settings.ini"
}

# --- 1. and 2. the feature list of the current excavation through /baus
seed
seed_features
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/befunde" > "$work/list.script"
start_switch=/baus run list "sleep 3" shot:list
txt="$work/befunde.txt"
[ -f "$txt" ] || fail "no $txt"
cmp "$txt" "$golden" || fail "befunde.txt differs from $golden"
python3 - "$txt" <<'PY' || fail "befunde.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
assert rows[-1] == [], rows[-1]
assert all(len(r) == 16 for r in rows[:-1]), [len(r) for r in rows]
assert '|'.join(rows[0]) == ('Massnahme|Befund|Angelegt|Kurzansprache|Datierung|Beschreibung|'
    'Notiz|Lage|Komplex|Phase|Stratigraphie|Befundangaben|Funde|Einzelfunde|Quellen|'
    'Letzte_Bearbeitung'), rows[0]
print('befunde.txt:', len(rows) - 2, 'rows of 16 fields')
PY
grep -q "senkrechte Strich | \\\\r\\\\nMöchten Sie sich die Datei anzeigen lassen?" "$work/list.jsonl" ||
    fail "the closing text does not end in \"senkrechte Strich | \""
echo "acceptance: passed; look at the screenshots in $work"
