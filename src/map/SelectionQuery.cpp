/*
 * Builds the SQL that selects the geometries inside a map rectangle together with their vertices,
 * and turns the resulting rows into shape objects in the selection colour. The text from
 * buildStatement is run by the caller, readGeometries gathers the rows into geometries, and
 * makeShape turns one geometry into its drawable object. The halves are tied by the ORDER BY:
 * readGeometries recognises a geometry only as a run of adjacent rows with the same id. Group mode
 * has to be set alike in the steps, because the attribute columns exist in the rows only when the
 * statement joined them.
 */
#include "SelectionQuery.h"

#include "MapRenderer.h"
#include "core/FieldValue.h"
#include "core/db/Recordset.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsSymb.h"

#include <QStringList>

namespace SelectionQuery {

namespace {


// With 3 of 12 kinds ticked, say 1, 2 and 5, this gives " AND tbShapes.shapeArt IN(1,2,5) ". Once
// the ticked count reaches kindCount the condition is dropped. The outer spaces matter, as
// buildStatement joins the pieces without adding any.
QString kindCondition(const State &s)
{
    const int n = s.checkedKinds.size();
    if (n == 0 || n >= s.kindCount)
        return QString();
    QStringList codes;
    for (int k : s.checkedKinds)
        codes << QString::number(k);
    return QStringLiteral(" AND tbShapes.shapeArt IN(") + codes.join(QLatin1Char(',')) +
           QStringLiteral(") ");
}

// The bounds are inclusive, so a box touching the rectangle's edge still counts as inside. With x1
// = 0 and x2 = 10, a box from 8 to 12 fails because its maxx lies above x2.
QString extentCondition(const State &s)
{
    using MapRenderer::sqlNumber;
    // The box's minimum is also bounded above, which a box inside implies:
    // so the extent index reads only the rectangle's range.
    return QStringLiteral(" AND tbShapes.minx >= ") + sqlNumber(s.x1) +
           QStringLiteral(" AND tbShapes.miny >= ") + sqlNumber(s.y1) +
           QStringLiteral(" AND tbShapes.maxx <= ") + sqlNumber(s.x2) +
           QStringLiteral(" AND tbShapes.maxy <= ") + sqlNumber(s.y2) +
           QStringLiteral(" AND tbShapes.minx <= ") + sqlNumber(s.x2) +
           QStringLiteral(" AND tbShapes.miny <= ") + sqlNumber(s.y2) + QStringLiteral(" ");
}

} // namespace

QString buildStatement(const State &s)
{
    // This test has to come first: kindCondition returns no condition for an empty list, which
    // would select every kind instead of none.
    if (s.checkedKinds.isEmpty())
        return QString();
    const bool oracle = s.dbKind == 1;
    QString attColumns, attTable, attJoin;
    if (s.tagMode) {
        attColumns = QStringLiteral(
            ",tbShapesAttributes.foreColor,tbShapesAttributes.backColor,"
            "tbShapesAttributes.lineType,tbShapesAttributes.solid,tbShapesAttributes.hatch,"
            "tbShapesAttributes.width,tbShapesAttributes.LOrder");
        attTable = QStringLiteral(", tbShapesAttributes ");
        // An inner join, so in group mode a geometry without an attribute row drops out. The grey
        // filter is appended as it stands and has to bring its own leading AND.
        attJoin = QStringLiteral(" AND tbShapes.ShapeID = tbShapesAttributes.shapeID") +
                  s.greyFilter;
    }
    // The column order matters beyond this list: readGeometries takes field 0 as the id, and the
    // Oracle order counts positions. There 6 is ShapeArt, 8 the vertex number and 11 Area; group
    // mode adds seven attribute columns after these 18, so LOrder is number 25.
    const QString columns =
        oracle ? QStringLiteral("tbShapes.ShapeID, tbShapes.ShapeFndStID, "
                                "tbShapes.ShapeBezeichnung, tbShapes.ShapeBezID, "
                                "tbShapes.ShapeTyp, tbShapes.ShapeArt, tbShapes.ShapeColor, "
                                "tbShapeKoordinaten.ShapeKoordNumber, "
                                "tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY, "
                                "tbShapes.Area, tbShapes.CentroidX, tbShapes.CentroidY, "
                                "tbShapes.ParentID, tbShapes.MinX, tbShapes.MinY, tbShapes.MaxX, "
                                "tbShapes.MaxY")
               // Only what the reader and the order use: the union compares
               // and sorts every output column of 20,000 vertex rows, and the
               // ids, guids and change times of both tables would make it spill
               // to disk on a server. Both tables' keys are among them, so no
               // two rows fold into one.
               : QStringLiteral("tbShapes.ShapeID, tbShapes.ShapeFndStID, "
                                "tbShapes.ShapeBezeichnung, tbShapes.ShapeBezID, "
                                "tbShapes.ShapeTyp, tbShapes.ShapeArt, tbShapes.ParentID, "
                                "tbShapes.Area, tbShapes.CentroidX, tbShapes.CentroidY, "
                                "tbShapeKoordinaten.ShapeKoordNumber, "
                                "tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY");
    const QString epsg = s.epsg != 0 ? QStringLiteral(" AND EPSG = ") + QString::number(s.epsg)
                                     : QString();
    const QString display = s.checkShowMe ? QStringLiteral(" AND DrawMe = 1 ") : QString();
    // The conditions on the geometry itself stand in the join, where the
    // extent index can answer them (a sub-select of the same row would have
    // every geometry of every excavation tested one by one).
    const QString own = kindCondition(s) + extentCondition(s) + display;
    const QString head = QStringLiteral("SELECT ") + columns + attColumns;
    const QString vertices =
        QStringLiteral("AND tbShapeKoordinaten.ShapeID = tbShapes.ShapeID ");
    // The link is the first condition after WHERE and must not be empty, because the pieces behind
    // it begin with AND. The EPSG condition is applied here only; the find spot part goes without
    // it.
    auto excavationPart = [&](const QString &link) -> QString {
        return head + QStringLiteral(" FROM tbShapes, tbShapeKoordinaten, tbAusgrab") + attTable +
               QStringLiteral(" WHERE ") + link + vertices + attJoin + epsg + own;
    };
    const QString findSpotPart =
        head + QStringLiteral(" FROM tbShapes, tbShapeKoordinaten, tbFundstellen") + attTable +
        QStringLiteral(" WHERE tbShapes.ShapeFndStID = tbFundstellen.FndStID ") + vertices +
        attJoin + own;
    const QString byFndSt = QStringLiteral("(tbAusgrab.AsgID = tbShapes.ShapeFndStID) ");
    const QString byBez = QStringLiteral("(tbAusgrab.AsgID = tbShapes.ShapeBezID) ");
    // A geometry whose ShapeFndStID and ShapeBezID both match an excavation comes out of two
    // parts. UNION folds the equal rows into one; with UNION ALL readGeometries would collect each
    // of its vertices twice.
    QStringList parts;
    if (oracle && !s.findSpotVariant)
        parts << excavationPart(byFndSt) << excavationPart(byBez);
    else if (oracle)
        parts << excavationPart(QStringLiteral(
                     "(tbAusgrab.AsgID = tbShapes.ShapeFndStID OR tbAusgrab.AsgID = "
                     "tbShapes.ShapeBezID) "))
              << findSpotPart;
    else if (!s.findSpotVariant)
        parts << excavationPart(byFndSt) << excavationPart(byBez);
    else
        parts << excavationPart(byBez) << excavationPart(byFndSt) << findSpotPart;

    // A union is ordered by its output columns: positions on Oracle, names
    // elsewhere (the id by position, the first column on every kind).
    const QString order =
        oracle ? QStringLiteral(" ORDER BY 6") + (s.tagMode ? QStringLiteral(", 25") : QString()) +
                     QStringLiteral(", 11 DESC, 1, 8")
               : QStringLiteral(" ORDER BY ShapeArt") +
                     (s.tagMode ? QStringLiteral(", LOrder") : QString()) +
                     QStringLiteral(", Area DESC, 1, ShapeKoordNumber");
    // The order applies to the whole union. Within a kind larger areas come first, and the id
    // ahead of the vertex number keeps two geometries of equal area from mixing their rows.
    return parts.join(QStringLiteral(" UNION ")) + order;
}

namespace {

qint32 intOf(const Recordset &rs, const QString &name)
{
    const FieldValue v = rs.field(name);
    return v.isNull() || v.isEmpty() ? 0 : qint32(qRound64(v.toDouble()));
}

// x and y are this function's own copies, which calcPosOfCoord converts in place. The cast then
// drops the fraction toward zero: 12.9 becomes 12 and -0.7 becomes 0.
POINTAPI_L pixelOf(double x, double y, const mHelpPic::WorldArray &world)
{
    mHelpPic::calcPosOfCoord(x, y, world);
    return POINTAPI_L{qint32(x), qint32(y)};
}

} // namespace

// A closed or empty recordset leads to no visit at all. The geometry passed to visit is a local
// that is overwritten for the next one, so a visitor has to copy what it wants to keep.
void readGeometries(Recordset &rs, const mHelpPic::WorldArray &world, bool tagMode,
                    const std::function<void(const Geometry &)> &visit)
{
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return;
    static const char *const attNames[5] = {"foreColor", "backColor", "lineType", "solid",
                                            "hatch"};
    rs.moveFirst();
    Geometry g;
    bool open = false;
    for (; !rs.isEOF(); rs.moveNext()) {
        const qint32 id = qint32(rs.field(0).toDouble());
        // Rows with the ids 7, 7, 9 give one visit at the third row and another after the loop,
        // where the last run ends without a following row. The open flag marks a started geometry,
        // so a first row with id 0 works like any other although g.id also starts at 0.
        if (!open || id != g.id) {
            if (open)
                visit(g);
            g = Geometry();
            g.id = id;
            g.art = intOf(rs, QStringLiteral("ShapeArt"));
            g.type = intOf(rs, QStringLiteral("ShapeTyp"));
            g.fndStID = intOf(rs, QStringLiteral("ShapeFndStID"));
            g.bezID = intOf(rs, QStringLiteral("ShapeBezID"));
            g.parentID = intOf(rs, QStringLiteral("ParentID"));
            g.name = rs.field(QStringLiteral("ShapeBezeichnung")).toString();
            g.centroid = pixelOf(rs.field(QStringLiteral("CentroidX")).toDouble(),
                                 rs.field(QStringLiteral("CentroidY")).toDouble(), world);
            if (tagMode)
                for (int i = 0; i < 5; ++i)
                    g.att[i] = intOf(rs, QString::fromLatin1(attNames[i]));
            open = true;
        }
        g.points.append(pixelOf(rs.field(QStringLiteral("ShapeKoordX")).toDouble(),
                                rs.field(QStringLiteral("ShapeKoordY")).toDouble(), world));
    }
    if (open)
        visit(g);
}

std::shared_ptr<IShape> makeShape(const Geometry &g, const ShapeContext &c)
{
    const bool edited = g.id == c.editShapeID;
    // Group mode replaces the first five plain values with those of the joined row and sets the
    // sixth to 2, whatever the plain array holds. The result lands in the shared array a, so this
    // has to run before a is passed to polygon or polyline.
    auto attributes = [&](const qint32 plain[6], qint32 out[6]) {
        for (int i = 0; i < 6; ++i)
            out[i] = plain[i];
        if (c.tagMode) {
            for (int i = 0; i < 5; ++i)
                out[i] = g.att[i];
            out[5] = 2;
        }
    };
    auto polygon = [&](qint32 fill, const qint32 a[6], qint32 parent) {
        auto p = std::make_shared<clsPolygon>();
        p->Create(g.points, g.id, qint16(g.art), fill, kSelectionRed, g.fndStID, g.bezID, g.name, 1, true,
                  a[0], a[1], a[2], a[3], a[4], a[5], g.centroid.x, g.centroid.y, parent);
        return std::shared_ptr<IShape>(p);
    };
    auto polyline = [&](qint16 type, const qint32 a[6]) {
        auto p = std::make_shared<clsPolyline>();
        p->Create(g.points, g.id, qint16(g.art), kSelectionRed, kSelectionRed, g.fndStID, g.bezID, g.name, type,
                  a[0], a[1], a[2], a[3], a[4], a[5], g.centroid.x, g.centroid.y, g.parentID);
        return std::shared_ptr<IShape>(p);
    };
    auto symbol = [&](POINTAPI_L at, qint16 code, qint16 kind, int size, qint32 line) {
        auto p = std::make_shared<clsSymb>();
        p->Create(at.x, at.y, code, MapRenderer::kSymbolFont, g.id, kind, 0, line, g.fndStID,
                  g.bezID, qint16(size * c.symbolFactor), g.name, 2, 0);
        return std::shared_ptr<IShape>(p);
    };
    static const qint32 areaPlain[6] = {-1, -1, 0, -1, -1, 2};
    static const qint32 featurePlain[6] = {-1, -1, 0, 1, -1, 1};
    static const qint32 linePlain[6] = {-1, -1, 0, -1, -1, 1};
    qint32 a[6];

    if (g.art >= 1 && g.art <= 4) {
        if (edited)
            return nullptr;
        attributes(areaPlain, a);
        return polygon(kSelectionRed, a, 0);
    }
    if (g.art == 5 && g.type != 5) {
        if (edited)
            return nullptr;
        // Above 0.5 the outline gives way to a symbol at the centroid; at exactly 0.5 the polygon
        // is still drawn.
        if (c.pixelSize > 0.5)
            return symbol(g.centroid, MapRenderer::SymFeature, 8, c.symbolSize + 1, kSelectionRed);
        attributes(featurePlain, a);
        if (c.tagMode)
            return polygon(kSelectionRed, a, g.parentID);
        // Outside group mode the parent is passed as 0 even when g.parentID is set, and drawing
        // mode replaces the feature fill with -1.
        return polygon(c.drawingMode ? -1 : MapRenderer::kFeatureFill, a, 0);
    }
    if (g.art == 5) {
        if (edited || !c.innerContours || c.pixelSize > 0.5)
            return nullptr;
        attributes(linePlain, a);
        return polyline(5, a);
    }
    if (g.art == 11) {
        if (edited)
            return nullptr;
        // linePlain is passed directly, so group attributes do not affect this kind.
        return polyline(1, linePlain);
    }
    if (g.art >= 6 && g.art <= 10) {
        struct Symbol
        {
            qint16 code;
            int sizeOffset;
        };
        static const Symbol kinds[] = {{MapRenderer::SymFindSpot, 2},
                                       {MapRenderer::SymExcavation, 2},
                                       {MapRenderer::SymFeature, 1},
                                       {MapRenderer::SymFind, 0},
                                       {MapRenderer::SymFind, -2}};
        // The row is found by g.art - 6, so the table must stay in the order of the codes 6 to 10.
        // Kind 10 takes the last row: with symbolSize 14 its size is 14 - 2 = 12, which symbol
        // multiplies by symbolFactor.
        const Symbol &sym = kinds[g.art - 6];
        return symbol(g.points.value(0), sym.code, qint16(g.art), c.symbolSize + sym.sizeOffset,
                      c.tagMode ? g.att[0] : kSelectionRed);
    }
    return nullptr;
}

} // namespace SelectionQuery
