#pragma once

#include <QtGlobal>

class QString;

namespace mHelper {

// Appends one row to the audit log tbProtokoll: the table, the record id,
// its label and the action ("angelegt", "geändert", "gelöscht", ...) with
// the signed-in user's id and name. The result of the insert is not looked
// at: a failure is reported by the SQL layer and the caller carries on.
void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang);

} // namespace mHelper
