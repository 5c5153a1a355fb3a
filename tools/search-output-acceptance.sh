#!/usr/bin/env bash
# Acceptance run of saved searches and the result output of the global
# search window in the real program, on the records of
# tools/search-acceptance.sh (one excavation, 40 features, 13 of them
# described as "Brandschicht"), under a virtual X server with a dialog
# script and xdotool:
#  1. the feature search for "Brandschicht" is saved as "brand": the file
#     brand.ast in the folder Suchabfragen is CR LF, Windows-1252, and holds
#     the text search;
#  2. "Ergebnis anzeigen", "Ausgabe" shows the feature output frame
#     (out-frame.png); its "OK" writes the feature catalogue into a new
#     document window (out-catalogue.png);
#  3. a new start loads brand.ast into the single-find search: the
#     transcript holds "Suche geladen" and the criteria text shows the
#     feature criterion (sf-loaded.png).
# The screenshots and transcripts are left in the work folder.
#   tools/search-output-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
# The seed, the program runs and the places of the search window are the
# search acceptance run's: its functions are taken from it, its runs are not.
eval "$(sed -n '/^build=/,/^# --- features/p' "$top/tools/search-acceptance.sh" | sed '$d')"
# The menu's entries by the keyboard: "Suchen und ersetzen" stands first
# for the administrator.
features_entry="key --delay 150 Down Down Return"
single_finds_entry="key --delay 150 Down Down Down Down Return"
save_search="mousemove 335 817 click 1"
load_search="mousemove 451 817 click 1"
output="mousemove 876 817 click 1"
output_ok="mousemove 587 765 click 1"
ast="$work/data/Suchabfragen/brand.ast"

seed
mkdir -p "$work/data/Suchabfragen"
printf '%s\nfile: %s\n' "$login" "${ast%.ast}" > "$work/save.script"
run save "$menu_search" "$features_entry" "$feature_tab" "$feature_text" \
    "type --delay 40 Brandschicht" "key Return" "$save_search" "$show_result" "$output" \
    shot:out-frame "$output_ok" "sleep 3" shot:out-catalogue
[ -f "$ast" ] || fail "\"Suche speichern\" wrote no $ast"
od -c "$ast" | head -4
grep -q $'txtMemoBFN=Brandschicht\r$' "$ast" || fail "brand.ast lacks the text search with CR LF"
iconv -f WINDOWS-1252 -t UTF-8 "$ast" >/dev/null || fail "brand.ast is not Windows-1252"

cp "$ast" "$work/brand.ast"
seed
mkdir -p "$work/data/Suchabfragen"
cp "$work/brand.ast" "$ast"
printf '%s\nfile: %s\nmsgbox: OK\n' "$login" "$ast" > "$work/load.script"
run load "$menu_search" "$single_finds_entry" "$load_search" "sleep 2" shot:sf-loaded
grep -q '"text":"Suche geladen"' "$work/load.jsonl" || fail "loading did not say \"Suche geladen\""
for shot in out-frame out-catalogue sf-loaded; do
    [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
done
echo "acceptance: passed; look at the screenshots in $work"
