#pragma once

#include <QStringList>
#include <QtGlobal>


namespace mHelper {

// Appends one row to the audit log tbProtokoll: the table, the record id,
// its label and the action ("angelegt", "geändert", "gelöscht", ...) with
// the signed-in user's id and name. The values go in bound, so a label is
// stored exactly as given; a record without a label (Null) gets an empty
// one, as a user without a name does. A text longer than its column (a
// label or action built from a user's input) is cut to it, its last kept
// character replaced by "…". An insert that fails throws: the audit row
// belongs to the write it records, and the caller fails that write (inside
// its transaction) rather than going on without it.
void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang);

// An action of fixed words around a user's terms, "%1" ... "%9" in the
// pattern standing for the terms (each once), fitted to the log's action
// column: where the whole is too long, the terms share the room the words
// leave, a shorter term giving what it does not need to the longer ones,
// and a term longer than its share is cut, ending in "…", so every term
// stays visible.
QString protokollAction(const QString &pattern, const QStringList &terms);

} // namespace mHelper
