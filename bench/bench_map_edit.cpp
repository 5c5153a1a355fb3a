// Speed of editing on the map window, on the file database and (when the
// environment names a test server) PostgreSQL:
//
//   bench_map_edit [--benchmark_filter=...]
//
// <Kind>/DrawingMove: one handled pointer move while a geometry is being
//   drawn, on a 1600 x 1000 canvas: its row, the position in panel 1 and the
//   repaints it asks for delivered, no hover test (target <= 5 ms).
// <Kind>/BandMove: one move of a zoom band dragged while drawing: the band
//   and the canvas under its old and new frame painted (target <= 5 ms).
// <Kind>/FinishPolygon: "Fertig" for a feature outline of 10,000 vertices:
//   the vertex count, area, centroid and extent stored, and the map redrawn
//   with its 20,000 stored outlines (target <= 300 ms).
// <Kind>/EditRedraw: that redraw alone (no target), so that the finish's
//   own share shows.
// <Kind>/DWGList: the DWG batch window's drawing list filled with the
//   10,000 drawing rows of the excavation (target < 400 ms).
// <Kind>/DWGLabels: one drawing of 1,000 feature number blocks read with
//   every option ticked (the features exist; details, find groups, map
//   points and index rows written), from an in-memory CAD program
//   (target < 5 s).
// <Kind>/DWGBatchRun: a batch run over a folder of 200 drawings without
//   labels, from the folder choice to the program quit, an in-memory CAD
//   program (target < 1 s).

#include "BenchMap.h"
#include "BenchWindows.h"
#include "cad/frmDWGbatcher.h"
#include "core/CadModel.h"
#include "core/mACAD_state.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "map/MapCanvas.h"
#include "map/frmKartierungLayer.h"
#include "shapes/clsShapes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using BenchMap::kCanvas;
const int kOutlines = BenchFixture::size(20000, 200);
const int kBigVertices = BenchFixture::size(10000, 500);
const int kDrawingRows = BenchFixture::size(10000, 100);

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (1, 'K1', "
                                "'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeTyp, ShapeArt, ShapeColor, ParentID, DrawMe, Area, "
                                "CentroidX, CentroidY, MinX, MinY, MaxX, MaxY) ") +
                 BenchDatabases::numbers(kOutlines) +
                 QStringLiteral("SELECT i, 1, i, 1, 5, 0, 0, 1, 50, x + 10.0 / 3, y + 10.0 / 3, "
                                "x, y, x + 10, y + 10 FROM (SELECT i, 3500000 + (i - 1) % 200 * "
                                "20 AS x, 5600000 + (i - 1) / 200 * 20 AS y FROM n) t"));
    // Triangles of 10 m on a 20 m grid of 200 columns.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kOutlines * 3) +
                 QStringLiteral("SELECT (i - 1) / 3 + 1, (i - 1) % 3 + 1, 3500000 + ((i - 1) / 3) "
                                "% 200 * 20 + CASE (i - 1) % 3 WHEN 1 THEN 10 ELSE 0 END, "
                                "5600000 + ((i - 1) / 3) / 200 * 20 + CASE (i - 1) % 3 WHEN 2 "
                                "THEN 10 ELSE 0 END, 0 FROM n"));
    // Drawing labels of the first 10,000 features.
    c.executeRaw(QStringLiteral("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, "
                                "tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMin, "
                                "tbCADZMax) ") +
                 BenchDatabases::numbers(kDrawingRows) +
                 QStringLiteral("SELECT i, i, '/plaene/', 'plan' || CAST(i % 50 AS TEXT) || "
                                "'.dwg', 3500000 + i, 5600000, 3500001 + i, 5600001, 0, 0 "
                                "FROM n"));
    tx.commit();
    // New geometries get ids after the stored ones.
    c.syncSequence(QStringLiteral("tbShapes"), QStringLiteral("ShapeID"));
    c.syncSequence(QStringLiteral("tbCad"), QStringLiteral("tbCADID"));
    c.syncSequence(QStringLiteral("tbBefund"), QStringLiteral("BfnID"));
}

struct MapWindow
{
    std::unique_ptr<frmKartierungLayer> window;
    explicit MapWindow(const BenchDb *db)
    {
        window = BenchMap::openSignedIn(db);
        window->WMSSetAsgExtens(1);
        window->LayerTimer->stop();
    }
    void choose(QComboBox *combo, qint32 itemData, void (frmKartierungLayer::*handler)())
    {
        combo->setCurrentIndex(combo->findData(itemData));
        (window.get()->*handler)();
    }
};

void DrawingMove(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.window->editShapeID = 1; // drawing, without a row of its own
    int k = 0;
    for (auto _ : state) {
        const double x = 400 + (k % 200);
        const double y = 300 + (k % 150);
        m.window->PictureSrc_MouseMove(0, 0, x, y);
        QCoreApplication::processEvents();
        ++k;
    }
    m.window->editShapeID = 0;
    if (m.window->edit.lastMouseX == 0)
        state.SkipWithError("no move was handled");
}

void BandMove(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.window->editShapeID = 1;
    m.window->PictureSrc_MouseDown(1, 2, 100, 100);
    int k = 0;
    for (auto _ : state) {
        m.window->PictureSrc_MouseMove(1, 2, 900 + (k % 300), 700 + (k % 200));
        QCoreApplication::processEvents();
        ++k;
    }
    if (m.window->PictureSrc->dragRect().isNull())
        state.SkipWithError("no band was drawn");
    m.window->edit.zoomRectActive = false;
    m.window->editShapeID = 0;
}

void FinishPolygon(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    frmKartierungLayer *w = m.window.get();
    m.choose(w->cbObjektAuswahl, 5, &frmKartierungLayer::cbObjektAuswahl_Click);
    m.choose(w->CBMassnahmeObj, 1, &frmKartierungLayer::CBMassnahmeObj_Click);
    m.choose(w->cbObjekte, 1, &frmKartierungLayer::cbObjekte_Click);
    Connection &c = *db->conn;
    bool kept = true;
    for (auto _ : state) {
        state.PauseTiming();
        w->cmdShapeAnlegen_Click();
        const qint32 id = w->editShapeID;
        c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                    "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                     BenchDatabases::numbers(kBigVertices) +
                     QStringLiteral("SELECT %1, i, 3500100 + i * 0.01, 5600100 + (i % 2) * "
                                    "CASE WHEN i <= %2 THEN 1 ELSE 50 END, 0 FROM n")
                         .arg(id)
                         .arg(kBigVertices / 2));
        state.ResumeTiming();
        w->cmdShapeAnlegen_Click();
        state.PauseTiming();
        kept = kept && id != 0 &&
               !c.query(QStringLiteral("SELECT Area FROM tbShapes WHERE ShapeID = ? AND Area > 0"),
                        {id})
                    .isEOF();
        kept = kept && c.executeRaw(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE "
                                                   "ShapeID = ?"),
                                    {id}) == kBigVertices;
        c.executeRaw(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID = ?"), {id});
        state.ResumeTiming();
    }
    // The redraw draws the stored outlines, not an empty view.
    state.counters["drawn"] = w->mShapes ? double(w->mShapes->Count()) : 0;
    if (!kept)
        state.SkipWithError("the finished outline was not kept");
    else if (!w->mShapes || w->mShapes->Count() < kOutlines)
        state.SkipWithError("the redraw did not draw the stored outlines");
}

// The redraw alone, for comparison: what the finish spends beyond it is its
// own.
void EditRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    for (auto _ : state)
        m.window->editRedraw();
    state.counters["drawn"] = m.window->mShapes ? double(m.window->mShapes->Count()) : 0;
}

void DWGList(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    Navigation::setAktAsgID(1);
    frmDWGbatcher w(1);
    for (auto _ : state)
        w.fillDWGList(false);
    if (w.LVKoord->topLevelItemCount() != kDrawingRows)
        state.SkipWithError("the list does not hold every drawing row");
}

// Labels of features the fill holds (the smallest fill has 200).
const int kLabels = BenchFixture::size(1000, 100);

// A CAD program whose one drawing holds the labels, in memory.
class BenchLabelCad : public CadModelApplication
{
public:
    BenchLabelCad() : CadModelApplication(QStringLiteral("AutoCAD.Application")) {}
    CadDrawing loadDrawing(const QString &) override
    {
        CadDrawing d;
        d.layers << std::make_shared<CadModelLayer>(QStringLiteral("0"), true, false);
        for (int i = 0; i < kLabels; ++i) {
            auto e = std::make_shared<CadModelEntity>();
            e->type = QStringLiteral("INSERT");
            e->entityName = QStringLiteral("AcDbBlockReference");
            e->layer = QStringLiteral("0");
            e->blockName = QStringLiteral("BEF");
            e->insertion = {double(i), double(2 * i), 1};
            e->hasBox = true;
            e->boxMin = {double(i) - 1, double(2 * i) - 1, 0};
            e->boxMax = {double(i) + 1, double(2 * i) + 1, 2};
            auto att = std::make_shared<CadModelEntity>();
            att->type = QStringLiteral("ATTRIB");
            att->tag = QStringLiteral("BEFNR");
            att->text = QString::number(i + 1); // features of the fill
            e->attributes << att;
            d.model << e;
        }
        return d;
    }
};

void DWGLabels(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    Navigation::setAktAsgID(1);
    auto cad = std::make_shared<BenchLabelCad>();
    cad->DocumentsOpen(QStringLiteral("/bench/start.dwg"));
    frmDWGbatcher w(1);
    w.cadApp = cad;
    w.txtblknamen->setText(QStringLiteral("BEF"));
    for (QCheckBox *box : {w.chkCreate, w.chkBfnAngabe, w.chkFndKoord, w.chkCreateShape})
        box->setChecked(true);
    QString notOpened;
    for (auto _ : state)
        w.ExtractAttribs(QStringLiteral("/bench/"), QStringLiteral("labels.dwg"),
                         QStringLiteral("BEFNR"), notOpened);
    Connection &c = *Module1::dbConnection();
    const qint64 rows =
        c.query(QStringLiteral("SELECT COUNT(*) FROM tbCad WHERE tbCADName = 'labels.dwg'"))
            .field(0)
            .toString()
            .toLongLong();
    if (!notOpened.isEmpty() || rows < kLabels)
        state.SkipWithError("the labels were not all recorded");
    state.counters["labels"] = kLabels;
}

// A CAD program whose drawings are all empty.
class BenchEmptyCad : public CadModelApplication
{
public:
    BenchEmptyCad(const QString &progID) : CadModelApplication(progID) {}
    CadDrawing loadDrawing(const QString &) override { return CadDrawing{}; }
};

void DWGBatchRun(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    Navigation::setAktAsgID(1);
    QTemporaryDir dir;
    const int drawings = BenchFixture::size(200, 3);
    for (int i = 0; i < drawings; ++i) {
        QFile f(dir.path() + QStringLiteral("/leer%1.dwg").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write("0\nEOF\n");
    }
    const QString previous = mACAD::cadProgID();
    mACAD::setCadProgID(QStringLiteral("AutoCAD.Application"));
    const CadConnector::Factory before =
        CadConnector::registerBackend([](const QString &progID) -> CadApplicationPtr {
            auto app = std::make_shared<BenchEmptyCad>(progID);
            app->openBlank(QStringLiteral("Drawing1.dwg"));
            return app;
        });
    frmDWGbatcher w(1);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("folder: ") + dir.path()});
        w.runBatch();
    }
    CadConnector::registerBackend(before);
    mACAD::setCadProgID(previous);
    if (w.ProgressBar->maximum() != drawings - 1 || w.cadApp)
        state.SkipWithError("the run did not take every drawing or left the program");
    state.counters["drawings"] = drawings;
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "DWGList", DWGList, db);
    BenchDatabases::addRow(kind, "EditRedraw", EditRedraw, db);
    BenchDatabases::addRow(kind, "DrawingMove", DrawingMove, db);
    BenchDatabases::addRow(kind, "BandMove", BandMove, db);
    BenchDatabases::addRow(kind, "FinishPolygon", FinishPolygon, db);
    // Last: it adds drawing rows that the list row counts.
    BenchDatabases::addRow(kind, "DWGLabels", DWGLabels, db);
    BenchDatabases::addRow(kind, "DWGBatchRun", DWGBatchRun, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"DrawingMove", 0.005}, {"BandMove", 0.005}, {"FinishPolygon", 0.300},
                                  {"DWGList", 0.400}, {"DWGLabels", 5.0},
                                  {"DWGBatchRun", 1.0}});
    return BenchWindows::runOnBoth("bench_map_edit", argc, argv, fill, QStringLiteral("tbShapes"),
                                   registerRows);
}
