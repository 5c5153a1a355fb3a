#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Picture metadata (XMP) read and written through the outside program
// exiftool, always started with an argument list, never through a shell.
namespace modEXIFTool {

using TagValue = QPair<QString, QString>;

// Reads the XMP tags of the file ("-s -XMP:ALL"), keeping up to 500 (tag,
// value) rows for getXMPText. A missing tool says so (its path and
// " not found!") and keeps no tags; a missing file keeps no tags.
void readXMP(const QString &fileName);
// The tags of the last read, one line per tag: the tag, a tab and the
// value, each line ended by a line break; "" when the last read found none.
QString getXMPText();
// Writes the pairs into the file, one "-Tag=value" argument per pair with
// umlauts and ß spelled out (ae, oe, ue, Ae, Oe, Ue, ss), replacing the file
// without a backup copy. False, without running anything, when the file or
// the tool is missing; true once the tool ran.
bool writeXMP(const QList<TagValue> &pairs, const QString &fileName);
// The value as the metadata is written: umlauts and ß spelled out.
QString plainLetters(const QString &value);

// The tool's path: exiftool on PATH unless set (tests point it elsewhere;
// "" goes back to the search).
QString toolPath();
void setToolPath(const QString &path);

} // namespace modEXIFTool
