// Speed of the source imports and of remaking thumbnails, on the file
// database and (when the environment names a test server) PostgreSQL:
//
//   bench_source_imports [--benchmark_filter=...]
//
// <Kind>/FolderImport1000: a folder of 1,000 text files imported as copies
//   of a source with two links (target <= 15 s).
// <Kind>/Jpeg100x12MP: 100 JPEGs of 4000 x 3000 pixels chosen at once and
//   imported without template, each shown and given its thumbnail
//   (target <= 90 s).
// <Kind>/RecreateAll10000: remaking the missing thumbnails of 10,000
//   picture sources whose thumbnails all exist (target <= 5 s).
// The server is the one SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (a schema
// of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "pictures/FreeImageAdapter.h"
#include "reports/frmAusgabeStop.h"
#include "sources/frmQuelle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kThumbSources = BenchFixture::size(10000, 100);
const int kTextFiles = BenchFixture::size(1000, 20);
const int kJpegs = BenchFixture::size(100, 2);
constexpr qint32 kAsg = 900;
constexpr qint32 kTemplate = 1;
// The picture sources whose thumbnails exist have ids above this.
constexpr qint32 kFirstPicture = 100;

QString g_dir;

QString textFolder() { return g_dir + QStringLiteral("/texte/"); }
QString jpegFolder() { return g_dir + QStringLiteral("/fotos/"); }
QString archive() { return g_dir + QStringLiteral("/archiv/"); }

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {7});
    c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, "
                             "Name, Pfad, Laufwerk, Beschreibung, Sort1, Sort2, Sort3, mGUID) "
                             "VALUES (?, 'Vorlage', 601, ?, 'vorlage.txt', '/nirgends/', '', "
                             "'Nordprofil', 0, 'VORLAGE', 0, 'v1')"),
              {kTemplate, kAsg});
    c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                             "QuellenBezugKategorie) VALUES (?, 11, 391), (?, 12, 394)"),
              {kTemplate, kTemplate});
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, "
                                "Name, Pfad, Laufwerk, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kThumbSources) +
                 QStringLiteral("SELECT %1 + i, 'p' || i, 601, %2, 'p' || i || '.jpg', '%3', "
                                "'', i, 'P', 0, 'q' || i FROM n")
                     .arg(kFirstPicture)
                     .arg(kAsg)
                     .arg(archive()));
    // The rows above carry their own ids: the server's counter must start after them.
    c.syncSequence(QStringLiteral("tbQuelle"), QStringLiteral("QuelleID"));
    tx.commit();
}

ScriptedDialogService &dialogs()
{
    return static_cast<ScriptedDialogService &>(DialogService::instance());
}

// The source window on the template; the imports close it themselves.
QPointer<frmQuelle> openWindow(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAskQuellPathFix(false);
    auto *w = new frmQuelle();
    w->resize(1280, 900);
    w->load();
    w->gotoListRecord(FieldValue(kTemplate));
    return w;
}

void dropImported()
{
    Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenID > ?"),
                          QVariantList{kFirstPicture + kThumbSources});
    Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID > ?"),
                          QVariantList{kFirstPicture + kThumbSources});
}

void FolderImport1000(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<frmQuelle> w = openWindow(db);
        dialogs().addScript({QStringLiteral("msgbox: Ja"),
                             QStringLiteral("folder: ") + textFolder(),
                             QStringLiteral("msgbox: OK")});
        state.ResumeTiming();
        w->importSourceFolder();
        state.PauseTiming();
        delete w.data();
        dropImported();
        state.ResumeTiming();
    }
}

void Jpeg100x12MP(benchmark::State &state, const BenchDb *db)
{
    QStringList names{jpegFolder()};
    for (int i = 0; i < kJpegs; ++i)
        names << QStringLiteral("foto%1.jpg").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<frmQuelle> w = openWindow(db);
        dialogs().addScript({QStringLiteral("msgbox: Nein"), QStringLiteral("msgbox: OK")});
        state.ResumeTiming();
        w->AddMultipleToQuellen(jpegFolder(), names);
        state.PauseTiming();
        delete w.data();
        dropImported();
        state.ResumeTiming();
    }
}

void RecreateAll10000(benchmark::State &state, const BenchDb *db)
{
    QPointer<frmQuelle> w = openWindow(db);
    for (auto _ : state)
        w->recreateAllThumbs();
    delete w.data();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FolderImport1000", FolderImport1000, db);
    BenchDatabases::addRow(kind, "Jpeg100x12MP", Jpeg100x12MP, db);
    BenchDatabases::addRow(kind, "RecreateAll10000", RecreateAll10000, db);
}

void writeFiles()
{
    QDir().mkpath(textFolder());
    QDir().mkpath(jpegFolder());
    QDir().mkpath(archive());
    for (int i = 0; i < kTextFiles; ++i) {
        QFile f(textFolder() + QStringLiteral("t%1.txt").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write("Fundzettel");
    }
    // The thumbnails of the picture sources exist; the pictures do not need to.
    for (int i = 1; i <= kThumbSources; ++i) {
        QFile f(archive() + QStringLiteral("p%1T.jpg").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
    }
    const QString first = jpegFolder() + QStringLiteral("foto0.jpg");
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), first);
    for (int i = 1; i < kJpegs; ++i)
        QFile::copy(first, jpegFolder() + QStringLiteral("foto%1.jpg").arg(i));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    frmAusgabeStop::install();
    mHelper::setModOracle(false);
    QTemporaryDir dir;
    g_dir = dir.path();
    writeFiles();
    Module1::quellenarchivPath = archive();
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    BenchDatabases::setTargets({{"FolderImport1000", 15.0, false},
                                {"Jpeg100x12MP", 90.0, false},
                                {"RecreateAll10000", 5.0, false}});
    return BenchDatabases::runOnBoth("bench_source_imports", dir.path(), argc, argv, fill,
                                     QStringLiteral("tbQuelle"), registerRows);
}
