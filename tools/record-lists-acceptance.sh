#!/usr/bin/env bash
# Acceptance run of the trench, complex and phase lists in the real program:
# Sedimo is started on a fresh copy of the template database holding the
# records of the golden lists, excavation 3 current, under a virtual X
# server; its dialogs are answered by a dialog script, the menu is driven
# with xdotool. Checks:
#  1. the menu dump shows the six entries of the three lists enabled, without
#     a reason;
#  2. "Schnitte ausgeben -> als Textliste", scope "Ja", file "<dir>/schnitte":
#     schnitte.txt equals the golden list of excavation 3; Python's csv module
#     (delimiter "|") reads 15 fields on every line before the final empty one;
#     the transcript holds the scope question ("Ausgabe"), the save request
#     (its title, filter and the data folder) and "Text-Datei erstellt" with
#     its note;
#  3. the same run again: the first file is in the trash with its .trashinfo.
# Screenshots, transcripts and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/record-lists-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in python3 cmp; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
golden="$top/src/reports/tests/data/golden/schnitte_3.txt"
export XDG_DATA_HOME="$work/xdg"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# The "Ausgabe" menu, its "Schnitte ausgeben" submenu and the text list.
menu_output="mousemove 634 8 click 1"
trenches="mousemove 700 73"
trench_list="mousemove 900 73 click 1"

# The trenches of the golden list in excavation 3, made the current one.
seed_trenches() {
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES
            (701, 'Foto'), (702, 'Zeichnung'), (801, 'Römisch');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (3, 'Grabung Süd', 1);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, SchnittAnlage,
                               SchnittBemerkung, SchnittKoord1X, SchnittKoord1Y,
                               SchnittKoord4Y, LastChange) VALUES
            (31, '1', 3, 1, '2020-05-01 00:00:00', 'Zeile 1' || char(13, 10) || 'Zeile \"2\"',
             3512345.5, 5612345.25, NULL, '2020-05-02 14:30:00'),
            (32, NULL, 3, 2, NULL, 'N/A' || char(10) || 'zwei', NULL, NULL, NULL, NULL),
            (33, '3', 3, 3, NULL, NULL, NULL, NULL, 7.5, '2020-06-01 00:00:00');
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES
            (501, '7a', 3, 7), (502, '5', 3, 5);
        INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 31), (502, 31);
        INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES
            (91, 'A', 'a.jpg', 701, 1), (92, 'B', 'b.jpg', 701, 2), (93, 'C', 'c.tif', 702, 3);
        INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)
            VALUES (1, 93, 32, 394), (2, 92, 32, 394), (3, 91, 32, 394), (6, 91, 31, 391);"
    printf '[LastAsg]\r\nAsgNr=3\r\n' > "$work/data/Settings.ini"
}

# --- 1. the menu dump
seed
seed_trenches
printf '%s\n' "$login" > "$work/menu.script"
SEDIMO_MENU_DUMP="$work/menu.txt" run menu "sleep 1"
[ -f "$work/menu.txt" ] || fail "no menu dump"
for entry in mnuExportSchnitt_0 mnuExportSchnitt_1 mnuBefundKomplexAusgeben_0 \
             mnuBefundKomplexAusgeben_1 mnuPhaseAusgeben_0 mnuPhaseAusgeben_1; do
    # "<name> | <caption> | sichtbar | aktiv", a reason would follow.
    line="$(grep -E "^ *$entry \\|" "$work/menu.txt" | head -1)"
    [ -n "$line" ] || fail "$entry is not in the menu dump"
    grep -qE '\| aktiv$' <<<"$line" || fail "$entry is not usable: $line"
done

# --- 2. the trench list of the current excavation
seed
seed_trenches
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/schnitte" > "$work/list.script"
run list "$menu_output" "$trenches" "$trench_list" "sleep 3" shot:list
txt="$work/schnitte.txt"
[ -f "$txt" ] || fail "no $txt"
cmp "$txt" "$golden" || fail "schnitte.txt differs from $golden"
python3 - "$txt" <<'PY' || fail "schnitte.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
assert rows[-1] == [], rows[-1]
assert all(len(r) == 15 for r in rows[:-1]), [len(r) for r in rows]
print('schnitte.txt:', len(rows) - 2, 'rows of 15 fields')
PY
grep -q '"title":"Ausgabe"' "$work/list.jsonl" || fail "no scope question"
grep -q 'Geben Sie bitte den Namen der Datei an.' "$work/list.jsonl" || fail "no save request"
grep -q 'Txt-Datei' "$work/list.jsonl" || fail "the save request has no text filter"
grep -qF "$work/data" "$work/list.jsonl" || fail "the save request does not start in the data folder"
grep -q '"title":"Text-Datei erstellt"' "$work/list.jsonl" || fail "no \"Text-Datei erstellt\""
grep -q "und Text wird mit Anführungszeichen markiert.\\\\r\\\\nMöchten Sie sich die Datei anzeigen lassen?" \
    "$work/list.jsonl" || fail "the closing question lacks its note"

# --- 3. the same run again: the first file goes to the trash
seed
seed_trenches
first="$(od -An -tx1 "$txt" | head -1)"
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/schnitte" > "$work/again.script"
run again "$menu_output" "$trenches" "$trench_list" "sleep 3" shot:again
cmp "$txt" "$golden" || fail "the second schnitte.txt differs from $golden"
trashed="$(ls "$XDG_DATA_HOME/Trash/files/" 2>/dev/null | grep '^schnitte' | head -1 || true)"
[ -n "$trashed" ] || fail "the first schnitte.txt is not in $XDG_DATA_HOME/Trash/files"
[ -f "$XDG_DATA_HOME/Trash/info/$trashed.trashinfo" ] || fail "no .trashinfo for $trashed"
[ "$(od -An -tx1 "$XDG_DATA_HOME/Trash/files/$trashed" | head -1)" = "$first" ] ||
    fail "the trashed file is not the first list"
echo "acceptance: passed; look at the screenshots in $work"
