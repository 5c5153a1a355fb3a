#include "mDBHelper_delprot.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"

#include <QString>

namespace mDBHelper {

void writeDeleteProtocol(const QString &ProtTable, qint32 BFN1ID, qint32 BFN2ID,
                         const QString &mGUID, const QString &BFN1NAME, const QString &BFN2NAME,
                         qint32 BEZUGID)
{
    Q_UNUSED(BFN1ID)
    Q_UNUSED(BFN2ID)
    Q_UNUSED(mGUID)
    Q_UNUSED(BFN1NAME)
    Q_UNUSED(BFN2NAME)
    Q_UNUSED(BEZUGID)
    // The protocol is kept for the server synchronisation in the extended
    // mode: on a server database (the program's servers are Oracle and
    // PostgreSQL), never on the file database.
    if (!Module1::isExtendedMode() || Module1::dbKind() == 0)
        return;
    // The user-right test and the protocol table belong to the server
    // synchronisation, which is not built yet: refuse instead of deleting
    // without a protocol row.
    throw SedimoError(5,
                      QStringLiteral("Das Löschprotokoll kann nicht geschrieben werden (")
                          + ProtTable + QStringLiteral(")."),
                      QStringLiteral("mDBHelper"));
}

} // namespace mDBHelper
