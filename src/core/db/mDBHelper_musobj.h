#pragma once

#include <QtGlobal>

namespace mDBHelper {

// The museum object registered for a find (kind 1 find group, 2 single
// find); 0 when there is none or the museum-object table is not in use.
qint32 getMusObjID(qint32 fndID, qint32 fndArt);

} // namespace mDBHelper
