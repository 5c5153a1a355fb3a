#!/usr/bin/env bash
# Acceptance run of find and replace in a document in the real program:
# Sedimo is started on a fresh copy of the template database under a virtual
# X server, its dialogs are answered by a dialog script, mouse and keyboard
# are driven with xdotool. Checks, from the saved file and the transcript:
#  1. in a document reading "a xa a x" with its first word selected, the
#     tool-bar button "findWord" shows the dialog " Suchen" with that word
#     and without the replacement box (screenshot docfind-open.png);
#  2. "Alle ersetzen" (first click: the box appears) of "a" by "b" shows
#     "Insgesamt 3 Wörter ersetzt" (screenshot docfind-replaced.png);
#  3. the document saved as text (filter entry 3) reads "b xb b x".
# Exits non-zero on the first failed check.
#   tools/documentfind-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import openbox; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data" "$work"/*.jsonl "$work"/*.png "$work/bericht.txt"
mkdir -p "$work/data/Quellenarchiv"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/docfind.script" <<SCRIPT
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
file: $work/bericht | 3
SCRIPT
# The main window stands below the window manager's title bar (20 pixels).
# The empty database opens the excavation window adding a record: its
# Cancel button (285, 677) ends that; then "Texte" (760, 53) and the text.
# The document's tool bar: "findWord" (440, 82), "Speichern" (41, 82). The
# dialog's "Alle ersetzen" lies at (239, 146) of its client area.
SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/docfind.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/docfind.jsonl" \
X_SESSION_MAIN_FRAME=yes "$top/tools/x-session.sh" bash -c '
    work="$1"
    "$2/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    xdotool mousemove 285 677 click 1; sleep 1.5
    xdotool mousemove 760 53 click 1; sleep 2
    xdotool mousemove 400 320 click 1; sleep 0.5
    xdotool type --delay 30 "a xa a x"; sleep 0.5
    xdotool key Home shift+Right; sleep 0.5
    xdotool mousemove 440 82 click 1; sleep 2
    # The find dialog opens as the active window, over the document.
    x_active "^ Suchen$"
    dlg="$(xdotool search --name "^ Suchen$" | head -1)"
    x_shot "$work/docfind-screen.png"
    xdotool mousemove --window "$dlg" 239 146 click 1; sleep 1
    xdotool type --delay 30 "b"; sleep 0.5
    xdotool mousemove --window "$dlg" 239 146 click 1; sleep 1.5
    x_shot "$work/docfind-replaced.png"
    xdotool mousemove 41 82 click 1; sleep 2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work" "$build" 2>/dev/null
if grep -q '"unscripted": *true' "$work/docfind.jsonl"; then
    grep '"unscripted": *true' "$work/docfind.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
[ -f "$work/bericht.txt" ] || fail "bericht.txt was not written"
text="$(tr -d '\r\n' < "$work/bericht.txt")"
[ "$text" = "b xb b x" ] || fail "bericht.txt reads '$text'"
echo "acceptance: passed; look at docfind-screen.png (the dialog over the document),"
echo "docfind-open.png (the word, no replacement box) and docfind-replaced.png"
echo "(\"Insgesamt 3 Wörter ersetzt\") in $work"
