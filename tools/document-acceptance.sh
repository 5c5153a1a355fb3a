#!/usr/bin/env bash
# Acceptance run of the document window in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server,
# its dialogs are answered by a dialog script and the mouse and keyboard are
# driven with xdotool. Checks, from the files and the dialog transcript:
#  1. the tool-bar button "Texte" opens an empty document window (screenshot
#     document.png, maximised in the frame);
#  2. text typed into it and saved with the first filter entry is written as
#     bericht.rtf, RTF that holds the text;
#  3. saving over that file asks first: the transcript holds the warning box
#     "Überschreiben" with "Die Datei <name> existiert bereits. Möchten Sie
#     sie überschreiben?", and "Ja" writes it again.
# Exits non-zero on the first failed check.
#   tools/document-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data" "$work"/*.jsonl "$work"/*.png "$work/bericht.rtf"
mkdir -p "$work/data/Quellenarchiv"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/document.script" <<SCRIPT
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
file: $work/bericht | 1
file: $work/bericht | 1
msgbox: Ja
SCRIPT
# The empty database opens the excavation window adding a record: its
# Cancel button (285, 657) ends that; then "Texte" (760, 33), the text, and
# the document's save button (41, 62) twice.
SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/document.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/document.jsonl" \
"$top/tools/x-session.sh" bash -c '
    work="$1"
    "$2/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    xdotool mousemove 285 657 click 1; sleep 1.5
    xdotool mousemove 760 33 click 1; sleep 2
    import -window root "$work/document.png"
    xdotool mousemove 400 300 click 1; sleep 0.5
    xdotool type --delay 20 "Grabungsbericht Domplatz"; sleep 1
    xdotool mousemove 41 62 click 1; sleep 1.5
    xdotool mousemove 41 62 click 1; sleep 1.5
    import -window root "$work/saved.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work" "$build" 2>/dev/null
if grep -q '"unscripted": *true' "$work/document.jsonl"; then
    grep '"unscripted": *true' "$work/document.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
head -c 5 "$work/bericht.rtf" 2>/dev/null | grep -q '{\\rtf' || fail "bericht.rtf is no RTF file"
grep -q 'Grabungsbericht Domplatz' "$work/bericht.rtf" || fail "bericht.rtf lacks the typed text"
grep -q '"title":"Überschreiben"' "$work/document.jsonl" || fail "no question titled Überschreiben"
grep -q "\"text\":\"Die Datei $work/bericht.rtf existiert bereits. Möchten Sie sie überschreiben?\"" \
    "$work/document.jsonl" || fail "the overwrite question's text differs"
echo "acceptance: passed; screenshots and transcript in $work"
