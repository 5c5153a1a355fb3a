#pragma once

#include "core_ui/PrinterService.h"

#include <QTemporaryDir>

// A PDF printer "Test" in place of the machine's printers for as long as it
// lives, for tests of windows that ask the print dialog whatever the machine
// has installed (the dialog tells the user when there is none). The current
// printer is set back to the default afterwards.
class ScopedTestPrinter
{
public:
    ScopedTestPrinter()
    {
        PrinterService::setPrintersForTests({{QStringLiteral("Test"), m_folder.path()}});
    }
    ~ScopedTestPrinter()
    {
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
    }
    ScopedTestPrinter(const ScopedTestPrinter &) = delete;
    ScopedTestPrinter &operator=(const ScopedTestPrinter &) = delete;
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
