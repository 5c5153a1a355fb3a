// The symbol font and the two printouts of the find-spot register: the
// symbol catalogue and the find-spot sheet, printed to PDF and read back.
#include "core/TextLiterals.h"
#include "core/db/Schema.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/mHelper_print.h"
#include "reports/mPrint.h"
#include "reports/mPrint_findspots.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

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

int darkPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

TEST(SymbolFont, RegistersTheFamilySignatAtStart)
{
    // The application object of the test registered it, as the program's does.
    EXPECT_TRUE(QFile::exists(SymbolFont::filePath())) << SymbolFont::filePath().toStdString();
    EXPECT_TRUE(QFontDatabase::families().contains(u("Signat")));
    EXPECT_TRUE(SymbolFont::registerFont());
    QFont f(SymbolFont::family());
    EXPECT_EQ(QFontInfo(f).family(), u("Signat"));
}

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
        mHelper::setPrintToPdfForTests(pdf);
    }
    void TearDown() override
    {
        mHelper::setPrintToPdfForTests(QString());
        DbTest::TearDown();
    }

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
    QList<QStringList> pages()
    {
        QList<QStringList> out;
        const QString text = pdfText();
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
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (8, 'FS leer')"));
    }

    void coordinate(int id, int fndSt, const char *x, const char *y)
    {
        execRaw(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordX, "
                  "FndStKoordY) VALUES (%1, %2, 1, %3, %4)")
                    .arg(id)
                    .arg(fndSt)
                    .arg(u(x), u(y)));
    }

    QString pdfText() const { return checkerOutput(pdftotext, {u("-layout"), pdf, u("-")}); }

    QString pdf, pdftotext, pdffonts;
};

TEST_P(FindSpotPrints, CatalogueHasTenTypesAPage)
{
    const struct
    {
        int count;
        QList<int> perPage;
        int sheets; // a page is begun after every tenth entry, the last one too
    } cases[] = {{25, {10, 10, 5}, 3}, {20, {10, 10}, 3}, {3, {3}, 1}, {0, {}, 1}};
    for (const auto &c : cases) {
        execRaw(u("DELETE FROM tbSignaturen"));
        QFile::remove(pdf);
        symbols(c.count);
        script({u("dialog: frmPrint click cmdOK")});
        mPrint::PrintSymbols();
        ASSERT_TRUE(QFile::exists(pdf)) << c.count;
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

TEST_P(FindSpotPrints, CatalogueDrawsTheSymbolsInTheSymbolFont)
{
    symbols(2);
    script({u("dialog: frmPrint click cmdOK")});
    mPrint::PrintSymbols();
    const QString list = checkerOutput(pdffonts, {pdf});
    EXPECT_TRUE(list.contains(u("Signat"))) << list.toStdString();
}

TEST_P(FindSpotPrints, CancelledDialogPrintsNothingAndKeepsThePrinter)
{
    symbols(3);
    findSpot();
    mPrint::setCurrentPrinterName(QString());
    script({u("dialog: frmPrint click cmdCancel")});
    mPrint::PrintSymbols();
    script({u("dialog: frmPrint click cmdCancel")});
    mPrint::printFndStBlatt(7, u("Text"), QString());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(mPrint::currentPrinterName(), QString());
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(FindSpotPrints, CatalogueRowWithoutNameOrCharacterGoesToTheErrorReporter)
{
    symbols(3);
    execRaw(u("UPDATE tbSignaturen SET Denkmaltyp = NULL WHERE SigID = 2"));
    execRaw(u(
        "INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr) VALUES (4, 'Typ 04', 300)"));
    // Continue: the faulty rows are left out, the others printed.
    script({u("dialog: frmPrint click cmdOK"), u("error: 1"), u("error: 1")});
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
    script({u("dialog: frmPrint click cmdOK"), u("error: 2"), u("error: 2")});
    mPrint::PrintSymbols();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("PrintSymbols"));
}

TEST_P(FindSpotPrints, SheetShowsPlaceSheetsExtentParcelAndDescription)
{
    findSpot();
    coordinate(1, 7, "3512345.5", "5712000");
    coordinate(2, 7, "3512300", "5712100.25");
    coordinate(3, 7, "3512400", "5711900");
    script({u("dialog: frmPrint click cmdOK")});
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
    script({u("dialog: frmPrint click cmdOK")});
    mPrint::printFndStBlatt(8, u("keine Beschreibung vorhanden"), QString());
    const QString text = pdfText();
    const QString simplified = text.simplified();
    EXPECT_TRUE(simplified.contains(u("Flurstück: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("Gemarkung: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("TK 25: -"))) << text.toStdString();
    EXPECT_TRUE(simplified.contains(u("DGK 5: -"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u("R.")));
    EXPECT_TRUE(text.contains(u("keine Beschreibung vorhanden")));
}

TEST_P(FindSpotPrints, DescriptionTooLongForThePageEndsWithAnEllipsis)
{
    findSpot();
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines.append(u("Zeile %1").arg(i, 3, 10, QLatin1Char('0')));
    script({u("dialog: frmPrint click cmdOK")});
    mPrint::printFndStBlatt(7, lines.join(kCrLf), QString());
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u("Zeile 001")));
    EXPECT_TRUE(text.contains(u("...")));
    EXPECT_FALSE(text.contains(u("Zeile 150")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1)
        << "one page: the map page is not part of this version";
}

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
        script({u("dialog: frmPrint click cmdOK")});
        mPrint::printFndStBlatt(7, u("x"), u("y"));
        const QString text = pdfText().simplified();
        EXPECT_EQ(text.contains(u("H. 5712000")), c.shown) << c.x << text.toStdString();
        EXPECT_FALSE(text.contains(u("MIN")));
    }
}

TEST_P(FindSpotPrints, MissingFindSpotPrintsNoSheet)
{
    findSpot();
    script({u("dialog: frmPrint click cmdOK"), u("error: 2")});
    mPrint::printFndStBlatt(99, u("x"), QString());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("printFndStBlatt"));
}

SEDIMO_DB_BACKENDS(FindSpotPrints);
