#!/usr/bin/env bash
# Acceptance run of the exchange-file export in the real program: Sedimo is
# started on a fresh copy of the template database with two excavations and
# three picture sources under a virtual X server, its dialogs are answered by
# a dialog script and the menu is driven with xdotool.
#  export  "Datenverwaltung" -> "Daten exportieren"; in the window "Quellen"
#          ticked, "Alle" and "Exportieren", the file <work>/out/a.iep, OK to
#          the sources notice and to "Export beendet", then "Schließen".
#          Checks: python's zipfile lists exactly the members of the base and
#          data categories that the template database holds, without folder
#          names, tests them without error, every entry deflated (or stored
#          where that would not shrink it) and none encrypted; QuellenExport
#          beside the archive holds the three pictures and their thumbnails;
#          the work folder Tmp/Export holds no file; the transcript holds the
#          sources notice and "Export beendet"; sqlite3 finds the audit rows
#          "DatenExport" "gestartet" and "beendet".
#  cancel  The same with "Abbrechen" in the save dialog: no message box, the
#          buttons enabled again (the window's own transcript entry after the
#          run shows it was closed by "Schließen"), no file written.
# Without arguments both parts run; arguments name the parts to run.
#   tools/exchange-export-acceptance.sh [work folder] [part...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 convert; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
py=/usr/bin/python3
work="$(realpath -m "${1:-$(mktemp -d)}")"
[ $# -gt 0 ] && shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(export cancel)
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

# The members of categories -1 and 0 to 9 that the template database writes
# (its switches: no find spots without the land-register columns; staff
# assignments with dates).
members="Archiv.xml Ausgrabung.xml AusgrabZusatz.xml Bauphase.xml Bauphasenzuordnung.xml
Befund.xml Befundangabe.xml Befundkomplex.xml Befundkomplexzuordnung.xml Besprechung.xml
Bestattungen.xml Bfnflaeche.xml CAD.xml Einzelfunde.xml Flaeche.xml Flaechenzuordnung.xml
Fotobuch.xml Fund.xml FundEBilder.xml FundMasse.xml FundMengen.xml FundRestdetails.xml
Funddetails.xml Fundzuordnung.xml GeoPics.xml
Mitarbeiter.xml Mitarbeiterzuordnung.xml MitarbeiterzuordnungN.xml Protokoll.xml Quadrant.xml Quellen.xml
Quellenzuordnung.xml Schnitte.xml Schnittzuordnung.xml ShapeGroups.xml ShapeKoordinaten.xml
Shapes.xml Strat.xml Tagebuch.xml TagebuchMitarbeiter.xml"

# fresh <name>: a new data folder <work>/<name>/data with the two
# excavations, the three pictures in the source archive with their
# thumbnails, and an empty output folder <work>/<name>/out.
fresh() {
    local run="$work/$1"
    rm -rf "$run"
    mkdir -p "$run/data/Quellenarchiv" "$run/data/Tmp/Export" "$run/out"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$run/data/"
    local arch="$run/data/Quellenarchiv"
    sqlite3 "$run/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1),
            (2, 'Grabung Domhof', 1);
        INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Laufwerk, Pfad, Name, altName,
            Sort1, Sort2, Sort3, Owner, LastEditor) VALUES
            (1, 'Nordprofil', 349, 1, '', '$arch/', 'nord.jpg', 'nord.jpg', 1, 'NORDPROFIL', 0, 1, 1),
            (2, 'Planum 1', 349, 1, '', '$arch/', 'planum.jpg', 'planum.jpg', 2, 'PLANUM 1', 0, 1, 1),
            (3, 'Brunnen', 349, 2, '', '$arch/', 'brunnen.jpg', 'brunnen.jpg', 1, 'BRUNNEN', 0, 1, 1);"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$run/data/Settings.ini"
    local n
    for n in nord planum brunnen; do
        convert -size 640x480 gradient:red-blue "$arch/$n.jpg"
        convert -size 200x150 xc:green "$arch/${n}T.jpg"
    done
}

# run <name> <script lines...>: the program on <work>/<name>/data with the
# login and the lines, "Daten exportieren" opened from the menu; the
# transcript is <work>/<name>.jsonl.
run() {
    local name="$1"; shift
    printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
        "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "$@" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$work/$name/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        "$1/bin/sedimo" & pid=$!
        sleep 8
        x_main 1280 900; sleep 1
        # "Datenverwaltung", then "Daten exportieren"; the window runs its
        # script and closes again.
        xdotool mousemove 344 9 click 1; sleep 1
        xdotool mousemove 370 52 click 1; sleep 6
        x_shot "$2.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$build" "$work/$name" 2>/dev/null
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
    grep -q '"kind":"dialog","text":"frmImEx"' "$work/$name.jsonl" \
        || fail "$name: the exchange window was not opened"
}

if wants export; then
    fresh export
    out="$work/export/out"
    run export \
        "dialog: frmImEx chkBilder=1; click btnAlleGrabungen; click cmdExport; click btnCancel" \
        "file: $out/a.iep" "msgbox: OK" "msgbox: OK"
    [ -f "$out/a.iep" ] || fail "export: no a.iep"
    listed="$("$py" -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist(), key=str.lower)))' "$out/a.iep")"
    expected="$(printf '%s\n' $members | sort -f)"
    [ "$listed" = "$expected" ] || { diff <(echo "$expected") <(echo "$listed") >&2 || true; fail "export: the archive's members differ"; }
    "$py" -m zipfile -t "$out/a.iep" >/dev/null 2>&1 || fail "export: python's zipfile test reports an error"
    "$py" -m zipfile -l "$out/a.iep" > "$work/export-list.txt"
    "$py" - "$out/a.iep" <<'PY' || fail "export: an entry has a folder, is encrypted or is not deflated"
import sys, zipfile
ok = True
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    shrinks = i.compress_size < i.file_size
    if "/" in i.filename or "\\" in i.filename or i.flag_bits & 1:
        ok = False
    if i.compress_type != zipfile.ZIP_DEFLATED and not (i.compress_type == zipfile.ZIP_STORED and not shrinks):
        ok = False
    if not ok:
        print(i.filename, i.compress_type, i.flag_bits, file=sys.stderr)
        break
sys.exit(0 if ok else 1)
PY
    copies="$(ls "$out/QuellenExport" | sort | tr '\n' ' ')"
    [ "$copies" = "brunnen.jpg brunnenT.jpg nord.jpg nordT.jpg planum.jpg planumT.jpg " ] \
        || fail "export: QuellenExport holds '$copies'"
    [ -z "$(ls -A "$work/export/data/Tmp/Export")" ] || fail "export: Tmp/Export is not empty"
    grep -q '"text":"Die Quellen werden in den Unterordner ' "$work/export.jsonl" \
        || fail "export: no sources notice"
    grep -q '"text":"Export beendet"' "$work/export.jsonl" || fail "export: no \"Export beendet\""
    audit="$(sqlite3 "$work/export/data/Kelvasa.mdb" \
        "SELECT ProtTable || '|' || Vorgang FROM tbProtokoll WHERE ProtTable = 'DatenExport' ORDER BY ProtID")"
    [ "$audit" = "$(printf 'DatenExport|gestartet\nDatenExport|beendet')" ] \
        || fail "export: audit rows '$audit'"
    echo "acceptance: export passed"
fi

if wants cancel; then
    fresh cancel
    # After the cancelled dialog the buttons are enabled again: "Schließen"
    # closes the window; a disabled one would leave it open and the run
    # would fail on the window still shown.
    run cancel \
        "dialog: frmImEx chkBilder=1; click btnAlleGrabungen; click cmdExport; click btnCancel" \
        "file: "
    [ "$(grep -c '"kind":"msgbox"' "$work/cancel.jsonl")" = 0 ] \
        || fail "cancel: a message box was shown"
    [ -z "$(ls -A "$work/cancel/out")" ] || fail "cancel: a file was written"
    [ -z "$(ls -A "$work/cancel/data/Tmp/Export")" ] || fail "cancel: Tmp/Export is not empty"
    grep -q '"answer":0,"buttons":\[\],"kind":"dialog","text":"frmImEx"' "$work/cancel.jsonl" \
        || { grep '"kind":"dialog"' "$work/cancel.jsonl" >&2; fail "cancel: the window did not close by \"Schließen\""; }
    echo "acceptance: cancel passed"
fi
echo "acceptance: passed; transcripts and screenshots in $work"
