/*
 * Checks two results of SelectionQuery: the SQL text built from a State, and the shape objects
 * made from a Geometry and a ShapeContext. The statement is inspected as text and never run; each
 * row of kCases is laid over baseState, and fragments are counted and compared with the number of
 * union parts. The shape tests feed one fixed triangle to makeShape and change the context step by
 * step, so a setting made early in a test still holds further down.
 */
#include "map/MapRenderer.h"
#include "map/SelectionQuery.h"
#include "shapes/IShape.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

QString sq(const char *s) { return QString::fromUtf8(s); }

// The box mixes whole and fractional edges, so the statement must show 10.5 and 40.25 with a point
// but 20 and 30 without decimals. kindCount has to match the size of kAll, since a full list is
// expected to give no kind condition.
SelectionQuery::State baseState()
{
    SelectionQuery::State s;
    s.kindCount = 9;
    s.checkedKinds = {5};
    s.x1 = 10.5;
    s.y1 = 20;
    s.x2 = 30;
    s.y2 = 40.25;
    return s;
}

struct StatementCase
{
    const char *name;
    // 1 selects the Oracle expectations; 0 and 2 share the others.
    int dbKind;
    bool findSpot;
    QVector<int> kinds; // empty: none ticked; 9 codes: all
    // 0 means that no EPSG condition may appear.
    qint32 epsg;
    bool showMe;
    const char *tags;
    // Expected: the number of union parts, of EPSG conditions and of
    // sub-selects; whether the kind condition, the grey filter and the draw
    // order column appear; the order clause.
    int parts;
    // Counted apart from the parts because the find-spot variant has one part without it:
    // FileFindSpotEpsg expects 3 parts but 2 conditions.
    int epsgConditions;
    bool kindCondition;
    // Expected for the tag A alone, but not once "hintergrund" is among the tags, in upper or
    // lower case. The attributes are joined either way.
    bool grey;
    bool attributes;
    // The Oracle rows sort by column position: 6, 25 and 11 stand where the other rows name
    // ShapeArt, LOrder and Area. A change to the select list therefore shifts these numbers.
    const char *order;
};

const QVector<int> kAll = {2, 3, 4, 5, 11, 7, 8, 9, 10};

// No ticked kind gives an empty statement, not an unrestricted one. Example: FileFindSpotEpsg has
// 3 parts, hence 2 UNIONs, 3 kind conditions and 3 DrawMe conditions, but only one join to
// tbFundstellen.
const StatementCase kCases[] = {
    {"FileNoKinds", 0, false, {}, 0, false, "", 0, 0, false, false, false, ""},
    {"FileSomeKinds", 0, false, {5, 3}, 0, false, "", 2, 0, true, false, false,
     " ORDER BY ShapeArt, Area DESC, 1, ShapeKoordNumber"},
    {"FileAllKinds", 2, false, kAll, 0, false, "", 2, 0, false, false, false,
     " ORDER BY ShapeArt, Area DESC, 1, ShapeKoordNumber"},
    {"FileEpsg", 0, false, {5}, 25832, false, "", 2, 2, true, false, false,
     " ORDER BY ShapeArt, Area DESC, 1, ShapeKoordNumber"},
    {"FileFindSpotEpsg", 0, true, {5}, 25832, true, "", 3, 2, true, false, false,
     " ORDER BY ShapeArt, Area DESC, 1, ShapeKoordNumber"},
    {"FileTagA", 0, false, {5}, 0, false, "A", 2, 0, true, true, true,
     " ORDER BY ShapeArt, LOrder, Area DESC, 1, ShapeKoordNumber"},
    {"FileTagBackground", 2, false, {5}, 0, false, "A,hintergrund", 2, 0, true, false, true,
     " ORDER BY ShapeArt, LOrder, Area DESC, 1, ShapeKoordNumber"},
    {"FileTagBackgroundUpper", 0, true, {5}, 0, false, "A,HINTERGRUND", 3, 0, true, false, true,
     " ORDER BY ShapeArt, LOrder, Area DESC, 1, ShapeKoordNumber"},
    {"FileTagOnlyBackground", 0, false, {5}, 0, false, "hintergrund", 2, 0, true, false, true,
     " ORDER BY ShapeArt, LOrder, Area DESC, 1, ShapeKoordNumber"},
    {"OracleSome", 1, false, {5, 3}, 25832, true, "", 2, 2, true, false, false,
     " ORDER BY 6, 11 DESC, 1, 8"},
    {"OracleFindSpot", 1, true, kAll, 25832, false, "A", 2, 1, false, true, true,
     " ORDER BY 6, 25, 11 DESC, 1, 8"},
    {"OracleBackground", 1, false, {5}, 0, false, "A,hintergrund", 2, 0, true, false, true,
     " ORDER BY 6, 25, 11 DESC, 1, 8"},
};

class SelectionStatement : public ::testing::TestWithParam<StatementCase>
{
};

} // namespace

TEST_P(SelectionStatement, HasThePartsAndConditionsOfItsState)
{
    const StatementCase &c = GetParam();
    SelectionQuery::State s = baseState();
    s.dbKind = c.dbKind;
    s.findSpotVariant = c.findSpot;
    s.checkedKinds = c.kinds;
    s.epsg = c.epsg;
    s.checkShowMe = c.showMe;
    // The tag fields come from the renderer's own reading of the tag text, so the rows with tags
    // cover tagSetup together with the statement.
    const MapRenderer::TagSetup tags = MapRenderer::tagSetup(sq(c.tags), 1);
    s.tagMode = tags.wanted;
    s.greyFilter = tags.greyFilter;
    const QString sql = SelectionQuery::buildStatement(s);
    // Has to return here: the count of UNIONs below would otherwise be compared with -1.
    if (c.parts == 0) {
        EXPECT_TRUE(sql.isEmpty());
        return;
    }
    EXPECT_EQ(sql.count(sq(" UNION ")), c.parts - 1) << sql.toStdString();
    EXPECT_EQ(sql.count(sq(" AND EPSG = 25832")), c.epsgConditions);
    // The shorter text must occur just as often, which rules out a condition with another number,
    // such as EPSG = 0 when none is set.
    EXPECT_EQ(sql.count(sq(" AND EPSG")), c.epsgConditions);
    EXPECT_EQ(sql.count(sq("tbShapes.shapeArt IN(")), c.kindCondition ? c.parts : 0);
    // The codes keep the order in which they were ticked; they are not sorted to 3,5.
    if (c.kindCondition && c.kinds.size() == 2) {
        EXPECT_TRUE(sql.contains(sq(" AND tbShapes.shapeArt IN(5,3) ")));
    }
    EXPECT_EQ(sql.count(sq(" AND DrawMe = 1 ")), c.showMe ? c.parts : 0);
    EXPECT_EQ(sql.count(sq("ForeColor <> 13158600")), c.grey ? c.parts : 0);
    EXPECT_EQ(sql.count(sq(", tbShapesAttributes ")), c.attributes ? c.parts : 0);
    // LOrder has to be in the select list of each part, because the rows of a union can only be
    // sorted by columns it delivers.
    EXPECT_EQ(sql.count(sq("tbShapesAttributes.LOrder")), c.attributes ? c.parts : 0);
    // The extent: the box wholly inside, edges included, with decimal points.
    EXPECT_EQ(sql.count(sq(" AND tbShapes.minx >= 10.5 AND tbShapes.miny >= 20 AND "
                          "tbShapes.maxx <= 30 AND tbShapes.maxy <= 40.25 AND tbShapes.minx <= 30 "
                          "AND tbShapes.miny <= 40.25 ")),
              c.parts);
    EXPECT_EQ(sql.count(sq("tbShapes.ShapeFndStID = tbFundstellen.FndStID")), c.findSpot ? 1 : 0);
    EXPECT_TRUE(sql.endsWith(sq(c.order))) << sql.toStdString();
    // With find spots, both ways to the owning record sit in one OR here, where the other
    // databases use a part for each. That is why OracleFindSpot expects 2 parts and the file cases
    // expect 3.
    if (c.dbKind == 1) {
        EXPECT_FALSE(sql.contains(sq("tbShapes.*")));
        EXPECT_TRUE(sql.startsWith(sq("SELECT tbShapes.ShapeID, tbShapes.ShapeFndStID, ")));
        EXPECT_EQ(sql.contains(sq("(tbAusgrab.AsgID = tbShapes.ShapeFndStID OR tbAusgrab.AsgID = "
                                 "tbShapes.ShapeBezID) ")),
                  c.findSpot);
    } else {
        EXPECT_FALSE(sql.contains(sq("tbShapes.*")));
        EXPECT_EQ(sql.count(sq("SELECT tbShapes.ShapeID, tbShapes.ShapeFndStID, ")), c.parts);
        // The find-spot variant reaches the owning record first.
        if (c.findSpot) {
            EXPECT_LT(sql.indexOf(sq("(tbAusgrab.AsgID = tbShapes.ShapeBezID)")),
                      sql.indexOf(sq("(tbAusgrab.AsgID = tbShapes.ShapeFndStID)")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionStatement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatementCase> &info) {
                             // GoogleTest builds the test name from this, so the names in kCases
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ shape objects

namespace {

// The centroid (5, 4) and the first vertex (0, 0) differ in x, so ShapePosX tells which of the two
// a symbol was placed on.
SelectionQuery::Geometry geometry(qint32 art, qint32 type = 1)
{
    SelectionQuery::Geometry g;
    g.id = 7;
    g.art = art;
    g.type = type;
    g.parentID = 3;
    g.points = {{0, 0}, {10, 0}, {10, 10}};
    g.centroid = {5, 4};
    return g;
}

} // namespace

// The limit is 0.5 map units a pixel and belongs to the polygons: 0.51 gives a symbol at the
// centroid, 0.5 the polygon.
TEST(SelectionShapes, FeatureOutlinesAreSymbolsZoomedOutAndPolygonsZoomedIn)
{
    SelectionQuery::ShapeContext c;
    c.symbolSize = 14;
    c.pixelSize = 0.51;
    auto symbol = SelectionQuery::makeShape(geometry(5), c);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->ShapeType(), 2);
    EXPECT_EQ(symbol->CharSign(), 109);
    EXPECT_EQ(symbol->ShapeSize(), 15);
    EXPECT_EQ(symbol->ShapePosX(), 5);
    c.pixelSize = 0.5;
    auto polygon = SelectionQuery::makeShape(geometry(5), c);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->ShapeType(), 1);
    EXPECT_EQ(polygon->ShapeCol(), 255);
    EXPECT_EQ(polygon->BackCol(), MapRenderer::kFeatureFill);
    // The geometry's parent is 3, but it is passed on only with group attributes.
    EXPECT_EQ(polygon->ParentID(), 0);
    c.drawingMode = true;
    EXPECT_EQ(SelectionQuery::makeShape(geometry(5), c)->BackCol(), -1);
    // With group attributes the fill is red and the parent is kept.
    c.tagMode = true;
    // drawingMode is still on from above, so the group fill also wins over the -1 for no fill.
    auto tagged = SelectionQuery::makeShape(geometry(5), c);
    EXPECT_EQ(tagged->BackCol(), 255);
    EXPECT_EQ(tagged->ParentID(), 3);
    EXPECT_EQ(tagged->attWidth(), 2);
}

// An inner contour, type 5, needs both the ticked layer and the zoom. Zoomed out it yields
// nothing, with no symbol in its place, and unlike a plain outline it keeps its parent without
// group attributes.
TEST(SelectionShapes, InnerContoursOnlyZoomedInWithTheirLayerTicked)
{
    SelectionQuery::ShapeContext c;
    c.pixelSize = 0.5;
    EXPECT_FALSE(SelectionQuery::makeShape(geometry(5, 5), c));
    c.innerContours = true;
    auto contour = SelectionQuery::makeShape(geometry(5, 5), c);
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour->ShapeType(), 5);
    EXPECT_EQ(contour->ParentID(), 3);
    c.pixelSize = 0.51;
    EXPECT_FALSE(SelectionQuery::makeShape(geometry(5, 5), c));
}

TEST(SelectionShapes, TheGeometryBeingDrawnIsLeftOutUnlessItIsAPoint)
{
    SelectionQuery::ShapeContext c;
    // Matches the id that geometry() sets. The close zoom and the ticked contour layer make sure
    // that nothing else is the reason for an empty result.
    c.editShapeID = 7;
    c.pixelSize = 0.1;
    c.innerContours = true;
    for (qint32 art : {2, 3, 4, 5, 11})
        EXPECT_FALSE(SelectionQuery::makeShape(geometry(art), c)) << art;
    struct Point
    {
        qint32 art;
        qint16 sign;
        qint32 size;
    };
    c.symbolSize = 10;
    c.symbolFactor = 2;
    // Kinds 6 to 10 differ in sign and size. With size 10 and factor 2 the sizes come to (10 + 2)
    // * 2 = 24, (10 + 1) * 2 = 22, 10 * 2 = 20 and (10 - 2) * 2 = 16.
    for (const Point &p : {Point{6, 102, 24}, Point{7, 113, 24}, Point{8, 109, 22},
                           Point{9, 111, 20}, Point{10, 111, 16}}) {
        auto symbol = SelectionQuery::makeShape(geometry(p.art), c);
        ASSERT_TRUE(symbol) << p.art;
        EXPECT_EQ(symbol->CharSign(), p.sign);
        EXPECT_EQ(symbol->ShapeSize(), p.size);
        EXPECT_EQ(symbol->ShapeKind(), p.art);
        EXPECT_EQ(symbol->ShapeCol(), 255);
        // Point kinds sit on their first vertex, x = 0, not on the centroid at x = 5.
        EXPECT_EQ(symbol->ShapePosX(), 0);
    }
    EXPECT_FALSE(SelectionQuery::makeShape(geometry(12), c));
}
