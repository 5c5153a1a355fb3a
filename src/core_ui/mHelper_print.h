#pragma once

#include <QString>

class QPrinter;

// The default printer of the machine, as the windows that print ask for it.
namespace mHelper {

// True when a default printer exists; otherwise tells the user "Sie haben
// keinen Drucker installiert." and answers False.
bool isPrinterInstalled();

// Points a printer at the default printer (or at the PDF file that tests
// route printing to).
void useDefaultPrinter(QPrinter &printer);

// Tests route every print job to this PDF file instead of the default
// printer; an empty path restores the default printer.
void setPrintToPdfForTests(const QString &pdfPath);

} // namespace mHelper
