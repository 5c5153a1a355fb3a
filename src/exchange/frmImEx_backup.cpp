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
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kObject = QStringLiteral("frmImEx");

// The categories of excavation data a server backup holds, all of them
// whether their box is ticked or not.
constexpr qint16 kLastBackupCategory = 9;

// Zips a consistent copy of one database file under the file's own name.
bool archiveFile(const QString &dbFile, const QString &archive, const QString &workFolder)
{
    const QString copy = workFolder + QLatin1Char('/') + QFileInfo(dbFile).fileName();
    DbSnapshot::write(dbFile, copy);
    CGZipFiles zip;
    zip.ZipFileName = archive;
    zip.UpdatingZip = false;
    zip.AddFile(copy);
    const qint32 rc = zip.MakeZipFile();
    QFile::remove(copy);
    if (rc != 0) {
        DialogService::msgBox(zip.GetLastMessage(), MsgStyle::OKOnly | MsgStyle::Critical);
        return false;
    }
    return true;
}

// What a backup killed while it ran leaves in the backup folder: its work
// folder with the copy of the database ("Kopie-" and six letters or digits,
// as QTemporaryDir names it) and the archive the zip library was writing
// (the archive's name and six letters or digits). The next backup removes
// them, and nothing else.
void removeLeftovers(const QString &folder)
{
    static const QRegularExpression work(QStringLiteral("^Kopie-[A-Za-z0-9]{6}$"));
    static const QRegularExpression archive(QStringLiteral("^.+\\.(zip|iep)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir() && work.match(entry.fileName()).hasMatch())
            QDir(entry.filePath()).removeRecursively();
        else if (entry.isFile() && archive.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

// The backup folder, made when missing, without what a killed backup left.
QString preparedBackupFolder()
{
    const QString folder = frmImEx::backupFolder();
    if (!QDir().mkpath(folder))
        throw SedimoError::fileAccess(folder, kObject);
    removeLeftovers(folder);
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
        QString archive;
        scope.step([&] {
            const QString folder = preparedBackupFolder();
            archive = freeBackupName(folder + prefix + backupTimeStamp(), QStringLiteral(".iep"));
        });
        // Gone on past a folder that could not be made: there is no
        // archive to write the export into.
        if (scope.left() || archive.isEmpty())
            return false;
        return ExportOraServer(archive);
    }
    if (kind < 1 || kind > 3)
        return false;

    bool ok = false;
    scope.step([&] {
        const QString folder = preparedBackupFolder();
        // The copies are made beside the archives and go with the work folder.
        QTemporaryDir work(folder + QStringLiteral("Kopie-XXXXXX"));
        if (!work.isValid())
            throw SedimoError::fileAccess(folder, kObject);
        const QString db = Module1::dbFolder();
        bool written = true;
        if (kind == 1 || kind == 3)
            written = archiveFile(db + QStringLiteral("Kelvasa.mdb"),
                                  freeBackupName(folder + prefix + backupTimeStamp(),
                                                 QStringLiteral(".zip")),
                                  work.path());
        if (written && (kind == 2 || kind == 3))
            written = archiveFile(db + QStringLiteral("KelvasaStamm.mdb"),
                                  freeBackupName(folder + QStringLiteral("KelvasaStammBackupVorImport_")
                                                     + backupTimeStamp(),
                                                 QStringLiteral(".zip")),
                                  work.path());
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
