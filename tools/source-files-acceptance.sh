#!/usr/bin/env bash
# Acceptance run of a new source in the real program: Sedimo is started on a
# fresh copy of the template database under a virtual X server (1280 x 900),
# its dialogs are answered by a dialog script and the keyboard is driven with
# xdotool. The excavation has one source (category "Foto"); the intake folder
# <data>/Quellen holds a.jpg (640 x 480) and the archive already a.jpg and
# a[0].jpg. Ctrl+N with the file answer <data>/Quellen/a.jpg, then Ctrl+S
# (OK). Checks, from the database, the files and the dialog transcript:
#  1. the new row: Name "a[1].jpg", altName "a.jpg", Laufwerk "", Pfad the
#     archive folder, Groesse set;
#  2. the file moved into the archive as a[1].jpg, its thumbnail a[1]T.jpg
#     with a longer side of 200 pixels (identify);
#  3. one audit row "angelegt" for it, and no unscripted dialog.
# The screenshot is left beside the transcript in the work folder.
#   tools/source-files-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 identify convert; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
rm -rf "$data"
mkdir -p "$data/Quellenarchiv" "$data/Quellen"
rm -f "$work"/*.jsonl "$work"/*.png
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
db="$data/Kelvasa.mdb"
sqlite3 "$db" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Laufwerk, Pfad, Name, altName,
        Sort1, Sort2, Sort3, Owner, LastEditor)
        VALUES (1, 'Nordprofil', 349, 1, '', '$data/Quellenarchiv/', 'a.jpg', 'a.jpg', 0,
        'NORDPROFIL', 0, 1, 1);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
convert -size 640x480 gradient:red-blue "$data/Quellen/a.jpg"
convert -size 64x48 xc:green "$data/Quellenarchiv/a.jpg"
cp "$data/Quellenarchiv/a.jpg" "$data/Quellenarchiv/a[0].jpg"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

printf '%s\n' "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
files: $data/Quellen|a.jpg" > "$work/new.script"
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/new.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/new.jsonl" \
"$top/tools/x-session.sh" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
    xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
    sleep 2
    for step in "$@"; do eval "xdotool $step"; sleep 2; done
    import -window root "$out.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/new" "mousemove 645 33 click 1" "mousemove 640 850 click 1" "key ctrl+n" "key ctrl+s"
if grep -q '"unscripted": *true' "$work/new.jsonl"; then
    grep '"unscripted": *true' "$work/new.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
row="$(sqlite3 "$db" "SELECT Name || '|' || altName || '|' || Laufwerk || '|' || Pfad || '|' ||
    (Groesse IS NOT NULL AND Groesse <> '') FROM tbQuelle WHERE QuelleID <> 1")"
[ "$row" = "a[1].jpg|a.jpg||$data/Quellenarchiv/|1" ] || fail "stored source: '$row'"
[ ! -e "$data/Quellen/a.jpg" ] || fail "a.jpg is still in the intake folder"
# identify reads "[1]" as a frame number: it looks at copies.
cp "$data/Quellenarchiv/a[1].jpg" "$work/moved.jpg" || fail "a[1].jpg is not in the archive"
cp "$data/Quellenarchiv/a[1]T.jpg" "$work/thumb.jpg" || fail "a[1]T.jpg is not in the archive"
[ "$(identify -format '%w %h' "$work/moved.jpg")" = "640 480" ] \
    || fail "a[1].jpg is not the moved picture"
size="$(identify -format '%w %h' "$work/thumb.jpg")"
[ "$size" = "200 150" ] || fail "thumbnail size '$size'"
id="$(sqlite3 "$db" "SELECT QuelleID FROM tbQuelle WHERE QuelleID <> 1")"
audits="$(sqlite3 "$db" "SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbQuelle' AND ID = $id AND Vorgang = 'angelegt'")"
[ "$audits" = "1" ] || fail "audit rows 'angelegt': $audits"
echo "acceptance: passed (transcript and screenshot in $work)"
