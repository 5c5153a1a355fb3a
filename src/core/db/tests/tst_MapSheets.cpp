/*
 * Looks up the map sheet of a find spot from its coordinates, for the two sheet series tbTK25 and
 * tbDGK5. SetUp lays out sheets with known borders, point() stores a coordinate of a given kind,
 * and the tests compare the returned sheet id, with 0 standing for no sheet.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/Module1_mapsheets.h"

namespace {

// The kinds of coordinate used here. Only this first one places a find spot; the other three serve
// as points that must be ignored.
constexpr qint32 kCentre = 1069749512;
constexpr qint32 kOutline = 595459203;
constexpr qint32 kCornerSW = 1595220598;
constexpr qint32 kCornerNE = -1808801175;

// Two TK25 sheets side by side (10: x 0..100, 11: x 100..200, both y 0..100)
// and two DGK5 sheets (20: 0..20 square, 21: 20..40 beside it).
class MapSheetsTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, Rechts_bis, "
                  "Hoch_von, Hoch_bis) VALUES (10, 3714, 'West', 0, 100, 0, 100), "
                  "(11, 3715, 'Ost', 100, 200, 0, 100)"));
        execRaw(u("INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung, Rechtsvon, RechtsBis, "
                  "Hochvon, Hochbis) VALUES (20, 3714, 1, 'A', 0, 20, 0, 20), "
                  "(21, 3714, 2, 'B', 20, 40, 0, 20)"));
    }

    void point(qint32 fndSt, qint32 kind, double x, double y)
    {
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY) "
                  "VALUES (%1, %2, %3, %4)")
                    .arg(fndSt)
                    .arg(kind)
                    .arg(x)
                    .arg(y));
    }
};

TEST_P(MapSheetsTest, CentrePointFindsTheSheetsThatHoldIt)
{
    struct Case
    {
        const char *what;
        double x, y;
        qint32 tk25, dgk5;
    };
    // Borders belong to the sheet: (40, 20) still lies in DGK5 sheet 21. The point (200, 100) is
    // on the edge of TK25 sheet 11 but beyond both DGK5 sheets, hence the 0.
    const Case cases[] = {
        {"inside both", 10, 10, 10, 20},
        {"on the lower left corner", 0, 0, 10, 20},
        {"on the upper right corner of the DGK5 sheet", 40, 20, 10, 21},
        {"on the outer border of the TK25 sheet", 200, 100, 11, 0},
        {"outside every sheet", 500, 500, 0, 0},
        {"left of every sheet", -0.5, 10, 0, 0},
    };
    // Every case gets a find spot of its own, because stored points stay in the table for the
    // whole test.
    qint32 fndSt = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        point(++fndSt, kCentre, c.x, c.y);
        EXPECT_EQ(Module1::getTK25ID(fndSt), c.tk25);
        EXPECT_EQ(Module1::getDGK5ID(fndSt), c.dgk5);
    }
}

TEST_P(MapSheetsTest, PointOnACommonBorderBelongsToOneOfBothSheets)
{
    // At x = 100 both sheets match, as both borders are inclusive, so either id is accepted.
    point(7, kCentre, 100, 50);
    const qint32 tk25 = Module1::getTK25ID(7);
    EXPECT_TRUE(tk25 == 10 || tk25 == 11) << tk25;
    point(8, kCentre, 20, 10);
    const qint32 dgk5 = Module1::getDGK5ID(8);
    EXPECT_TRUE(dgk5 == 20 || dgk5 == 21) << dgk5;
}

TEST_P(MapSheetsTest, OnlyTheCentrePointCounts)
{
    // Corners and outline points inside the sheets place nothing.
    point(9, kCornerSW, 10, 10);
    point(9, kCornerNE, 15, 15);
    point(9, kOutline, 12, 12);
    EXPECT_EQ(Module1::getTK25ID(9), 0);
    EXPECT_EQ(Module1::getDGK5ID(9), 0);
    // A find spot without any coordinates, and the centre of another one.
    point(10, kCentre, 10, 10);
    EXPECT_EQ(Module1::getTK25ID(11), 0);
    EXPECT_EQ(Module1::getDGK5ID(11), 0);
    EXPECT_EQ(Module1::getTK25ID(10), 10);
}

SEDIMO_DB_BACKENDS(MapSheetsTest);

} // namespace
