// The start before the login: help, the database folder question, the
// single-instance test. No database is opened in any of these.

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/StartupServices.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/mHelper.h"
#include "testsupport/TestFixtures.h"

#include <QDate>
#include <QDir>
#include <QJsonObject>
#include <QLockFile>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <thread>

namespace {

// Runs Module1::Main with a login that counts its calls and refuses. Main returns false both when
// it stops early and when the login refuses, so m_logins is what tells them apart: 0 means it
// ended before the login, 1 that it got there.
class StartupTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        StartupServices s;
        // These functions hold a pointer to the fixture, which is why TearDown replaces the
        // services with empty ones before the fixture goes.
        s.login = [this] {
            ++m_logins;
            return false; // the tests here end before or at the login
        };
        s.showMainWindow = [this] { ++m_mainWindows; };
        s.setWriteMetaDataToPic = [](bool) {};
        Startup::installServices(s);
    }
    void TearDown() override
    {
        // A start that gets as far as the login leaves the instance lock held in this process. It
        // must be released, or the next test's Main would be refused as a second instance.
        Module1::releaseSingleInstance();
        // Both waits are process-wide, and some tests shorten them to 200 so as not to wait long;
        // the longer values go back in for the tests that follow.
        Module1::setRestartLockWait(30000);
        Module1::setFileCheckBusyWait(5000);
        Startup::installServices(StartupServices());
        SedimoTest::TearDown();
    }
    // A database folder holding the two files, each a database with one
    // table (the start refuses empty files and files that are no database).
    QString folderWithDatabase()
    {
        const QString folder = dataPath(QStringLiteral("db"));
        QDir().mkpath(folder);
        for (const char *file : {"/Kelvasa.mdb", "/KelvasaStamm.mdb"}) {
            const QString name = QStringLiteral("startup-fixture");
            {
                // The inner block ends the life of the connection handle and the query before
                // removeDatabase is called. Qt requires this; otherwise the connection counts as
                // still in use. Removing it also frees the name for the second file.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(folder + QLatin1String(file));
                EXPECT_TRUE(db.open());
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE tbProbe (id INTEGER)")));
            }
            QSqlDatabase::removeDatabase(name);
        }
        return folder + QLatin1Char('/');
    }
    // Gives an empty object when no dialog was shown, so the checks on title and text fail
    // normally instead of reading from an empty list.
    static QJsonObject lastDialog()
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QJsonObject() : t.last();
    }
    int m_logins = 0;
    int m_mainWindows = 0;
};

// Switches are handled in order: /JET is applied and stored before "?" shows the help and ends the
// start.
TEST_F(StartupTest, QuestionMarkShowsTheHelpAndOpensNoDatabase)
{
    // Each scripted entry answers one dialog, in the order in which they appear.
    script({QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(Module1::Main({QStringLiteral("/JET"), QStringLiteral("?")}));
    const QJsonObject help = lastDialog();
    EXPECT_EQ(help.value(QStringLiteral("title")).toString(), QStringLiteral("Sedimo"));
    const QString text = help.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(text.startsWith(QString(57, QLatin1Char('*')) + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("* sedimo.exe /bfn  \t-> \tBefundformular starten \t*\r\n")));
    EXPECT_EQ(m_logins, 0);
    EXPECT_FALSE(Module1::hasDbConnection());
    // The switches before the help were applied and stored.
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("DB"), QStringLiteral("DBConn")), QStringLiteral("Jet"));
}

// The folder exists but holds no database. Cancelling the question must end the start before the
// login and without a main window.
TEST_F(StartupTest, MissingDatabaseAsksForTheFolderAndCancelEndsWithoutMainWindow)
{
    const QString empty = dataPath(QStringLiteral("leer"));
    QDir().mkpath(empty);
    Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("DBFolder"), empty + QLatin1Char('/'));
    script({QStringLiteral("msgbox: Abbrechen")});
    EXPECT_FALSE(Module1::Main({}));
    const QJsonObject question = lastDialog();
    EXPECT_EQ(question.value(QStringLiteral("title")).toString(),
              QStringLiteral("Datenbank nicht gefunden!!"));
    EXPECT_TRUE(question.value(QStringLiteral("text")).toString().contains(QStringLiteral("Kelvasa.mdb")));
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(m_mainWindows, 0);
}

// Goes through the question twice: OK and a folder without the files, then OK and the right one.
// The single login shows that the second choice was accepted.
TEST_F(StartupTest, ChoosingAFolderWithoutTheDatabaseAsksAgain)
{
    const QString empty = dataPath(QStringLiteral("leer"));
    QDir().mkpath(empty);
    Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("DBFolder"), empty + QLatin1Char('/'));
    const QString good = folderWithDatabase();
    // The slash is cut off because a folder dialog returns the path without one; dbFolder() must
    // have it again.
    script({QStringLiteral("msgbox: OK"), QStringLiteral("folder: ") + empty,
            QStringLiteral("msgbox: OK"), QStringLiteral("folder: ") + good.chopped(1)});
    EXPECT_FALSE(Module1::Main({})); // the stub login refuses
    EXPECT_EQ(Module1::dbFolder(), good);
    EXPECT_EQ(m_logins, 1);
}

TEST_F(StartupTest, SecondInstanceIsRefusedWithTheWarning)
{
    const QString folder = folderWithDatabase();
    QDir().mkpath(mHelper::dataFolder() + QStringLiteral("/Tmp"));
    script({QStringLiteral("msgbox: OK")});
    // Another process holds the lock; a restart marker alone does not let
    // this start pass.
    QLockFile other(Module1::instanceLockPath());
    ASSERT_TRUE(other.tryLock(0));
    // With a restart marker present, the start waits for the lock instead of refusing at once. The
    // lock is never released here, so a short wait is enough to reach the warning.
    Module1::setRestartLockWait(200);
    writeBytes(Module1::restartMarkerPath(), " ");
    EXPECT_FALSE(Module1::Main({QStringLiteral("/DBFOLDER=") + folder}));
    const QJsonObject warning = lastDialog();
    EXPECT_EQ(warning.value(QStringLiteral("title")).toString(), QStringLiteral("ACHTUNG!"));
    EXPECT_EQ(warning.value(QStringLiteral("text")).toString(),
              QStringLiteral("Es kann nur eine Instanz des Programmes gestartet werden.\r\nABBRUCH!"));
    EXPECT_EQ(m_logins, 0);
    // The marker is used up even by a refused start; left behind, it would make a later ordinary
    // start wait as if it were a restart.
    EXPECT_FALSE(QFile::exists(Module1::restartMarkerPath()));
}

// The counterpart to the refused start: the lock is released while Main is waiting for it, so the
// start goes on. No dialog is scripted, since none should appear.
TEST_F(StartupTest, RestartPassesOnceTheOldProcessLetsTheLockGo)
{
    const QString folder = folderWithDatabase();
    QDir().mkpath(mHelper::dataFolder() + QStringLiteral("/Tmp"));
    QLockFile old(Module1::instanceLockPath());
    ASSERT_TRUE(old.tryLock(0));
    writeBytes(Module1::restartMarkerPath(), " ");
    // The thread refers to the local lock and must be joined before that goes. Until then use
    // EXPECT, not ASSERT: leaving the function with a joinable thread would terminate the program.
    std::thread oldProcessEnds([&old] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        old.unlock();
    });
    // The stub login ends the start right after the single-instance test.
    EXPECT_FALSE(Module1::Main({QStringLiteral("/DBFOLDER=") + folder}));
    oldProcessEnds.join();
    // One login proves that the start got past the instance test.
    EXPECT_EQ(m_logins, 1);
    EXPECT_FALSE(QFile::exists(Module1::restartMarkerPath()));
}

// An unreadable /UIMode value brings up the error dialog, where answer 1 goes on, 0 repeats and 2
// leaves. Repeating meets the same bad value, so the second row needs two answers.
TEST_F(StartupTest, UnreadableModeSwitchGoesOnWithModeZeroOrEndsTheStart)
{
    const QString folder = folderWithDatabase();
    const struct
    {
        const char *name;
        QStringList answers;
        bool goesOn;
    } cases[] = {
        {"going on applies mode 0", {QStringLiteral("error: 1")}, true},
        {"repeating fails again, then going on", {QStringLiteral("error: 0"), QStringLiteral("error: 1")},
         true},
        {"leaving ends the start", {QStringLiteral("error: 2")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row's command line set, so that the mode checked below comes
        // from this row's own start.
        Module1::resetCommandLineForTests();
        m_logins = 0;
        // The transcript keeps growing across the rows, so the number of dialogs in this row is
        // the difference from here.
        const qsizetype shownBefore = dialogs().transcript().size();
        script(c.answers);
        EXPECT_FALSE(Module1::Main({QStringLiteral("/UIMode=x"), QStringLiteral("/DBFOLDER=") + folder}));
        // The rows run in one process; without the release, the next Main would find the lock
        // still taken.
        Module1::releaseSingleInstance();
        // As many dialogs as answers: none was left over and none came in addition.
        EXPECT_EQ(dialogs().transcript().size() - shownBefore, c.answers.size());
        EXPECT_EQ(m_logins, c.goesOn ? 1 : 0);
        if (!c.goesOn)
            continue;
        // Mode 0: the LVX variant with user rights and the find-point link.
        EXPECT_EQ(Module1::uiModeText(), QStringLiteral("0"));
        EXPECT_TRUE(Module1::isLVX());
        EXPECT_TRUE(Module1::useUserRights());
        EXPECT_TRUE(Module1::useFuPu());
    }
    Module1::resetCommandLineForTests();
}

// Runs statements on a database file through a connection of its own,
// which stays open (and keeps its locks) until the object goes.
class OtherConnection
{
public:
    // The connection name is fixed, so use one object at a time: Qt replaces an existing
    // connection when the same name is added again.
    explicit OtherConnection(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
    }
    ~OtherConnection()
    {
        // Passing false fetches the connection without opening it. The handle is a temporary that
        // is gone before removeDatabase runs. Closing also rolls back a transaction that was not
        // committed.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    void run(const QString &sql)
    {
        // The query ends with this call, but a transaction begun by the statement stays open for
        // the next one.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }

private:
    QString m_name = QStringLiteral("other-connection");
};

// Marks a database file as written by a newer SQLite that this one may only
// read: SQLite then refuses every write into it, also for root, whom no
// file mode stops.
void makeReadOnlyForSqlite(const QString &path)
{
    // ReadWrite without Truncate keeps the rest of the database intact; a single byte of the
    // header is changed.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(18)); // the file format's write version
    ASSERT_EQ(f.write("\x03", 1), 1);
}

// Each row damages one file of a fresh pair in its own way and starts the program. A damaged file
// must give exactly one message and exit code 1, with no login, and the file must stay as it was.
TEST_F(StartupTest, DatabaseFileThatCannotBeUsedEndsTheStartWithOneMessage)
{
    enum class Damage { None, Empty, NoTable, NotADatabase, ReadOnly, Locked };
    const struct
    {
        const char *name;
        const char *file;
        Damage damage;
        const char *says; // "" = no message, the start goes on
    } cases[] = {
        {"usable pair", "Kelvasa.mdb", Damage::None, ""},
        {"empty main file", "Kelvasa.mdb", Damage::Empty,
         "Die Datenbankdatei Kelvasa.mdb ist leer"},
        {"empty master-data file", "KelvasaStamm.mdb", Damage::Empty,
         "Die Datenbankdatei KelvasaStamm.mdb ist leer"},
        {"database without a table", "Kelvasa.mdb", Damage::NoTable,
         "Die Datenbankdatei Kelvasa.mdb ist leer"},
        {"not a database", "Kelvasa.mdb", Damage::NotADatabase,
         "Die Datei Kelvasa.mdb ist keine Datenbank"},
        {"read-only main file", "Kelvasa.mdb", Damage::ReadOnly,
         "Die Datenbank Kelvasa.mdb ist schreibgeschützt"},
        {"read-only master-data file", "KelvasaStamm.mdb", Damage::ReadOnly,
         "Die Datenbank KelvasaStamm.mdb ist schreibgeschützt"},
        {"locked by another program", "Kelvasa.mdb", Damage::Locked,
         "Die Datenbank Kelvasa.mdb wird gerade von einem anderen Programm benutzt"},
    };
    // The lock is held all through the start: a short wait ends in the same message.
    Module1::setFileCheckBusyWait(200);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's files may be damaged and already hold the table, so the folder is
        // removed and built anew.
        QDir(dataPath(QStringLiteral("db"))).removeRecursively();
        const QString folder = folderWithDatabase();
        const QString path = folder + QLatin1String(c.file);
        // Declared outside the switch so that the lock lasts through Main; the other rows leave it
        // empty.
        std::unique_ptr<OtherConnection> other;
        switch (c.damage) {
        case Damage::None:
            break;
        case Damage::Empty:
            writeBytes(path, QByteArray());
            break;
        case Damage::NoTable:
            // Writing user_version into a new file gives it a valid SQLite header without any
            // table. Merely opening it would leave zero bytes, which is the empty-file case. The
            // temporary connection closes at the end of the statement.
            QFile::remove(path);
            OtherConnection(path).run(QStringLiteral("PRAGMA user_version = 7"));
            break;
        case Damage::NotADatabase:
            writeBytes(path, "keine Datenbank, nur Text");
            break;
        case Damage::ReadOnly:
            makeReadOnlyForSqlite(path);
            break;
        case Damage::Locked:
            other = std::make_unique<OtherConnection>(path);
            // The exclusive transaction stays uncommitted, so the lock is held during the start
            // and the inserted row never becomes part of the database.
            other->run(QStringLiteral("BEGIN EXCLUSIVE"));
            other->run(QStringLiteral("INSERT INTO tbProbe VALUES (1)"));
            break;
        }
        // Taken after the damage was done, so the later comparison shows what the start itself
        // changed.
        const QByteArray before = readBytes(path);
        m_logins = 0;
        const qsizetype shownBefore = dialogs().transcript().size();
        const bool messageExpected = *c.says != 0;
        if (messageExpected)
            script({QStringLiteral("msgbox: OK")});

        EXPECT_FALSE(Module1::Main({QStringLiteral("/JET"), QStringLiteral("/DBFOLDER=") + folder}));
        Module1::releaseSingleInstance();
        // Closing the other connection rolls back its insert and removes its journal, so both
        // checks below see the file at rest.
        other.reset();

        EXPECT_EQ(readBytes(path), before) << "the file was written into";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        // The undamaged pair must reach the login without any dialog, which shows that the checks
        // do not reject a usable database.
        if (!messageExpected) {
            EXPECT_EQ(m_logins, 1);
            EXPECT_EQ(dialogs().transcript().size(), shownBefore);
            continue;
        }
        EXPECT_EQ(m_logins, 0);
        EXPECT_EQ(Module1::startExitCode(), 1);
        ASSERT_EQ(dialogs().transcript().size() - shownBefore, 1);
        const QJsonObject box = dialogs().transcript().last();
        EXPECT_EQ(box.value(QStringLiteral("kind")).toString(), QStringLiteral("msgbox"));
        EXPECT_EQ(box.value(QStringLiteral("title")).toString(),
                  QStringLiteral("Datenbank nicht verwendbar"));
        const QString text = box.value(QStringLiteral("text")).toString();
        // The beginning and end are fixed; the wording in between is left open.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Sedimo wird beendet."))) << text.toStdString();
        EXPECT_FALSE(text.contains(folder)) << "the message names the file, not its folder";
    }
}

// Answers every message box as a user pressing Escape would, and records
// what it was shown.
class EscapingDialogs : public DialogService
{
public:
    // Returns the value that the request itself names for cancelling, so the outcome depends on
    // what the caller set there.
    int message(const MessageRequest &r) override
    {
        texts.append(r.text);
        return r.cancelResult;
    }
    InputAnswer input(const InputRequest &r) override
    {
        // Prompts are recorded along with message texts, so a password box would raise the count
        // that the server test expects to be 1.
        texts.append(r.prompt);
        return InputAnswer();
    }
    QString file(const FileRequest &) override { return QString(); }
    QString folder(const FileRequest &) override { return QString(); }
    qint64 color(const QString &, qint64, QObject *) override { return -1; }
    int error(const ErrPtnr::ErrorReport &r) override
    {
        texts.append(r.text1);
        return 2;
    }
    QString menu(const MenuRequest &) override { return QString(); }
    int exec(QObject *) override { return 0; }
    QStringList texts;
};

// With the server refusing connections, the user is asked once whether to switch to the local
// database. Yes stores that choice and restarts the program; No, Escape and a script without an
// answer all end the start and leave the stored choice alone.
TEST_F(StartupTest, UnreachableServerAsksOnceAndEndsTheStartOrSwitchesToTheLocalDatabase)
{
    const QString folder = folderWithDatabase();
    const QString pg = QStringLiteral("Postgres");
    // Nothing listens on port 1: every connection attempt is refused.
    ASSERT_TRUE(Module1::Write_INI(pg, QStringLiteral("Host"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(Module1::Write_INI(pg, QStringLiteral("Port"), QStringLiteral("1")));
    // The login opens the connection, as the login window does while it loads.
    StartupServices s = Startup::services();
    s.login = [this] {
        ++m_logins;
        return Module1::getConnection(false, false);
    };
    Startup::installServices(s);
    QList<QStringList> restarts;
    const Module1::ProgramLauncher previous =
        Module1::setProgramLauncher([&restarts](const QString &, const QStringList &args) {
            restarts.append(args);
            return true;
        });

    enum class Answer { Yes, No, Escape, ScriptRunsOut };
    const struct
    {
        const char *name;
        Answer answer;
    } cases[] = {{"Ja", Answer::Yes},
                 {"Nein", Answer::No},
                 {"Escape", Answer::Escape},
                 {"dialog script runs out", Answer::ScriptRunsOut}};
    const QString question = QStringLiteral("Möchten Sie auf die lokale Datenbank umschalten?");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        restarts.clear();
        // Counters and transcripts run on across the rows, so each row compares with the values
        // noted here.
        const int endsBefore = endCalls();
        const qsizetype shownBefore = dialogs().transcript().size();
        const qsizetype unscriptedBefore = dialogs().unexpected().size();
        EscapingDialogs *escaping = nullptr;
        std::unique_ptr<DialogService> scripted;
        switch (c.answer) {
        case Answer::Yes:
            // Yes leads to a second box that has to be confirmed, so this row sees two dialogs
            // where the scripted No sees one.
            script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
            break;
        case Answer::No:
            script({QStringLiteral("msgbox: Nein")});
            break;
        case Answer::Escape: {
            auto e = std::make_unique<EscapingDialogs>();
            // The service takes ownership in the next step; this plain pointer is kept to read the
            // recorded texts afterwards.
            escaping = e.get();
            // install hands back the service that was active until now, which is kept so it can be
            // put back after the start.
            scripted = DialogService::install(std::move(e));
            break;
        }
        case Answer::ScriptRunsOut:
            // This row provokes a dialog without an answer on purpose, so the callback is taken
            // out and the count of unexpected dialogs is checked instead.
            dialogs().setUnexpectedCallback(nullptr);
            break;
        }

        EXPECT_FALSE(Module1::Main({QStringLiteral("/POSTGRES"), QStringLiteral("/UIMode=3"),
                                    QStringLiteral("/DBFOLDER=") + folder}));
        Module1::releaseSingleInstance();
        // Declared outside the if so that it owns the escaping service until the end of the row;
        // the checks below still read its texts through the plain pointer.
        std::unique_ptr<DialogService> escapingService;
        if (escaping)
            escapingService = DialogService::install(std::move(scripted));

        // A missing connection and a closed one are both acceptable; an open one is not.
        EXPECT_FALSE(Module1::dbConnection() && Module1::dbConnection()->isOpen());
        EXPECT_EQ(Module1::startExitCode(), 1);
        if (c.answer == Answer::Yes) {
            ASSERT_EQ(restarts.size(), 1);
            // The other switches are passed on in their order, but /POSTGRES is dropped: it would
            // send the restarted program straight back to the server.
            EXPECT_EQ(restarts.first(),
                      (QStringList{QStringLiteral("/UIMode=3"), QStringLiteral("/DBFOLDER=") + folder}));
            EXPECT_EQ(Module1::Read_INI(QStringLiteral("DB"), QStringLiteral("DBConn")),
                      QStringLiteral("Jet"));
            EXPECT_EQ(endCalls() - endsBefore, 1);
            EXPECT_EQ(dialogs().transcript().size() - shownBefore, 2);
            // The next start without a switch stays on the file database.
            Startup::installServices([&] {
                StartupServices local = s;
                local.login = [] { return false; };
                return local;
            }());
            EXPECT_FALSE(Module1::Main({QStringLiteral("/DBFOLDER=") + folder}));
            Module1::releaseSingleInstance();
            // No database switch was given, so kind 0 must come from the stored "Jet".
            EXPECT_EQ(Module1::dbKind(), 0);
            Startup::installServices(s);
            // Puts the stored choice back to the server, so the next row does not begin with
            // "Jet".
            ASSERT_TRUE(Module1::saveDBConn(pg));
            continue;
        }
        // One question, no password box, no restart, and the run ends.
        EXPECT_TRUE(restarts.isEmpty());
        // Ending after a refusal works through Main returning false; a separate end call is made
        // just for the restart.
        EXPECT_EQ(endCalls(), endsBefore);
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("DB"), QStringLiteral("DBConn")), pg);
        if (escaping) {
            ASSERT_EQ(escaping->texts.size(), 1);
            EXPECT_TRUE(escaping->texts.first().endsWith(question));
            continue;
        }
        // The unanswered question is still in the transcript, so No and the script that ran out
        // share these checks. The count of unexpected dialogs at the end tells them apart.
        ASSERT_EQ(dialogs().transcript().size() - shownBefore, 1);
        const QJsonObject box = dialogs().transcript().last();
        EXPECT_EQ(box.value(QStringLiteral("title")).toString(),
                  QStringLiteral("Fehler bei der Verbindung zum Datenbankserver"));
        EXPECT_TRUE(box.value(QStringLiteral("text")).toString().endsWith(question));
        EXPECT_EQ(dialogs().unexpected().size() - unscriptedBefore,
                  c.answer == Answer::ScriptRunsOut ? 1 : 0);
    }
    // The replacement refers to the local list of restarts, so the earlier launcher goes back in.
    // The connection and the database kind are process-wide and are reset for the tests that
    // follow.
    Module1::setProgramLauncher(previous);
    Module1::closeDbConnection();
    Module1::setDbKind(0);
}

// Today is passed in, so the limit can be tested without the clock: a log exactly 30 days old
// stays, one of 31 days has expired.
TEST_F(StartupTest, DebugLogOlderThanThirtyDaysIsRemoved)
{
    const QDate today(2026, 12, 16);
    EXPECT_FALSE(Module1::debugLogExpired(today.addDays(-30), today));
    EXPECT_TRUE(Module1::debugLogExpired(today.addDays(-31), today));
    // Without a valid date the age is unknown, and the log is kept.
    EXPECT_FALSE(Module1::debugLogExpired(QDate(), today));
}

} // namespace
