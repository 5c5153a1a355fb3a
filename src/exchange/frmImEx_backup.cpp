// Backups of the database: a copy of the file database or a dump of the
// server into the backup folder under a free, time-stamped name, archived
// and with the status shown while it is made.
#include "frmImEx.h"
#include "frmImEx_backup.h"

#include "CGZipFiles.h"
#include "DbSnapshot.h"
#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kObject = QStringLiteral("frmImEx");

// The categories of excavation data a server backup holds, all of them
// whether their box is ticked or not.
constexpr qint16 kLastBackupCategory = 9;

// Moves an archive made in a work folder to the first free name of base and
// extension: an archive another program made meanwhile under that name is
// never replaced. Throws when the folder refuses it (the archive goes).
void publishArchive(const QString &made, const QString &base, const QString &extension)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString archive = frmImEx::freeBackupName(base, extension);
        if (QFile::rename(made, archive))
            return;
        if (!QFileInfo::exists(archive))
            break; // not taken meanwhile: the folder refuses it
    }
    QFile::remove(made);
    throw SedimoError::fileAccess(base + extension, kObject);
}

// Zips a consistent copy of one database file under the file's own name,
// in the work folder, and moves the archive to the first free name of base
// and extension in the backup folder: another program's archive of the same
// minute is never replaced.
bool archiveFile(const QString &dbFile, const QString &base, const QString &extension,
                 const QString &workFolder)
{
    const QString copy = workFolder + QFileInfo(dbFile).fileName();
    DbSnapshot::write(dbFile, copy);
    CGZipFiles zip;
    zip.ZipFileName = workFolder + QFileInfo(base).fileName() + extension;
    zip.UpdatingZip = false;
    zip.AddFile(copy);
    const qint32 rc = zip.MakeZipFile();
    QFile::remove(copy);
    if (rc != 0) {
        DialogService::msgBox(zip.GetLastMessage(), MsgStyle::OKOnly | MsgStyle::Critical);
        return false;
    }
    publishArchive(zip.ZipFileName, base, extension);
    return true;
}

// The backup folder, made when missing, without what a killed backup left.
QString preparedBackupFolder()
{
    const QString folder = frmImEx::backupFolder();
    if (!QDir().mkpath(folder))
        throw SedimoError::fileAccess(folder, kObject);
    BackupWork::removeLeftovers(folder);
    return folder;
}

// The current date and time as the backups name them.
QString backupTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
}

void showBackupStatus(const QString &text)
{
    frmImEx *w = frmImEx::openWindow();
    if (!w)
        return;
    if (auto *label = w->findChild<QLabel *>(QStringLiteral("lblVerarbeiteData"))) {
        label->setText(text);
        label->repaint();
    }
}

} // namespace

BackupWork::BackupWork(const QString &backupFolder)
    : m_dir(std::make_unique<QTemporaryDir>(backupFolder + QStringLiteral("Kopie-XXXXXX")))
{
    if (!m_dir->isValid())
        throw SedimoError::fileAccess(backupFolder, kObject);
    m_lock = std::make_unique<QLockFile>(lockOf(m_dir->path()));
    // Held for as long as this program runs; a lock left by a program that
    // ended is taken over at once.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        throw SedimoError::fileAccess(lockOf(m_dir->path()), kObject);
}

BackupWork::~BackupWork()
{
    if (m_lock)
        m_lock->unlock();
}

QString BackupWork::path() const
{
    return m_dir->path() + QLatin1Char('/');
}

QString BackupWork::lockOf(const QString &workFolder)
{
    return QDir::cleanPath(workFolder) + QStringLiteral("/.Sicherung.lock");
}

void BackupWork::removeLeftovers(const QString &backupFolder)
{
    static const QRegularExpression work(QStringLiteral("^Kopie-[A-Za-z0-9]{6}$"));
    static const QRegularExpression archive(QStringLiteral("^.+\\.(zip|iep)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(backupFolder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir() && work.match(entry.fileName()).hasMatch()) {
            // A running backup holds its folder's lock: that folder stays.
            QLockFile lock(lockOf(entry.filePath()));
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
            QDir(entry.filePath()).removeRecursively();
        } else if (entry.isFile() && archive.match(entry.fileName()).hasMatch()) {
            QFile::remove(entry.filePath());
        }
    }
}

QString frmImEx::backupFolder()
{
    const QString db = Module1::dbFolder();
    const QStringList dirs = QDir(db).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &d : dirs) {
        if (d.compare(QLatin1String("BackUp"), Qt::CaseInsensitive) == 0)
            return db + d + QLatin1Char('/');
    }
    return db + QStringLiteral("BackUp/");
}

QString frmImEx::freeBackupName(const QString &base, const QString &extension)
{
    // Two runs within one minute would share the name; the later one must
    // not replace the way back of the earlier.
    QString name = base + extension;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + extension;
    return name;
}

bool frmImEx::makeCopyOfDB(qint16 kind, const QString &prefix)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Public Function makeCopyOfDB(iKind As Integer, "
                                                 "strPrefix As String) As Boolean"));
    scope.param(QStringLiteral("iKind"), FieldValue(qint32(kind)))
        .param(QStringLiteral("strPrefix"), FieldValue(prefix));

    scope.step([] { showBackupStatus(QStringLiteral("Lege vor dem Import ein Backup an ...")); });
    if (scope.left())
        return false;

    const int dbKind = Module1::dbKind();
    if (dbKind == 1 || dbKind == 2) {
        // On a server the backup is an export of every excavation; which
        // files it would be is no question there.
        QString base;
        std::unique_ptr<BackupWork> work;
        scope.step([&] {
            const QString folder = preparedBackupFolder();
            work = std::make_unique<BackupWork>(folder);
            base = folder + prefix + backupTimeStamp();
        });
        // Gone on past a folder that could not be made: there is no
        // archive to write the export into.
        if (scope.left() || !work)
            return false;
        const QString made = work->path() + QFileInfo(base).fileName() + QStringLiteral(".iep");
        if (!ExportOraServer(made))
            return false;
        return scope.step([&] { publishArchive(made, base, QStringLiteral(".iep")); });
    }
    if (kind < 1 || kind > 3)
        return false;

    bool ok = false;
    scope.step([&] {
        const QString folder = preparedBackupFolder();
        // The copies and archives are made in a work folder of this backup's
        // own and go with it.
        const BackupWork work(folder);
        const QString db = Module1::dbFolder();
        bool written = true;
        if (kind == 1 || kind == 3)
            written = archiveFile(db + QStringLiteral("Kelvasa.mdb"),
                                  folder + prefix + backupTimeStamp(), QStringLiteral(".zip"),
                                  work.path());
        if (written && (kind == 2 || kind == 3))
            written = archiveFile(db + QStringLiteral("KelvasaStamm.mdb"),
                                  folder + QStringLiteral("KelvasaStammBackupVorImport_")
                                      + backupTimeStamp(),
                                  QStringLiteral(".zip"), work.path());
        ok = written;
    });
    return ok;
}

bool frmImEx::backedUpBeforeWriting(qint16 kind, const QString &notDone, QWidget *parent)
{
    if (makeCopyOfDB(kind, QStringLiteral("KelvasaBackupVorImport_")))
        return true;
    DialogService::msgBox(QStringLiteral("Im Ordner ") + QDir::cleanPath(backupFolder())
                              + QStringLiteral(" konnte kein Backup angelegt werden.\r\n") + notDone,
                          MsgStyle::OKOnly | MsgStyle::Exclamation, QString(), parent);
    return false;
}

QString frmImEx::serverBackupFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/ade34er4re4/");
}

bool frmImEx::ExportOraServer(const QString &path)
{
    ErrPtnr::Scope scope(kObject,
                         QStringLiteral("Public Function ExportOraServer(Filename As String) As Boolean"));
    scope.param(QStringLiteral("Filename"), FieldValue(path));

    const QString filter = QStringLiteral("AND tbAusgrab.AsgID <> 0 ");
    const QString work = serverBackupFolder();
    bool created = false;
    scope.step([&] {
        QString doomed = work;
        mHelper::deleteFolder(doomed);
        created = mHelper::createFolderIfMissing(work);
    });
    if (scope.left())
        return false;
    if (!created) {
        DialogService::msgBox(QStringLiteral("Konnte den Ordner ") + work
                                  + QStringLiteral(" nicht erstellen."),
                              MsgStyle::OKOnly);
        return false;
    }

    bool result = false;
    State &s = state();
    const auto run = [&] {
        if (!scope.step([] { Module1::checkModuleTables(); }) && scope.left())
            return;
        s.exportedCount = 0;
        scope.step([&] { ExportData(-1, work, work, filter, false, false); });
        for (qint16 kat = 0; kat <= kLastBackupCategory && !scope.left(); ++kat)
            scope.step([&] { ExportData(kat, work, work, filter, true, true); });
        if (scope.left())
            return;
        // Only an archive that was written is a backup: without members, or
        // when the packing failed, the run has not succeeded.
        bool written = false;
        scope.step([&] {
            if (s.exportedCount == 0)
                return;
            CGZipFiles zip;
            zip.UpdatingZip = false;
            zip.ZipFileName = path;
            zip.AddFile(work + QStringLiteral("*.xml"));
            if (zip.MakeZipFile() != 0) {
                DialogService::msgBox(zip.GetLastMessage(), MsgStyle::OKOnly);
                return;
            }
            written = true;
        });
        if (scope.left() || !written)
            return;
        scope.step([&] {
            mHelper::writeProtokoll(QStringLiteral("Datensicherung von Server auf lokal"), 1,
                                    QStringLiteral("-"), QStringLiteral("beendet"));
            result = true;
        });
    };
    run();
    // The members of the server's data never stay behind in the data folder.
    QString doomed = work;
    mHelper::deleteFolder(doomed);
    return result;
}
