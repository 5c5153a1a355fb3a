// The database fixtures keep the cases of one process apart: each case starts from the
// template's schema with no rows of another, whatever the case before it wrote or changed.
// The cases of this executable run in one process (one shard), in any order: each one
// checks first that it finds what the template holds, then changes it.
#include "testsupport/TestDb.h"

#include "core/Module1_connection.h"
#include "core/db/Schema.h"
#include "core/mHelper.h"
#include "testsupport/TestFixtures.h"

#include <QSqlQuery>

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

// Cases that change rows only (on the server the process's copy is then put back instead
// of copied anew): the first case of a kind notes what it finds, every later one must find
// the same - the starting rows in their order, no row of another case, the same next counter.
class ReusedTestDatabases : public FullSchemaDbTest
{
protected:
    QString found()
    {
        QStringList seen;
        // Unordered: the rows as the table stores them.
        for (const char *sql : {"SELECT BfnID, BfnNr FROM tbBefund",
                                "SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl",
                                "SELECT AsgID, AsgTxt FROM tbAusgrab",
                                "SELECT UserID, UserRight, RightValue FROM tbUserRights"}) {
            QSqlQuery q = conn().run(u(sql), {}, true, true);
            while (q.next())
                seen << q.value(0).toString() + u("|") + q.value(1).toString();
            seen << u("--");
        }
        return seen.join(u("\n"));
    }

    void findTheFirstCasesStartThenWriteRows()
    {
        static QString first[2];
        QString &start = first[isPostgres() ? 1 : 0];
        const QString now = found();
        if (start.isEmpty())
            start = now;
        EXPECT_EQ(now.toStdString(), start.toStdString());

        execRaw(u("INSERT INTO tbAusgrab (AsgTxt) VALUES ('Grabung des Falls')"));
        const QString counter = scalarRaw(u("SELECT MAX(AsgID) FROM tbAusgrab")).toString();
        static QString firstCounter[2];
        QString &expected = firstCounter[isPostgres() ? 1 : 0];
        if (expected.isEmpty())
            expected = counter;
        EXPECT_EQ(counter, expected) << "the counter goes on from another case";
        // The next key moved on (on the server set and not yet taken, which the server's list
        // of sequences does not show).
        execRaw(
            isPostgres()
                ? u("SELECT setval(pg_get_serial_sequence('tbausgrab', 'asgid'), 500, false)")
                : u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (499, 'Grabung mit Nummer')"));
        // A starting row changed to its own values (it moves on the server), others changed,
        // deleted and added.
        const QString firstStored = scalarRaw(u("SELECT AuswahlID FROM tbAuswahl")).toString();
        execRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = AuswahlKategorie WHERE AuswahlID = %1")
                    .arg(firstStored));
        execRaw(u("UPDATE tbBefund SET BfnNr = 'geändert'"));
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (7, 7, 7)"));
        EXPECT_NE(found().toStdString(), now.toStdString());
    }
};

TEST_P(ReusedTestDatabases, FirstCaseChangingRowsFindsWhatEveryCaseFinds)
{
    findTheFirstCasesStartThenWriteRows();
}

TEST_P(ReusedTestDatabases, SecondCaseChangingRowsFindsNoChangeOfTheFirst)
{
    findTheFirstCasesStartThenWriteRows();
}

TEST_P(ReusedTestDatabases, ThirdCaseChangingRowsFindsNoChangeOfTheOthers)
{
    findTheFirstCasesStartThenWriteRows();
}

SEDIMO_DB_BACKENDS(ReusedTestDatabases);

// Cases that only add to the schema (no drop): a column, a table, a temporary view of the
// session. The next case finds none of them.
class AddingTestDatabases : public FullSchemaDbTest
{
protected:
    void findNoAdditionThenAdd()
    {
        EXPECT_FALSE(conn().columnExists(u("tbBefund"), u("ZusatzZwei")));
        EXPECT_FALSE(conn().tableExists(u("tZusatz")));
        execRaw(u("ALTER TABLE tbBefund ADD COLUMN ZusatzZwei INTEGER"));
        execRaw(u("CREATE TABLE tZusatz (Nr INTEGER)"));
        execRaw(u("CREATE TEMP VIEW vZusatz AS SELECT BfnID FROM tbBefund"));
        EXPECT_TRUE(conn().columnExists(u("tbBefund"), u("ZusatzZwei")));
        EXPECT_TRUE(conn().tableExists(u("tZusatz")));
    }
};

TEST_P(AddingTestDatabases, FirstCaseAddingToTheSchemaFindsNoAdditionOfAnother)
{
    findNoAdditionThenAdd();
}

TEST_P(AddingTestDatabases, SecondCaseAddingToTheSchemaFindsNoAdditionOfAnother)
{
    findNoAdditionThenAdd();
}

SEDIMO_DB_BACKENDS(AddingTestDatabases);

// On the server, a case whose only schema changes made, replaced or dropped triggers and
// functions (the usual way to refuse a write) gets the process's copy put back: the next case
// finds the same database without them. A case that changed a function of the template or
// anything else of the schema gets a new copy. Only the server puts a database back (a
// SQLite case gets new files each time).
class RoutinesOfACase : public FullSchemaDbTest
{
protected:
    // Ends this case and starts the next, as GoogleTest does between two cases.
    void startTheNextCase()
    {
        FullSchemaDbTest::TearDown();
        FullSchemaDbTest::SetUp();
    }

    // What the cases change: the rows of a table, the put-back's notes of schema changes,
    // the triggers, and the functions outside the system's schemas with their bodies (those
    // of extensions in one digest).
    QString found()
    {
        return scalarRaw(u("SELECT (SELECT count(*) FROM tbAusgrab) || ' rows; ' || (SELECT "
                           "count(*) FROM sedimo_reset.ddl) || ' notes; ' || (SELECT "
                           "string_agg(o, ', ' ORDER BY o) FROM (SELECT tgname || ' ON ' || "
                           "tgrelid::regclass::text AS o FROM pg_trigger WHERE NOT tgisinternal "
                           "UNION ALL SELECT CASE WHEN e THEN 'extensions ' || md5(string_agg(o, "
                           "',' ORDER BY o)) ELSE min(o) END FROM (SELECT "
                           "p.oid::regprocedure::text || ' ' || md5(p.prosrc) AS o, EXISTS "
                           "(SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e') "
                           "AS e FROM pg_proc p WHERE p.pronamespace NOT IN "
                           "('pg_catalog'::regnamespace, 'information_schema'::regnamespace)) f "
                           "GROUP BY e, CASE WHEN e THEN '' ELSE o END) a)"))
            .toString();
    }
};

TEST_P(RoutinesOfACase, OnlyTriggersAndFunctionsOfItsOwnGetTheCopyPutBack)
{
    const QString counting =
        u("CREATE FUNCTION \"Zähl Funktion\"() RETURNS trigger AS $$ BEGIN NEW.AsgTxt := "
          "'gezählt'; RETURN NEW; END $$ LANGUAGE plpgsql");
    const QString refusing = u("CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ "
                               "BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
    const struct
    {
        const char *what;
        QStringList statements;
        bool putBack;
    } cases[] = {
        {"a trigger and its function made (names to quote), a row written through them",
         {counting,
          u("CREATE TRIGGER \"Mein Trigger\" BEFORE INSERT ON tbAusgrab FOR EACH ROW EXECUTE "
            "FUNCTION \"Zähl Funktion\"()"),
          u("INSERT INTO tbAusgrab (AsgTxt) VALUES ('Grabung')")},
         true},
        {"a function made and replaced, another of its name, a trigger made and dropped",
         {refusing, refusing,
          u("CREATE FUNCTION refuse_row(n integer) RETURNS integer AS 'SELECT n' LANGUAGE sql"),
          u("CREATE TRIGGER refused_row BEFORE INSERT ON tbAusgrab FOR EACH ROW EXECUTE FUNCTION "
            "refuse_row()"),
          u("DROP TRIGGER refused_row ON tbAusgrab")},
         true},
        {"a function of the template replaced",
         {u("CREATE OR REPLACE FUNCTION public.show_limit() RETURNS real AS 'SELECT 0.5::real' "
            "LANGUAGE sql")},
         false},
        {"a table made", {u("CREATE TABLE tZusatz (Nr INTEGER)")}, false},
        {"a trigger and its function made, and a table",
         {counting,
          u("CREATE TRIGGER zaehlt BEFORE INSERT ON tbAusgrab FOR EACH ROW EXECUTE FUNCTION "
            "\"Zähl Funktion\"()"),
          u("CREATE TABLE tZusatz (Nr INTEGER)")},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString database = params().database;
        const QString start = found();
        for (const QString &sql : c.statements)
            execRaw(sql);
        ASSERT_NE(found().toStdString(), start.toStdString());

        startTheNextCase();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(params().database == database, c.putBack) << "put back (the same database)";
        EXPECT_EQ(found().toStdString(), start.toStdString());
    }
}

SEDIMO_DB_POSTGRESQL_ONLY(RoutinesOfACase);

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

// A fixture's rows leave the connection's catalogue answers standing (asking again after
// every row cost more than the case); a fixture statement that changes the schema renews them.
class FixtureStatements : public FullSchemaDbTest
{
};

TEST_P(FixtureStatements, RowsKeepTheCatalogueAnswersAndSchemaChangesRenewThem)
{
    EXPECT_FALSE(conn().columnExists(u("tbBefund"), u("Neu")));
    int statements = 0;
    conn().setStatementObserver([&statements](const QString &) { ++statements; });
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (1, 'x')"));
    execRaw(u("update tbBefund SET BfnNr = 'y'"));
    const int afterRows = statements;
    EXPECT_FALSE(conn().columnExists(u("tbBefund"), u("Neu")));
    EXPECT_EQ(statements, afterRows) << "the catalogue was asked again after a row";
    execRaw(u("ALTER TABLE tbBefund ADD COLUMN Neu INTEGER"));
    EXPECT_TRUE(conn().columnExists(u("tbBefund"), u("Neu")));
    conn().setStatementObserver(nullptr);
}

SEDIMO_DB_BACKENDS(FixtureStatements);

} // namespace

// The state a test leaves behind is put back after it: the database kind, which a server
// case sets, and the module switches, as the program starts with them.
TEST(ProgramStateReset, PutsBackTheDatabaseKindAndTheSwitchesAsTheProgramStarts)
{
    const int kind = Module1::dbKind();
    const bool museum = mHelper::modMuseum();
    Module1::setDbKind(kind == 2 ? 0 : 2);
    mHelper::setModMuseum(!museum);
    resetProgramState();
    EXPECT_EQ(Module1::dbKind(), kind);
    EXPECT_EQ(mHelper::modMuseum(), museum);
}

// Two checkouts of different schema definitions share one long-lived server: a process that
// builds its template drops another's only when nobody took that one for a day.
class ServerTemplates : public DbTest
{
protected:
    void TearDown() override
    {
        for (const QString &name : made)
            execRaw(u("DROP DATABASE IF EXISTS %1").arg(name));
        DbTest::TearDown();
    }
    void makeTemplate(const QString &name)
    {
        execRaw(u("DROP DATABASE IF EXISTS %1").arg(name));
        execRaw(u("CREATE DATABASE %1 TEMPLATE template0").arg(name));
        made.append(name);
    }
    bool exists(const QString &name)
    {
        return scalarRaw(u("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(name))
                   .toInt() == 1;
    }
    QStringList made;
};

TEST_P(ServerTemplates, OnlyATemplateNobodyTookForADayIsDropped)
{
    const QString hoursAgo = u("sedimo_tpl_00000000000000a1");
    const QString daysAgo = u("sedimo_tpl_00000000000000a2");
    const QString unstamped = u("sedimo_tpl_00000000000000a3");
    for (const QString &name : {hoursAgo, daysAgo, unstamped})
        makeTemplate(name);
    markServerTemplateUsed(conn(), hoursAgo, 23 * 3600);
    markServerTemplateUsed(conn(), daysAgo, 25 * 3600);

    const QStringList dropped = dropUnusedServerTemplates(conn(), u("sedimo_tpl_00000000000000a0"));
    EXPECT_EQ(dropped, QStringList{daysAgo});
    EXPECT_FALSE(exists(daysAgo));
    EXPECT_TRUE(exists(hoursAgo)) << "taken 23 hours ago: another checkout may still use it";
    EXPECT_TRUE(exists(unstamped));
    EXPECT_TRUE(scalarRaw(u("SELECT shobj_description(oid, 'pg_database') FROM pg_database "
                            "WHERE datname = '%1'").arg(unstamped))
                    .toString()
                    .startsWith(u("used ")))
        << "a template made before the stamps gets its day from now";
}

SEDIMO_DB_POSTGRESQL_ONLY(ServerTemplates);
