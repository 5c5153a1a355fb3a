#include "mHelper_print.h"

#include "core/DialogService.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace mHelper {
namespace {

QString &pdfTarget()
{
    static QString path;
    return path;
}

} // namespace

bool isPrinterInstalled()
{
    if (!pdfTarget().isEmpty() || !QPrinterInfo::defaultPrinter().isNull())
        return true;
    DialogService::msgBox(QStringLiteral("Sie haben keinen Drucker installiert."),
                          MsgStyle::OKOnly);
    return false;
}

void useDefaultPrinter(QPrinter &printer)
{
    if (!pdfTarget().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfTarget());
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
}

void setPrintToPdfForTests(const QString &pdfPath)
{
    pdfTarget() = pdfPath;
}

} // namespace mHelper
