#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Picture metadata (XMP) read and written through the outside program
// exiftool, always started with an argument list, never through a shell.
// The tool beside the program is taken first, else the one on PATH, never one
// in the current folder. One read or write at a time: the tag table of the
// last read is shared by every caller.
namespace modEXIFTool {

using TagValue = QPair<QString, QString>;

// Rows of the tag table; output beyond them is dropped.
constexpr int kTagRows = 500;

// Reads the XMP tags of the file ("-s -XMP:ALL") into the table, one row per
// output line: the tag before its first colon, the value after it (a line
// without colon is all tag), both trimmed. A missing tool says so ("<path>
// not found!") and keeps the table; a missing file ends silently. Refused
// (xmpValid false) while another read or write runs.
void readXMP(const QString &fileName);
// The rows of the last read with a tag, each as tag, TAB, value, CR LF; ""
// unless xmpValid.
QString getXMPText();
// Writes the pairs into the file, one "-Tag=value" argument per pair with
// umlauts and ß spelled out, replacing the file without a backup copy. True
// only when the tool ended with exit code 0; False, without running
// anything, when the file or the tool is missing or another read or write
// runs.
bool writeXMP(const QList<TagValue> &pairs, const QString &fileName);

// The tool the last read took; "" before the first read.
QString exifToolPath();
// The picture the table holds; "" after a read that found no tool, no
// picture or no output.
QString xmpFileName();
// True when the last read of an existing picture produced output.
bool xmpValid();
// Row 1 to kTagRows of the table, column 1 the tag, 2 the value; "" outside.
QString xmpTags(int row, int column);

// Starts the program with its standard output and error merged into one
// pipe that readXMP reads; false when nothing was started (empty program, or
// it cannot be started).
bool startWithPipe(const QString &program, const QStringList &arguments);

// The tool's path: the one set, else exiftool beside the program, else on
// PATH; when there is none, the place beside the program where it is looked
// for. Tests point it elsewhere ("" goes back to the search); only an
// absolute path is taken.
QString toolPath();
void setToolPath(const QString &path);

} // namespace modEXIFTool
