// The symbol font and the two printouts of the find-spot register: the
// symbol catalogue and the find-spot sheet, printed to PDF and read back.
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Schema.h"
#include "core_ui/PrinterService.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/mHelper_print.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrint.h"
#include "reports/mPrint_findspots.h"
#include "testsupport/FixedMetricsSurface.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/PdfWords.h"
#include "testsupport/TestDb.h"
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The size is set in pixels, so the result does not depend on the screen's resolution. Painting is
// ended explicitly before the image is handed back, since a painter must not stay active on an
// image that is in use elsewhere.
QImage rendered(const QString &family, const QString &text)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(family);
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    p.end();
    return img;
}

// Counts pixels darker than mid grey, so the pale edges left by antialiasing do not count as ink.
int darkPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

// Registering again has to succeed as well, as the font is already loaded at this point. QFontInfo
// names the font really used, so a silent fallback to another family would show up here, whereas
// QFont would just repeat the name asked for.
TEST(SymbolFont, RegistersTheFamilySignatAtStart)
{
    // The application object of the test registered it, as the program's does.
    EXPECT_TRUE(QFile::exists(SymbolFont::filePath())) << SymbolFont::filePath().toStdString();
    EXPECT_TRUE(QFontDatabase::families().contains(u("Signat")));
    EXPECT_TRUE(SymbolFont::registerFont());
    QFont f(SymbolFont::family());
    EXPECT_EQ(QFontInfo(f).family(), u("Signat"));
}

// Tests both ends of the accepted range and their neighbours: 32 and 255 give characters, while
// 31, 256 and -1 give the null character.
TEST(SymbolFont, SymbolNumberIsTheLatin1Character)
{
    const struct
    {
        int number;
        QChar expected;
    } cases[] = {{31, QChar()},  {32, QChar(u' ')}, {65, QChar(u'A')}, {255, QChar(char16_t(0xFF))},
                 {256, QChar()}, {-1, QChar()}};
    for (const auto &c : cases)
        EXPECT_EQ(SymbolFont::symbolChar(c.number), c.expected) << c.number;
}

// A font that failed to load could draw the same placeholder box for every number. Hence each
// picture needs some ink and must also differ from those drawn before it.
TEST(SymbolFont, SymbolsDrawAndDifferFromEachOther)
{
    const QImage blank = rendered(u("Signat"), u(" "));
    EXPECT_EQ(darkPixels(blank), 0);
    QList<QImage> seen;
    for (int number : {33, 34, 41, 65, 120, 200, 255}) {
        const QImage img = rendered(u("Signat"), QString(SymbolFont::symbolChar(number)));
        EXPECT_GT(darkPixels(img), 40) << number;
        for (const QImage &other : seen)
            EXPECT_NE(img, other) << number;
        seen.append(img);
    }
    // A symbol is not the letter of the same code in the text font.
    EXPECT_NE(rendered(u("Signat"), u("A")), rendered(u("Arial"), u("A")));
}

class FindSpotPrints : public DbTest
{
protected:
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before anything touches the database. The tables are created after the tools have been
    // found.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The printouts are read back with poppler's tools.
        pdftotext = outsideChecker(u("pdftotext"));
        pdffonts = outsideChecker(u("pdffonts"));
        if (pdftotext.isEmpty() || pdffonts.isEmpty())
            return;
        QList<Schema::Table> tables;
        for (const char *name : {"tbSignaturen", "tbFundstellen", "tbFndStKoord", "tbGemarkung",
                                 "tbGemeinde", "TbLandKreis", "tbRegBez", "tbTK25", "tbDGK5"})
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        pdf = dataPath(u("druck.pdf"));
        // Sends printouts straight to this one file. The setting is not part of the fixture and
        // would carry over into later tests, so TearDown clears it.
        mHelper::setPrintToPdfForTests(pdf);
    }
    void TearDown() override
    {
        mHelper::setPrintToPdfForTests(QString());
        DbTest::TearDown();
    }

    // Row i gets the name "Typ" with a two-digit number and the character 32 + i, so row 1 is "Typ
    // 01" with character 33. The leading zero keeps the names in numeric order even when sorted as
    // text.
    void symbols(int count)
    {
        for (int i = 1; i <= count; ++i)
            execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr) VALUES (%1, "
                      "'Typ %2', %3)")
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(32 + i));
    }

    // Names of the catalogue per page.
    QList<QStringList> pages(const QString &file = QString())
    {
        QList<QStringList> out;
        // An empty file name stands for the fixture's own PDF.
        const QString text = file.isEmpty() ? pdfText() : pdfText(file);
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last one. Pieces without a type name are dropped; the number of lists can therefore be
        // lower than the number of pages, which is checked separately where it matters.
        for (const QString &page : text.split(QLatin1Char('\f'))) {
            QStringList names;
            for (const QString &line : page.split(QLatin1Char('\n'))) {
                if (line.trimmed().startsWith(u("Typ ")))
                    names.append(line.trimmed());
            }
            if (!names.isEmpty())
                out.append(names);
        }
        return out;
    }

    // Inserts from the region down to the find spot, so that a row's parent exists before the row
    // does. The sheet needs the whole chain 7, 4, 3, 2, 1 to show its place names. The DGK5 row
    // refers to its TK25 sheet by the sheet number 3714 and not by the ID 5.
    void findSpot()
    {
        execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (1, 'Nordbezirk')"));
        execRaw(u("INSERT INTO TbLandKreis (LandkreisID, Landkreis, RegBezID) VALUES (2, 'Kreis "
                  "Aue', 1)"));
        execRaw(u("INSERT INTO tbGemeinde (GemeindeID, Gemeinde, LandkreisID) VALUES (3, "
                  "'Tarnholm', 2)"));
        execRaw(u("INSERT INTO tbGemarkung (GemarkungID, Gemarkung, GemeindeID, GemarkNr) VALUES "
                  "(4, 'Feldmark', 3, '4567')"));
        execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung) VALUES (5, 3714, 'Uferwald')"));
        execRaw(u(
            "INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung) VALUES (6, 3714, 5, 'Steinbruch')"));
        execRaw(
            u("INSERT INTO tbFundstellen (FndStID, FndStNr, Schluesselnummer, Reg_BezkNr, LdkkNr, "
              "GemeindeNr, GemarkNr, FDORT, Flur, Flurstueck, Beschreibung, TK25ID, DGK5ID) VALUES "
              "(7, 'FS 2026/7', 'ID-88', 1, 2, 3, 4, 'Oberdorf', '12', '34/5', "
              "'Grabhügelfeld am Hang', 5, 6)"));
        // Has nothing but an ID and a number, for the sheet made up of dashes.
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (8, 'FS leer')"));
    }

    // The two values go into the statement unquoted, so they must be valid SQL numbers with a
    // decimal point. The sheet prints them with a comma.
    void coordinate(int id, int fndSt, const char *x, const char *y)
    {
        execRaw(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordX, "
                  "FndStKoordY) VALUES (%1, %2, 1, %3, %4)")
                    .arg(id)
                    .arg(fndSt)
                    .arg(u(x), u(y)));
    }

    QString pdfText() const { return pdfText(pdf); }
    QString pdfText(const QString &file) const
    {
        // The option -layout keeps texts side by side as they stand on the page, so a caption and
        // its value end up on the same line. The final "-" sends the result to standard output.
        return checkerOutput(pdftotext, {u("-layout"), file, u("-")});
    }
    // The positions come out in millimetres from the corner of the printable area, as the drawing
    // code uses them. The margin must therefore be the one the PDF was printed with, or every
    // position is shifted by the difference.
    QList<PdfWord> pdfWords(const QString &file, double margin) const
    {
        return pdfWordsOf(checkerOutput(pdftotext, {u("-bbox"), file, u("-")}), margin);
    }

    // The catalogue on the PDF printer of a folder, on paper of this size
    // and margin all round; the file it wrote.
    QString catalogueOnPaper(double widthMm, double heightMm, double marginMm)
    {
        // The direct redirection has to be off, otherwise the job would go to the fixture's file
        // and not through the printer with the given paper.
        mHelper::setPrintToPdfForTests(QString());
        PrinterService::setPrintersForTests({{u("PDF"), dataPath(u("pdf"))}});
        PrinterService::setCurrentPrinterName(u("PDF"));
        PrinterService::setPdfLayoutForTests(widthMm, heightMm, marginMm);
        script({u("dialog: frmPrint click btnPrint")});
        mPrint::PrintSymbols();
        // Read before the printer settings are put back. The resets below are needed because these
        // settings are global and would change the paper of later printouts.
        const QString file = PrinterService::lastJobFile();
        PrinterService::setPdfLayoutForTests(-1, 0, 0);
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
        mHelper::setPrintToPdfForTests(pdf);
        return file;
    }

    // Where the printout is expected, and the paths of the two poppler tools; a tool path is empty
    // if the tool is not available.
    QString pdf, pdftotext, pdffonts;
};

// Covers a partly filled last page, an exactly full one, a single short page and an empty table.
// With 20 types the text must end after two pages, without a blank third one.
TEST_P(FindSpotPrints, CatalogueHasTenTypesAPage)
{
    const struct
    {
        int count;
        QList<int> perPage;
        int sheets; // a page begun after the tenth entry and never drawn on is dropped
    } cases[] = {{25, {10, 10, 5}, 3}, {20, {10, 10}, 2}, {3, {3}, 1}, {0, {}, 0}};
    for (const auto &c : cases) {
        // Rows and file are cleared for each case. A PDF left from the case before would make the
        // check for its existence meaningless, above all for the empty table.
        execRaw(u("DELETE FROM tbSignaturen"));
        QFile::remove(pdf);
        symbols(c.count);
        script({u("dialog: frmPrint click btnPrint")});
        mPrint::PrintSymbols();
        // An empty table prints no empty page.
        ASSERT_EQ(QFile::exists(pdf), c.count > 0) << c.count;
        if (c.count == 0)
            continue;
        const QList<QStringList> got = pages();
        QList<int> sizes;
        for (const QStringList &p : got)
            sizes.append(int(p.size()));
        EXPECT_EQ(sizes, c.perPage) << c.count;
        EXPECT_EQ(pdfText().count(QLatin1Char('\f')), c.sheets) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(got.first().first(), u("Typ 01"));
            EXPECT_EQ(got.last().last(), u("Typ %1").arg(c.count, 2, 10, QLatin1Char('0')));
        }
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
}

// The first page starts its entries below a heading at 10 + 3 = 13 mm, while later pages start at
// 3 mm. The paper has 5 mm margins, which pdfWords takes off again.
TEST_P(FindSpotPrints, CatalogueTextsStartAt20mmAndAContinuationPageAt3mm)
{
    symbols(25);
    const QString file = catalogueOnPaper(210, 297, 5);
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(file.endsWith(u("-Symbole.pdf"))) << file.toStdString();
    int types = 0;
    // Indexed by page number, so entry 0 is unused. The start value of 1000 lies below any line on
    // the page, and the loop keeps the topmost one.
    double firstOf[4] = {0, 1000, 1000, 1000};
    for (const PdfWord &w : pdfWords(file, 5)) {
        if (w.text != u("Typ"))
            continue;
        ++types;
        EXPECT_NEAR(w.x, 20, 0.3);
        firstOf[w.page] = std::min(firstOf[w.page], w.y);
    }
    EXPECT_EQ(types, 25);
    EXPECT_NEAR(firstOf[1], 13, 0.3); // y 10 + 3
    EXPECT_NEAR(firstOf[2], 3, 0.3);
    EXPECT_NEAR(firstOf[3], 3, 0.3);
}

// Prints twice. The tall page shows where the second and third types stand, and from this a page
// height is worked out that has room for the second but not the third.
TEST_P(FindSpotPrints, CatalogueTextKeepsTwentyMillimetresAboveTheBottom)
{
    symbols(12);
    const QString tall = catalogueOnPaper(210, 297, 5);
    double second = 0, third = 0;
    for (const PdfWord &w : pdfWords(tall, 5)) {
        if (w.text == u("02") && w.page == 1)
            second = w.y;
        if (w.text == u("03") && w.page == 1)
            third = w.y;
    }
    ASSERT_GT(second, 10);
    ASSERT_GT(third, second + 10);
    // A line at top t fits a box m mm above the bottom of a printable height
    // H when t + 2 h < H - 3 m: the third type's line misses H - 60 and the
    // second's makes it; both would make H - 24.
    const double lineMm = 12 * 1.15 * 25.4 / 72;
    // Puts the limit H - 60 half a row step above the height the third type needs. Its own line
    // then misses by half a step, and the second, one full step higher, fits by the same half
    // step.
    const double printable = third + 2 * lineMm + 60 - (third - second) / 2;
    // The paper is 10 mm taller than the printable height because of the 5 mm margins at top and
    // bottom.
    const QString shortPage = catalogueOnPaper(210, printable + 10, 5);
    const QList<QStringList> got = pages(shortPage);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], (QStringList{u("Typ 01"), u("Typ 02")}));
    // The page change still comes after ten entries, not when the paper is full. Types 03 to 10
    // are cut on page 1 and page 2 begins with 11.
    EXPECT_EQ(got[1], (QStringList{u("Typ 11"), u("Typ 12")}));
    EXPECT_TRUE(pdfText(shortPage).split(QLatin1Char('\f')).first().contains(u("...")));
}

// The missing font is reported as an error and answered with 2, which leaves the printout. No file
// may be left behind.
TEST_P(FindSpotPrints, CatalogueWithoutTheSymbolFontReportsAndPrintsNothing)
{
    symbols(3);
    SymbolFont::setMissingForTests(true);
    script({u("dialog: frmPrint click btnPrint"), u("error: 2")});
    mPrint::PrintSymbols();
    // Undone directly after printing, before any assertion can end the test, because the flag
    // would otherwise hide the font from the tests that follow.
    SymbolFont::setMissingForTests(false);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject last = dialogs().transcript().last();
    EXPECT_EQ(last.value(u("kind")).toString(), u("error"));
    EXPECT_EQ(last.value(u("module")).toString(), u("mPrint"));
    EXPECT_EQ(last.value(u("procedure")).toString(), u("PrintSymbols"));
}

// pdffonts lists the fonts a PDF uses. A symbol drawn in a substitute font would leave Signat out
// of the list.
TEST_P(FindSpotPrints, CatalogueDrawsTheSymbolsInTheSymbolFont)
{
    symbols(2);
    script({u("dialog: frmPrint click btnPrint")});
    mPrint::PrintSymbols();
    const QString list = checkerOutput(pdffonts, {pdf});
    EXPECT_TRUE(list.contains(u("Signat"))) << list.toStdString();
}

// Both printouts are cancelled in the print dialog. The printer's name is emptied beforehand, so a
// choice taken over in spite of the cancel would show.
TEST_P(FindSpotPrints, CancelledDialogPrintsNothingAndKeepsThePrinter)
{
    symbols(3);
    findSpot();
    mPrint::setCurrentPrinterName(QString());
    script({u("dialog: frmPrint click btnCancel")});
    mPrint::PrintSymbols();
    script({u("dialog: frmPrint click btnCancel")});
    mPrint::printFndStBlatt(7, u("Text"), QString());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(mPrint::currentPrinterName(), QString());
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// Row 2 has no name, and row 4 asks for character 300, beyond the 255 that symbolChar accepts.
// Each raises its own error, and the answer 1 carries on with the next row.
TEST_P(FindSpotPrints, CatalogueRowWithoutNameOrCharacterGoesToTheErrorReporter)
{
    symbols(3);
    execRaw(u("UPDATE tbSignaturen SET Denkmaltyp = NULL WHERE SigID = 2"));
    execRaw(u(
        "INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr) VALUES (4, 'Typ 04', 300)"));
    // Continue: the faulty rows are left out, the others printed.
    script({u("dialog: frmPrint click btnPrint"), u("error: 1"), u("error: 1")});
    mPrint::PrintSymbols();
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    int errors = 0;
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(u("kind")).toString() == u("error")) {
            ++errors;
            EXPECT_EQ(e.value(u("module")).toString(), u("mPrint"));
            EXPECT_EQ(e.value(u("procedure")).toString(), u("PrintSymbols"));
        }
    }
    EXPECT_EQ(errors, 2);
    const QList<QStringList> got = pages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first(), (QStringList{u("Typ 01"), u("Typ 03")}));
}

TEST_P(FindSpotPrints, CatalogueWithoutItsTablePrintsNothing)
{
    execRaw(u("DROP TABLE tbSignaturen"));
    // The query's own report, then the catalogue's: leave both.
    script({u("dialog: frmPrint click btnPrint"), u("error: 2"), u("error: 2")});
    mPrint::PrintSymbols();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    // The catalogue's report must come last, as the failed query has already reported under its
    // own name.
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("PrintSymbols"));
}

// Follows the values from six linked tables and the call's own arguments onto the paper.
// "Flurst.-Nr:" shows the column value 34/5, whereas "Flurstück:" shows the text passed in, "Am
// Hang".
TEST_P(FindSpotPrints, SheetShowsPlaceSheetsExtentParcelAndDescription)
{
    findSpot();
    // The extremes are spread over the points: the second has the lowest easting and the highest
    // northing, the third the highest easting and the lowest northing. Reading only the first row
    // would show none of the four.
    coordinate(1, 7, "3512345.5", "5712000");
    coordinate(2, 7, "3512300", "5712100.25");
    coordinate(3, 7, "3512400", "5711900");
    script({u("dialog: frmPrint click btnPrint")});
    mPrint::printFndStBlatt(7, u("Zeile eins\r\nZeile zwei"), u("Am Hang"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText();
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    for (const char *shown : {"Fundstelle",
                              "FS 2026/7",
                              "Gemarkung:",
                              "Feldmark",
                              "Gemeinde:",
                              "Tarnholm",
                              "Landkr.:",
                              "Kreis Aue",
                              "Ortsteil:",
                              "Oberdorf",
                              "Reg.-Bez.:",
                              "Nordbezirk",
                              "Flur:",
                              "Flurst.-Nr:",
                              "34/5",
                              "Flurstück:",
                              "Am Hang",
                              "TK 25:",
                              "3714 Uferwald",
                              "DGK 5:",
                              "3714/5 Steinbruch",
                              "Ident.Nr.:",
                              "ID-88",
                              "MIN R.",
                              "3512300",
                              "MAX R.",
                              "3512400",
                              "MIN H.",
                              "5711900",
                              "MAX H.",
                              "5712100,25",
                              "Grabhügelfeld am Hang",
                              "Zeile eins",
                              "Zeile zwei",
                              "gedruckt am:"})
        EXPECT_TRUE(text.contains(u(shown))) << shown << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(u("dd.MM.yyyy"))));
}

TEST_P(FindSpotPrints, EmptyFindSpotPrintsDashesAndNoExtent)
{
    findSpot();
    script({u("dialog: frmPrint click btnPrint")});
    mPrint::printFndStBlatt(8, u("keine Beschreibung vorhanden"), QString());
    const QString text = pdfText();
    // Runs of blanks and line ends become one blank, so a caption and its dash stand next to each
    // other whatever the column spacing.
    const QString simplified = text.simplified();
    EXPECT_TRUE(simplified.contains(u("Flurstück: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("Gemarkung: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("TK 25: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("DGK 5: -"))) << text.toStdString();
    // The easting captions "R.", "MIN R." and "MAX R." share this ending, so one search rules out
    // all three.
    EXPECT_FALSE(text.contains(u("R.")));
    EXPECT_TRUE(text.contains(u("keine Beschreibung vorhanden")));
}

// The cut happens within page 1: the description does not run on to another page, and the page
// count stays at two.
TEST_P(FindSpotPrints, DescriptionTooLongForThePageEndsWithAnEllipsis)
{
    findSpot();
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines.append(u("Zeile %1").arg(i, 3, 10, QLatin1Char('0')));
    script({u("dialog: frmPrint click btnPrint")});
    mPrint::printFndStBlatt(7, lines.join(kCrLf), QString());
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u("Zeile 001")));
    EXPECT_TRUE(text.contains(u("...")));
    EXPECT_FALSE(text.contains(u("Zeile 150")));
    // Page 2 is the map page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
}

// One point gives a single row without MIN and MAX. An easting of 0 counts as no coordinate and
// suppresses the northing too, although that is filled.
TEST_P(FindSpotPrints, SingleCoordinatePrintsEastingAndNorthingUnlessItIsZero)
{
    findSpot();
    const struct
    {
        const char *x;
        bool shown;
    } cases[] = {{"3512345.5", true}, {"0", false}};
    for (const auto &c : cases) {
        execRaw(u("DELETE FROM tbFndStKoord"));
        QFile::remove(pdf);
        coordinate(1, 7, c.x, "5712000");
        script({u("dialog: frmPrint click btnPrint")});
        mPrint::printFndStBlatt(7, u("x"), u("y"));
        const QString text = pdfText().simplified();
        EXPECT_EQ(text.contains(u("H. 5712000")), c.shown) << c.x << text.toStdString();
        EXPECT_FALSE(text.contains(u("MIN")));
    }
}

// The ID 99 does not exist. The sheet reports an error after the print dialog, and the answer 2
// leaves without writing a file.
TEST_P(FindSpotPrints, MissingFindSpotPrintsNoSheet)
{
    findSpot();
    script({u("dialog: frmPrint click btnPrint"), u("error: 2")});
    mPrint::printFndStBlatt(99, u("x"), QString());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("printFndStBlatt"));
}

namespace {

using Word = PdfWord;

QList<Word> wordsOf(const QString &bbox, double margin)
{
    return pdfWordsOf(bbox, margin);
}

// The nth (0-based) word with this text on the page.
Word wordOf(const QList<Word> &words, const QString &text, int page = 1, int nth = 0)
{
    // The counter goes down only on a word that matches both text and page, since && stops at the
    // first false part. With nth 1 the first match is passed over and the second returned. If
    // there is none, the test is marked as failed but carries on with an empty word.
    for (const Word &w : words)
        if (w.text == text && w.page == page && nth-- == 0)
            return w;
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

} // namespace

// A4 with 3.4 mm margins leaves 210 - 6.8 = 203.2 mm, the width for which the layout tests further
// down expect columns at 15, 78 and 133 mm. This test confirms the same figures on a real PDF.
TEST_P(FindSpotPrints, SheetOnA4WithNarrowMarginsPutsColumnsFooterAndMapInPlace)
{
    const QString pdfimages = outsideChecker(u("pdfimages"));
    if (pdfimages.isEmpty() || pdftotext.isEmpty())
        return;
    PrinterService::setPdfLayoutForTests(210, 297, 3.4);
    findSpot();
    coordinate(1, 7, "3512345.5", "5712000");
    QImage map(2000, 1500, QImage::Format_RGB32);
    map.fill(Qt::darkGreen);
    script({u("dialog: frmPrint click btnPrint")});
    // The map is passed as a function that returns the picture, not as the picture itself.
    mPrint::printFndStBlatt(7, u("Text"), u("Am Hang"), [&] { return map; });
    PrinterService::setPdfLayoutForTests(-1, 0, 0);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), pdf, u("-")}), 3.4);
    EXPECT_NEAR(wordOf(words, u("Gemarkung:")).x, 15, 0.3);
    EXPECT_NEAR(wordOf(words, u("Feldmark")).x, 35, 0.3);
    EXPECT_NEAR(wordOf(words, u("Gemeinde:")).x, 78, 0.3);
    EXPECT_NEAR(wordOf(words, u("Tarnholm"), 1, 1).x, 97, 0.3); // the first ends the office line
    EXPECT_NEAR(wordOf(words, u("Landkr.:")).x, 133, 0.3);
    EXPECT_NEAR(wordOf(words, u("Kreis")).x, 149, 0.3);
    // The last word of the footer has to end at the right-hand limit, 203.2 - 15 = 188.2 mm.
    EXPECT_NEAR(wordOf(words, u("1.5")).x2, 188.2, 0.6);
    EXPECT_TRUE(text.contains(u("FS 2026/7 - Karte")));
    EXPECT_EQ(wordOf(words, u("Karte"), 2).page, 2);
    int maps = 0;
    for (const QString &line : checkerOutput(pdfimages, {u("-list"), pdf}).split(u'\n')) {
        const QStringList c = line.simplified().split(u' ');
        // Skips the table's headings and anything that is not a plain picture, such as a
        // transparency mask. Of the columns, 0 is the page, 3 the width in pixels and 12 the
        // horizontal resolution.
        if (c.size() < 14 || c[2] != u("image"))
            continue;
        ++maps;
        EXPECT_EQ(c[0], u("2"));
        // Pixels divided by pixels per inch, times 25.4, give the printed width. The 2000 pixels
        // at about 294 per inch make the expected 173 mm.
        EXPECT_NEAR(c[3].toDouble() / c[12].toDouble() * 25.4, 173, 1) << line.toStdString();
    }
    EXPECT_EQ(maps, 1);
}

// Prints the same sheet twice, first cancelled and then for real. The cancelled run must also
// leave the printer's unit as it was.
TEST_P(FindSpotPrints, CitySheetBannerIsRedOnBothPagesAndCancelPrintsNothing)
{
    const QString pdftoppm = outsideChecker(u("pdftoppm"));
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        return;
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, Beschreibung, Erfassung) VALUES "
              "(9, 'BD 9', 'Stadtmauer', 'sensible Daten')"));
    Module1::loadNameConvention();
    struct Map : mPrint::FindSpotMapSource
    {
        QImage getUebersichtMap(int &widthMm) override
        {
            widthMm = 0;
            QImage img(800, 600, QImage::Format_RGB32);
            img.fill(Qt::gray);
            return img;
        }
    } source;
    // The source is a local object, so the registration is removed again right after printing,
    // before an assertion can leave the test with a dangling pointer.
    mPrint::setFindSpotMapSource(&source);
    script({u("dialog: frmPrint click btnCancel")});
    const int unit = PrinterService::scaleMode();
    mPrint::printFndStBlattZr(9, u("Text"), u("Hauptstr. 1"), u("B 2"), u("MKZ 4"), u("Mauer"), 1,
                              u("01.02.2020"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(PrinterService::scaleMode(), unit);
    script({u("dialog: frmPrint click btnPrint")});
    mPrint::printFndStBlattZr(9, u("Text"), u("Hauptstr. 1"), u("B 2"), u("MKZ 4"), u("Mauer"), 1,
                              u("01.02.2020"));
    mPrint::setFindSpotMapSource(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u("Bodendenkmal")));
    EXPECT_TRUE(text.contains(u("Tag der Eintragung")));
    EXPECT_TRUE(text.contains(u("aus Sedimo 1.6")));
    // The PDF was printed with 5 mm margins. They are taken off here and added again below, where
    // the picture of the whole page is searched.
    const QList<Word> words = wordsOf(checkerOutput(pdftotext, {u("-bbox"), pdf, u("-")}), 5);
    QTemporaryDir dir;
    checkerOutput(pdftoppm, {u("-r"), u("150"), u("-png"), pdf, dir.filePath(u("p"))});
    for (int page : {1, 2}) {
        const Word w = wordOf(words, u("sensible"), page);
        const QImage img(dir.filePath(u("p-%1.png").arg(page)));
        ASSERT_FALSE(img.isNull()) << page;
        // The page is rendered at 150 dots per inch, about 5.9 pixels to the millimetre.
        const double px = 150 / 25.4;
        int red = 0;
        // Searches a strip 3 mm high from the top of the word and as wide as the word. The
        // thresholds accept only strong red, so black text and grey map pixels do not count.
        for (int y = int((w.y + 5) * px); y < int((w.y + 8) * px); ++y)
            for (int x = int((w.x + 5) * px); x < int((w.x2 + 5) * px); ++x) {
                const QColor c = img.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        EXPECT_GT(red, 20) << page;
    }
}

SEDIMO_DB_BACKENDS(FindSpotPrints);

// --- the sheets' layout, drawn on a surface with fixed metrics ---------------

namespace {

using Op = RecordingSurface::Op;

// A page of the same 203.2 mm width as A4 with 3.4 mm margins, and 290 mm high. As in any class,
// members are initialised in the order they are declared, so device has to stay above s.
struct SheetPage
{
    FixedMetricsSurface device{203.2, 290, true};
    RecordingSurface s{device};
    SheetPage() { s.setScaleMode(PrintSurface::Millimetres); }
    // The first text drawn that equals t.
    Op text(const QString &t) const
    {
        for (const Op &op : s.texts())
            if (op.text == t)
                return op;
        // Marks the test as failed and returns an empty operation, so the remaining checks still
        // run. Use drawn() where a text may be absent.
        ADD_FAILURE() << "not drawn: " << t.toStdString();
        return {};
    }
    bool drawn(const QString &t) const
    {
        for (const Op &op : s.texts())
            if (op.text == t)
                return true;
        return false;
    }
    // A line counts as horizontal if both ends have the same y, which leaves out the vertical
    // frame lines.
    QList<Op> horizontalRules(int page) const
    {
        QList<Op> out;
        for (const Op &op : s.lines())
            if (op.page == page && op.y == op.y2)
                out.append(op);
        return out;
    }
    QList<Op> pictures() const
    {
        QList<Op> out;
        for (const Op &op : s.ops())
            if (op.kind == RecordingSurface::Picture)
                out.append(op);
        return out;
    }
};

// Filled the way an empty record prints, with dashes in the place fields and no points. Tests then
// change just the field they are about.
mPrint::FndStSheet sheet()
{
    mPrint::FndStSheet d;
    d.fndStNr = u("FS 7");
    for (QString *v : {&d.gemarkung, &d.gemeinde, &d.landkreis, &d.ortsteil, &d.regBez, &d.flur,
                       &d.flurstNr, &d.identNr, &d.tk25, &d.dgk5, &d.parcel})
        *v = u("-");
    d.bezeichnung = u("Hügel");
    d.description = u("Text");
    return d;
}

// An invalid QVariant gives an empty coordinate, which is different from 0: an empty value is left
// out of the extent, while a single point with easting 0 gives no row at all.
mPrint::FndStSheet::Point point(const QVariant &x, const QVariant &y)
{
    return {FieldValue::fromVariant(x), FieldValue::fromVariant(y)};
}

} // namespace

// W is the width less 8 mm, rounded: 203.2 - 8 = 195.2 gives 195. C is a third of what remains
// after another 20 mm, 175.2 / 3 = 58.4, so 58. The second column starts at C + 20 = 78. widthTo
// gives the distance to the right edge as a negative whole number.
TEST(FindSpotSheetLayout, ColumnsAndMarginsFollowThePrintableWidth)
{
    const mPrint::FndStLayout g = mPrint::fndStLayout(203.2);
    EXPECT_EQ(g.W, 195);
    EXPECT_EQ(g.C, 58);
    EXPECT_DOUBLE_EQ(g.M, 188.2);
    EXPECT_EQ(QList<int>(g.labelX, g.labelX + 3), (QList<int>{15, 78, 133}));
    EXPECT_EQ(QList<int>(g.valueX, g.valueX + 3), (QList<int>{35, 97, 149}));
    EXPECT_EQ(g.widthTo(g.M), -15);
    EXPECT_EQ(g.widthTo(g.C + 20), -125); // 203.2 - 78 = 125.2
    // (210 - 8 - 20) / 3 = 60.67; 200 - 8 = 192, (192 - 20) / 3 = 57.33
    EXPECT_EQ(mPrint::fndStLayout(210).C, 61);
    EXPECT_EQ(mPrint::fndStLayout(200).C, 57);
    // halves to even: W = 196.5 -> 196
    EXPECT_EQ(mPrint::fndStLayout(204.5).W, 196);
}

// With the last argument true the old bottom is ignored, which is why 99 has no effect, and a
// negative value becomes 0. Otherwise the lower of the two positions on the page wins: 38 leaves
// 40 as it is, 44.6 moves it to 45.
TEST(FindSpotSheetLayout, BlockBottomStartsAtTheFirstValueAndOnlyGoesDown)
{
    EXPECT_EQ(mPrint::fndStBlockBottom(99, 40.5, true), 40); // halves to even
    EXPECT_EQ(mPrint::fndStBlockBottom(99, -3, true), 0);
    EXPECT_EQ(mPrint::fndStBlockBottom(40, 38, false), 40);
    EXPECT_EQ(mPrint::fndStBlockBottom(40, 44.6, false), 45);
}

// Eastings and northings are evaluated separately, and empty values are passed over. In the
// outline case the lowest northing, 5711800, comes from a point that has no easting. A first row
// without northing must not turn the minimum into 0 or blank. The sum 0.1 + 0.2 has to print as
// 0,3 without its binary remainder.
TEST(FindSpotSheetLayout, CoordinateExtentByRows)
{
    using Rows = QList<mPrint::FndStSheet::Point>;
    const struct
    {
        const char *name;
        Rows points;
        QStringList expect; // caption value caption value per row
    } cases[] = {
        {"none", {}, {}},
        {"one", {point(3456789.1, 5712000)}, {u("R."), u("3456789,1"), u("H."), u("5712000")}},
        {"one with easting 0", {point(0, 5712000)}, {}},
        {"one without northing",
         {point(3456789.1, QVariant())},
         {u("R."), u("3456789,1"), u("H."), u("")}},
        {"centre and outline",
         {point(3512345.5, 5712000), point(3512300, 5712100.25), point(3512400, 5711900),
          point(3512350, QVariant()), point(QVariant(), 5711800)},
         {u("MIN R."), u("3512300"), u("MIN H."), u("5711800"), u("MAX R."), u("3512400"),
          u("MAX H."), u("5712100,25")}},
        {"first row without northing",
         {point(1000, QVariant()), point(2000, 3000), point(1500, 3500)},
         {u("MIN R."), u("1000"), u("MIN H."), u("3000"), u("MAX R."), u("2000"), u("MAX H."),
          u("3500")}},
        {"binary rest", {point(0.1 + 0.2, 1)}, {u("R."), u("0,3"), u("H."), u("1")}},
    };
    for (const auto &c : cases) {
        QStringList got;
        for (const auto &r : mPrint::fndStExtent(c.points).rows)
            got << r.eastCaption << r.east << r.northCaption << r.north;
        EXPECT_EQ(got, c.expect) << c.name;
    }
}

// Fixes the vertical distances for a sheet without points: the row of coordinates takes up no
// space and has no rule of its own, leaving four rules on the page.
TEST(FindSpotSheetLayout, WithoutCoordinatesTheDesignationFollowsRowDByFive)
{
    SheetPage p;
    mPrint::drawFndStSheet(p.s, sheet(), QImage());
    // Lines are 4 mm: row D at its top, the bottom 4 below, the designation 5 further.
    const Op tk = p.text(u("TK 25:"));
    const Op name = p.text(u("Hügel"));
    EXPECT_DOUBLE_EQ(name.y, tk.y + 4 + 5);
    EXPECT_FALSE(p.drawn(u("R.")));
    // Rules on page 1: header, title, after row C, the closing one.
    EXPECT_EQ(p.horizontalRules(1).size(), 4);
    for (const char *label : {"Gemarkung:", "Ortsteil:", "Flur:", "TK 25:"})
        EXPECT_DOUBLE_EQ(p.text(u(label)).x, 15) << label;
    for (const char *label : {"Gemeinde:", "Flurst.-Nr:", "DGK 5:"})
        EXPECT_DOUBLE_EQ(p.text(u(label)).x, 78) << label;
    for (const char *label : {"Landkr.:", "Reg.-Bez.:", "Flurstück:", "Ident.Nr.:"})
        EXPECT_DOUBLE_EQ(p.text(u(label)).x, 133) << label;
    EXPECT_TRUE(p.text(u("Hügel")).font.bold);
    EXPECT_FALSE(p.text(u("Text")).font.bold);
    // The footer ends at M.
    const QString footer =
        u("gedruckt am: ") + QDate::currentDate().toString(u("dd.MM.yyyy")) + u(" aus Sedimo 1.5");
    const Op f = p.text(footer);
    // The fixed metrics make a footer character 2 mm wide, so the text's right end is its x plus
    // twice its length.
    EXPECT_NEAR(f.x + 2.0 * footer.size(), 188.2, 0.6);
}

// The coordinate row starts 2 mm below row D and the designation 5 mm below that row. The
// designation thus stands 15 mm under the top of row D, not 9 as without a point, and a fifth rule
// is added.
TEST(FindSpotSheetLayout, OneCoordinateRowHasItsRuleAndLowersTheDesignation)
{
    SheetPage p;
    mPrint::FndStSheet d = sheet();
    d.points = {point(3456789.1, 5712000)};
    mPrint::drawFndStSheet(p.s, d, QImage());
    const Op tk = p.text(u("TK 25:"));
    const Op r = p.text(u("R."));
    EXPECT_DOUBLE_EQ(r.y, tk.y + 4 + 2);
    EXPECT_DOUBLE_EQ(p.text(u("3456789,1")).x, 35);
    EXPECT_DOUBLE_EQ(p.text(u("H.")).x, 78);
    EXPECT_DOUBLE_EQ(p.text(u("5712000")).x, 97);
    EXPECT_EQ(p.horizontalRules(1).size(), 5);
    EXPECT_DOUBLE_EQ(p.text(u("Hügel")).y, r.y + 4 + 5);
}

TEST(FindSpotSheetLayout, OverLongDescriptionEndsWithAnEllipsisAndTheRuleFollows)
{
    SheetPage p;
    mPrint::FndStSheet d = sheet();
    QStringList lines;
    // At 4 mm a line, 80 lines need 320 mm, more than the whole page of 290 mm.
    for (int i = 0; i < 80; ++i)
        lines << u("Zeile %1").arg(i);
    d.description = lines.join(kCrLf);
    mPrint::drawFndStSheet(p.s, d, QImage());
    bool ellipsis = false;
    for (const Op &op : p.s.texts())
        ellipsis = ellipsis || (op.page == 1 && op.text == u("..."));
    EXPECT_TRUE(ellipsis);
    EXPECT_FALSE(p.drawn(u("Zeile 79")));
    const QList<Op> rules = p.horizontalRules(1);
    ASSERT_EQ(rules.size(), 4);
    double lastLine = 0;
    // Texts are recorded in drawing order, so the last match is the lowest line that was still
    // printed.
    for (const Op &op : p.s.texts())
        if (op.text.startsWith(u("Zeile ")))
            lastLine = op.y;
    EXPECT_GE(rules.last().y, lastLine + 4); // below the cut text
}

// The first map is limited by the width: 203.2 - 30 gives 173 mm, and three quarters of it 129.75,
// rounded to 130. The second would be 519 mm high at that width, so the height is the limit there
// and the width shrinks with it.
TEST(FindSpotSheetLayout, MapPageKeepsTheMapInsideThePrintableArea)
{
    const struct
    {
        QSize map;
        double width, height;
    } cases[] = {
        {{2000, 1500}, 173, 130}, // min(190, 203.2 - 30), aspect kept
        {{1000, 3000}, 0, 0},     // too high: capped at the bottom less 8 mm
    };
    for (const auto &c : cases) {
        SheetPage p;
        QImage map(c.map, QImage::Format_RGB32);
        map.fill(Qt::green);
        mPrint::drawFndStSheet(p.s, sheet(), map);
        EXPECT_EQ(p.s.page(), 2);
        EXPECT_TRUE(p.drawn(u("FS 7 - Karte")));
        const QList<Op> pics = p.pictures();
        ASSERT_EQ(pics.size(), 1);
        const Op &m = pics.first();
        EXPECT_EQ(m.page, 2);
        EXPECT_DOUBLE_EQ(m.x, 15);
        EXPECT_DOUBLE_EQ(m.y, p.text(u("FS 7 - Karte")).y + 10);
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(m.x2 - m.x, c.width);
            EXPECT_DOUBLE_EQ(m.y2 - m.y, c.height);
        } else {
            EXPECT_LE(m.y2, 290 - 8);
            EXPECT_NEAR((m.x2 - m.x) / (m.y2 - m.y), 1.0 / 3, 0.02);
        }
    }
}

// --- the city register's sheet -------------------------------------------------

namespace {

// A status of 1 gives the sheet titled "Bodendenkmal", 2 the one titled "Fundstelle". The column
// values W1 to W5 differ, so a text found on the page identifies its column.
mPrint::FndStZrSheet citySheet(int status)
{
    mPrint::FndStZrSheet d;
    d.fndStNr = u("BD 12");
    d.bezeichnung = u("Stadtmauer");
    d.description = u("Beschreibung");
    d.status = status;
    for (int i = 0; i < 5; ++i)
        d.column[i] = u("W%1").arg(i + 1);
    return d;
}

struct StubMap : mPrint::FindSpotMapSource
{
    int calls = 0;
    QImage getUebersichtMap(int &widthMm) override
    {
        ++calls;
        widthMm = 999;
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(Qt::blue);
        return img;
    }
};

} // namespace

// The name convention is global and one of the tests overwrites an entry in it. Loading it before
// and after each test keeps that change from reaching others.
class CitySheetLayout : public ::testing::Test
{
protected:
    void SetUp() override { Module1::loadNameConvention(); }
    void TearDown() override { Module1::loadNameConvention(); }
};

// The number stands behind the title, so its position depends on the title's length: 12 characters
// give 12 * 2 + 16 = 40 mm, 10 characters give 36 mm. The map page repeats the position although
// its own text is different.
TEST_F(CitySheetLayout, StatusDecidesTitleColumnCaptionAndWhereTheNumberStands)
{
    SheetPage monument, spot;
    mPrint::drawFndStZrSheet(monument.s, citySheet(1), QImage());
    mPrint::drawFndStZrSheet(spot.s, citySheet(2), QImage());
    EXPECT_TRUE(monument.drawn(u("Bodendenkmal")));
    EXPECT_TRUE(monument.drawn(u("Tag der Eintragung")));
    EXPECT_FALSE(monument.drawn(u("zugehöriges BD")));
    EXPECT_TRUE(spot.drawn(u("Fundstelle")));
    EXPECT_TRUE(spot.drawn(u("zugehöriges BD")));
    // N: the title's width in 10 pt bold (2 mm a character) plus 16.
    EXPECT_DOUBLE_EQ(monument.text(u("BD 12")).x, 12 * 2 + 16);
    EXPECT_DOUBLE_EQ(spot.text(u("BD 12")).x, 10 * 2 + 16);
    // Page 2 uses the same N.
    EXPECT_DOUBLE_EQ(monument.text(u("BD 12 - Karte")).x, 40);
    for (const char *c : {"Straße", "Tag der Erfassung", "MKZ-Nr.", "Typ"})
        EXPECT_TRUE(monument.text(u(c)).font.bold) << c;
    EXPECT_DOUBLE_EQ(monument.text(u("W1")).x, 16);
    EXPECT_DOUBLE_EQ(monument.text(u("W5")).x, 170);
    EXPECT_TRUE(monument.drawn(u("gedruckt am: ") + QDate::currentDate().toString(u("dd.MM.yyyy")) +
                               u(" aus Sedimo 1.6")));
}

TEST_F(CitySheetLayout, AWrappedValueLowersTheFrameBottomAndAllVerticals)
{
    const auto frame = [](const mPrint::FndStZrSheet &d) {
        SheetPage p;
        mPrint::drawFndStZrSheet(p.s, d, QImage());
        QList<double> bottoms;
        // Equal x at both ends picks the vertical lines. Five columns have six of them, counting
        // the two outer edges.
        for (const Op &op : p.s.lines())
            if (op.page == 1 && op.x == op.x2)
                bottoms.append(op.y2);
        return bottoms;
    };
    const QList<double> one = frame(citySheet(1));
    mPrint::FndStZrSheet wrapped = citySheet(1);
    // Three lines in one column make the whole row taller. The other columns' lines must follow,
    // or the frame would be ragged at the bottom.
    wrapped.column[3] = u("MKZ 1") + kCrLf + u("MKZ 2") + kCrLf + u("MKZ 3");
    const QList<double> three = frame(wrapped);
    ASSERT_EQ(one.size(), 6);
    ASSERT_EQ(three.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(one[i], one[0]);
        EXPECT_DOUBLE_EQ(three[i], one[i] + 8) << i; // two more 4 mm lines
    }
}

// The banner's red must be set back after each use: the final branch checks that any other text on
// the two pages is black. The header text comes from the name convention and appears once per
// page, like the banner.
TEST_F(CitySheetLayout, SensitiveRecordShowsARedBannerOnBothPagesAndTheHeaderSetting)
{
    Module1::ncNameFndSt[14] = u("Denkmalamt Tarnholm");
    SheetPage p;
    mPrint::FndStZrSheet d = citySheet(2);
    d.erfassung = u("sensible Daten");
    QImage map(800, 600, QImage::Format_RGB32);
    map.fill(Qt::blue);
    mPrint::drawFndStZrSheet(p.s, d, map);
    int banners = 0, headers = 0;
    for (const Op &op : p.s.texts()) {
        if (op.text == u("*** sensible Daten ***")) {
            ++banners;
            EXPECT_EQ(op.color, QColor(255, 0, 0));
            EXPECT_TRUE(op.font.bold);
            EXPECT_EQ(op.font.size, 12);
        } else if (op.text == u("Denkmalamt Tarnholm")) {
            ++headers;
        } else {
            EXPECT_EQ(op.color, QColor(Qt::black)) << op.text.toStdString();
        }
    }
    EXPECT_EQ(banners, 2);
    EXPECT_EQ(headers, 2);
    const QList<Op> pics = p.pictures();
    ASSERT_EQ(pics.size(), 1);
    // The map is 176 mm wide, centred and rounded to a whole millimetre; three quarters of the
    // width give the height of 132 mm.
    EXPECT_DOUBLE_EQ(pics[0].x, 14); // (203.2 - 176) / 2 = 13.6
    EXPECT_DOUBLE_EQ(pics[0].x2 - pics[0].x, 176);
    EXPECT_DOUBLE_EQ(pics[0].y2 - pics[0].y, 132);
}

// The message is the single dialog scripted. Adding exactly one entry to the transcript shows that
// no print dialog was opened before or after it.
TEST_F(CitySheetLayout, WithoutTheRegisterMapItSaysSoAndShowsNoDialog)
{
    mPrint::setFindSpotMapSource(nullptr);
    // The transcript may already hold entries from earlier tests, so the growth is compared and
    // not the total.
    const int before = int(dialogs().transcript().size());
    dialogs().addScript({u("msgbox: OK")});
    mPrint::printFndStBlattZr(1, u("x"), u("1"), u("3"), u("4"), u("5"), 1, u("2"));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    const auto &t = dialogs().transcript();
    ASSERT_EQ(t.size(), before + 1);
    EXPECT_EQ(t.last().value(u("kind")).toString(), u("msgbox"));
    EXPECT_TRUE(t.last().value(u("text")).toString().contains(u("Karte des Fundstellenregisters")));
}
