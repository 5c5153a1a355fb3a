// Speed of the source file locator and of the source window's preview:
//
//   bench_sources [--benchmark_filter=...]
//
// <Kind>/Locate10000Existing: 10,000 locator calls for sources whose files
//   are at their stored places (target at most 2 s).
// <Kind>/Locate10000Missing: 10,000 locator calls for sources whose files are
//   nowhere, without the repair question (every candidate tested; target at
//   most 4 s).
// <Kind>/Preview50MP: the source window's preview of a 50-megapixel JPEG
//   (target at most 2.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_quellname.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "pictures/FreeImageAdapter.h"
#include "sources/frmQuelle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

const int kSources = BenchFixture::size(10000, 200);
// Ids 1..10000 have their files; 10001..20000 have none.
const int kMissingBase = kSources;

QString filesFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/quellen/");
}

QString bigJpeg()
{
    return mHelper::dataFolder() + QStringLiteral("/gross.jpg");
}

void fillSources(Connection &c)
{
    Transaction tx(c);
    for (int i = 1; i <= 2 * kSources; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr) "
                                 "VALUES (?, '', ?, ?, 1)"),
                  {i, filesFolder(), QStringLiteral("foto%1.jpg").arg(i)});
    }
    tx.commit();
}

void prepareFiles()
{
    QDir().mkpath(filesFolder());
    QDir().mkpath(mHelper::dataFolder() + QStringLiteral("/archiv/"));
    for (int i = 1; i <= kSources; ++i) {
        QFile f(filesFolder() + QStringLiteral("foto%1.jpg").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write("bild");
    }
    // A picture with detail all over, so the decoder has real work to do.
    QImage image(8660, 5774, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7 + 1) & 0xFF, (y * 5 + x / 3) & 0xFF, (x ^ y) & 0xFF);
    }
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), bigJpeg());
}

void locate(benchmark::State &state, const BenchDb *db, int base, bool missing)
{
    BenchDatabases::use(*db);
    Module1::quellenarchivPath = mHelper::dataFolder() + QStringLiteral("/archiv/");
    Navigation::setAskQuellPathFix(false);
    for (auto _ : state) {
        int marked = 0;
        for (int i = 1; i <= kSources; ++i)
            marked += Navigation::getQuellFullName(base + i, false, false)
                              .endsWith(QLatin1String(" (n.v.)"))
                          ? 1
                          : 0;
        if (marked != (missing ? kSources : 0))
            state.SkipWithError("the locator did not answer as expected");
    }
}

void locateExisting(benchmark::State &state, const BenchDb *db)
{
    locate(state, db, 0, false);
}

void locateMissing(benchmark::State &state, const BenchDb *db)
{
    locate(state, db, kMissingBase, true);
}

void preview50MP(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmQuelle window;
    window.LEAD1->resize(561, 376);
    for (auto _ : state) {
        window.showPreview(bigJpeg());
        if (window.LEAD1->pictureWidth() != 8660)
            state.SkipWithError("the picture was not loaded");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Locate10000Existing", locateExisting, db);
    BenchDatabases::addRow(kind, "Locate10000Missing", locateMissing, db);
    BenchDatabases::addRow(kind, "Preview50MP", preview50MP, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Locate10000Existing", 2.0, false},
                                {"Locate10000Missing", 4.0, false},
                                {"Preview50MP", 2.5, false}});
    return BenchWindows::runOnBoth("bench_sources", argc, argv, fillSources,
                                   QStringLiteral("tbQuelle"), registerRows, prepareFiles);
}
