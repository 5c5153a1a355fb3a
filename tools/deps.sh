#!/usr/bin/env bash
# Installs the Debian packages Sedimo builds and tests with; only what is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache lld pkg-config
    qt6-base-dev
    # Qt's German texts for its own dialogs and buttons (qtbase_de.qm)
    qt6-translations-l10n
    # the find-point registry window shows the outside registry's pages in an embedded web
    # engine with a web channel (one small target, src/findspots/registry; 51 packages,
    # about 70 MiB to download)
    qt6-webengine-dev qt6-webchannel-dev
    libgtest-dev libgmock-dev
    fonts-liberation2 poppler-utils xdg-utils
    # database layer: the Qt SQL drivers, SQLite for the registered
    # functions and libpq for reading results, and the PostgreSQL server
    # the tests start (Debian's server package holds the contrib extensions,
    # pg_trgm of the text searches' trigram indexes among them)
    libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev postgresql
    # pictures: load, rescale and save previews
    libfreeimage-dev
    # spell check with the German dictionary
    libhunspell-dev hunspell-de-de
    # password hashes (Argon2id) and the ZIP archives of backups and exchange files
    libsodium-dev libzip-dev
    # outside checkers of the tests: the SVG output is checked with xmllint,
    # printed PDF with pdftotext (poppler-utils, above); a second program
    # that holds a database file is Debian's /usr/bin/python3 with sqlite3
    libxml2-utils python3
    # the workbooks the exports write are read back by openpyxl and by LibreOffice Calc
    python3-openpyxl libreoffice-calc-nogui
    # development: screenshots of the frame under a virtual X server, with a
    # small window manager that frames the dialogs (the screen is read with
    # ImageMagick's import, below)
    xvfb x11-apps netpbm openbox
    # tools/x-session.sh waits for the window manager with xprop
    x11-utils
    # the excavation window's acceptance run types into the real program; the map's reads
    # the clipboard back
    xdotool xclip
    # the find ticket's coordinate computation is checked against PROJ's `cct`
    proj-bin
    # the stratigraphic graph is laid out in-process by Graphviz; its `dot` program
    # is the tests' outside check of the DOT text
    libgraphviz-dev graphviz
    # benchmarks (bench/): Google Benchmark; the sqlite3 shell, which the benchmarks
    # compare with, the tests check the file database with, and the compaction tests
    # run as another program holding the file open
    libbenchmark-dev
    sqlite3
    # pictures: world-file corners are checked against gdalinfo (GeoTIFFs made
    # with gdal_translate), thumbnails and reduced copies with ImageMagick's identify
    # (gdal-bin also gives ogrinfo, which reads the DXF files back)
    gdal-bin imagemagick
    # the own JPEG encoder: its tests decode the files with libjpeg, recode them
    # with jpegtran, list their segments with djpeg and check them with jpeginfo
    libjpeg-dev libjpeg-turbo-progs jpeginfo
    # exiftool reads the JFIF version and the comment of the encoder's files
    libimage-exiftool-perl
    # the scale bar's SVG fragment and the tag legend are rendered with rsvg-convert
    librsvg2-bin
    # the document window's RTF is read back by pandoc and by LibreOffice (headless
    # conversions to text, HTML and ODT); `file` names the encoding of saved texts
    pandoc libreoffice-writer-nogui file unzip
    # the map window's background is fetched from a real WMS in its tests: the
    # CGI program mapserv, run per request by a loopback server
    mapserver-bin
    # the map's shapefile sets are written through shapelib
    libshp-dev
    # the CAD link reads drawings saved as ASCII DXF through dxflib
    libdxflib-dev
    # the CAD tests' fixture maker writes their drawings with ezdxf, which also audits DXF files
    python3-ezdxf
    # "Zeichentabelle" starts the desktop's character map
    gucharmap
    # CI compiles the libraries with clang as well (tools/clang-check.sh): the code stays
    # the C++17 it declares, not only what GCC takes
    clang-14
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
