#!/usr/bin/env bash
# Acceptance run of search and replace in the real program: Sedimo is started
# on a fresh copy of the template database with a few features, a find group
# and a quantity whose texts speak of a "Grube", under a virtual X server; its
# dialogs are answered by a dialog script and the menu is driven with
# xdotool. Checks, from the database (sqlite3), the menu dumps and the
# dialog transcripts:
#  1. "Suchen und ersetzen" is visible in the menu of the administrator and
#     hidden in that of another user (SEDIMO_MENU_DUMP);
#  2. the administrator searches "Grube" (screenshot searchreplace.png with
#     the first hit), the sqlite3 shell then changes one hit's text, and
#     "alle ersetzen" by "Grubé" stores every hit exactly: the edit made
#     meanwhile is kept and replaced within, texts holding ', &, #, [x], %
#     stay intact, LastChange is set, one tbProtokoll row per changed text
#     with Vorgang "Suchen Ersetzen Grube -> Grubé", and closing shows the
#     notice "Achtung".
# Exits non-zero on the first failed check.
#   tools/searchreplace-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import openbox sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data"
mkdir -p "$work/data/Quellenarchiv"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.menu
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
db="$work/data/Kelvasa.mdb"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

sqlite3 "$work/data/KelvasaStamm.mdb" "INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) VALUES (5, 'Carl', 'geheim1', 0);
    INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 0, 1);"
old="'2000-01-01 00:00:00'"
sqlite3 "$db" "INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Domplatz');
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, Sort1, Sort2, Sort3, LastChange)
        VALUES (1, '1', 1, 'Verfüllung der Grube', 'Grube im Norden', 1, ' ', 0, $old),
               (2, '2', 1, 'O''Brien & Co # [x] 100% Grube', NULL, 2, ' ', 0, $old),
               (3, '3', 1, 'Pfosten', NULL, 3, ' ', 0, $old),
               (4, '4', 1, 'kleine grube', NULL, 4, ' ', 0, $old);
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, LastChange)
        VALUES (10, 'F10', 1, 'Scherben aus der Grube', $old);
    INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge, LastChange)
        VALUES (10, 3, '2 aus Grube', $old);"

# run <name> <script> <steps...>: one start of the program; each step is an
# xdotool command line, or "shot:<file>" (a screenshot), or "sql:<statement>"
# (run by the sqlite3 shell on the database), after the previous one with a
# pause.
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" SEDIMO_MENU_DUMP="$work/$name.menu" \
    X_SESSION_MAIN_FRAME=yes "$top/tools/x-session.sh" bash -c '
        work="$1" db="$2"; shift 2
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        for step in "$@"; do
            case "$step" in
                # The search and replace dialog, the active window, on the screen.
                shot:*) x_active "^Suchen"; x_shot "$work/${step#shot:}.png" ;;
                sql:*) sqlite3 "$db" "${step#sql:}" ;;
                *) eval "xdotool $step" ;;
            esac
            sleep 1.5
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$db" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# The administrator: the first start asks for his password, adds the missing
# archive rows of the find group and, without a current excavation, opens
# the excavation window adding (its Cancel button at 285, 657 ends that).
# "&Suchen" (Alt+S) opens with "Suchen und ersetzen" first. The search waits long enough for a
# screenshot and for the shell's edit of feature 1.
run admin "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK
msgbox: Nein
dialog: frmSearchReplace txtSuchen=Grube; click btnSearch; wait 9000
dialog: frmSearchReplace txtErsetzen=Grubé; click btnReplaceAll
msgbox: Ja
dialog: frmSearchReplace wait 500; click btnClose
msgbox: OK" \
    "mousemove 285 657 click 1" "key alt+s" "key Return" "sleep 1" "shot:searchreplace" \
    "sql:UPDATE tbBefund SET BfnMemo = 'Verfüllung der Grube, nachgetragen' WHERE BfnID = 1" \
    "sleep 6"
grep -qE '^  mnuSearchReplace \| Suchen und ersetzen \| sichtbar \| aktiv' "$work/admin.menu" \
    || fail "the entry is not there for the administrator: $(grep mnuSearchReplace "$work/admin.menu")"

# Another user: the entry stays hidden.
run carl "dialog: frmLogin CBName=Carl; txtPassword=geheim1; click cmdOK" "key Escape"
grep -qE '^  mnuSearchReplace \| Suchen und ersetzen \| verborgen' "$work/carl.menu" \
    || fail "the entry is not hidden for another user: $(grep mnuSearchReplace "$work/carl.menu")"


expect() { # <statement> <expected>
    local got
    got="$(sqlite3 "$db" "$1")"
    [ "$got" = "$2" ] || fail "$1: '$got', expected '$2'"
}
expect "SELECT BfnMemo FROM tbBefund WHERE BfnID = 1" "Verfüllung der Grubé, nachgetragen"
expect "SELECT BfnLage FROM tbBefund WHERE BfnID = 1" "Grubé im Norden"
expect "SELECT BfnMemo FROM tbBefund WHERE BfnID = 2" "O'Brien & Co # [x] 100% Grubé"
expect "SELECT BfnMemo FROM tbBefund WHERE BfnID = 3" "Pfosten"
expect "SELECT BfnMemo FROM tbBefund WHERE BfnID = 4" "kleine grube"
expect "SELECT FndMemo FROM tbFundGrp WHERE FndGrpID = 10" "Scherben aus der Grubé"
expect "SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = 10 AND FundZettelKatNr = 3" "2 aus Grubé"
expect "SELECT COUNT(*) FROM tbBefund WHERE BfnID IN (1, 2) AND LastChange > '2000-01-02'" "2"
expect "SELECT COUNT(*) FROM tbBefund WHERE BfnID IN (3, 4) AND LastChange > '2000-01-02'" "0"
expect "SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundZettelKatNr = 3 AND LastChange > '2000-01-02'" "1"
expect "SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'Suchen Ersetzen Grube -> Grubé'" "5"
expect "SELECT group_concat(ProtTable || '.' || ID || '.' || Bezeichnung, ' ') FROM (SELECT * FROM tbProtokoll WHERE Vorgang LIKE 'Suchen Ersetzen%' ORDER BY ProtID)" \
    "tbFundGrp.10.FndMemo tbBefund.1.BfnLage tbBefund.1.BfnMemo tbBefund.2.BfnMemo tbFndZettelMengen.10.FndzettelKatMenge"
grep -q '"title":"Achtung"' "$work/admin.jsonl" || fail "no closing notice Achtung in the transcript"
grep -q '"title":"Suchen und ersetzen "' "$work/admin.jsonl" || fail "the dialog was not shown"
echo "acceptance: passed (transcripts, menu dumps and screenshots in $work)"
