#!/usr/bin/env bash
# Acceptance runs of the museum in the real program: Sedimo starts on a fresh
# copy of the template database under a virtual X server with a window
# manager (tools/x-session.sh); its dialogs are answered by a dialog script,
# the mouse and keyboard are driven with xdotool, and the database is read
# back with sqlite3. The administrator signs in (he holds every right, the
# museum's 28 among them); the database holds three museum objects.
#
# Part "museum", the museum object window:
#  1. the tool bar's "Museum" opens the window, and it is the active one;
#     a screenshot shows the navigation frame and the head column
#     (museum-open.png; the status bar reads "Anzahl Datensätze: 3    Aktueller
#     Datensatz Nr: 1");
#  2. the designation of the first object is changed and saved ("Speichern",
#     "Änderung Fundnummer" answered with OK): the new designation, its sort
#     keys, the change time and user, and the audit row "geändert" labelled
#     "<designation> - <find kind>";
#  3. the last object is deleted ("Bitte Löschoperation bestätigen!" answered
#     with Ja) in a second start on a database holding only that object: the
#     row goes, the audit row "gelöscht" is written, and the window closes.
# Transcripts and screenshots are left in the work folder (printed at the end).
# Exits non-zero on the first failed check.
#   tools/museum-acceptance.sh [work folder] [part ...]   (parts: museum; default all)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
shift || true
parts=("${@:-museum}")
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# fresh <objects SQL>: a fresh database pair with one excavation and the objects.
fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        $1"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
}

# run <name> <script> <steps...>: one start. A step is an xdotool command line,
# "shot:<file>" (the screen), "active:<title regex>" or "title:<file>" (the
# active window's title into a file).
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 9
        x_active "^Sedimo"   # the main window is the active one
        for step in "$@"; do
            case "$step" in
                shot:*) x_shot "$out-${step#shot:}.png" ;;
                active:*) x_active "${step#active:}" ;;
                title:*) xdotool getactivewindow getwindowname > "$out-${step#title:}.txt" ;;
                *) eval "xdotool $step"; sleep 1.5 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
objects="INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
            MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID) VALUES"
# Places on the screen: the main window fills 1000 x 750 pixels at the top
# left; the museum window stands maximized in its window area.
museum_tool="mousemove 869 34 click 1"
designation="mousemove 160 100 click 1"
speichern="mousemove 753 667 click 1"
delete="mousemove 285 667 click 1"

museum_part() {
    fresh "$objects
        (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1),
        (2, '2 Krug', 2, 12, 'W-2', 2, 'KRUG', 0, 'g2', '2024-01-02 00:00:00', 1),
        (3, '3 Münze', 1, 13, 'W-3', 3, 'MÜNZE', 0, 'g3', '2024-01-02 00:00:00', 1);"
    local db="$work/data/Kelvasa.mdb" before
    before="$(date '+%Y-%m-%d %H:%M:%S')"
    run museum "$signIn
msgbox: OK" \
        "$museum_tool" "active:\\[Museum \\]" "shot:open" \
        "$designation" "key ctrl+a" "type --delay 40 '4 Fibelrest'" "$speichern" "shot:saved"
    grep -q '"title":"Änderung Fundnummer"' "$work/museum.jsonl" \
        || fail "the save did not ask about the changed designation"
    [ "$(sqlite3 "$db" "SELECT MusObj_Bezeichnung || '|' || Sort1 || '|' || Sort2 || '|' || Sort3
                        FROM tbMusObj WHERE MusObj_ID = 1")" = "4 Fibelrest|4|FIBELREST|0" ] \
        || fail "the designation or its sort keys were not stored"
    [ "$(sqlite3 "$db" "SELECT lastChangeUserID FROM tbMusObj WHERE MusObj_ID = 1")" = 1 ] \
        || fail "the change's user is not the administrator"
    [ "$(sqlite3 "$db" "SELECT LastChange >= '$before' FROM tbMusObj WHERE MusObj_ID = 1")" = 1 ] \
        || fail "the change time is not the save's"
    [ "$(sqlite3 "$db" "SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 1
                        AND Bezeichnung = '4 Fibelrest - 2' AND Vorgang = 'geändert'")" = 1 ] \
        || fail "no audit row 'geändert' labelled '4 Fibelrest - 2'"

    fresh "$objects (7, '7 Nadel', 2, 17, 'W-7', 7, 'NADEL', 0, 'g7', '2024-01-02 00:00:00', 1);"
    run delete "$signIn
msgbox: Ja" \
        "$museum_tool" "active:\\[Museum \\]" "$delete" "shot:deleted" "title:after"
    grep -q '"text":"Möchten Sie diesen Eintrag aus den Museumsobjekten löschen?","title":"Bitte Löschoperation bestätigen!"' \
        "$work/delete.jsonl" || fail "the delete did not ask its question"
    [ "$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbMusObj")" = 0 ] \
        || fail "the object was not deleted"
    [ "$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbProtokoll WHERE
            ProtTable = 'tbMusObj' AND ID = 7 AND Bezeichnung = '7 Nadel' AND Vorgang = 'gelöscht'")" = 1 ] \
        || fail "no audit row 'gelöscht'"
    if grep -q 'Museum' "$work/delete-after.txt"; then fail "the museum window stayed open"; fi
}

for part in "${parts[@]}"; do
    case "$part" in
        museum) museum_part ;;
        *) fail "unknown part '$part'" ;;
    esac
done
echo "acceptance: passed (transcripts and screenshots in $work)"
