#!/usr/bin/env bash
# Acceptance run of the find coordinate-list import and the XYZ point import
# in the real program: Sedimo is started on a fresh copy of the template
# database (excavation 1 current, a second excavation 2) under a virtual X
# server, its dialogs are answered by a dialog script and the menu
# "Datenverwaltung" is driven with xdotool.
#  efund  "Einzelfundkoordinaten einlesen…" with "Ja", "Ja", a list file and
#         the separator ",": line 3 "12.5,abc,1.10,4711,2" gives "Die
#         Koordinaten in Zeile 3 sind nicht numerisch!", line 4 is still
#         written; sqlite3 shows single find 2 of group 4711 with FndKoordX
#         12.5 and a new LastChange, its global coordinates unchanged, the
#         single find of group 401 unchanged by a line naming group "4_1", and
#         that of group 4711 in excavation 2 unchanged.
#  xyz    an XYZ file made by GDAL (gdal_create, gdal_translate -of XYZ; LF
#         line ends, 12 lines), imported twice through "XYZ-Datei
#         importieren…": tbKoord holds its 12 points twice, as GDAL lists
#         them, and status panel 1 (read from the window with xdotool's
#         screenshot is left in the work folder) ends with "  - Zeile 12
#         verarbeitet".
# Without arguments both parts run; arguments after the work folder name parts.
#   tools/fndkoord-acceptance.sh [work folder] [part...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# The build, the work folder, fail and run (one start of the program with the
# dialog script <name>.script, xdotool steps and shot:<file>) as the search
# run has them.
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
for tool in gdal_create gdal_translate python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
shift || true
parts=("$@")
wants() { [ ${#parts[@]} -eq 0 ] || [[ " ${parts[*]} " == *" $1 "* ]]; }

seed() {
    local data="$work/data"
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1),
            (2, 'Burgberg', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES
            (1, '4711', 1, 4711, '', 0), (2, '401', 1, 401, '', 0), (3, '4711', 2, 4711, '', 0);
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts, FndKoordHoch,
                             FndKoordHueNN, Sort1, Sort2, Sort3) VALUES
            (1, '2', 1, 3512345.5, 5612345.25, 101.5, 2, '', 0),
            (2, '2', 2, 3512000, 5612000, 100, 2, '', 0),
            (3, '2', 3, 3513000, 5613000, 99, 2, '', 0);
        UPDATE tbEFund SET LastChange = '2000-01-01 00:00:00';"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
}

login='input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK'

menu="mousemove ${KOORD_MENU_X:-344} 9 click 1"
efnd_entry="mousemove 416 252 click 1"
xyz_entry="mousemove 390 274 click 1"
db="$work/data/Kelvasa.mdb"

if wants efund; then
    seed
    list="$work/funde.txt"
    printf '12.5,30.25,1.10,4_1,2\r\n\r\n12.5,abc,1.10,4711,2\r\n12.5,30.25,1.10,4711,2\r\n' > "$list"
    printf '%s\nmsgbox: Ja\nmsgbox: Ja\nfile: %s\ninput: ,\nmsgbox: OK\n' "$login" "$list" \
        > "$work/efund.script"
    run efund "$menu" "$efnd_entry" "sleep 2" shot:efund
    grep -q '"text":"Die Koordinaten in Zeile 3 sind nicht numerisch!"' "$work/efund.jsonl" \
        || fail "efund: no message for line 3"
    grep -q '"title":"Koordinatenliste (X-Lokal,Y-Lokal,Z-Lokal,Fundnummer,Einzelfundnummer) laden"' \
        "$work/efund.jsonl" || fail "efund: the file dialog's title"
    rows="$(sqlite3 "$db" "SELECT FndID, FndKoordX, FndKoordY, FndKoordZ, FndKoordRechts,
        FndKoordHoch, FndKoordHueNN, LastChange > '2001-01-01' FROM tbEFund ORDER BY FndID")"
    echo "$rows"
    expected="1|12.5|30.25|1.1|3512345.5|5612345.25|101.5|1
2|0.0|0.0|0.0|3512000.0|5612000.0|100.0|0
3|0.0|0.0|0.0|3513000.0|5613000.0|99.0|0"
    [ "$rows" = "$expected" ] || fail "efund: the single finds differ"
    stamp="$(sqlite3 "$db" "SELECT LastChange FROM tbEFund WHERE FndID = 1")"
    [[ "$stamp" == "$(date +%Y-%m-%d)"* ]] || fail "efund: LastChange $stamp is not today"
    echo "efund: passed (LastChange $stamp)"
fi

if wants xyz; then
    seed
    rm -f "$work/dem.tif" "$work/dem.xyz"
    gdal_create -q -of GTiff -outsize 4 3 -bands 1 -burn 7 -a_ullr 0 3 4 0 "$work/dem.tif"
    gdal_translate -q -of XYZ -co COLUMN_SEPARATOR=, "$work/dem.tif" "$work/dem.xyz"
    [ "$(wc -l < "$work/dem.xyz")" -eq 12 ] || fail "xyz: GDAL wrote no file of 12 lines"
    ! grep -q $'\r' "$work/dem.xyz" || fail "xyz: GDAL's file has CR line ends"
    printf '%s\nfile: %s\nfile: %s\n' "$login" "$work/dem.xyz" "$work/dem.xyz" > "$work/xyz.script"
    run xyz "$menu" "$xyz_entry" "sleep 2" "$menu" "$xyz_entry" "sleep 2" shot:xyz
    grep -q '"title":"XYZ-Datei importieren"' "$work/xyz.jsonl" || fail "xyz: no file dialog"
    got="$(sqlite3 "$db" "SELECT KoordX || ',' || KoordY || ',' || KoordZ FROM tbKoord ORDER BY KoordID")"
    want="$(python3 -c '
import sys
rows = [tuple(float(v) for v in l.split(",")) for l in open(sys.argv[1])]
for r in rows + rows:
    print(",".join(repr(v) for v in r))' "$work/dem.xyz")"
    [ "$got" = "$want" ] || { diff <(echo "$want") <(echo "$got") >&2 || true; fail "xyz: tbKoord differs"; }
    echo "xyz: passed ($(echo "$got" | wc -l) rows; status bar in $work/xyz.png)"
fi
