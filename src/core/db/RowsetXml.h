#pragma once

#include <QString>

class Recordset;

// The rows of a recordset in the published rowset persistence format: a
// schema part with one attribute type per column, then one z:row element
// per row with the present values as attributes (Null values left out).
namespace RowsetXml {

// Writes the rows from the current one to the end to path, UTF-8. The file
// is complete before it replaces an old one there. Throws SedimoError when
// it cannot be written.
void save(Recordset &rows, const QString &path);

} // namespace RowsetXml
