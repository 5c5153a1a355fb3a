// Creating geometries: "Anlegen" starts drawing a geometry for the record the
// object choice names, "Fertig" keeps it when it has enough vertices (and
// measures it) or removes it, "Abbrechen" discards a row made for it; the
// geometry being drawn is painted in red over the map.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "Module1_shapes.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/SymbolFont.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr qint32 kRed = 255; // RGB(255, 0, 0) as 0x00BBGGRR
constexpr qint16 kPointSymbol = 98;

bool isPointKind(qint32 kind)
{
    // These kinds have one vertex, are drawn as a symbol and may take over an existing row.
    // newShapeForObject spells out the same limits once more, so both places must change together.
    return kind >= 6 && kind <= 10;
}

// The fewest vertices a finished geometry keeps; 0 where nothing is tested.
int minimumVertices(qint32 kind, qint32 parentShapeID)
{
    // An inner contour, recognised by its parent, and kind 11 may be a mere line of two vertices;
    // other outlines need an area. Kind 5 without a parent needs 3, kind 5 under outline 40 needs
    // 2.
    if ((kind >= 1 && kind <= 5) || kind == 11)
        return (kind == 11 || parentShapeID != 0) ? 2 : 3;
    // A find-spot point is kept, measured and found like the other points.
    if (isPointKind(kind))
        return 1;
    return 0;
}

} // namespace

void frmKartierungLayer::cmdShapeAnlegen_Click()
{
    // The caption is the state of the drawing: "Fertig" finishes, any other text starts. Changing
    // or translating it breaks this test. placeVertex relies on the first branch to complete a
    // point, bindShapeToObject on the second to get its template.
    if (cmdShapeAnlegen->text() == QLatin1String("Fertig")) {
        // Finish.
        edit.drawnShape.reset();
        const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
        const int minimum = minimumVertices(kind, edit.parentShapeID);
        if (editShapeID != 0 && minimum > 0) {
            const qint64 n = Navigation::getSQLResult(
                                 QStringLiteral("COUNT(ShapeID)"),
                                 QStringLiteral("tbShapeKoordinaten"),
                                 QStringLiteral("ShapeID = ") + QString::number(editShapeID))
                                 .toLongLong();
            if (n >= minimum) {
                // Area and centroid are computed from the stored vertices, so this waits until the
                // last one is in the table.
                Module1::InsertShapeAreaAndCentroid(editShapeID);
            } else {
                // The three variables only fill parameters of deleteShape; nothing here reads them
                // afterwards.
                qint32 bez = 0, fndSt = 0, art = 0;
                Module1::deleteShape(editShapeID, false, false, bez, fndSt, art, 0);
            }
        }
        cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
        for (QWidget *w : {static_cast<QWidget *>(CBMassnahmeObj), static_cast<QWidget *>(
                                                                       cbObjektAuswahl),
                           static_cast<QWidget *>(cbObjekte),
                           static_cast<QWidget *>(TVKoordinaten)})
            w->setEnabled(true);
        cmdCancelShape->setEnabled(false);
        // Cleared before the redraw and cbObjekte_Click, so that both run with no drawing in
        // progress.
        editShapeID = 0;
        edit.editShapeIsNew = false;
        editRedraw();
        cbObjekte_Click();
        PictureSrc->setFocus();
        return;
    }

    // Start ("Anlegen" or "BK anlegen").
    cmdShapeAnlegen->setText(QStringLiteral("Fertig"));
    // The choices are locked because placeVertex and the finishing branch read the kind from them
    // again. This happens before a record is looked for: with none chosen there is no geometry id,
    // clicks place nothing, and either button restores the controls.
    CBMassnahmeObj->setEnabled(false);
    cbObjektAuswahl->setEnabled(false);
    cbObjekte->setEnabled(false);
    cmdCancelShape->setEnabled(true);
    TVKoordinaten->setEnabled(false);
    // An empty polygon stands in until drawShapeByID replaces it with the geometry read from the
    // tables.
    edit.drawnShape = std::make_shared<clsPolygon>();
    const qint32 kind = Navigation::getComboItemData(cbObjektAuswahl);
    bool ok = false;
    switch (kind) {
    case 1:
    case 6:
        if (CBMassnahmeObj->currentIndex() >= 0) {
            const qint32 id = Navigation::getComboItemData(CBMassnahmeObj);
            // For kinds 1 and 6 the find spot is itself the record, so the same number serves as
            // both keys.
            newShapeForObject(id, id, kind, CBMassnahmeObj->currentText(), 0, 1, 0, ok);
        }
        break;
    case 2:
    case 7:
        if (CBMassnahmeObj->currentIndex() >= 0) {
            const qint32 asg = Navigation::getComboItemData(CBMassnahmeObj);
            // The list names excavations here, so the find spot has to be looked up. The
            // excavation goes into the second key, where openShapeRecord expects it for these
            // kinds.
            const qint32 fndSt = Navigation::getSQLResult(QStringLiteral("FndStID"),
                                                          QStringLiteral("tbAusgrab"),
                                                          QStringLiteral("AsgID = ") +
                                                              QString::number(asg))
                                     .toInt();
            newShapeForObject(fndSt, asg, kind, CBMassnahmeObj->currentText(), 0, 1, 0, ok);
        }
        break;
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
        if (cbObjekte->currentIndex() >= 0) {
            // Type 5 marks an inner contour and is what leftClickOnMap tests later. Kind 5 with
            // parent 40 gives type 5; kind 5 without a parent, or kind 3, gives type 1.
            const qint32 typ = (kind == 5 && edit.parentShapeID != 0) ? 5 : 1;
            newShapeForObject(Navigation::getComboItemData(CBMassnahmeObj),
                              Navigation::getComboItemData(cbObjekte), kind,
                              cbObjekte->currentText(), 0, typ, edit.parentShapeID, ok);
        }
        break;
    default:
        break;
    }
    PictureSrc->setFocus();
}

void frmKartierungLayer::cmdCancelShape_Click()
{
    cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
    CBMassnahmeObj->setEnabled(true);
    cbObjektAuswahl->setEnabled(true);
    cbObjekte->setEnabled(true);
    cmdCancelShape->setEnabled(false);
    TVKoordinaten->setEnabled(true);
    // Only a row made for this drawing is deleted. A point may have taken over a row that existed
    // before, and cancelling must leave that one in place. The test needs editShapeID and the
    // flag, so both are reset only afterwards.
    if (editShapeID != 0 && edit.editShapeIsNew) {
        qint32 bez = 0, fndSt = 0, art = 0;
        Module1::deleteShape(editShapeID, false, false, bez, fndSt, art, 0);
    }
    editShapeID = 0;
    edit.editShapeIsNew = false;
    edit.drawnShape.reset();
    PictureSrc->setFocus();
}

void frmKartierungLayer::newShapeForObject(qint32 fndStID, qint32 bezID, qint32 kind,
                                           const QString &name, qint32 colour, qint32 shapeTyp,
                                           qint32 parentID, bool &ok)
{
    // Outlines get a fresh row each time, since a record can have several. For the point kinds 6
    // to 10 an existing row may be used, and isNew reports which of the two happened.
    const bool forceNew = kind < 6 || kind > 10;
    bool isNew = false;
    // Reset first, so that an error in the step leaves 0 and not the id of an earlier geometry,
    // which later clicks would then extend.
    editShapeID = 0;
    // A row that cannot be made is reported here, once: the drawing state
    // stays without a geometry, as when no record is chosen.
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("newShapeForObject"));
    scope.step([&] {
        editShapeID = Module1::getShapeIDForObject(fndStID, bezID, kind, colour, name, shapeTyp,
                                                   forceNew, isNew, parentID);
    });
    edit.editShapeIsNew = editShapeID != 0 && isNew;
    ok = editShapeID != 0;
}

void frmKartierungLayer::drawShapeByID(qint32 shapeID, qint32 sizeFactor, bool clearFirst)
{
    Recordset row = Navigation::executeSQL(
        QStringLiteral("SELECT tbShapes.* FROM tbShapes WHERE ShapeID = ?"), QVariantList{shapeID});
    // A missing row, like missing vertices below, returns before the picture is cleared, so what
    // was on screen stays.
    if (!row.isOpen() || row.isEOF())
        return;
    const qint32 id = row.field(QStringLiteral("ShapeID")).toLongLong();
    const qint32 art = row.field(QStringLiteral("ShapeArt")).toLongLong();
    const qint32 fndSt = row.field(QStringLiteral("ShapeFndStID")).toLongLong();
    const qint32 bez = row.field(QStringLiteral("ShapeBezID")).toLongLong();
    Recordset koords = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = "
                       "? ORDER BY ShapeKoordNumber"),
        QVariantList{id});
    // Also guarantees at least one point for points.first() in the symbol branch.
    if (!koords.isOpen() || koords.isEOF())
        return;
    if (clearFirst)
        PictureSrc->cls();
    PointList points;
    points.reserve(koords.recordCount());
    for (; !koords.isEOF(); koords.moveNext()) {
        double x = koords.field(0).toDouble();
        double y = koords.field(1).toDouble();
        mHelpPic::calcPosOfCoord(x, y, view.worldArray);
        // The casts cut off the fraction: 120.9 becomes 120.
        points.append(POINTAPI_L{qint32(x), qint32(y)});
    }
    std::shared_ptr<IShape> shape;
    if ((art >= 1 && art <= 5) || art == 11) {
        auto polygon = std::make_shared<clsPolygon>();
        polygon->Create(points, id, qint16(art), kRed, kRed, fndSt, bez, QString(), 1, false, -1,
                        -1, 0, -1, -1, 2, 0, 0, 0);
        shape = polygon;
    } else if (isPointKind(art)) {
        auto symbol = std::make_shared<clsSymb>();
        // A point is drawn at its first vertex only. The size factor acts on symbols alone: a
        // symbol size of 12 with factor 2 gives 24, while outlines ignore it.
        symbol->Create(points.first().x, points.first().y, kPointSymbol, SymbolFont::mapFamily(),
                       id, qint16(art), 0, kRed, fndSt, bez,
                       qint16(int(Module1::symbSize()) * sizeFactor), QString(), 0, 0);
        shape = symbol;
    }
    if (shape) {
        clsShapes shapes;
        shapes.Add(shape);
        // The member shares ownership, so the shape outlives the local collection, which serves
        // only to paint it once.
        edit.drawnShape = shape;
        if (QPainter *p = PictureSrc->beginPaint()) {
            shapes.Draw(p, 0, 0, false);
            PictureSrc->endPaint();
        }
    }
    PictureSrc->update();
}

void frmKartierungLayer::finishInnerContourAndStartNext()
{
    // An inner contour needs two vertices; with fewer it is removed.
    const qint64 n = Navigation::getSQLResult(QStringLiteral("COUNT(ShapeID)"),
                                              QStringLiteral("tbShapeKoordinaten"),
                                              QStringLiteral("ShapeID = ") +
                                                  QString::number(editShapeID))
                         .toLongLong();
    // Repeats the finishing step without going through the button. The caption stays "Fertig" and
    // the choices stay locked, so drawing can go on at once.
    if (n >= 2) {
        Module1::InsertShapeAreaAndCentroid(editShapeID);
    } else {
        qint32 bez = 0, fndSt = 0, art = 0;
        Module1::deleteShape(editShapeID, false, false, bez, fndSt, art, 0);
    }
    editShapeID = 0;
    edit.drawnShape.reset();
    editRedraw();
    PictureSrc->update();
    // The next inner contour of the same outline.
    bool ok = false;
    // Kind 5 and type 5 are fixed here, and edit.parentShapeID is unchanged, which ties the new
    // row to the same outline. On failure editShapeID is 0, no status text appears and further
    // clicks place nothing.
    newShapeForObject(CBMassnahmeObj->currentIndex() >= 0
                          ? Navigation::getComboItemData(CBMassnahmeObj)
                          : 0,
                      cbObjekte->currentIndex() >= 0 ? Navigation::getComboItemData(cbObjekte) : 0,
                      5, cbObjekte->currentText(), 0, 5, edit.parentShapeID, ok);
    if (ok)
        Navigation::setStatusText(2, QStringLiteral("Binnenkontur hinzugefügt"));
}
