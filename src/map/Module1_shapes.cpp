// The shape store: finding, creating, extending, reading and deleting the
// geometries of records.

#include "Module1_shapes.h"
#include "Module1_shapes_internal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/RowWrites.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/db/mExportDB_sql.h"
#include "shapes/clsShape.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>

namespace Module1 {
namespace ShapeStore {

QString moduleName()
{
    return QStringLiteral("Module1");
}

// For columns that must hold a number: Null raises error 94 and a text that is no number a type
// mismatch, so neither can pass for a real 0.
double requiredNumber(const FieldValue &v)
{
    if (v.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), moduleName());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(moduleName());
    return d;
}

// The counterpart for whole numbers; getShapeByID uses it so that a missing key is not mistaken
// for the id 0.
qint32 requiredLong(const FieldValue &v)
{
    if (v.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), moduleName());
    return v.toLong(); // 13 for a text that is no number
}

// Returns SQL text, not a value to bind: the caller joins it into the statement itself.
QString nowLiteral()
{
    return mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
}

// Removes one geometry with its vertices and group rows. It opens no transaction, so the caller
// has to hold one, or a failure halfway would leave part of the rows deleted. Inner contours are
// followed one level deep, by their ParentID.
void deleteGeometryRows(Connection &c, qint32 shapeID, bool withInnerContours)
{
    if (withInnerContours) {
        // The subquery finds the inner contours through tbShapes. Their rows there must therefore
        // go last; deleted earlier, they would leave the vertices and group rows unreachable.
        const QString holes = QStringLiteral(
            " WHERE ShapeID IN (SELECT ShapeID FROM tbShapes WHERE ParentID = ?)");
        c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten") + holes, {shapeID});
        c.execute(QStringLiteral("DELETE FROM tbShapeTags") + holes, {shapeID});
        c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ParentID = ?"), {shapeID});
    }
    c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID = ?"), {shapeID});
    c.execute(QStringLiteral("DELETE FROM tbShapeTags WHERE ShapeID = ?"), {shapeID});
    c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID = ?"), {shapeID});
}

} // namespace ShapeStore

namespace {

// The first value of the first row of a bound query, as text; "" for no
// row or Null. A failing query reaches the caller.
QString firstText(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Module1::dbConnection()->query(sql, binds);
    if (rs.isEOF() || rs.field(0).isNull())
        return QString();
    return rs.field(0).toString();
}

// "<excavation term>: <AsgTxt> " of an excavation.
QString excavationPart(qint32 asgID)
{
    // The trailing blank separates this part from the term that getShapeObjectName appends.
    return ncAusgrabungsbezeichnung() + QStringLiteral(": ") +
           firstText(QStringLiteral("SELECT AsgTxt FROM tbAusgrab WHERE AsgID = ?"), {asgID}) +
           QLatin1Char(' ');
}

QString findSpotNumber(qint32 fndStID)
{
    return firstText(QStringLiteral("SELECT FndStNr FROM tbFundstellen WHERE FndStID = ?"),
                     {fndStID});
}

// "<trench term>: <SchnittNr> / <area or profile term> <FlaecheNr>" of an
// area or a profile.
QString areaPart(qint32 flaecheID, const QString &term)
{
    // Areas and profiles share tbFlaeche, so only the term passed in tells them apart. Trench
    // number 3 and area number 2 give a text ending in "3 / ", the term and " 2".
    return ncSchnitt() + QStringLiteral(": ") +
           firstText(QStringLiteral("SELECT SchnittNr FROM tbSchnitt, tbFlaeche WHERE "
                                    "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr AND "
                                    "FlaecheID = ?"),
                     {flaecheID}) +
           QStringLiteral(" / ") + term + QLatin1Char(' ') +
           firstText(QStringLiteral("SELECT FlaecheNr FROM tbFlaeche WHERE FlaecheID = ?"),
                     {flaecheID});
}

// Removes the record coordinate a point geometry was made from; the heights
// of the finds stay. The table of the record written ("" for none).
QString clearSourceCoordinate(Connection &c, qint32 kind, qint32 bezID)
{
    // Runs on the caller's connection and so inside its transaction: the coordinate goes together
    // with the geometry or not at all. The name returned is that of the record's table, even where
    // the coordinate lay in a table of its own.
    switch (kind) {
    case ShapeStore::kFndStPoint:
        c.execute(
            QStringLiteral("DELETE FROM tbFndStKoord WHERE FndStID = ? AND FndStKoordArt = ?"),
            {bezID, ShapeStore::kFndStCentre});
        return QStringLiteral("tbFundstellen");
    case ShapeStore::kBfnPoint:
        c.execute(QStringLiteral("DELETE FROM tbBefAngabe WHERE BfnID = ? AND BefAngabe = ?"),
                  {bezID, ShapeStore::kBfnCoordinate});
        return QStringLiteral("tbBefund");
    case ShapeStore::kFndPoint:
        // The row is the find record itself, so it stays and just its two position values become
        // 0.
        c.execute(QStringLiteral("UPDATE TbFundGrp SET FndKoordRechts = 0, FndKoordHoch = 0 "
                                 "WHERE FndGrpID = ?"),
                  {bezID});
        return QStringLiteral("tbFundGrp");
    case ShapeStore::kEFndPoint:
        c.execute(QStringLiteral("UPDATE TbEFund SET FndKoordRechts = 0, FndKoordHoch = 0 "
                                 "WHERE FndID = ?"),
                  {bezID});
        return QStringLiteral("tbEFund");
    default:
        // For the other kinds no coordinate is removed, and the empty name keeps deleteShape from
        // announcing a change.
        break;
    }
    return QString();
}

} // namespace

// Returns the oldest geometry of a record and kind, or creates one when there is none or forceNew
// asks for it. The result 0 means that the insert did not add its row.
qint32 getShapeIDForObject(qint32 fndStID, qint32 bezID, qint32 kind, qint32 &color,
                           const QString &label, qint32 typ, bool forceNew, bool &isNew,
                           qint32 parentID)
{
    // The colour is handed back even when an existing geometry is found; that geometry's stored
    // colour is not touched here.
    if (color == 0)
        color = layerColor(kind);
    Connection &c = *Module1::dbConnection();
    // The first geometry of a record is the oldest.
    Recordset rs = c.query(
        QStringLiteral("SELECT ShapeID FROM tbShapes WHERE ShapeFndStID = ? AND ShapeBezID = ? "
                       "AND ShapeArt = ? ORDER BY ShapeID"),
        {fndStID, bezID, kind});
    // With forceNew an existing geometry is passed over, so a record can own several of one kind.
    if (!rs.isEOF() && !forceNew) {
        isNew = false;
        return Module1::nzLong(rs.field(0));
    }
    rs.close();

    // The new row's id comes from its own insert: a row that another
    // creation for the same record left or adds meanwhile cannot take it.
    // Row and marker update are one transaction: a failure leaves neither
    // and reaches the caller, whose own error handling reports it.
    isNew = true;
    Transaction tx(c);
    // A return here skips the commit. isNew is already true by then, so a caller has to test the
    // id and not the flag.
    if (c.execute(QStringLiteral("INSERT INTO tbShapes (ShapeFndStID, ShapeBezeichnung, "
                                 "ShapeBezID, ShapeTyp, ShapeColor, ParentID, DrawMe, "
                                 "ShapeArt) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                  {fndStID, label, bezID, typ, color, parentID, kind}) != 1)
        return 0;
    // Read before the next statement runs, so that the id belongs to this insert.
    const qint32 inserted = c.lastInsertId().toInt();
    // A row an interrupted creation left for this record becomes a
    // geometry of the kind, as that creation meant it to.
    c.execute(QStringLiteral("UPDATE tbShapes SET ShapeArt = ? WHERE ShapeArt = ? AND "
                             "ShapeFndStID = ? AND ShapeBezID = ?"),
              {kind, ShapeStore::kCreatingMarker, fndStID, bezID});
    tx.commit();
    return inserted;
}

// Appends a vertex to a drawing or replaces the single vertex of a point. False, or an exception,
// means that nothing was stored.
bool addShapeKoord(qint32 shapeID, double x, double y, double z)
{
    // One transaction: a point's old vertex goes only when its new one is
    // stored, and a failure reaches the caller with nothing changed.
    Connection &c = *Module1::dbConnection();
    Transaction tx(c);
    Recordset kindRs =
        c.query(QStringLiteral("SELECT ShapeArt FROM tbShapes WHERE ShapeID = ?"), {shapeID});
    // A missing shape or a Null kind becomes -1, so that it is not confused with a stored kind.
    const qint32 kind = kindRs.isEOF() || kindRs.field(0).isNull() ? -1 : kindRs.field(0).toLong();
    kindRs.close();
    const bool point = ShapeStore::isPointKind(kind);
    // Has to come before the MAX query: with the old vertex gone, the new one gets number 1 again
    // instead of 2.
    if (point)
        c.execute(
            QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = ?"),
            {shapeID});
    Recordset maxRs = c.query(
        QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = ?"),
        {shapeID});
    // MAX over no rows yields a row holding Null, so an empty outline starts at 1, while one with
    // vertices up to 4 goes on with 5.
    const qint32 number = (maxRs.isEOF() ? 0 : Module1::nzLong(maxRs.field(0))) + 1;
    maxRs.close();
    // Returning without the commit also takes back the delete above, so a point keeps its old
    // vertex.
    if (c.execute(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                 "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (?, ?, ?, ?, ?)"),
                  {shapeID, number, x, y, z}) != 1)
        return false;
    // A point's extent has no size: minimum, maximum and centroid are the same x and y, which is
    // why the pair is bound three times. Other kinds need all their vertices read again.
    if (point) {
        // A point's measures are its vertex: the map finds it by its extent
        // at once, not only after the next recomputation.
        c.execute(QStringLiteral("UPDATE tbShapes SET LastChange = ") + ShapeStore::nowLiteral() +
                      QStringLiteral(", Area = 1, CentroidX = ?, CentroidY = ?, MinX = ?, "
                                     "MinY = ?, MaxX = ?, MaxY = ? WHERE ShapeID = ?"),
                  {x, y, x, y, x, y, shapeID});
    } else {
        // A drawing's measures grow with each vertex, so that its stored
        // extent covers every vertex stored, whenever the drawing ends.
        ShapeStore::remeasure(c, shapeID);
    }
    tx.commit();
    return true;
}

// Appends many vertices at once from a flat list of x, y, z. Unlike addShapeKoord it does not look
// at the kind and removes nothing, so existing vertices stay and the new ones follow them.
bool addShapeKoords(qint32 shapeID, const QList<double> &xyz)
{
    Connection &c = *Module1::dbConnection();
    Transaction tx(c);
    Recordset maxRs = c.query(
        QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = ?"),
        {shapeID});
    const qint32 last = maxRs.isEOF() ? 0 : Module1::nzLong(maxRs.field(0));
    maxRs.close();
    QList<QVariantList> rows;
    rows.reserve(xyz.size() / 3);
    // Only whole triples are taken: seven values give two vertices and the last value is dropped.
    // rows.size() still counts the rows before this one, so after a last number of 4 the new
    // vertices get 5 and 6.
    for (qsizetype i = 0; i + 2 < xyz.size(); i += 3)
        rows.append({shapeID, qint32(last + rows.size() + 1), xyz[i], xyz[i + 1], xyz[i + 2]});
    // Each row binds five values, and the connection limits how many a statement may carry. One
    // chunk with a wrong row count ends the call before the commit, which gives up the earlier
    // chunks too.
    for (const SqlDialect::RowsChunk &chunk :
         SqlDialect::rowChunks(QStringLiteral("(?, ?, ?, ?, ?)"), rows, c.valuesPerStatement()))
        if (c.execute(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                     "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES ") +
                          chunk.rows,
                      chunk.values) != chunk.rowCount)
            return false;
    // Measured once after the last chunk, as the extent is needed only for the complete outline.
    ShapeStore::remeasure(c, shapeID);
    tx.commit();
    return true;
}

// Puts a record's point at the given place, reusing its oldest geometry of the kind or creating
// one. The colour comes by value, so a layer colour chosen for 0 does not reach the caller.
qint32 setObjectPoint(qint32 fndStID, qint32 bezID, qint32 kind, qint32 color,
                      const QString &label, double x, double y, double z,
                      const QString &failText, const QString &source)
{
    // A new geometry goes again when its vertex cannot follow.
    Transaction tx(*Module1::dbConnection());
    bool isNew = false;
    const qint32 shapeID =
        getShapeIDForObject(fndStID, bezID, kind, color, label, 1, false, isNew, 0);
    // Both refusals become one error with the caller's text. Throwing before the commit also takes
    // back a geometry created just above; exceptions from the two calls pass on unchanged.
    if (shapeID == 0 || !addShapeKoord(shapeID, x, y, z))
        throw SedimoError(5, failText, source);
    tx.commit();
    return shapeID;
}

// Deletes a geometry after up to two questions and returns 1 only when the delete was committed; a
// refusal or leaving the error dialog gives 0. Owner ids and kind passed as 0 are looked up and
// handed back through the references, even when the user then declines.
qint32 deleteShape(qint32 shapeID, bool clear, bool ask, qint32 &bezID, qint32 &fndStID,
                   qint32 &kind, qint32 parentID)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function deleteShape(ShapeID As Long, "
                                        "clearSource As Boolean, ask As Boolean, ShapeBezID As "
                                        "Long, ShapeFndStID As Long, ShapeArt As Long, parentID "
                                        "As Long) As Long"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    qint32 result = 0;
    scope.step([&] {
        // The lookup is skipped only when all three are known; otherwise just those that are 0 are
        // filled, and a missing shape leaves them 0.
        if (bezID != 0 && fndStID != 0 && kind != 0)
            return;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT ShapeBezID, ShapeFndStID, ShapeArt FROM tbShapes WHERE "
                           "ShapeID = ?"),
            {shapeID});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(ShapeStore::moduleName());
        auto value = [&](int i) { return rs.isEOF() ? 0 : Module1::nzLong(rs.field(i)); };
        if (bezID == 0)
            bezID = value(0);
        if (fndStID == 0)
            fndStID = value(1);
        if (kind == 0)
            kind = value(2);
    });
    if (scope.left())
        return 0;

    // Starts as true so that a call without ask goes straight on to the check for inner contours.
    bool confirmed = true;
    scope.step([&] {
        if (ask)
            confirmed = DialogService::msgBox(QStringLiteral("Möchten Sie wirklich die Geometrie "
                                                             "von ") +
                                                  getShapeObjectName(fndStID, bezID, kind) +
                                                  QStringLiteral(" Löschen?"),
                                              MsgStyle::YesNo | MsgStyle::Question,
                                              programTitle()) == MsgResult::Yes;
    });
    if (scope.left())
        return 0;
    scope.step([&] {
        // A shape with a parent is an inner contour itself, so the second question does not arise.
        // For an outer one it is asked even when ask is false, because more than the named
        // geometry would go.
        if (parentID != 0 || !confirmed)
            return;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ParentID = ?"), {shapeID});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(ShapeStore::moduleName());
        if (!rs.isEOF() && Module1::nzLong(rs.field(0)) > 0)
            confirmed = DialogService::msgBox(
                            QStringLiteral("Es werden auch alle Binnenkonturen der Außenkontur "
                                           "gelöscht.\r\nMöchten Sie das wirklich?"),
                            MsgStyle::YesNo | MsgStyle::Question, programTitle()) == MsgResult::Yes;
    });
    if (scope.left() || !confirmed)
        return 0;

    // All or nothing: vertices without their geometry, or a geometry
    // without its vertices, would stay on the map.
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        const QString written = clear ? clearSourceCoordinate(c, kind, bezID) : QString();
        // A parentID of 0 marks an outer contour, whose inner contours are deleted with it.
        ShapeStore::deleteGeometryRows(c, shapeID, parentID == 0);
        tx.commit();
        // Set after the commit, so a failed transaction leaves the result at 0.
        result = 1;
        // Announced only after the commit, so that a change that was rolled back is not reported.
        if (!written.isEmpty())
            RowWrites::announce(written, bezID);
    });
    return result;
}

bool deleteObjectShape(qint32 bezID, qint32 kind)
{
    // All geometries of the owner go together or none: a failure rolls back
    // what was deleted and reaches the caller, whose own transaction (a
    // record's delete or save) it ends as well.
    Connection &c = *Module1::dbConnection();
    Transaction tx(c);
    QList<qint32> ids;
    {
        // The ids are collected in a block of their own, so the record set is gone before the
        // deletes begin on the same connection.
        Recordset found = c.query(
            QStringLiteral("SELECT ShapeID FROM tbShapes WHERE ShapeBezID = ? AND ShapeArt = ?"),
            {bezID, kind});
        for (; !found.isEOF(); found.moveNext())
            ids.append(Module1::nzLong(found.field(0)));
    }
    // An id may already have gone as an inner contour of an earlier one; its statements then match
    // no rows, which is no error here.
    for (qint32 shapeID : std::as_const(ids))
        ShapeStore::deleteGeometryRows(c, shapeID, true);
    tx.commit();
    // False means that the owner had no geometry of this kind, not that a delete failed; failures
    // arrive as exceptions.
    return !ids.isEmpty();
}

// Returns an object in any case, not a null pointer. For an unknown id its owner ids and kind are
// 0 and its name is empty, so the caller has to check these.
std::unique_ptr<clsShape> getShapeByID(qint32 shapeID)
{
    auto shape = std::make_unique<clsShape>();
    Recordset rs = Module1::dbConnection()->query(
        QStringLiteral("SELECT ShapeFndStID, ShapeBezID, ShapeArt, ShapeBezeichnung, ShapeID, "
                       "Area, ParentID FROM tbShapes WHERE ShapeID = ?"),
        {shapeID});
    if (rs.isEOF()) {
        shape->setFndStID(0);
        shape->setBezID(0);
        shape->setShapeKind(0);
        shape->setShapeName(QString());
        return shape;
    }
    // Owner, kind, name, id and area must be filled, or error 94 reaches the caller. ParentID is
    // read more leniently.
    shape->setFndStID(ShapeStore::requiredLong(rs.field(0)));
    shape->setBezID(ShapeStore::requiredLong(rs.field(1)));
    // The shape holds its kind in 16 bits, so a kind has to stay within 32767.
    shape->setShapeKind(static_cast<qint16>(ShapeStore::requiredLong(rs.field(2))));
    // An empty name is accepted; only Null is refused.
    if (rs.field(3).isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                          ShapeStore::moduleName());
    shape->setShapeName(rs.field(3).toString());
    shape->setShapeID(ShapeStore::requiredLong(rs.field(4)));
    shape->setArea(ShapeStore::requiredNumber(rs.field(5)));
    shape->setParentID(Module1::nzLong(rs.field(6)));
    return shape;
}

// Builds the description shown in deleteShape's question. What fndStID refers to depends on the
// kind: a find spot for kinds 1 and 2 and their points, an excavation for the rest, where it goes
// to excavationPart.
QString getShapeObjectName(qint32 fndStID, qint32 bezID, qint32 kind)
{
    switch (kind) {
    case 1:
    case ShapeStore::kFndStPoint:
        return QStringLiteral("Fundstelle: ") + findSpotNumber(fndStID);
    case 2:
    case ShapeStore::kAsgPoint: {
        QString out;
        // The find spot is put in front only when this flag is set; otherwise the text starts with
        // the excavation term.
        if (hasGemarkung())
            out = QStringLiteral("Fundstelle: ") + findSpotNumber(fndStID) + QLatin1Char(' ');
        return out + ncAusgrabungsbezeichnung() + QStringLiteral(": ") +
               firstText(QStringLiteral("SELECT AsgTxt FROM tbAusgrab WHERE AsgID = ?"), {bezID});
    }
    case 3:
        return excavationPart(fndStID) + ncSchnitt() + QStringLiteral(": ") +
               firstText(QStringLiteral("SELECT SchnittNr FROM tbSchnitt WHERE SchnittID = ?"),
                         {bezID});
    case 4:
        return excavationPart(fndStID) + areaPart(bezID, ncFlaeche());
    case 11:
        return excavationPart(fndStID) + areaPart(bezID, ncProfil());
    case 5:
    case ShapeStore::kBfnPoint:
        return excavationPart(fndStID) + QStringLiteral("Befund: ") +
               firstText(QStringLiteral("SELECT BfnNr FROM tbBefund WHERE BfnID = ?"), {bezID});
    case ShapeStore::kFndPoint:
        return excavationPart(fndStID) + QStringLiteral("Fund: ") +
               firstText(QStringLiteral("SELECT FndNr FROM tbFundGrp WHERE FndGrpID = ?"), {bezID});
    case ShapeStore::kEFndPoint:
        // A single find is named by two numbers, that of its group and its own: group 12 and find
        // 3 end in "12 / 3".
        return excavationPart(fndStID) + QStringLiteral("Einzelfund: ") +
               firstText(QStringLiteral("SELECT tbFundGrp.FndNr FROM tbFundGrp, tbEFund WHERE "
                                        "tbFundGrp.FndGrpID = tbEFund.FndGrpNr AND FndID = ?"),
                         {bezID}) +
               QStringLiteral(" / ") +
               firstText(QStringLiteral("SELECT FndNr FROM tbEFund WHERE FndID = ?"), {bezID});
    default:
        // An unlisted kind has no description, so the question then appears without a name.
        return QString();
    }
}

} // namespace Module1
