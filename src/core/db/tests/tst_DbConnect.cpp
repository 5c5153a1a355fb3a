/*
 * Tests how the global database connection is built, opened and replaced, and how openMyDatabase
 * reads from it. One fixture runs its tests against real database backends; the other needs none
 * and works on the settings file, with dialog answers queued in advance through script(). Server
 * values, the global connection and the text in Navigation are shared by the whole run, so both
 * fixtures reset them around each test. A test queues its answers before the call that shows the
 * dialogs, then checks the transcript, the settings and the values left in memory.
 */
#include "core/db/Module1_dbconnect.h"

#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"

#include <QJsonObject>

namespace {

QString ini(const QString &section, const QString &key)
{
    return Module1::Read_INI(section, key);
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test is marked failed but runs on.
void setIni(const QString &section, const QString &key, const QString &value)
{
    ASSERT_TRUE(Module1::Write_INI(section, key, value));
}

// The dialogs shown so far of one kind ("input", "msgbox", "error").
QList<QJsonObject> shown(const QString &kind)
{
    // The order of the transcript is kept, so an index into the result is the position among the
    // dialogs of that kind.
    QList<QJsonObject> out;
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(QStringLiteral("kind")).toString() == kind)
            out.append(e);
    }
    return out;
}

// Resets the run-wide server values around each test.
void clearServerValues()
{
    Module1::setServerProvider(QString());
    Module1::setServerHost(QString());
    Module1::setServerHost2(QString());
    Module1::setServerPort(QString());
    Module1::setServerDBName(QString());
    Module1::setServerUser(QString());
    Module1::setServerPassword(QString());
    Module1::setServerSchema(QString());
    // With zero as the starting point, the 15 expected by later tests has to come from reading the
    // settings and not from an earlier test.
    Module1::setSqlTimeOut(0);
    Module1::setLikeOpen(QString());
    Module1::setLikeClose(QString());
}

// ---------------------------------------------------------------- on a database

class DbConnectTest : public DbTest
{
protected:
    void SetUp() override
    {
        // Cleared before the base set-up, so that server values the base may set for its backend
        // are not wiped again. TearDown mirrors this: the base finishes first, then the values go.
        clearServerValues();
        DbTest::SetUp();
    }
    void TearDown() override
    {
        DbTest::TearDown();
        clearServerValues();
        Navigation::setConnectionString(QString());
    }

    void createNumbers()
    {
        // The tests count on exactly these two columns and three rows: the filter ZahlID > 1 must
        // leave two rows, and the columns-only recordset must report two fields.
        execRaw(QStringLiteral("CREATE TABLE tbZahl (ZahlID INTEGER NOT NULL PRIMARY KEY, "
                               "Name VARCHAR(20))"));
        execRaw(QStringLiteral("INSERT INTO tbZahl (ZahlID, Name) VALUES (1, 'eins'), "
                               "(2, 'zwei'), (3, 'drei')"));
    }
};

TEST_P(DbConnectTest, GetConnectionReplacesTheGlobalConnectionWithOneOnTheSameDatabase)
{
    createNumbers();
    // Holding the shared pointer keeps the old object alive after the replacement. Its address
    // therefore can't be reused by the new connection, which would spoil the comparison, and
    // isOpen() can still be asked.
    const std::shared_ptr<Connection> before = Module1::dbConnection();
    ASSERT_TRUE(before);

    EXPECT_TRUE(Module1::getConnection());

    const std::shared_ptr<Connection> after = Module1::dbConnection();
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    EXPECT_FALSE(before->isOpen()) << "the replaced connection is closed";
    EXPECT_TRUE(after->isOpen());
    EXPECT_EQ(&conn(), after.get());
    // The table was created through the old connection, so finding its row through the new one
    // shows that both lead to the same database.
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Name FROM tbZahl WHERE ZahlID = 2")).toString(),
              QStringLiteral("zwei"));
    // The two parts carry the quotes as well as the wildcards: put around zwei they give '%zwei%',
    // so a caller adds no quotes of its own.
    EXPECT_EQ(Module1::likeOpen(), QStringLiteral("'%"));
    EXPECT_EQ(Module1::likeClose(), QStringLiteral("%'"));

    // Navigation gets the form of the text without the password, on either kind of backend.
    const QString text = Navigation::connectionString();
    if (isPostgres()) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("DRIVER={PostgreSQL ANSI};SERVER=")
                                    + params().host))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("PWD"))) << text.toStdString();
        EXPECT_EQ(Module1::serverSchema(), schema());
    } else {
        EXPECT_TRUE(text.contains(QStringLiteral("Data Source=") + Module1::dbFolder()
                                  + QStringLiteral("Kelvasa.mdb;")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Password"))) << text.toStdString();
        // The master-data file is attached again.
        EXPECT_TRUE(after->params().stammFile.endsWith(QStringLiteral("/KelvasaStamm.mdb")));
    }
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(DbConnectTest, ReopenOnlyOpensTheSameConnectionAgainAndAnswersFalse)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    c->close();
    // With the second argument true, the existing object is opened again and not replaced. The
    // result is false although the connection is open afterwards, so false alone doesn't mean
    // failure here.
    EXPECT_FALSE(Module1::getConnection(false, true));
    EXPECT_EQ(Module1::dbConnection().get(), c.get());
    EXPECT_TRUE(c->isOpen());
}

TEST_P(DbConnectTest, OpenMyDatabaseReadsRowsOrOnlyTheColumns)
{
    createNumbers();
    Recordset rs = Module1::openMyDatabase(QStringLiteral("tbZahl"), false,
                                           QStringLiteral("WHERE ZahlID > 1"),
                                           QStringLiteral("ORDER BY ZahlID DESC"));
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.recordCount(), 2);
    // Descending order puts ZahlID 3 first, and the filter has dropped row 1, so the recordset
    // starts on drei.
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("drei"));

    // The flag asks for the columns without rows: openMyDatabaseSql adds the condition 1 = 0 for
    // it. The recordset is open and at its end at once, yet its fields can be looked up.
    Recordset empty = Module1::openMyDatabase(QStringLiteral("tbZahl"), true, QString(), QString());
    ASSERT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.isEOF());
    EXPECT_EQ(empty.fieldCount(), 2);
    EXPECT_TRUE(empty.hasField(QStringLiteral("ZahlID")));
}

TEST_P(DbConnectTest, OpenMyDatabaseGivesNoRecordsetWhenTheUserLeavesTheErrorDialog)
{
    // The answer must be queued first because the dialog comes up inside openMyDatabase. After it
    // the caller gets a closed recordset, so isOpen() has to be checked before reading.
    script({QStringLiteral("error: 2")});
    Recordset rs = Module1::openMyDatabase(QStringLiteral("tbFehltHier"), false, QString(), QString());
    EXPECT_FALSE(rs.isOpen());
}

// TEST_P bodies run only once they are instantiated with parameters, so the fixture has to be
// listed here for the backends.
SEDIMO_DB_BACKENDS(DbConnectTest);

// ---------------------------------------------------------------- without a database

class ConnectionSettingsTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        clearServerValues();
        // The folder must end in a slash, because the file name is appended directly:
        // /daten/grabung/ becomes /daten/grabung/Kelvasa.mdb.
        Module1::setDbFolder(dataDir() + QLatin1Char('/'));
        // Counts restarts and reports success without launching a program. The lambda captures
        // this fixture, so TearDown must put the previous launcher back before the object is gone.
        m_previousLauncher = Module1::setProgramLauncher([this](const QString &, const QStringList &) {
            ++m_restarts;
            return true;
        });
    }
    void TearDown() override
    {
        // Tests that only build texts or read settings may leave no connection, hence the null
        // check. An existing one is closed before the global pointer is dropped.
        if (const std::shared_ptr<Connection> c = Module1::dbConnection())
            c->close();
        Module1::setDbConnection(nullptr);
        Module1::setDbKind(0);
        clearServerValues();
        Navigation::setConnectionString(QString());
        Module1::setProgramLauncher(m_previousLauncher);
        SedimoTest::TearDown();
    }

    int m_restarts = 0;
    Module1::ProgramLauncher m_previousLauncher;

    // Stores a complete set of values except the password and the time-out. The default "?" means
    // that no second host is wanted, so it isn't asked for; an empty host2 counts as missing and
    // brings up the box.
    void storeOracle(const QString &host2 = QStringLiteral("?"))
    {
        setIni(QStringLiteral("Oracle"), QStringLiteral("SQLServer"), QStringLiteral("ora1.local"));
        setIni(QStringLiteral("Oracle"), QStringLiteral("SQLServer2"), host2);
        setIni(QStringLiteral("Oracle"), QStringLiteral("Port"), QStringLiteral("1521"));
        setIni(QStringLiteral("Oracle"), QStringLiteral("DBName"), QStringLiteral("KELV"));
        setIni(QStringLiteral("Oracle"), QStringLiteral("UserName"), QStringLiteral("grabung"));
    }
};

TEST_F(ConnectionSettingsTest, ConnectionTextsOfEveryKind)
{
    Module1::setServerProvider(QStringLiteral("OraOLEDB.Oracle.1"));
    Module1::setServerHost(QStringLiteral("ora1"));
    Module1::setServerPort(QStringLiteral("1521"));
    Module1::setServerDBName(QStringLiteral("KELV"));
    Module1::setServerUser(QStringLiteral("u"));
    Module1::setServerPassword(QStringLiteral("p;w"));

    // With a single host the database name goes in as SID. A second host adds another ADDRESS with
    // the same port and turns SID into SERVICE_NAME.
    const QString oneHost = QStringLiteral(
        "Provider=OraOLEDB.Oracle.1;User ID=u;Data Source=(DESCRIPTION=(ADDRESS_LIST=(ADDRESS="
        "(PROTOCOL=TCP)(HOST=ora1)(PORT=1521)))(LOAD_BALANCE = yes)(CONNECT_DATA=(SID=KELV)"
        "(SERVER=DEDICATED)))");
    const QString twoHosts = QStringLiteral(
        "Provider=OraOLEDB.Oracle.1;User ID=u;Data Source=(DESCRIPTION=(ADDRESS_LIST=(ADDRESS="
        "(PROTOCOL=TCP)(HOST=ora1)(PORT=1521))(ADDRESS=(PROTOCOL=TCP)(HOST=ora2)(PORT=1521)))"
        "(LOAD_BALANCE = yes)(CONNECT_DATA=(SERVICE_NAME=KELV)(SERVER=DEDICATED)))");
    const QString tail = QStringLiteral(";ChunkSize=65535;AutoCommit=True");
    // Empty and "?" both have to give the single-host text, so the marker kept in the settings
    // never turns up as a host name.
    const struct
    {
        const char *host2;
        QString base;
    } oracle[] = {{"", oneHost}, {"?", oneHost}, {"ora2", twoHosts}};
    for (const auto &c : oracle) {
        SCOPED_TRACE(c.host2);
        Module1::setServerHost2(QString::fromUtf8(c.host2));
        // The password sits between the data source and the fixed tail, so the two forms differ
        // only in that middle part.
        EXPECT_EQ(Module1::oracleConnectionText(true), c.base + QStringLiteral(";Password=p;w") + tail);
        EXPECT_EQ(Module1::oracleConnectionText(false), c.base + tail);
    }

    Module1::setServerProvider(QStringLiteral("PostgreSQL ANSI"));
    Module1::setServerHost(QStringLiteral("pg.local"));
    Module1::setServerPort(QStringLiteral("5432"));
    Module1::setServerDBName(QStringLiteral("kelvasa"));
    Module1::setServerUser(QStringLiteral("Kelvasa"));
    // The driver name is taken from the provider value. The second host is still ora2 from the
    // loop above but has no place in this text.
    const QString pg = QStringLiteral(
        "DRIVER={PostgreSQL ANSI};SERVER=pg.local;PORT=5432;DATABASE=kelvasa;UID=Kelvasa;");
    EXPECT_EQ(Module1::postgresConnectionText(true), pg + QStringLiteral("PWD=p;w;"));
    EXPECT_EQ(Module1::postgresConnectionText(false), pg);

    Module1::setDbFolder(QStringLiteral("/daten/grabung/"));
    const QString jet = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;User ID = Admin;Data Source=/daten/grabung/Kelvasa.mdb;"
        "Mode=ReadWrite|Share Deny None;Persist Security Info=False;");
    EXPECT_EQ(Module1::jetConnectionText(true), jet + QStringLiteral("Jet OLEDB:Database Password=Vux;"));
    EXPECT_EQ(Module1::jetConnectionText(false), jet);
}

TEST_F(ConnectionSettingsTest, OracleSettingsAskOnlyForMissingValuesAndNeverStoreThePassword)
{
    // Host, database name and user are stored, while the second host is empty and the port is 0.
    // Together with the password that makes three boxes, and the answers below must follow their
    // order.
    storeOracle(QString());
    setIni(QStringLiteral("Oracle"), QStringLiteral("Port"), QStringLiteral("0")); // counts as missing
    script({QStringLiteral("input: "),           // second host left empty
            QStringLiteral("input: 1522"),       // port
            QStringLiteral("input: ge heim!")}); // password
    bool askAll = false;
    EXPECT_TRUE(Module1::readOracleSettings(askAll));
    EXPECT_FALSE(askAll);

    const QList<QJsonObject> boxes = shown(QStringLiteral("input"));
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].value(QStringLiteral("title")).toString(), QStringLiteral("Angabe optional"));
    EXPECT_EQ(boxes[0].value(QStringLiteral("text")).toString(),
              QStringLiteral("Geben Sie bitte den sekundären Oracle-Host an"));
    EXPECT_EQ(boxes[1].value(QStringLiteral("text")).toString(), QStringLiteral("Geben Sie bitte den Port an"));
    EXPECT_EQ(boxes[2].value(QStringLiteral("title")).toString(), QStringLiteral("Angabe erforderlich"));
    EXPECT_EQ(boxes[2].value(QStringLiteral("text")).toString(),
              QStringLiteral("Geben Sie bitte das Passwort an"));

    // An empty answer to the optional box is stored as "?", which makes the next reading treat the
    // question as answered.
    EXPECT_EQ(ini(QStringLiteral("Oracle"), QStringLiteral("SQLServer2")), QStringLiteral("?"));
    EXPECT_EQ(Module1::serverHost2(), QStringLiteral("?"));
    EXPECT_EQ(ini(QStringLiteral("Oracle"), QStringLiteral("Port")), QStringLiteral("1522"));
    EXPECT_EQ(Module1::serverHost(), QStringLiteral("ora1.local"));
    EXPECT_EQ(Module1::serverUser(), QStringLiteral("grabung"));
    EXPECT_EQ(Module1::serverPassword(), QStringLiteral("ge heim!"));
    EXPECT_TRUE(ini(QStringLiteral("Oracle"), QStringLiteral("UserPWD")).isEmpty());
    // Searches the raw file for a piece of the password, so a plain copy under some other key
    // would be noticed too.
    EXPECT_FALSE(readBytes(Module1::settingsFilePath()).contains("heim"));
    // No SQLTimeOut key was stored, so the default of 15 applies.
    EXPECT_EQ(Module1::sqlTimeOut(), 15);

    // The password stays for the run: a second reading asks nothing.
    EXPECT_TRUE(Module1::readOracleSettings(askAll));
    // The transcript keeps growing, so a count that is still 3 means the second reading showed no
    // box.
    EXPECT_EQ(shown(QStringLiteral("input")).size(), 3);
}

TEST_F(ConnectionSettingsTest, AskAllShowsEveryBoxWithTheStoredValueProposed)
{
    storeOracle(QStringLiteral("ora2.local"));
    Module1::setServerPassword(QStringLiteral("alt"));
    // One answer per box: the first is for the host, the second for the second host, the fifth for
    // the user and the sixth for the password. <enter> accepts the proposed value, whereas an
    // empty answer clears it.
    script({QStringLiteral("input: <enter>"), QStringLiteral("input: "), QStringLiteral("input: <enter>"),
            QStringLiteral("input: <enter>"), QStringLiteral("input: neu"), QStringLiteral("input: <enter>")});
    bool askAll = true;
    EXPECT_TRUE(Module1::readOracleSettings(askAll));
    EXPECT_TRUE(askAll);
    const QList<QJsonObject> boxes = shown(QStringLiteral("input"));
    ASSERT_EQ(boxes.size(), 6);
    EXPECT_EQ(boxes[0].value(QStringLiteral("default")).toString(), QStringLiteral("ora1.local"));
    // Emptying the box replaces the stored ora2.local with the marker for no second host.
    EXPECT_EQ(ini(QStringLiteral("Oracle"), QStringLiteral("SQLServer2")), QStringLiteral("?"));
    EXPECT_EQ(Module1::serverUser(), QStringLiteral("neu"));
    EXPECT_EQ(ini(QStringLiteral("Oracle"), QStringLiteral("UserName")), QStringLiteral("neu"));
    EXPECT_EQ(Module1::serverPassword(), QStringLiteral("alt")) << "the proposal is the password in memory";
}

TEST_F(ConnectionSettingsTest, TimeOutFromTheSettings)
{
    storeOracle();
    // With the password already in memory and the other values stored, nothing is missing and no
    // dialog answers need to be scripted.
    Module1::setServerPassword(QStringLiteral("x"));
    const struct
    {
        const char *stored; // nullptr: key missing
        qint16 expected;
    } cases[] = {{nullptr, 15}, {"", 15}, {"0", 15}, {"30", 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            setIni(QStringLiteral("Oracle"), QStringLiteral("SQLTimeOut"), QString::fromUtf8(c.stored));
        bool askAll = false;
        EXPECT_TRUE(Module1::readOracleSettings(askAll));
        EXPECT_EQ(Module1::sqlTimeOut(), c.expected);
    }
    // Text that is no number isn't replaced by the default of 15 as empty and 0 are; reading the
    // settings throws.
    setIni(QStringLiteral("Oracle"), QStringLiteral("SQLTimeOut"), QStringLiteral("bald"));
    bool askAll = false;
    EXPECT_THROW(Module1::readOracleSettings(askAll), SedimoError);
}

TEST_F(ConnectionSettingsTest, IncompleteOracleValuesOfferToEndTheProgram)
{
    storeOracle();
    // Kind 1 sends getConnection through the Oracle settings. Only the password is missing there,
    // so the single input box is the one cancelled below.
    Module1::setDbKind(1);
    script({QStringLiteral("input: <cancel>"), QStringLiteral("msgbox: Nein")});
    EXPECT_FALSE(Module1::getConnection());
    const QList<QJsonObject> boxes = shown(QStringLiteral("msgbox"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].value(QStringLiteral("title")).toString(),
              QStringLiteral("Datenbankzugangsinformationen"));
    EXPECT_EQ(boxes[0].value(QStringLiteral("text")).toString(),
              QStringLiteral("Die Zugangsdaten sind nicht vollständig.\r\n"
                             "Möchten Sie noch einmal die Zugangsdaten eingeben (Ja)\r\n"
                             "oder möchten Sie Sedimo schließen? (Nein)"));
    // The request to end the program is only counted under test, so getConnection returns and its
    // false result can be checked as well.
    EXPECT_EQ(endCalls(), 1);
    EXPECT_TRUE(ini(QStringLiteral("Oracle"), QStringLiteral("UserPWD")).isEmpty());
}

TEST_F(ConnectionSettingsTest, OracleCannotOpenAndTheUserSwitchesToTheLocalDatabase)
{
    storeOracle();
    setIni(QStringLiteral("DB"), QStringLiteral("DBConn"), QStringLiteral("Oracle"));
    Module1::setDbKind(1);
    // The answers follow the course of the call: the password, then yes to switching after the
    // failed opening, then the notice of the restart.
    script({QStringLiteral("input: geheim"), QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(Module1::getConnection());

    const QList<QJsonObject> boxes = shown(QStringLiteral("msgbox"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].value(QStringLiteral("title")).toString(),
              QStringLiteral("Fehler bei der Verbindung zum Datenbankserver"));
    // Only the mention of Oracle and the closing question are checked; the wording in between is
    // left open.
    const QString question = boxes[0].value(QStringLiteral("text")).toString();
    EXPECT_TRUE(question.contains(QStringLiteral("Oracle"))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("\r\nMöchten Sie auf die lokale Datenbank umschalten?")));
    EXPECT_EQ(boxes[1].value(QStringLiteral("text")).toString(), QStringLiteral("Sedimo wird neu gestartet."));
    // The switch is made by storing Jet in place of Oracle, launching the program once and ending
    // the current run once.
    EXPECT_EQ(ini(QStringLiteral("DB"), QStringLiteral("DBConn")), QStringLiteral("Jet"));
    EXPECT_EQ(m_restarts, 1);
    EXPECT_EQ(endCalls(), 1);

    // The text stays in Navigation although the opening failed. Since storeOracle left the second
    // host at "?", it has the SID form.
    const QString text = Navigation::connectionString();
    EXPECT_TRUE(text.contains(QStringLiteral("(SID=KELV)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("geheim")));
    EXPECT_FALSE(readBytes(Module1::settingsFilePath()).contains("geheim"));
}

TEST_F(ConnectionSettingsTest, MissingDatabaseFileGoesToTheErrorDialog)
{
    // Kind 0 selects the file database, looked for in the test's own data folder.
    Module1::setDbKind(0);
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Module1::getConnection());
    const QList<QJsonObject> errors = shown(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].value(QStringLiteral("module")).toString(), QStringLiteral("Module1"));
    EXPECT_EQ(errors[0].value(QStringLiteral("procedure")).toString(), QStringLiteral("getConnection"));
    EXPECT_TRUE(shown(QStringLiteral("msgbox")).isEmpty()) << "no switch question on the file database";
}

TEST_F(ConnectionSettingsTest, OpenMyDatabaseStatementKeepsItsBlanks)
{
    // Both optional clauses are empty, but the blank before each remains, which leaves two after
    // the table name. The columns-only condition brings its own leading blank, making three before
    // WHERE.
    EXPECT_EQ(Module1::openMyDatabaseSql(QStringLiteral("tbX"), false, QString(), QString()),
              QStringLiteral("SELECT * FROM tbX  "));
    EXPECT_EQ(Module1::openMyDatabaseSql(QStringLiteral("tbX"), true, QString(), QString()),
              QStringLiteral("SELECT * FROM tbX   WHERE 1 = 0"));
}

} // namespace
