#include "tst_MapWindow.h"
#include "MapTestText.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "map/MapFetch.h"
#include "map/MapGeoPics.h"
#include "map/MapRenderer.h"
#include "pictures/FreeImageAdapter.h"
#include "map/Module1_shapes.h"
#include "map/SelectionQuery.h"
#include "map/ShapeTagColors.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"
#include "testsupport/LocalServer.h"
#include "testsupport/OldSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QJsonObject>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>
#include <QSqlQuery>
#include <QTabBar>
#include <QThread>
#include <QTcpServer>
#include <QTest>
#include "core_ui/Twips.h"
#include <QSlider>
#include <QPushButton>

#include <optional>
#include <ostream>
#include <tuple>
#include <typeinfo>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <algorithm>
#include <random>

namespace {

// A view of pixel size a whose top-left pixel is map point (0, 1000), on a
// 400 x 300 canvas, with every one of nine kinds checked.
MapRenderer::RenderState stateAt(double a)
{
    MapRenderer::RenderState s;
    s.world = {a, 0, 0, -a, 0, 1000};
    s.canvas = QSize(400, 300);
    s.pixelSize = a;
    s.kindCount = 11;
    s.checkedKinds = {1, 2, 3, 4, 5, 6, 8, 9, 11};
    s.innerContours = true;
    return s;
}

QString between(const QString &text, const QString &from, const QString &to)
{
    const int a = text.indexOf(from);
    const int b = text.indexOf(to, a + from.size());
    return a < 0 || b < 0 ? QString() : text.mid(a + from.size(), b - a - from.size());
}

// The filters of a statement: what stands between the join condition and
// the order.
QString filtersOf(const QString &sql)
{
    return between(sql, u("tbShapeKoordinaten.ShapeID = tbShapes.ShapeID "), u(" ORDER BY "));
}

} // namespace

TEST(MapRendererStatement, StarFormIsTheFixedTextWithTheViewRectangleOnePixelBeyond)
{
    MapRenderer::RenderState s = stateAt(0.5);
    s.checkedKinds = {5, 8};
    const QString sql = MapRenderer::buildStatement(s, {});
    EXPECT_EQ(sql.toStdString(), std::string("SELECT tbShapes.*, tbShapeKoordinaten.*, Round(((ShapeKoordX - 0) / 0.5),0)  "
                     "AS PixelX, Round(((ShapeKoordY - 1000) / -0.5),0) AS PixelY, "
                     "Round(((CentroidX - 0) / 0.5),0) AS CentroidPixelX, Round(((CentroidY - "
                     "1000) / -0.5),0) AS CentroidPixelY  FROM tbShapes, tbShapeKoordinaten  "
                     "WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID  AND tbShapes.shapeArt "
                     "IN(5,8)  AND tbShapes.minx <= 200.5 AND tbShapes.miny <= 1000.5 AND "
                     "tbShapes.maxx >= -0.5 AND tbShapes.maxy >= 849.5  AND ShapeTyp <> 5  AND "
                     "Area > 0.1  ORDER BY tbShapes.ShapeArt ASC, tbShapes.Area  DESC , "
                     "tbShapes.ShapeID, ShapeKoordNumber"));
    s.dbKind = 1;
    const QString explicitForm = MapRenderer::buildStatement(s, {});
    EXPECT_TRUE(explicitForm.startsWith(u("SELECT tbShapes.ShapeID, tbShapes.ShapeFndStID, ")));
    EXPECT_TRUE(explicitForm.endsWith(u(" ORDER BY 6 ASC, 11  DESC , 1, 8 ")));
    EXPECT_EQ(filtersOf(explicitForm), filtersOf(sql));
}

TEST(MapRendererStatement, FiltersFollowScaleModeLayersAndGroups)
{
    struct Case
    {
        const char *name;
        double a;
        int mode;
        bool inner, found, svg, showMe, allKinds, noKind;
        const char *tags;
        const char *filters; // "" for no statement
    };
    const QString extent = u(" AND tbShapes.minx <= %1 AND tbShapes.miny <= %2 AND tbShapes.maxx "
                             ">= %3 AND tbShapes.maxy >= %4 ");
    const Case cases[] = {
        {"0.1 has no area filter", 0.1, 1, true, false, false, false, false, false, "",
         "KIND EXT  "},
        {"just above 0.1", 0.1000001, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND Area > 0.01 "},
        {"0.2", 0.2, 1, true, false, false, false, false, false, "", "KIND EXT  AND Area > 0.01 "},
        {"just above 0.2", 0.2000001, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND Area > 0.02 "},
        {"0.3 keeps inner contours", 0.3, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND Area > 0.02 "},
        {"0.31 drops inner contours", 0.31, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5  AND Area > 0.02 "},
        {"0.4", 0.4, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5  AND Area > 0.02 "},
        {"just above 0.4", 0.4000001, 1, true, false, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5  AND Area > 0.1 "},
        {"0.8", 0.8, 1, false, false, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5  AND Area > 0.1 "},
        {"just above 0.8", 0.8000001, 1, false, false, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5  AND Area > 0.99 "},
        {"drawing mode: no area filter, inner contours kept", 5, 2, true, false, false, false,
         false, false, "", "KIND EXT "},
        {"search layer shown: no area filter", 5, 1, false, true, false, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5 "},
        {"SVG: no area filter", 5, 1, false, false, true, false, false, false, "",
         "KIND EXT  AND ShapeTyp <> 5 "},
        {"groups to show only", 0.05, 1, true, false, false, true, false, false, "",
         "KIND EXT  AND DrawMe = 1  "},
        {"all kinds: no IN", 0.05, 1, true, false, false, false, true, false, "", "EXT  "},
        {"no kind: no statement", 0.05, 1, true, false, false, false, false, true, "", ""},
        {"group and background", 0.05, 1, true, false, false, false, false, false, "A,hintergrund",
         "TAG KIND EXT  "},
        {"two groups leave the grey out", 0.05, 1, true, false, false, false, false, false, "A,B",
         "GREY TAG KIND EXT  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MapRenderer::RenderState s = stateAt(c.a);
        s.mapMode = c.mode;
        s.innerContours = c.inner;
        s.foundShown = c.found;
        s.svgMode = c.svg;
        s.checkShowMe = c.showMe;
        if (c.allKinds)
            s.checkedKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        if (c.noKind)
            s.checkedKinds.clear();
        MapRenderer::TagSetup tags = MapRenderer::tagSetup(QString::fromUtf8(c.tags), c.mode);
        tags.tagMode = tags.wanted;
        const QString sql = MapRenderer::buildStatement(s, tags);
        if (!*c.filters) {
            EXPECT_TRUE(sql.isEmpty());
            continue;
        }
        double x1 = -1, y1 = 301, x2 = 401, y2 = -1;
        mHelpPic::calcCoordinate(x1, y1, s.world);
        mHelpPic::calcCoordinate(x2, y2, s.world);
        QString want = QString::fromUtf8(c.filters);
        want.replace(u("GREY "), u(" AND tbShapesAttributes.ForeColor <> 13158600"));
        want.replace(u("TAG "), u(" AND tbShapes.ShapeID = tbShapesAttributes.shapeID"));
        want.replace(u("KIND "), u(" AND tbShapes.shapeArt IN(1,2,3,4,5,6,8,9,11) "));
        want.replace(u("EXT "), extent.arg(MapRenderer::sqlNumber(x2), MapRenderer::sqlNumber(y2),
                                           MapRenderer::sqlNumber(x1), MapRenderer::sqlNumber(y1)));
        EXPECT_EQ(filtersOf(sql).toStdString(), want.toStdString());
        EXPECT_EQ(sql.contains(u(" * 1000 ")), c.svg);
        EXPECT_EQ(sql.contains(u("ORDER BY tbShapesAttributes.LOrder, ")), tags.tagMode);
    }
}

TEST(MapRendererStatement, GroupListIsSplitWithPatternsAndBackground)
{
    using MapRenderer::tagSetup;
    EXPECT_EQ(tagSetup(u("A,hintergrund"), 1).tags, QStringList{u("A")});
    EXPECT_TRUE(tagSetup(u("A,hintergrund"), 1).greyFilter.isEmpty());
    EXPECT_EQ(tagSetup(u("Hintergrund"), 1).tags, QStringList{QString()});
    EXPECT_EQ(tagSetup(u("A,B"), 1).tags, (QStringList{u("A"), u("B")}));
    EXPECT_EQ(tagSetup(u("A,B"), 1).greyFilter,
              u(" AND tbShapesAttributes.ForeColor <> 13158600"));
    EXPECT_EQ(tagSetup(u("Gr*"), 1).tags, QStringList{u("Gr%")});
    EXPECT_FALSE(tagSetup(u("A"), 2).wanted);
    EXPECT_FALSE(tagSetup(QString(), 1).wanted);
}

TEST(MapRendererStatement, NumbersKeepFifteenDigitsAndAPointUnderGermanLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MapRenderer::sqlNumber(3512345.678901234), u("3512345.67890123"));
    EXPECT_EQ(MapRenderer::sqlNumber(0.05), u("0.05"));
    QLocale::setDefault(saved);
}

namespace {

// The colours present in a region of a picture.
QSet<QRgb> coloursIn(const QImage &image, const QRect &r)
{
    QSet<QRgb> out;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            out.insert(image.pixel(x, y) & 0xffffff);
    return out;
}

} // namespace

TEST(MapRendererLabels, LabelsTakeTheirKindsColoursAndBoxes)
{
    const QList<qint32> saved = [] {
        QList<qint32> c;
        for (int k = 1; k <= 11; ++k)
            c << (Module1::layerColors.isEmpty() ? 0 : Module1::layerColor(k));
        return c;
    }();
    QList<qint32> colours;
    for (int k = 1; k <= 11; ++k)
        colours << Module1::rgb(10 * k, 100, 200);
    colours[3] = 0; // kind 4 without a box
    Module1::layerColors.assign(colours);
    auto labelled = [](int kind, int type, bool flag) {
        clsShapes shapes;
        auto p = std::make_shared<clsPolygon>();
        p->Create(PointList{{40, 50}, {60, 50}, {60, 70}}, 1, qint16(kind), -1, 0, 0, 0,
                  u("WWWW"), qint16(type), true, -1, -1, 0, -1, -1, 1, 0, 0, 0);
        shapes.Add(p);
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVector<bool> flags(12, false);
        flags[kind] = flag;
        MapRenderer::drawLabels(shapes, &image, flags, 14, 1);
        return coloursIn(image, QRect(0, 0, 200, 120));
    };
    const QRgb white = 0xffffff, black = 0;
    auto boxOf = [&](int kind) { return mHelpPic::colourOf(colours[kind - 1]).rgb() & 0xffffff; };
    // Kind 2: white text in a box of its colour.
    EXPECT_TRUE(labelled(2, 1, true).contains(boxOf(2)));
    EXPECT_FALSE(labelled(2, 1, true).contains(black));
    // Kind 1: black text in its box.
    EXPECT_TRUE(labelled(1, 1, true).contains(boxOf(1)));
    EXPECT_TRUE(labelled(1, 1, true).contains(black));
    // Kind 4 has layer colour 0: black text without a box.
    EXPECT_EQ(labelled(4, 1, true).contains(black), true);
    EXPECT_FALSE(labelled(4, 1, true).contains(boxOf(1)));
    // Unchecked label entry, inner contour: nothing written.
    EXPECT_EQ(labelled(2, 1, false), QSet<QRgb>{white});
    EXPECT_EQ(labelled(5, 5, true), QSet<QRgb>{white});
    Module1::layerColors.assign(saved);
}

namespace {

QStringList described(const clsShapes &shapes);

// Geometries in view of a 1400 x 1100 canvas whose top-left pixel is map
// point (0, 300): an area (kind 2), a feature outline (5) with an inner
// contour, a trench's inner contour (3, type 5), a feature point (8), a find
// point (9), a section line (11) and a geometry of a temporary kind (99).
class MapRendererDb : public MapWindowTest
{
protected:
    // Every case of this fixture but one reads the server's views in parts.
    std::optional<ServerPartsAlways> parts{std::in_place};
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addShape(1, 2, 7, {{10, 290}, {200, 290}, {200, 100}, {10, 100}});
        addShape(2, 5, 7, {{50, 250}, {150, 250}, {150, 150}, {50, 150}});
        addShape(3, 5, 7, {{60, 240}, {80, 240}, {80, 220}});
        execRaw(u("UPDATE tbShapes SET ShapeTyp = 5, ParentID = 2 WHERE ShapeID = 3"));
        addShape(4, 3, 7, {{300, 200}, {320, 200}, {320, 180}});
        execRaw(u("UPDATE tbShapes SET ShapeTyp = 5, ParentID = 9 WHERE ShapeID = 4"));
        addShape(5, 8, 7, {{250, 50}});
        addShape(6, 9, 7, {{260, 60}});
        addShape(7, 11, 7, {{10, 20}, {390, 20}});
        addShape(8, 99, 7, {{20, 30}, {40, 30}, {40, 50}});
        for (int id = 1; id <= 8; ++id)
            Module1::InsertShapeAreaAndCentroid(id);
        execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'G' || ShapeID"));
    }
    // Forty triangles of the kinds 1 to 5 in view, with their areas and
    // centroids; the state that shows them on the server.
    MapRenderer::RenderState addFortyTriangles()
    {
        for (int id = 20; id < 60; ++id)
            addShape(id, 1 + id % 5, 7,
                     {{10.0 + id, 280.0}, {14.0 + id, 281.5}, {12.0 + id, 270.25}});
        for (int id = 20; id < 60; ++id)
            Module1::InsertShapeAreaAndCentroid(id);
        MapRenderer::RenderState s = state(0.1);
        s.checkedKinds = {1, 2, 3, 4, 5};
        s.dbKind = 2;
        s.extentIndex = MapRenderer::hasExtentIndex();
        return s;
    }
    // The forty triangles' view, its statement and the shapes one fetch on the main
    // connection alone gives.
    struct FortyTriangles
    {
        MapRenderer::RenderState state;
        QString sql;
        QStringList shapes;
    };
    FortyTriangles fortyTrianglesReadAlone()
    {
        FortyTriangles t{addFortyTriangles(), QString(), {}};
        t.sql = MapRenderer::fetchSql(t.state, MapRenderer::TagSetup(), conn());
        clsShapes alone;
        EXPECT_TRUE(MapFetch::fetchShapes(conn(), t.sql, t.state, false, alone));
        t.shapes = described(alone);
        return t;
    }
    static MapRenderer::RenderState state(double a)
    {
        MapRenderer::RenderState s;
        s.world = {a, 0, 0, -a, 0, 300};
        s.canvas = QSize(1400, 1100);
        s.pixelSize = a;
        s.kindCount = 12;
        s.checkedKinds = {2, 3, 5, 8, 9, 11, 99};
        s.innerContours = true;
        return s;
    }
    // The objects built from the statement's rows, as text per shape:
    // class, type, kind, line and fill colour, anchor, vertex count.
    static QStringList built(const MapRenderer::RenderState &s, bool tagMode = false)
    {
        MapRenderer::TagSetup tags;
        tags.tagMode = tagMode;
        Recordset rs = Navigation::executeSQL(MapRenderer::buildStatement(s, tags));
        clsShapes shapes;
        MapRenderer::buildShapes(rs, s, tagMode, shapes);
        QStringList out;
        for (const auto &sh : shapes) {
            const char *cls = dynamic_cast<clsSymb *>(sh.get())       ? "symb"
                              : dynamic_cast<clsPolygon *>(sh.get())  ? "polygon"
                              : dynamic_cast<clsPolyline *>(sh.get()) ? "polyline"
                                                                      : "?";
            out << u("%1 %2 %3/%4 %5 %6 %7,%8 %9")
                       .arg(sh->ShapeID())
                       .arg(QString::fromLatin1(cls))
                       .arg(sh->ShapeType())
                       .arg(sh->ShapeKind())
                       .arg(sh->ShapeCol())
                       .arg(sh->BackCol())
                       .arg(sh->ShapePosX())
                       .arg(sh->ShapePosY())
                       .arg(sh->ShapePointList().size());
        }
        return out;
    }
    static QString c(int kind) { return QString::number(Module1::layerColor(kind)); }
};

} // namespace

TEST_P(MapRendererDb, RowsBecomeShapesByKindTypeAndScale)
{
    const QString fill = QString::number(MapRenderer::kFeatureFill);
    // Pixel size 0.3: every geometry drawn at its size, larger areas first
    // within a kind, the kind of no layer left out; the trench's inner
    // contour is an outline of its own; the feature's inner contour a line.
    EXPECT_EQ(built(state(0.3)),
              (QStringList{
                  u("1 polygon 1/2 %1 %1 350,350 4").arg(c(2)),
                  u("4 polygon 1/3 %1 %1 1044,356 3").arg(c(3)),
                  u("2 polygon 1/5 %1 %2 333,333 4").arg(c(5), fill),
                  u("3 polyline 5/5 %1 %1 244,222 3").arg(c(5)),
                  u("5 symb 2/8 %1 0 833,833 1").arg(c(8)),
                  u("6 symb 2/9 %1 0 867,800 1").arg(c(9)),
                  u("7 polyline 1/11 %1 %1 667,933 2").arg(c(11)),
              }));
    // At 0.75 the feature is still an outline, above it a feature symbol
    // at its centroid; its inner contour is no longer drawn above 0.5.
    MapRenderer::RenderState s = state(0.75);
    s.checkedKinds = {5};
    EXPECT_EQ(built(s), QStringList{u("2 polygon 1/5 %1 %2 133,133 4").arg(c(5), fill)});
    s = state(0.76);
    s.checkedKinds = {5};
    s.symbolSize = 10;
    const QStringList symbol = built(s);
    ASSERT_EQ(symbol.size(), 1);
    EXPECT_EQ(symbol[0], u("2 symb 2/8 %1 0 132,132 1").arg(c(5)));
    Recordset rs = Navigation::executeSQL(MapRenderer::buildStatement(s, {}));
    clsShapes shapes;
    MapRenderer::buildShapes(rs, s, false, shapes);
    EXPECT_EQ(shapes.Item(1)->CharSign(), MapRenderer::SymFeature);
    EXPECT_EQ(shapes.Item(1)->ShapeSize(), 11);
}

TEST_P(MapRendererDb, DrawingModeLeavesFeaturesUnfilledAndInnerContoursInColourFive)
{
    MapRenderer::RenderState s = state(5);
    s.mapMode = 2;
    s.checkedKinds = {5};
    EXPECT_EQ(built(s), (QStringList{u("2 polygon 1/5 %1 -1 20,20 4").arg(c(5)),
                                     u("3 polyline 5/5 5 %1 15,13 3").arg(c(5))}));
}

TEST_P(MapRendererDb, EditedGeometryIsLeftOutOfTheCollection)
{
    MapRenderer::RenderState s = state(0.3);
    s.checkedKinds = {8, 9};
    s.editShapeID = 5;
    EXPECT_EQ(built(s), QStringList{u("6 symb 2/9 %1 0 867,800 1").arg(c(9))});
}

TEST_P(MapRendererDb, SearchRowsBecomeRedObjectsByKindAndScale)
{
    struct Case
    {
        double a;
        QStringList objects; // id class type/kind
    };
    const QStringList points{u("5 symb 0/8"), u("6 symb 0/9")};
    const Case cases[] = {
        {0.15, QStringList{u("1 polygon 0/2"), u("2 polygon 1/5"), u("2 polygon 0/5"),
                           u("3 polyline 0/5"), u("3 polygon 0/5"), u("4 polygon 0/3")} +
                   points},
        {0.16, QStringList{u("1 polygon 0/2"), u("2 polygon 1/5"), u("2 polygon 0/5"),
                           u("3 polygon 0/5"), u("4 polygon 0/3")} +
                   points},
        {0.75, QStringList{u("1 polygon 0/2"), u("2 polygon 1/5"), u("2 polygon 0/5"),
                           u("3 polygon 0/5"), u("4 polygon 0/3")} +
                   points},
        {0.76, QStringList{u("1 polygon 0/2"), u("2 symb 2/8"), u("3 symb 2/8"),
                           u("4 polygon 0/3")} +
                   points},
    };
    Recordset rs = Navigation::executeSQL(
        u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, tbShapeKoordinaten WHERE "
          "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID ORDER BY tbShapes.ShapeID, "
          "ShapeKoordNumber"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        MapRenderer::RenderState s = state(c.a);
        s.canvas = QSize(4000, 4000);
        clsShapes shapes;
        MapRenderer::buildFoundShapes(rs, s, shapes);
        QStringList got;
        for (const auto &sh : shapes)
            got << u("%1 %2 %3/%4")
                       .arg(sh->ShapeID())
                       .arg(QString::fromLatin1(dynamic_cast<clsSymb *>(sh.get()) ? "symb"
                                                : dynamic_cast<clsPolygon *>(sh.get())
                                                    ? "polygon"
                                                    : "polyline"))
                       .arg(sh->ShapeType())
                       .arg(sh->ShapeKind());
        EXPECT_EQ(got, c.objects);
        if (c.a == 0.15) {
            // The area: dark red fill, red line, anchored at its first vertex.
            EXPECT_EQ(shapes.Item(1)->BackCol(), MapRenderer::kFoundDarkRed);
            EXPECT_EQ(shapes.Item(1)->ShapeCol(), MapRenderer::kFoundRed);
            EXPECT_EQ(shapes.Item(1)->ShapePosX(), qRound(10 / 0.15));
            // The feature's outline at its centre, its fill at its first vertex.
            EXPECT_EQ(shapes.Item(2)->ShapePosX(), qRound(100 / 0.15));
            EXPECT_EQ(shapes.Item(3)->ShapePosX(), qRound(50 / 0.15));
            EXPECT_EQ(shapes.Item(3)->BackCol(), MapRenderer::kFoundRed);
            EXPECT_EQ(shapes.Item(3)->ShapeCol(), MapRenderer::kFoundDarkRed);
        }
    }
}

TEST_P(MapRendererDb, SearchRowsCountWithinFivePixelsOfTheView)
{
    Recordset rs = Navigation::executeSQL(
        u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, tbShapeKoordinaten WHERE "
          "tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND tbShapes.ShapeID = 6 ORDER BY "
          "tbShapes.ShapeID, ShapeKoordNumber"));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The find point at map x 260 lies 4 or 6 pixels left of the view.
    for (int outside : {4, 6}) {
        SCOPED_TRACE(outside);
        MapRenderer::RenderState s = state(1);
        s.world = {1, 0, 0, -1, 260.0 + outside, 300};
        clsShapes shapes;
        MapRenderer::buildFoundShapes(rs, s, shapes);
        EXPECT_EQ(shapes.Count(), outside == 4 ? 1 : 0);
    }
    QLocale::setDefault(saved);
}

TEST_P(MapRendererDb, ExplicitColumnFormBuildsTheSameShapes)
{
    if (backend() != DbBackend::SQLite)
        GTEST_SKIP() << "the explicit form is that of the other server kind";
    MapRenderer::RenderState s = state(0.3);
    const QStringList star = built(s);
    s.dbKind = 1;
    EXPECT_EQ(built(s), star);
}

namespace {

// Everything drawing and hit tests read of the shapes, one line each.
QStringList described(const clsShapes &shapes)
{
    // Put together piece by piece: a large view has tens of thousands of
    // shapes, and a chain of arg() calls reads the whole line again for each.
    QStringList out;
    out.reserve(shapes.Count());
    QString line;
    for (const auto &sh : shapes) {
        const auto add = [&line](const char *before, qint64 value) {
            line += QLatin1String(before);
            line += QString::number(value);
        };
        line.clear();
        add("", sh->ShapeID());
        line += u(" ") + QString::fromLatin1(typeid(*sh).name());
        add(" ", sh->ShapeType());
        add("/", sh->ShapeKind());
        add(" c", sh->ShapeCol());
        add(" b", sh->BackCol());
        add(" at", sh->ShapePosX());
        add(",", sh->ShapePosY());
        line += u(" [");
        bool first = true;
        for (const POINTAPI_L &p : sh->ShapePointList()) {
            add(first ? "" : " ", p.x);
            add(",", p.y);
            first = false;
        }
        add("] a", sh->attFColor());
        add(",", sh->attBColor());
        add(",", sh->attLineType());
        add(",", sh->attSolid());
        add(",", sh->attHatch());
        add(",", sh->attWidth());
        add(" p", sh->ParentID());
        add(" s", sh->ShapeSize());
        add(" ch", sh->CharSign());
        line += u(" ") + sh->ShapeName();
        out << line;
    }
    return out;
}

} // namespace

TEST_P(MapRendererDb, TheFetchedRowsGiveTheShapesOfTheOrderedStatement)
{
    // Vertices on half pixels at 0.1 and 0.5 map units a pixel, one whose
    // quotient is a hair below a half in binary (0.35 / 0.1), and vertex rows
    // stored out of their order; two outlines of one kind and area.
    addShape(9, 1, 7, {{0.15, 299.85}, {0.25, 299.75}, {0.35, 299.65}, {1.25, 298.75}});
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (10, 7, 7, 1, 1, 0)"));
    for (auto [n, x, y] : {std::tuple{3, 5.0, 290.0}, {1, 1.0, 290.0}, {2, 1.0, 280.0}})
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (10, %1, %2, %3, 0)")
                    .arg(n)
                    .arg(x)
                    .arg(y));
    addShape(11, 1, 7, {{2.0, 280.0}, {6.0, 290.0}, {2.0, 290.0}});
    for (int id : {9, 10, 11})
        Module1::InsertShapeAreaAndCentroid(id);
    auto shapesOf = [](const MapRenderer::RenderState &s, bool tagMode, bool fetched) {
        MapRenderer::TagSetup tags;
        tags.tagMode = tagMode;
        Recordset rs = Navigation::executeSQL(fetched ? MapRenderer::fetchStatement(s, tags)
                                                      : MapRenderer::buildStatement(s, tags));
        clsShapes shapes;
        if (fetched)
            MapRenderer::buildFetchedShapes(rs, s, tagMode, shapes);
        else
            MapRenderer::buildShapes(rs, s, tagMode, shapes);
        return described(shapes);
    };
    struct Case
    {
        const char *name;
        MapRenderer::RenderState state;
        bool tagMode;
    };
    auto state = [](double a) {
        MapRenderer::RenderState s = MapRendererDb::state(a);
        s.checkedKinds.prepend(1);
        return s;
    };
    std::vector<Case> cases;
    for (double a : {0.1, 0.3, 0.5, 0.76, 5.0})
        cases.push_back({"scale", state(a), false});
    MapRenderer::RenderState drawing = state(0.5);
    drawing.mapMode = 2;
    cases.push_back({"drawing mode", drawing, false});
    MapRenderer::RenderState svg = state(0.1);
    svg.svgMode = true;
    cases.push_back({"svg", svg, false});
    MapRenderer::RenderState edited = state(0.3);
    edited.editShapeID = 2;
    cases.push_back({"edited", edited, false});
    ShapeTagColors::apply({QString()});
    execRaw(u("UPDATE tbShapesAttributes SET LOrder = 9, foreColor = 255 WHERE shapeID = 11"));
    cases.push_back({"groups", state(0.3), true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.state.pixelSize);
        const QStringList expected = shapesOf(c.state, c.tagMode, false);
        EXPECT_GE(expected.size(), 3);
        EXPECT_EQ(shapesOf(c.state, c.tagMode, true), expected);
    }
    // The half pixels went to the even neighbour on their decimal digits:
    // 0.15 / 0.1 is 1.4999999999999998 in binary and a half in 15 digits;
    // (299.85 - 300) / -0.1 is 1.49999999999977 and stays below the half.
    MapRenderer::RenderState s = state(0.1);
    s.checkedKinds = {1};
    const QStringList fine = shapesOf(s, false, true);
    ASSERT_FALSE(fine.isEmpty());
    EXPECT_TRUE(fine.last().contains(u("[2,1 2,2 4,4 12,12]"))) << fine.join(u("\n")).toStdString();
    EXPECT_EQ(MapRenderer::wholePixel(0.35 / 0.1), 4);
    EXPECT_EQ(MapRenderer::wholePixel(2.5), 2);
    EXPECT_EQ(MapRenderer::wholePixel(-3.5), -4);
    EXPECT_EQ(MapRenderer::wholePixel(2.4999), 2);
}

// The window's fetch reads the statement's rows straight from the
// database's result, on the server also in parts over extra connections:
// the same shapes as a recordset of the statement gives, with Null and
// empty values, umlauts, a negative id, vertex rows stored out of their
// order, and in group mode. A lost extra connection costs nothing but the
// parts: that fetch runs on the main connection, the next opens it again.
TEST_P(MapRendererDb, TheDirectFetchGivesTheShapesOfTheRecordsetFetch)
{
    for (int id = 20; id < 44; ++id)
        addShape(id, 1 + id % 5, 7,
                 {{10.0 + id, 280.0}, {14.0 + id, 281.5}, {12.0 + id, 270.25}});
    addShape(-3, 2, 7, {{30, 200}, {40, 200}, {35, 190}});
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (50, 7, 7, 1, 3, 0)"));
    for (auto [n, x, y] : {std::tuple{3, 5.0, 290.0}, {1, 1.0, 290.0}, {2, 1.0, 280.0}})
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (50, %1, %2, %3, 0)")
                    .arg(n)
                    .arg(x)
                    .arg(y));
    for (int id : {-3, 50})
        Module1::InsertShapeAreaAndCentroid(id);
    for (int id = 20; id < 44; ++id)
        Module1::InsertShapeAreaAndCentroid(id);
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'Fläche Öse ß ' || CAST(ShapeID AS "
              "VARCHAR(10)) WHERE ShapeID >= 20 OR ShapeID < 0"));
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = NULL WHERE ShapeID = 21"));
    execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = '' WHERE ShapeID = 22"));
    execRaw(u("UPDATE tbShapes SET ParentID = NULL WHERE ShapeID = 23"));
    execRaw(u("UPDATE tbShapes SET Area = NULL, CentroidX = NULL WHERE ShapeID IN (24, 25)"));
    ShapeTagColors::apply({QString()});
    execRaw(u("UPDATE tbShapesAttributes SET LOrder = 9, foreColor = 255 WHERE shapeID = 30"));

    auto stateAt = [this](double a) {
        MapRenderer::RenderState s = MapRendererDb::state(a);
        s.checkedKinds = {1, 2, 3, 4, 5, 8, 9, 11};
        s.dbKind = conn().kind();
        s.extentIndex = MapRenderer::hasExtentIndex();
        return s;
    };
    auto viaRecordset = [this](const MapRenderer::RenderState &s, bool tagMode) {
        MapRenderer::TagSetup tags;
        tags.tagMode = tagMode;
        Recordset rs = Navigation::executeSQLAsGiven(MapRenderer::fetchSql(s, tags, conn()),
                                                     nullptr, CursorLocation::Server);
        clsShapes shapes;
        MapRenderer::buildFetchedShapes(rs, s, tagMode, shapes);
        return described(shapes);
    };
    MapFetch::Readers readers;
    auto direct = [this](const MapRenderer::RenderState &s, bool tagMode,
                         MapFetch::Readers *r) {
        MapRenderer::TagSetup tags;
        tags.tagMode = tagMode;
        clsShapes shapes;
        EXPECT_TRUE(MapFetch::fetchShapes(conn(), MapRenderer::fetchSql(s, tags, conn()), s,
                                          tagMode, shapes, r));
        return described(shapes);
    };
    struct Case
    {
        const char *name;
        MapRenderer::RenderState state;
        bool tagMode;
    };
    MapRenderer::RenderState svg = stateAt(0.1);
    svg.svgMode = true;
    const Case cases[] = {{"every area", stateAt(0.1), false},
                          {"scale", stateAt(0.3), false},
                          {"svg", svg, false},
                          {"groups", stateAt(0.3), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = viaRecordset(c.state, c.tagMode);
        EXPECT_GE(expected.size(), 20);
        EXPECT_EQ(direct(c.state, c.tagMode, nullptr), expected);
        EXPECT_EQ(direct(c.state, c.tagMode, &readers), expected);
    }
    const QStringList expected = viaRecordset(stateAt(0.1), false);
    EXPECT_TRUE(expected.filter(u("Fläche Öse ß 20")).size() == 1);
    EXPECT_TRUE(expected.filter(QRegularExpression(u("^-3 "))).size() == 1);
    if (!isPostgres()) {
        EXPECT_TRUE(readers.serverProcesses().isEmpty());
        return;
    }
    const QList<int> first = readers.serverProcesses();
    ASSERT_EQ(first.size(), MapFetch::kServerParts - 1);
    for (int pid : first)
        execRaw(u("SELECT pg_terminate_backend(%1)").arg(pid));
    EXPECT_EQ(direct(stateAt(0.1), false, &readers), expected);
    EXPECT_EQ(direct(stateAt(0.1), false, &readers), expected);
    const QList<int> again = readers.serverProcesses();
    EXPECT_EQ(again.size(), MapFetch::kServerParts - 1);
    for (int pid : again)
        EXPECT_FALSE(first.contains(pid));
}

// A server with fewer free connections than the parts need: the fetch runs
// on the main connection with the same shapes, and the window gives back the
// extra connections it got and asks for none on the next fetch.
TEST_P(MapRendererDb, AServerThatRefusesAnExtraConnectionLeavesTheFetchToTheMainConnection)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database has no connections to refuse";
    const MapRenderer::RenderState s = addFortyTriangles();
    // A role of its own for this process, let in on three connections.
    const QString role = u("sedimo_map_few_%1").arg(QCoreApplication::applicationPid());
    execRaw(u("DO $$ BEGIN CREATE ROLE %1 LOGIN CONNECTION LIMIT 3; EXCEPTION WHEN "
              "duplicate_object THEN NULL; END $$")
                .arg(role));
    execRaw(u("GRANT USAGE ON SCHEMA %1 TO %2; GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2")
                .arg(schema(), role));
    ConnectionParams p = params();
    p.user = role;
    auto few = std::make_unique<Connection>(p);
    few->open();
    const QString sql = MapRenderer::fetchSql(s, MapRenderer::TagSetup(), *few);
    clsShapes alone;
    ASSERT_TRUE(MapFetch::fetchShapes(*few, sql, s, false, alone));
    const QStringList expected = described(alone);
    ASSERT_GE(expected.size(), 40);
    // A closed connection's server process ends a moment after the client
    // let it go, so the count is given time to fall to the main connection.
    auto connectionsOfRole = [&] {
        const QString sql =
            u("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1'").arg(role);
        int n = count(sql);
        for (int i = 0; i < 300 && n > 1; ++i) {
            QThread::msleep(10);
            n = count(sql);
        }
        return n;
    };
    MapFetch::Readers readers;
    for (const char *fetch : {"refused", "next"}) {
        SCOPED_TRACE(fetch);
        clsShapes shapes;
        ASSERT_TRUE(MapFetch::fetchShapes(*few, sql, s, false, shapes, &readers));
        EXPECT_EQ(described(shapes), expected);
        EXPECT_TRUE(readers.serverProcesses().isEmpty());
        EXPECT_EQ(connectionsOfRole(), 1);
    }
    few.reset();
    execRaw(u("DROP OWNED BY %1; DROP ROLE %1").arg(role));
}

// A server view is read in parts only where the vertex table is large enough
// to repay the extra connections: below that size one statement on the main
// connection gives the same shapes and no server process is opened for the
// window; from the size on the parts come.
TEST_P(MapRendererDb, ASmallVertexTableIsReadByOneStatementWithoutExtraConnections)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database holds no server connections";
    const FortyTriangles view = fortyTrianglesReadAlone();
    ASSERT_GE(view.shapes.size(), 40);
    const qint64 vertexBytes =
        scalarRaw(u("SELECT pg_relation_size('tbShapeKoordinaten')")).toLongLong();
    ASSERT_GT(vertexBytes, 0);
    ASSERT_LT(vertexBytes, MapFetch::kServerSplitFromBytes);
    parts.reset(); // the program's own size
    MapFetch::Readers readers;
    auto fetch = [&] {
        clsShapes shapes;
        EXPECT_TRUE(MapFetch::fetchShapes(conn(), view.sql, view.state, false, shapes, &readers));
        return described(shapes);
    };
    EXPECT_EQ(fetch(), view.shapes);
    EXPECT_TRUE(readers.serverProcesses().isEmpty());
    MapFetch::setServerSplitFrom(vertexBytes + 1);
    EXPECT_EQ(fetch(), view.shapes);
    EXPECT_TRUE(readers.serverProcesses().isEmpty());
    MapFetch::setServerSplitFrom(vertexBytes);
    EXPECT_EQ(fetch(), view.shapes);
    EXPECT_EQ(readers.serverProcesses().size(), MapFetch::kServerParts - 1);
    parts.emplace();
}

// A map window holds its extra server connections only while it redraws:
// a fetch soon after the last one keeps them, once no fetch came for the
// settling time they go back to the server (its processes end), and the
// next fetch opens them again with the same shapes.
TEST_P(MapRendererDb, TheExtraConnectionsGoBackWhenTheRedrawHasSettled)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database holds no server connections";
    const FortyTriangles t = fortyTrianglesReadAlone();
    const MapRenderer::RenderState &s = t.state;
    const QString &sql = t.sql;
    const QStringList &expected = t.shapes;
    ASSERT_GE(expected.size(), 40);
    constexpr int settleMs = 1000;
    MapFetch::Readers readers(settleMs);
    QElapsedTimer sinceFetch;
    auto fetch = [&] {
        clsShapes shapes;
        EXPECT_TRUE(MapFetch::fetchShapes(conn(), sql, s, false, shapes, &readers));
        sinceFetch.start();
        return described(shapes);
    };
    auto serverHas = [&](const QList<int> &pids) {
        QStringList list;
        for (int pid : pids)
            list << QString::number(pid);
        return count(u("SELECT count(*) FROM pg_stat_activity WHERE pid IN (%1)")
                         .arg(list.join(u(","))));
    };
    EXPECT_EQ(fetch(), expected);
    const QList<int> first = readers.serverProcesses();
    ASSERT_EQ(first.size(), MapFetch::kServerParts - 1);
    // Well within the settling time the next fetch takes the same ones.
    QTest::qWait(settleMs / 4);
    EXPECT_EQ(readers.serverProcesses(), first);
    EXPECT_EQ(fetch(), expected);
    EXPECT_EQ(readers.serverProcesses(), first);
    while (!readers.serverProcesses().isEmpty() && sinceFetch.elapsed() < 20 * settleMs)
        QTest::qWait(20);
    EXPECT_TRUE(readers.serverProcesses().isEmpty());
    // The server ends a process a moment after its client let it go.
    int left = serverHas(first);
    for (int i = 0; i < 300 && left > 0; ++i) {
        QThread::msleep(10);
        left = serverHas(first);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(fetch(), expected);
    const QList<int> again = readers.serverProcesses();
    EXPECT_EQ(again.size(), MapFetch::kServerParts - 1);
    for (int pid : again)
        EXPECT_FALSE(first.contains(pid));
}

// A view of more than 1,000 geometries is read in parts at once, on the
// file database by ranges of ids (walking the table and its vertex rows in
// step where the view's ids lie close together, through the extent index
// where they lie apart): the same shapes as one statement's recordset, also
// after the file changed and inside a transaction, whose own writes only the
// main connection sees; a shape that cannot be made fails in its place as it
// does there.
TEST_P(MapRendererDb, ALargeViewReadInPartsGivesTheShapesOfOneStatement)
{
    // 2,400 geometries of every kind on a grid in view, a few Null and
    // empty names, equal areas; with every seventh id out of view
    // ("together") or the ids three apart ("apart"). Among them a run of
    // forty of an unticked kind, and two geometries whose vertex rows are
    // left without them; on the file database vertex rows of a fractional
    // id beside a geometry's.
    auto fill = [this](int step, bool outside) {
        execRaw(u("DELETE FROM tbShapeKoordinaten"));
        execRaw(u("DELETE FROM tbShapes"));
        const QString id = u("(100 + i * %1)").arg(step);
        const QString x = outside ? u("CASE WHEN i % 7 = 3 THEN 5000 ELSE 1.5 * (i % 250) END")
                                  : u("1.5 * (i % 250)");
        const QString art = u("(CASE WHEN i BETWEEN 1000 AND 1039 THEN 12 ELSE 1 + i % 11 END)");
        const QString numbers = u("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                                  "FROM n WHERE i < 2399) ");
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ShapeBezeichnung, MinX, MaxX, MinY, MaxY, Area, CentroidX, "
                  "CentroidY) ") +
                numbers +
                u("SELECT %1, 7, 7, 1, %3, 0, CASE WHEN i % 97 = 0 THEN NULL WHEN "
                  "i % 89 = 0 THEN '' ELSE 'Fläche ' || i END, %2, %2 + 1 + i % 3, "
                  "290 - 2.5 * (i / 250), 291 - 2.5 * (i / 250) + i % 3, 0.5 + i % 4, "
                  "%2 + 0.3, 290.3 - 2.5 * (i / 250) FROM n")
                    .arg(id, x, art));
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) ") +
                numbers + u(", v(k) AS (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) ") +
                u("SELECT %1, k, %2 + (k - 1) * 0.35, 290 - 2.5 * (i / 250) + (k / 2) * 0.6, 0 "
                  "FROM n CROSS JOIN v WHERE k = 1 OR %3 NOT BETWEEN 6 AND 10")
                    .arg(id, x, art));
        execRaw(u("DELETE FROM tbShapes WHERE ShapeID IN (%1, %2)")
                    .arg(100 + 500 * step)
                    .arg(100 + 501 * step));
        if (!isPostgres())
            execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                      "ShapeKoordY, ShapeKoordZ) VALUES (%1.5, 1, 3, 280, 0), "
                      "(%1.5, 2, 4, 281, 0)")
                        .arg(100 + 55 * step));
    };
    MapRenderer::RenderState s = MapRendererDb::state(0.3);
    s.checkedKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    s.dbKind = conn().kind();
    s.extentIndex = MapRenderer::hasExtentIndex();
    auto viaRecordset = [&] {
        Recordset rs = Navigation::executeSQLAsGiven(MapRenderer::fetchSql(s, {}, conn()),
                                                     nullptr, CursorLocation::Server);
        clsShapes shapes;
        MapRenderer::buildFetchedShapes(rs, s, false, shapes);
        return described(shapes);
    };
    MapFetch::Readers readers;
    // The server's connection in a transaction leaves the fetch to the
    // recordset.
    auto inParts = [&](bool direct = true) {
        clsShapes shapes;
        EXPECT_EQ(MapFetch::fetchShapes(conn(), MapRenderer::fetchSql(s, {}, conn()), s, false,
                                        shapes, &readers),
                  direct);
        return direct ? described(shapes) : viaRecordset();
    };
    for (const auto &[name, step, outside] :
         {std::tuple{"together", 1, true}, std::tuple{"apart", 3, false}}) {
        SCOPED_TRACE(name);
        fill(step, outside);
        const QStringList expected = viaRecordset();
        ASSERT_GT(expected.size(), 2000);
        EXPECT_EQ(expected.filter(QRegularExpression(u(" Fläche 250$"))).size(), 1);
        EXPECT_EQ(inParts(), expected);
        // Changed on the main connection after the parts were read: the
        // second connection reads the file as it is now.
        execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID > %1").arg(100 + 2000 * step));
        execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordX = ShapeKoordX + 0.3 WHERE "
                  "ShapeID = %1")
                    .arg(100 + 1902 * step));
        const QStringList changed = viaRecordset();
        EXPECT_NE(changed, expected);
        EXPECT_EQ(inParts(), changed);
        {
            Transaction tx(conn());
            execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordY = ShapeKoordY - 0.6 WHERE "
                      "ShapeID = %1")
                        .arg(100 + 1801 * step));
            const QStringList inTransaction = viaRecordset();
            EXPECT_NE(inTransaction, changed);
            EXPECT_EQ(inParts(!isPostgres()), inTransaction);
        }
        EXPECT_EQ(inParts(), changed);
    }
    // Kinds without a layer colour fail where their first shape comes: the
    // shapes before it are in the collection, in either way.
    const QList<qint32> saved = [] {
        QList<qint32> c;
        for (int k = 1; k <= Module1::layerColors.upperBound(); ++k)
            c << Module1::layerColor(k);
        return c;
    }();
    Module1::layerColors.assign(saved.mid(0, 5));
    auto failing = [&](bool parts) {
        clsShapes shapes;
        int error = 0;
        try {
            if (parts) {
                MapFetch::fetchShapes(conn(), MapRenderer::fetchSql(s, {}, conn()), s, false,
                                      shapes, &readers);
            } else {
                Recordset rs = Navigation::executeSQLAsGiven(
                    MapRenderer::fetchSql(s, {}, conn()), nullptr, CursorLocation::Server);
                MapRenderer::buildFetchedShapes(rs, s, false, shapes);
            }
        } catch (const SedimoError &e) {
            error = e.number();
        }
        return std::pair{error, described(shapes)};
    };
    const auto single = failing(false);
    Module1::layerColors.assign(saved);
    EXPECT_EQ(single.first, 9);
    EXPECT_GT(single.second.size(), 500);
    Module1::layerColors.assign(saved.mid(0, 5));
    EXPECT_EQ(failing(true), single);
    Module1::layerColors.assign(saved);
}

// The fetch reads each geometry's vertices from an index that holds every
// column it reads of them, never from the vertex rows: SQLite's plan says
// so; on the server the index has those columns, in the fetch's order.
TEST_P(MapRendererDb, TheFetchReadsTheVerticesFromTheCoveringIndex)
{
    const QString sql = conn().translate(MapRenderer::fetchStatement(state(0.3), {}));
    if (isPostgres()) {
        EXPECT_EQ(conn().queryColumn(u("SELECT indexdef FROM pg_indexes WHERE schemaname = "
                                       "current_schema() AND tablename = 'tbshapekoordinaten' "
                                       "AND indexdef LIKE '%(shapeid, shapekoordnumber, "
                                       "shapekoordx, shapekoordy)'"))
                      .size(),
                  1);
        return;
    }
    auto planOf = [this](const QString &statement, const QVariantList &values = {}) {
        QSqlQuery q = conn().run(u("EXPLAIN QUERY PLAN ") + statement, values, true, true);
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        return plan;
    };
    const QStringList plan = planOf(sql);
    EXPECT_TRUE(plan.filter(u("tbShapeKoordinaten USING COVERING INDEX")).size() == 1)
        << plan.join(u("\n")).toStdString();
    // The walk of a range's vertex rows reads the index in its order, unsorted.
    const QStringList walk = planOf(QString::fromLatin1(MapRenderer::kVertexWalk), {1, 100});
    EXPECT_EQ(walk.filter(u("tbShapeKoordinaten USING COVERING INDEX")).size(), 1)
        << walk.join(u("\n")).toStdString();
    EXPECT_TRUE(walk.filter(u("TEMP B-TREE")).isEmpty()) << walk.join(u("\n")).toStdString();
}

// The fetch takes a view's geometries from the index over their extents
// (the R*Tree kept in step with the rows by triggers on the file database,
// the GiST index on the server), also after an extent moved and one given
// with its bounds the wrong way round: the same rows as the fetch without
// it, for the whole picture and for a part of it. The server's plan for so
// few rows is a scan; without that choice it must be the index.
TEST_P(MapRendererDb, TheFetchTakesTheViewsGeometriesFromTheExtentIndexWithTheSameRows)
{
    execRaw(u("UPDATE tbShapes SET MinX = MinX + 100, MaxX = MaxX + 100 WHERE ShapeID = 5"));
    execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordX = ShapeKoordX + 100 WHERE ShapeID = 5"));
    execRaw(u("UPDATE tbShapes SET MinX = MaxX, MaxX = MinX WHERE ShapeID = 8"));
    const auto rows = [this](double pixel, QStringList *plan) {
        MapRenderer::RenderState s = state(pixel);
        s.dbKind = conn().kind();
        s.extentIndex = MapRenderer::hasExtentIndex();
        const QString sql = MapRenderer::fetchSql(s, {}, conn());
        if (plan && isPostgres()) {
            execRaw(u("SET enable_seqscan = off"));
            QSqlQuery q = conn().run(u("EXPLAIN ") + sql, {}, true, true);
            while (q.next())
                *plan << q.value(0).toString();
            execRaw(u("RESET enable_seqscan"));
        } else if (plan) {
            QSqlQuery q = conn().run(u("EXPLAIN QUERY PLAN ") + sql, {}, true, true);
            while (q.next())
                *plan << q.value(3).toString();
        }
        QStringList out;
        Recordset rs = Navigation::executeSQLAsGiven(sql);
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).toString();
            out << row.join(u("|"));
        }
        out.sort();
        return out;
    };
    QStringList plan;
    const QStringList whole = rows(0.3, &plan);
    const QStringList part = rows(0.1, nullptr);
    EXPECT_TRUE(plan.filter(isPostgres() ? u("\"tbshapes$extent\"")
                                         : u("tbShapes$Extent VIRTUAL TABLE"))
                    .size() == 1)
        << plan.join(u("\n")).toStdString();
    EXPECT_GT(whole.size(), part.size());
    EXPECT_FALSE(part.isEmpty());

    OldSchema::dropSearchIndexes(conn());
    ASSERT_FALSE(MapRenderer::hasExtentIndex());
    EXPECT_EQ(rows(0.3, nullptr), whole);
    EXPECT_EQ(rows(0.1, nullptr), part);
}

// Another server's plan may hand the vertex rows over in the vertex
// table's order: a geometry's rows apart and ids out of their order give the
// shapes of the rows in order.
TEST_P(MapRendererDb, FetchedRowsApartOrOutOfOrderGiveTheSameShapes)
{
    addShape(9, 1, 7, {{1.0, 290.0}, {5.0, 290.0}, {1.0, 280.0}});
    addShape(10, 2, 7, {{2.0, 280.0}, {6.0, 290.0}, {2.0, 290.0}, {3.0, 285.0}});
    addShape(11, 3, 7, {{4.0, 280.0}, {8.0, 290.0}, {4.0, 290.0}});
    QList<int> ids = {9, 10, 11};
    // Every kind, interleaved by id, of a few sizes (equal areas among
    // them) and two without an area, so that the drawing order sorts
    // within each kind.
    for (int id = 20; id < 60; ++id) {
        const int kind = 1 + (id * 7) % 11;
        const double size = 1 + (id * 5) % 4;
        const double x = 10 + (id % 10) * 12, y = 280 - (id / 10) * 12;
        if (kind >= 6 && kind <= 10)
            addShape(id, kind, 7, {{x, y}});
        else
            addShape(id, kind, 7, {{x, y}, {x + size, y}, {x, y - size}});
        ids << id;
    }
    for (int id : ids)
        Module1::InsertShapeAreaAndCentroid(id);
    execRaw(u("UPDATE tbShapes SET Area = NULL WHERE ShapeID IN (23, 37)"));
    MapRenderer::RenderState s = MapRendererDb::state(0.3);
    s.checkedKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    Recordset fetched = Navigation::executeSQL(MapRenderer::fetchStatement(s, {}));
    QList<QVariantList> rows;
    for (fetched.moveFirst(); !fetched.isEOF(); fetched.moveNext()) {
        QVariantList row;
        for (int i = 0; i < fetched.fieldCount(); ++i)
            row << fetched.field(i).toVariant();
        rows << row;
    }
    ASSERT_GE(rows.size(), 10);
    auto shapesOf = [&](const QList<int> &order) {
        Recordset rs = Recordset::disconnected();
        for (int i = 0; i < fetched.fieldCount(); ++i)
            rs.appendField(fetched.fieldInfo(i).name, fetched.fieldInfo(i).type,
                           fetched.fieldInfo(i).definedSize);
        rs.open();
        for (int r : order) {
            rs.addNew();
            for (int i = 0; i < rows.at(r).size(); ++i)
                rs.setValue(i, FieldValue::fromVariant(rows.at(r).at(i)));
            rs.update();
        }
        rs.moveFirst();
        clsShapes shapes;
        MapRenderer::buildFetchedShapes(rs, s, false, shapes);
        return described(shapes);
    };
    QList<int> inOrder;
    for (int r = 0; r < rows.size(); ++r)
        inOrder << r;
    const QStringList expected = shapesOf(inOrder);
    ASSERT_GE(expected.size(), 40);
    {
        Recordset ordered = Navigation::executeSQL(MapRenderer::buildStatement(s, {}));
        clsShapes shapes;
        MapRenderer::buildShapes(ordered, s, false, shapes);
        EXPECT_EQ(described(shapes), expected);
    }
    QList<int> reversed(inOrder.rbegin(), inOrder.rend());
    EXPECT_EQ(shapesOf(reversed), expected);
    // Every second row first: each geometry's rows apart.
    QList<int> interleaved;
    for (int start : {1, 0})
        for (int r = start; r < rows.size(); r += 2)
            interleaved << r;
    EXPECT_EQ(shapesOf(interleaved), expected);
    // Descending and apart: a later id first, then the rest of one seen.
    EXPECT_EQ(shapesOf(QList<int>(interleaved.rbegin(), interleaved.rend())), expected);
    QList<int> shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    EXPECT_EQ(shapesOf(shuffled), expected);
}

TEST_P(MapRendererDb, GroupModeTakesTheAttributeRows)
{
    ShapeTagColors::apply({QString()});
    execRaw(u("UPDATE tbShapesAttributes SET foreColor = 255, backColor = 65280, hatch = 2, "
              "width = 3 WHERE shapeID = 1"));
    MapRenderer::RenderState s = state(0.3);
    s.checkedKinds = {2, 9};
    MapRenderer::TagSetup tags = MapRenderer::tagSetup(u("hintergrund"), 1);
    tags.tagMode = true;
    Recordset rs = Navigation::executeSQL(MapRenderer::buildStatement(s, tags));
    clsShapes shapes;
    MapRenderer::buildShapes(rs, s, true, shapes);
    ASSERT_EQ(shapes.Count(), 2);
    EXPECT_EQ(shapes.Item(1)->ShapeCol(), 255);
    EXPECT_EQ(shapes.Item(1)->BackCol(), 65280);
    EXPECT_EQ(shapes.Item(1)->attHatch(), 2);
    EXPECT_EQ(shapes.Item(1)->attWidth(), 3);
    // A point takes the row's line colour (grey: in no group).
    EXPECT_EQ(shapes.Item(2)->ShapeCol(), ShapeTagColors::kGreyLine);
}

namespace {

// The map window without a reachable server: the background stays blank.
class MapLayersWindow : public MapWindowTest
{
protected:
    frmKartierungLayer *openBlank() { return openOnSilentServer(); }
    void showAt(frmKartierungLayer *w, double a)
    {
        w->view.pixelSize = a;
        w->loadFromWMS(0, 300 * a, true, true, 1);
    }
    // A feature outline over the pixels 20 to 200 of a view at pixel size
    // 0.5 and a find point at pixel (300, 100); every layer checked.
    frmKartierungLayer *openWithFeatureAndFind()
    {
        addShape(1, 5, 7, {{10, 140}, {100, 140}, {100, 50}, {10, 50}});
        addShape(2, 9, 7, {{150, 100}});
        Module1::InsertShapeAreaAndCentroid(1);
        Module1::InsertShapeAreaAndCentroid(2);
        frmKartierungLayer *w = openBlank();
        if (w) {
            w->settAllLayer(true);
            w->LayerTimer->stop();
        }
        return w;
    }
    static int blend(int top, int bottom, int op) { return (top * op + bottom * (255 - op)) / 255; }
};

} // namespace

TEST_P(MapLayersWindow, FeatureFillIsBlendedWithTheOpacityAndSymbolsAreNot)
{
    frmKartierungLayer *w = openWithFeatureAndFind();
    ASSERT_NE(w, nullptr);
    const QColor blank(250, 250, 245);
    for (int op : {180, 255, 0}) {
        SCOPED_TRACE(op);
        w->SliderOpacity->setValue(op);
        showAt(w, 0.5);
        const QColor px = canvasAt(w, 100, 100);
        EXPECT_NEAR(px.red(), blend(251, blank.red(), op), 1);
        EXPECT_NEAR(px.green(), blend(243, blank.green(), op), 1);
        EXPECT_NEAR(px.blue(), blend(208, blank.blue(), op), 1);
    }
    ASSERT_NE(w->mShapes, nullptr);
    EXPECT_EQ(w->mShapes->Count(), 2);
    // The last drawing ran at opacity 0, which leaves the fills out; the
    // find symbol near its anchor (300, 100) is drawn all the same.
    bool found = false;
    for (int y = 80; y <= 102 && !found; ++y)
        for (int x = 295; x <= 320 && !found; ++x)
            found = canvasAt(w, x, y) != blank;
    EXPECT_TRUE(found);
}

// Within a transaction the window's fetch sees the transaction's own
// uncommitted rows (no other connection would): a geometry added in it is
// drawn, and gone again once it is rolled back.
TEST_P(MapLayersWindow, AGeometryOfTheOpenTransactionIsDrawn)
{
    frmKartierungLayer *w = openWithFeatureAndFind();
    ASSERT_NE(w, nullptr);
    showAt(w, 0.5);
    const QColor blank(250, 250, 245);
    auto ids = [w] {
        QList<int> out;
        for (const auto &sh : *w->mShapes)
            out << sh->ShapeID();
        return out;
    };
    ASSERT_FALSE(ids().contains(3));
    ASSERT_EQ(canvasAt(w, 500, 100), blank);
    {
        Transaction tx(conn());
        addShape(3, 2, 7, {{240, 110}, {260, 110}, {260, 90}, {240, 90}});
        Module1::InsertShapeAreaAndCentroid(3);
        showAt(w, 0.5);
        EXPECT_TRUE(ids().contains(3));
        EXPECT_NE(canvasAt(w, 500, 100), blank);
    }
    showAt(w, 0.5);
    EXPECT_FALSE(ids().contains(3));
    EXPECT_EQ(canvasAt(w, 500, 100), blank);
}

TEST_P(MapLayersWindow, CheckingNoKindKeepsTheLastResultAndDrawsNothing)
{
    addShape(1, 2, 7, {{20, 280}, {200, 280}, {200, 100}, {20, 100}});
    Module1::InsertShapeAreaAndCentroid(1);
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    showAt(w, 1);
    ASSERT_TRUE(w->RS.isOpen());
    EXPECT_NE(canvasAt(w, 100, 100), QColor(250, 250, 245));
    w->settAllLayer(false);
    w->LayerTimer->stop();
    showAt(w, 1);
    EXPECT_EQ(canvasAt(w, 100, 100), QColor(250, 250, 245));
    EXPECT_EQ(w->mShapes->Count(), 0);
    EXPECT_TRUE(w->RS.isOpen());
}

TEST_P(MapLayersWindow, OpacityReleaseLaysTheKeptLayerAgainWithoutAnyRequest)
{
    frmKartierungLayer *w = openWithFeatureAndFind();
    ASSERT_NE(w, nullptr);
    showAt(w, 0.5);
    const QColor blank(250, 250, 245);
    ASSERT_NE(canvasAt(w, 100, 100), blank);
    const QImage before = w->PictureSrc->picture();
    w->lastRequestUrl = u("none");
    w->SliderOpacity->setValue(0);
    emit w->SliderOpacity->sliderReleased();
    EXPECT_EQ(w->lastRequestUrl, u("none"));
    EXPECT_EQ(canvasAt(w, 100, 100), blank);
    bool symbol = false;
    for (int y = 80; y <= 102 && !symbol; ++y)
        for (int x = 295; x <= 320 && !symbol; ++x)
            symbol = canvasAt(w, x, y) != blank;
    EXPECT_TRUE(symbol);
    // Back to the first opacity: the geometry layer as the full drawing
    // left it (the scale bar is the full redraw's own).
    w->SliderOpacity->setValue(180);
    emit w->SliderOpacity->sliderReleased();
    const QImage after = w->PictureSrc->picture();
    EXPECT_EQ(after.copy(0, 0, 400, 250), before.copy(0, 0, 400, 250));
}

TEST_P(MapLayersWindow, ASearchResultIsDrawnInRedWhileItsEntryIsChecked)
{
    frmKartierungLayer *w = openWithFeatureAndFind();
    ASSERT_NE(w, nullptr);
    showAt(w, 0.5);
    w->FndKartierung(u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, "
                       "tbShapeKoordinaten WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID "
                       "AND tbShapes.ShapeID = ? ORDER BY tbShapes.ShapeID, ShapeKoordNumber"),
                     false, {1});
    w->LayerTimer->stop();
    ASSERT_TRUE(w->foundShown);
    w->layerRedraw(true);
    ASSERT_NE(w->foundShapes, nullptr);
    EXPECT_EQ(w->foundShapes->Count(), 2);
    const QColor red = mHelpPic::colourOf(MapRenderer::kFoundRed);
    const QImage shown = w->PictureSrc->picture();
    EXPECT_TRUE(coloursIn(shown, shown.rect()).contains(red.rgb() & 0xffffff));
    const int search = MapLayerList::searchEntryPosition(w->LVDetail, w->layerState);
    ASSERT_GT(search, 0);
    w->LVDetail->item(search - 1)->setCheckState(Qt::Unchecked);
    w->LayerTimer->stop();
    w->layerRedraw(true);
    EXPECT_FALSE(w->foundShown);
    const QImage plain = w->PictureSrc->picture();
    EXPECT_FALSE(coloursIn(plain, plain.rect()).contains(red.rgb() & 0xffffff));
}

TEST_P(MapLayersWindow, TheMapSymbolFontIsThereForTheSymbols)
{
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    // The family is matched itself, not a fallback for it.
    EXPECT_EQ(QFontInfo(QFont(MapRenderer::kSymbolFont)).family(), MapRenderer::kSymbolFont);
    EXPECT_TRUE(QFontMetrics(QFont(MapRenderer::kSymbolFont)).inFont(QChar(111)));
}

TEST_P(MapLayersWindow, ModeTabsMoveTheMapOnlyWhenTheModeChanges)
{
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->LayerTimer->stop();
    const QPoint start = w->PicShow->pos();
    emit w->TSKartierungsmodus->tabBarClicked(0);
    EXPECT_EQ(w->mapMode, 1);
    EXPECT_EQ(w->PicShow->pos(), start);
    EXPECT_FALSE(w->LayerTimer->isActive());
    emit w->TSKartierungsmodus->tabBarClicked(1);
    EXPECT_EQ(w->mapMode, 2);
    EXPECT_EQ(w->PicShow->x(), Twips::toPixels(3000));
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_TRUE(w->reloadPending);
    emit w->TSKartierungsmodus->tabBarClicked(0);
    EXPECT_EQ(w->mapMode, 1);
    EXPECT_EQ(w->PicShow->x(), Twips::toPixels(100));
}

TEST_P(MapLayersWindow, AKindCheckRedrawsTheLayersOnly)
{
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    // The group buttons open the group dialogs.
    EXPECT_TRUE(w->cmdGroup->isEnabled());
    EXPECT_TRUE(w->cmdAnzeige->isEnabled());
    w->LayerTimer->stop();
    w->reloadPending = false;
    w->lastRequestUrl = u("none");
    QListWidgetItem *kind = w->LVDetail->item(1);
    kind->setCheckState(kind->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_FALSE(w->reloadPending);
    w->LayerTimer_Timer();
    EXPECT_EQ(w->lastRequestUrl, u("none"));
}

TEST_P(MapLayersWindow, TheMarkerShowsOnePointInsideThePictureUntilTheNextClear)
{
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->LayerTimer->stop();
    showAt(w, 0.5);
    const QImage plain = w->PictureSrc->picture();
    const int width = plain.width();
    // Map point of a pixel at pixel size 0.5, top-left (0, 150).
    auto mark = [&](double px, double py) {
        double x = px * 0.5, y = 150 - py * 0.5;
        EXPECT_FALSE(w->showCrossOnMap(x, y));
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    };
    mark(0, 40);
    EXPECT_FALSE(w->crossShown);
    EXPECT_EQ(w->PictureSrc->picture(), plain);
    mark(width, 40);
    EXPECT_TRUE(w->crossShown);
    EXPECT_NE(w->PictureSrc->picture(), plain);
    mark(50, 60);
    const QImage marked = w->PictureSrc->picture();
    // The dot is that small that its outline covers it.
    EXPECT_NE(QColor(marked.pixel(50, 60)), QColor(plain.pixel(50, 60)));
    EXPECT_EQ(QColor(marked.pixel(54, 60)), QColor(Qt::black));
    EXPECT_EQ(QColor(marked.pixel(50, 64)), QColor(Qt::black));
    // The first marker went with the second.
    EXPECT_EQ(marked.copy(width - 20, 0, 20, 80), plain.copy(width - 20, 0, 20, 80));
    // Outside the view: the marker stays.
    mark(-30, 60);
    EXPECT_EQ(w->PictureSrc->picture(), marked);
    w->PictureSrc->cls();
    EXPECT_EQ(w->PictureSrc->picture(), plain);
}

namespace {

// One plan of 400 x 300 pixels at 0.0001 map units a pixel, its upper-left
// corner at map (0, 0.03): grey with a magenta square at pixels 100 to 149,
// beside it its three reduced copies.
class MapGeoPicsTest : public MapLayersWindow
{
protected:
    void SetUp() override
    {
        MapLayersWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QImage plan(400, 300, QImage::Format_RGB32);
        plan.fill(QColor(90, 120, 60));
        for (int y = 100; y < 150; ++y)
            for (int x = 100; x < 150; ++x)
                plan.setPixel(x, y, qRgb(255, 0, 255));
        for (int col = 0; col < 400; col += 10)
            for (int y = 0; y < 300; ++y)
                plan.setPixel(col, y, qRgb(20, 20, 200));
        folder = dataPath(u("plaene/"));
        QDir().mkpath(folder);
        ASSERT_TRUE(plan.save(folder + u("plan.png")));
        for (auto [suffix, n] : {std::pair{"_5", 2}, {"_10", 10}, {"_100", 100}})
            plan.scaled(400 / n, 300 / n).save(folder + u("plan") + u(suffix) + u(".png"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name, PrintIt) "
                  "VALUES (500, 20, '', '%1', 'plan.png', 1)")
                    .arg(folder));
        execRaw(u("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, width, "
                  "height, epsg, factor, lorder, quelleid) VALUES (1, 'plan.png', 0, 0, 0.04, "
                  "0.03, 400, 300, 25832, 0.0001, 1, 500)"));
    }
    // The layer drawn at the pixel size over a blank 800 x 600 canvas.
    Recordset draw(double a, qint32 epsg = 0)
    {
        opened.clear();
        canvas = QImage(800, 600, QImage::Format_RGB32);
        canvas.fill(QColor(250, 250, 245));
        MapGeoPics::View v;
        v.world = {a, 0, 0, -a, 0, 0.03};
        v.pixelSize = a;
        v.minX = 0;
        v.maxY = 0.03;
        v.maxX = 800 * a;
        v.minY = 0.03 - 600 * a;
        v.epsg = epsg;
        return MapGeoPics::loadGeoPics(v, &canvas, 255,
                                       [this](const QString &f) { opened << f; });
    }
    // The window with every layer checked, drawn at the plan's pixel size.
    frmKartierungLayer *openOnPlan()
    {
        Module1::setHasGeoPic(true);
        frmKartierungLayer *w = openBlank();
        if (!w)
            return nullptr;
        w->settAllLayer(true);
        w->LayerTimer->stop();
        w->view.pixelSize = 0.0001;
        w->loadFromWMS(0, 0.03, true, true, 1);
        return w;
    }
    // A second plan at the same place behind the first, its file kaputt.png
    // holding the bytes.
    void addPlanBehind(const QByteArray &bytes)
    {
        writeBytes(folder + u("kaputt.png"), bytes);
        execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name, PrintIt) "
                  "VALUES (501, 20, '', '%1', 'kaputt.png', 1)")
                    .arg(folder));
        execRaw(u("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, width, "
                  "height, epsg, factor, lorder, quelleid) VALUES (2, 'kaputt.png', 0, 0, 0.04, "
                  "0.03, 400, 300, 25832, 0.0001, 2, 501)"));
    }
    QString folder;
    QStringList opened;
    QImage canvas;
};

} // namespace

TEST_P(MapGeoPicsTest, TheCopyFollowsTheZoomAndThePictureIsListed)
{
    struct Case
    {
        double a;
        const char *file; // "" none opened
        qint64 printIt;
        int width;
    };
    const Case cases[] = {
        {0.02, "plan_100.png", 0, 2},  // r 0.005
        {0.01, "plan_10.png", 0, 4},   // r 0.01: strict comparison
        {0.0004, "plan_5.png", 0, 100}, // r 0.25
        {0.00025, "plan.png", 0, 160}, // r 0.4
        {0.05, "", 1, 1},              // too far out: listed only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        Recordset list = draw(c.a);
        ASSERT_TRUE(list.isOpen());
        EXPECT_EQ(opened, *c.file ? QStringList{folder + u(c.file)} : QStringList{});
        list.moveFirst();
        EXPECT_EQ(list.field(7).toLongLong(), c.printIt);
        EXPECT_EQ(list.field(3).toDouble(), c.width);
        EXPECT_EQ(list.field(5).toLongLong(), 500);
        EXPECT_EQ(list.field(6).toLongLong(), 20);
    }
    // Magenta lets the background show; the plan covers it elsewhere.
    draw(0.0001);
    EXPECT_EQ(QColor(canvas.pixel(125, 125)), QColor(250, 250, 245));
    EXPECT_EQ(QColor(canvas.pixel(55, 55)), QColor(90, 120, 60));
}

TEST_P(MapGeoPicsTest, AMissingCopyOrAShortPathDrawsNothingButListsThePicture)
{
    QFile::remove(folder + u("plan_100.png"));
    Recordset list = draw(0.02);
    EXPECT_TRUE(opened.isEmpty());
    list.moveFirst();
    EXPECT_EQ(list.field(7).toLongLong(), 1);
    execRaw(u("UPDATE tbQuelle SET Pfad = '', Name = 'p' WHERE QuelleID = 500"));
    list = draw(0.0001);
    EXPECT_TRUE(opened.isEmpty());
    list.moveFirst();
    EXPECT_EQ(list.field(7).toLongLong(), 1);
    execRaw(u("UPDATE tbQuelle SET PrintIt = 0 WHERE QuelleID = 500"));
    list = draw(0.0001);
    list.moveFirst();
    EXPECT_EQ(list.field(7).toLongLong(), 0);
    EXPECT_TRUE(opened.isEmpty());
    // Another coordinate system than the picture's: not listed at all.
    EXPECT_FALSE(draw(0.0001, 31467).isOpen());
    EXPECT_TRUE(draw(0.0001, 25832).isOpen());
}

TEST_P(MapGeoPicsTest, APictureThatCannotBeLoadedIsLeftOutAndTheOthersAreDrawn)
{
    // Behind the plan (drawn first) a plan whose file is cut off halfway.
    QFile good(folder + u("plan.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    addPlanBehind(bytes.left(bytes.size() / 2));
    opened.clear();
    canvas = QImage(800, 600, QImage::Format_RGB32);
    canvas.fill(QColor(250, 250, 245));
    MapGeoPics::View v;
    v.world = {0.0001, 0, 0, -0.0001, 0, 0.03};
    v.pixelSize = 0.0001;
    v.maxX = 0.08;
    v.minY = -0.03;
    v.maxY = 0.03;
    QList<MapGeoPics::Refusal> refused;
    Recordset list = MapGeoPics::loadGeoPics(v, &canvas, 255, {}, &refused);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].path, folder + u("kaputt.png"));
    EXPECT_NE(refused[0].error.number(), 0);
    EXPECT_EQ(QColor(canvas.pixel(55, 55)), QColor(90, 120, 60));
    // Both are listed; the refused one as not drawn.
    QStringList rows;
    for (list.moveFirst(); !list.isEOF(); list.moveNext())
        rows << u("%1:%2").arg(list.field(0).toLongLong()).arg(list.field(7).toLongLong());
    EXPECT_EQ(rows, QStringList({u("2:1"), u("1:0")}));
}

TEST_P(MapGeoPicsTest, ARefusedPictureIsReportedOnceWhileTheWindowIsOpen)
{
    addPlanBehind(QByteArray("\x89PNG\r\n\x1a\n", 8) + "abgebrochen");
    Module1::setHasGeoPic(true);
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    w->view.pixelSize = 0.0001;
    for (int redraw = 0; redraw < 3; ++redraw) {
        SCOPED_TRACE(redraw);
        const int m = mark();
        if (redraw == 0)
            script({u("error: 1")});
        w->loadFromWMS(0, 0.03, true, true, 1);
        EXPECT_EQ(kindsSince(m), redraw == 0 ? QStringList{u("error")} : QStringList());
        if (redraw == 0) {
            EXPECT_TRUE(textsSince(m).value(0).contains(folder + u("kaputt.png")))
                << textsSince(m).value(0).toStdString();
        }
        // The good plan is drawn every time.
        EXPECT_EQ(canvasAt(w, 55, 55), QColor(90, 120, 60));
    }
}

TEST_P(MapGeoPicsTest, AClosePlanScalesOnlyItsPartOnTheCanvasToTheSamePixels)
{
    // r 10: the whole plan would be 4000 x 3000; the canvas shows 80 x 60 of
    // its pixels.
    draw(0.00001);
    FreeImageAdapter::Picture full = FreeImageAdapter::load(folder + u("plan.png"));
    QImage whole = FreeImageAdapter::toQImage(FreeImageAdapter::rescale(
                                                  full, 4000, 3000,
                                                  FreeImageAdapter::Filter::Lanczos3))
                       .copy(0, 0, 800, 600)
                       .convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 2; y < 598; ++y)
        for (int x = 2; x < 798; ++x) {
            const QColor a(canvas.pixel(x, y)), b(whole.pixel(x, y));
            if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                std::abs(a.blue() - b.blue()) > 2)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_P(MapGeoPicsTest, ARightClickOnAGeometryOverAPlanGivesTheGeometrysMenu)
{
    // The plan (picture 1) covers the canvas pixels 0..400 x 0..300; feature
    // outline 1 lies over its pixels 100..200 x 100..200.
    addShape(1, 5, 7, {{0.01, 0.02}, {0.02, 0.02}, {0.02, 0.01}, {0.01, 0.01}});
    Module1::InsertShapeAreaAndCentroid(1);
    rights(1, {1});
    frmKartierungLayer *w = openOnPlan();
    ASSERT_NE(w, nullptr);
    // The main window's two menus.
    QMenu *shapeMenu = mainMenu("mnuPopUpDeleteShape");
    for (const char *entry : {"mnuPopUpEditTag_0", "mnuDeleteShape"})
        shapeMenu->addAction(u(entry))->setObjectName(u(entry));
    mainMenu("popupMnuGeoPic")->addAction(u("Nach hinten"))->setObjectName(u("mnuDrawOrder_0"));
    const auto menuAt = [&](const QPoint &at) {
        const int before = int(dialogs().transcript().size());
        script({u("menu: <cancel>")});
        QTest::mouseMove(w->PictureSrc, at);
        QTest::mouseClick(w->PictureSrc, Qt::RightButton, {}, at);
        QStringList menus;
        for (int i = before; i < dialogs().transcript().size(); ++i)
            if (dialogs().transcript().at(i).value(u("kind")).toString() == u("menu"))
                menus << dialogs().transcript().at(i).value(u("title")).toString();
        return menus;
    };
    // Viewing, drawing, and drawing with the outline chosen by a click (its
    // vertex markers shown).
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        w->TSKartierungsmodus_Click(step == 0 ? 0 : 1);
        w->loadFromWMS(0, 0.03, true, true, 1);
        ASSERT_TRUE(w->rsGeoPics.isOpen());
        if (step == 2) {
            QTest::mouseMove(w->PictureSrc, QPoint(150, 150));
            QTest::mouseClick(w->PictureSrc, Qt::LeftButton, {}, QPoint(150, 150));
            ASSERT_TRUE(w->edit.koordMarkers && w->edit.koordMarkers->Count() > 0);
        }
        EXPECT_EQ(menuAt(QPoint(160, 140)), QStringList{u("mnuPopUpDeleteShape")});
        EXPECT_EQ(menuAt(QPoint(300, 250)), QStringList{u("popupMnuGeoPic")});
    }
}

TEST_P(MapGeoPicsTest, TheFullRedrawLaysThePlansUnderTheGeometriesAndFramesTheUndrawn)
{
    frmKartierungLayer *w = openOnPlan();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->rsGeoPics.isOpen());
    EXPECT_EQ(canvasAt(w, 55, 55), QColor(90, 120, 60));
    EXPECT_EQ(canvasAt(w, 125, 125), QColor(250, 250, 245));
    ASSERT_NE(w->mShapes, nullptr);
    ASSERT_EQ(w->mShapes->Count(), 1);
    EXPECT_EQ(w->mShapes->Item(1)->ShapeKind(), MapRenderer::kFrameKind);
    EXPECT_EQ(w->mShapes->Item(1)->ShapeType(), 0);
    // Its file gone: listed, not drawn, framed in magenta in the geometry
    // layer (blended at 180/255).
    QFile::remove(folder + u("plan.png"));
    w->loadFromWMS(0, 0.03, true, true, 1);
    EXPECT_EQ(w->mShapes->Item(1)->ShapeType(), 1);
    EXPECT_EQ(canvasAt(w, 55, 55), QColor(250, 250, 245));
    EXPECT_NEAR(canvasAt(w, 0, 150).green(), blend(0, 250, 180), 2);
    EXPECT_NEAR(canvasAt(w, 0, 150).red(), blend(255, 250, 180), 2);
}

namespace {

// The map window on a local server with three WMS layers and the picture
// layer; the redraws it sends to the server are counted.
class MapLayerChecks : public MapWindowTest
{
protected:
    frmKartierungLayer *openOnServer()
    {
        server.answer("200 OK", {"Content-Type: image/png"},
                      png(QSize(1400, 800), QColor(200, 220, 200)));
        writeServers({serverLine(u("Lokal"), server.url(u("/wms?")), u("Flur,Wege,Gewässer"))});
        Module1::setHasGeoPic(true);
        frmKartierungLayer *w = openMap();
        if (w) {
            w->wmsClient->setRequestTimeout(150);
            w->LayerTimer->stop();
            w->reloadPending = false;
        }
        return w;
    }
    static QListWidgetItem *entry(frmKartierungLayer *w, const QString &text)
    {
        const QList<QListWidgetItem *> found = w->LVDetail->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void toggle(QListWidgetItem *item)
    {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    LocalServer server;
};

} // namespace

TEST_P(MapLayerChecks, ChecksWithinTheTimerGiveOneRedrawFullOnlyForTheBackgroundLayers)
{
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *name;
        QStringList entries;
        bool full; // the background is fetched again
    };
    const Case cases[] = {
        {"three web-map layers", {u("Flur"), u("Wege"), u("Gewässer")}, true},
        {"the plans", {u("GeoPics")}, true},
        {"the search result", {u("Objekte aus Suche")}, false},
        {"a kind and its label", {w->LVDetail->item(1)->text(), w->LVDetail->item(10)->text()},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.requestCount;
        for (const QString &name : c.entries) {
            QListWidgetItem *item = entry(w, name);
            ASSERT_NE(item, nullptr) << name.toStdString();
            toggle(item);
            EXPECT_TRUE(w->LayerTimer->isActive());
            EXPECT_GT(w->LayerTimer->remainingTime(), 900);
        }
        EXPECT_EQ(w->reloadPending, c.full);
        EXPECT_EQ(server.requestCount, before);
        w->LayerTimer_Timer();
        EXPECT_EQ(server.requestCount, before + (c.full ? 1 : 0));
        EXPECT_FALSE(w->reloadPending);
    }
    // The three layers were unchecked together: the one request asked for
    // none of them.
    EXPECT_FALSE(w->lastRequestUrl.contains(u("Flur")));
    EXPECT_EQ(w->layerState.geoPicEntry[1], 0);

    // Through the window's own timer: the three checks of the layers again,
    // one redraw when it runs out.
    w->LayerTimer->setInterval(150);
    const int before = server.requestCount;
    for (const char *name : {"Flur", "Wege", "Gewässer"})
        toggle(entry(w, u(name)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->LayerTimer->isActive(); }, 3000));
    EXPECT_EQ(server.requestCount, before + 1);
    EXPECT_TRUE(w->lastRequestUrl.contains(u("LAYERS=Flur,Wege,Gew")));
}

TEST_P(MapLayerChecks, OnlyAChangedCheckStateOfAnEntryIsALayerCheck)
{
    frmKartierungLayer *w = openOnServer();
    ASSERT_NE(w, nullptr);
    QListWidgetItem *kind = w->LVDetail->item(1);
    const int n = w->layerKindLast + 1;
    const bool stored = w->layerState.layerChecks[1];
    // Its text, its tool tip: no check.
    kind->setText(kind->text() + u(" "));
    kind->setToolTip(u("Fläche"));
    EXPECT_FALSE(w->LayerTimer->isActive());
    // Set by code behind the list's back and set back to what the list
    // stored: no change.
    {
        const QSignalBlocker block(w->LVDetail);
        kind->setCheckState(stored ? Qt::Unchecked : Qt::Checked);
    }
    kind->setCheckState(stored ? Qt::Checked : Qt::Unchecked);
    EXPECT_FALSE(w->LayerTimer->isActive());
    EXPECT_EQ(w->layerState.layerChecks[1], stored);
    // While the list is being built nothing is recorded.
    w->layerState.layerListBuilding = true;
    toggle(kind);
    w->layerState.layerListBuilding = false;
    EXPECT_FALSE(w->LayerTimer->isActive());
    EXPECT_EQ(w->layerState.layerChecks[1], stored);
    toggle(kind); // back to the stored state: nothing
    EXPECT_FALSE(w->LayerTimer->isActive());
    // A real check of a label entry and of the inner contours.
    QListWidgetItem *label = w->LVDetail->item(n + 1);
    const bool labelStored = w->layerState.layerChecks[n + 1];
    toggle(label);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_EQ(w->layerState.layerChecks[n + 1], !labelStored);
    w->LayerTimer->stop();
    QListWidgetItem *inner = entry(w, u("Binnenkonturen"));
    ASSERT_NE(inner, nullptr);
    const qint32 innerStored = w->layerState.innerContourEntry[1];
    toggle(inner);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_EQ(w->layerState.innerContourEntry[1], innerStored ? 0 : 1);
    EXPECT_FALSE(w->reloadPending);
}

SEDIMO_DB_BACKENDS(MapLayerChecks);

TEST_P(MapLayersWindow, GroupModeDrawsTheGroupsInTheirColoursTheFirstOnTop)
{
    // Two overlapping areas in groups A and B, a third in none; pixels at
    // full opacity.
    addShape(1, 2, 7, {{20, 280}, {200, 280}, {200, 100}, {20, 100}});
    addShape(2, 2, 7, {{100, 200}, {300, 200}, {300, 20}, {100, 20}});
    addShape(3, 2, 7, {{320, 280}, {380, 280}, {380, 220}, {320, 220}});
    for (int id = 1; id <= 3; ++id)
        Module1::InsertShapeAreaAndCentroid(id);
    const QColor blue(0, 0, 255), green(0, 255, 0), grey(220, 220, 220), blank(250, 250, 245);
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES "
              "(1, 'A', 255, %1, 1), (2, 'B', 255, %2, 1)")
                .arg(Module1::rgb(0, 0, 255))
                .arg(Module1::rgb(0, 255, 0)));
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    w->SliderOpacity->setValue(255);
    struct Case
    {
        const char *tags;
        QColor overlap, onlyB, none;
    };
    const Case cases[] = {
        {"A,B", blue, green, blank},
        {"B,A", green, green, blank},
        {"A,hintergrund", blue, grey, grey},
        {"hintergrund", grey, grey, grey},
        {"", QColor(), QColor(), QColor()}, // the layer colours: hatched, no group fill
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tags);
        w->setTxtTags(u(c.tags));
        showAt(w, 1);
        EXPECT_EQ(w->tagModeDrawn, *c.tags != 0);
        if (!c.overlap.isValid()) {
            // Hatched in the kind's colour: the third area is drawn too.
            EXPECT_NE(canvasAt(w, 150, 150), blue);
            const QImage shown = w->PictureSrc->picture();
            EXPECT_GT(coloursIn(shown, QRect(325, 25, 50, 50)).size(), 1);
            continue;
        }
        EXPECT_EQ(canvasAt(w, 150, 150), c.overlap);
        EXPECT_EQ(canvasAt(w, 250, 250), c.onlyB);
        EXPECT_EQ(canvasAt(w, 350, 50), c.none);
    }
}

TEST_P(MapGeoPicsTest, OfTwoOverlappingPlansTheSmallerOrderLiesInFront)
{
    // A red plan of 400 x 200 pixels on the canvas pixels 120 to 519 and 120
    // to 319, over part of the first plan and its magenta square.
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(QColor(200, 40, 40));
    ASSERT_TRUE(red.save(folder + u("rot.png")));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name, PrintIt) "
              "VALUES (501, 20, '', '%1', 'rot.png', 1)")
                .arg(folder));
    execRaw(u("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, width, height, "
              "epsg, factor, lorder, quelleid) VALUES (2, 'rot.png', 0.012, -0.002, 0.052, 0.018, "
              "400, 200, 25832, 0.0001, 2, 501)"));
    const QColor plan(90, 120, 60), back(200, 40, 40), blank(250, 250, 245);
    struct Case
    {
        int redOrder;
        QColor overlap; // pixel (185, 185): both plans
        QColor inSquare; // (125, 125): the first plan's magenta over the red one
    };
    // lorder 1 of the first plan: red behind it shows only in its square;
    // red in front covers both.
    for (const Case &c : {Case{2, plan, back}, Case{0, back, back}}) {
        SCOPED_TRACE(c.redOrder);
        execRaw(u("UPDATE tbGeoPic SET lorder = %1 WHERE pic_id = 2").arg(c.redOrder));
        Recordset list = draw(0.0001);
        ASSERT_TRUE(list.isOpen());
        EXPECT_EQ(list.recordCount(), 2);
        EXPECT_EQ(QColor(canvas.pixel(185, 185)), c.overlap);
        EXPECT_EQ(QColor(canvas.pixel(125, 125)), c.inSquare);
        EXPECT_EQ(QColor(canvas.pixel(455, 205)), back);    // the red plan alone
        EXPECT_EQ(QColor(canvas.pixel(55, 55)), plan);      // the first alone
        EXPECT_EQ(QColor(canvas.pixel(500, 500)), blank);   // neither
    }
}

TEST_P(MapGeoPicsTest, OverAWebMapBackgroundThePlansAreBlendedAt240)
{
    Module1::setHasGeoPic(true);
    LocalServer server;
    const QColor wms(40, 60, 200);
    server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(1400, 1100), wms));
    writeServers({serverLine(u("Lokal"), server.url(u("/wms?")), u("Flur"))});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->wmsClient->setRequestTimeout(1000);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    w->view.pixelSize = 0.0001;
    w->loadFromWMS(0, 0.03, true, true, 1);
    ASSERT_FALSE(w->wmsImageFile.isEmpty());
    const QColor plan(90, 120, 60);
    const QColor px = canvasAt(w, 55, 55);
    EXPECT_NEAR(px.red(), blend(plan.red(), wms.red(), 240), 1);
    EXPECT_NEAR(px.green(), blend(plan.green(), wms.green(), 240), 1);
    EXPECT_NEAR(px.blue(), blend(plan.blue(), wms.blue(), 240), 1);
    // Magenta shows the web map; beside the plan the web map as it came.
    EXPECT_EQ(canvasAt(w, 125, 125), wms);
    EXPECT_EQ(canvasAt(w, 600, 500), wms);
}

SEDIMO_DB_BACKENDS(MapGeoPicsTest);
TEST_P(MapRendererDb, ARectangleSelectsOnlyTheTickedKindsAlsoWithAllButOneTicked)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) SELECT 7, 'Grabung 7' WHERE NOT EXISTS "
              "(SELECT 1 FROM tbAusgrab WHERE AsgID = 7)"));
    // The box holds geometry 8 (kind 99) alone; the layer list has seven kinds.
    const QVector<int> all = {2, 3, 5, 8, 9, 11, 99};
    const struct { const char *name; QVector<int> ticked; QStringList selected; } cases[] = {
        {"all", all, {u("8")}},
        {"all but the boxed kind", {2, 3, 5, 8, 9, 11}, {}},
        {"the boxed kind alone", {99}, {u("8")}},
        {"all but another kind", {2, 3, 5, 8, 9, 99}, {u("8")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SelectionQuery::State s;
        s.dbKind = 0;
        s.kindCount = int(all.size());
        s.checkedKinds = c.ticked;
        s.x1 = 15;
        s.y1 = 25;
        s.x2 = 45;
        s.y2 = 55;
        Recordset rs = Navigation::executeSQL(SelectionQuery::buildStatement(s));
        ASSERT_TRUE(rs.isOpen());
        QStringList ids;
        for (; !rs.isEOF(); rs.moveNext())
            if (!ids.contains(rs.field(u("ShapeID")).toString()))
                ids << rs.field(u("ShapeID")).toString();
        EXPECT_EQ(ids, c.selected);
    }
}

// The direct fetch runs its statements past the connection's run(), on the
// server's connection and the file's handle themselves: the connection's
// statement observer sees each of them, on the thread that fetches. The
// view read as one statement: that statement. Read in parts: on the server
// each part on its own session, in the snapshot the main session exports;
// on the file database the view's ids in the extent index, each range's
// geometries and vertex walk, on both connections, each in a read
// transaction of its own.
TEST_P(MapRendererDb, TheStatementObserverSeesEveryStatementOfTheDirectFetch)
{
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    execRaw(u("DELETE FROM tbShapes"));
    const QString numbers =
        u("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) ");
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, MinX, MaxX, MinY, MaxY, Area, CentroidX, CentroidY) ") +
            numbers +
            u("SELECT 10 + i, 7, 7, 1, 2, 0, 1.5 * (i % 250), 1.5 * (i % 250) + 1, "
              "280 - 2.5 * (i / 250), 281 - 2.5 * (i / 250), 0.5, 1.5 * (i % 250) + 0.5, "
              "280.5 - 2.5 * (i / 250) FROM n"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) ") +
            numbers + u(", v(k) AS (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) ") +
            u("SELECT 10 + i, k, 1.5 * (i % 250) + (k - 1) * 0.5, 280 - 2.5 * (i / 250) + "
              "(k / 2) * 0.8, 0 FROM n CROSS JOIN v"));
    MapRenderer::RenderState s = state(0.3);
    s.dbKind = conn().kind();
    s.extentIndex = MapRenderer::hasExtentIndex();
    const QString sql = MapRenderer::fetchSql(s, {}, conn());
    MapFetch::Readers readers;
    for (const bool inParts : {false, true}) {
        SCOPED_TRACE(inParts ? "in parts" : "one statement");
        QStringList seen;
        bool elsewhere = false;
        QThread *const fetching = QThread::currentThread();
        conn().setStatementObserver([&](const QString &statement) {
            seen << statement;
            elsewhere = elsewhere || QThread::currentThread() != fetching;
        });
        clsShapes shapes;
        const bool fetched =
            MapFetch::fetchShapes(conn(), sql, s, false, shapes, inParts ? &readers : nullptr);
        conn().setStatementObserver({});
        ASSERT_TRUE(fetched);
        EXPECT_EQ(shapes.Count(), 1500);
        EXPECT_FALSE(elsewhere);
        const QString all = seen.join(u("\n"));
        if (!inParts) {
            EXPECT_EQ(seen.count(sql), 1) << qPrintable(all);
            continue;
        }
        EXPECT_EQ(seen.count(u("BEGIN")) + seen.filter(QRegularExpression(u("^BEGIN "))).size(),
                  isPostgres() ? MapFetch::kServerParts : 2)
            << qPrintable(all);
        EXPECT_EQ(seen.count(u("COMMIT")), isPostgres() ? MapFetch::kServerParts : 2)
            << qPrintable(all);
        if (isPostgres()) {
            EXPECT_EQ(seen.count(u("SELECT pg_export_snapshot()")), 1) << qPrintable(all);
            EXPECT_EQ(seen.filter(u("SET TRANSACTION SNAPSHOT '")).size(),
                      MapFetch::kServerParts - 1)
                << qPrintable(all);
            // Each part the view's statement with a box of its own band
            // instead of the whole view's.
            const qsizetype box = sql.lastIndexOf(u("&& box("));
            ASSERT_GT(box, 0) << qPrintable(sql);
            const QStringList parts = seen.filter(QRegularExpression(
                u("^") + QRegularExpression::escape(sql.left(box)) + u("&& box\\(")));
            EXPECT_EQ(QSet<QString>(parts.cbegin(), parts.cend()).size(), MapFetch::kServerParts)
                << qPrintable(all);
            EXPECT_EQ(parts.size(), MapFetch::kServerParts) << qPrintable(all);
            EXPECT_TRUE(parts.filter(sql.mid(box)).isEmpty()) << qPrintable(all);
            continue;
        }
        // The view's ids lie close together: ranges walked, each with its
        // geometries' statement and at least one run of the vertex walk.
        const QStringList ranges = seen.filter(u(" FROM tbShapes WHERE 1 "));
        EXPECT_GE(ranges.size(), 2) << qPrintable(all);
        EXPECT_GE(seen.count(QString::fromUtf8(MapRenderer::kVertexWalk)), ranges.size())
            << qPrintable(all);
        EXPECT_GE(seen.filter(u("SELECT id FROM [")).size(), 2) << qPrintable(all);
    }
}

SEDIMO_DB_BACKENDS(MapRendererDb);
SEDIMO_DB_BACKENDS(MapLayersWindow);
