# Sourced by the acceptance scripts of the museum and loan windows (set default_parts first):
# reads the arguments ([part ...] [--work folder]) and gives the helpers
#   fail <text>            ends the run with the text;
#   fresh <statements>     a new data folder with the excavation "Nordfeld" (1) and the
#                          statements run by sqlite3;
#   run <name> <script> <steps...>  the program in a session (see below);
# and $login, the dialog script's lines that sign in as the administrator. MUSEUM_MAIN_SIZE
# ("width height", default "1280 900") sizes the program's main window.
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
parts=()
work=""
while [ "$#" -gt 0 ]; do
    case "$1" in
        --work) work="$2"; shift 2 ;;
        *) parts+=("$1"); shift ;;
    esac
done
[ "${#parts[@]}" -gt 0 ] || parts=("${default_parts[@]}")
for tool in xvfb-run xdotool import sqlite3 python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${work:-$(mktemp -d)}")"
data="$work/data"
mkdir -p "$work"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# fresh <statements>: a new data folder with the excavation "Nordfeld" (1).
fresh() {
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgZeit) VALUES (1, 'Nordfeld', 'NF', 1);
        $1"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
}

# run <name> <script> <steps...>: the program in a session (its user-interface mode from
# SESSION_UIMODE, default /UIMode=0, the customer variant); each step is an xdotool
# command line, "shot:<n>" a screenshot <name>-<n>.png, "active:<regex>" a check of the
# active window, "title:<n>" the active window's title into <name>-<n>.txt.
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" SEDIMO_MENU_DUMP="$work/$name-menus.txt" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" ${SESSION_UIMODE:-/UIMode=0} & pid=$!
        sleep 9
        x_main ${MUSEUM_MAIN_SIZE:-1280 900}; sleep 1
        for step in "$@"; do
            case "$step" in
                shot:*) x_shot "$out-${step#shot:}.png" ;;
                active:*) x_active "${step#active:}" 10 ;;
                title:*) xdotool getactivewindow getwindowname > "$out-${step#title:}.txt" ;;
                *) eval "xdotool $step"; sleep 1.5 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$@"
    ! grep '"unscripted": *true' "$work/$name.jsonl" >&2 ||
        fail "$name: a dialog the script did not answer (above)"
}

