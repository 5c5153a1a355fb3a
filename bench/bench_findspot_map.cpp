// Speed of the find-spot map on 20,000 find spots with a centre point, 10,000
// of them on a 6,000 x 6,000 pixel TK25 sheet (24-bit LZW TIFF with world
// file):
//
//   bench_findspot_map [--benchmark_filter=...]
//
// <Kind>/LoadAndDraw: the sheet read from its file and shown, and the
//   10,000 symbols on it drawn (target < 2 s).
// <Kind>/Redraw: the picture painted back and the 10,000 symbols drawn
//   again (target < 150 ms).
// <Kind>/Hover: one mouse move's look-up among the 20,000 rows of the map
//   list, the pointer moving between two find spots so that each move shows
//   the pop-up and the highlight (target < 3 ms).
// <Kind>/SavePng: the shown picture with its symbols saved as PNG
//   (target < 3 s).
// <Kind>/ZrDrawShapes: the city register's map of 1000 x 700 pixels showing
//   5,000 of the find spots and 1,000 of 2,000 stored areas of 50 vertices:
//   the areas laid over the background and every symbol drawn (target
//   < 200 ms).
// <Kind>/ZrRefreshMapKoord: the city map's point set, work table and extent
//   read again and the layers drawn (target < 400 ms).
// <Kind>/ZrHover: one pointer move's hover on that map, between a find
//   spot's symbol and an area (target < 5 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "findspots/frmFndStelle.h"
#include "findspots/frmFndStelleZr.h"
#include "map/MapCanvas.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsShapes.h"
#include "pictures/FreeImageAdapter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kFindSpots = BenchFixture::size(20000, 200);
const int kOnSheet = BenchFixture::size(10000, 100);
const int kZrAreas = BenchFixture::size(2000, 20);
// The city view: 1000 x 700 pixels of 5.07 m over half of the spread find
// spots.
constexpr double kZrZoom = 5.07;
constexpr int kSide = 6000;
// Pixel 0, 0 of the sheet; one map unit a pixel, north up.
constexpr int kEast = 3500000;
constexpr int kNorth = 5806000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                                "SELECT 1, 21, 1 WHERE NOT EXISTS (SELECT 1 FROM tbUserRights "
                                "WHERE UserID = 1 AND UserRight = 21)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr, "
                                "Gruppe) VALUES (1, 'Grabhügel', 65, 1)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung) VALUES "
                                "(1, 3714, 'Tarnholm')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Beschreibung, "
                                "SignatID, TK25ID, Flur, Flurstueck, eins, ObjZu1, ObjZu2, "
                                "ObjZu3, ObjZu4, mGUID) ") +
                 BenchDatabases::numbers(kFindSpots) +
                 QStringLiteral("SELECT i, 'FS ' || CAST(i AS TEXT), 'Fundstelle am Hang', 1, 1, "
                                "'', '', '', 0, 0, 0, 0, 'g' || CAST(i AS TEXT) FROM n"));
    // The first 10,000 spread over the sheet, the others east of it.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, "
                                "FndStKoordCount, FndStKoordX, FndStKoordY) ") +
                 BenchDatabases::numbers(kFindSpots) +
                 QStringLiteral("SELECT i, 1069749512, 0, %1 + (i * 37) % %3 + CASE WHEN i > %4 "
                                "THEN 100000 ELSE 0 END, %2 - (i * 91) % %3 FROM n")
                     .arg(kEast)
                     .arg(kNorth)
                     .arg(kSide)
                     .arg(kOnSheet));
    // The city map's areas: 2,000 of 50 vertices each (a zig-zag 49 m wide),
    // the first 1,000 inside the city view below, the others east of it.
    const QString areaRows = QStringLiteral("SELECT i, i, 0, 'Fläche', 0, 1 + i % 4, 0 FROM n");
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor) ") +
                 BenchDatabases::numbers(kZrAreas) + areaRows);
    const QString vertexRows = QStringLiteral("SELECT (i - 1) / 50 + 1, (i - 1) % 50, %1 + (((i - 1) / 50) * "
                                "53) % 4900 + (i - 1) % 50 + CASE WHEN i > %3 THEN 100000 ELSE "
                                "0 END, %2 - (((i - 1) / 50) * 29) % 3400 - ((i - 1) % 2) * 10, "
                                "0 FROM n")
                                   .arg(kEast)
                                   .arg(kNorth)
                                   .arg(kZrAreas * 25);
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kZrAreas * 50) + vertexRows);
    tx.commit();
}

// The sheet picture: a colour gradient, so that LZW has work to do.
void writeSheet()
{
    const QString tk25 = folder().path() + QStringLiteral("/tk25");
    QDir().mkpath(tk25);
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            line[x] = qRgb((x / 7) % 256, (y / 5) % 256, ((x + y) / 11) % 256);
    }
    FreeImageAdapter::save(
        FreeImageAdapter::convertTo24Bits(FreeImageAdapter::fromQImage(image)),
        tk25 + QStringLiteral("/3714.tif"));
    QFile world(tk25 + QStringLiteral("/3714.tfw"));
    if (world.open(QIODevice::WriteOnly))
        world.write(QStringLiteral("1\r\n0\r\n0\r\n-1\r\n%1\r\n%2\r\n")
                        .arg(kEast)
                        .arg(kNorth)
                        .toLatin1());
    Module1::setMapPathTK25(tk25 + QLatin1Char('/'));
    Module1::setMapPathLuBi(folder().path() + QStringLiteral("/lubi/"));
}

// The window on the map view with the sheet shown.
struct MapWindow
{
    frmFndStelle window;
    explicit MapWindow(const BenchDb *db)
    {
        BenchDatabases::use(*db);
        Module1::setIsFndStMode(true);
        Navigation::setAktUserID(1);
        Navigation::setAktFndStID(1);
        window.load();
        window.findChild<QRadioButton *>(QStringLiteral("OptAuswertung(1)"))->setChecked(true);
        window.OptAuswertung_Click(1);
        window.loadPicFromMapPath(QStringLiteral("3714"), frmFndStelle::MapTK25);
    }
    bool drawn() const { return window.symbolRedraws() > 0; }
};

void LoadAndDraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    for (auto _ : state) {
        m.window.mapPicShown.clear();
        m.window.loadPicFromMapPath(QStringLiteral("3714"), frmFndStelle::MapTK25);
    }
    if (m.window.mapKind != frmFndStelle::MapTK25 || !m.drawn())
        state.SkipWithError("the sheet was not loaded with its symbols");
}

void Redraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    const int before = m.window.symbolRedraws();
    for (auto _ : state)
        m.window.chkFndStAnzeigeAlle_Click();
    if (m.window.symbolRedraws() == before)
        state.SkipWithError("nothing was drawn");
}

void Hover(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    // Find spots 1 and 2 lie at (37, 91) and (74, 182) on the sheet.
    const double at[2][2] = {{37, 91}, {74, 182}};
    int k = 0;
    for (auto _ : state) {
        m.window.getFndStInfoFromMap(at[k][0], at[k][1]);
        k = 1 - k;
    }
    if (m.window.hoverFndStID == 0)
        state.SkipWithError("the hover found no find spot");
}

void SavePng(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    const QString target = folder().path() + QStringLiteral("/karte.png");
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("file: ") + target});
        m.window.savePicToFile();
    }
    if (!QFile::exists(target))
        state.SkipWithError("the picture was not written");
}

// The city register with its map on a kept 1000 x 700 background.
struct ZrMapWindow
{
    frmFndStelleZr window;
    QImage background{1000, 700, QImage::Format_RGB32};
    explicit ZrMapWindow(const BenchDb *db)
    {
        BenchDatabases::use(*db);
        Module1::setIsZr(true);
        Module1::setDefaultColors();
        Navigation::setAktUserID(1);
        Navigation::setAktFndStID(1);
        window.load();
        background.fill(QColor(250, 250, 245));
        mHelpPic::captureMapPicture(background, window.map.picture);
        window.PictureSrc->setPicture(background);
        window.map.view.pixelSize = kZrZoom;
        window.map.view.setOrigin(kEast, kNorth);
    }
    ~ZrMapWindow() { Module1::setIsZr(false); }
    ZrMapWindow(const ZrMapWindow &) = delete;
    ZrMapWindow &operator=(const ZrMapWindow &) = delete;
    bool drewAreas() const { return window.map.shapes && window.map.shapes->Count() > 0; }
};

void ZrDrawShapes(benchmark::State &state, const BenchDb *db)
{
    ZrMapWindow m(db);
    for (auto _ : state) {
        m.window.PictureSrc->setPicture(m.background);
        m.window.DrawShapes(1);
    }
    state.counters["areas"] = m.window.map.shapes ? m.window.map.shapes->Count() : 0;
    state.counters["points"] = double(m.window.map.rsMap.recordCount());
    if (!m.drewAreas())
        state.SkipWithError("no area was drawn");
}

void ZrRefreshMapKoord(benchmark::State &state, const BenchDb *db)
{
    ZrMapWindow m(db);
    for (auto _ : state)
        m.window.RefreshMapKoord();
    if (!m.drewAreas())
        state.SkipWithError("no area was drawn");
}

void ZrHover(benchmark::State &state, const BenchDb *db)
{
    ZrMapWindow m(db);
    m.window.DrawShapes(1);
    // Find spot 1's symbol, and the first area's first vertex.
    double sx = kEast + 37, sy = kNorth - 91;
    double ax = kEast + 25, ay = kNorth - 5;
    mHelpPic::calcPosOfCoord(sx, sy, m.window.map.view.worldArray);
    mHelpPic::calcPosOfCoord(ax, ay, m.window.map.view.worldArray);
    const double at[2][2] = {{sx, sy - 5}, {ax, ay}};
    int k = 0;
    int symbols = 0;
    for (auto _ : state) {
        m.window.PictureSrc_MouseMove(Qt::NoButton, Qt::NoModifier, at[k][0], at[k][1]);
        symbols += m.window.FndInfoShown();
        k = 1 - k;
    }
    if (symbols == 0)
        state.SkipWithError("the hover found no find spot");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ZrHover", ZrHover, db);
    BenchDatabases::addRow(kind, "ZrDrawShapes", ZrDrawShapes, db);
    BenchDatabases::addRow(kind, "ZrRefreshMapKoord", ZrRefreshMapKoord, db);
    BenchDatabases::addRow(kind, "LoadAndDraw", LoadAndDraw, db);
    BenchDatabases::addRow(kind, "Redraw", Redraw, db);
    BenchDatabases::addRow(kind, "Hover", Hover, db);
    BenchDatabases::addRow(kind, "SavePng", SavePng, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"LoadAndDraw", 2.0},
                                {"Redraw", 0.150},
                                {"Hover", 0.003},
                                {"SavePng", 3.0},
                                {"ZrDrawShapes", 0.200},
                                {"ZrRefreshMapKoord", 0.400},
                                {"ZrHover", 0.005}});
    return BenchWindows::runOnBoth("bench_findspot_map", argc, argv, fill,
                                   QStringLiteral("tbFundstellen, tbFndStKoord, tbShapes, tbShapeKoordinaten"),
                                   registerRows,
                                   writeSheet);
}
