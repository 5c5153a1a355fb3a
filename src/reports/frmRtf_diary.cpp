// The excavation diary written into the document window.
#include "frmRtf.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QDateTime>

namespace {

// A column's value as the diary shows it: dates "dd.MM.yyyy", times of day
// "H:MM", texts as they stand.
QString shown(const FieldValue &v, bool time)
{
    if (Navigation::isEmptyValue(v))
        return QString();
    if (!v.isDate())
        return v.toString();
    const QDateTime dt = v.toDateTime();
    if (time)
        return dt.time() == QTime(0, 0) ? QString() : dt.toString(QStringLiteral("H:mm"));
    return dt.toString(QStringLiteral("dd.MM.yyyy"));
}

// The day's attendance: one line per person, with status and the marks for
// sick and holiday.
QStringList attendance(qint32 entry)
{
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT MANachname, MAVorname, Auswahlkategorie, Krank, Urlaub FROM "
                       "(tbTagebuchMAZuordnung INNER JOIN tbMitarbeiter ON "
                       "tbTagebuchMAZuordnung.MAID = tbMitarbeiter.MitarbeiterID) LEFT JOIN "
                       "tbAuswahl ON tbMitarbeiter.MAStatus = tbAuswahl.AuswahlID WHERE "
                       "tbTagebuchMAZuordnung.TagebuchID = ? ORDER BY MANachname, MAVorname"),
        {entry});
    QStringList lines;
    for (; r.isOpen() && !r.isEOF(); r.moveNext()) {
        QString line = QStringLiteral("    ") + r.field(0).toString() + QStringLiteral(", ")
                       + shown(r.field(1), false);
        const QString status = shown(r.field(2), false);
        if (!status.isEmpty())
            line += QStringLiteral(" (") + status + QLatin1Char(')');
        for (int i : {3, 4}) {
            const QString mark = shown(r.field(i), false).trimmed();
            if (!mark.isEmpty())
                line += QLatin1Char(' ') + mark;
        }
        lines << line;
    }
    return lines;
}

} // namespace

void frmRtf::TGBAusgabeRTF(Recordset &rs)
{
    QStringList lines;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const qint32 entry = Module1::nzLong(rs.field(0));
        for (int i = 1; i < rs.fieldCount(); ++i) {
            const QString title = rs.fieldInfo(i).name;
            if (title.compare(QLatin1String("Mitarbeiter"), Qt::CaseInsensitive) == 0) {
                lines << title + QLatin1Char(':');
                lines << attendance(entry);
                continue;
            }
            const bool time = title.startsWith(QLatin1String("Arbeits"), Qt::CaseInsensitive);
            lines << title + QStringLiteral(": ") + shown(rs.field(i), time);
        }
        lines << QString();
    }
    rtfTextControl->setText(lines.join(QStringLiteral("\r\n")));
}

void frmRtf::FotoBAusgabeRTF(Recordset &rs)
{
    QStringList lines;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        for (int i = 1; i < rs.fieldCount(); ++i)
            lines << rs.fieldInfo(i).name + QStringLiteral(": ") + shown(rs.field(i), false);
        lines << QString();
    }
    rtfTextControl->setText(lines.join(QStringLiteral("\r\n")));
}
