#!/usr/bin/env bash
# Acceptance run of the ware-type dialog in the real program: Sedimo is
# started on a fresh copy of the template database under a virtual X server
# with a window manager, its dialogs are answered by a dialog script and the
# mouse is driven with xdotool. The finds window shows a single ceramic find
# of main material "Irdenware" (below the material class "Keramik"), which
# has the restoration step sequence "Festigen" at position 0. Checks, from
# the database and the dialog transcript:
#  1. a right click on the sequence combo of "Restaurierung", "Bearbeitungsfolge
#     neu anlegen...", the name "Grobreinigung", "BF speichern" and
#     "schließen" store one sequence whose name entry is a new entry of
#     category 900 at position 0 below the material (the sibling moved down by
#     one), with the material as its group; the dialog's caption was
#     "Bearbeitungsfolge für Keramik";
#  2. the property picture of "Magerung" (the single find's property list,
#     a double click), a click on the picture, "Ja" and the file
#     Fotos/Topf.JPG (1600 x 1200, written through FreeImage): the row stores
#     "Topf.JPG", the source archive holds Topf.JPG byte-equal to the chosen
#     file and its thumbnail TopfT.jpg;
#  3. the thumbnail is 200 x 150, sampled YCbCr 4:2:0, baseline, quality 75
#     (exiftool, identify);
#  4. a second choice of another file named Topf.JPG leaves both archive
#     files byte for byte as they were, and the record keeps the name.
# Screenshots of each run are left beside the transcript in the work folder
# (printed at the end). Exits non-zero on the first failed check.
#   tools/waretype-acceptance.sh [work folder]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SEDIMO_BUILD_DIR:-$top/build}"
for tool in xvfb-run xdotool import sqlite3 openbox; do
    command -v "$tool" >/dev/null || { echo "acceptance: $tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
work="$(realpath -m "${1:-$(mktemp -d)}")"
fail() { echo "acceptance: FAILED: $*" >&2; exit 1; }

# fresh: a new copy of the template pair with the excavation, its find group
# and the single find.
fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data/Quellenarchiv"
    cp "$build/share/sedimo/Kelvasa.mdb" "$build/share/sedimo/KelvasaStamm.mdb" "$work/data/"
    sqlite3 "$work/data/KelvasaStamm.mdb" "
        INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, AuswahlKategorie)
            VALUES (5001, 23, 1050, 1, 'Irdenware'), (5810, 900, 5001, 0, 'Festigen'),
            (5700, 700, NULL, 1, 'Reinigung');"
    sqlite3 "$work/data/Kelvasa.mdb" "
        INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Grabung Marktplatz', 1);
        INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3)
            VALUES (1, '1', 1, 1, ' ', 0);
        INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndMaterial, FndMaterialHaupt)
            VALUES (1, 1, '1', 1, 100, 5001);"
    printf '[LastAsg]\r\nAsgNr=1\r\n' > "$work/data/Settings.ini"
}

signIn="input: Kennwort1
input: Kennwort1
dialog: frmLogin txtPassword=Kennwort1; click cmdOK
msgbox: OK"
finds="mousemove 460 33 click 1"
restoration="mousemove 320 183 click 1"
sequenceCombo="mousemove 1120 271 click 3"

# run <name> <script> <xdotool steps...>: one start of the program on the
# data folder; each step runs after the previous one with a pause.
run() {
    local name="$1" script="$2"; shift 2
    printf '%s\n' "$script" > "$work/$name.script"
    rm -f "$work/$name.jsonl"
    SEDIMO_DATA_DIR="$work/data" SEDIMO_DIALOG_SCRIPT="$work/$name.script" \
    SEDIMO_DIALOG_TRANSCRIPT="$work/$name.jsonl" X_SESSION_SCREEN=1280x800x24 \
    "$top/tools/x-session.sh" bash -c '
        out="$1"; shift
        "'"$build"'/bin/sedimo" & pid=$!
        sleep 8
        x_active "^Sedimo"
        win="$(xdotool search --onlyvisible --name "Sedimo" | head -1)"
        [ -z "$win" ] || xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
        sleep 2
        for step in "$@"; do
            case "$step" in
                shot) import -window root "$out.png" ;;
                *) eval "xdotool $step"; sleep 2 ;;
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
q() { sqlite3 "$work/data/KelvasaStamm.mdb" "$1"; }

# 1. A new restoration step sequence from the finds window.
fresh
run sequence "$signIn
menu: mnuPopUpRSNew
dialog: frmWarenart txtWarengruppeName=Grobreinigung; wait 3000; click btnWGSpeichern
dialog: frmWarenart click btnClose" \
    "$finds" "$restoration" "$sequenceCombo" "sleep 4" "shot"
[ "$(q "SELECT COUNT(*) FROM tbRestBearbSchritte")" = 1 ] || fail "1: not one sequence stored"
row="$(q "SELECT a.AuswahlTypNr, a.Sortierung, a.AuswahlNr, a.AuswahlKategorie, r.RestSchrittGattung
          FROM tbRestBearbSchritte r JOIN tbAuswahl a ON a.AuswahlID = r.RestSchrittBezeichnung")"
[ "$row" = "900|0|5001|Grobreinigung|5001" ] || fail "1: the sequence's entry and group are $row"
[ "$(q "SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 5810")" = 1 ] ||
    fail "1: the sibling did not move down"
grep -q '"kind":"dialog","text":"frmWarenart","title":"Bearbeitungsfolge für Keramik"' \
    "$work/sequence.jsonl" || fail "1: the caption was not \"Bearbeitungsfolge für Keramik\""
echo "acceptance: 1 passed (sequence stored with its entry; caption \"Bearbeitungsfolge für Keramik\")"

# 2.-4. The picture of a find property.
fresh
sqlite3 "$work/data/KelvasaStamm.mdb" "
    INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, AuswahlKategorie)
        VALUES (5300, 400, NULL, 1, 'Scherben'), (5400, 400, 5300, 1, 'Magerung');
    INSERT INTO tbFndDef (DefBezeichnung, Material1) VALUES (5300, 1), (5400, 1);"
# picture <path> <red>: a 1600 x 1200 JPEG made by FreeImage, the library the
# program loads pictures with.
picture() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import ctypes, sys
try:
    fi = ctypes.CDLL("libfreeimage.so.3")
except OSError:
    fi = ctypes.CDLL("libfreeimage.so")
fi.FreeImage_Allocate.restype = ctypes.c_void_p
fi.FreeImage_Allocate.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint]
fi.FreeImage_GetScanLine.restype = ctypes.c_void_p
fi.FreeImage_GetScanLine.argtypes = [ctypes.c_void_p, ctypes.c_int]
fi.FreeImage_Save.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
fi.FreeImage_Unload.argtypes = [ctypes.c_void_p]
w, h, red = 1600, 1200, int(sys.argv[2])
dib = fi.FreeImage_Allocate(w, h, 24, 0, 0, 0)
for y in range(h):
    row = bytearray()
    for x in range(w):
        row += bytes(((x // 8) % 256, (y // 5) % 256, red))
    ctypes.memmove(fi.FreeImage_GetScanLine(dib, y), bytes(row), len(row))
if not fi.FreeImage_Save(2, dib, sys.argv[1].encode(), 0):
    sys.exit("acceptance: FreeImage could not write " + sys.argv[1])
fi.FreeImage_Unload(dib)
PY
}
mkdir -p "$work/Fotos" "$work/Andere"
picture "$work/Fotos/Topf.JPG" 200
picture "$work/Andere/Topf.JPG" 20
evaluation="mousemove 190 183 click 1"
property="mousemove 100 506 click --repeat 2 --delay 80 1"
# choosePicture <name> <file> <sign-in lines>
choosePicture() {
    run "$1" "$3
dialog: frmWarenart wait 9000; click btnClose
msgbox: Ja
file: $2" \
        "$finds" "$evaluation" "mousemove 147 419 click 1" "key Down" "key Return" "$property" \
        "mousemove 770 410 click 1" "sleep 2" "shot" "sleep 6"
}
m() { sqlite3 "$work/data/Kelvasa.mdb" "$1"; }
archive="$work/data/Quellenarchiv"
choosePicture picture "$work/Fotos/Topf.JPG" "$signIn"
[ "$(m "SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild WHERE AuswahlID = 5400")" = Topf.JPG ] ||
    fail "2: the property row does not hold Topf.JPG"
cmp -s "$work/Fotos/Topf.JPG" "$archive/Topf.JPG" || fail "2: the archive's Topf.JPG is not the chosen file"
[ -f "$archive/TopfT.jpg" ] || fail "2: no thumbnail TopfT.jpg"
echo "acceptance: 2 passed (Topf.JPG stored, copied byte for byte, thumbnail written)"
tags="$(exiftool -s3 -ImageWidth -ImageHeight -YCbCrSubSampling -EncodingProcess "$archive/TopfT.jpg" | tr '\n' '|')"
[ "$tags" = "200|150|YCbCr4:2:0 (2 2)|Baseline DCT, Huffman coding|" ] || fail "3: exiftool gives $tags"
[ "$(identify -format %Q "$archive/TopfT.jpg")" = 75 ] || fail "3: the quality is not 75"
echo "acceptance: 3 passed ($tags quality 75)"
cp "$archive/Topf.JPG" "$work/Topf.archiv"
cp "$archive/TopfT.jpg" "$work/TopfT.archiv"
# The same data folder: the administrator's password is set, the archive
# rows are complete.
choosePicture picture-again "$work/Andere/Topf.JPG" "dialog: frmLogin txtPassword=Kennwort1; click cmdOK"
cmp -s "$archive/Topf.JPG" "$work/Topf.archiv" || fail "4: the archive's Topf.JPG changed"
cmp -s "$archive/TopfT.jpg" "$work/TopfT.archiv" || fail "4: the thumbnail changed"
[ "$(m "SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild WHERE AuswahlID = 5400")" = Topf.JPG ] ||
    fail "4: the property row lost its picture name"
echo "acceptance: 4 passed (both archive files unchanged; the record keeps Topf.JPG)"

echo "acceptance: all checks passed; transcripts and screenshots in $work"
