// The hover: the geometry under the pointer becomes the current one and is
// outlined in cyan with its inner contours; in the drawing mode the vertex
// marker under the pointer is drawn red and thick.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapPointerDispatch.h"

#include "core/ErrPtnr.h"
#include "core_ui/Navigation_lists.h"
#include "shapes/IShape.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"

#include <QCursor>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr qint32 kHighlight = 0xFFFF00; // RGB(0, 255, 255)
constexpr qint32 kMarkerHighlight = 255;

// The last shape of the collection (searched from its end) the pointer hits.
std::shared_ptr<IShape> lastHit(const clsShapes *shapes, qint32 x, qint32 y)
{
    if (!shapes)
        return nullptr;
    for (qint32 i = shapes->Count(); i >= 1; --i) {
        std::shared_ptr<IShape> s = shapes->Item(i);
        if (s && s->HitTest(x, y))
            return s;
    }
    return nullptr;
}

// The area a geometry encloses on the canvas; 0 for a line or a point.
double canvasSize(const IShape &s)
{
    if (dynamic_cast<const clsPolyline *>(&s))
        return 0;
    if (dynamic_cast<const clsRectangle *>(&s))
        return std::abs(s.Area());
    const PointList p = s.ShapePointList();
    double twice = 0;
    for (int i = 0; p.size() >= 3 && i < p.size(); ++i) {
        const POINTAPI_L &a = p.at(i);
        const POINTAPI_L &b = p.at((i + 1) % p.size());
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::abs(twice) / 2;
}

// The shape of the collection under the pointer that the drawing mode takes
// (MapPointerDispatch::chooseHit): of the kind chosen for drawing, then the
// smallest.
std::shared_ptr<IShape> chosenHit(const clsShapes *shapes, qint32 x, qint32 y, int chosenKind)
{
    if (!shapes)
        return nullptr;
    std::vector<std::shared_ptr<IShape>> under;
    QList<MapPointerDispatch::Hit> hits;
    for (qint32 i = 1; i <= shapes->Count(); ++i) {
        std::shared_ptr<IShape> s = shapes->Item(i);
        if (s && s->HitTest(x, y)) {
            hits.append({s->ShapeKind(), canvasSize(*s)});
            under.push_back(std::move(s));
        }
    }
    const int i = MapPointerDispatch::chooseHit(hits, chosenKind);
    return i < 0 ? nullptr : under.at(size_t(i));
}

} // namespace

std::shared_ptr<IShape> frmKartierungLayer::drawnGeometry(qint32 shapeID) const
{
    if (!mShapes)
        return nullptr;
    for (const auto &s : *mShapes)
        if (s && s->ShapeID() == shapeID && s->ShapeKind() < MapRenderer::kFrameKind)
            return s;
    return nullptr;
}

bool frmKartierungLayer::highlightInnerContours(qint32 shapeID, qint32 colour)
{
    if (!mShapes)
        return true;
    clsShapes contours;
    std::vector<std::pair<std::shared_ptr<IShape>, qint32>> saved;
    for (const auto &s : *mShapes) {
        if (s && s->ParentID() == shapeID) {
            saved.emplace_back(s, s->ShapeCol());
            s->setShapeCol(colour);
            contours.Add(s);
        }
    }
    if (contours.Count() > 0) {
        if (QPainter *p = PictureSrc->beginPaint()) {
            contours.Draw(p, 0, 0, false);
            PictureSrc->endPaint();
        }
    }
    for (auto &[s, c] : saved)
        s->setShapeCol(c);
    return true;
}

void frmKartierungLayer::getFndStInfoFromMap(double x, double y, bool big)
{
    Q_UNUSED(big);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub getFndStInfoFromMap(x As Single, y As "
                                              "Single, Optional big As Boolean = False)"));
    const qint32 px = qint32(std::nearbyint(x));
    const qint32 py = qint32(std::nearbyint(y));
    const bool markersExist = edit.koordMarkers && edit.koordMarkers->Count() > 0;
    const bool drawing = mapMode == 2;
    bool found = false, markerHit = false, anyHit = false;
    // Of overlapping geometries the viewing mode takes the one drawn last;
    // the drawing mode the one the user is after: of the kind chosen for
    // drawing, then the smallest, so that a feature inside an outline can
    // be reached while the outline is current.
    const int chosenKind = drawing ? Navigation::getComboItemData(cbObjektAuswahl) : 0;
    auto hitIn = [&](const clsShapes *shapes) {
        return drawing ? chosenHit(shapes, px, py, chosenKind) : lastHit(shapes, px, py);
    };
    auto outlineOf = [&](std::shared_ptr<IShape> s) {
        // In the viewing mode an inner contour stands for its outline.
        if (s && !drawing && s->ParentID() != 0)
            if (std::shared_ptr<IShape> outer = drawnGeometry(s->ParentID()))
                return outer;
        return s;
    };
    scope.step([&] {
        if (m_fndInfoShown && !markersExist)
            return;
        if (drawing && edit.koordMarkers) {
            edit.aktKoordMarker.reset();
            if (edit.koordMarkers->Count() > 0) {
                if (std::shared_ptr<IShape> m = lastHit(edit.koordMarkers.get(), px, py)) {
                    edit.aktKoordMarker = m;
                    markerHit = true;
                }
                // Only a marker keeps the current geometry; inside it the
                // geometries under the pointer are weighed as below.
                edit.aktShape =
                    drawnGeometry(edit.koordMarkers->Item(1)->ShapeID());
                found = markerHit;
            }
        }
        if (!found && foundShown && foundShapes) {
            if (std::shared_ptr<IShape> hit = hitIn(foundShapes.get())) {
                std::shared_ptr<IShape> drawn = drawnGeometry(hit->ShapeID());
                edit.aktShape = drawn ? outlineOf(drawn) : hit;
                found = true;
            }
        }
        if (!found) {
            edit.aktShape = outlineOf(hitIn(mShapes.get()));
            found = edit.aktShape != nullptr;
        }
    });
    scope.step([&] {
        if (!found)
            return;
        anyHit = true;
        const std::shared_ptr<IShape> shape = edit.aktShape;
        if (!shape)
            return;
        if (hoverShapeID == shape->ShapeID() && !markersExist)
            return;
        if (shape->ShapeType() == 5 && !drawing)
            return;
        PictureSrc->cls();
        const qint32 kind = shape->ShapeKind();
        if ((kind >= 1 && kind <= 5) || kind == 11 || kind == 100)
            shape->setBackCol(-1);
        else if (kind >= 6 && kind <= 10)
            shape->setBackCol(0);
        const qint32 line = shape->ShapeCol();
        shape->setShapeCol(kHighlight);
        if (QPainter *p = PictureSrc->beginPaint()) {
            shape->Draw(p, false);
            PictureSrc->endPaint();
        }
        shape->setShapeCol(line);
        highlightInnerContours(shape->ShapeID(), kHighlight);
        if (markersExist)
            if (QPainter *p = PictureSrc->beginPaint()) {
                edit.koordMarkers->Draw(p, 0, 0, false);
                PictureSrc->endPaint();
            }
        PictureSrc->update();
        hoverShapeID = shape->ShapeID();
        PictureSrc->setCustomPointer(QCursor(Qt::PointingHandCursor));
        PictureSrc->setMousePointer(ImageView::Pointer::Custom);
    });
    scope.step([&] {
        if (!markerHit || !edit.aktKoordMarker)
            return;
        anyHit = true;
        IShape &m = *edit.aktKoordMarker;
        const qint32 line = m.ShapeCol();
        m.setShapeCol(kMarkerHighlight);
        m.setBackCol(0);
        m.setattWidth(3);
        if (QPainter *p = PictureSrc->beginPaint()) {
            m.Draw(p, false);
            PictureSrc->endPaint();
        }
        m.setShapeCol(line);
        m.setBackCol(-1);
        m.setattWidth(1);
        PictureSrc->update();
    });
    scope.step([&] {
        if (anyHit)
            return;
        if (edit.aktShape) {
            PictureSrc->cls();
            edit.aktShape.reset();
            edit.aktKoordMarker.reset();
        }
        PictureSrc->setMousePointer(ImageView::Pointer::Default);
        if (hoverShapeID != 0) {
            PictureSrc->cls();
            hoverShapeID = 0;
        }
        m_fndInfoShown = false;
        if (markersExist) {
            if (QPainter *p = PictureSrc->beginPaint()) {
                edit.koordMarkers->Draw(p, 0, 0, false);
                PictureSrc->endPaint();
            }
            PictureSrc->update();
        } else {
            PictureSrc->cls();
            edit.aktKoordMarker.reset();
        }
    });
    scope.step([&] {
        // A drawing started without its first vertex has nothing to show.
        if (edit.drawnShape && !edit.drawnShape->ShapePointList().isEmpty()) {
            if (QPainter *p = PictureSrc->beginPaint()) {
                edit.drawnShape->Draw(p, false);
                PictureSrc->endPaint();
            }
            PictureSrc->update();
        }
        // The selection is drawn over this once selecting geometries exists.
    });
}
