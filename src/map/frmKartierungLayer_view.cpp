// The map window's navigation and entry points: zoom, pan, centring, the
// fit to an excavation or a search result, "gehe zu", the wheel and the
// edit rights of a geometry.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "Module1_shapes.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/UiServices.h"
#include "core_ui/modWheelMouse.h"
#include "shapes/IShape.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>


// ------------------------------------------------------------ zoom

void frmKartierungLayer::btnZoomIn_Click()
{
    view.zoomIn();
    // Stopping and starting again puts the timeout off, so several quick clicks end in one timeout
    // instead of one each. The scale in view has already changed by then.
    ZoomTimer->stop();
    ZoomTimer->start();
    PictureSrc->setFocus();
}

void frmKartierungLayer::btnZoomOut_Click()
{
    view.zoomOut();
    ZoomTimer->stop();
    ZoomTimer->start();
    PictureSrc->setFocus();
}

void frmKartierungLayer::wheelZoom(qint32 rotation)
{
    // A false result leaves a running ZoomTimer alone, so a wheel turn without effect does not
    // delay a zoom that is still pending.
    if (!view.wheelZoom(rotation))
        return;
    ZoomTimer->stop();
    ZoomTimer->start();
}

void frmKartierungLayer::applyZoom()
{
    // The map point in the middle of the viewport is read before worldArray is overwritten; the
    // move at the end goes back to this point, which keeps the centre in place while the scale
    // changes.
    const QPointF centre = view.toMap(viewSize().width() / 2.0, viewSize().height() / 2.0);
    // With a pixelSize of 0.5 the array becomes 0.5, 0, 0, -0.5. The last value is negative
    // because picture rows count downwards while map Y grows upwards; the two zeros mean no
    // rotation.
    view.worldArray[0] = view.pixelSize;
    view.worldArray[1] = 0;
    view.worldArray[2] = 0;
    view.worldArray[3] = -view.pixelSize;
    WMSMoveTo(centre.x(), centre.y(), true);
}

void frmKartierungLayer::WMSMoveTo(double XKoord, double YKoord, bool loadWMS)
{
    view.moveTo(XKoord, YKoord, viewSize());
    // With loadWMS false only the view's position changes: nothing is redrawn and viewMoved keeps
    // its value, so the caller has to see to the redraw.
    if (loadWMS) {
        fullRedraw();
        view.viewMoved = true;
    }
}

void frmKartierungLayer::zoomToRectangle(double x1, double y1, double x2, double y2)
{
    view.zoomToRectangle(x1, y1, x2, y2, canvasSize(), viewSize());
    fullRedraw();
    view.viewMoved = true;
}

void frmKartierungLayer::zoomToFoundExtent()
{
    // Takes no bounds of its own: the four zoomMin and zoomMax values in view must be set
    // beforehand, as FndKartierung does.
    view.fitExtent(canvasSize(), viewSize());
    fullRedraw();
    view.viewMoved = true;
}

void frmKartierungLayer::WMSSetAsgExtens(qint32 asgID)
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Any result other than 1 leaves both the bounds and the picture as they were. On success the
    // bounds replace those of an earlier search result, since both use the same fields.
    if (Module1::getASGExtent(asgID, minX, minY, maxX, maxY) != 1)
        return;
    view.zoomMaxX = maxX;
    view.zoomMinX = minX;
    view.zoomMaxY = maxY;
    view.zoomMinY = minY;
    view.fitExtent(canvasSize(), viewSize());
    fullRedraw();
}

void frmKartierungLayer::panByPictureOffset()
{
    // The distance to pan is the present position of PictureSrc within its parent, so this has to
    // run before the widget is put back in place.
    view.panByPictureOffset(PictureSrc->x(), PictureSrc->y());
    fullRedraw();
    view.viewMoved = true;
}

// ------------------------------------------------------------ gehe zu

void frmKartierungLayer::btnGehZu_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnGehZu_MouseUp(Button As Integer, "
                                              "Shift As Integer, X As Single, Y As Single)"));
    scope.step([&] {
        if (!CBAsgNr->currentText().isEmpty()) {
            AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr);
            if (CBAsgNr->currentIndex() >= 0) {
                const QVariant id = CBAsgNr->currentData();
                // An entry without data is looked up as id 0. Passing true for report makes geheZu
                // tell the user when the number is not in asgRs.
                geheZu(FieldValue(id.isValid() ? id.toLongLong() : 0LL), true);
            } else {
                DialogService::msgBox(QStringLiteral("Keine ") +
                                          Module1::ncAusgrabungsbezeichnung() +
                                          QStringLiteral(" gefunden!"),
                                      MsgStyle::OKOnly);
            }
        }
        // Reached after a hit, a miss and an empty text alike, so Enter no longer triggers this
        // button afterwards.
        btnGehZu->setDefault(false);
    });
}

void frmKartierungLayer::geheZu(const FieldValue &iAsgID, bool report)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(iAsgID As Variant, "
                                              "Optional report As Boolean = False)"));
    scope.step([&] {
        if (Navigation::isEmptyValue(iAsgID)) {
            DialogService::msgBox(QStringLiteral("Erst eine(n) ") +
                                      Module1::ncAusgrabungsbezeichnung() +
                                      QStringLiteral(" auswählen!"),
                                  MsgStyle::OKOnly);
            // Leaves the lambda, and with it the step; geheZu has nothing after the step, so the
            // call ends here too.
            return;
        }
        if (!asgRs.isOpen())
            return;
        // The current row is remembered before the search moves the cursor. At either end there is
        // no row to mark, and the invalid QVariant records that.
        const QVariant mark = asgRs.isEOF() || asgRs.isBOF() ? QVariant() : asgRs.bookmark();
        const qint64 id = iAsgID.toLongLong();
        asgRs.moveFirst();
        if (asgRs.find(QStringLiteral("AsgID = ") + QString::number(id))) {
            leseDaten();
            return;
        }
        // A miss returns to the row shown before, so the window's data and the cursor still agree.
        // leseDaten is called for a hit only.
        if (mark.isValid())
            asgRs.setBookmark(mark);
        Navigation::showCountRs(asgRs, 0);
        if (report) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"), MsgStyle::OKOnly);
            return;
        }
        // Reached only by a silent miss: without a valid mark the cursor may stand past the last
        // row, and it is then moved to the first.
        if (asgRs.isEOF())
            asgRs.moveFirst();
    });
}

// ------------------------------------------------------------ search result

void frmKartierungLayer::FndKartierung(const QString &sSql, bool einzelFund,
                                       const QVariantList &values)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FndKartierung(sSql As String, "
                                              "einzelFund As Boolean)"));
    // Declared outside the steps because a return inside a lambda would not leave the method; the
    // check after the first step does.
    bool found = false;
    scope.step([&] {
        foundAreEinzelFunde = einzelFund;
        if (foundRs.isOpen())
            foundRs.close();
        foundRs = Navigation::executeSQL(sSql, values);
        // BOF and EOF together mean no rows. The window is then neither shown nor moved, though
        // foundRs already holds the new, empty result.
        found = foundRs.isOpen() && !(foundRs.isBOF() && foundRs.isEOF());
    });
    if (!found)
        return;
    scope.step([&] {
        // The parent comes first, since a child widget stays invisible as long as its parent is
        // hidden.
        if (auto *sub = qobject_cast<QWidget *>(parentWidget()))
            sub->show();
        show();
        foundRs.moveFirst();
    });
    scope.step([&] {
        // Flag and signal blocker both cover the tick set by code, so that it is not taken for a
        // click by the user.
        layerState.layerListBuilding = true;
        foundShown = true;
        // The position counts from 1 and 0 means no such entry: position 3 ticks item 2.
        const int search = MapLayerList::searchEntryPosition(LVDetail, layerState);
        if (search > 0) {
            const QSignalBlocker block(LVDetail);
            LVDetail->item(search - 1)->setCheckState(Qt::Checked);
        }
        layerState.layerListBuilding = false;
    });
    scope.step([&] {
        // Finds an extreme by sorting and reading the first row: descending gives the maximum,
        // ascending the minimum. Each call leaves foundRs sorted, hence the reset after the four
        // bounds.
        auto first = [this](const char *sort, const char *field) {
            foundRs.setSort(QString::fromLatin1(sort));
            foundRs.moveFirst();
            return foundRs.field(QString::fromLatin1(field)).toDouble();
        };
        // The margin of 10 map units keeps the extent from collapsing: a single point at X 500
        // gives 490 to 510 instead of zero width.
        view.zoomMaxX = first("ShapeKoordX DESC", "ShapeKoordX") + 10;
        view.zoomMinX = first("ShapeKoordX ASC", "ShapeKoordX") - 10;
        view.zoomMaxY = first("ShapeKoordY DESC", "ShapeKoordY") + 10;
        view.zoomMinY = first("ShapeKoordY ASC", "ShapeKoordY") - 10;
        foundRs.setSort(QString());
    });
    scope.step([&] { zoomToFoundExtent(); });
    scope.step([&] {
        setFocus();
        checkMapEPSG();
    });
}

void frmKartierungLayer::clearFoundShapes()
{
    if (foundRs.isOpen())
        foundRs.close();
    // ShapeID is tied to AsgID 0, so ordinary shapes do not match, yet foundRs is open again with
    // the shape and coordinate columns.
    foundRs = Navigation::executeSQL(QStringLiteral(
        "SELECT tbShapes.*, tbShapeKoordinaten.*, EPSG FROM tbShapes, tbShapeKoordinaten, "
        "tbAusgrab WHERE AsgID = 0 AND tbShapes.ShapeID = AsgID AND tbShapes.ShapeID = "
        "tbShapeKoordinaten.ShapeID"));
    foundShown = false;
    fullRedraw();
}

// ------------------------------------------------------------ wheel

void frmKartierungLayer::MouseWheel(qint32 MouseKeys, qint32 Rotation, qint32 Xpos, qint32 Ypos)
{
    Q_UNUSED(MouseKeys);
    // Of the visible controls under the pointer that know the wheel, the one
    // in front decides (a later sibling stands in front, a child in front of
    // its parent): the map zooms; a list, text or combo box takes the focus.
    QWidget *front = nullptr;
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *c : controls) {
        const bool knowsWheel = c == PictureSrc || c == PicShow ||
                                qobject_cast<QListWidget *>(c) || qobject_cast<QLineEdit *>(c) ||
                                qobject_cast<QComboBox *>(c);
        // There is no break, because the last match wins: over an editable combo box first the box
        // matches, then its line edit, and front ends as the line edit.
        if (knowsWheel && c->isVisible() && modWheelMouse::isPointInWindow(c, Xpos, Ypos))
            front = c;
    }
    // A combo box's own text field stands for the combo box.
    if (front && qobject_cast<QComboBox *>(front->parentWidget()))
        front = front->parentWidget();
    if (!front)
        return; // the caption stays the window's own
    if (front == PictureSrc || front == PicShow) {
        wheelZoom(Rotation);
        return;
    }
    if (front->isEnabled())
        front->setFocus();
}

// ------------------------------------------------------------ layer list

void frmKartierungLayer::LVDetail_MouseUp(int button)
{
    if (button != 2 || LVDetail->count() == 0)
        return;
    if (auto *menu = qobject_cast<QMenu *>(
            Navigation::mainWindowChild(QStringLiteral("mnuPopUpMapLayer"))))
        UiServices::popupMenu(menu);
}

// ------------------------------------------------------------ editing

bool frmKartierungLayer::mayEditShape(qint32 shapeKind, qint32 fndStID, qint32 bezID)
{
    // The kind selects which right is asked and for which record: kind 8 with fndStID 120 asks for
    // (1, 120) and ignores bezID. Kinds 1 and 6 depend on a user right alone, and an unknown kind
    // is refused.
    switch (shapeKind) {
    case 2:
    case 7:
        return Module1::isUserAllowedToWrite(0, bezID);
    case 3:
        return Module1::isUserAllowedToWrite(5, fndStID);
    case 4:
    case 11:
        return Module1::isUserAllowedToWrite(6, fndStID);
    case 5:
    case 8:
        return Module1::isUserAllowedToWrite(1, fndStID);
    case 9:
        return Module1::isUserAllowedToWrite(2, fndStID);
    case 10:
        return Module1::isUserAllowedToWrite(11, fndStID);
    case 1:
    case 6:
        return Module1::getUserRight(21);
    default:
        return false;
    }
}

bool frmKartierungLayer::mayEditShape(const IShape *shape)
{
    // A null shape counts as not editable; the && stops before the pointer is used.
    return shape && mayEditShape(shape->ShapeKind(), shape->FndStID(), shape->BezID());
}

void frmKartierungLayer::clearSelectionObjects()
{
    clearSelection();
    edit.aktKoordMarker.reset();
    edit.koordMarkers.reset();
}
