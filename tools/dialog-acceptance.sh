#!/usr/bin/env bash
# Acceptance run of the headless dialog script in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server,
# every dialog is answered by the script and a pop-up menu is opened with
# xdotool. Checks, from the dialog transcript:
#  1. the question on the empty database ("Es ist noch keine Ausgrabung
#     eingegeben worden.") is a warning box, and the transcript names its
#     icon "warning";
#  2. the pop-up menu of the coordinate-system caption in the excavation
#     window is dismissed by the script line "menu: <cancel>": its transcript
#     entry is answered "<cancel>";
#  3. no dialog went unanswered, and every script line was used.
# The transcript and a screenshot stay in the work folder (printed at the
# end). Exits non-zero on the first failed check.
#   tools/dialog-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "dialog-acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data"
mkdir -p "$work/data/Quellenarchiv"
rm -f "$work/transcript.jsonl" "$work/menu.png"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"

fail() { echo "dialog-acceptance: FAILED: $*" >&2; exit 1; }

# The administrator's first start: his new password twice, the sign-in, "Nein"
# to the import question of the empty database; the excavation window then
# opens adding the first excavation. The last line answers the pop-up menu.
cat > "$work/script" <<'SCRIPT'
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: Nein
menu: <cancel>
SCRIPT

# The caption "Koordinatensystem (EPSG)" of the maximised excavation window
# (the main window fills 1000 x 750 pixels at the top left of the screen);
# its right button shows the map pop-up.
caption="mousemove 195 605 click 3"

SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/transcript.jsonl" \
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    out="$1"; shift
    "'"$build"'/bin/sedimo" & pid=$!
    sleep 8
    for step in "$@"; do eval "xdotool $step"; sleep 1.5; done
    xwd -root -silent > "$out.xwd"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work/menu" "$caption"
xwdtopnm "$work/menu.xwd" 2>/dev/null | pnmtopng > "$work/menu.png"
rm -f "$work/menu.xwd"

t="$work/transcript.jsonl"
[ -s "$t" ] || fail "no transcript was written"
if grep -q '"unscripted": *true' "$t"; then
    grep '"unscripted": *true' "$t" >&2
    fail "the program showed a dialog the script did not answer"
fi
question='"icon":"warning","kind":"msgbox","text":"Es ist noch keine Ausgrabung eingegeben worden.'
grep -qF "$question" "$t" || fail "the import question is not recorded as a warning box"
grep -qE '"answer":"<cancel>".*"kind":"menu"|"kind":"menu".*"answer":"<cancel>"' "$t" \
    || fail "no pop-up menu was dismissed"
[ "$(wc -l < "$t")" -eq 5 ] || fail "expected 5 dialogs, the transcript holds $(wc -l < "$t")"

echo "dialog-acceptance: passed (transcript and screenshot in $work)"
