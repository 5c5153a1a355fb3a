// The cycle check of an excavation's Harris matrix on both database kinds:
// each cycle named once with its features and relations, equal units
// merged, kinds that add no order ignored.
#include "StratFixture.h"

#include "core/TextLiterals.h"
#include "excavation/HarrisMatrix.h"

using namespace StratIds;

namespace {

struct CycleCase
{
    const char *name;
    QList<QList<qint32>> relations; // own, kind, related
    QStringList lines;
};

// 397 "liegt unter" and 864 "unterhalb von" put the related feature above,
// 398 "liegt über" and 865 "oberhalb von" below; 402 "ist gleich" merges,
// 866 "gleichzeitig mit" adds no order.
const CycleCase kCases[] = {
    {"chain", {{F12, 397, F15}, {F15, 397, F17}, {F15, 398, F12}}, {}},
    {"two features",
     {{F12, 864, F7}, {F12, 865, F7}},
     {u("Zirkelschluss bei den Befunden 7, 12: 12 unterhalb von 7; 12 oberhalb von 7")}},
    {"three features",
     {{F12, 397, F15}, {F15, 397, F17}, {F17, 397, F12}},
     {u("Zirkelschluss bei den Befunden 12, 15, 17: 12 liegt unter 15; 15 liegt unter 17; "
        "17 liegt unter 12")}},
    {"through an equal pair",
     {{F12, 402, F13}, {F13, 397, F15}, {F15, 397, F12}},
     {u("Zirkelschluss bei den Befunden 12, 13, 15: 12 ist gleich 13; 13 liegt unter 15; "
        "15 liegt unter 12")}},
    {"inside one equal unit",
     {{F3, 402, F5}, {F3, 864, F5}, {F12, 397, F3}},
     {u("Zirkelschluss bei den Befunden 3, 5: 3 ist gleich 5; 3 unterhalb von 5")}},
    {"two disjoint cycles",
     {{F3, 397, F5},
      {F5, 397, F3},
      {F12, 398, F13},
      {F13, 398, F15},
      {F15, 398, F12},
      {F7, 397, F9}},
     {u("Zirkelschluss bei den Befunden 3, 5: 3 liegt unter 5; 5 liegt unter 3"),
      u("Zirkelschluss bei den Befunden 12, 13, 15: 12 liegt über 13; 13 liegt über 15; "
        "15 liegt über 12")}},
    {"contemporary only", {{F12, 866, F13}, {F13, 866, F12}, {F13, 866, F15}, {F15, 866, F12}}, {}},
    {"acyclic with equal units",
     {{F12, 402, F13},
      {F13, 402, F12},
      {F12, 397, F15},
      {F15, 398, F12},
      {F13, 397, F17},
      {F7, 866, F12},
      {F9, 403, F12}},
     {}},
};

} // namespace

class HarrisMatrixCheck : public StratDbTest
{
};

TEST_P(HarrisMatrixCheck, EveryCycleIsNamedOnceWithItsFeaturesAndRelations)
{
    for (const CycleCase &c : kCases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbStrat"));
        for (const auto &r : c.relations)
            relate(r[0], r[1], r[2]);
        // Relations of the other excavation are not read.
        relate(Other12, 397, Other7);
        relate(Other7, 397, Other12);
        QStringList lines;
        for (const HarrisMatrix::Finding &f : HarrisMatrix::check(40))
            lines << f.line;
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_P(HarrisMatrixCheck, FindingListsFeaturesInSortOrder)
{
    // Sort keys, not numbers as text, give the order: 9 before 13.
    relate(F13, 864, F9);
    relate(F9, 864, F13);
    const QList<HarrisMatrix::Finding> found = HarrisMatrix::check(40);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().features, (QStringList{u("9"), u("13")}));
    EXPECT_EQ(found.first().relations,
              (QStringList{u("9 unterhalb von 13"), u("13 unterhalb von 9")}));
}

SEDIMO_DB_BACKENDS(HarrisMatrixCheck);
