// Speed of the DXF writer, no database:
//
//   bench_dxf [--benchmark_filter=...]
//
// Polylines10k: 10,000 closed polylines of 10 vertices with a text each
//   (about 2 million lines) written and closed (target <= 1 s); the counter
//   PeakGrowthMB is the growth of the process's peak memory over the run
//   (target <= 20 MB: the lines stream to the temporary file).

#include "BenchFixture.h"
#include "core/mHelper.h"
#include "geodata/ClsDxf.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void Polylines10k(benchmark::State &state)
{
    QTemporaryDir dir;
    mHelper::setDataFolder(dir.path());
    const QString target = dir.path() + QStringLiteral("/plan.dxf");
    const double before = peakMB();
    for (auto _ : state) {
        ClsDxf dxf;
        dxf.DXFFilename = target;
        dxf.setXOpen(true);
        for (int i = 0; i < 10000; ++i) {
            dxf.Color = QVariant::fromValue<qint16>(qint16(i % 255));
            dxf.Layer = QStringLiteral("Befund_Fläche");
            const double x0 = 3500000.0 + i, y0 = 5600000.0 + i * 0.5;
            for (int v = 0; v < 9; ++v)
                dxf.XPointAdd(DxfFixed::fromDouble(x0 + v * 0.1234),
                              DxfFixed::fromDouble(y0 + (v % 3) * 0.25),
                              DxfFixed::fromDouble(101.05));
            dxf.XPointAdd(DxfFixed::fromDouble(x0), DxfFixed::fromDouble(y0),
                          DxfFixed::fromDouble(101.05));
            dxf.XPline(1);
            dxf.TextHeight = DxfFixed::fromDouble(0.1);
            dxf.XText(QStringLiteral("Befund ") + QString::number(i), DxfFixed::fromDouble(x0),
                      DxfFixed::fromDouble(y0), DxfFixed());
        }
        dxf.setXOpen(false);
    }
    state.counters[QStringLiteral("PeakGrowthMB").toStdString()] = peakMB() - before;
}
BENCHMARK(Polylines10k)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
