#include "mDBHelper_musobj.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace mDBHelper {

qint32 getMusObjID(qint32 fndID, qint32 fndArt)
{
    if (!Module1::existsMusObj())
        return 0;
    Recordset r = Module1::dbConnection()->query(
        QStringLiteral("SELECT MusObj_ID FROM tbMusObj WHERE MusObj_FndID = ? AND "
                       "MusObj_FndArt = ?"),
        {fndID, fndArt});
    if (!r.isOpen() || r.isEOF())
        return 0;
    return Module1::nzLong(r.field(0));
}

} // namespace mDBHelper
