#pragma once

#include <QString>
#include <QStringList>

// Lists of record numbers or ids that users bring in as text files, written
// by hand, by a spreadsheet or by this program: one entry per line or per
// tab-separated cell.
namespace NumberListFile {

// The entries of the text in file order. Tabs, CR LF, LF and CR each end an
// entry, so a file may mix them; empty entries (blank lines, a final line
// break, two tabs in a row) and entries holding any other control character
// (a list in an encoding it was not read in) are left out. Entries are not
// trimmed.
QStringList entries(const QString &text);

} // namespace NumberListFile
