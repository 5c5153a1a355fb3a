#!/usr/bin/env bash
# Acceptance run of the windows as a new user meets them, in the real program
# under a virtual X server WITH a window manager (openbox): Sedimo is started
# on fresh copies of the template database, its dialogs are answered by a
# dialog script (a line ending in "; wait <ms>" shows the real message box or
# file dialog that long first), the pointer and keys are driven with xdotool
# and the screen is read with ImageMagick's import.
#  start     A second start of a database without excavation: the question
#            "Es ist noch keine Ausgrabung eingegeben worden." is the active
#            window, the top of the window manager's stacking, and no splash
#            window is mapped over it (start-box.png shows it with its buttons).
#  sources   With the map, the search window or the document window active,
#            "Quellen" on an excavation without sources opens adding with the
#            real file dialog; after the file is chosen the source window is
#            the active child ("[Quellen Verwaltung ]" in the frame's caption)
#            and the frame is the active window (sources-<from>.png).
#  record    The finds window of find group 12 is open while the map places
#            the group's point; a description typed into the finds window is
#            then saved: sqlite3 finds the point's coordinates and the
#            description in the row, and no error report was shown.
#  plan      A georeferenced plan taken in by "Quellen" and marked
#            "Ausdrucken" is drawn on the map (plan-map.png), and a right
#            click on a feature polygon over it gives the geometry's menu
#            (mnuPopUpDeleteShape in the transcript), not the plan's.
#  textsearch  The find-group text search "Tierknochen" ended by Enter counts
#            what sqlite3 counts, shown in the result line.
#  output    "Ergebnis speichern" and then "Ausgabe" -> "OK" twice: two
#            catalogues, no error report and no "Keine Datensätze vorhanden!".
#  charmap   "Optionen -> Zeichentabelle" starts the desktop's character map
#            (gucharmap) in a window of its own, which is then the active one
#            (charmap.png, charmap.txt).
#  documents From the excavation window, "Ausgabe -> Individuelle Liste
#            ausgeben -> Befunde" and "-> Funde" (each after the real file
#            dialog) and "Ausgabe -> Tagebuch ausgeben -> Ausgeben" (after the
#            real date dialog), each in a start of its own: the main window's
#            caption names the new document window ("- [Befundkatalog",
#            "- [Fundkatalog", "- [Dokument") and the main window is
#            `xdotool getactivewindow` (documents-<entry>.png).
# Without arguments every part runs; arguments name the parts to run. The
# transcripts and screenshots stay in the work folder.
#   tools/windows-acceptance.sh [work folder] [part...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool xprop xwininfo import sqlite3 openbox convert gdal_translate; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
[ $# -gt 0 ] && shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(start sources record plan textsearch output charmap documents)
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.txt
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }
. "$top/tools/acceptance-plan.sh"

# The main window without a frame, so that the steps click at its
# coordinates from the screen's corner; dialogs keep their frames.
cat > "$work/openbox.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Sedimo*" type="normal"><decor>no</decor></application>
  </applications>
</openbox_config>
RC

data="$work/data"
db="$data/Kelvasa.mdb"
# seed [sql]: a fresh data folder on the template pair, with the rows given.
seed() {
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv" "$data/Quellen"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    [ -z "${1:-}" ] || sqlite3 "$db" "$1"
}
first_login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"

# run <name> <wait> <steps...>: one start with the dialog script <name>.script
# under Xvfb and openbox. After <wait> seconds the main window is moved to
# the corner and made 1280 x 900 (when it is there yet); each step is an
# xdotool command line, "shot:<file>", "sql:<statement>", "caption:<file>"
# (the main window's caption and the active window's into <file>.txt) or
# "stack:<file>" (the active window, the top of the stacking and the mapped
# splash windows into <file>.txt); a pause after each.
run() {
    local name="$1" wait="$2"; shift 2
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        work="$1"; build="$2"; wait="$3"; shift 3
        openbox --sm-disable --config-file "$work/openbox.xml" & wm=$!
        sleep 1
        "$build/bin/sedimo" & pid=$!
        sleep "$wait"
        win="$(xdotool search --onlyvisible --name "^Sedimo " | head -1 || true)"
        if [ -n "$win" ]; then
            xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
            sleep 2
        fi
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$work/${step#shot:}.png" ;;
                sql:*) sqlite3 "$work/data/Kelvasa.mdb" "${step#sql:}" ;;
                caption:*)
                    [ -n "$win" ] || win="$(xdotool search --onlyvisible --name "^Sedimo " | head -1)"
                    { xdotool getwindowname "$win"; xdotool getactivewindow; echo "$win"; } \
                        > "$work/${step#caption:}.txt" ;;
                stack:*)
                    active="$(xdotool getactivewindow)"
                    {
                        echo "active $active $(xdotool getwindowname "$active")"
                        xprop -id "$active" _NET_WM_WINDOW_TYPE
                        stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed "s/.*# //; s/,//g")"
                        echo "top $(( $(echo "$stacking" | awk "{print \$NF}") ))"
                        for id in $stacking; do
                            if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q SPLASH \
                                && xwininfo -id "$id" | grep -q "IsViewable"; then
                                echo "splash $(( id ))"
                            fi
                        done
                    } > "$work/${step#stack:}.txt" 2>&1 ;;
                *) eval "xdotool $step" ;;
            esac
            sleep 1.5
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    ' _ "$work" "$build" "$wait" "$@" 2>/dev/null
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
    if grep -q '"kind":"error"' "$work/$name.jsonl"; then
        grep '"kind":"error"' "$work/$name.jsonl" >&2
        fail "$name: the program showed an error report"
    fi
}

# in_front <label> <caption step> <wanted>: the main window's caption that the step
# "caption:<caption step>" took names <wanted> as the active child, and the
# main window was the active window then.
in_front() {
    local label="$1" file="$work/$2.txt" wanted="$3" caption
    caption="$(head -1 "$file")"
    [[ "$caption" == *"$wanted"* ]] \
        || fail "$label: the active child after the dialog: '$caption', not $wanted"
    [ "$(sed -n 2p "$file")" = "$(sed -n 3p "$file")" ] \
        || fail "$label: the main window is not the active window"
}

# The tool bar and menus of the main window at 1280 x 900 without a frame.
tool_finds="mousemove 461 33 click 1"
tool_sources="mousemove 645 33 click 1"
tool_texts="mousemove 761 33 click 1"
tool_map="mousemove 809 33 click 1"
menu_search="mousemove 174 8 click 1"
# "Suchen und ersetzen" stands first in the administrator's "Suchen" menu.
features_entry="key --delay 150 Down Down Return"
find_groups_entry="key --delay 150 Down Down Down Return"

# --- start: the question of the start is never under the splash.
if wants start; then
    seed
    printf '%s\nmsgbox: Nein\n' "$first_login" > "$work/first.script"
    run first 8
    printf '%s\n' "dialog: frmLogin txtPassword=Kennwort1; click cmdOK" \
        "msgbox: Nein; wait 6000" > "$work/start.script"
    run start 2.5 stack:start-stack shot:start-box "sleep 5"
    grep -q '"text":"Es ist noch keine Ausgrabung eingegeben worden.' "$work/start.jsonl" \
        || fail "start: the question on the empty database was not asked"
    cat "$work/start-stack.txt"
    active="$(sed -n 's/^active \([0-9]*\) .*/\1/p' "$work/start-stack.txt")"
    grep -q '^active [0-9]* Sedimo$' "$work/start-stack.txt" \
        || fail "start: the active window is not the box titled Sedimo"
    grep -q '_NET_WM_WINDOW_TYPE_DIALOG' "$work/start-stack.txt" \
        || fail "start: the active window is not a dialog"
    grep -q "^top $active\$" "$work/start-stack.txt" \
        || fail "start: the box is not the top of the stacking"
    ! grep -q '^splash ' "$work/start-stack.txt" \
        || fail "start: a splash window is mapped while the box is shown"
fi

# --- sources: a window opened after a modal dialog comes to the front.
if wants sources; then
    for from in map search texts; do
        seed "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG) VALUES (1, 'Grabung Marktplatz', 1, 25832);"
        printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
        convert -size 40x30 xc:green "$data/Quellen/fund.jpg"
        printf '%s\n' "$first_login" "files: $data/Quellen|fund.jpg; wait 2500" \
            > "$work/sources-$from.script"
        case "$from" in
            map) open=("$tool_map" "sleep 3") ;;
            search) open=("$menu_search" "$features_entry" "sleep 2") ;;
            texts) open=("$tool_texts" "sleep 2") ;;
        esac
        run "sources-$from" 8 "${open[@]}" "caption:sources-$from-before" "$tool_sources" \
            "sleep 5" "caption:sources-$from" "shot:sources-$from"
        before="$(head -1 "$work/sources-$from-before.txt")"
        [[ "$before" != *"[Quellen Verwaltung ]"* ]] || fail "sources from $from: the source window was open before"
        in_front "sources from $from" "sources-$from" "[Quellen Verwaltung ]"
        grep -q '"kind":"files"' "$work/sources-$from.jsonl" \
            || fail "sources from $from: the file dialog was not shown"
    done
fi

# The excavation "Westhang" with feature 17 and find group 12 (id 21).
westhang="INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (40, 'FS 40');
    INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, FndStID, EPSG) VALUES (3, 'K3', 'Westhang', 40, 25832);
    INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (17, '17', 3, 17);
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, LastChange)
        VALUES (21, '12', 3, 12, '2001-02-03 04:05:06');
    INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (21, 1, 'K 1');"
# Places on the map window filling the main window.
layer_button="mousemove 210 63 click 1"
drawing_tab="mousemove 1182 817 click 1"
kind_combo="mousemove 80 119 click 1"
record_combo="mousemove 80 146 click 1"
anlegen="mousemove 55 200 click 1"
shift_click="mousemove 700 450 keydown shift click 1 keyup shift"
# The finds window's description and its "Speichern".
finds_memo="mousemove 610 440 click 1"
finds_save="mousemove 882 801 click 1"

# --- record: a record window that the map wrote keeps what it is given.
if wants record; then
    seed "$westhang"
    printf '[LastAsg]\r\nAsgNr=3\r\n' > "$data/Settings.ini"
    printf '%s\n' "$first_login" > "$work/record.script"
    # The finds window on find group 12, then the map places its point; back
    # in the finds window (Ctrl+Tab) the description is typed and saved.
    run record 8 "$tool_finds" "sleep 3" "shot:record-finds-open" "$tool_map" "sleep 3" \
        "$layer_button" "$drawing_tab" "sleep 2" "$kind_combo" "key End shift+Home" \
        "type 'Fund (P'" "key Return" "$record_combo" "key End shift+Home" "type 12" "key Return" \
        "$anlegen" "$shift_click" "shot:record-placed" "$tool_finds" "sleep 2" "shot:record-finds" \
        "$finds_memo" "key ctrl+End" "type --delay 40 ' Tierknochen'" "$finds_save" "sleep 2" \
        "shot:record-saved"
    row="$(sqlite3 "$db" "SELECT (FndKoordRechts <> 0 AND FndKoordHoch <> 0) || '|' ||
        (IFNULL(FndMemo, '') LIKE '%Tierknochen%') FROM tbFundGrp WHERE FndGrpID = 21")"
    [ "$row" = "1|1" ] || fail "record: coordinates stored | description stored: '$row', not 1|1"
fi

# --- plan: the geometry over a shown plan wins the right click.
if wants plan; then
    seed "$westhang
        $plan_polygon"
    printf '[LastAsg]\r\nAsgNr=3\r\n' > "$data/Settings.ini"
    plan_file "$data" "$work"
    { printf '%s\n' "$first_login"; plan_script "$data"; echo "menu: <cancel>"; } > "$work/plan.script"
    # The plan shown (tools/acceptance-plan.sh), then a right click on the map's middle,
    # inside the polygon.
    run plan 8 "${plan_steps[@]}" "shot:plan-map" "mousemove 638 453 click 3" "sleep 1" \
        "shot:plan-menu"
    why="$(plan_check plan "$work")" || fail "$why"
    why="$(plan_menu_check "$work/plan.jsonl")" || fail "plan: $why"
fi

# Finds of the search runs: 60 find groups of one excavation, 38 of them
# described as "Tierknochen".
finds="INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, Sort3)
        SELECT i, CAST(100 + i AS TEXT), 1,
               CASE WHEN i <= 38 THEN 'Tierknochen, verbrannt' ELSE 'Keramik' END,
               100 + i, '', 0 FROM n;"
find_group_tab="mousemove 150 69 click 1"
finds_subtab="mousemove 121 100 click 1"
find_group_text="mousemove 320 195 click 1"
show_result="mousemove 77 817 click 1"
save_result="mousemove 210 817 click 1"
output="mousemove 876 817 click 1"
output_ok="mousemove 587 765 click 1"

# --- textsearch: Enter ends the text and counts; the result saved as an id
# file holds what sqlite3 counts.
if wants textsearch; then
    seed "$finds"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
    ids="$data/Tmp/fundgruppen.txt"
    printf '%s\nmsgbox: OK\nfile: %s\n' "$first_login" "$ids" > "$work/textsearch.script"
    run textsearch 8 "$menu_search" "$find_groups_entry" "sleep 2" "$find_group_tab" \
        "$finds_subtab" "$find_group_text" "type --delay 40 Tierknochen" "key Return" "sleep 2" \
        "shot:textsearch-count" "$show_result" "sleep 2" "shot:textsearch-result" "$save_result" \
        "sleep 2"
    expected="$(sqlite3 "$db" "SELECT COUNT(*) FROM tbFundGrp WHERE FndMemo LIKE '%Tierknochen%'")"
    [ "$expected" = 38 ] || fail "textsearch: the independent count is $expected, not 38"
    [ -f "$ids" ] || fail "textsearch: \"Ergebnis speichern\" wrote no $ids"
    saved="$(tail -n +2 "$ids" | tr -d '\r' | grep -c . || true)"
    [ "$saved" = "$expected" ] || fail "textsearch: the result holds $saved find groups, sqlite3 counts $expected"
fi

# --- output: the saved result is output twice.
if wants output; then
    seed "$finds"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
    ids="$data/Tmp/fundgruppen.txt"
    printf '%s\nmsgbox: OK\nfile: %s\n' "$first_login" "$ids" > "$work/output.script"
    run output 8 "$menu_search" "$find_groups_entry" "sleep 2" "$find_group_tab" \
        "$finds_subtab" "$find_group_text" "type --delay 40 Tierknochen" "key Return" \
        "$show_result" "sleep 2" "$save_result" "sleep 2" "$output" "sleep 1" "shot:output-frame" \
        "$output_ok" "sleep 3" "shot:output-first" "key ctrl+Tab" "sleep 1" "$output" "sleep 1" \
        "$output_ok" "sleep 3" "shot:output-second"
    [ -f "$ids" ] || fail "output: \"Ergebnis speichern\" wrote no $ids"
    ! grep -q 'Keine Datensätze vorhanden' "$work/output.jsonl" \
        || fail "output: an output found no records"
    [ "$(grep -c '"kind":"msgbox"' "$work/output.jsonl")" -le 1 ] \
        || fail "output: the outputs asked or reported more than the start's message"
fi

# --- charmap: the desktop's character map comes up in front.
if wants charmap; then
    seed
    printf '%s\nmsgbox: Nein\n' "$first_login" > "$work/charmap.script"
    # "Zeichentabelle" is the last entry of "&Optionen".
    run charmap 8 "key alt+o" "key Up" "key Return" "sleep 4" stack:charmap shot:charmap
    cat "$work/charmap.txt"
    grep -Eq '^active [0-9]+ (Zeichentabelle|Character Map)' "$work/charmap.txt" \
        || fail "charmap: the character map is not the active window"
    [ "$(grep -c '"kind":"msgbox"' "$work/charmap.jsonl")" = 1 ] \
        || fail "charmap: a message was shown besides the start's question"
fi

# --- documents: every "Ausgabe" entry that opens a window, each after its
# real dialog, from the excavation window: the new document window is the
# active child of the main window, and the main window the active window.
if wants documents; then
    for entry in befunde funde tagebuch; do
        seed "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
            INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, BfnLage)
                VALUES (1, '1', 1, 1, ' ', 0, 'am Hang'), (2, '2', 1, 2, ' ', 0, 'am Hang');
            INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, FndBfnNr, FndLage)
                VALUES (1, '101', 1, 1, 1, 'Verfüllung'), (2, '102', 1, 2, 2, 'Verfüllung');
            INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (1, 1, 'K 1'), (2, 1, 'K 1');
            INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchWetter,
                TagebuchArbeiten) VALUES (1, 1, '2024-05-02 00:00:00', 'sonnig', 'Planum 1');"
        printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
        printf '1\r\n2\r\n' > "$data/befunde.txt"
        printf '101\r\n102\r\n' > "$data/funde.txt"
        case "$entry" in
            befunde) open=("mousemove 714 315" "mousemove 880 315 click 1")
                     answer="file: $data/befunde.txt; wait 2500"; caption="Befundkatalog" ;;
            funde) open=("mousemove 714 315" "mousemove 880 337 click 1")
                   answer="file: $data/funde.txt; wait 2500"; caption="Fundkatalog" ;;
            tagebuch) open=("mousemove 700 271 click 1")
                      answer="dialog: frmTageDruck wait 2500; chkAlle=1; click btnCmd(0)"
                      caption="Dokument" ;; # the diary keeps the window's own caption
        esac
        printf '%s\n' "$first_login" "$answer" > "$work/documents-$entry.script"
        run "documents-$entry" 8 "caption:documents-$entry-before" "mousemove 634 8 click 1" \
            "${open[@]}" "sleep 5" "caption:documents-$entry" "shot:documents-$entry"
        before="$(head -1 "$work/documents-$entry-before.txt")"
        [[ "$before" == *"[Ausgrabung Verwaltung ]"* ]] \
            || fail "documents $entry: the excavation window was not the active child before: '$before'"
        in_front "documents $entry" "documents-$entry" "- [$caption"
        grep -q '"kind":"file"\|"text":"frmTageDruck"' "$work/documents-$entry.jsonl" \
            || fail "documents $entry: the dialog before the window was not shown"
    done
fi

echo "acceptance: passed (${parts[*]}); transcripts and screenshots in $work"
