#include "FindSpotRegister.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/mStringFunctions.h"

#include <QFileInfo>

namespace FindSpotRegister {

Recordset openAll()
{
    Recordset rs = Module1::openMyDatabase(QStringLiteral("tbFundstellen"), false, QString(),
                                           QStringLiteral("ORDER BY FndStNr"));
    if (!rs.isOpen())
        rs = Module1::openMyDatabase(QStringLiteral("tbFundstellen"), false, QString(),
                                     QStringLiteral("ORDER BY FndStNr"));
    return rs;
}

void goToCurrent(Recordset &rs)
{
    rs.setSort(QStringLiteral("FndStNr"));
    rs.moveFirst();
    if (rs.find(QStringLiteral("FndStID = ") + QString::number(Navigation::aktFndStID())))
        return;
    rs.moveFirst();
    Navigation::setAktFndStID(Module1::nzLong(rs.field(QStringLiteral("FndStID"))));
    Module1::saveLastFndSt(0);
}

qint32 firstExcavation(qint32 fndStID)
{
    const Recordset first = Navigation::executeSQL(
        QStringLiteral("SELECT AsgID FROM tbAusgrab WHERE FndStID = ? ORDER BY AsgTxt"),
        {fndStID});
    return first.isOpen() && !first.isEOF() ? Module1::nzLong(first.field(0)) : 0;
}

QString shippedText(const QString &fileName)
{
    const QString path = mHelper::installedDataFolder() + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isReadable())
        return QString();
    try {
        return mStringFunctions::readTextFile(path);
    } catch (...) {
        // A help text that cannot be read is simply not shown.
        return QString();
    }
}

Designation checkDesignation(const QString &typed, bool empty, qint32 ownId, bool renamed)
{
    if (empty) {
        DialogService::msgBox(QStringLiteral("Bitte erst eine Fundstellenbezeichnung eingeben.")
                                  + kCrLf + QStringLiteral("Drücken Sie OK, um es zu wiederholen."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        return Designation::Refused;
    }
    const qint32 other = Navigation::isDoubleName(QStringLiteral("tbFundstellen"),
                                                  QStringLiteral("FndStNr"), typed);
    if (other != 0 && other != ownId) {
        DialogService::msgBox(
            QStringLiteral("Diese Fundstellenbezeichnung ist schon vorhanden.") + kCrLf
                + QStringLiteral("Drücken Sie OK, um eine andere einzugeben."),
            MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        return Designation::Refused;
    }
    if (!renamed)
        return Designation::Accepted;
    const int answer = DialogService::msgBox(
        QStringLiteral("Sie haben die Fundstellenbezeichnung geändert.") + kCrLf
            + QStringLiteral("Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie "
                             "einen neuen ")
            + kCrLf
            + QStringLiteral("Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und "
                             "klicken Sie auf ")
            + kCrLf + QStringLiteral("die Schaltfläche 'neuen Datensatz anlegen'"),
        MsgStyle::OKCancel | MsgStyle::Information,
        QStringLiteral("Änderung Fundstellenbezeichnung"));
    return answer == MsgResult::OK ? Designation::Accepted : Designation::Cancelled;
}

} // namespace FindSpotRegister
