# Sourced by the acceptance runs that draw a map over a real web map service:
# local_wms_start <folder> starts Debian's mapserv with the test mapfile
# (src/map/tests/data/wms/test.map) behind Python's CGI server on a free port
# of 127.0.0.1, logging its requests to <folder>.log; it sets port and
# server (the server's process id) and stops the server when the script exits.
local_wms_start() {
    local dir="$1"
    rm -rf "$dir"
    mkdir -p "$dir/cgi-bin"
    printf 'CONFIG\n  ENV\n    MS_MAPFILE "%s"\n  END\nEND\n' "$top/src/map/tests/data/wms/test.map" \
        > "$dir/mapserver.conf"
    printf '#!/bin/sh\nMAPSERVER_CONFIG_FILE="%s" exec /usr/bin/mapserv\n' "$dir/mapserver.conf" \
        > "$dir/cgi-bin/mapserv"
    chmod +x "$dir/cgi-bin/mapserv"
    port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    (cd "$dir" && exec python3 -m http.server --cgi --bind 127.0.0.1 "$port") > "$dir.log" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null || true' EXIT
    sleep 1
}
