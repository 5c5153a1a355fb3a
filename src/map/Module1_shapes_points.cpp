// Point geometries in bulk: the points of many records placed with a few
// statements, and the points built from the coordinates stored with records.

#include "Module1_shapes.h"
#include "Module1_shapes_internal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"

#include <QList>
#include <QSet>
#include <QVariantList>
#include <memory>

namespace Module1 {
namespace {

// A text joined into a label; Null joins as nothing.
QString labelPart(const FieldValue &v)
{
    return v.isNull() ? QString() : v.toString();
}

// One source of point geometries: its query and how a row becomes owner
// ids, label and vertex.
struct PointRow
{
    qint32 fndStID = 0;
    qint32 bezID = 0;
    QString label;
    double x = 0;
    double y = 0;
    double z = 0;
};

QString pointQuery(qint32 kind, const QString &asgFilter)
{
    switch (kind) {
    case ShapeStore::kFndStPoint:
        return QStringLiteral("SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, FndStKoordX, "
                              "FndStKoordY, FndStKoordZ "
                              "FROM tbFundstellen, tbFndStKoord "
                              "WHERE FndStKoordArt = %1 AND tbFundstellen.FndStID = "
                              "tbFndStKoord.FndStID")
            .arg(ShapeStore::kFndStCentre);
    case ShapeStore::kBfnPoint:
        return QStringLiteral("SELECT tbAusgrab.AsgTxt, tbBefund.BfnAsgNr, tbBefund.BfnNr, "
                              "tbBefAngabe.BfnID, XKoord, YKoord, Hoehe "
                              "FROM tbAusgrab, tbBefAngabe, tbBefund "
                              "WHERE BefAngabe = 961 AND GlobalLokal = 2 AND tbBefund.BfnID = "
                              "tbBefAngabe.BfnID AND AsgID = BfnAsgNr ") +
               asgFilter;
    case ShapeStore::kFndPoint:
        return QStringLiteral(
                   "SELECT tbAusgrab.AsgTxt, tbFundGrp.FndNr, tbFundGrp.FndAsgNr, "
                   "tbFundGrp.FndGrpId, "
                   "FndKoordRechts, FndKoordHoch, FndKoordHueNN FROM tbAusgrab, tbFundGrp "
                   "WHERE AsgID = FndAsgNr AND FndKoordRechts <> 0 AND FndKoordHoch <> 0 ") +
               asgFilter;
    case ShapeStore::kEFndPoint:
        return QStringLiteral(
                   "SELECT tbAusgrab.AsgTxt, tbFundGrp.FndNr AS FundNr, tbEFund.FndNr AS "
                   "EFundNr, tbFundGrp.FndAsgNr, tbEFund.FndId, "
                   "tbEFund.FndKoordRechts, tbEFund.FndKoordHoch, tbEFund.FndKoordHueNN "
                   "FROM tbAusgrab, tbFundGrp, tbEFund "
                   "WHERE AsgID = FndAsgNr AND tbEFund.FndGrpNr = FndGrpID  AND "
                   "tbEFund.FndKoordRechts <> 0 AND tbEFund.FndKoordHoch <> 0 ") +
               asgFilter;
    default:
        return QString();
    }
}

// The current row of a source. A find's or a feature's height is often left
// empty (and a transformation keeps it empty): the record still gets its
// point from its two plane coordinates, at height 0, as the vertex needs a
// number; the find sources pass only finds whose plane coordinates are both
// given.
PointRow readPointRow(const Recordset &rs, qint32 kind)
{
    auto number = [&](const char *field) {
        return ShapeStore::requiredNumber(rs.field(QString::fromLatin1(field)));
    };
    auto height = [&](const char *field) {
        return ShapeStore::requiredNumber(
            Module1::nzValue(rs.field(QString::fromLatin1(field)), FieldValue(0)));
    };
    PointRow r;
    switch (kind) {
    case ShapeStore::kFndStPoint: {
        r.fndStID = rs.field(QStringLiteral("FndStID")).toLong();
        r.bezID = r.fndStID;
        const FieldValue nr = rs.field(QStringLiteral("FndStNr"));
        if (nr.isNull())
            throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                              ShapeStore::moduleName());
        r.label = nr.toString();
        r.x = number("FndStKoordX");
        r.y = number("FndStKoordY");
        r.z = number("FndStKoordZ");
        break;
    }
    case ShapeStore::kBfnPoint:
        r.fndStID = rs.field(QStringLiteral("BfnAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("BfnID")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("BfnNr")));
        r.x = number("XKoord");
        r.y = number("YKoord");
        r.z = height("Hoehe");
        break;
    case ShapeStore::kFndPoint:
        r.fndStID = rs.field(QStringLiteral("FndAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("FndGrpId")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("FndNr")));
        r.x = number("FndKoordRechts");
        r.y = number("FndKoordHoch");
        r.z = height("FndKoordHueNN");
        break;
    case ShapeStore::kEFndPoint:
        r.fndStID = rs.field(QStringLiteral("FndAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("FndId")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("FundNr"))) + QStringLiteral("-") +
                  labelPart(rs.field(QStringLiteral("EFundNr")));
        r.x = number("FndKoordRechts");
        r.y = number("FndKoordHoch");
        r.z = height("FndKoordHueNN");
        break;
    default:
        break;
    }
    return r;
}

qint32 pointColor(qint32 kind)
{
    switch (kind) {
    case ShapeStore::kFndStPoint:
        return colorFndStPoint();
    case ShapeStore::kBfnPoint:
        return colorBfnPoint();
    case ShapeStore::kFndPoint:
        return colorFndPoint();
    default:
        return colorEFndPoint();
    }
}

// Builds the point geometries of one source, all placed in one flush. False
// once the user chose to leave the procedure.
bool buildPoints(ErrPtnr::Scope &scope, qint32 kind, const QString &asgFilter,
                 const QVariantList &binds)
{
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(pointQuery(kind, asgFilter), binds); });
    if (scope.left())
        return false;
    if (!rs.isOpen())
        return true; // the query failed and its own error dialog was answered
    std::unique_ptr<PointShapes> points;
    scope.step([&] { points = std::make_unique<PointShapes>(kind, pointColor(kind)); });
    if (scope.left())
        return false;
    if (!points)
        return true;
    for (; !rs.isEOF(); rs.moveNext()) {
        // A row whose values cannot be read gets no geometry ("continue").
        scope.step([&] {
            const PointRow row = readPointRow(rs, kind);
            points->place(row.fndStID, row.bezID, row.label, row.x, row.y, row.z);
        });
        if (scope.left())
            return false;
    }
    rs.close();
    // One transaction: the file database writes the rows at once.
    scope.step([&] {
        Transaction tx(*Module1::dbConnection());
        points->flush();
        tx.commit();
    });
    return !scope.left();
}

// Gives every feature that has a drawing but no coordinate point one at the
// centre of its drawings' extent. One point per feature: the NOT EXISTS test
// sees the table as it was before the statement, so a feature with several
// drawings is grouped, and drawings bound to no feature add nothing.
void deriveFeaturePointsFromDrawings()
{
    Navigation::UpdateSQL(QStringLiteral(
        "INSERT INTO tbBefAngabe (BfnID, BefAngabe, xKoord, YKoord, Hoehe, Wert, GlobalLokal, "
        "Reihenfolge) "
        "SELECT tbCADBfnID, 961, (MIN(tbCADXMin) + MAX(tbCADXMax))/2, "
        "(MIN(tbCADYMin) + MAX(tbCADYMax))/2, (MIN(tbCADZMin) + MAX(tbCADZMax))/2, 0, 2, 0 "
        "FROM tbCAD WHERE EXISTS (SELECT tbBefund.BfnID FROM tbBefund WHERE tbBefund.BfnID = "
        "tbCADBfnID) AND NOT EXISTS (SELECT tbBefAngabe.BfnID FROM tbBefAngabe WHERE "
        "Befangabe = 961 AND tbBefAngabe.BfnID = tbCADBfnID) GROUP BY tbCADBfnID"));
}

} // namespace

PointShapes::PointShapes(qint32 fndStID, qint32 kind, qint32 color)
    : m_fndStID(fndStID), m_kind(kind), m_color(color)
{
    if (!ShapeStore::isPointKind(kind))
        throw SedimoError::invalidArgument(ShapeStore::moduleName());
    if (m_color == 0)
        m_color = layerColor(kind);
    readExisting(QStringLiteral("ShapeFndStID = ? AND ShapeArt = ?"), {fndStID, kind});
}

PointShapes::PointShapes(qint32 kind, qint32 color) : m_fndStID(0), m_kind(kind), m_color(color)
{
    if (!ShapeStore::isPointKind(kind))
        throw SedimoError::invalidArgument(ShapeStore::moduleName());
    if (m_color == 0)
        m_color = layerColor(kind);
    readExisting(QStringLiteral("ShapeArt = ?"), {kind});
}

PointShapes::PointShapes(qint32 kind, qint32 color, const QList<qint32> &bezIDs)
    : m_fndStID(0), m_kind(kind), m_color(color)
{
    if (!ShapeStore::isPointKind(kind))
        throw SedimoError::invalidArgument(ShapeStore::moduleName());
    if (m_color == 0)
        m_color = layerColor(kind);
    Connection &c = *Module1::dbConnection();
    const QVariantList ids(bezIDs.cbegin(), bezIDs.cend());
    // Chunks read in id order each: the first geometry of a record is the
    // one a lookup by owner finds, and a record is in one chunk only.
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(ids)) {
        Recordset rs = c.query(
            QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezID, ShapeArt FROM tbShapes "
                           "WHERE ShapeArt IN (?, ?) AND ShapeBezID IN ") +
                chunk.placeholders + QStringLiteral(" ORDER BY ShapeID"),
            QVariantList{kind, ShapeStore::kCreatingMarker} + chunk.values,
            CursorLocation::Server);
        for (; !rs.isEOF(); rs.moveNext()) {
            if (Module1::nzLong(rs.field(3)) != kind) {
                m_unfinished = true;
                continue;
            }
            const Owner owner =
                ownerOf(Module1::nzLong(rs.field(1)), Module1::nzLong(rs.field(2)));
            if (!m_shapeOf.contains(owner))
                m_shapeOf.insert(owner, Module1::nzLong(rs.field(0)));
        }
    }
}

qint32 PointShapes::shapeOf(qint32 fndStID, qint32 bezID) const
{
    return m_shapeOf.value(ownerOf(fndStID, bezID));
}

PointShapes::Owner PointShapes::ownerOf(qint32 fndStID, qint32 bezID)
{
    return (static_cast<quint64>(static_cast<quint32>(fndStID)) << 32) |
           static_cast<quint32>(bezID);
}

void PointShapes::readExisting(const QString &where, const QVariantList &binds)
{
    // The first geometry of a record is the one a lookup by owner finds.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezID FROM tbShapes WHERE ") + where +
            QStringLiteral(" ORDER BY ShapeID"),
        binds, nullptr, CursorLocation::Server);
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const Owner owner = ownerOf(Module1::nzLong(rs.field(1)), Module1::nzLong(rs.field(2)));
        if (!m_shapeOf.contains(owner))
            m_shapeOf.insert(owner, Module1::nzLong(rs.field(0)));
    }
}

void PointShapes::place(qint32 bezID, const QString &label, double x, double y, double z)
{
    place(m_fndStID, bezID, label, x, y, z);
}

void PointShapes::place(qint32 fndStID, qint32 bezID, const QString &label, double x, double y,
                        double z)
{
    const Owner owner = ownerOf(fndStID, bezID);
    if (!m_shapeOf.contains(owner) && !m_newLabels.contains(owner)) {
        m_newOwners.append(owner);
        m_newLabels.insert(owner, label);
    }
    if (!m_vertexOf.contains(owner))
        m_placed.append(owner);
    m_vertexOf.insert(owner, {x, y, z});
}

void PointShapes::flush()
{
    Connection &c = *Module1::dbConnection();
    // The ids of the geometries this flush creates, known only once it is
    // committed: a failed flush leaves no id of a row it rolled back.
    QList<Owner> created;
    try {
        Transaction tx(c);
        writeQueued(c, created);
        tx.commit();
    } catch (...) {
        for (Owner owner : std::as_const(created))
            m_shapeOf.remove(owner);
        throw;
    }
    m_newOwners.clear();
    m_newLabels.clear();
    m_placed.clear();
    m_vertexOf.clear();
}

void PointShapes::writeQueued(Connection &c, QList<Owner> &created)
{
    const auto fndStOf = [](Owner o) { return static_cast<qint32>(static_cast<quint32>(o >> 32)); };
    const auto bezOf = [](Owner o) { return static_cast<qint32>(static_cast<quint32>(o)); };
    // The first geometry of the kind of each of owners that has none in
    // m_shapeOf becomes its geometry; a failed flush forgets them again.
    const auto takeGeometries = [&](const QList<Owner> &owners) {
        QVariantList bezIDs;
        for (Owner owner : owners)
            bezIDs.append(bezOf(owner));
        const QSet<Owner> wanted(owners.cbegin(), owners.cend());
        for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(bezIDs)) {
            Recordset rs = c.query(QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezID FROM "
                                                  "tbShapes WHERE ShapeArt = ? AND ShapeBezID "
                                                  "IN ") +
                                       chunk.placeholders + QStringLiteral(" ORDER BY ShapeID"),
                                   QVariantList{m_kind} + chunk.values, CursorLocation::Server);
            for (; !rs.isEOF(); rs.moveNext()) {
                const Owner owner =
                    ownerOf(Module1::nzLong(rs.field(1)), Module1::nzLong(rs.field(2)));
                if (wanted.contains(owner) && !m_shapeOf.contains(owner)) {
                    m_shapeOf.insert(owner, Module1::nzLong(rs.field(0)));
                    created.append(owner);
                }
            }
        }
    };
    // The records without a geometry when the constructor read them, read
    // again inside this transaction: one a record got since (an earlier step
    // of the caller's transaction, its point written alone on a retry,
    // another session) takes the point, never a second geometry.
    QList<Owner> newOwners;
    if (!m_newOwners.isEmpty()) {
        takeGeometries(m_newOwners);
        for (Owner owner : std::as_const(m_newOwners))
            if (!m_shapeOf.contains(owner))
                newOwners.append(owner);
    }
    // New geometries, inserted with their kind. Their records had no
    // geometry of the kind, so the rows of the kind that their owners have
    // now are the new ones.
    if (!newOwners.isEmpty()) {
        QList<QVariantList> rows;
        const QSet<Owner> fresh(newOwners.cbegin(), newOwners.cend());
        for (Owner owner : std::as_const(newOwners))
            rows.append(
                {fndStOf(owner), m_newLabels.value(owner), bezOf(owner), 1, m_color, 0, m_kind});
        for (const SqlDialect::RowsChunk &chunk :
             SqlDialect::rowChunks(QStringLiteral("(?, ?, ?, ?, ?, ?, 1, ?)"), rows,
                                   c.valuesPerStatement()))
            c.execute(QStringLiteral("INSERT INTO tbShapes (ShapeFndStID, ShapeBezeichnung, "
                                     "ShapeBezID, ShapeTyp, ShapeColor, ParentID, DrawMe, "
                                     "ShapeArt) VALUES ") +
                          chunk.rows,
                      chunk.values);
        takeGeometries(newOwners);
        // Rows an interrupted creation left for these records become
        // geometries of the kind, as one creation at a time makes them.
        QVariantList stale;
        {
            Recordset left = c.query(QStringLiteral("SELECT ShapeID, ShapeFndStID, ShapeBezID "
                                                    "FROM tbShapes WHERE ShapeArt = ?"),
                                     {ShapeStore::kCreatingMarker});
            for (; !left.isEOF(); left.moveNext())
                if (fresh.contains(
                        ownerOf(Module1::nzLong(left.field(1)), Module1::nzLong(left.field(2)))))
                    stale.append(Module1::nzLong(left.field(0)));
        }
        for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(stale))
            c.execute(QStringLiteral("UPDATE tbShapes SET ShapeArt = ? WHERE ShapeID IN ") +
                          chunk.placeholders,
                      QVariantList{m_kind} + chunk.values);
    }

    // A point geometry keeps one vertex: the old ones go, the last point
    // becomes vertex 1, and the geometry is stamped and measured at it.
    QVariantList shapes;
    QList<QVariantList> vertices;
    for (Owner owner : std::as_const(m_placed)) {
        const qint32 shapeID = m_shapeOf.value(owner);
        if (shapeID == 0)
            continue;
        const Vertex v = m_vertexOf.value(owner);
        shapes.append(shapeID);
        vertices.append({shapeID, v.x, v.y, v.z});
    }
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(shapes))
        c.execute(
            QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID IN ") +
                chunk.placeholders,
            chunk.values);
    for (const SqlDialect::RowsChunk &chunk :
         SqlDialect::rowChunks(QStringLiteral("(?, 1, ?, ?, ?)"), vertices, c.valuesPerStatement()))
        c.execute(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                 "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES ") +
                      chunk.rows,
                  chunk.values);
    const QString stamp =
        QStringLiteral("UPDATE tbShapes SET LastChange = ") + ShapeStore::nowLiteral() +
        QStringLiteral(", Area = 1, (CentroidX, CentroidY, MinX, MinY, MaxX, MaxY) = (SELECT "
                       "ShapeKoordX, ShapeKoordY, ShapeKoordX, ShapeKoordY, ShapeKoordX, "
                       "ShapeKoordY FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                       "tbShapes.ShapeID AND ShapeKoordNumber = 1) WHERE ShapeID IN ");
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(shapes))
        c.execute(stamp + chunk.placeholders, chunk.values);
}

bool fillShapes(qint32 kind, qint32 asgID)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function fillShapes(kind As Long, "
                                        "asgID As Long) As Boolean"));
    scope.param(QStringLiteral("asgID"), asgID);
    scope.param(QStringLiteral("kind"), kind);

    // The point colours are the defaults of the run, whatever was changed.
    scope.step([] { setDefaultColors(); });
    if (scope.left())
        return false;

    QString asgFilter;
    QVariantList binds;
    if (asgID != 0) {
        asgFilter = QStringLiteral(" AND AsgID = ?");
        binds << asgID;
    }

    switch (kind) {
    case -1:
        if (hasGemarkung() && !buildPoints(scope, ShapeStore::kFndStPoint, QString(), {}))
            break;
        if (!buildPoints(scope, ShapeStore::kBfnPoint, asgFilter, binds))
            break;
        if (!buildPoints(scope, ShapeStore::kFndPoint, asgFilter, binds))
            break;
        buildPoints(scope, ShapeStore::kEFndPoint, asgFilter, binds);
        break;
    case ShapeStore::kFndStPoint:
        // Find spots belong to no single excavation.
        buildPoints(scope, ShapeStore::kFndStPoint, QString(), {});
        break;
    case ShapeStore::kBfnPoint:
        scope.step([] { deriveFeaturePointsFromDrawings(); });
        if (!scope.left())
            buildPoints(scope, ShapeStore::kBfnPoint, asgFilter, binds);
        break;
    case ShapeStore::kFndPoint:
    case ShapeStore::kEFndPoint:
        buildPoints(scope, kind, asgFilter, binds);
        break;
    default:
        break;
    }
    return false;
}

} // namespace Module1
