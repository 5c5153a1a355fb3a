// Speed of the map's layers: the stored geometries, the search-result layer
// and the georeferenced plans, drawn by the map window on a 1600 x 1000
// canvas over the blank background of the server entry without address:
//
//   bench_map_render [--benchmark_filter=...]
//
// The database holds 1,000,000 vertices: in the dense district 20,000
// outlines of 10 vertices (kinds 1 to 5) and 100,000 points (kinds 6 to 10)
// under one view at 0.5 map units a pixel; in the wide district 56,000
// outlines and 140,000 points over 2.8 x 2 km, of which one view holds 5 %.
//
// <Kind>/FullRedraw: the dense view redrawn whole, every kind checked,
//   labels off (target 250 ms).
// <Kind>/SmallView: a corner of the dense district with about 10,000
//   geometries redrawn (target 60 ms).
// <Kind>/PanRedraw: the wide view panned by 40 pixels back and forth, each
//   view holding about 50,000 vertices (target 80 ms).
// <Kind>/ZoomRedraw: the wide view zoomed in and out again (target 80 ms).
// <Kind>/OpacityRedraw: the kept geometry layer of the wide view laid again
//   at another opacity, nothing fetched (target 30 ms).
// <Kind>/DrawFoundShapes: a search result of 50,000 vertex rows, about
//   5,000 of them in the wide view (target 100 ms).
// <Kind>/GeoPicsOverlapping: 10 overlapping plans of 4000 x 3000 pixels at
//   0.25 screen pixels a plan pixel, from their half-size copies (target
//   1.5 s).
// <Kind>/GeoPicsClose: one 8000 x 6000 plan at 10 screen pixels a plan
//   pixel; the counter callPeakMB is how far the process's resident memory
//   rose above what it held before the call (target 300 MB; beforeMB is
//   what the earlier rows left the process holding).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server. Under
// SEDIMO_BENCH_SMALLEST the grids and plans cover the same ground with a
// hundredth of the geometries, and the plans have a hundredth of the pixels.
//
// With SEDIMO_BENCH_MAP_SMALL_TABLE=1 the tables hold only the part of the
// dense district around the small view (about 30,000 geometries) and only
// SmallView runs: its figure against the full table's shows whether the
// view's cost follows the view or the table (the counter table is the
// number of geometries stored).

#include "BenchMap.h"
#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "map/MapCanvas.h"
#include "map/MapGeoPics.h"
#include "map/MapRenderer.h"
#include "map/frmKartierungLayer.h"
#include "shapes/clsShapes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using BenchMap::kCanvas;
constexpr double kPixel = 0.5;
// The pixel size of the small view: 1600 x 1000 pixels over 232 x 145 m of
// the dense district, about 10,000 geometries.
constexpr double kSmallPixel = 0.145;

// The dense district: x 0 to 800, y 0 to 500, the view at (0, 500).
// Under the smallest setting the grids cover the same ground ten times as
// far apart in each direction: the views hold a hundredth of the geometries.
const int kStep = BenchFixture::size(1, 10);
const int kDenseCols = 200 / kStep, kDenseRows = 100 / kStep;
const int kDenseOutlines = kDenseCols * kDenseRows; // 200 x 100, 4 x 5 m apart
const int kDensePointCols = 400 / kStep;
const int kDensePoints = kDensePointCols * (250 / kStep); // 400 x 250, 2 m apart
// The wide district: x 10,000 to 12,800, y 0 to 2,000 in 10 m cells, one
// outline in each, and a 560 x 250 grid of points, 5 x 8 m apart.
const int kWideCols = 280 / kStep;
const int kWideRows = 200 / kStep;
const int kWideOutlines = kWideCols * kWideRows;
const int kWidePointCols = 560 / kStep;
const int kWidePoints = kWidePointCols * (250 / kStep);
constexpr int kFirstWide = 1000000;  // ShapeIDs of the wide district from here
constexpr double kWideViewX = 11000; // its view's top-left corner
constexpr double kWideViewY = 1500;

// The ten vertices of a decagon of radius r around (x, y), as SQL over the
// vertex number k (0 to 9).
QString decagonX(const QString &x, const QString &k, double r)
{
    return x + QStringLiteral(" + %1 * CASE %2 WHEN 0 THEN 10 WHEN 1 THEN 8 WHEN 2 THEN 3 WHEN 3 "
                              "THEN -3 WHEN 4 THEN -8 WHEN 5 THEN -10 WHEN 6 THEN -8 WHEN 7 THEN "
                              "-3 WHEN 8 THEN 3 ELSE 8 END")
                   .arg(r / 10)
                   .arg(k);
}
QString decagonY(const QString &y, const QString &k, double r)
{
    return y + QStringLiteral(" + %1 * CASE %2 WHEN 0 THEN 0 WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 "
                              "THEN 9 WHEN 4 THEN 6 WHEN 5 THEN 0 WHEN 6 THEN -6 WHEN 7 THEN -9 "
                              "WHEN 8 THEN -9 ELSE -6 END")
                   .arg(r / 10)
                   .arg(k);
}

// Outlines: count decagons of radius r with ShapeIDs first + 0 .. count - 1,
// centred at the SQL expressions cx, cy over i (1 .. count); kinds 1 to 5.
void addOutlines(Connection &c, int first, int count, const QString &cx, const QString &cy,
                 double r)
{
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                "Area, CentroidX, CentroidY, MinX, MinY, MaxX, MaxY, DrawMe) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i - 1, 1, i, 'Fläche ' || CAST(i AS TEXT), 1, "
                                "1 + i % 5, 0, 0, %2, %3, %4, %3 - %5, %4 - %6, %3 + %5, "
                                "%4 + %6, 1 FROM n")
                     .arg(first)
                     .arg(2.35 * r * r)
                     .arg(cx, cy)
                     .arg(r)
                     .arg(0.9 * r));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(count * 10) +
                 QStringLiteral("SELECT %1 + (i - 1) / 10, (i - 1) % 10 + 1, %2, %3, 0 FROM n")
                     .arg(first)
                     .arg(decagonX(QString(cx).replace(QLatin1Char('i'),
                                                       QStringLiteral("((i - 1) / 10 + 1)")),
                                   QStringLiteral("(i - 1) % 10"), r),
                          decagonY(QString(cy).replace(QLatin1Char('i'),
                                                       QStringLiteral("((i - 1) / 10 + 1)")),
                                   QStringLiteral("(i - 1) % 10"), r)));
}

// Points of kinds 6 to 10 at the SQL expressions x, y over i.
void addPoints(Connection &c, int first, int count, const QString &x, const QString &y)
{
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                "ShapeBezeichnung, ShapeTyp, ShapeArt, ShapeColor, ParentID, "
                                "Area, CentroidX, CentroidY, MinX, MinY, MaxX, MaxY, DrawMe) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i - 1, 1, i, 'Punkt ' || CAST(i AS TEXT), 1, "
                                "6 + i % 5, 0, 0, 1, %2, %3, %2, %3, %2, %3, 1 FROM n")
                     .arg(first)
                     .arg(x, y));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i - 1, 1, %2, %3, 0 FROM n").arg(first).arg(x, y));
}

// The small table: the geometries of the dense district whose centre lies
// in its top-left 640 x 145 m, the small view inside.
bool smallTable()
{
    return qEnvironmentVariableIntValue("SEDIMO_BENCH_MAP_SMALL_TABLE") == 1;
}
constexpr double kSmallTableMaxX = 640;
constexpr double kSmallTableMinY = 355;

void fill(Connection &c)
{
    Transaction tx(c);
    // Integer division on both kinds: the numbers are integers.
    addOutlines(c, 1, kDenseOutlines,
                QStringLiteral("(2 + ((i - 1) % %1) * %2)").arg(kDenseCols).arg(4 * kStep),
                QStringLiteral("(2.5 + ((i - 1) / %1) * %2)").arg(kDenseCols).arg(5 * kStep), 1.5);
    addPoints(c, kDenseOutlines + 1, kDensePoints,
              QStringLiteral("(1 + ((i - 1) % %1) * %2)").arg(kDensePointCols).arg(2 * kStep),
              QStringLiteral("(1 + ((i - 1) / %1) * %2)").arg(kDensePointCols).arg(2 * kStep));
    addOutlines(c, kFirstWide, kWideOutlines,
                QStringLiteral("(10005 + ((i - 1) % %1) * %2)").arg(kWideCols).arg(10 * kStep),
                QStringLiteral("(5 + ((i - 1) / %1) * %2)").arg(kWideCols).arg(10 * kStep), 3);
    addPoints(c, kFirstWide + kWideOutlines, kWidePoints,
              QStringLiteral("(10002.5 + ((i - 1) % %1) * %2)").arg(kWidePointCols).arg(5 * kStep),
              QStringLiteral("(4 + ((i - 1) / %1) * %2)").arg(kWidePointCols).arg(8 * kStep));
    if (smallTable()) {
        const QString outside = QStringLiteral("(SELECT ShapeID FROM tbShapes WHERE NOT "
                                               "(CentroidX < %1 AND CentroidY > %2))")
                                    .arg(kSmallTableMaxX)
                                    .arg(kSmallTableMinY);
        c.executeRaw(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID IN ") +
                     outside);
        c.executeRaw(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID IN ") + outside);
    }
    tx.commit();
}

// The map window on the server entry without address, its canvas 1600 x
// 1000 pixels, every kind checked and no label.
struct MapWindow
{
    std::unique_ptr<frmKartierungLayer> window;
    explicit MapWindow(const BenchDb *db)
    {
        window = BenchMap::openOnBlankServer(db);
        // The labels' entries follow the kinds' in the list.
        const int n = window->layerKindLast + 1;
        for (int i = n; i < 2 * n; ++i)
            window->LVDetail->item(i)->setCheckState(Qt::Unchecked);
    }
    void showAt(double x, double y, double pixelSize)
    {
        window->view.pixelSize = pixelSize;
        window->loadFromWMS(x, y, true, true, 1);
        window->LayerTimer->stop();
        window->ZoomTimer->stop();
    }
    int shapeCount() const { return window->mShapes ? window->mShapes->Count() : 0; }
};

void FullRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(0, 500, kPixel);
    for (auto _ : state)
        m.window->fullRedraw();
    state.counters["shapes"] = m.shapeCount();
    if (m.shapeCount() != kDenseOutlines + kDensePoints)
        state.SkipWithError("not every geometry of the view was drawn");
}

// A corner of the dense district holding about 10,000 of the table's
// 316,000 geometries: its cost must follow the view, not the table.
void SmallView(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(0, 500, kSmallPixel);
    for (auto _ : state)
        m.window->fullRedraw();
    state.counters["shapes"] = m.shapeCount();
    state.counters["table"] =
        db->conn->queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbShapes")).value(0).toDouble();
    const int share = kStep * kStep;
    if (m.shapeCount() < 9000 / share / (share > 1 ? 2 : 1) ||
        m.shapeCount() > 11000 / share * (share > 1 ? 2 : 1))
        state.SkipWithError("the view does not hold about 10,000 geometries");
}

void PanRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(kWideViewX, kWideViewY, kPixel);
    int k = 0;
    for (auto _ : state) {
        m.window->PictureSrc->move(k++ % 2 ? -40 : 40, 0);
        m.window->panByPictureOffset();
    }
    state.counters["shapes"] = m.shapeCount();
    if (m.shapeCount() < 4000 / (kStep * kStep))
        state.SkipWithError("the view holds too few geometries");
}

void ZoomRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(kWideViewX, kWideViewY, kPixel);
    int k = 0;
    for (auto _ : state) {
        if (k++ % 2)
            m.window->btnZoomOut_Click();
        else
            m.window->btnZoomIn_Click();
        m.window->ZoomTimer_Timer();
    }
    state.counters["shapes"] = m.shapeCount();
}

void OpacityRedraw(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(kWideViewX, kWideViewY, kPixel);
    int k = 0;
    for (auto _ : state) {
        m.window->SliderOpacity->setValue(k++ % 2 ? 180 : 120);
        m.window->opacityRedraw();
    }
}

void DrawFoundShapes(benchmark::State &state, const BenchDb *db)
{
    MapWindow m(db);
    m.showAt(kWideViewX, kWideViewY, kPixel);
    // The outlines of 18 rows of cells across the whole district, six of
    // them within the view.
    m.window->FndKartierung(
        QStringLiteral("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, "
                       "tbShapeKoordinaten WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID "
                       "AND tbShapes.ShapeID >= ? AND tbShapes.ShapeID < ? ORDER BY "
                       "tbShapes.ShapeID, ShapeKoordNumber"),
        false, {kFirstWide + 144 / kStep * kWideCols, kFirstWide + 162 / kStep * kWideCols});
    // The search fits the view to the result: back to the wide view, which
    // draws the result layer with it.
    m.showAt(kWideViewX, kWideViewY, kPixel);
    if (!m.window->foundShown)
        state.SkipWithError("the search result is not shown");
    for (auto _ : state)
        m.window->DrawFoundShapes(1);
    state.counters["rows"] = m.window->foundRs.recordCount();
    const int objects = m.window->foundShapes ? m.window->foundShapes->Count() : 0;
    state.counters["objects"] = objects;
    if (objects == 0)
        state.SkipWithError("nothing of the search result was drawn");
}

// Plans of w x h pixels with their copies _5, _10, _100 as JPEG files (a
// scan's format), registered as count pictures over the dense district.
void addPlans(Connection &c, const QString &name, int count, int w, int h, double factor,
              bool full)
{
    const QString folder = BenchWindows::folder() + QStringLiteral("/plaene/");
    QDir().mkpath(folder);
    const QString path = folder + name + QStringLiteral(".jpg");
    if (!QFile::exists(path)) {
        QImage plan(w, h, QImage::Format_RGB32);
        {
            QPainter p(&plan);
            p.fillRect(plan.rect(), QColor(230, 220, 190));
            p.setPen(QPen(QColor(60, 60, 140), 3));
            for (int x = 0; x < w; x += 50)
                p.drawLine(x, 0, x + h / 3, h);
            for (int y = 0; y < h; y += 40)
                p.drawLine(0, y, w, y + 20);
        }
        if (full)
            plan.save(path, "JPG", 90);
        else
            QFile(path).open(QIODevice::WriteOnly); // the copies alone are read
        for (auto [suffix, n] : {std::pair{"_5", 2}, {"_10", 10}, {"_100", 100}})
            plan.scaled(w / n, h / n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .save(folder + name + QString::fromLatin1(suffix) + QStringLiteral(".jpg"), "JPG",
                      90);
    }
    c.executeRaw(QStringLiteral("DELETE FROM tbGeoPic"));
    c.executeRaw(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID >= 900000"));
    for (int i = 0; i < count; ++i) {
        // Each one shifted by 20 plan pixels against the one before.
        const double minx = i * 20 * factor, maxy = 500 - i * 20 * factor;
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name, "
                                 "PrintIt) VALUES (?, 1, '', ?, ?, 1)"),
                  QVariantList{900000 + i, folder, QString(name + QStringLiteral(".jpg"))});
        c.execute(QStringLiteral("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, "
                                 "width, height, epsg, factor, lorder, quelleid) VALUES (?, ?, ?, "
                                 "?, ?, ?, ?, ?, 25832, ?, ?, ?)"),
                  QVariantList{i + 1, name, minx, maxy - h * factor, minx + w * factor, maxy, w,
                               h, factor,
                   i + 1, 900000 + i});
    }
}

MapGeoPics::View planView(double pixelSize)
{
    MapGeoPics::View v;
    v.world = {pixelSize, 0, 0, -pixelSize, 0, 500};
    v.pixelSize = pixelSize;
    v.minX = 0;
    v.maxY = 500;
    v.maxX = kCanvas.width() * pixelSize;
    v.minY = 500 - kCanvas.height() * pixelSize;
    return v;
}

int drawnPlans(Recordset &list)
{
    int drawn = 0;
    if (list.isOpen())
        for (list.moveFirst(); !list.isEOF(); list.moveNext())
            drawn += list.field(7).toLongLong() == 0 ? 1 : 0;
    return drawn;
}

void GeoPicsOverlapping(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // 0.01 map units a plan pixel, 0.04 a screen pixel: r = 0.25.
    // Under the smallest setting plans of a tenth of the size at the same
    // scale (the map draws plans only below 0.05 map units a pixel).
    addPlans(*db->conn, QStringLiteral("plan4000"), 10, 4000 / kStep, 3000 / kStep, 0.01, false);
    QImage canvas(kCanvas, QImage::Format_RGB32);
    Recordset list;
    for (auto _ : state) {
        canvas.fill(QColor(250, 250, 245));
        list = MapGeoPics::loadGeoPics(planView(0.04), &canvas, 255);
    }
    state.counters["drawn"] = drawnPlans(list);
    if (drawnPlans(list) != 10)
        state.SkipWithError("not every plan was drawn");
}

// The process's resident memory and its peak, in MB.
double statusMB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void GeoPicsClose(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // 0.001 map units a plan pixel, 0.0001 a screen pixel: r = 10.
    addPlans(*db->conn, QStringLiteral("plan8000"), 1, 8000 / kStep, 6000 / kStep, 0.001, true);
    QImage canvas(kCanvas, QImage::Format_RGB32);
    Recordset list;
    double rise = 0, before = 0;
    for (auto _ : state) {
        canvas.fill(QColor(250, 250, 245));
        state.PauseTiming();
        // The peak counts from here ("5" resets it).
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        before = statusMB("VmRSS:");
        state.ResumeTiming();
        list = MapGeoPics::loadGeoPics(planView(0.0001), &canvas, 255);
        rise = std::max(rise, statusMB("VmHWM:") - before);
    }
    state.counters["callPeakMB"] = rise;
    state.counters["beforeMB"] = before;
    std::fprintf(stderr, "GeoPicsClose: %.0f MB above the %.0f MB held before the call\n", rise,
                 before);
    if (drawnPlans(list) != 1)
        state.SkipWithError("the plan was not drawn");
    else if (rise > 300)
        state.SkipWithError("the call took more than 300 MB");
}

// The plan of the map's fetch for a view, as the database reports it (on
// the server with the times of one run), on stderr.
void printFetchPlan(const QString &title, const BenchDb *db, double x, double y, double pixel)
{
    MapWindow m(db);
    m.showAt(x, y, pixel);
    // In the session the map's fetch runs in.
    MapRenderer::FetchSession session;
    const QString sql =
        MapRenderer::fetchSql(m.window->renderState(), MapRenderer::TagSetup(), *db->conn);
    QSqlQuery q(db->conn->database());
    const bool sqlite = db->kind == 0;
    std::fprintf(stderr, "%s:\n", qPrintable(title));
    if (!q.exec((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                        : QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ")) + sql)) {
        std::fprintf(stderr, "  %s\n", qPrintable(q.lastError().text()));
        return;
    }
    while (q.next())
        std::fprintf(stderr, "  %s\n", qPrintable(q.value(sqlite ? 3 : 0).toString()));
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (smallTable()) {
        printFetchPlan(kind + QStringLiteral(" plan of the small view's fetch (small table)"), db,
                       0, 500, kSmallPixel);
        BenchDatabases::addRow(kind, "SmallView", SmallView, db);
        return;
    }
    printFetchPlan(kind + QStringLiteral(" plan of the full view's fetch"), db, 0, 500, kPixel);
    printFetchPlan(kind + QStringLiteral(" plan of the small view's fetch"), db, 0, 500,
                   kSmallPixel);
    printFetchPlan(kind + QStringLiteral(" plan of the wide view's fetch"), db, kWideViewX,
                   kWideViewY, kPixel);
    BenchDatabases::addRow(kind, "FullRedraw", FullRedraw, db);
    BenchDatabases::addRow(kind, "SmallView", SmallView, db);
    BenchDatabases::addRow(kind, "PanRedraw", PanRedraw, db);
    BenchDatabases::addRow(kind, "ZoomRedraw", ZoomRedraw, db);
    BenchDatabases::addRow(kind, "OpacityRedraw", OpacityRedraw, db);
    BenchDatabases::addRow(kind, "DrawFoundShapes", DrawFoundShapes, db);
    BenchDatabases::addRow(kind, "GeoPicsOverlapping", GeoPicsOverlapping, db);
    BenchDatabases::addRow(kind, "GeoPicsClose", GeoPicsClose, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"FullRedraw", 0.250, false},
                                {"SmallView", 0.060, false},
                                {"PanRedraw", 0.080, false},
                                {"ZoomRedraw", 0.080, false},
                                {"OpacityRedraw", 0.030, false},
                                {"DrawFoundShapes", 0.100, false},
                                {"GeoPicsOverlapping", 1.5, false}});
    return BenchWindows::runOnBoth(
        "bench_map_render", argc, argv, fill, QStringLiteral("tbShapes, tbShapeKoordinaten"),
        registerRows, [] {
            // The layer colours and the picture table, as at start.
            Module1::setDefaultColors();
            Module1::setHasGeoPic(true);
        });
}
