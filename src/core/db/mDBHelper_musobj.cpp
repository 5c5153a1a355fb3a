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

QString getMusAnforderungTxt(qint32 auswahlNr, qint32 loanId, bool throughParent)
{
    qint32 entry = auswahlNr;
    if (throughParent) {
        Recordset p = Module1::dbConnection()->query(
            QStringLiteral("SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = ?"), {auswahlNr});
        if (!p.isOpen() || p.isEOF())
            return {};
        entry = Module1::nzLong(p.field(0));
    }
    Recordset r = Module1::dbConnection()->query(
        QStringLiteral("SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE "
                       "MusAnforderung_AuswahlID = ? AND MusAnforderung_AusleihID = ?"),
        {entry, loanId});
    if (!r.isOpen() || r.isEOF())
        return {};
    return Module1::nzValue(r.field(0), FieldValue(QString())).toString();
}

} // namespace mDBHelper
