#include "core/db/Connection.h"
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
        return scalarRaw(conn().translate(QString::fromUtf8(sql)));
    }

    // The first column of every row, as texts ("<Null>" for Null).
    QStringList jetColumn(const char *sql)
    {
        QSqlQuery q(conn().database());
        const QString translated = conn().translate(QString::fromUtf8(sql));
        if (!q.exec(translated)) {
            ADD_FAILURE() << translated.toStdString() << ": "
                          << q.lastError().text().toStdString();
            return {};
        }
        QStringList out;
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("<Null>") : q.value(0).toString());
        return out;
    }

    void makeTexts()
    {
        jet("CREATE TABLE tbText (ID LONG, s TEXT(50), n TEXT(50), m MEMO)");
    }
};

TEST_P(JetSemantics, AmpersandTreatsNullAsEmptyButNullAndNullStaysNull)
{
    makeTexts();
    jet("INSERT INTO tbText (ID, s, n) VALUES (1, 'a', Null)");
    EXPECT_EQ(jetScalar("SELECT s & '-' & n FROM tbText").toString(), QStringLiteral("a-"));
    EXPECT_EQ(jetScalar("SELECT n & s FROM tbText").toString(), QStringLiteral("a"));
    EXPECT_TRUE(jetScalar("SELECT n & n FROM tbText").isNull());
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
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '%PFEL'").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '_pfe_'").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '50%'").toInt(), 2);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '50!%%' ESCAPE '!'").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbText WHERE s LIKE '%STÜCK'").toInt(), 1);
}

TEST_P(JetSemantics, TextsSortInGermanOrder)
{
    makeTexts();
    // Jet compares without regard to case, so "apfel" and "Apfel" are equal
    // to it; they are stored in the order the list expects.
    int id = 0;
    for (const char *s : {"Zebra", "apfel", "birne", "Äpfel", "Apfel"}) {
        ++id;
        execRaw(conn().translate(QStringLiteral("INSERT INTO tbText (ID, s) VALUES (%1, %2)")
                                     .arg(id)
                                     .arg(sqlQuote(QString::fromUtf8(s)))));
    }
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
    EXPECT_EQ(jetColumn("SELECT n FROM tbNum ORDER BY n"),
              (QStringList{QStringLiteral("<Null>"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(jetColumn("SELECT n FROM tbNum ORDER BY n DESC"),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("<Null>")}));
}

TEST_P(JetSemantics, LongTextKeepsLeadingZeros)
{
    makeTexts();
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
    execRaw(QStringLiteral("INSERT INTO tbDate (ID, d) VALUES (1, %1)")
                .arg(d.literal(QVariant(QDate(2015, 3, 1)))));
    execRaw(QStringLiteral("INSERT INTO tbDate (ID, d) VALUES (2, %1)")
                .arg(d.literal(QVariant(QDateTime(QDate(2015, 3, 1), QTime(14, 5, 9))))));
    EXPECT_EQ(jetScalar("SELECT ID FROM tbDate WHERE d = #03/01/2015#").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT ID FROM tbDate WHERE d = #2015-03-01 14:05:09#").toInt(), 2);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbDate WHERE d >= #2015-03-01# AND d < #3/2/2015#")
                  .toInt(),
              2);
    EXPECT_EQ(jetScalar("SELECT Year(d) FROM tbDate WHERE ID = 2").toInt(), 2015);
}

TEST_P(JetSemantics, DivisionIsFloatingPoint)
{
    EXPECT_DOUBLE_EQ(jetScalar("SELECT 7/2").toDouble(), 3.5);
    jet("CREATE TABLE tbNum (ID LONG, n LONG)");
    jet("INSERT INTO tbNum (ID, n) VALUES (1, 7)");
    EXPECT_DOUBLE_EQ(jetScalar("SELECT Round(n / 2, 0) FROM tbNum").toDouble(), 4.0);
    EXPECT_EQ(jetScalar("SELECT n MOD 4 FROM tbNum").toInt(), 3);
}

TEST_P(JetSemantics, TranslatedStatementsRunOnTheBackend)
{
    jet("CREATE TABLE tbA (ID COUNTER PRIMARY KEY, Nr TEXT(20), Flag YESNO, Owner LONG, "
        "LastChange DATETIME DEFAULT Now())");
    jet("CREATE TABLE tbB (BID LONG, ANr TEXT(20), Editor LONG)");
    jet("INSERT INTO tbA (Nr, Flag) VALUES ('12a', True)");
    jet("INSERT INTO tbA (Nr, Flag) VALUES ('12b', False)");
    jet("INSERT INTO tbB (BID, ANr, Editor) VALUES (1, '12a', 42)");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA WHERE Flag = True").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA WHERE LastChange IS NULL").toInt(), 0);

    jet("UPDATE tbA, tbB SET tbA.Owner = tbB.Editor WHERE tbA.Nr = tbB.ANr");
    EXPECT_EQ(jetScalar("SELECT Owner FROM tbA WHERE Nr = '12a'").toInt(), 42);
    EXPECT_TRUE(jetScalar("SELECT Owner FROM tbA WHERE Nr = '12b'").isNull());

    jet("SELECT tbA.* INTO tbACopy FROM tbA WHERE Flag = True");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbACopy").toInt(), 1);
    jet("ALTER TABLE tbB ALTER COLUMN ANr MEMO");
    jet("ALTER TABLE tbB ADD COLUMN Bem MEMO");
    jet("DELETE * FROM tbA WHERE Nr = '12b'");
    EXPECT_EQ(jetScalar("SELECT COUNT(*) FROM tbA").toInt(), 1);
    EXPECT_EQ(jetScalar("SELECT IIf(Nz(Owner, 0) > 1, 'ja', 'nein') & '!' FROM tbA").toString(),
              QStringLiteral("ja!"));
}

SEDIMO_DB_BACKENDS(JetSemantics);

} // namespace
