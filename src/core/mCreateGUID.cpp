/*
 * Formats a freshly generated UUID as upper-case text in braces.
 */
#include "mCreateGUID.h"

#include <QUuid>

namespace mCreateGUID {

QString newGUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

} // namespace mCreateGUID
