/*
 * Decides where a print job goes and sets up a QPrinter for it, as a real device or as a PDF file.
 * The choices live in one process-wide state that the setters fill and configureFor reads: a
 * single fixed file wins, then a PDF folder belonging to the named printer, then the device of
 * that name. The settings have to be made before a printer is configured, because one already set
 * up does not follow later changes.
 */
#include "PrinterService.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace PrinterService {
namespace {

const QString &pdfPrinterName()
{
    static const QString name = QStringLiteral("PDF");
    return name;
}

// Empty strings mean "not set": no chosen printer falls back to the default one, no single file
// lets jobs go to their printers, and no last file means that the latest job went to a device. A
// negative pdfWidth selects the standard A4 page.
struct State
{
    QString current;
    QList<TestPrinter> testPrinters;
    bool testPrintersSet = false;
    QString singleFile;
    QString lastFile;
    int scaleMode = 1;
    double pdfWidth = -1, pdfHeight = 0, pdfMargin = 0;
};

State &state()
{
    static State s;
    return s;
}

QString pdfFolderFromEnvironment()
{
    // Read again on each call, so a change of the variable takes effect at the next job. Unset, it
    // gives an empty string, which means no PDF folder.
    return QString::fromLocal8Bit(qgetenv("SEDIMO_PRINT_TO_PDF"));
}

// The folder a listed printer writes PDF into; "" for a real printer.
QString pdfFolderOf(const QString &name)
{
    const State &s = state();
    // While test printers are set, neither the environment nor the name "PDF" counts; a name not
    // on the test list is treated as one without a folder.
    if (s.testPrintersSet) {
        for (const TestPrinter &p : s.testPrinters)
            if (p.name == name)
                return p.folder;
        return {};
    }
    if (name == pdfPrinterName())
        return pdfFolderFromEnvironment();
    return {};
}

// A job name as one file-name part: no folder separators, no leading dot.
QString fileNamePart(const QString &jobName)
{
    QString part = jobName;
    for (QChar &c : part)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    // Runs after the replacement: "../Liste" first becomes ".._Liste" and then "_Liste". A name of
    // dots alone ends up empty and becomes "Druck".
    while (part.startsWith(QLatin1Char('.')))
        part.remove(0, 1);
    return part.isEmpty() ? QStringLiteral("Druck") : part;
}

// "<folder>/NNN-<job>.pdf", NNN one past the highest number already there.
QString nextJobFile(const QString &folder, const QString &jobName)
{
    QDir dir(folder);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    // Three digits or more, so that numbers from 1000 on are counted too.
    static const QRegularExpression numbered(QStringLiteral("^(\\d{3,})-.*\\.pdf$"));
    int highest = 0;
    // With 001-a.pdf and 007-b.pdf in the folder the next number is 008; gaps are not filled.
    // Nothing is created here, so the number moves on only once a file has been written.
    for (const QString &f : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const auto m = numbered.match(f);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    }
    // The job name is inserted last, so a "%1" inside it stays plain text.
    return dir.filePath(QStringLiteral("%1-%2.pdf")
                            .arg(highest + 1, 3, 10, QLatin1Char('0'))
                            .arg(fileNamePart(jobName)));
}

void toPdf(QPrinter &printer, const QString &file, bool withLayout)
{
    const State &s = state();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    state().lastFile = file;
    if (!withLayout)
        return;
    // The preset of -1 gives A4 with margins of 5 mm. A width of 100, a height of 150 and a margin
    // of 10 ask for a page of 100 by 150 mm with 10 mm on each side.
    if (s.pdfWidth < 0) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    } else {
        const QPageSize size(QSizeF(s.pdfWidth, s.pdfHeight), QPageSize::Millimeter);
        const double m = s.pdfMargin;
        printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(m, m, m, m),
                                          QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
    }
}

} // namespace

QStringList printerNames()
{
    const State &s = state();
    QStringList names;
    if (s.testPrintersSet) {
        for (const TestPrinter &p : s.testPrinters)
            names.append(p.name);
        return names;
    }
    names = QPrinterInfo::availablePrinterNames();
    // Appended at the end, so that defaultPrinterName falls back to it only when no other printer
    // is listed.
    if (!pdfFolderFromEnvironment().isEmpty() && !names.contains(pdfPrinterName()))
        names.append(pdfPrinterName());
    return names;
}

QString defaultPrinterName()
{
    // The platform's default is not asked for while test printers are set; the first of them is
    // the default then.
    if (!state().testPrintersSet) {
        const QString platform = QPrinterInfo::defaultPrinterName();
        if (!platform.isEmpty())
            return platform;
    }
    const QStringList names = printerNames();
    return names.isEmpty() ? QString() : names.first();
}

QString currentPrinterName()
{
    return state().current.isEmpty() ? defaultPrinterName() : state().current;
}

void setCurrentPrinterName(const QString &name)
{
    // The name is not checked against the list, unlike in selectPrinterByName, which keeps the
    // former choice when it refuses one. An empty name returns to the default printer.
    state().current = name;
}

bool selectPrinterByName(const QString &deviceName)
{
    if (!printerNames().contains(deviceName, Qt::CaseSensitive))
        return false;
    state().current = deviceName;
    return true;
}

bool anyPrinter()
{
    // A fixed file counts as a printer, so jobs can run on a machine that has none.
    return !state().singleFile.isEmpty() || !printerNames().isEmpty();
}

void configure(QPrinter &printer, const QString &jobName)
{
    configureFor(printer, currentPrinterName(), jobName);
}

void configureFor(QPrinter &printer, const QString &name, const QString &jobName)
{
    State &s = state();
    printer.setDocName(jobName);
    if (!s.singleFile.isEmpty()) {
        // The page as the printer gives it: the tests of one file compare
        // with what that page holds.
        toPdf(printer, s.singleFile, false);
        return;
    }
    const QString folder = pdfFolderOf(name);
    if (!folder.isEmpty()) {
        toPdf(printer, nextJobFile(folder, jobName), true);
        return;
    }
    // Otherwise lastJobFile would still name the PDF of an earlier job.
    s.lastFile.clear();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
}

std::unique_ptr<QPrinter> createPrinter(const QString &jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    configure(*printer, jobName);
    return printer;
}

QString lastJobFile()
{
    return state().lastFile;
}

int scaleMode()
{
    return state().scaleMode;
}

void setScaleMode(int mode)
{
    state().scaleMode = mode;
}

void setPrintersForTests(const QList<TestPrinter> &printers)
{
    state().testPrinters = printers;
    // An empty list switches back to the platform's printers; it does not stand for a machine
    // without any.
    state().testPrintersSet = !printers.isEmpty();
}

void setSingleFileForTests(const QString &pdfPath)
{
    state().singleFile = pdfPath;
}

void setPdfLayoutForTests(double widthMm, double heightMm, double marginMm)
{
    state().pdfWidth = widthMm;
    state().pdfHeight = heightMm;
    state().pdfMargin = marginMm;
}

} // namespace PrinterService
