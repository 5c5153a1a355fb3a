#!/usr/bin/env bash
# Acceptance run of the diary report and the document window's text tools in
# the real program: Sedimo is started on a fresh copy of the template database
# under a virtual X server, its dialogs answered by a dialog script; mouse and
# keyboard are driven with xdotool. The excavation "Nordfeld" has one diary
# day: work begins at 7:05, Jan Ott (a status without lookup entry) and Anna
# Berg (Leiter, sick) are present. Checks:
#  1. "Ausgabe" -> "Tagebuch" with the date dialog scripted opens the document
#     window with the diary (screenshot diary.png: the bold 13 pt title
#     "Grabungstagebuch der Ausgrabung Nordfeld");
#  2. "Speichern" as text writes tagebuch.txt holding "Arbeitsbeginn: <TAB>7:05
#     Uhr" and "Mitarbeiter:<TAB>Jan Ott, Anna Berg (Leiter, Krank)"; saved as
#     RTF too, LibreOffice's text export of tagebuch.rtf gives the same lines;
#  3. "Rechtschreibung" opens "Rechtschreibprüfung" (screenshot spelling.png);
#  4. "Fonts" with a scripted font changes the selected word (screenshot
#     font.png; the transcript holds the font dialog and its answer; the
#     document saved again as RTF holds the word in that font).
# Screenshots, transcript and files are left in the work folder. Exits
# non-zero on the first failed check.
#   tools/diary-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 soffice; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
data="$work/data"
rm -rf "$data" "$work/office"
mkdir -p "$data/Quellenarchiv"
rm -f "$work"/*.jsonl "$work"/*.png "$work"/*.script "$work"/tagebuch*
cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$data/"
sqlite3 "$data/Kelvasa.mdb" "
    INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Nordfeld', 1);
    INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, MAStatus) VALUES
        (901, 'Anna', 'Berg', 96010), (902, 'Jan', 'Ott', 96099);
    INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchBeginn, TagebuchEnde,
        TagebuchWetter, TagebuchArbeiten) VALUES (1, 1, '2024-05-02 00:00:00',
        '1899-12-30 07:05:00', '1899-12-30 16:30:00', 'sonnig', 'Planum 1 gezeichnet, Grubbe');
    INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, Krank, Urlaub) VALUES
        (1, 901, -1, 0), (1, 902, 0, 0);"
sqlite3 "$data/KelvasaStamm.mdb" "
    INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES (96010, 'Leiter', 40);"
printf '[LastAsg]\r\nAsgNr=1\r\n' > "$data/Settings.ini"

fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

cat > "$work/diary.script" <<SCRIPT
input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
dialog: frmTageDruck chkAlle=1; chkAusgabe(0)=1; chkAusgabe(1)=1; chkAusgabe(3)=1; chkAusgabe(5)=1; click btnCmd(0)
file: $work/tagebuch | 3
file: $work/tagebuch | 2
dialog: frmCheck wait 2500; click cmdAbort
font: Liberation Serif|20|biu|#c00000
file: $work/tagebuch_schrift | 2
SCRIPT
SEDIMO_DATA_DIR="$data" SEDIMO_DIALOG_SCRIPT="$work/diary.script" \
SEDIMO_DIALOG_TRANSCRIPT="$work/diary.jsonl" \
"$top/tools/x-session.sh" bash -c '
    work="$1"
    "$2/bin/sedimo" & pid=$!
    sleep 8
    x_active "^Sedimo"   # the main window is the active one
    win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
    xdotool windowmove "$win" 0 0 windowsize "$win" 1280 900
    sleep 2
    xdotool mousemove 634 8 click 1; sleep 1.5     # Ausgabe
    import -window root "$work/menu.png"
    xdotool mousemove ${SEDIMO_DIARY_ENTRY:-700 271} click 1; sleep 4   # Tagebuch
    import -window root "$work/diary.png"
    xdotool mousemove 41 62 click 1; sleep 2       # Speichern as text
    xdotool mousemove 41 62 click 1; sleep 2       # Speichern as RTF
    xdotool mousemove 500 150 click 1; sleep 0.5
    xdotool key ctrl+a; sleep 0.5
    xdotool mousemove ${SEDIMO_SPELL_BUTTON:-375 62} click 1; sleep 1.5   # Rechtschreibung
    import -window root "$work/spelling.png"
    sleep 2
    xdotool mousemove 200 226 click --repeat 2 --delay 80 1; sleep 0.5   # the word "Sonnig"
    xdotool mousemove ${SEDIMO_FONT_BUTTON:-407 62} click 1; sleep 1.5     # Fonts
    xdotool mousemove 900 700; sleep 0.5
    import -window root "$work/font.png"
    xdotool mousemove 41 62 click 1; sleep 2       # Speichern as RTF
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' _ "$work" "$build" 2>/dev/null
if grep -q '"unscripted": *true' "$work/diary.jsonl"; then
    grep '"unscripted": *true' "$work/diary.jsonl" >&2
    fail "the program showed a dialog the script did not answer"
fi
[ -f "$work/tagebuch.txt" ] || fail "no tagebuch.txt"
txt="$(sed 's/^\xEF\xBB\xBF//; s/\r$//' "$work/tagebuch.txt")"
grep -qF "$(printf 'Arbeitsbeginn: \t7:05 Uhr')" <<<"$txt" || fail "tagebuch.txt lacks the start of work"
grep -qF "$(printf 'Mitarbeiter:\tJan Ott, Anna Berg (Leiter, Krank)')" <<<"$txt" \
    || fail "tagebuch.txt lacks the staff line"
[ -f "$work/tagebuch.rtf" ] || fail "no tagebuch.rtf"
mkdir -p "$work/office"
soffice --headless -env:UserInstallation="file://$work/office/profile" \
    --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/office" "$work/tagebuch.rtf" >/dev/null 2>&1 \
    || fail "LibreOffice did not convert tagebuch.rtf"
office="$(sed 's/^\xEF\xBB\xBF//; s/\r$//' "$work/office/tagebuch.txt")"
[ "$office" = "$txt" ] || { diff <(echo "$txt") <(echo "$office") >&2 || true; fail "LibreOffice reads other lines from tagebuch.rtf"; }
grep -q '"title":"Rechtschreibprüfung"' "$work/diary.jsonl" || fail "Rechtschreibung did not open Rechtschreibprüfung"
grep '"kind":"font"' "$work/diary.jsonl" | grep -qF '"answer":"Liberation Serif|20|biu|#c00000"' \
    || fail "the font dialog was not answered"
rtf="$(cat "$work/tagebuch_schrift.rtf" 2>/dev/null)"
grep -q 'Liberation Serif' <<<"$rtf" && grep -qE '\\fs40\\b\\i\\ul\\cf[0-9]+ Sonnig' <<<"$rtf" \
    || fail "the scripted font did not change the selected word"
echo "acceptance: passed (transcript, screenshots and files in $work)"
