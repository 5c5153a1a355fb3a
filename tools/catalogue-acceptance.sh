#!/usr/bin/env bash
# Acceptance run of the find catalogue in the real program: Sedimo is started
# on a fresh copy of the template database under a virtual X server, its
# dialogs answered by a dialog script and SEDIMO_PRINT_TO_PDF naming the PDF
# printer's folder. The excavation has 120 find groups "1" to "120"; a number
# list file names all of them. With xdotool: "Ausgabe" -> "Individuelle Liste
# ausgeben" -> "Funde", the list file chosen, then the document window's
# print button and "PDF". Checks:
#  1. the "Funde" entry is enabled and runs: it asks for the number list
#     (screenshot menu.png; a disabled entry would only show its tooltip);
#  2. the main window's title ends in "- [Fundkatalog ]", the form of a
#     maximised document window (screenshot catalogue.png);
#  3. the printed PDF holds "Fundkatalog", "Fundnummer:" and "Seite 2".
# Screenshots, transcript and PDF are left in the work folder (printed at the
# end). Exits non-zero on the first failed check.
# With --features the same run for the feature catalogue: 60 features "1" to
# "60", each with a find group, listed in reverse order; "Befunde" is chosen,
# the title is "- [Befundkatalog]", and the PDF holds "Befundkatalog", the
# features in sort-key order with their finds, and "Seite 1".
#   tools/catalogue-acceptance.sh [--features] [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 pdftotext; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
features=0
if [ "${1:-}" = "--features" ]; then
    features=1
    shift
fi
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
pdf="$work/pdf"
rm -rf "$data" "$pdf"
mkdir -p "$data/Quellenarchiv" "$pdf"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/*.title
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
if [ "$features" = 1 ]; then
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
        INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, BfnLage, BfnMemo)
            SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'am Hang',
                   'dunkle Verfüllung' || char(13, 10) || 'mit Holzkohle' FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, FndBfnNr, FndLage)
            SELECT i, CAST(100 + i AS TEXT), 1, i, i, 'Verfüllung' FROM n;"
    seq 60 -1 1 | sed 's/$/\r/' > "$data/liste.txt"
    entry_y=315 # Befunde
    list_title="Befundliste (Befunde entweder durch Tabulator oder Absatz getrennt) laden"
    catalogue="Befundkatalog"
    wanted=("Befundkatalog Grabung Marktplatz" "Befundnummer:" "Funde aus 1" "Fundnummer:" "Seite 1")
else
    sqlite3 "$data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, FndLage, FndMemo)
            SELECT i, CAST(i AS TEXT), 1, i, 'Verfüllung', 'Scherben einer Schale' FROM n;"
    seq 1 120 | sed 's/$/\r/' > "$data/liste.txt"
    entry_y=337 # Funde
    list_title="Fundliste (Fundnummern entweder durch Tabulator oder Absatz getrennt) laden"
    catalogue="Fundkatalog "
    wanted=("Fundkatalog Grabung Marktplatz" "Fundnummer:" "Seite 2")
fi
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/catalogue.script" <<SCRIPT
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK
file: $data/liste.txt
dialog: frmPrint cbPrinter=PDF; click btnPrint
SCRIPT
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/catalogue.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/catalogue.jsonl" SEDIMO_PRINT_TO_PDF="$pdf" \
"$top/tools/x-session.sh" bash -c '
    work="$1"; entry_y="$3"
    "$2/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
    xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
    sleep 2
    xdotool mousemove 634 8 click 1; sleep 1.5     # Ausgabe
    xdotool mousemove 714 315; sleep 1.5           # Individuelle Liste ausgeben
    import -window root "$work/menu.png"
    xdotool mousemove 880 "$entry_y" click 1; sleep 6   # Funde or Befunde
    import -window root "$work/catalogue.png"
    xdotool getwindowname "$win" > "$work/main.title" || true
    xdotool mousemove 66 62 click 1; sleep 6       # the document window: Drucken
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work" "$build" "$entry_y" 2>/dev/null
if grep -q '"unscripted": *true' "$work/catalogue.jsonl"; then
    grep '"unscripted": *true' "$work/catalogue.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
grep -qF "\"title\":\"$list_title\"" "$work/catalogue.jsonl" \
    || fail "the list entry did not ask for the number list"
grep -q '"text":"frmPrint"' "$work/catalogue.jsonl" || fail "the print dialog was not shown"
cat "$work/main.title"
grep -qF "$catalogue" "$work/main.title" || fail "the main window does not show a maximised \"$catalogue\" window"
file="$(ls "$pdf"/*.pdf 2>/dev/null | head -1)"
[ -n "$file" ] || fail "no PDF in $pdf"
text="$(pdftotext "$file" -)"
for want in "${wanted[@]}"; do
    grep -qF "$want" <<<"$text" || fail "the PDF lacks \"$want\""
done
if [ "$features" = 1 ]; then
    # The features in sort-key order, whatever the order of the list.
    order="$(grep -oE '^Funde aus \(?[0-9]+' <<<"$text" | grep -oE '[0-9]+$' | head -5 | tr '\n' ' ' || true)"
    [ "$order" = "1 2 3 4 5 " ] || fail "the features are not in sort-key order: $order"
fi
echo "acceptance: passed (transcript, screenshots and $file in $work)"
