#include "frmImEx_backup.h"

#include "CGZipFiles.h"
#include "DbSnapshot.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kObject = QStringLiteral("frmImEx");

void serverExportUnavailable()
{
    DialogService::msgBox(
        QStringLiteral("Die Sicherung der Serverdatenbank ist in dieser Version nicht verfügbar."),
        MsgStyle::OKOnly | MsgStyle::Exclamation);
}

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

bool frmImEx::makeCopyOfDB(qint16 kind, const QString &prefix)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Public Function makeCopyOfDB(iKind As Integer, "
                                                 "strPrefix As String) As Boolean"));
    scope.param(QStringLiteral("iKind"), FieldValue(qint32(kind)))
        .param(QStringLiteral("strPrefix"), FieldValue(prefix));

    if (Module1::dbKind() == 2)
        return true; // the server keeps its own backups
    if (Module1::dbKind() == 1) {
        serverExportUnavailable();
        return false;
    }
    if (kind < 1 || kind > 3)
        return false;

    bool ok = false;
    scope.step([&] {
        const QString folder = backupFolder();
        if (!QDir().mkpath(folder))
            throw SedimoError::fileAccess(folder, kObject);
        // The copies are made beside the archives and go with the work folder.
        QTemporaryDir work(folder + QStringLiteral("Kopie-XXXXXX"));
        if (!work.isValid())
            throw SedimoError::fileAccess(folder, kObject);
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
        const QString db = Module1::dbFolder();
        bool written = true;
        if (kind == 1 || kind == 3)
            written = archiveFile(db + QStringLiteral("Kelvasa.mdb"),
                                  folder + prefix + stamp + QStringLiteral(".zip"), work.path());
        if (written && (kind == 2 || kind == 3))
            written = archiveFile(db + QStringLiteral("KelvasaStamm.mdb"),
                                  folder + QStringLiteral("KelvasaStammBackupVorImport_") + stamp
                                      + QStringLiteral(".zip"),
                                  work.path());
        ok = written;
    });
    return ok;
}

bool frmImEx::ExportOraServer(const QString &path)
{
    ErrPtnr::Scope scope(kObject,
                         QStringLiteral("Public Function ExportOraServer(strFile As String) As Boolean"));
    scope.param(QStringLiteral("strFile"), FieldValue(path));
    serverExportUnavailable();
    return false;
}

