#!/usr/bin/env bash
# Acceptance run of the exchange-file import in the real program: Sedimo is
# started on a fresh copy of the empty template database under a virtual X
# server; it asks whether an excavation is to be imported, and the dialog
# script answers the rest.
#  basic   basic.iep (zipped with python's zipfile from the member texts of
#          src/exchange/tests/data/import) with a folder "QuellenExport"
#          beside it holding two pictures, one named as another picture
#          already in the source archive. Script: sign-in, "Ja" to the start
#          question, "Quellen" ticked and "Importieren", the file, "Nein" to
#          the Protokoll question, OK to the restart message.
#          Checks: the transcript up to the restart holds the start question,
#          the file dialog's title, the Protokoll question and the restart
#          message in this order and nothing unscripted; sqlite3 finds the
#          members' rows and the audit rows "DatenImport auf lokal"
#          "gestartet" and "beendet"; the backup zip passes python's zipfile
#          test and its Kelvasa.mdb PRAGMA integrity_check; Tmp/Import is
#          empty; both pictures lie in the archive, the one replaced lies in
#          the trash and Sedimo.log names it.
#  broken  broken.iep: its third member holds "x" in a number column; the
#          error is answered "leave": the message "Der Import wurde
#          abgebrochen. Es wurden keine Daten übernommen." follows, the
#          tables' counts are those before, no restart.
#  slip    slip.iep with an entry "../x.xml", answered the same: nothing
#          imported, nothing written beside Tmp/Import.
#  restart basic's import from the start question under openbox; once the
#          first process has read its script, the script holds only the
#          sign-in and the OK to the notice on the archive table for the
#          process the restart starts. Checks: the first
#          process has ended, one Sedimo runs on the data folder, it signed
#          in and asked nothing (no second "Möchten Sie eine Ausgrabung
#          importieren?", nothing unscripted), its main window is the active
#          window with the excavation window as its active child, and
#          [LastAsg] names the imported excavation (restart.png).
# Without arguments every part runs; arguments name the parts to run.
#   tools/import-acceptance.sh [work folder] [part...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool sqlite3 convert; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
py=/usr/bin/python3
members="$top/src/exchange/tests/data/import"
work="$(realpath -m "${1:-$(mktemp -d)}")"
[ $# -gt 0 ] && shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(basic broken slip restart)
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

# zip <archive> <entry=file>...: an archive written by python's zipfile.
zip_members() {
    local archive="$1"; shift
    "$py" - "$archive" "$@" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for pair in sys.argv[2:]:
        entry, path = pair.split("=", 1)
        z.write(path, entry)
PY
}

# fresh <name>: a data folder <work>/<name>/data on the empty template, an
# own home (its trash) and the exchange file's folder <work>/<name>/in.
fresh() {
    local run="$work/$1"
    rm -rf "$run"
    mkdir -p "$run/data/Quellenarchiv" "$run/data/Tmp/Import" "$run/in" "$run/home"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$run/data/"
}

counts() {
    sqlite3 "$1" "SELECT (SELECT count(*) FROM tbAusgrab) || '|' || (SELECT count(*) FROM tbSchnitt)
        || '|' || (SELECT count(*) FROM tbBefund) || '|' || (SELECT count(*) FROM tbFundGrp)"
}

# run <name> <script lines...>: the program on <work>/<name>/data with the
# sign-in and the lines; the transcript is <work>/<name>.jsonl. The program
# (and the instance a restart starts) is ended after the run.
run() {
    local name="$1"; shift
    printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
        "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "$@" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    HOME="$work/$name/home" XDG_DATA_HOME="$work/$name/home/share" \
    SEDIMO_DATA_DIR="$work/$name/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        "$1/bin/sedimo" & pid=$!
        for _ in $(seq 1 40); do
            sleep 1
            grep -q "neu gestartet werden\|keine Daten" "$2.jsonl" 2>/dev/null && break
        done
        sleep 3
        x_shot "$2.png"
        # The restarted instance shows its own window; it is ended by the
        # id of its window, the first one by its own.
        for w in $(xdotool search --name "^Sedimo" 2>/dev/null); do
            p="$(xdotool getwindowpid "$w" 2>/dev/null || true)"
            [ -n "$p" ] && [ "$p" != "$pid" ] && kill "$p" 2>/dev/null || true
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$build" "$work/$name" 2>/dev/null || true
    [ -f "$work/$name.jsonl" ] || fail "$name: no transcript"
}

# members_file <name>: <work>/<name>/in/<name>.iep, the four members of the
# basic import.
members_file() {
    zip_members "$work/$1/in/$1.iep" Ausgrabung.xml="$members/Ausgrabung.xml" \
        Schnitte.xml="$members/Schnitte.xml" Befund.xml="$members/Befund.xml" \
        Fund.xml="$members/Fund.xml"
}

# The transcript's entries up to the first line matching $2.
upto() { awk -v stop="$2" '{ print } $0 ~ stop { exit }' "$1"; }

if wants basic; then
    fresh basic
    in="$work/basic/in"
    members_file basic
    mkdir -p "$in/QuellenExport"
    convert -size 64x48 xc:red "$in/QuellenExport/plan.jpg"
    convert -size 64x48 xc:blue "$in/QuellenExport/foto.jpg"
    convert -size 64x48 xc:green "$work/basic/data/Quellenarchiv/plan.jpg"
    cp "$work/basic/data/Quellenarchiv/plan.jpg" "$work/plan-before.jpg"
    run basic "msgbox: Ja" "dialog: frmImEx chkBilder=1; click btnImport" "file: $in/basic.iep" \
        "msgbox: Nein" "msgbox: OK"
    t="$work/basic.jsonl"
    upto "$t" "neu gestartet werden" > "$work/basic-first.jsonl"
    if grep -q '"unscripted": *true' "$work/basic-first.jsonl"; then
        grep '"unscripted": *true' "$work/basic-first.jsonl" >&2
        fail "basic: the program showed a dialog the script did not answer"
    fi
    order="$(grep -o 'importieren?\|Wählen Sie bitte die Import-Datei aus.\|Möchten Sie das Protokoll importieren?\|Sedimo muss einmal neu gestartet werden.' "$work/basic-first.jsonl" | tr '\n' '/')"
    [ "$order" = "importieren?/Wählen Sie bitte die Import-Datei aus./Möchten Sie das Protokoll importieren?/Sedimo muss einmal neu gestartet werden./" ] \
        || fail "basic: the transcript holds '$order'"
    db="$work/basic/data/Kelvasa.mdb"
    [ "$(sqlite3 "$db" "SELECT count(*) FROM tbAusgrab WHERE mGUID = '{AC000000-0000-0000-0000-000000000001}'")" = 1 ] \
        || fail "basic: no excavation"
    [ "$(sqlite3 "$db" "SELECT count(*) FROM tbSchnitt s JOIN tbAusgrab a ON a.AsgID = s.SchnittAsgNr WHERE a.AsgTxt = 'Grabung Feld'")" = 1 ] \
        || fail "basic: the trench is not in its excavation"
    [ "$(sqlite3 "$db" "SELECT b.BfnNr FROM tbFundGrp g JOIN tbBefund b ON b.BfnID = g.FndBfnNr WHERE g.FndNr = '100'")" = 2 ] \
        || fail "basic: the find group is not on feature 2"
    audit="$(sqlite3 "$db" "SELECT ProtTable || '|' || Vorgang FROM tbProtokoll WHERE ProtTable LIKE 'DatenImport%' ORDER BY ProtID")"
    [ "$audit" = "$(printf 'DatenImport auf lokal|gestartet\nDatenImport auf lokal|beendet')" ] \
        || fail "basic: audit rows '$audit'"
    backup="$(ls "$work/basic/data/BackUp/"KelvasaBackupVorImport_*.zip 2>/dev/null | head -1)"
    [ -n "$backup" ] || fail "basic: no backup"
    "$py" -m zipfile -t "$backup" >/dev/null || fail "basic: the backup fails python's zipfile test"
    rm -rf "$work/backup-check" && mkdir -p "$work/backup-check"
    "$py" -m zipfile -e "$backup" "$work/backup-check"
    [ "$(sqlite3 "$work/backup-check/Kelvasa.mdb" "PRAGMA integrity_check")" = ok ] \
        || fail "basic: the backed-up database is damaged"
    [ -z "$(ls -A "$work/basic/data/Tmp/Import")" ] || fail "basic: Tmp/Import is not empty"
    cmp -s "$in/QuellenExport/plan.jpg" "$work/basic/data/Quellenarchiv/plan.jpg" \
        || fail "basic: plan.jpg was not taken over"
    cmp -s "$in/QuellenExport/foto.jpg" "$work/basic/data/Quellenarchiv/foto.jpg" \
        || fail "basic: foto.jpg was not taken over"
    trashed="$(find "$work/basic/home" -path '*Trash/files/plan.jpg' | head -1)"
    [ -n "$trashed" ] && cmp -s "$trashed" "$work/plan-before.jpg" \
        || fail "basic: the archive's own plan.jpg is not in the trash"
    grep -q "Import: Quelldatei plan.jpg ersetzt, die bisherige Datei liegt im Papierkorb." \
        "$work/basic/data/Sedimo.log" || fail "basic: Sedimo.log does not name plan.jpg"
    echo "acceptance: basic passed"
fi

# leave <name> <archive>: the run whose error is answered "leave".
leave() {
    local name="$1" archive="$2"
    local db="$work/$name/data/Kelvasa.mdb"
    local before; before="$(counts "$db")"
    run "$name" "msgbox: Ja" "dialog: frmImEx click btnImport" "file: $archive" "error: 2" \
        "msgbox: OK"
    upto "$work/$name.jsonl" "keine Daten" > "$work/$name-first.jsonl"
    grep -q '"text":"Der Import wurde abgebrochen. Es wurden keine Daten übernommen."' \
        "$work/$name-first.jsonl" || fail "$name: no abort message"
    ! grep -q "neu gestartet werden" "$work/$name.jsonl" || fail "$name: the program restarts"
    [ "$(counts "$db")" = "$before" ] || fail "$name: counts $(counts "$db"), before $before"
    [ -z "$(ls -A "$work/$name/data/Tmp/Import")" ] || fail "$name: Tmp/Import is not empty"
}

if wants broken; then
    fresh broken
    zip_members "$work/broken/in/broken.iep" Ausgrabung.xml="$members/Ausgrabung.xml" \
        Schnitte.xml="$members/Schnitte.xml" Befund.xml="$members/Befund_kaputt.xml" \
        Fund.xml="$members/Fund.xml"
    leave broken "$work/broken/in/broken.iep"
    echo "acceptance: broken passed"
fi

if wants slip; then
    fresh slip
    cp "$members/Befund.xml" "$work/slip/x.xml"
    "$py" - "$work/slip/in/slip.iep" "$members" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for m in ("Ausgrabung.xml", "Befund.xml"):
        z.write(sys.argv[2] + "/" + m, m)
    z.writestr("../x.xml", "<xml/>")
PY
    rm -f "$work/slip/x.xml"
    leave slip "$work/slip/in/slip.iep"
    [ ! -e "$work/slip/data/Tmp/x.xml" ] || fail "slip: x.xml was written beside Tmp/Import"
    echo "acceptance: slip passed"
fi
if wants restart; then
    fresh restart
    in="$work/restart/in"
    members_file restart
    login="dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
    printf '%s\n' "input: Kennwort1" "input: Kennwort1" "$login" "msgbox: Ja" \
        "dialog: frmImEx click btnImport" "file: $in/restart.iep" "msgbox: Nein" "msgbox: OK" \
        > "$work/restart.script"
    rm -f "$work/restart.jsonl" "$work/restart.txt"
    HOME="$work/restart/home" XDG_DATA_HOME="$work/restart/home/share" \
    SEDIMO_DATA_DIR="$work/restart/data" SEDIMO_DIALOG_SCRIPT="$work/restart.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/restart.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        build="$1"; t="$2"; data="$3"; login="$4"
        # The Sedimo processes running on the data folder.
        programs_on() {
            local p
            for p in $(pgrep -x sedimo || true); do
                tr "\0" "\n" < "/proc/$p/environ" 2>/dev/null \
                    | grep -qxF "SEDIMO_DATA_DIR=$1" && echo "$p"
            done
            return 0
        }
        "$build/bin/sedimo" & pid=$!
        for _ in $(seq 1 60); do [ -s "$t.jsonl" ] && break; sleep 0.5; done
        # Read: the process the restart starts gets only the sign-in and
        # the OK to the start'"'"'s notice on the archive table (the imported
        # find group has no archive row yet).
        printf "%s\n" "$login" "msgbox: OK" > "$t.script"
        for _ in $(seq 1 60); do
            sleep 1
            grep -q "neu gestartet werden" "$t.jsonl" 2>/dev/null && break
        done
        for _ in $(seq 1 30); do
            sleep 1
            [ "$(grep -c "\"text\":\"frmLogin\"" "$t.jsonl")" -ge 2 ] && break
        done
        sleep 8
        {
            kill -0 "$pid" 2>/dev/null && echo "first running" || echo "first ended"
            echo "programs $(programs_on "$data" | wc -l)"
            active="$(xdotool getactivewindow 2>/dev/null || true)"
            echo "active ${active:-none} $(xdotool getwindowname "$active" 2>/dev/null || true)"
        } > "$t.txt"
        x_shot "$t.png"
        for p in $(programs_on "$data"); do kill "$p" 2>/dev/null || true; done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$build" "$work/restart" "$work/restart/data" "$login" 2>/dev/null || true
    cat "$work/restart.txt"
    grep -qx "first ended" "$work/restart.txt" || fail "restart: the process that restarted still runs"
    grep -qx "programs 1" "$work/restart.txt" || fail "restart: not one Sedimo runs on the data folder"
    [ "$(grep -c '"text":"frmLogin"' "$work/restart.jsonl")" = 2 ] \
        || fail "restart: the restarted program did not sign in"
    after="$(awk 'f { print } /neu gestartet werden/ { f = 1 }' "$work/restart.jsonl")"
    ! grep -q 'importieren?' <<<"$after" || fail "restart: the restarted program asks again"
    ! grep -q '"unscripted": *true' "$work/restart.jsonl" \
        || fail "restart: the program showed a dialog the script did not answer"
    grep -q '^active [0-9]* Sedimo .*- \[Ausgrabung Verwaltung \]$' "$work/restart.txt" \
        || fail "restart: the main window with the excavation window is not the active window"
    db="$work/restart/data/Kelvasa.mdb"
    imported="$(sqlite3 "$db" "SELECT AsgID FROM tbAusgrab WHERE mGUID = '{AC000000-0000-0000-0000-000000000001}'")"
    [ -n "$imported" ] || fail "restart: no excavation was imported"
    last="$(tr -d '\r' < "$work/restart/data/Settings.ini" | awk -F= '/^\[/ { s = $0 } s == "[LastAsg]" && $1 == "AsgNr" { print $2 }')"
    [ "$last" = "$imported" ] || fail "restart: [LastAsg] is '$last', the imported excavation $imported"
    echo "acceptance: restart passed"
fi
echo "acceptance: passed; transcripts and screenshots in $work"
