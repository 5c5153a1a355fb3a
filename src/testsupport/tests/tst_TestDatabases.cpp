// The database fixtures keep the cases of one process apart: each case starts from the
// template's schema with no rows of another, whatever the case before it wrote or changed.
// The cases of this executable run in one process (one shard), in any order: each one
// checks first that it finds what the template holds, then changes it.
#include "testsupport/TestDb.h"

#include "core/db/Schema.h"

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

class TestDatabases : public FullSchemaDbTest
{
protected:
    QString index() const { return Schema::indexName(u("tbBefund"), u("tbBefund_BfnAsgNr")); }

    int indexCount()
    {
        return isPostgres()
                   ? scalarRaw(u("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = "
                                 "current_schema() AND indexname = '%1'")
                                   .arg(index().toLower()))
                         .toInt()
                   : scalarRaw(u("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                 "name = '%1'")
                                   .arg(index()))
                         .toInt();
    }

    bool hasExtraColumn() { return conn().columnExists(u("tbBefund"), u("ZusatzSpalte")); }

    // What the template holds, then a row, a new column and a dropped index of this case.
    void findTemplateThenChangeIt(int number)
    {
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr IN ('9101', '9102')")).toInt(),
                  0);
        EXPECT_FALSE(hasExtraColumn());
        EXPECT_EQ(indexCount(), 1);

        execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr) VALUES (1, '%1')").arg(number));
        execRaw(u("ALTER TABLE tbBefund ADD COLUMN ZusatzSpalte INTEGER"));
        execRaw(isPostgres() ? u("DROP INDEX %1").arg(index().toLower())
                             : u("DROP INDEX \"%1\"").arg(index()));
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = '%1'").arg(number)).toInt(),
                  1);
        EXPECT_TRUE(hasExtraColumn());
        EXPECT_EQ(indexCount(), 0);
    }
};

TEST_P(TestDatabases, FirstCaseFindsTheTemplateAndChangesItsOwnCopy)
{
    findTemplateThenChangeIt(9101);
}

TEST_P(TestDatabases, SecondCaseFindsTheTemplateUntouchedByTheFirst)
{
    findTemplateThenChangeIt(9102);
}

SEDIMO_DB_BACKENDS(TestDatabases);

// The fixture with an empty database: a schema of its own on the server, files of its
// own on SQLite.
class EmptyTestDatabases : public DbTest
{
protected:
    void findNothingThenWrite(int number)
    {
        EXPECT_FALSE(conn().tableExists(u("tGeteilt")));
        execRaw(u("CREATE TABLE tGeteilt (Nr INTEGER)"));
        execRaw(u("INSERT INTO tGeteilt (Nr) VALUES (%1)").arg(number));
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tGeteilt")).toInt(), 1);
    }
};

TEST_P(EmptyTestDatabases, FirstCaseCreatesATableOfItsOwn)
{
    findNothingThenWrite(1);
}

TEST_P(EmptyTestDatabases, SecondCaseFindsNoTableOfTheFirst)
{
    findNothingThenWrite(2);
}

SEDIMO_DB_BACKENDS(EmptyTestDatabases);

} // namespace
