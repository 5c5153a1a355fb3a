#include "mDBHelper_ausstellung.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

namespace {

// A value of the history: "-" for Null or an empty text.
QString historyValueOrDash(const Recordset &r, const char *column)
{
    return Module1::nzValue(r.field(QLatin1String(column)), FieldValue(QStringLiteral("-")))
        .toString();
}

} // namespace

namespace mDBHelper {

QString getAusstellungHistorie(qint32 objId)
{
    // Equal (or missing) times of the link rows keep the order they were
    // inserted in: the link table has no id, the engine's row order stands.
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT tbAusstellung.* FROM tbLV_Obj, tbAusstellung, tbLeihvertrag "
                       "WHERE LV_Anlass = Ausstellung_ID AND LV_ID = LVID AND Obj_ID = ? "
                       "ORDER BY tbLV_Obj.lastChange"),
        {objId});
    if (!r.isOpen())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (; !r.isEOF(); r.moveNext()) {
        const FieldValue name = r.field(QStringLiteral("Ausstellung_Bez"));
        if (name.isNull() || name.isEmpty() || name.toString() == QLatin1String("-"))
            continue;
        text += name.toString() + crlf;
        text += QStringLiteral("Ansprechpartner:") + crlf;
        text += historyValueOrDash(r, "Ausstellung_AP_VN") + QLatin1Char(' ')
                + historyValueOrDash(r, "Ausstellung_AP_NN") + crlf;
        text += QStringLiteral("Beginn: ") + historyValueOrDash(r, "Ausstellung_Von")
                + QStringLiteral("    Ende: ") + historyValueOrDash(r, "Ausstellung_Bis") + crlf;
        text += QStringLiteral("Aufbau: ") + historyValueOrDash(r, "Ausstellung_Aufbau")
                + QStringLiteral("    Abbau: ") + historyValueOrDash(r, "Ausstellung_Abbau")
                + crlf;
        text += crlf;
    }
    return text;
}

} // namespace mDBHelper
