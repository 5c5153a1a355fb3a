#!/usr/bin/env bash
# Acceptance run of the server synchronisation in the real program, on a
# throw-away PostgreSQL server (tools/pg-test-server.sh) and a fresh copy of
# the template file database pair with two excavations (features, a find
# group, a relation, an audit row). Sedimo is started under a virtual X
# server from a copy of its executable; once it runs, that copy is replaced
# by a small recorder, so the program's restart at the end starts the
# recorder with the program's arguments instead of a second Sedimo.
#  up    On the file database: "Datenverwaltung" -> "Lokale Daten auf
#        Oracle-Server übertragen"; in the window "Alle" and "Exportieren",
#        "Ja" to "Möchten Sie das Protokoll importieren?", OK to the restart.
#        Checks: psql shows both excavations, their features, the find group
#        and the relation with the file database's mGUIDs and the copied
#        audit row; "DatenExport von lokal auf Server" "gestartet" is in the
#        file database's tbProtokoll, "beendet" in the server's; the server
#        backup taken before the import, BackUp/KelvasaBackupVorImport_*.iep,
#        passes python's zipfile test, holds only top-level XML members that
#        xmllint reads, and has its own end row on the server; Tmp/Import
#        holds no "*.xml"; the transcript ends with "Sedimo muss einmal neu
#        gestartet werden." as its last message and holds nothing unscripted
#        (the start's notice on the archive table is answered first); the recorder was
#        started with the program's arguments.
#  down  A feature edited on the server, the program started with /POSTGRES:
#        "Daten vom Oracle-Server lokal speichern", the same answers but "Nein"
#        to the audit log. Checks: sqlite3 shows the edit in the file
#        database; BackUp/KelvasaBackupVorImport_*.zip passes python's zipfile
#        test and its Kelvasa.mdb passes PRAGMA integrity_check and still holds
#        the feature as it was; the recorder got /POSTGRES.
#   tools/sync-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 psql; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
py=/usr/bin/python3
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

eval "$("$top/tools/pg-test-server.sh" start)"
trap '"$top/tools/pg-test-server.sh" stop "$SEDIMO_PG_DIR" >/dev/null 2>&1 || true' EXIT
pg=(psql -h "$SEDIMO_TEST_PG_HOST" -p "$SEDIMO_TEST_PG_PORT" -U "$SEDIMO_TEST_PG_USER")
"${pg[@]}" -d "$SEDIMO_TEST_PG_DB" -qc "CREATE DATABASE sync_server TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'de-DE' ENCODING UTF8" >/dev/null
"$build/bin/sedimo_mktemplate" --server --host="$SEDIMO_TEST_PG_HOST" --port="$SEDIMO_TEST_PG_PORT" \
    --dbname=sync_server --username="$SEDIMO_TEST_PG_USER" >/dev/null
server() { "${pg[@]}" -d sync_server -At -F '|' -c "$1"; }
# A server that has logged before: its audit ids lie past the file
# database's, so the server backup's end row takes none of them.
server "SELECT setval(pg_get_serial_sequence('tbprotokoll', 'protid'), 1000)" >/dev/null

data="$work/data"
rm -rf "$data" "$work/bin"
mkdir -p "$data/Tmp/Import" "$data/Tmp/Export" "$data/Quellenarchiv" "$work/bin"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$data/Kelvasa.mdb" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, mGUID) VALUES
        (1, 'Nordhang', '{A1000000-0000-0000-0000-000000000001}'),
        (2, 'Südhang', '{A1000000-0000-0000-0000-000000000002}');
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID, LastChange) VALUES
        (11, '1', 1, 'Grube', '{B1000000-0000-0000-0000-000000000011}', '2026-01-05 10:00:00'),
        (12, '2', 2, 'Pfostenloch', '{B1000000-0000-0000-0000-000000000012}', '2026-01-05 10:00:00');
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, mGUID, LastChange) VALUES
        (21, '1', 1, 11, '{C1000000-0000-0000-0000-000000000021}', '2026-01-05 10:00:00');
    INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, mGUID) VALUES
        (31, 11, 12, 1, '{D1000000-0000-0000-0000-000000000031}');
    INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES
        ('tbBefund', 11, '1', 1, 'Admin', 'geprüft');"
printf '[LastAsg]\r\nAsgNr=1\r\n[Postgres]\r\nHost=%s\r\nPort=%s\r\nDBName=sync_server\r\nUserName=%s\r\n' \
    "$SEDIMO_TEST_PG_HOST" "$SEDIMO_TEST_PG_PORT" "$SEDIMO_TEST_PG_USER" > "$data/Settings.ini"

# run <name> <menu row> <arguments> -- <script lines...>: the program from
# its copy in <work>/bin with the arguments; once it shows its main window
# the copy becomes the recorder (<work>/<name>.restart gets the arguments
# of the restart), "Datenverwaltung" is opened and its row chosen with the
# keyboard; the transcript is <work>/<name>.jsonl.
run() {
    local name="$1" row="$2" args="$3"; shift 4
    printf '%s\n' "$@" > "$work/$name.script"
    rm -f "$work/$name.jsonl" "$work/$name.restart" "$work/$name.alive"
    cp "$build/bin/sedimo" "$work/bin/sedimo"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/$name.restart" > "$work/recorder"
    chmod +x "$work/recorder"
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        "$1/bin/sedimo" $4 & pid=$!
        sleep 8
        # The running program keeps its file; its restart starts the recorder.
        mv -f "$1/recorder" "$1/bin/sedimo"
        x_main 1280 900; sleep 1
        xdotool mousemove 344 9 click 1; sleep 1
        for _ in $(seq "$3"); do xdotool key Down; done
        xdotool key Return; sleep 10
        # The restart closed every window: the screen is empty, the run over.
        x_shot "$2.png"
        if kill -0 "$pid" 2>/dev/null; then echo running > "$2.alive"; fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$work/$name" "$row" "$args" 2>/dev/null || true
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
    grep -q '"kind":"dialog","text":"frmImEx"' "$work/$name.jsonl" \
        || fail "$name: the exchange window was not opened"
    grep '"kind":"msgbox"' "$work/$name.jsonl" | tail -n 1 | grep -q '"text":"Sedimo muss einmal neu gestartet werden."' \
        || fail "$name: the last message is not the restart message"
    [ -f "$work/$name.restart" ] || fail "$name: the program did not restart itself"
    [ ! -f "$work/$name.alive" ] || fail "$name: the program still ran after its restart"
}

# "Datenverwaltung": "Daten importieren", "Daten exportieren", "Datei-Ausgabe",
# then the synchronisation, the fourth row.
run up 4 "" -- "input: Kennwort1" "input: Kennwort1" \
    "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "msgbox: OK" \
    "dialog: frmImEx click btnAlleGrabungen; click cmdExport" "msgbox: Ja" "msgbox: OK"
grep -q '"text":"Möchten Sie das Protokoll importieren?"' "$work/up.jsonl" || fail "up: no audit-log question"
[ "$(server "SELECT AsgTxt, mGUID FROM tbAusgrab WHERE AsgID > 0 ORDER BY AsgTxt")" = \
  "$(sqlite3 "$data/Kelvasa.mdb" "SELECT AsgTxt || '|' || mGUID FROM tbAusgrab WHERE AsgID > 0 ORDER BY AsgTxt")" ] \
    || fail "up: the server's excavations differ: $(server "SELECT AsgTxt, mGUID FROM tbAusgrab")"
[ "$(server "SELECT count(*) FROM tbAusgrab WHERE AsgID > 0")" = 2 ] || fail "up: not two excavations on the server"
[ "$(server "SELECT b.mGUID FROM tbFundGrp g JOIN tbBefund b ON b.BfnID = g.FndBfnNr WHERE g.mGUID = '{C1000000-0000-0000-0000-000000000021}'")" = \
  "{B1000000-0000-0000-0000-000000000011}" ] || fail "up: the find group is not on its feature"
[ "$(server "SELECT a.mGUID || '>' || b.mGUID FROM tbStrat s JOIN tbBefund a ON a.BfnID = s.StratBfnID JOIN tbBefund b ON b.BfnID = s.StratBezugBfnID")" = \
  "{B1000000-0000-0000-0000-000000000011}>{B1000000-0000-0000-0000-000000000012}" ] || fail "up: the relation is missing"
[ "$(server "SELECT Vorgang FROM tbProtokoll WHERE ProtTable = 'tbBefund'")" = "geprüft" ] || fail "up: the audit row was not brought"
[ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT ProtTable || '|' || Vorgang FROM tbProtokoll WHERE ProtTable LIKE 'DatenExport%'")" = \
  "DatenExport von lokal auf Server|gestartet" ] || fail "up: no start row in the file database"
# The server's end row (its start row came along with the audit log).
[ "$(server "SELECT ProtTable || '|' || Vorgang FROM tbProtokoll WHERE Vorgang = 'beendet' AND ProtTable <> 'Datensicherung von Server auf lokal'")" = \
  "DatenExport von lokal auf Server|beendet" ] || fail "up: no end row on the server"
# The server was backed up before the import: one .iep of top-level XML
# members in the database folder's BackUp, with its own end row.
[ "$(server "SELECT count(*) FROM tbProtokoll WHERE ProtTable = 'Datensicherung von Server auf lokal' AND Vorgang = 'beendet'")" = 1 ] \
    || fail "up: no end row of the server backup"
iep="$(ls "$data"/BackUp/KelvasaBackupVorImport_*.iep 2>/dev/null | head -n 1)"
[ -n "$iep" ] || fail "up: no server backup in BackUp"
"$py" -m zipfile -t "$iep" >/dev/null || fail "up: python's zipfile test fails on $iep"
"$py" -m zipfile -l "$iep" | tail -n +2 | awk '{print $1}' | grep -v '^[^/]*\.xml$' && fail "up: the server backup holds more than top-level XML members"
rm -rf "$work/iep" && "$py" -m zipfile -e "$iep" "$work/iep"
for m in "$work"/iep/*; do xmllint --noout "$m" || fail "up: $m is no well-formed XML"; done
[ -e "$data/Tmp/ade34er4re4" ] && fail "up: the server backup's work folder is left"
[ -z "$(ls "$data/Tmp/Import" | grep -i '\.xml$' || true)" ] || fail "up: member files left in Tmp/Import"
[ -z "$(cat "$work/up.restart")" ] || fail "up: the restart got arguments '$(cat "$work/up.restart")'"
echo "acceptance: up passed"

server "UPDATE tbBefund SET BfnMemo = 'Grube mit Holzkohle', LastChange = '2026-02-01 09:00:00' WHERE mGUID = '{B1000000-0000-0000-0000-000000000011}'" >/dev/null
run down 4 /POSTGRES -- "input: Kennwort1" "input: Kennwort1" "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" \
    "dialog: frmImEx click btnAlleGrabungen; click cmdExport" "msgbox: Nein" "msgbox: OK"
[ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT BfnMemo FROM tbBefund WHERE BfnID = 11")" = "Grube mit Holzkohle" ] \
    || fail "down: the edit did not reach the file database"
backup="$(ls "$data"/BackUp/KelvasaBackupVorImport_*.zip 2>/dev/null | head -n 1)"
[ -n "$backup" ] || fail "down: no backup of the file database"
"$py" -m zipfile -t "$backup" >/dev/null || fail "down: python's zipfile test fails on $backup"
checked="$("$py" - "$backup" <<'PY'
import sqlite3, sys, tempfile, zipfile
z = zipfile.ZipFile(sys.argv[1])
path = z.extract("Kelvasa.mdb", tempfile.mkdtemp())
c = sqlite3.connect(path)
print(c.execute("PRAGMA integrity_check").fetchone()[0])
print(c.execute("SELECT BfnMemo FROM tbBefund WHERE BfnID = 11").fetchone()[0])
PY
)"
[ "$checked" = "$(printf 'ok\nGrube')" ] || fail "down: the backup's Kelvasa.mdb says '$checked'"
[ "$(cat "$work/down.restart")" = "/POSTGRES" ] || fail "down: the restart got '$(cat "$work/down.restart")'"
echo "acceptance: down passed"
echo "acceptance: passed; transcripts and screenshots in $work"
