#!/usr/bin/env bash
# Acceptance run of the find labels in the real program: Sedimo is started
# on a fresh copy of the template database under a virtual X server, with
# SEDIMO_PRINT_TO_PDF naming the PDF printer's folder; its dialogs are
# answered by a dialog script, the finds window is opened and its "Druck"
# pressed with xdotool. The excavation has find groups "17" to "36", "17"
# first. Checks:
#  1. standard variant, "PDF" and "Drucken": 001-Fundzettel.pdf, one A4
#     page, Liberation Sans embedded and no Type 3 font; "Fund:" at x 11,
#     y 8 (+-0.3 mm from the printable area), the date ending at 189
#     (+-0.6), the seven header lines, the location line and
#     "Ergänzungen:" in this order;
#  2. LVX variant (small labels), count 9: 002-Fundzettel-klein.pdf, two
#     pages, 16 times "InventarNr:", on page 1 at x 8 and 104 (+-0.3); the
#     cutting line at x 100 has gaps (pdftoppm -r 300);
#  3. preview: the transcript holds "Fundzettel drucken" closed by its
#     preview (answer 2), "Fundzettelvorschau", "Fundzettel drucken"
#     cancelled (answer 0); no file is written;
#  4. cancel: no file is written.
# Screenshots and transcripts are left in the work folder (printed at the
# end). Exits non-zero on the first failed check.
#   tools/print-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 pdfinfo pdffonts pdftotext pdftoppm \
    python3; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
pdf="$work/pdf"
rm -rf "$data" "$pdf"
mkdir -p "$data/Quellenarchiv" "$pdf"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$data/Kelvasa.mdb" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgKreis, AsgStadt, AsgOrt, AsgRegBez, AsgZeit)
        VALUES (1, 'Grabung Marktplatz', '2025/17', 'Kreis A', 'Altstadt', 'Nord', 'Süd', 1);
    WITH RECURSIVE n(i) AS (SELECT 17 UNION ALL SELECT i + 1 FROM n WHERE i < 36)
    INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, FndSonstiges)
        SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'Scherben' FROM n;"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# run <name> <program arguments> <script> <xdotool steps...>
run() {
    local name="$1" args="$2" script="$3"; shift 3
    printf '%s\n' "$script" > "$work/$name.script"
    SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" SEDIMO_PRINT_TO_PDF="$pdf" \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; args="$2"; shift 2
        "'"$build"'/bin/sedimo" $args & pid=$!
        sleep 8
        x_active "^Sedimo"   # the main window is the active one
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
        sleep 2
        for step in "$@"; do eval "xdotool $step"; sleep 2; done
        import -window root "$out.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$work/$name" "$args" "$@"
    if grep -q '"unscripted": *true' "$work/$name.jsonl"; then
        grep '"unscripted": *true' "$work/$name.jsonl" >&2
        fail "$name: the program showed a dialog the script did not answer"
    fi
}

# The finds window from the toolbar, then its print button.
finds_tool="mousemove 460 33 click 1"
print_button="mousemove 443 800 click 1"
login="dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
# The first start completes the archive rows of the new find groups and says so.
archive="msgbox: OK"

# The words of a page as "text x y x2" in millimetres from the printable area.
words() {
    pdftotext -f "$2" -l "$2" -bbox "$1" - | python3 -c '
import re, sys
for m in re.finditer(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"([\d.]+)\"[^>]*>([^<]*)</word>", sys.stdin.read()):
    mm = lambda v: float(v) * 25.4 / 72 - 5
    print(m.group(4), "%.2f %.2f %.2f" % (mm(m.group(1)), mm(m.group(2)), mm(m.group(3))))'
}
near() { python3 -c "import sys; sys.exit(0 if abs($1 - $2) <= $3 else 1)"; }

# 1. The full-page label.
run zettel "" "input: Kennwort1
input: Kennwort1
$login
$archive
dialog: frmPrint cbPrinter=PDF; click btnPrint" "$finds_tool" "$print_button"
file="$pdf/001-Fundzettel.pdf"
[ -f "$file" ] || fail "no $file"
pdfinfo "$file" | grep -qE '^Pages: +1$' || fail "001-Fundzettel.pdf is not one page"
pdfinfo "$file" | grep -q '(A4)' || fail "001-Fundzettel.pdf is not A4"
pdffonts "$file" | grep -q 'LiberationSans .* yes ' || fail "Liberation Sans is not embedded"
! pdffonts "$file" | grep -q 'Type 3' || fail "a Type 3 font"
words "$file" 1 > "$work/zettel.words"
read -r w x y x2 < <(head -1 "$work/zettel.words")
[ "$w" = "Fund:" ] || fail "the first word is '$w'"
near "$x" 11 0.3 && near "$y" 8 0.3 || fail "\"Fund:\" at $x, $y"
read -r _ _ _ x2 < <(grep -m1 "^$(date +%d.%m.%Y) " "$work/zettel.words")
near "$x2" 189 0.6 || fail "the date ends at $x2"
last=0
for start in Ausgrabung: Kreis: Stadt: Ort: Regierungsbezirk: Funddatum: Bearbeiter: Schnitt: \
    Ergänzungen:; do
    read -r _ _ y _ < <(grep -m1 "^$start " "$work/zettel.words") || fail "no $start"
    python3 -c "import sys; sys.exit(0 if $y > $last else 1)" || fail "$start above the line before"
    last="$y"
done

# 2. Small labels of the LVX variant, nine of them.
run klein "/UIMode=0" "$login
dialog: frmPrint cbPrinter=PDF; txtSeite=9; click btnPrint" "$finds_tool" "$print_button"
file="$pdf/002-Fundzettel-klein.pdf"
[ -f "$file" ] || fail "no $file"
pdfinfo "$file" | grep -qE '^Pages: +2$' || fail "002-Fundzettel-klein.pdf is not two pages"
[ "$(pdftotext "$file" - | grep -o 'InventarNr:' | wc -l)" = 16 ] || fail "not 16 labels"
words "$file" 1 | grep '^InventarNr: ' > "$work/klein.words"
[ "$(wc -l < "$work/klein.words")" = 8 ] || fail "not eight labels on page 1"
while read -r _ x _ _; do
    near "$x" 8 0.3 || near "$x" 104 0.3 || fail "a label at x $x"
done < "$work/klein.words"
pdftoppm -r 300 -f 1 -l 1 -x 1181 -y 236 -W 120 -H 472 -gray "$file" "$work/cut"
python3 - "$work/cut-1.pgm" <<'PY' || fail "the cutting line at x 100 has no gaps"
import sys
data = open(sys.argv[1], "rb").read().split(b"\n", 3)
w, h = map(int, data[1].split()); pixels = data[3]
x = round(105 / 25.4 * 300) - 1181
column = [min(pixels[y * w + x + d] for d in range(-3, 4)) for y in range(h)]
dark = sum(1 for v in column if v < 128)
sys.exit(0 if dark > 100 and h - dark > 30 else 1)
PY

# 3. The preview, then cancel in the dialog it offers again.
run vorschau "/UIMode=0" "$login
dialog: frmPrint click btnPreview
dialog: frmBeschreibung click cmdClose
dialog: frmPrint click btnCancel" "$finds_tool" "$print_button"
# Each dialog with its answer: the preview's code 2, the viewer closed, cancelled (0).
seen="$(grep -o '"answer":[0-9]*,.*"title":"[^"]*"' "$work/vorschau.jsonl" | tail -3 |
    sed -E 's/"answer":([0-9]*),.*"title":"([^"]*)"/\2 \1/' | tr '\n' '|')"
[ "$seen" = 'Fundzettel drucken 2|Fundzettelvorschau 1|Fundzettel drucken 0|' ] \
    || fail "preview transcript: $seen"
[ "$(ls "$pdf" | wc -l)" = 2 ] || fail "the preview wrote a file"

# 4. Cancel.
run abbrechen "" "$login
dialog: frmPrint cbPrinter=PDF; click btnCancel" "$finds_tool" "$print_button"
[ "$(ls "$pdf" | wc -l)" = 2 ] || fail "the cancelled dialog wrote a file"

echo "acceptance: passed (transcripts, screenshots and PDF files in $work)"
