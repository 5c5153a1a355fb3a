// The two questions the polyline import asks of the shape store: is this
// outline of the feature stored already, and which stored outer contour
// holds this hole.

#include "DwgBatch.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"

#include <QDateTime>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The value rounded on its decimal digits to so many places, ties to even,
// as a whole number of those places (12.3456 at 3 gives 12346). Rounding
// the shortest decimal that reads back as the value, not the binary value:
// 0.0015 is the tie it was written as and gives 2. None for a value that
// has no decimal form.
std::optional<qint64> shapeTestScaled(double value, int places)
{
    // Away from a tie the binary value and its shortest decimal round alike;
    // only a value within reach of a half needs the decimal digits.
    const double scaled = value * (places == 2 ? 100.0 : 1000.0);
    if (std::isfinite(scaled) && std::fabs(scaled) < 9e15) {
        const double below = std::floor(scaled);
        const double a = std::fabs(scaled);
        const double reach = 16 * (std::nextafter(a, std::numeric_limits<double>::infinity()) - a);
        if (std::fabs(scaled - below - 0.5) > std::max(reach, 1e-9))
            return qint64(std::nearbyint(scaled));
    }
    QString text = GermanFormat::fixed(value, places);
    if (text.isEmpty())
        return std::nullopt;
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

bool shapeTestSameAt3(double a, double b)
{
    const std::optional<qint64> ra = shapeTestScaled(a, 3);
    const std::optional<qint64> rb = shapeTestScaled(b, 3);
    return ra && rb && *ra == *rb;
}

// Smallest x, smallest y, largest x, largest y of the pairs, all four taken
// from the vertices: the stored extent of an outline is measured so, also
// for an outline that lies wholly below 0.
QList<double> shapeTestExtent(const QList<double> &xy)
{
    if (xy.size() < 2 || xy.size() % 2 != 0)
        throw SedimoError::outOfRange(DwgBatch::errorSource());
    double minX = xy.at(0), minY = xy.at(1), maxX = xy.at(0), maxY = xy.at(1);
    for (qsizetype i = 2; i + 1 < xy.size(); i += 2) {
        minX = qMin(minX, xy.at(i));
        maxX = qMax(maxX, xy.at(i));
        minY = qMin(minY, xy.at(i + 1));
        maxY = qMax(maxY, xy.at(i + 1));
    }
    return {minX, minY, maxX, maxY};
}

Recordset shapeTestRows(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds, nullptr, CursorLocation::Server);
    // The query's own error dialog was left: there is nothing to decide on.
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(DwgBatch::errorSource());
    return rs;
}

// One coordinate in the local frame of the parent search: hundredths of a
// drawing unit from the reference point. None outside the 32-bit range the
// shape library's vertices take.
std::optional<qint32> shapeTestLocal(double value, double reference)
{
    const std::optional<qint64> n = shapeTestScaled(value - reference, 2);
    if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*n);
}

} // namespace

qint32 DwgBatch::shapeExists(qint32 bfnID, const QList<double> &xy, qint32 shapeTyp)
{
    const QList<double> extent = shapeTestExtent(xy);
    const qsizetype vertexCount = xy.size() / 2;
    QList<qint32> sameCount;
    {
        Recordset rs = shapeTestRows(
            QStringLiteral("SELECT s.ShapeID, COUNT(k.ShapeKoordNumber) FROM tbShapes s LEFT JOIN "
                           "tbShapeKoordinaten k ON k.ShapeID = s.ShapeID WHERE s.ShapeArt = 5 "
                           "AND s.ShapeBezID = ? AND s.ShapeTyp = ? AND s.MinX = ? AND s.MinY = ? "
                           "AND s.MaxX = ? AND s.MaxY = ? GROUP BY s.ShapeID ORDER BY s.ShapeID"),
            {bfnID, shapeTyp, extent[0], extent[1], extent[2], extent[3]});
        for (; !rs.isEOF(); rs.moveNext()) {
            if (rs.field(1).toLongLong() == vertexCount)
                sameCount.append(rs.field(0).toLong());
        }
    }
    for (qint32 shapeID : sameCount) {
        Recordset rs = shapeTestRows(
            QStringLiteral("SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID "
                           "= ? ORDER BY ShapeKoordNumber"),
            {shapeID});
        bool same = true;
        qsizetype i = 0;
        for (; !rs.isEOF() && same; rs.moveNext(), i += 2) {
            same = i + 1 < xy.size() && shapeTestSameAt3(rs.field(0).toDouble(), xy.at(i)) &&
                   shapeTestSameAt3(rs.field(1).toDouble(), xy.at(i + 1));
        }
        if (same && i == xy.size())
            return shapeID;
    }
    return 0;
}

qint32 DwgBatch::getParentShapeID(qint32 bfnID, const QList<double> &xy, const QString &tag)
{
    ErrPtnr::Scope scope(DwgBatch::errorSource(),
                         QStringLiteral("Function getParentShapeID() l Long"));
    // The candidates' extents from their vertices, in ascending ShapeID:
    // the reference point lies below all of them, and only a candidate
    // whose extent reaches the list's can hold one of its vertices.
    struct Extent
    {
        qint32 shapeID;
        double minX, minY, maxX, maxY;
    };
    QVector<Extent> extents;
    const QString candidates = QStringLiteral(
        "FROM tbShapeKoordinaten k INNER JOIN tbShapes s ON s.ShapeID = k.ShapeID WHERE "
        "s.ShapeArt = 5 AND s.ShapeBezID = ? AND (s.ParentID IS NULL OR s.ParentID = 0) AND "
        "EXISTS (SELECT 1 FROM tbShapeTags t WHERE t.ShapeID = s.ShapeID AND t.Tag = ?)");
    scope.step([&] {
        extents.clear();
        Recordset rs = shapeTestRows(
            QStringLiteral("SELECT k.ShapeID, MIN(k.ShapeKoordX), MIN(k.ShapeKoordY), "
                           "MAX(k.ShapeKoordX), MAX(k.ShapeKoordY) ") +
                candidates + QStringLiteral(" GROUP BY k.ShapeID ORDER BY k.ShapeID"),
            {bfnID, tag});
        for (; !rs.isEOF(); rs.moveNext())
            extents.append({rs.field(0).toLong(), rs.field(1).toDouble(), rs.field(2).toDouble(),
                            rs.field(3).toDouble(), rs.field(4).toDouble()});
    });
    qint32 result = 0;
    scope.step([&] {
        result = 0;
        if (extents.isEmpty() || xy.size() < 2)
            return;
        double refX = extents.first().minX, refY = extents.first().minY;
        for (const Extent &e : std::as_const(extents)) {
            refX = qMin(refX, e.minX);
            refY = qMin(refY, e.minY);
        }
        refX -= 1000;
        refY -= 1000;
        // A drawing too wide for the library's 32-bit vertices has no
        // answer here, rather than one from wrapped coordinates.
        auto local = [&](double x, double y, POINTAPI_L &p) {
            const std::optional<qint32> lx = shapeTestLocal(x, refX);
            const std::optional<qint32> ly = shapeTestLocal(y, refY);
            if (!lx || !ly)
                return false;
            p = {*lx, *ly};
            return true;
        };
        QVector<POINTAPI_L> asked;
        double minX = xy.at(0), minY = xy.at(1), maxX = xy.at(0), maxY = xy.at(1);
        for (qsizetype i = 0; i + 1 < xy.size(); i += 2) {
            POINTAPI_L p;
            if (!local(xy.at(i), xy.at(i + 1), p))
                return;
            asked.append(p);
            minX = qMin(minX, xy.at(i));
            maxX = qMax(maxX, xy.at(i));
            minY = qMin(minY, xy.at(i + 1));
            maxY = qMax(maxY, xy.at(i + 1));
        }
        // A hundredth around the list: the frame's rounding may move a
        // vertex by half of one.
        constexpr double slack = 0.01;
        QVariantList reaching;
        for (const Extent &e : std::as_const(extents)) {
            POINTAPI_L corner;
            if (!local(e.maxX, e.maxY, corner))
                return;
            if (e.minX <= maxX + slack && e.maxX >= minX - slack && e.minY <= maxY + slack &&
                e.maxY >= minY - slack)
                reaching.append(e.shapeID);
        }
        if (reaching.isEmpty())
            return;
        // One closed polygon per candidate, in ascending ShapeID.
        clsShapes polygons;
        for (const SqlDialect::InChunk &c : SqlDialect::inChunks(reaching)) {
            Recordset rs = shapeTestRows(
                QStringLiteral("SELECT ShapeID, ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten "
                               "WHERE ShapeID IN ") +
                    c.placeholders + QStringLiteral(" ORDER BY ShapeID, ShapeKoordNumber"),
                c.values);
            PointList points;
            qint32 current = 0;
            auto close = [&] {
                if (points.isEmpty())
                    return;
                auto polygon = std::make_shared<clsPolygon>();
                polygon->Create(std::move(points), current, 1, -1, 0, 0, 0, QString(), 0, true, -1,
                                -1, 0, -1, -1, 2, 0, 0, 0);
                polygons.Add(std::move(polygon));
                points = PointList();
            };
            for (; !rs.isEOF(); rs.moveNext()) {
                const qint32 id = rs.field(0).toLong();
                if (id != current) {
                    close();
                    current = id;
                }
                POINTAPI_L p;
                if (!local(rs.field(1).toDouble(), rs.field(2).toDouble(), p))
                    return;
                points.append(p);
            }
            close();
        }
        for (const POINTAPI_L &p : std::as_const(asked)) {
            result = polygons.HitTest(p.x, p.y);
            if (result != 0)
                return;
        }
    });
    scope.step([&] {
        if (result != 0)
            return;
        mStringFunctions::writeTextFile(
            QStringLiteral("BezID: ") + QString::number(bfnID) + QStringLiteral(",Tag: ") + tag +
                QStringLiteral(",Date: ") +
                QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            mHelper::dataFolderBs() + QStringLiteral("ParentID.txt"), true);
    });
    return scope.left() ? 0 : result;
}
