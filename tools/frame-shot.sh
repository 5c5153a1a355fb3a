#!/usr/bin/env bash
# Development aid: starts Sedimo on a fresh copy of the empty template
# database under a virtual X server, signs in as the administrator (the
# first start asks for his password; the dialog script answers), answers the
# main window's question on an empty database (no excavation to import:
# "Nein"; the excavation window then opens adding one) and saves a screenshot of the screen as PNG. Fails when the program showed a dialog
# the script did not answer.
#   tools/frame-shot.sh [out.png] [seconds to wait, default 8]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-frame.png}")"
wait="${2:-8}"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run import openbox; do
    command -v "$tool" >/dev/null || { echo "frame-shot: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/Quellenarchiv"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
cat > "$work/script" <<'SCRIPT'
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
SCRIPT
export SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/script"
export SEDIMO_DIALOG_TRANSCRIPT="$work/transcript.jsonl"
# A window manager, so that a dialog has its frame as a user sees it; the
# screen is read with ImageMagick's import (xwd shows a dialog that lies
# wholly over the main window as a black box).
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    openbox --sm-disable & wm=$!
    sleep 1
    "$0" & pid=$!
    sleep "$1"
    import -window root "$2"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
' "$build/bin/sedimo" "$wait" "$out"
echo "frame-shot: $out (dialogs shown: $(wc -l < "$work/transcript.jsonl" 2>/dev/null || echo 0))"
if grep -q '"unscripted": *true' "$work/transcript.jsonl" 2>/dev/null; then
    echo "frame-shot: the program showed dialogs the script did not answer:" >&2
    grep '"unscripted": *true' "$work/transcript.jsonl" >&2
    exit 1
fi
