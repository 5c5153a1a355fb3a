#!/usr/bin/env bash
# Acceptance run of "Programm-Update" in the real program, against servers on 127.0.0.1
# only: Sedimo starts on a fresh copy of the template database under a virtual X server,
# its dialogs are answered by a dialog script, and "?" -> "Update" is opened with xdotool.
#  newer     python3 -m http.server serves update/current_version.txt = "1.6.791" and
#            [Update] BaseURL names it; the script clicks "Auf Updates überprüfen" and
#            answers "Nein": the transcript holds "Neue Version verfügbar!…", and
#            Tmp/current_version.txt is gone afterwards (screenshots newer-window.png before
#            the check and newer-result.png after it).
#  same      the same with "1.6.790": "Keine neue Programmversion verfügbar".
#  request   a Python socket server writes what it receives to request.bin: the bytes are
#            the four request lines, each ended by CR LF, and one CR LF more (od -c).
#   tools/update-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# The build, the work folder, fail and run (one start of the program with the dialog script
# <name>.script, xdotool steps and shot:<file>) as the search run has them.
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
python=/usr/bin/python3
[ -x "$python" ] || fail "$python is missing"

login='input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK'
# "?" is the last menu of the bar; "Update" its last entry.
menu_help="mousemove ${UPDATE_MENU_X:-738} 9 click 1"
update_entry="key --delay 150 Up Return"

# A fresh data folder whose settings name the update address.
seed_update() {
    local data="$work/data"
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/Kelvasa.mdb" "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung', 1);"
    printf '[LastAsg]\r\nAsgNr=1\r\n[Update]\r\nBaseURL=%s\r\n' "$1" > "$data/Settings.ini"
}

# Starts a server script on 127.0.0.1 that prints its port first; sets server_pid, port.
start_server() {
    rm -f "$work/port"
    "$python" -u -c "$1" "$work" > "$work/port" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/port" ] && break
        sleep 0.1
    done
    port="$(head -1 "$work/port")"
    [ -n "$port" ] || fail "the server did not start: $(cat "$work/server.log")"
}
stop_server() {
    [ -n "${server_pid:-}" ] || return 0
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}
# A failed step leaves no server behind.
trap stop_server EXIT

http_server='
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1] + "/www")
srv = http.server.HTTPServer(("127.0.0.1", 0), handler)
print(srv.server_address[1], flush=True)
srv.serve_forever()'

check_version() {
    local name="$1" version="$2" answer="$3" expected="$4"
    mkdir -p "$work/www/update"
    printf '%s' "$version" > "$work/www/update/current_version.txt"
    start_server "$http_server"
    seed_update "http://127.0.0.1:$port/update/"
    printf '%s\ndialog: frmDownload wait 4000; click cmdCheckForUpdate; wait 4000; click btnClose\nmsgbox: %s\n' \
        "$login" "$answer" > "$work/$name.script"
    run "$name" "$menu_help" "$update_entry" "sleep 0.5" shot:"$name-window" "sleep 2" \
        shot:"$name-result"
    stop_server
    grep -q "\"text\":\"$expected" "$work/$name.jsonl" ||
        fail "$name: the transcript lacks \"$expected\""
    grep -q '"GET /update/current_version.txt HTTP/1.1" 200' "$work/server.log" ||
        fail "$name: the server saw no request for the version file"
    [ ! -e "$work/data/Tmp/current_version.txt" ] || fail "$name: Tmp/current_version.txt is left"
    echo "acceptance: $name: \"$expected\" shown, Tmp/current_version.txt gone"
}

check_version newer 1.6.791 Nein 'Neue Version verfügbar!\\r\\nMöchten Sie die Homepage von Sedimo öffnen?'
check_version same 1.6.790 OK 'Keine neue Programmversion verfügbar'

# The request as it reaches a server: captured byte for byte, answered with a version.
capture_server='
import socket, sys
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(1)
print(srv.getsockname()[1], flush=True)
conn, _ = srv.accept()
data = b""
while not data.endswith(b"\r\n\r\n"):
    chunk = conn.recv(4096)
    if not chunk:
        break
    data += chunk
open(sys.argv[1] + "/request.bin", "wb").write(data)
conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n1.6.790")
conn.close()'
rm -f "$work/request.bin"
start_server "$capture_server"
seed_update "http://127.0.0.1:$port/update/"
printf '%s\ndialog: frmDownload click cmdCheckForUpdate; wait 2500; click btnClose\nmsgbox: OK\n' \
    "$login" > "$work/request.script"
run request "$menu_help" "$update_entry" "sleep 4"
stop_server
[ -s "$work/request.bin" ] || fail "request: the server received nothing"
od -c "$work/request.bin"
printf 'GET /update/current_version.txt HTTP/1.1\r\nHost: 127.0.0.1:%s\r\nAccept: */*\r\nConnection: close\r\n\r\n' \
    "$port" > "$work/request.expected"
cmp "$work/request.bin" "$work/request.expected" || fail "request: the bytes differ from the four lines"
echo "acceptance: request: the four lines with CR LF, and one CR LF more"
echo "acceptance: passed; look at the screenshots in $work"
