/*
 * Checks the conversion of local excavation coordinates to Gauss-Krüger coordinates through two
 * reference points known in both systems. The points, two coefficients and a base height are
 * shared state in mHelper: a test sets the points, has the coefficients calculated and stored, and
 * then converts. The order matters, because the calculation reads the points in memory and the
 * conversion reads the stored coefficients. Since this state outlives a test, the fixtures that
 * change it set it back to zero. Two more fixtures check how a typed pair of numbers is read and
 * how the values are loaded from the database.
 */
#include "testsupport/TestDb.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper_koord.h"

#include <QJsonObject>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Both local points come first, then both Gauss-Krüger points, with easting before northing. The
// brace lists in the tests depend on this order: {0, 0, 10, 0, 1000, 2000, 1000, 1980} ties local
// (10, 0) to (1000, 1980).
struct RefPoints
{
    double rechtsLokal1, hochLokal1, rechtsLokal2, hochLokal2;
    double rechtsGauss1, hochGauss1, rechtsGauss2, hochGauss2;
};

// Writes the whole shared state, eight point values, two coefficients and the height, so nothing
// from an earlier case can leak into the next.
void setAll(const RefPoints &p, double trans1, double trans2, double hoehe)
{
    mHelper::setRechtsLokal1(p.rechtsLokal1);
    mHelper::setHochLokal1(p.hochLokal1);
    mHelper::setRechtsLokal2(p.rechtsLokal2);
    mHelper::setHochLokal2(p.hochLokal2);
    mHelper::setRechtsGauss1(p.rechtsGauss1);
    mHelper::setHochGauss1(p.hochGauss1);
    mHelper::setRechtsGauss2(p.rechtsGauss2);
    mHelper::setHochGauss2(p.hochGauss2);
    mHelper::setTrans1(trans1);
    mHelper::setTrans2(trans2);
    mHelper::setLokaleHoehe(hoehe);
}

void resetAll()
{
    setAll({0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0);
}

// The coefficients from the points in memory, stored as the points dialog
// stores them.
void applyCoefficients()
{
    // The calculation returns the coefficients without relying on the caller's old ones. They have
    // no effect on lokalToGauss until they are stored by the two calls below.
    const mHelper::KoordTransCoefficients c = mHelper::calcKoordTransCoefficients();
    mHelper::setTrans1(c.trans1);
    mHelper::setTrans2(c.trans2);
}

class KoordTransform : public ::testing::Test
{
protected:
    void TearDown() override { resetAll(); }
};

// Reference point 1 is compared exactly: its distance from itself is zero, so the coefficients
// drop out and no rounding occurs. Point 2 goes through the multiplication and is allowed 1e-6.
// Heights are just added: 12.5 + 3 gives 15.5 and 12.5 - 1 gives 11.5.
TEST_F(KoordTransform, BothReferencePointsMapOntoTheirGaussKruegerPairs)
{
    const struct
    {
        const char *name;
        RefPoints p;
    } cases[] = {
        {"grid parallel, scale 1", {100, 200, 150, 260, 3500100, 5800200, 3500150, 5800260}},
        {"rotated and scaled", {12.5, 7.25, 48.75, 91.5, 3512345.678, 5823456.789, 3512401.12,
                                5823390.05}},
        {"local grid turned by 90 degrees", {0, 0, 10, 0, 1000, 2000, 1000, 1980}},
        {"negative local values", {-40, -15, 25, -70, 4499990.5, 5400010.25, 4500070.5,
                                   5399940.75}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Coefficients start at zero, so a correct second point needs the calculation that
        // follows.
        setAll(c.p, 0, 0, 12.5);
        applyCoefficients();

        const mHelper::GaussKoordinate g1 =
            mHelper::lokalToGauss(c.p.rechtsLokal1, c.p.hochLokal1, 3);
        EXPECT_EQ(g1.rechts, c.p.rechtsGauss1);
        EXPECT_EQ(g1.hoch, c.p.hochGauss1);
        EXPECT_DOUBLE_EQ(g1.hoehe, 15.5);

        const mHelper::GaussKoordinate g2 =
            mHelper::lokalToGauss(c.p.rechtsLokal2, c.p.hochLokal2, -1);
        EXPECT_NEAR(g2.rechts, c.p.rechtsGauss2, 1e-6);
        EXPECT_NEAR(g2.hoch, c.p.hochGauss2, 1e-6);
        EXPECT_DOUBLE_EQ(g2.hoehe, 11.5);

        // A similarity: the midpoint of the local points maps onto the midpoint
        // of the Gauss-Krüger points.
        const mHelper::GaussKoordinate gm =
            mHelper::lokalToGauss((c.p.rechtsLokal1 + c.p.rechtsLokal2) / 2,
                                  (c.p.hochLokal1 + c.p.hochLokal2) / 2, 0);
        EXPECT_NEAR(gm.rechts, (c.p.rechtsGauss1 + c.p.rechtsGauss2) / 2, 1e-6);
        EXPECT_NEAR(gm.hoch, (c.p.hochGauss1 + c.p.hochGauss2) / 2, 1e-6);
    }
}

TEST_F(KoordTransform, APointBesideTheBaselineFollowsRotationAndScale)
{
    // Local east maps to Gauss-Krüger south at twice the length, so local north
    // maps to Gauss-Krüger east at twice the length.
    setAll({0, 0, 10, 0, 1000, 2000, 1000, 1980}, 0, 0, 0);
    applyCoefficients();
    EXPECT_DOUBLE_EQ(mHelper::Trans1(), 2.0);
    EXPECT_DOUBLE_EQ(mHelper::Trans2(), 0.0);
    // With dr and dh as the distances from local point 1, easting is 1000 + Trans2 * dr + Trans1 *
    // dh and northing is 2000 + Trans2 * dh - Trans1 * dr. For dr = 0 and dh = 5 this gives 1000 +
    // 2 * 5 = 1010 and 2000.
    const mHelper::GaussKoordinate g = mHelper::lokalToGauss(0, 5, 0);
    EXPECT_DOUBLE_EQ(g.rechts, 1010.0);
    EXPECT_DOUBLE_EQ(g.hoch, 2000.0);
}

// Two equal local points have no distance to divide by. With both coefficients at zero a local
// point lands on Gauss-Krüger point 1 whatever its position, while the height is still added: 100
// + 2 = 102.
TEST_F(KoordTransform, CoincidentLocalPointsGiveZeroCoefficientsInsteadOfADivisionByZero)
{
    // The old coefficients are 7, so the zeros below show that they were replaced and not merely
    // left alone.
    setAll({5, 5, 5, 5, 3500000, 5800000, 3500100, 5800100}, 7, 7, 100);
    applyCoefficients();
    EXPECT_EQ(mHelper::Trans1(), 0.0);
    EXPECT_EQ(mHelper::Trans2(), 0.0);
    const mHelper::GaussKoordinate g = mHelper::lokalToGauss(33, -4, 2);
    EXPECT_EQ(g.rechts, 3500000.0);
    EXPECT_EQ(g.hoch, 5800000.0);
    EXPECT_EQ(g.hoehe, 102.0);
}

TEST_F(KoordTransform, ParallelAndRightAngledGridsKeepTheirOneZeroCoefficient)
{
    // The worked example: local east is global north-east at scale sqrt 2.
    setAll({0, 0, 100, 0, 1000, 2000, 1100, 2100}, 0, 0, 100);
    applyCoefficients();
    EXPECT_DOUBLE_EQ(mHelper::Trans1(), -1.0);
    EXPECT_DOUBLE_EQ(mHelper::Trans2(), 1.0);
    // Here Trans1 is -1 and Trans2 is 1. Easting is 1000 + 50 - 50 = 1000, northing is 2000 + 50 +
    // 50 = 2100.
    const mHelper::GaussKoordinate g = mHelper::lokalToGauss(50, 50, 1.5);
    EXPECT_DOUBLE_EQ(g.rechts, 1000.0);
    EXPECT_DOUBLE_EQ(g.hoch, 2100.0);
    EXPECT_DOUBLE_EQ(g.hoehe, 101.5);

    setAll({0, 0, 10, 0, 500, 600, 530, 600}, 9, 9, 0); // parallel axes, scale 3
    applyCoefficients();
    EXPECT_EQ(mHelper::Trans1(), 0.0);
    EXPECT_DOUBLE_EQ(mHelper::Trans2(), 3.0);
}

TEST_F(KoordTransform, RandomSimilaritiesMapBothReferencePointsBack)
{
    // A fixed seed gives the same points in each run, so a failure can be repeated.
    std::mt19937 gen(4711);
    std::uniform_real_distribution<double> local(-500, 500);
    std::uniform_real_distribution<double> angle(-3.14159, 3.14159);
    // The scale stays well away from zero, so the two global points do not collapse into one by
    // the scaling.
    std::uniform_real_distribution<double> scale(0.5, 2);
    for (int i = 0; i < 200; ++i) {
        const double r1 = local(gen), h1 = local(gen), r2 = local(gen), h2 = local(gen);
        const double t = angle(gen), m = scale(gen);
        const double R1 = 3500000 + local(gen), H1 = 5800000 + local(gen);
        // The global point 2 by the rotation t and scale m about point 1.
        const double R2 = R1 + m * (std::cos(t) * (r2 - r1) - std::sin(t) * (h2 - h1));
        const double H2 = H1 + m * (std::sin(t) * (r2 - r1) + std::cos(t) * (h2 - h1));
        setAll({r1, h1, r2, h2, R1, H1, R2, H2}, 0, 0, 0);
        applyCoefficients();
        const mHelper::GaussKoordinate g1 = mHelper::lokalToGauss(r1, h1, 0);
        const mHelper::GaussKoordinate g2 = mHelper::lokalToGauss(r2, h2, 0);
        EXPECT_NEAR(g1.rechts, R1, 1e-6);
        EXPECT_NEAR(g1.hoch, H1, 1e-6);
        EXPECT_NEAR(g2.rechts, R2, 1e-6);
        EXPECT_NEAR(g2.hoch, H2, 1e-6);
    }
}

// A result that is not finite must not reach the stored coefficients. 1e200 squared is 1e400, far
// above the largest double of about 1.8e308, and so is 1e200 divided by 1e-200. In such a case
// both coefficients become zero, not just the one that overflowed.
TEST_F(KoordTransform, OverflowingPointsGiveZeroCoefficients)
{
    const double big = std::numeric_limits<double>::max();
    const RefPoints cases[] = {
        {0, 0, 1e200, 1e200, 0, 0, big, -big}, // the squares overflow
        {0, 0, 1, 0, -big, 0, big, 0},         // the global difference overflows
        {0, 0, 1e-200, 0, 0, 0, 1e200, 0},     // the quotient overflows
    };
    for (const RefPoints &p : cases) {
        setAll(p, 7, 7, 0);
        applyCoefficients();
        EXPECT_EQ(mHelper::Trans1(), 0.0);
        EXPECT_EQ(mHelper::Trans2(), 0.0);
    }
}

// With everything at zero the conversion still works and gives the origin. The height is 0 + 9.5,
// so it passes through unchanged.
TEST_F(KoordTransform, WithoutReferenceDataEveryPointMapsToTheOriginKeepingItsHeight)
{
    resetAll();
    const mHelper::GaussKoordinate g = mHelper::lokalToGauss(123.4, 567.8, 9.5);
    EXPECT_EQ(g.rechts, 0.0);
    EXPECT_EQ(g.hoch, 0.0);
    EXPECT_EQ(g.hoehe, 9.5);
}

class KoordInput : public SedimoTest
{
};

// An answer is accepted when it consists of exactly two numbers with a comma between them. A blank
// after the comma is allowed, while a missing, third or unreadable part refuses the whole answer,
// and so does cancelling.
TEST_F(KoordInput, AnswerIsReadAsEastingAndNorthingOrRefused)
{
    const struct
    {
        const char *answer;
        bool accepted;
        double rechts, hoch;
    } cases[] = {
        {"input: <enter>", true, 0, 0}, // the preset "0.00,0.00"
        {"input: 0.00,0.00", true, 0, 0},
        {"input: 3512345.678,5823456.25", true, 3512345.678, 5823456.25},
        {"input: -12.5, 7", true, -12.5, 7},
        {"input: 12", false, 0, 0},
        {"input: 1,2,3", false, 0, 0},
        {"input: abc,2", false, 0, 0},
        {"input: 1,", false, 0, 0},
        {"input: <cancel>", false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        script({u(c.answer)});
        // NaN equals nothing, itself included. If an accepted answer left one of the two values
        // unset, the comparison below would fail.
        double rechts = std::numeric_limits<double>::quiet_NaN();
        double hoch = rechts;
        EXPECT_EQ(mHelper::inputKoordinate(rechts, hoch), c.accepted);
        // After a refusal just the return value is checked, not what the two variables hold.
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(rechts, c.rechts);
            EXPECT_DOUBLE_EQ(hoch, c.hoch);
        }
    }
    // The wording and the preset are checked once, on the first dialog of the loop.
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject first = dialogs().transcript().first();
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), u("Koordinateneingabe"));
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(),
              u("Geben Sie bitte den Rechts- und Hochwert mit Komma getrennt ein"));
    EXPECT_EQ(first.value(QStringLiteral("default")).toString(), u("0.00,0.00"));
}

class KoordLoad : public FullSchemaDbTest
{
protected:
    // The current excavation number is global like the coordinates, so both are set back before
    // the database fixture is torn down.
    void TearDown() override
    {
        resetAll();
        Navigation::setAktAsgID(0);
        FullSchemaDbTest::TearDown();
    }
};

// Each column gets a different value, so two columns mixed up while loading would show. The
// fractions, such as .25 and .125, are exact in binary, which allows comparing with EXPECT_EQ.
TEST_P(KoordLoad, LoadsTheCurrentExcavationsValuesAndNullAsZero)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, HochLokal1, HochLokal2, RechtsLokal1, "
              "RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, "
              "LokaleHoehe) VALUES (4, 'Grabung', 1.5, 2.5, 3.5, 4.5, 5800001.25, 5800002.5, "
              "3500001.75, 3500002.125, 0.25, -0.75, 101.5)"));
    // This row names no other coordinate column, so the remaining ten get what the table puts
    // there by itself. They too have to be read as zero.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, LokaleHoehe) VALUES (5, 'ohne', NULL)"));

    Navigation::setAktAsgID(4);
    mHelper::loadKoordTransform();
    EXPECT_EQ(mHelper::HochLokal1(), 1.5);
    EXPECT_EQ(mHelper::HochLokal2(), 2.5);
    EXPECT_EQ(mHelper::RechtsLokal1(), 3.5);
    EXPECT_EQ(mHelper::RechtsLokal2(), 4.5);
    EXPECT_EQ(mHelper::HochGauss1(), 5800001.25);
    EXPECT_EQ(mHelper::HochGauss2(), 5800002.5);
    EXPECT_EQ(mHelper::RechtsGauss1(), 3500001.75);
    EXPECT_EQ(mHelper::RechtsGauss2(), 3500002.125);
    EXPECT_EQ(mHelper::Trans1(), 0.25);
    EXPECT_EQ(mHelper::Trans2(), -0.75);
    EXPECT_EQ(mHelper::lokaleHoehe(), 101.5);

    // No row for the excavation: the previous values stay.
    Navigation::setAktAsgID(99);
    mHelper::loadKoordTransform();
    EXPECT_EQ(mHelper::HochGauss1(), 5800001.25);
    EXPECT_EQ(mHelper::lokaleHoehe(), 101.5);

    // The values of excavation 4 are still in memory at this point, so the zeros below can come
    // only from this load.
    Navigation::setAktAsgID(5);
    mHelper::loadKoordTransform();
    for (double v : {mHelper::HochLokal1(), mHelper::HochLokal2(), mHelper::RechtsLokal1(),
                     mHelper::RechtsLokal2(), mHelper::HochGauss1(), mHelper::HochGauss2(),
                     mHelper::RechtsGauss1(), mHelper::RechtsGauss2(), mHelper::Trans1(),
                     mHelper::Trans2(), mHelper::lokaleHoehe()})
        EXPECT_EQ(v, 0.0);
}

// A TEST_P runs only when its suite is given parameters, which happens here.
SEDIMO_DB_BACKENDS(KoordLoad);

} // namespace
