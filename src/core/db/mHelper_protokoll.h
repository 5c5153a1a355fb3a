#pragma once

#include <QtGlobal>

class QString;

namespace mHelper {

// Appends one row to the audit log tbProtokoll: the table, the record id,
// its label and the action ("angelegt", "geändert", "gelöscht", ...) with
// the signed-in user's id and name. The values go in bound, so a label is
// stored exactly as given. The result of the insert is not looked at: a
// failure is reported by the SQL layer and the caller carries on. Whatever
// goes wrong, nothing is thrown to the caller: a save or a delete must not
// fail because its audit row could not be written; such a failure is noted
// in the program log.
void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang);

} // namespace mHelper
