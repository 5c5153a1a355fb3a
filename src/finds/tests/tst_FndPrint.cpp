// The finds window's print button and the print dialog's preview, printed
// to PDF through the printer service and read back with poppler's tools.
#include "finds/tests/FindsWindowTest.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/mHelper.h"
#include "core_ui/PrinterService.h"
#include "reports/frmBeschreibung.h"
#include "reports/frmPrint.h"
#include "reports/mPrint_finds.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/PdfWords.h"
#include <QLineEdit>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using Word = PdfWord;

// The words of pdftotext -bbox on the PDF printer's pages (5 mm margins).
QList<Word> wordsOf(const QString &bbox)
{
    return pdfWordsOf(bbox, 5);
}

// Both printers are temporary folders, so a test sees what was printed, and where, by listing
// files. The printer list, the current printer, today's date and the two module flags outlive a
// test, so SetUp sets or remembers them and TearDown puts them back.
class FndPrint : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp only returns from that function. Without
        // this check the statements below would run on a fixture that was never finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_pdf.isValid() && m_office.isValid());
        PrinterService::setPrintersForTests(
            {{u("Büro"), m_office.path()}, {u("PDF"), m_pdf.path()}});
        // The current printer is deliberately the one the tests do not choose: a file in the PDF
        // folder then proves that the dialog's choice was used, and the name can be checked again
        // afterwards.
        PrinterService::setCurrentPrinterName(u("Büro"));
        // A fixed day, because the label prints it: the full page test looks for 19.12.2026.
        mPrint::setTodayForTests(QDate(2026, 12, 19));
        execRaw(u("UPDATE tbAusgrab SET AsgKNr = '2025/17', AsgKreis = 'Kreis A', AsgStadt = "
                  "'Altstadt', AsgOrt = 'Nord', AsgRegBez = 'Süd' WHERE AsgID = 40"));
        rights({2, 11, 19});
        // Remembered before smallLabels() can change them.
        m_hadGemarkung = Module1::hasGemarkung();
        m_hadRestFunctions = mHelper::modRestaurierung();
    }
    void TearDown() override
    {
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
        mPrint::setTodayForTests(QDate());
        Module1::setHasGemarkung(m_hadGemarkung);
        mHelper::setModRestaurierung(m_hadRestFunctions);
        // The handlers capture local variables of the test by reference, so none may stay
        // registered once its test has ended.
        dialogs().setDialogHandler(u("frmBeschreibung"), {});
        FindsWindowTest::TearDown();
    }
    // Both flags together turn the print button's output from the full page label,
    // 001-Fundzettel.pdf, into the sheet of small ones, 001-Fundzettel-klein.pdf. They have to be
    // set before the button is clicked.
    void smallLabels()
    {
        mHelper::setModRestaurierung(true);
        Module1::setHasGemarkung(true);
    }
    // Lists both folders, so a job that went to the wrong printer, or to both, spoils the
    // comparison with the one expected name.
    QStringList written() const
    {
        return QDir(m_pdf.path()).entryList(QDir::Files) +
               QDir(m_office.path()).entryList(QDir::Files);
    }
    QString pdf(const char *name) const { return m_pdf.filePath(u(name)); }
    // Takes the value mark() gave before the click as the first index to read, so dialogs from
    // earlier steps are left out. The order is the one in which the transcript holds them.
    QStringList titlesSince(int m) const
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = m; i < t.size(); ++i)
            out.append(t[i].value(u("title")).toString());
        return out;
    }

    // gtest builds a new fixture for each test, so both folders start empty and vanish with it.
    QTemporaryDir m_pdf, m_office;
    // TearDown also runs when SetUp returned early, so these need a defined value from the start.
    bool m_hadGemarkung = false, m_hadRestFunctions = false;
};

} // namespace

TEST_P(FndPrint, FullPageLabelOfTheShownGroupGoesToThePdfPrinter)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdffonts = outsideChecker(u("pdffonts"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    // Without poppler's tools there is nothing to read the PDF with, so the test ends before it
    // opens a window.
    if (pdfinfo.isEmpty() || pdffonts.isEmpty() || pdftotext.isEmpty())
        return;
    group(17, "17");
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(w->txtFndNr->text(), u("17"));
    // The answers are queued before the click, because the click itself opens the dialog and has
    // to find them waiting.
    script({u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    w->btnDruck->click();
    EXPECT_EQ(written(), QStringList{u("001-Fundzettel.pdf")});
    const QString file = pdf("001-Fundzettel.pdf");
    const QString info = checkerOutput(pdfinfo, {file});
    // The line end belongs to the pattern: without it 10 or 12 pages would pass as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(u("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(u("(A4)"))) << info.toStdString();
    const QString fonts = checkerOutput(pdffonts, {file});
    EXPECT_TRUE(fonts.contains(u("LiberationSans"))) << fonts.toStdString();
    // A Type 3 font would mean that glyphs were drawn as shapes instead of being taken from the
    // real font. The loop below wants a yes in pdffonts' columns for each Liberation font.
    EXPECT_FALSE(fonts.contains(u("Type 3"))) << fonts.toStdString();
    for (const QString &line : fonts.split(QLatin1Char('\n'))) {
        if (line.contains(u("Liberation"))) {
            EXPECT_TRUE(line.contains(u(" yes "))) << line.toStdString();
        }
    }
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}));
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words[0].text, u("Fund:"));
    EXPECT_NEAR(words[0].x, 11, 0.3);
    EXPECT_NEAR(words[0].y, 8, 0.3);
    // Compares whole words and returns the first hit, so a text printed twice is judged by its
    // first place. A missing word comes back as an empty Word.
    auto find = [&](const QString &text) {
        for (const Word &wd : words)
            if (wd.text == text)
                return wd;
        return Word{};
    };
    // The date is measured at its right edge, x2, so the check does not depend on how wide the
    // digits run.
    EXPECT_NEAR(find(u("19.12.2026")).x2, 189, 0.6);
    double lastY = 0;
    for (const char *start : {"Ausgrabung:", "Kreis:", "Stadt:", "Ort:", "Regierungsbezirk:",
                              "Funddatum:", "Bearbeiter:", "Schnitt:", "Ergänzungen:"}) {
        const Word wd = find(u(start));
        // Strictly greater: each caption must stand on a line below the one before it, which fixes
        // the order of the header from top to bottom.
        EXPECT_GT(wd.y, lastY) << start;
        lastY = wd.y;
    }
    // The choice of PDF holds for this job only; the printer set before is current again.
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
}

TEST_P(FndPrint, SmallLabelsOfNineGroupsFillTwoSheets)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    const QString pdftoppm = outsideChecker(u("pdftoppm"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty() || pdftoppm.isEmpty())
        return;
    smallLabels();
    for (int i = 1; i <= 20; ++i)
        group(i, QByteArray::number(i).constData());
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(w->txtFndNr->text(), u("1"));
    // Nine labels are one more than a sheet of eight holds, so a second sheet is needed.
    script({u("dialog: frmPrint cbPrinter=PDF; txtSeite=9; click btnPrint")});
    w->btnDruck->click();
    EXPECT_EQ(written(), QStringList{u("001-Fundzettel-klein.pdf")});
    const QString file = pdf("001-Fundzettel-klein.pdf");
    EXPECT_TRUE(checkerOutput(pdfinfo, {file}).contains(QRegularExpression(u("Pages:\\s+2\\n"))));
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}));
    QList<Word> numbers;
    for (const Word &wd : words)
        if (wd.text == u("InventarNr:"))
            numbers.append(wd);
    // Two full sheets, 2 * 8 = 16: the second one is filled up and does not stop after the ninth
    // label.
    ASSERT_EQ(numbers.size(), 16);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(numbers[i].page, 1);
        // Labels run row by row, so even indexes lie in the left column at 8 and odd ones in the
        // right at 104.
        EXPECT_NEAR(numbers[i].x, i % 2 ? 104 : 8, 0.3) << i;
    }
    // The window is back on the group it showed.
    EXPECT_EQ(w->txtFndNr->text(), u("1"));
    // The cutting line at x 100 is dashed: dark and light along it.
    QTemporaryDir png;
    // Rendered at 300 dpi: a strip around the line, 20 to 60 mm down the paper.
    const int x0 = int(std::lround(100 / 25.4 * 300)), y0 = int(std::lround(20 / 25.4 * 300));
    // Cuts out 120 x 472 pixels; 472 pixels at 300 dpi are the 40 mm from 20 to 60. execute()
    // waits for the tool to end, and a failed run shows up below as a null image.
    QProcess::execute(pdftoppm,
                      {u("-r"), u("300"), u("-f"), u("1"), u("-l"), u("1"), u("-x"),
                       QString::number(x0), u("-y"), QString::number(y0), u("-W"), u("120"),
                       u("-H"), u("472"), u("-png"), file, png.filePath(u("p"))});
    const QImage page(png.filePath(u("p-1.png")));
    ASSERT_FALSE(page.isNull());
    // The line's x of 100 counts from the printable area, which begins 5 mm into the paper, hence
    // 105. That is pixel 1240 of the page and, less x0 = 1181, column 59 of the strip.
    const int x = int(std::lround(105 / 25.4 * 300)) - x0;
    int dark = 0, light = 0;
    for (int y = 0; y < page.height(); ++y) {
        int darkest = 255;
        // Takes the darkest of seven neighbouring pixels, so a thin line that lands a little to
        // the side of the computed column still counts.
        for (int dx = -3; dx <= 3; ++dx)
            darkest = std::min(darkest, qGray(page.pixel(x + dx, y)));
        (darkest < 128 ? dark : light) += 1;
    }
    // Both counts are needed: a solid line would leave no light rows and a missing one no dark
    // rows among the 472.
    EXPECT_GT(dark, 100);
    EXPECT_GT(light, 30);
}

TEST_P(FndPrint, PreviewShowsEightLabelsAndOffersTheDialogAgain)
{
    smallLabels();
    for (int i = 1; i <= 10; ++i)
        group(i, QByteArray::number(i).constData());
    frmFndGruppen *w = openWindow();
    QImage shown;
    // The picture is copied out of the label while the preview is still open, and only then is the
    // dialog closed. The click on cmdClose also keeps the test from waiting in the preview.
    dialogs().setDialogHandler(u("frmBeschreibung"), [&](QDialog *d) {
        shown = d->findChild<QLabel *>(u("picGraphiz"))->pixmap().toImage();
        d->grab().save(QDir::temp().filePath(u("sedimo-label-preview.png")));
        d->findChild<QPushButton *>(u("cmdClose"))->click();
    });
    // Two entries, because closing the preview brings the print dialog up again; the second one is
    // cancelled so that nothing is printed.
    script({u("dialog: frmPrint click btnPreview"), u("dialog: frmPrint click btnCancel")});
    const int m = mark();
    w->btnDruck->click();
    EXPECT_EQ(titlesSince(m), (QStringList{u("Fundzettel drucken"), u("Fundzettelvorschau"),
                                           u("Fundzettel drucken")}));
    // The first dialog closed by its preview, the second cancelled.
    const auto &t = dialogs().transcript();
    // Guards the indexes m to m + 2 used below.
    ASSERT_GE(t.size(), m + 3);
    EXPECT_EQ(t[m].value(u("answer")).toInt(), frmPrint::PreviewChosen);
    EXPECT_EQ(t[m + 2].value(u("answer")).toInt(), 0);
    EXPECT_TRUE(written().isEmpty());
    // The window is back on the group it showed, and its status says so.
    EXPECT_EQ(w->txtFndNr->text(), u("1"));
    EXPECT_TRUE(main->findChild<QLabel *>(u("sbStatusBar_Panel2"))->text().endsWith(u("Nr: 1")))
        << main->findChild<QLabel *>(u("sbStatusBar_Panel2"))->text().toStdString();
    ASSERT_FALSE(shown.isNull());
    // Something is drawn in each of the eight places.
    const double px = 96 / 25.4;
    // Corners of the places in mm, two columns by four rows. For k = 5 the row is 5 / 2 = 2 and
    // the column 5 % 2 = 1, so the corner is (96, 135), and the area searched runs from 98 to 176
    // across and from 137 to 155 down.
    const int lefts[2] = {6, 96}, tops[4] = {6, 69, 135, 201};
    for (int k = 0; k < 8; ++k) {
        int dark = 0;
        for (int y = int((tops[k / 2] + 2) * px); y < int((tops[k / 2] + 20) * px); ++y)
            for (int x = int((lefts[k % 2] + 2) * px); x < int((lefts[k % 2] + 80) * px); ++x)
                dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 50) << k;
    }
}

TEST_P(FndPrint, CancelledDialogPrintsNothingAndKeepsPrinterAndUnit)
{
    group(17, "17");
    frmFndGruppen *w = openWindow();
    // Read before the click, so the test does not depend on which unit is in force.
    const int unit = PrinterService::scaleMode();
    // The printer is changed before the cancel, since the test is about a choice that must not
    // stick.
    script({u("dialog: frmPrint cbPrinter=PDF; click btnCancel")});
    w->btnDruck->click();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
    EXPECT_EQ(PrinterService::scaleMode(), unit);
    // Shows that the dialog really opened and used up its entry; otherwise a button that did
    // nothing would pass all the checks above.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

namespace {

// Three single finds of group 1 in mode "Restaurierung", handed over as the
// rows of a search; find 11 has two printable JPEGs (the landscape one
// newest) and a TIFF whose file is missing.
struct RestorationFixture
{
    QTemporaryDir files;
    // A failed ASSERT leaves only this function; the calling test carries on but is marked as
    // failed.
    void picture(const QString &name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(files.filePath(name), "JPG"));
    }
};

} // namespace

TEST_P(FndPrint, RestorationReportOfASearchResultIsOneJobWithPicturePages)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    const QString pdfimages = outsideChecker(u("pdfimages"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty() || pdfimages.isEmpty())
        return;
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Firmenname"), u("Grabungsfirma")));
    // The setting is written first and loaded second, so that the loaded convention includes it.
    ASSERT_TRUE(Module1::loadNameConvention());
    RestorationFixture f;
    ASSERT_TRUE(f.files.isValid());
    f.picture(u("quer.jpg"), 1200, 800);
    f.picture(u("hoch.jpg"), 600, 900);
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
              "VALUES (1, '1', 40, 1, ' ', 0, 'g1')"));
    single(11, "1.1", 1, 100, 1);
    single(12, "1.2", 1, 100, 2);
    single(13, "1.3", 1, 100, 3);
    auswahl(900, "Foto", 7);
    // Path and file name are stored in separate columns, so the folder carries the slash that
    // joins them.
    const QString folder = f.files.path() + u("/");
    const struct
    {
        int id;
        const char *name;
        const char *changed;
    } sources[] = {{1, "quer.jpg", "2026-12-18 10:00:00"},
                   {2, "hoch.jpg", "2026-12-01 10:00:00"},
                   {3, "fehlt.tif", "2026-12-02 10:00:00"}};
    // Only the two JPEGs exist in the folder; the TIFF is just a row. All three are tied to find
    // 11, so finds 12 and 13 should bring no picture pages. The last arg() fills %2 to %4 in one
    // go, so a percent sign in the folder's path is not taken for another placeholder.
    for (const auto &q : sources) {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
                  "Sort1, PrintIt, LastChange) VALUES (%1, 'Bild %1', 900, '', '%2', '%3', %1, 1, "
                  "'%4')")
                    .arg(q.id)
                    .arg(folder, u(q.name), u(q.changed)));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(%1, 11, 395)")
                    .arg(q.id));
    }
    mHelper::ValueTable rows;
    // The bounds are inclusive and the column comes first: column 0 to 0, rows 0 to 2, which makes
    // three finds.
    rows.resize(0, 0, 0, 2);
    for (int i = 0; i < 3; ++i)
        rows.at(0, i) = FieldValue(11 + i);
    mHelper::setSearchRows(rows, mHelper::SearchRowsKind::SingleFinds);
    frmFndGruppen *w = openWindow("Restaurierung");
    w->setFilterSuche(true);
    script({u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    const int m = mark();
    w->btnDruck->click();
    // The search rows are shared beyond this window, so they are cleared as soon as the job is
    // done.
    mHelper::setSearchRows({});
    EXPECT_EQ(titlesSince(m), QStringList{u("Fundzettel drucken")});
    ASSERT_EQ(written(), QStringList{u("001-Restaurierungsbericht.pdf")});
    const QString file = pdf("001-Restaurierungsbericht.pdf");
    const QString info = checkerOutput(pdfinfo, {file});
    EXPECT_TRUE(info.contains(QRegularExpression(u("Pages:\\s+5\\n")))) << info.toStdString();
    // Find 1, its two picture pages, find 2, find 3.
    const QStringList pages = checkerOutput(pdftotext, {file, u("-")}).split(QLatin1Char('\f'));
    // At least five and not exactly five: pdftotext ends each page with a form feed, so the split
    // leaves an empty piece after the last page.
    ASSERT_GE(pages.size(), 5);
    EXPECT_TRUE(pages[0].contains(u("1 - 1.1"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(u("quer.jpg"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(u("hoch.jpg"))) << pages[2].toStdString();
    EXPECT_TRUE(pages[3].contains(u("1 - 1.2"))) << pages[3].toStdString();
    EXPECT_TRUE(pages[4].contains(u("1 - 1.3"))) << pages[4].toStdString();
    EXPECT_FALSE(pages[4].trimmed().isEmpty());
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}));
    auto find = [&](const QString &text) {
        for (const Word &wd : words)
            if (wd.text == text)
                return wd;
        return Word{};
    };
    EXPECT_NEAR(find(u("Fundstelle")).x, 20, 0.3);
    EXPECT_NEAR(find(u("Grabung")).x, 56, 0.3);
    EXPECT_NEAR(find(u("Restaurierungsbericht")).y, 19, 0.3);
    // The newest picture at the right of page 1: 50 mm wide.
    const QStringList images = checkerOutput(pdfimages, {u("-list"), file}).split(u'\n');
    bool onPageOne = false;
    for (const QString &line : images) {
        const QStringList c = line.simplified().split(u' ');
        // Skips the heading, the rule and blank lines before any later column is read. Columns 0
        // and 2 are the page and the type, 3 is the width in pixels and 12 the horizontal ppi.
        if (c.size() < 14 || c[0] != u("1") || c[2] != u("image"))
            continue;
        onPageOne = true;
        // Pixels divided by ppi give inches: 1200 pixels at about 610 ppi are 1.97 inches, or 50
        // mm.
        EXPECT_NEAR(c[3].toDouble() / c[12].toDouble() * 25.4, 50, 0.5) << line.toStdString();
    }
    // Without this the loop would also pass if page 1 had no picture at all.
    EXPECT_TRUE(onPageOne);
    // The window ends on the last find of the job, unlike after the small labels, where it returns
    // to the group it showed.
    EXPECT_EQ(w->printFndID(), 13);
    EXPECT_EQ(w->control(u("txtFndEinzelNr"))
                  ? qobject_cast<QLineEdit *>(w->control(u("txtFndEinzelNr")))->text()
                  : QString(),
              u("1.3"));
}

TEST_P(FndPrint, RestorationPreviewShowsTheFindAndOffersItAlone)
{
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
              "VALUES (1, '1', 40, 1, ' ', 0, 'g1')"));
    single(11, "1.1", 1, 100, 1);
    single(12, "1.2", 1, 100, 2);
    mHelper::ValueTable rows;
    rows.resize(0, 0, 0, 1);
    rows.at(0, 0) = FieldValue(11);
    rows.at(0, 1) = FieldValue(12);
    // Two finds are handed over so that a second one exists which the report must leave out.
    mHelper::setSearchRows(rows, mHelper::SearchRowsKind::SingleFinds);
    frmFndGruppen *w = openWindow("Restaurierung");
    w->setFilterSuche(true);
    QImage shown;
    dialogs().setDialogHandler(u("frmBeschreibung"), [&](QDialog *d) {
        shown = d->findChild<QLabel *>(u("picGraphiz"))->pixmap().toImage();
        d->grab().save(QDir::temp().filePath(u("sedimo-rest-preview.png")));
        d->findChild<QPushButton *>(u("cmdClose"))->click();
    });
    // Preview, then print what the second dialog offers: the shown find only.
    script(
        {u("dialog: frmPrint click btnPreview"), u("dialog: frmPrint cbPrinter=PDF; click btnPrint")});
    const int m = mark();
    w->btnDruck->click();
    mHelper::setSearchRows({});
    EXPECT_EQ(titlesSince(m), (QStringList{u("Fundzettel drucken"), u("Fundzettelvorschau"),
                                           u("Fundzettel drucken")}));
    ASSERT_FALSE(shown.isNull());
    // This check needs no outside tool; only the reading of the text below depends on pdftotext.
    EXPECT_EQ(written(), QStringList{u("001-Restaurierungsbericht.pdf")});
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (!pdftotext.isEmpty()) {
        const QString text =
            checkerOutput(pdftotext, {pdf("001-Restaurierungsbericht.pdf"), u("-")});
        EXPECT_TRUE(text.contains(u("1 - 1.1"))) << text.toStdString();
        EXPECT_FALSE(text.contains(u("1 - 1.2")));
    }
    // Still the first find of the search, whereas printing the whole search result would have
    // moved on to the last.
    EXPECT_EQ(w->printFndID(), 11);
}

// TEST_P only defines the tests above; they run for the parameters that are instantiated for the
// fixture here.
SEDIMO_DB_BACKENDS(FndPrint);
