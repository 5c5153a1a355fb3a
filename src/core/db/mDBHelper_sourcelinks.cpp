#include "core/db/mDBHelper_sourcelinks.h"

#include "core/db/mDBHelper_sourcelinkkinds.h"

#include <QStringList>

namespace {

// "t.Sort1, t.Sort2, t.Sort3, t.<number>": the order of a kind's records.
QString sortKeys(QLatin1String table, QLatin1String number)
{
    QString out;
    for (const char *key : {"Sort1", "Sort2", "Sort3"})
        out += table + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(", ");
    return out + table + QLatin1Char('.') + number;
}

// The number column of the table a kind's parent lives in (tbFundGrp.FndNr
// for single finds, tbSchnitt.SchnittNr for areas).
QLatin1String parentNumber(const SourceLink::Kind &k)
{
    for (qint32 code = SourceLink::FirstKind; code <= SourceLink::LastKind; ++code) {
        const SourceLink::Kind *p = SourceLink::kind(code);
        if (p->table == k.asgTable)
            return p->numberColumn;
    }
    return QLatin1String();
}

} // namespace

namespace mDBHelper {

namespace {
// The select list and order of a kind's linked records. Single finds and
// areas are listed under their find group and trench: the parent's number
// comes first, in the select list and in the order.
void fieldsAndOrder(const SourceLink::Kind &k, QString *fields, QString *order)
{
    if (!k.parentKey.isEmpty()) {
        const QLatin1String number = parentNumber(k);
        *fields = k.asgTable + QLatin1Char('.') + number + QStringLiteral(", ");
        *order = sortKeys(k.asgTable, number) + QStringLiteral(", ");
    }
    *fields += k.table + QLatin1Char('.') + k.numberColumn;
    *order += sortKeys(k.table, k.numberColumn);
}
} // namespace

QString getQuellBezugSQL(qint32 quellID, qint32 linkKind)
{
    const SourceLink::Kind *k = SourceLink::kind(linkKind);
    if (!k)
        return QString();
    QString fields;
    QString order;
    fieldsAndOrder(*k, &fields, &order);
    return QStringLiteral("SELECT ") + fields + SourceLink::linkedRecordsFrom(linkKind, quellID) +
           QStringLiteral(" ORDER BY ") + order;
}

QString getQuellBezugBatchSQL(qint32 linkKind, int sourceCount)
{
    const SourceLink::Kind *k = SourceLink::kind(linkKind);
    if (!k || sourceCount < 1)
        return QString();
    QString fields;
    QString order;
    fieldsAndOrder(*k, &fields, &order);
    QString from = SourceLink::linkedRecordsFrom(linkKind);
    QStringList marks;
    for (int i = 0; i < sourceCount; ++i)
        marks << QStringLiteral("?");
    from.replace(QStringLiteral("tbQuellenBezug.QuellenID = ?"),
                 QStringLiteral("tbQuellenBezug.QuellenID IN (") +
                     marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return QStringLiteral("SELECT tbQuellenBezug.QuellenID, ") + fields + from +
           QStringLiteral(" ORDER BY tbQuellenBezug.QuellenID, ") + order;
}

} // namespace mDBHelper
