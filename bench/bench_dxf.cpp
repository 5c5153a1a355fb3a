// Speed of the DXF writer, no database:
//
//   bench_dxf [--benchmark_filter=...]
//
// Polylines10k: 10,000 closed polylines of 10 vertices with a text each
//   (about 2 million lines) written and closed (target <= 1 s); the counter
//   PeakGrowthMB is the growth of the process's peak memory over the run
//   (target <= 20 MB: the lines stream to the temporary file).
// CadOpenSelectTexts100k: the DXF backend opening a drawing of 100,000
//   entities (50,000 texts and 50,000 polylines, about 20 MB) and filling a
//   selection set of all texts (target < 2 s); the counter FileMB is the
//   drawing's size.
// DxfSave50Renames: the DXF backend saving a drawing of about 20 MB
//   (100,000 entities on 60 layers) after 50 of its layers were renamed
//   (target < 2 s); the counter FileMB is the drawing's size.
// FindDrawings2000: the DWG batch's drawing list over a folder tree of 2,000
//   files in 200 folders, half of them drawings (target < 200 ms).

#include "BenchFixture.h"
#include "cad/DxfCad.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "geodata/ClsDxf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Feature i's closed outline of the given vertices (back to the first one
// when repeatFirst) and its label.
void writeLabelledOutline(ClsDxf &dxf, int i, int vertices, bool repeatFirst)
{
    const double x0 = 3500000.0 + i, y0 = 5600000.0 + i * 0.5;
    for (int v = 0; v < vertices; ++v)
        dxf.XPointAdd(DxfFixed::fromDouble(x0 + v * 0.1234),
                      DxfFixed::fromDouble(y0 + (v % 3) * 0.25), DxfFixed::fromDouble(101.05));
    if (repeatFirst)
        dxf.XPointAdd(DxfFixed::fromDouble(x0), DxfFixed::fromDouble(y0),
                      DxfFixed::fromDouble(101.05));
    dxf.XPline(1);
    dxf.TextHeight = DxfFixed::fromDouble(0.1);
    dxf.XText(QStringLiteral("Befund ") + QString::number(i), DxfFixed::fromDouble(x0),
              DxfFixed::fromDouble(y0), DxfFixed());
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
            writeLabelledOutline(dxf, i, 9, true);
        }
        dxf.setXOpen(false);
    }
    state.counters[QStringLiteral("PeakGrowthMB").toStdString()] = peakMB() - before;
}
BENCHMARK(Polylines10k)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

// A drawing of 100,000 entities (about 20 MB; a hundredth under the
// smallest setting): labelled triangles on the given number of layers.
// Returns the number of outlines.
int writeLargeDrawing(const QString &path, int layers)
{
    const int outlines = BenchFixture::size(50000, 500);
    ClsDxf dxf;
    dxf.DXFFilename = path;
    dxf.setXOpen(true);
    for (int i = 0; i < outlines; ++i) {
        dxf.Layer = QStringLiteral("Befund_") + QString::number(i % layers);
        writeLabelledOutline(dxf, i, 3, false);
    }
    dxf.setXOpen(false);
    return outlines;
}

void CadOpenSelectTexts100k(benchmark::State &state)
{
    QTemporaryDir dir;
    mHelper::setDataFolder(dir.path());
    const QString drawing = dir.path() + QStringLiteral("/gross.dxf");
    const int outlines = writeLargeDrawing(drawing, 40);
    qint64 texts = 0;
    for (auto _ : state) {
        auto cad = std::make_shared<DxfCad>(QStringLiteral("AutoCAD.Application"));
        CadDocumentPtr doc = cad->DocumentsOpen(drawing);
        CadSelectionSetPtr set = doc->SelectionSetsAdd(QStringLiteral("Text"));
        set->Select(5, QVariant(), QVariant(), {0}, {QStringLiteral("TEXT")});
        texts = set->Count();
    }
    if (texts != outlines)
        state.SkipWithError("the selection set does not hold every text");
    state.counters["FileMB"] = double(QFileInfo(drawing).size()) / (1024.0 * 1024.0);
}
BENCHMARK(CadOpenSelectTexts100k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchFixture::iterations(3));

void DxfSave50Renames(benchmark::State &state)
{
    QTemporaryDir dir;
    mHelper::setDataFolder(dir.path());
    const QString drawing = dir.path() + QStringLiteral("/gross.dxf");
    writeLargeDrawing(drawing, 60);
    const QByteArray original = [&drawing] {
        QFile f(drawing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    qint64 written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile f(drawing);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(original);
        f.close();
        auto cad = std::make_shared<DxfCad>(QStringLiteral("AutoCAD.Application"));
        CadDocumentPtr doc = cad->DocumentsOpen(drawing);
        for (int i = 0; i < 50; ++i)
            if (CadLayerPtr layer = doc->layersItem(QStringLiteral("Befund_%1").arg(i)))
                layer->setName(QStringLiteral("S1_F1_%1").arg(i, 4, 10, QLatin1Char('0')));
        state.ResumeTiming();
        doc->Save();
        written = QFileInfo(drawing).size();
    }
    if (written <= original.size() / 2)
        state.SkipWithError("the drawing was not written whole");
    state.counters["FileMB"] = double(original.size()) / (1024.0 * 1024.0);
}
BENCHMARK(DxfSave50Renames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchFixture::iterations(3));

void FindDrawings2000(benchmark::State &state)
{
    QTemporaryDir dir;
    const int folders = BenchFixture::size(200, 4);
    for (int f = 0; f < folders; ++f) {
        // Ten folders at the top, the others one level further down.
        const QString folder = dir.path() + QStringLiteral("/t%1").arg(f % 10) +
                               (f < 10 ? QString() : QStringLiteral("/u%1").arg(f));
        QDir().mkpath(folder);
        for (int i = 0; i < 10; ++i) {
            QFile file(folder + QStringLiteral("/plan%1.%2").arg(i).arg(i % 2 ? "DWG" : "txt"));
            if (file.open(QIODevice::WriteOnly))
                file.write("0\n");
        }
    }
    qint32 found = 0;
    for (auto _ : state) {
        QStringList list;
        found = mHelper::findFilesRecursive(dir.path() + QLatin1Char('/'), list,
                                            QStringLiteral("dwg"), false);
    }
    if (found != folders * 5)
        state.SkipWithError("the list does not hold every drawing");
}
BENCHMARK(FindDrawings2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchFixture::iterations(20));

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
