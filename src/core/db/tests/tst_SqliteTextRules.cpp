// The file database compares and sorts texts as Jet does (German order,
// letter case ignored) although its stored schema names no collation of the
// program: the statements carry the collation JET where a text is compared
// or sorted, and leave numbers, dates and GUIDs to their own comparison and
// their indexes.

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "testsupport/TestDb.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString toSqlite(const char *jet)
{
    return SqlDialect::forTarget(SqlDialect::Target::SQLite).translate(QString::fromUtf8(jet));
}

TEST(SqliteTextRules, CollationGoesWhereATextIsComparedOrSorted)
{
    const struct
    {
        const char *jet;
        const char *sqlite;
    } cases[] = {
        // A text column of the definition, by name, by table and by alias.
        {"SELECT * FROM tbBefund WHERE BfnNr = ?",
         "SELECT * FROM tbBefund WHERE BfnNr COLLATE JET = ?"},
        {"SELECT * FROM tbBefund B WHERE ? <> B.BfnNr",
         "SELECT * FROM tbBefund B WHERE ? COLLATE JET <> B.BfnNr"},
        {"SELECT * FROM tbBefund AS B WHERE tbBefund.BfnNr >= 'a' AND B.BfnLage < 'z'",
         "SELECT * FROM tbBefund AS B WHERE tbBefund.BfnNr COLLATE JET >= 'a' AND B.BfnLage "
         "COLLATE JET < 'z'"},
        // A name that is a text in one table and a GUID in most others: the
        // table the statement reads decides, else most tables.
        {"SELECT * FROM tbStratDelProt D WHERE D.mGUID = ?",
         "SELECT * FROM tbStratDelProt D WHERE D.mGUID COLLATE JET = ?"},
        {"UPDATE tbStratDelProt D, tbBefund B SET D.BFN1NAME = B.BfnNr WHERE D.mGUID = ?",
         "UPDATE tbStratDelProt AS D SET BFN1NAME = B.BfnNr FROM tbBefund B WHERE D.mGUID "
         "COLLATE JET = ?"},
        {"SELECT * FROM tbKopie WHERE mGUID = ?", nullptr},
        // Numbers, dates and GUIDs keep their own comparison (and indexes).
        {"SELECT * FROM tbBefund WHERE BfnID = ? AND BfnAsgNr <> 3 AND mGUID = ? AND LastChange "
         "< ?",
         nullptr},
        {"SELECT * FROM tbBefund B WHERE B.BfnAsgNr = ? OR BfnNr = 5", nullptr},
        {"SELECT * FROM tbBefund WHERE Sort2 = 'x' AND Sort1 = 2",
         "SELECT * FROM tbBefund WHERE Sort2 COLLATE JET = 'x' AND Sort1 = 2"},
        // Joins, also in the file database's nested form, and subqueries
        // that read the columns of an outer level.
        {"SELECT * FROM (tbBefund B INNER JOIN tbAusgrab A ON B.BfnAsgNr = A.AsgID) INNER JOIN "
         "tbSchnitt S ON S.SchnittNr = B.BfnNr WHERE A.AsgTxt = ?",
         "SELECT * FROM (tbBefund B INNER JOIN tbAusgrab A ON B.BfnAsgNr = A.AsgID) INNER JOIN "
         "tbSchnitt S ON S.SchnittNr COLLATE JET = B.BfnNr WHERE A.AsgTxt COLLATE JET = ?"},
        {"SELECT * FROM tbBefund B WHERE EXISTS (SELECT 1 FROM tbSchnitt S WHERE S.SchnittAsgNr = "
         "B.BfnAsgNr AND SchnittNr = B.BfnNr)",
         "SELECT * FROM tbBefund B WHERE EXISTS (SELECT 1 FROM tbSchnitt S WHERE S.SchnittAsgNr = "
         "B.BfnAsgNr AND SchnittNr COLLATE JET = B.BfnNr)"},
        // IN and BETWEEN.
        {"SELECT * FROM tbBefund WHERE BfnNr IN ('a', 'b') AND BfnNr NOT IN (SELECT SchnittNr "
         "FROM tbSchnitt) AND BfnID IN (1, 2)",
         "SELECT * FROM tbBefund WHERE BfnNr COLLATE JET IN ('a', 'b') AND BfnNr COLLATE JET NOT "
         "IN (SELECT SchnittNr FROM tbSchnitt) AND BfnID IN (1, 2)"},
        {"SELECT * FROM tbBefund WHERE BfnNr BETWEEN 'a' AND 'c' AND BfnID BETWEEN 1 AND 3",
         "SELECT * FROM tbBefund WHERE BfnNr COLLATE JET BETWEEN 'a' AND 'c' AND BfnID BETWEEN 1 "
         "AND 3"},
        // Expressions that give texts, and values no column answers for.
        {"SELECT * FROM tbBefund WHERE UCase(BfnNr) = ? OR BfnNr & 'x' = ? OR Len(BfnNr) > 2",
         "SELECT * FROM tbBefund WHERE upper(BfnNr) COLLATE JET = ? OR jetconcat(BfnNr, 'x') "
         "COLLATE JET = ? OR length(BfnNr) > 2"},
        // Sorting and grouping: each term, a direction kept, a position
        // (which may name a text) too; numbers and dates are left alone.
        {"SELECT BfnNr, Count(*) FROM tbBefund GROUP BY BfnNr, BfnAsgNr HAVING Count(*) > 1 "
         "ORDER BY BfnNr DESC, 2, BfnID, LastChange",
         "SELECT BfnNr, Count(*) FROM tbBefund GROUP BY BfnNr COLLATE JET, BfnAsgNr HAVING "
         "Count(*) > 1 ORDER BY BfnNr COLLATE JET DESC, 2 COLLATE JET, BfnID, LastChange"},
        {"SELECT BfnNr AS Nr FROM tbBefund ORDER BY Nr",
         "SELECT BfnNr AS Nr FROM tbBefund ORDER BY Nr COLLATE JET"},
        // DISTINCT keeps the item's name through an alias.
        {"SELECT DISTINCT BfnNr, B.BfnLage, BfnAsgNr, UCase(BfnMemo) AS M FROM tbBefund B",
         "SELECT DISTINCT BfnNr COLLATE JET AS BfnNr, B.BfnLage COLLATE JET AS BfnLage, "
         "BfnAsgNr, upper(BfnMemo) COLLATE JET AS M FROM tbBefund B"},
        // The assignments of UPDATE are no comparisons.
        {"UPDATE tbBefund SET BfnNr = 'A', BfnLage = BfnNr WHERE BfnNr = 'a'",
         "UPDATE tbBefund SET BfnNr = 'A', BfnLage = BfnNr WHERE BfnNr COLLATE JET = 'a'"},
        {"UPDATE tbBefund B, tbAusgrab A SET B.BfnLage = A.AsgOrt WHERE A.AsgID = B.BfnAsgNr AND "
         "B.BfnNr = A.AsgTxt",
         "UPDATE tbBefund AS B SET BfnLage = A.AsgOrt FROM tbAusgrab A WHERE A.AsgID = B.BfnAsgNr "
         "AND B.BfnNr COLLATE JET = A.AsgTxt"},
        {"UPDATE tbBefund INNER JOIN tbAusgrab ON tbBefund.BfnAsgNr = tbAusgrab.AsgID SET "
         "tbBefund.BfnLage = tbAusgrab.AsgOrt WHERE tbAusgrab.AsgTxt = ?",
         "UPDATE tbBefund SET BfnLage = tbAusgrab.AsgOrt FROM tbAusgrab WHERE "
         "(tbBefund.BfnAsgNr = tbAusgrab.AsgID) AND (tbAusgrab.AsgTxt COLLATE JET = ?)"},
        // Texts inside literals stay as they are; DDL names no collation.
        {"SELECT 'a = b ORDER BY c' FROM tbBefund", nullptr},
        // A text that leads an index of its table, compared with one value:
        // the rows are narrowed through the index first.
        {"SELECT FndStID FROM tbFundstellen WHERE FndStNr = ? AND FndStID > ?",
         "SELECT FndStID FROM tbFundstellen WHERE (FndStNr COLLATE JET = ? AND FndStNr IN (SELECT "
         "jetc.FndStNr FROM tbFundstellen AS jetc, json_each(jet_ranges(?1)) AS jetr WHERE "
         "jetc.FndStNr >= json_extract(jetr.value, '$[0]') AND jetc.FndStNr < "
         "coalesce(json_extract(jetr.value, '$[1]'), CAST(x'FF' AS TEXT)) AND jetc.FndStNr "
         "COLLATE JET = ?1 UNION ALL SELECT NULL)) AND FndStID > ?"},
        {"SELECT * FROM tbFundstellen F WHERE ? = ? OR NOT F.FndStNr = ?",
         "SELECT * FROM tbFundstellen F WHERE ? COLLATE JET = ? OR NOT (F.FndStNr COLLATE JET = ? "
         "AND F.FndStNr IN (SELECT jetc.FndStNr FROM tbFundstellen AS jetc, "
         "json_each(jet_ranges(?3)) AS jetr WHERE jetc.FndStNr >= json_extract(jetr.value, '$[0]') "
         "AND jetc.FndStNr < coalesce(json_extract(jetr.value, '$[1]'), CAST(x'FF' AS TEXT)) "
         "AND jetc.FndStNr COLLATE JET = ?3 UNION ALL SELECT NULL))"},
        // Not where the value is no single bound value, the column leads no
        // index, or the statement numbers its parameters.
        {"SELECT * FROM tbFundstellen WHERE FndStNr = 'a'",
         "SELECT * FROM tbFundstellen WHERE FndStNr COLLATE JET = 'a'"},
        {"SELECT * FROM tbFundstellen WHERE FndStNr = ? & 'a'",
         "SELECT * FROM tbFundstellen WHERE FndStNr COLLATE JET = jetconcat(?, 'a')"},
        {"SELECT * FROM tbFundstellen WHERE Schluesselnummer = ?",
         "SELECT * FROM tbFundstellen WHERE Schluesselnummer COLLATE JET = ?"},
        {"SELECT * FROM tbFundstellen WHERE FndStNr = ?1",
         "SELECT * FROM tbFundstellen WHERE FndStNr COLLATE JET = ?1"},

        {"CREATE TABLE tbT (Nr TEXT(20), CONSTRAINT c CHECK (Nr <> ''))",
         "CREATE TABLE tbT (Nr VARCHAR(20), CONSTRAINT c CHECK (Nr <> ''))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(toSqlite(c.jet).toStdString(), c.sqlite ? c.sqlite : c.jet);
    }
}

// The rules on a database built from the definition.
class SqliteTextRulesDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        int id = 900000;
        for (const char *s : {"Zebra", "apfel", "birne", "Äpfel", "Apfel", "Grube"}) {
            conn().execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                          "AuswahlTypNr) VALUES (?, ?, 9999)"),
                           {++id, QString::fromUtf8(s)});
        }
    }

    QStringList column(const char *jet, const QVariantList &binds = {}, bool asGiven = false)
    {
        Recordset rs = asGiven ? conn().queryRaw(QString::fromUtf8(jet), binds)
                               : conn().query(QString::fromUtf8(jet), binds);
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    QString queryPlan(const char *jet, const QVariantList &binds = {})
    {
        const QString sql =
            QStringLiteral("EXPLAIN QUERY PLAN ") + conn().translate(QString::fromUtf8(jet));
        QSqlQuery q = conn().run(sql, binds, true, true);
        QString plan;
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
        return plan;
    }
};

TEST_P(SqliteTextRulesDb, TextsCompareWithoutLetterCaseAndSortInGermanOrder)
{
    const char *ours = " AND AuswahlTypNr = 9999";
    auto count = [&](const char *where, const QVariantList &binds = {}) {
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM tbAuswahl WHERE ") + where + ours;
        return column(sql.constData(), binds).value(0).toInt();
    };
    EXPECT_EQ(count("AuswahlKategorie = 'GRUBE'"), 1);
    EXPECT_EQ(count("AuswahlKategorie = ?", {QStringLiteral("äPFEL")}), 1);
    EXPECT_EQ(count("AuswahlKategorie <> 'apfel'"), 4);
    EXPECT_EQ(count("AuswahlKategorie IN ('ZEBRA', 'birne')"), 2);
    EXPECT_EQ(count("AuswahlKategorie NOT IN ('ZEBRA')"), 5);
    EXPECT_EQ(count("AuswahlKategorie BETWEEN 'A' AND 'BIRNE'"), 4);
    EXPECT_EQ(count("AuswahlKategorie < 'b'"), 3);
    EXPECT_EQ(
        column("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 9999 AND "
               "AuswahlKategorie <> 'Grube' ORDER BY AuswahlKategorie, AuswahlID"),
        (QStringList{QStringLiteral("apfel"), QStringLiteral("Apfel"), QStringLiteral("Äpfel"),
                     QStringLiteral("birne"), QStringLiteral("Zebra")}));
    // "apfel" and "Apfel" are one group and one distinct value.
    EXPECT_EQ(column("SELECT Count(*) FROM tbAuswahl WHERE AuswahlTypNr = 9999 GROUP BY "
                     "AuswahlKategorie ORDER BY AuswahlKategorie"),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("1")}));
    Recordset distinct = conn().query(QStringLiteral(
        "SELECT DISTINCT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 9999"));
    EXPECT_EQ(distinct.recordCount(), 5);
    EXPECT_EQ(distinct.fieldInfo(0).name, QStringLiteral("AuswahlKategorie"));
}

TEST_P(SqliteTextRulesDb, TheCollationOrdersEveryPairAsTheGermanCollatorWithoutCase)
{
    // Digits, letters of both cases, prefixes, umlauts, sharp s, spaces and
    // punctuation, each pair both ways.
    const QStringList texts{
        QStringLiteral(""),    QStringLiteral("0"),     QStringLiteral("9"),
        QStringLiteral("10"),  QStringLiteral("a"),     QStringLiteral("A"),
        QStringLiteral("b"),   QStringLiteral("Z"),     QStringLiteral("z1"),
        QStringLiteral("12a"), QStringLiteral("12A"),   QStringLiteral("12b"),
        QStringLiteral("aB"),  QStringLiteral("Ab"),    QStringLiteral("abc"),
        QStringLiteral("ä"),   QStringLiteral("Äpfel"), QStringLiteral("apfel"),
        QStringLiteral("ss"),  QStringLiteral("ß"),     QStringLiteral("a b"),
        QStringLiteral("a-b"), QStringLiteral("_"),     QStringLiteral("a_"),
    };
    QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    german.setCaseSensitivity(Qt::CaseInsensitive);
    QSqlQuery q(conn().database());
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT (? COLLATE JET > ?) - (? COLLATE JET < ?)")));
    for (const QString &a : texts) {
        for (const QString &b : texts) {
            for (const QString &v : {a, b, a, b})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
            const int r = german.compare(a, b);
            EXPECT_EQ(q.value(0).toInt(), r < 0 ? -1 : (r > 0 ? 1 : 0))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST_P(SqliteTextRulesDb, NumbersKeepComparingAsNumbers)
{
    // A sorted alias is no column of the definition: it gets the collation,
    // and its numbers still sort as numbers.
    EXPECT_EQ(column("SELECT AuswahlID - 900000 AS k FROM tbAuswahl WHERE AuswahlTypNr = 9999 "
                     "AND AuswahlID - 900000 IN (2, 10, 6) ORDER BY k DESC"),
              (QStringList{QStringLiteral("6"), QStringLiteral("2")}));
    // Neither side is known: the collation comes, and 10 and 12 are still
    // greater than 9 (as texts they would not be).
    EXPECT_TRUE(conn()
                    .translate(QStringLiteral("SELECT 1 WHERE (AuswahlID - 900000) * 2 > ?"))
                    .contains(QLatin1String("COLLATE JET")));
    EXPECT_EQ(column("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlTypNr = 9999 AND (AuswahlID - "
                     "900000) * 2 > ?",
                     {9}),
              QStringList{QStringLiteral("2")});
}

// A text equality on a column that leads an index reads through the index
// and finds exactly the rows the comparison finds row by row (the
// comparison as it stands without the index): letter case, umlauts, "ß" and "ss",
// blanks, and characters JET ignores or takes for others.
TEST_P(SqliteTextRulesDb, AnIndexedTextEqualityFindsTheRowsOfTheScanThroughItsIndex)
{
    const char *const stored[] = {
        "FSt 12",   "fst 12",     "FST 12",    "FSt  12",  " FSt 12",  "FSt 12 ",  "FSt\t12",
        "FSt 12\xC2\xAD", "F\xC2\xADSt 12", "FSt \xC2\xB9\x32", "FSt \xEF\xBC\x91\x32",
        "Straße 5", "Strasse 5",  "STRASSE 5", "Straẞe 5", "Öhr 3",    "öhr 3",    "Ohr 3",
        "O\xCC\x88hr 3", "Äpfel",  "Apfel",      "123",       "0123",     "",         "a-b",
        "a_b",      "A-B",        "Befund 7a", "befund 7A", "Befund7a", "x\x7Fy",  "xy",
    };
    int id = 0;
    for (const char *s : stored)
        conn().execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (?, ?)"),
                       {++id, QString::fromUtf8(s)});
    conn().execute(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (?, NULL)"),
                   {++id});
    const char *const looked[] = {
        "fst 12",  "FST  12", "FSt 12 ", "Strasse 5", "straße 5", "öhr 3", "OHR 3", "äpfel",
        "123",     "",        "A-B",     "a_b",       "BEFUND 7A", "xy",   "Fst\t12", "Öhr 3 ",
        "zzz",     "Ähr",     "-",
    };
    for (const char *v : looked) {
        SCOPED_TRACE(v);
        const QVariantList value{QString::fromUtf8(v)};
        const QStringList indexed =
            column("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ? ORDER BY FndStID", value);
        const QStringList scanned = column("SELECT FndStID FROM tbFundstellen WHERE FndStNr "
                                           "COLLATE JET = ? ORDER BY FndStID",
                                           value, true);
        EXPECT_EQ(indexed, scanned);
        EXPECT_EQ(column("SELECT COUNT(*) FROM tbFundstellen WHERE NOT FndStNr = ?", value),
                  column("SELECT COUNT(*) FROM tbFundstellen WHERE NOT FndStNr COLLATE JET = ?",
                         value, true));
    }
    // The case variants, and the texts with a character JET ignores (a soft
    // hyphen) or takes for a digit (superscript, full width).
    EXPECT_EQ(column("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ? ORDER BY FndStID",
                     {QStringLiteral("fst 12")}),
              (QStringList{u("1"), u("2"), u("3"), u("8"), u("9"), u("10"), u("11")}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM tbFundstellen WHERE FndStNr = ?", {QVariant()}),
              QStringList{u("0")});
    EXPECT_EQ(column("SELECT COUNT(*) FROM tbFundstellen WHERE NOT FndStNr = ?", {QVariant()}),
              QStringList{u("0")});
    const QString plan =
        queryPlan("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?", {QStringLiteral("fst 12")});
    // The table is searched in its index by value, not walked.
    EXPECT_TRUE(plan.contains(QLatin1String("SEARCH tbFundstellen USING COVERING INDEX "
                                            "tbFundstellen$IX_tbFundstellen_FndStNr (FndStNr=?)")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("SCAN tbFundstellen"))) << plan.toStdString();
}

// Under JET every printable ASCII character is equal only to itself and its
// other letter case: the ranges of the index candidates rest on it.
TEST_P(SqliteTextRulesDb, PrintableAsciiCharactersAreEqualOnlyToTheirOtherLetterCase)
{
    QSqlQuery q(conn().database());
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT ? COLLATE JET = ?")));
    for (char a = 0x20; a < 0x7F; ++a) {
        for (char b = 0x20; b < 0x7F; ++b) {
            q.bindValue(0, QString(QString(QLatin1Char(a)) + u("x")));
            q.bindValue(1, QString(QString(QLatin1Char(b)) + u("x")));
            ASSERT_TRUE(q.exec() && q.next());
            const bool sameLetter = QChar(QLatin1Char(a)).toLower() == QChar(QLatin1Char(b)).toLower();
            EXPECT_EQ(q.value(0).toInt() == 1, a == b || sameLetter) << a << " " << b;
        }
    }
}

TEST_P(SqliteTextRulesDb, KeyAndNumberLookupsStillUseTheirIndexes)
{
    EXPECT_TRUE(queryPlan("SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 9999")
                    .contains(QLatin1String("USING INDEX")));
    EXPECT_TRUE(queryPlan("SELECT * FROM tbAuswahl A WHERE A.AuswahlID = 900001")
                    .contains(QLatin1String("PRIMARY KEY")));
    EXPECT_TRUE(queryPlan("SELECT * FROM tbFndEigenschaftenBild WHERE mGUID = {guid "
                          "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}}")
                    .contains(QLatin1String("USING INDEX")));
    // A feature number in its excavation: read from the index alone.
    EXPECT_TRUE(queryPlan("SELECT BfnID FROM tbBefund WHERE BfnNr = '12a' AND BfnAsgNr = 1")
                    .contains(QLatin1String("USING COVERING INDEX")));
}

INSTANTIATE_TEST_SUITE_P(, SqliteTextRulesDb, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);

} // namespace
