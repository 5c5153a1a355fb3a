#!/usr/bin/env bash
# Acceptance run of the new-object dialog in the real program: Sedimo is started on a fresh
# copy of the template database under a virtual X server with a window manager
# (tools/x-session.sh), its dialogs answered by a dialog script and the windows driven with
# xdotool; the results are read with sqlite3. The tool bar's "Museum" opens the museum window
# on its one object, its add button opens "neues Museumsobjekt" as the active window; the
# script answers "Extern", OK, "Einzelfund", OK (screenshots newentry-questions.png and
# newentry-fields.png: the field frame with the external excavation chosen and the owner box
# in place of the address lists), then chooses "Glas" and adds two measure rows
# (newentry-rows.png); Escape closes the dialog, which stores nothing.
#   tools/newentry-acceptance.sh [--work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
work=""
[ "${1:-}" = "--work" ] && work="$2"
for tool in xvfb-run xdotool import sqlite3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${work:-$(mktemp -d)}")"
data="$work/data"
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

rm -rf "$data"
mkdir -p "$data/Quellenarchiv"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$data/Kelvasa.mdb" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit) VALUES (1, 'Nordfeld', 'NF', 1);
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit, FndStID)
        VALUES (-13660690, 'Externe Objekte', 'Extern', 1, -1);
    INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID,
        MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID)
        VALUES (1, '1 Fibel', 2, 11, 'W-1', 1, 'FIBEL', 0, 'g1', '2024-01-02 00:00:00', 1);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
objects_before="$(sqlite3 "$data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbMusObj")"

cat > "$work/newentry.script" <<'SCRIPT'
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
dialog: frmNewEntryMuseum wait 4000; click OptBtnFund(1); click cmdOKNew; wait 2500; click OptBtnKomplex(1); click cmdOKFndArt; wait 4000; ComboBox100(2)=Glas; click cmdAddCTL; click cmdAddCTL; wait 30000
SCRIPT
rm -f "$work/newentry.jsonl"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/newentry.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/newentry.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"
    "'"$build"'/bin/sedimo" /UIMode=0 & pid=$!
    sleep 9
    x_main 1280 900; sleep 1
    xdotool mousemove 869 34 click 1; sleep 2
    x_active "\\[Museum \\]" 10
    xdotool mousemove 241 667 click 1; sleep 1.5
    x_active "neues Museumsobjekt" 10
    x_shot "$out-questions.png"
    sleep 5; x_shot "$out-fields.png"
    sleep 5; x_shot "$out-rows.png"
    xdotool key Escape; sleep 2
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
' _ "$work/newentry"
! grep '"unscripted": *true' "$work/newentry.jsonl" >&2 ||
    fail "a dialog the script did not answer (above)"
[ "$(grep -c '"kind":"error"' "$work/newentry.jsonl")" = 0 ] || fail "an error dialog came up"
grep -q '"title":"neues Museumsobjekt"' "$work/newentry.jsonl" || fail "the dialog did not run"
[ "$(sqlite3 "$data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbMusObj")" = "$objects_before" ] ||
    fail "closing the dialog stored an object"
echo "acceptance: all checks passed; screenshots and transcripts in $work"
