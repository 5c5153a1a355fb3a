/*
 * Checks the move of a program folder's known items into a new data folder. SetUp fills a
 * temporary program folder with four folders, four files and a settings file, each with content
 * that tells where it came from. A test then sets the data folder, runs the migration and compares
 * both sides. Whether the data folder already exists decides if anything is moved at all.
 */
#include "core/Module1_migrate.h"
#include "core/mHelper.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFileInfo>

namespace {

class DataFolderMigrationTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test works on a
        // half-filled folder.
        ASSERT_TRUE(m_program.isValid());
        QDir program(m_program.path());
        for (const QString &folder : m_folders) {
            ASSERT_TRUE(program.mkdir(folder));
            writeBytes(program.filePath(folder + QStringLiteral("/inhalt.txt")), folder.toUtf8());
        }
        for (const QString &file : m_files)
            writeBytes(program.filePath(file), file.toUtf8());
        // Written in small letters on purpose: the migration must deliver it as Settings.ini,
        // which matters where file names are case-sensitive.
        writeBytes(program.filePath(QStringLiteral("settings.ini")), "[DB]\r\nDBConn=Jet\r\n");
    }

    QTemporaryDir m_program;
    const QStringList m_folders{"Tmp", "BackUp", "Quellenarchiv", "Quellen"};
    const QStringList m_files{"Kelvasa.mdb", "KelvasaStamm.mdb", "Sedimodebug.log", "Sedimo.log"};
};

TEST_F(DataFolderMigrationTest, NewDataFolderReceivesEveryItemOfTheProgramFolder)
{
    const QString data = dataPath(QStringLiteral("Sedimo1.6"));
    // The target is taken from mHelper, so it has to be set before the migration runs.
    mHelper::setDataFolder(data);

    // False although everything is moved, and false again when nothing is. The result does not
    // tell whether items were moved.
    EXPECT_FALSE(Module1::migrateDataFolderFrom(m_program.path()));

    ASSERT_TRUE(QFileInfo(data).isDir());
    // Neither the group nor others may read the new folder.
    EXPECT_EQ(QFileInfo(data).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    for (const QString &folder : m_folders) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(readBytes(data + "/" + folder + "/inhalt.txt"), folder.toUtf8());
        EXPECT_FALSE(QFileInfo::exists(m_program.path() + "/" + folder));
    }
    for (const QString &file : m_files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(readBytes(data + "/" + file), file.toUtf8());
        EXPECT_FALSE(QFileInfo::exists(m_program.path() + "/" + file));
    }
    // Under the name the settings store reads.
    EXPECT_EQ(readBytes(data + "/Settings.ini"), QByteArray("[DB]\r\nDBConn=Jet\r\n"));
    EXPECT_TRUE(QDir(m_program.path()).isEmpty());
}

TEST_F(DataFolderMigrationTest, ExistingDataFolderEvenEmptyTakesNothing)
{
    const QString data = dataPath(QStringLiteral("leer"));
    ASSERT_TRUE(QDir().mkdir(data));
    mHelper::setDataFolder(data);

    EXPECT_FALSE(Module1::migrateDataFolderFrom(m_program.path()));

    EXPECT_TRUE(QDir(data).isEmpty());
    // All nine items are still there: four folders, four files and settings.ini.
    EXPECT_EQ(QDir(m_program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 9);
}

TEST_F(DataFolderMigrationTest, MissingItemsAreSkipped)
{
    // One folder and one file are missing. The items after them must still be moved.
    QDir(m_program.path() + "/Tmp").removeRecursively();
    QFile::remove(m_program.path() + "/Kelvasa.mdb");
    const QString data = dataPath(QStringLiteral("Sedimo1.6"));
    mHelper::setDataFolder(data);

    Module1::migrateDataFolderFrom(m_program.path());

    EXPECT_FALSE(QFileInfo::exists(data + "/Tmp"));
    EXPECT_TRUE(QFileInfo::exists(data + "/KelvasaStamm.mdb"));
    EXPECT_TRUE(QFileInfo::exists(data + "/Settings.ini"));
}

} // namespace
