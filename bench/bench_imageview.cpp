// Speed of the picture widget's own image work on a 24-megapixel picture
// (6000 x 4000, a camera's photograph):
//
//   bench_imageview [--benchmark_filter=...]
//
// QuarterTurn: one turn by 90 degrees (the viewer's "90° rechts").
// BrightnessStep: one brightness step of +20 ("Heller").
// ContrastStep: one contrast step of +20 ("Kontrast + ").
// OddAngleTurn: one turn by 12.5 degrees, which grows the picture (figure only).
// FittedRepaint: the widget at 1000 x 700 paints the whole picture fitted,
//   after a change of it (figure only).

#include "BenchDatabases.h"
#include "core_ui/ImageView.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage photograph()
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 6000, 4000);
    g.setColorAt(0, QColor(30, 80, 140));
    g.setColorAt(1, QColor(220, 180, 90));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::darkRed, 9));
    for (int i = 0; i < 4000; i += 150)
        p.drawLine(0, i, 6000, 4000 - i);
    return img;
}

const QImage &picture()
{
    static const QImage img = photograph();
    return img;
}

// One step of the viewer's buttons, again and again on the same picture.
void stepOn(benchmark::State &state, void (*step)(ImageView &))
{
    ImageView view;
    view.setPicture(picture());
    for (auto _ : state)
        step(view);
}

void OddAngleTurn(benchmark::State &state)
{
    ImageView view;
    for (auto _ : state) {
        state.PauseTiming();
        view.setPicture(picture());
        state.ResumeTiming();
        view.rotate(1250);
    }
}

void FittedRepaint(benchmark::State &state)
{
    ImageView view;
    view.resize(1000, 700);
    view.setFit(true);
    view.setPicture(picture());
    for (auto _ : state) {
        view.setPixel(10, 10, 0x0000FF);
        benchmark::DoNotOptimize(view.grab());
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabases::setTargets({{"QuarterTurn", 0.5}, {"BrightnessStep", 0.3}});
    return BenchDatabases::runGuarded("bench_imageview", argc, argv, [] {
        const std::pair<const char *, void (*)(ImageView &)> steps[] = {
            {"QuarterTurn", [](ImageView &v) { v.rotate(9000); }},
            {"BrightnessStep", [](ImageView &v) { v.changeBrightness(20); }},
            {"ContrastStep", [](ImageView &v) { v.changeContrast(20); }},
        };
        for (const auto &[name, step] : steps)
            benchmark::RegisterBenchmark(name, stepOn, step)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        for (auto [name, f] : {std::pair{"OddAngleTurn", OddAngleTurn},
                               std::pair{"FittedRepaint", FittedRepaint}})
            benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond)->UseRealTime();
    });
}
