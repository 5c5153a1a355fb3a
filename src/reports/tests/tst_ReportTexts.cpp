/*
 * Pins down the text rules that the report writers share: years, coordinates, materials, line
 * breaks, column names, plain values and the test for an empty value. The functions turn a value
 * into text, so most tests are tables of input and expected string, with the expected text as
 * trace. No database is needed; the coordinate line, which reads fields by name, gets a
 * disconnected recordset of one row. Null, zero and empty input appear throughout, because they
 * decide whether a part of a line is left out or written as zero.
 */
#include "reports/ReportTexts.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

TEST(ReportTexts, DatingTextAddsTheYearsThatAreGiven)
{
    const FieldValue null = FieldValue::null();
    const struct
    {
        QString text;
        FieldValue from, to;
        // The sign picks the era and the number is written without it: -800 to 50 gives "800 v.
        // Chr. bis 50 n. Chr.". Equal years are written once, 0 means not given, and without a
        // text the years are dropped as well.
        QString expected;
    } cases[] = {
        {u("Römisch"), 100, 200, u("Römisch, 100 n. Chr. bis 200 n. Chr.")},
        {u("Latène"), -50, -50, u("Latène, 50 v. Chr.")},
        {u("Neuzeit"), 0, 0, u("Neuzeit")},
        {u("Mittelalter"), 1200, 0, u("Mittelalter, 1200 n. Chr.")},
        {u("Mittelalter"), 0, 1400, u("Mittelalter, 1400 n. Chr.")},
        {u("Eisenzeit"), -800, 50, u("Eisenzeit, 800 v. Chr. bis 50 n. Chr.")},
        // A Null year counts as no year, so the line keeps its text.
        {u("Bronzezeit"), null, null, u("Bronzezeit")},
        {u("Bronzezeit"), null, -1200, u("Bronzezeit, 1200 v. Chr.")},
        {QString(), 100, 200, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(ReportTexts::datingText(c.text, c.from, c.to), c.expected);
    }
}

// 0.125 and 0.375 are exact in binary and so true ties: they go to the even digit, 0,12 and 0,38.
// A value that rounds to zero loses its minus sign, and Null is written as 0,00.
TEST(ReportTexts, CoordinatesHaveTwoDecimalsRoundedHalfToEven)
{
    const struct
    {
        FieldValue v;
        const char *expected;
    } cases[] = {
        {0.125, "0,12"},   {0.375, "0,38"},         {FieldValue::null(), "0,00"},
        {3, "3,00"},       {3512345.675, "3512345,68"}, {-1.5, "-1,50"},
        {12.1, "12,10"},   {u("7,5"), "7,50"},      {-0.001, "0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ReportTexts::coordinate(c.v), u(c.expected));
    }
}

// Builds a single row with all six coordinate fields and sets only those given. The fields must be
// appended before open(), and the cursor is put back on the row after update().
Recordset coordinateRow(const QList<QPair<const char *, FieldValue>> &values)
{
    Recordset rs = Recordset::disconnected();
    for (const char *name : {"FndKoordRechts", "FndKoordHoch", "FndKoordHueNN", "FndKoordX",
                             "FndKoordY", "FndKoordZ"})
        rs.appendField(u(name), QMetaType::Double);
    rs.open();
    rs.addNew();
    for (const auto &v : values)
        rs.setValue(u(v.first), v.second);
    rs.update();
    rs.moveFirst();
    return rs;
}

TEST(ReportTexts, CoordinateLineTakesTheFirstKindThatIsGiven)
{
    // The order of choice is Gauß-Krüger, then local, then height alone. A Rechtswert of 0 counts
    // as not given, so the third case falls through to X. In the local form the height above sea
    // level goes before Z when both are there. Y and Z without X give no line.
    const struct
    {
        QList<QPair<const char *, FieldValue>> values;
        const char *expected;
    } cases[] = {
        {{{"FndKoordRechts", 3512345.5}, {"FndKoordHoch", 5400000.125}, {"FndKoordHueNN", 98.375}},
         "Gauß-Krüger: Rechtswert: 3512345,50 Hochwert: 5400000,12 Höhe u.NN: 98,38"},
        {{{"FndKoordRechts", 3512345.5}}, "Gauß-Krüger: Rechtswert: 3512345,50 Hochwert: 0,00 "
                                          "Höhe u.NN: 0,00"},
        {{{"FndKoordRechts", 0}, {"FndKoordX", 12.5}, {"FndKoordY", 3}, {"FndKoordZ", -1.25}},
         "Lokale Koordinaten: Rechtswert: 12,50 Hochwert: 3,00 Niv-Höhe: -1,25"},
        {{{"FndKoordX", 12.5}, {"FndKoordY", 3}, {"FndKoordHueNN", 98.2}, {"FndKoordZ", 1}},
         "Lokale Koordinaten: Rechtswert: 12,50 Hochwert: 3,00 Höhe u.NN: 98,20"},
        {{{"FndKoordHueNN", 98.2}}, "Höhe u.NN: 98,20"},
        {{{"FndKoordY", 4}, {"FndKoordZ", 1}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        const Recordset rs = coordinateRow(c.values);
        EXPECT_EQ(ReportTexts::coordinateLine(rs), QString::fromUtf8(c.expected));
    }
}

// "abc" is dropped for its length alone, while ", , " is longer but consists of empty parts only.
TEST(ReportTexts, MaterialLosesEmptyPartsAndShortTextsGiveNothing)
{
    EXPECT_EQ(ReportTexts::material(u("Keramik, , ")), u("Keramik"));
    EXPECT_EQ(ReportTexts::material(u("Keramik, Ware, ")), u("Keramik, Ware"));
    EXPECT_EQ(ReportTexts::material(u("Keramik, Ware, Rand")), u("Keramik, Ware, Rand"));
    EXPECT_EQ(ReportTexts::material(u("abc")), QString());
    EXPECT_EQ(ReportTexts::material(u(", , ")), QString());
}

// A block keeps its lines, with both kinds of line break turned into CR LF plus a tab; a row joins
// them with ". " or the separator passed in.
TEST(ReportTexts, BlockAndRowValuesShapeLineBreaksAndTheFirstLetter)
{
    EXPECT_EQ(ReportTexts::blockValue(u("erste\r\nzweite\ndritte")),
              u("Erste\r\n\tzweite\r\n\tdritte"));
    EXPECT_EQ(ReportTexts::rowValue(u("erste\r\nzweite")), u("Erste. zweite"));
    EXPECT_EQ(ReportTexts::rowValue(u("a\r\nb"), u("; ")), u("A; b"));
    // One character at a time: "ß" has no single upper-case letter and stays.
    EXPECT_EQ(ReportTexts::upperFirst(u("ßchen")), u("ßchen"));
    EXPECT_EQ(ReportTexts::upperFirst(u("äxte")), u("Äxte"));
    EXPECT_EQ(ReportTexts::blockValue(QString()), QString());
}

// The second argument is the name in capitals. Upper-casing goes character by character, so "ß"
// stays and "Maße" matches "MAßE" but not "MASSE", which a whole-string conversion would produce.
// A longer name such as "Fundnummern" is no match.
TEST(ReportTexts, ColumnNamesMatchExactlyOrInUpperCasePerCharacter)
{
    EXPECT_TRUE(ReportTexts::isColumn(u("Q-Fläche/Profil"), u("Q-FLÄCHE/PROFIL")));
    EXPECT_TRUE(ReportTexts::isColumn(u("q-fläche/profil"), u("Q-FLÄCHE/PROFIL")));
    EXPECT_TRUE(ReportTexts::isColumn(u("asgnr"), u("ASGNR")));
    EXPECT_FALSE(ReportTexts::isColumn(u("Maße"), u("MASSE")));
    EXPECT_TRUE(ReportTexts::isColumn(u("Maße"), u("MAßE")));
    EXPECT_FALSE(ReportTexts::isColumn(u("Fundnummern"), u("FUNDNUMMER")));
}

// A time of midnight is left out, so a date with 0:00 reads as a plain date. Whole numbers get no
// thousands separator.
TEST(ReportTexts, ValuesAreWrittenInTheGermanForm)
{
    EXPECT_EQ(ReportTexts::valueText(3.5), u("3,5"));
    EXPECT_EQ(ReportTexts::valueText(1234567), u("1234567"));
    EXPECT_EQ(ReportTexts::valueText(QDateTime(QDate(2024, 3, 7), QTime(0, 0))),
              u("07.03.2024"));
    EXPECT_EQ(ReportTexts::valueText(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))),
              u("07.03.2024 14:05:09"));
    EXPECT_EQ(ReportTexts::valueText(FieldValue::null()), QString());
    EXPECT_EQ(ReportTexts::valueText(u("0")), u("0"));
}

// Zero counts as empty both as a number and as the text "0", although valueText writes "0" for it.
// "0,5" is not empty: the whole number counts, not its first digit.
TEST(ReportTexts, EmptyForTheWritersIsNullEmptyOrZero)
{
    for (const FieldValue &v : {FieldValue::null(), FieldValue(u("")), FieldValue(0),
                                FieldValue(u("0")), FieldValue(0.0)})
        EXPECT_TRUE(ReportTexts::isEmpty(v)) << v.toString().toStdString();
    for (const FieldValue &v : {FieldValue(u("x")), FieldValue(1), FieldValue(u("0,5"))})
        EXPECT_FALSE(ReportTexts::isEmpty(v)) << v.toString().toStdString();
}

} // namespace
