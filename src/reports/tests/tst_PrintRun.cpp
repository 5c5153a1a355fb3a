// The printer service and the print run: which printer a job goes to, the
// PDF printer's files, the dialog's count, and what a run leaves behind.
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core_ui/PrinterService.h"
#include "reports/PrintRun.h"
#include "reports/PrintSurface.h"
#include "reports/frmPrint.h"
#include "reports/mPrint.h"
#include "reports/mPrint_richtext.h"
#include "core_ui/RtfReader.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QDialog>
#include <algorithm>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two printers that each write into a folder of their own, so the folder with a file in it tells
// which one got the job. The printer list, the current printer and the unit are shared by the
// whole program, which is why TearDown puts them back.
class PrintRuns : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Without both folders the checks on files would mean nothing, so the test stops here.
        ASSERT_TRUE(m_a.isValid() && m_b.isValid());
        PrinterService::setPrintersForTests({{u("A"), m_a.path()}, {u("B"), m_b.path()}});
        PrinterService::setCurrentPrinterName(u("A"));
    }
    void TearDown() override
    {
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
        // Twips is also the unit that the first test expects to find again after its run.
        PrinterService::setScaleMode(PrintSurface::Twips);
        SedimoTest::TearDown();
    }
    static QStringList files(const QTemporaryDir &d)
    {
        // Plain file names, sorted by name as QDir does by default, so they can be compared with a
        // list in job order.
        return QDir(d.path()).entryList(QDir::Files);
    }

    // Members outlive TearDown, so the folders are still there when the printers that point at
    // them are taken away.
    QTemporaryDir m_a, m_b;
};

int askPlain()
{
    // Without the count line; a click on the print button then answers 8.
    return frmPrint::GetPrinter(true, false);
}

} // namespace

TEST_F(PrintRuns, ChosenPrinterGetsTheJobAndTheNotedOneIsCurrentAfterwards)
{
    script({u("dialog: frmPrint cbPrinter=B; click btnPrint")});
    {
        // The inner block destroys the run before the checks below look at what it left.
        PrintRun run;
        ASSERT_TRUE(run.ask(askPlain));
        // The choice in the dialog holds for the length of the run.
        EXPECT_EQ(PrinterService::currentPrinterName(), u("B"));
        PrintSurface &s = run.open(u("Probe"));
        EXPECT_EQ(s.scaleMode(), PrintSurface::Millimetres);
        s.print(u("Probe"));
        run.end();
        // A second end has to do nothing: B receives one file, not two.
        run.end();
    }
    EXPECT_EQ(files(m_b), QStringList{u("001-Probe.pdf")});
    EXPECT_TRUE(files(m_a).isEmpty());
    EXPECT_EQ(PrinterService::currentPrinterName(), u("A"));
    EXPECT_EQ(PrinterService::scaleMode(), PrintSurface::Twips);
    // Device names are matched exactly.
    EXPECT_FALSE(mPrint::selectPrinterByName(u("b")));
    // A name that is not found leaves the current printer as it was.
    EXPECT_EQ(PrinterService::currentPrinterName(), u("A"));
}

TEST_F(PrintRuns, ErrorLeftAtTheReporterDropsTheJobAndRestoresPrinterAndUnit)
{
    // Not the fixture's unit, so the check at the end tells putting back the noted unit from
    // falling back to a default.
    PrinterService::setScaleMode(PrintSurface::Pixels);
    // The second line answers the error reporter, and its choice is what makes scope.left() true
    // below.
    script({u("dialog: frmPrint cbPrinter=B; click btnPrint"), u("error: 2")});
    // A function of its own, so that the return leaves it and destroys the run without a call of
    // end.
    [] {
        ErrPtnr::Scope scope(QStringLiteral("mPrint"), QStringLiteral("Public Sub Probe()"));
        // Declared after the scope and so destroyed before it.
        PrintRun run;
        scope.step([&] { run.ask(askPlain); });
        // A pointer, because the surface is opened here and used inside the lambda of the next
        // step.
        PrintSurface *s = &run.open(u("Probe"));
        scope.step([&] {
            // Something has to be drawn before the error: a run that draws nothing leaves no file
            // anyway, and the empty folder would prove nothing.
            s->print(u("halb gedruckt"));
            throw SedimoError(3021, u("Kein aktueller Datensatz."), u("mPrint"));
        });
        if (scope.left())
            return;
        run.end();
    }();
    EXPECT_TRUE(files(m_b).isEmpty());
    EXPECT_EQ(PrinterService::currentPrinterName(), u("A"));
    EXPECT_EQ(PrinterService::scaleMode(), PrintSurface::Pixels);
    // Both scripted answers were used, so the dialog and the error report did appear.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_F(PrintRuns, PdfPrinterOfTheEnvironmentNumbersItsJobs)
{
    // The test list has to be empty for the printer of the environment to be offered.
    PrinterService::setPrintersForTests({});
    QTemporaryDir folder;
    qputenv("SEDIMO_PRINT_TO_PDF", folder.path().toLocal8Bit());
    EXPECT_TRUE(PrinterService::printerNames().contains(u("PDF")));
    EXPECT_TRUE(PrinterService::selectPrinterByName(u("PDF")));
    for (int i = 0; i < 2; ++i) {
        // Each round is a complete run with the same title, so the number alone keeps the second
        // file from replacing the first.
        PrintRun run;
        run.open(u("Fundzettel")).print(u("x"));
        run.end();
    }
    // A run that draws nothing sends nothing.
    {
        PrintRun run;
        run.open(u("leer"));
        run.end();
    }
    // No ASSERT stands between setting and removing the variable, since its early return would
    // leave the PDF printer to later tests. The last check needs it gone.
    qunsetenv("SEDIMO_PRINT_TO_PDF");
    EXPECT_EQ(files(folder), (QStringList{u("001-Fundzettel.pdf"), u("002-Fundzettel.pdf")}));
    EXPECT_FALSE(PrinterService::printerNames().contains(u("PDF")));
}

TEST_F(PrintRuns, APageBegunAndNeverDrawnOnLeavesNoSheet)
{
    PrinterService::setCurrentPrinterName(u("A"));
    {
        PrintRun run;
        PrintSurface &s = run.open(u("Seiten"));
        s.print(u("eins"));
        s.newPage();
        // A page is begun by the first drawing on it, so two calls in a row still lead to one new
        // page.
        s.newPage();
        // Not drawn on yet: still the first page.
        EXPECT_EQ(s.page(), 1);
        s.print(u("zwei"));
        EXPECT_EQ(s.page(), 2);
        // Nothing is drawn after this one, so it must not add a sheet at the end.
        s.newPage();
        run.end();
    }
    const QStringList pdfs = files(m_a);
    ASSERT_EQ(pdfs.size(), 1);
    QProcess p;
    // Needs the pdftotext program on the search path; the dash sends the text to standard output.
    p.start(u("pdftotext"), {m_a.filePath(pdfs.first()), u("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends every page with a form feed.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << text.toStdString();
    EXPECT_LT(text.indexOf(u("eins")), text.indexOf(u("zwei")));
    // The part between the first and the second form feed, which is page two.
    EXPECT_EQ(text.section(QLatin1Char('\f'), 1, 1).trimmed(), u("zwei"));
}

TEST_F(PrintRuns, DialogAnswersTheCountOrMinusOne)
{
    const struct
    {
        QStringList lines;
        bool small;
        // Without the count line the answer is 8. With it, the number typed counts, 0 included;
        // text that is no number gives 3, and Cancel gives -1.
        int answer;
    } cases[] = {
        {{u("dialog: frmPrint click btnPrint")}, false, 8},
        {{u("dialog: frmPrint txtSeite=12; click btnPrint")}, true, 12},
        {{u("dialog: frmPrint txtSeite=zwölf; click btnPrint")}, true, 3},
        {{u("dialog: frmPrint txtSeite=0; click btnPrint")}, true, 0},
        {{u("dialog: frmPrint click btnCancel")}, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(u(" ")).toStdString());
        script(c.lines);
        EXPECT_EQ(frmPrint::GetPrinter(false, c.small), c.answer);
    }
    QString title;
    bool countShown = true;
    QStringList clipped;
    // The handler takes the place of a script line and looks at the dialog while it is open. It
    // has to close it itself, or the modal call would not return.
    dialogs().setDialogHandler(u("frmPrint"), [&](QDialog *d) {
        title = d->windowTitle();
        clipped = clippedCaptions(d) + overlappingControls(d);
        // Asks whether the box itself was hidden, whatever the state of its parents.
        countShown = !d->findChild<QLineEdit *>(u("txtSeite"))->isHidden();
        d->reject();
    });
    frmPrint::GetPrinter(false, false);
    // The count line: its box stands in the blanks of its caption.
    dialogs().setDialogHandler(u("frmPrint"), [&](QDialog *d) {
        clipped += clippedCaptions(d) + overlappingControls(d);
        d->reject();
    });
    frmPrint::GetPrinter(false, true);
    // Takes the handler away again, because it holds references to local variables of this test.
    dialogs().setDialogHandler(u("frmPrint"), {});
    EXPECT_EQ(title, u("Fundzettel drucken"));
    EXPECT_FALSE(countShown);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u("; ")).toStdString();
    // With no printer at all the dialog says so on loading and on
    // "Drucken", and still answers; the job then fails at its first
    // drawing, for the run's error reporter.
    PrinterService::setPrintersForTests({});
    // With the test list empty, printers installed on the machine may show up; the case without a
    // printer is checked only where there is none.
    if (PrinterService::printerNames().isEmpty()) {
        // In order of appearance: the message on loading, the dialog, the message on the print
        // button.
        script({u("msgbox: OK"), u("dialog: frmPrint click btnPrint"), u("msgbox: OK")});
        EXPECT_EQ(frmPrint::GetPrinter(true, false), 8);
        PrintRun run;
        PrintSurface &s = run.open(u("Probe"));
        EXPECT_THROW(s.print(u("x")), SedimoError);
    }
}

TEST_F(PrintRuns, AHangingIndentPrintsTheTabAndTheWrappedLineAtTheIndent)
{
    QTextEdit box;
    // The first line goes back by the whole indent and starts at the margin, and the tab stop lies
    // at the indent. Twenty twips are a point, so 2500 twips are 125 pt.
    QByteArray rtf = "{\\rtf1\\pard\\li2500\\fi-2500\\tx2500 Begriff\\tab Anfang";
    // Enough words to fill the first line and wrap at least once.
    for (int i = 0; i < 40; ++i)
        rtf += " wort";
    rtf += "\\par}";
    ASSERT_TRUE(RtfReader::read(rtf, *box.document()).ok);
    // Margins of one inch (72 pt); the indent lies 2500 twips (125 pt) in.
    mPrint::printRichText(&box, 1440, 1440, 1440, 1440);
    const QStringList pdfs = files(m_a);
    ASSERT_EQ(pdfs.size(), 1);
    QProcess p;
    // With -bbox the tool writes each word with its box in points, counted from the top left of
    // the page.
    p.start(u("pdftotext"), {u("-bbox"), m_a.filePath(pdfs.first()), u("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0);
    struct Word { double x, y; QString text; };
    QList<Word> words;
    const QRegularExpression re(u("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    ASSERT_GE(words.size(), 3);
    ASSERT_EQ(words[0].text, u("Begriff"));
    ASSERT_EQ(words[1].text, u("Anfang"));
    EXPECT_NEAR(words[0].x, 72, 1.0);
    EXPECT_NEAR(words[1].x, 72 + 125, 1.0);
    // The first word of the second line.
    const auto second = std::find_if(words.cbegin(), words.cend(),
                                     [&](const Word &w) { return w.y > words[0].y + 2; });
    // The search above allows 2 pt, so small differences in height within the first line do not
    // count as a new line.
    ASSERT_NE(second, words.cend());
    EXPECT_EQ(second->text, u("wort"));
    // 72 + 125 = 197 pt: the wrapped line stands under the word behind the tab, not at the margin.
    EXPECT_NEAR(second->x, 72 + 125, 1.0);
}
