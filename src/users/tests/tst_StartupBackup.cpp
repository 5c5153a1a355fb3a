/*
 * Runs the backup done at program start against real SQLite files in a data folder and judges it
 * by what is on disk afterwards. The fixture builds two small databases, each with a marker row,
 * and fixes the clock; each test then prepares files and INI settings, calls
 * frmLogin::startupBackup() or frmLogin::deleteOldFiles(), and compares folder listings, file
 * sizes and markers. Expected messages are scripted before the call. Database kind, folder and
 * clock are shared by the whole program, so the fixture puts them back after each test.
 */
#include "users/frmLogin.h"
#include "users/frmLogin_backup.h"

#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"
#include "exchange/CGUnzipFiles.h"
#include "exchange/frmImEx_backup.h"
#include "testsupport/CheckAtDialog.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

// The archive name below carries this day, so both must change together; some tests also spell out
// 2024-03-07 in file names.
const QDate kToday(2024, 3, 7);
const QString kArchive = u("KelvasaBackup2024-03-07.zip");

// A database folder with the two files of the file database (no program
// connection open, as at the start of the login) and a fixed day.
class StartupBackup : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Kind and folder are kept before they are overwritten, because TearDown() has to restore
        // what held before this test.
        m_kind = Module1::dbKind();
        m_folder = Module1::dbFolder();
        QDir().mkpath(dataPath(u("db")));
        Module1::setDbKind(0);
        // An empty name makes dbPath() return the folder itself with its trailing slash.
        Module1::setDbFolder(dbPath(QString()));
        LoginBackup::setClock([] { return QDateTime(kToday, QTime(7, 45)); });
        // The marker rows differ, so a test can tell which database it finds under a name, even
        // after zipping and unzipping.
        run(u("Kelvasa.mdb"), {u("CREATE TABLE tbMarke (txt TEXT)"),
                               u("INSERT INTO tbMarke VALUES ('haupt')")});
        run(u("KelvasaStamm.mdb"), {u("CREATE TABLE tbMarke (txt TEXT)"),
                                    u("INSERT INTO tbMarke VALUES ('stamm')")});
    }
    void TearDown() override
    {
        // The clock set by a test is replaced with an empty one, so that a fixed day does not
        // reach into later tests.
        LoginBackup::setClock({});
        Module1::setDbKind(m_kind);
        Module1::setDbFolder(m_folder);
        SedimoTest::TearDown();
    }

    QString dbPath(const QString &name) const { return dataPath(u("db/")) + name; }
    // The spelling "BackUp" matters: on a case-sensitive file system a folder "backup" is a
    // different one, which one of the tests relies on.
    QString backupPath(const QString &name) const { return dbPath(u("BackUp/")) + name; }

    // Lists directories as well as files, so a work folder left behind makes a comparison fail
    // too. The result is sorted by name; expected lists must be in the same order. A folder that
    // does not exist gives an empty list.
    QStringList backupEntries() const
    {
        return QDir(dbPath(u("BackUp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }

    // Runs statements on a file of the database folder (or any path).
    void run(const QString &file, const QStringList &sql)
    {
        {
            // The inner block ends the life of the connection and query objects before
            // removeDatabase(), which Qt requires to drop a connection without leaving queries on
            // it invalid. The name "fixture" is thereby free again for the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("fixture"));
            // A plain name such as Kelvasa.mdb is looked up in the database folder; anything with
            // a slash is taken as a path as it stands.
            db.setDatabaseName(file.contains(QLatin1Char('/')) ? file : dbPath(file));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString &s : sql)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase(u("fixture"));
    }

    // Returns the text of the first row, or an empty string when the file cannot be opened, has no
    // such table or no row. A missing or broken copy therefore shows up as a marker that does not
    // match.
    QString marker(const QString &file)
    {
        QString out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("fixture"));
            db.setDatabaseName(file);
            // Without read-only mode SQLite would create an empty database at a path that does not
            // exist, and the check would change the folder it looks at.
            db.setConnectOptions(u("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(u("SELECT txt FROM tbMarke"), db);
                if (q.next())
                    out = q.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(u("fixture"));
        return out;
    }

    // Leaves many free pages in the main file, which a compaction removes.
    void addFreeSpace()
    {
        // 2000 rows of 400 digits make roughly 800,000 bytes. Dropping the table puts its pages on
        // SQLite's free list but does not shorten the file; only a compaction does. As the table
        // is gone at the end, the method can be called again in the same test.
        run(u("Kelvasa.mdb"),
            {u("CREATE TABLE tbGross (txt TEXT)"),
             u("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000) "
               "INSERT INTO tbGross SELECT printf('%.400d', i) FROM c"),
             u("DROP TABLE tbGross")});
    }

    void writeFileAt(const QString &path, const QDateTime &modified)
    {
        writeBytes(path, "x");
        QFile f(path);
        // The time is set after the content, since writing would move it to the present. Qt needs
        // the file open for setFileTime(), and ReadWrite keeps the byte already written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    static QStringList messageTexts()
    {
        // Filters the transcript down to message boxes, so other recorded dialogs do not count.
        QStringList out;
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(u("kind")).toString() == u("msgbox"))
                out.append(e.value(u("text")).toString());
        return out;
    }

    int m_kind = 0;
    QString m_folder;
};

} // namespace

TEST_F(StartupBackup, FirstStartOfTheDayArchivesBothFilesAndCompactsOnlyThen)
{
    addFreeSpace();
    // Measured after the free pages were added; what remains after a compaction is two or so small
    // tables, far below a quarter of this size.
    const qint64 before = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();

    frmLogin::startupBackup();

    // A backup folder is made; it holds the day's archive and nothing else.
    ASSERT_EQ(backupEntries(), QStringList{kArchive});
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(backupPath(kArchive), dataPath(u("aus"))), 0);
    EXPECT_EQ(QDir(dataPath(u("aus"))).entryList(QDir::Files),
              (QStringList{u("Kelvasa.mdb"), u("KelvasaStamm.mdb")}));
    // The markers prove that each database was stored under its own name and still opens.
    EXPECT_EQ(marker(dataPath(u("aus/Kelvasa.mdb"))), u("haupt"));
    EXPECT_EQ(marker(dataPath(u("aus/KelvasaStamm.mdb"))), u("stamm"));
    EXPECT_LT(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), before / 4);
    EXPECT_EQ(marker(dbPath(u("Kelvasa.mdb"))), u("haupt"));

    // Later the same day: no archive, no compaction.
    addFreeSpace();
    // Unchanged bytes rule out a rewritten archive, and the unchanged size further down rules out
    // a compaction, although there is again free space to remove.
    const QByteArray archiveBytes = readBytes(backupPath(kArchive));
    const qint64 grown = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();
    frmLogin::startupBackup();
    EXPECT_EQ(backupEntries(), QStringList{kArchive});
    EXPECT_EQ(readBytes(backupPath(kArchive)), archiveBytes);
    EXPECT_EQ(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), grown);

    // The next day backs up again.
    LoginBackup::setClock([] { return QDateTime(kToday.addDays(1), QTime(7, 0)); });
    frmLogin::startupBackup();
    EXPECT_EQ(backupEntries(), (QStringList{kArchive, u("KelvasaBackup2024-03-08.zip")}));
}

TEST_F(StartupBackup, FailedZipLeavesNoArchiveSoTheNextStartBacksUpAgain)
{
    // Something in the way of the archive file makes the zip step fail.
    QDir().mkpath(backupPath(kArchive + u(".tmp")));
    addFreeSpace();
    const qint64 before = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();
    // Supplies the answer to the one message the failed zip step brings up.
    script({u("msgbox: OK")});
    frmLogin::startupBackup();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_FALSE(messageTexts().first().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupPath(kArchive)));
    // The copies are gone and the compaction ran all the same.
    EXPECT_FALSE(QFileInfo::exists(backupPath(u("Kelvasa.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(backupPath(u("KelvasaStamm.mdb"))));
    EXPECT_LT(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), before / 4);

    // With the obstacle gone, a start on the same day must produce the archive: the failed attempt
    // left none, so the day does not count as backed up.
    QDir(backupPath(kArchive + u(".tmp"))).removeRecursively();
    frmLogin::startupBackup();
    EXPECT_EQ(backupEntries(), QStringList{kArchive});
}

// Two programs backing up into one folder: the copies of a running backup
// lie in a work folder of its own, which it holds locked, so that the start
// of another program, which removes what killed backups left, does not take
// them. Seen while the backup waits at its message (the zip step fails).
TEST_F(StartupBackup, TheCopiesOfARunningBackupAreItsOwnAndAnotherStartLeavesThem)
{
    // A directory under the name of the temporary file makes the zip step fail, which brings up
    // the message during which the lambda below looks at the folder.
    QDir().mkpath(backupPath(kArchive + u(".tmp")));
    addFreeSpace();
    const QString folder = dbPath(u("BackUp/"));
    QStringList atTop;
    QStringList ownCopies;
    QStringList afterOtherStart;
    // The lambda holds references to the local lists and runs inside startupBackup(), while the
    // backup still has its copies. It must be uninstalled before these locals go out of scope,
    // hence the remove() right after the call.
    DialogService::install(std::make_unique<CheckAtDialog>(CheckAtDialog::At::FirstMessage, [&] {
        atTop = QDir(folder).entryList(QDir::Files);
        for (const QString &d : QDir(folder).entryList({u("Kopie-*")}, QDir::Dirs))
            ownCopies << QDir(folder + d).entryList(QDir::Files);
        // Stands in for the other program's start: the same clean-up is run while the work folder
        // is still locked.
        BackupWork::removeLeftovers(folder);
        for (const QString &d : QDir(folder).entryList({u("Kopie-*")}, QDir::Dirs))
            afterOtherStart << QDir(folder + d).entryList(QDir::Files);
    }));
    script({u("msgbox: OK")});
    frmLogin::startupBackup();
    CheckAtDialog::remove();

    EXPECT_FALSE(atTop.contains(u("Kelvasa.mdb"))) << atTop.join(u(", ")).toStdString();
    EXPECT_FALSE(atTop.contains(u("KelvasaStamm.mdb"))) << atTop.join(u(", ")).toStdString();
    // Names are collected over every folder matching Kopie-*, so a second folder with copies would
    // lengthen the list.
    EXPECT_EQ(ownCopies, (QStringList{u("Kelvasa.mdb"), u("KelvasaStamm.mdb")}));
    EXPECT_EQ(afterOtherStart, ownCopies);
    // Done, the work folder is gone.
    EXPECT_TRUE(QDir(folder).entryList({u("Kopie-*")}, QDir::Dirs).isEmpty());
    QDir(backupPath(kArchive + u(".tmp"))).removeRecursively();
}

TEST_F(StartupBackup, CompactionOfAFileInUseIsLeftForLaterSilentlyAndTheBackupStillMade)
{
    // A second connection plays the other user of the file; it stays open across the whole backup.
    QSqlDatabase other = QSqlDatabase::addDatabase(u("QSQLITE"), u("other"));
    other.setDatabaseName(dbPath(u("Kelvasa.mdb")));
    ASSERT_TRUE(other.open());
    addFreeSpace();
    const qint64 before = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();
    {
        QSqlQuery q(other);
        // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. Others
        // can still read the file, so it can be copied, but a compaction needs to write and cannot
        // get the lock.
        ASSERT_TRUE(q.exec(u("BEGIN IMMEDIATE")));
        ASSERT_TRUE(q.exec(u("INSERT INTO tbMarke VALUES ('offen')")));
        frmLogin::startupBackup();
        ASSERT_TRUE(q.exec(u("COMMIT")));
    }
    other.close();
    // The handle has to be released as well as closed before the connection can be removed by
    // name.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(u("other"));
    EXPECT_EQ(messageTexts(), QStringList());
    // The committed row does not make the file grow, because the dropped table left plenty of free
    // pages; any difference in size would come from a compaction.
    EXPECT_EQ(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), before) << "compacted while in use";
    EXPECT_EQ(backupEntries(), QStringList{kArchive});
}

TEST_F(StartupBackup, NoCompressAndServerKindsMakeNoBackup)
{
    ASSERT_TRUE(Module1::Write_INI(u("Settings"), u("NoCompress"), u("1")));
    frmLogin::startupBackup();
    EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));

    // The links are still repointed: a missing master-data file shows up.
    QFile::remove(dbPath(u("KelvasaStamm.mdb")));
    // With the master-data file gone, repointing the links raises an error, which this entry
    // answers.
    script({u("error: 1")});
    frmLogin::startupBackup();
    EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));

    // PostgreSQL, and the Oracle server without an open connection, do
    // nothing at all (no repointing either).
    ASSERT_TRUE(Module1::Write_INI(u("Settings"), u("NoCompress"), u("0")));
    // Switched on so that a disabled setting is not the reason why the Oracle kind makes no
    // backup.
    ASSERT_TRUE(Module1::Write_INI(u("Oracle"), u("SaveBackup"), u("1")));
    // The master-data file is still missing and no error is scripted here, so repointing would be
    // noticed.
    for (int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        Module1::setDbKind(kind);
        frmLogin::startupBackup();
        EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));
    }
}

TEST_F(StartupBackup, PruningKeepsTheNewestFilesOfAnyKind)
{
    const QDateTime t0(QDate(2024, 1, 1), QTime(12, 0));
    struct Case
    {
        const char *maxBackup; // nullptr: missing
        int files;
        // A missing or non-numeric value falls back to 30, "0" means no limit, and a limit above
        // the number of files removes nothing.
        int kept;
    } cases[] = {{nullptr, 32, 30}, {"0", 40, 40}, {"3", 5, 3}, {"7", 5, 5}, {"x", 31, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxBackup ? c.maxBackup : "missing");
        // Each case starts with an empty folder; files kept by the previous one would otherwise
        // count.
        QDir(dbPath(u("BackUp"))).removeRecursively();
        QDir().mkpath(dbPath(u("BackUp")));
        ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("MaxBackup"),
                                       c.maxBackup ? u(c.maxBackup) : QString()));
        // Newest first in the file names' order, so the order comes from the
        // times alone.
        QStringList expected;
        for (int i = 0; i < c.files; ++i) {
            const QString name = u("Datei") + QString::number(100 - i) + u(".zip");
            writeFileAt(backupPath(name), t0.addDays(i));
            // For {"3", 5, 3} the files run from Datei100 (oldest) to Datei96 (newest); i >= 2
            // expects Datei98, Datei97 and Datei96 to stay.
            if (i >= c.files - c.kept)
                expected.append(name);
        }
        // Names were added by age, but the folder listing is by name, where Datei100 comes before
        // Datei61.
        expected.sort();
        frmLogin::deleteOldFiles();
        EXPECT_EQ(backupEntries(), expected);
    }
}

TEST_F(StartupBackup, PruningRunsBeforeTheDaysArchiveInAFolderOfAnyLetterCase)
{
    QDir().mkpath(dbPath(u("backup")));
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("MaxBackup"), u("2")));
    const QDateTime t0(QDate(2024, 3, 1), QTime(9, 0));
    // Import backups count like the daily archives; within one second the
    // name decides.
    writeFileAt(dbPath(u("backup/KelvasaBackup2024-03-01.zip")), t0);
    writeFileAt(dbPath(u("backup/VorImport_2024-03-02_10-00.zip")), t0.addDays(1));
    writeFileAt(dbPath(u("backup/B.zip")), t0.addDays(2));
    writeFileAt(dbPath(u("backup/A.zip")), t0.addDays(2));

    // Pruning first cuts the four files to the two of 3 March, then the day's archive is added, so
    // three remain with a limit of 2. Pruning afterwards would leave only two.
    frmLogin::startupBackup();
    EXPECT_EQ(QDir(dbPath(u("backup"))).entryList(QDir::Files, QDir::Name),
              (QStringList{u("A.zip"), u("B.zip"), kArchive}));
    // The existing folder "backup" was used and no second one made beside it. The check needs a
    // case-sensitive file system.
    EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));
}

TEST_F(StartupBackup, EveryBackupSurvivesAStartWhenMaxBackupIsZero)
{
    // More than the 30 that a missing setting keeps.
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("MaxBackup"), u("0")));
    QDir().mkpath(dbPath(u("BackUp")));
    QStringList expected{kArchive};
    for (int i = 0; i < 35; ++i) {
        // Runs from 40 to 6 days before kToday, that is from 27 January to 1 March 2024, so no
        // name collides with the day's archive.
        const QDate day = kToday.addDays(-40 + i);
        const QString name = LoginBackup::dayArchiveName(day);
        writeFileAt(backupPath(name), QDateTime(day, QTime(7, 0)));
        expected.append(name);
    }
    expected.sort();
    frmLogin::startupBackup();
    EXPECT_EQ(backupEntries(), expected);
}

TEST_F(StartupBackup, PruningCountsOnlyFinishedArchives)
{
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("MaxBackup"), u("2")));
    QDir().mkpath(dbPath(u("BackUp")));
    const QDateTime t0(QDate(2024, 3, 1), QTime(9, 0));
    const QStringList finished{u("KelvasaBackup2024-03-01.zip"),
                               u("VorImport_2024-03-02_10-00.zip"),
                               u("KelvasaBackup2024-03-03.zip"), u("KelvasaBackup2024-03-04.zip")};
    for (int i = 0; i < finished.size(); ++i)
        writeFileAt(backupPath(finished[i]), t0.addDays(i));
    // The work files of an interrupted backup, newer than every archive.
    const QStringList work{u("KelvasaBackup2024-03-06.zip.tmp.Ab3xZ9"),
                           u("KelvasaBackup2024-03-06.zip.tmp"), u("Kelvasa.mdb"),
                           u("KelvasaStamm.mdb")};
    // Dated 6 March, two days after the newest archive. If these counted, they would fill both
    // places and push out every finished archive.
    for (const QString &name : work)
        writeFileAt(backupPath(name), t0.addDays(5));

    // Called directly instead of through startupBackup(), since a start would also clear the work
    // files away and hide whether pruning itself leaves them alone.
    frmLogin::deleteOldFiles();

    // The limit of 2 keeps the archives of 3 and 4 March, which mid(2) picks from the list ordered
    // by age; the import backup of 2 March goes like any other.
    QStringList expected = work + finished.mid(2);
    expected.sort();
    EXPECT_EQ(backupEntries(), expected);
}

TEST_F(StartupBackup, AStartRemovesWhatAnInterruptedBackupLeftAndNothingElse)
{
    QDir().mkpath(dbPath(u("BackUp")));
    const QDateTime earlier(kToday.addDays(-1), QTime(8, 0));
    // What counts as left over is a dated archive name ending in .tmp, optionally with a dot and
    // six letters or digits, and the two database copies by their exact names. The second list
    // misses this by one detail at a time, such as five or seven characters, a hyphen or a
    // one-digit month.
    const QStringList leftovers{
        u("KelvasaBackup2024-03-06.zip.tmp.Ab3xZ9"), u("KelvasaBackup2024-03-07.zip.tmp.000000"),
        u("KelvasaBackup2024-03-07.zip.tmp"), u("Kelvasa.mdb"), u("KelvasaStamm.mdb")};
    // Names that only look like ours.
    const QStringList others{u("KelvasaBackup2024-03-06.zip"),
                             u("KelvasaBackup2024-03-06.zip.tmp.Ab3xZ"),
                             u("KelvasaBackup2024-03-06.zip.tmp.Ab3xZ9x"),
                             u("KelvasaBackup2024-03-06.zip.tmp.Ab-xZ9"),
                             u("KelvasaBackup2024-3-06.zip.tmp.Ab3xZ9"),
                             u("Notizen.zip.tmp.Ab3xZ9"),
                             u("Kelvasa.mdb.tmp"),
                             u("kelvasa.mdb")};
    for (const QString &name : leftovers + others)
        writeFileAt(backupPath(name), earlier);

    frmLogin::startupBackup();

    // The day's archive is made although temporary files for that same day were lying there.
    QStringList expected = others + QStringList{kArchive};
    expected.sort();
    EXPECT_EQ(backupEntries(), expected);
}

TEST_F(StartupBackup, ABackupKilledWhileZippingLeavesOnlyFinishedArchivesAfterTheNextStart)
{
    // A main file large enough that zipping it takes a while.
    run(u("Kelvasa.mdb"),
        {u("CREATE TABLE tbGross (b BLOB)"),
         u("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
           "WHERE i < 20) INSERT INTO tbGross SELECT randomblob(1048576) FROM c")});
    // The twenty random blobs of 1 MiB barely compress, which keeps the temporary file around long
    // enough to be seen by the polling thread.
    const QString folder = dbPath(u("BackUp"));

    // The backup of another process, killed as soon as the archive is being
    // written.
    EXPECT_EXIT(
        {
            std::thread([folder] {
                // EXPECT_EXIT runs this block in a child process, so getpid() names the child and
                // the kill ends only that one. SIGKILL cannot be handled, so no clean-up code
                // runs, while the files written so far stay on disk for the parent to examine.
                for (;;) {
                    if (!QDir(folder).entryList({u("*.zip.tmp*")}, QDir::Files).isEmpty())
                        ::kill(::getpid(), SIGKILL);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }).detach();
            frmLogin::startupBackup();
            std::_Exit(0); // done before it could be killed
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Confirms that the kill came at the right moment: a temporary archive is there but no
    // finished one. Otherwise the rest would prove nothing.
    const QStringList left = backupEntries();
    ASSERT_FALSE(
        left.filter(QRegularExpression(u("^KelvasaBackup2024-03-07\\.zip\\.tmp"))).isEmpty())
        << left.join(u(", ")).toStdString();
    ASSERT_FALSE(left.contains(kArchive));

    // Four finished archives of earlier days; two are to be kept.
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("MaxBackup"), u("2")));
    for (int day = 1; day <= 4; ++day) {
        const QDate d(2024, 3, day);
        writeFileAt(backupPath(LoginBackup::dayArchiveName(d)), QDateTime(d, QTime(7, 0)));
    }

    frmLogin::startupBackup();

    // Of the four earlier archives the limit of 2 keeps those of 3 and 4 March. As directories are
    // listed too, this also shows that no work folder of the killed process remains.
    EXPECT_EQ(backupEntries(), (QStringList{u("KelvasaBackup2024-03-03.zip"),
                                            u("KelvasaBackup2024-03-04.zip"), kArchive}));
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(backupPath(kArchive), dataPath(u("aus"))), 0);
    // The main database came through the kill unharmed and is readable from the new archive.
    EXPECT_EQ(marker(dataPath(u("aus/Kelvasa.mdb"))), u("haupt"));
}
