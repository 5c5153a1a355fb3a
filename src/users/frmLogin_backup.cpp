#include "frmLogin_backup.h"

#include "frmLogin.h"
#include "frmSplash.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Module1_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_console.h"
#include "core/modShellKill.h"
#include "exchange/CGZipFiles.h"
#include "exchange/DbSnapshot.h"
#include "exchange/frmImEx_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace LoginBackup {

namespace {
Clock &clock()
{
    static Clock c;
    return c;
}
} // namespace

void setClock(Clock c)
{
    clock() = std::move(c);
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

QString dayArchiveName(const QDate &day, bool server)
{
    return QStringLiteral("KelvasaBackup") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + (server ? QStringLiteral(".iep") : QStringLiteral(".zip"));
}

} // namespace LoginBackup

namespace {

const QString kObject = QStringLiteral("frmLogin");

// The splash window with its hourglass for as long as the backup works; it
// goes with the backup, whichever way that ends.
class BusySplash
{
public:
    BusySplash() : m_splash(std::make_unique<frmSplash>())
    {
        m_splash->setCursor(Qt::WaitCursor);
        m_splash->showRepair();
    }
    ~BusySplash() { m_splash->unsetCursor(); }

private:
    std::unique_ptr<frmSplash> m_splash;
};

// The work files of a daily backup, which stay behind only when a backup
// was stopped half-way: the copies of the two database files, and the
// archive being written under its ".tmp" name or under the temporary name
// the zip library gives it ("<name>.XXXXXX", six letters or digits). Only
// these exact names: nothing else in the folder is taken for a leftover.
bool isBackupWorkFile(const QString &name)
{
    static const QRegularExpression unfinished(
        QStringLiteral("^KelvasaBackup\\d{4}-\\d{2}-\\d{2}\\.zip\\.tmp(\\.[A-Za-z0-9]{6})?$"));
    return name == Module1::kMainFile || name == Module1::kStammFile ||
           unfinished.match(name).hasMatch();
}

// Removes what an interrupted earlier backup left in the folder: the work
// folders no running backup holds, and the work files of earlier backups.
void removeBackupLeftovers(const QString &folder)
{
    BackupWork::removeLeftovers(folder);
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : files) {
        if (isBackupWorkFile(f.fileName()) && !QFile::remove(f.absoluteFilePath()))
            throw SedimoError::fileAccess(f.absoluteFilePath(), kObject);
    }
}

void createFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw SedimoError::fileAccess(folder, kObject);
}

void fileDatabaseBackup(ErrPtnr::Scope &scope)
{
    // The links are repointed at every start, whatever else is switched off.
    scope.step([] { Module1::relinkStammTables(); });
    qint16 noCompress = 0;
    scope.step([&] { noCompress = Module1::getNoCompress(); });
    if (scope.left() || noCompress != 0)
        return;

    const QString folder = frmImEx::backupFolder();
    scope.step([&] { createFolder(folder); });
    // Today's archive is the only mark that today's backup was made.
    const QString archive = folder + LoginBackup::dayArchiveName(LoginBackup::now().date());
    bool done = false;
    scope.step([&] { done = QFileInfo::exists(archive); });
    if (scope.left() || done)
        return;

    std::unique_ptr<BusySplash> splash;
    scope.step([&] { splash = std::make_unique<BusySplash>(); });
    scope.step([&] { removeBackupLeftovers(folder); });
    scope.step([] { frmLogin::deleteOldFiles(); });

    // The copies go to a work folder of this backup's own: another program
    // backing up into the same folder at the same time copies into its own.
    std::unique_ptr<BackupWork> work;
    scope.step([&] { work = std::make_unique<BackupWork>(folder); });
    if (scope.left() || !work)
        return;
    const QString db = Module1::dbFolder();
    const QString mainCopy = work->path() + Module1::kMainFile;
    const QString stammCopy = work->path() + Module1::kStammFile;
    scope.step([&] { DbSnapshot::write(db + Module1::kMainFile, mainCopy); });
    scope.step([&] { DbSnapshot::write(db + Module1::kStammFile, stammCopy); });
    scope.step([&] {
        // Written under another name and renamed when complete: a failed run
        // leaves no archive, so the next start of the day tries again.
        const QString part = archive + QStringLiteral(".tmp");
        CGZipFiles zip;
        zip.ZipFileName = part;
        zip.UpdatingZip = false;
        zip.AddFile(mainCopy);
        zip.AddFile(stammCopy);
        if (zip.MakeZipFile() != 0) {
            QFile::remove(part);
            DialogService::msgBox(zip.GetLastMessage(), MsgStyle::OKOnly);
            return;
        }
        if (!QFile::rename(part, archive)) {
            QFile::remove(part);
            throw SedimoError::fileAccess(archive, kObject);
        }
    });
    scope.step([&] {
        QStringList copies;
        for (const QString &f : {mainCopy, stammCopy}) {
            if (QFileInfo::exists(f))
                copies.append(f);
        }
        if (!copies.isEmpty())
            modShellKill::shellDeleteFiles(copies);
    });
    scope.step([&] {
        if (!Navigation::RepairDataBase(db + Module1::kMainFile))
            DialogService::msgBox(QStringLiteral("Die Datenbank kann nicht komprimiert werden."),
                                  MsgStyle::OKOnly);
    });
}

void serverBackup(ErrPtnr::Scope &scope)
{
    bool wanted = false;
    scope.step([&] { wanted = Module1::getSaveBackup(); });
    // Without an open server connection there is nothing to export.
    const auto connection = Module1::dbConnection();
    if (scope.left() || !wanted || !connection || !connection->isOpen())
        return;
    const QString folder = frmImEx::backupFolder();
    scope.step([&] { createFolder(folder); });
    const QString archive = folder + LoginBackup::dayArchiveName(LoginBackup::now().date(), true);
    bool done = false;
    scope.step([&] { done = QFileInfo::exists(archive); });
    if (scope.left() || done)
        return;
    std::unique_ptr<BusySplash> splash;
    scope.step([&] { splash = std::make_unique<BusySplash>(); });
    scope.step([&] { frmImEx::ExportOraServer(archive); });
}

} // namespace

void frmLogin::startupBackup()
{
    // Steps of the window's loading: errors are reported under it.
    auto scope = ErrPtnr::Scope::withoutEntry(kObject, QStringLiteral("Form_Load"));
    int kind = 0;
    scope.step([&] { kind = Module1::dbKind(); });
    if (scope.left())
        return;
    if (kind == 0)
        fileDatabaseBackup(scope);
    else if (kind == 1)
        serverBackup(scope);
    // PostgreSQL keeps its own backups: nothing at start.
}

void frmLogin::deleteOldFiles()
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Sub deleteOldFiles()  "));
    qint16 keep = 30;
    scope.step([&] { keep = Module1::getMaxBackup(); });
    // 0 keeps everything; a negative number is no number of files to keep.
    if (scope.left() || keep <= 0)
        return;

    const QString folder = frmImEx::backupFolder();
    QList<FieldValue> keys;
    scope.step([&] {
        const QFileInfoList files = QDir(folder).entryInfoList(
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Only finished archives count: the work files of a backup that is
        // running or was stopped must not push a real archive out.
        for (const QFileInfo &f : files) {
            if (!isBackupWorkFile(f.fileName()))
                keys.append(FieldValue(
                    f.lastModified().toString(QStringLiteral("yyyyMMdd HHmmss")) + f.fileName()));
        }
    });
    if (scope.left() || keys.isEmpty() || keep >= keys.size())
        return;
    // Oldest first; files of the same second by name.
    scope.step([&] { Module1::quickSort(keys); });
    QStringList doomed;
    for (qsizetype i = 0; i < keys.size() - keep; ++i)
        doomed.append(folder + keys.at(i).toString().mid(15));
    scope.step([&] { modShellKill::shellDeleteFiles(doomed); });
}
