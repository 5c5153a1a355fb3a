#pragma once

#include "clsMeasureDistance.h"

#include <QtGlobal>
#include <memory>

class IShape;
class clsShapes;

// A rubber band in canvas pixels, normalised so that Left <= Right and
// Top <= Bottom.
struct MapDragRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    bool isNull() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
};

// What the map window keeps between pointer and key events while the user
// edits: the geometry being drawn, the current geometry under the pointer,
// the armed pan, the rubber bands, the pending drags and the measuring. The
// window owns one; the dispatch reads it, the handlers change it.
struct MapEditState
{
    // The geometry being drawn (0: not drawing); whether its row was made
    // for this drawing (false: a point geometry's row was reused).
    qint32 editShapeID = 0;
    bool editShapeIsNew = false;
    // The geometry being drawn as last painted in red.
    std::shared_ptr<IShape> drawnShape;
    // The marked feature outline the next feature polygon becomes an inner
    // contour of (0: none).
    qint32 parentShapeID = 0;
    // The geometry under the pointer or made current by a selection; the
    // vertex marker under the pointer (ShapeID its geometry's, BezID the
    // vertex number) and the markers of the current geometry.
    std::shared_ptr<IShape> aktShape;
    std::shared_ptr<IShape> aktKoordMarker;
    std::shared_ptr<clsShapes> koordMarkers;

    // Panning is armed: a left drag moves the map.
    bool panMode = false;
    float panStartX = 0;
    float panStartY = 0;
    // Rubber bands: zoom (Ctrl + left) and selection (Ctrl + Shift + left).
    bool zoomRectActive = false;
    bool selectRectActive = false;
    float dragStartX = 0;
    float dragStartY = 0;
    MapDragRect dragRect;
    // A vertex (Shift + left) or the whole geometry (Alt + left) is dragged.
    bool koordMovePending = false;
    bool shapeMovePending = false;

    // Map coordinate and canvas pixel of the last handled move.
    double mouseMapX = 0;
    double mouseMapY = 0;
    double lastMouseX = 0;
    double lastMouseY = 0;

    // Distance measuring: 0 off, 1 on without a point, 2 with a point.
    qint32 measureState = 0;
    clsMeasureDistance measureDist;

    bool snapOn = false;
    // The geometry remembered for a later binding.
    qint32 clipShapeID = 0;
    qint32 clipBezID = 0;
};
