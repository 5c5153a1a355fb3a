// What a click on the map does to the records behind the geometries:
// placing a vertex (and writing a point into its record), binding a geometry
// to the chosen record, the context menu of a geometry, making it current or
// describing it, and opening its record with a double-click.
#include "frmKartierungLayer.h"

#include "Module1_shapes_internal.h"
#include "MapCanvas.h"
#include "Module1_shapeTags.h"
#include "Module1_shapes.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/FndStKoordArt.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core/db/mExportDB_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/UiServices.h"
#include "pictures/mHelpPic_load.h"
#include "shapes/IShape.h"
#include "shapes/clsShape.h"
#include "core_ui/Module1_openwindows.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariantList>

namespace {

// Used in the WHERE of the UPDATE and in the INSERT alike, so a row added by one click is found
// and changed by the next. With two different values each click would add another row.
constexpr qint32 kFndStCentre = FndStKoordArt::Mittelpunkt; // coordinate kind of a map point
constexpr qint32 kBfnCoordinate = 961;      // feature detail of a coordinate point

// The record's coordinate row is changed, or added when it has none.
void updateElseInsert(Connection &c, const QString &update, const QVariantList &updateBinds,
                      const QString &insert, const QVariantList &insertBinds)
{
    // The UPDATE doubles as the existence test: fewer than one changed row means there is no
    // coordinate row yet, and the INSERT adds it. Both statements run on the caller's connection,
    // so they fall under the transaction that placeVertex has opened there.
    if (c.execute(update, updateBinds) < 1)
        c.execute(insert, insertBinds);
}

// The column name and the condition become part of the SQL text, so column takes only names
// written in the code, and shapeID goes in as a number.
qint32 shapeColumn(const char *column, qint32 shapeID)
{
    return Navigation::getSQLResult(QString::fromLatin1(column), QStringLiteral("tbShapes"),
                                    QStringLiteral("ShapeID = ") + QString::number(shapeID))
        .toInt();
}

bool isOutlineKind(qint32 kind)
{
    // Of the kinds 1 to 11 that placeVertex accepts, this leaves 6 to 10 as points: kind 5 and
    // kind 11 collect vertices over many clicks, kind 8 is complete after one.
    return (kind >= 1 && kind <= 5) || kind == 11;
}

// Document numbers of the windows a geometry's record opens in.
constexpr qint16 kFindsDocument = 1;
constexpr qint16 kFeatureDocument = 3;
constexpr qint16 kExcavationDocument = 4;
constexpr qint16 kFindSpotDocument = 8;
constexpr qint16 kSourceDocument = 11;
constexpr qint16 kTrenchDocument = 27;
constexpr qint16 kAreaDocument = 28;

// The record a written coordinate belongs to.
struct WrittenRecord
{
    // An empty table name means that no record was written. placeVertex tests it before it
    // announces a change, so a new case below has to fill in both fields.
    QString table;
    qint32 id = 0;
};

// Writes a point geometry's position into the record it was made from: a
// find spot's centre, a feature's coordinate point, a find group's or a
// single find's coordinate. An excavation point writes no record.
WrittenRecord writeRecordCoordinate(Connection &c, qint32 kind, qint32 shapeID, double x, double y)
{
    // This is SQL text, joined into the statements and not bound. It therefore takes no
    // placeholder, and the bind lists hold only the values for the question marks.
    const QString now = Module1::ShapeStore::nowLiteral();
    const QVariantList xy{x, y};
    switch (kind) {
    case 6: {
        const qint32 fndSt = shapeColumn("ShapeFndStId", shapeID);
        // The binds follow the question marks from left to right: for the UPDATE x, y, then the
        // key and the coordinate kind; for the INSERT the key comes first. For find spot 12 at
        // (3.5, 7.25) with the kind written K, that is 3.5, 7.25, 12, K against 12, 3.5, 7.25, K.
        updateElseInsert(c,
                         QStringLiteral("UPDATE tbFndStKoord SET FndStKoordX = ?, FndStKoordY = "
                                        "?, LastChange = ") +
                             now + QStringLiteral(" WHERE FndStID = ? AND FndStKoordArt = ?"),
                         xy + QVariantList{fndSt, kFndStCentre},
                         QStringLiteral("INSERT INTO tbFndStKoord(FndStID, FndStKoordX, "
                                        "FndStKoordY, FndStKoordArt) VALUES(?, ?, ?, ?)"),
                         QVariantList{fndSt, x, y, kFndStCentre});
        return {QStringLiteral("tbFundstellen"), fndSt};
    }
    case 8: {
        // For kinds 8 to 10 the owner is taken from ShapeBezId, whereas kind 6 takes it from
        // ShapeFndStId. The table name returned below must be the one this number is a key of.
        const qint32 bfn = shapeColumn("ShapeBezId", shapeID);
        // GlobalLokal is set to 2 by both statements, so the row ends up the same whether it was
        // changed or added.
        updateElseInsert(c,
                         QStringLiteral("UPDATE tbBefAngabe SET XKoord = ?, YKoord = ?, "
                                        "GlobalLokal = 2, LastChange = ") +
                             now + QStringLiteral(" WHERE BfnID = ? AND BefAngabe = ?"),
                         xy + QVariantList{bfn, kBfnCoordinate},
                         QStringLiteral("INSERT INTO tbBefAngabe(BfnID, BefAngabe, XKoord, "
                                        "YKoord, GlobalLokal) VALUES(?, ?, ?, ?, 2)"),
                         QVariantList{bfn, kBfnCoordinate, x, y});
        return {QStringLiteral("tbBefund"), bfn};
    }
    case 9:
    case 10: {
        // Stamped as the other records are, so that a selection of changed
        // rows finds the new coordinate.
        const qint32 owner = shapeColumn("ShapeBezId", shapeID);
        // Here the coordinate sits in the record's own row, so a plain UPDATE is enough and
        // nothing is inserted. Table and key column are chosen by the same test and must stay
        // paired: kind 9 gives tbFundGrp with FndGrpID, kind 10 gives tbEFund with FndID.
        c.execute((kind == 9 ? QStringLiteral("UPDATE tbFundGrp") : QStringLiteral("UPDATE tbEFund")) +
                      QStringLiteral(" SET FndKoordRechts = ?, FndKoordHoch = ?, LastChange = ") +
                      now +
                      (kind == 9 ? QStringLiteral(" WHERE FndGrpID = ?")
                                 : QStringLiteral(" WHERE FndID = ?")),
                  xy + QVariantList{owner});
        return {kind == 9 ? QStringLiteral("tbFundGrp") : QStringLiteral("tbEFund"), owner};
    }
    // Kind 7 ends here: its map point is still stored by placeVertex, but the empty result keeps
    // it from being announced as a changed record.
    default:
        break;
    }
    return {};
}

} // namespace

// ------------------------------------------------------------ placing vertices

void frmKartierungLayer::placeVertex(double x, double y)
{
    // The kind comes from the object choice and not from the geometry. This works because
    // cmdShapeAnlegen_Click disables that combo box while a geometry is being drawn, so the choice
    // still matches editShapeID.
    const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
    if (kind < 1 || kind > 11 || editShapeID == 0)
        return;
    // The press stands where the pointer is now.
    mouseMapX = x;
    mouseMapY = y;
    // Turns the position into map coordinates in the two members themselves. It has to run before
    // snapping and storing, which both work on these members; drawShapeByID later converts the
    // stored values back to picture positions.
    mHelpPic::calcCoordinate(mouseMapX, mouseMapY, view.worldArray);
    // A vertex that cannot be stored is reported here, once; the drawing
    // stays open as it was.
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("placeVertex"));
    if (!isOutlineKind(kind)) {
        // The map point and the record's coordinate it stands for are stored
        // together or not at all.
        bool placed = false;
        WrittenRecord written;
        scope.step([&] {
            Connection &c = *Module1::dbConnection();
            // Leaving the step without reaching commit, by the early return or by an error, keeps
            // neither the vertex nor the record's coordinate. The flag placed is set only after
            // the commit, so the code below can rely on both being stored.
            Transaction tx(c);
            if (!Module1::addShapeKoord(editShapeID, mouseMapX, mouseMapY, 0))
                return;
            written = writeRecordCoordinate(c, kind, editShapeID, mouseMapX, mouseMapY);
            tx.commit();
            placed = true;
        });
        if (!placed)
            return;
        // Comes after the commit, so whoever reacts to the announcement by reading the record
        // finds the new coordinate there.
        if (!written.table.isEmpty())
            RowWrites::announce(written.table, written.id);
        // The find-spot register of either variant lists the new point.
        if (kind == 6 && (Module1::isZr() || Module1::isFndStMode()))
            if (QPointer<QWidget> w = Navigation::openDocumentWindow(kFindSpotDocument))
                QMetaObject::invokeMethod(w.data(), "KoordinatenFuellen");
        // The button reads "Fertig" while a geometry is drawn, so this call takes the finishing
        // branch: one vertex satisfies the minimum of a point, the geometry is measured and the
        // choices are enabled again. A point thus needs a single click and no press of the button.
        cmdShapeAnlegen_Click();
        return;
    }
    // Only outlines snap, since points have returned above. The marker's coordinate replaces the
    // clicked one, so neighbouring outlines can share exactly the same vertex instead of two that
    // lie close together.
    if (snapping && edit.aktKoordMarker)
        getMarkerKoord(edit.aktKoordMarker.get(), mouseMapX, mouseMapY);
    bool stored = false;
    scope.step([&] { stored = Module1::addShapeKoord(editShapeID, mouseMapX, mouseMapY, 0); });
    if (!stored)
        return;
    const qint64 n = Navigation::getSQLResult(QStringLiteral("COUNT(ShapeID)"),
                                              QStringLiteral("tbShapeKoordinaten"),
                                              QStringLiteral("ShapeID = ") +
                                                  QString::number(editShapeID))
                         .toLongLong();
    // A single vertex gives no line to draw, so the first click shows only its marker. From the
    // second on the whole geometry is read and painted again.
    if (n > 1)
        drawShapeByID(editShapeID, 1, true);
    // Must follow drawShapeByID, which was told to clear the picture first and would wipe markers
    // painted earlier.
    drawKoordMarkers(false);
}

// ------------------------------------------------------------ binding

void frmKartierungLayer::bindShapeToObject(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A copy of the shared pointer keeps the clicked geometry alive and fixed for the whole
    // method, whatever the calls below do to edit.aktShape.
    const std::shared_ptr<IShape> clicked = edit.aktShape;
    if (!clicked || !mayEditShape(clicked.get()))
        return;
    // Starts a drawing for the chosen record, only to obtain a row that carries its keys and name.
    // This row, the template, is read back below and its values are copied to the clicked
    // geometry. An editShapeID of 0 means that no template was made and there is nothing to
    // discard.
    cmdShapeAnlegen_Click();
    if (editShapeID == 0)
        return;
    const qint32 chosen = Navigation::getComboItemData(cbObjektAuswahl);
    const qint32 kind = clicked->ShapeKind();
    // Any other pair of kinds ends with the template discarded as well: the
    // drawing it started is no drawing the user asked for.
    const bool fits = (chosen >= 1 && chosen <= 5 && kind >= 1 && kind <= 5) ||
                      (chosen == 11 && kind == 11);
    if (fits &&
        DialogService::msgBox(
            QStringLiteral("Möchten Sie die Geometrie dem ausgewähltem Objekt zuordnen?"),
            MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Neue Zuordnung")) ==
            MsgResult::Yes) {
        auto scope =
            ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("bindShapeToObject"));
        // A template that cannot be read has been reported: nothing is bound,
        // and the template is discarded below as in every other case.
        std::unique_ptr<clsShape> tmpl;
        const bool read = scope.step([&] { tmpl = Module1::getShapeByID(editShapeID); });
        if (read && (!tmpl || tmpl->FndStID() == 0)) {
            DialogService::msgBox(QStringLiteral("Fehler beim zuweisen"), MsgStyle::OKOnly);
        } else if (read) {
            const QString now = Module1::ShapeStore::nowLiteral();
            QString sql = QStringLiteral("UPDATE tbShapes SET ShapeFndStID = ?, ShapeBezID = ?, "
                                         "ShapeBezeichnung = ?, ShapeArt = ?, lastChange = ") +
                          now;
            // The binds grow in step with the SQL text: four values, then ParentID if it is
            // appended, and ShapeID last because WHERE comes last. A column added to the text
            // needs its value at the same place in this list.
            QVariantList binds{tmpl->FndStID(), tmpl->BezID(), tmpl->ShapeName(),
                               tmpl->ShapeKind()};
            const bool outlineKind = chosen >= 1 && chosen <= 5;
            // An inner contour (ParentID not 0) is moved under the template's parent as well. An
            // outline keeps its ParentID of 0, and its inner contours follow it through the second
            // UPDATE below.
            if (outlineKind && clicked->ParentID() != 0) {
                sql += QStringLiteral(", ParentID = ?");
                binds << tmpl->ParentID();
            }
            sql += QStringLiteral(" WHERE ShapeID = ?");
            binds << clicked->ShapeID();
            // The outline and its inner contours change owner together or
            // not at all.
            bool bound = false;
            scope.step([&] {
                Connection &c = *Module1::dbConnection();
                Transaction tx(c);
                // No changed row means the geometry no longer exists. The step ends without
                // commit, bound stays false and the user gets the message below.
                if (c.execute(sql, binds) < 1)
                    return;
                if (outlineKind && clicked->ParentID() == 0)
                    c.execute(QStringLiteral("UPDATE tbShapes SET ShapeFndStID = ?, ShapeBezID = "
                                             "?, ShapeBezeichnung = ?, lastChange = ") +
                                  now + QStringLiteral(" WHERE ParentID = ?"),
                              {tmpl->FndStID(), tmpl->BezID(), tmpl->ShapeName(),
                               clicked->ShapeID()});
                tx.commit();
                bound = true;
            });
            if (!bound)
                DialogService::msgBox(QStringLiteral("Fehler beim zuweisen"), MsgStyle::OKOnly);
        }
    }
    // Reached after yes, no, a misfit and an error alike. It deletes the template if it was newly
    // made and enables the choices again, so it must come before the redraw, which would otherwise
    // still find the template.
    cmdCancelShape_Click();
    editRedraw();
}

// ------------------------------------------------------------ context menu

void frmKartierungLayer::showShapeContextMenu(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape)
        return;
    if (shape->ShapeKind() == 100) {
        auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral(
            "popupMnuGeoPic")));
        if (!menu)
            return;
        // The Tag works in both directions: it tells the menu's commands which picture is meant,
        // and a command that has run leaves it empty. The test after popupMenu therefore needs
        // that call to return only when the menu is closed.
        menu->setProperty("Tag", QString::number(shape->ShapeID()));
        UiServices::popupMenu(menu);
        // A command ran: the pictures are drawn again in their new order,
        // the extent kept.
        if (menu->property("Tag").toString().isEmpty()) {
            ReloadDrawing();
            return;
        }
        menu->setProperty("Tag", QString());
        return;
    }
    if (!mayEditShape(shape.get()))
        return;
    qint32 id = shape->ShapeID();
    // In mode 1 the menu acts on the whole geometry, so a click on an inner contour is passed on
    // as its outline: contour 41 with parent 40 gives 40. In mode 2 the geometry itself is meant,
    // and it is made current unless a selection already exists.
    if (mapMode == 1 && shape->ParentID() != 0) {
        id = shape->ParentID();
    } else if (mapMode == 2 && SSLShapes.isEmpty()) {
        showKoordMarkers();
        setCombosToShape();
        selectShapeInTree();
    }
    auto *menu =
        qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpDeleteShape")));
    auto *entry =
        qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuDeleteShape")));
    auto *groups =
        qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpEditTag_0")));
    if (!menu || !entry || !groups)
        return;
    entry->setProperty("Tag", QString::number(id));
    groups->setVisible(true);
    entry->setVisible(mapMode != 1);
    // The menu is shared, so entries that have no use here are hidden before each popup. One that
    // is not found is skipped, unlike the three objects above, without which no menu is shown.
    for (const char *hidden : {"mnuShapeNewFndStID", "mnuPopUpEditTag_1", "mnuPopUpEditTag_2"})
        if (auto *a = qobject_cast<QAction *>(
                Navigation::mainWindowChild(QString::fromLatin1(hidden))))
            a->setVisible(false);
    menu->setDefaultAction(groups);
    UiServices::popupMenu(menu);
    if (entry->property("Tag").toString().isEmpty()) {
        clearSelectionObjects();
        // The parent may be the geometry just removed. Left set, it would make the next drawing of
        // kind 5 an inner contour of that geometry.
        edit.parentShapeID = 0;
        editRedraw();
        cbObjekte_Click();
        return;
    }
    // No command ran, so the id is taken back and does not linger in the entry until the next
    // popup.
    entry->setProperty("Tag", QString());
}

// ------------------------------------------------------------ left click

void frmKartierungLayer::leftClickOnMap(double x, double y)
{
    if (editShapeID != 0)
        getFndStInfoFromMap(x, y, false);
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape) {
        startPanning(x, y);
        return;
    }
    const qint32 kind = shape->ShapeKind();
    if (kind < 100 && mapMode == 2) {
        if (editShapeID != 0) {
            showKoordMarkers();
        } else {
            setCombosToShape();
            showKoordMarkers();
            selectShapeInTree();
            const bool feature = kind == 5;
            // Names the outline that a next inner contour would belong to. Type 5 marks an inner
            // contour: for outline 40 with contour 41, a click on either gives 40. Other kinds
            // give 0, so the next drawing is an outline.
            edit.parentShapeID =
                feature ? (shape->ShapeType() == 5 ? shape->ParentID() : shape->ShapeID()) : 0;
            const QString from = feature ? QStringLiteral("Anlegen") : QStringLiteral("BK anlegen");
            // Swaps the caption only if it is the opposite one, so the text "Fertig", which
            // cmdShapeAnlegen_Click reads as its state, is left alone.
            if (cmdShapeAnlegen->text() == from)
                cmdShapeAnlegen->setText(feature ? QStringLiteral("BK anlegen")
                                                 : QStringLiteral("Anlegen"));
        }
    }
    // Descriptions appear in mode 1 only, except for pictures (kind 100), which show theirs in
    // every mode. Elsewhere a description still open is closed.
    if (kind != 100 && mapMode != 1) {
        frmThumb::unload();
        return;
    }
    auto tags = [](qint32 id) -> QString {
        return QStringLiteral("\r\n\r\nTags: ") + Module1::getShapeTags(id);
    };
    const qint32 bez = shape->BezID();
    switch (kind) {
    case 2:
    case 7:
        frmThumb::showMassnahmeBeschreibung(bez, tags(shape->ShapeID()));
        break;
    case 3:
        frmThumb::showSchnittBeschreibung(bez, true, tags(shape->ShapeID()));
        break;
    case 4:
    case 11:
        frmThumb::showFlaecheBeschreibung(bez, true, tags(shape->ShapeID()));
        break;
    case 5:
    case 8:
        frmThumb::showBefundBeschreibung(
            bez, false, true, tags(shape->ParentID() != 0 ? shape->ParentID() : shape->ShapeID()));
        break;
    case 1:
    case 6:
        frmThumb::showFundSTBeschreibung(shape->FndStID());
        break;
    case 9:
        frmThumb::showFundBeschreibung(bez, true, tags(shape->ShapeID()));
        break;
    case 10:
        frmThumb::showEinzelFundBeschreibung(bez, false, true, tags(shape->ShapeID()));
        break;
    case 100:
        frmThumb::showGeoPicBeschreibung(shape->ShapeID());
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ double-click

void frmKartierungLayer::openShapeRecord()
{
    const std::shared_ptr<IShape> shape = edit.aktShape;
    if (!shape) {
        geheZuKoordinate();
        return;
    }
    const qint32 kind = shape->ShapeKind();
    const qint32 bez = shape->BezID();
    const qint32 fndSt = shape->FndStID();
    // The excavation of the geometry (its FndStID) becomes the current one.
    auto switchExcavation = [&] {
        // For the kinds that use this, FndStID holds an excavation number, as
        // cmdShapeAnlegen_Click stores it from the first combo box. If it is already current, its
        // window is not loaded again.
        if (Navigation::aktAsgID() == fndSt)
            return;
        Navigation::setAktAsgID(fndSt);
        // Methods of the window are called by name, so renaming one or changing its parameters is
        // noticed only at run time, not by the compiler. The QPointer is empty if there is no
        // window.
        if (QPointer<QWidget> w = Navigation::LoadNewDoc(kExcavationDocument))
            QMetaObject::invokeMethod(w.data(), "geheZu", Q_ARG(qint32, fndSt));
    };
    auto open = [](qint16 document) { return Navigation::LoadNewDoc(document); };
    switch (kind) {
    case 1:
    case 6:
        if (Navigation::aktFndStID() != fndSt) {
            Navigation::setAktFndStID(fndSt);
            // The find-spot register of either variant shows the find spot.
            if (QPointer<QWidget> w = open(kFindSpotDocument))
                if (Module1::isZr() || Module1::isFndStMode())
                    QMetaObject::invokeMethod(w.data(), "geheZu", Q_ARG(qint32, fndSt));
        }
        if (QPointer<QWidget> w = Navigation::openDocumentWindow(kFindSpotDocument)) {
            w->show();
            w->setFocus();
        }
        break;
    case 2:
    case 7:
        // For kinds 2 and 7 the excavation is in BezID, while FndStID holds its find spot;
        // switchExcavation would therefore set the wrong number here.
        if (Navigation::aktAsgID() != bez) {
            Navigation::setAktAsgID(bez);
            Module1::closeOpenWindows(true);
            if (QPointer<QWidget> w = Navigation::LoadNewDoc(kExcavationDocument, true))
                QMetaObject::invokeMethod(w.data(), "geheZu", Q_ARG(qint32, bez));
        }
        if (QPointer<QWidget> w = Navigation::openDocumentWindow(kExcavationDocument)) {
            w->show();
            w->setFocus();
        }
        break;
    case 3:
        switchExcavation();
        if (QPointer<QWidget> w = open(kTrenchDocument))
            QMetaObject::invokeMethod(w.data(), "geheZu", Q_ARG(qint32, bez));
        break;
    case 4:
    case 11: {
        switchExcavation();
        const QStringList area = Navigation::getFlaecheNr(bez);
        // Entries 1 and 2 are read below, so a shorter list, as for an area that was not found,
        // opens nothing.
        if (area.size() >= 3) {
            // The target is set before the window is opened, because no call to the window follows
            // that could pass it on.
            Navigation::setGotoFlaeche(area.at(2).toInt(), area.at(1).toInt(), false, bez);
            open(kAreaDocument);
        }
        break;
    }
    case 5:
    case 8:
        switchExcavation();
        if (QPointer<QWidget> w = open(kFeatureDocument))
            QMetaObject::invokeMethod(w.data(), "GotoBefund", Q_ARG(qint32, bez));
        break;
    case 9:
    case 10:
        switchExcavation();
        if (QPointer<QWidget> w = open(kFindsDocument))
            QMetaObject::invokeMethod(w.data(), "GotoFund", Q_ARG(qint32, bez),
                                      Q_ARG(bool, kind == 10), Q_ARG(bool, false));
        break;
    case 100:
        switchExcavation();
        Navigation::setGotoID(QString::number(bez));
        open(kSourceDocument);
        break;
    default:
        break;
    }
    // A delayed redraw of the map would draw over the record just opened.
    LayerTimer->stop();
}
