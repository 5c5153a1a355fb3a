#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// The printers the program can print on and the one it prints on now.
//
// The list is the machine's installed printers by device name. With the
// environment variable SEDIMO_PRINT_TO_PDF naming a folder, a printer "PDF"
// is listed too: it writes each job to "<folder>/NNN-<job name>.pdf", NNN
// counting up from 001 past the files already there, on A4 with 5 mm
// margins. Tests may put their own printers in place of the installed ones
// (each writing to a folder of its own) or send every job into one file.
namespace PrinterService {

// The device names, in the platform's order, "PDF" last.
QStringList printerNames();
// The machine's default printer; without one the first listed; "" when none.
QString defaultPrinterName();
// The printer jobs go to: the one chosen last, else the default.
QString currentPrinterName();
// Sets the current printer without checking the name ("" = the default).
void setCurrentPrinterName(const QString &name);
// Makes the listed printer with exactly this device name (letter case
// counts) current and answers true; false, the current printer kept, when
// none has it.
bool selectPrinterByName(const QString &deviceName);
// True when a job has somewhere to go (a listed printer or the tests' file).
bool anyPrinter();

// Points the printer at the current printer; jobName names the job (and
// the file of a PDF printer).
void configure(QPrinter &printer, const QString &jobName);
// The same for the listed printer of that name ("" the machine's default).
void configureFor(QPrinter &printer, const QString &name, const QString &jobName);
// A high-resolution printer pointed at the current printer.
std::unique_ptr<QPrinter> createPrinter(const QString &jobName);
// The file the last configured job writes to; "" for a real printer.
QString lastJobFile();

// The unit the printer's coordinates are given in, as the print runs leave
// it (1 twips, 3 pixels, 6 millimetres); twips until a run changes it.
int scaleMode();
void setScaleMode(int mode);

// Test support. Printers in place of the installed ones, each writing its
// jobs as PDF into its own folder (the folder's "NNN-<job>.pdf"); an empty
// list gives the installed printers back.
struct TestPrinter
{
    QString name;
    QString folder;
};
void setPrintersForTests(const QList<TestPrinter> &printers);
// Every job into this one PDF file whatever the printer; "" ends it.
void setSingleFileForTests(const QString &pdfPath);
// A page layout in millimetres for the PDF printers (0 margins allowed);
// a negative width gives the default A4 with 5 mm margins back.
void setPdfLayoutForTests(double widthMm, double heightMm, double marginMm);

} // namespace PrinterService
