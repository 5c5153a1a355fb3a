#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// What the day's start-up backup (frmLogin::startupBackup) decides by: the
// clock that names the day's archive, and the archive names. Tests fix the
// clock.
//
// The backup repoints the master-data links itself and must run before the
// program's connection is opened: the compaction leaves a file alone while
// that connection holds it (and then reports that it cannot compact).
namespace LoginBackup {

using Clock = std::function<QDateTime()>;
// Replaces the clock; an empty one restores the system clock.
void setClock(Clock clock);
QDateTime now();

// "KelvasaBackup" + day ("YYYY-MM-DD") + ".zip" (file database) or ".iep"
// (server export).
QString dayArchiveName(const QDate &day, bool server = false);

} // namespace LoginBackup
