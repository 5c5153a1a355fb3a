#include "core/ErrPtnr.h"
#include "core/Module1_split.h"
#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

class RecordNumbers : public SedimoTest
{
};

TEST_F(RecordNumbers, SplitWithoutDelimeterCutsThreeParts)
{
    struct Case
    {
        const char *number, *p0, *p1, *p2;
    };
    const Case cases[] = {
        {"12", "12", "", ""},       {"12a", "12", "A", ""},   {"12a3", "12", "A", "3"},
        {"12a3b", "12", "A", "3"},  {"A5", "", "A", "5"},     {"AB", "", "AB", ""},
        {"", "", "", ""},           {"12 a", "12", "A", ""},  {"12-3", "12", "-", "3"},
        {"12/3a", "12", "/", "3"},  {"007b", "007", "B", ""}, {"1.5", "1", ".", "5"},
        {"12 a 3", "12", "A", "3"}, {"ß1", "", "ß", "1"}, // "ß" keeps its one letter
        {"٣4", "", "٣", "4"}, // digits of other scripts are no digits here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList parts = Module1::splitWithoutDelimeter(u(c.number), 2);
        EXPECT_EQ(parts, (QStringList{u(c.p0), u(c.p1), u(c.p2)}));
    }
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(
        u("[Module1] Function splitWithoutDelimeter() v Variant")));
}

TEST_F(RecordNumbers, SplitWithoutDelimeterBeyondThreePartsIsReported)
{
    // With a highest index of 3 the fourth run has no place.
    script({u("error: 2")});
    EXPECT_EQ(Module1::splitWithoutDelimeter(u("12a3b"), 3),
              (QStringList{u("12"), u("A"), u("3")}));
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(),
              u("splitWithoutDelimeter"));
    // Three runs still fit.
    EXPECT_EQ(Module1::splitWithoutDelimeter(u("12a3"), 3), (QStringList{u("12"), u("A"), u("3")}));
}

TEST_F(RecordNumbers, SplitNumberAndText)
{
    struct Case
    {
        const char *text;
        int width;
        const char *p0, *p1;
    };
    const Case cases[] = {
        {"12a", 4, "0012", "A"},   {"12", 4, "0012", ""},
        {"12a3", 4, "0012", "A3"}, {"A12", 4, "", ""},
        {"", 4, "", ""},           {"12a", 0, "12", "A"},
        {"007 b", 0, "007", "B"},  {"007 b ", 4, "0007", "B"},
        {"12345", 4, "12345", ""}, {"12 3", 4, "0012", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width));
        EXPECT_EQ(Module1::splitNumberAndText(u(c.text), c.width), (QStringList{u(c.p0), u(c.p1)}));
    }
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(
        u("[Module1] Function splitNumberAndText() v Variant")));
}

TEST_F(RecordNumbers, SplitNumberAndTextOverflowIsReported)
{
    script({u("error: 1")}); // continue: the digits stay unpadded, the rest is trimmed
    EXPECT_EQ(Module1::splitNumberAndText(u("99999999999x "), 4),
              (QStringList{u("99999999999"), u("X")}));
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(),
              u("splitNumberAndText"));
    // Without a width the digits are not read as a number.
    EXPECT_EQ(Module1::splitNumberAndText(u("99999999999x"), 0),
              (QStringList{u("99999999999"), u("X")}));
}

TEST_F(RecordNumbers, SplitStringLinesBuildsATable)
{
    const Module1::TextTable t = Module1::SplitStringLines(u("a;b\r\nc;d"), u(";"));
    EXPECT_EQ(t, (Module1::TextTable{{u("a"), u("b")}, {u("c"), u("d")}}));

    // A middle line that is empty or reads as 0 leaves its row empty; fewer
    // fields leave cells empty; a final CR LF gives an empty last row.
    const Module1::TextTable t2 =
        Module1::SplitStringLines(u("a;b;c\r\n\r\n0\r\n0,0\r\nx\r\n"), u(";"));
    const QStringList empty{QString(), QString(), QString()};
    EXPECT_EQ(
        t2,
        (Module1::TextTable{
            {u("a"), u("b"), u("c")}, empty, empty, empty, {u("x"), QString(), QString()}, empty}));
    EXPECT_TRUE(
        ErrPtnr::entries().first().endsWith(u("[Module1] Function SplitStringLines() v Variant")));

    EXPECT_TRUE(Module1::SplitStringLines(QString(), u(";")).isEmpty());
}

TEST_F(RecordNumbers, SplitStringLinesRefusesALongerLaterLine)
{
    const QString text = u("a;b\r\nc;d;e\r\nf;g");
    // Continue goes on with the next line; the long line keeps what fits.
    script({u("error: 1")});
    EXPECT_EQ(Module1::SplitStringLines(text, u(";")),
              (Module1::TextTable{{u("a"), u("b")}, {u("c"), u("d")}, {u("f"), u("g")}}));
    // Leave loses the table with the result.
    script({u("error: 2")});
    EXPECT_TRUE(Module1::SplitStringLines(text, u(";")).isEmpty());
    ASSERT_EQ(dialogs().transcript().size(), 2);
    EXPECT_EQ(dialogs().transcript().last().value(u("module")).toString(), u("Module1"));
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(),
              u("SplitStringLines"));
    EXPECT_EQ(ErrPtnr::lastReport().label0.left(2), u("9 "));
}
