#include "mPrint.h"

#include "core_ui/PrinterService.h"
#include "core_ui/mHelper_print.h"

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

void useCurrentPrinter(QPrinter &printer)
{
    PrinterService::configure(printer, printer.docName());
}

} // namespace mPrint
