// How a client recordset keeps its rows: every value exactly as the driver
// reads it, many rows in order, and a failure while reading is raised rather
// than taken for the end of the rows.

#include "RecordsetFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// rawRows reads the same rows through a plain QSqlQuery on the same connection. Most expected
// values therefore come from the driver and not from literals, and the tests compare them with the
// recordset cell by cell.
class RecordsetRows : public RecordsetFixture
{
protected:
    // Every value of every row through a plain query, for comparison.
    QList<QVariantList> rawRows(const QString &sql)
    {
        // A statement that fails leaves an empty list, since EXPECT_TRUE records the failure and
        // goes on; an ASSERT_ macro returns without a value and would not compile in a function
        // that returns a list. Callers assert the number of rows before they index into the
        // result.
        QList<QVariantList> out;
        QSqlQuery q(conn().database());
        // Has to come before exec(), as Qt applies the forward-only mode when the statement is
        // executed.
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(sql));
        const int n = q.record().count();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < n; ++i)
                row.append(q.value(i));
            out.append(row);
        }
        return out;
    }
};

// The columns are addressed by number further down: 0 ID, 1 Ganz, 2 Gross, 3 Zahl, 4 Text, 5
// Daten, 6 Datum. A column added before Datum would move the date off the index 6 that the loop
// singles out.
TEST_P(RecordsetRows, ValuesAreTheDriversOwnForEveryKindOfValue)
{
    const QString blob = isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    execRaw(QStringLiteral("CREATE TABLE tbWerte (ID INTEGER PRIMARY KEY, Ganz INTEGER, Gross BIGINT, "
                           "Zahl DOUBLE PRECISION, Text VARCHAR(50), Daten ")
            + blob + QStringLiteral(", Datum ") + dateType() + QLatin1Char(')'));
    // The three bytes are a zero, 0xFF, which is not valid anywhere in UTF-8, and an 'A'. A reader
    // that stops at the zero or drops the bad byte gives a different text.
    const QString bytes = isPostgres() ? QStringLiteral("'\\x00ff41'::bytea") : QStringLiteral("x'00ff41'");
    const QString noBytes = isPostgres() ? QStringLiteral("''::bytea") : QStringLiteral("x''");
    const QString date = isPostgres() ? QStringLiteral("TIMESTAMP '2020-02-29 13:14:15'")
                                      : QStringLiteral("'2020-02-29 13:14:15'");
    // Row 1 carries the largest 64-bit integer, row 2 is Null in every column but the key, and row
    // 3 has a zero, an empty text and empty bytes, which must not be mistaken for Null.
    execRaw(QStringLiteral("INSERT INTO tbWerte VALUES "
                           "(1, -7, 9223372036854775807, 2.5, 'Äpfel ß €', ")
            + bytes + QStringLiteral(", ") + date
            + QStringLiteral("), (2, NULL, NULL, NULL, NULL, NULL, NULL), (3, 0, -9223372036854775807, "
                             "-1e300, '', ")
            + noBytes + QStringLiteral(", NULL)"));
    // Texts whose stored bytes decode with a replacement character: a real
    // U+FFFD, and a lone surrogate that the file database keeps as it got it.
    {
        QSqlQuery ins(conn().database());
        ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO tbWerte (ID, Text) VALUES (?, ?)")));
        const QString texts[] = {QStringLiteral("x") + QChar(QChar::ReplacementCharacter) + QStringLiteral("y"),
                                 QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")};
        // Rows 1 to 3 are there already, so the two texts become rows 4 and 5.
        int id = 4;
        for (const QString &t : texts) {
            ins.bindValue(0, id++);
            ins.bindValue(1, t);
            ASSERT_TRUE(ins.exec());
        }
    }

    const QList<QVariantList> raw = rawRows(QStringLiteral("SELECT * FROM tbWerte ORDER BY ID"));
    // Three literal rows and two bound ones. The check is fatal because the loop takes its bounds
    // from this list.
    ASSERT_EQ(raw.size(), 5);
    Recordset rs = conn().query(QStringLiteral("SELECT * FROM tbWerte ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 5);
    // Both statements carry the same ORDER BY, so list index r and the recordset's current row
    // stay on the same ID. The step after the last row leaves the recordset at its end, which is
    // checked after the loop.
    for (int r = 0; r < raw.size(); ++r, rs.moveNext()) {
        for (int c = 0; c < raw.at(r).size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // Null is tested first, because the branches after it look at the value's type and
            // would compare a converted default instead.
            const QVariant &want = raw.at(r).at(c);
            const FieldValue got = rs.field(c);
            if (want.isNull()) {
                EXPECT_TRUE(got.isNull());
            } else if (c == 6) {
                // The expected date is written out and not taken from the raw value, since the
                // file database was given a plain quoted text here while the recordset has to
                // answer with a date.
                EXPECT_EQ(got.toDateTime(), QDateTime(QDate(2020, 2, 29), QTime(13, 14, 15)));
            } else if (want.typeId() == QMetaType::QByteArray) {
                // Binary columns are compared as text: the recordset's answer has to equal the
                // bytes decoded as UTF-8, with the invalid 0xFF turned into a replacement
                // character.
                EXPECT_EQ(got.toString(), QString::fromUtf8(want.toByteArray()));
            } else {
                EXPECT_EQ(got, FieldValue::fromVariant(want));
                // The kind is compared separately, so that the check does not depend on how
                // equality treats two values of different kinds.
                EXPECT_EQ(got.kind(), FieldValue::fromVariant(want).kind());
            }
        }
    }
    EXPECT_TRUE(rs.isEOF());
    // An empty text is a text, not Null.
    rs.setAbsolutePosition(3);
    // Positions count from 1, so position 3 is the row with ID 3, whose Text was inserted as ''.
    EXPECT_TRUE(rs.field(QStringLiteral("Text")).isText());
    // QString() equals any empty string in Qt, so this line alone could not tell an empty text
    // from Null; the isText() check before it does that.
    EXPECT_EQ(rs.field(QStringLiteral("Text")).toString(), QString());
}

// Guards against values leaking between rows that carry equal texts, both when the rows are read
// and when one of them is edited.
TEST_P(RecordsetRows, TextsRepeatedFromRowToRowReadAsTheDriversAndChangeAlone)
{
    execRaw(QStringLiteral("CREATE TABLE tbGleich (ID INTEGER PRIMARY KEY, Text VARCHAR(50))"));
    // The order of the rows matters. 'Grube' comes twice in a row, again after a Null, and once
    // more after other texts; 'Grabe' has the same length with one letter changed, 'Gruben' only
    // adds a letter, and two empty texts follow each other. A comparison by length or by beginning
    // alone would give a wrong text in one of these rows.
    execRaw(QStringLiteral("INSERT INTO tbGleich VALUES (1, 'Grube'), (2, 'Grube'), (3, NULL), "
                           "(4, 'Grube'), (5, 'Grabe'), (6, 'Gruben'), (7, ''), (8, ''), "
                           "(9, 'Grube')"));
    {
        // The same undecodable text twice: each row as the database gives it.
        QSqlQuery ins(conn().database());
        ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO tbGleich (ID, Text) VALUES (?, ?)")));
        for (int id : {10, 11}) {
            ins.bindValue(0, id);
            // The explicit QString finishes the concatenation before it is converted to a
            // QVariant, whatever type the + operators yield.
            ins.bindValue(1, QString(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")));
            ASSERT_TRUE(ins.exec());
        }
    }
    const QString sql = QStringLiteral("SELECT ID, Text FROM tbGleich ORDER BY ID");
    const QList<QVariantList> raw = rawRows(sql);
    // Nine literal rows and the two bound ones, 10 and 11.
    ASSERT_EQ(raw.size(), 11);
    Recordset rs = conn().query(sql);
    for (int r = 0; r < raw.size(); ++r, rs.moveNext()) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        const QVariant &want = raw.at(r).at(1);
        const FieldValue got = rs.field(1);
        // Row 3 has to be Null although the rows on both sides of it read 'Grube'; its text is
        // then left out of the comparison.
        EXPECT_EQ(got.isNull(), want.isNull());
        if (!want.isNull()) {
            EXPECT_TRUE(got.isText());
            EXPECT_EQ(got.toString(), want.toString());
        }
    }
    // A row's text changed leaves the rows that read the same text as they were.
    rs.setAbsolutePosition(2);
    rs.setValue(QStringLiteral("Text"), QStringLiteral("Pfosten"));
    rs.update();
    // IDs run from 1 without gaps, so a position is also the ID. These are the other three rows
    // that hold 'Grube': the direct neighbour, the one after the Null and the one further down.
    for (const int row : {1, 4, 9}) {
        rs.setAbsolutePosition(row);
        EXPECT_EQ(rs.field(QStringLiteral("Text")).toString(), QStringLiteral("Grube")) << row;
    }
    // Going back to the edited row shows that the new text stayed with it after the cursor had
    // moved away.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.field(QStringLiteral("Text")).toString(), QStringLiteral("Pfosten"));
}

// storedNumber() reports through its return value whether the field holds a number and hands the
// number out through its second argument. The cases pin down that nothing is converted: the text
// '3' and a date answer false, as Null does.
TEST_P(RecordsetRows, StoredNumberAnswersOnlyForANumberAsStoredOnBothCursors)
{
    execRaw(QStringLiteral("CREATE TABLE tbZahlen (ID INTEGER PRIMARY KEY, Ganz INTEGER, "
                           "Zahl DOUBLE PRECISION, Text VARCHAR(20), Datum ")
            + dateType() + QLatin1Char(')'));
    const QString date = isPostgres() ? QStringLiteral("TIMESTAMP '2020-02-29 13:14:15'")
                                      : QStringLiteral("'2020-02-29 13:14:15'");
    execRaw(QStringLiteral("INSERT INTO tbZahlen VALUES (1, -7, 2.5, '3', ") + date +
            QStringLiteral("), (2, NULL, NULL, NULL, NULL)"));
    // The file database keeps a text in a number column as it was written.
    if (!isPostgres())
        execRaw(QStringLiteral("INSERT INTO tbZahlen VALUES (3, 'abc', 'x', NULL, NULL)"));
    // The cases must stay sorted by row, because the loop below only ever moves forward. After a
    // case for row 3, one for row 1 would be checked against row 3. Those for row 3 stand last, so
    // the loop can stop there on PostgreSQL, where that row is not inserted.
    const struct
    {
        int row;
        const char *column;
        bool stored;
        double value;
    } cases[] = {{1, "Ganz", true, -7},   {1, "Zahl", true, 2.5},   {1, "Text", false, 0},
                 {1, "Datum", false, 0},  {2, "Ganz", false, 0},    {2, "Zahl", false, 0},
                 {3, "Ganz", false, 0},   {3, "Zahl", false, 0}};
    for (const CursorLocation where : {CursorLocation::Client, CursorLocation::Server}) {
        Recordset rs = open(QStringLiteral("SELECT * FROM tbZahlen ORDER BY ID"), where);
        int row = 1;
        for (const auto &c : cases) {
            if (c.row == 3 && isPostgres())
                break;
            // Moves only when the next case lies on a later row; several cases for one row read it
            // without moving. Stepping with moveNext() alone serves both kinds of cursor.
            for (; row < c.row; ++row)
                rs.moveNext();
            SCOPED_TRACE(testing::Message() << "server " << (where == CursorLocation::Server)
                                            << " row " << c.row << " " << c.column);
            const int column = rs.fieldIndex(QLatin1String(c.column));
            // 99 occurs in no case, so finding it unchanged proves that a refused call leaves the
            // caller's variable alone.
            double value = 99;
            EXPECT_EQ(rs.storedNumber(column, value), c.stored);
            EXPECT_EQ(value, c.stored ? c.value : 99);
            // Where a number is given, it must also agree with the ordinary way through field().
            if (c.stored)
                EXPECT_EQ(value, rs.field(column).toDouble());
        }
    }
}

// Follows one recordset through reading, adding, editing, sorting, filtering and resync. Each step
// builds on the state the previous one left, so the order of the blocks matters.
TEST_P(RecordsetRows, ManyRowsKeepTheirOrderThroughFilterSortAndEdits)
{
    // Nr is filled as 5001 - ID and so runs against the key: ID 1 has Nr 5000 and ID 5000 has Nr
    // 1. Sorting by Nr therefore has to reverse the rows.
    execRaw(QStringLiteral("CREATE TABLE tbViele (ID INTEGER PRIMARY KEY, Nr INTEGER, Name VARCHAR(20))"));
    // 5000 rows: the row store grows several times while reading.
    execRaw(QStringLiteral("INSERT INTO tbViele (ID, Nr, Name) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "SELECT i, 5001 - i, 'N' || i FROM n"));
    Recordset rs = conn().query(QStringLiteral("SELECT ID, Nr, Name FROM tbViele ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 5000);
    long long sum = 0;
    int expected = 1;
    // The result is gathered in one flag, so that a shifted row gives one failure instead of
    // thousands. Once false it stays false.
    bool inOrder = true;
    while (!rs.isEOF()) {
        inOrder = inOrder && rs.field(0).toLong() == expected
                  && rs.field(2).toString() == QStringLiteral("N%1").arg(expected);
        sum += rs.field(1).toLong();
        ++expected;
        rs.moveNext();
    }
    EXPECT_TRUE(inOrder);
    // Nr takes each value from 1 to 5000 once, so the sum is 5000 * 5001 / 2 = 12502500 whatever
    // the order.
    EXPECT_EQ(sum, 5000LL * 5001 / 2);

    // A row added and a row changed stay with the others.
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), 5001);
    // Nr 0 lies below every existing value, which makes the added row the first one once the rows
    // are sorted by Nr.
    rs.setValue(QStringLiteral("Nr"), 0);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("neu"));
    rs.update();
    // Position 10 still means ID 10 here, as no sort is set yet. Its Nr is 5001 - 10 = 4991, the
    // value the filter looks for later.
    rs.setAbsolutePosition(10);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("zehn"));
    rs.update();
    rs.setSort(QStringLiteral("Nr"));
    // Read without moving first: after setSort() the current row has to be the first in the new
    // order.
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("neu"));
    rs.moveLast();
    // The largest Nr, 5000, belongs to ID 1.
    EXPECT_EQ(rs.field(QStringLiteral("ID")).toLong(), 1);
    rs.setFilter(QStringLiteral("Nr = 4991"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("zehn"));
    // Asks the database itself, so that an edit kept only in the recordset's own rows would not
    // pass.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Name FROM tbViele WHERE ID = 10")).toString(),
              QStringLiteral("zehn"));

    // Resync reads every row again in place.
    execRaw(QStringLiteral("UPDATE tbViele SET Name = 'anders' WHERE ID = 4000"));
    // The filter is cleared before the resync, as it would leave only the row with Nr 4991
    // visible. The change to row 4000 was made by a raw statement behind the recordset, which
    // still holds 'N4000' until it reads again.
    rs.setFilter(QString());
    rs.resync();
    rs.setFilter(QStringLiteral("ID = 4000"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("anders"));
}

TEST_P(RecordsetRows, FailureWhileReadingRowsIsRaised)
{
    execRaw(QStringLiteral("CREATE TABLE tbZahl (ID INTEGER PRIMARY KEY, N BIGINT)"));
    // The smallest 64-bit number is written as a subtraction because its positive counterpart,
    // 9223372036854775808, does not fit into 64 bits.
    execRaw(QStringLiteral("INSERT INTO tbZahl VALUES (1, 1), (2, 2), (3, -9223372036854775807 - 1), (4, 4)"));
    // abs() of the smallest 64-bit number overflows on the third row only:
    // the rows before it must not pass for the whole result.
    EXPECT_NE(errorNumber([&] {
                  Recordset rs = conn().query(QStringLiteral("SELECT ID, Abs(N) AS A FROM tbZahl ORDER BY ID"));
                  // Counting the rows belongs inside the lambda: an error raised only when the
                  // rows are fetched counts just as one raised by query() does.
                  rs.recordCount();
              }),
              0);
}

// Compares a row just added, as the recordset holds it after update(), with the same row fetched
// by a second query.
TEST_P(RecordsetRows, AddedRowShowsWhatReadingItAgainShows)
{
    makeFinds();
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = -1"));
    rs.addNew();
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("17b"));
    rs.setValue(QStringLiteral("Anzahl"), QStringLiteral("12")); // a number typed as text
    rs.setValue(QStringLiteral("Bemerkung"), FieldValue::null());
    rs.setValue(QStringLiteral("Datum"), QDateTime(QDate(2024, 2, 29), QTime(8, 30, 15)));
    rs.update();
    // FundID was never set here, so the key has to be in the row after update(); the second query
    // depends on it.
    const long id = rs.field(QStringLiteral("FundID")).toLong();
    EXPECT_GT(id, 5);

    Recordset again = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = ") + QString::number(id));
    ASSERT_EQ(again.recordCount(), 1);
    // Runs over all columns, including those that were not set, and so also covers the values
    // filled in while the row was stored.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        SCOPED_TRACE(rs.fieldInfo(i).name.toStdString());
        EXPECT_EQ(rs.field(i).kind(), again.field(i).kind());
        // For a Null the kinds have been compared already, and there is no value left to compare.
        if (!again.field(i).isNull()) {
            EXPECT_EQ(rs.field(i), again.field(i));
        }
    }
    // Neither Status nor Herkunft was assigned in this test, yet the added row must show both
    // without being read again.
    EXPECT_EQ(rs.field(QStringLiteral("Status")).toLong(), 7);
    EXPECT_EQ(rs.field(QStringLiteral("Herkunft")).toString(), QStringLiteral("neu"));
}

SEDIMO_DB_BACKENDS(RecordsetRows);

// A suite of its own, so that its test can be registered for PostgreSQL alone while rawRows() is
// still at hand. The tests of the base class are not repeated under this name.
class ServerRecordsetRows : public RecordsetRows
{
};

// A client recordset on the server reads the common types from the result's
// text itself and leaves the others to the driver: either way each value is
// the driver's own, of the driver's type, Null of the column's type.
TEST_P(ServerRecordsetRows, EveryServerTypeReadsAsTheDriversValueOfItsType)
{
    execRaw(QStringLiteral(
        "CREATE TABLE tbTypen (ID INTEGER PRIMARY KEY, T TEXT, V VARCHAR(20), C CHAR(5), "
        "S SMALLINT, I INTEGER, B BIGINT, R REAL, D DOUBLE PRECISION, N NUMERIC(30, 10), "
        "F BOOLEAN, TS TIMESTAMP, DT DATE, TM TIME, BY BYTEA)"));
    // The values sit at the edges of their types. 9007199254740993 is 2^53 + 1 and would come out
    // as ...992 if it passed through a double; the NUMERIC in row 1 uses all 30 digits, 20 before
    // the point and 10 after it; 'ab' in a CHAR(5) is padded with blanks. NaN, the infinities, the
    // smallest fractions, the years 1 and 9999 and fractions of a second are there for the parsing
    // of special forms.
    execRaw(QStringLiteral(
        "INSERT INTO tbTypen VALUES "
        "(1, 'Äpfel ß €', '', 'ab', -32768, -2147483648, 9007199254740993, 0.1, "
        "1.7976931348623157e308, 12345678901234567890.0123456789, true, "
        "'2020-02-29 13:14:15', '2020-02-29', '13:14:15', '\\x00ff'), "
        "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(3, 'x''y', 'y', 'zzzzz', 7, 2147483647, -5, 'NaN', 'Infinity', 'NaN', false, "
        "'2020-02-29 13:14:15.25', '0001-01-01', '00:00:00', ''), "
        "(4, '', ' ', ' ', 0, 0, 0, '-1.5e30', '-Infinity', '-0.0000000001', true, "
        "'0001-01-01 00:00:00', '9999-12-31', '23:59:59', 'x'), "
        "(5, 'a', 'b', 'c', 1, 1, 1, 4.9e-45, 4.9e-324, 0, false, 'infinity', "
        "'2024-03-31', '12:00:00.5', 'y')"));
    const QString sql = QStringLiteral("SELECT * FROM tbTypen ORDER BY ID");
    const QList<QVariantList> raw = rawRows(sql);
    ASSERT_EQ(raw.size(), 5);
    Recordset rs = conn().query(sql);
    for (int r = 0; r < raw.size(); ++r, rs.moveNext()) {
        // Fatal, so that a recordset that ends too early stops the test instead of being read past
        // its end.
        ASSERT_FALSE(rs.isEOF());
        for (int c = 0; c < raw.at(r).size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c);
            const QVariant got = rs.field(c).toVariant();
            // The driver's value takes the same way through FieldValue as the recordset's, so a
            // difference can only come from how the value was read.
            const QVariant want = FieldValue::fromVariant(raw.at(r).at(c)).toVariant();
            EXPECT_EQ(rs.field(c).kind(), FieldValue::fromVariant(raw.at(r).at(c)).kind());
            EXPECT_EQ(got.typeId(), want.typeId());
            EXPECT_EQ(got.isNull(), want.isNull());
            // NaN is not equal to itself, so both sides are only asked whether they are NaN.
            // Date-times are compared as ISO text with milliseconds, where 13:14:15.25 reads as
            // 13:14:15.250 and an invalid one gives an empty text.
            if (want.typeId() == QMetaType::Double && std::isnan(want.toDouble()))
                EXPECT_TRUE(std::isnan(got.toDouble()));
            else if (want.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(got.toDateTime().toString(Qt::ISODateWithMs),
                          want.toDateTime().toString(Qt::ISODateWithMs));
            else
                EXPECT_EQ(got, want);
        }
    }
}

SEDIMO_DB_POSTGRESQL_ONLY(ServerRecordsetRows);

} // namespace
