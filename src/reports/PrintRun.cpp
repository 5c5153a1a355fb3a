/*
 * Runs one print job and puts the application's printer and unit back afterwards. Control goes
 * from ask() to open(), which builds a surface on the current printer and passes it to use(), and
 * then to end(). A surface given to use() directly must outlive the run, because the destructor
 * still resets its unit.
 */
#include "PrintRun.h"

#include "PainterSurface.h"
#include "core_ui/PrinterService.h"

#include <QPrinter>

PrintRun::PrintRun()
    : m_printerName(PrinterService::currentPrinterName()),
      m_serviceScaleMode(PrinterService::scaleMode())
{
}

PrintRun::~PrintRun()
{
    if (m_surface && !m_ended)
        m_surface->abort();
    if (m_surface)
        m_surface->setScaleMode(m_surfaceScaleMode);
    // The surface points at the printer, so it has to go first.
    m_own.reset();
    m_printer.reset();
    if (m_printerName.isEmpty() || !PrinterService::selectPrinterByName(m_printerName))
        PrinterService::setCurrentPrinterName(m_printerName);
    PrinterService::setScaleMode(m_serviceScaleMode);
}

bool PrintRun::ask(const std::function<int()> &dialog)
{
    m_count = dialog();
    return m_count >= 0;
}

PrintSurface &PrintRun::open(const QString &jobName)
{
    m_printer = PrinterService::createPrinter(jobName);
    m_jobFile = PrinterService::lastJobFile();
    m_own = std::make_unique<PainterSurface>(*m_printer);
    m_own->setScaleMode(PrinterService::scaleMode());
    return use(*m_own);
}

PrintSurface &PrintRun::use(PrintSurface &surface)
{
    m_surface = &surface;
    m_surfaceScaleMode = surface.scaleMode();
    surface.setScaleMode(PrintSurface::Millimetres);
    PrinterService::setScaleMode(PrintSurface::Millimetres);
    return surface;
}

void PrintRun::end()
{
    if (m_ended || !m_surface)
        return;
    // Set before endDoc(), so that an exception from there does not make the destructor abort the
    // job too.
    m_ended = true;
    m_surface->endDoc();
}
