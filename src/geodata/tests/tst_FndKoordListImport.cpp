// The line rule of find coordinate lists and XYZ point files, and the
// records a list line writes, without the main window.
#include "geodata/FndKoordListImport.h"

#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>

using namespace FndKoordListImport;

namespace {

// An ordinary function despite its name: u8 is a literal prefix only when it touches the quote,
// and the parenthesis keeps the two apart. It reads the bytes as UTF-8, which the umlauts in table
// texts need.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Lets a failed comparison print a word instead of a number. The switch has no default, so a
// compiler can warn when an enumerator is added, and "?" covers a value outside the enumeration.
const char *outcomeName(Line::Outcome o)
{
    switch (o) {
    case Line::Skipped:
        return "Skipped";
    case Line::WrongFieldCount:
        return "WrongFieldCount";
    case Line::NotNumeric:
        return "NotNumeric";
    case Line::NoJoinedNumber:
        return "NoJoinedNumber";
    case Line::Ready:
        return "Ready";
    }
    return "?";
}

} // namespace

// One line with the coordinate set and the find mode that decide how many fields it must have: 4
// for a local or global set, 7 for both, and one more with single finds.
struct FieldCountCase
{
    KoordSet set;
    bool withSingleFinds;
    const char *line;
    Line::Outcome outcome;
};

// One trailing separator is dropped before the fields are counted. "1,2,3,4711,," therefore has
// five fields where four are needed, and one surplus field that is empty is accepted. With "X" in
// that place the line is skipped, and with "1,2,3,4711,,," two fields are left over, which is a
// wrong count. A line that is too short is a wrong count as well.
TEST(FndKoordListLine, FieldCountDecidesWhetherALineIsReadSkippedOrReported)
{
    const auto L = KoordSet::Local, G = KoordSet::Global, B = KoordSet::Both;
    const FieldCountCase cases[] = {
        {L, false, "1,2,3,4711", Line::Ready},
        {L, false, "1,2,3,4711,,", Line::Ready},       // one trailing dropped, one empty field more
        {L, false, "1,2,3,4711,X", Line::Skipped},     // one non-empty field more
        {L, false, "1,2,3,4711,,,", Line::WrongFieldCount}, // two empty fields more
        {L, false, "1,2,4711", Line::WrongFieldCount},
        {G, false, "1,2,3,4711", Line::Ready},
        {G, false, "1,2,3,4711,X", Line::Skipped},
        {L, true, "1,2,3,4711,2", Line::Ready},
        {L, true, "1,2,3,4711,2,,", Line::Ready},
        {G, true, "1,2,3,4711,2,X", Line::Skipped},
        {G, true, "1,2,3,4711", Line::WrongFieldCount},
        {B, false, "1,2,3,4,5,6,4711", Line::Ready},
        {B, false, "1,2,3,4,5,6,4711,", Line::Ready},
        {B, false, "1,2,3,4,5,6,4711,,", Line::Ready},
        {B, false, "1,2,3,4,5,6,4711,X", Line::Skipped},
        {B, false, "1,2,3,4711", Line::WrongFieldCount},
        {B, true, "1,2,3,4,5,6,4711,2", Line::Ready},
        {B, true, "1,2,3,4,5,6,4711,2,,", Line::Ready},
        {B, true, "1,2,3,4,5,6,4711,2,X", Line::Skipped},
        {B, true, "1,2,3,4,5,6,4711", Line::WrongFieldCount},
    };
    for (const FieldCountCase &c : cases) {
        SCOPED_TRACE(c.line);
        // Adds the set and the mode to the trace, since the same text occurs under several of
        // them: "1,2,3,4711" is ready for a local set and a wrong count for both sets.
        SCOPED_TRACE(int(c.set) * 10 + int(c.withSingleFinds));
        const Line l = readLine(u8(c.line), u8(","), c.set, c.withSingleFinds, false);
        // Compares the characters. EXPECT_EQ on two const char pointers would compare addresses.
        EXPECT_STREQ(outcomeName(l.outcome), outcomeName(c.outcome));
    }
}

// One line with the way it is to be read and what must come out. Where the outcome is not Ready,
// the cases expect no coordinates and empty numbers, so a line that was refused halfway must not
// hand on what it had already read.
struct LineCase
{
    const char *name;
    const char *line;
    const char *separator;
    bool withSingleFinds;
    bool mode4;
    Line::Outcome outcome;
    // Compared exactly, without a tolerance. That works because "1.10" in a line and 1.1 in the
    // table become the same double.
    QList<double> coords;
    const char *findNumber;
    const char *singleFindNumber;
};

// With a semicolon as separator the comma is free to be the decimal sign, and dots before it only
// group: "1.234,5" is 1234.5. With a blank as separator, runs of blanks count as one. In mode 4
// the first field is passed over and the last one is split: "123-4" gives find number "123" and
// keeps the whole "123-4" as single find number. Without single finds the mode has no effect, and
// "123-4" stays the find number.
TEST(FndKoordListLine, FieldsAreReadByTheSeparatorTheBlanksAndTheMode)
{
    const LineCase cases[] = {
        {"comma and points", "12.5,30.25,1.10,4711", ",", false, false, Line::Ready,
         {12.5, 30.25, 1.1}, "4711", ""},
        {"one trailing separator", "12.5,30.25,1.10,4711,", ",", false, false, Line::Ready,
         {12.5, 30.25, 1.1}, "4711", ""},
        {"semicolon with decimal commas", "12,5;30,25;1,10;4711", ";", false, false, Line::Ready,
         {12.5, 30.25, 1.1}, "4711", ""},
        {"grouping dots with a decimal comma", "1.234,5;30,25;1,10;4711", ";", false, false,
         Line::Ready, {1234.5, 30.25, 1.1}, "4711", ""},
        {"blank separator, several blanks", "  12.5   30.25  1.10    4711 ", " ", false, false,
         Line::Ready, {12.5, 30.25, 1.1}, "4711", ""},
        {"separator of two characters", "12.5::30.25::1.10::4711", "::", false, false,
         Line::Ready, {12.5, 30.25, 1.1}, "4711", ""},
        {"no separator in the line", "12.5 30.25 1.10 4711", ",", false, false, Line::Skipped,
         {}, "", ""},
        {"blank line", "", ",", false, false, Line::Skipped, {}, "", ""},
        {"a header line", "X,Y,Z,Fund", ",", false, false, Line::NotNumeric, {}, "", ""},
        {"a letter in a coordinate", "12.5,abc,1.10,4711", ",", false, false, Line::NotNumeric,
         {}, "", ""},
        {"an empty coordinate", "12.5,,1.10,4711", ",", false, false, Line::NotNumeric, {}, "",
         ""},
        {"numbers kept as typed", "1,2,3,4_1,0%", ",", true, false, Line::Ready, {1, 2, 3}, "4_1",
         "0%"},
        {"mode 4 rewrite", "P7,12.5,30.25,1.10,123-4", ",", true, true, Line::Ready,
         {12.5, 30.25, 1.1}, "123", "123-4"},
        {"mode 4 without a dash", "P7,12.5,30.25,1.10,1234", ",", true, true,
         Line::NoJoinedNumber, {}, "", ""},
        {"mode 4 blank line", "", ",", true, true, Line::Skipped, {}, "", ""},
        {"mode 4 is off for find groups", "12.5,30.25,1.10,123-4", ",", false, true, Line::Ready,
         {12.5, 30.25, 1.1}, "123-4", ""},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The local set stands for every case here, so a line needs three coordinates before its
        // numbers.
        const Line l = readLine(u8(c.line), u8(c.separator), KoordSet::Local, c.withSingleFinds,
                                c.mode4);
        EXPECT_STREQ(outcomeName(l.outcome), outcomeName(c.outcome));
        EXPECT_EQ(l.coords, c.coords);
        EXPECT_EQ(l.findNumber, u8(c.findNumber));
        EXPECT_EQ(l.singleFindNumber, u8(c.singleFindNumber));
    }
}

TEST(FndKoordListLine, TheSetFixesColumnsAndDialogTitle)
{
    EXPECT_EQ(columns(KoordSet::Global),
              QStringList({u8("FndKoordRechts"), u8("FndKoordHoch"), u8("FndKoordHueNN")}));
    // The combined set lists the local columns before the global ones. The order has to match that
    // of the coordinates in a line, because the values are assigned to the columns by position.
    EXPECT_EQ(columns(KoordSet::Both).size(), 6);
    EXPECT_EQ(columns(KoordSet::Both).first(), u8("FndKoordX"));
    EXPECT_EQ(dialogTitle(KoordSet::Local, false),
              u8("Koordinatenliste (X-Lokal,Y-Lokal,Z-Lokal,Fundnummer) laden"));
    EXPECT_EQ(dialogTitle(KoordSet::Global, true),
              u8("Koordinatenliste (X-Global,Y-Global,Z-Global,Fundnummer,Einzelfundnummer) "
                 "laden"));
    EXPECT_EQ(dialogTitle(KoordSet::Both, true),
              u8("Koordinatenliste (X-Lokal,Y-Lokal,Z-Lokal,X-Global,Y-Global,Z-Global,"
                 "Fundnummer,Einzelfundnummer) laden"));
    // Six coordinates in the order of the file, then the find number. The first three belong to
    // the local columns and the last three to the global ones.
    const Line both = readLine(u8("1,2,3,4,5,6,9"), u8(","), KoordSet::Both, false, false);
    EXPECT_EQ(both.coords, QList<double>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(both.findNumber, u8("9"));
}

// CR LF is one break, while a lone CR or LF is one too. A break at the very end opens no further
// line, so "a\r\n\r\nb\r\n" gives three entries with an empty one in the middle. Empty input gives
// no line at all, not one blank line.
TEST(FndKoordListLine, EveryLineBreakEndsALineAndBlankLinesCount)
{
    EXPECT_EQ(fileLines(u8("a\r\nb\nc\rd")), QStringList({u8("a"), u8("b"), u8("c"), u8("d")}));
    EXPECT_EQ(fileLines(u8("a\r\n\r\nb\r\n")), QStringList({u8("a"), u8(""), u8("b")}));
    EXPECT_EQ(fileLines(u8("\n\nx")), QStringList({u8(""), u8(""), u8("x")}));
    EXPECT_TRUE(fileLines(QString()).isEmpty());
}

// One line of a point file and how it must be judged. The values themselves are checked after the
// loop.
struct XyzCase
{
    const char *line;
    XyzLine::Outcome outcome;
};

// The field count is judged first: a line without exactly three comma fields is skipped. With
// three fields, each must be a finite number, blanks around it allowed. "12,5,30" is thus the
// point 12, 5, 30 and not a decimal comma, and SQL text behind a number makes the field not
// numeric.
TEST(XyzPointLine, ThreeCommaFieldsInCFormMakeAPoint)
{
    const XyzCase cases[] = {
        {"12.5,30.25,101.25", XyzLine::Ready},
        {"12.5, 30.25, 101.25", XyzLine::Ready},
        {"  12.5 ,30.25,   101.25  ", XyzLine::Ready},
        {"12.5 30.25 101.25", XyzLine::Skipped},
        {"1,2,3,4", XyzLine::Skipped},
        {"", XyzLine::Skipped},
        {"12,5,30", XyzLine::Ready}, // "," is the field separator only
        {"1,2,3);DELETE FROM tbFundGrp;--", XyzLine::NotNumeric},
        {"1,2,abc", XyzLine::NotNumeric},
        {"1,2,", XyzLine::NotNumeric},
        {"1,2,inf", XyzLine::NotNumeric},
    };
    for (const XyzCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(readXyzLine(u8(c.line)).outcome, c.outcome);
    }
    const XyzLine p = readXyzLine(u8("12.5, 30.25, 101.25"));
    EXPECT_DOUBLE_EQ(p.x, 12.5);
    EXPECT_DOUBLE_EQ(p.y, 30.25);
    EXPECT_DOUBLE_EQ(p.z, 101.25);
}

// ---------------------------------------------------------------- writes

// Excavation 40 and 41. Find groups: 4711 (100, in 40), 4711 (200, in 41),
// 401 (101), 411 (102), 4%x (103); single finds of 4711: 2 (1000), 3 (1001);
// of 401: 1 (1002), 2 (1003); of 4711 in 41: 2 (2000); joined 123-4 (1004)
// in group 401.
class FndKoordListWrite : public DbTest
{
protected:
    // Sets up the records listed above. Find number 4711 exists in both excavations and single
    // find number 2 in three groups, so a write that looks at the number alone would hit too many
    // rows.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        createTables({*Schema::table(u8("tbFundGrp")), *Schema::table(u8("tbEFund")),
                      *Schema::table(u8("tbKoord"))});
        // The 5 in FndKoordRechts is a marker: a local write has to leave it alone, and a global
        // write has to replace it. The coordinates not named here read as 0.
        execRaw(u8("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts) VALUES "
                   "(100, '4711', 40, 5), (200, '4711', 41, 5), (101, '401', 40, 5), "
                   "(102, '411', 40, 5), (103, '4%x', 40, 5)"));
        // FndGrpNr holds the FndGrpID of the group, not its find number: 100 is group 4711 of
        // excavation 40.
        execRaw(u8("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts) VALUES "
                   "(1000, '2', 100, 5), (1001, '3', 100, 5), (1002, '1', 101, 5), "
                   "(1003, '2', 101, 5), (2000, '2', 200, 5), (1004, '123-4', 101, 5)"));
        // An old last change, so that a write shows.
        for (const char *table : {"tbFundGrp", "tbEFund"})
            execRaw(QStringLiteral("UPDATE %1 SET LastChange = '2000-01-01 00:00:00'")
                        .arg(QLatin1String(table)));
    }
    // Reads and writes the lines as the command does; the ids written.
    QList<qint32> write(const QStringList &lines, KoordSet set, bool withSingleFinds,
                        bool mode4 = false)
    {
        // One Targets object serves the whole list, bound to excavation 40 as the current one.
        // Rows of excavation 41 must therefore never show up in a result.
        Targets targets(conn(), 40, withSingleFinds, mode4);
        QList<qint32> written;
        for (const QString &text : lines) {
            const Line line = readLine(text, u8(","), set, withSingleFinds, mode4);
            // The ids are asked for before the statements of the same line run, so they tell which
            // rows the line is about to write. A line that matches nothing adds no id.
            written += targets.ids(line);
            for (const Statement &s : targets.statements(line, set))
                conn().execute(s.sql, s.binds);
        }
        return written;
    }
    // The six coordinates of a row, "-" for Null.
    QString coords(const char *table, const char *key, int id)
    {
        QStringList out;
        for (const QString &column : columns(KoordSet::Both)) {
            // The three names go in with one arg() call, and the second call fills %4 with the id.
            // The result is six values in column order, such as "12.5|30.25|1.1|5|0|0", where the
            // number is printed without trailing zeros.
            const QVariant v = scalarRaw(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                             .arg(column, QLatin1String(table),
                                                  QLatin1String(key))
                                             .arg(id));
            out << (v.isNull() ? u8("-") : QString::number(v.toDouble()));
        }
        return out.join(QLatin1Char('|'));
    }
    // Lists the keys of the rows written since SetUp. It set every LastChange to the year 2000, so
    // a date after the start of 2001 can only come from a write.
    QStringList changed(const char *table, const char *key)
    {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE LastChange > '2001-01-01' ORDER "
                                           "BY %1")
                                .arg(QLatin1String(key), QLatin1String(table));
        QStringList rows;
        // If the query cannot be run, a text is returned that matches no expected key. An empty
        // list would look like "nothing changed" and let such a check pass.
        if (!shellRows(sql, rows))
            return {u8("no shell")};
        return rows;
    }
};

TEST_P(FndKoordListWrite, AFindNumberWritesOnlyTheCurrentExcavationsGroupAndItsColumns)
{
    // One second is taken off because the stamp is read in whole seconds. A write at 10:00:05.700
    // reads back as 10:00:05, which is earlier than the moment just before it but not earlier than
    // 10:00:04.700.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(write({u8("12.5,30.25,1.10,4711")}, KoordSet::Local, false), QList<qint32>({100}));
    // The local columns are written and the marker 5 stays. Group 200 carries the same find number
    // in the other excavation and must keep its values.
    EXPECT_EQ(coords("tbFundGrp", "FndGrpID", 100), u8("12.5|30.25|1.1|5|0|0"));
    EXPECT_EQ(coords("tbFundGrp", "FndGrpID", 200), u8("0|0|0|5|0|0"));
    EXPECT_EQ(changed("tbFundGrp", "FndGrpID"), QStringList({u8("100")}));
    // The first 19 characters are exactly "yyyy-MM-dd hh:mm:ss". Cutting there drops any fraction
    // of a second, which the format would not accept.
    const QDateTime stamp = QDateTime::fromString(
        scalarRaw(u8("SELECT CAST(LastChange AS TEXT) FROM tbFundGrp WHERE FndGrpID = 100"))
            .toString()
            .left(19),
        u8("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(stamp, before);

    write({u8("7,8,9,401")}, KoordSet::Global, false);
    // The counterpart with the global set: the marker 5 gives way to 7, and the local columns stay
    // 0.
    EXPECT_EQ(coords("tbFundGrp", "FndGrpID", 101), u8("0|0|0|7|8|9"));
    write({u8("1,2,3,4,5,6,411")}, KoordSet::Both, false);
    EXPECT_EQ(coords("tbFundGrp", "FndGrpID", 102), u8("1|2|3|4|5|6"));
}

// Taken as a pattern, "4_1" would match groups 401 and 411 and "4%" each group of excavation 40.
// The apostrophe in "4'1" would end a literal if the number were pasted into the SQL. None of
// these is a stored number, so no row may be found.
TEST_P(FndKoordListWrite, WildcardsInTheFileAreTextNotPatterns)
{
    EXPECT_TRUE(write({u8("1,2,3,4_1"), u8("1,2,3,4%"), u8("1,2,3,%"), u8("1,2,3,4'1")},
                      KoordSet::Local, false)
                    .isEmpty());
    EXPECT_TRUE(write({u8("1,2,3,4_1,2"), u8("1,2,3,4711,%"), u8("1,2,3,%,%")}, KoordSet::Local,
                      true)
                    .isEmpty());
    // Checks the tables too: no id reported has to mean no row written.
    EXPECT_EQ(changed("tbFundGrp", "FndGrpID"), QStringList());
    EXPECT_EQ(changed("tbEFund", "FndID"), QStringList());
    // The text itself is a number like any other, in any letter case.
    EXPECT_EQ(write({u8("1,2,3,4%X")}, KoordSet::Local, false), QList<qint32>({103}));
}

// Single find 2 also exists in group 401 and in excavation 41, yet just the one in group 4711 of
// excavation 40 may change, and the group's own row stays untouched. In mode 4 the stored number
// has to be the joined one: "123-4" is found although it lies in group 401, while "4711-2" finds
// nothing, although group 4711 has a single find 2.
TEST_P(FndKoordListWrite, WithSingleFindsOnlyTheNamedGroupsFindIsWritten)
{
    EXPECT_EQ(write({u8("1,2,3,4711,2")}, KoordSet::Local, true), QList<qint32>({1000}));
    EXPECT_EQ(coords("tbEFund", "FndID", 1000), u8("1|2|3|5|0|0"));
    EXPECT_EQ(changed("tbEFund", "FndID"), QStringList({u8("1000")}));
    EXPECT_EQ(changed("tbFundGrp", "FndGrpID"), QStringList());
    // Mode 4: the joined number alone, in the current excavation.
    EXPECT_EQ(write({u8("P1,4,5,6,123-4"), u8("P2,4,5,6,4711-2")}, KoordSet::Local, true, true),
              QList<qint32>({1004}));
    // The coordinates are those after the point name: "P1" is passed over, and 4, 5, 6 reach the
    // local columns.
    EXPECT_EQ(coords("tbEFund", "FndID", 1004), u8("4|5|6|5|0|0"));
}

SEDIMO_DB_BACKENDS(FndKoordListWrite);

// Adds nothing to DbTest but a suite name of its own, which TEST_P and the instantiation below
// need. The test creates the one table it uses.
class XyzPointWrite : public DbTest
{
};

TEST_P(XyzPointWrite, APointLineInsertsThreeBoundNumbers)
{
    createTables({*Schema::table(u8("tbKoord"))});
    for (const char *text : {"12.5,30.25,101.25", "12.5, 30.25, 101.25"}) {
        // The parsed line goes straight into the insert, without a look at its outcome. Both texts
        // are lines that make a point, with and without blanks after the commas.
        const Statement s = xyzInsert(readXyzLine(u8(text)));
        conn().execute(s.sql, s.binds);
    }
    QStringList rows;
    // No ORDER BY is needed, since both lines must give the same row. ASSERT stops here if the
    // rows cannot be read, as the comparison would then say nothing about the insert.
    ASSERT_TRUE(shellRows(u8("SELECT KoordX, KoordY, KoordZ FROM tbKoord"), rows));
    EXPECT_EQ(rows, QStringList({u8("12.5|30.25|101.25"), u8("12.5|30.25|101.25")}));
}

SEDIMO_DB_BACKENDS(XyzPointWrite);
