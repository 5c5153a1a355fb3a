// The pointer on the map canvas: each press, move and release falls into
// the first row of the dispatch whose condition holds, and the handlers here
// do what that row does; the double-click and the measuring keys.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapPointerDispatch.h"
#include "Module1_shapes.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/IShape.h"
#include "sources/frmThumb.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <cmath>

namespace {

// Who asked for a point (gettingCoordinate) and where the answer goes.
constexpr int kPickFindTicket = 1;
constexpr int kPickSingleFind = 2;
constexpr int kPickFeatureDetail = 3;
// These numbers select the window that openDocumentWindow returns for an answer. The single-find
// request has no such number, because its window is looked up by name among the main window's
// children.
constexpr qint16 kFindsDocument = 1;
constexpr qint16 kFeatureDetailDocument = 6;

// The pointers of the canvas.
enum class MapPointer { Default, Cross, Hand, Magnifier };

// std::round takes halves away from zero, so 12.3456785 scales to about 12345678.5 and ends near
// 12.345679. The drag and measuring code rounds differently, with roundHalfEven to four decimals.
double sixDecimals(double v)
{
    return std::round(v * 1e6) / 1e6;
}

// A magnifier: a ring with a handle to the lower right, the hot spot in
// the ring's middle.
QCursor magnifierCursor()
{
    QPixmap pm(32, 32);
    // A new QPixmap has undefined content, so it is cleared before the ring is painted on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The white ring is 4 wide and the black one above it 2 wide, which leaves a white rim of
    // about one pixel on both sides. The ring therefore stands out on dark and light maps alike.
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(27, 27));
    // The painter has to let go of the pixmap before the cursor is built from it.
    p.end();
    // The ring spans 3 to 19 in both directions, so its centre, and with it the hot spot, is (11,
    // 11). Moving the ring means moving these two numbers too.
    return QCursor(pm, 11, 11);
}

void setPointer(MapCanvas *canvas, MapPointer pointer)
{
    switch (pointer) {
    case MapPointer::Default:
        canvas->setMousePointer(ImageView::Pointer::Default);
        break;
    case MapPointer::Cross:
        canvas->setMousePointer(ImageView::Pointer::Cross);
        break;
    case MapPointer::Hand:
        canvas->setCustomPointer(QCursor(Qt::ClosedHandCursor));
        canvas->setMousePointer(ImageView::Pointer::Custom);
        break;
    case MapPointer::Magnifier:
        canvas->setCustomPointer(magnifierCursor());
        canvas->setMousePointer(ImageView::Pointer::Custom);
        break;
    }
}

// A QRect built from two corners includes both of them: Left 10 and Right 20 give a width of 11. A
// band whose corners coincide is therefore 1 by 1 and not null, which is why the release passes a
// plain QRect() to take the band away.
QRect bandRect(const MapDragRect &r)
{
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

} // namespace

// Takes a snapshot for the dispatch at the moment of the event. The caption of cmdShapeAnlegen is
// part of that state, as it is in escapeMap, so rewording the button can change which row a press
// or move falls into.
MapPointerDispatch::Context frmKartierungLayer::pointerContext() const
{
    MapPointerDispatch::Context c;
    c.anlegenCaption = cmdShapeAnlegen->text();
    c.anlegenEnabled = cmdShapeAnlegen->isEnabled();
    c.gettingCoordinate = m_gettingCoordinate;
    c.mapMode = mapMode;
    c.fndInfoShown = m_fndInfoShown;
    c.viewMoved = view.viewMoved;
    return c;
}

// Redraws on the map picture already held, without asking the server. Passing false leaves
// foundShown as it was, so the check mark of the search entry is not read again here.
void frmKartierungLayer::editRedraw()
{
    clearSelection();
    layerRedraw(false);
}

// ------------------------------------------------------------ press

void frmKartierungLayer::PictureSrc_MouseDown(int button, int shift, double x, double y)
{
    using MapPointerDispatch::PressRow;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_MouseDown(Button As "
                                              "Integer, Shift As Integer, X As Single, Y As "
                                              "Single)"));
    scope.step([&] { frmThumb::unload(); });
    scope.step([&] {
        // The canvas is cleared only if a cross is marked as shown; otherwise a press would wipe
        // drawings that are still wanted.
        if (crossShown) {
            PictureSrc->cls();
            crossShown = false;
        }
    });
    scope.step([&] {
        PictureSrc->update();
        LVDetail->hide();
    });
    // J is the row that does nothing, so the variable holds a harmless value until the
    // classification has assigned one.
    PressRow row = PressRow::J;
    scope.step([&] { row = MapPointerDispatch::classifyPress(button, shift, edit,
                                                             pointerContext()); });
    if (scope.left())
        return;
    scope.step([&] {
        switch (row) {
        case PressRow::A: {
            // The pointer as it is now: the press stands where the last move
            // ended, also when no move came before it.
            mouseMapX = x;
            // calcCoordinate converts in place: the two members hold canvas pixels before the call
            // and map coordinates after it. answerPick reads them, so the conversion must come
            // first.
            mouseMapY = y;
            mHelpPic::calcCoordinate(mouseMapX, mouseMapY, view.worldArray);
            answerPick();
            break;
        }
        case PressRow::B:
            placeVertex(x, y);
            break;
        case PressRow::C:
            bindShapeToObject(x, y);
            break;
        case PressRow::D:
        case PressRow::E: {
            // bandTo receives only edit and the current point, so the start of the drag must stand
            // in edit before the call. Stored the other way round, the first band would be
            // measured from an earlier drag.
            edit.dragStartX = float(x);
            edit.dragStartY = float(y);
            edit.dragRect = MapDragRect();
            const MapPointerDispatch::Band b = MapPointerDispatch::bandTo(edit, x, y);
            edit.dragRect = {b.Left, b.Top, b.Right, b.Bottom};
            // The flag set here is what the release goes by, since classifyRelease sees edit but
            // neither the button nor the shift state. The pointer shape is only a hint to the
            // user.
            if (row == PressRow::D) {
                edit.zoomRectActive = true;
                setPointer(PictureSrc, MapPointer::Magnifier);
            } else {
                edit.selectRectActive = true;
                setPointer(PictureSrc, MapPointer::Cross);
            }
            break;
        }
        case PressRow::F:
            copyPositionToClipboard();
            break;
        case PressRow::G:
            showShapeContextMenu(x, y);
            break;
        // This row can also end in panning, because leftClickOnMap calls startPanning when there
        // is no current shape.
        case PressRow::H:
            leftClickOnMap(x, y);
            break;
        case PressRow::I:
            startPanning(x, y);
            break;
        case PressRow::J:
            break;
        }
    });
}

// Records the start in two systems: panStartX and panStartY in canvas pixels, m_panStart in those
// of the parent. The parent system is needed because the canvas itself moves during the pan, which
// shifts its own pixel coordinates under the pointer.
void frmKartierungLayer::startPanning(double x, double y)
{
    edit.panStartX = float(x);
    edit.panStartY = float(y);
    edit.panMode = true;
    m_panStart = PictureSrc->mapToParent(QPoint(int(x), int(y)));
    m_canvasStart = PictureSrc->pos();
    setPointer(PictureSrc, MapPointer::Hand);
}

// Builds the text from status field 1, which the M6 move fills, so it copies the position last
// shown there and not that of the press. "Position  X: 3456,12 Y: 5678,34" becomes
// "3456.12,5678.34".
void frmKartierungLayer::copyPositionToClipboard()
{
    QClipboard *clip = QGuiApplication::clipboard();
    clip->clear();
    QString text = Navigation::statusText(1);
    // Decimal commas must become points before the separating comma is put in; in the opposite
    // order the separator would turn into a point as well.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.remove(QStringLiteral("Position  X: "));
    text.replace(QStringLiteral(" Y: "), QStringLiteral(","));
    clip->setText(text);
}

// Sends the converted pointer position to the window that asked for it. The call goes by name, so
// takeMapPoint must be invokable there with two doubles; a mismatch shows up at run time and not
// when compiling.
void frmKartierungLayer::answerPick()
{
    const double x = sixDecimals(mouseMapX);
    const double y = sixDecimals(mouseMapY);
    QPointer<QObject> asking;
    switch (m_gettingCoordinate) {
    case kPickFindTicket:
        asking = Navigation::openDocumentWindow(kFindsDocument).data();
        break;
    case kPickSingleFind:
        asking = Navigation::mainWindowChild(QStringLiteral("frmFndKoord"));
        break;
    case kPickFeatureDetail:
        asking = Navigation::openDocumentWindow(kFeatureDetailDocument).data();
        break;
    default:
        // Nobody this map knows asked: the request stays pending.
        return;
    }
    // The request is ended before the answer is delivered, so that a window asking for a further
    // point from within takeMapPoint does not have its new request erased. It also ends when the
    // window could not be found.
    m_gettingCoordinate = 0;
    if (asking)
        QMetaObject::invokeMethod(asking.data(), "takeMapPoint", Q_ARG(double, x),
                                  Q_ARG(double, y));
}

// ------------------------------------------------------------ move

void frmKartierungLayer::PictureSrc_MouseMove(int button, int shift, double x, double y)
{
    using MapPointerDispatch::MoveRow;
    ErrPtnr::Scope scope(this, QStringLiteral("Sub PictureSrc_MouseMove()  "));
    const MoveRow row =
        MapPointerDispatch::classifyMove(button, shift, x, y, edit, pointerContext());
    if (row == MoveRow::Filtered)
        return;
    // Cleared only after the classification, whose context still carries the old value. A filtered
    // move returns earlier and leaves the flag standing for the next one.
    view.viewMoved = false;
    auto convert = [&] {
        mouseMapX = x;
        mouseMapY = y;
        mHelpPic::calcCoordinate(mouseMapX, mouseMapY, view.worldArray);
    };
    scope.step([&] {
        switch (row) {
        case MoveRow::Filtered:
            break;
        case MoveRow::M1: {
            // The canvas follows the pointer inside PicShow; the view moves
            // by the offset when the button is released.
            const QPoint now = PictureSrc->mapToParent(QPoint(int(x), int(y)));
            // With the canvas at (0, 0), a press at (100, 80) and the pointer now at (130, 90) in
            // the parent, the canvas goes to (30, 10). The offset is taken from the start position
            // each time, so rounding does not add up over many moves.
            PictureSrc->move(m_canvasStart + (now - m_panStart));
            break;
        }
        case MoveRow::M2:
        case MoveRow::M3:
            // A drag starts only on a geometry the user may change.
            if (!MapPointerDispatch::previewFollows(x, y, edit) ||
                !mayEditShape(edit.aktShape.get()))
                break;
            // Converted only after both checks, so a refused drag leaves the stored map position
            // and the last mouse position unchanged. The previews get canvas pixels, not the
            // converted values.
            convert();
            if (row == MoveRow::M2)
                previewKoordMove(qint32(std::nearbyint(x)), qint32(std::nearbyint(y)));
            else
                previewShapeMove(qint32(std::nearbyint(x)), qint32(std::nearbyint(y)));
            edit.lastMouseX = x;
            edit.lastMouseY = y;
            break;
        // The band is stored as well as drawn, because the release takes its corners from
        // edit.dragRect and not from its own x and y.
        case MoveRow::M4: {
            const MapPointerDispatch::Band b = MapPointerDispatch::bandTo(edit, x, y);
            edit.dragRect = {b.Left, b.Top, b.Right, b.Bottom};
            PictureSrc->setDragRect(bandRect(edit.dragRect));
            break;
        }
        case MoveRow::M5:
            getFndStInfoFromMap(x, y, false);
            setPointer(PictureSrc, MapPointer::Cross);
            convert();
            edit.lastMouseX = x;
            edit.lastMouseY = y;
            break;
        case MoveRow::M6:
            convert();
            edit.lastMouseX = x;
            edit.lastMouseY = y;
            // While a shape is being edited, the lookup runs only if shift is exactly 2; a further
            // modifier bit suppresses it.
            if (editShapeID == 0 || shift == 2)
                getFndStInfoFromMap(x, y, false);
            // Works from the canvas x and y, since convert has already turned the members into map
            // coordinates and a second conversion would be wrong. Field 1 is the source for
            // copyPositionToClipboard.
            Navigation::setStatusText(1, mHelpPic::calcCoordinateAndShow(x, y, view.worldArray));
            break;
        }
    });
}

// ------------------------------------------------------------ release

void frmKartierungLayer::PictureSrc_MouseUp(int button, int shift, double x, double y)
{
    using MapPointerDispatch::ReleaseRow;
    Q_UNUSED(button);
    Q_UNUSED(shift);
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_MouseUp(Button As "
                                              "Integer, Shift As Integer, X As Single, Y As "
                                              "Single)"));
    const ReleaseRow row = MapPointerDispatch::classifyRelease(edit);
    scope.step([&] {
        // Copied before a row runs, because U2 resets edit.dragRect and loadFromWMS clears it too.
        const MapDragRect r = edit.dragRect;
        const bool large = MapPointerDispatch::bandLargeEnough(r.Left, r.Top, r.Right, r.Bottom);
        switch (row) {
        case ReleaseRow::U1:
            edit.zoomRectActive = false;
            PictureSrc->setDragRect(QRect());
            if (large)
                zoomToRectangle(r.Left, r.Top, r.Right, r.Bottom);
            else
                PictureSrc->cls();
            setPointer(PictureSrc, MapPointer::Default);
            break;
        // A band that is too small only disappears: nothing is added to the selection, and the
        // stored rectangle is reset either way.
        case ReleaseRow::U2:
            edit.selectRectActive = false;
            PictureSrc->setDragRect(QRect());
            PictureSrc->cls();
            if (large)
                AddShapesInRectToSelection(r.Left, r.Top, r.Right, r.Bottom, 1);
            edit.dragRect = MapDragRect();
            setPointer(PictureSrc, MapPointer::Default);
            break;
        case ReleaseRow::U3:
        case ReleaseRow::U4:
            endVertexDrag(x, y, row == ReleaseRow::U4);
            break;
        case ReleaseRow::U5:
            addMeasurePoint(x, y);
            break;
        case ReleaseRow::U6:
            break;
        }
    });
    // Panning ends in a step of its own, independent of the row, so a release that falls into U6
    // still leaves pan mode.
    scope.step([&] {
        if (!edit.panMode)
            return;
        edit.panMode = false;
        setPointer(PictureSrc, MapPointer::Default);
        // A press and release without movement leaves the canvas at (0, 0), and then the view is
        // not shifted.
        if (PictureSrc->pos() != QPoint(0, 0))
            panByPictureOffset();
    });
}

// Ends the drag of one vertex or of the whole shape by writing the new position. The pending flag
// is dropped first, so none of the early returns below can leave the drag hanging on the pointer.
void frmKartierungLayer::endVertexDrag(double x, double y, bool wholeShape)
{
    if (wholeShape)
        edit.shapeMovePending = false;
    else
        edit.koordMovePending = false;
    double mx = x, my = y;
    if (!mHelpPic::calcCoordinate(mx, my, view.worldArray))
        return;
    // Rounded before snapping, so the tolerance test starts from the value that would be stored.
    mx = mHelpPic::roundHalfEven(mx, 4);
    my = mHelpPic::roundHalfEven(my, 4);
    snapToNearestKoord(mx, my, 10);
    // The drag writes only what the context menu would let the user change.
    const std::shared_ptr<IShape> shape = edit.aktShape;
    // The shared pointers keep shape and marker alive for this method even if edit lets go of them
    // meanwhile. The marker's BezID serves as the vertex number in the database.
    const std::shared_ptr<IShape> marker = edit.aktKoordMarker;
    if (!shape || !marker || !mayEditShape(shape.get()))
        return;
    const qint32 shapeID = shape->ShapeID();
    const qint32 number = marker->BezID();
    bool written = false;
    if (wholeShape) {
        written = moveShapeByKoord(shapeID, number, mx, my);
    } else {
        // The vertex keeps the height it has.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT ShapeKoordZ FROM tbShapeKoordinaten WHERE ShapeID = ? AND "
                           "ShapeKoordNumber = ?"),
            QVariantList{shapeID, number});
        // A vertex without a stored row ends the drag with nothing written.
        if (!rs.isOpen() || rs.isEOF())
            return;
        const double z = rs.field(0).isNull() ? 0 : rs.field(0).toDouble();
        written = Module1::changeShapeKoord(shapeID, number, mx, my, z);
    }
    if (!written)
        return;
    // Reached only after a successful write, so a refused or failed move keeps the selection and
    // causes no redraw.
    clearSelectionObjects();
    editRedraw();
}

// ------------------------------------------------------------ measuring

void frmKartierungLayer::addMeasurePoint(double x, double y)
{
    const mHelpPic::WorldArray &w = view.worldArray;
    // Applies the six world values directly. With 0.5, 0, 0, -0.5, 1000, 2000 the canvas point
    // (100, 40) becomes x = 1050 and y = 1980.
    const double mx = mHelpPic::roundHalfEven(w.value(0) * x + w.value(2) * y + w.value(4), 4);
    const double my = mHelpPic::roundHalfEven(w.value(1) * x + w.value(3) * y + w.value(5), 4);
    edit.measureDist.addPoint(mx, my);
    // State 1 means that the first point is awaited. It has no length yet, so the clipboard is
    // left alone; from state 2 on, each further point replaces the clipboard text with the new
    // total.
    if (edit.measureState == 1) {
        edit.measureState = 2;
        Navigation::setStatusText(2, QStringLiteral("Erster Messpunkt gesetzt."));
        return;
    }
    const QString length = GermanFormat::number(edit.measureDist.getLength());
    QClipboard *clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(length);
    Navigation::setStatusText(2, QStringLiteral("Messpunkt hinzugefügt. Neue Länge: ") + length);
}

// ------------------------------------------------------------ double-click and keys

void frmKartierungLayer::PictureSrc_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_DblClick()"));
    scope.step([&] {
        if (!edit.aktShape)
            geheZuKoordinate();
        else
            openShapeRecord();
    });
}

// The length is read before the points are reset, since it comes from them. The measurement and a
// pending pick are over even if no window can be opened to take the length.
void frmKartierungLayer::handLengthToFeatureDetail()
{
    m_gettingCoordinate = 0;
    const double length = edit.measureDist.getLength();
    edit.measureState = 0;
    edit.measureDist.resetPoints();
    if (QPointer<QWidget> dialog = Navigation::openDocumentWindow(kFeatureDetailDocument))
        QMetaObject::invokeMethod(dialog.data(), "takeMapLength", Q_ARG(double, length));
}

// Whether there was a selection is noted before it is cleared, because SSLShapes can no longer
// tell afterwards and the redraw at the end depends on it.
void frmKartierungLayer::escapeMap()
{
    // The drawing and a pending coordinate pick go on.
    const bool hadSelection = !SSLShapes.isEmpty();
    frmThumb::unload();
    clearSelectionObjects();
    PictureSrc->cls();
    edit.parentShapeID = 0;
    // Only this caption is set back; with a different one the button, and so the dispatch that
    // reads it, stays as it is.
    if (cmdShapeAnlegen->text() == QLatin1String("BK anlegen"))
        cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
    edit.measureDist.resetPoints();
    edit.measureState = 0;
    edit.clipShapeID = 0;
    edit.clipBezID = 0;
    // Without a selection the composed map put back by the clear is all
    // there is to show.
    if (hadSelection)
        editRedraw();
    Navigation::setStatusText(2, QStringLiteral("ESCAPE"));
}
