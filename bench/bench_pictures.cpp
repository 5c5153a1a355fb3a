// Speed of the picture toolkit on large pictures.
//
//   bench_pictures [--benchmark_filter=...]
//
// LoadAndFit50MP: a 50-megapixel JPEG loaded through the image library into
//   a picture view that fits it into 1024 x 768 pixels and paints it.
// Thumbnails1000: the thumbnails of 1,000 JPEG pictures of 4 megapixels
//   written into the source archive (one run).
// Pyramid6000x4000: the three reduced copies of a registered 6000 x 4000
//   TIFF (read from tbGeoPic of a file database).
// RefuseOversizedPictures: three pictures whose headers claim more pixels
//   than a picture may have (a row past 20000 x 12500 as GIF and PNG, a GIF
//   of 60000 x 60000) refused before anything is decoded (target 0.5 s for
//   the three).
// ExifToolThatCannotStart: a read of a picture's metadata through a tool
//   whose interpreter does not exist gives up at once (target 5 s).

#include "BenchDatabases.h"

#include "core/DialogService.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/ScriptedDialogService.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/modEXIFTool.h"
#include "pictures/tests/TestPictures.h"
#include "core/SedimoError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The thumbnail row's pictures: ten different ones, each copied this many times.
const int kCopiesEach = BenchFixture::size(100, 1);

QString gPicDir;

// A picture with detail all over, so the JPEG codec has real work to do.
void writeBenchPicture(const QString &path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + seed) & 0xFF, (y * 5 + x / 3) & 0xFF, (x ^ y) & 0xFF);
    }
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), path);
}

QString bigJpeg()
{
    return gPicDir + QStringLiteral("/gross.jpg");
}

void LoadAndFit50MP(benchmark::State &state)
{
    ImageView view;
    view.resize(1024, 768);
    view.setFit(true);
    for (auto _ : state) {
        mHelpPic::loadPicWithFreeImage(bigJpeg(), &view);
        view.repaintNow();
        if (view.pictureWidth() != 8660)
            state.SkipWithError("the picture was not loaded");
    }
}

void Thumbnails1000(benchmark::State &state)
{
    const QString archive = gPicDir + QStringLiteral("/archiv/");
    Module1::quellenarchivPath = archive;
    for (auto _ : state) {
        int written = 0;
        for (int i = 0; i < 10 * kCopiesEach; ++i) {
            const QString name = QStringLiteral("foto%1.jpg").arg(i);
            written +=
                mHelpPic::CreateThumbFromFile(gPicDir + QStringLiteral("/fotos/") + name, name, i)
                    ? 1
                    : 0;
        }
        if (written != 10 * kCopiesEach)
            state.SkipWithError("not every thumbnail was written");
    }
}

void Pyramid6000x4000(benchmark::State &state)
{
    const QString plan = gPicDir + QStringLiteral("/plan.tif");
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *suffix : {"_5", "_10", "_100"})
            QFile::remove(mHelpPic::pyramidName(plan, QString::fromLatin1(suffix)));
        state.ResumeTiming();
        mHelpPic::GenGeoPicPyramid(1);
        if (!QFile::exists(mHelpPic::pyramidName(plan, QStringLiteral("_100"))))
            state.SkipWithError("the copies were not written");
    }
}

QStringList oversizedPictures()
{
    return {gPicDir + QStringLiteral("/zeile_mehr.gif"), gPicDir + QStringLiteral("/zeile_mehr.png"),
            gPicDir + QStringLiteral("/riesig.gif")};
}

void RefuseOversizedPictures(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &file : oversizedPictures()) {
            try {
                FreeImageAdapter::load(file);
                state.SkipWithError("an oversized picture was loaded");
            } catch (const SedimoError &e) {
                if (e.number() != 7)
                    state.SkipWithError("an oversized picture failed otherwise");
            }
        }
    }
}

void ExifToolThatCannotStart(benchmark::State &state)
{
    const QString tool = gPicDir + QStringLiteral("/kaputt");
    {
        QFile f(tool);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/nicht/vorhanden/sh\n");
    }
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    modEXIFTool::setToolPath(tool);
    const QString picture = gPicDir + QStringLiteral("/exif.jpg");
    writeBenchPicture(picture, 20, 10, 5);
    for (auto _ : state) {
        modEXIFTool::readXMP(picture);
        if (modEXIFTool::xmpValid())
            state.SkipWithError("the tool that cannot start gave metadata");
    }
    modEXIFTool::setToolPath(QString());
}

void registerRow(const char *name, void (*f)(benchmark::State &), int iterations = 0)
{
    auto *b = benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond)->UseRealTime();
    if (iterations > 0)
        b->Iterations(BenchFixture::iterations(iterations));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    gPicDir = dir.path();
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    BenchDatabases::setTargets({{"LoadAndFit50MP", 2.5, false},
                                {"Thumbnails1000", 240, false},
                                {"Pyramid6000x4000", 5.0, false},
                                {"RefuseOversizedPictures", 0.5},
                                {"ExifToolThatCannotStart", 5.0}});
    BenchDb db;
    return BenchDatabases::runGuarded("bench_pictures", argc, argv, [&] {
        QDir(gPicDir).mkpath(QStringLiteral("fotos"));
        QDir(gPicDir).mkpath(QStringLiteral("archiv"));
        writeBenchPicture(bigJpeg(), 8660, 5774, 1);
        // 1,000 pictures of 4 megapixels: ten different ones, each copied.
        for (int k = 0; k < 10; ++k) {
            const QString first =
                gPicDir + QStringLiteral("/fotos/foto%1.jpg").arg(k * kCopiesEach);
            writeBenchPicture(first, 2310, 1732, k * 17);
            for (int i = 1; i < kCopiesEach; ++i)
                QFile::copy(first, gPicDir + QStringLiteral("/fotos/foto%1.jpg")
                                                 .arg(k * kCopiesEach + i));
        }
        const QString plan = gPicDir + QStringLiteral("/plan.tif");
        writeBenchPicture(plan, 6000, 4000, 3);
        db = BenchDatabases::fullSqlite(gPicDir);
        BenchDatabases::use(db);
        Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbGeoPic (fullname, minx, miny, maxx, maxy, width, "
                           "height, epsg, factor, lorder, quelleid) "
                           "VALUES (?, 0, 0, 6000, 4000, 6000, 4000, 25832, 1, 1, 1)"),
            QVariantList{plan});
        registerRow("LoadAndFit50MP", LoadAndFit50MP);
        registerRow("Thumbnails1000", Thumbnails1000, 1);
        registerRow("Pyramid6000x4000", Pyramid6000x4000);
        TestPictures::writeGifClaiming(gPicDir + QStringLiteral("/zeile_mehr.gif"), 20000, 12501);
        TestPictures::writePngClaiming(gPicDir + QStringLiteral("/zeile_mehr.png"), 20000, 12501);
        TestPictures::writeGifClaiming(gPicDir + QStringLiteral("/riesig.gif"), 60000, 60000);
        registerRow("RefuseOversizedPictures", RefuseOversizedPictures);
        registerRow("ExifToolThatCannotStart", ExifToolThatCannotStart);
    });
}
