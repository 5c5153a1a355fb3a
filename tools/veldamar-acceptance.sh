#!/usr/bin/env bash
# Acceptance run of "als Veldamar-Export" in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server,
# its dialogs are answered by a dialog script and the menu is reached with
# xdotool (Alt+U, Right, Up, Return). The copy holds excavation 7
# "Grabung/7: Nord" with a trench, a plan and a profile, two features (one
# with a memo) linked to them, a find group with a single find, a ticket
# amount and a filled single-find field, and three sources: one stored as a
# file of the work folder, one whose file is missing, one without links; the
# dating table of the thesaurus, Settings.ini naming excavation 7 and a CR LF
# DS_List.txt. Checks:
#  1. the dialogs come in the script's order and none goes unanswered;
#  2. xmllint passes the backup against src/exchange/tests/data/veldamar_backup.xsd
#     and counts 18 sections;
#  3. the step folders: the _B_ folders, then the _<letter>_ folders, in
#     number order; the stored file's copy has its sha256sum, the missing
#     file's folder is empty;
#  4. src/exchange/tests/data/veldamar_links.py passes the backup;
#  5. the menu dump (SEDIMO_MENU_DUMP) shows mnuGesamtTo_5 enabled without a
#     reason, and, on a second start after the dating table is dropped,
#     disabled.
# Transcript and screenshot stay in the work folder (printed at the end).
#   tools/veldamar-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 xmllint python3 sha256sum; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
out="$work/aus"
rm -rf "$data" "$out" "$work/quellen"
mkdir -p "$data/Quellenarchiv" "$out" "$work/quellen"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
db="$data/Kelvasa.mdb"
head -c 20480 /dev/urandom > "$work/quellen/Foto Nord 1.jpg"
sqlite3 "$db" "
INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAusgraeber, mGUID, LastChange) VALUES
  (7, 'Grabung/7: Nord', 'Leitung', '{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}', '2011-03-07 14:05:09');
INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, mGUID, LastChange) VALUES
  (71, 7, '1', 1, '', 0, '{0F000000-0000-0000-0000-000000000071}', '2011-03-07 14:05:09');
INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, Sort2, Sort3, mGUID, LastChange) VALUES
  (711, 71, 1, 'P1', 1, '', 0, '{0F000000-0000-0000-0000-000000000711}', '2011-03-07 14:05:09'),
  (712, 71, 2, 'A', 2, '', 0, '{0F000000-0000-0000-0000-000000000712}', '2011-03-07 14:05:09');
INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID, BfnMemo, LastChange) VALUES
  (701, 7, '1', 1, '', 0, '{0F000000-0000-0000-0000-000000000701}', 'Mauer aus Feldsteinen', '2011-03-07 14:05:09'),
  (702, 7, '2', 2, '', 0, '{0F000000-0000-0000-0000-000000000702}', NULL, '2011-03-07 14:05:09');
INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID, LastChange) VALUES
  (701, 712, '{0F000000-0000-0000-0000-000000007012}', '2011-04-01 10:00:00'),
  (702, 711, '{0F000000-0000-0000-0000-000000007021}', '2011-04-01 10:00:00');
INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID, FndSchnitt, FndFlaeche, FndMemo, LastChange) VALUES
  (120, '12', 7, 1, '', 0, '{0F000000-0000-0000-0000-000000000120}', 71, 712, 'Scherben', '2011-04-01 10:00:00');
INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID, FndProvenienz, LastChange) VALUES
  (1201, '1', 120, 1, '', 0, '{0F000000-0000-0000-0000-000000001201}', 'Acker', '2011-05-01 10:00:00');
INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES
  (120, 0, '3 Tüten'), (120, 1, ''), (120, 2, ''), (120, 3, ''), (120, 4, ''), (120, 5, '');
INSERT INTO tbQuelle (QuelleID, AsgNr, QuellenKatID, Beschreibung, Herkunft, Sort1, Sort2, Sort3, mGUID, Laufwerk, Pfad, Name, LastChange) VALUES
  (1, 7, 11, 'Blick nach Nord', 'Archiv', 1, '', 0, '{0F000000-0000-0000-0000-000000000001}', '', '$work/quellen/', 'Foto Nord 1.jpg', '2011-06-01 09:00:00'),
  (2, 7, 11, 'Profil A', NULL, 2, '', 0, '{0F000000-0000-0000-0000-000000000002}', '', '$work/quellen/', 'fehlt.jpg', '2011-06-01 09:00:00'),
  (3, 7, 12, 'Lageplan', NULL, 3, '', 0, '{0F000000-0000-0000-0000-000000000003}', '', '$work/quellen/', 'plan.pdf', '2011-06-01 09:00:00');
INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie, mGUID, LastChange) VALUES
  (1, 1, 701, 391, '{0F000000-0000-0000-0000-000000009001}', '2012-02-03 04:05:06'),
  (2, 1, 712, 396, '{0F000000-0000-0000-0000-000000009002}', '2012-02-03 04:05:06'),
  (3, 2, 120, 392, '{0F000000-0000-0000-0000-000000009003}', '2012-02-03 04:05:06');
CREATE TABLE datierungen (identifier_x005f_xtree TEXT, lexical_value TEXT, rang INTEGER);
"
printf '[LastAsg]\r\nAsgNr=7\r\n' > "$data/Settings.ini"
printf '11;Foto;P;3;EXT-P\r\n99;Sonstiges;F;7;EXT-F\r\n' > "$data/DS_List.txt"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# The start's notice that the archive table's missing rows were filled in;
# the concordance question (the template's material rows are unassigned):
# No; the output folder; the repair question for the missing file: No; the
# closing message.
printf '%s\n' "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK
msgbox: Nein
folder: $out
msgbox: Nein
msgbox: OK" > "$work/export.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/export.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/export.jsonl" SEDIMO_MENU_DUMP="$work/menu.txt" \
"$top/tools/x-session.sh" bash -c '
    shot="$1"
    "'"$build"'/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    xdotool key alt+u; sleep 1
    xdotool key Right; sleep 1
    xdotool key Up; sleep 1
    xdotool key Return; sleep 10
    import -window root "$shot"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/export.png"
if grep -q '"unscripted": *true' "$work/export.jsonl"; then
    grep '"unscripted": *true' "$work/export.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
kinds="$(python3 -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.strip()
    if line:
        e = json.loads(line)
        print(e.get("kind"), e.get("answer", ""))
' "$work/export.jsonl" | tail -n 4 | tr '\n' ';')"
[ "$kinds" = "msgbox Nein;folder $out;msgbox Nein;msgbox OK;" ] || fail "dialogs: '$kinds'"

a="Grabung7 Nord"
xml="$out/$a/${a}_datensicherung/${a}_datensicherung.xml"
[ -f "$xml" ] || fail "no backup at $xml"
xmllint --noout --schema "$top/src/exchange/tests/data/veldamar_backup.xsd" "$xml" || fail "the schema check"
[ "$(xmllint --xpath 'count(/request/*)' "$xml")" = "18" ] || fail "not 18 sections"
steps="$(cd "$out/$a/dokumentationsschritte" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' \
    | awk -F_ '{print $NF "\t" $0}' | sort -n | cut -f2 | tr '\n' ' ')"
expected="${a}_B_1 ${a}_B_2 ${a}_B_3 ${a}_B_4 ${a}_B_5 ${a}_P_6 ${a}_P_7 ${a}_F_8 "
[ "$steps" = "$expected" ] || fail "step folders: '$steps'"
[ "$(sha256sum < "$out/$a/dokumentationsschritte/${a}_P_6/Foto Nord 1.jpg")" = \
  "$(sha256sum < "$work/quellen/Foto Nord 1.jpg")" ] || fail "the copy differs from its file"
[ -z "$(ls -A "$out/$a/dokumentationsschritte/${a}_P_7")" ] || fail "the missing file's folder is not empty"
python3 "$top/src/exchange/tests/data/veldamar_links.py" "$xml" || fail "the links of the backup"

entry="$(grep 'mnuGesamtTo_5 |' "$work/menu.txt" | sed 's/^ *//')"
[ "$entry" = "mnuGesamtTo_5 | als Veldamar-Export | sichtbar | aktiv" ] || fail "menu entry: '$entry'"

# Without the dating table the entry stays disabled.
sqlite3 "$db" "DROP TABLE datierungen"
printf '%s\n' "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" > "$work/menu.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/menu.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/menu.jsonl" SEDIMO_MENU_DUMP="$work/menu-ohne.txt" \
"$top/tools/x-session.sh" bash -c '
    "'"$build"'/bin/sedimo" & pid=$!
    sleep 8
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
'
entry="$(grep 'mnuGesamtTo_5 |' "$work/menu-ohne.txt" | sed 's/^ *//')"
[ "$entry" = "mnuGesamtTo_5 | als Veldamar-Export | sichtbar | inaktiv" ] || fail "menu entry without datierungen: '$entry'"

echo "acceptance: passed (transcript and screenshot in $work)"
