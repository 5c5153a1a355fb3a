// Speed of the own JPEG encoder: sampling and saving one picture.
//
//   bench_jpeg [--benchmark_filter=...]
//
// Photo4000x3000: SampleHDC and SaveFile of a 12-megapixel photograph-like
//   picture (gradient, lines, grain) at the default settings.
// Thumbnail200x150: the same for the ware-type window's thumbnail size.
// Noise4000x3000Q100: pure noise at quality 100, the largest file (figure only).

#include "BenchDatabases.h"
#include "pictures/cJpeg.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QImage benchPhotograph(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(30, 80, 140));
    g.setColorAt(1, QColor(220, 180, 90));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::darkRed, std::max(1, w / 600)));
    for (int i = 0; i < h; i += std::max(4, h / 25))
        p.drawLine(0, i, w, h - i);
    p.end();
    // a camera's grain
    QRandomGenerator rng(4);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = int(rng.bounded(9)) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
    return img;
}

QImage benchNoise(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(59);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<quint32 *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (rng.generate() & 0xFFFFFFu);
    }
    return img;
}

// One encoder per run, as the ware-type window makes one per thumbnail.
void encode(benchmark::State &state, const QImage *picture, int quality)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.jpg"));
    qint64 size = 0;
    for (auto _ : state) {
        cJpeg jpeg;
        jpeg.setQuality(quality);
        if (jpeg.SampleHDC(*picture, picture->width(), picture->height(), 0, 0) != 0 ||
            jpeg.SaveFile(file) != 0) {
            state.SkipWithError("the picture was not written");
            break;
        }
        state.PauseTiming();
        size = QFile(file).size();
        QFile::remove(file);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(size);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabases::setTargets(
        {{"Photo4000x3000", 1.2, false}, {"Thumbnail200x150", 0.005, false}});
    return BenchDatabases::runGuarded("bench_jpeg", argc, argv, [] {
        static const QImage photo = benchPhotograph(4000, 3000);
        static const QImage thumb = benchPhotograph(200, 150);
        static const QImage noise = benchNoise(4000, 3000);
        const struct
        {
            const char *name;
            const QImage *picture;
            int quality;
        } rows[] = {{"Photo4000x3000", &photo, 75},
                    {"Thumbnail200x150", &thumb, 75},
                    {"Noise4000x3000Q100", &noise, 100}};
        for (const auto &r : rows)
            benchmark::RegisterBenchmark(r.name, encode, r.picture, r.quality)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    });
}
