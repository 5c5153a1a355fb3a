#!/usr/bin/env bash
# Acceptance run of the ware-type dialog in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server
# with a window manager, its dialogs are answered by a dialog script and the
# mouse is driven with xdotool. The finds window shows a single ceramic find
# of main material "Irdenware" (below the material class "Keramik"), which
# has the restoration step sequence "Festigen" at position 0. Checks, from
# the database and the dialog transcript:
#  1. a right click on the sequence combo of "Restaurierung", "Bearbeitungsfolge
#     neu anlegen...", the name "Grobreinigung", "BF speichern" and
#     "schließen" store one sequence whose name entry is a new entry of
#     category 900 at position 0 below the material (the sibling moved down by
#     one), with the material as its group; the dialog's caption was
#     "Bearbeitungsfolge für Keramik".
# Screenshots of each run are left beside the transcript in the work folder
# (printed at the end). Exits non-zero on the first failed check.
#   tools/waretype-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 openbox; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# fresh: a new copy of the template pair with the excavation, its find group
# and the single find.
fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, AuswahlKategorie)
            VALUES (5001, 23, 1050, 1, 'Irdenware'), (5810, 900, 5001, 0, 'Festigen'),
            (5700, 700, NULL, 1, 'Reinigung');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
            VALUES (1, '1', 1, 1, ' ', 0);
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndMaterial, FndMaterialHaupt)
            VALUES (1, 1, '1', 1, 100, 5001);"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK"
finds="mousemove 460 33 click 1"
restoration="mousemove 320 183 click 1"
sequenceCombo="mousemove 1120 271 click 3"

# run <name> <script> <xdotool steps...>: one start of the program on the
# data folder; each step runs after the previous one with a pause.
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" X_SESSION_SCREEN=1280x800x24 \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        [ -z "$win" ] || xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot) import -window root "$out.png" ;;
                *) eval "xdotool $step"; sleep 2 ;;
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
q() { sqlite3 "$work/data/KelvasaStamm.mdb" "$1"; }

# 1. A new restoration step sequence from the finds window.
fresh
run sequence "$signIn
menu: mnuPopUpRSNew
dialog: frmWarenart txtWarengruppeName=Grobreinigung; wait 3000; click btnWGSpeichern
dialog: frmWarenart click btnClose" \
    "$finds" "$restoration" "$sequenceCombo" "sleep 4" "shot"
[ "$(q "SELECT COUNT(*) FROM tbRestBearbSchritte")" = 1 ] || fail "1: not one sequence stored"
row="$(q "SELECT a.AuswahlTypNr, a.Sortierung, a.AuswahlNr, a.AuswahlKategorie, r.RestSchrittGattung
          FROM tbRestBearbSchritte r JOIN tbAuswahl a ON a.AuswahlID = r.RestSchrittBezeichnung")"
[ "$row" = "900|0|5001|Grobreinigung|5001" ] || fail "1: the sequence's entry and group are $row"
[ "$(q "SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 5810")" = 1 ] ||
    fail "1: the sibling did not move down"
grep -q '"kind":"dialog","text":"frmWarenart","title":"Bearbeitungsfolge für Keramik"' \
    "$work/sequence.jsonl" || fail "1: the caption was not \"Bearbeitungsfolge für Keramik\""
echo "acceptance: 1 passed (sequence stored with its entry; caption \"Bearbeitungsfolge für Keramik\")"

echo "acceptance: all checks passed; transcripts and screenshots in $work"
