#!/usr/bin/env bash
# Acceptance run of the find-point registry window in the real program. A fake registry on
# 127.0.0.1 (python3 -m http.server over a frameset "nav" + "text" whose text pages carry
# hidden-data lines) is the setting [Path] FupuPath; a second server on another port serves a
# page with the hidden data of another entry. Sedimo starts with the registry link on
# (/UIMode=0) on a fresh copy of the template database under a virtual X server; "zu Pundara"
# is clicked; the navigation frame's script then walks the text frame through its pages:
#  1. a page whose code matches an unlinked excavation: sqlite3 shows FuPuID and FndStID set,
#     and "Gehe zu der Maßnahme" is enabled (screenshot registry.png; the file menu with
#     "zu Sedimo" in registry-menu.png);
#  2. a "NEU" page: one tbUserRights row (user, AsgID, -10), the owner set, the exact message in
#     the dialog transcript, the excavation window in front on that excavation
#     (screenshot neu.png);
#  3. the same page again (a reload): nothing more;
#  4. a page from the other port with the same kind of hidden data: never requested, its
#     excavation not linked.
# Screenshots and transcripts stay in the work folder (printed at the end).
#   tools/registry-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
rm -rf "$work/data" "$work/site" "$work/other"
mkdir -p "$work/data/Quellenarchiv" "$work/site" "$work/other"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.log
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
db="$work/data/Kelvasa.mdb"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

free_port() { /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
port="$(free_port)"
other_port="$(free_port)"
[ "$port" != "$other_port" ] || other_port=$((other_port + 1))

# The registry's pages. Each text page's head carries the hidden data; the navigation frame
# walks the text frame on a timer, as a user following the registry's links would.
text_page() {
    printf '<html><head>\n<meta name="HIDDENDATA" content="  %s\n">\n<title>%s</title></head><body><h1>%s</h1></body></html>\n' "$1" "$2" "$2"
}
cat > "$work/site/index.html" <<HTML
<html><head><title>Pundara</title></head>
<frameset cols="25%,75%"><frame name="nav" src="nav.html"><frame name="text" src="start.html"></frameset></html>
HTML
cat > "$work/site/nav.html" <<HTML
<html><body><h2>Pundara</h2><p id="step">Start</p>
<script>
var steps = [['verknuepft.html', 4000], ['neu.html', 14000], ['neu.html', 24000],
             ['http://127.0.0.1:$other_port/fremd.html', 30000]];
steps.forEach(function (s) {
    setTimeout(function () {
        document.getElementById('step').textContent = s[0];
        parent.frames['text'].location.href = s[0];
    }, s[1]);
});
</script></body></html>
HTML
text_page "Start;ID=1;Quelle=x;" "Fundpunktregister" > "$work/site/start.html"
text_page "100;ID=17;Quelle=m;" "Fundpunkt MKZ 100" > "$work/site/verknuepft.html"
text_page "300;ID=41;Quelle=m;NEU" "Fundpunkt MKZ 300 (neu)" > "$work/site/neu.html"
text_page "400;ID=44;Quelle=m;NEU" "fremde Seite" > "$work/other/fremd.html"

/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" \
    > "$work/registry-server.log" 2>&1 & server=$!
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/other" "$other_port" \
    > "$work/other-server.log" 2>&1 & other_server=$!
trap 'kill $server $other_server 2>/dev/null || true' EXIT
sleep 1

# Three excavations: one whose code the registry's page names, one for the new entry, one that
# only the other site's page names.
sqlite3 "$db" "INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (901, 'Grabung Altstadt', 'MKZ 100');
               INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (902, 'Grabung Neubau', 'MKZ 300');
               INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ) VALUES (903, 'Grabung Fremd', 'MKZ 400');"
printf '[Path]\r\nFupuPath=http://127.0.0.1:%s/\r\n' "$port" > "$work/data/Settings.ini"

# The menu bar entry "zu Pundara" (the main window fills the screen's top left corner).
pundara="${REGISTRY_PUNDARA_AT:-mousemove 710 10 click 1}"
printf '%s\n' "input: Kennwort1" "input: Kennwort1" \
    "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" "msgbox: OK" "msgbox: OK" \
    "msgbox: OK" > "$work/run.script"
# The web engine's sandbox does not start under root (as CI runs): it is switched off there.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/run.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/run.jsonl" \
"$top/tools/x-session.sh" bash -c '
    work="$1" db="$2" pundara="$3"
    "'"$build"'/bin/sedimo" /UIMode=0 > "$work/sedimo.log" 2>&1 & pid=$!
    sleep 10
    x_active "^Sedimo"
    x_shot "$work/start.png"
    eval "xdotool $pundara"
    sleep 8
    x_shot "$work/registry.png"
    xdotool mousemove 42 10 click 1
    sleep 1
    x_shot "$work/registry-menu.png"
    xdotool key Escape
    sqlite3 "$db" "SELECT AsgID || \"|\" || ifnull(FuPuID, \"\") || \"|\" || ifnull(FndStID, 0) FROM tbAusgrab WHERE AsgID > 900 ORDER BY AsgID" > "$work/after-link.txt"
    sleep 9
    x_shot "$work/neu.png"
    xdotool getactivewindow getwindowname > "$work/neu-active.txt" 2>/dev/null || true
    sleep 18
    x_shot "$work/end.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work" "$db" "$pundara"

grep -q '"unscripted": *true' "$work/run.jsonl" && fail "a dialog the script did not answer: $(grep '"unscripted": *true' "$work/run.jsonl")"
# 1. linked by the first page
[ "$(sed -n 1p "$work/after-link.txt")" = "901|m|17" ] || fail "after the first page: $(cat "$work/after-link.txt")"
# 2. the new entry: owner, release row, message, excavation window
rows="$(sqlite3 "$db" "SELECT AsgID || '|' || FuPuID || '|' || FndStID || '|' || asgMKZ || '|' || AsgAenId FROM tbAusgrab WHERE AsgID = 902")"
[ "$rows" = "902|m|41|MKZ 300|1" ] || fail "the new entry's excavation: '$rows'"
# (the start's own repair gives every excavation's owner its row as well: one row in all)
rights="$(sqlite3 "$work/data/KelvasaStamm.mdb" "SELECT COUNT(*) FROM tbUserRights WHERE UserID = 1 AND UserRight = 902 AND RightValue = -10")"
# 3. the reload added nothing
[ "$rights" = 1 ] || fail "release rows of the new entry's excavation: $rights"
message='"text":"Der Fundpunkt: MKZ 300 wurde angelegt.\r\nIn Sedimo wurde für den Fundpunkt eine Massnahme angelegt, die Sie für andere Benutzer zur Bearbeitung freigeben können."'
[ "$(grep -cF "$message" "$work/run.jsonl")" = 1 ] || fail "the new-entry message is not in the transcript once"
grep -q "Verwaltung" "$work/neu-active.txt" || fail "the excavation window was not in front after the new entry: $(cat "$work/neu-active.txt")"
# 4. the other site: never asked, nothing linked
grep -q "GET" "$work/other-server.log" && fail "the other site was requested: $(cat "$work/other-server.log")"
[ "$(sqlite3 "$db" "SELECT ifnull(FuPuID, '') || '|' || ifnull(FndStID, 0) FROM tbAusgrab WHERE AsgID = 903")" = "|0" ] \
    || fail "the other site's excavation was linked"
echo "acceptance: passed (transcripts and screenshots in $work)"
