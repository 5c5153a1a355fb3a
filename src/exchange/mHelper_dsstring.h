#pragma once

#include <QString>

class Recordset;

namespace mHelper {

// The text that tells the user why an imported row waits for an answer: it
// is older than the local row of the same table. local and imported stand
// on the two rows. The relations, feature details and ticket counts are
// named by the features, entries and find numbers they refer to (a line
// break at the end); every other table by its table name and the local
// row's second column. A looked-up row that is missing goes to the error
// dialog; going on leaves that part of the text empty.
QString getDSString(const QString &table, const Recordset &local, const Recordset &imported);

} // namespace mHelper
