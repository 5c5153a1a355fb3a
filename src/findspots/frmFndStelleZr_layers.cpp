// The city map's data layers: the stored geometries in view laid over the
// background with the area transparency, the find spots' symbols and labels
// on top, the layer boxes, and one find spot's coordinates or symbol drawn
// on demand.
#include "frmFndStelleZr.h"

#include "FndStZrLayers.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/FndStKoordArt.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/Twips.h"
#include "map/MapCanvas.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>

#include <cmath>

namespace {

// The labels' face: Arial's metric twin on this platform.
const QString kZrLabelFont = QStringLiteral("Liberation Sans");

// One row of the table below, whose index is also the index in chkLayerShape: 0 areas, 1 symbols,
// 2 labels, 3 monuments. Drawing and hover use these numbers directly, so rows must not be
// reordered.
struct ZrLayerBox
{
    // UTF-8 bytes, read with fromUtf8 because of the umlaut in "Flächen".
    const char *caption;
    // In twips, like the fixed height of 285 it is used with.
    int width;
    bool checked;
};
// Their places come from the window's layout, in the row above the map.
const ZrLayerBox kZrLayerBoxes[4] = {
    {"Flächen", 1110, true},
    {"Punkte", 1035, true},
    {"Text", 780, false},
    {"BD", 660, true},
};

// Packs a colour into the number that the drawing helpers and the symbol options take.
qint32 zrBgr(const QColor &c)
{
    return Module1::rgb(c.red(), c.green(), c.blue());
}

// A stored point in whole pixels of the picture; false without a view.
bool zrPixelOf(double x, double y, const mHelpPic::WorldArray &world, QPoint *out)
{
    // x and y are copies, converted in place from map coordinates to pixels. On failure out stays
    // untouched; on success the fractions are cut off, so 12.9 becomes column 12.
    if (!mHelpPic::calcPosOfCoord(x, y, world))
        return false;
    *out = QPoint(int(x), int(y));
    return true;
}

} // namespace

// Has to run before the map is drawn or hovered, since those methods use the four boxes without a
// null check.
void frmFndStelleZr::buildLayerControls()
{
    for (int i = 0; i < 4; ++i) {
        const ZrLayerBox &b = kZrLayerBoxes[i];
        chkLayerShape[i] = new QCheckBox(QString::fromUtf8(b.caption), Frame1);
        chkLayerShape[i]->setObjectName(QStringLiteral("chkLayerShape(%1)").arg(i));
        chkLayerShape[i]->setGeometry(Twips::rect(0, 0, b.width, 285));
        chkLayerShape[i]->setChecked(b.checked);
        // clicked is emitted for the user's clicks but not for setChecked, so setting a box from
        // code starts no redraw. The index is captured by value because i changes with the loop.
        connect(chkLayerShape[i], &QCheckBox::clicked, this, [this, i] { chkLayerShape_Click(i); });
    }
    wirePointerHandlers();
}

// All four boxes act alike, because the drawing methods read the states of the boxes themselves.
void frmFndStelleZr::chkLayerShape_Click(int index)
{
    Q_UNUSED(index)
    // What the boxes select changes only the drawing: the kept background
    // serves, no new request.
    if (!map.picture.isNull())
        mapLayerRedraw();
}

// Returns 0 when there is no current record. Callers rely on that: drawShapeLayer then colours
// nothing as current, and WriteSignat draws nothing.
qint32 frmFndStelleZr::currentFndStID() const
{
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("FndStID")));
}

// Draws into its own copy of the picture and hands it back once, after the geometries and then the
// symbols are on it. The point set is filtered to the view first, because both layers read it:
// drawShapeLayer to see which find spots are in view, drawSymbolLayer for the marks.
void frmFndStelleZr::DrawShapes(qint16 sizeFactor)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub DrawShapes()  "));
    ++m_drawShapesRuns;
    QImage image = PictureSrc->picture();
    if (!image.isNull()) {
        FndStZrLayers::Window win;
        scope.step([&] {
            // The lower left and upper right corners of the picture. Pixel rows grow downwards, so
            // the picture's height stands for the smallest northing.
            double x1 = 0, y1 = image.height(), x2 = image.width(), y2 = 0;
            mHelpPic::calcCoordinate(x1, y1, map.view.worldArray);
            mHelpPic::calcCoordinate(x2, y2, map.view.worldArray);
            // Widened by 50 map units on each side, so that a find spot just beyond the edge is
            // still read and its mark can reach into the picture. A left edge at 1000 is read from
            // 950.
            win = {x1 - 50, y1 - 50, x2 + 50, y2 + 50};
        });
        scope.step([&] {
            if (!map.rsMap.isOpen())
                return;
            map.rsMap.setFilter(QString());
            map.rsMap.setFilter(FndStZrLayers::pointFilter(win));
        });
        const qint32 current = currentFndStID();
        const bool onlyCurrent = chkFndStAnzeigeAlle->isChecked();
        const bool areas = chkLayerShape[0]->isChecked();
        const bool monuments = chkLayerShape[3]->isChecked();
        // With both boxes off map.shapes keeps its old content. That does not show in the hover,
        // which tests shapes only while one of the same two boxes is checked.
        if (areas || monuments)
            drawShapeLayer(scope, image, win, areas, monuments, current, onlyCurrent);
        scope.step([&] { drawSymbolLayer(image, sizeFactor, current, onlyCurrent); });
        PictureSrc->setPicture(image);
    }
    if (scope.left())
        return;
    PictureSrc->update();
    PictureSrc->commit();
}

// Turns the stored geometries into polygons in pixels, collects them in map.shapes and blends them
// onto the picture. The collection stays after drawing, as getFndStInfoFromMap tests the pointer
// against it, so what can be hovered is what was drawn here.
void frmFndStelleZr::drawShapeLayer(ErrPtnr::Scope &scope, QImage &image,
                                    const FndStZrLayers::Window &win, bool areas, bool monuments,
                                    qint32 current, bool onlyCurrent)
{
    std::vector<FndStZrLayers::Geometry> rows;
    scope.step([&] { rows = FndStZrLayers::readGeometries(monuments, areas, win); });
    // A new collection for each run. A shape that is still highlighted lives on through the
    // hover's own shared pointer.
    scope.step([&] { map.shapes = std::make_unique<clsShapes>(); });
    if (scope.left() || !map.shapes)
        return;
    // With a register filter on, a geometry shows only with its find spot's
    // centre in view among the filtered points.
    const bool filterOff = btnFilter->text() == QStringLiteral("Filtern");
    // Filled only while a filter is on. DrawShapes has already limited rsMap to the view. The loop
    // leaves the set at its end, so later readers have to call moveFirst, as drawSymbolLayer does.
    QSet<qint32> shownFindSpots;
    if (!filterOff) {
        scope.step([&] {
            if (!map.rsMap.isOpen())
                return;
            for (map.rsMap.moveFirst(); !map.rsMap.isEOF(); map.rsMap.moveNext())
                shownFindSpots.insert(Module1::nzLong(map.rsMap.field(0)));
        });
    }
    map.shapes->Reserve(qint32(rows.size()));
    for (const FndStZrLayers::Geometry &g : rows) {
        // Three reasons to pass over a geometry: only the current find spot is wanted and this is
        // another one, the filter excludes its find spot, or it has no vertices to draw.
        if (onlyCurrent && g.fndStID != current)
            continue;
        if (!filterOff && !shownFindSpots.contains(g.fndStID))
            continue;
        if (g.vertices.isEmpty())
            continue;
        scope.step([&] {
            qint32 colour = Module1::layerColor(g.art);
            PointList points;
            points.reserve(g.vertices.size());
            for (const QPointF &v : g.vertices) {
                double x = v.x(), y = v.y();
                // The vertices become pixels of the present view, so the shapes fit the pointer's
                // position only until the view changes; then they have to be built again.
                mHelpPic::calcPosOfCoord(x, y, map.view.worldArray);
                points.append({qint32(x), qint32(y)});
            }
            // Without a current record current is 0, and a geometry whose own fndStID is 0 must
            // not be coloured as the current one.
            if (current != 0 && g.fndStID == current)
                colour = Module1::rgb(200, 60, 100);
            auto polygon = std::make_shared<clsPolygon>();
            polygon->Create(std::move(points), g.id, g.art, colour, colour, g.fndStID, g.bezID,
                            g.name, 2, true, -1, -1, 0, -1, -1, 2, 0, 0, 0);
            map.shapes->Add(std::move(polygon));
        });
        if (scope.left())
            return;
    }
    scope.step([&] {
        if (map.shapes->Count() == 0)
            return;
        // The opacity is cast to eight bits, so the slider has to stay within 0 to 255; 256 would
        // wrap round to 0.
        mHelpPic::drawShapesBuffered2(*map.shapes, &image, image.width(), image.height(),
                                      quint8(SliderOpacity->value()), 0, 0, false,
                                      map.layerBuffer);
    });
}

// Reads the points in view into rows, lets symbolMarks decide from rows and options what is
// written where, and then paints all marks with one painter.
void frmFndStelleZr::drawSymbolLayer(QImage &image, qint16 sizeFactor, qint32 current,
                                     bool onlyCurrent)
{
    const bool points = chkLayerShape[1]->isChecked();
    const bool labels = chkLayerShape[2]->isChecked();
    Recordset &r = map.rsMap;
    if (!r.isOpen() || (r.isEOF() && r.isBOF()) || !(points || labels))
        return;
    std::vector<FndStZrLayers::Point> rows;
    // A negative record count is raised to 0, since the cast to an unsigned size would turn it
    // into a huge reservation.
    rows.reserve(std::size_t(std::max<long>(0, r.recordCount())));
    for (r.moveFirst(); !r.isEOF(); r.moveNext()) {
        FndStZrLayers::Point p;
        // Columns are read by position, here and in getFndStInfoFromMap: 0 the FndStID, 1 the find
        // spot's number, 4 and 5 the coordinates, 6 the symbol, 7 the monument flag. A change to
        // the order of columns in the map's query has to be followed in both.
        p.fndStID = Module1::nzLong(r.field(0));
        const FieldValue nr = r.field(1);
        p.fndStNr = nr.isNull() ? QString() : nr.toString();
        r.number(4, p.x);
        r.number(5, p.y);
        // Overwrites the map coordinates just read with pixels, which the marks are then placed
        // by.
        mHelpPic::calcPosOfCoord(p.x, p.y, map.view.worldArray);
        p.symbol = Module1::nzLong(r.field(6));
        p.monument = Module1::nzLong(r.field(7)) == 1;
        rows.push_back(std::move(p));
    }
    FndStZrLayers::SymbolOptions o;
    o.points = points;
    o.labels = labels;
    o.onlyCurrent = onlyCurrent;
    o.current = current;
    o.symbSize = map.symbSize;
    // A factor of 0 or less counts as 1, so the marks cannot vanish or turn negative in size
    // through it.
    o.sizeFactor = std::max<int>(1, sizeFactor);
    o.colSymbol = zrBgr(map.colSymbol);
    o.colSymbolCurrent = zrBgr(map.colSymbolCurrent);
    const std::vector<FndStZrLayers::Mark> marks = FndStZrLayers::symbolMarks(rows, o);
    if (marks.empty())
        return;
    SymbolFont::registerFont();
    const QString symbolFamily = SymbolFont::mapFamily();
    QPainter p(&image);
    for (const FndStZrLayers::Mark &m : marks) {
        if (m.text.isEmpty())
            continue;
        mHelpPic::WriteOnDC(&p, m.text, m.x, m.y, m.height, m.colour, m.back,
                            m.font == FndStZrLayers::Mark::Symbol ? symbolFamily : kZrLabelFont);
    }
}

// ------------------------------------------------------------ one find spot

void frmFndStelleZr::zeichneKoord(const QString &Art, bool justErase, qint32 &FndStID)
{
    Q_UNUSED(justErase)
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub zeichneKoord(Art As String, justErase As "
                                              "Boolean, FndStID As Long)"));
    // FndStID is a reference: a caller passing 0 asks for the current find spot and gets its ID
    // back in the same variable.
    if (FndStID == 0)
        FndStID = currentFndStID();
    const quint8 opacity = quint8(SliderOpacity->value());
    if (!OptAuswertung[1]->isChecked())
        return;
    const QString tail = FndStKoordArt::kindCondition(Art);
    // kindCondition supplies the rest of the WHERE clause. Without one the query would read the
    // coordinates of all kinds, so nothing is drawn.
    if (tail.isEmpty())
        return;
    QVector<QPointF> stored;
    scope.step([&] {
        Recordset rows = Navigation::executeSQL(
            QStringLiteral("SELECT FndStKoordX, FndStKoordY FROM tbFndStKoord WHERE FndStID = ?") +
                tail,
            {FndStID});
        for (; rows.isOpen() && !rows.isEOF(); rows.moveNext())
            stored.append(QPointF(rows.field(0).toDouble(), rows.field(1).toDouble()));
    });
    if (scope.left())
        return;
    // A centre is not drawn but moved to; if none is stored the map is just redrawn.
    if (Art == QLatin1String("Mittelpunkt")) {
        scope.step([&] {
            if (stored.isEmpty())
                mapLayerRedraw();
            else
                centerMapOn(stored.first().x(), stored.first().y());
        });
        return;
    }
    if (stored.isEmpty())
        return;
    QVector<QPoint> px;
    for (const QPointF &s : std::as_const(stored)) {
        QPoint p;
        // One point that cannot be converted ends the method before anything is drawn, so no
        // outline or line appears with a vertex left out.
        if (!zrPixelOf(s.x(), s.y(), map.view.worldArray, &p))
            return;
        px.append(p);
    }
    // Marks a single point with a circle and cross reaching 3 pixels to each side: a point at (50,
    // 40) gets the box from (47, 37) to (53, 43).
    const auto marker = [&](const QPoint &p) {
        PictureSrc->drawOnPicture([&](QImage *image) {
            mHelpPic::drawCircleCross(image, p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
        });
    };
    scope.step([&] {
        // The order of the cases matters: an outline goes to the polygon drawing whatever its
        // number of points, while for the other kinds a single point becomes a marker. The
        // branches after that can count on at least two points.
        if (Art == QLatin1String("Umriss")) {
            PictureSrc->drawOnPicture([&](QImage *image) {
                mHelpPic::drawPolygonBuffered(image, px, int(px.size()), 2,
                                              Module1::rgb(200, 20, 20), Module1::rgb(200, 20, 20),
                                              image->width(), image->height(), opacity);
            });
            PictureSrc->commit();
        } else if (px.size() == 1) {
            marker(px.first());
        } else if (Art == QLatin1String("Linie")) {
            // Each segment from its own start: an end in pixel column 0 is
            // an end like any other.
            for (int i = 1; i < px.size(); ++i) {
                // Joins each point to the one before it, so four points give three segments and
                // the line is not closed.
                PictureSrc->drawOnPicture([&](QImage *image) {
                    mHelpPic::drawLineBetween(image, px[i - 1].x(), px[i - 1].y(), px[i].x(),
                                              px[i].y(), Module1::rgb(255, 0, 0), 2);
                });
                PictureSrc->update();
            }
        } else {
            // The remaining kinds are drawn as a rectangle with the first two stored points as
            // opposite corners; further points are ignored.
            PictureSrc->drawOnPicture([&](QImage *image) {
                mHelpPic::drawRectangle(image, {px[0], px[1]}, 0, Module1::rgb(0, 0, 255), 2,
                                        mHelpPic::DrawMode::NotXor);
            });
            PictureSrc->update();
        }
    });
}

// Draws the current find spot's symbol, or a cross, at its stored centre on top of the picture as
// it stands. bHighlight selects the colour of the current find spot, and bCross replaces the
// symbol.
void frmFndStelleZr::WriteSignat(bool bHighlight, bool bCross)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub WriteSignat(bHighlight As Boolean, "
                                              "bCross As Boolean)"));
    // When only the current find spot is shown, a call without highlight draws no symbol and just
    // refreshes the picture.
    if (chkFndStAnzeigeAlle->isChecked() && !bHighlight) {
        PictureSrc->update();
        return;
    }
    if (!chkLayerShape[1]->isChecked())
        return;
    const qint32 id = currentFndStID();
    if (id == 0)
        return;
    double x = 0, y = 0;
    bool found = false;
    scope.step([&] {
        // The centre is read from the table and not looked up in map.rsMap, whose filter and
        // position the hover and the click depend on.
        Recordset point = Navigation::executeSQL(
            QStringLiteral("SELECT FndStKoordX, FndStKoordY FROM tbFndStKoord WHERE FndStID = ? "
                           "AND FndStKoordArt = ") +
                QString::number(FndStKoordArt::Mittelpunkt),
            {id});
        if (!point.isOpen() || point.isEOF())
            return;
        x = point.field(0).toDouble();
        y = point.field(1).toDouble();
        found = true;
    });
    if (!found || scope.left())
        return;
    scope.step([&] {
        // A return in here leaves only this step; the update and commit at the end still run.
        if (!mHelpPic::calcPosOfCoord(x, y, map.view.worldArray))
            return;
        const QImage &shown = PictureSrc->picture();
        const float fx = float(x), fy = float(y);
        // Centres outside the picture are skipped. The lower bound is exclusive and the upper one
        // inclusive: in a picture 800 wide, x = 0 is skipped and x = 800 is drawn.
        if (!(fx > 0 && fx <= float(shown.width()) && fy > 0 && fy <= float(shown.height())))
            return;
        if (bCross) {
            PictureSrc->drawOnPicture([&](QImage *image) {
                mHelpPic::CrossOnDC(image, x, y, 2 * map.symbSize, 10, map.symbSize);
            });
            return;
        }
        // The record holds a signatID, which getSignatChar first turns into the number symbolChar
        // takes. The point set's column 6 already goes to symbolChar directly.
        const QChar c = SymbolFont::symbolChar(
            getSignatChar(Module1::nzLong(rs.field(QStringLiteral("signatID")))));
        if (c.isNull())
            return;
        SymbolFont::registerFont();
        PictureSrc->drawOnPicture([&](QImage *image) {
            mHelpPic::WriteOnDC(image, QString(c), x, y, map.symbSize,
                                zrBgr(bHighlight ? map.colSymbolCurrent : map.colSymbol),
                                0, SymbolFont::mapFamily());
        });
    });
    PictureSrc->update();
    PictureSrc->commit();
}
