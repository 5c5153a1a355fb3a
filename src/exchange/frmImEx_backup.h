#pragma once

// The backups that the import and export take of the database files, and
// the server export: static members of the exchange window.
#include "frmImEx.h"

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

// A backup's own work folder in the backup folder ("Kopie-" and six letters
// or digits), locked for as long as its backup runs: a second program
// backing up into the same folder works in a folder of its own and leaves
// this one alone. The folder goes with the object.
class BackupWork
{
public:
    // Throws SedimoError (file access) when the folder cannot be made.
    explicit BackupWork(const QString &backupFolder);
    ~BackupWork();
    BackupWork(const BackupWork &) = delete;
    BackupWork &operator=(const BackupWork &) = delete;
    // The folder, ending in "/".
    QString path() const;
    // The lock file of a work folder.
    static QString lockOf(const QString &workFolder);
    // Removes what backups killed while they ran left in the backup folder:
    // work folders that no running backup holds, and the archives the zip
    // library was writing under a temporary name beside them (where earlier
    // backups wrote their archives). Nothing else.
    static void removeLeftovers(const QString &backupFolder);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QLockFile> m_lock;
};
