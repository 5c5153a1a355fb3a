#pragma once

#include <QtGlobal>

class QString;
class Recordset;

// The measures of a single find (tbFndMasse): one value per measure name, a
// lookup entry whose unit the master data keep in tbFndMasseDef.
namespace Module1 {

// Sets the value of the find's measure (updates it, or adds the row; a new
// row gets an mGUID on a server database). Errors go to the error reporter.
void setzeFndMasse(qint32 FndID, qint32 MasseBezeichnungID, double Wert);

// Removes the measure after writing its deletion protocol.
void deleteFndMasse(qint32 FndID, qint32 MasseBezeichnungID);

// One text column "Maße" per measure: name, ": ", the value in the German
// number form ("12,5"; nothing for Null), " " and the unit; measures without
// a definition row are left out. A closed recordset when the query failed.
Recordset getFndMasseRs(qint32 FndID);

// "Name: value unit, Name: value unit" in the order of the measure names, the
// value in the German number form; measures whose value is Null or 0 are left
// out. "" when none is left.
QString getFndMasseText(qint32 FndID);

// The unit of a measure name; "-" when it has none.
QString getMasseEinheit(qint32 MasseBezeichnungID);

} // namespace Module1
