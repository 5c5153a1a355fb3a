#!/usr/bin/env bash
# Runs a command on a desktop as a user has one: a virtual X server (1280 x 900, 24 bits)
# with the openbox window manager, which frames, stacks and activates the windows. The
# acceptance scripts start the program and drive it with xdotool inside it:
#
#   tools/x-session.sh bash -c '... "$build/bin/sedimo" & ...; x_active "^Sedimo"; ...' _ args
#
# The main window ("Sedimo ...") has no frame, so that the scripts' steps click at its
# coordinates from the screen's corner (X_SESSION_MAIN_FRAME=yes: it has one, its client area
# 20 pixels lower); dialogs and other windows get openbox's frame. The
# command finds two functions:
#   x_active <title regex> [seconds, default 10]  waits until the active window's title (as
#       `xdotool getactivewindow` names it) matches; when it does not, the session fails at
#       its end, naming the window that was active instead;
#   x_main [width height]  checks that the program's main window is the active one and, given a
#       size, moves it to the screen's corner and gives it that size;
#   x_shot <file.png>  a screenshot of the whole screen (ImageMagick's `import -window root`;
#       xwd shows windows opened over the main window black under Xvfb).
# The session exits with the command's status, or 1 when an x_active check failed.
set -euo pipefail
if [ -z "${X_SESSION_INNER:-}" ]; then
    for tool in xvfb-run openbox xdotool xprop import; do
        command -v "$tool" >/dev/null ||
            { echo "x-session: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
    done
    exec xvfb-run -a -s "-screen 0 ${X_SESSION_SCREEN:-1280x900x24}" \
        env X_SESSION_INNER=1 "$0" "$@"
fi

session="$(mktemp -d)"
main_rule='<application title="Sedimo*" type="normal"><decor>no</decor></application>'
[ "${X_SESSION_MAIN_FRAME:-}" != yes ] || main_rule=''
cat > "$session/openbox.xml" <<RC
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    $main_rule
  </applications>
</openbox_config>
RC
openbox --sm-disable --config-file "$session/openbox.xml" >/dev/null 2>&1 & wm=$!
# openbox has taken the screen once the root window names its check window.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

export X_SESSION_FAILURES="$session/failures"
x_active() {
    local pattern="$1" seconds="${2:-10}" name="" i
    for ((i = 0; i < seconds * 4; i++)); do
        name="$(xdotool getactivewindow getwindowname 2>/dev/null || true)"
        if [[ "$name" =~ $pattern ]]; then
            return 0
        fi
        sleep 0.25
    done
    echo "the active window is '${name:-none}', not one titled /$pattern/" >> "$X_SESSION_FAILURES"
    return 0
}
x_main() {
    x_active "^Sedimo"
    if [ "$#" -eq 2 ]; then
        local win
        win="$(xdotool search --onlyvisible --name "^Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" "$1" "$2"
        sleep 2
    fi
}
x_shot() {
    import -window root "$1"
}
export -f x_active x_main x_shot

status=0
"$@" || status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
if [ -s "$X_SESSION_FAILURES" ]; then
    sed 's/^/x-session: FAILED: /' "$X_SESSION_FAILURES" >&2
    [ "$status" -ne 0 ] || status=1
fi
rm -rf "$session"
exit "$status"
