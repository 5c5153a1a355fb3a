// Speed of measuring and georeferencing in the picture viewer, on the file
// database and (when the environment names a test server) PostgreSQL:
//
//   bench_measure [--benchmark_filter=...]
//
// SQLite/RubberBand2000: one rubber-band move over a 2,000-pixel line (save
//   and invert, repaint, restore; target <= 5 ms).
// SQLite/ClearMeasurement24MP: "Messung löschen" on a 24-megapixel picture
//   with a turn, a brightness and a contrast step to replay (target <= 3 s).
// <Kind>/GeoRegistration: the world file and the source and tbGeoPic rows of
//   a georeferenced picture (a small one, so the reduced copies cost next to
//   nothing; target <= 100 ms).

#include "BenchPictures.h"
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "core_ui/ScriptedDialogService.h"
#include "pictures/frmBild.h"
#include "sources/SourcesWindows.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kAsg = 901;

void fill(Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, EPSG) "
                             "VALUES (?, ?, 1, 31467)"),
              {kAsg, QStringLiteral("Planvermessung")});
}

std::unique_ptr<frmBild> openOn(const char *file)
{
    auto w = std::make_unique<frmBild>();
    w->resize(1280, 900);
    BenchWindows::dialogs().addScript({QStringLiteral("file: ") + BenchPictures::path(file)});
    w->btnOpen_Click();
    w->lead1Tool->setFit(false);
    w->lead1Tool->setZoom(100);
    w->lead1Tool->setScrollPosition(QPoint(0, 0));
    w->messen = true;
    return w;
}

void RubberBand2000(benchmark::State &state, const BenchDb *)
{
    auto w = openOn("plan2500.png");
    w->startX = 100;
    w->startY = 100;
    const QRectF d = w->lead1Tool->destinationRect();
    bool flat = true;
    for (auto _ : state) {
        // The end alternates between a flat and a slanted line of 2,000 pixels.
        w->followLine(qint32(d.left() + 2100), qint32(d.top() + (flat ? 100 : 600)));
        flat = !flat;
    }
}

void ClearMeasurement24MP(benchmark::State &state, const BenchDb *)
{
    auto w = openOn("gross.jpg");
    w->Rotate(9000, false, false);
    w->brightness(20, false, false);
    w->contrast(-20, false, false);
    for (auto _ : state)
        w->btnMessDel_Click();
    state.counters["width"] = w->lead1Tool->pictureWidth();
}

void GeoRegistration(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktAsgID(kAsg);
    auto w = openOn("klein.png");
    w->geoPoints[0] = {100, 900};
    w->geoPoints[1] = {1000, 2000};
    w->geoPoints[2] = {900, 100};
    w->geoPoints[3] = {1800, 2800};
    w->geoPoints[6] = {100, 900};
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        w->writeGeoRef(BenchPictures::path("klein.png"));
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (db->kind == 0) {
        BenchDatabases::addRow(kind, "RubberBand2000", RubberBand2000, db);
        BenchDatabases::addRow(kind, "ClearMeasurement24MP", ClearMeasurement24MP, db);
    }
    BenchDatabases::addRow(kind, "GeoRegistration", GeoRegistration, db);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir pictures;
    BenchPictures::folder() = pictures.path();
    mHelper::setModOracle(false);
    Navigation::setAktUserID(1);
    Navigation::setAskQuellPathFix(false);
    BenchDatabases::setTargets({{"RubberBand2000", 0.005, false},
                                {"ClearMeasurement24MP", 3.0, false},
                                {"GeoRegistration", 0.100, false}});
    return BenchWindows::runOnBoth(
        "bench_measure", argc, argv, fill, QStringLiteral("tbAusgrab"), registerRows, [] {
            // The georeferenced picture becomes a source, as in the program.
            Sources::registerWindows();
            BenchPictures::write(BenchPictures::path("plan2500.png"), 2500, 2500);
            BenchPictures::write(BenchPictures::path("gross.jpg"), 6000, 4000);
            BenchPictures::write(BenchPictures::path("klein.png"), 64, 64);
        });
}
