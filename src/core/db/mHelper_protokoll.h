#pragma once

#include <QtGlobal>

class QString;

namespace mHelper {

// Appends one row to the audit log tbProtokoll: the table, the record id,
// its label and the action ("angelegt", "geändert", "gelöscht", ...) with
// the signed-in user's id and name. The values go in bound, so a label is
// stored exactly as given; a record without a label (Null) gets an empty
// one, as a user without a name does. An insert that fails throws: the
// audit row belongs to the write it records, and the caller fails that
// write (inside its transaction) rather than going on without it.
void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang);

} // namespace mHelper
