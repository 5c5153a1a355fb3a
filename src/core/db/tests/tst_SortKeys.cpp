/*
 * Pins how record numbers such as "12a" are split into three sort keys, how those keys reach the
 * rows of a table, and how dates and flags become SQL text. The splitter is first called directly;
 * the database cases then fill tbBefund with marker keys, run setSortKeys or ConvertSort over an
 * open recordset and read the keys back, so an untouched row can be told from a recomputed one.
 * The literal cases depend on two shared settings, the database kind and Qt's default locale,
 * which their fixture resets after each test. The closing database test puts generated date
 * literals into a real WHERE clause.
 */
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QLocale>

namespace {

// ---- sort keys ------------------------------------------------------------------------

TEST(SortKeys, GetSortKeysSplitsRecordNumbers)
{
    // The expected parts are the leading digits, the following text in upper case, and the digits
    // after it; the rest is dropped, so "12A3B4" gives 12, A, 3. A missing number becomes "0", a
    // missing text "". Digits are cut to nine ("12345678901b" gives 123456789), while leading
    // zeros survive at this text stage. A leading blank counts as text that is trimmed away
    // afterwards, which is why " 12" puts its 12 into the third part and not the first.
    struct Case
    {
        const char *number;
        const char *s1, *s2, *s3;
    } cases[] = {
        {"7", "7", "", "0"},
        {"12", "12", "", "0"},
        {"12a", "12", "A", "0"},
        {"12 a 3", "12", "A", "3"},
        {"A12", "0", "A", "12"},
        {"12A3B4", "12", "A", "3"},
        {"1-2", "1", "-", "2"},
        {" 12", "0", "", "12"},
        {"", "0", "", "0"},
        {"0012", "0012", "", "0"},
        {"12345678901b", "123456789", "B", "0"},
        {"Äx7", "0", "ÄX", "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Decoding input and expectation from UTF-8 makes the umlaut row compare characters
        // instead of bytes.
        EXPECT_EQ(Navigation::getSortKeys(QString::fromUtf8(c.number)),
                  (QStringList{QString::fromUtf8(c.s1), QString::fromUtf8(c.s2),
                               QString::fromUtf8(c.s3)}));
    }
}

TEST(SortKeys, SortKeyValuesAreNumbersAndANeverNullText)
{
    // Same split as above, but the outer parts are compared as integers, the form in which they go
    // into the Sort1 and Sort3 columns.
    struct Case
    {
        const char *number;
        qlonglong s1;
        const char *s2;
        qlonglong s3;
    } cases[] = {
        {"12a", 12, "A", 0}, {"7", 7, "", 0}, {"", 0, "", 0}, {"A12", 0, "A", 12},
        {"12345678901b", 123456789, "B", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const QVariantList v = Navigation::sortKeyValues(QString::fromUtf8(c.number));
        // Stops the test here on a wrong size, because at() below must not be called with an index
        // outside the list.
        ASSERT_EQ(v.size(), 3);
        EXPECT_EQ(v.at(0).toLongLong(), c.s1);
        EXPECT_EQ(v.at(1).toString(), QString::fromUtf8(c.s2));
        // QString's comparison treats a null and an empty string as equal, so the check above
        // would pass for either; only isNull tells them apart.
        EXPECT_FALSE(v.at(1).toString().isNull()) << "bound as a text, never as Null";
        EXPECT_EQ(v.at(2).toLongLong(), c.s3);
    }
}

TEST(SortKeys, IfEmptyReplacesOnlyTheEmptyText)
{
    EXPECT_EQ(Navigation::ifEmpty(QString(), QStringLiteral("x")), QStringLiteral("x"));
    // A single blank counts as content: nothing is trimmed before the test for emptiness.
    EXPECT_EQ(Navigation::ifEmpty(QStringLiteral(" "), QStringLiteral("x")), QStringLiteral(" "));
    EXPECT_EQ(Navigation::ifEmpty(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("a"));
}

class SortKeyDbTest : public DbTest
{
protected:
    // Ids count up from 1 in list order, so reading by BfnID returns the rows in the order a test
    // names them. The starting keys -1, 'x', -1 differ from what the split yields for the numbers
    // used here, so "-1|x|-1" proves that a row was not written.
    void makeNumbers(const QList<FieldValue> &numbers)
    {
        execRaw(QStringLiteral("CREATE TABLE tbBefund (BfnID INTEGER PRIMARY KEY, BfnNr VARCHAR(50), "
                               "Sort1 INTEGER, Sort2 VARCHAR(255), Sort3 INTEGER)"));
        int id = 0;
        for (const FieldValue &n : numbers)
            conn().executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, Sort1, Sort2, Sort3) "
                                             "VALUES (?, ?, -1, 'x', -1)"),
                              {++id, n.toVariant()});
    }

    // "Sort1|Sort2|Sort3" of every row in id order.
    QStringList keys()
    {
        QStringList out;
        Recordset rs = conn().query(QStringLiteral("SELECT Sort1, Sort2, Sort3 FROM tbBefund ORDER BY BfnID"));
        while (!rs.isEOF()) {
            out << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString()
                       + QLatin1Char('|') + rs.field(2).toString();
            rs.moveNext();
        }
        return out;
    }

    // The record-number field's name exactly as the recordset spells it
    // (a server reports names of tables outside the schema in lower case).
    static QString exactName(const Recordset &rs)
    {
        // fieldIndex finds the column whatever its letter case, and the name stored at that index
        // is then returned in its real spelling. ConvertSort needs that spelling, setSortKeys does
        // not.
        return rs.fieldInfo(rs.fieldIndex(QStringLiteral("BfnNr"))).name;
    }

    // Sets the keys of every row through setSortKeys and saves them.
    void setAll(const QString &fieldName)
    {
        Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund ORDER BY BfnID"));
        // A failed ASSERT in a helper leaves only the helper, not the calling test; the untouched
        // marker keys then show up in the caller's own comparison.
        ASSERT_TRUE(rs.isOpen());
        while (!rs.isEOF()) {
            // setSortKeys only changes the fields of the current row. The update has to follow
            // before moveNext, while the recordset still stands on that row.
            Navigation::setSortKeys(rs, fieldName);
            rs.update();
            rs.moveNext();
        }
    }
};

TEST_P(SortKeyDbTest, SetSortKeysWritesNineDigitKeysAndABlankTextPart)
{
    // Empty and Null numbers both end as "0| |0". "0012" becomes 12 because Sort1 is an integer
    // column, and the eleven digits of the last number are cut to nine, so they fit the column.
    makeNumbers({FieldValue(QStringLiteral("12a")), FieldValue(QStringLiteral("0012")),
                 FieldValue(QString()), FieldValue::null(), FieldValue(QStringLiteral("A12")),
                 FieldValue(QStringLiteral("12A3B4")), FieldValue(QStringLiteral("12345678901"))});
    setAll(QStringLiteral("bfnnr")); // the field is found without regard to case
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("12|A|0"), QStringLiteral("12| |0"),
                                   QStringLiteral("0| |0"), QStringLiteral("0| |0"),
                                   QStringLiteral("0|A|12"), QStringLiteral("12|A|3"),
                                   QStringLiteral("123456789| |0")}));
}

TEST_P(SortKeyDbTest, SetSortKeysWithAnUnknownFieldWritesNothing)
{
    makeNumbers({FieldValue(QStringLiteral("12a"))});
    // tbBefund has no FndNr column. The rows still go through update() in setAll, yet their marker
    // keys must survive.
    setAll(QStringLiteral("FndNr"));
    EXPECT_EQ(keys(), QStringList{QStringLiteral("-1|x|-1")});
}

TEST_P(SortKeyDbTest, ListsOrderedBySortKeysReadNaturally)
{
    // The keys are 10|B|0, 2| |0, 10| |0, 0|A|1, 1| |0 and 10|A|0. Plain text order would put "10"
    // before "2"; the integer Sort1 prevents that, and the blank in Sort2 places "10" ahead of
    // "10a".
    makeNumbers({FieldValue(QStringLiteral("10b")), FieldValue(QStringLiteral("2")),
                 FieldValue(QStringLiteral("10")), FieldValue(QStringLiteral("A1")),
                 FieldValue(QStringLiteral("1")), FieldValue(QStringLiteral("10a"))});
    setAll(QStringLiteral("BfnNr"));
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT BfnNr FROM tbBefund ORDER BY Sort1, Sort2, Sort3, BfnNr"));
    QStringList order;
    while (!rs.isEOF()) {
        order << rs.field(0).toString();
        rs.moveNext();
    }
    // A number without leading digits has the leading key 0 and comes first.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("10"), QStringLiteral("10a"), QStringLiteral("10b")}));
}

TEST_P(SortKeyDbTest, ConvertSortRecomputesEveryRowWithWholeNumbers)
{
    // "A1 B" has no leading digits, so its keys are 0, A and 1, and the trailing B is dropped.
    makeNumbers({FieldValue(QStringLiteral("12a")), FieldValue(QString()),
                 FieldValue(QStringLiteral("0012")), FieldValue(QStringLiteral("A1 B"))});
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund ORDER BY BfnID"));
    ASSERT_TRUE(rs.isOpen());
    // ConvertSort walks and saves the rows itself, so there is no loop with update() here as in
    // setAll.
    EXPECT_TRUE(Navigation::ConvertSort(rs, exactName(rs)));
    EXPECT_FALSE(rs.isOpen()); // closed and the caller's handle cleared
    // The text part stays empty (no blank), unlike setSortKeys.
    const QStringList k = keys();
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k.at(0), QStringLiteral("12|A|0"));
    EXPECT_TRUE(k.at(1) == QStringLiteral("0||0")) << k.at(1).toStdString();
    EXPECT_EQ(k.at(2), QStringLiteral("12||0"));
    EXPECT_EQ(k.at(3), QStringLiteral("0|A|1"));
}

// Where the rule gives no text part, Sort2 holds the empty text, not Null
// (the splitter hands over a null string for the missing part).
TEST_P(SortKeyDbTest, ConvertSortStoresAMissingTextPartAsEmptyTextNotNull)
{
    // Three of the four numbers lack a text part: one of digits only, one empty, one Null. Only
    // "12a" gets a letter, hence the count of 3 below.
    makeNumbers({FieldValue(QStringLiteral("12")), FieldValue(QString()), FieldValue::null(),
                 FieldValue(QStringLiteral("12a"))});
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund ORDER BY BfnID"));
    ASSERT_TRUE(rs.isOpen());
    EXPECT_TRUE(Navigation::ConvertSort(rs, exactName(rs)));
    // Counting in SQL lets the database itself tell Null from the empty text, which a comparison
    // of the joined key strings might hide.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE Sort2 IS NULL")).toInt(),
              0);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE Sort2 = ''")).toInt(),
              3);
}

TEST_P(SortKeyDbTest, ConvertSortNeedsTheExactFieldName)
{
    makeNumbers({FieldValue(QStringLiteral("12a"))});
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund"));
    ASSERT_TRUE(rs.isOpen());
    const QString exact = exactName(rs);
    QString other = exact;
    // Flips the case of the first letter, so the name is wrong by case alone however the backend
    // spells it: "BfnNr" becomes "bfnNr", "bfnnr" becomes "Bfnnr".
    other[0] = exact.at(0).isUpper() ? exact.at(0).toLower() : exact.at(0).toUpper();
    // A name that does not match is no error: the call still returns true and leaves the keys
    // alone.
    EXPECT_TRUE(Navigation::ConvertSort(rs, other));
    EXPECT_EQ(keys(), QStringList{QStringLiteral("-1|x|-1")});
}

TEST_P(SortKeyDbTest, ConvertSortAsksWhenANumberDoesNotFitItsColumn)
{
    // Ten nines exceed 2147483647, the largest 32-bit integer, and unlike setSortKeys this path
    // does not shorten the digits first. The second row shows whether the run goes on after the
    // error.
    makeNumbers({FieldValue(QStringLiteral("9999999999a")), FieldValue(QStringLiteral("7"))});
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund ORDER BY BfnID"));
    // The answer has to be in place before the call, since the question comes up while ConvertSort
    // is running.
    script({QStringLiteral("error: 1")}); // continue with the next step
    EXPECT_TRUE(Navigation::ConvertSort(rs, exactName(rs)));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("ConvertSort"));
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
    // The failing key stays; the steps after it and the next row are done.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("-1|A|0"), QStringLiteral("7||0")}));

    // Leaving keeps the recordset open and returns false.
    execRaw(QStringLiteral("UPDATE tbBefund SET Sort1 = -1"));
    // The first run closed the recordset and cleared the handle, so it must be opened again.
    rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund ORDER BY BfnID"));
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Navigation::ConvertSort(rs, exactName(rs)));
    EXPECT_TRUE(rs.isOpen());

    // setSortKeys keeps the first nine digits instead.
    rs.moveFirst();
    // The first nine of the ten digits give 999999999, which fits, so no question is scripted for
    // this call.
    Navigation::setSortKeys(rs, QStringLiteral("BfnNr"));
    EXPECT_EQ(rs.field(QStringLiteral("Sort1")).toLong(), 999999999);
    // The keys were checked in the pending edit only; it is dropped here instead of being saved.
    rs.cancelUpdate();
}

TEST_P(SortKeyDbTest, ConvertSortOfNoCountableRowsOnlyCloses)
{
    makeNumbers({FieldValue(QStringLiteral("12a"))});
    // No row has id 0 because makeNumbers starts at 1, so this recordset is open but empty.
    Recordset none = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund WHERE BfnID = 0"));
    EXPECT_TRUE(Navigation::ConvertSort(none, QStringLiteral("BfnNr")));
    EXPECT_FALSE(none.isOpen());
    // This query does return a row, but through a server-side cursor. ConvertSort then closes the
    // recordset without computing keys, and the final check finds the markers still in place.
    Recordset server = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBefund"), nullptr,
                                              CursorLocation::Server);
    EXPECT_TRUE(Navigation::ConvertSort(server, QStringLiteral("BfnNr")));
    EXPECT_FALSE(server.isOpen());
    EXPECT_EQ(keys(), QStringList{QStringLiteral("-1|x|-1")});
}

SEDIMO_DB_BACKENDS(SortKeyDbTest);

// ---- SQL literals -----------------------------------------------------------------------

class SqlLiteralsTest : public ::testing::Test
{
protected:
    // GoogleTest runs this after a failed assertion too, so neither the German locale nor a
    // database kind set by one test can leak into the next.
    void TearDown() override
    {
        Module1::setDbKind(0);
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(SqlLiteralsTest, GetSqlDateWritesTheLiteralOfEachForm)
{
    // Whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const FieldValue day(QDate(2015, 3, 1));
    const FieldValue withTime(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)));
    // A date with time 00:00:00 must give the same literal as a plain date, with no time part.
    const FieldValue midnight(QDateTime(QDate(2015, 3, 1), QTime(0, 0)));
    struct Case
    {
        // As the row names show, kind 0 is the file database, 1 Oracle and 2 PostgreSQL. The
        // oracle and jet flags override the kind, and jet wins when both are set. Values that hold
        // no date give the word NULL, not an empty text. Oracle's form puts the month first, the
        // others the year; with day 1 and month 3 a swap would show.
        const char *name;
        FieldValue value;
        int kind;
        bool oracle, jet, dropTime;
        const char *expected;
    } cases[] = {
        {"Null", FieldValue::null(), 0, false, false, false, "NULL"},
        {"Empty", FieldValue(), 2, false, false, false, "NULL"},
        {"empty text", FieldValue(QString()), 1, false, false, false, "NULL"},
        {"a number", FieldValue(42), 0, false, false, false, "NULL"},
        {"a text that is no date", FieldValue(QStringLiteral("bald")), 0, false, false, false, "NULL"},
        {"date, file database", day, 0, false, false, false, "#2015-03-01#"},
        {"date, Oracle", day, 1, false, false, false, "TO_DATE('03-01-2015','MM-DD-YYYY')"},
        {"date, PostgreSQL", day, 2, false, false, false, "TIMESTAMP '2015-03-01'"},
        {"midnight has no time", midnight, 0, false, false, false, "#2015-03-01#"},
        {"time, file database", withTime, 0, false, false, false, "#2015-03-01 14:05:09#"},
        {"time, Oracle", withTime, 1, false, false, false,
         "TO_DATE('03-01-2015 14:05:09','MM-DD-YYYY HH24:MI:SS')"},
        {"time, PostgreSQL", withTime, 2, false, false, false, "TIMESTAMP '2015-03-01 14:05:09'"},
        {"drop time, file database", withTime, 0, false, false, true, "#2015-03-01#"},
        {"drop time, Oracle", withTime, 1, false, false, true, "TO_DATE('03-01-2015','MM-DD-YYYY')"},
        {"drop time, PostgreSQL", withTime, 2, false, false, true, "TIMESTAMP '2015-03-01'"},
        {"Oracle forced on the file database", day, 0, true, false, false,
         "TO_DATE('03-01-2015','MM-DD-YYYY')"},
        {"file form forced on Oracle", withTime, 1, false, true, false, "#2015-03-01 14:05:09#"},
        {"file form forced on PostgreSQL", day, 2, false, true, false, "#2015-03-01#"},
        {"Oracle forced on PostgreSQL", day, 2, true, false, false,
         "TO_DATE('03-01-2015','MM-DD-YYYY')"},
        {"both forced: the file form", day, 1, true, true, false, "#2015-03-01#"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // getSQLDate takes no kind as argument but depends on this shared setting, so it is set
        // anew for each row.
        Module1::setDbKind(c.kind);
        EXPECT_EQ(mExportDB::getSQLDate(c.value, c.oracle, c.jet, c.dropTime),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(SqlLiteralsTest, GetDateTextAndBoolToText)
{
    const FieldValue withTime(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9)));
    EXPECT_EQ(mExportDB::getDateText(withTime, false), QStringLiteral("2015-03-01 14:05:09"));
    EXPECT_EQ(mExportDB::getDateText(withTime, true), QStringLiteral("2015-03-01"));
    EXPECT_EQ(mExportDB::getDateText(FieldValue(QDate(2015, 3, 1)), false), QStringLiteral("2015-03-01"));
    // Unlike getSQLDate, which writes NULL, the plain text form is empty when the value holds no
    // date.
    EXPECT_EQ(mExportDB::getDateText(FieldValue::null(), false), QString());
    EXPECT_EQ(mExportDB::getDateText(FieldValue(7), false), QString());

    // True is represented by -1 here. A 1 is neither of the two known values and gives an empty
    // text.
    EXPECT_EQ(mExportDB::boolToText(0), QStringLiteral("False"));
    EXPECT_EQ(mExportDB::boolToText(-1), QStringLiteral("True"));
    EXPECT_EQ(mExportDB::boolToText(1), QString());
}

class SqlDateDbTest : public DbTest
{
};

TEST_P(SqlDateDbTest, DateLiteralOfTheKindFindsTheStoredValue)
{
    // Apart from PostgreSQL the column is plain text, so there the literal has to match the stored
    // text form of the bound date.
    const QString type = isPostgres() ? QStringLiteral("TIMESTAMP") : QStringLiteral("TEXT");
    execRaw(QStringLiteral("CREATE TABLE tbTag (TagID INTEGER PRIMARY KEY, Datum ") + type
            + QStringLiteral(")"));
    conn().executeRaw(QStringLiteral("INSERT INTO tbTag VALUES (1, ?), (2, ?)"),
                      {QDateTime(QDate(2015, 3, 1), QTime(0, 0)),
                       QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9))});
    // The last case carries 14:05:09 but drops the time, so its literal means midnight and must
    // find row 1 instead of row 2.
    struct Case
    {
        FieldValue value;
        bool dropTime;
        int id;
    } cases[] = {
        {FieldValue(QDate(2015, 3, 1)), false, 1},
        {FieldValue(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9))), false, 2},
        {FieldValue(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9))), true, 1},
    };
    for (const Case &c : cases) {
        const QString literal = mExportDB::getSQLDate(c.value, false, false, c.dropTime);
        SCOPED_TRACE(literal.toStdString());
        // getSQLResult hands back the single value as text, so the expected id is turned into text
        // as well.
        EXPECT_EQ(Navigation::getSQLResult(QStringLiteral("TagID"), QStringLiteral("tbTag"),
                                           QStringLiteral("Datum = ") + literal),
                  QString::number(c.id));
    }
}

SEDIMO_DB_BACKENDS(SqlDateDbTest);

} // namespace
