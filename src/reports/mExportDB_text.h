#pragma once

#include <QByteArray>
#include <QString>

class Recordset;

namespace mExportDB {

// Writes every row of rs, from the first, as a text file: a header line of
// the column names joined by the delimiter, one line per row with the
// values joined by it, every line ended by CR LF and one empty line at the
// end (Windows-1252, or UTF-8 with a byte-order mark when a value lies
// outside it). A line break inside a value (CR LF, LF or CR) becomes
// " [CRLF] ", Null an empty field; a value holding the delimiter is quoted,
// every other value is written as it stands. An empty path asks for the
// name. ".txt" is appended unless the name ends so; an old file of the name
// goes to the trash once the new one is complete. message: the closing
// question, which offers to open the file. No rows: "Keine Datensätze
// vorhanden", false. True when the file was written.
bool ExportRsToTxt(Recordset &rs, const QString &path, bool message, const QString &delimiter);

// The rows of rs from its current one, under the header of its column
// names, as TAB-separated plain text on the clipboard (each line ended by
// CR LF, a line break inside a value as "; "). False, with the clipboard
// untouched, when rs has no rows.
bool dwgListToClipboard(Recordset &rs);

// The lines ExportRsToTxt writes for rs (each ended by CR LF, without the
// closing empty line), with or without the header line.
QString textLines(Recordset &rs, const QString &delimiter, bool header);
// The bytes of a text file of these lines: Windows-1252 where it holds
// every character, else UTF-8 after a byte-order mark.
QByteArray textFileBytes(const QString &lines);
// The text of a file written by textFileBytes.
QString textFileText(const QByteArray &bytes);
// Writes the lines as the file at path, replacing one that is there (no
// trash: the file is the program's own work list). Throws SedimoError.
void replaceTextFile(const QString &path, const QString &lines);

} // namespace mExportDB
