// Speed of the map window's "speichern...": the SVG document, the raster
// picture and the shapefile sets of every kind, on a 1600 x 1000 map:
//
//   bench_map_export [--benchmark_filter=...]
//
// <Kind>/SvgExport: 20,000 outlines of 10 vertices in view, the drawing in
//   thousandths of a pixel, the document with its labels and the normal
//   redraw after it (target 1 s).
// <Kind>/PngPicture: the drawn map as an 8-bit PNG (target 300 ms).
// <Kind>/SaveShpEveryKind: every kind checked, 10,000 geometries of each of
//   the kinds 2 to 5 and 7 to 10 with their records (target 10 s).
// <Kind>/ZrPointShp20000: the city register's map saved as a point
//   shapefile of its 20,000 find spots (target 1 s).
// <Kind>/ZrPngPrintSize: the printed city map (2016 x 1828) as an 8-bit PNG
//   by Wu's quantisation (target 1.5 s).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server.

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "map/MapCanvas.h"
#include "map/MapSvgExport.h"
#include "map/frmKartierungLayer.h"
#include "findspots/frmFndStelleZr.h"
#include "reports/frmAusgabeStop.h"
#include "shapes/clsShapes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// The second argument is the count for the smallest setting. The SQL in fill() fixes the grid at
// 200 columns, so 20,000 outlines make 100 rows and 200 make a single row.
const int kOutlines = BenchFixture::size(20000, 200); // a 200 x 100 grid of decagons, 4 x 5 m apart
// Also the number of owner records of each sort, so that geometry i of a kind always finds record
// i to belong to.
const int kPerKind = BenchFixture::size(10000, 100);
// Kind k takes the ShapeIDs from k * 1,000,000 + 1, so kind 7 has 7,000,001 to 7,010,000. The
// blocks stay apart as long as kPerKind is at most a million, and the outlines in view, numbered
// from 1, must stay below the first block.
constexpr int kFirstKindShape = 1000000;
const int kZrFindSpots = BenchFixture::size(20000, 20);

// One geometry row per i with its vertices: outlines of four vertices,
// points of one, for the kind and its owner columns (SQL over i).
void addShapes(Connection &c, int first, int count, int kind, const QString &fndSt,
               const QString &bez, int vertices)
{
    // fndSt and bez are put into the statement as SQL, not bound as values: "i" becomes the row
    // number, "0" a constant. The arg() calls fill the lowest marker still open, so their order
    // has to follow %1 to %4.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                "Area, CentroidX, CentroidY, MinX, MinY, MaxX, MaxY, DrawMe) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i, %2, %3, 'Objekt ' || CAST(i AS TEXT), 1, %4, 0, "
                                "0, 1, 5000 + i, 5000, 5000 + i, 5000, 5001 + i, 5001, 1 FROM n")
                     .arg(first)
                     .arg(fndSt, bez)
                     .arg(kind));
    // Here i runs over all vertices, and integer division finds the owner. With first = 2,000,000
    // and four vertices, i = 4 is vertex 4 of shape 2,000,001 and i = 5 is vertex 1 of shape
    // 2,000,002. With one vertex the remainder is always 0, so each point gets the vertex number
    // 1.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(count * vertices) +
                 QStringLiteral("SELECT %1 + (i - 1) / %2 + 1, (i - 1) % %2 + 1, 5000 + i * 0.25, "
                                "5000 + (i % %2) * 0.5, 10 FROM n")
                     .arg(first)
                     .arg(vertices));
}

// Works by row number: record i, its parent i and its geometry i share the same number, so
// changing the numbering of one insert breaks the links of the others. All of it goes in under one
// transaction.
void fill(Connection &c)
{
    Transaction tx(c);
    // The outlines in view: the dense district of the render benchmark.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                "Area, CentroidX, CentroidY, MinX, MinY, MaxX, MaxY, DrawMe) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 1, i, 'Fläche ' || CAST(i AS TEXT), 1, 1 + i % 5, 0, "
                                "0, 5, 2 + ((i - 1) % 200) * 4, 2.5 + ((i - 1) / 200) * 5, "
                                "0.5 + ((i - 1) % 200) * 4, 1 + ((i - 1) / 200) * 5, "
                                "3.5 + ((i - 1) % 200) * 4, 4 + ((i - 1) / 200) * 5, 1 FROM n"));
    // Ten rows an outline, placed by the same column and row arithmetic as the boxes above. Row i
    // = 2011 is vertex 1 of outline 202, in column 1 of row 1: x = 6 - 0.75 = 5.25, y = 7.5,
    // inside the stored box of 4.5 to 7.5 by 6 to 9.
    c.executeRaw(
        QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                       "ShapeKoordY, ShapeKoordZ) ") +
        BenchDatabases::numbers(kOutlines * 10) +
        QStringLiteral("SELECT (i - 1) / 10 + 1, (i - 1) % 10 + 1, 2 + (((i - 1) / 10) % 200) * 4 "
                       "+ 0.15 * ((i - 1) % 10 - 5), 2.5 + (((i - 1) / 10) / 200) * 5 + 0.1 * "
                       "(((i - 1) % 10) % 3), 0 FROM n"));
    // Every kind's records for the shapefile sets, far from the view.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, 'K' || CAST(i AS TEXT), 'Grabung ' || CAST(i AS TEXT), "
                                "25832 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), i, i FROM n"));
    // The chain runs by equal numbers: tbFlaeche 7 belongs to tbSchnitt 7, and that to tbAusgrab
    // 7. tbBefund and tbFundGrp below point to tbAusgrab directly.
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), i, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, 'B ' || CAST(i AS TEXT), i, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), i FROM n"));
    // Six rows for each tbFundGrp record, with the categories 0 to 5: i = 6 is category 5 of group
    // 1, i = 7 is category 0 of group 2.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                "FndzettelKatMenge) ") +
                 BenchDatabases::numbers(kPerKind * 6) +
                 QStringLiteral("SELECT (i - 1) / 6 + 1, (i - 1) % 6, '3 Stück' FROM n"));
    // The single finds' dating and materials have their lookup rows.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(9001, 'Mittelalter'), (9002, 'Keramik'), (9003, 'Scherbe')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES "
                                "(9004, 'Gefäß')"));
    // The four constants must match the lookup rows inserted just above. 9004 stands in
    // tbAuswahlTyp, the other three in tbAuswahl.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndDatierung, "
                                "FndMaterialHaupt, FndMaterialUnter, FndMaterial) ") +
                 BenchDatabases::numbers(kPerKind) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), i, 9001, 9002, 9003, 9004 FROM n"));
    // The owner columns are SQL text for addShapes(). Kinds 2 and 7 carry the constant 0 as
    // ShapeFndStID, the others the row number. Outlines have four vertices, points one.
    const struct
    {
        int kind;
        const char *fndSt;
        const char *bez;
        int vertices;
    } kinds[] = {{2, "0", "i", 4}, {3, "i", "i", 4}, {4, "i", "i", 4}, {5, "i", "i", 4},
                 {7, "0", "i", 1}, {8, "i", "i", 1}, {9, "i", "i", 1}, {10, "i", "i", 1}};
    for (const auto &k : kinds)
        addShapes(c, kFirstKindShape * k.kind, kPerKind, k.kind, QString::fromLatin1(k.fndSt),
                  QString::fromLatin1(k.bez), k.vertices);
    // The city register's find spots with their centre points and types.
    c.executeRaw(QStringLiteral("INSERT INTO tbSignaturen (SigID, DenkmalTyp, Gruppe, "
                                "ASCIIzeichenNr) VALUES (801, 'Gräberfeld', 0, 70), "
                                "(802, 'Siedlung', 0, 71)"));
    // SignatID alternates between the two signatures above: even numbers get 801, odd ones 802.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Beschreibung, "
                                "SignatID, ObjZu1, ObjZu2, mGUID) ") +
                 BenchDatabases::numbers(kZrFindSpots) +
                 QStringLiteral("SELECT i, 'FS ' || CAST(i AS TEXT), 'Fundstelle am Weg ' || "
                                "CAST(i AS TEXT), 801 + i % 2, 0, 1, 'zr' || CAST(i AS TEXT) "
                                "FROM n"));
    // One coordinate row for each find spot under the same number, so the set saved by
    // ZrPointShp20000 can be checked against kZrFindSpots.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, "
                                "FndStKoordX, FndStKoordY, mGUID) ") +
                 BenchDatabases::numbers(kZrFindSpots) +
                 QStringLiteral("SELECT i, i, 1069749512, 3500000 + i, 5800000 + i * 0.5, "
                                "'zk' || CAST(i AS TEXT) FROM n"));
    tx.commit();
}

std::unique_ptr<frmKartierungLayer> openDrawn(const BenchDb *db)
{
    std::unique_ptr<frmKartierungLayer> w = BenchMap::openOnBlankServer(db);
    // Has to be set before the load, which is given the corner but not the scale.
    w->view.pixelSize = 0.5;
    w->loadFromWMS(0, 500, true, true, 1);
    // A timer left running could start another redraw in the middle of the measured saves.
    w->LayerTimer->stop();
    w->ZoomTimer->stop();
    return w;
}

void SvgExport(benchmark::State &state, const BenchDb *db)
{
    const std::unique_ptr<frmKartierungLayer> w = openDrawn(db);
    const QString file = BenchWindows::folder() + QStringLiteral("/karte.svg");
    for (auto _ : state) {
        // saveMapSvg() asks a question, so an answer has to be waiting before every call.
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        w->saveMapSvg(file);
    }
    // Without a layer the count is 0, which the check below reports as an error.
    const int shapes = w->mShapes ? w->mShapes->Count() : 0;
    state.counters["shapes"] = shapes;
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
    if (shapes < kOutlines)
        state.SkipWithError("not every outline was drawn");
}

void PngPicture(benchmark::State &state, const BenchDb *db)
{
    const std::unique_ptr<frmKartierungLayer> w = openDrawn(db);
    const QString file = BenchWindows::folder() + QStringLiteral("/karte.png");
    // Taken once before the loop, so that only the writing of the file is timed.
    const QImage map = w->PictureSrc->picture();
    for (auto _ : state)
        MapSvgExport::savePicture(map, file);
    // Reading the file back also catches a save that wrote nothing: an unreadable file gives a
    // null image of size 0 x 0.
    if (QImage(file).size() != BenchMap::kCanvas)
        state.SkipWithError("the picture is not the map's size");
}

void SaveShpEveryKind(benchmark::State &state, const BenchDb *db)
{
    const std::unique_ptr<frmKartierungLayer> w = BenchMap::openOnBlankServer(db);
    const QString dir = BenchWindows::folder() + QStringLiteral("/shp");
    QDir().mkpath(dir);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: OK")});
        // One name goes in, and a set for each kind comes out beside it, with a suffix after an
        // underscore.
        w->SaveSHP(dir + QStringLiteral("/karte.shp"));
    }
    // The index of each set: a 100-byte header and 8 bytes a record.
    double records = 0;
    // An index of 80,100 bytes thus stands for 10,000 records.
    for (const QFileInfo &shx : QDir(dir).entryInfoList({QStringLiteral("*.shx")})) {
        records += double(shx.size() - 100) / 8;
        // The counter is named by what follows the first underscore of the file name, so each kind
        // shows its own figure.
        state.counters[shx.baseName().section(QLatin1Char('_'), 1).toStdString()] =
            double(shx.size() - 100) / 8;
    }
    state.counters["records"] = records;
    // Only a lower bound, 80,000 at full size, since the outlines in view are also of kinds 1 to 5
    // and may add to the sets.
    if (records < 8.0 * kPerKind)
        state.SkipWithError("not every kind's set holds its records");
}

// The set of the city map's points, written anew by "speichern" each run
// (the earlier set is removed untimed, so none goes to the trash).
void ZrPointShp20000(benchmark::State &state, const BenchDb *db)
{
    // The window is built without a connection argument, so the database has to be chosen first,
    // and the register mode set, before it exists.
    BenchDatabases::use(*db);
    Module1::setIsZr(true);
    Navigation::setAktFndStID(1);
    {
        // The inner block destroys the window while the register mode is still on; it is switched
        // off only afterwards.
        frmFndStelleZr window;
        window.load();
        window.OptAuswertung[1]->setChecked(true);
        // Found by its object name, which the button must therefore keep.
        auto *save = window.findChild<QPushButton *>(QStringLiteral("btnBildSpeichern"));
        const QString dir = BenchWindows::folder() + QStringLiteral("/zr");
        const QString file = dir + QStringLiteral("/punkte.shp");
        for (auto _ : state) {
            state.PauseTiming();
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
            // Answers the file dialog that the click opens, so it has to be in place before the
            // click.
            BenchWindows::dialogs().addScript({QStringLiteral("file: ") + file});
            state.ResumeTiming();
            save->click();
        }
        // 160,100 bytes give 20,000 records. A missing file has size 0 and gives -12, so it fails
        // the check too.
        const qint64 records = (QFileInfo(dir + QStringLiteral("/punkte.shx")).size() - 100) / 8;
        state.counters["records"] = double(records);
        if (records != kZrFindSpots)
            state.SkipWithError("not every find spot is in the set");
    }
    // The mode is global; left on, it would carry over to the rows that run after this one.
    Module1::setIsZr(false);
}

// A map at print size: a blank ground with outlines, symbols and text in a
// few colours, as the printed map has them.
QImage zrPrintedMap()
{
    QImage map(2016, 1828, QImage::Format_RGB32);
    map.fill(QColor(250, 250, 245));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        // Fixed strides scatter the ellipses the same way in every run. The largest reach is 1899
        // + 99 across and 1699 + 69 down, so all of them stay within the picture.
        const QRect box((i * 97) % 1900, (i * 53) % 1700, 60 + i % 40, 40 + i % 30);
        p.setPen(QPen(QColor(117, 172, 99), 3));
        // Half transparent, so overlaps blend, and with the smoothed edges the picture holds many
        // more shades than the few colours set here. That gives the reduction to 8 bits real work.
        p.setBrush(QColor(241, 234, 140, 128));
        p.drawEllipse(box);
        p.setPen(QColor(0, 0, 255));
        p.drawText(box.bottomRight(), QStringLiteral("FS %1").arg(i));
    }
    return map;
}

// Needs no database; the parameter is there only to fit the signature the other rows share.
void ZrPngPrintSize(benchmark::State &state, const BenchDb *)
{
    const QImage map = zrPrintedMap();
    const QString file = BenchWindows::folder() + QStringLiteral("/druckkarte.png");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass writes a new file, and removing the old one is not timed.
        QFile::remove(file);
        state.ResumeTiming();
        MapSvgExport::savePicture(map, file);
    }
    // The source has 32 bits a pixel, so a depth of 8 on reading shows that the colours really
    // were reduced.
    if (QImage(file).size() != map.size() || QImage(file).depth() != 8)
        state.SkipWithError("the picture is not the printed map as 8 bits");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    // The names must be spelled as in the target list in main(), which refers to the rows by them.
    BenchDatabases::addRow(kind, "SvgExport", SvgExport, db);
    BenchDatabases::addRow(kind, "PngPicture", PngPicture, db);
    BenchDatabases::addRow(kind, "SaveShpEveryKind", SaveShpEveryKind, db);
    BenchDatabases::addRow(kind, "ZrPointShp20000", ZrPointShp20000, db);
    BenchDatabases::addRow(kind, "ZrPngPrintSize", ZrPngPrintSize, db);
}

} // namespace

int main(int argc, char **argv)
{
    // The targets are in seconds: 0.3 is the 300 ms named at the top.
    BenchDatabases::setTargets(
        {{"SvgExport", 1.0, false},
         {"PngPicture", 0.3, false},
         {"SaveShpEveryKind", 10.0, false},
         {"ZrPointShp20000", 1.0, false},
         {"ZrPngPrintSize", 1.5, false}});
    return BenchWindows::runOnBoth("bench_map_export", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten, tbAusgrab, "
                                                  "tbSchnitt, tbFlaeche, tbBefund, tbFundGrp, "
                                                  "tbFndZettelMengen, tbAuswahl, tbAuswahlTyp, "
                                                  "tbEFund, tbFundstellen, tbFndStKoord"),
                                   registerRows, [] {
                                       Module1::setDefaultColors();
                                       frmAusgabeStop::install();
                                   });
}
