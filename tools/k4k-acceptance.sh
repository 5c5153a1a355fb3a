#!/usr/bin/env bash
# Acceptance run of the second list layout's feature lists in the real
# program: Sedimo is started with the switch /baus on a fresh copy of the
# template database holding the records of the golden files of the main
# window's tests, excavation 3 current, "[UserData] K4K=TRUE" and no
# "[Path]" keys, under a virtual X server; its dialogs are answered by a
# dialog script. Checks:
#  1. scope "Ja", the note "OK", folder <d1>, file <d1>/blatt, "Nein", folder
#     <d2>, file <d2>/liste, "Nein": blatt.txt and liste.txt equal their
#     golden files;
#  2. Settings.ini holds K4K_1=<d1>/ and K4K_4=<d2>/ (Python's configparser);
#  3. the transcript holds the note, "Wählen Sie den Ordner" twice, the save
#     dialogs starting in <d1>/ and <d2>/ and two closing questions naming
#     "Tabulator", only the list's with "in die Zwischenablage kopiert";
#  4. awk counts 17 tab-separated fields on every line of liste.txt; Python's
#     csv module reads blatt.txt as a 17-name header and one 17-field record
#     per feature.
# Screenshots, transcripts and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/k4k-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in python3 cmp awk; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
golden="$top/src/shell/tests/data/golden"
export XDG_DATA_HOME="$work/xdg"
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# The records of the main window's feature-list tests, excavation 3 current.
seed_features() {
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (610, 'Grube');
        INSERT INTO tbUser (UserID, UserName) VALUES (41, 'Meier');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, AsgAusgraeber, AsgKNr,
                               AsgZeit)
        VALUES (3, 'Grabung Süd', 'Köln', '2024/07', 'Rhein-Erft', 'Dr. Meier', '17', 1),
               (4, 'Alpha', NULL, NULL, NULL, NULL, NULL, 1);
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnKurzansprache, BfnMemo,
                              BfnBearbeiterIn, BfnErstellDatum, LastChange)
        VALUES (501, '12', 3, 1, 610, 'Zeile 1' || char(10) || 'Zeile 2', 41,
                '2020-05-01 00:00:00', '2020-05-02 14:30:00'),
               (502, '13', 3, 2, NULL, NULL, NULL, NULL, NULL),
               (511, '1', 4, 1, NULL, NULL, NULL, NULL, NULL);
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (31, '1', 3, 1);
        INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 31);"
    printf '[LastAsg]\r\nAsgNr=3\r\n[UserData]\r\nK4K=TRUE\r\n' > "$work/data/Settings.ini"
}

seed
seed_features
d1="$work/d1"; d2="$work/d2"
rm -rf "$d1" "$d2"; mkdir -p "$d1" "$d2"
printf '%s\nmsgbox: Ja\nmsgbox: OK\nfolder: %s\nfile: %s\nmsgbox: Nein\nfolder: %s\nfile: %s\nmsgbox: Nein\n' \
    "$login" "$d1" "$d1/blatt" "$d2" "$d2/liste" > "$work/k4k.script"
start_switch=/baus run k4k "sleep 3" shot:k4k

# 1. the files
for f in blatt:befundblatt_k4k_3 liste:befunde_k4k_3; do
    name="${f%%:*}"; gold="$golden/${f#*:}.txt"
    dir="$d1"; [ "$name" = liste ] && dir="$d2"
    [ -f "$dir/$name.txt" ] || fail "no $dir/$name.txt"
    cmp "$dir/$name.txt" "$gold" || fail "$name.txt differs from $gold"
done

# 2. the remembered folders
python3 - "$work/data/Settings.ini" "$d1/" "$d2/" <<'PY' || fail "Settings.ini lacks the folders"
import configparser, sys
c = configparser.ConfigParser()
c.optionxform = str
c.read(sys.argv[1], encoding='cp1252')
assert c['Path']['K4K_1'] == sys.argv[2], dict(c['Path'])
assert c['Path']['K4K_4'] == sys.argv[3], dict(c['Path'])
print('Settings.ini: K4K_1 and K4K_4 stored')
PY

# 3. the transcript
python3 - "$work/k4k.jsonl" "$d1/" "$d2/" <<'PY' || fail "the transcript does not show the run"
import json, sys
entries = [json.loads(l) for l in open(sys.argv[1], encoding='utf-8') if l.strip()]
texts = [e.get('text', '') for e in entries]
titles = [e.get('title', '') for e in entries]
assert 'Erst wird die Befundbeschreibung ausgegeben und danach die Befundliste' in texts, texts
assert titles.count('Wählen Sie den Ordner') == 2, titles
files = [e['text'] for e in entries if e['kind'] == 'file']
assert files == [sys.argv[2], sys.argv[3]], files
closing = [t for t, ti in zip(texts, titles) if ti == 'Text-Datei erstellt']
assert len(closing) == 2 and all("'Tabulator'" in t for t in closing), closing
assert ['in die Zwischenablage kopiert' in t for t in closing] == [False, True], closing
print('transcript: note, two pickers, two save dialogs, two closing questions')
PY

# 4. the shape of both files
bad="$(awk -F'\t' 'NF != 17 {print NR": "NF}' "$d2/liste.txt")"
[ -z "$bad" ] || fail "liste.txt lines without 17 fields: $bad"
python3 - "$d1/blatt.txt" <<'PY' || fail "blatt.txt does not read back with csv"
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t'))
assert len(rows[0]) == 17 and rows[0][0] == 'Gemarkung', rows[0]
assert len(rows) == 3 and all(len(r) == 17 for r in rows), [len(r) for r in rows]
assert rows[1][9].count('\r\n') == 1, rows[1][9]
print('blatt.txt:', len(rows) - 1, 'records of 17 fields')
PY
echo "acceptance: passed; look at the screenshots in $work"
