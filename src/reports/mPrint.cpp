/*
 * Passes each call on to PrinterService, which holds the current printer. Selecting by name and
 * filling the list first ask mHelper::isPrinterInstalled and end there on false, before the
 * service is reached.
 */
#include "mPrint.h"

#include "core_ui/PrinterService.h"
#include "core_ui/mHelper_print.h"

#include <QComboBox>
#include <QPrinter>

namespace mPrint {

QString currentPrinterName()
{
    return PrinterService::currentPrinterName();
}

void setCurrentPrinterName(const QString &name)
{
    PrinterService::setCurrentPrinterName(name);
}

bool selectPrinterByName(const QString &deviceName)
{
    if (!mHelper::isPrinterInstalled())
        return false;
    return PrinterService::selectPrinterByName(deviceName);
}

void fillPrinterList(QComboBox &list)
{
    // Cleared before the check, so names from an earlier call do not stay behind without a
    // printer.
    list.clear();
    if (!mHelper::isPrinterInstalled())
        return;
    const QStringList names = PrinterService::printerNames();
    list.addItems(names);
    // indexOf compares exactly, letter case included, and takes the first.
    list.setCurrentIndex(int(names.indexOf(PrinterService::currentPrinterName())));
}

void useCurrentPrinter(QPrinter &printer)
{
    PrinterService::configure(printer, printer.docName());
}

} // namespace mPrint
