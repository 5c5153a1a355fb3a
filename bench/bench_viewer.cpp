// Speed of the picture viewer, on the file database and (when the
// environment names a test server) PostgreSQL:
//
//   bench_viewer [--benchmark_filter=...]
//
// <Kind>/OpenList10000: the viewer opened on one of 10,000 picture sources of
//   an excavation (the list read, the source found, a small picture shown;
//   target <= 300 ms).
// <Kind>/Browse24MP: one step forward or back between two 24-megapixel JPEGs
//   (target <= 1.5 s).
// SQLite/OpenFit50MP: a 50-megapixel JPEG chosen in the open dialog, shown
//   fitted (target <= 2.5 s).
// SQLite/Replay20: the replay of 20 brightness, contrast and rotation steps on
//   a 24-megapixel picture just painted again from its file (target <= 3 s).

#include "BenchPictures.h"
#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_quellname.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "core_ui/ScriptedDialogService.h"
#include "pictures/frmBild.h"
#include "pictures/mHelpPic_load.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kSources = BenchFixture::size(10000, 200);
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    // Sources 1 and 2 are the two large pictures, 3 the small one; the rest
    // are listed only.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Laufwerk, Pfad, "
                                "Name, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kSources) +
                 QStringLiteral("SELECT i, 'Foto ' || i, %1, '', '%2/', CASE WHEN i = 1 THEN "
                                "'gross1.jpg' WHEN i = 2 THEN 'gross2.jpg' WHEN i = 3 THEN "
                                "'klein.jpg' ELSE 'f' || i || '.jpg' END, i, 'FOTO', 0 FROM n")
                     .arg(kAsg)
                     .arg(BenchPictures::folder()));
    tx.commit();
}

std::unique_ptr<frmBild> openOn(qint32 id, const char *file)
{
    Navigation::setAktAsgID(kAsg);
    Navigation::setAktQuelleID(id);
    Navigation::setShowFileName(BenchPictures::path(file));
    auto w = std::make_unique<frmBild>();
    w->resize(1280, 900);
    w->Form_Load();
    return w;
}

void OpenList10000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        auto w = openOn(kSources / 2, "klein.jpg");
        benchmark::DoNotOptimize(w->rsBilder.recordCount());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void Browse24MP(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto w = openOn(1, "gross1.jpg");
    bool forward = true;
    for (auto _ : state) {
        (forward ? w->btnVor : w->btnZurueck)->click();
        forward = !forward;
    }
    state.counters["width"] = w->lead1Tool->pictureWidth();
}

void OpenFit50MP(benchmark::State &state, const BenchDb *)
{
    frmBild w;
    w.resize(1280, 900);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript(
            {QStringLiteral("file: ") + BenchPictures::path("riesig.jpg")});
        w.btnOpen_Click();
        benchmark::DoNotOptimize(w.lead1Tool->pictureWidth());
        state.PauseTiming();
        w.currentFile.clear(); // no reset of the last picture before the next dialog
        state.ResumeTiming();
    }
    state.counters["fit"] = w.lead1Tool->isFit() ? 1 : 0;
}

void Replay20(benchmark::State &state, const BenchDb *)
{
    frmBild w;
    w.resize(1280, 900);
    BenchWindows::dialogs().addScript(
        {QStringLiteral("file: ") + BenchPictures::path("gross1.jpg")});
    w.btnOpen_Click();
    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 4)
            w.Rotate(i % 2 ? 9000 : -9000, false, false);
        else if (i % 2)
            w.brightness(20, false, false);
        else
            w.contrast(-20, false, false);
    }
    for (auto _ : state) {
        state.PauseTiming();
        mHelpPic::loadPicWithFreeImage(w.currentFile, w.lead1Tool);
        state.ResumeTiming();
        w.replayHistory();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenList10000", OpenList10000, db);
    BenchDatabases::addRow(kind, "Browse24MP", Browse24MP, db);
    if (db->kind == 0) {
        BenchDatabases::addRow(kind, "OpenFit50MP", OpenFit50MP, db);
        BenchDatabases::addRow(kind, "Replay20", Replay20, db);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir pictures;
    BenchPictures::folder() = pictures.path();
    mHelper::setModOracle(false);
    Navigation::setAktUserID(1);
    Navigation::setAskQuellPathFix(false);
    BenchDatabases::setTargets({{"OpenList10000", 0.300, false},
                                {"Browse24MP", 1.5, false},
                                {"OpenFit50MP", 2.5, false},
                                {"Replay20", 3.0, false}});
    return BenchWindows::runOnBoth(
        "bench_viewer", argc, argv, fill, QStringLiteral("tbQuelle"), registerRows, [] {
            BenchPictures::write(BenchPictures::path("gross1.jpg"), 6000, 4000);
            BenchPictures::write(BenchPictures::path("gross2.jpg"), 6000, 4000);
            BenchPictures::write(BenchPictures::path("riesig.jpg"), 8660, 5774);
            BenchPictures::write(BenchPictures::path("klein.jpg"), 64, 48);
        });
}
