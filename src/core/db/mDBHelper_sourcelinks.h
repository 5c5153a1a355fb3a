#pragma once

#include <QString>

namespace mDBHelper {

// The SELECT statement that lists, in their sort order, the numbers of the
// records of link category linkKind (391 features, 392 find groups, 393
// feature complexes, 394 trenches, 395 single finds with their find group,
// 396 plans/sections with their trench, 397 building phases) linked to the
// source quellID; "" for any other category.
QString getQuellBezugSQL(qint32 quellID, qint32 linkKind);
// The same records for sourceCount sources at once, bound as sourceCount
// "?": the source's id (QuellenID) first, then the columns of
// getQuellBezugSQL, ordered by source and then as there; "" for another
// category or no source.
QString getQuellBezugBatchSQL(qint32 linkKind, int sourceCount);

} // namespace mDBHelper
