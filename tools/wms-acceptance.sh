#!/usr/bin/env bash
# Acceptance run of the list of web map services ("Optionen" > "WMS-Server") in the real
# program: Sedimo is started on a fresh copy of the template database under a virtual X
# server with a window manager (tools/x-session.sh), the menu is opened with the keyboard and
# the dialog is driven by the dialog script, which picks the servers by their rows in the
# list. After each session the MapLayer file is compared byte for byte (cmp) with what it
# must hold (Windows-1252, tab-separated, CR LF between the lines):
#  1. "Neu", the fields of "Landesamt Süd" and "OK": the file holds the default line and the
#     new server;
#  2. the row "Landesamt Süd" chosen by its text, its layers changed, "Speichern";
#  3. the first row ("#1", the default line) chosen by its number, "Löschen", "Ja": the file
#     holds the changed server alone;
#  4. a row the list does not hold ("Stadtarchiv"): the dialog is not answered, the
#     transcript records it as unscripted with the reason, and the file stays as it was.
# The dialog is the active window while it is shown; screenshots and transcripts stay in
# the work folder. Exits non-zero on the first failed check.
#   tools/wms-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 openbox cmp; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data"
mkdir -p "$work/data/Quellenarchiv"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.expected "$work"/*.log \
    "$work/activation.failures"
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
sqlite3 "$work/data/Kelvasa.mdb" "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Westhang', 1);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
file="$work/data/MapLayer"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# The first start asks for the administrator's new password; later ones only sign in.
login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# run <name> <script lines of the dialog> [closes]: one start; "Optionen" (Alt+O), the third entry
# ("WMS-Server"); the dialog stays shown for the screenshot ("wait") and is then closed.
run() {
    local name="$1" lines="$2"
    printf '%s\n%s\n' "$login" "$lines" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"
        "$2/bin/sedimo" & pid=$!
        sleep 8
        x_main
        xdotool key alt+o; sleep 1
        xdotool key Down Down Return; sleep 1
        x_shot "$out.png"
        # A dialog the script failed is closed at once: nothing to be active then.
        [ "$3" = closes ] || x_active "^WMS-Server$" 2
        sleep 2
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$build" "${3:-}" 2> "$work/$name.log" ||
        # The file checks go on; a window that was not the active one fails the run at its end.
        grep 'x-session: FAILED' "$work/$name.log" | sed "s/^/$name: /" >> "$work/activation.failures"
}
unscripted() { grep -c '"unscripted": *true' "$work/$1.jsonl" || true; }

# The default line the program writes when it finds no file, and the new server's lines.
default='-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100'
added='Landesamt S\xfcd\thttp://127.0.0.1:8085/wms?map=dop\tdop,grenzen\tdefault\t25832\timage/jpeg\tjpg\tWahr\t0\t0\t100\t100'
changed='Landesamt S\xfcd\thttp://127.0.0.1:8085/wms?map=dop\tdop\tdefault\t25832\timage/jpeg\tjpg\tWahr\t0\t0\t100\t100'

# 1. A new server.
run add "dialog: frmWMS click btnAdd
dialog: frmWMS txtName=Landesamt Süd; txtURL=http://127.0.0.1:8085/wms?map=dop; txtLayer=dop,grenzen; txtStyle=default; CBFormat=image/jpeg; CBEPSG=25832 - ETRS89 / UTM zone 32N; chkGrau=1; click btnOK
dialog: frmWMS wait 3000; click btnClose"
[ "$(unscripted add)" = 0 ] || fail "add: a dialog went unanswered: $(grep unscripted "$work/add.jsonl")"
printf -- "$default\r\n$added" > "$work/add.expected"
cmp "$file" "$work/add.expected" || fail "add: MapLayer differs from add.expected"
login="dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# 2. The server chosen by its row's text and changed.
run change "dialog: frmWMS lvServerName=select:Landesamt Süd; txtLayer=dop; click btnOK
dialog: frmWMS wait 3000; click btnClose"
[ "$(unscripted change)" = 0 ] || fail "change: a dialog went unanswered: $(grep unscripted "$work/change.jsonl")"
grep -qF '"lists":[{"action":"select","list":"lvServerName","rows":["Landesamt Süd"]}]' "$work/change.jsonl" \
    || fail "change: the transcript does not record the row chosen"
printf -- "$default\r\n$changed" > "$work/change.expected"
cmp "$file" "$work/change.expected" || fail "change: MapLayer differs from change.expected"

# 3. The first row chosen by its number and deleted.
run delete "dialog: frmWMS lvServerName=select:#1; click btnDelete
msgbox: Ja
dialog: frmWMS wait 3000; click btnClose"
[ "$(unscripted delete)" = 0 ] || fail "delete: a dialog went unanswered: $(grep unscripted "$work/delete.jsonl")"
grep -qF '"text":"Möchten Sie diesen WMS-Server wirklich löschen?","title":"WMS-Server löschen"' "$work/delete.jsonl" \
    || fail "delete: no question in the transcript"
printf -- "$changed" > "$work/delete.expected"
cmp "$file" "$work/delete.expected" || fail "delete: MapLayer differs from delete.expected"

# 4. A row the list does not hold fails the dialog, recorded, and nothing is deleted.
run missing "dialog: frmWMS lvServerName=select:Stadtarchiv; click btnDelete
msgbox: Ja" closes
[ "$(unscripted missing)" -ge 1 ] || fail "missing: the dialog was answered although the row is not there"
grep -qF '"reason":"list lvServerName holds no row \"Stadtarchiv\""' "$work/missing.jsonl" \
    || fail "missing: the transcript does not name the row it lacks"
cmp "$file" "$work/delete.expected" || fail "missing: MapLayer changed"

if [ -s "$work/activation.failures" ]; then
    cat "$work/activation.failures" >&2
    fail "the dialog was not the active window (the file checks passed)"
fi
echo "acceptance: all checks passed; screenshots and transcripts in $work"
