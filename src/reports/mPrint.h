#pragma once

#include <QString>

class QComboBox;
class QPrinter;

// The current printer of the program: the one print jobs go to until the
// print dialog or selectPrinterByName chooses another.
namespace mPrint {

// The current printer's device name (the default printer until one is
// chosen; "" when there is none).
QString currentPrinterName();
void setCurrentPrinterName(const QString &name);
// When a printer is installed (mHelper::isPrinterInstalled, which tells the
// user otherwise), makes the installed printer with exactly this device name
// the current one and answers True; False when none has the name.
bool selectPrinterByName(const QString &deviceName);
// Fills the list with the installed printers' device names in the
// service's order and selects the first entry that is exactly the current
// printer's name (none when no entry is). Without a printer
// (mHelper::isPrinterInstalled, which tells the user) the list stays empty.
void fillPrinterList(QComboBox &list);
// Points a printer at the current printer (or at the tests' PDF file).
void useCurrentPrinter(QPrinter &printer);

} // namespace mPrint
