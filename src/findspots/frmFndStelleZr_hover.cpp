// What lies under the pointer on the city map: a drawn geometry of a find
// spot (outlined, never filled) or a find spot's symbol (in the hover
// colour); the map's point set is left on that find spot for the click and
// the double click.
#include "frmFndStelleZr.h"

#include "FndStZrLayers.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/SymbolFont.h"
#include "map/MapCanvas.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/IShape.h"
#include "shapes/clsShapes.h"

#include <QCheckBox>
#include <QPainter>

#include <cmath>

namespace {

// A kind-3 geometry belongs to an excavation: its find spot is the
// excavation's; 0 when it has none.
qint32 zrExcavationFindSpot(qint32 asgID)
{
    // An unknown AsgID gives no row and so ends in 0 as well.
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT FndStID FROM tbAusgrab WHERE AsgID = ?"), QVariantList{asgID});
    if (!r.isOpen() || r.isEOF())
        return 0;
    return Module1::nzLong(r.field(0));
}

// For a kind-3 shape FndStID() carries an AsgID, which has to be translated by a query; for the
// other kinds it is the find spot itself.
qint32 zrOwnerFindSpot(const IShape &s)
{
    return s.ShapeKind() == 3 ? zrExcavationFindSpot(s.FndStID()) : s.FndStID();
}

} // namespace

// Undoes the last highlight. The two saved colours belong to m_highlightedShape and mean something
// only while it is set. The shared pointer keeps that shape alive even after drawShapeLayer has
// replaced map.shapes. hoverFndStID and hoverShape are left to the caller.
void frmFndStelleZr::clearHoverDrawing()
{
    // The highlighted geometry gets its own colours back with its highlight
    // gone.
    if (m_highlightedShape) {
        m_highlightedShape->setBackCol(hoverSavedBackCol);
        m_highlightedShape->setShapeCol(hoverSavedShapeCol);
        m_highlightedShape.reset();
    }
    PictureSrc->cls();
}

// Takes the pointer in picture pixels and looks twice: first for a geometry, then for symbols in a
// small window around the pointer. A symbol wins over a geometry, because its branch returns
// before the geometry's find spot is selected. The geometry pass moves and filters the same point
// set as the symbol pass, so the last block has to position it afresh.
void frmFndStelleZr::getFndStInfoFromMap(double x, double y)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub getFndStInfoFromMap()  "));
    Recordset &points = map.rsMap;
    if (!points.isOpen())
        return;
    // A reference: assignments below write the hover state kept in the map, which the next pointer
    // move compares against.
    qint32 &hoverObjID = map.hoverFndStID;
    const bool areas = chkLayerShape[0]->isChecked() || chkLayerShape[3]->isChecked();
    bool found = false;
    qint32 shapeFindSpot = 0;
    // While the find spot info is shown, geometries are not tested. Moving from a symbol onto an
    // area therefore first ends in the "nothing found" branch, which hides the info; the move
    // after that tests the areas.
    if (!FndInfoShown() && areas) {
        scope.step([&] {
            std::shared_ptr<IShape> hit;
            if (map.shapes) {
                const qint32 px = qint32(mHelpPic::roundHalfEven(x, 0));
                const qint32 py = qint32(mHelpPic::roundHalfEven(y, 0));
                // The last hit in drawing order is the one on top.
                for (const auto &s : *map.shapes)
                    if (s->HitTest(px, py))
                        hit = s;
            }
            if (hit) {
                hoverShape = hit;
                points.setFilter(QString());
                // Narrowing the points to the current record makes the find below fail for a
                // geometry of another find spot, so that one is not highlighted.
                if (chkFndStAnzeigeAlle->isChecked())
                    points.setFilter(QStringLiteral("FndStID = ") +
                                     QString::number(currentFndStID()));
                shapeFindSpot = zrOwnerFindSpot(*hit);
                // BOF and EOF together mean an empty set, which has no first record to move to.
                if (!points.isEOF() || !points.isBOF())
                    points.moveFirst();
                found = points.find(QStringLiteral("FndStID = ") + QString::number(shapeFindSpot));
            }
            // found can be true only after a hit, so hit is not null here.
            if (found && hoverObjID != hit->BezID()) {
                // The old highlight has to go before the new colours are saved; the other way
                // round the old shape would be given the new shape's colours.
                clearHoverDrawing();
                hoverSavedBackCol = hit->BackCol();
                hoverSavedShapeCol = hit->ShapeCol();
                // -1 takes the fill away, so that only the outline is drawn: red for kind 0, cyan
                // for the other kinds.
                hit->setBackCol(-1);
                hit->setShapeCol(hit->ShapeKind() == 0 ? Module1::rgb(255, 0, 0)
                                                       : Module1::rgb(0, 255, 255));
                m_highlightedShape = hit;
                PictureSrc->drawOnPicture([&](QImage *image) {
                    QPainter p(image);
                    hit->Draw(&p, false);
                });
                ++m_hoverRedraws;
                hoverObjID = hit->BezID();
                setMapPointer(102);
            }
            // Also reached when a shape was hit but its find spot is not among the points, since
            // hoverShape was set before the search.
            if (!found && hoverShape) {
                clearHoverDrawing();
                hoverShape.reset();
            }
        });
    }
    // 20 x 20 pixels, from 5 above to 15 below the pointer.
    scope.step([&] {
        double x1 = x - 10, y1 = y - 5, x2 = x + 10, y2 = y + 15;
        mHelpPic::calcCoordinate(x1, y1, map.view.worldArray);
        mHelpPic::calcCoordinate(x2, y2, map.view.worldArray);
        // Pixel rows grow downwards and northings upwards, so y2, the lower edge, is the smaller
        // northing and comes first. A pointer at (100, 80) covers the pixels (90, 75) to (110,
        // 95). This filter replaces the one set in the geometry pass.
        points.setFilter(FndStZrLayers::pointFilter({x1, y2, x2, y1}));
    });
    if (scope.left())
        return;
    if (chkLayerShape[1]->isChecked() && points.recordCount() > 0) {
        scope.step([&] {
            double px = x, py = y;
            mHelpPic::calcCoordinate(px, py, map.view.worldArray);
            // Distances are in map coordinates, not pixels. The comparison is strict, so of two
            // equally near points the first in the set is kept; offsets of 3 and 4 give a distance
            // of 5.
            double minimum = 10000000;
            long nearest = 0;
            for (points.moveFirst(); !points.isEOF(); points.moveNext()) {
                double ex = 0, ny = 0;
                points.number(4, ex);
                points.number(5, ny);
                const double d = std::sqrt((ex - px) * (ex - px) + (ny - py) * (ny - py));
                if (d < minimum) {
                    minimum = d;
                    nearest = points.absolutePosition();
                }
            }
            // The loop has run to the end of the set; this puts it back on the nearest find spot,
            // where the click expects it.
            points.setAbsolutePosition(nearest);
            const qint32 id = Module1::nzLong(points.field(0));
            // The same find spot as before needs no redrawing, only the pointer below.
            if (id != hoverObjID) {
                double sx = 0, sy = 0;
                points.number(4, sx);
                points.number(5, sy);
                mHelpPic::calcPosOfCoord(sx, sy, map.view.worldArray);
                clearHoverDrawing();
                const QChar c = SymbolFont::symbolChar(Module1::nzLong(points.field(6)));
                // A symbol number without a character draws nothing, yet the find spot still
                // counts as hovered.
                if (!c.isNull()) {
                    SymbolFont::registerFont();
                    PictureSrc->drawOnPicture([&](QImage *image) {
                        mHelpPic::WriteOnDC(image, QString(c), sx, sy, map.symbSize,
                                            Module1::rgb(map.colHover.red(), map.colHover.green(),
                                                         map.colHover.blue()),
                                            0, SymbolFont::mapFamily());
                    });
                }
                ++m_hoverRedraws;
                hoverObjID = id;
                setFndInfoShown(true);
            }
            setMapPointer(102);
        });
        return;
    }
    if (!found) {
        setMapPointer(0);
        // The drawing is cleared only if something was hovered, so moves over empty map do not
        // clear it again each time.
        if (hoverObjID != 0) {
            clearHoverDrawing();
            hoverObjID = 0;
        }
        setFndInfoShown(false);
        return;
    }
    scope.step([&] {
        hoverObjID = shapeFindSpot;
        // The window's filter may exclude the geometry's find spot, whose centre can lie far from
        // the pointer. It has to be lifted before the search.
        points.setFilter(QString());
        if (!points.isEOF() || !points.isBOF())
            points.moveFirst();
        points.find(QStringLiteral("FndStID = ") + QString::number(hoverObjID));
    });
}
