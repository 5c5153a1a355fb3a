/*
 * Converts row values for the exports, with Null and Empty ending in error 94 instead of a default
 * number.
 */
#include "MapExportRows.h"

#include "core/SedimoError.h"

namespace MapExportRows {

namespace {

SedimoError nullUse()
{
    return SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                       QStringLiteral("frmKartierungLayer"));
}

} // namespace

qint32 wholeNumber(const FieldValue &value)
{
    if (value.isNull() || value.isEmpty())
        throw nullUse();
    return value.toLong();
}

double number(const FieldValue &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    // The converted number counts only after all three checks pass.
    if (!ok || value.isNull() || value.isEmpty())
        throw nullUse();
    return d;
}

} // namespace MapExportRows
