#pragma once

#include <QString>

namespace mDBHelper {

// The SELECT statement that lists, in their sort order, the numbers of the
// records of link category linkKind (391 features, 392 find groups, 393
// feature complexes, 394 trenches, 395 single finds with their find group,
// 396 plans/sections with their trench, 397 building phases) linked to the
// source quellID; "" for any other category.
QString getQuellBezugSQL(qint32 quellID, qint32 linkKind);

} // namespace mDBHelper
