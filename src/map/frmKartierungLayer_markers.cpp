// The current geometry: its vertex markers, snapping to stored vertices and
// the red previews of a vertex or geometry drag.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapEditState.h"
#include "MapLayerFile.h"
#include "Module1_shapes.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "pictures/mHelpPic_load.h"
#include "shapes/IShape.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"

#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariantList>
#include <cmath>

namespace {

// Lies above kFirstNoShapeKind, so showKoordMarkers() never gives a marker markers of its own.
constexpr qint32 kMarkerKind = 101;
constexpr qint32 kMarkerType = 3;
// Colours hold red in the lowest byte, so a pure red is simply its red value.
constexpr qint32 kMarkerColour = 200;  // RGB(200, 0, 0)
constexpr qint32 kPreviewColour = 255; // RGB(255, 0, 0)
constexpr qint32 kFirstNoShapeKind = 100;

// Swaps the caption only when the button shows exactly the opposite one. Any other text on the
// button is left alone.
void setAnlegenCaption(QPushButton *button, bool innerContour)
{
    const QString from = innerContour ? QStringLiteral("Anlegen") : QStringLiteral("BK anlegen");
    if (button->text() == from)
        button->setText(innerContour ? QStringLiteral("BK anlegen") : QStringLiteral("Anlegen"));
}

// Reads one stored vertex by its number, which counts from 1. When there is no such row, x and y
// keep the caller's values and the result is false.
bool readKoord(qint32 shapeID, qint32 number, double &x, double &y)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = "
                       "? AND ShapeKoordNumber = ?"),
        QVariantList{shapeID, number});
    if (!rs.isOpen() || rs.isEOF())
        return false;
    x = rs.field(0).toDouble();
    y = rs.field(1).toDouble();
    return true;
}

} // namespace

bool frmKartierungLayer::moveShapeByKoord(qint32 shapeID, qint32 koordNumber, double x,
                                          double y)
{
    return Module1::moveShapeByKoord(shapeID, koordNumber, x, y);
}

// Makes the geometry current and shows its vertices. Unlike selectShapeByID() it leaves the parent
// geometry and the button caption as they are.
void frmKartierungLayer::highlightShape(qint32 shapeID)
{
    edit.aktShape = drawnGeometry(shapeID);
    showKoordMarkers();
}

// Makes a drawn geometry current, and settles to which parent a new inner contour would belong. An
// ID that is not among the drawn geometries clears the selection, the parent and the caption
// together.
void frmKartierungLayer::selectShapeByID(qint32 shapeID)
{
    std::shared_ptr<IShape> shape = drawnGeometry(shapeID);
    if (!shape) {
        clearSelectionObjects();
        PictureSrc->cls();
        edit.parentShapeID = 0;
        setAnlegenCaption(cmdShapeAnlegen, false);
        return;
    }
    edit.aktShape = shape;
    if (shape->ShapeKind() == 5) {
        // A type 5 shape passes on its parent's ID, the others of kind 5 their own. Shape 40 of
        // type 5 with parent 12 gives 12, and so does shape 12 itself when it is of another type.
        edit.parentShapeID = shape->ShapeType() == 5 ? shape->ParentID() : shape->ShapeID();
        setAnlegenCaption(cmdShapeAnlegen, true);
    } else {
        edit.parentShapeID = 0;
        setAnlegenCaption(cmdShapeAnlegen, false);
    }
    showKoordMarkers();
}

void frmKartierungLayer::showKoordMarkers()
{
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape || shape->ShapeKind() >= kFirstNoShapeKind)
        return;
    // The list is replaced before the points are counted, so a geometry of a single point ends
    // with an empty list and not with the markers of the one before.
    edit.koordMarkers = std::make_shared<clsShapes>();
    const PointList points = shape->ShapePointList();
    if (points.size() <= 1)
        return;
    for (qsizetype i = 0; i < points.size(); ++i) {
        auto marker = std::make_shared<clsRectangle>();
        // A square of 9 pixels with the vertex in its middle: x 100 covers 96 to 104. The marker
        // carries the geometry's ID and, as BezID, the vertex number from 1, by which
        // getMarkerKoord() and the drag previews find the vertex again.
        marker->Create(points[i].x - 4, points[i].y - 4, 9, 9, shape->ShapeID(), kMarkerKind,
                       kMarkerType, kMarkerColour, qint32(i + 1), -1, 0, 0);
        edit.koordMarkers->Add(marker);
    }
    drawKoordMarkers(true);
}

// Paints the markers over the map and after them the geometry being edited, which would otherwise
// be missing after clearFirst has wiped the canvas.
void frmKartierungLayer::drawKoordMarkers(bool clearFirst)
{
    if (!edit.koordMarkers || edit.koordMarkers->Count() == 0)
        return;
    if (clearFirst)
        PictureSrc->cls();
    if (QPainter *p = PictureSrc->beginPaint()) {
        edit.koordMarkers->Draw(p, kMarkerType, 0, false);
        PictureSrc->endPaint();
    }
    PictureSrc->update();
    if (editShapeID != 0)
        drawShapeByID(editShapeID, 1, false);
}

// Takes the coordinate from the database, not from the marker's pixel position, which is rounded.
// Without a marker or a stored row x and y stay unchanged.
void frmKartierungLayer::getMarkerKoord(const IShape *marker, double &x, double &y)
{
    if (marker)
        readKoord(marker->ShapeID(), marker->BezID(), x, y);
}

void frmKartierungLayer::getFirstShapeKoord(qint32 shapeID, double &x, double &y)
{
    readKoord(shapeID, 1, x, y);
}

// Finds the stored vertex closest to a map position within the radius, or none. The statement
// grows by parts, and each part appends its values at once, because the question marks are matched
// by position. With both options that makes 2, 1, 4, 3 and 2 values, 12 in all.
std::optional<QPointF> frmKartierungLayer::nearestStoredKoord(double x, double y, double radius,
                                                              qint32 epsg, bool boxFirst)
{
    // The distance in the file database's form; the translator writes the
    // power for the server.
    const QString d = QStringLiteral(
        "((tbShapeKoordinaten.ShapeKoordX - ?)^2 + (tbShapeKoordinaten.ShapeKoordY - ?)^2)^0.5");
    QString sql = QStringLiteral("SELECT ") + d +
                  QStringLiteral(" AS dist, tbShapeKoordinaten.ShapeKoordX, "
                                 "tbShapeKoordinaten.ShapeKoordY FROM tbShapeKoordinaten");
    QVariantList binds{x, y};
    QStringList where;
    // With EPSG 0 the vertices of all geometries compete; otherwise only those whose excavation
    // uses the same coordinate system.
    if (epsg != 0) {
        sql += QStringLiteral(", tbShapes, tbAusgrab");
        where << QStringLiteral("tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND "
                                "tbAusgrab.AsgID = tbShapes.ShapeFndStID AND tbAusgrab.EPSG = ?");
        binds << epsg;
    }
    // The box is a cheap first sieve on the plain columns, and the exact distance test stays
    // necessary. With radius 10 a vertex 8 off in both directions lies in the box, but its
    // distance of 11.3 rules it out.
    if (boxFirst) {
        where << QStringLiteral("tbShapeKoordinaten.ShapeKoordX BETWEEN ? AND ? AND "
                                "tbShapeKoordinaten.ShapeKoordY BETWEEN ? AND ?");
        binds << x - radius << x + radius << y - radius << y + radius;
    }
    where << d + QStringLiteral(" <= ?");
    binds << x << y << radius;
    // At equal distance the lower geometry ID and then the lower vertex number win, so the same
    // position gives the same vertex each time.
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
           QStringLiteral(" ORDER BY ") + d +
           QStringLiteral(", tbShapeKoordinaten.ShapeID, tbShapeKoordinaten.ShapeKoordNumber");
    binds << x << y;
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen() || rs.isEOF())
        return std::nullopt;
    return QPointF(rs.field(1).toDouble(), rs.field(2).toDouble());
}

void frmKartierungLayer::snapToNearestKoord(double &x, double &y, qint32 tolerance)
{
    if (!snapping)
        return;
    // The tolerance is in pixels and the stored vertices in map units: 10 pixels at 0.05 give 0.5.
    // Rounding to eight decimals removes the noise of the multiplication, such as
    // 0.30000000000000004 for 3 times 0.1.
    const double radius = std::round(tolerance * view.pixelSize * 1e8) / 1e8;
    const std::optional<QPointF> nearest =
        nearestStoredKoord(x, y, radius, MapLayerFile::epsgCode(curMapLayer));
    if (!nearest)
        return;
    x = nearest->x();
    y = nearest->y();
    // x and y are already snapped here. Only the painting is spared while the pointer stays near
    // the same vertex.
    if (x == lastSnapX && y == lastSnapY)
        return;
    lastSnapX = x;
    lastSnapY = y;
    // The conversion overwrites its arguments, and the caller needs x and y as map coordinates, so
    // it works on copies.
    double px = x, py = y;
    mHelpPic::calcPosOfCoord(px, py, view.worldArray);
    if (QPainter *p = PictureSrc->beginPaint()) {
        p->setPen(QPen(QColor(20, 20, 20), 1));
        p->setBrush(Qt::NoBrush);
        const int left = int(px) - 4, top = int(py) - 4;
        p->drawRect(left, top, 9, 9);
        PictureSrc->endPaint();
    }
    PictureSrc->update();
}

namespace {

// The red outline of a drag preview over the markers.
void drawPreview(frmKartierungLayer *map, const IShape &current, const PointList &points)
{
    clsShapes preview;
    // A polyline is previewed as an open line, every other geometry as a closed polygon.
    if (dynamic_cast<const clsPolyline *>(&current)) {
        auto line = std::make_shared<clsPolyline>();
        line->Create(points, current.ShapeID(), 1, kPreviewColour, kPreviewColour);
        preview.Add(line);
    } else {
        auto polygon = std::make_shared<clsPolygon>();
        polygon->Create(points, current.ShapeID(), 1, kPreviewColour, kPreviewColour, 0, 0,
                        QString(), 1, true);
        preview.Add(polygon);
    }
    // This wipes the canvas and paints the markers at the unmoved vertices, so it must run before
    // the preview is painted.
    map->showKoordMarkers();
    if (QPainter *p = map->PictureSrc->beginPaint()) {
        preview.Draw(p, 0, 0, true);
        map->PictureSrc->endPaint();
    }
    map->PictureSrc->update();
}

} // namespace

namespace {

// The point list of the current geometry and the index of the dragged
// vertex; none when the marker belongs to another geometry.
bool dragged(const MapEditState &edit, PointList &points, qint32 &at)
{
    const std::shared_ptr<IShape> &shape = edit.aktShape;
    const std::shared_ptr<IShape> &marker = edit.aktKoordMarker;
    if (!shape || !marker || marker->ShapeID() != shape->ShapeID())
        return false;
    points = shape->ShapePointList();
    // Vertex numbers count from 1 and the list from 0, so marker 3 is index 2. The range test
    // below covers a marker whose number the list no longer has.
    at = marker->BezID() - 1;
    return at >= 0 && at < points.size();
}

} // namespace

// Shows the geometry with the one dragged vertex at the new position. Only a copy of the point
// list changes and nothing is stored; the flag tells which of the two moves is waiting, and so the
// other one is cleared.
void frmKartierungLayer::previewKoordMove(qint32 x, qint32 y)
{
    PointList points;
    qint32 at = 0;
    if (!dragged(edit, points, at))
        return;
    points[at] = POINTAPI_L{x, y};
    drawPreview(this, *edit.aktShape, points);
    edit.koordMovePending = true;
    edit.shapeMovePending = false;
}

void frmKartierungLayer::previewShapeMove(qint32 x, qint32 y)
{
    PointList points;
    qint32 at = 0;
    if (!dragged(edit, points, at))
        return;
    // The offset is taken before the loop, since the loop moves the dragged vertex too. From
    // vertex (100, 50) to pointer (110, 45) all points shift by 10 and -5. Each call starts from
    // the unmoved points, so offsets do not add up over a drag.
    const qint32 dx = x - points[at].x, dy = y - points[at].y;
    for (POINTAPI_L &p : points) {
        p.x += dx;
        p.y += dy;
    }
    drawPreview(this, *edit.aktShape, points);
    edit.shapeMovePending = true;
    edit.koordMovePending = false;
}
