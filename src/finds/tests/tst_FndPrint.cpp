// The finds window's print button and the print dialog's preview, printed
// to PDF through the printer service and read back with poppler's tools.
#include "finds/tests/FindsWindowTest.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/mHelper.h"
#include "core_ui/PrinterService.h"
#include "reports/frmBeschreibung.h"
#include "reports/frmPrint.h"
#include "reports/mPrint_finds.h"
#include "testsupport/OutsideChecker.h"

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

// A word of pdftotext -bbox in millimetres from the printable area (5 mm
// margins) and its page.
struct Word
{
    QString text;
    double x, y, x2;
    int page;
};

QList<Word> wordsOf(const QString &bbox)
{
    QList<Word> out;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    int page = 0;
    for (const QString &line : bbox.split(QLatin1Char('\n'))) {
        if (line.contains(u("<page ")))
            ++page;
        const auto m = word.match(line);
        if (!m.hasMatch())
            continue;
        auto mm = [&](int i) { return m.captured(i).toDouble() * 25.4 / 72 - 5; };
        out.append({m.captured(4), mm(1), mm(2), mm(3), page});
    }
    return out;
}

class FndPrint : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_pdf.isValid() && m_office.isValid());
        PrinterService::setPrintersForTests(
            {{u("Büro"), m_office.path()}, {u("PDF"), m_pdf.path()}});
        PrinterService::setCurrentPrinterName(u("Büro"));
        mPrint::setTodayForTests(QDate(2026, 12, 19));
        execRaw(u("UPDATE tbAusgrab SET AsgKNr = '2025/17', AsgKreis = 'Kreis A', AsgStadt = "
                  "'Altstadt', AsgOrt = 'Nord', AsgRegBez = 'Süd' WHERE AsgID = 40"));
        rights({2, 11, 19});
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
        dialogs().setDialogHandler(u("frmBeschreibung"), {});
        FindsWindowTest::TearDown();
    }
    void smallLabels()
    {
        mHelper::setModRestaurierung(true);
        Module1::setHasGemarkung(true);
    }
    QStringList written() const
    {
        return QDir(m_pdf.path()).entryList(QDir::Files) +
               QDir(m_office.path()).entryList(QDir::Files);
    }
    QString pdf(const char *name) const { return m_pdf.filePath(u(name)); }
    QStringList titlesSince(int m) const
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = m; i < t.size(); ++i)
            out.append(t[i].value(u("title")).toString());
        return out;
    }

    QTemporaryDir m_pdf, m_office;
    bool m_hadGemarkung = false, m_hadRestFunctions = false;
};

} // namespace

TEST_P(FndPrint, FullPageLabelOfTheShownGroupGoesToThePdfPrinter)
{
    const QString pdfinfo = outsideChecker(u("pdfinfo"));
    const QString pdffonts = outsideChecker(u("pdffonts"));
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdfinfo.isEmpty() || pdffonts.isEmpty() || pdftotext.isEmpty())
        return;
    group(17, "17");
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(w->txtFndNr->text(), u("17"));
    script({u("dialog: frmPrint cbPrinter=PDF; click cmdOK")});
    w->btnDruck->click();
    EXPECT_EQ(written(), QStringList{u("001-Fundzettel.pdf")});
    const QString file = pdf("001-Fundzettel.pdf");
    const QString info = checkerOutput(pdfinfo, {file});
    EXPECT_TRUE(info.contains(QRegularExpression(u("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(u("(A4)"))) << info.toStdString();
    const QString fonts = checkerOutput(pdffonts, {file});
    EXPECT_TRUE(fonts.contains(u("LiberationSans"))) << fonts.toStdString();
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
    auto find = [&](const QString &text) {
        for (const Word &wd : words)
            if (wd.text == text)
                return wd;
        return Word{};
    };
    EXPECT_NEAR(find(u("19.12.2026")).x2, 189, 0.6);
    double lastY = 0;
    for (const char *start : {"Ausgrabung:", "Kreis:", "Stadt:", "Ort:", "Regierungsbezirk:",
                              "Funddatum:", "Bearbeiter:", "Schnitt:", "Ergänzungen:"}) {
        const Word wd = find(u(start));
        EXPECT_GT(wd.y, lastY) << start;
        lastY = wd.y;
    }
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
    script({u("dialog: frmPrint cbPrinter=PDF; txtSeite=9; click cmdOK")});
    w->btnDruck->click();
    EXPECT_EQ(written(), QStringList{u("001-Fundzettel-klein.pdf")});
    const QString file = pdf("001-Fundzettel-klein.pdf");
    EXPECT_TRUE(checkerOutput(pdfinfo, {file}).contains(QRegularExpression(u("Pages:\\s+2\\n"))));
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}));
    QList<Word> numbers;
    for (const Word &wd : words)
        if (wd.text == u("InventarNr:"))
            numbers.append(wd);
    ASSERT_EQ(numbers.size(), 16);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(numbers[i].page, 1);
        EXPECT_NEAR(numbers[i].x, i % 2 ? 104 : 8, 0.3) << i;
    }
    // The window is back on the group it showed.
    EXPECT_EQ(w->txtFndNr->text(), u("1"));
    // The cutting line at x 100 is dashed: dark and light along it.
    QTemporaryDir png;
    // Rendered at 300 dpi: a strip around the line, 20 to 60 mm down the paper.
    const int x0 = int(std::lround(100 / 25.4 * 300)), y0 = int(std::lround(20 / 25.4 * 300));
    QProcess::execute(pdftoppm,
                      {u("-r"), u("300"), u("-f"), u("1"), u("-l"), u("1"), u("-x"),
                       QString::number(x0), u("-y"), QString::number(y0), u("-W"), u("120"),
                       u("-H"), u("472"), u("-png"), file, png.filePath(u("p"))});
    const QImage page(png.filePath(u("p-1.png")));
    ASSERT_FALSE(page.isNull());
    const int x = int(std::lround(105 / 25.4 * 300)) - x0;
    int dark = 0, light = 0;
    for (int y = 0; y < page.height(); ++y) {
        int darkest = 255;
        for (int dx = -3; dx <= 3; ++dx)
            darkest = std::min(darkest, qGray(page.pixel(x + dx, y)));
        (darkest < 128 ? dark : light) += 1;
    }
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
    dialogs().setDialogHandler(u("frmBeschreibung"), [&](QDialog *d) {
        shown = d->findChild<QLabel *>(u("picGraphiz"))->pixmap().toImage();
        d->grab().save(QDir::temp().filePath(u("sedimo-label-preview.png")));
        d->findChild<QPushButton *>(u("cmdClose"))->click();
    });
    script({u("dialog: frmPrint click btnPreview"), u("dialog: frmPrint click cmdCancel")});
    const int m = mark();
    w->btnDruck->click();
    EXPECT_EQ(titlesSince(m), (QStringList{u("Fundzettel drucken"), u("Fundzettelvorschau"),
                                           u("Fundzettel drucken")}));
    // The first dialog closed by its preview, the second cancelled.
    const auto &t = dialogs().transcript();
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
    const int unit = PrinterService::scaleMode();
    script({u("dialog: frmPrint cbPrinter=PDF; click cmdCancel")});
    w->btnDruck->click();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(PrinterService::currentPrinterName(), u("Büro"));
    EXPECT_EQ(PrinterService::scaleMode(), unit);
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

SEDIMO_DB_BACKENDS(FndPrint);
