// The server's text columns: their comparison collation keeps the indexes
// usable for lookups, and a server database of an earlier version is
// converted by the start's repairs, keeping every row.
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/Schema.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QSqlQuery>

#include <iostream>

namespace {

class ServerTextColumns : public DbTest
{
protected:
    // The plan of a statement in the file database's dialect, as one text.
    QString plan(const QString &jet)
    {
        QSqlQuery q = conn().run(u("EXPLAIN ") + conn().translate(jet), {}, true, true);
        QStringList lines;
        while (q.next())
            lines << q.value(0).toString();
        return lines.join(QLatin1Char('\n'));
    }

    // The collation of a column of the test's schema ("default" for the
    // database's own).
    QString collationOf(const char *table, const char *column)
    {
        return scalarRaw(u("SELECT k.collname FROM pg_attribute a JOIN pg_class c ON c.oid = "
                           "a.attrelid JOIN pg_collation k ON k.oid = a.attcollation WHERE "
                           "c.relnamespace = current_schema()::regnamespace AND c.relname = '%1' "
                           "AND a.attname = '%2'")
                             .arg(QLatin1String(table), QLatin1String(column)))
            .toString();
    }

    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
};

// 10,000 features in 1,000 excavations, 10,000 find spots and 10,000 shape
// tags, their statistics taken (enough that a full pass costs the server more
// than an index, and without the index it is a full pass): the go-to by
// number, lookups by a number text, by a name of a unique key and by key
// number each read through an index, with the value written in and bound.
TEST_P(ServerTextColumns, LookupsOnTenThousandRowsUseAnIndex)
{
    createTables({*Schema::table(u("tbBefund")), *Schema::table(u("tbFundstellen")),
                  *Schema::table(u("tbShapeTags"))});
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort2) SELECT i, 'Befund ' || i, "
              "i % 1000, '' FROM generate_series(1, 10000) AS i"));
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) SELECT i, 'FSt ' || i FROM "
              "generate_series(1, 10000) AS i"));
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID, lastChange) "
              "SELECT i % 100, 'Tag ' || i, 0, 0, '{' || i || '}', LOCALTIMESTAMP FROM "
              "generate_series(1, 10000) AS i"));
    for (const char *t : {"tbBefund", "tbFundstellen", "tbShapeTags"})
        execRaw(u("ANALYZE ") + QLatin1String(t));

    struct Case
    {
        const char *jet;
        const char *index; // the index the plan reads (lower case on the server)
    };
    const Case cases[] = {
        {"SELECT BfnID FROM tbBefund WHERE BfnNr LIKE 'befund 4711' ESCAPE '!' AND BfnAsgNr = "
         "711",
         "tbbefund$tbbefund_bfnasgnr"},
        {"SELECT FndStID FROM tbFundstellen WHERE FndStNr = 'fst 4711'",
         "tbfundstellen$ix_tbfundstellen_fndstnr"},
        {"SELECT FndStID FROM tbFundstellen WHERE FndStNr IN ('fst 1', 'FST 2')",
         "tbfundstellen$ix_tbfundstellen_fndstnr"},
        {"SELECT ForeColor FROM tbShapeTags WHERE ShapeID = 11 AND Tag = 'TAG 4711'",
         "tbshapetags$primarykey"},
        {"SELECT BfnNr FROM tbBefund WHERE BfnID = 4711", "tbbefund$primarykey"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jet);
        const QString p = plan(u(c.jet));
        std::cout << "[plan] " << c.jet << "\n" << p.toStdString() << std::endl;
        EXPECT_TRUE(p.contains(QLatin1String(c.index))) << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("Seq Scan"))) << p.toStdString();
    }
    // The same with the value bound, as the program sends it (a plan for
    // every value, not one made for the value at hand).
    execRaw(u("SET plan_cache_mode = force_generic_plan"));
    QString bound = conn().translate(u("SELECT FndStID FROM tbFundstellen WHERE FndStNr = ?"));
    bound.replace(QLatin1Char('?'), QLatin1String("$1"));
    execRaw(u("PREPARE nummer(text) AS ") + bound);
    QSqlQuery q = conn().run(u("EXPLAIN EXECUTE nummer('FST 4711')"), {}, true, true);
    QString generic;
    while (q.next())
        generic += q.value(0).toString() + QLatin1Char('\n');
    std::cout << "[plan] bound number\n" << generic.toStdString() << std::endl;
    EXPECT_TRUE(generic.contains(QLatin1String("tbfundstellen$ix_tbfundstellen_fndstnr")))
        << generic.toStdString();
    // And the lookups find their row without regard to case.
    EXPECT_EQ(count(conn().translate(u("SELECT FndStID FROM tbFundstellen WHERE FndStNr = "
                                       "'FST 4711'"))),
              4711);
    EXPECT_EQ(count(conn().translate(u("SELECT BfnID FROM tbBefund WHERE BfnNr LIKE 'BEFUND "
                                       "4711' ESCAPE '!' AND BfnAsgNr = 711"))),
              4711);
}

// A database made before: text columns in the database's own collation and
// no collations of the program. The start's repair converts every text
// column of the definition's tables and keeps every row; a table whose
// unique name holds two names that differ only in letter case stays as it
// is (and the log says so) until they are told apart.
TEST_P(ServerTextColumns, EarlierServerDatabaseIsConvertedKeepingEveryRow)
{
    createTables({*Schema::table(u("tbBefund")), *Schema::table(u("tbShapeTags"))});
    execRaw(u("ALTER TABLE tbBefund ALTER COLUMN BfnNr TYPE VARCHAR(300) COLLATE \"default\", "
              "ALTER COLUMN BfnMemo TYPE TEXT COLLATE \"default\", ALTER COLUMN BfnLage TYPE "
              "VARCHAR(255) COLLATE \"default\", ALTER COLUMN Sort2 TYPE VARCHAR(255) COLLATE "
              "\"default\""));
    execRaw(u("ALTER TABLE tbShapeTags ALTER COLUMN Tag TYPE VARCHAR(255) COLLATE \"default\""));
    execRaw(u("CREATE TABLE tbFremd (Name VARCHAR(20))"));
    // Nor had it the trigram indexes, which are made in the pattern collation.
    OldSchema::dropSearchIndexes(conn());
    execRaw(u("DROP COLLATION jet"));
    execRaw(u("DROP COLLATION jet_pattern"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID) VALUES "
              "(1, 'Grube', 1, 'lang', '{a}'), (2, 'GRUBE', 1, NULL, '{b}'), "
              "(3, 'Äpfel', 1, 'x', '{c}')"));
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID, lastChange) "
              "VALUES (1, 'Grube', 0, 0, '{a}', LOCALTIMESTAMP), (1, 'GRUBE', 0, 0, '{b}', "
              "LOCALTIMESTAMP)"));
    execRaw(u("INSERT INTO tbFremd VALUES ('x')"));
    ASSERT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'grube'")), 0);

    EXPECT_EQ(Module1::checkServerTextCollation(), 1);
    conn().clearCatalogCache();

    EXPECT_EQ(collationOf("tbbefund", "bfnnr"), u("jet"));
    EXPECT_EQ(collationOf("tbbefund", "bfnmemo"), u("jet"));
    EXPECT_EQ(collationOf("tbbefund", "sort2"), u("jet"));
    EXPECT_EQ(collationOf("tbbefund", "mguid"), u("default")) << "GUIDs are no texts";
    EXPECT_EQ(collationOf("tbfremd", "name"), u("default")) << "not a table of the program";
    EXPECT_EQ(collationOf("tbshapetags", "tag"), u("default"));
    // The type and every row stay.
    EXPECT_EQ(scalarRaw(u("SELECT character_maximum_length FROM information_schema.columns "
                          "WHERE table_schema = current_schema() AND table_name = 'tbbefund' AND "
                          "column_name = 'bfnnr'"))
                  .toInt(),
              300);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund")), 3);
    EXPECT_EQ(scalarRaw(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = 1")).toString(), u("lang"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 2);
    EXPECT_EQ(count(conn().translate(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'grube'"))), 2);
    EXPECT_EQ(count(conn().translate(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr LIKE 'ä%'"))), 1);
    QFile log(dataPath(u("Sedimo.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("tbshapetags"));

    // Nothing left to do but the table that still holds both spellings;
    // once one of them is renamed, it follows at the next start.
    EXPECT_EQ(Module1::checkServerTextCollation(), 0);
    execRaw(u("UPDATE tbShapeTags SET Tag = 'Grube 2' WHERE mGUID = '{b}'"));
    EXPECT_EQ(Module1::checkServerTextCollation(), 1);
    EXPECT_EQ(collationOf("tbshapetags", "tag"), u("jet"));
    EXPECT_EQ(Module1::checkServerTextCollation(), 0);
}

// Text columns that the start's upgrades add to an earlier database before
// its repair ran (a column through the schema tools, a table of the
// definition) name the text collation; they create it where it is missing.
TEST_P(ServerTextColumns, TextColumnsAddedToAnEarlierDatabaseBringTheirCollation)
{
    execRaw(u("CREATE TABLE tbAlt (ID INTEGER)"));
    execRaw(u("DROP COLLATION jet"));
    execRaw(u("DROP COLLATION jet_pattern"));
    mDBHelper::fCreateFieldAdoX(u("tbAlt"), u("Name"), 202, 50);
    EXPECT_EQ(collationOf("tbalt", "name"), u("jet"));
    execRaw(u("DROP TABLE tbAlt"));
    execRaw(u("DROP COLLATION jet"));
    execRaw(u("DROP COLLATION jet_pattern"));
    for (const QString &sql : Schema::postgresDdl(*Schema::table(u("tbBefund"))))
        conn().executeRaw(sql);
    EXPECT_EQ(collationOf("tbbefund", "bfnnr"), u("jet"));
}

} // namespace

SEDIMO_DB_POSTGRESQL_ONLY(ServerTextColumns);
