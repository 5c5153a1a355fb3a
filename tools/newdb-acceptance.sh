#!/usr/bin/env bash
# Acceptance run of "Optionen -> neue (leere) Datenbank erstellen" in the real
# program on the file database: Sedimo is started under a virtual X server on
# a pair whose main file holds a row in every table and whose master data hold
# an office user and a lookup entry of their own; its dialogs are answered by a
# dialog script, the menu is clicked with xdotool. Checks:
#  1. with "folder: <dir>" and "msgbox: Nein": <dir>/Kelvasa.mdb passes
#     "PRAGMA integrity_check"; every emptied table (the record, find, source,
#     find-spot, map, staff, protocol and version tables, the pictures,
#     meetings, links, work tables and the museum and loan records) counts 0;
#     tbMassnahmeTyp, tbStandort, tbLeihnehmer, tbSignaturen and tbEPSG count
#     as in the source; <dir>/KelvasaStamm.mdb counts as many tbAuswahl and
#     tbUser rows as the source; the source's counts are unchanged; the
#     transcript holds "Die neue Datenbank wurde erstellt." and "Möchten Sie
#     die Datenbank öffnen?";
#  2. on a source whose trigger refuses to delete features, the copy's delete
#     fails: the transcript holds "Bei der Erstellung der leeren Datenbank ist
#     ein Fehler aufgetreten." and <dir> holds neither file afterwards.
# The answer "Nein" restarts the program with the old folder (its closing
# backup reminder is declined); the restarted program finds the script used
# up at its login and ends.
# Screenshots and transcripts are left in the work folder. Exits non-zero on
# the first failed check.
#   tools/newdb-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
py=/usr/bin/python3
for tool in xvfb-run xdotool import sqlite3 "$py"; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.counts "$work"/counts.py
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# A fresh data folder: the template pair, a row in every table of the main
# file (each column that needs a value filled), and master data of the office.
seed() {
    local data="$work/data"
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    "$py" - "$data/Kelvasa.mdb" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
tables = [r[0] for r in con.execute(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
    "AND name NOT LIKE '%$%' AND sql NOT LIKE 'CREATE VIRTUAL%'")]
for n, t in enumerate(tables, 90001):
    cols, vals = [], []
    for _, name, typ, notnull, dflt, pk in con.execute(f'PRAGMA table_info("{t}")'):
        if not (pk or (notnull and dflt is None)):
            continue
        typ = (typ or '').upper()
        if 'INT' in typ:
            v = n
        elif any(k in typ for k in ('REAL', 'DOUBLE', 'FLOAT', 'NUMERIC')):
            v = 1.5
        elif 'BLOB' in typ:
            v = b'\x01'
        else:
            v = 'x%d' % n
        cols.append(f'"{name}"')
        vals.append(v)
    if cols:
        con.execute(f'INSERT INTO "{t}" ({",".join(cols)}) '
                    f'VALUES ({",".join("?" * len(cols))})', vals)
    else:
        con.execute(f'INSERT INTO "{t}" DEFAULT VALUES')
con.commit()
PY
    sqlite3 "$data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (90001, 'Grube');
        INSERT INTO tbUser (UserID, UserName) VALUES (42, 'Büro');"
}

# counts.py <file>: "table|rows" of every table of a database file.
cat > "$work/counts.py" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
for (t,) in con.execute("SELECT name FROM sqlite_master WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite_%' AND name NOT LIKE '%$%' ORDER BY name"):
    n = con.execute('SELECT COUNT(*) FROM "%s"' % t).fetchone()[0]
    print(f'{t}|{n}')
PY

login='input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK
msgbox: Nein'
options_menu="mousemove 437 9 click 1"
new_database="mousemove 533 118 click 1"

# run <name>: one start of the program with <name>.script; the source's
# counts are taken once it is up (<name>.before.counts) and after the command
# has run (<name>.after.counts).
run() {
    local name="$1"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        work="$1"; build="$2"; name="$3"; py="$4"
        "$build/bin/sedimo" & pid=$!
        sleep 10
        x_active "^Sedimo"
        "$py" "$work/counts.py" "$work/data/Kelvasa.mdb" > "$work/$name.before.counts"
        xdotool '"$options_menu"'; sleep 1.5
        xdotool '"$new_database"'; sleep 5
        import -window root "$work/$name.png"
        "$py" "$work/counts.py" "$work/data/Kelvasa.mdb" > "$work/$name.after.counts"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$build" "$name" "$py" 2>/dev/null || true
}

# Dialogs up to the last expected text that the script did not answer.
unscripted_before() {
    "$py" - "$1" "$2" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding='utf-8')]
last = max(i for i, l in enumerate(lines) if sys.argv[2] in l.get('text', ''))
bad = [l['text'] for l in lines[:last + 1] if l.get('unscripted')]
print('\n'.join(bad))
sys.exit(1 if bad else 0)
PY
}

# --- 1. the new empty database
seed
target="$work/neu O'Brien"
rm -rf "$target"; mkdir -p "$target"
# The last answer declines the backup reminder of the closing program.
printf '%s\nfolder: %s\nmsgbox: Nein\nmsgbox: Nein\n' "$login" "$target" > "$work/ok.script"
run ok
[ -f "$target/Kelvasa.mdb" ] && [ -f "$target/KelvasaStamm.mdb" ] || fail "the new pair is missing in $target"
[ "$(sqlite3 "$target/Kelvasa.mdb" "PRAGMA integrity_check")" = ok ] || fail "integrity_check of the new main file"
grep -q 'Die neue Datenbank wurde erstellt.' "$work/ok.jsonl" || fail "no \"Die neue Datenbank wurde erstellt.\""
grep -q 'Möchten Sie die Datenbank öffnen?' "$work/ok.jsonl" || fail "no \"Möchten Sie die Datenbank öffnen?\""
unscripted_before "$work/ok.jsonl" 'Möchten Sie eine Sicherung der Datenbank' >&2 ||
    fail "the program showed a dialog the script did not answer"
cmp -s "$work/ok.before.counts" "$work/ok.after.counts" ||
    fail "the source's counts changed: $(diff "$work/ok.before.counts" "$work/ok.after.counts" | tr '\n' ' ')"
"$py" - "$work/ok.before.counts" "$target" "$work/data" <<'PY' || fail "the new pair's counts"
import sqlite3, sys
source = dict(l.strip().split('|') for l in open(sys.argv[1]))
new = sqlite3.connect(sys.argv[2] + '/Kelvasa.mdb')
emptied = '''tbTagebuchMAZuordnung tbAusgrabZusatz tbArchiv tbAusgrab tbBfnBauBezug
    tbBfnKomplexzuordnung tbBfnFlaeche tbFlaechenZuordnung tbSchnittZuordnung
    tbMitarbeiterZuordnung tbMitarbeiterZuordnungN tbFndZettelMengen tbFndZuordnung
    tbQuellenBezug tbQuelle tbBfnKomplex tbBauphase tbBefAngabe tbBestattungen tbFndMasse tbCad
    tbEFund tbFlaeche tbBefund tbFndStKoord tbFotobuch tbFundDetails tbFundGrp
    tbFundRestDetails tbMitarbeiter tbProtokoll tbQuadrant tbSchnitt tbSoftVer tbStrat
    tbStratum tbTagebuch tbFundstellen tbShapes tbShapeTags tbShapesAttributes
    tbShapeKoordinaten tbQuellData tbBesprechung tbGeoPic tbFndStObj tbSchnittKomplexZO
    tbFndEigenschaftenBild tbStWechsel tbStratDelProt tbKoord tbFndStKoorTMP tbMusObj
    tbMusAusleihe tbMusAnforderung tbMusAnforderungTxt tbMusAusstellung tbAusstellung
    tbLeihvertrag tbLV_Obj'''.split()
bad = []
for t in emptied:
    n = new.execute(f'SELECT COUNT(*) FROM "{t}"').fetchone()[0]
    if int(source[t]) == 0 or n != 0:
        bad.append(f'{t}: source {source[t]}, new {n}')
for t in 'tbMassnahmeTyp tbStandort tbLeihnehmer tbSignaturen tbEPSG'.split():
    n = new.execute(f'SELECT COUNT(*) FROM "{t}"').fetchone()[0]
    if n != int(source[t]) or n == 0:
        bad.append(f'{t}: source {source[t]}, new {n}')
for t in ('tbAuswahl', 'tbUser'):
    counts = [sqlite3.connect(f + '/KelvasaStamm.mdb').execute(f'SELECT COUNT(*) FROM {t}')
              .fetchone()[0] for f in (sys.argv[2], sys.argv[3])]
    if counts[0] != counts[1]:
        bad.append(f'KelvasaStamm {t}: new {counts[0]}, source {counts[1]}')
print('\n'.join(bad) or f'{len(emptied)} tables emptied, the lists and master data kept')
sys.exit(1 if bad else 0)
PY

# --- 2. a delete of the copy fails
seed
sqlite3 "$work/data/Kelvasa.mdb" "CREATE TRIGGER keep_features BEFORE DELETE ON tbBefund
    BEGIN SELECT RAISE(ABORT, 'Befunde bleiben'); END;"
target="$work/neu2"
rm -rf "$target"; mkdir -p "$target"
printf '%s\nfolder: %s\nerror: 2\nmsgbox: OK\n' "$login" "$target" > "$work/refused.script"
run refused
grep -q 'Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.' "$work/refused.jsonl" ||
    fail "no \"Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.\""
unscripted_before "$work/refused.jsonl" 'Bei der Erstellung der leeren Datenbank' >&2 ||
    fail "the program showed a dialog the script did not answer"
[ -z "$(ls -A "$target")" ] || fail "$target is not empty: $(ls -A "$target")"
cmp -s "$work/refused.before.counts" "$work/refused.after.counts" || fail "the source's counts changed"

echo "acceptance: all checks passed; screenshots and transcripts in $work"
