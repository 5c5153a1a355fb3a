// The real program, started as a user starts it on an empty database: the
// start's question about an import, the import of an exchange file and the
// restart it asks for.
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/modRegistry.h"
#include "exchange/CGZipFiles.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace {

// The processes of the program that run on one data folder: started by the
// test, or by a restart of the program it started.
QList<qint64> programsOn(const QString &program, const QString &dataFolder)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    const QByteArray marker = "SEDIMO_DATA_DIR=" + dataFolder.toLocal8Bit();
    QList<qint64> pids;
    const QStringList entries = QDir(u("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QString proc = u("/proc/") + entry;
        if (QFileInfo(proc + u("/exe")).canonicalFilePath() != canonical)
            continue;
        QFile environ(proc + u("/environ"));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(marker))
            pids.append(pid);
    }
    return pids;
}

bool waitFor(const std::function<bool()> &done, int msecs)
{
    QDeadlineTimer deadline(msecs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

class RestartAfterImport : public FullSchemaDbTest
{
protected:
    void TearDown() override
    {
        // Whatever still runs on the test's folder was started by this test.
        if (!m_program.isEmpty()) {
            for (qint64 pid : programsOn(m_program, dataDir()))
                ::kill(pid_t(pid), SIGKILL);
        }
        if (m_first.state() != QProcess::NotRunning) {
            m_first.kill();
            m_first.waitForFinished();
        }
        FullSchemaDbTest::TearDown();
    }

    QString m_program;
    QProcess m_first;
};

TEST_P(RestartAfterImport, TheImportFromTheStartQuestionLeavesOneProgramOnTheImportedExcavation)
{
    m_program = QCoreApplication::applicationDirPath() + u("/sedimo");
    ASSERT_TRUE(QFileInfo(m_program).isExecutable()) << m_program.toStdString();
    QStringList args;
    if (isPostgres()) {
        // The program's own connection to the test's database, the file
        // database pair beside it as an installation has it.
        placeFileDatabasePair(dataDir());
        const QString pg = u("Postgres");
        ASSERT_TRUE(Module1::Write_INI(pg, u("Host"), params().host));
        ASSERT_TRUE(Module1::Write_INI(pg, u("Port"), QString::number(params().port)));
        ASSERT_TRUE(Module1::Write_INI(pg, u("DBName"), params().database));
        ASSERT_TRUE(Module1::Write_INI(pg, u("UserName"), params().user));
        args << u("/POSTGRES");
    }
    for (const char *folder : {"Quellenarchiv", "Tmp/Import", "home", "in"})
        ASSERT_TRUE(QDir().mkpath(dataPath(u(folder))));
    // This desktop shows hidden files: no notice about them before the import.
    modRegistry::writeValue(u("HKCU"),
                            u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
                            u("Hidden"), u("D"), FieldValue(1));
    const QString exchangeFile = dataPath(u("in/grabung.iep"));
    {
        CGZipFiles zip;
        zip.ZipFileName = exchangeFile;
        zip.AddFile(testDataPath() +
                    u("/../../../exchange/tests/data/import/Ausgrabung.xml"));
        ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    }

    const QString script = dataPath(u("dialogs.script"));
    const QString transcript = dataPath(u("dialogs.jsonl"));
    writeBytes(script, (u("input: Kennwort1\ninput: Kennwort1\n"
                          "dialog: frmLogin txtPassword=Kennwort1; click cmdOK\n"
                          "msgbox: Ja\n"
                          "dialog: frmImEx click btnImport\n"
                          "file: ") + exchangeFile + u("\n"
                          "msgbox: Nein\n"
                          "msgbox: OK\n"))
                           .toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
    env.insert(u("SEDIMO_DATA_DIR"), dataDir());
    env.insert(u("SEDIMO_DIALOG_SCRIPT"), script);
    env.insert(u("SEDIMO_DIALOG_TRANSCRIPT"), transcript);
    env.insert(u("SEDIMO_MENU_DUMP"), dataPath(u("menus.txt")));
    env.insert(u("HOME"), dataPath(u("home")));
    env.insert(u("XDG_DATA_HOME"), dataPath(u("home/share")));
    env.insert(u("XDG_CONFIG_HOME"), dataPath(u("home/config")));
    m_first.setProcessEnvironment(env);
    m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_first.start(m_program, args);
    ASSERT_TRUE(m_first.waitForStarted());
    // The program has read its script once it shows its first dialog; the
    // process the restart starts signs in and is asked nothing more.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(transcript).size() > 0; }, 30000));
    writeBytes(script, "dialog: frmLogin txtPassword=Kennwort1; click cmdOK\n");

    const auto text = [&] { return QString::fromUtf8(readBytes(transcript)); };
    ASSERT_TRUE(waitFor([&] { return text().contains(u("neu gestartet werden")); }, 60000))
        << text().toStdString();
    EXPECT_TRUE(m_first.waitForFinished(20000)) << "the run that restarted is still there";
    EXPECT_EQ(m_first.exitCode(), 0);
    // The restarted program signs in and shows its main window.
    EXPECT_TRUE(waitFor([&] { return text().count(u("\"text\":\"frmLogin\"")) == 2; }, 30000))
        << text().toStdString();
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(dataPath(u("menus.txt"))); }, 60000));
    QThread::msleep(1500);
    EXPECT_EQ(programsOn(m_program, dataDir()).size(), 1);

    // No question after the restart, and the imported excavation is the
    // current one.
    const QString afterRestart = text().section(u("neu gestartet werden"), 1);
    EXPECT_FALSE(afterRestart.contains(u("Es ist noch keine"))) << afterRestart.toStdString();
    EXPECT_FALSE(text().contains(QRegularExpression(u("\"unscripted\": *true"))))
        << text().toStdString();
    const QVariant imported = scalarRaw(
        u("SELECT AsgID FROM tbAusgrab WHERE mGUID = '{AC000000-0000-0000-0000-000000000001}'"));
    ASSERT_TRUE(imported.isValid()) << "nothing was imported";
    EXPECT_EQ(Module1::Read_INI(u("LastAsg"), u("AsgNr")), imported.toString());
}
SEDIMO_DB_BACKENDS(RestartAfterImport);

} // namespace
