#include "mHelper_dsstring.h"

#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

namespace mHelper {

QString getDSString(const QString &table, const Recordset &local, const Recordset &imported)
{
    Q_UNUSED(imported);
    return u("Die Änderung in Tabelle ") + table.mid(2) + u(" von Datensatz ") +
           local.field(1).toString() +
           u(" in der importierten Datei ist älter, als Ihre eigenen Änderungen.");
}

} // namespace mHelper
