#!/usr/bin/env bash
# Development aid: screenshots of record windows of the real program on a
# screen of 1280 x 800 pixels under a virtual X server, to look at their
# captions and controls as a person would. Sedimo starts on a fresh copy of
# the template database holding one excavation with a find group, signs in
# the administrator (the dialog script answers) and the main window is made
# as large as the screen. Shots, in the given folder:
#   finds-ticket.png, finds-evaluation.png, finds-restoration.png and
#   finds-archive.png   the finds window (tool bar button "Fund") in its four
#                       modes; the archive in the customer variant
#                       (/UIMode=0), which shows the store-location switches;
#   staff.png           the staff window (tool bar button "Mitarbeiter");
#   login.png           the sign-in dialog, shown modal over the screen.
# Fails when the program showed a dialog the script did not answer.
#   tools/window-shots.sh [folder, default ./shots]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool xwd xwdtopnm pnmtopng sqlite3 openbox; do
    command -v "$tool" >/dev/null || { echo "window-shots: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
out="$(realpath -m "${1:-shots}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A window manager, so that modal dialogs are mapped and painted as a user
# sees them (without one they stay black under Xvfb). The main window keeps
# no frame: the steps below click at its coordinates from the screen's corner.
cat > "$work/openbox.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Sedimo*" type="normal"><decor>no</decor></application>
  </applications>
</openbox_config>
RC

# shoot <name> <script> <program arguments> -- <xdotool steps...>: one start
# on a fresh database; a screenshot after every step whose name is given as
# "shot:<file>".
shoot() {
    local name="$1" script="$2" args="$3"; shift 4
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, FndSonstiges)
            VALUES (1, '1', 1, 1, ' ', 0, 'Keramik aus der Verfüllung');"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        out="$1"; args="$2"; shift 2
        openbox --sm-disable --config-file "$out/openbox.xml" & wm=$!
        sleep 1
        # shellcheck disable=SC2086
        "'"$build"'/bin/sedimo" $args & pid=$!
        sleep 8
        # The main window is given the screen.
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) xwd -root -silent > "$out/${step#shot:}.xwd" ;;
                *) eval "xdotool $step"; sleep 2 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        kill "$wm" 2>/dev/null || true
    ' _ "$work" "$args" "$@"
    for x in "$work"/*.xwd; do
        [ -e "$x" ] || continue
        xwdtopnm "$x" 2>/dev/null | pnmtopng > "$out/$(basename "$x" .xwd).png"
        rm -f "$x"
    done
    if grep -q '"unscripted": *true' "$work/$name.jsonl" 2>/dev/null; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        echo "window-shots: $name: the program showed a dialog the script did not answer" >&2
        exit 1
    fi
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
# The start adds the archive row of the find group and says so.
archiveRow="msgbox: OK"

# The tool bar button "Fund", and the mode tabs of the finds window under its
# header.
finds="mousemove 460 33 click 1"
shoot finds "$signIn
$archiveRow" "" -- \
    "$finds" "shot:finds-ticket" \
    "mousemove 190 183 click 1" "shot:finds-evaluation" \
    "mousemove 320 183 click 1" "shot:finds-restoration" \
    "mousemove 450 183 click 1" "shot:finds-archive-standard"
shoot archive "$signIn
$archiveRow" "/UIMode=0" -- \
    "$finds" "mousemove 450 183 click 1" "shot:finds-archive"
shoot staff "$signIn
$archiveRow" "" -- \
    "mousemove 134 33 click 1" "shot:staff"
# The sign-in dialog, a modal dialog, as a user sees it: its script line
# keeps it shown while the shot is taken.
shoot login "input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; wait 14000; click cmdOK
$archiveRow" "" -- \
    "shot:login"
echo "window-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
