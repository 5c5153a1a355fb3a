#include "mHelper_protokoll.h"

#include "Navigation_sql.h"
#include "core/Navigation_values.h"

#include <QString>
#include <QVariantList>

namespace mHelper {

void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang)
{
    const qint32 userID = Navigation::aktUserID();
    const QString userName = Navigation::getSQLResult(
        QStringLiteral("UserName"), QStringLiteral("tbUser"),
        QStringLiteral("UserID = ") + QString::number(userID));
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, "
                       "Vorgang) VALUES (?, ?, ?, ?, ?, ?)"),
        QVariantList{protTable, id, bezeichnung, userID, userName, vorgang});
}

} // namespace mHelper
