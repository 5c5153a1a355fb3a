#pragma once

#include <QtGlobal>

class QString;

// The deletion protocol that the server synchronisation replays on a local
// file database. Only the writer is here, and only in a least form: the
// protocol is on in the extended mode on a server database; until the
// protocol table and its rights test exist, the writer refuses there (it
// throws) rather than let a deletion go unrecorded.
namespace mDBHelper {

// Records one deleted record or link row (table name, first and second id,
// the row's mGUID or "", first and second display name, third id). Does
// nothing while the protocol is off (the file database, or the extended mode
// off). Throws SedimoError 5 when the protocol is on.
void writeDeleteProtocol(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                         const QString &mGUID, const QString &BFN1NAME, const QString &BFN2NAME,
                         qint32 BEZUGID);

} // namespace mDBHelper
