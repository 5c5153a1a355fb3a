#!/usr/bin/env bash
# Acceptance run of the excavation list and page in the real program: Sedimo
# is started on a fresh copy of the template database under a virtual X
# server, its dialogs answered by a dialog script; the menu is driven with
# xdotool. Checks:
#  1. "Ausgabe -> Maßnahmen ausgeben -> als Textliste" with the file answered
#     "<dir>/asg" writes asg.txt: Windows-1252 (iconv reads it), CR LF lines,
#     Python's csv module (delimiter "|") reads the same number of fields on
#     every line before the final empty one, the exact header, a doubled
#     quote read back as one; the excavation without dating is listed; the
#     transcript holds "Text-Datei erstellt" with the note and the question;
#  2. "als HTML-Datei" writes asg.html: xmllint --html reports only the
#     "expecting ';'" notes of "&nbsp", has rows + 1 table rows and reads the
#     remark "<b>x</b> & y" back as that text;
#  3. with 3001 excavations the page asks "Hohe Anzahl an Datensätzen": Yes
#     writes the plain table, No the formatted one; with 3000 nothing is asked.
# Screenshots, transcripts and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/lists-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in iconv xmllint python3 file; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done

# The "Ausgabe" menu, "Maßnahmen ausgeben" and its two entries.
menu_output="mousemove 634 8 click 1"
excavations="mousemove 700 51"
as_list="mousemove 900 51 click 1"
as_page="mousemove 900 73 click 1"

# Two excavations more: one without dating whose name holds a quote, one
# with a remark in markup characters.
seed_excavations() {
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgDatierung, AsgBemerkung, AsgZeit) VALUES
            (2, 'Süd \"Alt\"', 0, NULL, 1),
            (3, 'Weiler', 90012, '<b>x</b> & y', 1);"
}

expected_header='Massnahme|Grabungsart|Kennzeichen|LfdNr|Nummern|Objektart|Beginn|Ende|Addr1|Addr2|Addr3|Addr4|Addr5|Leitung|Datierung|DatVon|DatBis|Beschreibung|Anzahl_Schnitt|Anzahl_Flaechen|Anzahl_Befunde|Anzahl_Funde|Anzahl_Einzelfunde'

# --- 1. the text list
seed
seed_excavations
printf '%s\nfile: %s\nmsgbox: Nein\n' "$login" "$work/asg" > "$work/list.script"
run list "$menu_output" "$excavations" "$as_list" "sleep 3" shot:list
txt="$work/asg.txt"
[ -f "$txt" ] || fail "no $txt"
iconv -f WINDOWS-1252 -t UTF-8 "$txt" >/dev/null || fail "asg.txt is not Windows-1252"
file "$txt" | grep -q CRLF || fail "asg.txt has no CR LF line ends: $(file "$txt")"
python3 - "$txt" "$expected_header" <<'PY' || fail "asg.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='|'))
header = '|'.join(rows[0])
epsg = '|XKoord|YKoord|ZKoord|EPSG' if 'XKoord' in rows[0] else ''
assert header == sys.argv[2] + epsg + '|Letzte_Bearbeitung', header
width = 28 if epsg else 24
assert rows[-1] == [], rows[-1]
assert all(len(r) == width for r in rows[1:-1]), [len(r) for r in rows]
names = [r[0] for r in rows[1:-1]]
assert names == ['Grabung Marktplatz', 'Süd "Alt"', 'Weiler'], names
print('asg.txt:', len(rows) - 2, 'rows of', width, 'fields')
PY
grep -q '"title":"Text-Datei erstellt"' "$work/list.jsonl" || fail "no \"Text-Datei erstellt\""
grep -q "Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich '|' und Text wird mit Anführungsstrichen markiert.\\\\r\\\\nMöchten Sie sich die Datei anzeigen lassen?" \
    "$work/list.jsonl" || fail "the closing question lacks its note"

# --- 2. the page
printf '%s\nfile: %s\nmsgbox: Nein\n' "$login" "$work/asg" > "$work/page.script"
seed
seed_excavations
run page "$menu_output" "$excavations" "$as_page" "sleep 3" shot:page
html="$work/asg.html"
[ -f "$html" ] || fail "no $html"
if xmllint --html --noout "$html" 2>&1 | grep -E 'error|warning' | grep -v "expecting ';'"; then
    fail "xmllint reports more than the notes of &nbsp"
fi
[ "$(xmllint --html --xpath 'count(//tr)' "$html" 2>/dev/null)" = 4 ] || fail "asg.html has not 4 rows"
remark="$(xmllint --html --xpath 'string(//tr[td[1]="Weiler"]/td[18])' "$html" 2>/dev/null)"
[ "$remark" = '<b>x</b> & y' ] || fail "the remark reads back as \"$remark\""

# --- 3. long pages
long_page() { # <name> <excavations> <answer or ""> 
    seed
    sqlite3 "$work/data/Kelvasa.mdb" "
        WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) SELECT i, 'M' || i, 1 FROM n;"
    if [ -n "$3" ]; then
        printf '%s\nfile: %s\nmsgbox: %s\nmsgbox: Nein\n' "$login" "$work/$1" "$3" > "$work/$1.script"
    else
        printf '%s\nfile: %s\nmsgbox: Nein\n' "$login" "$work/$1" > "$work/$1.script"
    fi
    run "$1" "$menu_output" "$excavations" "$as_page" "sleep 25" shot:"$1"
    [ -f "$work/$1.html" ] || fail "no $1.html"
    [ "$(xmllint --html --xpath 'count(//tr)' "$work/$1.html" 2>/dev/null)" = $(($2 + 1)) ] ||
        fail "$1.html has not $(($2 + 1)) rows"
}
long_page plain 3001 Ja
grep -q '"title":"Hohe Anzahl an Datensätzen"' "$work/plain.jsonl" || fail "3001 rows: no question"
grep -q 'Border=1><TR><TH nowrap>' "$work/plain.html" || fail "Yes did not write the plain table"
long_page formatted 3001 Nein
grep -q 'nowrap align="right"' "$work/formatted.html" || fail "No did not write the formatted table"
long_page exact 3000 ""
if grep -q 'Hohe Anzahl' "$work/exact.jsonl"; then fail "3000 rows brought the question"; fi
echo "acceptance: passed; look at the screenshots in $work"
