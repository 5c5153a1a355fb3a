#!/usr/bin/env bash
# Acceptance run of the tree prints and the map symbol list in the real
# program: Sedimo is started on a fresh copy of the template database under a
# virtual X server, with SEDIMO_PRINT_TO_PDF naming the PDF printer's folder;
# its dialogs are answered by a dialog script and the windows driven with
# xdotool. Positions are read with pdftotext -bbox, in mm from the printable
# area (A4, 5 mm margins). Checks:
#  1. the excavation window's "Struktur drucken" ("Nein": print) on the
#     excavation "Nordfeld" with its first trench expanded: 001-Nordfeld.pdf
#     titled "Nordfeld"; the title at x 17.64 and y 17.64, root nodes at
#     33.51, their children at 44.10 (+-0.3), consecutive nodes 5.29 apart
#     (+-0.1); the area "Eisenoxid" is printed;
#  2. 120 trenches: three pages; page 2 begins at y 17.64 without the title;
#  3. cancel in the print dialog: no file is written;
#  4. the find-spot register's symbol label with 25 symbols: three pages, 20
#     symbols: two; the symbol font "Signat" embedded; every type text at
#     x 20 (+-0.3).
# Screenshots and transcripts are left in the work folder (printed at the
# end). Exits non-zero on the first failed check.
#   tools/treeprint-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 pdfinfo pdffonts pdftotext python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
pdf="$work/pdf"
mkdir -p "$work"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.words
rm -rf "$pdf"
mkdir -p "$pdf"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# fresh <statements>: a new data folder holding the excavation "Nordfeld".
fresh() {
    rm -rf "$data"
    mkdir -p "$data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Nordfeld', 1);
        $1"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"
}

# run <name> <program arguments> <script> <xdotool steps...>
run() {
    local name="$1" args="$2" script="$3"; shift 3
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" SEDIMO_PRINT_TO_PDF="$pdf" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; args="$2"; shift 2
        # shellcheck disable=SC2086
        "'"$build"'/bin/sedimo" $args & pid=$!
        sleep 9
        x_active "^Sedimo" 30
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
        sleep 2
        n=0
        for step in "$@"; do
            eval "xdotool $step"; sleep 2
            n=$((n + 1)); import -window root "$out-$n.png"
        done
        sleep 3
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$args" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# The words of a file as "page text x y" in millimetres from the printable area.
words() {
    pdftotext -bbox "$1" - | python3 -c '
import re, sys
page = 0
for line in sys.stdin:
    if "<page " in line:
        page += 1
    m = re.search(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"[\d.]+\"[^>]*>([^<]*)</word>", line)
    if m:
        mm = lambda v: float(v) * 25.4 / 72 - 5
        print(page, m.group(3), "%.2f %.2f" % (mm(m.group(1)), mm(m.group(2))))'
}
near() { python3 -c "import sys; sys.exit(0 if abs($1 - $2) <= $3 else 1)"; }
pages() { pdfinfo "$1" | sed -nE 's/^Pages: +([0-9]+)$/\1/p'; }

login="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
excavation_tool="mousemove 48 33 click 1"
show_tree="mousemove 673 719 click 1"
expand_first="mousemove 640 101 click 1"
print_tree="mousemove 788 719 click 1"
symbol_label="mousemove 489 349 click 1"

# 1. The structure of "Nordfeld", trench 1 expanded.
fresh "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (11, '1', 1, 1), (12, '2', 1, 2);
       INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr)
           VALUES (21, '1', 1, 11), (22, 'Eisenoxid', 1, 11);"
run struktur "" "$login
msgbox: Nein
dialog: frmPrint wait 3000; cbPrinter=PDF; click btnPrint" \
    "$excavation_tool" "$show_tree" "$expand_first" "$print_tree"
file="$pdf/001-Nordfeld.pdf"
[ -f "$file" ] || fail "no $file"
pdfinfo "$file" | grep -qE '^Title: +Nordfeld$' || fail "the job is not named after the title"
words "$file" > "$work/struktur.words"
read -r _ w x y < <(head -1 "$work/struktur.words")
[ "$w" = Nordfeld ] || fail "the first word is '$w'"
near "$x" 17.64 0.3 && near "$y" 17.64 0.3 || fail "the title at $x, $y"
read -r _ _ rx ry < <(grep -m1 ' Schnitt ' "$work/struktur.words")
near "$rx" 33.51 0.3 || fail "a root node at x $rx"
read -r _ _ cx cy < <(grep -m1 ' Fläche ' "$work/struktur.words")
near "$cx" 44.10 0.3 || fail "a child node at x $cx"
near "$(python3 -c "print($cy - $ry)")" 5.29 0.1 || fail "root and child $ry, $cy"
read -r _ _ _ ey < <(grep -m1 ' Eisenoxid ' "$work/struktur.words") || fail "no Eisenoxid"
near "$(python3 -c "print($ey - $cy)")" 5.29 0.1 || fail "the two areas $cy, $ey"

# 2. 120 trenches: three pages, the second from y 17.64 without the title.
fresh "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
       INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1)
           SELECT i, printf('%03d', i), 1, i FROM n;"
run lang "" "$login
msgbox: Nein
dialog: frmPrint cbPrinter=PDF; click btnPrint" "$excavation_tool" "$show_tree" "$print_tree"
file="$pdf/002-Nordfeld.pdf"
[ -f "$file" ] || fail "no $file"
[ "$(pages "$file")" = 3 ] || fail "120 nodes on $(pages "$file") pages"
words "$file" > "$work/lang.words"
read -r _ w _ y < <(grep -m1 '^2 ' "$work/lang.words")
[ "$w" = Schnitt ] || fail "page 2 begins with '$w'"
near "$y" 17.64 0.3 || fail "page 2 begins at y $y"
[ "$(grep -c ' Nordfeld ' "$work/lang.words")" = 1 ] || fail "the title is repeated"
[ "$(grep -c ' Schnitt ' "$work/lang.words")" = 120 ] || fail "not 120 nodes"

# 3. Cancel in the print dialog.
fresh "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES (11, '1', 1, 1);"
run abbruch "" "$login
msgbox: Nein
dialog: frmPrint click btnCancel" "$excavation_tool" "$show_tree" "$print_tree"
[ "$(ls "$pdf" | wc -l)" = 2 ] || fail "the cancelled print wrote a file"

# 4. The symbol list of the find-spot register, 25 and 20 symbols.
for count in 25 20; do
    fresh "DELETE FROM tbSignaturen;
           WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $count)
           INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr)
               SELECT i, 'Typ ' || i, 32 + i FROM n;
           INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, eins, ObjZu1, ObjZu2,
               ObjZu3, ObjZu4, SignatID, mGUID) VALUES (1, '4711', '', '', '', 0, 0, 0, 0, 1, 'g1');"
    run "symbole$count" "/UIMode=3" "$login
dialog: frmPrint wait 3000; cbPrinter=PDF; click btnPrint" "$symbol_label"
    file="$(ls "$pdf"/*-Symbole.pdf | tail -1)"
    expected=$(( (count + 9) / 10 ))
    [ "$(pages "$file")" = "$expected" ] || fail "$count symbols on $(pages "$file") pages"
    pdffonts "$file" | grep -qE '^Signat .* yes ' || fail "the symbol font is not embedded"
    words "$file" | grep ' Typ ' > "$work/symbole$count.words"
    [ "$(wc -l < "$work/symbole$count.words")" = "$count" ] || fail "not $count type texts"
    while read -r _ _ x _; do
        near "$x" 20 0.3 || fail "a type text at x $x"
    done < "$work/symbole$count.words"
done

echo "acceptance: all checks passed; screenshots and transcripts in $work"
