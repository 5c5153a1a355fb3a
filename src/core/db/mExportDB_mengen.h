#pragma once

#include <QtGlobal>

class QString;

// Texts of the find reports that other windows show as well.
namespace mExportDB {

// The find-ticket quantities of find group FundGrpID, in the order of the
// ticket categories: for each category with a quantity (neither empty nor 0)
// its name, ": ", CR LF, the quantity and CR LF. "" when the group has none.
// Registers with the error reporter; after "leave" the text so far.
QString getFundMengen(qint32 FundGrpID);

} // namespace mExportDB
