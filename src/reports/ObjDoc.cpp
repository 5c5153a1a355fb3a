#include "ObjDoc.h"

#include <QStringList>

ObjDocChoice ObjDocChoice::parse(const QString &text)
{
    ObjDocChoice c;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (text.isEmpty() || fields.size() < 3)
        return c;
    // The ids go into statements as bound values, so each must be a number.
    for (const QString &item : fields[0].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString id = item.trimmed();
        bool whole = false;
        const qint32 n = id.toInt(&whole);
        if (!whole) {
            c.status = Status::Refused;
            c.refusedItem = id;
            c.categories.clear();
            return c;
        }
        c.categories.append(n);
    }
    c.versW = fields[1].trimmed() == QLatin1String("1");
    c.eigentuemer = fields[2].trimmed() == QLatin1String("1");
    c.status = Status::Ok;
    return c;
}
