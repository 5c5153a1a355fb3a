#pragma once

#include <QString>

#include <functional>
#include <memory>

class PainterSurface;
class PrintSurface;
class QPrinter;

// One print run on the current printer. It notes the printer and its unit
// when made, asks for the printer once, draws in millimetres and ends the
// job once; however it is left (cancelled, an error, a return from the
// middle) the job is dropped unless it was ended, and the noted printer
// (by its device name) and unit are current again.
class PrintRun
{
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // Runs the print dialog; true when it answered a count of 0 or more.
    bool ask(const std::function<int()> &dialog);
    int count() const { return m_count; }

    // The surface of the job on the printer chosen, in millimetres (the job
    // itself opens at the first drawing).
    PrintSurface &open(const QString &jobName);
    // Draws on this surface instead of a printer (tests, benchmarks).
    PrintSurface &use(PrintSurface &surface);
    PrintSurface *surface() const { return m_surface; }

    // Ends the job (once; later calls do nothing).
    void end();
    bool ended() const { return m_ended; }
    // The file a PDF printer writes the job to; "" otherwise.
    QString jobFile() const { return m_jobFile; }

private:
    QString m_printerName;
    int m_serviceScaleMode;
    int m_surfaceScaleMode = 0;
    int m_count = -1;
    bool m_ended = false;
    QString m_jobFile;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PainterSurface> m_own;
    PrintSurface *m_surface = nullptr;
};
