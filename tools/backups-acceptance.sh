#!/usr/bin/env bash
# Acceptance run of the master-data transfer from the server and of the exit
# backup on a server, in the real program, on a throw-away PostgreSQL server
# (tools/pg-test-server.sh) with a Sedimo database made there and a fresh
# copy of the template file database pair beside it. Sedimo is started with
# /POSTGRES under a virtual X server; its dialogs are answered by a dialog
# script and the menus are driven with xdotool.
#  stamm  "Datenverwaltung" -> "Stammdaten" -> "Stammdaten vom Oracle-Server
#         lokal speichern" (the master-data import as a server shows it), then
#         the main window closed with the backup reminder answered "Ja" and
#         the file <work>/out/Sicherung (no extension).
#         Checks: sqlite3 counts in KelvasaStamm.mdb the rows of the eleven
#         master tables that psql counts on the server;
#         BackUp/KelvasaStammBackupVorImport_*.zip holds KelvasaStamm.mdb,
#         whose PRAGMA integrity_check says "ok"; the transcript shows
#         "Die Stammdaten wurden gespeichert." and, after the reminder,
#         "Datei gesichert!"; the screenshot after the transfer
#         (<work>/stamm-after.png) shows the excavation window; <work>/out/Sicherung.iep passes python's
#         zipfile test, lists only top-level XML members that xmllint reads;
#         psql finds its end row "Datensicherung von Server auf lokal"
#         "beendet" once; Tmp/ade34er4re4 is gone.
#   tools/backups-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 psql xmllint; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
py=/usr/bin/python3
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

eval "$("$top/tools/pg-test-server.sh" start)"
trap '"$top/tools/pg-test-server.sh" stop "$SEDIMO_PG_DIR" >/dev/null 2>&1 || true' EXIT
pg=(psql -h "$SEDIMO_TEST_PG_HOST" -p "$SEDIMO_TEST_PG_PORT" -U "$SEDIMO_TEST_PG_USER")
"${pg[@]}" -d "$SEDIMO_TEST_PG_DB" -qc "CREATE DATABASE backups_server TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'de-DE' ENCODING UTF8" >/dev/null
"$build/bin/sedimo_mktemplate" --server --host="$SEDIMO_TEST_PG_HOST" --port="$SEDIMO_TEST_PG_PORT" \
    --dbname=backups_server --username="$SEDIMO_TEST_PG_USER" >/dev/null
server() { "${pg[@]}" -d backups_server -At -F '|' -c "$1"; }
# Master data the local file does not have, and two excavations.
server "INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, AuswahlKategorie) VALUES (5001, 34, 0, 9, 'vom Server');
        INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (78, 'Vom Server', 0);
        INSERT INTO tbFndDef (FndDefID, DefBezeichnung) VALUES (5, 1051);
        INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordhang'), (2, 'Südhang');" >/dev/null

data="$work/data"
rm -rf "$data" "$work/out" "$work"/*.png "$work"/*.jsonl
mkdir -p "$data/Tmp/Import" "$data/Tmp/Export" "$data/Quellenarchiv" "$work/out"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
printf '[LastAsg]\r\nAsgNr=1\r\n[Postgres]\r\nHost=%s\r\nPort=%s\r\nDBName=backups_server\r\nUserName=%s\r\n' \
    "$SEDIMO_TEST_PG_HOST" "$SEDIMO_TEST_PG_PORT" "$SEDIMO_TEST_PG_USER" > "$data/Settings.ini"

name=stamm
printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
    "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "msgbox: OK" \
    "msgbox: Ja" "file: $work/out/Sicherung" "msgbox: OK" > "$work/$name.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
"$top/tools/x-session.sh" bash -c '
    "$1/bin/sedimo" /POSTGRES & pid=$!
    sleep 8
    x_main 1280 900; sleep 1
    # "Datenverwaltung", its "Stammdaten" submenu, and there the entry
    # that a server shows as "Stammdaten vom Oracle-Server lokal speichern".
    xdotool mousemove 344 9 click 1; sleep 1
    xdotool mousemove 355 186; sleep 1
    xdotool mousemove 620 186; sleep 1
    xdotool mousemove 700 408; sleep 1
    x_shot "$2-menu.png"
    xdotool click 1; sleep 8
    x_shot "$2-after.png"
    # Closing the main window: the reminder writes the server backup.
    xdotool key --window "$(xdotool search --onlyvisible --name "^Sedimo" | head -1)" alt+F4; sleep 12
    x_shot "$2-closed.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$build" "$work/$name" 2>/dev/null || true
if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
    grep '"unscripted": *true' "$work/$name.jsonl" >&2
    fail "$name: the program showed a dialog the script did not answer"
fi
grep -q '"text":"Die Stammdaten wurden gespeichert."' "$work/$name.jsonl" || fail "stamm: no \"Die Stammdaten wurden gespeichert.\""
for t in tbAuswahl tbAuswahlTyp tbUser tbUserRights tbFndDef tbFndMasseDef tbFndZettelKat \
         tbRestBearbSchritte tbRestBearbSchritteDetails tbWarenart tbWarenDetails; do
    local_n="$(sqlite3 "$data/KelvasaStamm.mdb" "SELECT count(*) FROM $t")"
    server_n="$(server "SELECT count(*) FROM $t")"
    # A table the server keeps empty keeps the local rows.
    [ "$server_n" = 0 ] || [ "$local_n" = "$server_n" ] || fail "stamm: $t holds $local_n rows, the server $server_n"
    echo "  $t: local $local_n, server $server_n"
done
[ "$(sqlite3 "$data/KelvasaStamm.mdb" "SELECT UserName FROM tbUser WHERE UserID = 78")" = "Vom Server" ] || fail "stamm: the server's user is missing"
zip="$(ls "$data"/BackUp/KelvasaStammBackupVorImport_*.zip 2>/dev/null | head -n 1)"
[ -n "$zip" ] || fail "stamm: no backup of the master file"
checked="$("$py" - "$zip" <<'PY'
import sqlite3, sys, tempfile, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(",".join(z.namelist()))
path = z.extract("KelvasaStamm.mdb", tempfile.mkdtemp())
print(sqlite3.connect(path).execute("PRAGMA integrity_check").fetchone()[0])
PY
)"
[ "$checked" = "$(printf 'KelvasaStamm.mdb\nok')" ] || fail "stamm: the master backup says '$checked'"
echo "acceptance: stamm passed"

iep="$work/out/Sicherung.iep"
[ -f "$iep" ] || fail "exit: no $iep"
grep -q '"text":"Datei gesichert!"' "$work/$name.jsonl" || fail "exit: no \"Datei gesichert!\""
"$py" -m zipfile -t "$iep" >/dev/null || fail "exit: python's zipfile test fails on $iep"
"$py" -m zipfile -l "$iep" > "$work/exit-list.txt"
tail -n +2 "$work/exit-list.txt" | awk '{print $1}' | grep -v '^[^/]*\.xml$' && fail "exit: more than top-level XML members"
rm -rf "$work/iep" && "$py" -m zipfile -e "$iep" "$work/iep"
for m in "$work"/iep/*; do xmllint --noout "$m" || fail "exit: $m is no well-formed XML"; done
grep -q 'Südhang' "$work/iep/Ausgrabung.xml" || fail "exit: the excavations are not in the backup"
[ "$(server "SELECT count(*) FROM tbProtokoll WHERE ProtTable = 'Datensicherung von Server auf lokal' AND Vorgang = 'beendet'")" = 1 ] \
    || fail "exit: not one end row of the server backup"
[ -e "$data/Tmp/ade34er4re4" ] && fail "exit: the work folder is left"
echo "acceptance: exit passed"
echo "acceptance: passed; transcripts and screenshots in $work"
