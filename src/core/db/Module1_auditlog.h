#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class Recordset;

// Housekeeping of the audit log tbProtokoll and of the deletion protocol
// tbStratDelProt, and the "|" text form in which the audit viewer exports a
// table and pruning archives the rows it removes.
namespace Module1 {

// The clock pruning reads "now" from. The system clock unless a test set
// its own; an empty function restores the system clock.
using AuditClock = std::function<QDateTime()>;
void setAuditClock(AuditClock clock);
QDateTime auditClockNow();

// The "|" text of a recordset, Windows-1252 with CR LF line ends: a header
// of every field name followed by "|" (so it ends with "|"), then every row
// from the first in the recordset's current order, the values in their
// default text form joined by "|", Null written as "-". A line break inside
// a value becomes one blank, so every row stays one line; a "|" inside a
// value is written as it is. Leaves the recordset at its end.
QByteArray pipeText(Recordset &rs);

// The archive file of a pruning with the given cut-off:
// <data folder>/BackUp/Protokoll_aelter_als_yyyy-MM-dd_hh-mm-ss.csv
QString protokollArchivePath(const QDateTime &cutOff);

// Moves every audit row older than [UserData] DaysToKeepProt days
// (Module1::getDaysToKeepProt) into the archive file and reports the file in
// a message box; nothing happens when no row is that old. The rows are
// deleted only after the archive has been written completely, all of them
// or none; a failure (the archive cannot be written, the delete fails) is
// thrown to the caller with every row still in the table.
void pruneProtokoll();

// Deletes the deletion-protocol rows older than 30 days, in the server's own
// date arithmetic, on the database kind the protocol is written on
// (mDBHelper::deleteProtocolKind); on every other kind nothing happens. No
// archive, no message; a failing delete is reported by the SQL layer.
void purgeStratDelProt();

} // namespace Module1
