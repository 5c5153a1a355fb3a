/*
 * Runs recordset edits against a real database and checks the outcome twice: in the recordset, and
 * with separate raw statements that show what was stored. The usual path is to open a select,
 * change the current row with setValue or start one with addNew, and let update, a cursor move or
 * a filter send it to the database. The edit mode follows this path from None to InProgress or Add
 * and back. Further cases cover writes by others between reading and storing, rows without a key,
 * rollbacks and the statement observer. The tests run on both SQLite and PostgreSQL, so
 * expectations that depend on storage form branch on isPostgres().
 */
#include "RecordsetFixture.h"

#include <QDateTime>

namespace {

class RecordsetWrite : public RecordsetFindsFixture
{
protected:
    // Reads the stored number with its own statement instead of through the recordset under test,
    // so an expectation on it speaks about the database and not about values the recordset merely
    // holds.
    QString fundNr(int id)
    {
        return scalarRaw(QStringLiteral("SELECT FundNr FROM tbFund WHERE FundID = ") + QString::number(id))
            .toString();
    }
};

TEST_P(RecordsetWrite, UpdateChangesOneRowByItsKey)
{
    // The order is part of the test: SQL promises none by itself, and the ids 1 and 2 used below
    // are the first and second position only because of ORDER BY.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.moveNext();
    // The apostrophe would end an SQL literal if the value were pasted into the statement
    // unescaped.
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("neu'1"));
    rs.setValue(QStringLiteral("Anzahl"), QStringLiteral("11"));
    // No separate call starts an edit; the first setValue has moved the mode to InProgress.
    EXPECT_EQ(rs.editMode(), EditMode::InProgress);
    // The value read from the database stays available beside the edited one until the row is
    // stored.
    EXPECT_EQ(rs.originalValue(QStringLiteral("FundNr")).toString(), QStringLiteral("12b"));
    rs.update();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(fundNr(2), QStringLiteral("neu'1"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Anzahl FROM tbFund WHERE FundID = 2")).toInt(), 11);
    // The doubled apostrophe is SQL for a single one, so a count of 1 shows that neu'1 was stored
    // with exactly one apostrophe.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund WHERE FundNr = 'neu''1'")).toInt(), 1);
    EXPECT_EQ(fundNr(1), QStringLiteral("12a"));
    // The column was given the text "11", and the field afterwards yields the number 11.
    EXPECT_EQ(rs.field(QStringLiteral("Anzahl")).toLong(), 11);
}

TEST_P(RecordsetWrite, AddNewReadsBackTheGeneratedIdAndDefaults)
{
    // A condition that is never true yields the columns without rows, so the counts below concern
    // added rows alone.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE 1 = 0"));
    rs.addNew();
    EXPECT_EQ(rs.editMode(), EditMode::Add);
    // The new row counts from addNew on, before anything has been stored.
    EXPECT_EQ(rs.recordCount(), 1);
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("N1"));
    rs.setValue(QStringLiteral("Datum"), QDateTime(QDate(2022, 12, 24), QTime(18, 30)));
    rs.update();
    // FundID, Status and Herkunft were not set here. The key 6 follows the five rows of the
    // fixture, and 7 and neu are the table's defaults, so update has to fetch the row's stored
    // values back.
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 6);
    EXPECT_EQ(rs.field(QStringLiteral("Status")).toLong(), 7);
    EXPECT_EQ(rs.field(QStringLiteral("Herkunft")).toString(), QStringLiteral("neu"));
    EXPECT_EQ(rs.field(QStringLiteral("Datum")).toDateTime(), QDateTime(QDate(2022, 12, 24), QTime(18, 30)));
    EXPECT_EQ(fundNr(6), QStringLiteral("N1"));
    // SQLite has no date type of its own, so the exact text in the column matters there: date,
    // blank, time with seconds. PostgreSQL holds a typed value, and the comparison through the
    // recordset above suffices.
    if (!isPostgres()) {
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Datum FROM tbFund WHERE FundID = 6")).toString(),
                  QStringLiteral("2022-12-24 18:30:00"));
    }
    EXPECT_EQ(rs.recordCount(), 1);

    // Given keys move the sequence on, so the next generated one is free.
    rs.addNew();
    rs.setValue(QStringLiteral("FundID"), 20);
    rs.update();
    // An add without a single value set is still stored; after the given key 20 it receives 21.
    rs.addNew();
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 21);
}

TEST_P(RecordsetWrite, RowChangedUnderneathRaisesConflictAndIsNotOverwritten)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    // This write bypasses the recordset, which read row 1 before it and still holds 12a as the
    // original value.
    execRaw(QStringLiteral("UPDATE tbFund SET FundNr = 'fremd' WHERE FundID = 1"));
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("meins"));
    DbFailure kind = DbFailure::None;
    // errorNumber yields the number of the error the call raises, or 0 if it raises none, and
    // hands out the kind through the pointer.
    EXPECT_NE(errorNumber([&] { rs.update(); }, &kind), 0);
    EXPECT_EQ(kind, DbFailure::Conflict);
    EXPECT_EQ(fundNr(1), QStringLiteral("fremd"));
    // A refused update does not end the edit. After cancelling, the field shows 12a, the value
    // read at opening, and not the fremd that is in the table by now.
    rs.cancelUpdate();
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("12a"));

    // A column changed underneath that this edit does not touch stays as
    // the other writer left it.
    execRaw(QStringLiteral("UPDATE tbFund SET Anzahl = 77 WHERE FundID = 2"));
    rs.moveNext();
    // Only Bemerkung is edited. Unlike the FundNr case above, the foreign change lies in another
    // column, so it is neither a conflict nor overwritten.
    rs.setValue(QStringLiteral("Bemerkung"), QStringLiteral("meins"));
    rs.update();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Anzahl FROM tbFund WHERE FundID = 2")).toInt(), 77);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Bemerkung FROM tbFund WHERE FundID = 2")).toString(),
              QStringLiteral("meins"));
}

// Another window of the program stores a row that a window shows with edits
// of its own; the window then writes back every column it shows, the
// unchanged ones as it showed them.
TEST_P(RecordsetWrite, SaveOverARowAnotherWindowStoredKeepsItsColumnsAndStoresTheEdits)
{
    // Row 5 gets a CR LF inside its text for the line break case below. The character function is
    // CHR in PostgreSQL and CHAR in SQLite, so the replacement changes the statement only for
    // SQLite.
    execRaw(QStringLiteral("UPDATE tbFund SET Bemerkung = 'x' || CHR(13) || CHR(10) || 'y' "
                           "WHERE FundID = 5")
                .replace(QStringLiteral("CHR("), isPostgres() ? QStringLiteral("CHR(")
                                                              : QStringLiteral("CHAR(")));
    struct Case
    {
        const char *name;
        int id;
        const char *otherWrite;     // the other window's statement
        const char *column;         // the column the window edits
        QVariant typed;             // what the window writes there
        const char *check;          // true afterwards
    };
    // In the first case the window shows 12a, the other one stores fremd, and the window writes
    // 12a back along with its new Bemerkung. The 12a is no edit, so fremd must survive. In the
    // second both change Anzahl, and the typed 4 wins over 9. In the third a Null is given back as
    // 0, which must not count as an edit and replace the 8. The fourth does the same with CR LF
    // given back as LF.
    const Case cases[] = {
        {"edit in another column", 1, "Anzahl = 9, FundNr = 'fremd'", "Bemerkung",
         QStringLiteral("meins"),
         "Anzahl = 9 AND FundNr = 'fremd' AND Bemerkung = 'meins'"},
        {"edit in the same column", 2, "Anzahl = 9, FundNr = 'fremd'", "Anzahl", 4,
         "Anzahl = 4 AND FundNr = 'fremd' AND Bemerkung = 'apfel'"},
        {"Null shown as 0", 3, "Anzahl = 8", "FundNr", QStringLiteral("2b"),
         "Anzahl = 8 AND FundNr = '2b'"},
        {"line breaks given back as LF", 5, "Bemerkung = 'z', Anzahl = 6", "FundNr",
         QStringLiteral("x2"), "Bemerkung = 'z' AND Anzahl = 6 AND FundNr = 'x2'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = %1").arg(c.id));
        ASSERT_TRUE(onRow(rs));
        // What the window shows: Null numbers as 0, line breaks as LF.
        QList<QPair<QString, QVariant>> shown;
        // The values are taken before the other window's statement runs below. Read any later,
        // they could already be the newer ones, and nothing outdated would be written back.
        for (const char *col : {"FundNr", "Anzahl", "Bemerkung", "Datum"}) {
            const FieldValue v = rs.field(QLatin1String(col));
            QVariant back = v.toVariant();
            if (QLatin1String(col) == QLatin1String("Anzahl") && v.isNull())
                back = 0;
            if (!v.isNull() && back.typeId() == QMetaType::QString)
                back = back.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            shown.append({QLatin1String(col), back});
        }
        execRaw(QStringLiteral("UPDATE tbFund SET %1 WHERE FundID = %2")
                    .arg(QLatin1String(c.otherWrite))
                    .arg(c.id));
        // From here on the newer row is what update compares with; without this step the foreign
        // change would be a conflict, as in the test before. The recordset must also remember what
        // it showed earlier, to recognise the outdated values set next as unchanged.
        ASSERT_TRUE(rs.takeNewerRow());
        for (const auto &col : shown) {
            const QVariant v = col.first == QLatin1String(c.column) ? c.typed : col.second;
            // Null is passed on as an explicit Null, because an empty text would be a different
            // value.
            rs.setValue(col.first, v.isNull() ? FieldValue::null() : FieldValue::fromVariant(v));
        }
        EXPECT_EQ(errorNumber([&] { rs.update(); }), 0);
        // The case's conditions are joined to the key, so the count is 1 only if all of them hold
        // for this row.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund WHERE FundID = %1 AND %2")
                                .arg(c.id)
                                .arg(QLatin1String(c.check)))
                      .toInt(),
                  1);
        EXPECT_EQ(rs.editMode(), EditMode::None);
    }

    // A row that another program changes after that is still refused.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = 4"));
    execRaw(QStringLiteral("UPDATE tbFund SET FundNr = 'eins' WHERE FundID = 4"));
    ASSERT_TRUE(rs.takeNewerRow());
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("eins"));
    // This second foreign write comes after takeNewerRow, so the recordset compares with eins,
    // finds zwei and refuses. Taking the newer row covers the changes made up to that call, not
    // later ones.
    execRaw(QStringLiteral("UPDATE tbFund SET FundNr = 'zwei' WHERE FundID = 4"));
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("meins"));
    DbFailure kind = DbFailure::None;
    EXPECT_NE(errorNumber([&] { rs.update(); }, &kind), 0);
    EXPECT_EQ(kind, DbFailure::Conflict);
    EXPECT_EQ(fundNr(4), QStringLiteral("zwei"));
}

TEST_P(RecordsetWrite, TableWithoutKeyUpdatesExactlyOneOfTwoEqualRows)
{
    // Without a primary key and with two equal rows, no condition on the column values could
    // single out one row. The write has to go by the database's own row address.
    execRaw(QStringLiteral("CREATE TABLE tbOhne (a INTEGER, b VARCHAR(10))"));
    execRaw(QStringLiteral("INSERT INTO tbOhne (a, b) VALUES (1, 'x'), (1, 'x')"));
    // No order is needed, since the rows are equal and it does not matter which one comes first.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbOhne"));
    EXPECT_TRUE(rs.isUpdatable());
    EXPECT_EQ(rs.fieldCount(), 2) << "the row address stays hidden";
    rs.setValue(QStringLiteral("b"), QStringLiteral("y"));
    rs.update();
    // PostgreSQL stores an updated row as a new version at a new address. The recordset must take
    // over that address after the first update, or this second one would miss the row.
    rs.setValue(QStringLiteral("a"), 2); // the same row again (PostgreSQL moved it)
    rs.update();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbOhne WHERE a = 2 AND b = 'y'")).toInt(), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbOhne WHERE a = 1 AND b = 'x'")).toInt(), 1);
    // The next row is the untouched one. The y left over at the end proves that the delete hit
    // this row and not the edited one.
    rs.moveNext();
    rs.deleteCurrent();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbOhne")).toInt(), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT b FROM tbOhne")).toString(), QStringLiteral("y"));
}

TEST_P(RecordsetWrite, JoinsGroupsAndComputedColumnsAreNotUpdatable)
{
    execRaw(QStringLiteral("CREATE TABLE tbStelle (StelleID INTEGER PRIMARY KEY, Name VARCHAR(20))"));
    execRaw(QStringLiteral("INSERT INTO tbStelle (StelleID, Name) VALUES (1, 'A')"));
    // In the two joins a result row draws on two tables; with GROUP BY, DISTINCT and UNION it can
    // stand for several rows; and Anzahl + 1 has no column to be stored in. None of them says
    // clearly which row and column an edit belongs to.
    const char *const statements[] = {
        "SELECT f.FundID, f.FundNr, s.Name FROM tbFund f INNER JOIN tbStelle s ON s.StelleID = f.FundID",
        "SELECT tbFund.FundNr FROM tbFund, tbStelle WHERE tbStelle.StelleID = tbFund.FundID",
        "SELECT FundNr, COUNT(*) AS n FROM tbFund GROUP BY FundNr",
        "SELECT DISTINCT FundNr FROM tbFund",
        "SELECT FundID, Anzahl + 1 AS Mehr FROM tbFund",
        "SELECT FundID FROM tbFund UNION SELECT StelleID FROM tbStelle",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        Recordset rs = open(QString::fromUtf8(sql));
        // There must be a current row, so that the refusal below comes from the kind of statement
        // and not from an empty result. The one tbStelle row has the id of an existing FundID, so
        // that the joins match too.
        ASSERT_FALSE(rs.isEOF());
        EXPECT_FALSE(rs.isUpdatable());
        DbFailure kind = DbFailure::None;
        // The refusal comes with setValue itself, so no edit is collected that update would have
        // to reject later.
        const qint32 number = errorNumber([&] { rs.setValue(0, 5); }, &kind);
        EXPECT_EQ(number, 3027);
        EXPECT_EQ(kind, DbFailure::NotUpdatable);
        EXPECT_EQ(errorNumber([&] { rs.addNew(); }), 3027);
    }
    EXPECT_EQ(fundNr(1), QStringLiteral("12a"));
}

TEST_P(RecordsetWrite, MovingOffARowWithPendingEditsWritesThemFirst)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("bewegt"));
    // No update is called: leaving the row stores its edit first and ends the edit mode.
    rs.moveNext();
    EXPECT_EQ(fundNr(1), QStringLiteral("bewegt"));
    EXPECT_EQ(rs.editMode(), EditMode::None);

    rs.addNew();
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("dazu"));
    // The same holds for an add. Moving away inserts the new row, which makes six rows of the
    // five.
    rs.moveFirst();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund WHERE FundNr = 'dazu'")).toInt(), 1);
    EXPECT_EQ(rs.recordCount(), 6);

    // moveFirst has put the cursor back on row 1, so the edit belongs to that row.
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("gefiltert"));
    // Row 1 does not pass this filter. Its edit must therefore be stored before the filter takes
    // effect, as the row is no longer among the visible ones afterwards.
    rs.setFilter(QStringLiteral("FundID > 3"));
    EXPECT_EQ(fundNr(1), QStringLiteral("gefiltert"));
}

TEST_P(RecordsetWrite, SelectWithoutTheKeyStillWritesTheRightRow)
{
    Recordset rs = open(QStringLiteral("SELECT FundNr AS Nummer, Bemerkung FROM tbFund WHERE Anzahl = 10"));
    // The key needed to address the row is not in the select list, and whatever the recordset
    // fetches for that purpose does not show up as a field.
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_TRUE(rs.isUpdatable());
    // The column is addressed by its alias, in other letter case, while the value has to go to the
    // underlying column FundNr.
    rs.setValue(QStringLiteral("nummer"), QStringLiteral("ohne Schlüssel"));
    rs.update();
    EXPECT_EQ(fundNr(2), QStringLiteral("ohne Schlüssel"));
    EXPECT_EQ(fundNr(1), QStringLiteral("12a"));
}

TEST_P(RecordsetWrite, TruthValuesAndDatesAreStoredInTheDatabasesForm)
{
    // The flag column has a different type in each database, yet a stored true must read as -1 in
    // both.
    const QString flag = isPostgres() ? QStringLiteral("SMALLINT") : QStringLiteral("BIT");
    execRaw(QStringLiteral("CREATE TABLE tbFlag (ID INTEGER PRIMARY KEY, Fertig ") + flag
            + QStringLiteral(", Am ") + dateType() + QStringLiteral(")"));
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFlag"));
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), 1);
    rs.setValue(QStringLiteral("Fertig"), true);
    // The date is given as text in German notation and has to become a date value; without a time
    // it means midnight.
    rs.setValue(QStringLiteral("Am"), QStringLiteral("24.12.2022"));
    rs.update();
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Fertig FROM tbFlag")).toInt(), -1);
    EXPECT_TRUE(rs.field(QStringLiteral("Fertig")).toBool());
    if (!isPostgres()) {
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Am FROM tbFlag")).toString(),
                  QStringLiteral("2022-12-24 00:00:00"));
    }
    // A second recordset reads the row afresh, so these values come from the database and not from
    // what was set above.
    Recordset again = open(QStringLiteral("SELECT * FROM tbFlag"));
    EXPECT_EQ(again.field(QStringLiteral("Am")).toDateTime(), QDateTime(QDate(2022, 12, 24), QTime(0, 0)));
    EXPECT_TRUE(again.field(QStringLiteral("Fertig")).toBool());
    // An unreadable date is refused with 13 when it is set, not only when the row is stored.
    EXPECT_EQ(errorNumber([&] { again.setValue(QStringLiteral("Am"), QStringLiteral("kein Datum")); }), 13);
}

// A time typed without a date is a value of a date/time field: the time of
// day on the zero day, as the time fields of the windows hold it.
TEST_P(RecordsetWrite, ABareTimeIsStoredAsTheTimeOfDayOnTheZeroDay)
{
    execRaw(QStringLiteral("CREATE TABLE tbZeit (ID INTEGER PRIMARY KEY, Um ") + dateType() +
            QStringLiteral(")"));
    // The texts vary the form: an hour of one digit, seconds given, and blanks around the time.
    const struct
    {
        const char *typed;
        QTime time;
    } cases[] = {{"8:30", QTime(8, 30)}, {"08:30:15", QTime(8, 30, 15)}, {" 17:05 ", QTime(17, 5)}};
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Recordset rs = open(QStringLiteral("SELECT * FROM tbZeit"));
        rs.addNew();
        // The keys run 1, 2, 3, so each pass reads back exactly its own row below.
        rs.setValue(QStringLiteral("ID"), ++id);
        rs.setValue(QStringLiteral("Um"), QString::fromLatin1(c.typed));
        rs.update();
        Recordset again = open(QStringLiteral("SELECT Um FROM tbZeit WHERE ID = %1").arg(id));
        // For 8:30 this is 1899-12-30 08:30, the zero day with the typed time.
        EXPECT_EQ(again.field(0).toDateTime(), QDateTime(QDate(1899, 12, 30), c.time));
    }
    Recordset rs = open(QStringLiteral("SELECT * FROM tbZeit"));
    rs.addNew();
    EXPECT_EQ(errorNumber([&] { rs.setValue(QStringLiteral("Um"), QStringLiteral("25:61")); }), 13);
    // The refused value leaves the add open; it is dropped here instead of being stored as a row
    // without an ID.
    rs.cancelUpdate();
}

// A text is never Null: the null string of a splitter's missing part or of a
// default-constructed string writes the empty text; only an explicit Null
// writes Null.
TEST_P(RecordsetWrite, NullStringWritesEmptyTextAndOnlyExplicitNullWritesNull)
{
    struct Case
    {
        const char *what;
        FieldValue value;
        bool storedNull;
    };
    // The first two cases differ only in Qt, where a null QString is told apart from an empty one;
    // in the table both must be ''. A default-constructed FieldValue, by contrast, counts as Null.
    const Case cases[] = {
        {"null string", FieldValue(QString()), false},
        {"empty string", FieldValue(QStringLiteral("")), false},
        {"explicit Null", FieldValue::null(), true},
        {"never assigned", FieldValue(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each value goes through both an UPDATE and an INSERT, as the two are separate
        // statements.
        for (bool adding : {false, true}) {
            SCOPED_TRACE(adding ? "add" : "update");
            Recordset rs = open(QStringLiteral("SELECT * FROM tbFund WHERE FundID = 1"));
            if (adding)
                rs.addNew();
            rs.setValue(QStringLiteral("FundNr"), c.value);
            rs.update();
            // The key comes from the recordset: 1 after the update, the newly generated one after
            // the add. Rows left by earlier passes therefore do not disturb the counts.
            const QString id = rs.field(QStringLiteral("FundID")).toString();
            const QString where = QStringLiteral(" FROM tbFund WHERE FundID = ") + id;
            // Two counts are needed because in SQL a comparison of Null with '' is not true.
            // Exactly one of them is 1 for each case.
            EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*)") + where +
                                QStringLiteral(" AND FundNr IS NULL"))
                          .toInt(),
                      c.storedNull ? 1 : 0);
            EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*)") + where +
                                QStringLiteral(" AND FundNr = ''"))
                          .toInt(),
                      c.storedNull ? 0 : 1);
        }
    }
}

TEST_P(RecordsetWrite, EditsInsideATransactionRollBackWithIt)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    {
        // The transaction is not committed, so leaving the block rolls back both the update and
        // the insert, although each update call succeeded.
        Transaction t(conn());
        rs.setValue(QStringLiteral("FundNr"), QStringLiteral("weg"));
        rs.update();
        rs.addNew();
        rs.setValue(QStringLiteral("FundNr"), QStringLiteral("auch weg"));
        rs.update();
    }
    EXPECT_EQ(fundNr(1), QStringLiteral("12a"));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund")).toInt(), 5);
}

// A store whose transaction is rolled back afterwards is taken back: the
// recordset forgets the row it added, or the values it wrote into a row,
// and the add or the edit is pending again with what was given (the
// database's defaults still apply), to be stored again or cancelled.
TEST_P(RecordsetWrite, AStoreTakenBackAfterARollbackIsPendingAgain)
{
    for (const bool storeAgain : {true, false}) {
        SCOPED_TRACE(storeAgain ? "stored again" : "cancelled");
        Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
        // The clone has a cursor of its own over the same rows and shows below whether the added
        // row has vanished for others as well.
        Recordset other = rs.clone();
        // The add starts from row 2, so that cancelling it later has a position to return to that
        // is not simply the first row.
        rs.moveNext();
        rs.addNew();
        rs.setValue(QStringLiteral("FundNr"), QStringLiteral("N'1"));
        // The pending write has to be fetched before update. Once the row is stored nothing is
        // pending, and pendingWrite yields a null pointer, as the end of this test shows.
        const auto pending = rs.pendingWrite();
        ASSERT_NE(pending, nullptr);
        {
            Transaction t(conn());
            rs.update();
            // Inside the transaction the row has its generated key; after the rollback this key is
            // worthless and must be forgotten.
            ASSERT_FALSE(rs.field(QStringLiteral("FundID")).isNull());
        }
        // The recordset is told of the rollback through this call, so it comes after the block in
        // which the transaction ends.
        rs.restorePending(pending);
        EXPECT_EQ(rs.editMode(), EditMode::Add);
        EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("N'1"));
        EXPECT_TRUE(rs.field(QStringLiteral("FundID")).isNull()) << "no key the database took back";
        EXPECT_EQ(ids(other), (QList<int>{1, 2, 3, 4, 5})) << "no other cursor sees the row";
        if (storeAgain) {
            // Status = 7 in the check shows that the repeated insert again leaves unset columns to
            // their defaults, instead of sending values read back the first time.
            rs.update();
            EXPECT_EQ(rs.editMode(), EditMode::None);
            EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund WHERE FundNr = 'N''1' "
                                               "AND Status = 7"))
                          .toInt(),
                      1);
            EXPECT_EQ(ids(rs).size(), 6) << "the row once";
        } else {
            rs.cancelUpdate();
            EXPECT_EQ(rs.field(QStringLiteral("FundID")).toLong(), 2) << "back where the add began";
            EXPECT_EQ(ids(rs), (QList<int>{1, 2, 3, 4, 5}));
            EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbFund")).toInt(), 5);
        }
        // Brings the table back to the five rows that the next pass and the edit case below start
        // from.
        execRaw(QStringLiteral("DELETE FROM tbFund WHERE FundID > 5"));
    }

    // An edit: the row shows what the database holds once more, the edit
    // pending over it.
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("neu"));
    const auto pending = rs.pendingWrite();
    {
        Transaction t(conn());
        rs.update();
    }
    rs.restorePending(pending);
    EXPECT_EQ(rs.editMode(), EditMode::InProgress);
    EXPECT_EQ(rs.field(QStringLiteral("FundNr")).toString(), QStringLiteral("neu"));
    // The original is 12a again and not neu, although the first update went through. The repeated
    // update compares with it and would otherwise find a conflict with the rolled-back row.
    EXPECT_EQ(rs.originalValue(QStringLiteral("FundNr")).toString(), QStringLiteral("12a"));
    EXPECT_EQ(fundNr(1), QStringLiteral("12a"));
    rs.update();
    EXPECT_EQ(fundNr(1), QStringLiteral("neu"));
    EXPECT_EQ(rs.pendingWrite(), nullptr) << "nothing pending";
}

// Every row a recordset writes reaches the connection's statement observer
// as its statement, also where the file database keeps the statement
// prepared and runs it again for the next row.
TEST_P(RecordsetWrite, EveryRowWrittenIsSeenByTheStatementObserver)
{
    Recordset rs = open(QStringLiteral("SELECT * FROM tbFund ORDER BY FundID"));
    QStringList writes;
    conn().setStatementObserver([&writes](const QString &sql) {
        // Takes the first word in upper case, so the text "update tbFund ..." yields UPDATE.
        // Reads, and writes that do not name tbFund, are not recorded.
        const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if ((head == QLatin1String("INSERT") || head == QLatin1String("UPDATE") ||
             head == QLatin1String("DELETE")) &&
            sql.contains(QLatin1String("tbFund"), Qt::CaseInsensitive))
            writes << head;
    });
    // The observer holds a reference to the local list. This object is declared after the list and
    // so destroyed before it, which removes the observer first, however the test is left.
    struct StopObserving
    {
        Connection &c;
        ~StopObserving() { c.setStatementObserver({}); }
    } stop{conn()};
    // Two updates of the same form in a row give a prepared statement the chance to be reused; the
    // second must be reported like the first.
    for (const char *nr : {"r1", "r2"}) {
        rs.setValue(QStringLiteral("FundNr"), QString::fromLatin1(nr));
        rs.update();
        rs.moveNext();
    }
    rs.addNew();
    rs.setValue(QStringLiteral("FundNr"), QStringLiteral("N1"));
    rs.update();
    // The cursor still stands on the row just added, so this deletes that row.
    rs.deleteCurrent();
    EXPECT_EQ(writes, (QStringList{QStringLiteral("UPDATE"), QStringLiteral("UPDATE"),
                                   QStringLiteral("INSERT"), QStringLiteral("DELETE")}));
    // The second run of the statement carried its own values and key, not those of the first.
    EXPECT_EQ(fundNr(2), QStringLiteral("r2"));
}

// Runs each test once per database, with the name taken from the backend.
INSTANTIATE_TEST_SUITE_P(, RecordsetWrite, ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace
