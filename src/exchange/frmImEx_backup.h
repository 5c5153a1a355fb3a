#pragma once

#include <QString>

// The backups that the import and export take of the database files, and
// the server export, as far as this version offers them (no window yet).
namespace frmImEx {

// Backup before an import or a script. kind: 1 the main database, 2 the
// master data, 3 both. File database: in the backup folder of the database
// folder, prefix + "YYYY-MM-DD_HH-MM.zip" holding Kelvasa.mdb (kinds 1 and
// 3) and "KelvasaStammBackupVorImport_YYYY-MM-DD_HH-MM.zip" holding
// KelvasaStamm.mdb (kinds 2 and 3), each made from a consistent copy of the
// live file; a zip failure shows the zip library's messages. PostgreSQL:
// nothing to do (true). The Oracle server: not available in this version
// (message, false). True when every archive asked for was written.
bool makeCopyOfDB(qint16 kind, const QString &prefix);

// Export of the Oracle server's data into an archive at path: not available
// in this version (message, false).
bool ExportOraServer(const QString &path);

// "<database folder>BackUp/": an existing subfolder of that name in any
// letter case, else "BackUp" (not created here).
QString backupFolder();

} // namespace frmImEx
