#include "MapRenderer.h"

#include "core/NumberText.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"

#include <QImage>
#include <QPainter>

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace MapRenderer {

namespace {

constexpr qint32 kWhite = 16777215;

// The attributes of one geometry, read from its first row.
struct Geometry
{
    qint32 id = 0;
    qint32 art = 0;
    qint32 type = 0;
    qint32 fndStID = 0;
    qint32 bezID = 0;
    qint32 parentID = 0;
    QString name;
    qint32 centroidX = 0;
    qint32 centroidY = 0;
    // Group mode: foreColor, backColor, lineType, solid, hatch, width.
    qint32 att[6] = {-1, -1, 0, -1, -1, 1};
};

qint32 intOf(const Recordset &rs, const QString &name)
{
    const FieldValue v = rs.field(name);
    return v.isNull() || v.isEmpty() ? 0 : qint32(qRound64(v.toDouble()));
}

Geometry readGeometry(const Recordset &rs, bool tagMode)
{
    Geometry g;
    // The star form returns ShapeID twice; column 0 is tbShapes' own.
    g.id = qint32(rs.field(0).toDouble());
    g.art = intOf(rs, QStringLiteral("ShapeArt"));
    g.type = intOf(rs, QStringLiteral("ShapeTyp"));
    g.fndStID = intOf(rs, QStringLiteral("ShapeFndStID"));
    g.bezID = intOf(rs, QStringLiteral("ShapeBezID"));
    g.parentID = intOf(rs, QStringLiteral("ParentID"));
    g.name = rs.field(QStringLiteral("ShapeBezeichnung")).toString();
    g.centroidX = intOf(rs, QStringLiteral("CentroidPixelX"));
    g.centroidY = intOf(rs, QStringLiteral("CentroidPixelY"));
    if (tagMode) {
        // The attribute columns are the last seven (LOrder the last).
        const int first = rs.fieldCount() - 7;
        for (int i = 0; i < 6; ++i) {
            const FieldValue v = rs.field(first + i);
            g.att[i] = v.isNull() || v.isEmpty() ? 0 : qint32(qRound64(v.toDouble()));
        }
    }
    return g;
}

struct Symbol
{
    qint16 code;
    int sizeOffset;
};
// Kinds 6 to 10.
const Symbol kPointSymbols[] = {
    {SymFindSpot, 2}, {SymExcavation, 2}, {SymFeature, 1}, {SymFind, 0}, {SymFind, -2}};

// Whether a symbol's anchor lies where a symbol is drawn at all: its glyph
// and shadow take 16-bit pixel positions. A point farther off (national
// grid coordinates 100 km beside the view) is on no picture and is left
// out of the drawing rather than failing it. The SVG document writes its
// symbols' positions (a thousand units a pixel) and draws none.
bool symbolDrawable(const RenderState &s, qint32 x, qint32 y)
{
    if (s.svgMode)
        return true;
    constexpr qint32 low = std::numeric_limits<qint16>::min();
    constexpr qint32 high = std::numeric_limits<qint16>::max() - 2; // the shadow's offset
    return x >= low && x <= high && y >= low && y <= high;
}

// The vertex list is made only for an outline or a line: a symbol keeps
// just its anchor.
std::shared_ptr<IShape> makeShape(const Geometry &g, const POINTAPI_L *vertices, int count,
                                  qint32 c, const RenderState &s, bool tagMode)
{
    const int *att = g.att;
    auto points = [&] { return PointList(vertices, vertices + count); };
    auto polygon = [&](qint32 back, qint32 line, const qint32 a[6], qint32 parent) {
        auto p = std::make_shared<clsPolygon>();
        p->Create(points(), g.id, qint16(g.art), back, line, g.fndStID, g.bezID, g.name, 1, true,
                  a[0], a[1], a[2], a[3], a[4], a[5], g.centroidX, g.centroidY, parent);
        return std::shared_ptr<IShape>(std::move(p));
    };
    auto polyline = [&](qint16 type, qint32 back, qint32 line, const qint32 a[6]) {
        auto p = std::make_shared<clsPolyline>();
        p->Create(points(), g.id, qint16(g.art), back, line, g.fndStID, g.bezID, g.name, type,
                  a[0], a[1], a[2], a[3], a[4], a[5], g.centroidX, g.centroidY, g.parentID);
        return std::shared_ptr<IShape>(std::move(p));
    };
    auto symbol = [&](qint32 x, qint32 y, qint16 code, qint16 kind, int size,
                      qint32 line) -> std::shared_ptr<IShape> {
        if (!symbolDrawable(s, x, y))
            return nullptr;
        auto p = std::make_shared<clsSymb>();
        p->Create(x, y, code, kSymbolFont, g.id, kind, 0, line, g.fndStID, g.bezID,
                  qint16(size * s.symbolFactor), g.name, 2, 0);
        return std::shared_ptr<IShape>(std::move(p));
    };
    static const qint32 hatchedPlain[6] = {-1, -1, 0, -1, -1, 2};
    static const qint32 linePlain[6] = {-1, -1, 0, -1, -1, 1};
    static const qint32 featurePlain[6] = {-1, -1, 0, 1, -1, 1};

    if (g.art >= 1 && g.art <= 4)
        return polygon(c, c, tagMode ? att : hatchedPlain, 0);
    if (g.art == 5 && g.type != 5) {
        if (!s.svgMode && s.pixelSize > 0.75 && s.mapMode == 1)
            return symbol(g.centroidX, g.centroidY, SymFeature, 8, s.symbolSize + 1,
                          tagMode ? att[1] : c);
        if (tagMode)
            return polygon(c, c, att, g.parentID);
        return polygon(s.mapMode == 1 ? kFeatureFill : -1, c, featurePlain, 0);
    }
    if (g.art == 5) {
        if (!s.innerContours || (!s.svgMode && s.pixelSize > 0.5 && s.mapMode != 2))
            return nullptr;
        if (tagMode)
            return polyline(5, c, c, att);
        if (s.mapMode == 2)
            return polyline(5, c, kInnerContourDrawLine, linePlain);
        return polyline(5, c, c, linePlain);
    }
    if (g.art == 11)
        return polyline(1, c, c, linePlain);
    if (g.art >= 6 && g.art <= 10) {
        const Symbol &sym = kPointSymbols[g.art - 6];
        const POINTAPI_L at = count > 0 ? vertices[0] : POINTAPI_L{};
        return symbol(at.x, at.y, sym.code, qint16(g.art),
                      s.symbolSize + sym.sizeOffset, tagMode ? att[0] : c);
    }
    return nullptr;
}

// A numeric column of a search row; Null is the error of using Null.
double numberOf(const Recordset &rs, const QString &name)
{
    const FieldValue v = rs.field(name);
    if (v.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
    return v.toDouble();
}

POINTAPI_L pixelOf(double x, double y, const mHelpPic::WorldArray &world)
{
    mHelpPic::calcPosOfCoord(x, y, world);
    return POINTAPI_L{qint32(x), qint32(y)};
}

void addFoundObjects(const Geometry &g, const PointList &points, const POINTAPI_L &centre,
                     const RenderState &s, clsShapes &shapes)
{
    const qint32 a1[6] = {-1, -1, 0, -1, -1, 1};
    const qint32 a2[6] = {-1, -1, 0, -1, -1, 2};
    auto polygon = [&](qint16 type, qint32 back, qint32 line, const qint32 a[6], POINTAPI_L c) {
        auto p = std::make_shared<clsPolygon>();
        p->Create(points, g.id, qint16(g.art), back, line, g.fndStID, g.bezID, g.name, type, true,
                  a[0], a[1], a[2], a[3], a[4], a[5], c.x, c.y, 0);
        shapes.Add(p);
    };
    auto symbol = [&](POINTAPI_L at, qint16 code, qint16 kind, int size, qint16 type) {
        if (!symbolDrawable(s, at.x, at.y))
            return;
        auto p = std::make_shared<clsSymb>();
        p->Create(at.x, at.y, code, kSymbolFont, g.id, kind, 0, kFoundRed, g.fndStID, g.bezID,
                  qint16(size * s.symbolFactor), g.name, type, 0);
        shapes.Add(p);
    };
    if (g.art == 5) {
        if (s.pixelSize > 0.75) {
            symbol(centre, SymFeature, 8, s.symbolSize + 1, 2);
            return;
        }
        if (g.type != 5) {
            polygon(1, -1, kFoundRed, a1, centre);
        } else if (s.pixelSize <= 0.15) {
            auto p = std::make_shared<clsPolyline>();
            p->Create(points, g.id, 5, kFoundRed, kFoundRed, g.fndStID, g.bezID, g.name, 0, -1,
                      -1, 0, -1, -1, 1, centre.x, centre.y, 0);
            shapes.Add(p);
        }
        polygon(0, kFoundRed, kFoundDarkRed, a2, POINTAPI_L{});
    } else if (g.art >= 1 && g.art <= 4) {
        polygon(0, kFoundDarkRed, kFoundRed, a2, POINTAPI_L{});
    } else if (g.art >= 6 && g.art <= 10) {
        const Symbol &sym = kPointSymbols[g.art - 6];
        symbol(points.value(0), sym.code, qint16(g.art), s.symbolSize + sym.sizeOffset, 0);
    }
}

} // namespace

void buildFoundShapes(Recordset &rs, const RenderState &s, clsShapes &shapes)
{
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return;
    double x1 = -5, y1 = s.canvas.height() + 5, x2 = s.canvas.width() + 5, y2 = -5;
    mHelpPic::calcCoordinate(x1, y1, s.world);
    mHelpPic::calcCoordinate(x2, y2, s.world);
    auto inView = [&] {
        return numberOf(rs, QStringLiteral("minx")) <= x2 &&
               numberOf(rs, QStringLiteral("miny")) <= y2 &&
               numberOf(rs, QStringLiteral("maxx")) >= x1 &&
               numberOf(rs, QStringLiteral("maxy")) >= y1;
    };
    rs.moveFirst();
    bool open = false;
    Geometry g;
    POINTAPI_L centre;
    PointList points;
    for (; !rs.isEOF(); rs.moveNext()) {
        if (!inView())
            continue;
        const FieldValue first = rs.field(0);
        if (first.isNull())
            throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
        const qint32 key = qint32(first.toDouble());
        if (!open || key != g.id) {
            if (open)
                addFoundObjects(g, points, centre, s, shapes);
            g = Geometry();
            g.id = key;
            g.art = qint32(numberOf(rs, QStringLiteral("ShapeArt")));
            g.type = qint32(numberOf(rs, QStringLiteral("ShapeTyp")));
            g.fndStID = qint32(numberOf(rs, QStringLiteral("ShapeFndStID")));
            g.bezID = qint32(numberOf(rs, QStringLiteral("ShapeBezID")));
            g.name = rs.field(QStringLiteral("ShapeBezeichnung")).toString();
            centre = pixelOf(numberOf(rs, QStringLiteral("CentroidX")),
                             numberOf(rs, QStringLiteral("CentroidY")), s.world);
            points.clear();
            open = true;
        }
        points.append(pixelOf(numberOf(rs, QStringLiteral("ShapeKoordX")),
                              numberOf(rs, QStringLiteral("ShapeKoordY")), s.world));
    }
    if (open)
        addFoundObjects(g, points, centre, s, shapes);
}

TagSetup tagSetup(const QString &txtTags, int mapMode)
{
    TagSetup t;
    if (txtTags.isEmpty() || mapMode != 1)
        return t;
    t.wanted = true;
    QString text = txtTags;
    text.replace(QLatin1Char('*'), QLatin1Char('%'));
    t.tags = text.split(QLatin1Char(','));
    if (t.tags.last().toLower() == QLatin1String("hintergrund")) {
        if (t.tags.size() == 1)
            t.tags[0].clear();
        else
            t.tags.removeLast();
    } else {
        t.greyFilter = QStringLiteral(" AND tbShapesAttributes.ForeColor <> ") +
                       QString::number(Module1::rgb(200, 200, 200));
    }
    return t;
}

QString sqlNumber(double value)
{
    // Fifteen digits, as the map's requests write the same extent.
    return NumberText::fifteenDigits(value);
}

QString areaFilter(const RenderState &s)
{
    if (s.svgMode || s.mapMode != 1 || s.foundShown)
        return QString();
    const double p = s.pixelSize;
    if (p <= 0.1)
        return QStringLiteral(" ");
    if (p <= 0.2)
        return QStringLiteral(" AND Area > 0.01 ");
    if (p <= 0.4)
        return QStringLiteral(" AND Area > 0.02 ");
    if (p <= 0.8)
        return QStringLiteral(" AND Area > 0.1 ");
    return QStringLiteral(" AND Area > 0.99 ");
}

namespace {

// The pieces both statements share.
struct StatementPieces
{
    QString attColumns, attTable, attJoin, filters;
    QString C, A, F, E, k;
    // On the server: the view's box looked up in the extent index, in the
    // server's own form.
    QString serverExtent;
};

const Schema::Table &shapesTable()
{
    return *Schema::table(QStringLiteral("tbShapes"));
}

// The index of the geometries' extents (an R*Tree on the file database).
const QString &extentIndexName()
{
    static const QString name = Schema::extentIndexName(shapesTable());
    return name;
}

// fileScan: the filters of the window's own fetch on the file database.
// Without statistics SQLite walks the extent's index (MinX, MinY) for a
// bound on MinX alone, which meets most rows and costs a table lookup for
// each: a scan of the table is about three times faster. A list of more
// than two kinds is scanned too; one or two kinds are few enough rows for
// the kind index. The unary plus keeps the comparison and only hides the
// column from the index choice.
StatementPieces statementPieces(const RenderState &s, const TagSetup &t, bool fileScan = false)
{
    StatementPieces p;
    if (t.tagMode) {
        p.attColumns = QStringLiteral(
            ",tbShapesAttributes.foreColor,tbShapesAttributes.backColor,"
            "tbShapesAttributes.lineType,tbShapesAttributes.solid,tbShapesAttributes.hatch,"
            "tbShapesAttributes.width,tbShapesAttributes.LOrder");
        p.attTable = QStringLiteral(", tbShapesAttributes ");
        p.attJoin =
            t.greyFilter + QStringLiteral(" AND tbShapes.ShapeID = tbShapesAttributes.shapeID");
    }
    // One pixel beyond the picture on every side.
    double x1 = -1, y1 = s.canvas.height() + 1;
    double x2 = s.canvas.width() + 1, y2 = -1;
    mHelpPic::calcCoordinate(x1, y1, s.world);
    mHelpPic::calcCoordinate(x2, y2, s.world);

    QString kindFilter;
    if (s.checkedKinds.size() < s.kindCount) {
        QStringList codes;
        for (int k : s.checkedKinds)
            codes << QString::number(k);
        kindFilter = QLatin1String(fileScan && codes.size() > 2 ? " AND +tbShapes.shapeArt IN("
                                                                : " AND tbShapes.shapeArt IN(") +
                     codes.join(QLatin1Char(',')) + QStringLiteral(") ");
    }
    const QString innerFilter = (!s.innerContours || (s.pixelSize > 0.3 && s.mapMode == 1))
                                    ? QStringLiteral(" AND ShapeTyp <> 5 ")
                                    : QString();
    const QString groupFilter = s.checkShowMe ? QStringLiteral(" AND DrawMe = 1 ") : QString();
    const QString extentFilter = QLatin1String(fileScan ? " AND +tbShapes.minx <= "
                                                        : " AND tbShapes.minx <= ") +
                                 sqlNumber(x2) +
                                 QStringLiteral(" AND tbShapes.miny <= ") + sqlNumber(y2) +
                                 QStringLiteral(" AND tbShapes.maxx >= ") + sqlNumber(x1) +
                                 QStringLiteral(" AND tbShapes.maxy >= ") + sqlNumber(y1) +
                                 QStringLiteral(" ");
    // The R*Tree finds the view's geometries without a walk over all of
    // them: the view's cost follows what it shows, not the table's size.
    // Its boxes hold the extents, so the comparisons above still decide.
    const QString extentIndex =
        fileScan && s.extentIndex
            ? QString(QStringLiteral(" AND tbShapes.ShapeID IN (SELECT id FROM [") +
                      extentIndexName() + QStringLiteral("] WHERE minx <= ") +
                      sqlNumber(x2) + QStringLiteral(" AND miny <= ") + sqlNumber(y2) +
                      QStringLiteral(" AND maxx >= ") + sqlNumber(x1) +
                      QStringLiteral(" AND maxy >= ") + sqlNumber(y1) + QStringLiteral(") "))
            : QString();
    // The GiST index answers the overlap of the boxes, a superset of the
    // comparisons above, which still decide.
    if (s.dbKind == 2 && s.extentIndex)
        p.serverExtent = QStringLiteral(" AND ") +
                         Schema::postgresExtentBox(shapesTable(), QStringLiteral("tbshapes.")) +
                         QStringLiteral(" && box(point(") + sqlNumber(x1) + QStringLiteral(", ") +
                         sqlNumber(y1) + QStringLiteral("), point(") + sqlNumber(x2) +
                         QStringLiteral(", ") + sqlNumber(y2) + QStringLiteral("))");
    p.filters = p.attJoin + kindFilter + extentFilter + extentIndex + groupFilter + innerFilter +
                areaFilter(s);
    p.k = s.svgMode ? QStringLiteral(" * 1000 ") : QString();
    p.C = sqlNumber(s.world.value(4));
    p.A = sqlNumber(s.world.value(0));
    p.F = sqlNumber(s.world.value(5));
    p.E = sqlNumber(s.world.value(3));
    return p;
}

} // namespace

QString buildStatement(const RenderState &s, const TagSetup &t)
{
    if (s.checkedKinds.isEmpty())
        return QString();
    const StatementPieces p = statementPieces(s, t);
    const QString fromF =
        p.F + QStringLiteral(") / ") + p.E + QStringLiteral(")") + p.k +
        QStringLiteral(",0) AS PixelY, Round(((CentroidX - ") + p.C + QStringLiteral(") / ") +
        p.A + QStringLiteral(")") + p.k + QStringLiteral(",0) AS CentroidPixelX, Round(((CentroidY - ") +
        p.F + QStringLiteral(") / ") + p.E + QStringLiteral(")") + p.k +
        QStringLiteral(",0) AS CentroidPixelY ") + p.attColumns + QStringLiteral(" FROM ") +
        QStringLiteral("tbShapes, tbShapeKoordinaten ") + p.attTable + QStringLiteral(" WHERE ") +
        QStringLiteral("tbShapeKoordinaten.ShapeID = tbShapes.ShapeID ") + p.filters;

    if (s.dbKind == 1)
        return QStringLiteral(
                   "SELECT tbShapes.ShapeID, tbShapes.ShapeFndStID, tbShapes.ShapeBezeichnung, "
                   "tbShapes.ShapeBezID, tbShapes.ShapeTyp, tbShapes.ShapeArt, "
                   "tbShapes.ShapeColor, tbShapeKoordinaten.ShapeKoordNumber, "
                   "tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY, "
                   "tbShapes.Area, tbShapes.CentroidX, tbShapes.CentroidY, tbShapes.ParentID, "
                   "MinX,MinY,MaxX,MaxY,Round(((ShapeKoordX - ") +
               p.C + QStringLiteral(") / ") + p.A + QStringLiteral(")") + p.k +
               QStringLiteral(",0) AS PixelX, Round(((ShapeKoordY - ") + fromF +
               QStringLiteral(" ORDER BY ") + (t.tagMode ? QStringLiteral("29, ") : QString()) +
               QStringLiteral("6 ASC, 11  DESC , 1, 8 ");
    return QStringLiteral("SELECT tbShapes.*, tbShapeKoordinaten.*, Round(((ShapeKoordX - ") + p.C +
           QStringLiteral(") / ") + p.A + QStringLiteral(")") + p.k +
           QStringLiteral(",0)  AS PixelX, Round(((ShapeKoordY - ") + fromF +
           QStringLiteral(" ORDER BY ") +
           (t.tagMode ? QStringLiteral("tbShapesAttributes.LOrder, ") : QString()) +
           QStringLiteral("tbShapes.ShapeArt ASC, tbShapes.Area  DESC , tbShapes.ShapeID, "
                          "ShapeKoordNumber");
}

bool hasExtentIndex()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || (c->kind() != 0 && c->kind() != 2) || !c->isOpen())
        return false;
    if (c->kind() == 2)
        return !c->queryColumn(QStringLiteral("SELECT indexname FROM pg_indexes WHERE "
                                              "schemaname = current_schema() AND indexname = ?"),
                               {extentIndexName().toLower()})
                    .isEmpty();
    return !c->queryColumn(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = "
                                          "'table' AND name = ?"),
                           {extentIndexName()})
                .isEmpty();
}

const char *FetchSession::setting()
{
    return "SET work_mem = '64MB'";
}

const char *FetchSession::settingLocal()
{
    return "SET LOCAL work_mem = '64MB'";
}

const char *FetchSession::reset()
{
    return "RESET work_mem";
}

FetchSession::FetchSession()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || c->kind() != 2 || !c->isOpen())
        return;
    c->executeRaw(QString::fromLatin1(setting()));
    m_conn = c;
}

FetchSession::~FetchSession()
{
    if (!m_conn)
        return;
    try {
        m_conn->executeRaw(QString::fromLatin1(reset()));
    } catch (const SedimoError &) {
        // A lost session takes its setting with it.
    }
}

namespace {
// The columns of fetchStatement, by position.
enum FetchColumn {
    FId, FArt, FTyp, FFndSt, FBez, FParent, FName, FArea, FCentroidX, FCentroidY, FNumber, FX, FY,
    FAttributes // the six attributes and LOrder in group mode
};
static_assert(FNumber == kFetchVertexColumn && FX == FNumber + 1 && FY == FX + 1,
              "the vertex walk's columns follow the geometry's");
} // namespace

namespace {
// fetchStatement's vertex columns and its join, as geometryStatement finds them.
const QString &vertexColumns()
{
    static const QString text = QStringLiteral(
        ", tbShapeKoordinaten.ShapeKoordNumber, tbShapeKoordinaten.ShapeKoordX, "
        "tbShapeKoordinaten.ShapeKoordY");
    return text;
}
const QString &joinFrom()
{
    static const QString text = QStringLiteral(" FROM tbShapes CROSS JOIN tbShapeKoordinaten ");
    return text;
}
const QString &joinWhere()
{
    static const QString text =
        QStringLiteral(" WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID ");
    return text;
}
} // namespace

QString fetchStatement(const RenderState &s, const TagSetup &t)
{
    if (s.checkedKinds.isEmpty())
        return QString();
    const StatementPieces p = statementPieces(s, t, s.dbKind == 0);
    return QStringLiteral("SELECT tbShapes.ShapeID, tbShapes.ShapeArt, tbShapes.ShapeTyp, "
                          "tbShapes.ShapeFndStID, tbShapes.ShapeBezID, tbShapes.ParentID, "
                          "tbShapes.ShapeBezeichnung, tbShapes.Area, tbShapes.CentroidX, "
                          "tbShapes.CentroidY") +
           vertexColumns() + p.attColumns + joinFrom() + p.attTable + joinWhere() + p.filters;
}

QString geometryStatement(const QString &fetchSql)
{
    // The filters that follow the join name only the geometries' table;
    // where one named the vertices' the statement would not prepare.
    const QString join = vertexColumns() + joinFrom() + joinWhere();
    const qsizetype at = fetchSql.indexOf(join);
    if (at < 0 || fetchSql.indexOf(join, at + 1) >= 0 || !fetchSql.startsWith(u"SELECT "))
        return QString();
    return fetchSql.left(at) + QStringLiteral(" FROM tbShapes WHERE 1 ") +
           fetchSql.mid(at + join.size()) + QStringLiteral(" ORDER BY tbShapes.ShapeID");
}

// The covering index holds these columns in this order: the walk reads it
// alone, as the fetch does for each geometry.
const char *const kVertexWalk =
    "SELECT ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten "
    "WHERE ShapeID BETWEEN ?1 AND ?2 ORDER BY ShapeID, ShapeKoordNumber";

QString fetchSql(const RenderState &s, const TagSetup &t, const Connection &c)
{
    const QString sql = fetchStatement(s, t);
    if (sql.isEmpty())
        return sql;
    // The statement ends with its filters: the server's own condition
    // follows the translated ones.
    return c.translate(sql) + statementPieces(s, t).serverExtent;
}

namespace {
// A value this close to a half rounds on its 15 significant digits, as the
// statement's text carries it.
Q_NEVER_INLINE double nearHalfPixel(double v)
{
    if (!std::isfinite(v))
        return std::nearbyint(v);
    return std::nearbyint(QByteArray::number(v, 'g', 15).toDouble());
}

// Inline in the fetch's row loop: nearly every value is no near half.
inline double roundedPixel(double v)
{
    if (std::abs(std::abs(v - std::trunc(v)) - 0.5) > 1e-13 * std::abs(v) + 1e-300)
        return std::nearbyint(v);
    return nearHalfPixel(v);
}
} // namespace

double wholePixel(double v)
{
    return roundedPixel(v);
}

namespace {
// A recordset read as fetched rows.
class RecordsetRows final : public FetchRows
{
public:
    explicit RecordsetRows(Recordset &rs) : m_rs(rs) {}
    bool next() override
    {
        if (m_started && !m_rs.isEOF())
            m_rs.moveNext();
        m_started = true;
        return !m_rs.isEOF();
    }
    bool number(int column, double &value) override { return m_rs.number(column, value); }
    void text(int column, QString &value) override { m_rs.text(column, value); }

private:
    Recordset &m_rs;
    bool m_started = false;
};
} // namespace

void buildFetchedShapes(Recordset &rs, const RenderState &s, bool tagMode, clsShapes &shapes)
{
    if (!rs.isOpen() || rs.isEOF())
        return;
    RecordsetRows rows(rs);
    buildFetchedShapes(rows, s, tagMode, shapes);
}

namespace {
// A geometry's place in the drawing order.
struct DrawKey
{
    qint32 lorder, art;
    double area;
    qint32 id, geometry;
};

bool drawnBefore(const DrawKey &x, const DrawKey &y)
{
    if (x.lorder != y.lorder)
        return x.lorder < y.lorder;
    if (x.art != y.art)
        return x.art < y.art;
    if (x.area != y.area)
        return x.area > y.area;
    return x.id < y.id;
}
} // namespace

struct FetchedPart::Data
{
    // The shapes made, in drawing order, each with its key.
    std::vector<DrawKey> keys;
    std::vector<std::shared_ptr<IShape>> shapes;
    // Where making a shape failed: the failure and the key it stopped at
    // (the shapes before it are made).
    std::exception_ptr failure;
    DrawKey failedAt{};
};

FetchedPart::FetchedPart() : d(std::make_unique<Data>()) {}
FetchedPart::~FetchedPart() = default;
FetchedPart::FetchedPart(FetchedPart &&) noexcept = default;
FetchedPart &FetchedPart::operator=(FetchedPart &&) noexcept = default;

void buildFetchedShapes(FetchRows &rs, const RenderState &s, bool tagMode, clsShapes &shapes)
{
    std::vector<FetchedPart> parts;
    parts.push_back(buildFetchedPart(rs, s, tagMode));
    addFetchedParts(parts, shapes);
}

FetchedPart buildFetchedPart(FetchRows &rs, const RenderState &s, bool tagMode)
{
    // The numbers as the statement text carries them.
    const double C = sqlNumber(s.world.value(4)).toDouble();
    const double A = sqlNumber(s.world.value(0)).toDouble();
    const double F = sqlNumber(s.world.value(5)).toDouble();
    const double E = sqlNumber(s.world.value(3)).toDouble();
    const double k = s.svgMode ? 1000 : 1;
    // Null and Empty read as 0, as the statement's Round gives no pixel.
    auto pixel = [&rs](int column, double origin, double size, double k) -> qint32 {
        double v;
        if (!rs.number(column, v))
            return 0;
        return qint32(roundedPixel(((v - origin) / size) * k));
    };
    auto integer = [&rs](int column) -> qint32 {
        double v;
        return rs.number(column, v) ? qint32(qRound64(v)) : 0;
    };
    struct Fetched
    {
        Geometry g;
        double area = 0;
        qint32 lorder = 0;
        int first = 0, count = 0; // its vertices in the vertex arrays
        int lastVertex = -1;      // the row of its latest vertex
    };
    // A Null area sorts as the database puts it in a descending order:
    // last on the file database, first on PostgreSQL.
    const double nullArea = s.dbKind == 2 ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity();
    std::vector<Fetched> geometries;
    // The vertex rows in the order they came: pixel, number, geometry.
    std::vector<POINTAPI_L> points;
    std::vector<qint32> numbers;
    std::vector<int> owners;
    // Room for as many as the last part brought: a redraw mostly brings
    // about as many again, and growing copies every array several times.
    static std::atomic<std::size_t> lastGeometries{0}, lastRows{0};
    geometries.reserve(lastGeometries);
    points.reserve(lastRows);
    numbers.reserve(lastRows);
    owners.reserve(lastRows);
    // The rows come geometry by geometry and mostly by ascending id (the
    // table's order): an id above every one seen is a new geometry without
    // a lookup; another is looked up, by halving while the ids seen are
    // ascending, in an index built from then on otherwise.
    QHash<qint32, int> index;
    bool ascending = true;
    auto known = [&](qint32 id) -> int {
        if (!geometries.empty() && id > geometries.back().g.id && ascending)
            return -1;
        if (ascending) {
            const auto it = std::lower_bound(
                geometries.begin(), geometries.end(), id,
                [](const Fetched &f, qint32 v) { return f.g.id < v; });
            if (it != geometries.end() && it->g.id == id)
                return int(it - geometries.begin());
            ascending = geometries.empty();
            for (std::size_t i = 0; !ascending && i < geometries.size(); ++i)
                index.insert(geometries[i].g.id, int(i));
            return -1;
        }
        const auto it = index.constFind(id);
        return it != index.constEnd() ? it.value() : -1;
    };
    // Whether every geometry's vertices came in one run of rows: then they
    // stand together in the arrays as they came.
    bool inRuns = true;
    qint32 lastId = 0;
    int last = -1;
    while (rs.next()) {
        double idValue;
        rs.number(FId, idValue);
        const qint32 id = qint32(idValue);
        if (last < 0 || id != lastId) {
            const int seen = known(id);
            if (seen >= 0) {
                last = seen;
            } else {
                Fetched f;
                f.g.id = id;
                f.g.art = integer(FArt);
                f.g.type = integer(FTyp);
                f.g.fndStID = integer(FFndSt);
                f.g.bezID = integer(FBez);
                f.g.parentID = integer(FParent);
                rs.text(FName, f.g.name);
                f.g.centroidX = pixel(FCentroidX, C, A, k);
                f.g.centroidY = pixel(FCentroidY, F, E, k);
                double area;
                f.area = rs.number(FArea, area) ? area : nullArea;
                if (tagMode) {
                    for (int i = 0; i < 6; ++i)
                        f.g.att[i] = integer(FAttributes + i);
                    f.lorder = integer(FAttributes + 6);
                }
                f.first = int(points.size());
                last = int(geometries.size());
                if (!ascending)
                    index.insert(id, last);
                geometries.push_back(std::move(f));
            }
            lastId = id;
        }
        Fetched &f = geometries[std::size_t(last)];
        const int row = int(points.size());
        if (f.lastVertex >= 0 && f.lastVertex != row - 1)
            inRuns = false;
        f.lastVertex = row;
        ++f.count;
        points.push_back(POINTAPI_L{pixel(FX, C, A, k), pixel(FY, F, E, k)});
        numbers.push_back(integer(FNumber));
        owners.push_back(last);
    }
    if (!inRuns) {
        // Gather each geometry's vertices (counting sort).
        int offset = 0;
        for (Fetched &f : geometries) {
            f.first = offset;
            offset += f.count;
            f.count = 0;
        }
        std::vector<POINTAPI_L> gathered(points.size());
        std::vector<qint32> gatheredNumbers(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            Fetched &f = geometries[std::size_t(owners[i])];
            const std::size_t to = std::size_t(f.first + f.count++);
            gathered[to] = points[i];
            gatheredNumbers[to] = numbers[i];
        }
        points.swap(gathered);
        numbers.swap(gatheredNumbers);
    }
    lastGeometries = geometries.size();
    lastRows = points.size();
    owners.clear();
    // Each geometry's vertices by number.
    std::vector<std::pair<qint32, POINTAPI_L>> byNumber;
    for (const Fetched &f : geometries) {
        const auto n = numbers.begin() + f.first;
        if (std::is_sorted(n, n + f.count))
            continue;
        byNumber.clear();
        for (int v = 0; v < f.count; ++v)
            byNumber.emplace_back(n[v], points[std::size_t(f.first + v)]);
        std::stable_sort(byNumber.begin(), byNumber.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int v = 0; v < f.count; ++v)
            points[std::size_t(f.first + v)] = byNumber[std::size_t(v)].second;
    }
    // The drawing order, on keys of their own (the geometries are large).
    // Only the geometries the map draws take part.
    std::vector<DrawKey> order;
    order.reserve(geometries.size());
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const Fetched &f = geometries[i];
        if (f.g.id == s.editShapeID || f.g.art < 1 || f.g.art > 11)
            continue;
        order.push_back(DrawKey{tagMode ? f.lorder : 0, f.g.art, f.area, f.g.id, int(i)});
    }
    if (!tagMode) {
        // Few kinds: the keys go to their kind's run as they came, and a run
        // that came in order (the rows mostly come by id) is left as it is.
        std::array<std::size_t, 13> start{};
        for (const DrawKey &key : order)
            ++start[std::size_t(key.art) + 1];
        for (std::size_t a = 1; a < start.size(); ++a)
            start[a] += start[a - 1];
        std::vector<DrawKey> byKind(order.size());
        std::array<std::size_t, 13> next = start;
        for (const DrawKey &key : order)
            byKind[next[std::size_t(key.art)]++] = key;
        order.swap(byKind);
        for (std::size_t a = 1; a + 1 < start.size(); ++a) {
            const auto from = order.begin() + std::ptrdiff_t(start[a]);
            const auto to = order.begin() + std::ptrdiff_t(start[a + 1]);
            if (!std::is_sorted(from, to, drawnBefore))
                std::sort(from, to, drawnBefore);
        }
    } else if (!std::is_sorted(order.begin(), order.end(), drawnBefore)) {
        std::sort(order.begin(), order.end(), drawnBefore);
    }
    FetchedPart part;
    FetchedPart::Data &made = *part.d;
    made.keys.reserve(order.size());
    made.shapes.reserve(order.size());
    for (const DrawKey &key : order) {
        const Fetched &f = geometries[std::size_t(key.geometry)];
        try {
            if (auto shape = makeShape(f.g, points.data() + f.first, f.count,
                                       Module1::layerColor(f.g.art), s, tagMode)) {
                made.keys.push_back(key);
                made.shapes.push_back(std::move(shape));
            }
        } catch (...) {
            made.failure = std::current_exception();
            made.failedAt = key;
            break;
        }
    }
    return part;
}

void addFetchedParts(std::vector<FetchedPart> &parts, clsShapes &shapes)
{
    std::size_t count = 0;
    for (const FetchedPart &p : parts)
        count += p.d->shapes.size();
    shapes.Reserve(shapes.Count() + qint32(count));
    // The parts' next shapes in a heap, the one drawn first on top; a part's
    // failure comes in its key's place.
    std::vector<std::size_t> at(parts.size(), 0);
    auto head = [&](std::size_t i) -> const DrawKey & {
        const FetchedPart::Data &p = *parts[i].d;
        return at[i] < p.keys.size() ? p.keys[at[i]] : p.failedAt;
    };
    auto more = [&](std::size_t i) {
        const FetchedPart::Data &p = *parts[i].d;
        return at[i] < p.keys.size() || p.failure;
    };
    auto later = [&](std::size_t a, std::size_t b) { return drawnBefore(head(b), head(a)); };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (more(i))
            heap.push_back(i);
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const std::size_t i = heap.back();
        FetchedPart::Data &p = *parts[i].d;
        // The part's run of shapes drawn before every other part's next
        // one goes on without the heap. The file database's parts are
        // ranges of ids, so of a kind whose shapes share their area (the
        // symbols) each comes in one run. No two keys are alike: each id is
        // in one part.
        const bool alone = heap.size() == 1;
        do {
            if (at[i] == p.keys.size())
                std::rethrow_exception(p.failure);
            shapes.Add(std::move(p.shapes[at[i]++]));
        } while (more(i) && (alone || !later(i, heap.front())));
        if (more(i))
            std::push_heap(heap.begin(), heap.end(), later);
        else
            heap.pop_back();
    }
}

void buildShapes(Recordset &rs, const RenderState &s, bool tagMode, clsShapes &shapes)
{
    if (!rs.isOpen() || rs.isEOF())
        return;
    Geometry g = readGeometry(rs, tagMode);
    PointList points;
    while (!rs.isEOF()) {
        while (!rs.isEOF() && qint32(rs.field(0).toDouble()) == g.id) {
            points.append(POINTAPI_L{intOf(rs, QStringLiteral("PixelX")),
                                     intOf(rs, QStringLiteral("PixelY"))});
            rs.moveNext();
        }
        // Only kinds 1 to 11 have a layer colour; any other (a geometry
        // still being created) is no geometry of the map.
        if (g.id != s.editShapeID && g.art >= 1 && g.art <= 11) {
            if (auto shape = makeShape(g, points.constData(), int(points.size()),
                                       Module1::layerColor(g.art), s, tagMode))
                shapes.Add(shape);
        }
        if (!rs.isEOF())
            g = readGeometry(rs, tagMode);
        points.clear();
    }
}

void drawShapes(clsShapes &shapes, QImage *picture, const RenderState &s, bool tagMode,
                mHelpPic::BackBufferSlot &slot)
{
    if (!picture || picture->isNull())
        return;
    const int w = picture->width(), h = picture->height();
    if (s.svgMode) {
        mHelpPic::snapshotDC(picture, w, h, s.opacity, slot);
        return;
    }
    if (tagMode) {
        mHelpPic::drawShapesOnce(shapes, picture, w, h, s.opacity, slot);
    } else {
        mHelpPic::drawShapesBuffered(shapes, picture, w, h, s.opacity, {1, 5, 1, 1}, {0, 0, 5, 11},
                                     {false, true, true, true}, slot);
        mHelpPic::drawShapesOn(shapes, picture, 2, 0, false);
    }
}

void drawLabels(const clsShapes &shapes, QImage *picture, const QVector<bool> &labelKinds,
                int textSize, int factor)
{
    // Without a label to write the picture is left alone: a painter on it
    // would copy it from the view it shares its pixels with.
    if (!picture || picture->isNull() ||
        std::none_of(labelKinds.begin(), labelKinds.end(), [](bool on) { return on; }))
        return;
    QPainter p(picture);
    for (const auto &shape : shapes) {
        const qint32 kind = shape->ShapeKind();
        if (kind >= kFrameKind || kind < 1 || shape->ShapeType() == 5 ||
            !labelKinds.value(kind, false))
            continue;
        const bool white = kind == 2 || kind == 5 || kind == 7 || kind == 8 || kind == 10;
        mHelpPic::WriteOnDC(&p, shape->ShapeName(), shape->ShapePosX() + 10.0 * factor,
                            shape->ShapePosY() - double(factor), textSize * factor,
                            white ? kWhite : 0, Module1::layerColor(kind),
                            QStringLiteral("Arial"), mHelpPic::TextAlign::BaselineCenter);
    }
}

} // namespace MapRenderer
