// The selection of the map window: toggling one drawn geometry, the
// rectangle selection from the database, the red drawing of the selected
// geometries over the map and the repaint of the composed map picture.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "SelectionQuery.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsShapes.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <memory>

// The IDs and the geometries are dropped together, as both describe the same selection. A null
// selectedShapes is a valid state: the methods that add to it create it on demand and
// drawSelection returns at once. Nothing is repainted here.
void frmKartierungLayer::clearSelection()
{
    SSLShapes.clear();
    selectedShapes.reset();
}

// Keeps selectedShapes and SSLShapes in step: an ID is in the list exactly when its geometry is in
// the collection. The shape must not be null.
void frmKartierungLayer::toggleSelected(const std::shared_ptr<IShape> &shape)
{
    if (!selectedShapes)
        selectedShapes = std::make_shared<clsShapes>();
    // Filled by the lookup with the place of the geometry found, which Remove needs.
    qint32 position = -1;
    if (selectedShapes->getShapeByShapeID(shape->ShapeID(), position)) {
        selectedShapes->Remove(position);
        SSLShapes.removeAll(shape->ShapeID());
        return;
    }
    selectedShapes->Add(shape);
    // Removing the ID before appending it keeps it single and puts the latest choice at the end.
    SSLShapes.removeAll(shape->ShapeID());
    SSLShapes.append(shape->ShapeID());
}

void frmKartierungLayer::addShapeToSelection(qint32 shapeID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub addShapeToSelection(ShapeID As Long)"));
    scope.step([&] {
        if (!selectedShapes)
            selectedShapes = std::make_shared<clsShapes>();
        // Deselecting needs only the ID and therefore comes before the test for a drawn layer;
        // selecting needs the drawn object.
        qint32 position = -1;
        if (selectedShapes->getShapeByShapeID(shapeID, position)) {
            selectedShapes->Remove(position);
            SSLShapes.removeAll(shapeID);
            return;
        }
        if (!mShapes)
            return;
        // The drawn object itself joins the selection: it stays red until
        // the layer is drawn anew, also when it leaves the selection again.
        if (auto drawn = drawnGeometry(shapeID)) {
            drawn->setShapeCol(SelectionQuery::kSelectionRed);
            toggleSelected(drawn);
        }
    });
    if (scope.left())
        return;
    scope.step([&] { drawSelection(); });
}

// Works on a copy of the canvas picture and hands it back at the end. It only adds the selected
// geometries; to take away the red of one that was deselected, the map has to be composed afresh
// first, as AddShapesInRectToSelection does.
void frmKartierungLayer::drawSelection()
{
    if (!selectedShapes)
        return;
    QImage picture = PictureSrc->picture();
    if (picture.isNull())
        return;
    // Copied back opaque: the red outlines stand over the blended layers.
    mHelpPic::drawShapesBuffered(*selectedShapes, &picture, picture.width(), picture.height(),
                                 255, {1, 5, 1}, {0, 0, 5}, {false, true, true},
                                 selectionBuffer);
    {
        // The block ends the painter before the image is handed to the canvas.
        QPainter p(&picture);
        selectedShapes->Draw(&p, 2, 0, false);
    }
    PictureSrc->setPicture(picture);
    PictureSrc->update();
}

void frmKartierungLayer::repaintMap()
{
    if (mShapes)
        paintComposedMap();
}

// Builds the picture from bottom to top: map background, the buffered geometry layer at the
// slider's opacity, what mShapes draws directly, then the labels. A changed order would let a
// lower layer cover an upper one. The red selection is not part of it, so callers that want it
// call drawSelection afterwards.
void frmKartierungLayer::paintComposedMap()
{
    PictureSrc->cls();
    mHelpPic::paintMapPictureOnImage(PictureSrc, mapPicture);
    QImage picture = PictureSrc->picture();
    if (!picture.isNull()) {
        // The cast keeps eight bits, so the slider has to stay within 0 to 255; 256 would become
        // 0.
        mHelpPic::redrawBackBuffer(&picture, quint8(SliderOpacity->value()), shapeBuffer);
        if (mShapes) {
            QPainter p(&picture);
            mShapes->Draw(&p, 2, 0, false);
        }
        PictureSrc->setPicture(picture);
    }
    qint16 factor = 1;
    drawShapeLabels(factor);
    PictureSrc->commit();
}

// One vertex inside the clip geometry is enough. A geometry that only crosses it with an edge, or
// surrounds it, does not count, and neither does an empty point list.
bool frmKartierungLayer::isInClipShape(const PointList &points) const
{
    if (edit.clipShapeID == 0)
        return true;
    // A clip geometry that is set but not drawn lets nothing through, unlike the ID 0, which lets
    // everything through.
    const auto clip = drawnGeometry(edit.clipShapeID);
    if (!clip)
        return false;
    return std::any_of(points.begin(), points.end(),
                       [&](const POINTAPI_L &p) { return clip->HitTest(p.x, p.y); });
}

SelectionQuery::State frmKartierungLayer::selectionState(qint32 x1, qint32 y1, qint32 x2,
                                                         qint32 y2) const
{
    SelectionQuery::State s;
    s.dbKind = Module1::dbKind();
    s.findSpotVariant = Module1::isZr() || Module1::isFndStMode();
    double ax = x1, ay = y1, bx = x2, by = y2;
    mHelpPic::calcCoordinate(ax, ay, view.worldArray);
    mHelpPic::calcCoordinate(bx, by, view.worldArray);
    // The rectangle may be dragged in any direction, and pixel y runs against world y, so the
    // corners are sorted after the conversion: ax = 500 and bx = 300 give x1 = 300 and x2 = 500.
    s.x1 = std::min(ax, bx);
    s.x2 = std::max(ax, bx);
    s.y1 = std::min(ay, by);
    s.y2 = std::max(ay, by);
    // layerKindLast is an index, hence the + 1 for the count. The loop also stops at the end of
    // the list, should it hold fewer entries.
    const int n = layerKindLast + 1;
    s.kindCount = n;
    for (int i = 0; i < n && i < LVDetail->count(); ++i) {
        const QListWidgetItem *item = LVDetail->item(i);
        if (item->checkState() == Qt::Checked)
            s.checkedKinds << item->data(Qt::UserRole).toInt();
    }
    s.checkShowMe = m_checkShowMe;
    return s;
}

// Toggles what the rectangle hits: geometries already selected leave the selection, the others
// join it. The corners are canvas pixels.
void frmKartierungLayer::AddShapesInRectToSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2,
                                                    qint32 symbolFactor)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub AddShapesInRectToSelection(x1 As Long, "
                                              "y1 As Long, x2 As Long, y2 As Long, "
                                              "symbolFactor As Integer)"));
    if (!PictureSrc->hasPicture() || PictureSrc->picture().isNull())
        return;
    SelectionQuery::State state;
    scope.step([&] {
        state = selectionState(x1, y1, x2, y2);
        // The group filter as the drawing reads it; the selection applies
        // it in either tab.
        MapRenderer::TagSetup tags = MapRenderer::tagSetup(m_txtTags, 1);
        // The group filter takes effect only if tags are wanted and their table exists; otherwise
        // the state stays without tag mode.
        if (tags.wanted && Module1::tableExists(QStringLiteral("tbShapesAttributes"))) {
            applyTagColors(tags.tags);
            state.tagMode = true;
            state.greyFilter = tags.greyFilter;
        }
    });
    if (scope.left())
        return;
    scope.step([&] {
        curMapLayer = getMapLayerByName(cbMapLayer->currentText());
        // As drawing and snapping read it: a code that is no whole number
        // is 0, any system.
        state.epsg = MapLayerFile::epsgCode(curMapLayer);
    });
    if (scope.left())
        return;
    if (!selectedShapes)
        selectedShapes = std::make_shared<clsShapes>();
    // With no kind checked there is nothing to ask for, and the selection stays as it is.
    if (state.checkedKinds.isEmpty())
        return;
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(SelectionQuery::buildStatement(state)); });
    if (scope.left())
        return;
    SelectionQuery::ShapeContext context;
    context.world = view.worldArray;
    context.pixelSize = view.A();
    context.editShapeID = editShapeID;
    context.drawingMode = mapMode == 2;
    context.innerContours = layerState.innerContourEntry[1] != 0;
    context.tagMode = state.tagMode;
    context.symbolSize = Module1::symbSize();
    context.symbolFactor = symbolFactor;
    bool anyRow = false;
    scope.step([&] {
        SelectionQuery::readGeometries(
            rs, context.world, state.tagMode, [&](const SelectionQuery::Geometry &g) {
                anyRow = true;
                qint32 position = -1;
                // Comes before the clip test, so a selected geometry can be deselected even when
                // it lies outside the clip geometry.
                if (selectedShapes->getShapeByShapeID(g.id, position)) {
                    selectedShapes->Remove(position);
                    SSLShapes.removeAll(g.id);
                    return;
                }
                if (!isInClipShape(g.points))
                    return;
                // makeShape can yield nothing, and such a geometry is passed over. The ID was just
                // found absent, so the toggle adds it.
                if (auto shape = SelectionQuery::makeShape(g, context))
                    toggleSelected(shape);
            });
    });
    if (scope.left())
        return;
    // The map is composed without red first and the remaining selection drawn over it; that is how
    // deselected geometries lose their red.
    if (anyRow) {
        repaintMap();
        drawSelection();
    }
    PictureSrc->update();
}
