// The map's keyboard commands on the canvas: panning with the space bar,
// the drawing cursor, measuring, snapping, the name search, cancelling,
// closing and finishing contours, selection, information, converting and
// re-parenting inner contours and deleting geometries.
#include "frmKartierungLayer.h"

#include "Module1_shapes_internal.h"
#include "MapCanvas.h"
#include "Module1_shapes.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_status.h"
#include "shapes/IShape.h"
#include "shapes/clsShapes.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QPushButton>

namespace {

// The values are Windows virtual-key codes. Several differ from Qt's own key values
// (Qt::Key_Backspace is 0x01000003, not 8), so whoever calls the key handlers must pass the
// Windows code.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyDelete = 46;
constexpr int kKeyF = 70;
constexpr int kKeyS = 83;
constexpr int kKeyF3 = 114;
constexpr int kKeyF4 = 115;
constexpr int kKeyF6 = 117;
constexpr int kKeyF8 = 119;
constexpr int kKeyF9 = 120;
constexpr int kKeyF10 = 121;
constexpr int kKeyF11 = 122;
constexpr int kKeyF12 = 123;
constexpr int kCtrl = 2;
// getFndStInfoFromMap tests mapMode against the same 2 written as a literal, so both places have
// to change together.
constexpr int kDrawingMode = 2;
constexpr qint16 kInnerContour = 5;

// The note of panel 2 on geometries the user may not change.
QString skippedNote(int skipped)
{
    // Empty for 0, so callers can append it without a test. For 2 it gives " – 2 ohne Berechtigung
    // übersprungen".
    return skipped > 0 ? QStringLiteral(" – ") + QString::number(skipped) +
                             QStringLiteral(" ohne Berechtigung übersprungen")
                       : QString();
}

// Runs one geometry update; true when it ran and changed a row. A statement
// that ran but found no row is an error of the command.
bool updateOneShape(const QString &sql)
{
    // Starts at 0, so a statement that reports no row count is treated like one that matched no
    // row.
    qint64 changed = 0;
    if (Navigation::UpdateSQL(sql, 2, nullptr, nullptr, &changed) != Navigation::UpdateResult::Done)
        return false;
    // The exception also leaves the calling method: in assignInnerContours the rest of the
    // selection, the redraw and the status text are then not reached. A result other than Done
    // gives a plain false instead, and the caller's loop goes on.
    if (changed < 1)
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."));
    return true;
}

} // namespace

// Turns a key press into one map command. Most commands act on edit.aktShape, which the hover
// sets, or on editShapeID, which is nonzero while a geometry is being drawn or edited. The
// commands run inside the scope's step, and a return inside one of them ends just that command, so
// the focus handling below still follows.
void frmKartierungLayer::PictureSrc_KeyDown(int keyCode, int shift)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_KeyDown(KeyCode As Integer, "
                                              "Shift As Integer)"));
    scope.step([&] {
        switch (keyCode) {
        case kKeySpace:
            // Panning stays on until PictureSrc_KeyUp clears the flag and restores the pointer.
            edit.panMode = true;
            PictureSrc->setCustomPointer(QCursor(Qt::ClosedHandCursor));
            PictureSrc->setMousePointer(ImageView::Pointer::Custom);
            break;
        case kKeyShift:
            if (editShapeID != 0)
                PictureSrc->setMousePointer(ImageView::Pointer::Cross);
            break;
        case kKeyBackspace:
            // Backspace takes back a measuring point here only while no geometry is being edited.
            // With editShapeID set, the same key removes a drawn vertex instead, and that happens
            // on release, in PictureSrc_KeyUp.
            if (edit.measureState != 0 && editShapeID == 0) {
                // With no point left the length stays 0.
                edit.measureDist.removeLastPoint();
                Navigation::setStatusText(
                    2, QStringLiteral("Letzter Messpunkt gelöscht. Neue Länge: ") +
                           GermanFormat::number(edit.measureDist.getLength()));
            }
            break;
        case kKeyF3:
            searchNextShape();
            break;
        case kKeyF:
            // Compared for equality, not as a bit test: Ctrl+F searches, Ctrl+Shift+F does
            // nothing.
            if (shift == kCtrl)
                searchInShapes();
            break;
        case kKeyEscape:
            escapeMap();
            break;
        case kKeyS:
            if (editShapeID != 0)
                closeDrawnOutline();
            break;
        case kKeyEnter:
            // An inner contour in progress has priority. The measured length is handed over only
            // when no such contour is being drawn, even if the window is waiting for one.
            if (edit.parentShapeID != 0 && editShapeID != 0)
                finishInnerContourAndStartNext();
            else if (m_gettingCoordinate == 3)
                handLengthToFeatureDetail();
            break;
        case kKeyF4:
            snapping = !snapping;
            showSnapText();
            break;
        case kKeyF6:
            if (edit.measureState != 0) {
                edit.measureState = 0;
                // The points are dropped on switching off, so the next F6 starts from an empty
                // distance. Switching on does not reset them itself.
                edit.measureDist.resetPoints();
                Navigation::setStatusText(2, QStringLiteral("Messmodus ausgeschaltet"));
            } else {
                edit.measureState = 1;
                Navigation::setStatusText(2, QStringLiteral("Messmodus eingeschaltet"));
            }
            break;
        case kKeyF8:
            // The current geometry is the one the hover last found, so F8 adds what lies under the
            // pointer and does nothing over empty map.
            if (edit.aktShape)
                addShapeToSelection(edit.aktShape->ShapeID());
            break;
        case kKeyF9:
            showShapeInfo();
            break;
        case kKeyF10:
            if (mapMode == kDrawingMode && edit.aktShape)
                convertToOutline();
            break;
        case kKeyF11:
            if (edit.aktShape) {
                // Remembers the outline that F12 will assign as parent. These are fields of the
                // window, not the system clipboard that showShapeInfo fills. Pressing F11 with no
                // current geometry sets both to 0, which assignInnerContours reads as no outline
                // chosen.
                edit.clipShapeID = edit.aktShape->ShapeID();
                edit.clipBezID = edit.aktShape->BezID();
                Navigation::setStatusText(
                    2, QStringLiteral("ID der Kontur in den Zwischenspeicher kopiert. ID: ") +
                           QString::number(edit.clipShapeID));
            } else {
                edit.clipShapeID = 0;
                edit.clipBezID = 0;
                Navigation::setStatusText(2, QStringLiteral("Nichts gewählt"));
            }
            break;
        case kKeyF12:
            if (mapMode == kDrawingMode)
                assignInnerContours();
            break;
        case kKeyDelete:
            if (mapMode == kDrawingMode)
                deleteChosenShapes();
            break;
        default:
            break;
        }
    });
    // Done after every key, including those without a command, because several commands open
    // message boxes or move the focus, and the next key has to reach the canvas again.
    if (QWidget *main = window())
        main->activateWindow();
    PictureSrc->setFocus();
}

void frmKartierungLayer::PictureSrc_KeyUp(int keyCode, int shift)
{
    Q_UNUSED(shift);
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub PictureSrc_KeyUp(KeyCode As Integer, "
                                              "Shift As Integer)"));
    scope.step([&] {
        // While panning, the release of any key ends it and nothing else happens. Letting go of
        // Backspace with the space bar still down therefore stops the panning and removes no
        // vertex.
        if (edit.panMode) {
            edit.panMode = false;
            PictureSrc->setMousePointer(ImageView::Pointer::Default);
            return;
        }
        if (editShapeID == 0)
            return;
        // With nothing chosen in the list the kind is 0, which lies outside the kinds tested
        // below, so Backspace then leaves the drawing as it is.
        const int kind = cbObjektAuswahl->currentIndex() < 0
                             ? 0
                             : cbObjektAuswahl->currentData().toInt();
        if (keyCode == kKeyBackspace && ((kind >= 1 && kind <= 5) || kind == 11))
            removeLastDrawnVertex();
        PictureSrc->setMousePointer(ImageView::Pointer::Default);
    });
    PictureSrc->setFocus();
}

// Counts the stored rows, not the points of a drawn object, so a vertex just added to or removed
// from the table is already reflected.
qint32 frmKartierungLayer::vertexCount(qint32 shapeID)
{
    return qint32(Navigation::getSQLResult(QStringLiteral("COUNT(ShapeID)"),
                                           QStringLiteral("tbShapeKoordinaten"),
                                           QStringLiteral("ShapeID = ") + QString::number(shapeID))
                      .toDouble());
}

void frmKartierungLayer::showShapeInfo()
{
    // The local copy keeps the geometry alive to the end of the method, even if the hover resets
    // edit.aktShape in the meantime.
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape) {
        Navigation::setStatusText(2, QStringLiteral("Nichts gewählt"));
        return;
    }
    const QString info = QStringLiteral("ShapeID: ") + QString::number(shape->ShapeID()) +
                         QStringLiteral("  FndStID: ") + QString::number(shape->FndStID()) +
                         QStringLiteral("  BezID: ") + QString::number(shape->BezID()) +
                         QStringLiteral("  Bezeichnung: ") + shape->ShapeName() +
                         QStringLiteral("  Typ: ") + QString::number(shape->ShapeType()) +
                         QStringLiteral("  ParentID: ") + QString::number(shape->ParentID());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(info);
    DialogService::msgBox(info, MsgStyle::OKOnly);
    Navigation::setStatusText(2, QStringLiteral("Info in die Zwischenablage kopiert"));
}

// Must be called with a current geometry, as the F10 branch ensures: the statement below reads the
// shape's ID without a test of its own.
void frmKartierungLayer::convertToOutline()
{
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!mayEditShape(shape.get())) {
        Navigation::setStatusText(2, QStringLiteral("Keine Geometrie geändert") + skippedNote(1));
        return;
    }
    // ParentID is cleared together with the type change. A nonzero parent would make the hover in
    // the viewing mode keep highlighting the former outer contour in place of this geometry.
    if (!updateOneShape(QStringLiteral("UPDATE tbShapes SET ShapeTyp = 1, ParentID = 0, "
                                       "lastChange = ") +
                        Module1::ShapeStore::nowLiteral() + QStringLiteral(" WHERE ShapeID = ") +
                        QString::number(shape->ShapeID())))
        return;
    editRedraw();
    Navigation::setStatusText(2, QStringLiteral("Geometrie in Kontur umgewandelt"));
    PictureSrc->setFocus();
    DialogService::msgBox(QStringLiteral("Geometrie in Kontur umgewandelt"), MsgStyle::OKOnly);
}

// The inner contour takes over the parent's BezID as well as its ID. If F11 stored outline 12 with
// BezID 7, F12 on contour 30 sets ParentID = 12 and ShapeBezID = 7 in row 30. Callers make sure
// clipShapeID is not 0 first, since 0 would detach the contour.
bool frmKartierungLayer::assignParent(const IShape &shape)
{
    return updateOneShape(QStringLiteral("UPDATE tbShapes SET ParentID = ") +
                          QString::number(edit.clipShapeID) + QStringLiteral(", ShapeBezID = ") +
                          QString::number(edit.clipBezID) + QStringLiteral(", lastChange = ") +
                          Module1::ShapeStore::nowLiteral() + QStringLiteral(" WHERE ShapeID = ") +
                          QString::number(shape.ShapeID()));
}

void frmKartierungLayer::assignInnerContours()
{
    // A selection takes precedence: the geometry under the pointer is used only when nothing is
    // selected.
    if (selectedShapes && selectedShapes->Count() > 0) {
        if (edit.clipShapeID == 0) {
            DialogService::msgBox(QStringLiteral("Erst mit F11 die Hauptkontur wählen"),
                                  MsgStyle::OKOnly);
            return;
        }
        int changed = 0, skipped = 0;
        for (const auto &shape : *selectedShapes) {
            // Geometries of another type are passed over without being counted. From one outline
            // and three inner contours, one of them not editable, the result is changed = 2 and
            // skipped = 1.
            if (shape->ShapeType() != kInnerContour)
                continue;
            if (!mayEditShape(shape.get())) {
                ++skipped;
                continue;
            }
            if (assignParent(*shape))
                ++changed;
        }
        editRedraw();
        Navigation::setStatusText(
            2, (changed > 0 ? QStringLiteral("ParentID zugewiesen. Neue ParentID: ") +
                                  QString::number(edit.clipShapeID)
                            : QStringLiteral("Keine ParentID zugewiesen")) +
                   skippedNote(skipped));
        PictureSrc->setFocus();
        return;
    }
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape)
        return;
    // Both missing conditions share one message, and the check also keeps a clipShapeID of 0 from
    // reaching assignParent on this path.
    if (shape->ShapeType() != kInnerContour || edit.clipShapeID == 0) {
        DialogService::msgBox(QStringLiteral("Keine übergeordnete Geometrie gewählt oder keine "
                                             "Binnenkontur gewählt"),
                              MsgStyle::OKOnly);
        Navigation::setStatusText(2,
                                  QStringLiteral("Keine Binnenkontur/übergeordnete Kontur gewählt"));
        return;
    }
    if (!mayEditShape(shape.get())) {
        Navigation::setStatusText(2, QStringLiteral("Keine ParentID zugewiesen") + skippedNote(1));
        return;
    }
    if (!assignParent(*shape))
        return;
    editRedraw();
    Navigation::setStatusText(2, QStringLiteral("neue ParentID zugewiesen. Neue ParentID: ") +
                                     QString::number(edit.clipShapeID));
    PictureSrc->setFocus();
}

bool frmKartierungLayer::deleteOneShape(const IShape &shape)
{
    qint32 bezID = shape.BezID();
    qint32 fndStID = shape.FndStID();
    qint32 kind = shape.ShapeKind();
    // Only a result of 1 counts as deleted. With any other result the callers leave the geometry
    // out of their success text, and it does not enter the skipped count either, which is for
    // missing permission.
    return Module1::deleteShape(shape.ShapeID(), false, false, bezID, fndStID, kind,
                                shape.ParentID()) == 1;
}

void frmKartierungLayer::deleteChosenShapes()
{
    if (selectedShapes && selectedShapes->Count() > 0) {
        // Asked once for the whole selection and before the permissions are looked at; geometries
        // the user may not change are then left out one by one.
        if (DialogService::msgBox(
                QStringLiteral("Möchten Sie die ausgewählten Geometrien wirklich löschen?"),
                MsgStyle::YesNo | MsgStyle::Exclamation) != MsgResult::Yes)
            return;
        int deleted = 0, skipped = 0;
        // The selection's objects stay alive while their rows go.
        const std::vector<std::shared_ptr<IShape>> chosen(selectedShapes->begin(),
                                                          selectedShapes->end());
        for (const auto &shape : chosen) {
            if (!mayEditShape(shape.get())) {
                ++skipped;
                continue;
            }
            if (deleteOneShape(*shape))
                ++deleted;
        }
        clearSelectionObjects();
        // With the parent at 0 the Enter key no longer finishes an inner contour and starts the
        // next one for an outline that may just have been deleted.
        edit.parentShapeID = 0;
        editRedraw();
        // One deleted geometry is enough for the success text. Three selected with one not
        // permitted give "Selektierte Geometrien gelöscht – 1 ohne Berechtigung übersprungen".
        Navigation::setStatusText(2, (deleted > 0 ? QStringLiteral("Selektierte Geometrien gelöscht")
                                                  : QStringLiteral("Keine Geometrie gelöscht")) +
                                         skippedNote(skipped));
        PictureSrc->setFocus();
        return;
    }
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape)
        return;
    // Runs after the shape was copied to the local variable, so the permission check, the question
    // and the deletion all concern the same geometry even if edit.aktShape changes here.
    makeCurrentBeforeDelete();
    if (!mayEditShape(shape.get())) {
        Navigation::setStatusText(2, QStringLiteral("Keine Geometrie gelöscht") + skippedNote(1));
        return;
    }
    if (DialogService::msgBox(QStringLiteral("Möchten Sie die ausgewählte Geometrie wirklich "
                                             "löschen?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation) != MsgResult::Yes)
        return;
    // Kept for the status text, because the selection, the parent and the drawing are reset
    // whether or not the deletion succeeded.
    const bool deleted = deleteOneShape(*shape);
    clearSelectionObjects();
    edit.parentShapeID = 0;
    editRedraw();
    Navigation::setStatusText(2, deleted ? QStringLiteral("Gewählte Geometrie gelöscht")
                                         : QStringLiteral("Keine Geometrie gelöscht"));
    PictureSrc->setFocus();
}

void frmKartierungLayer::closeDrawnOutline()
{
    // Closing needs at least three stored vertices. Three vertices A, B, C become A, B, C, A: the
    // first one's coordinates are read back and appended as a further vertex.
    if (vertexCount(editShapeID) <= 2)
        return;
    double x = 0, y = 0;
    getFirstShapeKoord(editShapeID, x, y);
    // A closing vertex that cannot be stored is reported here, once; the
    // outline stays open as it was.
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("closeDrawnOutline"));
    // Stays false if the step ends before the assignment, so a failed insert skips the redraw too.
    bool stored = false;
    scope.step([&] { stored = Module1::addShapeKoord(editShapeID, x, y, 0); });
    if (!stored)
        return;
    drawShapeByID(editShapeID, 1, true);
    drawKoordMarkers(false);
}

void frmKartierungLayer::removeLastDrawnVertex()
{
    if (!Module1::RemoveLastShapePoint(editShapeID))
        return;
    // A line needs two points, so the redraw is left out when one vertex or none remains: going
    // from three to two draws again, going from two to one does not.
    if (vertexCount(editShapeID) > 1)
        drawShapeByID(editShapeID, 1, true);
}

void frmKartierungLayer::makeCurrentBeforeDelete()
{
    showKoordMarkers();
    setCombosToShape();
    selectShapeInTree();
}
