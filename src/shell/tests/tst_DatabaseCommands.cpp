#include "shell/frmMain.h"

#include "core/Module1_connection.h"
#include "core/Module1_folders.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/mHelper.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/Schema_bootstrap.h"
#include "exchange/CGUnzipFiles.h"
#include "testsupport/CheckAtDialog.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>

namespace {

const QString kMain = QStringLiteral("Kelvasa.mdb");
const QString kStamm = QStringLiteral("KelvasaStamm.mdb");

// A pair opened on its own, beside the program's connection.
std::unique_ptr<Connection> openPair(const QString &folder, bool withStamm = true)
{
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = folder + kMain;
    if (withStamm)
        p.stammFile = folder + kStamm;
    auto c = std::make_unique<Connection>(p);
    c->open();
    return c;
}

QString scalar(Connection &c, const QString &sql)
{
    Recordset rs = c.query(sql);
    return rs.isEOF() ? QString() : rs.field(0).toString();
}

// An archive with the given entries (name, content), written with the zip
// library so that any entry name can be stored.
void writeArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    QList<QByteArray> keep; // the buffers must live until zip_close
    for (const auto &e : entries) {
        keep << e.second;
        zip_source_t *s =
            zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(zip_file_add(z, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A main window, loaded, that is the program's.
frmMain *loadedMainWindow()
{
    auto *main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    return main;
}

// Restarts only count from here on; returns the launcher in force before.
Module1::ProgramLauncher countLaunches(int &launches)
{
    return Module1::setProgramLauncher([&launches](const QString &, const QStringList &) {
        ++launches;
        return true;
    });
}

// The installed template pair, writable, in folder (which ends in "/").
void copyTemplatePair(const QString &folder)
{
    const QString templateFolder = mHelper::installedDataFolder() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : {kMain, kStamm}) {
        ASSERT_TRUE(QFile::copy(templateFolder + name, folder + name));
        QFile::setPermissions(folder + name, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The lines the sqlite3 shell prints for the statements on the file.
QStringList sqliteShell(const QString &file, const char *statements)
{
    const QString shell = outsideChecker(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return {};
    return checkerOutput(shell, {file, QString::fromUtf8(statements)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every file below folder, by its path inside it.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

class DatabaseCommands : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::resetStateForTests();
        templateFolder = mHelper::installedDataFolder() + QLatin1Char('/');
        ASSERT_TRUE(QFileInfo(templateFolder + kMain).isFile()) << "the template pair is not built";
        dbDir = dataDir() + QStringLiteral("/db/");
        copyTemplatePair(dbDir);
        useDatabase(dbDir);
        Navigation::setAktUserID(1);
        grant(1, {10, 12, 13, 14, 17});
        previousLauncher = countLaunches(launches);
        main = loadedMainWindow();
    }
    void TearDown() override
    {
        delete main;
        Module1::setProgramLauncher(std::move(previousLauncher));
        Module1::setDbConnection(nullptr);
        if (conn)
            conn->close();
        Module1::setDbKind(0);
        Module1::resetStateForTests();
        SedimoTest::TearDown();
    }

    // Makes the pair in folder the program's database.
    void useDatabase(const QString &folder)
    {
        Module1::setDbConnection(nullptr);
        if (conn)
            conn->close();
        conn = std::shared_ptr<Connection>(openPair(folder).release());
        Module1::setDbKind(0);
        Module1::setDbFolder(folder);
        Module1::setDbConnection(conn);
    }
    void grant(qint32 user, const QList<int> &rights)
    {
        conn->execute(
            QStringLiteral("DELETE FROM tbUserRights WHERE UserID = ? AND RightValue >= 0"),
            {user});
        for (int r : rights)
            conn->execute(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                                         "VALUES (?, ?, 1)"),
                          {user, r});
    }
    // An excavation with a feature, a store location and a user of the
    // office's own, in the program's database.
    void addOfficeRecords()
    {
        conn->execute(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, EPSG) VALUES (31, 'Nordhang', 0)"));
        conn->execute(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr) VALUES (31, 'B1')"));
        conn->execute(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung) VALUES "
                        "(7, 'Magazin Süd')"));
        conn->execute(u("INSERT INTO tbUser (UserID, UserName) VALUES (42, 'Büro')"));
    }
    QAction *action(const char *name) const
    {
        return main->findChild<QAction *>(QString::fromLatin1(name));
    }
    QString lastDialogText() const
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(QStringLiteral("text")).toString();
    }
    void importAnswers(const QString &archive)
    {
        script({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: Ja"),
                QStringLiteral("file: ") + archive});
    }

    QString templateFolder;
    QString dbDir;
    std::shared_ptr<Connection> conn;
    Module1::ProgramLauncher previousLauncher;
    int launches = 0;
    frmMain *main = nullptr;
};

TEST_F(DatabaseCommands, NewDatabaseIsTheOpenPairWithoutRecordsAndRestartsOnTheChosenFolderOnlyAfterYes)
{
    addOfficeRecords();
    const QString features = scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM tbBefund"));
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "Ja" : "Nein");
        const QString oldFolder =
            Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder"));
        const QString folder =
            dataDir() + (open ? QStringLiteral("/neu_ja") : QStringLiteral("/neu_nein"));
        ASSERT_TRUE(QDir().mkpath(folder));
        launches = 0;
        script({QStringLiteral("folder: ") + folder,
                open ? QStringLiteral("msgbox: Ja") : QStringLiteral("msgbox: Nein")});
        if (open)
            script({QStringLiteral("msgbox: OK")});
        action("mnuCreateNewDB")->trigger();

        // Read by the database's own shell: the records are gone, the
        // office's lists and users are there.
        const QString newFolder = folder + QLatin1Char('/');
        EXPECT_EQ(sqliteShell(newFolder + kMain,
                              "PRAGMA integrity_check; SELECT COUNT(*) FROM tbAusgrab; "
                              "SELECT COUNT(*) FROM tbBefund; SELECT Standort_Bezeichnung FROM "
                              "tbStandort WHERE ID_Standort = 7;"),
                  (QStringList{QStringLiteral("ok"), QStringLiteral("0"), QStringLiteral("0"),
                               u("Magazin Süd")}));
        EXPECT_EQ(sqliteShell(newFolder + kStamm,
                              "PRAGMA integrity_check; SELECT UserName FROM tbUser WHERE "
                              "UserID = 42;"),
                  (QStringList{QStringLiteral("ok"), u("Büro")}));
        EXPECT_EQ(launches, 1);
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
                  open ? newFolder : oldFolder);
        // The program's connection stayed open and its records are as before.
        EXPECT_TRUE(conn->isOpen());
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM tbBefund")), features);
    }
}

TEST_F(DatabaseCommands, NewDatabaseOverwritesNothingAndLeavesNoPartialCopy)
{
    struct Case
    {
        const char *name;
        const char *present; // file already in the folder, or nullptr
        bool folderExists;
        const char *message;
    } cases[] = {
        {"main database present", "Kelvasa.mdb", true,
         "Die Datenbankvorlage kann nicht gefunden werden."},
        {"master data present", "KelvasaStamm.mdb", true,
         "Die Datenbankvorlage kann nicht gefunden werden."},
        {"copy fails", nullptr, false,
         "Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten."},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder =
            dataDir() + QStringLiteral("/ziel") + QString::number(++n) + QLatin1Char('/');
        if (c.folderExists) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        if (c.present)
            writeBytes(folder + QString::fromLatin1(c.present), "vorhanden");
        script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: OK")});
        action("mnuCreateNewDB")->trigger();
        EXPECT_TRUE(lastDialogText().startsWith(u(c.message))) << lastDialogText().toStdString();
        EXPECT_EQ(listing(folder),
                  c.present ? QStringList{QString::fromLatin1(c.present)} : QStringList{});
        if (c.present) {
            EXPECT_EQ(readBytes(folder + QString::fromLatin1(c.present)), QByteArray("vorhanden"));
        }
    }
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(conn->isOpen());
}

TEST_F(DatabaseCommands, NewDatabaseThatCannotBeMadeWholeLeavesNoCopyAndTheOpenPairAsItWas)
{
    addOfficeRecords();
    const QString features = scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM tbBefund"));
    const QString failure = u("Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.");
    const QByteArray stamm = readBytes(dbDir + kStamm);

    // The copy carries the office's trigger that refuses to delete features.
    conn->executeRaw(QStringLiteral("CREATE TRIGGER keep_features BEFORE DELETE ON tbBefund "
                                    "BEGIN SELECT RAISE(ABORT, 'Befunde bleiben'); END"));
    const QString refused = dataDir() + QStringLiteral("/verweigert/");
    ASSERT_TRUE(QDir().mkpath(refused));
    const int from = mark();
    script({QStringLiteral("folder: ") + refused, QStringLiteral("error: 2"),
            QStringLiteral("msgbox: OK")});
    action("mnuCreateNewDB")->trigger();
    EXPECT_EQ(kindsSince(from), (QStringList{QStringLiteral("folder"), QStringLiteral("error"),
                                             QStringLiteral("msgbox")}));
    EXPECT_TRUE(lastDialogText().startsWith(failure)) << lastDialogText().toStdString();
    EXPECT_EQ(listing(refused), QStringList{});
    conn->executeRaw(QStringLiteral("DROP TRIGGER keep_features"));

    // The master data cannot be read: the main copy made before goes again.
    const QString unread = dataDir() + QStringLiteral("/ungelesen/");
    ASSERT_TRUE(QDir().mkpath(unread));
    ASSERT_TRUE(QFile::setPermissions(dbDir + kStamm, QFile::Permissions()));
    asOrdinaryUser([&] {
        script({QStringLiteral("folder: ") + unread, QStringLiteral("msgbox: OK")});
        action("mnuCreateNewDB")->trigger();
        EXPECT_TRUE(lastDialogText().startsWith(failure)) << lastDialogText().toStdString();
        EXPECT_EQ(listing(unread), QStringList{});
    });
    ASSERT_TRUE(QFile::setPermissions(dbDir + kStamm, QFile::ReadOwner | QFile::WriteOwner));

    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(conn->isOpen());
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM tbBefund")), features);
    EXPECT_EQ(readBytes(dbDir + kStamm), stamm);
}

// The files below folder whose bytes hold text.
QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList out;
    for (const QString &file : filesBelow(folder)) {
        QFile f(folder + file);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            out << file;
    }
    return out;
}

TEST_F(DatabaseCommands, NewDatabaseIsMadeUnderTemporaryNamesAndWhatAKilledRunLeftGoesAtTheNextAttempt)
{
    addOfficeRecords();
    conn->execute(u("UPDATE tbBefund SET BfnMemo = 'Geheim-4711' WHERE BfnNr = 'B1'"));
    const QString folder = dataDir() + QStringLiteral("/neu/");
    ASSERT_TRUE(QDir().mkpath(folder));

    // The emptying is refused and its error dialog waits: the copy of the
    // records is made by then and its emptying not yet committed. A kill
    // now leaves nothing in the chosen folder, no record least of all.
    conn->executeRaw(QStringLiteral("CREATE TRIGGER keep_features BEFORE DELETE ON tbBefund "
                                    "BEGIN SELECT RAISE(ABORT, 'Befunde bleiben'); END"));
    bool waited = false;
    QStringList whileWaiting;
    DialogService::install(std::make_unique<CheckAtDialog>(CheckAtDialog::At::EveryError, [&] {
        waited = true;
        whileWaiting = filesBelow(folder);
    }));
    script({QStringLiteral("folder: ") + folder, QStringLiteral("error: 2"),
            QStringLiteral("msgbox: OK")});
    action("mnuCreateNewDB")->trigger();
    CheckAtDialog::remove();
    conn->executeRaw(QStringLiteral("DROP TRIGGER keep_features"));
    ASSERT_TRUE(waited);
    EXPECT_EQ(whileWaiting.join(u(", ")).toStdString(), "");
    EXPECT_EQ(filesBelow(folder).join(u(", ")).toStdString(), "");

    // What a kill while the emptied pair was written into the folder leaves:
    // the unfinished folder with a pair and a journal. The next attempt
    // removes it and makes the new pair.
    const QString unfinished = folder + u(".Sedimo-neue-Datenbank/");
    ASSERT_TRUE(QDir().mkpath(unfinished));
    for (const QString &file : QStringList{kMain, kStamm, kMain + u("-journal")})
        writeBytes(unfinished + file, "halb");
    script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: Nein")});
    action("mnuCreateNewDB")->trigger();
    EXPECT_EQ(lastDialogText().toStdString(),
              "Die neue Datenbank wurde erstellt.\r\nMöchten Sie die Datenbank öffnen?");
    EXPECT_EQ(filesBelow(folder).join(u(", ")).toStdString(), "Kelvasa.mdb, KelvasaStamm.mdb");
    EXPECT_EQ(sqliteShell(folder + kMain, "PRAGMA integrity_check; SELECT COUNT(*) FROM tbBefund;"),
              (QStringList{QStringLiteral("ok"), QStringLiteral("0")}));
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(conn->isOpen());
}

// The rows a new database does not keep are not in its files' free pages
// either: a feature's text of the main file, and a feature and a user the
// office deleted before with an engine that leaves deleted rows in the free
// pages, are in neither file's bytes. The new pair is whole for the
// database's own shell and keeps what it should.
TEST_F(DatabaseCommands, NewDatabaseHoldsNoByteOfTheRecordsItDoesNotKeep)
{
    addOfficeRecords();
    conn->execute(u("UPDATE tbBefund SET BfnMemo = ? WHERE BfnNr = 'B1'"),
                  {u("Geheim-4711 ").repeated(200)});
    conn->executeRaw(u("PRAGMA secure_delete = OFF"));
    conn->execute(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr, BfnMemo) VALUES (31, 'B2', ?)"),
                  {u("Geheim-4711 ").repeated(200)});
    conn->execute(u("DELETE FROM tbBefund WHERE BfnNr = 'B2'"));
    conn->execute(u("INSERT INTO tbUser (UserID, UserName) VALUES (43, 'Geheim-4711')"));
    conn->execute(u("DELETE FROM tbUser WHERE UserID = 43"));
    conn->executeRaw(u("PRAGMA secure_delete = ON"));
    ASSERT_EQ(filesHolding(dbDir, "Geheim-4711"), (QStringList{kMain, kStamm}))
        << "the open pair should hold the text for the check to mean anything";
    const QString folder = dataDir() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(folder));
    script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: Nein")});
    action("mnuCreateNewDB")->trigger();

    EXPECT_EQ(listing(folder).join(u(", ")).toStdString(), "Kelvasa.mdb, KelvasaStamm.mdb");
    EXPECT_EQ(filesHolding(folder, "Geheim-4711"), QStringList{});
    EXPECT_EQ(sqliteShell(folder + kMain,
                          "PRAGMA integrity_check; SELECT COUNT(*) FROM tbBefund; SELECT "
                          "Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 7;"),
              (QStringList{QStringLiteral("ok"), QStringLiteral("0"), u("Magazin Süd")}));
    EXPECT_EQ(sqliteShell(folder + kStamm,
                          "PRAGMA integrity_check; SELECT UserName FROM tbUser WHERE UserID = 42;"),
              (QStringList{QStringLiteral("ok"), u("Büro")}));
    // Nothing of the work stays in the data folder either.
    EXPECT_FALSE(QFileInfo::exists(dataDir() + u("/Tmp/NeueDatenbank")));
}

TEST_F(DatabaseCommands, NewDatabaseRefusesAFolderTheSettingsCannotHoldBeforeMakingAnything)
{
    const QString refusal =
        QStringLiteral("Der Name des gewählten Ordners enthält Zeichen, die in den "
                       "Einstellungen nicht gespeichert werden können.");
    struct Case
    {
        const char *name;
        QString folder; // below the data folder
        bool refused;
    } cases[] = {
        {"letters outside the code page", QString::fromUtf8("Łódź"), true},
        {"a line break", QStringLiteral("zwei\nZeilen"), true},
        {"longer than a setting", QString(240, QLatin1Char('x')), true},
        {"umlauts, euro and an apostrophe", QString::fromUtf8("Grabung Süd – € O'Neill"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dataDir() + QLatin1Char('/') + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString oldFolder =
            Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder"));
        const QString oldRecent =
            Module1::Read_INI(QStringLiteral("LastDBPath"), QStringLiteral("1"));
        launches = 0;
        script({QStringLiteral("folder: ") + folder,
                QStringLiteral("msgbox: ") +
                    (c.refused ? QStringLiteral("OK") : QStringLiteral("Ja"))});
        if (!c.refused)
            script({QStringLiteral("msgbox: OK")});
        action("mnuCreateNewDB")->trigger();
        if (c.refused) {
            EXPECT_TRUE(lastDialogText().startsWith(refusal)) << lastDialogText().toStdString();
            EXPECT_EQ(listing(folder), QStringList{});
            EXPECT_EQ(launches, 0);
            EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
                      oldFolder);
            EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastDBPath"), QStringLiteral("1")),
                      oldRecent);
        } else {
            EXPECT_EQ(listing(folder), (QStringList{kMain, kStamm}));
            EXPECT_EQ(launches, 1);
            EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
                      folder + QLatin1Char('/'));
            EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastDBPath"), QStringLiteral("1")), folder);
        }
        EXPECT_TRUE(conn->isOpen());
    }
}

TEST_F(DatabaseCommands, ScriptRunsOnlyForTheAdministratorAndNotAfterAFailedBackupUnlessConfirmed)
{
    const QString scriptFile = dataPath(QStringLiteral("skript.sql"));
    writeBytes(scriptFile, "DELETE FROM tbUserRights WHERE UserID = 55\r\n");
    const auto pending = [&] {
        return scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 55"))
            .toInt();
    };

    // Anyone else: no question at all.
    grant(55, {3});
    Navigation::setAktUserID(2);
    main->mnuLeer2_Click();
    EXPECT_EQ(pending(), 1);
    Navigation::setAktUserID(1);

    struct Case
    {
        const char *name;
        bool backupBlocked;
        QStringList answers; // after the choice of the script
        bool runs;
    } cases[] = {
        {"no backup wanted", false, {"msgbox: Nein"}, true},
        {"backup made", false, {"msgbox: Ja"}, true},
        {"backup failed, stop", true, {"msgbox: Ja", "error: 2", "msgbox: Nein"}, false},
        {"backup failed, go on", true, {"msgbox: Ja", "error: 2", "msgbox: Ja"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grant(55, {3});
        QDir(dbDir + QStringLiteral("BackUp")).removeRecursively();
        QFile::remove(dbDir + QStringLiteral("BackUp"));
        if (c.backupBlocked)
            writeBytes(dbDir + QStringLiteral("BackUp"), "keine Ordner");
        script({QStringLiteral("msgbox: Nein"), QStringLiteral("file: ") + scriptFile});
        script(c.answers);
        main->mnuLeer2_Click();
        EXPECT_EQ(pending(), c.runs ? 0 : 1);
        if (c.answers.first() == QLatin1String("msgbox: Ja") && !c.backupBlocked) {
            const QStringList zips =
                QDir(dbDir + QStringLiteral("BackUp"))
                    .entryList({QStringLiteral("KelvasaBackupVorSkript*.zip")});
            EXPECT_EQ(zips.size(), 1);
        }
    }
    // A cancelled file choice asks nothing more.
    script({QStringLiteral("msgbox: Nein"), QStringLiteral("file: ")});
    main->mnuLeer2_Click();
}

TEST_F(DatabaseCommands,
       ExportNeedsAMasterDataRightAndOnlyTheAdministratorHandsOnOtherUsersPasswords)
{
    conn->execute(QStringLiteral("DELETE FROM tbUser WHERE UserID IN (1, 9)"));
    conn->execute(QStringLiteral("INSERT INTO tbUser (UserID, UserName, UserPwd, PWHash) VALUES "
                                 "(1, 'admin', 'pw1', 'hash1')"));
    conn->execute(QStringLiteral("INSERT INTO tbUser (UserID, UserName, UserPwd, PWHash) VALUES "
                                 "(9, 'neun', 'pw9', 'hash9')"));

    // Without any of the four rights: the refusal only.
    Navigation::setAktUserID(9);
    grant(9, {3});
    script({QStringLiteral("msgbox: OK")});
    action("mnuStammExport")->trigger();
    EXPECT_EQ(lastDialogText(),
              u("Sie haben leider keine Berechtigung, um die Stammdaten zu exportieren."));

    grant(9, {10});
    struct Case
    {
        qint32 user;
        const char *adminPwd;
        const char *adminHash;
    } cases[] = {{9, "", ""}, {1, "pw1", "hash1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        Navigation::setAktUserID(c.user);
        const QString archive = dataPath(QStringLiteral("export%1.stm").arg(c.user));
        script({QStringLiteral("file: ") + archive, QStringLiteral("msgbox: OK")});
        action("mnuStammExport")->trigger();
        EXPECT_EQ(lastDialogText(), QStringLiteral("Die Stammdaten wurden in die Datei ") +
                                        archive + QStringLiteral(" exportiert."));
        QTemporaryDir out;
        CGUnzipFiles unzip;
        ASSERT_EQ(unzip.Unzip(archive, out.path()), 0);
        EXPECT_EQ(listing(out.path()), QStringList{kStamm});
        ConnectionParams p;
        p.mainFile = out.filePath(kStamm);
        Connection copy(p);
        copy.open();
        EXPECT_EQ(scalar(copy, QStringLiteral("SELECT UserPwd FROM tbUser WHERE UserID = 1")),
                  u(c.adminPwd));
        EXPECT_EQ(scalar(copy, QStringLiteral("SELECT PWHash FROM tbUser WHERE UserID = 1")),
                  u(c.adminHash));
        EXPECT_EQ(scalar(copy, QStringLiteral("SELECT PWHash FROM tbUser WHERE UserID = 9")),
                  u("hash9"));
        copy.close();
    }
    // The live master data keep every password.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT PWHash FROM tbUser WHERE UserID = 1")),
              u("hash1"));

    // Right 10 alone does not allow the import: nothing is asked.
    Navigation::setAktUserID(9);
    action("mnuStammImport")->trigger();
    EXPECT_EQ(launches, 0);
}

TEST_F(DatabaseCommands, MasterDataCopyRoundTripReplacesTheOtherDatabasesMasterDataAndRestarts)
{
    conn->execute(
        QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (42, 'Übertragen')"));
    const QString archive = dataPath(QStringLiteral("kopie.stm"));
    script({QStringLiteral("file: ") + archive, QStringLiteral("msgbox: OK")});
    action("mnuStammExport")->trigger();

    const QString other = dataDir() + QStringLiteral("/andere/");
    copyTemplatePair(other);
    useDatabase(other);
    grant(1, {12, 13, 17});
    grant(7, {1}); // exists only in the other database's master data
    const QByteArray before = readBytes(other + kStamm);

    importAnswers(archive);
    script({QStringLiteral("msgbox: OK")});
    action("mnuStammImport")->trigger();

    EXPECT_EQ(launches, 1);
    auto pair = openPair(other);
    EXPECT_EQ(scalar(*pair, QStringLiteral("SELECT UserName FROM tbUser WHERE UserID = 42")),
              u("Übertragen"));
    EXPECT_EQ(scalar(*pair, QStringLiteral("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 7")),
              QStringLiteral("0"));
    pair->close();
    // The safety copy holds what was there before, and the work folder is gone.
    ConnectionParams p;
    p.mainFile = other + QStringLiteral("KelvasaStamm.bak");
    Connection bak(p);
    bak.open();
    EXPECT_EQ(scalar(bak, QStringLiteral("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 7")),
              QStringLiteral("1"));
    bak.close();
    EXPECT_EQ(listing(other), (QStringList{kMain, QStringLiteral("KelvasaStamm.bak"), kStamm}));
    EXPECT_NE(readBytes(other + kStamm), before);
}

TEST_F(DatabaseCommands, CraftedMasterDataCopiesAreRefusedAndWriteNothing)
{
    const QByteArray stamm = readBytes(dbDir + kStamm);
    const QByteArray mainDb = readBytes(dbDir + kMain);
    struct Case
    {
        const char *name;
        QList<QPair<QString, QByteArray>> entries;
    } cases[] = {
        {"leading out of the folder", {{QStringLiteral("../x"), "x"}}},
        {"valid entry and one out of the folder", {{kStamm, stamm}, {QStringLiteral("../x"), "x"}}},
        {"second entry", {{kStamm, stamm}, {QStringLiteral("liesmich.txt"), "x"}}},
        {"wrong name", {{kMain, stamm}}},
        {"in a folder", {{QStringLiteral("sub/") + kStamm, stamm}}},
        {"not a database", {{kStamm, "kein SQLite"}}},
        {"database without users", {{kStamm, mainDb}}},
    };
    const QStringList before = listing(dbDir);
    const QStringList parentBefore = listing(dataDir());
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = dataDir() + QStringLiteral("/../crafted%1.stm").arg(++n);
        writeArchive(archive, c.entries);
        importAnswers(archive);
        script({QStringLiteral("msgbox: OK")});
        action("mnuStammImport")->trigger();
        EXPECT_TRUE(lastDialogText().startsWith(
            u("Die Datei kann nicht als Stammdatenkopie importiert werden.")))
            << lastDialogText().toStdString();
        EXPECT_EQ(listing(dbDir), before);
        EXPECT_EQ(listing(dataDir()), parentBefore);
        EXPECT_EQ(readBytes(dbDir + kStamm), stamm);
        QFile::remove(archive);
    }
    // Not an archive at all.
    const QString notZip = dataPath(QStringLiteral("text.stm"));
    writeBytes(notZip, "kein Archiv");
    importAnswers(notZip);
    script({QStringLiteral("msgbox: OK")});
    action("mnuStammImport")->trigger();
    EXPECT_TRUE(lastDialogText().startsWith(
        u("Die Datei kann nicht als Stammdatenkopie importiert werden.")));
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(conn->isOpen());
}

TEST_F(DatabaseCommands, ServerImportWithoutTheImportRightsChangesNothing)
{
    // With the rights the transfer from the server runs (the exchange
    // tests take it on a real server); without them nothing happens.
    Module1::setDbKind(2);
    conn->execute(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (42, 'bleibt')"));
    const QStringList before = listing(dbDir);
    grant(1, {12, 13});
    script({QStringLiteral("msgbox: OK")});
    main->mnuStammImport_Click();
    EXPECT_TRUE(lastDialogText().startsWith(u("Sie haben leider keine Berechtigung")))
        << lastDialogText().toStdString();
    EXPECT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(listing(dbDir), before);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT UserName FROM tbUser WHERE UserID = 42")),
              u("bleibt"));
    EXPECT_FALSE(QFileInfo::exists(mHelper::dataFolder() + u("/Tmp/Export/tbAuswahl.xml")));
    EXPECT_EQ(launches, 0);
}

TEST_F(DatabaseCommands, DatabaseKindEntriesActLikeOptionButtons)
{
    struct Case
    {
        int kindInForce;
        const char *entry;
        const char *stored; // nullptr: nothing written, no restart
    } cases[] = {
        {0, "mnuChangeDBConnToJet", nullptr},
        {0, "mnuChangeDBConnToOracle", "Postgres"},
        {2, "mnuChangeDBConnToOracle", nullptr},
        {2, "mnuChangeDBConnToJet", "Jet"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        Module1::setDbKind(c.kindInForce);
        Module1::Write_INI(QStringLiteral("DB"), QStringLiteral("DBConn"),
                           QStringLiteral("unverändert"));
        action("mnuChangeDBConnToJet")->setChecked(c.kindInForce == 0);
        action("mnuChangeDBConnToOracle")->setChecked(c.kindInForce != 0);
        launches = 0;
        if (c.stored)
            script({QStringLiteral("msgbox: OK")});
        action(c.entry)->trigger();
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("DB"), QStringLiteral("DBConn")),
                  c.stored ? u(c.stored) : u("unverändert"));
        EXPECT_EQ(launches, c.stored ? 1 : 0);
        const bool serverNow =
            c.stored ? QByteArray(c.entry).endsWith("Oracle") : c.kindInForce != 0;
        EXPECT_EQ(action("mnuChangeDBConnToOracle")->isChecked(), serverNow);
        EXPECT_EQ(action("mnuChangeDBConnToJet")->isChecked(), !serverNow);
    }
}

TEST_F(DatabaseCommands, ServerBackupSwitchStoresWhatItsMarkShows)
{
    QAction *a = action("mnuChkOracleBackup");
    a->setChecked(false);
    for (const char *stored : {"1", "0"}) {
        a->trigger();
        EXPECT_EQ(Module1::Read_INI(QStringLiteral("Oracle"), QStringLiteral("SaveBackup")),
                  u(stored));
        EXPECT_EQ(a->isChecked(), QByteArray(stored) == "1");
    }
}

TEST_F(DatabaseCommands, EitherCadEntrySwitchesToTheOtherProgram)
{
    action("mnuIcad")->setChecked(true);
    action("mnuAcad")->setChecked(false);
    for (const char *entry : {"mnuIcad", "mnuAcad", "mnuAcad", "mnuIcad"}) {
        SCOPED_TRACE(entry);
        const bool wasNano = action("mnuIcad")->isChecked();
        action(entry)->trigger();
        EXPECT_EQ(action("mnuIcad")->isChecked(), !wasNano);
        EXPECT_EQ(action("mnuAcad")->isChecked(), wasNano);
        EXPECT_EQ(Module1::getCadProgName(), wasNano ? u("AutoCAD") : u("NanoCAD"));
    }
}

TEST_F(DatabaseCommands, DatabaseFolderChoiceRestartsAndACancelChangesNothing)
{
    const QString folder = dataDir() + QStringLiteral("/gewaehlt");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder dialog comes first: no Windows Explorer hint before it.
    script({QStringLiteral("folder: ")});
    action("mnuDBPfadAendern")->trigger();
    EXPECT_EQ(launches, 0);
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().first().value(QStringLiteral("kind")).toString(),
              QStringLiteral("folder"));
    script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: OK")});
    action("mnuDBPfadAendern")->trigger();
    EXPECT_EQ(lastDialogText(), u("Sedimo wird neu gestartet!"));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
              folder + QLatin1Char('/'));
}

TEST_F(DatabaseCommands, ADatabaseFolderWhoseNameTheSettingsCannotHoldKeepsThePreviousOne)
{
    const QString folder = dataDir() + u("/Łódź-Раскоп");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(Module1::addLastDBPath(dataDir() + u("/bisher")));
    script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: OK")});
    action("mnuDBPfadAendern")->trigger();
    EXPECT_TRUE(lastDialogText().startsWith(
        u("Der Name des gewählten Ordners enthält Zeichen, die in den Einstellungen nicht "
          "gespeichert werden können.")));
    EXPECT_TRUE(lastDialogText().endsWith(u("Die bisherige Einstellung bleibt erhalten.")));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("Path"), QStringLiteral("DBFolder")),
              dataDir() + u("/bisher/"));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastDBPath"), QStringLiteral("1")),
              dataDir() + u("/bisher"));
}

} // namespace

namespace {

// The commands that run on whichever database is open.
class DatabaseCommandsOnBackends : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
        main = loadedMainWindow();
    }
    void TearDown() override
    {
        delete main;
        Module1::setDbKind(0);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }
    frmMain *main = nullptr;
};

TEST_P(DatabaseCommandsOnBackends, ScriptRunsAfterTheBackupOfTheDatabaseInUse)
{
    // The file database is zipped, a server saved as its backup of every
    // excavation; both in the database folder's backup folder.
    Module1::setDbFolder(dataDir() + QLatin1Char('/'));
    QDir().mkpath(dataPath(QStringLiteral("Tmp")));
    execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue, mGUID) "
                           "VALUES (55, 3, 1, '{00000000-0000-0000-0000-000000000055}')"));
    const QString scriptFile = dataPath(QStringLiteral("skript.sql"));
    writeBytes(scriptFile, "DELETE FROM tbUserRights WHERE UserID = 55\r\n");
    script({QStringLiteral("msgbox: Nein"), QStringLiteral("file: ") + scriptFile,
            QStringLiteral("msgbox: Ja")});
    main->mnuLeer2_Click();
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 55")).toInt(),
        0);
    const QStringList backups =
        QDir(dataPath(QStringLiteral("BackUp"))).entryList({QStringLiteral("KelvasaBackupVorSkript*")});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.first().endsWith(isPostgres() ? u(".iep") : u(".zip")))
        << backups.first().toStdString();
    EXPECT_TRUE(
        readBytes(dataPath(QStringLiteral("Sedimo.log")))
            .contains("SQL-Skript, Benutzer 1: DELETE FROM tbUserRights WHERE UserID = 55"));
}

TEST_P(DatabaseCommandsOnBackends, TheExitBackupSavesTheDatabaseInUseOverAnEarlierFile)
{
    Module1::setDbFolder(dataDir() + QLatin1Char('/'));
    QDir().mkpath(dataPath(QStringLiteral("Tmp")));
    QDir().mkpath(dataPath(QStringLiteral("stick")));
    execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES ('Nordhang', 1)"));
    const QString extension = isPostgres() ? u(".iep") : u(".zip");
    const QString target = dataPath(QStringLiteral("stick/Sicherung")) + extension;
    writeBytes(target, "alte Sicherung");
    if (isPostgres()) {
        // At the exit the connection is closed and released before the
        // reminder; the server backup opens it once more.
        Module1::dbConnection()->close();
        Module1::setDbConnection(nullptr);
    }
    script({QStringLiteral("msgbox: Ja"), QStringLiteral("file: ") + dataPath(QStringLiteral("stick/Sicherung")),
            QStringLiteral("msgbox: OK")});
    main->backupReminder();
    EXPECT_EQ(lastDialogText(), u("Datei gesichert!"));
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(target, dataPath(QStringLiteral("aus"))), 0);
    const QStringList entries = QDir(dataPath(QStringLiteral("aus"))).entryList(QDir::Files);
    EXPECT_TRUE(entries.contains(isPostgres() ? u("Ausgrabung.xml") : u("Kelvasa.mdb")))
        << entries.join(QLatin1Char(' ')).toStdString();
    if (isPostgres()) {
        EXPECT_FALSE(Module1::dbConnection()) << "released again";
        EXPECT_TRUE(readBytes(dataPath(QStringLiteral("aus/Ausgrabung.xml"))).contains("Nordhang"));
    }
}

TEST_P(DatabaseCommandsOnBackends, WriteRightsEntryNamesTheExcavationAndItsLastEditor)
{
    execRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName) VALUES (8, 'Leiterin')"));
    execRaw(QStringLiteral(
        "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenID, EPSG) VALUES (31, 'Nordhang', 8, 0)"));
    Navigation::setAktAsgID(31);
    script({QStringLiteral("msgbox: OK")});
    main->mnuSchreibrechte_Click();
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
              u("Die Ausgrabung Nordhang ist für Sie nicht freigegeben.\r\n"
                "Der Benutzer 'Leiterin' kann Ihnen eine Freigabe erstellen."));
}

SEDIMO_DB_BACKENDS(DatabaseCommandsOnBackends);

// On a server the database folder holds no pair of the open database: the
// new pair is the installed template. The server's schema is never read, so
// the test needs none of its own.
class NewDatabaseOnTheServer : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
        previousLauncher = countLaunches(launches);
        main = loadedMainWindow();
    }
    void TearDown() override
    {
        delete main;
        if (previousLauncher)
            Module1::setProgramLauncher(std::move(previousLauncher));
        Module1::setDbKind(0);
        Module1::resetStateForTests();
        DbTest::TearDown();
    }
    frmMain *main = nullptr;
    Module1::ProgramLauncher previousLauncher;
    int launches = 0;
};

TEST_P(NewDatabaseOnTheServer, NewDatabaseIsTheBareTemplatePair)
{
    // A pair with an office user lies in the database folder, as after a
    // switch from the file database to the server.
    const QString oldPair = dataDir() + QStringLiteral("/alt/");
    copyTemplatePair(oldPair);
    ASSERT_FALSE(HasFatalFailure());
    {
        auto old = openPair(oldPair);
        old->execute(u("INSERT INTO tbUser (UserID, UserName) VALUES (42, 'Büro')"));
        old->close();
    }
    Module1::setDbFolder(oldPair);
    ASSERT_EQ(Module1::dbKind(), 2);

    const QString folder = dataDir() + QStringLiteral("/neu/");
    ASSERT_TRUE(QDir().mkpath(folder));
    script({QStringLiteral("folder: ") + folder, QStringLiteral("msgbox: Nein")});
    main->createNewDatabase();

    // Every table holds exactly its bootstrap rows (the coordinate systems
    // are delivered data of their own).
    auto pair = openPair(folder);
    QHash<QString, int> expected;
    for (const Schema::BootstrapRow &row : Schema::bootstrapRows())
        ++expected[row.table.toLower()];
    for (const Schema::Table &t : Schema::tables()) {
        if (t.file == Schema::DbFile::Gazetteer ||
            t.name.compare(QLatin1String("tbEPSG"), Qt::CaseInsensitive) == 0)
            continue;
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(scalar(*pair, QStringLiteral("SELECT COUNT(*) FROM ") + t.name).toInt(),
                  expected.value(t.name.toLower()));
    }
    pair->close();
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(conn().isOpen());
}

SEDIMO_DB_POSTGRESQL_ONLY(NewDatabaseOnTheServer);

} // namespace

namespace {

// The program on the server with the local file database pair beside it.
class ServerStammImport : public DatabaseCommandsOnBackends
{
};

} // namespace

TEST_P(ServerStammImport, TheMenuCopiesTheServersMasterDataIntoTheLocalFileAndStaysOnTheServer)
{
    placeFileDatabasePair(dataDir());
    Module1::setDbFolder(dataDir() + QLatin1Char('/'));
    QDir().mkpath(dataPath(QStringLiteral("Tmp/Export")));
    // The administrator holds the import rights; the excavation window
    // opens as a stand-in.
    OpenerStub::calls().clear();
    OpenerStub::standIn({"frmAsgEingabe"});
    execRaw(QStringLiteral("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (78, "
                           "'Vom Server', 0)"));
    script({QStringLiteral("msgbox: OK")});
    main->mnuStammImport_Click();
    EXPECT_EQ(lastDialogText(), u("Die Stammdaten wurden gespeichert."));
    EXPECT_EQ(Module1::dbKind(), 2);
    ASSERT_TRUE(Module1::dbConnection());
    EXPECT_EQ(Module1::dbConnection()->kind(), 2);
    EXPECT_TRUE(OpenerStub::calls().join(QLatin1Char('|')).startsWith(u("open 4 ")))
        << OpenerStub::calls().join(QLatin1Char('|')).toStdString();
    // The local master file holds the server's user, as sqlite3 reads it.
    const QString sqlite3 = outsideChecker(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty())
        return;
    EXPECT_EQ(checkerOutput(sqlite3, {dataPath(QStringLiteral("KelvasaStamm.mdb")),
                                      QStringLiteral("SELECT UserName FROM tbUser WHERE UserID = 78")}),
              u("Vom Server\n"));
}

SEDIMO_DB_POSTGRESQL_ONLY(ServerStammImport);
