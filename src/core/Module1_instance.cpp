#include "Module1_instance.h"

#include "DialogService.h"
#include "Module1_cmdline.h"
#include "SedimoError.h"
#include "StartupServices.h"
#include "mHelper.h"
#include "mHelper_system.h"
#include "mStringFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <memory>

namespace Module1 {

namespace {

std::unique_ptr<QLockFile> &heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Empty: the program is started for real.
ProgramLauncher &launcher()
{
    static ProgramLauncher l;
    return l;
}

bool &restarted()
{
    static bool value = false;
    return value;
}

int &restartWait()
{
    static int msecs = 30000;
    return msecs;
}

QString tmpFolder()
{
    return mHelper::dataFolderBs() + QStringLiteral("Tmp");
}

} // namespace

QString instanceLockPath()
{
    return tmpFolder() + QStringLiteral("/Sedimo.lock");
}

QString restartMarkerPath()
{
    return tmpFolder() + QStringLiteral("/RESTART");
}

bool acquireSingleInstance()
{
    if (heldLock())
        return true;
    // The start creates its working folders only later; the lock needs Tmp now.
    QDir().mkpath(tmpFolder());
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    // A running program holds its lock for hours: only a lock whose process
    // is gone counts as stale, never one that is merely old.
    lock->setStaleLockTime(0);
    const bool restarting = QFileInfo::exists(restartMarkerPath());
    bool locked = lock->tryLock(0);
    if (!locked && restarting && lock->error() == QLockFile::LockFailedError)
        locked = lock->tryLock(restartWait());
    QFile::remove(restartMarkerPath());
    if (locked) {
        heldLock() = std::move(lock);
        return true;
    }
    // Only another holder refuses the start. A lock that cannot be written at
    // all (no permission in the data folder) says nothing about another
    // instance; the working-folder steps report such a folder.
    return lock->error() != QLockFile::LockFailedError;
}

void releaseSingleInstance()
{
    if (heldLock()) {
        heldLock()->unlock();
        heldLock().reset();
    }
}

void showSecondInstanceMessage()
{
    DialogService::msgBox(QStringLiteral("Es kann nur eine Instanz des Programmes gestartet "
                                         "werden.\r\nABBRUCH!"),
                          MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("ACHTUNG!"));
}

void restartProgram()
{
    restartProgram(commandLineArgs());
}

void restartProgram(const QStringList &args)
{
    const QString tmp = tmpFolder() + QLatin1Char('/');
    if (!QFileInfo(tmp).isDir())
        mHelper::createFolderIfMissing(tmp); // a missing parent shows the folder message
    mStringFunctions::writeTextFile(QStringLiteral(" "), restartMarkerPath());
    if (Startup::services().closeAllWindows)
        Startup::services().closeAllWindows();
    releaseSingleInstance();
    const QString program = QCoreApplication::applicationFilePath();
    const bool started =
        launcher() ? launcher()(program, args) : QProcess::startDetached(program, args);
    if (!started)
        throw SedimoError::fileNotFound(program, QStringLiteral("Module1"));
    // The new process has the database now: this run is over, also where
    // the restart came before the program's event loop runs.
    restarted() = true;
}

bool restartStarted()
{
    return restarted();
}

void forgetRestart()
{
    restarted() = false;
}

ProgramLauncher setProgramLauncher(ProgramLauncher l)
{
    ProgramLauncher previous = std::move(launcher());
    launcher() = std::move(l);
    forgetRestart();
    return previous;
}

int setRestartLockWait(int msecs)
{
    const int previous = restartWait();
    restartWait() = msecs;
    return previous;
}

} // namespace Module1
