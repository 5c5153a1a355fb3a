#include "users/frmLogin.h"
#include "users/frmLogin_backup.h"

#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "exchange/CGUnzipFiles.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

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
        m_kind = Module1::dbKind();
        m_folder = Module1::dbFolder();
        QDir().mkpath(dataPath(u("db")));
        Module1::setDbKind(0);
        Module1::setDbFolder(dbPath(QString()));
        LoginBackup::setClock([] { return QDateTime(kToday, QTime(7, 45)); });
        run(u("Kelvasa.mdb"), {u("CREATE TABLE tbMarke (txt TEXT)"),
                               u("INSERT INTO tbMarke VALUES ('haupt')")});
        run(u("KelvasaStamm.mdb"), {u("CREATE TABLE tbMarke (txt TEXT)"),
                                    u("INSERT INTO tbMarke VALUES ('stamm')")});
    }
    void TearDown() override
    {
        LoginBackup::setClock({});
        Module1::setDbKind(m_kind);
        Module1::setDbFolder(m_folder);
        SedimoTest::TearDown();
    }

    QString dbPath(const QString &name) const { return dataPath(u("db/")) + name; }
    QString backupPath(const QString &name) const { return dbPath(u("BackUp/")) + name; }

    QStringList backupEntries() const
    {
        return QDir(dbPath(u("BackUp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }

    // Runs statements on a file of the database folder (or any path).
    void run(const QString &file, const QStringList &sql)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("fixture"));
            db.setDatabaseName(file.contains(QLatin1Char('/')) ? file : dbPath(file));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString &s : sql)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase(u("fixture"));
    }

    QString marker(const QString &file)
    {
        QString out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("fixture"));
            db.setDatabaseName(file);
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
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    static QStringList messageTexts()
    {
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
    const qint64 before = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();

    frmLogin::startupBackup();

    // A backup folder is made; it holds the day's archive and nothing else.
    ASSERT_EQ(backupEntries(), QStringList{kArchive});
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(backupPath(kArchive), dataPath(u("aus"))), 0);
    EXPECT_EQ(QDir(dataPath(u("aus"))).entryList(QDir::Files),
              (QStringList{u("Kelvasa.mdb"), u("KelvasaStamm.mdb")}));
    EXPECT_EQ(marker(dataPath(u("aus/Kelvasa.mdb"))), u("haupt"));
    EXPECT_EQ(marker(dataPath(u("aus/KelvasaStamm.mdb"))), u("stamm"));
    EXPECT_LT(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), before / 4);
    EXPECT_EQ(marker(dbPath(u("Kelvasa.mdb"))), u("haupt"));

    // Later the same day: no archive, no compaction.
    addFreeSpace();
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
    script({u("msgbox: OK")});
    frmLogin::startupBackup();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_FALSE(messageTexts().first().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backupPath(kArchive)));
    // The copies are gone and the compaction ran all the same.
    EXPECT_FALSE(QFileInfo::exists(backupPath(u("Kelvasa.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(backupPath(u("KelvasaStamm.mdb"))));
    EXPECT_LT(QFileInfo(dbPath(u("Kelvasa.mdb"))).size(), before / 4);

    QDir(backupPath(kArchive + u(".tmp"))).removeRecursively();
    frmLogin::startupBackup();
    EXPECT_EQ(backupEntries(), QStringList{kArchive});
}

TEST_F(StartupBackup, CompactionOfAFileInUseIsLeftForLaterSilentlyAndTheBackupStillMade)
{
    QSqlDatabase other = QSqlDatabase::addDatabase(u("QSQLITE"), u("other"));
    other.setDatabaseName(dbPath(u("Kelvasa.mdb")));
    ASSERT_TRUE(other.open());
    addFreeSpace();
    const qint64 before = QFileInfo(dbPath(u("Kelvasa.mdb"))).size();
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(u("BEGIN IMMEDIATE")));
        ASSERT_TRUE(q.exec(u("INSERT INTO tbMarke VALUES ('offen')")));
        frmLogin::startupBackup();
        ASSERT_TRUE(q.exec(u("COMMIT")));
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(u("other"));
    EXPECT_EQ(messageTexts(), QStringList());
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
    script({u("error: 1")});
    frmLogin::startupBackup();
    EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));

    // PostgreSQL, and the Oracle server without an open connection, do
    // nothing at all (no repointing either).
    ASSERT_TRUE(Module1::Write_INI(u("Settings"), u("NoCompress"), u("0")));
    ASSERT_TRUE(Module1::Write_INI(u("Oracle"), u("SaveBackup"), u("1")));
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
        int kept;
    } cases[] = {{nullptr, 32, 30}, {"0", 5, 5}, {"3", 5, 3}, {"7", 5, 5}, {"x", 31, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxBackup ? c.maxBackup : "missing");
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
            if (i >= c.files - c.kept)
                expected.append(name);
        }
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

    frmLogin::startupBackup();
    EXPECT_EQ(QDir(dbPath(u("backup"))).entryList(QDir::Files, QDir::Name),
              (QStringList{u("A.zip"), u("B.zip"), kArchive}));
    EXPECT_FALSE(QFileInfo::exists(dbPath(u("BackUp"))));
}
