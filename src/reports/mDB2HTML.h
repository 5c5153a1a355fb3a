#pragma once

#include <QString>
#include <QStringList>

class FieldValue;
class Recordset;
struct FieldInfo;

// The one HTML page of the list reports: a table of a recordset's rows from
// its current row to its end, formatted cell by cell by the field's type,
// or, for more than 3000 rows when the user agrees, as a plain table in one
// pass. Values and names are escaped; a character without a Windows-1252
// byte becomes a character reference.
namespace mDB2HTML {

// Writes the page to the path (an old file there goes to the trash when the
// new one is complete). Returns the table opening with the header row
// (formatted) or the whole table text (plain); "" without a recordset (no
// file) or when the user left the writer at an error (no file, the old
// one kept). Values of the rawColumns go into the page as they stand.
QString RstToHTML(Recordset *rs, bool header, const QString &path,
                  const QStringList &rawColumns = {});

// One cell of the formatted table, "<TD ...>" to "</TD>", by the field's
// type number (see adoType).
QString cellHtml(int type, const FieldValue &value, bool raw = false);
// The text escaped for the page: & < > " as entities, characters without a
// Windows-1252 byte as "&#N;".
QString escape(const QString &text);

} // namespace mDB2HTML
