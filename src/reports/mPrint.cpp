#include "mPrint.h"

#include "core_ui/mHelper_print.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace mPrint {
namespace {

QString &current()
{
    static QString name;
    return name;
}

} // namespace

QString currentPrinterName()
{
    return current();
}

void setCurrentPrinterName(const QString &name)
{
    current() = name;
}

bool selectPrinterByName(const QString &deviceName)
{
    if (!mHelper::isPrinterInstalled())
        return false;
    for (const QString &name : QPrinterInfo::availablePrinterNames()) {
        if (name == deviceName) {
            current() = name;
            return true;
        }
    }
    return false;
}

void useCurrentPrinter(QPrinter &printer)
{
    mHelper::useDefaultPrinter(printer);
    if (printer.outputFormat() == QPrinter::NativeFormat && !current().isEmpty())
        printer.setPrinterName(current());
}

} // namespace mPrint
