#!/usr/bin/env bash
# Acceptance run of a stop pressed during a workbook sheet in the real
# program: Sedimo is started on a fresh copy of the template database with
# three find groups and 400,000 features, under a virtual X server with
# openbox, its dialogs answered by a dialog script. "Datenverwaltung -> in
# Datei ausgeben" writes finds and features into a workbook only
# (Export.xlsx in the chosen folder); while the features' sheet is being
# written (five seconds after the start) the progress window's stop is
# pressed (Escape). Checks:
#  1. the transcript holds "Die Ausgabe wurde gestoppt. Die Arbeitsmappe
#     bleibt, wie sie war." and then "Speichern beendet";
#  2. Export.xlsx is the workbook of the finds' sheets written before the
#     stop: openpyxl reads it, it has no sheet "Befunde", and no temporary
#     file is left beside it;
#  3. the later outputs of the run wrote nothing (no sheet of the
#     excavations).
# Screenshots (during the sheet, after the stop) and the transcript are left
# in the work folder. Exits non-zero on the first failed check.
#   tools/stop-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# The tool checks, the work folder and fail() are the search acceptance
# run's (its seed and runs are not used here).
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
py=/usr/bin/python3
"$py" -c 'import openpyxl' 2>/dev/null || fail "python3-openpyxl is missing (tools/deps.sh installs it)"

data="$work/data"
out="$work/out"
rm -rf "$data" "$out"
mkdir -p "$data/Quellenarchiv" "$out"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$data/Kelvasa.mdb" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES
        (1, '101', 1, 1, '', 0), (2, '102', 1, 2, '', 0), (3, '103', 1, 3, '', 0);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000)
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnLage, BfnMemo, Sort1, Sort2, Sort3)
        SELECT i, CAST(i AS TEXT), 1, 'Fläche ' || (i % 50), 'Verfüllung mit Holzkohle', i, '', 0
        FROM n;"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"

printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
    "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "msgbox: OK" \
    "dialog: frmExDBToTxt chkFormat(0)=0; chkFormat(1)=0; chkFormat(2)=0; chkFormat(3)=0; click btnWrite; click btnCancel" \
    "folder: $out" "msgbox: OK" "msgbox: OK" > "$work/stop.script"

SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/stop.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/stop.jsonl" \
"$top/tools/x-session.sh" bash -c '
    build="$1"; work="$2"; out="$3"
    "$build/bin/sedimo" & pid=$!
    sleep 8
    x_main 1280 900; sleep 1
    # "Datenverwaltung", then "in Datei ausgeben": the dialog runs its script.
    xdotool mousemove 344 9 click 1; sleep 1
    xdotool mousemove 370 74 click 1
    # The finds are written within a few seconds, the features sheet takes
    # longer: from then on the stop is pressed until the run has ended.
    sleep 5
    pressed=""
    for _ in $(seq 100); do
        win="$(xdotool search --onlyvisible --name "^Ausgabe$" | head -1 || true)"
        [ -n "$win" ] || break
        [ -n "$pressed" ] || x_shot "$work/during-sheet.png"
        xdotool windowactivate --sync "$win" key Escape 2>/dev/null || true
        pressed=yes
        sleep 0.3
    done
    [ -n "$pressed" ] || echo "no progress window was shown to stop" >> "$X_SESSION_FAILURES"
    sleep 6
    x_shot "$work/after-stop.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$build" "$work" "$out" 2>/dev/null

transcript="$work/stop.jsonl"
if grep -q '"unscripted": *true' "$transcript"; then
    grep '"unscripted": *true' "$transcript" >&2
    fail "the program showed a dialog the script did not answer"
fi
texts="$("$py" -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    r = json.loads(line)
    if r.get("kind") == "msgbox":
        print(r.get("text", ""))' "$transcript")"
echo "$texts"
# (the start-up check of the archive adds the rows the new find groups lack
# and says so first)
[ "$(tail -n 2 <<<"$texts")" = "$(printf '%s\n' \
    "Die Ausgabe wurde gestoppt. Die Arbeitsmappe bleibt, wie sie war." "Speichern beendet")" ] \
    || fail "the run's messages are not the stop's and then \"Speichern beendet\""
left="$(ls -A "$out")"
[ "$left" = "Export.xlsx" ] || fail "the folder holds '$left', not the workbook alone"
sheets="$("$py" - "$out/Export.xlsx" <<'PY'
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
print(" ".join(book.sheetnames))
PY
)" || fail "openpyxl cannot read Export.xlsx"
echo "Export.xlsx: $sheets"
[ -n "$sheets" ] || fail "the workbook has no sheet"
for s in $sheets; do
    case "$s" in
        Befunde*|Ausgrabungen*|Massnahmen*) fail "the workbook holds the sheet $s of the stopped or a later output" ;;
    esac
done
for shot in during-sheet after-stop; do
    [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
done
echo "acceptance: passed; look at the screenshots in $work"
