/*
 * Selects the stored geometries that have a vertex in a map window, loads their vertices and works
 * out the marks for the find spots' centre points. Reading goes in two steps: geometrySql picks
 * rows of tbShapes, then their ids drive bound statements over tbShapeKoordinaten, whose rows are
 * sorted back into the result by id. Conditions and bound values are built apart, so the order of
 * the "?" ties them together. symbolMarks needs no database: it returns a list in which later
 * marks are drawn over earlier ones.
 */
#include "FndStZrLayers.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/NumberText.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/SymbolFont.h"

#include <QHash>

#include <algorithm>

namespace FndStZrLayers {

namespace {

// The kinds and types asked for, and a vertex of the geometry in the
// window (tested once per geometry, so each is selected once).
QString zrLayerConditions(bool withMonuments, bool withAreas)
{
    // A Null ShapeArt or ShapeTyp makes its comparison not true, so such rows drop out here.
    QString c = QStringLiteral("ShapeArt < 5 AND ShapeTyp <> 5");
    if (!withMonuments)
        c += QStringLiteral(" AND ShapeArt <> 1");
    // The bracketed OR keeps kind 1 whatever its type. With both flags false the line above has
    // already removed kind 1, so just type 0 of the other kinds remains.
    if (!withAreas)
        c += QStringLiteral(" AND (ShapeTyp = 0 OR ShapeArt = 1)");
    // The window's edges count as inside. The test looks at vertices alone: an outline that
    // crosses the window without a vertex in it is not selected.
    c += QStringLiteral(" AND EXISTS (SELECT 1 FROM tbShapeKoordinaten WHERE "
                        "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND "
                        "tbShapeKoordinaten.ShapeKoordX >= ? AND tbShapeKoordinaten.ShapeKoordX "
                        "<= ? AND tbShapeKoordinaten.ShapeKoordY >= ? AND "
                        "tbShapeKoordinaten.ShapeKoordY <= ?)");
    return c;
}

QVariantList zrLayerBinds(const Window &w)
{
    // The order follows the "?" in the EXISTS condition, both x bounds before both y bounds, and
    // not the member order of Window (x1, y1, x2, y2).
    return {w.x1, w.x2, w.y1, w.y2};
}

} // namespace

QString geometrySql(bool withMonuments, bool withAreas)
{
    // readGeometries takes these columns by position, 0 to 5, so a change to the list must be made
    // there too.
    return QStringLiteral("SELECT tbShapes.ShapeID, tbShapes.ShapeArt, tbShapes.ShapeTyp, "
                          "tbShapes.ShapeFndStID, tbShapes.ShapeBezId, tbShapes.ShapeBezeichnung "
                          "FROM tbShapes WHERE ") +
           zrLayerConditions(withMonuments, withAreas) +
           QStringLiteral(" ORDER BY tbShapes.ShapeTyp, tbShapes.ShapeArt, tbShapes.ShapeID");
}

std::vector<Geometry> readGeometries(bool withMonuments, bool withAreas, const Window &w)
{
    std::vector<Geometry> out;
    // Both read forward once: a server cursor hands the numbers over
    // without a recordset's copy of every row.
    Recordset g = Navigation::executeSQL(geometrySql(withMonuments, withAreas), zrLayerBinds(w),
                                         nullptr, CursorLocation::Server);
    if (!g.isOpen())
        return out;
    // Maps a ShapeID to its position in out. Positions stay valid while the vector grows, which
    // pointers to its elements would not.
    QHash<qint32, int> at;
    for (; !g.isEOF(); g.moveNext()) {
        Geometry row;
        row.id = Module1::nzLong(g.field(0));
        row.art = qint16(Module1::nzLong(g.field(1)));
        row.typ = qint16(Module1::nzLong(g.field(2)));
        row.fndStID = Module1::nzLong(g.field(3));
        row.bezID = Module1::nzLong(g.field(4));
        const FieldValue name = g.field(5);
        row.name = name.isNull() ? QString() : name.toString();
        // Must come before the push_back: the size of out is still the position this row is about
        // to take.
        at.insert(row.id, int(out.size()));
        out.push_back(std::move(row));
    }
    if (out.empty())
        return out;
    // The vertices of the selected geometries, by their ids in bound
    // chunks: the window's join runs once.
    constexpr int kChunk = 500;
    // 1200 geometries give three statements with 500, 500 and 200 ids; the last chunk is cut to
    // what remains.
    for (std::size_t first = 0; first < out.size(); first += kChunk) {
        const std::size_t n = std::min<std::size_t>(kChunk, out.size() - first);
        QVariantList ids;
        ids.reserve(int(n));
        for (std::size_t i = first; i < first + n; ++i)
            ids << out[i].id;
        // n is at least 1 inside the loop, so the list can start with one "?" and add ",?" for the
        // rest: n = 3 gives "?,?,?", matching the three ids.
        QString marks = QStringLiteral("?");
        marks.reserve(int(2 * n));
        for (std::size_t i = 1; i < n; ++i)
            marks += QStringLiteral(",?");
        Recordset v = Navigation::executeSQL(
            QStringLiteral("SELECT ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY FROM "
                           "tbShapeKoordinaten WHERE ShapeID IN (") +
                marks + QStringLiteral(") ORDER BY ShapeID, ShapeKoordNumber"),
            ids, nullptr, CursorLocation::Server);
        // When a chunk's statement does not open, the geometries are still returned; those of this
        // and later chunks have empty vertices.
        if (!v.isOpen())
            return out;
        // The rows arrive by ShapeKoordNumber within each ShapeID, so plain appending keeps the
        // vertices in outline order.
        for (; !v.isEOF(); v.moveNext()) {
            double id = 0, x = 0, y = 0;
            v.number(0, id);
            const auto it = at.constFind(qint32(id));
            if (it == at.constEnd())
                continue;
            v.number(2, x);
            v.number(3, y);
            out[std::size_t(*it)].vertices.append(QPointF(x, y));
        }
    }
    return out;
}

QString pointFilter(const Window &w)
{
    // The numbers go into the text itself, as a filter has no "?" to bind. The edges count as
    // inside, as in the geometry statement.
    return QStringLiteral("FndStKoordX >= ") + NumberText::fifteenDigits(w.x1) +
           QStringLiteral(" AND FndStKoordX <= ") + NumberText::fifteenDigits(w.x2) +
           QStringLiteral(" AND FndStKoordY >= ") + NumberText::fifteenDigits(w.y1) +
           QStringLiteral(" AND FndStKoordY <= ") + NumberText::fifteenDigits(w.y2);
}

std::vector<Mark> symbolMarks(const std::vector<Point> &points, const SymbolOptions &o)
{
    std::vector<Mark> marks;
    if (!o.points)
        return marks;
    const int h = o.sizeFactor;
    const int symbolHeight = qint16(o.symbSize * h);
    // A code with no character of the font (0 among them) writes nothing.
    const auto glyph = [](int code) {
        const QChar c = SymbolFont::symbolChar(code);
        return c.isNull() ? QString() : QString(c);
    };
    const auto label = [&](const Point &p, qint32 back) {
        // Offset and height grow with the size factor: at h = 2 the label starts 16 pixels right
        // of the point and 6 above it, 24 high.
        if (o.labels)
            marks.push_back({p.fndStNr, p.x + 8 * h, p.y - 3 * h, Mark::Label, qint16(12 * h), 0,
                             back});
    };
    // Points into the caller's list, which stays unchanged during the call. With several points of
    // the current find spot the last one wins, and none of them is drawn in the loop.
    const Point *current = nullptr;
    for (const Point &p : points) {
        if (o.current != 0 && p.fndStID == o.current) {
            current = &p;
            continue;
        }
        if (o.onlyCurrent)
            continue;
        // The halo is the same character in a dark colour, 6 * h larger and one pixel lower. It
        // has to be added first so that the white symbol lies on top: with symbSize 15 and h = 1,
        // height 21 under height 15.
        if (p.monument) {
            marks.push_back({glyph(p.symbol), p.x, p.y + 1, Mark::Symbol,
                             qint16((o.symbSize + 6) * h), Module1::rgb(20, 100, 100), 0});
            marks.push_back(
                {glyph(p.symbol), p.x, p.y, Mark::Symbol, symbolHeight, Module1::rgb(255, 255, 255), 0});
        } else {
            marks.push_back({glyph(p.symbol), p.x, p.y, Mark::Symbol, symbolHeight, o.colSymbol, 0});
        }
        label(p, Module1::rgb(196, 196, 248));
    }
    // A current find spot on pixel column or row 0 counts as none.
    if (current && current->x != 0 && current->y != 0) {
        // Added after the loop so that no other mark covers it. It takes the current colour even
        // for a monument, and gets no halo.
        marks.push_back({glyph(current->symbol), current->x, current->y, Mark::Symbol,
                         symbolHeight, o.colSymbolCurrent, 0});
        label(*current, Module1::rgb(230, 180, 200));
    }
    return marks;
}

} // namespace FndStZrLayers
