#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class Recordset;

// The program's one writer of spreadsheet workbooks (.xlsx, Office Open XML).
//
// A sheet is added to a workbook file: a missing file becomes a new workbook
// of that one sheet; an existing workbook gets the sheet as its last one and
// keeps everything it holds. Only its sheet list, the list's relations, the
// content types and, when it has no date cell format yet, its style sheet
// (one cell format more) are changed; every other part stays byte for byte.
// Text between elements (line breaks, indents, as other spreadsheet programs
// write them) stays where it is. The new file is written to a temporary
// file in the same folder, read back (every part written is well-formed,
// the workbook lists its sheets) and renamed over the old one only then, so
// a failure leaves the file as it was.
namespace WorkbookFile {

// Excel's limits of one sheet.
constexpr int MaxSheetNameLength = 31;
constexpr int MaxCellTextLength = 32767;
constexpr int MaxRows = 1048576;

// Told after each record of a sheet was written, with its number (1 for the
// first record); false stops the sheet there. An output's run gives its
// progress and stop button through it.
using SheetProgress = std::function<bool(qint64 record)>;

// The reason addSheet gives when the progress stopped it.
QString stoppedReason();

// Why the name cannot name a sheet (German, for the user), "" when it can:
// empty, longer than 31 characters, holding one of [ ] : * ? / \ or a
// control character, or beginning or ending with an apostrophe. Names
// already in a workbook are checked by addSheet.
QString sheetNameRefusal(const QString &sheetName);

// The names of the workbook's sheets in their order; an empty list and the
// reason in error when the file is no workbook.
QStringList sheetNames(const QString &path, QString *error = nullptr);

// Adds a sheet named sheetName to the workbook at path: row 1 the field
// names of rows, then one row per record from the current one on (the
// recordset is left at its end). Cells are typed by the fields: numbers
// numeric, dates as date serials with a date format (dates before 1 March
// 1900 as text in their general form), truth values boolean, everything else
// text (CR LF and CR as LF, cut at 32,767 characters); Null and Empty give no
// cell. The rows are streamed through a temporary file, never held whole.
// False, with the reason in error and the file unchanged, when the name is
// refused (sheetNameRefusal, or a sheet of that name in any case exists), the
// file is no workbook, there are more rows than a sheet holds, the file
// cannot be written, or progress stopped the sheet (stoppedReason; the
// recordset then stays at the record progress stopped at).
bool addSheet(const QString &path, const QString &sheetName, Recordset &rows,
              QString *error = nullptr, const SheetProgress &progress = {});

} // namespace WorkbookFile
