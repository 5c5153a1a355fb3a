#pragma once

#include <QString>
#include <QStringList>

namespace mExportDB {

// A single find's details as three texts: cells[0] its functions, cells[1]
// its forms, cells[2] its properties as "name: value, value" joined by "; "
// (functions and forms are joined the same way, without a name). False, the
// three texts empty, when the find has no details or an error is left.
bool FundDetailToArray(qint32 fndId, QStringList &cells);

} // namespace mExportDB
