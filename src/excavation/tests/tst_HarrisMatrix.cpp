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
    // The related feature of another excavation counts; 12 and 12 tie in
    // their sort keys and keep the order of their ids.
    {"equal unit reaching into another excavation",
     {{F12, 402, Other12}, {F12, 397, Other12}},
     {u("Zirkelschluss bei den Befunden 12, 12: 12 ist gleich 12; 12 liegt unter 12")}},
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
protected:
    // The lines of the check of excavation 40.
    static QStringList cycleLines()
    {
        QStringList lines;
        for (const HarrisMatrix::Finding &f : HarrisMatrix::check(40))
            lines << f.line;
        return lines;
    }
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
        EXPECT_EQ(cycleLines(), c.lines);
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

// Features in sort order: letter case does not tell 'b' from 'B', ties keep
// the order of the ids, no sort keys read as the lowest; a kind that is no
// relation kind adds no order and does not stop the check.
TEST_P(HarrisMatrixCheck, CycleListFollowsSortKeysWhateverTheyHold)
{
    const struct
    {
        const char *name;
        QStringList sortKeys; // "id, Sort1, Sort2, Sort3" as SQL values
        QList<QList<qint32>> relations;
        QString line;
    } cases[] = {
        {"tied keys",
         {u("505, 20, 'b', 0"), u("506, 20, 'B', 0"), u("507, 20, 'a', 0"), u("502, 0, ' ', 0")},
         {{F15, 397, F13}, {F13, 397, F17}, {F17, 397, F9}, {F9, 397, F15}},
         u("Zirkelschluss bei den Befunden 9, 17, 13, 15: 9 liegt unter 15; 17 liegt unter 9; "
           "13 liegt unter 17; 15 liegt unter 13")},
        {"no keys and a kind outside the list",
         {u("505, NULL, NULL, NULL")},
         {{F12, 397, F13}, {F13, 397, F12}, {F12, 77, F15}, {F15, 77, F12}},
         u("Zirkelschluss bei den Befunden 13, 12: 13 liegt unter 12; 12 liegt unter 13")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbStrat"));
        execRaw(u("UPDATE tbBefund SET Sort1 = CAST(BfnNr AS INTEGER), Sort2 = ' ', Sort3 = 0 "
                  "WHERE BfnAsgNr = 40"));
        for (const QString &keys : c.sortKeys) {
            const QStringList v = keys.split(u(", "));
            execRaw(u("UPDATE tbBefund SET Sort1 = %2, Sort2 = %3, Sort3 = %4 WHERE BfnID = %1")
                        .arg(v[0], v[1], v[2], v[3]));
        }
        for (const auto &r : c.relations)
            relate(r[0], r[1], r[2]);
        EXPECT_EQ(cycleLines(), QStringList{c.line});
    }
}

SEDIMO_DB_BACKENDS(HarrisMatrixCheck);
