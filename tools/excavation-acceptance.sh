#!/usr/bin/env bash
# Acceptance run of the excavation window in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server,
# its dialogs are answered by a dialog script and the keyboard and mouse are
# driven with xdotool. Checks, from the database and the dialog transcript:
#  1. a new excavation named "Grabung A" with the begin typed as "01022020"
#     is stored with the begin 1 February 2020;
#  2. a second new excavation named "grabung a" is refused with the exact
#     "Hinweis" message and nothing is stored;
#  3. a user other than the administrator (with the excavation right) who
#     presses Delete gets the administrator message and nothing changes;
#  4. the question on the empty database is a warning box: the transcript
#     names its icon "warning";
#  5. the map pop-up of the caption "Koordinatensystem (EPSG)" is dismissed
#     by the script line "menu: <cancel>" (answered "<cancel>"), and the
#     window goes on as before.
# Screenshots of each run are left beside the transcript in the work folder
# (printed at the end). Exits non-zero on the first failed check.
#   tools/excavation-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data"
mkdir -p "$work/data/Quellenarchiv"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
db="$work/data/Kelvasa.mdb"
# A second user with the excavation right; his password stands in the old
# plain form, which the login still accepts.
sqlite3 "$work/data/KelvasaStamm.mdb" "INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) VALUES (5, 'Carl', 'geheim1', 0);
               INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 0, 1);"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# run <name> <script> <xdotool steps...>: one start of the program; each
# step is an xdotool command line (shell quoting applies), run after the
# previous one with a pause.
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        for step in "$@"; do eval "xdotool $step"; sleep 1.5; done
        import -window root "$out.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# Places on the maximised excavation window (the main window fills
# 1000 x 750 pixels at the top left of the screen).
name_box="mousemove 160 100 click 1"
begin_box="mousemove 88 498 click 1"
delete_button="mousemove 377 657 click 1"
excavation_tool="mousemove 48 33 click 1"
epsg_caption="mousemove 195 605 click 3"

# The administrator: the first start asks for his password; the empty
# database offers an import (no) and opens the window adding; the caption's
# pop-up menu is closed without a choice.
run admin "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
menu: <cancel>
msgbox: OK" \
    "$epsg_caption" "$name_box" "type --delay 60 'Grabung A'" "$begin_box" "type --delay 60 01022020" \
    "key ctrl+s" "key ctrl+n" "$name_box" "type --delay 60 'grabung a'" "key ctrl+s" \
    "key ctrl+n"

rows="$(sqlite3 "$db" "SELECT AsgTxt || '|' || substr(AsgVon, 1, 10) FROM tbAusgrab")"
[ "$rows" = "Grabung A|2020-02-01" ] || fail "stored excavations: '$rows'"
hinweis='"text":"Die Bezeichnung existiert schon, geben Sie bitte eine andere ein.\r\nDrücken Sie OK, um es zu wiederholen.","title":"Hinweis"'
grep -qF "$hinweis" "$work/admin.jsonl" || fail "no duplicate-name message in the transcript"
question='"icon":"warning","kind":"msgbox","text":"Es ist noch keine Ausgrabung eingegeben worden.'
grep -qF "$question" "$work/admin.jsonl" || fail "the import question is no warning box in the transcript"
grep -qE '"answer":"<cancel>","buttons":\[[^]]*\],"kind":"menu"' "$work/admin.jsonl" \
    || fail "no pop-up menu was dismissed"

before="$(sqlite3 "$db" "SELECT * FROM tbAusgrab")"
run carl "dialog: frmLogin CBName=Carl; txtPassword=geheim1; click cmdOK
msgbox: OK" \
    "$excavation_tool" "$delete_button"
message='"text":"Nur der Sedimo-Administrator hat die erforderliche Berechtigung, eine gesamte Ausgrabung zu löschen."'
grep -qF "$message" "$work/carl.jsonl" || fail "no administrator message in the transcript"
[ "$(sqlite3 "$db" "SELECT * FROM tbAusgrab")" = "$before" ] || fail "the excavation changed"

echo "acceptance: passed (transcripts and screenshots in $work)"
