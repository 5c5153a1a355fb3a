#include "mHelper_protokoll.h"

#include "Navigation_sql.h"
#include "core/Module1_log.h"
#include "core/Navigation_values.h"

#include <QString>
#include <QVariantList>
#include <exception>

namespace mHelper {

namespace {

void logFailure(const QString &protTable, qint32 id, const QString &vorgang, const QString &why)
{
    // The log itself must not throw either; the audit row is simply missing then.
    try {
        Module1::writeLogLine(QStringLiteral("Protokolleintrag nicht geschrieben (") + protTable
                              + QStringLiteral(", ") + QString::number(id) + QStringLiteral(", ")
                              + vorgang + QStringLiteral("): ") + Module1::redactSecrets(why));
    } catch (...) {
    }
}

} // namespace

void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang)
{
    try {
        const qint32 userID = Navigation::aktUserID();
        QString userName = Navigation::getSQLResult(
            QStringLiteral("UserName"), QStringLiteral("tbUser"),
            QStringLiteral("UserID = ") + QString::number(userID));
        // No user row gives an empty name, and an empty name must reach the
        // table as an empty text: a null QString would be bound as Null,
        // which the column refuses, and the audit row would be lost.
        if (userName.isNull())
            userName = QStringLiteral("");
        Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, "
                           "UserName, Vorgang) VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList{protTable, id, bezeichnung, userID, userName, vorgang});
    } catch (const std::exception &e) {
        logFailure(protTable, id, vorgang, QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure(protTable, id, vorgang, QStringLiteral("unbekannter Fehler"));
    }
}

} // namespace mHelper
