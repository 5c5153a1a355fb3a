/*
 * Checks the editing of a geometry's stored vertices, both through the Module1 functions and
 * through the dialog-driven commands, by reading tbShapes and tbShapeKoordinaten back afterwards.
 * Test vertices carry their first number as height, so the heights read in number order tell which
 * vertex went where and whether a number is missing. Commands take their dialog answers from a
 * script, which has to be queued before the call. One test compares random edits with a plain
 * list, and another breaks each change off halfway and looks for traces of it.
 */
#include "map/MapVertexCommands.h"
#include "map/Module1_shapes.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "testsupport/CutOff.h"
#include "testsupport/TestDb.h"
#include "RefusingTrigger.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

class MapVerticesTest : public FullSchemaDbTest
{
protected:
    // Module1 keeps flags and state outside the fixture, so they are reset before and after each
    // test and nothing learnt from one database reaches the next. The base class comes first here
    // and last in TearDown, so the resets run while its set-up still stands.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
    }
    void TearDown() override
    {
        Module1::resetSchemaFlagsForTests();
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }

    // A row with a parent gets type 5, one without gets type 1. The fixed old LastChange lets a
    // test see that a change stamped the row. Area and extent are not filled, so a test that
    // compares them has to have them computed first.
    void addShapeRow(int shapeID, int parentID = 0)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                               "ShapeTyp, ShapeArt, ShapeColor, ParentID, LastChange) VALUES "
                               "(%1, 1, %1, %2, 5, 0, %3, '2001-02-03 04:05:06')")
                    .arg(shapeID)
                    .arg(parentID ? 5 : 1)
                    .arg(parentID));
    }

    // Vertex k (1..n) at (100 k, 10 k²) with its own number as height, the
    // height naming the vertex whatever number it gets later. The rows go in
    // in the order given, so a test can store them descending or shuffled.
    void addVertices(int shapeID, const QList<int> &numbersInStoreOrder)
    {
        // The marker %2 stands twice in the text and arg() fills both, so number and height start
        // equal. Vertex 3 is stored as (300, 90) with height 3.
        for (int k : numbersInStoreOrder)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, %2)")
                        .arg(shapeID)
                        .arg(k)
                        .arg(100 * k)
                        .arg(10 * k * k));
    }
    // Both ends are included, and the list runs downwards if the first is larger: range(5, 1)
    // gives 5, 4, 3, 2, 1.
    static QList<int> range(int from, int to)
    {
        QList<int> r;
        for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1)
            r << k;
        return r;
    }

    // The heights in vertex order; the numbers must be 1..n without gaps.
    QList<int> order(int shapeID)
    {
        // The row count sets how many numbers are asked for, so a gap cannot go unseen. If the
        // numbers were 1, 2 and 4, the third query would find nothing and the list would end in
        // -1.
        const QString rows = scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten "
                                                      "WHERE ShapeID = %1")
                                           .arg(shapeID))
                                 .toString();
        QList<int> heights;
        for (int k = 1; k <= rows.toInt(); ++k) {
            const QVariant z = scalarRaw(QStringLiteral("SELECT ShapeKoordZ FROM "
                                                        "tbShapeKoordinaten WHERE ShapeID = %1 "
                                                        "AND ShapeKoordNumber = %2")
                                             .arg(shapeID)
                                             .arg(k));
            heights << (z.isValid() ? qRound(z.toDouble()) : -1);
        }
        return heights;
    }

    QString numbers(int shapeID)
    {
        QStringList out;
        for (int k : order(shapeID))
            out << QString::number(k);
        return out.join(QLatin1Char(','));
    }

    // The column is put into the text because a name cannot be bound as a value; the callers pass
    // fixed names. A NULL reads as 0, so a test that expects 0 would not notice an unfilled
    // column.
    double shapeValue(int shapeID, const char *column)
    {
        return scalarRaw(QStringLiteral("SELECT %1 FROM tbShapes WHERE ShapeID = %2")
                             .arg(QString::fromLatin1(column))
                             .arg(shapeID))
            .toDouble();
    }
    QString lastChange(int shapeID)
    {
        return scalarRaw(
                   QStringLiteral("SELECT LastChange FROM tbShapes WHERE ShapeID = %1").arg(shapeID))
            .toString();
    }
    // Runs the renumbering in the window order; on the server also with the
    // planner kept from the key index, which walks the rows as stored.
    void withPlans(const std::function<void()> &run)
    {
        // The function runs once or twice on the same database, so it has to leave the data fit
        // for a second pass or use other rows there.
        run();
        if (isPostgres()) {
            // These settings last for the session and are therefore reset afterwards. A failed
            // ASSERT in the passed function leaves only that function, so the resets are still
            // reached.
            execRaw(QStringLiteral("SET enable_indexscan = off"));
            execRaw(QStringLiteral("SET enable_bitmapscan = off"));
            run();
            execRaw(QStringLiteral("RESET enable_indexscan"));
            execRaw(QStringLiteral("RESET enable_bitmapscan"));
        }
    }
};

// The order the renumbering gives: vertex `from` directly after `to`.
void modelRenumber(QList<int> &list, int from, int to)
{
    if (from < 1 || from > list.size())
        return;
    // Taking the vertex out moves all later ones down by one, so a target at or behind it is one
    // place lower. With 1 to 6, moving 2 after 5 leaves 1, 3, 4, 5, 6 and inserts at index 4,
    // giving 1, 3, 4, 5, 2, 6. Moving 5 after 2 inserts at index 2 unchanged.
    const int v = list.takeAt(from - 1);
    list.insert(to < from ? to : to - 1, v);
}

TEST_P(MapVerticesTest, RenumberPlacesTheVertexAfterTheChosenOne)
{
    // Covers a move to the front, one to the back, the special target 0 for the place before the
    // first vertex, and a vertex placed after itself, which stays where it is.
    const struct
    {
        int from, to;
        QList<int> expected;
    } cases[] = {
        {5, 2, {1, 2, 5, 3, 4, 6}},
        {2, 5, {1, 3, 4, 5, 2, 6}},
        {3, 3, {1, 2, 3, 4, 5, 6}},
        {6, 0, {6, 1, 2, 3, 4, 5}},
        {1, 6, {2, 3, 4, 5, 6, 1}},
    };
    // Each case and each storing order gets a geometry of its own, so no pass meets rows left by
    // another.
    int shapeID = 10;
    for (const auto &c : cases) {
        // Rows stored descending: a per-row key check of a one-statement
        // shift meets an occupied number at its first row.
        for (const QList<int> &store : {range(6, 1), QList<int>{4, 1, 6, 3, 5, 2}}) {
            SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " id " << shapeID);
            addShapeRow(shapeID);
            addVertices(shapeID, store);
            EXPECT_TRUE(Module1::renumberShapeKoord(shapeID, c.from, c.to));
            EXPECT_EQ(order(shapeID), c.expected);
            // Holds for the move of 3 after 3 as well: the row is stamped even if the order stays
            // the same.
            EXPECT_NE(lastChange(shapeID), QStringLiteral("2001-02-03 04:05:06"));
            ++shapeID;
        }
    }
}

TEST_P(MapVerticesTest, RenumberOfAMissingVertexChangesNothing)
{
    addShapeRow(3);
    addVertices(3, range(1, 4));
    // There are only vertices 1 to 4, so 9 cannot be moved, and the result says so.
    EXPECT_FALSE(Module1::renumberShapeKoord(3, 9, 1));
    EXPECT_EQ(order(3), range(1, 4));
}

TEST_P(MapVerticesTest, RenumberKeepsTheOrderOfMoreThanTenThousandVertices)
{
    addShapeRow(7);
    // The recursive query counts from 1 to 10050 and stores the rows in descending order, with
    // number and height equal.
    execRaw(QStringLiteral(
        "INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
        "ShapeKoordZ) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        "10050) SELECT 7, i, i, i, i FROM n ORDER BY i DESC"));
    withPlans([&] {
        // The last vertex goes to place 2, then the vertex at place 2 goes back to the end. The
        // pair restores the start, which lets withPlans run it again on the same rows.
        ASSERT_TRUE(Module1::renumberShapeKoord(7, 10050, 1));
        ASSERT_TRUE(Module1::renumberShapeKoord(7, 2, 10050));
        // Back where it started.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE "
                                           "ShapeID = 7 AND ShapeKoordNumber = ShapeKoordZ"))
                      .toInt(),
                  10050);
        // Together with the count above this rules out a number beyond the end of the list.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT MAX(ShapeKoordNumber) FROM "
                                           "tbShapeKoordinaten WHERE ShapeID = 7"))
                      .toInt(),
                  10050);
    });
}

TEST_P(MapVerticesTest, RandomVertexEditsKeepNumbersGaplessAndInOrder)
{
    // The fixed seed lets a failure be repeated. The generator lives outside the passed function,
    // so a second pass continues the sequence and tries other edits than the first.
    std::mt19937 rng(79);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    withPlans([&] {
        // A second pass on the server finds geometry 40 still filled and takes 41. Geometry 40
        // cannot have become empty, because the command refuses to delete the only vertex.
        const int id = isPostgres() && order(40).size() ? 41 : 40;
        addShapeRow(id);
        QList<int> store = range(1, 7);
        std::shuffle(store.begin(), store.end(), rng);
        addVertices(id, store);
        QList<int> model = range(1, 7);
        // Starts far above the heights 1 to 7, so each inserted vertex can be told from the
        // others.
        int nextHeight = 100;
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE(step);
            const int n = model.size();
            switch (pick(0, 3)) {
            case 0: {
                // The vertex to move must exist, from 1 to n, while the target may also be 0 for
                // the front.
                const int from = pick(1, n), to = pick(0, n);
                ASSERT_TRUE(Module1::renumberShapeKoord(id, from, to));
                modelRenumber(model, from, to);
                break;
            }
            case 1: {
                const int after = pick(1, n);
                script({QStringLiteral("input: 1.5,2.5,%1").arg(nextHeight),
                        QStringLiteral("msgbox: OK")});
                ASSERT_EQ(MapVertexCommands::insertKoord(QStringLiteral("%1;%2").arg(id).arg(after),
                                                         QStringLiteral("0,0,0")),
                          QStringLiteral("1"));
                // Vertex numbers start at 1 and list indexes at 0, so the index equal to the
                // number lies directly behind the chosen vertex.
                model.insert(after, nextHeight++);
                break;
            }
            case 2: {
                const int at = pick(1, n);
                script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
                ASSERT_EQ(MapVertexCommands::deleteKoord(QStringLiteral("%1;%2").arg(id).arg(at)),
                          QStringLiteral("1"));
                // With a single vertex left the command shows a refusal but still returns 1, so
                // the model must keep its entry.
                if (n > 1)
                    model.removeAt(at - 1);
                break;
            }
            default:
                // Moving changes coordinates only, so the model stays as it is and the check below
                // must still find the same order.
                ASSERT_TRUE(Module1::moveShapeByKoord(id, pick(1, n), pick(0, 500), pick(0, 500)));
                break;
            }
            ASSERT_EQ(order(id), model);
        }
        // No answer may be left over: each command showed exactly the dialogs that were scripted
        // for it.
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    });
}

TEST_P(MapVerticesTest, MoveShiftsEveryVertexAndLeavesInnerContours)
{
    addShapeRow(1);
    // The heights 7, 8 and 9 differ from the vertex numbers, so the query below can tell that a
    // move leaves them alone.
    execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                           "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 0, 0, 7), "
                           "(1, 2, 100, 200, 8), (1, 3, 100, 0, 9)"));
    addShapeRow(2, 1);
    addVertices(2, {1, 2, 3});
    // Computed before the move, so that there is a stored area to compare with.
    Module1::InsertShapeAreaAndCentroid(1);
    const double area = shapeValue(1, "Area");
    // Vertex 2 goes from (100, 200) to (110, 195). The difference of +10 and -5 applies to all
    // vertices, so (0, 0) becomes (10, -5).
    ASSERT_TRUE(Module1::moveShapeByKoord(1, 2, 110, 195));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 1 "
                                       "AND ((ShapeKoordNumber = 1 AND ShapeKoordX = 10 AND "
                                       "ShapeKoordY = -5 AND ShapeKoordZ = 7) OR "
                                       "(ShapeKoordNumber = 2 AND ShapeKoordX = 110 AND "
                                       "ShapeKoordY = 195 AND ShapeKoordZ = 8) OR "
                                       "(ShapeKoordNumber = 3 AND ShapeKoordX = 110 AND "
                                       "ShapeKoordY = -5 AND ShapeKoordZ = 9))"))
                  .toInt(),
              3);
    EXPECT_EQ(order(2), QList<int>({1, 2, 3}));
    // The x values of the inner contour are 100, 200 and 300. Their sum stays 600 if none of them
    // moved along with the parent.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(ShapeKoordX) FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = 2"))
                  .toDouble(),
              600);
    EXPECT_DOUBLE_EQ(shapeValue(1, "Area"), area);
    EXPECT_DOUBLE_EQ(shapeValue(1, "MinX"), 10);
    EXPECT_DOUBLE_EQ(shapeValue(1, "MaxY"), 195);
    // The centroid of a triangle is the mean of its corners: (0 + 100 + 100) / 3, shifted by 10.
    // The division leaves a rounding error, hence the tolerance.
    EXPECT_NEAR(shapeValue(1, "CentroidX"), 200.0 / 3 + 10, 1e-9);

    EXPECT_FALSE(Module1::moveShapeByKoord(1, 9, 0, 0));
    EXPECT_DOUBLE_EQ(shapeValue(1, "MinX"), 10);
}

TEST_P(MapVerticesTest, RemoveLastShapePointDeletesTheHighestNumber)
{
    addShapeRow(5);
    addVertices(5, {2, 1, 3});
    EXPECT_TRUE(Module1::RemoveLastShapePoint(5));
    EXPECT_EQ(order(5), QList<int>({1, 2}));
    EXPECT_NE(lastChange(5), QStringLiteral("2001-02-03 04:05:06"));
    addShapeRow(6);
    // A geometry without vertices has no last one to remove, which gives false and not an error.
    EXPECT_FALSE(Module1::RemoveLastShapePoint(6));
}

// The vertex goes only with the geometry's stamp: a stamp the database
// refuses keeps the vertex.
TEST_P(MapVerticesTest, RemovingTheLastPointWhoseStampIsRefusedKeepsIt)
{
    addShapeRow(5);
    addVertices(5, {2, 1, 3});
    // The condition limits the refusal to geometry 5, and the event to updates, so the row itself
    // could be stored before.
    for (const QString &sql : MapTests::refusingTrigger(isPostgres(), QStringLiteral("tbShapes"),
                                                        QStringLiteral("UPDATE"),
                                                        QStringLiteral("OLD.ShapeID = 5"))
                                  .create)
        execRaw(sql);
    script({QStringLiteral("error: 1")});
    EXPECT_FALSE(Module1::RemoveLastShapePoint(5));
    // The failure is caught and reported under the name of the function; the caller only sees
    // false.
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("RemoveLastShapePoint"));
    EXPECT_EQ(order(5), QList<int>({1, 2, 3}));
}

TEST_P(MapVerticesTest, InsertCommandOpensRoomAfterTheChosenVertex)
{
    addShapeRow(1);
    addVertices(1, range(5, 1));
    // Only x and y are typed. The height then becomes 0, which is the 0 in the expected order.
    script({QStringLiteral("input: 3512.5,5800.25"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(MapVertexCommands::insertKoord(QStringLiteral("1;2"), QStringLiteral("200,40,2")),
              QStringLiteral("1"));
    EXPECT_EQ(order(1), QList<int>({1, 2, 0, 3, 4, 5}));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = 1 AND ShapeKoordNumber = 3"))
                  .toDouble(),
              3512.5);
    EXPECT_EQ(lastDialogText(), QStringLiteral("Die Koordinate wurde eingefügt"));
    // The extent is computed again with the insert: the new x of 3512.5 lies beyond the former
    // largest value of 500.
    EXPECT_DOUBLE_EQ(shapeValue(1, "MaxX"), 3512.5);

    // After the last vertex nothing moves.
    script({QStringLiteral("input: 1,2,77"), QStringLiteral("msgbox: OK")});
    // The geometry has six vertices by now, so the target is the last one. This time a height is
    // typed, and 77 appears at the end of the order.
    EXPECT_EQ(MapVertexCommands::insertKoord(QStringLiteral("1;6"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(order(1), QList<int>({1, 2, 0, 3, 4, 5, 77}));
}

TEST_P(MapVerticesTest, EditCommandWritesTheTypedValues)
{
    addShapeRow(1);
    addVertices(1, range(1, 3));
    script({QStringLiteral("input: 12.5,13.25"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(MapVertexCommands::editKoord(QStringLiteral("1;2"), QStringLiteral("200,40,2")),
              QStringLiteral("1"));
    // The vertex had height 2. Leaving the height out of the input stores 0 and does not keep the
    // old value.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE "
                                       "ShapeID = 1 AND ShapeKoordNumber = 2 AND ShapeKoordX = "
                                       "12.5 AND ShapeKoordY = 13.25 AND ShapeKoordZ = 0"))
                  .toInt(),
              1);
    EXPECT_EQ(lastDialogText(), QStringLiteral("Die Koordinate wurde geändert"));
}

TEST_P(MapVerticesTest, WrongOrCancelledInputChangesNothing)
{
    addShapeRow(1);
    addVertices(1, range(1, 3));
    // Too many values, too few, letters, an empty last value, a text that number parsing may
    // accept as not-a-number, a wrong separator and an unfinished exponent.
    for (const char *typed : {"1,2,3,4", "1", "a,b", "1,2,", "nan,1", "1;2", "1,2e"}) {
        SCOPED_TRACE(typed);
        for (bool insert : {true, false}) {
            script({QStringLiteral("input: ") + QString::fromLatin1(typed),
                    QStringLiteral("msgbox: OK")});
            const QString tag =
                insert ? MapVertexCommands::insertKoord(QStringLiteral("1;2"), QString())
                       : MapVertexCommands::editKoord(QStringLiteral("1;2"), QString());
            // An empty result means that nothing was changed, while a completed command returns 1.
            EXPECT_EQ(tag, QString());
            EXPECT_EQ(lastDialogText(), QStringLiteral("Falsche Eingabe"));
        }
    }
    // Cancelling is no wrong input: the prompt is the only dialog, and no message follows.
    const int before = mark();
    script({QStringLiteral("input: <cancel>")});
    EXPECT_EQ(MapVertexCommands::insertKoord(QStringLiteral("1;2"), QString()), QString());
    EXPECT_EQ(kindsSince(before), QStringList({QStringLiteral("input")}));
    EXPECT_EQ(order(1), range(1, 3));
    // order() reads numbers and heights only, so the sum 100 + 200 + 300 is needed to show that
    // the edit command wrote no coordinates either.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(ShapeKoordX) FROM tbShapeKoordinaten")).toInt(),
              600);
}

TEST_P(MapVerticesTest, DeleteCommandClosesTheGap)
{
    addShapeRow(1);
    addVertices(1, range(5, 1));
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
    // The vertex with height 1 goes and the rest move up, so the heights 2 to 5 now stand at the
    // numbers 1 to 4.
    EXPECT_EQ(MapVertexCommands::deleteKoord(QStringLiteral("1;1")), QStringLiteral("1"));
    EXPECT_EQ(order(1), QList<int>({2, 3, 4, 5}));
    EXPECT_EQ(lastDialogText(), QStringLiteral("Die Koordinate wurde gelöscht"));

    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
    // Number 4 is the last vertex by now and has height 5. Nothing behind it needs to move.
    EXPECT_EQ(MapVertexCommands::deleteKoord(QStringLiteral("1;4")), QStringLiteral("1"));
    EXPECT_EQ(order(1), QList<int>({2, 3, 4}));

    // Answering no ends the command after the question, with an empty result and no second
    // message.
    script({QStringLiteral("msgbox: Nein")});
    EXPECT_EQ(MapVertexCommands::deleteKoord(QStringLiteral("1;1")), QString());
    EXPECT_EQ(order(1), QList<int>({2, 3, 4}));
}

TEST_P(MapVerticesTest, DeleteCommandRefusesTheOnlyVertex)
{
    addShapeRow(1);
    addVertices(1, {1});
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
    // The question comes first, and the refusal only after it has been answered with yes. The
    // result is 1 even so, although nothing was deleted.
    EXPECT_EQ(MapVertexCommands::deleteKoord(QStringLiteral("1;1")), QStringLiteral("1"));
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Die letzte Koordinate kann nicht gelöscht werden.\r\nMit einem "
                             "Rechtsklick auf das Objekt können Sie es löschen."));
    EXPECT_EQ(order(1), QList<int>({1}));
}

// Every change of a stored geometry's vertices: cut off at the statement
// that stores its measures, it leaves vertices and measures as they were, so
// the stored extent still covers the stored vertices.
TEST_P(MapVerticesTest, AVertexChangeCutOffAtItsMeasuresLeavesVerticesAndMeasuresAsTheyWere)
{
    // Each change would alter the extent, the coordinates or the order if a part of it stayed:
    // 9000 lies far outside the geometry, the deleted vertex 3 holds the largest x, and the
    // renumbering swaps places.
    const struct
    {
        const char *change;
        QStringList answers; // the dialogs before the cut
        bool command;        // reports a failure in the error dialog, else throws
        std::function<void()> run;
    } changes[] = {
        {"insert command", {QStringLiteral("input: 9000,9000")}, true,
         [] { MapVertexCommands::insertKoord(QStringLiteral("1;2"), QString()); }},
        {"edit command", {QStringLiteral("input: 9000,9000")}, true,
         [] { MapVertexCommands::editKoord(QStringLiteral("1;2"), QString()); }},
        {"delete command", {QStringLiteral("msgbox: Ja")}, true,
         [] { MapVertexCommands::deleteKoord(QStringLiteral("1;3")); }},
        {"renumbering", {}, false, [] { Module1::renumberShapeKoord(1, 3, 1); }},
        {"moving the geometry", {}, false, [] { Module1::moveShapeByKoord(1, 2, 9000, 9000); }},
        {"dragging a vertex", {}, false, [] { Module1::changeShapeKoord(1, 2, 9000, 9000, 0); }},
        {"drawing a vertex", {}, false, [] { Module1::addShapeKoord(1, 9000, 9000, 0); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        // Every change starts from the same three vertices. Emptying both tables lets geometry 1
        // be stored anew each time.
        execRaw(QStringLiteral("DELETE FROM tbShapeKoordinaten"));
        execRaw(QStringLiteral("DELETE FROM tbShapes"));
        addShapeRow(1);
        addVertices(1, range(1, 3));
        Module1::InsertShapeAreaAndCentroid(1);
        const double maxX = shapeValue(1, "MaxX");
        const double area = shapeValue(1, "Area");
        // The largest x is 3 * 100. The check makes sure that measures were stored at all, since
        // two unfilled values would also compare equal at the end.
        ASSERT_EQ(maxX, 300);
        // The texts pick out the statement at which the work is broken off, the update of the area
        // in tbShapes. By then the vertices have been changed, so this is where a half-done change
        // would show.
        const QString outcome = cutOffInside(
            conn(), {QStringLiteral("UPDATE OF Area"), QStringLiteral("tbShapes"), QString()}, [&] {
                // The server ends the session; a command reports it, and is
                // left there.
                QStringList answers = c.answers;
                // On the server a command shows an error dialog for the lost session, which needs
                // an answer of its own. The plain functions throw instead and get none.
                if (isPostgres() && c.command)
                    answers << QStringLiteral("error: 2");
                script(answers);
                // The exception is caught inside the callback, so it does not pass through
                // cutOffInside and the checks below are reached.
                try {
                    c.run();
                } catch (const SedimoError &) {
                    // What the server's lost session throws to the caller.
                }
            });
        // An empty text is the expected outcome; with any other the checks below would say nothing
        // about the cut.
        ASSERT_EQ(outcome, QString());
        EXPECT_EQ(integrityCheck(conn()), QStringLiteral("ok"));
        EXPECT_EQ(order(1), range(1, 3));
        // The order alone would miss a moved or edited vertex that kept its number and height. One
        // x of 9000 left behind would change this sum.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(ShapeKoordX) FROM tbShapeKoordinaten"))
                      .toInt(),
                  600);
        EXPECT_EQ(shapeValue(1, "MaxX"), maxX);
        EXPECT_EQ(shapeValue(1, "Area"), area);
    }
}

SEDIMO_DB_BACKENDS(MapVerticesTest);

} // namespace
