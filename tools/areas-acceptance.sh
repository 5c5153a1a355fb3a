#!/usr/bin/env bash
# Acceptance run of the plana and profile lists in the real program: Sedimo
# is started on a fresh copy of the template database under a virtual X
# server, its dialogs answered by a dialog script; the menu is driven with
# xdotool. Checks:
#  1. current excavation "Burg", "Plana ausgeben -> als Textliste", scope
#     "Ja", file "<dir>/plana": plana.txt has the exact header, Python's csv
#     module (delimiter "|") reads 17 fields on every line before the final
#     empty one, the remark with a LF and a CR LF stays on its line, and the
#     closing note ends "senkrechte Strich | " before the question;
#  2. "Profile ausgeben -> als HTML-Datei", scope "Nein" (all excavations):
#     xmllint --html lists P1 of trench 2 before P2 of trench 1.
# Screenshots, transcripts and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/areas-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in xmllint python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done

# The "Ausgabe" menu, its "Plana ausgeben" and "Profile ausgeben" submenus.
menu_output="mousemove 634 8 click 1"
plana="mousemove 700 95"
plana_list="mousemove 900 95 click 1"
profiles="mousemove 700 117"
profiles_page="mousemove 900 139 click 1"

# Excavation 1 becomes "Burg" with a second trench; trench S1 sorts first.
# Two plana in S1 (one with a remark of two line breaks), one in S2; profile
# P1 in S2 with the lower sort key, P2 in S1.
seed_areas() {
    sqlite3 "$work/data/Kelvasa.mdb" "
        UPDATE tbAusgrab SET AsgTxt = 'Burg' WHERE AsgID = 1;
        UPDATE tbSchnitt SET Sort1 = 1 WHERE SchnittID = 1;
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (2, 'S2', 1, 2);
        INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1,
                               FlaecheBemerkung, FlaecheNiveau) VALUES
            (1, 'Pl 1', 1, 1, 1, 'oben' || char(10) || 'mitte' || char(13, 10) || 'unten', 101.5),
            (2, 'Pl 2', 1, 1, 2, NULL, NULL),
            (3, 'Pl 1', 1, 2, 1, 'S2 \"eins\"', NULL),
            (4, 'P2', 2, 1, 2, NULL, NULL),
            (5, 'P1', 2, 2, 1, NULL, NULL);
        INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (3, 1), (6, 1), (9, 5);"
}

expected_header='Massnahme|Schnitt|Bezeichnung|Angelegt|Beschreibung|Befunde|Quellen|Niveau|XKoord1|YKoord1|XKoord2|YKoord2|XKoord3|YKoord3|XKoord4|YKoord4|Letzte_Bearbeitung'

# --- 1. the plana list of the current excavation
seed
seed_areas
printf '%s\nmsgbox: Ja\nfile: %s\nmsgbox: Nein\n' "$login" "$work/plana" > "$work/plana.script"
run plana "$menu_output" "$plana" "$plana_list" "sleep 3" shot:plana
txt="$work/plana.txt"
[ -f "$txt" ] || fail "no $txt"
[ "$(head -1 "$txt" | tr -d '\r')" = "$expected_header" ] || fail "plana.txt header: $(head -1 "$txt")"
python3 - "$txt" <<'PY' || fail "plana.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
assert rows[-1] == [], rows[-1]
assert all(len(r) == 17 for r in rows[:-1]), [len(r) for r in rows]
body = [(r[1], r[2]) for r in rows[1:-1]]
assert body == [('Schnitt S1', 'Pl 1'), ('Schnitt S1', 'Pl 2'), ('Schnitt S2', 'Pl 1')], body
assert rows[1][4] == 'oben [CRLF] mitte [CRLF] unten', rows[1][4]
assert rows[1][5] == '3, 6', rows[1][5]
assert rows[3][4] == 'S2 "eins"', rows[3][4]
print('plana.txt:', len(rows) - 2, 'rows of 17 fields')
PY
grep -q 'senkrechte Strich | \\r\\nMöchten Sie sich die Datei anzeigen lassen?' "$work/plana.jsonl" ||
    fail "the closing question lacks its note"

# --- 2. the profile page of all excavations
seed
seed_areas
printf '%s\nmsgbox: Nein\nfile: %s\nmsgbox: Nein\n' "$login" "$work/profile" > "$work/profile.script"
run profile "$menu_output" "$profiles" "$profiles_page" "sleep 3" shot:profile
html="$work/profile.html"
[ -f "$html" ] || fail "no $html"
order="$(xmllint --html --xpath '//tr/td[3]/text()' "$html" 2>/dev/null | tr '\n' ' ')"
[ "$order" = "P1 P2 " ] || fail "profile order: \"$order\""
trenches="$(xmllint --html --xpath '//tr/td[2]/text()' "$html" 2>/dev/null | tr '\n' ' ')"
[ "$trenches" = "Schnitt S2 Schnitt S1 " ] || fail "profile trenches: \"$trenches\""
echo "acceptance: passed; look at the screenshots in $work"
