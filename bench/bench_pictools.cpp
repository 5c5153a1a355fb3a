// Speed of the picture toolkit's layers, legend and metadata read.
//
//   bench_pictools [--benchmark_filter=...]
//
// Polygons10000: 10,000 filled polygons drawn into the back buffer of a
//   1920 x 1080 map view and laid over it at half opacity (target 150 ms).
// RedrawBackBuffer: the kept layers laid over the view again, as the opacity
//   slider does (target 10 ms).
// Legend1000Tags: the SVG legend of 1,000 tag groups, on both database kinds
//   (target 100 ms).
// ReadXMP: the XMP tags of one picture through exiftool, whose start
//   dominates (target 1 s; skipped without the tool).

#include "BenchDatabases.h"
#include "BenchPictures.h"
#include "BenchWindows.h"

#include "core_ui/clsBackBuffer.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_legend.h"
#include "pictures/modEXIFTool.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"

#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

QString g_dir;
constexpr int kTags = 1000;

// 10,000 small polygons of five vertices spread over a full-HD view.
clsShapes &polygons()
{
    static clsShapes shapes;
    if (shapes.Count() == 0) {
        for (int i = 0; i < 10000; ++i) {
            const int x = (i * 97) % 1880;
            const int y = (i * 61) % 1040;
            auto shape = std::make_shared<clsPolygon>();
            shape->Create(
                {{x, y}, {x + 30, y + 4}, {x + 38, y + 25}, {x + 12, y + 38}, {x, y + 20}}, i + 1,
                1, qint32((quint32(i) * 2654435u) & 0xFFFFFFu), 0, 0, 0, QString(), 4);
            shapes.Add(shape);
        }
    }
    return shapes;
}

QImage mapView()
{
    QImage view(1920, 1080, QImage::Format_RGB32);
    view.fill(qRgb(250, 250, 245));
    return view;
}

void Polygons10000(benchmark::State &state, const BenchDb *)
{
    clsShapes &shapes = polygons();
    QImage view = mapView();
    mHelpPic::BackBufferSlot slot;
    for (auto _ : state)
        mHelpPic::drawShapesOnce(shapes, &view, 1920, 1080, 128, slot);
}

void RedrawBackBuffer(benchmark::State &state, const BenchDb *)
{
    QImage view = mapView();
    mHelpPic::BackBufferSlot slot;
    mHelpPic::drawShapesOnce(polygons(), &view, 1920, 1080, 128, slot);
    for (auto _ : state)
        mHelpPic::redrawBackBuffer(&view, 128, slot);
}

void Legend1000Tags(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QStringList names;
    for (int i = 1; i <= kTags; ++i)
        names << QStringLiteral("Tag%1").arg(i);
    const QString list = names.join(QLatin1Char(','));
    for (auto _ : state) {
        const QString legend = mHelpPic::createTagLegendSVG(list);
        if (legend.count(QStringLiteral("</rect>")) != 2 * kTags)
            state.SkipWithError("the legend lacks rows");
    }
}

void ReadXMP(benchmark::State &state, const BenchDb *)
{
    const QString file = BenchPictures::exifToolPicture(state, g_dir);
    if (file.isEmpty())
        return;
    modEXIFTool::writeXMP({{QStringLiteral("MWG:City"), QStringLiteral("Köln")},
                           {QStringLiteral("MWG:Creator"), QStringLiteral("Grabungsfirma")}},
                          file);
    for (auto _ : state) {
        modEXIFTool::readXMP(file);
        if (!modEXIFTool::xmpValid())
            state.SkipWithError("no tags were read");
    }
}

void fill(Connection &conn)
{
    conn.executeRaw(
        QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) ") +
        BenchDatabases::numbers(kTags) +
        QStringLiteral("SELECT i, 'Tag' || i, i * 1000, i * 77 FROM n"));
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Legend1000Tags", Legend1000Tags, db);
    if (kind != QLatin1String("SQLite"))
        return;
    // Drawing and the outside tool do not depend on the database.
    BenchDatabases::addRow(kind, "Polygons10000", Polygons10000, db);
    BenchDatabases::addRow(kind, "RedrawBackBuffer", RedrawBackBuffer, db);
    BenchDatabases::addRow(kind, "ReadXMP", ReadXMP, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Polygons10000", 0.150},
                                {"RedrawBackBuffer", 0.010},
                                {"Legend1000Tags", 0.100},
                                {"ReadXMP", 1.0}});
    return BenchWindows::runOnBoth("bench_pictools", argc, argv, fill,
                                   QStringLiteral("tbShapeTags"), registerRows,
                                   [] { g_dir = BenchWindows::folder(); });
}
