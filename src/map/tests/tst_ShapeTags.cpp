/*
 * Checks the group functions of Module1 and the colouring of ShapeTagColors against a test
 * database, reading the results back with SQL of its own. ShapeTagsTest seeds the shapes and
 * writes memberships straight into tbShapeTags; a test then calls a function and compares the
 * membership row and the shape's DrawMe. TagColoursTest adds overlapping groups to the same shapes
 * and compares the rows that apply() leaves in tbShapesAttributes, on one connection and on two.
 */
#include "map/Module1_shapeTags.h"
#include "map/ShapeTagColors.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"

#include "MapTestText.h"

#include <QList>
#include <QString>
#include <memory>

namespace {

// Red, green and blue of a colour red + 256 * green + 65536 * blue.
QList<int> channels(qint32 colour)
{
    // For example 13145700 = 100 + 256 * 150 + 65536 * 200 gives {100, 150, 200}. The mask after
    // each shift cuts off the higher channels.
    return {colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff};
}

// Both bounds are inclusive. Black passes 0 to 100, so a line colour left at 0 is not noticed by
// this check; a fill left at 0 fails 140 to 255.
bool channelsWithin(qint32 colour, int low, int high)
{
    for (int c : channels(colour))
        if (c < low || c > high)
            return false;
    return true;
}

// Shapes 1 (an outline with the inner contour 2), 3, 4, 5 and 6.
class ShapeTagsTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base class ends only its own SetUp, so the inserts below have to be held
        // back here.
        if (IsSkipped())
            return;
        // DrawMe is left to the column's default, and the tests count on that being 1: shape 4 is
        // expected at 1 before anything has set it.
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ParentID) VALUES (1, 3, 40, 1, 5, 0, 0), (2, 3, 40, 5, 5, 0, 1), "
                  "(3, 3, 41, 1, 5, 0, 0), (4, 3, 42, 1, 5, 0, 0), (5, 3, 43, 1, 5, 0, 0), "
                  "(6, 3, 44, 1, 5, 0, 0)"));
    }

    // Bypasses Module1, so a row with showMe 0 leaves the shape's DrawMe as it was. The values
    // become part of the SQL text, hence the doubled quotes; a tag must not hold a percent sign
    // before a digit, which the next arg call would fill in.
    void member(int shapeID, const char *tag, int fore, int back, int showMe = 1)
    {
        execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES "
                  "(%1, '%2', %3, %4, %5)")
                    .arg(shapeID)
                    .arg(QString::fromUtf8(tag).replace(u("'"), u("''")))
                    .arg(fore)
                    .arg(back)
                    .arg(showMe));
    }

    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    qint64 drawMe(int shapeID)
    {
        return count(u("SELECT DrawMe FROM tbShapes WHERE ShapeID = %1").arg(shapeID));
    }
    // ForeColor, BackColor and ShowMe of a membership row, empty when none.
    QList<qint64> row(int shapeID, const QString &tag)
    {
        Recordset rs = conn().query(u("SELECT ForeColor, BackColor, ShowMe FROM tbShapeTags WHERE "
                                      "ShapeID = ? AND Tag = ?"),
                                    {shapeID, tag});
        if (rs.isEOF())
            return {};
        return {rs.field(0).toLongLong(), rs.field(1).toLongLong(), rs.field(2).toLongLong()};
    }
};

TEST_P(ShapeTagsTest, ANewGroupGetsADarkLineAndALightFillAndIsShown)
{
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QString tag = u("Gruppe %1").arg(i);
        // Fresh zeros in each round: (0, 0) asks for colours, and the call writes its choice back
        // into both variables.
        qint32 fore = 0, back = 0;
        EXPECT_TRUE(Module1::addShapeToTag(1, tag, fore, back));
        EXPECT_TRUE(channelsWithin(fore, 0, 100)) << fore;
        EXPECT_TRUE(channelsWithin(back, 140, 255)) << back;
        EXPECT_EQ(row(1, tag), (QList<qint64>{fore, back, 1}));
        EXPECT_EQ(Module1::getTagColors(tag), (std::array<qint32, 2>{fore, back}));
    }
    EXPECT_EQ(drawMe(1), 1);
    EXPECT_EQ(drawMe(2), 1);
}

TEST_P(ShapeTagsTest, JoiningAGroupTakesItsColoursAndItsVisibility)
{
    // Shape 3 makes the group exist, hidden and with colours 5 and 6. Shape 1 then has to take
    // over all three values, the 0 in ShowMe becoming its DrawMe.
    member(3, "Verborgen", 5, 6, 0);
    qint32 fore = 0, back = 0;
    EXPECT_TRUE(Module1::addShapeToTag(1, u("verborgen"), fore, back)) << "letter case aside";
    EXPECT_EQ(fore, 5);
    EXPECT_EQ(back, 6);
    EXPECT_EQ(row(1, u("Verborgen")), (QList<qint64>{5, 6, 0}));
    EXPECT_EQ(drawMe(1), 0);
    EXPECT_EQ(drawMe(2), 0) << "the inner contour follows";
    EXPECT_EQ(drawMe(4), 1);

    // One zero is not a request: fore 0 with back 255 is stored as given, while ShowMe still comes
    // from the group.
    qint32 black = 0, blue = 255;
    EXPECT_TRUE(Module1::addShapeToTag(4, u("Verborgen"), black, blue));
    EXPECT_EQ(row(4, u("Verborgen")), (QList<qint64>{0, 255, 0})) << "only (0, 0) asks";
    EXPECT_EQ(black, 0);
    EXPECT_EQ(blue, 255);
}

TEST_P(ShapeTagsTest, AGroupWhoseFirstPairIsBlackOnBlackCountsAsColourless)
{
    // The group's only pair is the one that asks for colours. Handing it on would give (0, 0), so
    // joining has to choose new ones; the fill check below tells the two apart.
    member(3, "Leer", 0, 0);
    qint32 fore = 0, back = 0;
    EXPECT_TRUE(Module1::addShapeToTag(1, u("Leer"), fore, back));
    EXPECT_TRUE(channelsWithin(back, 140, 255)) << back;
    EXPECT_EQ(row(1, u("Leer")), (QList<qint64>{fore, back, 1}));
}

TEST_P(ShapeTagsTest, SeveralShapesJoinWithOneChoiceAndNoneIsAnError)
{
    member(6, "Verborgen", 5, 6, 0);
    qint32 fore = 0, back = 0;
    EXPECT_TRUE(Module1::addShapesToTag({1, 3, 4}, u("Verborgen"), fore, back));
    for (int id : {1, 3, 4})
        EXPECT_EQ(row(id, u("Verborgen")), (QList<qint64>{5, 6, 0}));
    for (int id : {1, 2, 3, 4})
        EXPECT_EQ(drawMe(id), 0);
    EXPECT_EQ(drawMe(5), 1);

    // A second membership is refused: the result says so, the visibility is
    // set all the same.
    execRaw(u("UPDATE tbShapes SET DrawMe = 1"));
    // With DrawMe back at 1, the zeros below can come only from this call. fore and back still
    // hold 5 and 6 from the call before, so no colours are asked for.
    EXPECT_FALSE(Module1::addShapesToTag({3, 1}, u("Verborgen"), fore, back));
    EXPECT_EQ(drawMe(1), 0);
    EXPECT_EQ(drawMe(3), 0);

    try {
        Module1::addShapesToTag({}, u("Verborgen"), fore, back);
        ADD_FAILURE() << "no shape";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_P(ShapeTagsTest, LeavingAGroupShowsTheShapeAndTakesItsInnerContoursAlong)
{
    member(1, "Gruben", 1, 2, 0);
    member(2, "Gruben", 1, 2, 0);
    member(1, "Pfosten", 3, 4, 0);
    member(3, "Gruben", 1, 2, 0);
    // Hides all six shapes, so that a 1 read later shows which shapes a removal has touched. Shape
    // 6 is in none of the calls and is the one left at 0 at the end.
    execRaw(u("UPDATE tbShapes SET DrawMe = 0"));

    EXPECT_TRUE(Module1::removeShapeFromTag(1, u("gruben")));
    EXPECT_TRUE(row(1, u("Gruben")).isEmpty());
    EXPECT_TRUE(row(2, u("Gruben")).isEmpty());
    EXPECT_FALSE(row(1, u("Pfosten")).isEmpty());
    EXPECT_FALSE(row(3, u("Gruben")).isEmpty());
    // Shown although the remaining membership in Pfosten has ShowMe 0: leaving a group does not
    // look at the others.
    EXPECT_EQ(drawMe(1), 1);
    EXPECT_EQ(drawMe(2), 1);
    EXPECT_EQ(drawMe(3), 0);

    EXPECT_TRUE(Module1::removeShapeFromTag(4, u("Nirgends")));
    EXPECT_EQ(drawMe(4), 1) << "drawn again though it was in no group";

    EXPECT_TRUE(Module1::removeShapesFromTag({1, 3, 5}, u("Pfosten")));
    EXPECT_TRUE(Module1::removeShapesFromTag({3}, u("Gruben")));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE DrawMe = 0")), 1) << "shape 6";
}

TEST_P(ShapeTagsTest, AShapesGroupsAreJoinedWithACommaAndABlank)
{
    // Inserted against the alphabet, so the expected text also proves the sorting by name.
    member(1, "Pfosten", 1, 2);
    member(1, "Gruben", 1, 2);
    EXPECT_EQ(Module1::getShapeTags(1), u("Gruben, Pfosten"));
    EXPECT_EQ(Module1::getShapeTags(3), QString());
    EXPECT_EQ(Module1::getTagColors(u("Nirgends")), (std::array<qint32, 2>{0, 0}));
}

// Quotes and the pattern characters of LIKE are parts of the name.
TEST_P(ShapeTagsTest, NamesWithQuotesAndPatternCharactersMatchOnlyThemselves)
{
    // As LIKE patterns, A_1 would match AB1 and 50% would match 50x. Both groups are hidden and
    // have fill 8, so a wrong match would show in the colours or in DrawMe.
    member(3, "AB1", 7, 8, 0);
    member(3, "50x", 7, 8, 0);
    qint32 fore = 0, back = 0;
    EXPECT_TRUE(Module1::addShapeToTag(1, u("A_1"), fore, back));
    EXPECT_NE(back, 8) << "not AB1's colours";
    EXPECT_EQ(drawMe(1), 1) << "nor its visibility";
    fore = back = 0;
    EXPECT_TRUE(Module1::addShapeToTag(1, u("50%"), fore, back));
    EXPECT_NE(back, 8);
    fore = back = 0;
    EXPECT_TRUE(Module1::addShapeToTag(1, u("O'Brien"), fore, back));
    EXPECT_EQ(Module1::getShapeTags(1), u("50%, A_1, O'Brien"));

    EXPECT_TRUE(Module1::removeShapeFromTag(3, u("A_1")));
    EXPECT_TRUE(Module1::removeShapesFromTag({3}, u("50%")));
    EXPECT_EQ(Module1::getShapeTags(3), u("50x, AB1"));
    EXPECT_TRUE(Module1::removeShapeFromTag(1, u("O'Brien")));
    EXPECT_EQ(Module1::getShapeTags(1), u("50%, A_1"));
}

// Groups A (10, 11) and B (20, 21): shape 1 in both, 3 in B, 2 (the inner
// contour of 1) in B of its own; 4 in "Gr1" and "Gr2", 5 in "Gr2"; 6 in none.
class TagColoursTest : public ShapeTagsTest
{
protected:
    void SetUp() override
    {
        ShapeTagsTest::SetUp();
        if (IsSkipped())
            return;
        member(1, "A", 10, 11);
        member(1, "B", 20, 21);
        member(3, "B", 20, 21);
        member(2, "B", 20, 21);
        // Gr2 goes in before Gr1, so that the order of insertion cannot pass for the order by
        // name.
        member(4, "Gr2", 40, 41);
        member(4, "Gr1", 30, 31);
        member(5, "Gr2", 40, 41);
    }

    // foreColor, backColor, lorder of a shape's row on a connection.
    static QList<qint64> attributes(Connection &c, int shapeID)
    {
        // The table is named without a schema, so the connection decides whether the stored rows
        // or the session's own answer.
        Recordset rs = c.query(u("SELECT foreColor, backColor, lorder FROM tbShapesAttributes "
                                 "WHERE ShapeID = ?"),
                               {shapeID});
        if (rs.isEOF())
            return {};
        return {rs.field(0).toLongLong(), rs.field(1).toLongLong(), rs.field(2).toLongLong()};
    }
    QList<qint64> attributes(int shapeID) { return attributes(conn(), shapeID); }

    // The stored table, not this session's.
    QString storedTable() const
    {
        return isPostgres() ? schema() + u(".tbShapesAttributes") : u("main.tbShapesAttributes");
    }
};

const QList<qint64> kGrey = {ShapeTagColors::kGreyLine, ShapeTagColors::kGreyFill, -1};

TEST_P(TagColoursTest, TheFirstShownGroupColoursAShapeAndTheRestIsGrey)
{
    // lorder falls along the list: of two names A gets 1 and B gets 0, and -1 marks a shape in no
    // shown group. Shape 2 has a row in B only and still takes A's values from its outline.
    ShapeTagColors::apply({u("A"), u("B")});
    EXPECT_EQ(attributes(1), (QList<qint64>{10, 11, 1}));
    EXPECT_EQ(attributes(2), (QList<qint64>{10, 11, 1})) << "the inner contour as its outline";
    EXPECT_EQ(attributes(3), (QList<qint64>{20, 21, 0}));
    for (int id : {4, 5, 6})
        EXPECT_EQ(attributes(id), kGrey) << id;
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapesAttributes WHERE lineType = 0 AND solid = 1 "
                      "AND hatch = -1 AND width = 1")),
              6);

    ShapeTagColors::apply({u("")});
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(attributes(id), kGrey) << id;
}

TEST_P(TagColoursTest, APatternColoursEveryMatchingGroupAndTheFirstByNameWins)
{
    // Here % is a pattern and letter case does not count, unlike the literal names of the Module1
    // functions. Both groups come from one list entry, so lorder is 0 for either.
    ShapeTagColors::apply({u("gr%")});
    EXPECT_EQ(attributes(4), (QList<qint64>{30, 31, 0}));
    EXPECT_EQ(attributes(5), (QList<qint64>{40, 41, 0}));
    EXPECT_EQ(attributes(1), kGrey);
}

TEST_P(TagColoursTest, AShapeAddedSinceTheLastRebuildGetsAGreyRowAndDeletedOnesGo)
{
    ShapeTagColors::apply({u("A")});
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (7, 3, 45, 1, 5, 0)"));
    execRaw(u("DELETE FROM tbShapes WHERE ShapeID = 6"));
    ShapeTagColors::apply({u("A")});
    EXPECT_EQ(attributes(7), kGrey);
    EXPECT_TRUE(attributes(6).isEmpty());
    EXPECT_EQ(attributes(1), (QList<qint64>{10, 11, 0}));
}

// Each session draws with its own rows; the stored table stays as it was,
// also for a statement the connection prepared before its first rebuild.
TEST_P(TagColoursTest, EachConnectionRebuildsRowsOfItsOwnAndTheStoredTableStays)
{
    // Only shape 1 gets a stored row, with an lorder no rebuild here yields. A rebuild that wrote
    // to the stored table would change the 99 or the count of one row checked at the end.
    execRaw(u("INSERT INTO tbShapesAttributes (ShapeID, foreColor, backColor, lineType, solid, "
              "hatch, width, lorder) VALUES (1, 1, 1, 0, 1, -1, 1, 99)"));
    EXPECT_EQ(attributes(1), (QList<qint64>{1, 1, 99})) << "before: the stored table";

    ShapeTagColors::apply({u("A")});
    EXPECT_EQ(attributes(1), (QList<qint64>{10, 11, 0}))
        << "the same statement, now this session's";

    Connection other(params());
    other.open();
    ShapeTagColors::apply({u("B")}, &other);
    EXPECT_EQ(attributes(other, 1), (QList<qint64>{20, 21, 0}));
    EXPECT_EQ(attributes(other, 3), (QList<qint64>{20, 21, 0}));
    EXPECT_EQ(attributes(1), (QList<qint64>{10, 11, 0}));
    EXPECT_EQ(attributes(3), kGrey);
    other.close();

    EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1").arg(storedTable())), 1);
    EXPECT_EQ(count(u("SELECT lorder FROM %1").arg(storedTable())), 99);
}

// A TEST_P suite runs only when instantiated under its own class name, so the derived fixture
// needs a line too.
SEDIMO_DB_BACKENDS(ShapeTagsTest);
SEDIMO_DB_BACKENDS(TagColoursTest);

} // namespace
