// Setting up a PostgreSQL database as a Sedimo database: the service, the
// sedimo_mktemplate command around it, and the program's connection to a
// server that wants a password.

#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Schema.h"
#include "core/db/ServerSetup.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A role the test server lets in only with its password (see
// tools/pg-test-server.sh); every other role is trusted there.
const QString kPasswordRole = QStringLiteral("sedimo_pwcheck");
// The case table of the command test repeats this text as a literal. Both must be changed
// together, or its successful runs will be refused by the server.
const QString kPassword = QStringLiteral("Richtig-7x");

// The fixture's schema is empty at the start of a test, so table counts can be compared directly
// with Schema::tables(). The tests also rely on their helpers working in the same schema that
// setUp() fills.
class ServerSetupTest : public DbTest
{
protected:
    // Row counts of every table of the test's schema.
    QMap<QString, qint64> rowCounts()
    {
        // The keys are names as the server stores them, in lower case for unquoted names: tbUser
        // appears as tbuser. A table without rows is listed with 0, so the size of the map is the
        // number of tables.
        QMap<QString, qint64> out;
        const QStringList tables = conn().queryColumn(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"));
        for (const QString &t : tables)
            out.insert(t, conn().queryColumn(QStringLiteral("SELECT COUNT(*) FROM ") + t).value(0).toLongLong());
        return out;
    }

    // The password role, with the right to build tables in the test's
    // schema; false (and the test fails) when the server lets it in without
    // its password, since then no password case would test anything.
    bool preparePasswordRole()
    {
        // The role is shared by every test process on the server; two
        // processes changing it at once fail with "tuple concurrently
        // updated", so the changes run in one transaction behind a lock.
        execRaw(QStringLiteral("DO $$ BEGIN PERFORM pg_advisory_xact_lock(hashtext('") + kPasswordRole
                + QStringLiteral("')); BEGIN CREATE ROLE ") + kPasswordRole
                + QStringLiteral(" LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END; ALTER ROLE ")
                + kPasswordRole + QStringLiteral(" PASSWORD '") + kPassword
                + QStringLiteral("'; GRANT ALL ON SCHEMA ") + schema() + QStringLiteral(" TO ")
                + kPasswordRole + QStringLiteral("; END $$"));
        // Everything but the login stays as in the test's own connection, so a refusal points to
        // the wrong password.
        ConnectionParams p = params();
        p.user = kPasswordRole;
        p.password = QStringLiteral("falsch");
        Connection wrong(p);
        try {
            wrong.open();
        } catch (const SedimoError &) {
            // Being refused is the good outcome: the server does check this role's password.
            return true;
        }
        // ADD_FAILURE records the failure but does not leave the function. The false returned
        // after it lets the caller's ASSERT_TRUE end the test.
        ADD_FAILURE() << "the test server does not ask " << kPasswordRole.toStdString()
                      << " for a password: start it with the current tools/pg-test-server.sh";
        return false;
    }
};

// The coordinate systems of the file template, one text per row.
QStringList templateEpsgRows()
{
    QStringList rows;
    const QString name = QStringLiteral("template-epsg");
    {
        // The database and query objects live in this inner block so that they are gone before
        // removeDatabase() is called. Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(testBuildDir() + QStringLiteral("/share/sedimo/Kelvasa.mdb"));
        // Options count only if set before open(). Read-only access also keeps SQLite from
        // creating an empty file when the template is missing; open() fails instead.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral(
            "SELECT EPSGID, EPSGName, EPSG_SYS_KIND, srText, proj4Text FROM tbEPSG ORDER BY EPSGID")));
        while (q.next()) {
            QStringList cells;
            // The five cells follow the column order of the query. A NULL becomes an empty text,
            // just as COALESCE does in the server query this list is compared with.
            for (int i = 0; i < 5; ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

TEST_P(ServerSetupTest, EmptySchemaGetsEveryTableTheStartingRowsAndTheTemplatesCoordinateSystems)
{
    const ServerSetup::Outcome first = ServerSetup::setUp();
    EXPECT_EQ(first.tablesCreated, Schema::tables().size());
    EXPECT_EQ(rowCounts().size(), Schema::tables().size());

    // Builds the same text per row as templateEpsgRows(), with the same columns, separator and
    // order. COALESCE is needed because joining with a NULL would make the whole row NULL.
    const QStringList serverRows = conn().queryColumn(QStringLiteral(
        "SELECT EPSGID || '|' || COALESCE(EPSGName, '') || '|' || COALESCE(EPSG_SYS_KIND, '') || '|' "
        "|| COALESCE(srText, '') || '|' || COALESCE(proj4Text, '') FROM tbEPSG ORDER BY EPSGID"));
    const QStringList fileRows = templateEpsgRows();
    // Guards the comparison after it: two empty lists would be equal as well.
    EXPECT_GT(fileRows.size(), 100);
    EXPECT_EQ(serverRows, fileRows);
    EXPECT_EQ(first.coordinateSystems, fileRows.size());
    // rowsAdded counts all rows, coordinate systems included, so it must be larger as soon as any
    // other starting row is written.
    EXPECT_GT(first.rowsAdded, first.coordinateSystems);

    // The administrator is there without a password: the first start asks.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbUser WHERE UserID = 1 "
                                       "AND COALESCE(PWHash, '') = '' AND COALESCE(UserPwd, '') = ''"))
                  .toInt(),
              1);

    const QMap<QString, qint64> afterFirst = rowCounts();
    // Setting up a finished database again must change nothing. The outcome says so, and the row
    // counts taken before and after confirm it independently.
    const ServerSetup::Outcome second = ServerSetup::setUp();
    EXPECT_FALSE(second.changed());
    EXPECT_EQ(second.tablesCreated, 0);
    EXPECT_EQ(second.rowsAdded, 0);
    EXPECT_EQ(rowCounts(), afterFirst);
}

TEST_P(ServerSetupTest, TablesOfOtherProgramsAreLeftAlone)
{
    execRaw(QStringLiteral("CREATE TABLE kunden (id INTEGER PRIMARY KEY, name VARCHAR(20))"));
    execRaw(QStringLiteral("INSERT INTO kunden VALUES (1, 'Meier'), (2, 'Schulz')"));
    const ServerSetup::Outcome done = ServerSetup::setUp();
    // The full number of tables is still created, so a table of another program neither blocks the
    // set-up nor counts as one of its own.
    EXPECT_EQ(done.tablesCreated, Schema::tables().size());
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT string_agg(name, ',' ORDER BY id) FROM kunden")).toString(),
              QStringLiteral("Meier,Schulz"));
    // Besides the rows, the columns are compared, since a set-up that completes existing tables
    // could have added some here.
    EXPECT_EQ(conn().queryColumn(QStringLiteral(
                  "SELECT column_name FROM information_schema.columns WHERE table_schema = "
                  "current_schema() AND table_name = 'kunden' ORDER BY ordinal_position")),
              (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
}

TEST_P(ServerSetupTest, ForeignTableWithOneOfSedimosNamesStopsBeforeAnythingIsWritten)
{
    // The name is one Sedimo uses, but the columns are not, which is how the set-up can tell that
    // the table is foreign.
    execRaw(QStringLiteral("CREATE TABLE tbUser (id INTEGER, name VARCHAR(20))"));
    execRaw(QStringLiteral("INSERT INTO tbUser VALUES (1, 'fremd')"));
    try {
        ServerSetup::setUp();
        ADD_FAILURE() << "a foreign tbUser was accepted";
    } catch (const SedimoError &e) {
        // The message has to name the table, so that the user knows which one is in the way.
        EXPECT_TRUE(e.description().contains(QStringLiteral("tbUser"))) << e.description().toStdString();
    }
    // Clears what the connection remembers of the catalogue, so that the checks below see the
    // state after the failed set-up.
    conn().clearCatalogCache();
    const QMap<QString, qint64> counts = rowCounts();
    // The foreign table must be the only one. A further key would mean that tables were created
    // before the conflict was noticed.
    EXPECT_EQ(counts.keys(), QStringList{QStringLiteral("tbuser")});
    EXPECT_EQ(counts.value(QStringLiteral("tbuser")), 1);
}

// The program opens the set-up database with a password the server asks
// for; a wrong one ends in the one question whether to switch.
TEST_P(ServerSetupTest, ProgramAsksForThePasswordOnlyWhenTheServerWantsOne)
{
    ASSERT_TRUE(preparePasswordRole());
    ServerSetup::setUp();
    // The role is stored as the program's user name, so that getConnection() logs in with it and
    // meets the password request.
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Postgres"), QStringLiteral("UserName"), kPasswordRole));
    Module1::setDbKind(2);

    // Exactly one answer is prepared, for the one question expected.
    script({QStringLiteral("input: ") + kPassword});
    EXPECT_TRUE(Module1::getConnection());
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
              QStringLiteral("Geben Sie bitte das Passwort an"));
    // The query now runs as the password role, so getConnection() has put its new connection in
    // place of the test's.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT current_user")).toString(), kPasswordRole);
    EXPECT_FALSE(readBytes(Module1::settingsFilePath()).contains(kPassword.toUtf8()));

    // With the password in memory the next connection asks nothing.
    EXPECT_TRUE(Module1::getConnection());
    EXPECT_EQ(dialogs().transcript().size(), 1);

    // Forgets the password kept in memory; without this the next call would connect without
    // asking.
    Module1::setServerPassword(QString());
    script({QStringLiteral("input: falsch"), QStringLiteral("msgbox: Nein")});
    EXPECT_FALSE(Module1::getConnection());
    // The transcript keeps growing: one entry from the first connection, then the password
    // question and the message about the failure make three.
    ASSERT_EQ(dialogs().transcript().size(), 3);
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("title")).toString(),
              QStringLiteral("Fehler bei der Verbindung zum Datenbankserver"));
}

// Runs sedimo_mktemplate in its own session (no terminal to ask on) in the
// given folder with the given environment.
struct ToolRun
{
    // Stays at -1 if the command does not start, does not finish in time or crashes, so such a run
    // never matches an expected code.
    int exitCode = -1;
    QString out;
    QString err;
    // Puts the error text after the normal output, so a check need not know which stream a message
    // went to. The order between the streams is lost.
    QString all() const { return out + err; }
};

ToolRun runTool(const QStringList &args, const QString &folder,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    // Runs in the child between fork and exec, so it must be set before start() and may only make
    // calls allowed there. Without its own session, a test started from a shell could stop at a
    // password prompt.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(testBuildDir() + QStringLiteral("/bin/sedimo_mktemplate"), args);
    ToolRun r;
    // Waits up to 60 seconds. On a timeout the QProcess destructor kills the command when the
    // function returns.
    if (!p.waitForFinished(60000))
        return r;
    // Qt's exit code means nothing after a crash, so the exit status is looked at first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST_P(ServerSetupTest, CommandTakesThePasswordFromTheEnvironmentRefusesAWrongOneAndStoresNone)
{
    ASSERT_TRUE(preparePasswordRole());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QStringList args{QStringLiteral("--server"),
                           QStringLiteral("--host=") + params().host,
                           QStringLiteral("--port=") + QString::number(params().port),
                           QStringLiteral("--dbname=") + params().database,
                           QStringLiteral("--username=") + kPasswordRole,
                           QStringLiteral("--schema=") + schema()};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // A password or password file set for whoever runs the tests would otherwise reach the command
    // and let the case without a password succeed.
    env.remove(QStringLiteral("PGPASSWORD"));
    env.remove(QStringLiteral("PGPASSFILE"));

    // The order matters: the two refused runs come first and must leave the schema empty, the
    // third creates the tables, and the fourth finds them finished.
    const struct
    {
        const char *name;
        const char *password; // nullptr: none in the environment
        int exitCode;
        const char *says;
    } cases[] = {
        {"wrong password", "falsch", 1, "keine Verbindung zur Datenbank"},
        {"no password and no terminal to ask on", nullptr, 1, "PGPASSWORD"},
        {"password from the environment", "Richtig-7x", 0, "als Sedimo-Datenbank eingerichtet"},
        {"second run", "Richtig-7x", 0, "es wurde nichts geändert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The environment is shared by all rounds. The second case therefore has to remove the
        // variable, or it would still carry the wrong password of the first.
        if (c.password)
            env.insert(QStringLiteral("PGPASSWORD"), QString::fromUtf8(c.password));
        else
            env.remove(QStringLiteral("PGPASSWORD"));
        const ToolRun r = runTool(args, home.path(), env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.all().contains(QString::fromUtf8(c.says)))
            << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.all().contains(kPassword));
        // The command changes the schema from another process, which this connection does not
        // notice by itself.
        conn().clearCatalogCache();
        // A refused run must leave no table at all, a successful one the full set. For the second
        // run this also shows that nothing was added or lost.
        EXPECT_EQ(rowCounts().size(), c.exitCode == 0 ? Schema::tables().size() : 0);
    }
    // Nothing was written for the user: no password file, no folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// The suite runs on PostgreSQL alone, as its statements use the server's catalogue and roles. The
// empty first argument means that test names get no prefix.
INSTANTIATE_TEST_SUITE_P(, ServerSetupTest, ::testing::Values(DbBackend::PostgreSQL),
                         DbTest::backendName);

// A plain TEST without the database fixture: the arguments are refused before a connection is
// tried, so no server is needed.
TEST(ServerSetupCommand, RefusesWrongArgumentsAndNeverMakesAFolderFromAnOption)
{
    // Help ends with 0 and wrong arguments with 2, while the failed connections in the test above
    // end with 1. An option is never taken as the value of the one before it: after --dbname,
    // --help counts as a missing value and does not show the help.
    const struct
    {
        QStringList args;
        int exitCode;
        const char *says;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Aufruf:"},
        {{QStringLiteral("-h")}, 0, "Aufruf:"},
        {{}, 2, "kein Ordner angegeben"},
        {{QStringLiteral("--bogus")}, 2, "unbekannte Option --bogus"},
        {{QStringLiteral("--folder=x")}, 2, "unbekannte Option --folder"},
        {{QStringLiteral("-x"), QStringLiteral("Ordner")}, 2, "unbekannte Option -x"},
        {{QStringLiteral("--server"), QStringLiteral("--host")}, 2, "zur Option --host fehlt der Wert"},
        {{QStringLiteral("--server"), QStringLiteral("--dbname"), QStringLiteral("--help")}, 2,
         "zur Option --dbname fehlt der Wert"},
        {{QStringLiteral("--server"), QStringLiteral("--port=abc")}, 2, "ungültiger Port abc"},
        {{QStringLiteral("--host=h"), QStringLiteral("Ordner")}, 2, "nur mit --server"},
        {{QStringLiteral("--server"), QStringLiteral("Ordner")}, 2, "--server nimmt keinen Ordner"},
        {{QStringLiteral("eins"), QStringLiteral("zwei")}, 2, "nur ein Ordner"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Each case gets a fresh, empty working folder, so that anything left behind belongs to
        // that case. An option mistaken for a folder name, such as --bogus, would show up in the
        // listing at the end.
        QTemporaryDir cwd;
        ASSERT_TRUE(cwd.isValid());
        const ToolRun r = runTool(c.args, cwd.path());
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.all().contains(QString::fromUtf8(c.says)))
            << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

} // namespace
