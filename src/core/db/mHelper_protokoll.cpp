#include "mHelper_protokoll.h"

#include "Connection.h"
#include "Navigation_sql.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"

#include <QString>
#include <QVariantList>

namespace mHelper {

namespace {

// The columns of the log refuse Null: a missing text is an empty one.
QString textOrEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError(3704,
                          QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                                         "zulässig."),
                          QStringLiteral("mHelper"));
    const qint32 userID = Navigation::aktUserID();
    const QString userName = Navigation::getSQLResult(
        QStringLiteral("UserName"), QStringLiteral("tbUser"),
        QStringLiteral("UserID = ") + QString::number(userID));
    c->execute(QStringLiteral("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, "
                              "UserName, Vorgang) VALUES (?, ?, ?, ?, ?, ?)"),
               QVariantList{textOrEmpty(protTable), id, textOrEmpty(bezeichnung), userID,
                            textOrEmpty(userName), textOrEmpty(vorgang)});
}

} // namespace mHelper
