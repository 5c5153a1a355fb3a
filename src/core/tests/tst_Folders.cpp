/*
 * Exercises how Module1 chooses, stores and looks up folders, checking the settings file, the
 * recent-folder menu and, for the source archive, rows in tbQuelle. A typical test queues dialog
 * answers with script(), calls a Module1 function, and reads the outcome back through Read_INI,
 * the dialog transcript or SQL. Answers have to be queued before the call that opens the dialog.
 * The settings file, the folder in force and the current excavation number are state shared
 * between calls, so a test sets what it depends on first. FoldersTest puts the last two back when
 * it ends, while ArchiveRelocationTest adds a database with the source table.
 */
#include "core/Module1_connection.h"
#include "core/Module1_folders.h"
#include "core_ui/Module1_folders_menu.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMenu>
#include <functional>

namespace {

// A key that was never written is expected to read as an empty string, and the checks for an
// unused slot rely on that.
QString lastPath(int key)
{
    return Module1::Read_INI(QStringLiteral("LastDBPath"), QString::number(key));
}

// Returns ten entries whatever is stored, so gaps and unused keys appear as empty strings at their
// own position. Expected lists therefore need the same length, which folders() provides.
QStringList recentList()
{
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << lastPath(i);
    return out;
}

// Keys count from 1 while the list counts from 0, so entry 0 goes to key "1". Keys beyond the end
// of the list are left as they are; a list built by folders() covers all ten.
void writeRecent(const QStringList &entries)
{
    for (int i = 0; i < entries.size(); ++i)
        Module1::Write_INI(QStringLiteral("LastDBPath"), QString::number(i + 1), entries.at(i));
}

// Pads with empty strings up to ten entries so that the result can be compared with recentList()
// directly: two names give those two followed by eight empty strings. A longer list would not be
// cut.
QStringList folders(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromUtf8(n);
    while (out.size() < 10)
        out << QString();
    return out;
}

class FoldersTest : public SedimoTest
{
protected:
    // The folder in force and the excavation number are not kept in the test's own members, so
    // without this reset a later test would start with the values of an earlier one.
    void TearDown() override
    {
        Module1::setDbFolder(QString());
        Navigation::setAktAsgID(0);
        SedimoTest::TearDown();
    }
};

// Only entries above the old position of the chosen folder shift. Choosing "/c" from key 3 moves
// "/a" to key 2 and "/b" to key 3, while "/d" to "/j" stay where they are. A new folder shifts all
// ten, so "/j" falls off the end. Folder names are compared with regard to letter case.
TEST_F(FoldersTest, RecentListPutsChosenFolderFirstOnce)
{
    const QStringList ten = folders({"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h", "/i", "/j"});
    struct Case
    {
        const char *name;
        QStringList before;
        const char *chosen;
        QStringList after;
    } cases[] = {
        {"first stays first, list unchanged", folders({"/a", "/b", "/c"}), "/a",
         folders({"/a", "/b", "/c"})},
        {"third moves to the front, the rest keep their keys", ten, "/c",
         folders({"/c", "/a", "/b", "/d", "/e", "/f", "/g", "/h", "/i", "/j"})},
        {"a new folder drops the tenth", ten, "/neu",
         folders({"/neu", "/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h", "/i"})},
        {"other letter case is another folder", folders({"/Daten", "/b"}), "/daten",
         folders({"/daten", "/Daten", "/b"})},
        {"into an empty list", folders({}), "/home/ä b", folders({"/home/ä b"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a settings file, so the DBFolder value checked below can't be
        // left over from the case before.
        QFile::remove(Module1::settingsFilePath());
        writeRecent(c.before);
        Module1::addLastDBPath(QString::fromUtf8(c.chosen));
        EXPECT_EQ(recentList(), c.after);
        // The two places hold different forms of the same folder: the recent list keeps the path
        // as chosen, while DBFolder gets a closing separator.
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
                  QString::fromUtf8(c.chosen) + QLatin1Char('/'));
    }
}

TEST_F(FoldersTest, DatabaseFolderChooserStoresTakenFolderOnly)
{
    Module1::setDbFolder(QStringLiteral("/alt/"));
    // Answers are used up in order: the first dialog returns a folder, the second an empty one,
    // which stands for cancelling.
    script({"folder: /srv/grabung", "folder: "});

    EXPECT_TRUE(Module1::selectDBFolder(true));
    // Stops the test here if no dialog was recorded, because first() below needs a non-empty list.
    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QJsonObject e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(),
              QStringLiteral("Wählen Sie den Datenbankordner"));
    // The dialog is offered the folder in force, which was set in memory above and not through the
    // settings.
    EXPECT_EQ(e.value(QStringLiteral("text")).toString(), QStringLiteral("/alt/"));
    EXPECT_EQ(lastPath(1), QStringLiteral("/srv/grabung"));
    // The folder in force stays until the restart or the next read.
    EXPECT_EQ(Module1::dbFolder(), QStringLiteral("/alt/"));

    EXPECT_FALSE(Module1::selectDBFolder(true)); // cancelled
    // Had the cancelled choice been stored as an empty entry, "/srv/grabung" would have been
    // pushed down to key 2.
    EXPECT_EQ(lastPath(2), QString());

    // A recent entry is taken without a dialog.
    EXPECT_TRUE(Module1::selectDBFolder(false, QStringLiteral("/srv/andere")));
    EXPECT_EQ(recentList().mid(0, 2), QStringList({"/srv/andere", "/srv/grabung"}));
}

// readDBFolder() does two things: it sets the folder in force from the settings and reports
// whether the database file is there. The folder is set even when the result is false, as the
// first check shows.
TEST_F(FoldersTest, DatabaseFolderNeedsTheDatabaseFile)
{
    // Missing (also a stored 0): the data folder, which holds no database yet.
    Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("DBFolder"), QStringLiteral("0"));
    EXPECT_FALSE(Module1::readDBFolder());
    EXPECT_EQ(Module1::dbFolder(), dataDir() + QLatin1Char('/'));

    // A folder named like the database is not the database.
    QDir(dataDir()).mkdir(QStringLiteral("Kelvasa.mdb"));
    EXPECT_FALSE(Module1::readDBFolder());

    const QString other = dataPath(QStringLiteral("db")) + QLatin1Char('/');
    QDir(dataDir()).mkdir(QStringLiteral("db"));
    // One byte is enough content, since readDBFolder() is expected to look for the file and not to
    // open it as a database.
    writeBytes(other + QStringLiteral("Kelvasa.mdb"), "x");
    // The path goes in without a closing separator, yet dbFolder() is expected to end in one after
    // the next read.
    Module1::addLastDBPath(dataPath(QStringLiteral("db")));
    EXPECT_TRUE(Module1::readDBFolder());
    EXPECT_EQ(Module1::dbFolder(), other);
}

// The getters fall into two groups. The DWG and map getters return their default below the data
// folder even though it doesn't exist, while the others report a missing folder. Once the folder
// has been created, the same call returns its path.
TEST_F(FoldersTest, GettersFallBackBelowTheDataFolder)
{
    const QString data = dataDir() + QLatin1Char('/');
    EXPECT_EQ(Module1::getDWGPath(), data + QStringLiteral("DWG/"));
    EXPECT_EQ(Module1::readMapPathDGK5(), data + QStringLiteral("Map_DGK5/"));
    EXPECT_EQ(Module1::readMapPathLuBi(), data + QStringLiteral("Map_LuBi/"));
    EXPECT_EQ(Module1::readMapPathTK25(), data + QStringLiteral("Map_TK25/"));
    // Folders that must exist.
    EXPECT_EQ(Module1::getQuellenarchivPath(), QStringLiteral("False"));
    EXPECT_EQ(Module1::getExtPDFFolder(), QString());
    EXPECT_EQ(Module1::getAsgPDFPath(), QStringLiteral("False"));
    QDir(dataDir()).mkdir(QStringLiteral("Quellenarchiv"));
    QDir(dataDir()).mkdir(QStringLiteral("PDF"));
    EXPECT_EQ(Module1::getQuellenarchivPath(), data + QStringLiteral("Quellenarchiv/"));
    EXPECT_EQ(Module1::getExtPDFFolder(), data + QStringLiteral("PDF/"));

    // The PDF folder belongs to one excavation; another falls back.
    QDir(dataDir()).mkdir(QStringLiteral("asg7"));
    // The excavation number is the key within the PDFPath section, so it must be set before the
    // folder is chosen; here the choice lands under key "7".
    Navigation::setAktAsgID(7);
    script({"folder: " + dataPath(QStringLiteral("asg7"))});
    Module1::selectAsgPDFPath(Module1::getAsgPDFPath());
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("PDFPath"), QStringLiteral("7")),
              dataPath(QStringLiteral("asg7/")));
    EXPECT_EQ(Module1::getAsgPDFPath(), dataPath(QStringLiteral("asg7/")));
    // Excavation 8 has no key of its own, so the getter falls back to the general PDF folder. That
    // folder was created above; before that, the same fallback gave "False".
    Navigation::setAktAsgID(8);
    EXPECT_EQ(Module1::getAsgPDFPath(), data + QStringLiteral("PDF/"));
}

// Each chooser runs twice, first cancelled and then with a folder. The cancelled run must leave
// the key unwritten, which can be seen only because each case uses a key of its own that nothing
// has set before.
TEST_F(FoldersTest, ChoosersStoreFolderWithSeparatorOrNothing)
{
    struct Case
    {
        const char *key;
        void (*choose)();
        const char *title;
    } cases[] = {
        {"DWG", Module1::selectDWGFolder, "Wählen Sie den DWG-Ordner"},
        {"Map_DGK5", Module1::selectMapPathDGK5, "Wählen Sie den Map-Ordner"},
        {"Map_LuBi", Module1::selectMapPathLuBi, "Wählen Sie den Map-Ordner"},
        {"Map_TK25", Module1::selectMapPathTK25, "Wählen Sie den Map-Ordner"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        script({"folder: ", "folder: /karten/" + key});
        c.choose(); // cancelled
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), key), QString());
        c.choose();
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), key), "/karten/" + key + "/");
        // The transcript keeps growing over all the cases, so the latest dialog is its last entry.
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("title")).toString(),
                  QString::fromUtf8(c.title));
    }
}

// Covers every route by which a folder can reach the settings here: the dialogs, a recent entry
// and a direct addLastDBPath() call. In each case the user gets one message, and the settings file
// must stay the same byte for byte.
TEST_F(FoldersTest, AFolderWhoseNameTheSettingsCannotHoldIsRefusedAndThePreviousKept)
{
    const QString refusal = QString::fromUtf8(
        "Der Name des gewählten Ordners enthält Zeichen, die in den Einstellungen nicht "
        "gespeichert werden können.\r\nBitte wählen Sie einen Ordner, dessen Name nur Zeichen "
        "des westeuropäischen Zeichensatzes enthält. Die bisherige Einstellung bleibt erhalten.");
    // Mixes Polish and Cyrillic letters; "Ł" and the Cyrillic ones lie outside the West European
    // character set that the message names.
    const QString foreign = QString::fromUtf8("/daten/Łódź-Раскоп");
    // Makes "7" the key that selectAsgPDFPath() writes to, matching the PDFPath case in the table.
    Navigation::setAktAsgID(7);
    struct Case
    {
        const char *section;
        const char *key;
        // A std::function is needed because some entries are lambdas that capture the folder name,
        // which a plain function pointer can't hold.
        std::function<void()> choose;
        // Tells whether a folder dialog comes before the message. It decides which answers are
        // queued and whether two or one new transcript entries are expected.
        bool viaDialog;
    } cases[] = {
        {"Path", "DBFolder", [] { EXPECT_FALSE(Module1::selectDBFolder(true)); }, true},
        {"Path", "DBFolder", [&] { EXPECT_FALSE(Module1::selectDBFolder(false, foreign)); }, false},
        {"Path", "DBFolder", [&] { EXPECT_FALSE(Module1::addLastDBPath(foreign)); }, false},
        {"Path", "DWG", Module1::selectDWGFolder, true},
        {"Path", "Map_DGK5", Module1::selectMapPathDGK5, true},
        {"Path", "Map_LuBi", Module1::selectMapPathLuBi, true},
        {"Path", "Map_TK25", Module1::selectMapPathTK25, true},
        {"PDFPath", "7", [] { Module1::selectAsgPDFPath(QStringLiteral("/alt/")); }, true},
        {"Path", "Quellenarchiv", [] { Module1::selectQuellenarchiv(true); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        QFile::remove(Module1::settingsFilePath());
        writeRecent(folders({"/alt", "/b"}));
        const QString section = QString::fromLatin1(c.section);
        const QString key = QString::fromLatin1(c.key);
        // The old value has to be in place for the rest to mean anything: if it were not stored,
        // an unchanged file would prove nothing.
        ASSERT_TRUE(Module1::Write_INI(section, key, QStringLiteral("/alt/")));
        // Taken after all the seeding. Comparing the whole file also catches a change to a key
        // that the case doesn't name.
        const QByteArray before = readBytes(Module1::settingsFilePath());
        // Entries from earlier cases stay in the transcript, so the check below counts from this
        // size.
        const qsizetype shown = dialogs().transcript().size();
        if (c.viaDialog)
            script({QStringLiteral("folder: ") + foreign});
        // Queued after the folder answer because the message appears once the folder has been
        // picked.
        script({QStringLiteral("msgbox: OK")});

        c.choose();

        EXPECT_EQ(Module1::Read_INI(section, key), QStringLiteral("/alt/"));
        EXPECT_EQ(recentList(), folders({"/alt", "/b"}));
        EXPECT_EQ(readBytes(Module1::settingsFilePath()), before);
        ASSERT_EQ(dialogs().transcript().size(), shown + (c.viaDialog ? 2 : 1));
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(), refusal);
    }
}

TEST_F(FoldersTest, RecentMenuListsStoredFoldersBelowItsSeparator)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Datenbankordner wählen"));
    QAction *sep = menu.addSeparator();
    // The fill function finds its place in the menu by this object name, and new entries go
    // directly after it.
    sep->setObjectName(QStringLiteral("mnuLastBDFolder0"));
    menu.addAction(QStringLiteral("Beenden"));
    // Describes each action by its object name, or by its text if it has none, so one list shows
    // both the order and the identity of the entries.
    const auto names = [&menu] {
        QStringList out;
        for (QAction *a : menu.actions())
            out << (a->objectName().isEmpty() ? a->text() : a->objectName());
        return out;
    };

    // An empty list hides the separator.
    Module1::fillLastDBPathMenu(&menu);
    EXPECT_FALSE(sep->isVisible());
    EXPECT_EQ(names(), QStringList({"Datenbankordner wählen", "mnuLastBDFolder0", "Beenden"}));

    // Key 2 is left empty on purpose. Entries are named after their settings key and not their
    // position, so the menu gets mnuLastBDFolder1 and mnuLastBDFolder3 with no number 2.
    Module1::Write_INI(QStringLiteral("LastDBPath"), QStringLiteral("1"), QStringLiteral("/a&b"));
    Module1::Write_INI(QStringLiteral("LastDBPath"), QStringLiteral("3"), QStringLiteral("/c"));
    Module1::fillLastDBPathMenu(&menu);
    Module1::fillLastDBPathMenu(&menu); // a second fill replaces the entries
    EXPECT_TRUE(sep->isVisible());
    EXPECT_EQ(names(), QStringList({"Datenbankordner wählen", "mnuLastBDFolder0",
                                    "mnuLastBDFolder1", "mnuLastBDFolder3", "Beenden"}));
    auto *first = menu.findChild<QAction *>(QStringLiteral("mnuLastBDFolder1"));
    ASSERT_NE(first, nullptr);
    // The data holds the path unchanged and the text is for display only. Code that needs the
    // folder must read data(), since the text has its "&" doubled.
    EXPECT_EQ(first->data().toString(), QStringLiteral("/a&b"));
    EXPECT_EQ(first->text(), QStringLiteral("/a&&b")); // shown with its "&", no mnemonic

    // Clearing removes the entries but leaves the separator visible; hiding it is what a fill with
    // an empty list does.
    Module1::clearLastDBPathMenu(&menu);
    EXPECT_TRUE(sep->isVisible());
    EXPECT_EQ(names(), QStringList({"Datenbankordner wählen", "mnuLastBDFolder0", "Beenden"}));

    // A menu without the separator gets one.
    QMenu bare;
    // The settings still hold the folders under keys 1 and 3, so the bare menu ends up with a
    // separator and two entries.
    Module1::fillLastDBPathMenu(&bare);
    ASSERT_EQ(bare.actions().size(), 3);
    EXPECT_TRUE(bare.actions().first()->isSeparator());
    EXPECT_EQ(bare.actions().first()->objectName(), QStringLiteral("mnuLastBDFolder0"));
}

// In every case drive and rest joined give the input again. For a network path the drive is server
// plus share, and the rest starts with the backslash after the share, or is empty if nothing
// follows. A path without either form has an empty drive and is all rest.
TEST(FolderSplit, DriveAndRestOfOldAndLocalFolders)
{
    struct Case
    {
        const char *folder, *drive, *rest;
    } cases[] = {
        {"C:\\Daten\\Archiv\\", "C:", "\\Daten\\Archiv\\"},
        {"\\\\server\\share\\archiv\\", "\\\\server\\share", "\\archiv\\"},
        {"\\\\server\\share", "\\\\server\\share", ""},
        {"/home/anna/Quellenarchiv/", "", "/home/anna/Quellenarchiv/"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const Module1::DriveAndRest parts = Module1::splitDriveAndRest(QString::fromUtf8(c.folder));
        EXPECT_EQ(parts.drive, QString::fromUtf8(c.drive));
        EXPECT_EQ(parts.rest, QString::fromUtf8(c.rest));
    }
}

// Moving the source archive rewrites the stored location of its sources.
class ArchiveRelocationTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so this one
        // has to check before it creates tables.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTables({*Schema::table(QStringLiteral("tbQuelle"))});
    }
    // Builds an SQL literal. A null pointer becomes NULL, which keeps it apart from the empty
    // string '', and apostrophes are doubled, so o'neil becomes 'o''neil'.
    static QString lit(const char *text)
    {
        if (!text)
            return QStringLiteral("NULL");
        return QLatin1Char('\'') +
               QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
};

TEST_P(ArchiveRelocationTest, SourcesOfTheOldFolderExactlyMove)
{
    struct Row
    {
        const char *drive, *path;
        bool moves;
    };
    struct Case
    {
        const char *name;
        const char *oldSetting;
        const char *chosen; // as the folder dialog returns it
        const char *newDrive, *newPath;
        QList<Row> rows;
    } cases[] = {
        {"old share to a local folder",
         "\\\\srv\\daten\\archiv\\",
         "/srv/quellen",
         "",
         "/srv/quellen/",
         {{"\\\\srv\\daten", "\\archiv\\", true},
          {"\\\\srv\\andere", "\\archiv\\", false},
          {"\\\\srv\\daten", "\\archiv\\alt\\", false}}},
        {"local folders: wildcards and apostrophes are plain text",
         "/home/anna/o'neil_archiv/",
         "/srv/neu's archiv",
         "",
         "/srv/neu's archiv/",
         {{"", "/home/anna/o'neil_archiv/", true},
          {nullptr, "/home/anna/o'neil_archiv/", true},
          {"", "/home/anna/o'neilXarchiv/", false},
          // A folder that differs in letter case only is another folder.
          {"", "/home/anna/O'Neil_Archiv/", false},
          {"", "/home/anna/o'neil_archiv/%", false},
          {"C:", "/home/anna/o'neil_archiv/", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case names its rows r0, r1 and so on, so rows left from the case before would make
        // the lookups by BezName ambiguous.
        execRaw(QStringLiteral("DELETE FROM tbQuelle"));
        // The two-argument arg() fills both places in one pass, so the inserted drive isn't
        // searched for further placeholders.
        for (int i = 0; i < c.rows.size(); ++i)
            execRaw(QStringLiteral(
                        "INSERT INTO tbQuelle (BezName, Laufwerk, Pfad) VALUES ('r%1', %2, %3)")
                        .arg(i)
                        .arg(lit(c.rows[i].drive), lit(c.rows[i].path)));
        Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("Quellenarchiv"),
                           QString::fromUtf8(c.oldSetting));
        script({"folder: " + QString::fromUtf8(c.chosen)});

        Module1::selectQuellenarchiv(true);

        // The last dialog shown is the folder dialog, opened with the old setting; a message after
        // it would be the last entry instead.
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
                  QString::fromUtf8(c.oldSetting));
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("Quellenarchiv")),
                  QString::fromUtf8(c.newDrive) + QString::fromUtf8(c.newPath));
        for (int i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const Row &r = c.rows[i];
            const QString where = QStringLiteral(" FROM tbQuelle WHERE BezName = 'r%1'").arg(i);
            const QVariant drive = scalarRaw(QStringLiteral("SELECT Laufwerk") + where);
            const QVariant path = scalarRaw(QStringLiteral("SELECT Pfad") + where);
            if (r.moves) {
                EXPECT_EQ(drive.toString(), QString::fromUtf8(c.newDrive));
                EXPECT_EQ(path.toString(), QString::fromUtf8(c.newPath));
            } else {
                // toString() gives an empty string for NULL as well, so NULL needs its own check
                // to show that an unmoved row was left alone.
                EXPECT_EQ(drive.isNull(), r.drive == nullptr);
                EXPECT_EQ(drive.toString(), QString::fromUtf8(r.drive));
                EXPECT_EQ(path.toString(), QString::fromUtf8(r.path));
            }
        }
    }
}

// Both answers must leave the setting and the row at "/alt/", so the second round starts from the
// same state as the first without seeding again.
TEST_P(ArchiveRelocationTest, AFolderNotTakenOrNotStorableMovesNoSource)
{
    execRaw(
        QStringLiteral("INSERT INTO tbQuelle (BezName, Laufwerk, Pfad) VALUES ('r', '', '/alt/')"));
    Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("Quellenarchiv"),
                       QStringLiteral("/alt/"));
    const QStringList answers[] = {
        {QStringLiteral("folder: ")}, // cancelled
        {QString::fromUtf8("folder: /quellen/Łódź"), QStringLiteral("msgbox: OK")},
    };
    for (const QStringList &a : answers) {
        SCOPED_TRACE(a.first().toStdString());
        script(a);
        Module1::selectQuellenarchiv(true);
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("Quellenarchiv")),
                  QStringLiteral("/alt/"));
        // Works without a WHERE clause because the table holds just the one row inserted above.
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Pfad FROM tbQuelle")).toString(),
                  QStringLiteral("/alt/"));
    }
}

// A TEST_P test runs only when its fixture is instantiated with parameters, so without this line
// the relocation tests would not be run.
SEDIMO_DB_BACKENDS(ArchiveRelocationTest);

} // namespace
