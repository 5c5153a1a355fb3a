// Speed of the map window's redraw with its web-map background, from a
// server on 127.0.0.1 answering with a prepared picture (its own time is
// writing the bytes):
//
//   bench_map_view [--benchmark_filter=...]
//
// <Kind>/FullRedraw: a 1600 x 1000 PNG fetched, saved, loaded and painted,
//   with scale bar and status text, no layers (target 80 ms).
// <Kind>/PanRedraw, <Kind>/ZoomRedraw: a pan or a zoom step redrawn on the
//   blank background of the server entry without address (target 30 ms).
// <Kind>/StalledGetMap: a server that never answers, at the map's request
//   timeout shortened to 300 ms: control comes back within timeout + 100 ms
//   (target 0.4 s) and a 16 ms window timer keeps ticking meanwhile (the
//   longest gap between its ticks is the counter longestGapMs, target 50).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server.

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "http/HTTP.h"
#include "map/MapCanvas.h"
#include "map/frmKartierungLayer.h"
#include "core/Module1_cmdline.h"
#include "findspots/FndStZrMap.h"
#include "findspots/frmFndStelleZr.h"
#include "testsupport/LocalServer.h"

#include <QBuffer>
#include <QComboBox>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <algorithm>

namespace {

using BenchMap::kCanvas;

QByteArray picture()
{
    QImage image(kCanvas, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 3) % 256, (y / 2) % 256, ((x + y) / 5) % 256);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The map window on two servers: the local one and the entry without
// address; its map area 1600 x 1000 pixels.
struct MapWindow
{
    LocalServer server;
    std::unique_ptr<frmKartierungLayer> window;
    explicit MapWindow(const BenchDb *db)
    {
        BenchDatabases::use(*db);
        Navigation::setAktUserID(1);
        server.answer("200 OK", {"Content-Type: image/png"}, picture());
        BenchMap::writeServers(QStringLiteral("Lokal\t") + server.url(QStringLiteral("/wms?")) +
                               QStringLiteral("\tFlur\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"
                                              "\r\n") +
                               BenchMap::blankServer());
        window = BenchMap::openWindow();
    }
    void chooseServer(int index)
    {
        window->cbMapLayer->setCurrentIndex(index);
        window->cbMapLayer_Click();
    }
};

void FullRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.chooseServer(0);
    for (auto _ : state)
        m.window->fullRedraw();
    if (m.window->wmsImageFile.isEmpty() || m.window->PictureSrc->picture().size() != kCanvas)
        state.SkipWithError("no background was loaded");
}

void PanRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.chooseServer(1);
    int k = 0;
    for (auto _ : state) {
        m.window->PictureSrc->move(k % 2 ? -40 : 40, 25);
        m.window->panByPictureOffset();
        ++k;
    }
    if (m.window->PictureSrc->pos() != QPoint(0, 0))
        state.SkipWithError("the canvas was not put back");
}

void ZoomRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.chooseServer(1);
    int k = 0;
    for (auto _ : state) {
        if (k++ % 2)
            m.window->btnZoomIn_Click();
        else
            m.window->btnZoomOut_Click();
        m.window->ZoomTimer_Timer();
    }
}

void StalledGetMap(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.chooseServer(0);
    m.server.keepSilent();
    m.window->wmsClient->setRequestTimeout(300);
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(16);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    double slowest = 0;
    for (auto _ : state) {
        clock.start();
        last = 0;
        ticker.start();
        m.window->fullRedraw();
        slowest = std::max(slowest, clock.elapsed() / 1000.0);
        ticker.stop();
    }
    state.counters["longestGapMs"] = double(longest);
    state.counters["slowestS"] = slowest;
    if (longest > 50)
        state.SkipWithError("the window timer stopped ticking during the request");
}

// The city register's map at 1000 x 700 pixels over the local server's
// picture of that size, without find-spot layers.
void ZrFullRedraw(benchmark::State &state, const BenchDb *db)
{
    const QSize size(1000, 700);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x / 3) % 256, (y / 2) % 256, ((x + y) / 5) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    LocalServer server;
    server.answer("200 OK", {"Content-Type: image/png"}, bytes);
    BenchMap::writeServers(QStringLiteral("Lokal\t") + server.url(QStringLiteral("/wms?"))
                           + QStringLiteral("\tFlur\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    Module1::setIsZr(true);
    auto w = BenchWindows::openWindow<frmFndStelleZr>(db);
    w->PicShow->resize(size);
    w->PictureSrc->resize(size);
    w->OptAuswertung[1]->setChecked(true);
    for (auto _ : state)
        w->loadFromWMS(0, 0, false, true, 1);
    if (w->PictureSrc->picture().size() != size || w->lastRequestUrl.isEmpty())
        state.SkipWithError("no background was loaded");
    Module1::setIsZr(false);
}

void ZrRequestText(benchmark::State &state, const BenchDb *)
{
    FndStZrMap m;
    m.mapKind = QStringLiteral("Stadt");
    m.view.pixelSize = 0.25;
    m.view.setOrigin(3500123.125, 5700456.375);
    MapLayerEntry layer = MapLayerFile::defaultEntry();
    layer.URL = QStringLiteral("http://127.0.0.1:8080/wms?");
    layer.Layer = QStringLiteral("Flurkarte,Gebaeude");
    layer.EPSG = QStringLiteral("25832");
    QString url;
    for (auto _ : state) {
        m.requestText(layer, QSize(1000, 700), QSize(1000, 700), &url);
        benchmark::DoNotOptimize(url);
    }
    if (!url.contains(QStringLiteral("&WIDTH=1000&HEIGHT=700&")))
        state.SkipWithError("no request text");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ZrFullRedraw", ZrFullRedraw, db);
    BenchDatabases::addRow(kind, "ZrRequestText", ZrRequestText, db);
    BenchDatabases::addRow(kind, "FullRedraw", FullRedraw, db);
    BenchDatabases::addRow(kind, "PanRedraw", PanRedraw, db);
    BenchDatabases::addRow(kind, "ZoomRedraw", ZoomRedraw, db);
    BenchDatabases::addRow(kind, "StalledGetMap", StalledGetMap, db);
}

void fill(Connection &) {}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"FullRedraw", 0.080},
                                {"PanRedraw", 0.030},
                                {"ZoomRedraw", 0.030},
                                {"StalledGetMap", 0.400},
                                {"ZrFullRedraw", 0.150},
                                {"ZrRequestText", 0.000010}});
    return BenchWindows::runOnBoth("bench_map_view", argc, argv, fill, QStringLiteral("tbAusgrab"),
                                   registerRows);
}
