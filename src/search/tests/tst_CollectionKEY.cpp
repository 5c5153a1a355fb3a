// The keyed collection: positions from 1, keys without regard to letter
// case, insertion before and after, the key of every entry, and the
// failures of a keyed collection.
#include "search/CollectionKEY.h"

#include "core/SedimoError.h"
#include "core/TextLiterals.h"

#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Writes each entry as item=key in collection order, so one comparison checks items, keys and
// positions together. An entry without key ends in a bare equals sign, as in "z=".
QString keysOf(const CollectionKEY &c)
{
    QStringList out;
    for (const CollectionKEY::Entry &e : c)
        out << e.first.toString() + u("=") + e.second;
    return out.join(u(","));
}

// Returns the number of the SedimoError that f throws, or 0 if it throws nothing. Exceptions of
// other types pass through and fail the test.
int failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const SedimoError &e) {
        return e.number();
    }
    return 0;
}

TEST(CollectionKEY, AddsByKeyBeforeAndAfterAndReadsByPositionOrKey)
{
    CollectionKEY c;
    c.Add(u("a"), u("1"));
    c.Add(u("c"), u("3"));
    // The type of the last argument decides its meaning: the string "3" is the key of c, so b
    // lands between a and c, while the number 3 in the next call is a position.
    c.AddBefore(u("b"), u("2"), u("3"));
    c.AddAfter(u("d"), u("4"), 3);
    // Inserting at the front moves the others up by one, which is why a is read at position 2
    // below.
    c.AddBefore(u("z"), QString(), 1); // an entry without key
    EXPECT_EQ(c.Count(), 5);
    EXPECT_EQ(keysOf(c), u("z=,a=1,b=2,c=3,d=4"));
    EXPECT_EQ(c.Item(2).toString(), u("a"));
    EXPECT_EQ(c.Item(u("3")).toString(), u("c"));
    EXPECT_EQ(c.ItemKEY(3), u("2"));
    EXPECT_EQ(c.ItemKEY(1), QString());
    // The enumerator yields item and key together.
    EXPECT_EQ(c.NewEnum().at(4), CollectionKEY::Entry(u("d"), u("4")));
}

TEST(CollectionKEY, KeysIgnoreLetterCaseAndRemoveWorksByPositionAndKey)
{
    CollectionKEY c;
    c.Add(42, u("Rand"));
    c.Add(u("x"), u("Boden"));
    c.Add(u("y"), u("Hals"));
    EXPECT_EQ(c.Item(u("RAND")).toInt(), 42);
    EXPECT_TRUE(c.contains(u("boden")));
    c.Remove(u("bODEN"));
    EXPECT_EQ(keysOf(c), u("42=Rand,y=Hals"));
    // Positions close up after a removal: with Boden gone, position 1 is 42 and y follows at 2.
    c.Remove(1);
    EXPECT_EQ(keysOf(c), u("y=Hals"));
    EXPECT_EQ(c.Count(), 1);
}

TEST(CollectionKEY, FailsAsAKeyedCollectionDoesAndChangesNothing)
{
    CollectionKEY c;
    c.Add(u("a"), u("k"));
    // "K" equals the existing key "k" because case is ignored, so the add fails and must leave the
    // first entry as it was.
    EXPECT_EQ(failureOf([&] { c.Add(u("b"), u("K")); }), 457);
    EXPECT_EQ(keysOf(c), u("a=k"));
    EXPECT_EQ(failureOf([&] { c.Item(u("nope")); }), 5);
    EXPECT_EQ(failureOf([&] { c.Remove(u("nope")); }), 5);
    // An unknown key gives 5, a position outside 1 to Count gives 9. With one entry, 0 and 2 are
    // the nearest positions outside.
    EXPECT_EQ(failureOf([&] { c.Item(0); }), 9);
    EXPECT_EQ(failureOf([&] { c.ItemKEY(2); }), 9);
    EXPECT_EQ(failureOf([&] { c.AddBefore(u("b"), u("b"), 0); }), 9);
    EXPECT_EQ(failureOf([&] { c.AddAfter(u("b"), u("b"), u("none")); }), 5);
    EXPECT_EQ(c.Count(), 1);
}

} // namespace
