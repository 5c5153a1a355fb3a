#!/usr/bin/env bash
# Acceptance run of the global search window in the real program: Sedimo is
# started on a fresh copy of the template database (one excavation with 40
# features, 13 of them described as "Brandschicht", 6 find groups and 18
# single finds) under a virtual X server, its dialogs answered by a dialog
# script and the mouse and keyboard driven with xdotool.
#
# Features ("Befund suchen"):
#  1. typing "Brandschicht" into the text search changes nothing (shot
#     feat-typed.png); releasing Enter shows the criteria and the count
#     (feat-criteria.png); "Ergebnis anzeigen" lists the features and reads
#     "Suche bearbeiten" (feat-result.png);
#  2. "Ergebnis speichern" writes "Export_ID" and one id a line, each line
#     ending in CR LF, exactly the ids an independent sqlite3 count finds;
#  3. "Anzeigen" opens the feature window on those features (feat-window.png:
#     "(gefiltert)", "Anzahl Datensätze: 13");
#  4. with the search window closed and opened again, "Liste laden" reads the
#     file back (feat-loaded.png: the line "Befund - Liste geladen: vorher
#     gewählte Befunde", the same count, the button "Liste löschen").
# Single finds ("Einzelfunde suchen"):
#  5. the result list (sf-result.png), its wide view after a double click on
#     the frame (sf-wide.png) and back (sf-normal.png);
#  6. a double click on a row opens the finds window on that find
#     (sf-finds.png); back in the search window, a double click on another
#     row goes to that find in the same finds window (sf-finds-same.png);
#     after a different search ("Randscherbe") the window is opened afresh
#     on the new result (sf-finds-new.png).
# The screenshots and transcripts are left in the work folder (printed at the
# end). Exits non-zero on the first failed check.
#   tools/search-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 od; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# A fresh data folder on the template pair with the records of the run.
seed() {
    local data="$work/data"
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES
            (90001, 'Grube'), (90010, 'Topf'), (90011, 'Irdenware'), (90012, 'Mittelalter');"
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnLage, BfnMemo,
                              Sort1, Sort2, Sort3)
            SELECT i, CAST(i AS TEXT), 1, 90001, 'Fläche ' || i,
                   CASE WHEN i % 3 = 0 THEN 'Brandschicht mit Holzkohle' ELSE 'Verfüllung' END,
                   i, '', 0 FROM n;
        INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (1, 'S1', 1);
        INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES (1, 'K1', 1);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6)
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndKomplex,
                               Sort1, Sort2, Sort3)
            SELECT i, CAST(100 + i AS TEXT), 1, i * 3, 1, 1, 100 + i, '', 0 FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 18)
        INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt,
                             FndMaterialUnter, FndDatierung, FndMenge, FndMemo, Sort1, Sort2, Sort3)
            SELECT i, CAST(i AS TEXT), 1 + (i - 1) / 3, 100, 90010, 90011, 90011, 90012, 1,
                   CASE WHEN i % 2 = 0 THEN 'Randscherbe' ELSE 'Wandscherbe' END, i, '', 0
            FROM n;"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
}

# run <name> <steps...>: one start of the program with the dialog script
# <name>.script; each step is an xdotool command line, or shot:<file> for a
# screenshot <file>.png. A start switch in start_switch (such as /baus) is
# passed to the program.
run() {
    local name="$1"; shift
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    "$top/tools/x-session.sh" bash -c '
        work="$1"; build="$2"; switch="$3"; shift 3
        "$build/bin/sedimo" ${switch:+"$switch"} & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$work/${step#shot:}.png" ;;
                *) eval "xdotool $step"; sleep 1.5 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work" "$build" "${start_switch:-}" "$@" 2>/dev/null
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# Places on the maximised search window (the main window fills the screen).
# The administrator's "Suchen" menu starts with "Suchen und ersetzen".
menu_search="mousemove 174 8 click 1"
features_entry="mousemove 220 53 click 1"
single_finds_entry="mousemove 234 97 click 1"
feature_tab="mousemove 88 69 click 1"
feature_text="mousemove 325 388 click 1"
load_list="mousemove 243 418 click 1"
single_find_tab="mousemove 219 69 click 1"
description_tab="mousemove 216 99 click 1"
single_find_text="mousemove 320 160 click 1"
show_result="mousemove 77 817 click 1"
save_result="mousemove 210 817 click 1"
show_all="mousemove 555 817 click 1"
close_child="mousemove 1270 8 click 1"
result_frame="mousemove 700 88 click --repeat 2 --delay 80 1"
row() { echo "mousemove 700 $((125 + 14 * $1)) click --repeat 2 --delay 80 1"; }
login='input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK'
# (the start-up check of the archive adds the rows the new finds lack and says so)

# --- features
seed
ids="$work/data/Tmp/befunde.txt"
printf '%s\nfile: %s\nfile: %s\n' "$login" "${ids%.txt}" "$ids" > "$work/features.script"
run features "$menu_search" "$features_entry" "$feature_tab" "$feature_text" \
    "type --delay 40 Brandschicht" shot:feat-typed "key Return" shot:feat-criteria \
    "$show_result" shot:feat-result "$save_result" "$show_all" "sleep 2" shot:feat-window \
    "$close_child" "$close_child" "$menu_search" "$features_entry" "$feature_tab" "$load_list" \
    shot:feat-loaded

[ -f "$ids" ] || fail "\"Ergebnis speichern\" wrote no file $ids"
od -c "$ids" | head -3
expected="$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT BfnID FROM tbBefund WHERE BfnID <> 0 AND
    (BfnLage LIKE '%Brandschicht%' OR BfnMemo LIKE '%Brandschicht%') ORDER BY BfnID")"
[ "$(wc -l <<<"$expected")" -eq 13 ] || fail "the independent count is not 13"
[ "$(head -c 11 "$ids")" = "$(printf 'Export_ID\r\n')" ] || fail "the id file does not begin with Export_ID CR LF"
lines="$(tail -n +2 "$ids")"
[ "$(tr -cd '\r' <<<"$lines" | wc -c)" -eq 13 ] || fail "not every id line ends in CR LF"
[ "$(tr -d '\r' <<<"$lines" | sort -n)" = "$expected" ] || fail "the id file holds other ids than the count finds"
grep -q '"title":"Befundliste (Befunde entweder durch Tabulator oder Absatz getrennt) laden"' \
    "$work/features.jsonl" || fail "\"Liste laden\" did not ask for the list"
grep -q "\"answer\":\"$ids\"" "$work/features.jsonl" || fail "the list dialog was not answered with $ids"

# --- single finds
seed
printf '%s\n' "$login" > "$work/singlefinds.script"
run singlefinds "$menu_search" "$single_finds_entry" "$show_result" shot:sf-result \
    "$result_frame" shot:sf-wide "$result_frame" shot:sf-normal \
    "$(row 2)" "sleep 2" shot:sf-finds "key ctrl+Tab" "$(row 5)" "sleep 2" shot:sf-finds-same \
    "key ctrl+Tab" "$show_result" "$single_find_tab" "$description_tab" "$single_find_text" \
    "type --delay 40 Randscherbe" "$show_result" shot:sf-result-new "$(row 0)" "sleep 2" \
    shot:sf-finds-new

for shot in feat-typed feat-criteria feat-result feat-window feat-loaded sf-result sf-wide \
            sf-normal sf-finds sf-finds-same sf-result-new sf-finds-new; do
    [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
done
echo "acceptance: passed; look at the screenshots in $work"
