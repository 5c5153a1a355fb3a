#pragma once

#include <QString>

class Recordset;

// The rows of a recordset in the published rowset persistence format: a
// schema part with one attribute type per column, then one z:row element
// per row with the present values as attributes (Null values left out).
// The member files of exchange files are such files.
namespace RowsetXml {

// Writes the rows from the current one to the end to path, UTF-8. The file
// is complete before it replaces an old one there; a save that fails leaves
// the old file as it was. A column read by open() is declared as its file
// declared it, so that a file opened and saved again keeps its schema. Throws
// SedimoError when it cannot be written.
void save(Recordset &rows, const QString &path);

// Reads a rowset file into a disconnected recordset: one field per declared
// column in column order (the file's rs:number), the rows in file order with
// the pending inserts and updates of the file applied and its deleted rows
// left out, standing on the first row. A missing attribute is Null, an empty
// one the empty text in a text column and Null in any other. The recordset
// can be edited in memory and saved back with save() (move to the first row
// before). Every value is checked against its column's declared type.
//
// The file comes from outside: a DOCTYPE is refused before anything is read,
// so no entity is ever expanded. Throws SedimoError naming the file (and for
// a value its row number and column) when the file is missing or unreadable,
// is not well-formed XML, has no schema "RowsetSchema" or holds a value that
// does not fit its declared type; nothing half-read is returned.
Recordset open(const QString &path);

} // namespace RowsetXml
