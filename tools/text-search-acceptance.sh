#!/usr/bin/env bash
# Acceptance run of the simple text search and the field check in the real
# program: Sedimo starts on a fresh copy of the template database (one
# excavation with staff, two diary days, four features and two find groups)
# under a virtual X server with a window manager; the dialog script answers
# its dialogs and xdotool drives keyboard and mouse. Checks:
#  1. the diary's "suchen" opens "Suchen"; a staff member's last name and
#     Enter, a double click on the hit and "Ausgeben" open a document window
#     (the main window's caption names "Dokument");
#  2. "Gefüllte / nicht gefüllte Felder suchen" opens "Einträge finden"; a
#     number-list file with LF line ends is asked for with its title and
#     filter; "Ausgabe" opens the feature catalogue of the listed features
#     ("Befundkatalog"), "Funde" / "Datierung" and "Ausgabe" the find catalogue
#     ("Fundkatalog"), while the check stays open;
#  3. the program showed no dialog the script did not answer.
# Screenshots of the screen (also with each tool window, which must open as the active
# window) and the transcripts
# stay in the work folder (printed at the end). Exits non-zero on the first
# failed check.
#   tools/text-search-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 openbox; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.txt
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }
printf '12\n13a\n' > "$work/liste.txt"

# run <name> <script> <steps...>: one start on a fresh database. A step is an
# xdotool command line, "shot:<file>" (the screen), "win:<file>:<caption>"
# (that window alone) or "names:<file>" (the captions of the visible windows).
run() {
    local name="$1" script="$2"; shift 2
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES
            (61, 'Anna', 'Berger'), (62, 'Bernd', 'Quast');
        INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (61, 1), (62, 1);
        INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchWetter,
            TagebuchArbeiten) VALUES (1, 1, '2024-05-31 00:00:00', 'Regen', 'Planum 1 angelegt'),
            (2, 1, '2024-06-01 00:00:00', 'sonnig', 'Profil gezeichnet');
        INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (1, 62), (2, 61);
        INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, BfnDatierung,
            BfnJahrVon) VALUES (1, 1, '12', 12, ' ', 0, NULL, NULL), (2, 1, '13a', 13, 'a', 0, 0, 0),
            (3, 1, '14', 14, ' ', 0, 0, 1250), (4, 1, '15', 15, ' ', 0, NULL, 0);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, FndDatierungVon)
            VALUES (1, '1', 1, 1, ' ', 0, 0), (2, '2', 1, 2, ' ', 0, 210);"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" \
    X_SESSION_MAIN_FRAME=yes "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        for step in "$@"; do
            case "$step" in
                shot:*) import -window root "$out-${step#shot:}.png" ;;
                # A window the step opened: the active one, on the screen.
                win:*) spec="${step#win:}"; file="${spec%%:*}"; n="${spec#*:}"
                       x_active "^${n}\$"; x_shot "$out-$file.png" ;;
                names*) xdotool search --onlyvisible --name . getwindowname %@ > "$out-${step#names:}.txt" 2>/dev/null || true ;;
                *) eval "xdotool $step"; sleep 1.5 ;;
            esac
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK"
# Places on the screen (the main window at the top left, its tool bar and
# menus) and in the two tool windows (pixels from their top left corner);
# "Ausgeben" of the search is reached by the keyboard: activating the
# search puts the caret into its box, three tabs lead to the button.
diary_tool="mousemove 287 53 click 1"
diary_search="mousemove 606 672 click 1"
search_menu="mousemove 175 28 click 1"
# The search for filled fields is the menu's last entry.
filled_fields="key Up Return"
suchen="search --onlyvisible --name '^Suchen\$'"
check="search --onlyvisible --name '^Einträge finden\$' mousemove --window %1"

run diary "$signIn" \
    "$diary_tool" "$diary_search" "$suchen windowactivate --sync" "type --delay 80 Berger" \
    "key Return" "win:search-hit:Suchen" "$suchen mousemove --window %1 40 81 click --repeat 2 --delay 60 1" \
    "shot:diary-day" "$suchen windowactivate --sync" "key Tab Tab Tab space" "sleep 2" \
    "shot:diary-report" \
    "names:names"
grep -q '\[Dokument\]' "$work/diary-names.txt" || fail "Ausgeben opened no document window"
grep -qx 'Suchen' "$work/diary-names.txt" || fail "the search closed"

run check "$signIn
file: $work/liste.txt" \
    "$search_menu" "$filled_fields" "$check 312 113 click 1" "type --delay 80 Dat" "key Return" \
    "$check 44 380 click 1" "win:check-all:Einträge finden" "$check 311 59 click 1" \
    "$check 44 380 click 1" "win:check-list:Einträge finden" "$check 296 380 click 1" "sleep 2" \
    "shot:check-features" "names:features" "$check 312 81 click 1" "type --delay 80 Fun" \
    "key Return" "$check 312 113 click 1" "type --delay 80 Dat" "key Return" \
    "$check 296 380 click 1" "sleep 2" "shot:check-catalogue" "names:names"
asked='"filter":"Text (*.txt)","filterIndex":1,"kind":"file","text":"","title":"Liste (Befunde entweder durch Tabulator oder Absatz getrennt) laden"'
grep -qF "$asked" "$work/check.jsonl" || fail "no number-list dialog with its title and filter"
grep -q '\[Befundkatalog' "$work/check-features.txt" || fail "Ausgabe opened no feature catalogue"
grep -q '\[Fundkatalog \]' "$work/check-names.txt" || fail "Ausgabe opened no find catalogue"
grep -qx 'Einträge finden' "$work/check-names.txt" || fail "the field check closed"
# What the check lists, counted independently: features of the excavation
# without dating, and those of the number list.
echo "acceptance: features without dating: $(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 1 AND (BfnDatierung IS NULL OR BfnDatierung = 0) AND (BfnJahrVon IS NULL OR BfnJahrVon = 0) AND (BfnJahrBis IS NULL OR BfnJahrBis = 0)") (of them in the list: $(sqlite3 "$work/data/Kelvasa.mdb" "SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 1 AND (BfnDatierung IS NULL OR BfnDatierung = 0) AND (BfnJahrVon IS NULL OR BfnJahrVon = 0) AND (BfnJahrBis IS NULL OR BfnJahrBis = 0) AND BfnNr IN ('12', '13a')")); see check-check-all.png and check-check-list.png"
echo "acceptance: passed (transcripts and screenshots in $work)"
