// Speed of the burial sheet with large pictures:
//
//   bench_burial [--benchmark_filter=...]
//
// <Kind>/ShowAndZoomPicturePair: the sheet comes to the front for a burial
//   whose skeleton picture and teeth chart are 4000 x 3000 PNGs in the
//   source archive: the row is read, both pictures are loaded and painted
//   fitted, then one "Zoom In" is painted (target < 300 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/ZoomPictureView.h"
#include "excavation/frmBestattung.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kFeature = 4711;
constexpr qint32 kBurial = 17;
const QSize kPicture(4000, 3000);

QMainWindow *g_main = nullptr;
QMdiSubWindow *g_feature = nullptr;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Gräberfeld')"));
    c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (?, '12', 40)"),
              {kFeature});
    c.execute(QStringLiteral("INSERT INTO tbBestattungen (BestattungID, BfnID, SchaedelFT, "
                             "KHoeheVon, KHoeheBis, AlterInMonatenVon, AlterInMonatenBis) VALUES "
                             "(?, ?, 'vollständig', '160', '170', 18, 30)"),
              {kBurial, kFeature});
    tx.commit();
}

// A drawing-like picture: a shaded ground with figures on it.
void writePicture(const QString &path, const QColor &figure)
{
    QImage image(kPicture, QImage::Format_RGB32);
    QPainter p(&image);
    QRadialGradient ground(QPointF(2000, 1500), 2500);
    ground.setColorAt(0, QColor(245, 240, 225));
    ground.setColorAt(1, QColor(190, 180, 160));
    p.fillRect(image.rect(), ground);
    p.setPen(QPen(Qt::black, 6));
    p.setBrush(figure);
    for (int i = 0; i < 32; ++i)
        p.drawEllipse(QPoint(250 + (i % 8) * 480, 400 + (i / 8) * 700), 180, 260);
    p.end();
    image.save(path, "PNG");
}

void ShowAndZoomPicturePair(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto *area = g_main->findChild<QMdiArea *>();
    for (auto _ : state) {
        state.PauseTiming();
        area->setActiveSubWindow(g_feature);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        frmBestattung::ShowBestattung(kFeature, 40);
        QMdiSubWindow *sub = area->activeSubWindow();
        auto *sheet = sub ? qobject_cast<frmBestattung *>(sub->widget()) : nullptr;
        if (!sheet || !sheet->LEADTool1[0]->hasPicture() || !sheet->LEADTool1[1]->hasPicture()) {
            state.SkipWithError("the sheet does not show both pictures");
            break;
        }
        sheet->repaint();
        sheet->btnZoom[0]->click();
        sheet->repaint();
        benchmark::DoNotOptimize(sheet->LEADTool1[0]->zoomFactor());
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ShowAndZoomPicturePair", ShowAndZoomPicturePair, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    const QString archive = dir.filePath(QStringLiteral("archiv/"));
    QDir().mkpath(archive);
    Module1::quellenarchivPath = archive;
    writePicture(archive + QStringLiteral("17_S.png"), QColor(250, 250, 250));
    writePicture(archive + QStringLiteral("17_G.png"), QColor(255, 0, 0));

    // The main window with the feature window the sheet is opened from.
    QMainWindow main;
    main.resize(1280, 900);
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    g_main = &main;
    Module1::setMainWindow(&main);
    main.show();
    g_feature = area->addSubWindow(new QWidget);
    g_feature->show();

    BenchDatabases::setTargets({{"ShowAndZoomPicturePair", 0.300}});
    const int rc = BenchDatabases::runOnBoth("bench_burial", dir.path(), argc, argv, fill,
                                             QStringLiteral("tbBestattungen"), registerRows);
    Module1::setMainWindow(nullptr);
    return rc;
}
