#include "mHelper_print.h"

#include "PrinterService.h"
#include "core/DialogService.h"

#include <QPrinter>

namespace mHelper {

bool isPrinterInstalled()
{
    if (PrinterService::anyPrinter())
        return true;
    DialogService::msgBox(QStringLiteral("Sie haben keinen Drucker installiert."),
                          MsgStyle::OKOnly);
    return false;
}

void useDefaultPrinter(QPrinter &printer)
{
    PrinterService::configureFor(printer, PrinterService::defaultPrinterName(),
                                 printer.docName());
}

void setPrintToPdfForTests(const QString &pdfPath)
{
    PrinterService::setSingleFileForTests(pdfPath);
}

} // namespace mHelper
