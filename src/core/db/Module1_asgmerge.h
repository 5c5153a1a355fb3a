#pragma once

#include <QtGlobal>

// The administrator's merge of one excavation into another.
namespace Module1 {

// Moves every record that names the excavation fromID directly (trenches,
// features, find groups, sources, diary, photo log, building phases,
// complexes, supplement numbers, staff, releases and the excavation's
// shapes) to the excavation toID, all in one transaction: a failure leaves
// both excavations as they were. The row of fromID stays, empty. Says
// "Die Daten sind verarbeitet." when done; true when the moves were stored.
bool moveAsgData(qint32 fromID, qint32 toID);

} // namespace Module1
