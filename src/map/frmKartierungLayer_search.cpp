// Searching the geometries in view by name: Ctrl+F asks for a pattern and
// shows the hits as the search-result layer, F3 zooms to one hit after the
// other and, once they are used up, asks again.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapRenderer.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/modInputForm.h"
#include "pictures/mHelpPic_world.h"
#include "sources/frmThumb.h"

#include <QPointF>
#include <utility>

namespace {

// The name and extent conditions of both statements; the pattern is the
// first bound value.
QString hitConditions(const QPointF &southWest, const QPointF &northEast)
{
    using MapRenderer::sqlNumber;
    // Box overlap test: a geometry counts as in view when its extent touches or crosses the view,
    // even if none of its vertices lies inside. With a view from x 100 to 200, an extent of 190 to
    // 250 is a hit and one starting at 201 is not. ShapeTyp 5, the inner contours, is left out.
    return QStringLiteral("tbShapes.ShapeBezeichnung LIKE ? AND tbShapes.ShapeTyp <> 5 AND "
                          "tbShapes.MinX <= ") +
           sqlNumber(northEast.x()) + QStringLiteral(" AND tbShapes.MinY <= ") +
           sqlNumber(northEast.y()) + QStringLiteral(" AND tbShapes.MaxX >= ") +
           sqlNumber(southWest.x()) + QStringLiteral(" AND tbShapes.MaxY >= ") +
           sqlNumber(southWest.y());
}

} // namespace

// Adds no wildcard of its own: "Gru*" becomes "Gru%", while a plain "Gru" has to match the whole
// name.
QString frmKartierungLayer::shapeSearchPattern(const QString &typed)
{
    // "*" is the users' wildcard; "%" and "_" keep their meaning.
    QString pattern = typed;
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    return pattern;
}

// Runs two statements on the same conditions: the first fills rsShapeSearch, which F3 walks
// through, the second feeds the drawn result layer. Both must keep sharing `conditions` and
// `values`, or F3 would visit other geometries than those shown.
void frmKartierungLayer::searchInShapes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub searchInShapes()"));
    QString typed;
    scope.step([&] {
        typed = modInputForm::InputBoxEx(QStringLiteral("Geometrie Suchen"),
                                         QStringLiteral("Suche"));
    });
    if (scope.left() || typed.isEmpty())
        return;
    // The picture widened by a pixel on every side.
    const QSize canvas = canvasSize();
    // Pixel y grows downwards, so the south edge is the large value: a canvas of 800 x 600 gives
    // (-1, 601) and (801, -1). calcCoordinate then turns each pair into world coordinates in
    // place.
    double westX = -1, southY = canvas.height() + 1;
    double eastX = canvas.width() + 1, northY = -1;
    mHelpPic::calcCoordinate(westX, southY, view.worldArray);
    mHelpPic::calcCoordinate(eastX, northY, view.worldArray);
    const QString conditions =
        hitConditions(QPointF(westX, southY), QPointF(eastX, northY));
    const QVariantList values{shapeSearchPattern(typed)};
    Recordset hits;
    // Set as the last act of the step, so it stays false when the statement breaks off.
    bool opened = false;
    scope.step([&] {
        hits = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbShapes WHERE ") + conditions +
                                          QStringLiteral(" ORDER BY tbShapes.ShapeBezeichnung, "
                                                         "tbShapes.ShapeID"),
                                      values);
        opened = hits.isOpen();
    });
    // A statement that failed leaves the last hits as they were.
    if (scope.left() || !opened)
        return;
    rsShapeSearch = std::move(hits);
    // The empty set is kept in rsShapeSearch; being at its end, it makes the next F3 ask for a new
    // pattern.
    if (rsShapeSearch.isBOF() && rsShapeSearch.isEOF()) {
        scope.step([&] { clearFoundShapes(); });
        DialogService::msgBox(QStringLiteral("Nichts gefunden"), MsgStyle::OKOnly);
        return;
    }
    // One row per vertex. ShapeID ahead of ShapeKoordNumber in the order keeps the rows of a
    // geometry together and its vertices in sequence.
    scope.step([&] {
        FndKartierung(QStringLiteral("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, "
                                     "tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                                     "tbShapes.ShapeID AND ") +
                          conditions +
                          QStringLiteral(" ORDER BY tbShapes.Area DESC, tbShapes.ShapeArt, "
                                         "tbShapes.ShapeBezeichnung, tbShapes.ShapeID, "
                                         "tbShapeKoordinaten.ShapeKoordNumber"),
                      false, values);
    });
}

// The cursor stands on the hit to be shown next, so the extent is read first and the cursor moved
// last.
void frmKartierungLayer::searchInShapesGoOn()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub searchInShapesGoOn()"));
    if (!rsShapeSearch.isOpen() || rsShapeSearch.isEOF()) {
        DialogService::msgBox(QStringLiteral("Keine weiteren Ergebnisse gefunden"),
                              MsgStyle::OKOnly);
        return;
    }
    scope.step([&] {
        view.zoomMaxX = rsShapeSearch.field(QStringLiteral("MaxX")).toDouble();
        view.zoomMaxY = rsShapeSearch.field(QStringLiteral("MaxY")).toDouble();
        view.zoomMinX = rsShapeSearch.field(QStringLiteral("MinX")).toDouble();
        view.zoomMinY = rsShapeSearch.field(QStringLiteral("MinY")).toDouble();
    });
    // Leaving here keeps the cursor where it is, so the same hit is tried again.
    if (scope.left())
        return;
    scope.step([&] {
        setFndInfoShown(false);
        frmThumb::unload();
    });
    scope.step([&] { zoomToFoundExtent(); });
    // After the last hit this reaches the end of the set, which searchNextShape takes as the sign
    // to ask again.
    scope.step([&] { rsShapeSearch.moveNext(); });
}

void frmKartierungLayer::searchNextShape()
{
    if (!rsShapeSearch.isOpen() || rsShapeSearch.isEOF())
        searchInShapes();
    else
        searchInShapesGoOn();
}
