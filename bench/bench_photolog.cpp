// Speed of the photo log on a large excavation:
//
//   bench_photolog [--benchmark_filter=...]
//
// 5,000 photo-log entries and 2,000 photo sources; entry 1 is linked to a
// source whose file is missing, entry 2 to a 24-megapixel JPEG.
// <Kind>/OpenWindow: the window made, loaded, its first entry shown with the
//   go-to and photo lists filled (target < 1.5 s).
// <Kind>/GoToKeystroke: one typed character completed in the go-to list of
//   5,000 names (target < 30 ms).
// <Kind>/ShowLinkedPicture: going to the entry whose picture is the
//   24-megapixel JPEG, the picture loaded and shown (target < 1.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/
// _PORT/_DB/_USER name a server (a schema of its own, dropped at the end).
#include "BenchDatabases.h"
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ImageView.h"
#include "excavation/frmFotoBuch.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int kEntries = BenchFixture::size(5000, 100);
const int kPhotos = BenchFixture::size(2000, 40);

// The folder of the large picture, "…/" (set before the databases are
// filled).
QString &pictureFolder()
{
    static QString folder;
    return folder;
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, "
                                "QuellenKatID, AsgNr, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kPhotos) +
                 QStringLiteral("SELECT i, 'IMG_' || i, '', '/nirgends/', i || '.jpg', 349, 1, "
                                "i, ' ', 0 FROM n"));
    c.executeRaw(QStringLiteral("UPDATE tbQuelle SET Pfad = '%1', Name = 'gross.jpg' WHERE "
                                "QuelleID = 2")
                     .arg(pictureFolder()));
    c.executeRaw(QStringLiteral("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchAsg, "
                                "FotobuchBeschreibung, FotobuchQuellID, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kEntries) +
                 QStringLiteral("SELECT i, 'F-' || i, 1, 'Blick nach Norden', "
                                "CASE WHEN i <= 2 THEN i ELSE 0 END, i, ' ', 0 FROM n"));
    tx.commit();
}

std::unique_ptr<frmFotoBuch> open(const BenchDb *db)
{
    BenchDatabases::use(*db);
    auto w = std::make_unique<frmFotoBuch>();
    w->resize(1280, 800);
    w->load();
    w->showRecord();
    return w;
}

void OpenWindow(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        std::unique_ptr<frmFotoBuch> w = open(db);
        const auto *links = w->findChild<QComboBox *>(QStringLiteral("CBPicLink"));
        if (w->ID_Rs.recordCount() != kEntries || w->CBFtBGeheZu->count() != kEntries || !links ||
            links->count() != kPhotos || w->txtName->text() != QLatin1String("F-1"))
            state.SkipWithError("the window does not show the excavation's photo log");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void GoToKeystroke(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<frmFotoBuch> w = open(db);
    QComboBox *combo = w->CBFtBGeheZu;
    const QString name = QStringLiteral("F-%1").arg(BenchFixture::size(499, 99));
    const QString typed = name.chopped(1);
    for (auto _ : state) {
        state.PauseTiming();
        // An entry's name but its last digit typed: "F-49" of "F-499".
        combo->setEditText(typed);
        combo->lineEdit()->setCursorPosition(typed.size());
        state.ResumeTiming();
        AutoCompleteComboBoxModule::autoCompleteKeyPress(combo, '9', false);
        if (combo->currentText() != name)
            state.SkipWithError("the keystroke did not complete the name");
    }
}

void ShowLinkedPicture(benchmark::State &state, const BenchDb *db)
{
    std::unique_ptr<frmFotoBuch> w = open(db);
    for (auto _ : state) {
        state.PauseTiming();
        w->geheZu(1);
        state.ResumeTiming();
        w->geheZu(2);
        if (w->leadCtl1->pictureSize() != QSize(6000, 4000))
            state.SkipWithError("the linked picture is not shown");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenWindow", OpenWindow, db);
    BenchDatabases::addRow(kind, "GoToKeystroke", GoToKeystroke, db);
    BenchDatabases::addRow(kind, "ShowLinkedPicture", ShowLinkedPicture, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"OpenWindow", 1.5}, {"GoToKeystroke", 0.030}, {"ShowLinkedPicture", 1.5}});
    return BenchWindows::runOnBoth(
        "bench_photolog", argc, argv, fill, QStringLiteral("tbFotobuch, tbQuelle"), registerRows,
        [] {
            BenchWindows::signIn(1);
            // A camera's 24-megapixel photograph.
            QImage big(6000, 4000, QImage::Format_RGB32);
            for (int y = 0; y < big.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(big.scanLine(y));
                for (int x = 0; x < big.width(); ++x)
                    line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
            }
            pictureFolder() = BenchWindows::folder() + QLatin1Char('/');
            if (!big.save(pictureFolder() + QStringLiteral("gross.jpg"), "JPG", 90)) {
                std::fprintf(stderr, "bench_photolog: the photograph could not be written\n");
                std::exit(1);
            }
        });
}
