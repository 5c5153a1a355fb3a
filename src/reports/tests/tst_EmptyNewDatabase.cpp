// The new empty database: a copy of the main file loses the rows of its
// records and keeps its lists; the master-data file beside it is not touched.
#include "reports/mExportDB_emptydb.h"

#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/mExportDB_export.h"
#include "core/db/Navigation_sqlfile.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

namespace {

const QString kMain = QStringLiteral("Kelvasa.mdb");
const QString kStamm = QStringLiteral("KelvasaStamm.mdb");

// The lists an office keeps in its main file, and the two tables that are
// placed there from outside (burial figure references, the drawing batch's
// renumbering list).
const QStringList kKeptLists = {
    QStringLiteral("tbMassnahmeTyp"), QStringLiteral("tbStandort"),
    QStringLiteral("tbLeihnehmer"),   QStringLiteral("tbGemeinde"),
    QStringLiteral("TbLandKreis"),    QStringLiteral("Ilvana_Liste"),
    QStringLiteral("Trelmo"),
    QStringLiteral("tbGemarkung"),    QStringLiteral("tbRegBez"),
    QStringLiteral("tbStrasse"),      QStringLiteral("tbHausNr"),
    QStringLiteral("tbTK25"),         QStringLiteral("tbDGK5"),
    QStringLiteral("tbSignaturen"),   QStringLiteral("tbEPSG"),
    QStringLiteral("tbVeldamarKonkordanz"),
};

// The list comes from the schema itself, so a main-file table added there is counted by these
// tests at once. It is then expected to be empty afterwards, unless its name also goes into
// kKeptLists.
QStringList mainFileTables()
{
    QStringList names;
    for (const Schema::Table &t : Schema::tables()) {
        if (t.file == Schema::DbFile::Main)
            names << t.name;
    }
    return names;
}

// A value of the column's type that every column of it accepts.
QVariant sampleValue(const Schema::Column &c, int n)
{
    switch (c.type) {
    case Schema::ColType::Double:
    case Schema::ColType::Single:
    case Schema::ColType::Currency:
        return 1.5;
    case Schema::ColType::Date:
        return QStringLiteral("2026-03-04 05:06:07");
    case Schema::ColType::Guid:
        // The number fills the last group with leading zeros, so 90001 gives ...-000000090001 and
        // two row numbers never share a value.
        return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    case Schema::ColType::Text:
    case Schema::ColType::Memo:
        return QStringLiteral("x");
    case Schema::ColType::Binary:
        return QByteArray("\x01\x02", 2);
    case Schema::ColType::Bit:
        return 0;
    default:
        // The remaining types take the row number itself, which keeps numeric keys apart from
        // small numbers already in use.
        return n;
    }
}

// One row in the table: its key and every column that needs a value.
void addRow(Connection &c, const Schema::Table &t, int n)
{
    // Names and values grow in step, so the placeholders built from the size of the one match the
    // other.
    QStringList columns;
    QVariantList values;
    for (const Schema::Column &col : t.columns) {
        // The database numbers a counter column itself, even where it is the key.
        if (col.type == Schema::ColType::Counter)
            continue;
        // A key column gets a value even if it is nullable or has a default. Other columns are
        // filled only when the insert would fail without them.
        const bool key = t.primaryKey.contains(col.name, Qt::CaseInsensitive);
        if (!key && (col.nullable || !col.defaultValue.isEmpty()))
            continue;
        columns << col.name;
        values << sampleValue(col, n);
    }
    // A table may need no value at all, for instance one with just a counter and nullable columns.
    // SQLite does not accept an empty column list, so that case uses DEFAULT VALUES. Three columns
    // give "(a,b,c) VALUES (?,?,?)".
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t.name)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t.name, columns.join(QLatin1Char(',')),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    c.executeRaw(sql, values);
}

// Each test works on copies of the installed template pair in folders below the test's data
// folder, so the template is just read. The module's flag and the export connection outlive a
// single test and are set again in TearDown.
class EmptyNewDatabase : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Taken before a test can change it, so that TearDown hands the next test the value found
        // here.
        m_oldDatedStaff = Module1::hasMAZuordnungN();
        templateFolder = mHelper::installedDataFolder() + QLatin1Char('/');
        // A fatal failure in SetUp keeps the test body from running, so no test starts without the
        // template.
        ASSERT_TRUE(QFileInfo(templateFolder + kMain).isFile()) << "the template pair is not built";
    }
    void TearDown() override
    {
        Module1::setHasMAZuordnungN(m_oldDatedStaff);
        mExportDB::setExportConnection();
        SedimoTest::TearDown();
    }

    // A pair in a folder of its own whose main file holds a row in every
    // table and whose master data hold an entry of their own.
    QString filledCopy(const QString &name)
    {
        const QString folder = dataDir() + QLatin1Char('/') + name + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(folder));
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a QString.
        for (const QString &file : {kMain, kStamm}) {
            EXPECT_TRUE(QFile::copy(templateFolder + file, folder + file));
            // QFile::copy takes over the permissions of its source. A write-protected template
            // would otherwise give a copy that refuses the inserts below.
            QFile::setPermissions(folder + file, QFile::ReadOwner | QFile::WriteOwner);
        }
        ConnectionParams p;
        p.mainFile = folder + kMain;
        p.stammFile = folder + kStamm;
        Connection c(p);
        c.open();
        // The first main-file table gets row number 90001, the next one 90002, and so on.
        int n = 0;
        for (const Schema::Table &t : Schema::tables()) {
            if (t.file == Schema::DbFile::Main)
                addRow(c, t, 90000 + ++n);
        }
        c.executeRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (42, 'Büro')"));
        // Closed before the folder is handed out, because the callers read the files by byte,
        // through the shell and through the function under test.
        c.close();
        return folder;
    }

    // The number of rows of each main-file table, read by the database's own
    // shell, which also checks the file.
    QMap<QString, int> counts(const QString &folder, const QStringList &tables = mainFileTables())
    {
        // Without the shell the map stays empty, so callers ask HasFailure() or IsSkipped() before
        // they rely on its numbers.
        QMap<QString, int> out;
        const QString shell = outsideChecker(QStringLiteral("sqlite3"));
        if (shell.isEmpty())
            return out;
        QStringList selects;
        // The name is selected as a text beside its count, so a line reads "tbBefund|1" and can be
        // assigned without regard to the order of the lines.
        for (const QString &t : tables)
            selects << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(t);
        const QString text = checkerOutput(
            shell, {folder + kMain, QStringLiteral("PRAGMA integrity_check; ") +
                                         selects.join(QStringLiteral(" UNION ALL ")) +
                                         QLatin1Char(';')});
        QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The check runs first and a sound file answers with the single line "ok". The count lines
        // start after it. value(0) gives an empty text if the shell printed nothing.
        EXPECT_EQ(lines.value(0), QStringLiteral("ok")) << text.toStdString();
        for (const QString &line : lines.mid(1))
            out.insert(line.section(QLatin1Char('|'), 0, 0),
                       line.section(QLatin1Char('|'), 1).toInt());
        return out;
    }

    QString templateFolder;
    bool m_oldDatedStaff = false;
};

TEST_F(EmptyNewDatabase, AFolderWithoutMainFileGivesFalseAndOpensNothing)
{
    const QString folder = dataDir() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(templateFolder + kStamm, folder + kStamm));
    EXPECT_FALSE(mExportDB::emptyNewDatabase(folder));
    EXPECT_EQ(mExportDB::exportConnection(), nullptr);
    // SQLite creates a missing file when it opens one for writing. The listing shows that no empty
    // main file was left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{kStamm});
}

TEST_F(EmptyNewDatabase, EmptiesTheRecordsKeepsTheListsAndTheDatedStaffOnlyWithTheProgramsFlag)
{
    struct Case
    {
        const char *name;
        bool datedStaff;
        const char *ending; // how the folder argument ends
    } cases[] = {
        {"with dated staff, slash", true, "/"},
        {"without dated staff, backslash", false, "\\"},
        {"with dated staff, no separator", true, ""},
    };
    int n = 0;
    // Each case fills a new folder, since the call before has already emptied its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1::setHasMAZuordnungN(c.datedStaff);
        const QString folder = filledCopy(QStringLiteral("kopie%1").arg(++n));
        const QByteArray stammBefore = readBytes(folder + kStamm);
        const QMap<QString, int> before = counts(folder);
        // The folder's own slash is cut off and replaced, so ".../kopie2/" is passed as
        // ".../kopie2\" and ".../kopie3/" as ".../kopie3".
        ASSERT_TRUE(mExportDB::emptyNewDatabase(folder.chopped(1) + QLatin1String(c.ending)));
        EXPECT_EQ(mExportDB::exportConnection(), nullptr);

        const QMap<QString, int> after = counts(folder);
        if (HasFailure() || IsSkipped())
            return;
        for (const QString &t : mainFileTables()) {
            SCOPED_TRACE(t.toStdString());
            // With the flag off the dated staff table is not among those emptied, so it must keep
            // its row like a list.
            const bool kept =
                kKeptLists.contains(t) ||
                (!c.datedStaff && t == QLatin1String("tbMitarbeiterZuordnungN"));
            // A table that was empty before would pass the check for 0 without any delete.
            ASSERT_GE(before.value(t), 1);
            // value() gives 0 for a name that is not in the map, so a table that had vanished
            // would look like an emptied one.
            ASSERT_TRUE(after.contains(t));
            EXPECT_EQ(after.value(t), kept ? before.value(t) : 0);
        }
        EXPECT_EQ(readBytes(folder + kStamm), stammBefore);

        // Called again on the emptied copy: nothing is left to delete.
        EXPECT_TRUE(mExportDB::emptyNewDatabase(folder));
        EXPECT_EQ(counts(folder), after);
    }
}

TEST_F(EmptyNewDatabase, AFailedDeleteLeavesEveryTableAsItWasWhateverTheAnswer)
{
    // "error: 2" leaves the statement, "error: 1" goes on with the next table.
    for (const char *answer : {"error: 2", "error: 1"}) {
        SCOPED_TRACE(answer);
        const QString folder = filledCopy(QString::fromLatin1(answer).right(1));
        {
            ConnectionParams p;
            p.mainFile = folder + kMain;
            Connection c(p);
            c.open();
            // SQLite fires the trigger for each row to be deleted, so it needs the row that
            // filledCopy() put into tbBefund.
            c.executeRaw(QStringLiteral("CREATE TRIGGER keep_features BEFORE DELETE ON tbBefund "
                                        "BEGIN SELECT RAISE(ABORT, 'Befunde bleiben'); END"));
            c.close();
        }
        const QMap<QString, int> before = counts(folder);
        if (HasFailure() || IsSkipped())
            return;
        const int from = mark();
        script({QString::fromLatin1(answer)});
        EXPECT_FALSE(mExportDB::emptyNewDatabase(folder));
        // One error box appears for either answer, so going on with the next table raises no
        // second error.
        EXPECT_EQ(kindsSince(from), QStringList{QStringLiteral("error")});
        EXPECT_EQ(mExportDB::exportConnection(), nullptr);
        // The comparison covers the other tables too: rows deleted before or after the failure
        // must be back.
        EXPECT_EQ(counts(folder), before);
        // The copy is closed: it can be removed.
        EXPECT_TRUE(QFile::remove(folder + kMain));
    }
}

TEST_F(EmptyNewDatabase, AListedTableTheCopyLacksIsPassedOver)
{
    // With the flag on, the dated staff table belongs to those to be emptied, so dropping it below
    // really tests a missing table.
    Module1::setHasMAZuordnungN(true);
    const QString folder = filledCopy(QStringLiteral("alt"));
    {
        ConnectionParams p;
        p.mainFile = folder + kMain;
        Connection c(p);
        c.open();
        c.executeRaw(QStringLiteral("DROP TABLE tbMitarbeiterZuordnungN"));
        c.executeRaw(QStringLiteral("DROP TABLE tbArchiv"));
        c.close();
    }
    // The dropped tables leave the list because one SELECT on a missing table would make the whole
    // counting statement fail.
    QStringList present = mainFileTables();
    present.removeAll(QStringLiteral("tbMitarbeiterZuordnungN"));
    present.removeAll(QStringLiteral("tbArchiv"));
    const QMap<QString, int> before = counts(folder, present);
    EXPECT_TRUE(mExportDB::emptyNewDatabase(folder));
    const QMap<QString, int> after = counts(folder, present);
    if (HasFailure() || IsSkipped())
        return;
    for (const QString &t : present) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(after.value(t), kKeptLists.contains(t) ? before.value(t) : 0);
    }
}

TEST_F(EmptyNewDatabase, AMainFileThatIsNoDatabaseGivesFalseAndStaysAsItWas)
{
    const QString folder = dataDir() + QStringLiteral("/kaputt/");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeBytes(folder + kMain, "keine Datenbank, nur Text");
    EXPECT_FALSE(mExportDB::emptyNewDatabase(folder));
    EXPECT_EQ(mExportDB::exportConnection(), nullptr);
    // Compared byte by byte, so neither a database header nor a truncation can go unnoticed.
    EXPECT_EQ(readBytes(folder + kMain), QByteArray("keine Datenbank, nur Text"));
}

} // namespace
