#include "Module1_shapes.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core/db/mExportDB_sql.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Module1 {
namespace {

const QString kShapesModule = QStringLiteral("Module1");

// ShapeArt of a row between its insert and the moment its kind is set.
constexpr qint32 kCreatingMarker = -1000;
// Owner kinds of the point geometries.
constexpr qint32 kFndStPoint = 6;
constexpr qint32 kBfnPoint = 8;
constexpr qint32 kFndPoint = 9;
constexpr qint32 kEFndPoint = 10;
// Lookup entry "Mittelpunkt" of the find-spot coordinate kinds.
constexpr qint32 kFndStCentre = 1069749512;

// A coordinate the geometry needs: Null is an error, as is a non-number.
double requiredNumber(const FieldValue &v)
{
    if (v.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), kShapesModule);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(kShapesModule);
    return d;
}

// A text joined into a label; Null joins as nothing.
QString labelPart(const FieldValue &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString nowLiteral()
{
    return mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
}

struct Vertex
{
    double x = 0;
    double y = 0;
};

struct ShapeMeasures
{
    double area = 0;
    double centroidX = 0;
    double centroidY = 0;
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The vertices of a geometry in their order.
QList<Vertex> readVertices(qint32 shapeID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten "
                       "WHERE ShapeID = ? ORDER BY ShapeKoordNumber"),
        {shapeID});
    QList<Vertex> out;
    for (; !rs.isEOF(); rs.moveNext())
        out.append({requiredNumber(rs.field(0)), requiredNumber(rs.field(1))});
    return out;
}

// Area, centroid and extent of a vertex list. Three or more vertices are a
// ring, closed back to the first vertex; two are the opposite corners of an
// axis-parallel rectangle; one is a point. The area is 1 where the list
// encloses none, so that the map never hides a point or a line as too small.
ShapeMeasures measure(const QList<Vertex> &v)
{
    ShapeMeasures m;
    const qsizetype n = v.size();
    if (n > 0) {
        m.minX = m.maxX = v[0].x;
        m.minY = m.maxY = v[0].y;
        for (const Vertex &p : v) {
            m.minX = std::min(m.minX, p.x);
            m.maxX = std::max(m.maxX, p.x);
            m.minY = std::min(m.minY, p.y);
            m.maxY = std::max(m.maxY, p.y);
        }
    }
    if (n == 1) {
        m.area = 1;
        m.centroidX = v[0].x;
        m.centroidY = v[0].y;
    } else if (n == 2) {
        m.area = std::abs(v[0].x - v[1].x) * std::abs(v[0].y - v[1].y);
        m.centroidX = (v[0].x + v[1].x) / 2;
        m.centroidY = (v[0].y + v[1].y) / 2;
    } else if (n > 2) {
        // Survey coordinates run to millions: the products are taken
        // relative to the lower-left corner, so they keep their digits. A
        // list that repeats its first vertex at the end adds a zero term for
        // the closing edge, so open and closed lists give the same sums.
        const double ox = m.minX;
        const double oy = m.minY;
        double twiceArea = 0; // signed: the orientation cancels out below
        double sumX = 0;
        double sumY = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const Vertex &a = v[i];
            const Vertex &b = v[(i + 1) % n];
            const double ax = a.x - ox, ay = a.y - oy, bx = b.x - ox, by = b.y - oy;
            const double c = ax * by - bx * ay;
            twiceArea += c;
            sumX += (ax + bx) * c;
            sumY += (ay + by) * c;
        }
        // Stored coordinates carry a rounding error relative to their size;
        // vertices on one line leave no more than that error can make.
        const double size = (m.maxX - m.minX) + (m.maxY - m.minY);
        const double reach = std::max(
            {std::abs(m.minX), std::abs(m.maxX), std::abs(m.minY), std::abs(m.maxY), size});
        if (std::abs(twiceArea) <= 64 * std::numeric_limits<double>::epsilon() * size * reach)
            twiceArea = 0;
        m.area = std::abs(twiceArea) / 2;
        if (twiceArea != 0) {
            m.centroidX = ox + sumX / (3 * twiceArea);
            m.centroidY = oy + sumY / (3 * twiceArea);
        } else {
            // A ring without enclosed area has no centroid of its own; the
            // middle of its extent keeps the anchor on the drawn line.
            m.centroidX = (m.minX + m.maxX) / 2;
            m.centroidY = (m.minY + m.maxY) / 2;
        }
    }
    if (m.area == 0)
        m.area = 1;
    return m;
}

void storeMeasures(qint32 shapeID, const ShapeMeasures &m, bool stampLastChange)
{
    QString sql = QStringLiteral("UPDATE tbShapes SET Area = ?, CentroidX = ?, CentroidY = ?, "
                                 "MinX = ?, MinY = ?, MaxX = ?, MaxY = ?");
    if (stampLastChange)
        sql += QStringLiteral(", LastChange = ") + nowLiteral();
    sql += QStringLiteral(" WHERE ShapeID = ?");
    Navigation::UpdateSQL(sql, QVariantList{m.area, m.centroidX, m.centroidY, m.minX, m.minY,
                                            m.maxX, m.maxY, shapeID});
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
    case kFndStPoint:
        return QStringLiteral("SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, FndStKoordX, "
                              "FndStKoordY, FndStKoordZ "
                              "FROM tbFundstellen, tbFndStKoord "
                              "WHERE FndStKoordArt = %1 AND tbFundstellen.FndStID = "
                              "tbFndStKoord.FndStID")
            .arg(kFndStCentre);
    case kBfnPoint:
        return QStringLiteral("SELECT tbAusgrab.AsgTxt, tbBefund.BfnAsgNr, tbBefund.BfnNr, "
                              "tbBefAngabe.BfnID, XKoord, YKoord, Hoehe "
                              "FROM tbAusgrab, tbBefAngabe, tbBefund "
                              "WHERE BefAngabe = 961 AND GlobalLokal = 2 AND tbBefund.BfnID = "
                              "tbBefAngabe.BfnID AND AsgID = BfnAsgNr ") +
               asgFilter;
    case kFndPoint:
        return QStringLiteral(
                   "SELECT tbAusgrab.AsgTxt, tbFundGrp.FndNr, tbFundGrp.FndAsgNr, "
                   "tbFundGrp.FndGrpId, "
                   "FndKoordRechts, FndKoordHoch, FndKoordHueNN FROM tbAusgrab, tbFundGrp "
                   "WHERE AsgID = FndAsgNr AND FndKoordRechts <> 0 AND FndKoordHoch <> 0 ") +
               asgFilter;
    case kEFndPoint:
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

// The current row of a source; missingAsZero lets a Null coordinate count as
// 0 (the run over all kinds does so for the finds, whose height is often
// left empty).
PointRow readPointRow(const Recordset &rs, qint32 kind, bool missingAsZero)
{
    auto number = [&](const char *field) {
        const FieldValue v = rs.field(QString::fromLatin1(field));
        return missingAsZero ? requiredNumber(Module1::nzValue(v, FieldValue(0)))
                             : requiredNumber(v);
    };
    PointRow r;
    switch (kind) {
    case kFndStPoint: {
        r.fndStID = rs.field(QStringLiteral("FndStID")).toLong();
        r.bezID = r.fndStID;
        const FieldValue nr = rs.field(QStringLiteral("FndStNr"));
        if (nr.isNull())
            throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), kShapesModule);
        r.label = nr.toString();
        r.x = number("FndStKoordX");
        r.y = number("FndStKoordY");
        r.z = number("FndStKoordZ");
        break;
    }
    case kBfnPoint:
        r.fndStID = rs.field(QStringLiteral("BfnAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("BfnID")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("BfnNr")));
        r.x = number("XKoord");
        r.y = number("YKoord");
        r.z = number("Hoehe");
        break;
    case kFndPoint:
        r.fndStID = rs.field(QStringLiteral("FndAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("FndGrpId")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("FndNr")));
        r.x = number("FndKoordRechts");
        r.y = number("FndKoordHoch");
        r.z = number("FndKoordHueNN");
        break;
    case kEFndPoint:
        r.fndStID = rs.field(QStringLiteral("FndAsgNr")).toLong();
        r.bezID = rs.field(QStringLiteral("FndId")).toLong();
        r.label = labelPart(rs.field(QStringLiteral("AsgTxt"))) + QStringLiteral(" / ") +
                  labelPart(rs.field(QStringLiteral("FundNr"))) + QStringLiteral("-") +
                  labelPart(rs.field(QStringLiteral("EFundNr")));
        r.x = number("FndKoordRechts");
        r.y = number("FndKoordHoch");
        r.z = number("FndKoordHueNN");
        break;
    default:
        break;
    }
    return r;
}

qint32 pointColor(qint32 kind)
{
    switch (kind) {
    case kFndStPoint:
        return colorFndStPoint();
    case kBfnPoint:
        return colorBfnPoint();
    case kFndPoint:
        return colorFndPoint();
    default:
        return colorEFndPoint();
    }
}

// Builds the point geometries of one source. False once the user chose to
// leave the procedure.
bool buildPoints(ErrPtnr::Scope &scope, qint32 kind, const QString &asgFilter,
                 const QVariantList &binds, bool missingAsZero)
{
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(pointQuery(kind, asgFilter), binds); });
    if (scope.left())
        return false;
    if (!rs.isOpen())
        return true; // the query failed and its own error dialog was answered
    const qint32 color = pointColor(kind);
    for (; !rs.isEOF(); rs.moveNext()) {
        PointRow row;
        // A row whose values cannot be read gets no geometry ("continue").
        if (!scope.step([&] { row = readPointRow(rs, kind, missingAsZero); })) {
            if (scope.left())
                return false;
            continue;
        }
        qint32 shapeID = 0;
        scope.step([&] {
            qint32 c = color;
            bool isNew = false;
            shapeID =
                getShapeIDForObject(row.fndStID, row.bezID, kind, c, row.label, 1, false, isNew, 0);
        });
        if (scope.left())
            return false;
        if (shapeID != 0)
            scope.step([&] { addShapeKoord(shapeID, row.x, row.y, row.z); });
        if (scope.left())
            return false;
    }
    rs.close();
    return true;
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

qint32 getShapeIDForObject(qint32 fndStID, qint32 bezID, qint32 kind, qint32 &color,
                           const QString &label, qint32 typ, bool forceNew, bool &isNew,
                           qint32 parentID)
{
    if (color == 0)
        color = layerColor(kind);
    const QString lookup = QStringLiteral(
        "SELECT ShapeID FROM tbShapes WHERE ShapeFndStID = ? AND ShapeBezID = ? AND ShapeArt = ?");
    Recordset rs = Navigation::executeSQL(lookup, {fndStID, bezID, kind});
    if (!rs.isEOF() && !forceNew) {
        isNew = false;
        return Module1::nzLong(rs.field(0));
    }
    rs.close();

    // The new row is found again by its owner ids and a marker kind, then
    // given its kind.
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbShapes (ShapeFndStID, ShapeBezeichnung, "
                       "ShapeBezID, ShapeTyp, ShapeColor, ParentID, DrawMe, "
                       "ShapeArt) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
        QVariantList{fndStID, label, bezID, typ, color, parentID, kCreatingMarker});
    isNew = true;
    Recordset created = Navigation::executeSQL(lookup, {fndStID, bezID, kCreatingMarker});
    if (created.isEOF())
        return 0;
    const qint32 shapeID = Module1::nzLong(created.field(0));
    created.close();
    Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapes SET ShapeArt = ? WHERE ShapeArt = ? "
                                         "AND ShapeFndStID = ? AND ShapeBezID = ?"),
                          QVariantList{kind, kCreatingMarker, fndStID, bezID});
    return shapeID;
}

bool addShapeKoord(qint32 shapeID, double x, double y, double z)
{
    Recordset kindRs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeArt FROM tbShapes WHERE ShapeID = ?"), {shapeID});
    const qint32 kind = kindRs.isEOF() || kindRs.field(0).isNull() ? -1 : kindRs.field(0).toLong();
    kindRs.close();
    if (kind > 5 && kind < 11)
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = ?"),
            QVariantList{shapeID});

    Recordset maxRs = Navigation::executeSQL(
        QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = ?"),
        {shapeID});
    const qint32 number = (maxRs.isEOF() ? 0 : Module1::nzLong(maxRs.field(0))) + 1;
    maxRs.close();

    if (Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                             "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                             "ShapeKoordZ) VALUES (?, ?, ?, ?, ?)"),
                              QVariantList{shapeID, number, x, y, z}) !=
        Navigation::UpdateResult::Done)
        return false;
    Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapes SET LastChange = ") + nowLiteral() +
                              QStringLiteral(" WHERE ShapeID = ?"),
                          QVariantList{shapeID});
    return true;
}

PointShapes::PointShapes(qint32 fndStID, qint32 kind, qint32 color)
    : m_fndStID(fndStID), m_kind(kind), m_color(color)
{
    if (kind < kFndStPoint || kind > kEFndPoint)
        throw SedimoError::invalidArgument(kShapesModule);
    if (m_color == 0)
        m_color = layerColor(kind);
    // The first geometry of a record is the one a lookup by owner finds.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeID, ShapeBezID FROM tbShapes WHERE ShapeFndStID = ? AND "
                       "ShapeArt = ? ORDER BY ShapeID"),
        {fndStID, kind});
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const qint32 bezID = Module1::nzLong(rs.field(1));
        if (!m_shapeOf.contains(bezID))
            m_shapeOf.insert(bezID, Module1::nzLong(rs.field(0)));
    }
}

void PointShapes::place(qint32 bezID, const QString &label, double x, double y, double z)
{
    if (!m_shapeOf.contains(bezID) && !m_newLabels.contains(bezID)) {
        m_newOwners.append(bezID);
        m_newLabels.insert(bezID, label);
    }
    if (!m_vertexOf.contains(bezID))
        m_placed.append(bezID);
    m_vertexOf.insert(bezID, {x, y, z});
}

void PointShapes::flush()
{
    // New geometries: inserted under the marker kind, read back by their
    // owners, then given their kind, as one geometry is created.
    if (!m_newOwners.isEmpty()) {
        QList<QVariantList> rows;
        QVariantList owners;
        for (qint32 bezID : std::as_const(m_newOwners)) {
            rows.append(
                {m_fndStID, m_newLabels.value(bezID), bezID, 1, m_color, 0, kCreatingMarker});
            owners.append(bezID);
        }
        for (const SqlDialect::RowsChunk &c :
             SqlDialect::rowChunks(QStringLiteral("(?, ?, ?, ?, ?, ?, 1, ?)"), rows))
            Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbShapes (ShapeFndStID, "
                                                 "ShapeBezeichnung, ShapeBezID, ShapeTyp, "
                                                 "ShapeColor, ParentID, DrawMe, ShapeArt) "
                                                 "VALUES ") +
                                      c.rows,
                                  c.values);
        for (const SqlDialect::InChunk &c : SqlDialect::inChunks(owners)) {
            Recordset created = Navigation::executeSQL(
                QStringLiteral("SELECT ShapeID, ShapeBezID FROM tbShapes WHERE ShapeFndStID = ? "
                               "AND ShapeArt = ? AND ShapeBezID IN ") +
                    c.placeholders + QStringLiteral(" ORDER BY ShapeID"),
                QVariantList{m_fndStID, kCreatingMarker} + c.values);
            for (; created.isOpen() && !created.isEOF(); created.moveNext()) {
                const qint32 bezID = Module1::nzLong(created.field(1));
                if (!m_shapeOf.contains(bezID))
                    m_shapeOf.insert(bezID, Module1::nzLong(created.field(0)));
            }
            created.close();
            Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapes SET ShapeArt = ? WHERE "
                                                 "ShapeArt = ? AND ShapeFndStID = ? AND "
                                                 "ShapeBezID IN ") +
                                      c.placeholders,
                                  QVariantList{m_kind, kCreatingMarker, m_fndStID} + c.values);
        }
        m_newOwners.clear();
        m_newLabels.clear();
    }

    // A point geometry keeps one vertex: the old ones go, the last point
    // becomes vertex 1, and the geometry is stamped.
    QVariantList shapes;
    QList<QVariantList> vertices;
    for (qint32 bezID : std::as_const(m_placed)) {
        const qint32 shapeID = m_shapeOf.value(bezID); // none when its insert failed
        if (shapeID == 0)
            continue;
        const Vertex v = m_vertexOf.value(bezID);
        shapes.append(shapeID);
        vertices.append({shapeID, v.x, v.y, v.z});
    }
    m_placed.clear();
    m_vertexOf.clear();
    for (const SqlDialect::InChunk &c : SqlDialect::inChunks(shapes))
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID IN ") +
                c.placeholders,
            c.values);
    for (const SqlDialect::RowsChunk &c :
         SqlDialect::rowChunks(QStringLiteral("(?, 1, ?, ?, ?)"), vertices))
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, "
                                             "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                             "ShapeKoordZ) VALUES ") +
                                  c.rows,
                              c.values);
    const QString stamp = QStringLiteral("UPDATE tbShapes SET LastChange = ") + nowLiteral() +
                          QStringLiteral(" WHERE ShapeID IN ");
    for (const SqlDialect::InChunk &c : SqlDialect::inChunks(shapes))
        Navigation::UpdateSQL(stamp + c.placeholders, c.values);
}

bool deleteObjectShape(qint32 bezID, qint32 kind)
{
    Recordset found = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeID FROM tbShapes WHERE ShapeBezID = ? AND ShapeArt = ?"),
        {bezID, kind});
    QList<qint32> ids;
    for (; !found.isEOF(); found.moveNext())
        ids.append(Module1::nzLong(found.field(0)));
    found.close();
    bool deleted = false;
    for (qint32 shapeID : ids) {
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID = ?"),
                              QVariantList{shapeID});
        deleted = Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID = ?"),
                                        QVariantList{shapeID}) == Navigation::UpdateResult::Done;
    }
    return deleted;
}

bool fillShapes(qint32 kind, qint32 asgID)
{
    ErrPtnr::Scope scope(kShapesModule, QStringLiteral("Public Function fillShapes(kind As Long, "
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
        if (hasGemarkung() && !buildPoints(scope, kFndStPoint, QString(), {}, false))
            break;
        if (!buildPoints(scope, kBfnPoint, asgFilter, binds, false))
            break;
        if (!buildPoints(scope, kFndPoint, asgFilter, binds, true))
            break;
        buildPoints(scope, kEFndPoint, asgFilter, binds, true);
        break;
    case kFndStPoint:
        // Find spots belong to no single excavation.
        buildPoints(scope, kFndStPoint, QString(), {}, false);
        break;
    case kBfnPoint:
        scope.step([] { deriveFeaturePointsFromDrawings(); });
        if (!scope.left())
            buildPoints(scope, kBfnPoint, asgFilter, binds, false);
        break;
    case kFndPoint:
    case kEFndPoint:
        buildPoints(scope, kind, asgFilter, binds, false);
        break;
    default:
        break;
    }
    return false;
}

double calcShapeArea(qint32 shapeID)
{
    ErrPtnr::Scope scope(
        kShapesModule, QStringLiteral("Public Function calcShapeArea(ShapeID As Long) As Double"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    double area = 0;
    scope.step([&] { area = measure(readVertices(shapeID)).area; });
    return area;
}

void InsertShapeAreaAndCentroid(qint32 shapeID)
{
    ErrPtnr::Scope scope(kShapesModule,
                         QStringLiteral("Public Sub InsertShapeAreaAndCentroid(ShapeID As Long)"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    ShapeMeasures m;
    if (!scope.step([&] { m = measure(readVertices(shapeID)); }))
        return; // measures that could not be taken are not stored
    scope.step([&] { storeMeasures(shapeID, m, true); });
}

void insertAllShpArea()
{
    ErrPtnr::Scope scope(kShapesModule, QStringLiteral("Public Sub insertAllShpArea()"));
    Recordset rs;
    scope.step(
        [&] { rs = Navigation::executeSQL(QStringLiteral("SELECT ShapeID FROM tbShapes")); });
    if (scope.left() || !rs.isOpen())
        return;
    for (; !rs.isEOF(); rs.moveNext()) {
        qint32 shapeID = 0;
        ShapeMeasures m;
        if (scope.step([&] {
                shapeID = rs.field(0).toLong();
                m = measure(readVertices(shapeID));
            }))
            scope.step([&] { storeMeasures(shapeID, m, false); });
        if (scope.left())
            return;
    }
}

} // namespace Module1
