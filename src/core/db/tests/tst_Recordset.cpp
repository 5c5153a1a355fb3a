/*
 * These tests fix how a Recordset behaves for its callers: moving, filtering, sorting, finding,
 * bookmarks, clones, edits and rereading, on client and server cursors. The database tests open
 * statements on the fixture's tbFund, often ordered by FundID so that row position and id agree,
 * then act on the recordset and compare ids, positions or error numbers. Two further groups need
 * no database: recordsets built in memory, and the filter grammar compiled and matched directly
 * against an array of values.
 */
#include "RecordsetFixture.h"
#include "core/db/RecordsetFilter.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own to be instantiated
// under.
class RecordsetContract : public RecordsetFindsFixture
{
};

TEST(RecordsetHandle, ANeverOpenedRecordsetIsClosedForEveryOperation)
{
    Recordset rs;
    EXPECT_FALSE(rs.isOpen());
    // Wrapped as functions without a result, so that reads and moves can share one loop and their
    // return values are dropped.
    const std::function<void()> operations[] = {[&] { rs.isEOF(); }, [&] { rs.moveNext(); },
                                                [&] { rs.recordCount(); },
                                                [&] { rs.field(QStringLiteral("x")); }};
    for (const auto &op : operations) {
        try {
            op();
            // Reached only when the operation did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for a recordset without rows";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 3704);
        }
    }
}

TEST_P(RecordsetContract, EmptySetIsBofAndEofWithCountZero)
{
    // The condition is false for every row but still yields the columns, which is why seven fields
    // are known while there is nothing to read.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE 1 = 0"));
    EXPECT_TRUE(rs.isBOF());
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 7);
    EXPECT_EQ(errorNumber([&] { rs.field(QStringLiteral("FundNr")); }), 3021);
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), 3021);
    EXPECT_EQ(errorNumber([&] { rs.movePrevious(); }), 3021);
    rs.moveFirst(); // callers open and move first without looking
    EXPECT_TRUE(rs.isBOF() && rs.isEOF());
}

// Positions count from 1. One step past either end is allowed and lands on EOF or BOF; the next
// step in the same direction raises 3021.
TEST_P(RecordsetContract, MovesStopAtTheEndsAndRefuseToGoFurther)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_FALSE(rs.isBOF());
    EXPECT_EQ(rs.absolutePosition(), 1);

    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 5);
    rs.moveNext();
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.absolutePosition(), Recordset::PosEOF);
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), 3021);
    // EOF lies just behind the last row, so one step back stands on row 5 again, not on row 4.
    rs.movePrevious();
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 5);

    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.isBOF());
    EXPECT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.absolutePosition(), Recordset::PosBOF);
    EXPECT_EQ(errorNumber([&] { rs.movePrevious(); }), 3021);

    rs.moveFirst();
    // Relative: from position 1 a move by 3 reaches position 4.
    rs.move(3);
    EXPECT_EQ(rs.absolutePosition(), 4);
    // A jump beyond the end stops at EOF without an error, unlike a moveNext made while already
    // there.
    rs.move(10);
    EXPECT_TRUE(rs.isEOF());
    // Setting a position works from EOF too, so a caller need not go back to a row first.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
    rs.move(-5);
    EXPECT_TRUE(rs.isBOF());
}

TEST_P(RecordsetContract, FilterFollowsTheRecordsetGrammar)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    // Text comparison ignores letter case, as in O'Brien lying between 'b' and 'p', yet keeps A
    // and Ä apart: 'APF*' finds row 2 and 'äpf%' row 3. Both * and % are wildcards. "= Null" and
    // "<> Null" test for Null. A date with slashes is month first, so #5/1/2020 10:00:00# is the
    // first of May, the date of row 1.
    const struct
    {
        const char *filter;
        QList<int> ids;
    } cases[] = {
        {"Bemerkung = 'O''Brien'", {1}},
        {"bemerkung = 'o''brien'", {1}},
        {"FundNr = '12a' OR FundNr = '10'", {1, 4}},
        {"Bemerkung LIKE 'APF*'", {2}},
        {"Bemerkung LIKE '%pfel'", {2, 3}},
        {"Bemerkung LIKE 'äpf%'", {3}},
        {"Anzahl = Null", {3}},
        {"Anzahl IS NOT NULL AND Anzahl >= 3", {1, 2, 5}},
        {"Anzahl > '4'", {2, 5}}, // a number column compares as a number
        {"(Anzahl < 3 OR Anzahl > 5) AND Bemerkung <> Null", {2}},
        {"Bemerkung IS NULL OR [FundNr] = 'x'", {4, 5}},
        {"Datum >= #2021-01-01#", {3}},
        {"Datum = #5/1/2020 10:00:00#", {1}},
        {"Bemerkung > 'b' AND Bemerkung < 'p'", {1}},
        {"", {1, 2, 3, 4, 5}},
    };
    // Each filter replaces the one before and does not narrow it further; the empty text at the
    // end brings all five rows back.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        rs.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(rs.recordCount(), c.ids.size());
        EXPECT_EQ(ids(rs), c.ids);
    }
    EXPECT_EQ(errorNumber([&] { rs.setFilter(QStringLiteral("Gibts = 1")); }), 3001);
    // The column is known but the text is no number, so this is a conversion error, 13, and not
    // the 3001 given for an unknown column.
    EXPECT_EQ(errorNumber([&] { rs.setFilter(QStringLiteral("Anzahl = 'viele'")); }), 13);
}

TEST_P(RecordsetContract, NestingFarBeyondRealFiltersIsRefusedAndTheRecordsetGoesOn)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    // The return type is spelled out because adding QStrings can yield a QStringBuilder
    // expression, which would refer to temporaries already gone when the lambda returns.
    auto nested = [](int depth) -> QString {
        return QString(depth, u'(') + QStringLiteral("Anzahl > 4") + QString(depth, u')');
    };
    // A depth of 1000 is the last one accepted; the loop below starts at 1001.
    rs.setFilter(nested(1000));
    EXPECT_EQ(ids(rs), (QList<int>{2, 5}));
    // Removes the filter so that the count of 5 below shows that a refused filter leaves the rows
    // as they were.
    rs.setFilter(QString());
    for (int depth : {1001, 100000}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(errorNumber([&] { rs.setFilter(nested(depth)); }), 3001);
        EXPECT_EQ(rs.recordCount(), 5);
        // Puts the cursor on a row again, so that the 3001 comes from the criterion and not from
        // where the cursor stands.
        rs.moveFirst();
        EXPECT_EQ(errorNumber([&] { rs.find(nested(depth)); }), 3001);
    }
    rs.moveFirst();
    EXPECT_TRUE(rs.find(nested(1000)));
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
}

// A bookmark names a row, not a position.
TEST_P(RecordsetContract, BookmarkSurvivesSortAndFilter)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.setAbsolutePosition(3);
    const QVariant mark = rs.bookmark();

    rs.setSort(QStringLiteral("Bemerkung DESC"));
    rs.setBookmark(mark);
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 3);

    // The filter leaves rows 3, 4 and 5, and the descending sort still holds, so the marked row is
    // now second, behind row 5. A remembered position 3 would land on row 4.
    rs.setFilter(QStringLiteral("Anzahl = Null OR FundID > 3"));
    rs.setBookmark(mark);
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 3);

    // The marked row still exists in the table but is filtered out, and going to it is an error,
    // not a silent move elsewhere.
    rs.setFilter(QStringLiteral("FundID = 1"));
    EXPECT_EQ(errorNumber([&] { rs.setBookmark(mark); }), 3001);
}

TEST_P(RecordsetContract, SortIsStableMultiKeyNullsFirstInGermanOrder)
{
    // Row 6 ties with row 1 on Anzahl and with row 4 on a Null Bemerkung, which gives the second
    // sort key and the stable order something to decide.
    execRaw(QStringLiteral("INSERT INTO tbFund (FundID, FundNr, Anzahl) VALUES (6, '11', 3)"));
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    // Rows 4 and 6, both Null, stay in that order even when descending, because equal rows are
    // never swapped. Ä sorts beside A, before O'Brien, where a plain comparison of character codes
    // would put it behind Z. For "Anzahl DESC, FundNr" rows 6 and 1 both have 3, and '11' comes
    // before '12a'.
    const struct
    {
        const char *sort;
        QList<int> ids;
    } cases[] = {
        {"Bemerkung", {4, 6, 2, 3, 1, 5}},
        {"Bemerkung DESC", {5, 1, 3, 2, 4, 6}},
        {"Anzahl DESC, FundNr", {2, 5, 6, 1, 4, 3}},
        {"[Anzahl], FundID DESC", {3, 4, 6, 1, 5, 2}},
        {"Datum", {2, 4, 5, 6, 1, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sort);
        rs.setSort(QString::fromUtf8(c.sort));
        EXPECT_EQ(ids(rs), c.ids);
    }
    rs.setFilter(QStringLiteral("Anzahl >= 3"));
    // Row 1 is the only one of these four with a date, and Nulls come first, so it stands last.
    EXPECT_EQ(ids(rs), (QList<int>{2, 5, 6, 1})) << "the sort (Datum) holds under a filter";
    // An unknown column in a sort gives 3265, the number of a failed field access, while the same
    // mistake in a filter gives 3001.
    EXPECT_EQ(errorNumber([&] { rs.setSort(QStringLiteral("Gibts")); }), 3265);
}

TEST_P(RecordsetContract, FindSearchesFromTheCurrentRowAndEndsAtEofOrBof)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    EXPECT_TRUE(rs.find(QStringLiteral("Anzahl > 4")));
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
    EXPECT_TRUE(rs.find(QStringLiteral("Anzahl > 4"))) << "the current row itself matches";
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
    // The second argument skips rows before the search begins. With 1 the search leaves matching
    // row 2 and goes on to row 5.
    EXPECT_TRUE(rs.find(QStringLiteral("Anzahl > 4"), 1));
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 5);

    rs.moveFirst();
    // A failed search does move the cursor: it ends at EOF, or at BOF when searching backward. A
    // caller that needs its old row has to keep a bookmark.
    EXPECT_FALSE(rs.find(QStringLiteral("Anzahl > 100")));
    EXPECT_TRUE(rs.isEOF());

    rs.moveLast();
    // Rows 1 and 2 both match '12*'. Going backward from row 5, row 2 is met first.
    EXPECT_TRUE(rs.find(QStringLiteral("FundNr LIKE '12*'"), 0, SearchDirection::Backward));
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
    EXPECT_FALSE(rs.find(QStringLiteral("Bemerkung = 'Zebra'"), 0, SearchDirection::Backward));
    EXPECT_TRUE(rs.isBOF());
}

// A clone has its own position over the same rows, so edits and new rows made through one are seen
// through the other without a requery.
TEST_P(RecordsetContract, CloneSharesRowsWithItsOwnCursor)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    Recordset other = rs.clone();
    other.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 1);
    EXPECT_EQ(other.field(QStringLiteral("FundID")).toLong(), 5);

    other.setValue(QStringLiteral("Bemerkung"), QStringLiteral("geändert"));
    // The change is stored through the clone, and the first recordset then reads it from its own
    // cursor.
    other.update();
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("Bemerkung")).toString(), QStringLiteral("geändert"));

    rs.addNew();
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("neu"));
    rs.update();
    // The row was added through the first recordset, yet the clone counts it as the sixth.
    EXPECT_EQ(other.recordCount(), 6);
    other.moveLast();
    EXPECT_EQ(other.field(QStringLiteral("FundNr")).toString(), QStringLiteral("neu"));
}

TEST_P(RecordsetContract, MoveCompleteReportsEachMoveWithItsReason)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    QList<MoveReason> seen;
    QList<long> positions;
    // The handler refers to the local rs, so it must not be called once rs is gone.
    rs.setMoveCompleteHandler([&](MoveReason r) {
        seen.append(r);
        positions.append(rs.absolutePosition()); // runs after the move, synchronously
    });
    rs.moveNext();
    rs.moveLast();
    rs.movePrevious();
    rs.moveFirst();
    rs.move(2);
    // Filtering and finding have no reason of their own; both report a plain Move.
    rs.setFilter(QStringLiteral("Anzahl > 2"));
    rs.find(QStringLiteral("FundNr = 'x'"));
    rs.requery();
    rs.addNew();
    rs.cancelUpdate();
    // Ten operations give ten reports, one each and in the order of the calls. A cancelled new row
    // is reported as UndoAddNew.
    EXPECT_EQ(seen, (QList<MoveReason>{MoveReason::MoveNext, MoveReason::MoveLast, MoveReason::MovePrevious,
                                        MoveReason::MoveFirst, MoveReason::Move, MoveReason::Move,
                                        MoveReason::Move, MoveReason::Requery, MoveReason::AddNew,
                                        MoveReason::UndoAddNew}));
    // Only the five direct moves have fixed positions here: from row 1 to 2, to the last row 5,
    // back to 4, to the first row, and two further to 3.
    EXPECT_EQ(positions.mid(0, 5), (QList<long>{2, 5, 4, 1, 3}));
}

TEST_P(RecordsetContract, ServerCursorIsForwardOnlyAndReadOnly)
{
    Recordset rs = open(QStringLiteral("SELECT FundID FROM tbFund ORDER BY FundID"), CursorLocation::Server);
    // The rows are not read ahead, so their number is unknown, and -1 says so. A loop over such a
    // recordset has to test isEOF.
    EXPECT_EQ(rs.recordCount(), -1);
    EXPECT_FALSE(rs.isUpdatable());
    EXPECT_FALSE(rs.isBOF());
    QList<int> seen;
    while (!rs.isEOF()) {
        seen.append(rs.field(0).toLong());
        if (seen.size() == 2) {
            // Tried in mid-walk on purpose: the full list 1 to 5 afterwards shows that the refused
            // step back neither lost nor repeated a row. Just the fact of an error is fixed, not
            // its number.
            EXPECT_NE(errorNumber([&] { rs.movePrevious(); }), 0);
        }
        rs.moveNext();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5}));
    DbFailure kind = DbFailure::None;
    Recordset again = open(QStringLiteral("SELECT * FROM tbFund"), CursorLocation::Server);
    // The kind of failure is handed back through the pointer, and it is the kind, not the error
    // number, that tells a read-only recordset from other failures.
    errorNumber([&] { again.setValue(QStringLiteral("FundNr"), QStringLiteral("n")); }, &kind);
    EXPECT_EQ(kind, DbFailure::NotUpdatable);
    Recordset empty = open(QStringLiteral("SELECT * FROM tbFund WHERE 1 = 0"), CursorLocation::Server);
    EXPECT_TRUE(empty.isBOF() && empty.isEOF());
}

// A server cursor reads a row's columns only when asked for them: what it
// hands out must be what the client cursor reads, whatever the connection
// runs between the rows, and a closed connection ends the rows without
// touching the statement it finalized.
TEST_P(RecordsetContract, ServerCursorRowsAreTheClientCursorsWhateverRunsBetween)
{
    const QString sql =
        QStringLiteral("SELECT FundID, FundNr, Anzahl, Bemerkung, Datum FROM tbFund ORDER BY FundID");
    Recordset client = open(sql);
    Recordset server = open(sql, CursorLocation::Server);
    int rows = 0;
    // Both recordsets advance together, so the client row is the expected value for the server
    // row. The update inside the loop changes Status, which is not selected, and so the two stay
    // comparable.
    for (; !server.isEOF(); server.moveNext(), client.moveNext()) {
        ASSERT_FALSE(client.isEOF());
        ++rows;
        // Another statement before anything of the row is read.
        execRaw(QStringLiteral("UPDATE tbFund SET Status = Status + 1 WHERE FundID = 5"));
        // Texts first: read from the statement, not from a field value.
        QString nr = QStringLiteral("x"), bemerkung = QStringLiteral("x");
        // The variables start as "x", so a Null text that left them untouched would show up as a
        // difference.
        server.text(1, nr);
        server.text(3, bemerkung);
        EXPECT_EQ(nr, client.field(1).toString());
        EXPECT_EQ(bemerkung, client.field(3).toString());
        // Out of order on purpose: the server cursor must allow its columns to be read in any
        // order, and columns 1 and 3 a second time after their texts were taken.
        for (int i : {4, 0, 2, 1, 3}) {
            // Row and column in one number: 24 is row 2, column 4.
            SCOPED_TRACE(rows * 10 + i);
            EXPECT_EQ(server.field(i).kind(), client.field(i).kind());
            if (!client.field(i).isNull()) { // Null equals nothing
                EXPECT_EQ(server.field(i), client.field(i));
            }
        }
        // For a Null, number() returns false and still sets the value to 0, so the -1 must not
        // survive.
        double anzahl = -1;
        const bool known = server.number(2, anzahl);
        EXPECT_EQ(known, !client.field(2).isNull());
        EXPECT_EQ(anzahl, known ? client.field(2).toDouble() : 0.0);
        double id = 0;
        EXPECT_TRUE(server.number(0, id));
        EXPECT_EQ(id, client.field(0).toDouble());
    }
    EXPECT_EQ(rows, 5);
    EXPECT_TRUE(client.isEOF());

    Recordset cut = open(sql, CursorLocation::Server);
    cut.moveNext();
    // Closed while the cursor stands on its second row, with rows still to come.
    conn().close();
    EXPECT_EQ(errorNumber([&] { cut.field(1); }), 3021);
    double v = 0;
    EXPECT_EQ(errorNumber([&] { cut.number(0, v); }), 3021);
    QString t;
    EXPECT_EQ(errorNumber([&] { cut.text(1, t); }), 3021);
    // Reading the cut-off row raises 3021, but moving on does not: it goes to EOF, so a loop that
    // tests isEOF ends.
    cut.moveNext();
    EXPECT_TRUE(cut.isEOF());
    // Opened again so that the test ends with the connection in the state it found.
    conn().open();
}

// Read from the statement or the driver's result, a number of every column
// type is what its field value gives: whole numbers, reals of both widths,
// decimals of many digits, the ends of the double range, infinity and Null.
TEST_P(RecordsetContract, ServerCursorNumbersAreTheFieldValuesOfEveryNumericType)
{
    execRaw(QStringLiteral("CREATE TABLE tbZahlen (Nr INTEGER, S SMALLINT, B BIGINT, "
                           "R REAL, D DOUBLE PRECISION, N NUMERIC(30, 10))"));
    const QString insert =
        QStringLiteral("INSERT INTO tbZahlen (Nr, S, B, R, D, N) VALUES (%1, %2, %3, %4, %5, %6)");
    // 9007199254740993 is one more than 2 to the power of 53 and has no exact double, so both ways
    // of reading must round it alike. The NUMERIC value with 30 digits asks the same of decimals.
    const QStringList rows[] = {
        {QStringLiteral("1"), QStringLiteral("-32768"), QStringLiteral("9007199254740993"),
         QStringLiteral("0.1"), QStringLiteral("0.1"), QStringLiteral("12345678901234567890.0123456789")},
        {QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("-9223372036854775807"),
         QStringLiteral("-1.5e30"), QStringLiteral("1.7976931348623157e308"), QStringLiteral("-0.0000000001")},
        {QStringLiteral("3"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
         QStringLiteral("4.9e-324"), QStringLiteral("NULL")},
        {QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("-2.2250738585072014e-308"), QStringLiteral("0")},
    };
    for (const QStringList &r : rows)
        execRaw(insert.arg(r[0], r[1], r[2], r[3], r[4], r[5]));
    const QString sql = QStringLiteral("SELECT Nr, S, B, R, D, N FROM tbZahlen ORDER BY Nr");
    Recordset client = open(sql);
    Recordset server = open(sql, CursorLocation::Server);
    int seen = 0;
    for (; !server.isEOF(); server.moveNext(), client.moveNext(), ++seen) {
        ASSERT_FALSE(client.isEOF());
        // Starts with the last column, so a reader that could only go from left to right would
        // fail.
        for (int i = 5; i >= 0; --i) { // before anything else of the row is read
            SCOPED_TRACE(seen * 10 + i);
            double v = -1;
            const bool known = server.number(i, v);
            EXPECT_EQ(known, !client.field(i).isNull());
            // Compared exactly, without a tolerance: the direct read must give the very same
            // double as the field value.
            EXPECT_EQ(v, known ? client.field(i).toDouble() : 0.0);
        }
    }
    EXPECT_EQ(seen, 4);
    // Every number that is not Null came straight from the cursor (the driver's result text
    // on PostgreSQL, the statement on SQLite), not through a field value.
    EXPECT_EQ(server.directNumberReads(), 20u);
    execRaw(QStringLiteral("DROP TABLE tbZahlen"));
}

TEST_P(RecordsetContract, FieldsByNameWithoutCaseAndWithTheirTypes)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = 1"));
    EXPECT_EQ(rs.field(QStringLiteral("fundnr")).toString(), QStringLiteral("12a"));
    EXPECT_EQ(rs.field(QStringLiteral("FUNDNR")), rs.field(1));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Bemerkung")), 3);
    EXPECT_EQ(errorNumber([&] { rs.field(QStringLiteral("Gibts")); }), 3265);
    EXPECT_EQ(rs.field(QStringLiteral("Anzahl")).kind(), FieldValue::Kind::Number);
    const FieldValue date = rs.field(QStringLiteral("Datum"));
    ASSERT_TRUE(date.isDate());
    EXPECT_EQ(date.toDateTime(), QDateTime(QDate(2020, 5, 1), QTime(10, 0)));
    // SQLite has no date storage type of its own, so the column has to be recognized as a date
    // there too, not handed out as text.
    EXPECT_EQ(rs.fieldInfo(4).type, QMetaType::QDateTime);
    // Lowered before comparing because PostgreSQL folds unquoted names to lower case.
    EXPECT_EQ(rs.fieldInfo(0).baseColumn.toLower(), QStringLiteral("fundid"));
    EXPECT_TRUE(rs.fieldInfo(0).key);

    // An alias replaces the column's name, and it too is found in any letter case.
    Recordset nulls = open(QStringLiteral("SELECT Anzahl, Bemerkung AS Text FROM tbFund WHERE FundID = 3"));
    EXPECT_TRUE(nulls.field(QStringLiteral("Anzahl")).isNull());
    EXPECT_EQ(nulls.field(QStringLiteral("text")).toString(), QStringLiteral("Äpfel"));
}

TEST_P(RecordsetContract, RequeryRunsTheStatementAgain)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE Anzahl > 2"));
    EXPECT_EQ(rs.recordCount(), 3);
    // Changed past the recordset: one new row that meets the condition, and a new value in a row
    // that already did. The count therefore goes from 3 to 4, not to 5.
    execRaw(QStringLiteral("INSERT INTO tbFund (FundID, FundNr, Anzahl) VALUES (9, 'n', 99)"));
    execRaw(QStringLiteral("UPDATE tbFund SET Anzahl = 30 WHERE FundID = 1"));
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_TRUE(rs.find(QStringLiteral("FundID = 1")));
    EXPECT_EQ(rs.field(QStringLiteral("Anzahl")).toLong(), 30);
}

TEST_P(RecordsetContract, ResyncReadsTheCurrentRowOrAllRowsAgain)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.moveNext();
    const QVariant mark = rs.bookmark();
    execRaw(QStringLiteral("UPDATE tbFund SET FundNr = 'außen' WHERE FundID IN (2, 3)"));
    // Rereads row 2 alone. Row 3 was changed by the same statement but shows its old number until
    // all rows are read.
    rs.resync(AffectRecords::Current);
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("außen"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("2")) << "only the current row";

    execRaw(QStringLiteral("DELETE FROM tbFund WHERE FundID = 5"));
    // Without an argument all rows are read again. The cursor stays on row 3, which now shows the
    // new number, and the deleted row 5 drops out of the count.
    rs.resync();
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("außen"));
    EXPECT_EQ(rs.recordCount(), 4);
    // The bookmark was taken before both rereads and still leads to its row.
    rs.setBookmark(mark);
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2);
}

TEST_P(RecordsetContract, DeleteLeavesTheCursorBetweenItsNeighbours)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.moveNext();
    rs.deleteCurrent();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund WHERE FundID = 2")).toInt(), 0);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.isEOF());
    // The cursor now stands in the gap that the row left: not at EOF, but with no current row to
    // read.
    EXPECT_EQ(errorNumber([&] { rs.field(0); }), 3021);
    // One step from the gap reaches the next neighbour, row 3. A delete loop that calls moveNext
    // after each delete therefore skips nothing.
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 3);

    rs.moveLast();
    rs.deleteCurrent();
    // Behind the deleted last row there is no neighbour, and the step ends at EOF without an
    // error.
    rs.moveNext();
    EXPECT_TRUE(rs.isEOF());
}

INSTANTIATE_TEST_SUITE_P(, RecordsetContract, ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

// ---- disconnected recordsets ---------------------------------------------------

TEST(RecordsetDisconnected, AppendedFieldsHoldRowsInMemory)
{
    Recordset rs = Recordset::disconnected();
    // The fields are declared before open(), and rows can be added only after it.
    rs.appendField(QStringLiteral("Nr"), QMetaType::Int);
    rs.appendField(QStringLiteral("Name"), QMetaType::QString, 50);
    rs.appendField(QStringLiteral("Am"), QMetaType::QDateTime);
    rs.open();
    EXPECT_TRUE(rs.isBOF() && rs.isEOF());
    const struct
    {
        int nr;
        const char *name;
    } rows[] = {{3, "birne"}, {1, "Zebra"}, {2, "Äpfel"}};
    for (const auto &r : rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("nr"), r.nr);
        rs.setValue(QStringLiteral("Name"), QString::fromUtf8(r.name));
        // Given as text and stored according to the field's type: day first, so this is 1 February
        // 2020 at midnight.
        rs.setValue(QStringLiteral("Am"), QStringLiteral("01.02.2020"));
        rs.update();
    }
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("Am")).toDateTime(), QDateTime(QDate(2020, 2, 1), QTime(0, 0)));
    rs.setSort(QStringLiteral("Name"));
    QStringList names;
    // Starts with moveFirst because the cursor was last placed by adding rows, not by the sort.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        names.append(rs.field(QStringLiteral("Name")).toString());
    // By character code the order would be Zebra, birne, Äpfel; in-memory rows sort by the same
    // German rules as database rows.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Äpfel"), QStringLiteral("birne"), QStringLiteral("Zebra")}));
    rs.setFilter(QStringLiteral("Nr >= 2"));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.connection(), nullptr);
}

// ---- the filter grammar itself ---------------------------------------------------

TEST(RecordsetFilterGrammar, CriteriaMatchRowsAndBadTextsFail)
{
    // Columns: 0 Nr (number), 1 Name (text), 2 Am (date stored as file-database text)
    const auto index = [](const QString &n) {
        // An unknown name gives -1, which is how the compiler learns that a column does not exist.
        const QStringList names{QStringLiteral("nr"), QStringLiteral("name"), QStringLiteral("am")};
        return int(names.indexOf(n.toLower()));
    };
    const auto type = [](int i) {
        return i == 0 ? QMetaType::Int : i == 1 ? QMetaType::QString : QMetaType::QDateTime;
    };
    // The date is held as text, so a comparison with Am has to convert it by the column's type and
    // not by the type of the value.
    const QVariant row[] = {QVariant(12), QVariant(QStringLiteral("Müller's")),
                            QVariant(QStringLiteral("2020-03-04 05:06:07"))};
    // AND binds before OR: with Nr 12, "Nr = 12 OR Nr = 2 AND Nr = 3" is true, while reading from
    // left to right would make it false. A number in quotes may use a decimal comma. LIKE must
    // cover the whole text, so 'ler*' misses Müller's and '*ler*' finds it. A date with dots is
    // day first, and a date without a time means midnight.
    const struct
    {
        const char *text;
        bool matches;
    } good[] = {
        {"Nr = 12", true},
        {"Nr = '12,0'", true},
        {"Nr <> 12", false},
        {"Nr>=12 AND Nr<=12", true},
        {"Name = 'MÜLLER''S'", true},
        {"Name = \"müller's\"", true},
        {"Name LIKE '*ler*'", true},
        {"Name LIKE 'M%s'", true},
        {"Name LIKE 'ler*'", false},
        {"Name NOT LIKE 'x*'", true},
        {"Name IS NULL", false},
        {"Nr = 1 OR (Name <> Null AND Am < #2020-03-05#)", true},
        {"Am = #04.03.2020 05:06:07#", true},
        {"Am > '2020-03-04'", true},
        {"Nr = 1 OR Nr = 2 AND Nr = 12", false},
        {"Nr = 12 OR Nr = 2 AND Nr = 3", true},
        {"Nr = -3 OR Nr > 1.5E1", false},
        {"Nr = True", false},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.text);
        const RecordsetFilter::Predicate p =
            RecordsetFilter::compile(QString::fromUtf8(c.text), index, type, false);
        EXPECT_EQ(p.matches(row), c.matches);
    }
    // Broken grammar and unknown columns give 3001; a well-formed criterion whose value does not
    // fit the column gives 13. Null may be compared with = and <>, but "<" refuses it.
    const struct
    {
        const char *text;
        qint32 number;
    } bad[] = {
        {"Nr =", 3001},        {"= 5", 3001},           {"Gibts = 1", 3001},
        {"Name = 'offen", 3001}, {"Nr = 1 AND", 3001},  {"(Nr = 1", 3001},
        {"Nr = 'zwölf'", 13},  {"Am = #32.13.2020#", 13}, {"Nr < Null", 3001},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.text);
        // Stays 0 when nothing is thrown, so an accepted text fails the comparison below.
        qint32 got = 0;
        try {
            RecordsetFilter::compile(QString::fromUtf8(c.text), index, type, false);
        } catch (const SedimoError &e) {
            got = e.number();
        }
        EXPECT_EQ(got, c.number);
    }
    // The last argument limits the text to a single criterion. The same AND is accepted when it is
    // false, as the cases above show.
    EXPECT_THROW(RecordsetFilter::compile(QStringLiteral("Nr = 1 AND Nr = 2"), index, type, true), SedimoError)
        << "find takes one criterion";
}

} // namespace
