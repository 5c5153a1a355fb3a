#include "exchange/frmImEx.h"
#include "exchange/frmImEx_backup.h"
#include "exchange/frmImEx_state.h"

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/mHelper.h"
#include "core/modRegistry.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kBackupAuditTable = u("Datensicherung von Server auf lokal");
const QString kExplorerAdvanced =
    u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");

// What a user's unzip tool sees in an archive: its entry names, whether
// every entry reads back intact, and the entries unpacked into a folder.
struct BackupArchiveView
{
    bool read = false;
    bool intact = false;
    QStringList names;
};

BackupArchiveView viewBackupArchive(const QString &archive, const QString &into)
{
    BackupArchiveView v;
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (python.isEmpty())
        return v;
    const QString out = checkerOutput(
        python, {u("-c"),
                 u("import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1])\n"
                   "print('intact' if z.testzip() is None else 'broken')\n"
                   "for n in z.namelist(): print(n)\n"
                   "z.extractall(sys.argv[2])\n"),
                 archive, into});
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return v;
    v.read = true;
    v.intact = lines.takeFirst() == QLatin1String("intact");
    v.names = lines;
    return v;
}

// True when xmllint reads the file as well-formed XML.
bool memberWellFormed(const QString &file)
{
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return false;
    QProcess p;
    p.start(xmllint, {u("--noout"), file});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// Two excavations of the full schema, the data folder's work folders as the
// start-up makes them, the database folder in the test's folder.
class ServerBackup : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frmImEx::state() = frmImEx::State();
        m_folder = Module1::dbFolder();
        Module1::setDbFolder(dataDir() + u("/"));
        QDir().mkpath(dataPath(u("Tmp/Export")));
        conn().execute(u("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES (?, 1)"), {u("Grabung Süd")});
        conn().execute(u("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES (?, 1)"), {u("Grabung Nord")});
    }
    void TearDown() override
    {
        Module1::setDbFolder(m_folder);
        FullSchemaDbTest::TearDown();
    }

    // The audit rows of the server backup, as the database's own shell
    // shows them.
    int auditRows()
    {
        QStringList rows;
        if (!shellRows(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = '") + kBackupAuditTable +
                           u("' AND Vorgang = 'beendet'"),
                       rows) ||
            rows.isEmpty())
            return -1;
        return rows.first().toInt();
    }

    QString m_folder;
};

} // namespace

TEST_P(ServerBackup, TheArchiveHoldsEveryExcavationAsTopLevelMembersWithOneAuditRowEach)
{
    {
        // The open exchange window tells what is going on.
        modRegistry::writeValue(u("HKCU"), kExplorerAdvanced, u("Hidden"), u("D"), 1);
        frmImEx window;
        ASSERT_EQ(frmImEx::openWindow(), &window);
        ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("VorDemFenster_")));
        auto *label = window.findChild<QLabel *>(u("lblVerarbeiteData"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), u("Lege vor dem Import ein Backup an ..."));
        QDir(dataPath(u("BackUp"))).removeRecursively();
        conn().execute(u("DELETE FROM tbProtokoll"));
    }
    // The backup reads the table switches of the connection in force.
    Module1::setHasRest(false);
    QStringList archives;
    if (isPostgres()) {
        // The pre-import backup on the server: two runs of one minute keep
        // both archives.
        QString stamp;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // A retry after the minute turned starts again from no archive
            // and no audit row.
            QDir(dataPath(u("BackUp"))).removeRecursively();
            conn().execute(u("DELETE FROM tbProtokoll"));
            stamp = QDateTime::currentDateTime().toString(u("yyyy-MM-dd_HH-mm"));
            ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("KelvasaBackupVorImport_")));
            ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("KelvasaBackupVorImport_")));
            if (QDateTime::currentDateTime().toString(u("yyyy-MM-dd_HH-mm")) == stamp)
                break;
        }
        archives = QDir(dataPath(u("BackUp"))).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(archives, QStringList({u("KelvasaBackupVorImport_") + stamp + u(".iep"),
                                         u("KelvasaBackupVorImport_") + stamp + u("_2.iep")}));
        for (QString &a : archives)
            a = dataPath(u("BackUp/") + a);
    } else {
        QDir().mkpath(dataPath(u("ziel")));
        ASSERT_TRUE(frmImEx::ExportOraServer(dataPath(u("ziel/Sicherung.iep"))));
        archives << dataPath(u("ziel/Sicherung.iep"));
    }
    EXPECT_TRUE(Module1::hasRest());
    EXPECT_FALSE(QFileInfo::exists(frmImEx::serverBackupFolder()));
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("Tmp/ade34er4re4"))));
    EXPECT_EQ(auditRows(), archives.size());

    for (const QString &archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        const QString out = dataPath(u("entpackt-") + QFileInfo(archive).completeBaseName());
        const BackupArchiveView v = viewBackupArchive(archive, out);
        ASSERT_TRUE(v.read);
        EXPECT_TRUE(v.intact);
        EXPECT_TRUE(v.names.contains(u("Ausgrabung.xml"))) << v.names.join(u(" ")).toStdString();
        EXPECT_GT(v.names.size(), 10);
        for (const QString &name : v.names) {
            EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
            EXPECT_TRUE(name.endsWith(u(".xml"))) << name.toStdString();
            EXPECT_TRUE(memberWellFormed(out + u("/") + name)) << name.toStdString();
        }
        Recordset asg = RowsetXml::open(out + u("/Ausgrabung.xml"));
        QStringList names;
        for (; !asg.isEOF(); asg.moveNext())
            names << asg.field(u("AsgTxt")).toString();
        names.sort();
        EXPECT_EQ(names, QStringList({u("Grabung Nord"), u("Grabung Süd")}));
    }
}

TEST_P(ServerBackup, ABackupThatWritesNoArchiveIsNoSuccessAndWritesNoAuditRow)
{
    const QString work = mHelper::dataFolder() + u("/Tmp/ade34er4re4/");
    {
        SCOPED_TRACE("the work folder cannot be made");
        QDir(dataPath(u("Tmp"))).removeRecursively();
        writeBytes(dataPath(u("Tmp")), "keine Ordner");
        script({u("msgbox: OK"), u("msgbox: OK")});
        const int before = mark();
        EXPECT_FALSE(frmImEx::ExportOraServer(dataPath(u("a.iep"))));
        EXPECT_EQ(textsSince(before).value(1), u("Konnte den Ordner ") + work + u(" nicht erstellen."));
        QFile::remove(dataPath(u("Tmp")));
        QDir().mkpath(dataPath(u("Tmp/Export")));
    }
    {
        SCOPED_TRACE("the archive cannot be written");
        script({u("msgbox: OK")});
        EXPECT_FALSE(frmImEx::ExportOraServer(dataPath(u("fehlt/a.iep"))));
        EXPECT_FALSE(QFileInfo::exists(dataPath(u("fehlt/a.iep"))));
        EXPECT_FALSE(QFileInfo::exists(work));
    }
    {
        SCOPED_TRACE("no member is written");
        // Every member reads the excavations but the file database's recent
        // audit rows; without those tables nothing can be written (and
        // neither could an audit row).
        EXPECT_EQ(auditRows(), 0);
        for (const char *table : {"tbAusgrab", "tbProtokoll"})
            execRaw(u("DROP TABLE ") + u(table) + (isPostgres() ? u(" CASCADE") : QString()));
        // The SQL layer reports each member's failure itself; only those
        // reports may come.
        QStringList reports;
        dialogs().setUnexpectedCallback([&reports](const QString &what) { reports << what; });
        const bool result = frmImEx::ExportOraServer(dataPath(u("b.iep")));
        dialogs().setUnexpectedCallback(
            [](const QString &what) { ADD_FAILURE() << what.toStdString(); });
        EXPECT_FALSE(result);
        EXPECT_FALSE(reports.isEmpty());
        for (const QString &r : reports)
            EXPECT_TRUE(r.startsWith(u("unexpected error dialog")) &&
                        (r.contains(u("tbausgrab"), Qt::CaseInsensitive) ||
                         r.contains(u("tbProtokoll"), Qt::CaseInsensitive)))
                << r.toStdString();
        EXPECT_EQ(frmImEx::state().exportedCount, 0);
        EXPECT_FALSE(QFileInfo::exists(dataPath(u("b.iep"))));
        EXPECT_FALSE(QFileInfo::exists(work));
    }
}

// Another program backing up into the same folder at the same time: its
// work folder, which it holds locked, keeps its files, and this backup
// works in a folder of its own that goes when it is done.
TEST_P(ServerBackup, ABackupRunningBesideLeavesTheOthersWorkFilesAlone)
{
    const QString backUp = dataPath(u("BackUp/"));
    const QString running = backUp + u("Kopie-Run123");
    ASSERT_TRUE(QDir().mkpath(running));
    writeBytes(running + u("/Kelvasa.mdb"), "Kopie des anderen");
    QLockFile held(BackupWork::lockOf(running));
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));

    ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("KelvasaBackupVorImport_")));

    EXPECT_EQ(readBytes(running + u("/Kelvasa.mdb")), QByteArray("Kopie des anderen"));
    const QStringList listed =
        QDir(backUp).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(listed.size(), 2) << listed.join(u(", ")).toStdString();
    EXPECT_EQ(listed.filter(QRegularExpression(u("^Kopie-"))), QStringList{u("Kopie-Run123")});
    EXPECT_EQ(listed.filter(QRegularExpression(u("^KelvasaBackupVorImport_.*\\.(zip|iep)$")))
                  .size(),
              1);

    // Once the other program is gone, its folder goes with the next backup.
    held.unlock();
    ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("KelvasaBackupVorImport_")));
    EXPECT_FALSE(QFileInfo::exists(running));
}

TEST_P(ServerBackup, TheNextBackupRemovesTheCopyAndTheArchiveAKilledOneLeftButNothingElse)
{
    // What a backup killed while it ran leaves: its work folder with the
    // database copy, and the archives the zip library was writing (named
    // after the archive and six letters and digits).
    const QString backUp = dataPath(u("BackUp/"));
    ASSERT_TRUE(QDir().mkpath(backUp + u("Kopie-Xa12bC")));
    writeBytes(backUp + u("Kopie-Xa12bC/Kelvasa.mdb"), "Kopie");
    writeBytes(backUp + u("Kopie-Xa12bC/Kelvasa.mdb-journal"), "halb");
    writeBytes(backUp + u("KelvasaBackupVorImport_2026-12-30_17-01.zip.k3nuu2"), "halb");
    writeBytes(backUp + u("KelvasaStammBackupVorImport_2026-12-30_17-01.zip.Ab9xyZ"), "halb");
    writeBytes(backUp + u("KelvasaBackupVorImport_2026-12-30_17-02.iep.q1w2e3"), "halb");
    // What the user or an earlier backup put there stays.
    const QStringList kept{u("KelvasaBackupVorImport_2026-12-29_09-00.zip"),
                           u("Kopie-2026"),
                           u("Kopie-XXXXXX.txt"),
                           u("alt.zip.bak"),
                           u("notiz.txt")};
    for (const QString &name : kept) {
        if (name == u("Kopie-2026")) {
            ASSERT_TRUE(QDir().mkpath(backUp + name));
        } else {
            writeBytes(backUp + name, "bleibt");
        }
    }

    ASSERT_TRUE(frmImEx::makeCopyOfDB(1, u("KelvasaBackupVorImport_")));
    // The new backup, and what was kept.
    const QRegularExpression made(
        u("^KelvasaBackupVorImport_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.") +
        (isPostgres() ? u("iep$") : u("zip$")));
    QStringList expected = kept;
    QStringList listed =
        QDir(backUp).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : listed) {
        if (!kept.contains(name) && made.match(name).hasMatch())
            expected << name;
    }
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed.join(u(", ")).toStdString(), expected.join(u(", ")).toStdString());
    EXPECT_EQ(expected.size(), kept.size() + 1);
    for (const QString &name : kept) {
        if (name != u("Kopie-2026")) {
            EXPECT_EQ(readBytes(backUp + name), QByteArray("bleibt")) << name.toStdString();
        }
    }
}

SEDIMO_DB_BACKENDS(ServerBackup);
