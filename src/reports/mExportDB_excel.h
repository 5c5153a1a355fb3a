#pragma once

#include "core/FieldValue.h"

#include <QString>

class ListView;
class Recordset;

// Query results and result lists as sheets of spreadsheet workbooks, all
// written by WorkbookFile.
namespace mExportDB {

// Copies the recordset's rows, from its first to its end, into a new sheet
// of the workbook at path (a missing file becomes a new workbook, an
// existing one gets the sheet added). Columns are typed by mapFieldType; a
// source type without a counterpart is kept after one "anderer Typ" box per
// column, all before anything is written. False without a message when the
// sheet could not be written (a name the workbook holds already, no
// workbook, an unwritable folder); the file is then unchanged.
bool rsToExcel(Recordset &rs, const QString &path, const QString &sheet);

// The sheet column type of a source field's type number: 5 and 131 give 5
// (number), 135 gives 7 (date), 202 gives 203 (long text); any other number
// is kept, after the box "anderer Typ".
qint16 mapFieldType(qint16 adoType);

// The value a cell of a sheet column of this type gets from the source:
// numbers (5) and dates (7) unchanged, an absent value staying absent;
// anything else as text, Null and empty as empty text, each line break as
// one LF.
FieldValue getCleanField(qint16 sheetColumnType, const FieldValue &source);

// The single finds the file database's query selects, as the sheet of a new
// workbook the user names; the leave-out column goes (where a comma stands
// right before it) and the rows keep their types. A query without an
// upper-case "FROM" writes nothing. Ends with the question whether to open
// the file.
void searchResultToExcel(QString &query, const QString &sheet, const QString &leaveOut);

// The rows shown in the result list, every cell a text of at most 255
// characters, as the sheet of a new workbook the user names; the column
// names are the header captions without ".". True when the workbook was
// written.
bool searchResultToExcelRs(ListView *list, const QString &sheet, bool skipFirst);

// The make-table statement a file database of the Windows peers ran for
// searchResultToExcel: the query before its first upper-case "FROM", " INTO
// [Excel 8.0;Database=<path>].[<sheet>] ", then the rest, after every comma
// directly followed by leaveOut (any letter case) with it was removed; ""
// when the query has no "FROM". Never run: the path must not reach SQL.
QString excelIntoStatement(const QString &query, const QString &path, const QString &sheet,
                           const QString &leaveOut);

} // namespace mExportDB
