// Speed of the map's tile export:
//
//   bench_map_tiles [--benchmark_filter=...]
//
// <Kind>/GridAndTexts: the grid of 10,000 tiles (100 x 100 of 512 map units)
//   from the typed answers, and for each tile its name, world file text and
//   request address (target 50 ms).
// <Kind>/FetchAndSave: one tile fetched from a server on 127.0.0.1 (a PNG of
//   about 200 kB) and saved with its world file into the data folder
//   (target 30 ms).
// <Kind>/StalledServerRedraw: a redraw whose server accepts the request and
//   never answers, given up after the request's 150 ms (target 0.4 s: the
//   wait is the request's own, the map adds little to it).
// The tile export touches no database; the map window it runs in needs one,
// so the rows run on the SQLite file only.

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "map/MapLayerFile.h"
#include "map/MapTiles.h"
#include "map/MapView.h"
#include "map/WmsRequest.h"
#include "map/frmKartierungLayer.h"
#include "http/HTTP.h"
#include "testsupport/LocalServer.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr qint64 kTileLength = 512;
constexpr int kTilesPerSide = 100;

// A picture that PNG cannot squeeze much: about 200 kB.
QByteArray tilePicture()
{
    QImage image(256, 256, QImage::Format_RGB32);
    QRandomGenerator random(139);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void GridAndTexts(benchmark::State &state, const BenchDb *)
{
    const QString last = QString::number((kTilesPerSide - 1) * kTileLength);
    const QStringList answers{QStringLiteral("K"), QStringLiteral("2048"), QStringLiteral("0"),
                              last,               QStringLiteral("0"),    last,
                              QString::number(kTileLength)};
    MapLayerEntry entry;
    entry.Name = QStringLiteral("Kacheln");
    entry.URL = QStringLiteral("http://127.0.0.1:1/wms?");
    entry.Layer = QStringLiteral("flaeche,gebaeude");
    entry.EPSG = QStringLiteral("25832");
    entry.Format = QStringLiteral("image/png");
    entry.FileExt = QStringLiteral("png");
    qint64 tiles = 0;
    for (auto _ : state) {
        const MapTiles::TileGrid grid = MapTiles::TileGrid::fromAnswers(answers);
        tiles = 0;
        grid.forEachTile([&](qint64 x, qint64 y) {
            MapView::Box box;
            box.minX = double(x);
            box.minY = double(y);
            box.maxX = double(x + grid.length);
            box.maxY = double(y + grid.length);
            QString url;
            WmsRequest::getMapUrl(entry, entry.Layer, box, int(grid.size), int(grid.size), &url);
            benchmark::DoNotOptimize(url);
            benchmark::DoNotOptimize(MapTiles::tileBaseName(grid.name, x, y));
            benchmark::DoNotOptimize(MapTiles::worldFileText(x, y, grid.length, grid.size));
            ++tiles;
            return true;
        });
    }
    state.counters["tiles"] = double(tiles);
    if (tiles != qint64(kTilesPerSide) * kTilesPerSide)
        state.SkipWithError("the grid does not hold 10,000 tiles");
}

// The map window on the database with the local server as its one WMS layer.
std::unique_ptr<frmKartierungLayer> openOnServer(const LocalServer &server, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    BenchMap::writeServers(QStringLiteral("Lokal\t") + server.url(QStringLiteral("/wms?")) +
                           QStringLiteral("\tFlur\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    auto window = BenchMap::openWindow();
    window->cbMapLayer->setCurrentIndex(0);
    return window;
}

void FetchAndSave(benchmark::State &state, const BenchDb *db)
{
    LocalServer server;
    const QByteArray body = tilePicture();
    server.answer("200 OK", {"Content-Type: image/png"}, body);
    auto window = openOnServer(server, db);
    bool saved = true;
    for (auto _ : state)
        saved = window->saveMapTile(QStringLiteral("K512_0"), 512, 1024, 512, 2048) && saved;
    state.counters["kB"] = double(body.size()) / 1000;
    const QString picture = mHelper::dataFolderBs() + QStringLiteral("K512_0.png");
    QFile file(picture);
    if (!saved || !file.open(QIODevice::ReadOnly) || file.readAll() != body ||
        !QFile::exists(MapTiles::worldFileName(picture)))
        state.SkipWithError("the tile was not saved with its world file");
}

void StalledServerRedraw(benchmark::State &state, const BenchDb *db)
{
    LocalServer server;
    server.keepSilent();
    auto window = openOnServer(server, db);
    window->wmsClient->setRequestTimeout(150);
    const int before = server.requestCount;
    for (auto _ : state)
        window->fullRedraw();
    if (server.requestCount <= before)
        state.SkipWithError("the redraw sent no request");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (kind != QLatin1String("SQLite"))
        return;
    BenchDatabases::addRow(kind, "GridAndTexts", GridAndTexts, db);
    BenchDatabases::addRow(kind, "FetchAndSave", FetchAndSave, db);
    BenchDatabases::addRow(kind, "StalledServerRedraw", StalledServerRedraw, db);
}

void fill(Connection &) {}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"GridAndTexts", 0.050}, {"FetchAndSave", 0.030},
                                {"StalledServerRedraw", 0.4}});
    return BenchWindows::runOnBoth("bench_map_tiles", argc, argv, fill, QStringLiteral("tbAusgrab"),
                                   registerRows);
}
