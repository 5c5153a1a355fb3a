/*
 * Checks that frmImEx::makeCopyOfDB leaves zipped copies of the database files in the BackUp
 * folder: kind 1 takes Kelvasa.mdb, kind 2 KelvasaStamm.mdb and kind 3 both. The first fixture
 * points Module1 at a folder with two small files whose marker rows differ. Its tests make
 * backups, list BackUp, unpack archives with CGUnzipFiles and read the markers back, which shows
 * which state of which file was copied. The second fixture does the like with the full schema
 * while the program's connection is open.
 */
#include "exchange/CGUnzipFiles.h"
#include "exchange/frmImEx_backup.h"

#include "core/Module1_connection.h"
#include "core/TextLiterals.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>

namespace {

// A database folder with two small SQLite files, each with one row that
// tells which file it is.
class CopyOfDB : public SedimoTest
{
protected:
    // The kind and folder in Module1 outlive a test, so they are kept here before they are
    // replaced and TearDown puts them back. The folder needs its closing slash because names are
    // appended to it directly.
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_kind = Module1::dbKind();
        m_folder = Module1::dbFolder();
        Module1::setDbKind(0);
        Module1::setDbFolder(dataDir() + u("/"));
        makeDb(u("Kelvasa.mdb"), u("haupt"));
        makeDb(u("KelvasaStamm.mdb"), u("stamm"));
    }
    void TearDown() override
    {
        Module1::setDbKind(m_kind);
        Module1::setDbFolder(m_folder);
        SedimoTest::TearDown();
    }

    // The marker goes unescaped into the SQL text, so it must not hold a single quote. CREATE
    // TABLE fails if the file already has tbMarke, so an old file has to be removed first. A
    // failed ASSERT leaves only this helper, not the calling test.
    void makeDb(const QString &name, const QString &marker)
    {
        {
            // The inner block destroys the query and the handle before removeDatabase, since Qt
            // wants no open use of a connection when its name is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("mk"));
            db.setDatabaseName(dataPath(name));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u("CREATE TABLE tbMarke (txt TEXT)")));
            ASSERT_TRUE(q.exec(u("INSERT INTO tbMarke VALUES ('") + marker + u("')")));
        }
        QSqlDatabase::removeDatabase(u("mk"));
    }

    // The rows of tbMarke in a database file.
    static QStringList markers(const QString &file)
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("read"));
            db.setDatabaseName(file);
            // Opened read-only, a missing file is an error. By default SQLite would create an
            // empty one. The list then stays empty and the caller's comparison fails.
            db.setConnectOptions(u("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(u("SELECT txt FROM tbMarke ORDER BY rowid"), db);
                while (q.next())
                    out.append(q.value(0).toString());
            }
        }
        QSqlDatabase::removeDatabase(u("read"));
        return out;
    }

    // Folders are listed as well, so a working folder left behind in BackUp would be counted too.
    // A missing BackUp folder gives an empty list.
    QStringList backupFiles() const
    {
        return QDir(dataPath(u("BackUp"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    int m_kind = 0;
    QString m_folder;
};

// Entries of sqlite_master in a database file.
int scalarCount(const QString &file)
{
    // Stays -1 if the file can't be opened or queried, which keeps a failure apart from a database
    // with 0 entries.
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), db);
            if (q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

} // namespace

TEST_F(CopyOfDB, BothKindsGetTheirArchiveWithAConsistentCopy)
{
    // Another connection is in the middle of a write: its row is not part
    // of the copy, and the copy is still made.
    QSqlDatabase other = QSqlDatabase::addDatabase(u("QSQLITE"), u("other"));
    other.setDatabaseName(dataPath(u("Kelvasa.mdb")));
    ASSERT_TRUE(other.open());
    {
        QSqlQuery q(other);
        // BEGIN IMMEDIATE takes the write lock at once, not at the first INSERT. The lock is held
        // until the ROLLBACK below, so the copy has to be made beside an unfinished write.
        ASSERT_TRUE(q.exec(u("BEGIN IMMEDIATE")));
        ASSERT_TRUE(q.exec(u("INSERT INTO tbMarke VALUES ('halb')")));

        EXPECT_TRUE(frmImEx::makeCopyOfDB(3, u("KelvasaBackupVorSkript_")));
        ASSERT_TRUE(q.exec(u("ROLLBACK")));
    }
    other.close();
    // The variable is itself a handle on the connection, so it is emptied before the name is
    // removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(u("other"));

    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 2) << files.join(u(", ")).toStdString();
    // The main archive takes its name from the prefix passed in, the other one has a fixed
    // beginning. Neither pattern allows a number after the minute, as this is the first backup.
    const QRegularExpression mainName(u("^KelvasaBackupVorSkript_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.zip$"));
    const QRegularExpression stammName(u("^KelvasaStammBackupVorImport_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.zip$"));
    const QString mainZip = files.at(0).startsWith(u("KelvasaBackup")) ? files.at(0) : files.at(1);
    const QString stammZip = mainZip == files.at(0) ? files.at(1) : files.at(0);
    EXPECT_TRUE(mainName.match(mainZip).hasMatch()) << mainZip.toStdString();
    EXPECT_TRUE(stammName.match(stammZip).hasMatch()) << stammZip.toStdString();

    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(dataPath(u("BackUp/") + mainZip), dataPath(u("a"))), 0);
    ASSERT_EQ(unzip.Unzip(dataPath(u("BackUp/") + stammZip), dataPath(u("b"))), 0);
    EXPECT_EQ(QDir(dataPath(u("a"))).entryList(QDir::Files), QStringList{u("Kelvasa.mdb")});
    EXPECT_EQ(QDir(dataPath(u("b"))).entryList(QDir::Files), QStringList{u("KelvasaStamm.mdb")});
    // Only the committed row may appear; a second entry 'halb' would mean that the open
    // transaction got into the copy.
    EXPECT_EQ(markers(dataPath(u("a/Kelvasa.mdb"))), QStringList{u("haupt")});
    EXPECT_EQ(markers(dataPath(u("b/KelvasaStamm.mdb"))), QStringList{u("stamm")});
}

TEST_F(CopyOfDB, EachKindArchivesOnlyItsFile)
{
    EXPECT_TRUE(frmImEx::makeCopyOfDB(1, u("VorImport_")));
    ASSERT_EQ(backupFiles().size(), 1);
    EXPECT_TRUE(backupFiles().first().startsWith(u("VorImport_")));
    // BackUp is emptied so that the count of 1 below belongs to the second call alone.
    QDir(dataPath(u("BackUp"))).removeRecursively();

    EXPECT_TRUE(frmImEx::makeCopyOfDB(2, u("VorImport_")));
    ASSERT_EQ(backupFiles().size(), 1);
    EXPECT_TRUE(backupFiles().first().startsWith(u("KelvasaStammBackupVorImport_")));
}

TEST_F(CopyOfDB, AFileThatIsNoDatabaseGivesNoArchive)
{
    writeBytes(dataPath(u("Kelvasa.mdb")), "keine Datenbank");
    script({u("error: 1")});
    EXPECT_FALSE(frmImEx::makeCopyOfDB(1, u("VorImport_")));
    EXPECT_TRUE(backupFiles().isEmpty()) << backupFiles().join(u(", ")).toStdString();
}

TEST_F(CopyOfDB, ABackupOfTheSameMinuteGetsTheNextNumberAndReplacesNone)
{
    // The third prefix has no closing underscore, so the date must follow it directly: the prefix
    // is used as it is given. Kind 3 expects two archives for each run, the others one.
    const struct
    {
        qint16 kind;
        const char *prefix;
        QStringList bases; // the archives of one run, by name without the date
    } cases[] = {
        {1, "KelvasaBackupVorImport_", {u("KelvasaBackupVorImport_")}},
        {2, "KelvasaBackupVorImport_", {u("KelvasaStammBackupVorImport_")}},
        {3, "KelvasaBackupVorSkript", {u("KelvasaBackupVorSkript"), u("KelvasaStammBackupVorImport_")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix + std::to_string(c.kind));
        // Both runs must fall into one minute; a run across its end is
        // made again. The second run backs up what the files hold then.
        const auto fill = [this](bool later) {
            // The old files must go first, because makeDb can't create tbMarke a second time.
            for (const char *file : {"Kelvasa.mdb", "KelvasaStamm.mdb"})
                QFile::remove(dataPath(u(file)));
            makeDb(u("Kelvasa.mdb"), later ? u("später") : u("haupt"));
            makeDb(u("KelvasaStamm.mdb"), later ? u("später") : u("stamm"));
        };
        QString stamp;
        // The minute is read before the first copy and again after the second; if both agree, both
        // copies fell into it. With 10-15 before and 10-16 after, the files and BackUp are set up
        // afresh and the pair is made again, up to three times.
        for (int attempt = 0; attempt < 3; ++attempt) {
            fill(false);
            QDir(dataPath(u("BackUp"))).removeRecursively();
            stamp = QDateTime::currentDateTime().toString(u("yyyy-MM-dd_HH-mm"));
            ASSERT_TRUE(frmImEx::makeCopyOfDB(c.kind, QString::fromUtf8(c.prefix)));
            fill(true);
            ASSERT_TRUE(frmImEx::makeCopyOfDB(c.kind, QString::fromUtf8(c.prefix)));
            if (QDateTime::currentDateTime().toString(u("yyyy-MM-dd_HH-mm")) == stamp)
                break;
        }
        QStringList expected;
        for (const QString &base : c.bases)
            expected << base + stamp + u(".zip") << base + stamp + u("_2.zip");
        // Both lists are sorted by the same comparison, because QDir ignores case when it sorts
        // and could order them differently.
        std::sort(expected.begin(), expected.end());
        QStringList files = backupFiles();
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, expected);
        // The first archive of each kind still holds the first state.
        for (const QString &base : c.bases) {
            const QString out = dataPath(u("aus-") + base);
            CGUnzipFiles unzip;
            ASSERT_EQ(unzip.Unzip(dataPath(u("BackUp/") + base + stamp + u(".zip")), out), 0);
            const QStringList entries = QDir(out).entryList(QDir::Files);
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(markers(out + u("/") + entries.first()).value(0),
                      base.startsWith(u("KelvasaStamm")) ? u("stamm") : u("haupt"));
            // The same base name comes up under kind 2 and kind 3, so its folder is removed to
            // keep one case's files from the next.
            QDir(out).removeRecursively();
        }
        // The second archive holds the later state.
        const QString later = dataPath(u("aus-spaeter"));
        CGUnzipFiles unzip;
        ASSERT_EQ(unzip.Unzip(dataPath(u("BackUp/") + c.bases.first() + stamp + u("_2.zip")), later),
                  0);
        const QStringList entries = QDir(later).entryList(QDir::Files);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(markers(later + u("/") + entries.first()).value(0), u("später"));
        QDir(later).removeRecursively();
    }
}

namespace {
// The program's own database pair (text columns with their collation),
// open on the program's connection.
class LiveCopyOfDB : public FullSchemaDbTest
{
};
} // namespace

TEST_P(LiveCopyOfDB, CopiesOfTheOpenDatabaseHoldItsTablesAndRows)
{
    // The row is written through the program's connection and looked for below in the copy of
    // KelvasaStamm.mdb, umlaut included.
    conn().executeRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (?, ?, ?)"),
                      {77, u("Müller"), 0});
    EXPECT_TRUE(frmImEx::makeCopyOfDB(3, u("VorImport_")));
    const QStringList files =
        QDir(Module1::dbFolder() + u("BackUp")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    CGUnzipFiles unzip;
    // Both archives can go into one folder because the files in them have different names.
    for (const QString &f : files)
        ASSERT_EQ(unzip.Unzip(Module1::dbFolder() + u("BackUp/") + f, dataPath(u("aus"))), 0);

    QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("copy"));
    db.setDatabaseName(dataPath(u("aus/KelvasaStamm.mdb")));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(u("SELECT UserName FROM tbUser WHERE UserID = 77"), db);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), u("Müller"));
        q.finish();
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u("copy"));
    // Counts tables, indexes and other schema entries, so an index lost in the copy shows as well
    // as a table. The prefix main. keeps entries of an attached database out of the count.
    EXPECT_EQ(conn().queryColumn(u("SELECT COUNT(*) FROM main.sqlite_master")).value(0),
              QString::number(scalarCount(dataPath(u("aus/Kelvasa.mdb")))));
}

INSTANTIATE_TEST_SUITE_P(, LiveCopyOfDB, ::testing::Values(DbBackend::SQLite), DbTest::backendName);
