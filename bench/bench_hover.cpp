// Speed of the hover pop-up, which runs while the mouse rests on a row:
//
//   bench_hover [--benchmark_filter=...]
//
// <Kind>/FindGroupDescription: the description of one find group of 100,000
//   with its context, quantities and newest printable picture (target
//   <= 30 ms).
// <Kind>/SourceThumbnail: a source's thumbnail that exists in the archive,
//   loaded and shown (target <= 20 ms).
// SQLite/FirstThumbnail24MP: the first hover over a source whose thumbnail is
//   missing: made from a 24-megapixel JPEG, then shown (target <= 1.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"

#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "pictures/FreeImageAdapter.h"
#include "sources/frmThumb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kGroups = BenchFixture::size(100000, 1000);
constexpr qint32 kAsg = 900;
const qint32 kGroup = BenchFixture::size(50000, 500);

QString gDir;

QString fotos()
{
    return gDir + QStringLiteral("/fotos/");
}

QString archive()
{
    return gDir + QStringLiteral("/archiv/");
}

// A picture with detail all over, so the JPEG codec has real work to do.
void writeBenchPicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7) & 0xFF, (y * 5 + x / 3) & 0xFF, (x ^ y) & 0xFF);
    }
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), path);
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (?, ?, ?)"),
              {kAsg, QStringLiteral("Großgrabung"), QStringLiteral("GG-1")});
    c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) "
                             "VALUES (1, '1', ?)"),
              {kAsg});
    c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                             "FlaecheSchnittNr) VALUES (1, '1', 1, 1)"));
    c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (1, '1', ?)"),
              {kAsg});
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndSchnitt, "
                                "FndFlaeche, FndBfnNr, FndMemo, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 1, 1, 1, 'Scherben', i, ' ', 0, "
                                "'g' || i FROM n")
                     .arg(kAsg));
    for (int k = 1; k <= 5; ++k) {
        c.execute(QStringLiteral("INSERT INTO tbFndZettelKat (FundZettelKatNr, "
                                 "FndZettelBezeichnung) VALUES (?, ?)"),
                  {9000 + k, QStringLiteral("Kategorie %1").arg(k)});
        c.execute(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                 "FndzettelKatMenge) VALUES (?, ?, ?)"),
                  {kGroup, 9000 + k, QString::number(k)});
    }
    // Sources: 1 with a thumbnail (also the group's printable picture), 2 a
    // 24-megapixel picture without one; 2,000 more links of other groups.
    c.execute(
        QStringLiteral("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, PrintIt, "
                       "LastChange) VALUES (1, '', ?, 'grube.jpg', 1, '2024-01-01 00:00:00'), "
                       "(2, '', ?, 'gross.jpg', 0, '2024-01-01 00:00:00')"),
        {fotos(), fotos()});
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(2000) + QStringLiteral("SELECT i, 1, i * 37, 392 FROM n"));
    c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                             "QuellenBezugKategorie) VALUES (5000, 1, ?, 392)"),
              {kGroup});
    tx.commit();
}

void FindGroupDescription(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        frmThumb::showFundBeschreibung(kGroup, true, QString());
        if (!frmThumb::shown() || frmThumb::window()->width() <= 270)
            state.SkipWithError("the description with its picture was not shown");
    }
    frmThumb::unload();
}

void SourceThumbnail(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        frmThumb::showPic(1, 0, 0);
        if (!frmThumb::shown())
            state.SkipWithError("the thumbnail was not shown");
    }
    frmThumb::unload();
}

void FirstThumbnail24MP(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        frmThumb::unload();
        QFile::remove(archive() + QStringLiteral("grossT.jpg"));
        state.ResumeTiming();
        frmThumb::showPic(2, 0, 0);
        if (!frmThumb::shown())
            state.SkipWithError("the thumbnail was not made");
    }
    frmThumb::unload();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FindGroupDescription", FindGroupDescription, db);
    BenchDatabases::addRow(kind, "SourceThumbnail", SourceThumbnail, db);
    // Making the thumbnail reads the file, whatever the database.
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "FirstThumbnail24MP", FirstThumbnail24MP, db);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    gDir = dir.path();
    BenchDatabases::setTargets({{"FindGroupDescription", 0.030, false},
                                {"SourceThumbnail", 0.020, false},
                                {"SQLite/FirstThumbnail24MP", 1.5, false}});
    return BenchWindows::runOnBoth(
        "bench_hover", argc, argv, fill, QStringLiteral("tbFundGrp, tbQuellenBezug"), registerRows,
        [] {
            QDir(gDir).mkpath(QStringLiteral("fotos"));
            QDir(gDir).mkpath(QStringLiteral("archiv"));
            Module1::quellenarchivPath = archive();
            writeBenchPicture(fotos() + QStringLiteral("grube.jpg"), 300, 200);
            writeBenchPicture(archive() + QStringLiteral("grubeT.jpg"), 200, 133);
            writeBenchPicture(fotos() + QStringLiteral("gross.jpg"), 6000, 4000);
        });
}
