#include "Module1_measures.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mCreateGUID.h"

#include <QString>

namespace Module1 {

void setzeFndMasse(qint32 FndID, qint32 MasseBezeichnungID, double Wert)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Function setzeFndMasse()  "));
    scope.param(QStringLiteral("FndID"), FndID)
        .param(QStringLiteral("MasseBezeichnungID"), MasseBezeichnungID)
        .param(QStringLiteral("Wert"), Wert);
    Recordset rs;
    bool exists = false;
    scope.step([&] {
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbFndMasse WHERE FndMasseFndID = ")
                                    + QString::number(FndID)
                                    + QStringLiteral(" AND MasseBezeichnungID = ")
                                    + QString::number(MasseBezeichnungID));
    });
    scope.step([&] { exists = !rs.isEOF(); });
    if (exists) {
        scope.step([&] { rs.setValue(QStringLiteral("FndMasseWert"), Wert); });
        scope.step([&] {
            rs.update();
            rs.close();
        });
    } else {
        scope.step([&] {
            rs.addNew();
            if (Module1::dbKind() != 0)
                rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
        });
        scope.step([&] {
            rs.setValue(QStringLiteral("FndMasseFndID"), FndID);
            rs.setValue(QStringLiteral("MasseBezeichnungID"), MasseBezeichnungID);
            rs.setValue(QStringLiteral("FndMasseWert"), Wert);
        });
        scope.step([&] {
            rs.update();
            rs.close();
        });
    }
}

void deleteFndMasse(qint32 FndID, qint32 MasseBezeichnungID)
{
    mDBHelper::deleteLinkWithProtocol(
        QStringLiteral("Module1"),
        QStringLiteral("Public Sub deleteFndMasse(FndID As Long, MasseBezeichnungID As Long)"),
        QStringLiteral("tbFndMasse"), FndID, MasseBezeichnungID,
        QStringLiteral("DELETE FROM tbFndMasse WHERE FndMasseFndID = ? AND MasseBezeichnungID = ?"),
        {FndID, MasseBezeichnungID});
}

Recordset getFndMasseRs(qint32 FndID)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie & ': ' &  FndMasseWert & ' ' & Einheit "
                       "AS #[Maße]# FROM tbFndMasse, tbFndMasseDef, tbAuswahl WHERE ")
        + QStringLiteral("FndMasseFndID = ") + QString::number(FndID) + QStringLiteral(" ")
        + QStringLiteral("AND tbAuswahl.AuswahlID = MasseBezeichnungID ")
        + QStringLiteral("AND MasseBezeichnungID = DefBezeichnung ")
        + QStringLiteral("ORDER BY Sortierung, Auswahlkategorie"));
}

QString getFndMasseText(qint32 FndID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.Auswahlkategorie AS Bezeichnung, FndMasseWert AS WERT, "
                       "Einheit ")
        + QStringLiteral("FROM tbFndMasse, tbFndMasseDef, tbAuswahl ")
        + QStringLiteral("WHERE AuswahlID = tbFndMasse.MasseBezeichnungID AND "
                         "tbFndMasse.FndMasseFndID = ")
        + QString::number(FndID)
        + QStringLiteral(" AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID AND "
                         "tbFndMasseDef.DefBezeichnung = AuswahlID ORDER BY Sortierung"));
    if (rs.isEOF())
        return QString();
    QString text;
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue wert = rs.field(1);
        if (Navigation::isEmptyValue(wert))
            continue;
        // The value as the user's regional settings write a number.
        text += rs.field(0).toString() + QStringLiteral(": ") + GermanFormat::number(wert.toDouble())
                + QStringLiteral(" ") + rs.field(2).toString() + QStringLiteral(", ");
    }
    text.chop(2);
    return text;
}

QString getMasseEinheit(qint32 MasseBezeichnungID)
{
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT Einheit FROM tbFndMasseDef WHERE ")
                                          + QStringLiteral("DefBezeichnung = ")
                                          + QString::number(MasseBezeichnungID));
    if (rs.isEOF())
        return QStringLiteral("-");
    return Module1::nzValue(rs.field(0), FieldValue(QStringLiteral("-"))).toString();
}

} // namespace Module1
