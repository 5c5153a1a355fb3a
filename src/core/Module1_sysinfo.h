#pragma once

#include <QtGlobal>

class QByteArray;
class QString;

// The machine's memory load as the picture loading shows it between its steps.
namespace Module1 {

// "Speicher: " followed by the memory load of the machine (percentage of
// physical memory in use) right-aligned in three characters. Throws
// SedimoError when the system's memory figures cannot be read.
QString getMemoryInfo();

// The same text for a given load (0 to 100).
QString memoryInfoText(int loadPercent);
// The load in percent from the content of /proc/meminfo: the share of
// MemTotal that is not MemAvailable, rounded to whole percent. -1 when
// either figure is missing or the total is 0.
int memoryLoadFromMeminfo(const QByteArray &meminfo);

} // namespace Module1
