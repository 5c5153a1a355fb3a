#pragma once

// Two printers of the printer service for a print test: "Büro", current
// at the start, and "PDF", each writing its jobs as PDF files into a
// folder of its own.
#include "core/TextLiterals.h"
#include "core_ui/PrinterService.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

struct PdfPrinters
{
    QTemporaryDir pdf, office;
    bool install()
    {
        if (!pdf.isValid() || !office.isValid())
            return false;
        PrinterService::setPrintersForTests({{u("Büro"), office.path()}, {u("PDF"), pdf.path()}});
        PrinterService::setCurrentPrinterName(u("Büro"));
        return true;
    }
    static void remove()
    {
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
    }
    // The job files written on either printer.
    QStringList written() const
    {
        return QDir(pdf.path()).entryList(QDir::Files) + QDir(office.path()).entryList(QDir::Files);
    }
};
