// The statement builder: the statements, table counts and errors it gives for
// what its callers add, and its LIKE conditions against real rows.
#include "core/db/clsSmartSQL.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

// An object argument, a kind the builder refuses.
FieldValue anObject()
{
    // Static, so the address stored in the returned value stays valid after the function returns,
    // when the builder inspects the argument.
    static QObject o;
    return FieldValue::object(&o);
}

// Wraps the items as one value, so a case can nest lists, as in list({1, list({2}), 3}).
FieldValue list(const QList<FieldValue> &items)
{
    return FieldValue(items);
}

// AddSimpleWhereClause may write to its code argument. Here that argument is this function's own
// copy, so the change is lost; the test that checks the write calls the builder directly. The
// closing 0 is the logic code, which joins the condition to the one before it with AND.
void where(clsSmartSQL &b, const char *field, const FieldValue &value, qint32 code,
           const char *table = "")
{
    b.AddSimpleWhereClause(u(field), value, u(table), code, 0);
}

// One row of the table test: build runs on a fresh builder, then the statement and the table count
// are read from that same builder. Rows that leave out error expect the building to throw nothing.
struct Case
{
    const char *name;
    std::function<void(clsSmartSQL &)> build;
    const char *sql; // "#n": reading the statement throws error n
    qint32 tables;
    qint32 error = 0; // the error the building throws (what it built stays)
};

// An error while building is caught and recorded, and the statement is still read afterwards. A
// row with an error therefore also fixes what the builder keeps after a refused call.
TEST(SmartSQL, BuildsStatementsTableCountsAndErrors)
{
    const Case cases[] = {
        {"Fresh", [](clsSmartSQL &) {}, "", 0},
        {"OrderOnly", [](clsSmartSQL &b) { b.AddOrderClause(u("x"), false); }, "", 0},
        {"TablesWithoutFields",
         [](clsSmartSQL &b) {
             // Without fields the list becomes *, and spaces around a table name are trimmed.
             b.AddTable(u("tbA"));
             b.AddTable(u(" tbB "));
         },
         "SELECT * FROM tbA, tbB", 2},
        {"SameTableIgnoringCase",
         [](clsSmartSQL &b) {
             // The second spelling counts as the same table; the first one is kept in the
             // statement.
             b.AddTable(u("TBFUNDGRP"));
             b.AddTable(u("tbFundGrp"));
         },
         "SELECT * FROM TBFUNDGRP", 1},
        {"FieldsConditionsOrder",
         [](clsSmartSQL &b) {
             b.setAutoBracket(false);
             b.AddTable(u("tbFundstellen"));
             b.AddField(u("*"), u("tbFundstellen"));
             b.AddComplexWhereClause(u("c1"), 0);
             b.AddComplexWhereClause(u("c2"), 0);
             b.AddOrderClause(u("FndStNr"), false, u("tbFundstellen"));
         },
         "SELECT tbFundstellen.* FROM tbFundstellen WHERE (c1) AND (c2) ORDER BY "
         "tbFundstellen.FndStNr",
         1},
        {"FieldListAndCallerTexts",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbTagebuch"));
             // Only the ends of a field text are trimmed. The table text is put before the dot
             // unparsed, so a leading DISTINCT passes through, and naming tbEFund there does not
             // add it to FROM or to the count.
             b.AddField(u(" TagebuchDatum AS #[Datum]# "));
             b.AddField(u("FndID"), u("DISTINCT tbEFund"));
             b.AddFields({u("c"), 5});
         },
         "SELECT TagebuchDatum AS #[Datum]#, DISTINCT tbEFund.FndID, c, 5 FROM tbTagebuch", 1},
        {"LogicCodes",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             // A condition's logic code is written in front of it, so the code of the first one
             // has no effect. Here the 7 of c2 gives OR, like any 1 would, and the 0 of c3 gives
             // AND.
             b.AddComplexWhereClause(u("c1"), 1);
             b.AddComplexWhereClause(u("c2"), 7);
             b.AddComplexWhereClause(u("c3"), 0);
         },
         "SELECT * FROM tbA WHERE (c1) OR (c2) AND (c3)", 1},
        {"RemovedConditionTakesItsLogic",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             b.AddComplexWhereClause(u("c1"), 0);
             b.AddComplexWhereClause(u("c2"), 1);
             b.AddComplexWhereClause(u("c3"), 0);
             // The text is matched without regard to case. The OR stored with c2 goes with it, and
             // c3 keeps its own AND. Removing the unknown c9 changes nothing and throws nothing.
             b.RemoveComplexWhereClause(u("C2"));
             b.RemoveComplexWhereClause(u("c9"));
         },
         "SELECT * FROM tbA WHERE (c1) AND (c3)", 1},
        {"DescendingOrder",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             b.AddOrderClause(u("x"), true);
             b.AddOrderClause(u("y"), false, u("tbA"));
         },
         "SELECT * FROM tbA ORDER BY x DESC, tbA.y", 1},
        {"UpdateWritesTheShorterListsPairs",
         [](clsSmartSQL &b) {
             // Type 2 writes an UPDATE. Fields and values are paired by position, so with three
             // fields and two values c is left out; the order clause is not written either.
             b.setStatementType(2);
             b.AddTable(u("tbA"));
             b.AddField(u("a"));
             b.AddField(u("b"));
             b.AddField(u("c"));
             b.AddValue(u("O'Brien"));
             b.AddValue(2.5);
             b.AddComplexWhereClause(u("ID = 3"), 0);
             b.AddOrderClause(u("x"), false);
         },
         "UPDATE tbA SET a = 'O''Brien', b = 2.5 WHERE (ID = 3)", 1},
        {"UpdateWithoutValues",
         [](clsSmartSQL &b) {
             // With no pair to write, the statement is empty instead of an error, while the table
             // still counts.
             b.setStatementType(2);
             b.AddTable(u("tbA"));
             b.AddField(u("a"));
         },
         "", 1},
        {"InsertIgnoresConditionsAndFurtherTables",
         [](clsSmartSQL &b) {
             // Type 1 writes an INSERT into the first table only, yet TableCount still reports
             // both. Dates are written between # signs with seconds, so 14:05 becomes 14:05:00.
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             b.AddTable(u("tbB"));
             b.AddFields({u("a"), u("b"), u("c"), u("d")});
             b.AddValues({u("x"), -1.5, true, QDateTime(QDate(2024, 3, 1), QTime(14, 5))});
             b.AddComplexWhereClause(u("c1"), 0);
         },
         "INSERT INTO tbA (a, b, c, d) VALUES ('x', -1.5, True, #2024-03-01 14:05:00#)", 2},
        {"InsertWithEmptyTableName",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             // A blank name is still taken as a table, so the count is 1 and the error comes only
             // when the statement is read. With no table at all the reading fails with 9 instead.
             b.AddTable(u("  "));
         },
         "#25000", 1},
        {"InsertWithoutTable", [](clsSmartSQL &b) { b.setStatementType(1); }, "#9", 0},
        {"DeleteIgnoresOrder",
         [](clsSmartSQL &b) {
             b.setStatementType(3);
             b.AddTable(u("tbA"));
             b.AddComplexWhereClause(u("ID = 1"), 0);
             b.AddOrderClause(u("x"), false);
         },
         "DELETE FROM tbA WHERE (ID = 1)", 1},
        {"StatementTypeAboveRangeIsSelect",
         [](clsSmartSQL &b) {
             // A type above the known ones falls back to SELECT, whereas a negative one gives an
             // empty statement.
             b.setStatementType(7);
             b.AddTable(u("tbA"));
         },
         "SELECT * FROM tbA", 1},
        {"NegativeStatementType",
         [](clsSmartSQL &b) {
             b.setStatementType(-1);
             b.AddTable(u("tbA"));
         },
         "", 1},
        {"ComplexFromDropsLeadingFrom",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbX"));
             // Replaces the table added before, so tbX is gone. The leading "from" is dropped in
             // lower case too, and the trailing spaces are trimmed.
             b.setComplexFromClause(u("from tbA INNER JOIN tbB ON tbA.x = tbB.y  "));
         },
         "SELECT * FROM tbA INNER JOIN tbB ON tbA.x = tbB.y", 2},
        {"ComplexFromCountsDistinctJoinedTables",
         [](clsSmartSQL &b) {
             // The joined names tbA, tbB and TBA count as two, because case is ignored; the text
             // itself, with its inner spaces, is written unchanged.
             b.setComplexFromClause(u("tbA LEFT JOIN   tbB ON tbA.x = tbB.y left join TBA ON 1=1"));
         },
         "SELECT * FROM tbA LEFT JOIN   tbB ON tbA.x = tbB.y left join TBA ON 1=1", 2},
        {"TableReplacesComplexFrom",
         [](clsSmartSQL &b) {
             b.setComplexFromClause(u("tbA INNER JOIN tbB ON tbA.x = tbB.y"));
             b.AddTable(u("tbC"));
         },
         "SELECT * FROM tbC", 1},
        {"AutoBracketOn",
         [](clsSmartSQL &b) {
             // Only names that need it get brackets: a text with parentheses is taken as an
             // expression, and one already in brackets is not wrapped again.
             b.setAutoBracket(true);
             b.AddTable(u("tb Funde"));
             b.AddField(u("Fund Nr"), u("tb Funde"));
             b.AddField(u("Count(Fund Nr)"));
             b.AddField(u("[x y]"));
         },
         "SELECT [tb Funde].[Fund Nr], Count(Fund Nr), [x y] FROM [tb Funde]", 1},
        {"AutoBracketOff",
         [](clsSmartSQL &b) {
             b.AddTable(u("tb Funde"));
             b.AddField(u("Fund Nr"), u("tb Funde"));
             b.AddField(u("Count(Fund Nr)"));
         },
         "SELECT tb Funde.Fund Nr, Count(Fund Nr) FROM tb Funde", 1},
        {"ContainsEscapesTheValue",
         [](clsSmartSQL &b) {
             // The escape character is itself escaped: a_b%c! becomes a!_b!%c!!, and only then are
             // the outer % wildcards added.
             b.AddTable(u("tbA"));
             where(b, "FndNr", u("a_b%c!"), 1);
         },
         "SELECT * FROM tbA WHERE (FndNr LIKE '%a!_b!%c!!%' ESCAPE '!')", 1},
        {"ContainsInFileDialect",
         [](clsSmartSQL &b) {
             // SQL type 0 switches the wildcard from % to *; the escape character stays the same.
             b.setSQLType(0);
             b.AddTable(u("tbA"));
             where(b, "FndNr", u("abc"), 1, "tbA");
         },
         "SELECT * FROM tbA WHERE (tbA.FndNr LIKE '*abc*' ESCAPE '!')", 1},
        {"BeginsAndEndsWith",
         [](clsSmartSQL &b) {
             // Codes 7 and 8 turn even a number into a pattern, so 12 gives '12%'. Code 1 with a
             // number compares for equality instead.
             b.AddTable(u("tbA"));
             where(b, "FndNr", 12, 7);
             where(b, "FndNr", u("O'B"), 8);
         },
         "SELECT * FROM tbA WHERE (FndNr LIKE '12%' ESCAPE '!') AND (FndNr LIKE '%O''B' ESCAPE "
         "'!')",
         1},
        {"ContainsWithANumberCompares",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             where(b, "FndNr", 12, 1);
         },
         "SELECT * FROM tbA WHERE (FndNr = 12)", 1},
        {"AutoLikeOffTakesTheCallersPattern",
         [](clsSmartSQL &b) {
             // With the switch off, the value is the finished pattern: no wildcards are added,
             // nothing is escaped and no ESCAPE follows, so the caller's % acts as a wildcard.
             b.setAutoLike(false);
             b.AddTable(u("tbA"));
             where(b, "FndNr", u("a%b"), 1);
         },
         "SELECT * FROM tbA WHERE (FndNr LIKE 'a%b')", 1},
        {"ComparisonsQuoteTexts",
         [](clsSmartSQL &b) {
             b.setAutoQuote(false);
             // Texts are quoted and their apostrophes doubled even with setAutoQuote(false). An
             // unknown code such as 42 compares with =, and a date with an empty time is written
             // as midnight.
             b.AddTable(u("tbA"));
             where(b, "FndNr", u("O'Brien' OR 1=1 --"), 0);
             where(b, "Datum", QDateTime(QDate(2024, 3, 1), QTime()), 4);
             where(b, "Ok", false, 6);
             where(b, "n", 3, 42);
             where(b, "m", 1.5, 5);
         },
         "SELECT * FROM tbA WHERE (FndNr = 'O''Brien'' OR 1=1 --') AND (Datum >= #2024-03-01 "
         "00:00:00#) AND (Ok <> False) AND (n = 3) AND (m <= 1.5)",
         1},
        {"JoinStandard",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbC"));
             b.SetupJoin(u("tbA"), u("x"), u("tbB"), u("y"), 0, 1);
         },
         "SELECT * FROM tbA JOIN tbB ON tbA.x = tbB.y", 2},
        {"JoinFileDialect",
         [](clsSmartSQL &b) {
             b.setSQLType(0);
             // A field that already carries its table is not prefixed again, and join type 1,
             // plain JOIN otherwise, is spelled INNER JOIN in this dialect.
             b.SetupJoin(u("tbA"), u("x"), u("tbB"), u("tbB.y"), 6, 1);
         },
         "SELECT * FROM tbA INNER JOIN tbB ON tbA.x <> tbB.y", 2},
        {"JoinLeft", [](clsSmartSQL &b) { b.SetupJoin(u("tbA"), u("x"), u("tbA"), u("y"), 0, 2); },
         "SELECT * FROM tbA  LEFT JOIN tbA ON tbA.x = tbA.y", 1},
        {"JoinFull", [](clsSmartSQL &b) { b.SetupJoin(u("tbA"), u("x"), u("tbB"), u("y"), 0, 4); },
         "SELECT * FROM tbA  FULL JOIN tbB ON tbA.x = tbB.y", 2},
        {"JoinFullRefusedInFileDialect",
         [](clsSmartSQL &b) {
             b.setSQLType(0);
             // Join type 4 is not accepted here, without an error, and the type set before stays
             // in force: 3, a RIGHT JOIN.
             b.setJoinType(3);
             b.SetupJoin(u("tbA"), u("x"), u("tbB"), u("y"), 0, 4);
         },
         "SELECT * FROM tbA  RIGHT JOIN tbB ON tbA.x = tbB.y", 2},
        {"TableReplacesJoin",
         [](clsSmartSQL &b) {
             b.SetupJoin(u("tbA"), u("x"), u("tbB"), u("y"), 0, 2);
             b.AddTable(u("tbC"));
         },
         "SELECT * FROM tbC", 1},
        {"ResetKeepsDialectAndSwitches",
         [](clsSmartSQL &b) {
             b.setSQLType(0);
             b.setStatementType(3);
             b.AddTable(u("tbA"));
             b.AddField(u("a"));
             b.AddComplexWhereClause(u("c1"), 0);
             // The lists are emptied and the type returns to SELECT, but SQL type 0 survives, as
             // the * wildcards of the later condition show.
             b.Reset();
             b.AddTable(u("tbB"));
             where(b, "s", u("x"), 1);
         },
         "SELECT * FROM tbB WHERE (s LIKE '*x*' ESCAPE '!')", 1},
        {"CopyTakesListsAndSwitchesOnly",
         [](clsSmartSQL &b) {
             // src ends with this lambda while b is read later, so b must not depend on it. The
             // DELETE type set on src is not taken over, but the bracket switch is: the field
             // added after the copy comes out as [x y].
             clsSmartSQL src;
             src.setAutoBracket(true);
             src.AddTable(u("tbA"));
             src.AddTable(u("tb B"));
             src.AddField(u("a"), u("tbA"));
             src.AddComplexWhereClause(u("c1"), 0);
             src.AddComplexWhereClause(u("c2"), 1);
             src.AddOrderClause(u("a"), true, u("tbA"));
             src.AddValue(1);
             src.setStatementType(3);
             src.setSQLType(0);
             b.copyValFromObj(src);
             b.AddField(u("x y"));
         },
         "SELECT tbA.a, [x y] FROM tbA, [tb B] WHERE (c1) OR (c2) ORDER BY tbA.a DESC", 2},
        {"AddValueRefusesAnObject",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             b.AddValue(1);
             b.AddValue(anObject());
         },
         "INSERT INTO tbA VALUES (1)", 1, 25020},
        {"AddValuesChecksAllFirst",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             // The check also goes into nested lists and runs before anything is stored, so the
             // valid 1 is dropped too.
             b.AddValues({1, list({2, anObject()})});
         },
         "INSERT INTO tbA", 1, 25020},
        {"AddValueOfNull",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             b.AddValues({1, FieldValue::null()});
         },
         "INSERT INTO tbA", 1, 94},
        {"AddFieldsKeepsThoseBeforeARefusedOne",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             // Unlike AddValues, the fields are stored one by one: a stays, and c is never
             // reached.
             b.AddFields({u("a"), anObject(), u("c")});
         },
         "SELECT a FROM tbA", 1, 25020},
        {"ListAddFieldsNeedsAList",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             b.ListAddFields(u("a"));
         },
         "SELECT * FROM tbA", 1, 25010},
        {"ListAddFieldsSkipsEmptyAndStopsAtARefusedElement",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             b.ListAddFields(list({u(" a "), u("  "), FieldValue(), u("b"), anObject(), u("c")}),
                             u("tbA"));
         },
         "SELECT tbA.a, tbA.b FROM tbA", 1, 25030},
        {"ListAddValuesWritesNullAndEmptyAsNull",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             // Null and empty elements are written as Null here, where AddValues refuses a null
             // with error 94.
             b.ListAddValues(list({u("it's"), FieldValue::null(), 2, FieldValue()}));
         },
         "INSERT INTO tbA VALUES ('it''s', Null, 2, Null)", 1},
        {"ListAddValuesNeedsAList",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             b.ListAddValues(FieldValue(3));
         },
         "INSERT INTO tbA", 1, 25010},
        {"ListAddValuesStopsAtARefusedElement",
         [](clsSmartSQL &b) {
             b.setStatementType(1);
             b.AddTable(u("tbA"));
             // A nested list counts as a refused element here, so 1 stays and 3 is never reached.
             b.ListAddValues(list({1, list({2}), 3}));
         },
         "INSERT INTO tbA VALUES (1)", 1, 25030},
        {"SimpleConditionRefusesAnObject",
         [](clsSmartSQL &b) {
             b.AddTable(u("tbA"));
             where(b, "a", anObject(), 0);
         },
         "SELECT * FROM tbA", 1, 25020},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsSmartSQL b;
        qint32 error = 0;
        try {
            c.build(b);
        } catch (const SedimoError &e) {
            error = e.number();
        }
        QString sql;
        try {
            sql = b.SQL();
        } catch (const SedimoError &e) {
            // Turns a reading error into text such as "#9", so one comparison covers both
            // statements and errors.
            sql = QLatin1Char('#') + QString::number(e.number());
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sql.toStdString(), std::string(c.sql));
        EXPECT_EQ(b.TableCount(), c.tables);
    }
}

TEST(SmartSQL, ContainsWithANonTextTellsTheCallerItCompared)
{
    clsSmartSQL b;
    qint32 code = clsSmartSQL::Contains;
    b.AddSimpleWhereClause(u("n"), 4, QString(), code, 0);
    EXPECT_EQ(code, clsSmartSQL::Equal);
    // Set again because the call above replaced it with Equal; a text value, even "4", leaves
    // Contains in place.
    code = clsSmartSQL::Contains;
    b.AddSimpleWhereClause(u("s"), u("4"), QString(), code, 0);
    EXPECT_EQ(code, clsSmartSQL::Contains);
}

// The LIKE conditions the builder writes run on both backends and match the
// value's own wildcard characters literally.
class SmartSQLRows : public DbTest
{
};

TEST_P(SmartSQLRows, LikeConditionsMatchTheValueLiterally)
{
    execRaw(conn().translate(u("CREATE TABLE tbQ (ID LONG, s TEXT(50))")));
    int id = 0;
    // The rows hold near misses: an unescaped _ in "12_" would also match 1201 and 12A, and an
    // unescaped % in "0%" would also match 500. The mixed case of 12A and x12a checks that case is
    // ignored.
    for (const char *s : {"12_1", "1201", "12A", "x12a", "50%", "500"})
        execRaw(
            conn().translate(u("INSERT INTO tbQ (ID, s) VALUES (%1, '%2')").arg(++id).arg(u(s))));
    const struct
    {
        const char *value;
        qint32 code;
        QStringList expected;
    } cases[] = {
        {"12_", clsSmartSQL::BeginsWith, {u("12_1")}},
        {"2a", clsSmartSQL::Contains, {u("12A"), u("x12a")}},
        {"12A", clsSmartSQL::EndsWith, {u("12A"), u("x12a")}},
        {"0%", clsSmartSQL::EndsWith, {u("50%")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        clsSmartSQL b;
        b.AddTable(u("tbQ"));
        b.AddField(u("s"));
        // A copy, because the cases are const and the builder needs a variable it can write to.
        qint32 code = c.code;
        b.AddSimpleWhereClause(u("s"), u(c.value), QString(), code, 0);
        // Fixes the row order to that of insertion, which the joined comparison below depends on.
        b.AddOrderClause(u("ID"), false);
        const QString sql = conn().translate(b.SQL());
        QSqlQuery q(conn().database());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        QStringList got;
        while (q.next())
            got << q.value(0).toString();
        EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(),
                  c.expected.join(QLatin1Char('|')).toStdString());
    }
}

SEDIMO_DB_BACKENDS(SmartSQLRows);

} // namespace
