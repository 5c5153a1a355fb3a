// Changing the vertices of a stored geometry: placing one vertex elsewhere in
// the order, moving the whole geometry by one vertex, and taking back the
// last vertex of a drawing.
#include "Module1_shapes.h"
#include "Module1_shapes_internal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace Module1 {

namespace {

// The highest vertex number of a geometry, 0 without vertices.
qint32 maxKoordNumber(Connection &c, qint32 shapeID)
{
    Recordset rs = c.query(
        QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = ?"),
        {shapeID});
    return rs.isEOF() ? 0 : nzLong(rs.field(0));
}

} // namespace

bool renumberShapeKoord(qint32 shapeID, qint32 from, qint32 to)
{
    Connection &c = *Module1::dbConnection();
    const QString now = ShapeStore::nowLiteral();
    const QString set = QStringLiteral(", lastchange = ") + now;
    qint64 placed = 0;
    {
        Transaction tx(c);
        // The database checks the key row by row, so a run of numbers is
        // shifted by one through a range above every number in use: first up
        // by offset, then back down by offset -/+ 1. The range starts above
        // the geometry's own highest number, whatever its size.
        const qint32 offset = maxKoordNumber(c, shapeID) + 1;
        // Without the vertex to place the shifts would only open a gap.
        if (c.execute(QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = -1") + set +
                          QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber = ?"),
                      {shapeID, from}) < 1)
            return false;
        const QString shift =
            QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber + ?") +
            set + QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber > ? AND ShapeKoordNumber ");
        const QString back =
            QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber - ?") +
            set + QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber >= ?");
        qint32 target = to;
        if (to < from) {
            // to + 1 .. from - 1 move up by one; the vertex follows to.
            c.execute(shift + QStringLiteral("< ?"), {offset, shapeID, to, from});
            c.execute(back, {offset - 1, shapeID, offset});
            target = to + 1;
        } else if (to > from) {
            // from + 1 .. to move down by one; the vertex takes to's place.
            c.execute(shift + QStringLiteral("<= ?"), {offset, shapeID, from, to});
            c.execute(back, {offset + 1, shapeID, offset});
        }
        placed = c.execute(QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ?") +
                               set + QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber = -1"),
                           {target, shapeID});
        ShapeStore::remeasure(c, shapeID);
        tx.commit();
    }
    return placed > 0;
}

bool moveShapeByKoord(qint32 shapeID, qint32 number, double x, double y)
{
    Connection &c = *Module1::dbConnection();
    {
        Transaction tx(c);
        Recordset rs = c.query(QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM "
                                              "tbShapeKoordinaten WHERE ShapeID = ? AND "
                                              "ShapeKoordNumber = ?"),
                               {shapeID, number});
        if (rs.isEOF())
            return false;
        const double dx = x - ShapeStore::requiredNumber(rs.field(0));
        const double dy = y - ShapeStore::requiredNumber(rs.field(1));
        rs.close();
        c.execute(QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordX = ShapeKoordX + ?, "
                                 "ShapeKoordY = ShapeKoordY + ?, lastchange = ") +
                      ShapeStore::nowLiteral() + QStringLiteral(" WHERE ShapeID = ?"),
                  {dx, dy, shapeID});
        ShapeStore::remeasure(c, shapeID);
        tx.commit();
    }
    return true;
}

bool RemoveLastShapePoint(qint32 shapeID)
{
    ErrPtnr::Scope scope(ShapeStore::moduleName(),
                         QStringLiteral("Public Function RemoveLastShapePoint(ShapeID As Long) "
                                        "As Boolean"));
    scope.param(QStringLiteral("ShapeID"), shapeID);
    bool deleted = false;
    qint32 last = -1;
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE "
                           "ShapeID = ?"),
            {shapeID});
        last = rs.isEOF() || rs.field(0).isNull() ? -1 : nzLong(rs.field(0));
    });
    if (scope.left() || last < 0)
        return false;
    // The vertex goes with the geometry's stamp, so that a selection of
    // changed geometries finds the change.
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID = ? AND "
                                 "ShapeKoordNumber = ?"),
                  {shapeID, last});
        c.execute(QStringLiteral("UPDATE tbShapes SET LastChange = ") + ShapeStore::nowLiteral() +
                      QStringLiteral(" WHERE ShapeID = ?"),
                  {shapeID});
        tx.commit();
        deleted = true;
    });
    return deleted;
}

} // namespace Module1
