#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqliteBulk.h"
#include "core/db/SqlDialect.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ConnectionTest : public DbTest
{
protected:
    // A generated integer key column in the backend's own DDL.
    QString autoKey() const
    {
        return isPostgres() ? QStringLiteral("SERIAL PRIMARY KEY")
                            : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }

    void makeItems()
    {
        execRaw(QStringLiteral("CREATE TABLE tbItem (ItemID ") + autoKey()
                + QStringLiteral(", ItemNr VARCHAR(20) NOT NULL UNIQUE, Menge INTEGER)"));
    }

    qint64 count(const QString &table)
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    // Runs a statement and returns the error it raised (none: a failed test).
    SedimoError errorOf(const QString &sql, const QVariantList &binds = {})
    {
        try {
            conn().executeRaw(sql, binds);
        } catch (const SedimoError &e) {
            return e;
        }
        ADD_FAILURE() << "no error from: " << sql.toStdString();
        return SedimoError();
    }

    // Every row of a query read to its end, the columns joined by "|".
    static QStringList rowsOf(QSqlQuery &q)
    {
        QStringList rows;
        while (q.next()) {
            QStringList cols;
            const int n = q.record().count();
            for (int i = 0; i < n; ++i)
                cols << q.value(i).toString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    QStringList runRows(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q = conn().run(sql, binds, true, true);
        return rowsOf(q);
    }

    // PostgreSQL: a column of the statements the test's session holds
    // prepared whose text contains the given words.
    QStringList serverColumn(const QString &column, const QString &words)
    {
        return conn().queryColumn(QStringLiteral("SELECT ") + column +
                                      QStringLiteral(" FROM pg_prepared_statements "
                                                     "WHERE strpos(statement, ?) > 0"),
                                  {words});
    }
    // PostgreSQL: how many statements the session holds prepared with these words.
    int preparedOnServer(const QString &words)
    {
        return serverColumn(QStringLiteral("COUNT(*)"), words).value(0).toInt();
    }
};

TEST_P(ConnectionTest, DriverErrorsMapToTheirKindsWithTheErrorList)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('A1')"));

    struct Case
    {
        const char *sql;
        DbFailure kind;
        qint32 number;
        qint32 helpContext;
    } cases[] = {
        {"INSERT INTO tbItem (ItemNr) VALUES ('A1')", DbFailure::Duplicate, 3022, 5003022},
        {"SELECT * FROM tbGibtEsNicht", DbFailure::MissingObject, 3011, 5003011},
        {"SELECT GibtEsNicht FROM tbItem", DbFailure::MissingObject, 3011, 5003011},
        {"SELEKT 1", DbFailure::Other, qint32(0x80004005u), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const SedimoError e = errorOf(QString::fromUtf8(c.sql));
        EXPECT_EQ(e.dbFailure(), c.kind);
        EXPECT_EQ(e.number(), c.number);
        ASSERT_EQ(e.dbErrors().size(), 1);
        const DbError &de = e.dbErrors().first();
        EXPECT_EQ(de.source, isPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
        EXPECT_FALSE(de.description.isEmpty());
        EXPECT_EQ(de.description, e.description());
        EXPECT_EQ(de.helpContext, c.helpContext);
        if (isPostgres())
            EXPECT_FALSE(de.sqlState.isEmpty()); // the engine's code
        else
            EXPECT_NE(de.nativeError, 0);
    }
    if (isPostgres())
        EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('A1')"))
                      .dbErrors().first().sqlState,
                  QStringLiteral("23505"));
    else
        EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('A1')"))
                      .dbErrors().first().nativeError,
                  2067);
}

TEST_P(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    makeItems();
    {
        Transaction t(conn());
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('weg')"));
        EXPECT_EQ(conn().transactionDepth(), 1);
    }
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(count(QStringLiteral("tbItem")), 0);

    {
        Transaction t(conn());
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('bleibt')"));
        t.commit();
    }
    EXPECT_EQ(count(QStringLiteral("tbItem")), 1);
}

TEST_P(ConnectionTest, NestedTransactionIsASavepoint)
{
    makeItems();
    {
        Transaction outer(conn());
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('aussen')"));
        {
            Transaction inner(conn());
            EXPECT_EQ(conn().transactionDepth(), 2);
            conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('innen1')"));
        } // rolled back to the savepoint only
        {
            Transaction inner(conn());
            conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('innen2')"));
            inner.commit();
        }
        outer.commit();
    }
    QSqlQuery q = conn().run(QStringLiteral("SELECT ItemNr FROM tbItem ORDER BY ItemNr"), {}, true,
                             true);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("aussen"), QStringLiteral("innen2")}));
}

TEST_P(ConnectionTest, FailedStatementInsideTransactionLeavesTheTransactionUsable)
{
    makeItems();
    Transaction t(conn());
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('X')"));
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('X')")).dbFailure(),
              DbFailure::Duplicate);
    // An import reacts to the duplicate and goes on in the same transaction.
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('X2')"));
    t.commit();
    EXPECT_EQ(count(QStringLiteral("tbItem")), 2);
}

TEST_P(ConnectionTest, GeneratedKeyIsReadableRightAfterTheInsert)
{
    makeItems();
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"), {QStringLiteral("a")});
    const QVariant first = conn().lastInsertId();
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('b', 2);\n"));
    const QVariant second = conn().lastInsertId();
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ItemID FROM tbItem WHERE ItemNr = 'a'")).toLongLong(),
              first.toLongLong());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT ItemID FROM tbItem WHERE ItemNr = 'b'")).toLongLong(),
              second.toLongLong());
    EXPECT_NE(first.toLongLong(), second.toLongLong());
    // An update does not disturb the last generated key.
    conn().executeRaw(QStringLiteral("UPDATE tbItem SET Menge = 5"));
    EXPECT_EQ(conn().lastInsertId().toLongLong(), second.toLongLong());
}

TEST_P(ConnectionTest, RowsWithExplicitKeysDoNotCollideWithTheNextGeneratedKey)
{
    makeItems();
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemID, ItemNr) VALUES (1, 'a'), (2, 'b'), (7, 'c')"));
    conn().syncSequence(QStringLiteral("tbItem"), QStringLiteral("ItemID"));
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('neu')"));
    EXPECT_EQ(conn().lastInsertId().toLongLong(), 8);

    EXPECT_THROW(conn().syncSequence(QStringLiteral("tbItem; DROP TABLE tbItem"),
                                     QStringLiteral("ItemID")),
                 SedimoError);
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tbItem")));
}

// Session B has drawn keys and not committed them yet while session A
// imports rows with their own keys below them and syncs: B's keys must
// stay B's. On the file database a writer holds the file, so B commits
// before A imports; the next keys there follow every key handed out.
TEST_P(ConnectionTest, SyncingAfterAnImportNeverHandsOutKeysAnotherSessionDrew)
{
    makeItems();
    for (const char *nr : {"a", "b", "c", "d", "e"})
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"),
                          {QString::fromLatin1(nr)});
    conn().executeRaw(QStringLiteral("DELETE FROM tbItem WHERE ItemID > 2"));

    Connection b(params());
    b.open();
    QStringList drawn;
    {
        Transaction open(b);
        for (const char *nr : {"b1", "b2"}) {
            b.executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"),
                         {QString::fromLatin1(nr)});
            drawn << b.lastInsertId().toString();
        }
        if (!isPostgres())
            open.commit();
        // Session A: rows of a file under their own keys, then the sync.
        conn().executeRaw(
            QStringLiteral("INSERT INTO tbItem (ItemID, ItemNr) VALUES (3, 'f3'), (4, 'f4')"));
        conn().syncSequence(QStringLiteral("tbItem"), QStringLiteral("ItemID"));
        if (isPostgres())
            open.commit();
    }
    EXPECT_EQ(drawn, (QStringList{QStringLiteral("6"), QStringLiteral("7")}));

    // Both go on recording: no key is refused, none given twice.
    QStringList next;
    for (int round = 0; round < 3; ++round) {
        for (Connection *c : {&conn(), &b}) {
            ASSERT_NO_THROW(c->executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"),
                                          {QStringLiteral("n%1%2").arg(round).arg(next.size())}));
            next << c->lastInsertId().toString();
        }
    }
    for (const QString &id : next)
        EXPECT_GT(id.toInt(), 7) << id.toStdString();
    EXPECT_EQ(count(QStringLiteral("tbItem")), 2 + 2 + 2 + 6);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(DISTINCT ItemID) FROM tbItem")).toInt(),
              2 + 2 + 2 + 6);
}

// One session syncs the sequence again and again (as a row-by-row import
// does after every row) while another records rows by it: no number is
// handed out twice, so none of the recording session's rows is refused.
TEST_P(ConnectionTest, SyncingWhileAnotherSessionInsertsRefusesNoneOfItsRows)
{
    makeItems();
    std::atomic<bool> recording{true};
    std::atomic<int> syncs{0};
    std::string syncFailure;
    std::thread importer([&] {
        try {
            Connection a(params());
            a.open();
            while (recording.load()) {
                a.syncSequence(QStringLiteral("tbItem"), QStringLiteral("ItemID"));
                ++syncs;
            }
        } catch (const SedimoError &e) {
            syncFailure = e.description().toStdString();
        }
    });
    int refused = 0;
    const int rows = 3000;
    for (int i = 0; i < rows; ++i) {
        try {
            conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"),
                              {QStringLiteral("r%1").arg(i)});
        } catch (const SedimoError &) {
            ++refused;
        }
    }
    recording = false;
    importer.join();
    EXPECT_EQ(syncFailure, std::string());
    EXPECT_GT(syncs.load(), 100);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(count(QStringLiteral("tbItem")), rows);
}

// A sequence already past the largest key is left exactly as it stands.
TEST_P(ConnectionTest, SyncingASequencePastTheLargestKeyWritesNothing)
{
    makeItems();
    for (const char *nr : {"a", "b", "c"})
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES (?)"),
                          {QString::fromLatin1(nr)});
    conn().executeRaw(QStringLiteral("DELETE FROM tbItem WHERE ItemID = 3"));
    const QString state = isPostgres()
                              ? QStringLiteral("SELECT last_value || '/' || is_called FROM tbitem_itemid_seq")
                              : QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tbItem'");
    const std::string before = scalarRaw(state).toString().toStdString();
    conn().syncSequence(QStringLiteral("tbItem"), QStringLiteral("ItemID"));
    EXPECT_EQ(scalarRaw(state).toString().toStdString(), before);
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('d')"));
    EXPECT_EQ(conn().lastInsertId().toLongLong(), 4);
}

// After a bulk write the server knows how many rows the tables hold; the
// file database is left as it is (no statistics table appears in it).
TEST_P(ConnectionTest, StatisticsAreTakenOfTheTablesABulkWriteFilled)
{
    makeItems();
    conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) SELECT 'n' || CAST(g AS TEXT) "
                                     "FROM (WITH RECURSIVE r(g) AS (SELECT 1 UNION ALL SELECT g + 1 "
                                     "FROM r WHERE g < 1000) SELECT g FROM r) x"));
    conn().takeStatistics({QStringLiteral("tbItem"), QStringLiteral("TBITEM"),
                           QStringLiteral("tbGibtEsNicht")});
    conn().takeStatistics({});
    if (isPostgres())
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = 'tbitem'"))
                      .toInt(),
                  1000);
    else
        EXPECT_FALSE(conn().tableExists(QStringLiteral("sqlite_stat1")));
    EXPECT_THROW(conn().takeStatistics({QStringLiteral("tbItem; DROP TABLE tbItem")}), SedimoError);
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tbItem")));
}

TEST_P(ConnectionTest, CatalogueAnswersIgnoreLetterCaseAndFollowDdl)
{
    execRaw(QStringLiteral("CREATE TABLE tbLink (LinkA INTEGER NOT NULL, LinkB INTEGER NOT NULL, "
                           "Text1 VARCHAR(50), PRIMARY KEY (LinkB, LinkA))"));
    EXPECT_TRUE(conn().tableExists(QStringLiteral("TBLINK")));
    EXPECT_FALSE(conn().tableExists(QStringLiteral("tbLinkX")));
    EXPECT_TRUE(conn().columnExists(QStringLiteral("tblink"), QStringLiteral("TEXT1")));
    EXPECT_FALSE(conn().columnExists(QStringLiteral("tbLink"), QStringLiteral("Text2")));
    const QStringList key = conn().primaryKey(QStringLiteral("tbLink"));
    ASSERT_EQ(key.size(), 2);
    EXPECT_EQ(key.at(0).toLower(), QStringLiteral("linkb"));
    EXPECT_EQ(key.at(1).toLower(), QStringLiteral("linka"));
    EXPECT_TRUE(conn().primaryKey(QStringLiteral("tbGibtEsNicht")).isEmpty());

    // Cached until told otherwise.
    conn().executeRaw(QStringLiteral("ALTER TABLE tbLink ADD COLUMN Text2 VARCHAR(10)"));
    EXPECT_FALSE(conn().columnExists(QStringLiteral("tbLink"), QStringLiteral("Text2")));
    conn().clearCatalogCache();
    EXPECT_TRUE(conn().columnExists(QStringLiteral("tbLink"), QStringLiteral("Text2")));
}

TEST_P(ConnectionTest, ColumnQuestionsOfOneTableReadItsColumnsOnce)
{
    execRaw(QStringLiteral("CREATE TABLE tbLink (LinkA INTEGER NOT NULL, Text1 VARCHAR(50))"));
    execRaw(QStringLiteral("CREATE TABLE tbOther (OtherA INTEGER)"));
    Connection &c = conn();
    int reads = 0;
    c.setStatementObserver([&reads](const QString &) { ++reads; });
    EXPECT_TRUE(c.columnExists(QStringLiteral("tbLink"), QStringLiteral("linka")));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(c.columnExists(QStringLiteral("TBLINK"), QStringLiteral("TEXT1")));
    EXPECT_FALSE(c.columnExists(QStringLiteral("tblink"), QStringLiteral("Text2")));
    EXPECT_FALSE(c.columnExists(QStringLiteral("tbLink"), QStringLiteral("Other")));
    EXPECT_EQ(reads, 1) << "a column of a table already read was asked again";
    // Another table is a question of its own, and a table that is not there has no columns.
    EXPECT_TRUE(c.columnExists(QStringLiteral("tbOther"), QStringLiteral("OtherA")));
    EXPECT_FALSE(c.columnExists(QStringLiteral("tbOther"), QStringLiteral("LinkA")));
    EXPECT_FALSE(c.columnExists(QStringLiteral("tbGibtEsNicht"), QStringLiteral("LinkA")));
    EXPECT_EQ(reads, 3);
    c.setStatementObserver({});
}

TEST_P(ConnectionTest, ConnectionTextNeverHoldsThePassword)
{
    ConnectionParams p = params();
    p.password = QStringLiteral("Geheim#42");
    Connection c(p);
    EXPECT_FALSE(c.connectionText().contains(QStringLiteral("Geheim#42")));
    EXPECT_FALSE(c.connectionText().isEmpty());
}

TEST_P(ConnectionTest, GlobalConnectionHooksCloseAndReopenIt)
{
    const auto &hooks = Module1::connectionHooks();
    ASSERT_TRUE(hooks.isOpen && hooks.close && hooks.reopen && hooks.dbmsName);
    EXPECT_TRUE(Module1::hasDbConnection());
    EXPECT_EQ(hooks.dbmsName(), conn().dbmsName());
    hooks.close();
    EXPECT_FALSE(conn().isOpen());
    EXPECT_TRUE(hooks.reopen());
    EXPECT_TRUE(conn().isOpen());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST_P(ConnectionTest, NestedRunsOfTheSameStatementKeepEachOnesRows)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES "
                           "('a1', 1), ('a2', 1), ('b1', 2), ('c1', 3), ('c2', 3)"));
    const QString sql = QStringLiteral("SELECT ItemNr FROM tbItem WHERE Menge = ? ORDER BY ItemNr");
    // Run once before, so that the outermost run gets the statement kept
    // from then, and the inner ones run it while its rows are still read.
    EXPECT_EQ(runRows(sql, {1}), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));

    // A tree filled recursively, each level through the same statement.
    std::function<QStringList(int)> fill = [&](int level) {
        QStringList out;
        QSqlQuery q = conn().run(sql, {level}, true, true);
        while (q.next()) {
            out << q.value(0).toString();
            if (level < 3)
                out << fill(level + 1);
        }
        return out;
    };
    const QStringList below2 = {QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("c2")};
    EXPECT_EQ(fill(1), QStringList{QStringLiteral("a1")} + below2 +
                           QStringList{QStringLiteral("a2")} + below2);

    // Two results of the same statement read side by side.
    QSqlQuery first = conn().run(sql, {3}, true, true);
    QSqlQuery second = conn().run(sql, {1}, true, true);
    QStringList zipped;
    while (first.next() && second.next())
        zipped << first.value(0).toString() + second.value(0).toString();
    EXPECT_EQ(zipped, (QStringList{QStringLiteral("c1a1"), QStringLiteral("c2a2")}));
}

TEST_P(ConnectionTest, SchemaChangeBetweenTwoRunsOfAStatement)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 1)"));
    const QString sql = QStringLiteral("SELECT * FROM tbItem WHERE ItemNr = ?");
    auto columns = [&] {
        QSqlQuery q = conn().run(sql, {QStringLiteral("a")}, true, true);
        const int n = q.record().count();
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.value(q.record().indexOf(QStringLiteral("ItemNr"))).toString(),
                  QStringLiteral("a"));
        EXPECT_FALSE(q.next());
        return n;
    };
    EXPECT_EQ(columns(), 3);
    EXPECT_EQ(columns(), 3);

    struct Case
    {
        const char *name;
        bool otherConnection;
        const char *ddl;
        int columns;
    } cases[] = {
        {"a column added through this connection", false,
         "ALTER TABLE tbItem ADD COLUMN Notiz VARCHAR(20)", 4},
        {"a column added from another connection", true,
         "ALTER TABLE tbItem ADD COLUMN Ort VARCHAR(20)", 5},
        {"a column dropped from another connection", true, "ALTER TABLE tbItem DROP COLUMN Notiz",
         4},
    };
    // On the file database the next prepare must see the other connection's
    // change before its first row is read (run it under the sanitizer: the
    // driver sized that row by the schema read before).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherConnection) {
            Connection other(params());
            other.open();
            other.executeRaw(QString::fromUtf8(c.ddl));
        } else {
            conn().executeRaw(QString::fromUtf8(c.ddl));
        }
        EXPECT_EQ(columns(), c.columns);
        EXPECT_EQ(columns(), c.columns);
    }
}

// A second instance on the same database adds columns while this one reads
// the table whole, again and again (the start's schema additions of a
// program started meanwhile): every row comes with every column the read's
// own record names, each value whole.
TEST_P(ConnectionTest, AnotherProcessAddingColumnsNeverBreaksARead)
{
    execRaw(QStringLiteral("CREATE TABLE tbWide (WideID INTEGER PRIMARY KEY, "
                           "c0 VARCHAR(10) DEFAULT 'c0')"));
    for (int id = 1; id <= 20; ++id)
        execRaw(QStringLiteral("INSERT INTO tbWide (WideID) VALUES (%1)").arg(id));
    constexpr int kAdded = 250;

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "no child process";
    if (child == 0) {
        int rc = 0;
        try {
            Connection other(params());
            other.open();
            for (int i = 1; i <= kAdded; ++i) {
                other.executeRaw(
                    QStringLiteral("ALTER TABLE tbWide ADD COLUMN c%1 VARCHAR(10) DEFAULT 'c%1'")
                        .arg(i));
                ::usleep(2000);
            }
        } catch (const SedimoError &e) {
            std::fprintf(stderr, "the child's schema change failed: %s\n",
                         qPrintable(e.description()));
            rc = 1;
        }
        std::_Exit(rc);
    }

    int reads = 0;
    int lastWidth = 0;
    int status = 0;
    bool childDone = false;
    while (!childDone && !HasFailure()) {
        childDone = ::waitpid(child, &status, WNOHANG) == child;
        const CursorLocation where = reads % 2 ? CursorLocation::Server : CursorLocation::Client;
        Recordset rs = conn().query(QStringLiteral("SELECT * FROM tbWide WHERE WideID > ?"), {0},
                                    where);
        ++reads;
        const int width = rs.fieldCount();
        ASSERT_GE(width, lastWidth) << "read " << reads;
        lastWidth = width;
        int rows = 0;
        for (; !rs.isEOF(); rs.moveNext()) {
            ++rows;
            ASSERT_EQ(rs.field(0).toLongLong(), rows) << "read " << reads;
            for (int i = 1; i < width; ++i)
                ASSERT_EQ(rs.field(i).toString(), rs.fieldInfo(i).name.toLower())
                    << "read " << reads << ", row " << rows;
        }
        ASSERT_EQ(rows, 20) << "read " << reads;
    }
    if (!childDone)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    EXPECT_EQ(lastWidth, kAdded + 2);
}

TEST_P(ConnectionTest, FailedBoundStatementInsideTransactionRunsAgain)
{
    makeItems();
    const QString insert = QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES (?, ?)");
    Transaction t(conn());
    conn().executeRaw(insert, {QStringLiteral("X"), 1});
    EXPECT_EQ(errorOf(insert, {QStringLiteral("X"), 2}).dbFailure(), DbFailure::Duplicate);
    conn().executeRaw(insert, {QStringLiteral("Y"), 3});
    t.commit();
    EXPECT_EQ(runRows(QStringLiteral("SELECT ItemNr, Menge FROM tbItem ORDER BY ItemNr"), {}),
              (QStringList{QStringLiteral("X|1"), QStringLiteral("Y|3")}));
}

TEST_P(ConnectionTest, FailedStatementsUndoOnlyThemselvesAtEveryNestingLevel)
{
    makeItems();
    const QString insert = QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES (?, ?)");
    auto duplicate = [&](const char *nr) {
        return errorOf(insert, {QString::fromLatin1(nr), 99}).dbFailure() == DbFailure::Duplicate;
    };
    {
        Transaction outer(conn());
        conn().executeRaw(insert, {QStringLiteral("A"), 1});
        EXPECT_TRUE(duplicate("A"));
        {
            Transaction inner(conn());
            conn().executeRaw(insert, {QStringLiteral("B"), 1});
            EXPECT_TRUE(duplicate("B"));
            EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM tbGibtEsNicht")).dbFailure(),
                      DbFailure::MissingObject);
            conn().executeRaw(
                QStringLiteral("UPDATE tbItem SET Menge = Menge + 10 WHERE ItemNr = ?"),
                {QStringLiteral("A")});
            inner.commit();
        }
        {
            Transaction inner(conn());
            conn().executeRaw(insert, {QStringLiteral("C"), 1});
        } // rolled back
        EXPECT_TRUE(duplicate("B"));
        conn().executeRaw(insert, {QStringLiteral("D"), 1});
        {
            Transaction inner(conn());
            EXPECT_TRUE(duplicate("D"));
            conn().executeRaw(insert, {QStringLiteral("E"), 1});
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(runRows(QStringLiteral("SELECT ItemNr, Menge FROM tbItem ORDER BY ItemNr"), {}),
              (QStringList{QStringLiteral("A|11"), QStringLiteral("B|1"), QStringLiteral("D|1"),
                           QStringLiteral("E|1")}));
}

TEST_P(ConnectionTest, EvictedStatementsGiveTheRightRows)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 5)"));
    // More statements than the connection keeps, twice over: the second
    // round finds the first ones dropped and prepares them again.
    const int n = Connection::keptStatementLimit() + 10;
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < n; ++k) {
            const QString sql =
                QStringLiteral("SELECT Menge + %1 FROM tbItem WHERE ItemNr = ?").arg(k);
            const QStringList rows = runRows(sql, {QStringLiteral("a")});
            ASSERT_EQ(rows, QStringList{QString::number(5 + k)}) << "round " << round << ", " << k;
        }
    }
    if (isPostgres()) {
        const int kept = preparedOnServer(QStringLiteral("FROM tbItem WHERE ItemNr = $1"));
        EXPECT_GT(kept, 0);
        EXPECT_LE(kept, Connection::keptStatementLimit());
    }
}

TEST_P(ConnectionTest, QueryHandedOutRunsAnotherStatement)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 1), ('b', 2)"));
    const QString sql = QStringLiteral("SELECT ItemNr FROM tbItem WHERE Menge = ?");
    QSqlQuery q = conn().run(sql, {1}, true, true);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("a"));

    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ItemNr FROM tbItem WHERE Menge = 2")));
    EXPECT_EQ(rowsOf(q), QStringList{QStringLiteral("b")});
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT Menge FROM tbItem WHERE ItemNr = ?")));
    q.addBindValue(QStringLiteral("b"));
    ASSERT_TRUE(q.exec());
    EXPECT_EQ(rowsOf(q), QStringList{QStringLiteral("2")});
    // The statement the query came from runs as before.
    EXPECT_EQ(runRows(sql, {2}), QStringList{QStringLiteral("b")});
    EXPECT_EQ(runRows(sql, {1}), QStringList{QStringLiteral("a")});
}

// The prepared bulk insert of the file database names the row ids of the
// rows that went in: those inserted at once, none for a refused row that
// stays out, and the id of one that its second try brought in. A server's
// connection is left to the bound statements.
TEST_P(ConnectionTest, BulkInsertNamesTheRowIdsOfTheRowsThatWentIn)
{
    makeItems();
    const QList<QVariantList> rows = {{QStringLiteral("a"), 1}, {QStringLiteral("a"), 2},
                                      {QStringLiteral("b"), 3}, {QStringLiteral("b"), 4},
                                      {QStringLiteral("c"), 5}};
    QList<qsizetype> refused;
    QList<qint64> rowids;
    Transaction t(conn());
    const bool done = SqliteBulk::insertRows(
        conn(), QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES (?, ?)"), rows,
        [&](qsizetype i) {
            refused << i;
            // The second "b" comes in on its second try, under a number of its own.
            if (i == 3)
                conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES "
                                                 "('b2', 4)"));
            return true;
        },
        &rowids);
    t.commit();
    if (isPostgres()) {
        EXPECT_FALSE(done);
        EXPECT_EQ(count(QStringLiteral("tbItem")), 0);
        return;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(refused, (QList<qsizetype>{1, 3}));
    QStringList stored;
    for (const qint64 id : rowids)
        stored << scalarRaw(QStringLiteral("SELECT ItemNr FROM tbItem WHERE ItemID = %1").arg(id))
                      .toString();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b2"),
                                   QStringLiteral("c")}));
    EXPECT_EQ(count(QStringLiteral("tbItem")), 4);
}

// The file database's bulk insert and bulk copy run one prepared statement
// for every row, past run(): the statement observer sees each run, a
// refused row's too, and the copy's read once. A server's connection is
// left to the bound statements and runs none of them.
TEST_P(ConnectionTest, EachRowOfABulkInsertOrCopyIsSeenByTheStatementObserver)
{
    makeItems();
    execRaw(QStringLiteral("CREATE TABLE tbCopy (Nr VARCHAR(20) NOT NULL UNIQUE, Menge INTEGER)"));
    QStringList seen;
    conn().setStatementObserver([&seen](const QString &sql) { seen << sql; });
    struct StopObserving
    {
        Connection &c;
        ~StopObserving() { c.setStatementObserver({}); }
    } stop{conn()};
    const QString insert = QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES (?, ?)");
    const QString select = QStringLiteral("SELECT ItemNr, Menge FROM tbItem ORDER BY ItemNr");
    const QString copy = QStringLiteral("INSERT INTO tbCopy (Nr, Menge) VALUES (?, ?)");
    QList<qsizetype> refused;
    Transaction t(conn());
    const bool inserted = SqliteBulk::insertRows(
        conn(), insert,
        {{QStringLiteral("a"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("b"), 3}},
        [&refused](qsizetype i) {
            refused << i;
            return true;
        });
    const bool copied = SqliteBulk::copyRows(conn(), select, conn(), copy,
                                             [](const QVariantList &) { return true; });
    t.commit();
    if (isPostgres()) {
        EXPECT_FALSE(inserted);
        EXPECT_FALSE(copied);
        EXPECT_EQ(seen, QStringList());
        return;
    }
    ASSERT_TRUE(inserted);
    ASSERT_TRUE(copied);
    EXPECT_EQ(refused, QList<qsizetype>{1});
    EXPECT_EQ(seen, (QStringList{insert, insert, insert, select, copy, copy}));
    EXPECT_EQ(count(QStringLiteral("tbCopy")), 2);
}

// A multi-row insert packed to the kind's budget of bound values runs on
// that kind and writes every row once, whatever the statements' bounds.
TEST_P(ConnectionTest, RowsPackedToTheKindsValueBudgetAreWrittenWhole)
{
    execRaw(QStringLiteral("CREATE TABLE tbChunk (Nr INTEGER NOT NULL UNIQUE, Name VARCHAR(20), "
                           "Menge INTEGER)"));
    const int budget = conn().valuesPerStatement();
    const int rowCount = budget / 3 * 5 / 2; // two and a half statements of three values a row
    QList<QVariantList> rows;
    for (int i = 1; i <= rowCount; ++i)
        rows.append(QVariantList{i, QString(QStringLiteral("Zeile ") + QString::number(i)), i % 7});
    const QList<SqlDialect::RowsChunk> chunks =
        SqlDialect::rowChunks(QStringLiteral("(?, ?, ?)"), rows, budget);
    EXPECT_EQ(chunks.size(), 3);
    for (const SqlDialect::RowsChunk &chunk : chunks) {
        EXPECT_LE(chunk.values.size(), budget);
        conn().executeRaw(QStringLiteral("INSERT INTO tbChunk (Nr, Name, Menge) VALUES ") +
                              chunk.rows,
                          chunk.values);
    }
    EXPECT_EQ(count(QStringLiteral("tbChunk")), rowCount);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT SUM(Nr) FROM tbChunk")).toLongLong(),
              qint64(rowCount) * (rowCount + 1) / 2);
    EXPECT_EQ(conn().queryColumn(QStringLiteral("SELECT Name FROM tbChunk WHERE Nr = ?"),
                                 {rowCount}),
              QStringList{QStringLiteral("Zeile ") + QString::number(rowCount)});
}

SEDIMO_DB_BACKENDS(ConnectionTest);

// Only a server connection can be lost.
class ServerConnectionTest : public ConnectionTest
{
};

TEST_P(ServerConnectionTest, LostConnectionRetriesReadsButNeverWrites)
{
    makeItems();

    // A read outside a transaction is run again on the reopened connection.
    terminateServerSession();
    {
        QSqlQuery q = conn().run(QStringLiteral("SELECT COUNT(*) FROM tbItem"), {}, true, true);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }

    // A write is not repeated: it fails with the lost connection, and the
    // connection is open again for the next statement.
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('w', 1)"));
    terminateServerSession();
    try {
        conn().executeRaw(QStringLiteral("UPDATE tbItem SET Menge = 2"));
        ADD_FAILURE() << "the write was reported as done";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.dbFailure(), DbFailure::LostConnection);
    }
    EXPECT_TRUE(conn().isOpen());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Menge FROM tbItem")).toInt(), 1);

    // Inside a transaction not even a read is repeated, and committing the
    // lost transaction does not pretend to have saved anything.
    {
        Transaction t(conn());
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('t')"));
        terminateServerSession();
        EXPECT_THROW(conn().run(QStringLiteral("SELECT COUNT(*) FROM tbItem"), {}, true, true),
                     SedimoError);
        EXPECT_THROW(t.commit(), SedimoError);
    }
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(count(QStringLiteral("tbItem")), 1);
}

TEST_P(ServerConnectionTest, WritesAfterTheLostSessionOfATransactionWaitForItsGuardToEnd)
{
    makeItems();
    {
        Transaction outer(conn());
        conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('vorher')"));
        terminateServerSession();
        EXPECT_THROW(conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('x')")),
                     SedimoError);
        // The reopened session would store a later write on its own, also
        // one in a transaction of its own: it is refused, reads still run.
        {
            Transaction inner(conn());
            try {
                conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('nach')"));
                ADD_FAILURE() << "a write ran outside the lost transaction";
            } catch (const SedimoError &e) {
                EXPECT_EQ(e.number(), 3246);
            }
        }
        EXPECT_EQ(count(QStringLiteral("tbItem")), 0);
        EXPECT_THROW(outer.commit(), SedimoError);
    }
    // Once the lost transaction's guard has ended, writes run again.
    EXPECT_EQ(conn().executeRaw(QStringLiteral("INSERT INTO tbItem (ItemNr) VALUES ('danach')")),
              1);
    EXPECT_EQ(count(QStringLiteral("tbItem")), 1);
}

TEST_P(ServerConnectionTest, BoundStatementRunsAgainWithoutBeingPreparedAgain)
{
    makeItems();
    execRaw(
        QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 1), ('b', 2), ('c', 3)"));
    const QString sql = QStringLiteral("SELECT ItemNr FROM tbItem WHERE Menge = ?");
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(runRows(sql, {m}), QStringList{QString(QLatin1Char('a' + m - 1))});
    // One statement on the server, run three times.
    EXPECT_EQ(preparedOnServer(QStringLiteral("WHERE Menge = $1")), 1);
    EXPECT_EQ(serverColumn(QStringLiteral("generic_plans + custom_plans"),
                           QStringLiteral("WHERE Menge = $1")),
              QStringList{QStringLiteral("3")});
    // DDL forgets it.
    conn().executeRaw(QStringLiteral("CREATE INDEX ix_item_menge ON tbItem (Menge)"));
    EXPECT_EQ(preparedOnServer(QStringLiteral("WHERE Menge = $1")), 0);
    EXPECT_EQ(runRows(sql, {2}), QStringList{QStringLiteral("b")});
}

TEST_P(ServerConnectionTest, KeptStatementsSurviveALostConnection)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 1), ('b', 2)"));
    const QString read =
        QStringLiteral("SELECT ItemNr, Menge FROM tbItem WHERE Menge >= ? ORDER BY ItemNr");
    const QString write = QStringLiteral("UPDATE tbItem SET Menge = Menge + ? WHERE ItemNr = ?");
    auto mengeOfA = [&] {
        return scalarRaw(QStringLiteral("SELECT Menge FROM tbItem WHERE ItemNr = 'a'")).toInt();
    };
    EXPECT_EQ(runRows(read, {1}), (QStringList{QStringLiteral("a|1"), QStringLiteral("b|2")}));
    EXPECT_EQ(conn().executeRaw(write, {10, QStringLiteral("a")}), 1);
    ASSERT_EQ(preparedOnServer(QStringLiteral("Menge >= $1")), 1);
    ASSERT_EQ(preparedOnServer(QStringLiteral("Menge + $1")), 1);

    // The kept read runs on the reopened session and is kept there again.
    terminateServerSession();
    EXPECT_EQ(runRows(read, {2}), (QStringList{QStringLiteral("a|11"), QStringLiteral("b|2")}));
    EXPECT_EQ(runRows(read, {3}), QStringList{QStringLiteral("a|11")});
    EXPECT_EQ(preparedOnServer(QStringLiteral("Menge >= $1")), 1);

    // The kept write is not repeated on the reopened session: it fails, and
    // runs once when it is given again.
    terminateServerSession();
    try {
        conn().executeRaw(write, {10, QStringLiteral("a")});
        ADD_FAILURE() << "the write was reported as done";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.dbFailure(), DbFailure::LostConnection);
    }
    EXPECT_TRUE(conn().isOpen());
    EXPECT_EQ(mengeOfA(), 11);
    EXPECT_EQ(conn().executeRaw(write, {10, QStringLiteral("a")}), 1);
    EXPECT_EQ(mengeOfA(), 21);

    // Inside a transaction the kept read is not repeated either.
    {
        Transaction t(conn());
        EXPECT_EQ(runRows(read, {21}), QStringList{QStringLiteral("a|21")});
        terminateServerSession();
        EXPECT_THROW(conn().run(read, {21}, true, true), SedimoError);
        EXPECT_THROW(t.commit(), SedimoError);
    }
    EXPECT_EQ(runRows(read, {21}), QStringList{QStringLiteral("a|21")});
}

TEST_P(ServerConnectionTest, KeptStatementTheSessionForgotIsPreparedAgainAndRunsOnce)
{
    makeItems();
    execRaw(QStringLiteral("INSERT INTO tbItem (ItemNr, Menge) VALUES ('a', 0)"));
    const QString read = QStringLiteral("SELECT ItemNr, Menge FROM tbItem WHERE ItemNr = ?");
    const QString write = QStringLiteral("UPDATE tbItem SET Menge = Menge + ? WHERE ItemNr = ?");
    // Statements dropped on the session behind the connection's back, as
    // DISCARD ALL or a pooler does.
    auto forget = [&] {
        QSqlQuery q(conn().database());
        ASSERT_TRUE(q.exec(QStringLiteral("DEALLOCATE ALL")));
    };
    int menge = 0;
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        EXPECT_EQ(runRows(read, {QStringLiteral("a")}),
                  QStringList{QStringLiteral("a|") + QString::number(menge)});
        EXPECT_EQ(conn().executeRaw(write, {1, QStringLiteral("a")}), 1);
        ++menge;
        std::unique_ptr<Transaction> t;
        if (inTransaction)
            t = std::make_unique<Transaction>(conn());
        forget();
        EXPECT_EQ(runRows(read, {QStringLiteral("a")}),
                  QStringList{QStringLiteral("a|") + QString::number(menge)});
        forget();
        EXPECT_EQ(conn().executeRaw(write, {1, QStringLiteral("a")}), 1);
        ++menge;
        if (t)
            t->commit();
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Menge FROM tbItem")).toInt(), menge);
        EXPECT_EQ(preparedOnServer(QStringLiteral("Menge + $1")), 1);
    }
}

// A statement the server refuses as stale (another session changed its table
// between its prepare and its run) is prepared anew: a busy server may refuse
// it many times in a row, and a run of 20 refusals is still ridden out; one it
// refuses for ever ends in the server's error after the 20th new prepare
// instead of running for ever.
TEST_P(ServerConnectionTest, AStatementRefusedAsStaleIsPreparedAgainTwentyTimesThenFails)
{
    // Refuses the first n calls with the server's code for a stale plan, then
    // answers; a sequence counts the calls, which no rollback takes back.
    execRaw(QStringLiteral(
        "CREATE FUNCTION stale_until(n integer) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN "
        "IF nextval('stale_calls') <= n THEN RAISE EXCEPTION 'cached plan must not change "
        "result type' USING ERRCODE = '0A000'; END IF; RETURN 1; END $$"));
    const QString call = QStringLiteral("SELECT stale_until(?)");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        std::unique_ptr<Transaction> t;
        if (inTransaction)
            t = std::make_unique<Transaction>(conn());
        auto calls = [&] {
            return scalarRaw(QStringLiteral("SELECT last_value FROM stale_calls")).toInt();
        };
        execRaw(QStringLiteral("DROP SEQUENCE IF EXISTS stale_calls"));
        execRaw(QStringLiteral("CREATE SEQUENCE stale_calls"));
        QStringList rows;
        EXPECT_NO_THROW(rows = runRows(call, {20}));
        EXPECT_EQ(rows, QStringList{QStringLiteral("1")});
        EXPECT_EQ(calls(), 21);

        execRaw(QStringLiteral("DROP SEQUENCE stale_calls"));
        execRaw(QStringLiteral("CREATE SEQUENCE stale_calls"));
        EXPECT_THROW(runRows(call, {1000}), SedimoError);
        EXPECT_EQ(calls(), 21);
        // The transaction goes on.
        EXPECT_EQ(runRows(call, {0}), QStringList{QStringLiteral("1")});
        if (t)
            t->commit();
    }
}

SEDIMO_DB_POSTGRESQL_ONLY(ServerConnectionTest);

// ---- the file database only ----------------------------------------------------------

class SqliteConnectionTest : public SedimoTest
{
};

TEST_F(SqliteConnectionTest, MissingFileIsAnErrorAndNotCreated)
{
    ConnectionParams p;
    p.mainFile = dataPath(QStringLiteral("fehlt.mdb"));
    Connection c(p);
    EXPECT_THROW(c.open(), SedimoError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(QFile::exists(p.mainFile));
}

TEST_F(SqliteConnectionTest, AttachedMasterDataResolvesUnqualifiedWithRollbackJournal)
{
    ConnectionParams p;
    p.mainFile = dataPath(QStringLiteral("Kelvasa.mdb"));
    p.stammFile = dataPath(QStringLiteral("KelvasaStamm.mdb"));
    for (const QString &f : {p.mainFile, p.stammFile})
        writeBytes(f, QByteArray());
    {
        Connection c(p);
        c.open();
        c.executeRaw(QStringLiteral("CREATE TABLE stamm.tbAuswahl (AuswahlID INTEGER PRIMARY KEY, "
                                    "AuswahlKategorie TEXT)"));
        c.executeRaw(QStringLiteral("CREATE TABLE tbBefund (BfnID INTEGER PRIMARY KEY, BfnAuswahlID INTEGER)"));
        c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl VALUES (1, 'Grube')"));
        c.executeRaw(QStringLiteral("INSERT INTO tbBefund VALUES (10, 1)"));
        QSqlQuery q = c.run(QStringLiteral("SELECT a.AuswahlKategorie FROM tbBefund b "
                                           "JOIN tbAuswahl a ON a.AuswahlID = b.BfnAuswahlID"),
                            {}, true, true);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Grube"));
        q = c.run(QStringLiteral("PRAGMA journal_mode"), {}, true, true);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toLower(), QStringLiteral("delete"));
        q = c.run(QStringLiteral("PRAGMA foreign_keys"), {}, true, true);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_TRUE(c.tableExists(QStringLiteral("TBAUSWAHL")));
        EXPECT_TRUE(c.columnExists(QStringLiteral("tbAuswahl"), QStringLiteral("auswahlkategorie")));
        EXPECT_EQ(c.primaryKey(QStringLiteral("tbAuswahl")), QStringList{QStringLiteral("AuswahlID")});
    }
    // The master-data table lives in the master-data file.
    ConnectionParams only;
    only.mainFile = p.stammFile;
    Connection s(only);
    s.open();
    EXPECT_TRUE(s.tableExists(QStringLiteral("tbAuswahl")));
    EXPECT_FALSE(s.tableExists(QStringLiteral("tbBefund")));
}

TEST_F(SqliteConnectionTest, BothFilesUseARollbackJournalEvenAfterWal)
{
    ConnectionParams p;
    p.mainFile = dataPath(QStringLiteral("Kelvasa.mdb"));
    p.stammFile = dataPath(QStringLiteral("KelvasaStamm.mdb"));
    for (const QString &f : {p.mainFile, p.stammFile})
        writeBytes(f, QByteArray());
    {
        // Another program left the master-data file in WAL mode.
        ConnectionParams only;
        only.mainFile = p.stammFile;
        Connection s(only);
        s.open();
        QSqlQuery q = s.run(QStringLiteral("PRAGMA journal_mode = WAL"), {}, true, true);
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toString().toLower(), QStringLiteral("wal"));
    }
    Connection c(p);
    c.open();
    for (const char *schema : {"main", "stamm"}) {
        SCOPED_TRACE(schema);
        QSqlQuery q = c.run(QStringLiteral("PRAGMA ") + QString::fromLatin1(schema)
                                + QStringLiteral(".journal_mode"),
                            {}, true, true);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toLower(), QStringLiteral("delete"));
    }
}

TEST_F(SqliteConnectionTest, OracleHasNoDriverHere)
{
    ConnectionParams p;
    p.kind = 1;
    p.host = QStringLiteral("ora.example");
    p.user = QStringLiteral("kelvasa");
    p.password = QStringLiteral("Geheim");
    Connection c(p);
    try {
        c.open();
        ADD_FAILURE() << "Oracle opened";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Oracle wird auf diesem System nicht unterstützt"));
    }
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(c.connectionText().contains(QStringLiteral("Geheim")));
}

} // namespace
