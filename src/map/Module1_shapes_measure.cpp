// Area, centroid and extent of the geometries, kept in their rows for the
// map's drawing: recomputed for one geometry, for all of them, after a vertex
// moved, and the extent of an excavation's geometries.

#include "Module1_shapes.h"
#include "Module1_shapes_internal.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"

#include <QHash>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Module1 {
namespace ShapeStore {

QList<Vertex> readVertices(qint32 shapeID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten "
                       "WHERE ShapeID = ? ORDER BY ShapeKoordNumber"),
        {shapeID}, nullptr, CursorLocation::Server);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(moduleName()); // the query's own dialog was left
    QList<Vertex> out;
    for (; !rs.isEOF(); rs.moveNext())
        out.append({requiredNumber(rs.field(0)), requiredNumber(rs.field(1))});
    return out;
}

VertexSums sumVertices(const QList<Vertex> &v)
{
    VertexSums s;
    s.count = v.size();
    if (v.isEmpty())
        return s;
    s.first = v[0];
    if (v.size() > 1)
        s.second = v[1];
    s.minX = s.maxX = v[0].x;
    s.minY = s.maxY = v[0].y;
    for (const Vertex &p : v) {
        s.minX = std::min(s.minX, p.x);
        s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y);
        s.maxY = std::max(s.maxY, p.y);
    }
    if (v.size() < 3)
        return s;
    // Survey coordinates run to millions: the products are taken relative
    // to the lower-left corner, so they keep their digits. A list that
    // repeats its first vertex at the end adds a zero term for the closing
    // edge, so open and closed lists give the same sums.
    const qsizetype n = v.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Vertex &a = v[i];
        const Vertex &b = v[(i + 1) % n];
        const double ax = a.x - s.minX, ay = a.y - s.minY, bx = b.x - s.minX, by = b.y - s.minY;
        const double c = ax * by - bx * ay;
        s.twiceArea += c;
        s.sumX += (ax + bx) * c;
        s.sumY += (ay + by) * c;
    }
    // Stored coordinates carry a rounding error relative to their size;
    // vertices on one line leave no more than that error can make.
    const double size = (s.maxX - s.minX) + (s.maxY - s.minY);
    const double reach =
        std::max({std::abs(s.minX), std::abs(s.maxX), std::abs(s.minY), std::abs(s.maxY), size});
    if (std::abs(s.twiceArea) <= 64 * std::numeric_limits<double>::epsilon() * size * reach)
        s.twiceArea = 0;
    return s;
}

double areaOf(const VertexSums &s)
{
    double area = 0;
    if (s.count == 1)
        area = 1;
    else if (s.count == 2)
        area = std::abs(s.first.x - s.second.x) * std::abs(s.first.y - s.second.y);
    else if (s.count > 2)
        area = std::abs(s.twiceArea) / 2;
    // The map hides geometries by area: a point or a line must never count
    // as too small.
    return area == 0 ? 1 : area;
}

POINTAPI_D centroidOf(const VertexSums &s, double area)
{
    if (s.count == 0)
        return {};
    if (s.count == 1)
        return {s.first.x, s.first.y};
    if (s.count == 2)
        return {(s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2};
    if (area == 0)
        throw SedimoError(11, QStringLiteral("Division durch Null"), moduleName());
    if (s.twiceArea == 0) {
        // A ring without enclosed area has no centroid of its own; the
        // middle of its extent keeps the anchor on the drawn line.
        return {(s.minX + s.maxX) / 2, (s.minY + s.maxY) / 2};
    }
    // The sums are taken from the lower-left corner, so the centroid lies
    // at or beyond it whichever way the ring runs.
    return {s.minX + std::abs(s.sumX / (6 * area)), s.minY + std::abs(s.sumY / (6 * area))};
}

ShapeMeasures measure(const QList<Vertex> &v)
{
    const VertexSums s = sumVertices(v);
    ShapeMeasures m;
    m.area = areaOf(s);
    const POINTAPI_D c = centroidOf(s, m.area);
    m.centroidX = c.x;
    m.centroidY = c.y;
    m.minX = s.minX;
    m.minY = s.minY;
    m.maxX = s.maxX;
    m.maxY = s.maxY;
    return m;
}

QString jsonRowSource(const Connection &c)
{
    return c.kind() == 2 ? QStringLiteral("json_array_elements(CAST(? AS json)) AS j")
                         : QStringLiteral("json_each(?) AS j");
}

IdRows idRows(const Connection &c, const QList<qint32> &ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint32 id : ids)
        numbers.append(QString::number(id));
    if (c.kind() == 2)
        return {QStringLiteral("unnest(CAST(? AS integer[])) AS j(value)"),
                QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')};
    return {QStringLiteral("json_each(?) AS j"),
            QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']')};
}

namespace {

QString measuresStatement(bool stampLastChange)
{
    QString sql = QStringLiteral("UPDATE tbShapes SET Area = ?, CentroidX = ?, CentroidY = ?, "
                                 "MinX = ?, MinY = ?, MaxX = ?, MaxY = ?");
    if (stampLastChange)
        sql += QStringLiteral(", LastChange = ") + nowLiteral();
    return sql + QStringLiteral(" WHERE ShapeID = ?");
}

QVariantList measuresValues(qint32 shapeID, const ShapeMeasures &m)
{
    return {m.area, m.centroidX, m.centroidY, m.minX, m.minY, m.maxX, m.maxY, shapeID};
}

} // namespace

void storeMeasures(qint32 shapeID, const ShapeMeasures &m, bool stampLastChange)
{
    Navigation::UpdateSQL(measuresStatement(stampLastChange), measuresValues(shapeID, m));
}

void remeasure(Connection &c, qint32 shapeID)
{
    c.execute(measuresStatement(true), measuresValues(shapeID, measure(readVertices(shapeID))));
}

} // namespace ShapeStore

double calcShapeArea(qint32 shapeID)
{
    ErrPtnr::Scope scope(
        ShapeStore::moduleName(),
        QStringLiteral("Public Function calcShapeArea(ShapeID As Long) As Double"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    double area = 0;
    scope.step([&] {
        area = ShapeStore::areaOf(ShapeStore::sumVertices(ShapeStore::readVertices(shapeID)));
    });
    return area;
}

POINTAPI_D calcShapeCentroid(qint32 shapeID, double area)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function calcShapeCentroid(ShapeID As Long, "
                                        "area As Double) As POINTAPI_D"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    scope.param(QStringLiteral("area"), area);
    POINTAPI_D c;
    scope.step([&] {
        c = ShapeStore::centroidOf(ShapeStore::sumVertices(ShapeStore::readVertices(shapeID)),
                                   area);
    });
    return c;
}

std::optional<std::array<POINTAPI_D, 2>> calcShapeMinMax(qint32 shapeID)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function calcShapeMinMax(ShapeID "
                                        "As Long) As POINTAPI_D()"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    std::optional<std::array<POINTAPI_D, 2>> out;
    scope.step([&] {
        const ShapeStore::VertexSums s = ShapeStore::sumVertices(ShapeStore::readVertices(shapeID));
        out = std::array<POINTAPI_D, 2>{POINTAPI_D{s.minX, s.minY}, POINTAPI_D{s.maxX, s.maxY}};
    });
    return out;
}

void InsertShapeAreaAndCentroid(qint32 shapeID)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Sub InsertShapeAreaAndCentroid(ShapeID As Long)"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    ShapeStore::ShapeMeasures m;
    if (!scope.step([&] { m = ShapeStore::measure(ShapeStore::readVertices(shapeID)); }))
        return; // measures that could not be taken are not stored
    scope.step([&] { ShapeStore::storeMeasures(shapeID, m, true); });
}

void insertAllShpArea()
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(), QStringLiteral("Public Sub insertAllShpArea()"));
    // Every vertex is read once, in one pass; a geometry with a vertex that
    // is no number is reported when its turn comes.
    struct Shape
    {
        QList<ShapeStore::Vertex> vertices;
        bool unreadable = false;
    };
    QList<qint32> ids;
    QHash<qint32, Shape> shapes;
    scope.step([&] {
        Recordset rs = Navigation::openRowsOrFail(QStringLiteral("SELECT ShapeID FROM tbShapes"));
        for (; !rs.isEOF(); rs.moveNext())
            ids.append(ShapeStore::requiredLong(rs.field(0)));
    });
    if (scope.left() || ids.isEmpty())
        return;
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT ShapeID, ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten "
                           "ORDER BY ShapeID, ShapeKoordNumber"),
            nullptr, CursorLocation::Server);
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(ShapeStore::moduleName());
        qint32 current = 0;
        Shape *shape = nullptr;
        for (; !rs.isEOF(); rs.moveNext()) {
            const qint32 id = rs.field(0).toLong();
            if (!shape || id != current) {
                current = id;
                shape = &shapes[id];
            }
            const FieldValue x = rs.field(1);
            const FieldValue y = rs.field(2);
            bool okX = false, okY = false;
            const double dx = x.isNull() ? 0 : x.toDouble(&okX);
            const double dy = y.isNull() ? 0 : y.toDouble(&okY);
            if (!okX || !okY)
                shape->unreadable = true;
            shape->vertices.append({dx, dy});
        }
    });
    if (scope.left())
        return;

    // The measures of all geometries go in with a few statements; a
    // geometry whose vertices could not be read is reported and skipped.
    // What was measured before the user chose to leave is stored all the
    // same, through steps of their own.
    auto writing =
        ErrPtnr::Scope::withoutEntry(ShapeStore::moduleName(), QStringLiteral("insertAllShpArea"));
    QString rows;
    qsizetype inRows = 0;
    Connection &c = *Module1::dbConnection();
    const QString update =
        QStringLiteral("UPDATE tbShapes SET Area = CAST(j.value ->> 1 AS DOUBLE PRECISION), "
                       "CentroidX = CAST(j.value ->> 2 AS DOUBLE PRECISION), CentroidY = "
                       "CAST(j.value ->> 3 AS DOUBLE PRECISION), MinX = CAST(j.value ->> 4 AS "
                       "DOUBLE PRECISION), MinY = CAST(j.value ->> 5 AS DOUBLE PRECISION), MaxX = "
                       "CAST(j.value ->> 6 AS DOUBLE PRECISION), MaxY = CAST(j.value ->> 7 AS "
                       "DOUBLE PRECISION) FROM ") +
        ShapeStore::jsonRowSource(c) +
        QStringLiteral(" WHERE tbShapes.ShapeID = CAST(j.value ->> 0 AS INTEGER)");
    auto flush = [&] {
        if (inRows == 0)
            return;
        const QString json = QLatin1Char('[') + rows + QLatin1Char(']');
        rows.clear();
        inRows = 0;
        writing.step([&] { c.executeRaw(update, {json}); });
    };
    auto number = [](double d) { return QString::number(d, 'g', 17); };
    for (qint32 shapeID : std::as_const(ids)) {
        ShapeStore::ShapeMeasures m;
        if (!scope.step([&] {
                const Shape s = shapes.value(shapeID);
                if (s.unreadable)
                    throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                                      ShapeStore::moduleName());
                m = ShapeStore::measure(s.vertices);
            })) {
            if (scope.left())
                break;
            continue;
        }
        const double values[] = {m.area, m.centroidX, m.centroidY, m.minX, m.minY, m.maxX, m.maxY};
        if (!std::all_of(std::begin(values), std::end(values),
                         [](double d) { return std::isfinite(d); })) {
            // No number of JSON: stored on its own.
            writing.step([&] { ShapeStore::storeMeasures(shapeID, m, false); });
            continue;
        }
        if (inRows > 0)
            rows += QLatin1Char(',');
        rows += QLatin1Char('[') + QString::number(shapeID);
        for (double d : values)
            rows += QLatin1Char(',') + number(d);
        rows += QLatin1Char(']');
        if (++inRows == 5000)
            flush();
        if (writing.left())
            return;
    }
    flush();
}

bool changeShapeKoord(qint32 shapeID, qint32 koordNumber, double x, double y, double z)
{
    Connection &c = *Module1::dbConnection();
    Transaction tx(c);
    if (Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordX = ?, "
                                             "ShapeKoordY = ?, ShapeKoordZ = ?, lastchange = ") +
                                  ShapeStore::nowLiteral() +
                                  QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber = ?"),
                              QVariantList{x, y, z, shapeID, koordNumber}) !=
        Navigation::UpdateResult::Done)
        return false;
    ShapeStore::remeasure(c, shapeID);
    tx.commit();
    return true;
}

qint32 getASGExtent(qint32 asgID, double &minX, double &minY, double &maxX, double &maxY)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function getASGExtent(asgID As Long, minX As "
                                        "Double, minY As Double, maxX As Double, maxY As Double) "
                                        "As Long"));
    scope.param(QStringLiteral("asgID"), asgID);
    qint32 result = -1;
    minX = minY = maxX = maxY = 0;
    scope.step([&] {
        // The excavation's own outline and point are bound to it by
        // ShapeBezID; every other geometry of it but those of find spots by
        // ShapeFndStID. A record of another excavation whose id happens to
        // equal this one counts for neither.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT MIN(ShapeKoordX), MIN(ShapeKoordY), MAX(ShapeKoordX), "
                           "MAX(ShapeKoordY) FROM tbShapeKoordinaten, tbShapes "
                           "WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND "
                           "((ShapeArt IN (2, 7) AND ShapeBezID = ?) OR "
                           "(ShapeArt NOT IN (1, 2, 6, 7) AND ShapeFndStID = ?))"),
            {asgID, asgID});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(ShapeStore::moduleName());
        auto value = [&](int i) {
            return rs.isEOF() || rs.field(i).isNull() ? 0.0
                                                      : ShapeStore::requiredNumber(rs.field(i));
        };
        minX = value(0);
        minY = value(1);
        maxX = value(2);
        maxY = value(3);
        result = (minX != 0 || minY != 0 || maxX != 0 || maxY != 0) ? 1 : -1;
    });
    return result;
}

} // namespace Module1
