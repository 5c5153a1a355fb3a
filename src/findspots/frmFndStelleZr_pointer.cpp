// The city map's input: the pointer's coordinate and hover, the pan drag,
// the zoom box, the find spot's pop-up and double click, the three pop-up
// menus of the main window, the coordinate capture for the coordinate
// dialog, and the space bar that arms the pan.
#include "frmFndStelleZr.h"

#include "FndStZrLayers.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_mappoint.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/UiServices.h"
#include "findspots/frmFndStKoord.h"
#include "map/MapCanvas.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/IShape.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QBitmap>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace {

#include "cursors/zr_cursor_grab.xbm"
#include "cursors/zr_cursor_point.xbm"
#include "cursors/zr_cursor_zoom.xbm"

// The window opener's document of the coordinate dialog.
constexpr qint16 kZrKoordDialog = 20;

// XBM data keeps the leftmost pixel in the lowest bit of a byte, so the format has to be MonoLSB;
// with the other bit order each group of eight pixels would be mirrored. Bitmap and mask must both
// be 32 by 32.
QCursor zrCursor(const unsigned char *bits, const unsigned char *mask, int hotX, int hotY)
{
    return QCursor(QBitmap::fromData(QSize(32, 32), bits, QImage::Format_MonoLSB),
                   QBitmap::fromData(QSize(32, 32), mask, QImage::Format_MonoLSB), hotX, hotY);
}

// Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, where a plain cast would cut off the
// fraction.
int zrWhole(double v)
{
    return int(mHelpPic::roundHalfEven(v, 0));
}

} // namespace

// 101 is the hand for panning, 102 the pointing cursor and 103 the zoom box; other numbers give
// the arrow.
QCursor frmFndStelleZr::mapCursor(int number)
{
    switch (number) {
    case 101:
        return zrCursor(zr_cursor_grab_bits, zr_cursor_grab_mask_bits, zr_cursor_grab_x_hot,
                        zr_cursor_grab_y_hot);
    case 102:
        return zrCursor(zr_cursor_point_bits, zr_cursor_point_mask_bits, zr_cursor_point_x_hot,
                        zr_cursor_point_y_hot);
    case 103:
        return zrCursor(zr_cursor_zoom_bits, zr_cursor_zoom_mask_bits, zr_cursor_zoom_x_hot,
                        zr_cursor_zoom_y_hot);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// Number 0 removes the picture's own cursor, so that it shows its parent's again. The number is
// kept in m_mapPointer beside the cursor.
void frmFndStelleZr::setMapPointer(int number)
{
    m_mapPointer = number;
    if (number == 0)
        PictureSrc->unsetCursor();
    else
        PictureSrc->setCursor(mapCursor(number));
}

void frmFndStelleZr::wirePointerHandlers()
{
    // Without tracking, moves arrive only while a button is down, and neither the hover nor the
    // coordinate display would follow the free pointer.
    PictureSrc->setMouseTracking(true);
    PictureSrc->setFocusPolicy(Qt::ClickFocus);
    PictureSrc->installEventFilter(new EventForwarder(this, [this](QObject *, QEvent *e) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            // The drag is measured in global coordinates because the picture moves under the
            // pointer; local ones would shift with it and make it jump. These two values are set
            // on any press, before it is known whether a pan follows.
            m_dragFrom = m->globalPosition().toPoint();
            m_dragPictureAt = PictureSrc->pos();
            PictureSrc_MouseDown(m->button(), m->modifiers(), m->position().x(),
                                 m->position().y());
            return true;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m_panDragging) {
                // The start of the drag is the fixed reference: with the picture at 0 and a press
                // at 500, a pointer at 540 puts the picture at 40. Hover and coordinates rest
                // meanwhile, as the view does not yet match the shifted picture.
                PictureSrc->move(m_dragPictureAt + m->globalPosition().toPoint() - m_dragFrom);
                return true;
            }
            PictureSrc_MouseMove(m->buttons(), m->modifiers(), m->position().x(),
                                 m->position().y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            PictureSrc_MouseUp(m->button(), m->modifiers(), m->position().x(), m->position().y());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            PictureSrc_DblClick();
            return true;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (!k->isAutoRepeat())
                PictureSrc_KeyDown(k->key(), k->modifiers());
            return false;
        }
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            // A held key repeats as release and press: only the last release
            // counts.
            if (!k->isAutoRepeat())
                PictureSrc_KeyUp(k->key(), k->modifiers());
            return false;
        }
        case QEvent::Resize:
            PictureSrc_Resize();
            return false;
        default:
            return false;
        }
    }));
}

// A move has one of three meanings, tested in this order: the start of a pan, the drawing of the
// zoom box, or a plain hover. The first two return early, so the stored map coordinate changes
// only on a hover.
void frmFndStelleZr::PictureSrc_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers,
                                          double X, double Y)
{
    // Every step on its own: a failing hover or status text never stops the
    // pointer's tracking.
    const auto quietly = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &) {
        }
    };
    // The space bar reaches the picture only when it has the focus, so the pointer's mere presence
    // on the map is enough to arm the pan.
    quietly([&] { PictureSrc->setFocus(); });
    if (buttons == Qt::LeftButton && panArmed) {
        // The pan begins once the pointer has left the start in both directions: after a press at
        // (100, 50), a move to (103, 50) does not start it, one to (103, 51) does. The start is
        // stored as float, so the position is compared as float too; a double with a fraction
        // could differ without any movement.
        if (float(X) != panStartX && float(Y) != panStartY) {
            // The picture follows the pointer until the release, which
            // moves the view by the picture's offset.
            panArmed = false;
            m_panDragging = true;
        }
        return;
    }
    if (zoomBoxActive) {
        // The box can be drawn in any direction, so the corners are sorted: anchor (80, 60) and
        // pointer (30, 90) give left 30, right 80, top 60 and bottom 90.
        const int left = X < zoomBoxAnchorX ? zrWhole(X) : zrWhole(zoomBoxAnchorX);
        const int right = X < zoomBoxAnchorX ? zrWhole(zoomBoxAnchorX) : zrWhole(X);
        const int top = Y < zoomBoxAnchorY ? zrWhole(Y) : zrWhole(zoomBoxAnchorY);
        const int bottom = Y < zoomBoxAnchorY ? zrWhole(zoomBoxAnchorY) : zrWhole(Y);
        zoomBoxRect = QRect(QPoint(left, top), QPoint(right, bottom));
        PictureSrc->setDragRect(zoomBoxRect);
        return;
    }
    // The mouseMap pair starts as pixels and is turned into map coordinates in place by
    // calcCoordinate; the mousePix pair stays in pixels for the hover search. The menus and the
    // coordinate capture later use the converted pair.
    mouseMapX = X;
    mouseMapY = Y;
    mousePixX = X;
    mousePixY = Y;
    quietly([&] { mHelpPic::calcCoordinate(mouseMapX, mouseMapY, map.view.worldArray); });
    quietly([&] { getFndStInfoFromMap(mousePixX, mousePixY); });
    quietly([&] {
        Navigation::setStatusText(1,
                                  mHelpPic::calcCoordinateAndShow(X, Y, map.view.worldArray));
    });
}

// The first matching case ends the press, so the order is the priority: coordinate capture, zoom
// box, monument menu, shape menu, coordinate menu, description, pan. A new case has to be placed
// with that in mind.
void frmFndStelleZr::PictureSrc_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                          double X, double Y)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_MouseDown(Button As "
                                              "Integer, Shift As Integer, X As Single, Y As "
                                              "Single)"));
    frmThumb::unload();
    // While a coordinate is awaited, a press of any button delivers it and does nothing else.
    if (gettingCoordinate()) {
        scope.step([&] { takeCoordinateFromMap(); });
        return;
    }
    // The modifiers are compared as a whole, so Ctrl together with Shift does not start a zoom
    // box.
    if (button == Qt::LeftButton && modifiers == Qt::ControlModifier) {
        zoomBoxAnchorX = float(X);
        zoomBoxAnchorY = float(Y);
        // The box starts as the single point pressed, so a release without a move does not use the
        // corners of an earlier box. The empty drag rectangle shows nothing until the pointer
        // moves.
        zoomBoxRect = QRect(QPoint(zrWhole(X), zrWhole(Y)), QPoint(zrWhole(X), zrWhole(Y)));
        PictureSrc->setDragRect(QRect());
        zoomBoxActive = true;
        setMapPointer(103);
        return;
    }
    const bool onRecord = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
    const bool monument =
        onRecord && !rs.field(QStringLiteral("ObjZu1")).isNull() &&
        Module1::nzLong(rs.field(QStringLiteral("ObjZu1"))) == 1;
    const bool mayEdit = Module1::getUserRight(21);
    // The assignment writes a find spot: offered only to whom may write it.
    if (monument && button == Qt::RightButton && FndInfoShown() && mayEdit) {
        scope.step([&] { monumentMenu(); });
        return;
    }
    if (button == Qt::RightButton && mayEdit && hoverShape) {
        scope.step([&] { shapeMenu(); });
        return;
    }
    // Reached by right clicks that neither menu above has taken, also those of users without the
    // right to edit: this menu only hands out the coordinate, rounded to three decimals.
    if (button == Qt::RightButton) {
        scope.step([&] {
            const QString x = GermanFormat::roundedShortest(mouseMapX, 3);
            const QString y = GermanFormat::roundedShortest(mouseMapY, 3);
            Navigation::copyMapPointAndPopup(x, y);
        });
        return;
    }
    // A pan already armed with the space bar passes over this case, so that the map can also be
    // dragged from a shape or a find spot.
    if (button == Qt::LeftButton && (hoverShape || FndInfoShown()) && !panArmed &&
        map.rsMap.isOpen() && !map.rsMap.isEOF()) {
        scope.step(
            [&] { frmThumb::showFundSTBeschreibung(Module1::nzLong(map.rsMap.field(0))); });
        return;
    }
    if (button == Qt::LeftButton) {
        panStartX = float(X);
        panStartY = float(Y);
        panArmed = true;
        setMapPointer(101);
    }
}

void frmFndStelleZr::takeCoordinateFromMap()
{
    // The capture is for one point: the mode ends before the dialog opens, so the next press on
    // the map is an ordinary one again.
    setGettingCoordinate(false);
    Navigation::setGotoSub(currentFndStID(), 0, 0);
    auto *dialog =
        qobject_cast<frmFndStKoord *>(Navigation::openDocumentWindow(kZrKoordDialog).data());
    // If the opener does not return the coordinate dialog, the point is dropped and only the
    // coordinates are filled again.
    if (dialog)
        dialog->takeMapPoint(GermanFormat::number(mouseMapX), GermanFormat::number(mouseMapY));
    KoordinatenFuellen();
}

void frmFndStelleZr::monumentMenu()
{
    auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpBD")));
    auto *entry =
        qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpBDZO")));
    if (!menu || !entry)
        return;
    // The menu entry belongs to the main window, so the key of the find spot under the pointer
    // travels to it in the Tag property.
    entry->setProperty("Tag", QString::number(Module1::nzLong(map.rsMap.field(0))));
    menu->setDefaultAction(entry);
    // The key is read before the requery, which can move the current row. The value 0 means that
    // no record was shown, and there is nothing to return to.
    const qint32 shown = currentFndStID();
    UiServices::popupMenu(menu);
    // The same record again with fresh data, found by its key: a requery
    // may give the rows new places.
    rs.requery();
    if (shown != 0)
        geheZu(shown, false);
}

void frmFndStelleZr::shapeMenu()
{
    auto *menu =
        qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpDeleteShape")));
    auto *bind =
        qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuShapeNewFndStID")));
    auto *remove =
        qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuDeleteShape")));
    if (!menu || !bind || !remove)
        return;
    // The menu is shared, so the three edit entries are hidden here before it opens.
    for (int i = 0; i < 3; ++i)
        if (auto *group = qobject_cast<QAction *>(
                Navigation::mainWindowChild(QStringLiteral("mnuPopUpEditTag_%1").arg(i))))
            group->setVisible(false);
    remove->setProperty("Tag", QString::number(hoverShape->ShapeID()));
    // Only a shape of kind 1 can be bound to a find spot. For other kinds the entry is hidden and
    // deleting becomes the default action, as a hidden entry could not serve as one.
    const bool outline = hoverShape->ShapeKind() == 1;
    bind->setVisible(outline);
    menu->setDefaultAction(outline ? bind : remove);
    UiServices::popupMenu(menu);
    mapLayerRedraw();
}

// Ends whatever the press began. The states are cleared before the redraw starts, so that moves
// arriving while it waits for the server count as hover and not as more of the box or the drag.
void frmFndStelleZr::PictureSrc_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    if (zoomBoxActive) {
        zoomBoxActive = false;
        PictureSrc->setDragRect(QRect());
        setMapPointer(0);
        // A rectangle built from two points returns those same points, so right() and bottom() are
        // the last pixels of the box: one drawn from 30 to 80 gives 80, not 81.
        const QRect r = zoomBoxRect;
        zoomToRectangle(r.left(), r.top(), r.right(), r.bottom());
    }
    if (m_panDragging) {
        m_panDragging = false;
        setMapPointer(0);
        panByPictureOffset();
    }
    // A click without enough movement leaves the pan armed; it ends with the button, or the next
    // move with the left button down would start a drag.
    panArmed = false;
}

// With a current row in the map's record set the register goes to that find spot; without one the
// map shows its whole extent.
void frmFndStelleZr::PictureSrc_DblClick()
{
    if (map.rsMap.isOpen() && !map.rsMap.isEOF()) {
        // The first click of a double click may already have opened the description, so it is
        // closed before the register moves.
        frmThumb::unload();
        geheZu(Module1::nzLong(map.rsMap.field(0)), true);
        return;
    }
    zoomToExtent();
}

// Arms the pan without a button. A following left press then skips the description and becomes the
// start of the drag.
void frmFndStelleZr::PictureSrc_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Space) {
        panArmed = true;
        setMapPointer(101);
    }
}

void frmFndStelleZr::PictureSrc_KeyUp(int, Qt::KeyboardModifiers)
{
    // The release of any key disarms, not just that of the space bar. A drag in progress goes on,
    // because its start has already cleared panArmed, and it ends with the mouse button.
    if (panArmed) {
        panArmed = false;
        setMapPointer(0);
    }
}

void frmFndStelleZr::PictureSrc_Resize()
{
    // The filter overlay takes over position and size of the picture, so that it keeps covering it
    // after a resize.
    ShapeFilter->setGeometry(PictureSrc->geometry());
}

// ------------------------------------------------------------ monuments

qint32 frmFndStelleZr::BDZuordnen(qint32 FndStID)
{
    // Assigning a find spot to the shown monument writes that find spot:
    // only with right 21, only for a monument, never to itself.
    if (!Module1::getUserRight(21) || !rs.isOpen() || rs.isBOF() || rs.isEOF())
        return 0;
    const FieldValue kind = rs.field(QStringLiteral("ObjZu1"));
    const qint32 monument = currentFndStID();
    // Refused are a current record that is not a monument, the monument itself and the key 0,
    // which stands for no find spot. The caller gets 0, the same as for an update that met no row.
    if (kind.isNull() || Module1::nzLong(kind) != 1 || FndStID == monument || FndStID == 0)
        return 0;
    const qint32 result = Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbFundstellen SET BDZuordnung = ? WHERE FndStID = ?"),
        QVariantList{monument, FndStID});
    // The change is announced only when exactly one row was written, and under the key of the
    // assigned find spot, not that of the monument, because its row is the one that changed.
    if (result == 1)
        RowWrites::announce(QStringLiteral("tbFundstellen"), FndStID);
    return result;
}
