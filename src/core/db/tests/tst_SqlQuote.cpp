// The quoting helpers against real rows on both backends: a value compared or
// searched for matches only itself (letter case aside), whatever characters
// it holds.
#include "core/db/SqlQuote.h"

#include "testsupport/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Rows as one readable text for the failure messages.
std::string joined(const QStringList &rows)
{
    // No row text holds a |, so two row lists give the same joined text only if rows and order
    // agree; an empty list gives an empty text.
    return rows.join(QLatin1Char('|')).toStdString();
}

// The rows come in near pairs, so a character read as a wildcard or dropped shows up as a second
// hit: as a LIKE pattern, 12_1 would also match 1201, and 50% would also match 50x.
class SqlQuoteTest : public DbTest
{
protected:
    // Row texts; the ID is the position + 1.
    const QStringList m_rows = {
        QStringLiteral("12_1"),    QStringLiteral("1201"), QStringLiteral("50%"),
        QStringLiteral("50x"),     QStringLiteral("a\\b"), QStringLiteral("ab"),
        QStringLiteral("O'Brien"), QStringLiteral("12A"),  QString::fromUtf8("Ä"),
        QStringLiteral("x!y"),     QStringLiteral("xy"),
    };

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp() only ends that call, so without this return the
        // statements below would still run.
        if (IsSkipped())
            return;
        execRaw(conn().translate(QStringLiteral("CREATE TABLE tbQ (ID LONG, s TEXT(50))")));
        // The row text goes in with the last arg(), so a % in it is not searched for place
        // markers. IDs rising with the position let ORDER BY ID give back the order of m_rows.
        for (int i = 0; i < m_rows.size(); ++i)
            execRaw(conn().translate(QStringLiteral("INSERT INTO tbQ (ID, s) VALUES (%1, %2)")
                                         .arg(i + 1)
                                         .arg(Navigation::sqlQuote(m_rows[i]))));
    }

    // The texts of the rows a condition selects, in ID order.
    QStringList rowsWhere(const QString &condition)
    {
        const QString sql = conn().translate(QStringLiteral("SELECT s FROM tbQ WHERE ") +
                                             condition + QStringLiteral(" ORDER BY ID"));
        QSqlQuery q(conn().database());
        // The recorded failure matters: the empty list returned here would otherwise pass for a
        // case that expects no rows.
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(SqlQuoteTest, QuotedTextIsStoredAsTyped)
{
    QStringList stored;
    QSqlQuery q(conn().database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT s FROM tbQ ORDER BY ID")));
    while (q.next())
        stored << q.value(0).toString();
    EXPECT_EQ(joined(stored), joined(m_rows));
}

// "%", "_" and "12" must find nothing, since no row equals them as a whole, and "ä" finding "Ä"
// takes case folding beyond ASCII.
TEST_P(SqlQuoteTest, EqualsMatchesOnlyTheValueItselfWithoutRegardToCase)
{
    const struct
    {
        const char *value;
        QStringList expected;
    } cases[] = {
        {"12_1", {QStringLiteral("12_1")}},
        {"1201", {QStringLiteral("1201")}},
        {"50%", {QStringLiteral("50%")}},
        {"a\\b", {QStringLiteral("a\\b")}},
        {"O'Brien", {QStringLiteral("O'Brien")}},
        {"o'BRIEN", {QStringLiteral("O'Brien")}},
        {"12a", {QStringLiteral("12A")}},
        {"ä", {QString::fromUtf8("Ä")}},
        {"x!y", {QStringLiteral("x!y")}},
        {"xy", {QStringLiteral("xy")}},
        {"%", {}},
        {"_", {}},
        {"12", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(joined(rowsWhere(Navigation::sqlEqualsText(QStringLiteral("s"), value))),
                  joined(c.expected));
    }
}

// Read as a wildcard, "2_" would also hit 1201 and 12A, and "%" all rows. "!!" finds nothing
// because x!y holds a single !; reading the first ! as an escape would hit that row.
TEST_P(SqlQuoteTest, ContainsTakesWildcardsAndEscapeAsPlainCharacters)
{
    const struct
    {
        const char *value;
        QStringList expected;
    } cases[] = {
        {"_", {QStringLiteral("12_1")}},
        {"2_", {QStringLiteral("12_1")}},
        {"%", {QStringLiteral("50%")}},
        {"\\", {QStringLiteral("a\\b")}},
        {"'", {QStringLiteral("O'Brien")}},
        {"brIEN", {QStringLiteral("O'Brien")}},
        {"2a", {QStringLiteral("12A")}},
        {"ä", {QString::fromUtf8("Ä")}},
        {"!", {QStringLiteral("x!y")}},
        {"x", {QStringLiteral("50x"), QStringLiteral("x!y"), QStringLiteral("xy")}},
        {"!!", {}},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(joined(rowsWhere(Navigation::sqlContains(QStringLiteral("s"), value))),
                  joined(c.expected));
    }
}

// TEST_P bodies run only once the suite is instantiated with parameters.
SEDIMO_DB_BACKENDS(SqlQuoteTest);

} // namespace
