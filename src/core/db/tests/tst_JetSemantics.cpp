/*
 * Checks that statements written in the file database's dialect mean the same on each backend the
 * suite runs on. Most tests translate a statement through the connection, run the result raw and
 * compare a scalar or a column with a fixed value. The tests for GUID literals and configured
 * terms hand untranslated text to execute and query instead, which translate it themselves. Tests
 * create their tables under shared names such as tbText and tbNum, so each must start on a
 * database without them.
 */
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The file database's semantics on both backends, through the translation
// and (on SQLite) the registered functions.
class JetSemantics : public DbTest
{
protected:
    // Runs a statement of the file database's dialect, translated.
    void jet(const char *sql) { execRaw(conn().translate(QString::fromUtf8(sql))); }

    QVariant jetScalar(const char *sql)
    {
        // The test texts contain umlauts, so they are read as UTF-8.
        return scalarRaw(conn().translate(QString::fromUtf8(sql)));
    }

    // The first column of every row, as texts ("<Null>" for Null).
    QStringList jetColumn(const char *sql)
    {
        // Uses the Qt query directly, which keeps Null apart from an empty text and lets a failure
        // report the translated statement.
        QSqlQuery q(conn().database());
        const QString translated = conn().translate(QString::fromUtf8(sql));
        if (!q.exec(translated)) {
            ADD_FAILURE() << translated.toStdString() << ": "
                          << q.lastError().text().toStdString();
            // ADD_FAILURE does not end the test. The empty list lets it go on, and the caller's
            // comparison then fails as well.
            return {};
        }
        QStringList out;
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("<Null>") : q.value(0).toString());
        return out;
    }

    void makeTexts()
    {
        // s and n are short texts for comparing and joining; m is the long text type, which the
        // backends must treat as text too.
        jet("CREATE TABLE tbText (ID LONG, s TEXT(50), n TEXT(50), m MEMO)");
    }
};

TEST_P(JetSemantics, AmpersandTreatsNullAsEmptyButNullAndNullStaysNull)
{
    makeTexts();
    jet("INSERT INTO tbText (ID, s, n) VALUES (1, 'a', Null)");
    // A Null operand counts as empty: 'a', '-' and Null give "a-".
    EXPECT_EQ(jetScalar("SELECT s & '-' & n FROM tbText").toString(), QStringLiteral("a-"));
    EXPECT_EQ(jetScalar("SELECT n & s FROM tbText").toString(), QStringLiteral("a"));
    // Replacing each Null by an empty text would give an empty text here. The translation must
    // keep the case where both sides are Null.
    EXPECT_TRUE(jetScalar("SELECT n & n FROM tbText").isNull());
    // Plus binds tighter than "&": 1 + 1 is worked out first, then 2 and 'a' are joined.
    EXPECT_EQ(jetScalar("SELECT ID + 1 & s FROM tbText").toString(), QStringLiteral("2a"));
    // Inside a text "&" is a character, not an operator.
    EXPECT_EQ(jetScalar("SELECT 'R&D #[x]#' & s FROM tbText").toString(),
              QStringLiteral("R&D #[x]#a"));
}

TEST_P(JetSemantics, LikeIgnoresCaseOfUmlautsAndHonoursEscape)
{
    makeTexts();
    jet("INSERT INTO tbText (ID, s) VALUES (1, 'Äpfel')");
    jet("INSERT INTO tbText (ID, s) VALUES (2, '50% Rabatt')");
    jet("INSERT INTO tbText (ID, s) VALUES (3, '50 Stück')");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE 'äpfel'").toInt(), 1);
    // Upper case in the pattern and lower case in the row: PFEL must find "Äpfel".
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '%PFEL'").toInt(), 1);
    // The underscore stands for one character, so Ä must count as one, although it takes two bytes
    // in UTF-8.
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '_pfe_'").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '50%'").toInt(), 2);
    // The escaped percent sign is a character and the next one a wildcard, so "50% Rabatt" matches
    // and "50 Stück" does not.
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '50!%%' ESCAPE '!'").toInt(), 1);
    // SQLite's built-in LIKE folds ASCII letters only and would miss Ü against ü.
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '%STÜCK'").toInt(), 1);
}

TEST_P(JetSemantics, TextsSortInGermanOrder)
{
    makeTexts();
    // Jet compares without regard to case, so "apfel" and "Apfel" are equal
    // to it; they are stored in the order the list expects.
    int id = 0;
    // "apfel" gets ID 2 and "Apfel" ID 5. As the two are equal for sorting, a change of this order
    // can change the expected list.
    for (const char *s : {"Zebra", "apfel", "birne", "Äpfel", "Apfel"}) {
        ++id;
        execRaw(conn().translate(QStringLiteral("INSERT INTO tbText (ID, s) VALUES (%1, %2)")
                                     .arg(id)
                                     .arg(sqlQuote(QString::fromUtf8(s)))));
    }
    // Ä sorts with A, after the plain spelling and before b. An order by code points would put it
    // behind Zebra.
    EXPECT_EQ(jetColumn("SELECT s FROM tbText ORDER BY s"),
              (QStringList{QStringLiteral("apfel"), QStringLiteral("Apfel"),
                           QStringLiteral("Äpfel"), QStringLiteral("birne"),
                           QStringLiteral("Zebra")}));
}

TEST_P(JetSemantics, NullSortsFirstAscendingAndLastDescending)
{
    jet("CREATE TABLE tbNum (ID LONG, n LONG)");
    jet("INSERT INTO tbNum (ID, n) VALUES (1, 2)");
    jet("INSERT INTO tbNum (ID, n) VALUES (2, Null)");
    jet("INSERT INTO tbNum (ID, n) VALUES (3, 1)");
    // By default SQLite sorts Null first in ascending order, PostgreSQL last, so the order has to
    // be arranged for at least one of them.
    EXPECT_EQ(jetColumn("SELECT n FROM tbNum ORDER BY n"),
              (QStringList{QStringLiteral("<Null>"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(jetColumn("SELECT n FROM tbNum ORDER BY n DESC"),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("<Null>")}));
}

TEST_P(JetSemantics, LongTextKeepsLeadingZeros)
{
    makeTexts();
    // In SQLite the declared type name sets the affinity. A column declared MEMO would be numeric
    // and turn '0012' into 12, so the translation must pick a text type.
    jet("INSERT INTO tbText (ID, s, m) VALUES (1, '0012', '0012')");
    QSqlQuery q(conn().database());
    ASSERT_TRUE(q.exec(conn().translate(QStringLiteral("SELECT s, m FROM tbText"))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0012"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("0012"));
}

TEST_P(JetSemantics, DateOnlyValueMatchesDateLiteral)
{
    jet("CREATE TABLE tbDate (ID LONG, d DATETIME)");
    const SqlDialect &d = conn().dialect();
    // The values are written with the dialect's own literals and later compared with translated #
    // literals, so both ways must agree on the stored form.
    execRaw(QStringLiteral("INSERT INTO tbDate (ID, d) VALUES (1, %1)")
                .arg(d.literal(QVariant(QDate(2015, 3, 1)))));
    execRaw(QStringLiteral("INSERT INTO tbDate (ID, d) VALUES (2, %1)")
                .arg(d.literal(QVariant(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9))))));
    // A date without a time means midnight. Row 2 has the same day but 14:05:09, so only row 1 is
    // equal.
    EXPECT_EQ(jetScalar("SELECT ID FROM tbDate WHERE d = #03/01/2015#").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT ID FROM tbDate WHERE d = #2015-03-01 14:05:09#").toInt(), 2);
    // The half-open range takes in both rows of the day. #3/2/2015# is month first, 2 March; read
    // as 3 February it would leave the range empty.
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbDate WHERE d >= #2015-03-01# AND d < #3/2/2015#")
                  .toInt(),
              2);
    EXPECT_EQ(jetScalar("SELECT Year(d) FROM tbDate WHERE ID = 2").toInt(), 2015);
}

TEST_P(JetSemantics, DivisionIsFloatingPoint)
{
    // SQLite and PostgreSQL divide two integers to an integer, 3 here, so the translation must
    // make the division a floating-point one.
    EXPECT_DOUBLE_EQ(jetScalar("SELECT 7/2").toDouble(), 3.5);
    jet("CREATE TABLE tbNum (ID LONG, n LONG)");
    jet("INSERT INTO tbNum (ID, n) VALUES (1, 7)");
    // 7 / 2 is 3.5 and rounds to 4. An integer division would hand 3 to Round and show up as 3.
    EXPECT_DOUBLE_EQ(jetScalar("SELECT Round(n / 2, 0) FROM tbNum").toDouble(), 4.0);
    EXPECT_EQ(jetScalar("SELECT n MOD 4 FROM tbNum").toInt(), 3);
}

TEST_P(JetSemantics, TranslatedStatementsRunOnTheBackend)
{
    jet("CREATE TABLE tbA (ID COUNTER PRIMARY KEY, Nr TEXT(20), Flag YESNO, Owner LONG, "
        "LastChange DATETIME DEFAULT Now())");
    jet("CREATE TABLE tbB (BID LONG, ANr TEXT(20), Editor LONG)");
    // ID and LastChange are left out: the counter and the Now() default fill them.
    jet("INSERT INTO tbA (Nr, Flag) VALUES ('12a', True)");
    jet("INSERT INTO tbA (Nr, Flag) VALUES ('12b', False)");
    jet("INSERT INTO tbB (BID, ANr, Editor) VALUES (1, '12a', 42)");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA WHERE Flag = True").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA WHERE LastChange IS NULL").toInt(), 0);

    // An update over two tables. Row 12a finds its partner in tbB and takes 42; 12b has none and
    // must keep Null instead of being overwritten.
    jet("UPDATE tbA, tbB SET tbA.Owner = tbB.Editor WHERE tbA.Nr = tbB.ANr");
    EXPECT_EQ(jetScalar("SELECT Owner FROM tbA WHERE Nr = '12a'").toInt(), 42);
    EXPECT_TRUE(jetScalar("SELECT Owner FROM tbA WHERE Nr = '12b'").isNull());

    // Creates the target table from the result. Only 12a has Flag set, so one row is copied.
    jet("SELECT tbA.* INTO tbACopy FROM tbA WHERE Flag = True");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbACopy").toInt(), 1);
    // The type changes while the table holds a row, so existing data has to be carried over.
    jet("ALTER TABLE tbB ALTER COLUMN ANr MEMO");
    jet("ALTER TABLE tbB ADD COLUMN Bem MEMO");
    jet("DELETE * FROM tbA WHERE Nr = '12b'");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA").toInt(), 1);
    // There is no WHERE, so this relies on the DELETE above having left 12a alone. Its Owner 42 is
    // greater than 1, which gives 'ja' and then "ja!".
    EXPECT_EQ(jetScalar("SELECT IIf(Nz(Owner, 0) > 1, 'ja', 'nein') & '!' FROM tbA").toString(),
              QStringLiteral("ja!"));
}

// SQLite gives dates as text, PostgreSQL as date values.
QDateTime asDateTime(const QVariant &v)
{
    // A text that lacks the time or has another form gives an invalid QDateTime, which makes the
    // comparison in the test fail.
    if (v.metaType().id() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toDateTime();
}

TEST_P(JetSemantics, ChrAndFormatGiveTheTextsOfTheFileDatabase)
{
    EXPECT_EQ(jetScalar("SELECT 'a' & Chr(13) & Chr(10) & 'b'").toString(),
              QStringLiteral("a\r\nb"));
    jet("CREATE TABLE tbTime (ID LONG, b DATETIME, e DATETIME)");
    // In this dialect a time without a date is stored on 1899-12-30, the zero day of its dates.
    jet("INSERT INTO tbTime (ID, b, e) VALUES (1, #1899-12-30 09:05:00#, #2024-01-02 14:30:59#)");
    jet("INSERT INTO tbTime (ID, b, e) VALUES (2, #1899-12-30 00:00:00#, Null)");
    // After h, mm means minutes, not the month: 14:30:59 gives 14:30, with the seconds cut and not
    // rounded. A single h drops the leading zero, so 09:05 gives 9:05. The format is accepted in
    // double quotes here and in single quotes below.
    EXPECT_EQ(jetScalar("SELECT Format(b, \"h:mm\") & ' - ' & Format(e, \"h:mm\") & ' Uhr' "
                        "FROM tbTime WHERE ID = 1")
                  .toString(),
              QStringLiteral("9:05 - 14:30 Uhr"));
    // Midnight is 0:00, not 12:00. Format of Null is joined as an empty text, which leaves the
    // trailing blank.
    EXPECT_EQ(jetScalar("SELECT Format(b, 'h:mm') & ' - ' & Format(e, 'h:mm') FROM tbTime WHERE "
                        "ID = 2")
                  .toString(),
              QStringLiteral("0:00 - "));
}

TEST_P(JetSemantics, PowerBindsTighterThanSignAndProduct)
{
    // Powers group from the left: (2^3)^2 is 64, while 2^(3^2) would be 512.
    EXPECT_DOUBLE_EQ(jetScalar("SELECT 2^3^2").toDouble(), 64.0);
    // The power comes before the sign: -(2^2) is -4.
    EXPECT_DOUBLE_EQ(jetScalar("SELECT -2^2").toDouble(), -4.0);
    EXPECT_DOUBLE_EQ(jetScalar("SELECT 3 * 2^2").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(jetScalar("SELECT 2^-1").toDouble(), 0.5);
    // Brackets as base and a broken exponent: 3^2 + 4^2 is 25, and its square root is 5.
    EXPECT_DOUBLE_EQ(jetScalar("SELECT ((4 - 1)^2 + 4^2)^0.5").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(jetScalar("SELECT SQRT(POWER(3, 2) + POWER(4.0, 2))").toDouble(), 5.0);
    // The power is joined as "4", not "4.0", although it may be computed in floating point.
    EXPECT_EQ(jetScalar("SELECT 2^2 & 'x'").toString(), QStringLiteral("4x"));
}

TEST_P(JetSemantics, DateAddCountsInTheFileDatabasesUnits)
{
    jet("CREATE TABLE tbDate (ID LONG, d DATETIME, n LONG)");
    jet("INSERT INTO tbDate (ID, d, n) VALUES (1, #2024-01-31 10:15:00#, 1)");
    jet("INSERT INTO tbDate (ID, d, n) VALUES (2, Null, 1)");
    // All offsets start from 2024-01-31 10:15 except the one with its own literal. Note that m
    // counts months and n minutes: 16 minutes back is 09:59. Two weeks on is 14 February, and 14
    // hours on passes midnight to 00:15 on 1 February. A leap day plus one year ends on 28
    // February.
    const struct
    {
        const char *expr;
        QDateTime expected;
    } cases[] = {
        {"DateAdd('d', -1, d)", QDateTime(QDate(2024, 1, 30), QTime(10, 15))},
        {"DateAdd('d', n + 1, d)", QDateTime(QDate(2024, 2, 2), QTime(10, 15))},
        {"DateAdd('ww', 2, d)", QDateTime(QDate(2024, 2, 14), QTime(10, 15))},
        // A month on from the 31st ends at the month's last day.
        {"DateAdd('m', n, d)", QDateTime(QDate(2024, 2, 29), QTime(10, 15))},
        {"DateAdd('m', -2, d)", QDateTime(QDate(2023, 11, 30), QTime(10, 15))},
        {"DateAdd('yyyy', 1, #2024-02-29#)", QDateTime(QDate(2025, 2, 28), QTime(0, 0))},
        {"DateAdd('h', 14, d)", QDateTime(QDate(2024, 2, 1), QTime(0, 15))},
        {"DateAdd('n', -16, d)", QDateTime(QDate(2024, 1, 31), QTime(9, 59))},
        {"DateAdd('s', 30, d)", QDateTime(QDate(2024, 1, 31), QTime(10, 15, 30))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expr);
        const QByteArray sql = QByteArray("SELECT ") + c.expr + " FROM tbDate WHERE ID = 1";
        EXPECT_EQ(asDateTime(jetScalar(sql.constData())), c.expected);
        const QByteArray nullSql = QByteArray("SELECT ") + c.expr + " FROM tbDate WHERE ID = 2";
        // Row 2 has no date, so expressions on the column d must give Null. The case with a date
        // literal does not depend on the row and is left out.
        if (QByteArray(c.expr).contains(", d)")) {
            EXPECT_TRUE(jetScalar(nullSql.constData()).isNull());
        }
    }
    // The portable form of "LastChange - 1" and "Now() - 60".
    jet("UPDATE tbDate SET d = DateAdd('d', -1, d) WHERE ID = 1");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbDate WHERE d = #2024-01-30 10:15:00#").toInt(), 1);
    // Row 1 lies in January 2024, well before the limit. Row 2 is Null, and a comparison with Null
    // does not count it.
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbDate WHERE d < DateAdd('d', -60, Now())").toInt(),
              1);
}

TEST_P(JetSemantics, RoundGoesHalfToEvenOnTheDecimalDigits)
{
    jet("CREATE TABLE tbNum (ID LONG, x DOUBLE, n LONG, t TEXT(10))");
    // 2.675 has no exact binary form; the nearest double lies a little below it. Rounding that
    // double would give 2.67, but the decimal digits are a tie and go to the even 2.68.
    jet("INSERT INTO tbNum (ID, x, n, t) VALUES (1, 2.675, 7, '2.5')");
    jet("INSERT INTO tbNum (ID, x, n, t) VALUES (2, Null, Null, Null)");
    // Ties go to the even digit: 2.25 gives 2.2 and 2.35 gives 2.4, while 2.2501 is past the half
    // and gives 2.3. 1E+20 is beyond the range of a 64-bit integer, so rounding must not pass
    // through one.
    const struct
    {
        const char *expr;
        double expected;
    } cases[] = {
        {"Round(0.5)", 0},
        {"Round(1.5)", 2},
        {"Round(2.5)", 2},
        {"Round(-2.5)", -2},
        {"Round(-0.5)", 0},
        {"Round(3.5)", 4},
        {"Round(2.25, 1)", 2.2},
        {"Round(2.35, 1)", 2.4},
        {"Round(-2.25, 1)", -2.2},
        {"Round(2.26, 1)", 2.3},
        {"Round(2.2501, 1)", 2.3},
        {"Round(0.125, 2)", 0.12},
        {"Round(x, 2)", 2.68},
        {"Round(x)", 3},
        {"Round(n / 2)", 4},
        {"Round(n)", 7},
        {"Round(1234.5678, 3)", 1234.568},
        {"Round(0.004)", 0},
        {"Round(2.5, 0)", 2},
        {"Round(1E+20, 2)", 1e20},
        // CLng and CInt round as Round does.
        {"CLng(2.5)", 2},
        {"CLng(3.5)", 4},
        {"CInt(-2.5)", -2},
        {"CLng(x)", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expr);
        const QByteArray sql = QByteArray("SELECT ") + c.expr + " FROM tbNum WHERE ID = 1";
        const QVariant v = jetScalar(sql.constData());
        // Null converts to 0 and would pass unnoticed in the cases that expect 0, so it is ruled
        // out first.
        ASSERT_TRUE(v.isValid() && !v.isNull());
        EXPECT_DOUBLE_EQ(v.toDouble(), c.expected);
    }
    // Null gives Null, with and without places.
    for (const char *expr : {"Round(x)", "Round(n, 1)", "Round(2.5, n)", "CLng(x)"}) {
        // In the third expression only the number of places is Null; that alone makes the result
        // Null.
        SCOPED_TRACE(expr);
        const QByteArray sql = QByteArray("SELECT ") + expr + " FROM tbNum WHERE ID = 2";
        EXPECT_TRUE(jetScalar(sql.constData()).isNull());
    }
}

TEST_P(JetSemantics, GuidLiteralTakesOnlyTheGuidForm)
{
    jet("CREATE TABLE tbG (ID LONG, mGUID TEXT(38))");
    jet("INSERT INTO tbG (ID, mGUID) VALUES (1, '{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}')");
    jet("INSERT INTO tbG (ID, mGUID) VALUES (2, '{11111111-2222-3333-4444-555555555555}')");
    jet("INSERT INTO tbG (ID, mGUID) VALUES (3, 'y')");
    // The inner braces may be absent and letter case does not matter, but the form is strict.
    // Several of the refused literals have the right length of 36 characters and fail on a single
    // sign, such as a G, a quote, a bracket or a hyphen in the wrong place, so counting characters
    // is not enough.
    const struct
    {
        const char *literal;
        bool valid;
    } cases[] = {
        {"{guid {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}}", true},
        {"{guid {0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}}", true},
        {"{GUID 0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true},
        {"{Guid  { 0a1B2c3D-4E5F-6071-8293-A4B5C6D7E8F9}  }", false}, // a blank inside
        {"{guid {x' OR 1=1 OR 'y}}", false},
        {"{guid {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F'}}", false},
        {"{guid {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F]}}", false},
        {"{guid {}}", false},
        {"{guid }", false},
        {"{guid {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F90}}", false},
        {"{guid {0A1B2C3D4E5F-6071-8293-A4B5C6D7E8F9A}}", false},
        {"{guid {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}}", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.literal);
        const QString sql =
            QStringLiteral("DELETE FROM tbG WHERE mGUID = ") + QString::fromUtf8(c.literal);
        if (c.valid) {
            // Translated into the stored form: upper case in braces.
            EXPECT_TRUE(conn().translate(sql).contains(
                QStringLiteral("'{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}'")));
            // Valid literals are only translated here, not run, so that the table keeps its three
            // rows for the counts below.
            continue;
        }
        try {
            conn().execute(sql);
            ADD_FAILURE() << "ran";
        } catch (const SedimoError &e) {
            // A refused literal is reported under the number 3075, before any row is touched.
            EXPECT_EQ(e.number(), 3075);
            // The message names no part of the statement.
            EXPECT_FALSE(e.description().contains(QLatin1String("OR 1=1")));
            EXPECT_FALSE(e.description().contains(QLatin1String("tbG")));
        }
        // If the quote in a literal could end the text, the condition with OR 1=1 would hold for
        // all rows and the table would be empty.
        EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbG").toInt(), 3);
    }
    // Now a valid literal is run: written in lower case, it must still find row 1, which is stored
    // in upper case.
    conn().execute(QStringLiteral(
        "DELETE FROM tbG WHERE mGUID = {guid {0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}}"));
    EXPECT_EQ(jetColumn("SELECT ID FROM tbG ORDER BY ID"),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_P(JetSemantics, UnionSortsByQualifiedColumnsOfTheFirstBranch)
{
    // The first branch gives (30, 5) and (10, 40), the second (5, 30) and (40, 10). By the first
    // column, descending, that is 40, 30, 10, 5; by the second it would be 10, 5, 40, 30. Both
    // output columns are called Nr, so the translation cannot rely on the bare name to tell which
    // one tbA.Nr means.
    jet("CREATE TABLE tbA (ID LONG, Nr LONG)");
    jet("CREATE TABLE tbB (ID LONG, Nr LONG)");
    jet("INSERT INTO tbA (ID, Nr) VALUES (1, 30)");
    jet("INSERT INTO tbA (ID, Nr) VALUES (2, 10)");
    jet("INSERT INTO tbB (ID, Nr) VALUES (1, 5)");
    jet("INSERT INTO tbB (ID, Nr) VALUES (2, 40)");
    // The second branch swaps the columns: sorting by the wrong one shows.
    EXPECT_EQ(jetColumn("SELECT tbA.Nr, tbB.Nr FROM tbA, tbB WHERE tbA.ID = tbB.ID UNION SELECT "
                        "tbB.Nr, tbA.Nr FROM tbA, tbB WHERE tbA.ID = tbB.ID ORDER BY tbA.Nr DESC"),
              (QStringList{QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("10"),
                           QStringLiteral("5")}));
}

// A configured term names a column of a statement as the caption users see
// (the search window's lists, the text search): quoted for the file
// database's dialect, it comes back exactly as configured on every kind and
// every cursor, whatever quotes and brackets it holds.
TEST_P(JetSemantics, ConfiguredTermsWithQuotesAndBracketsNameTheirColumnExactly)
{
    makeTexts();
    jet("INSERT INTO tbText (ID, s) VALUES (1, 'a')");
    // Single and doubled delimiters, openers without closers and the reverse, and mixtures of
    // them. A quoting that doubles the wrong sign or undoubles once too often changes at least one
    // of these names.
    const char *const terms[] = {
        "\"",   "]",    "[",    "'",    "\"\"", "]]",   "[[",    "''",        "\"]",
        "]\"",  "[\"",  "\"[",  "[]",   "][",   "'\"",  "']",    "'[",        "Maß \"x\" [y]",
        "a\"b]c", "Fund \"A\"]", "[\"]\"", "#[x]#",
    };
    // A plain select, one with DISTINCT, and one with a table alias, a second column and a sort by
    // position, where the name must still belong to the first column.
    const char *const forms[] = {"SELECT s AS %1 FROM tbText",
                                 "SELECT DISTINCT s AS %1 FROM tbText",
                                 "SELECT t.s AS %1, t.ID FROM tbText t ORDER BY 1"};
    for (const char *term : terms) {
        const QString name = QString::fromUtf8(term);
        // Quoted for the file database's dialect on every backend, since query translates the
        // statement and quotes the name again for its target.
        const QString quoted = SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(name);
        for (const char *form : forms) {
            for (const CursorLocation where : {CursorLocation::Client, CursorLocation::Server}) {
                const QString jetSql = QString::fromUtf8(form).arg(quoted);
                SCOPED_TRACE(jetSql.toStdString());
                Recordset rs = conn().query(jetSql, {}, where);
                // Stops the test if there is no column, because fieldInfo(0) needs one.
                ASSERT_GE(rs.fieldCount(), 1);
                // The name must come back unchanged in the column's description, and field must
                // find the value by that same name. The row is read right after the query, without
                // a move to the first record.
                EXPECT_EQ(rs.fieldInfo(0).name, name);
                EXPECT_EQ(rs.field(name).toString(), QStringLiteral("a"));
            }
        }
    }
}

SEDIMO_DB_BACKENDS(JetSemantics);

} // namespace
