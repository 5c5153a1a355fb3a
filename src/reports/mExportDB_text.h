#pragma once

#include <QByteArray>
#include <QString>

class Recordset;

namespace mExportDB {

// Writes the rows of rs, from the first, as a text file: a header line of
// the column names joined by the delimiter, then one line per row with the
// fields joined by it; a line break inside a value (CR LF, LF or CR) becomes
// " [CRLF] ", Null an empty field, every other value its text. ".txt" is
// appended when the path does not end in it; an existing file is replaced.
// Windows-1252, or UTF-8 with a byte-order mark when a value lies outside
// it; every line ends with CR LF. No rows: "Keine Datensätze vorhanden",
// nothing written, false. Asking for a name (empty path) and the closing
// question of message are not in this version: they say so and write
// nothing (false). True when the file was written.
bool ExportRsToTxt(Recordset &rs, const QString &path, bool message, const QString &delimiter);

// The lines ExportRsToTxt writes for rs (each ended by CR LF), with or
// without the header line.
QString textLines(Recordset &rs, const QString &delimiter, bool header);
// The bytes of a text file of these lines: Windows-1252 where it holds
// every character, else UTF-8 after a byte-order mark.
QByteArray textFileBytes(const QString &lines);
// The text of a file written by textFileBytes.
QString textFileText(const QByteArray &bytes);

} // namespace mExportDB
