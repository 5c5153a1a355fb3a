#pragma once

#include <QtGlobal>

class QString;

// The administrator's deletion of a whole excavation or of a whole find spot
// with all its excavations, guarded by a user right, a warning, the master
// password entered twice and a last question.
namespace mDBHelper {

// label: the excavation's name as its window shows it, for the audit row.
void deleteMassnahme(qint32 AsgID, const QString &label);
void deleteFundstelle(qint32 FndStID);

} // namespace mDBHelper
