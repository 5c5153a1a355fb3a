// The document window's files and print as other programs read them:
// LibreOffice, pandoc, poppler and file. All LibreOffice conversions of the
// reports run in one call (one start of LibreOffice), so the documents of
// every report checked this way are written first and converted together.
#include "reports/frmRtf.h"
#include "reports/tests/CatalogueDbTest.h"
#include "reports/tests/BfnCatalogueDbTest.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/mHelper_print.h"
#include "reports/WordProcessor.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mPrint.h"
#include "testsupport/OfficeConversion.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <gtest/gtest.h>

namespace {

// Draws a filled picture with a black diagonal and returns its encoded bytes. The bytes themselves
// matter: the test puts them into the report and later looks for the same JPEG bytes inside
// LibreOffice's ODT.
QByteArray encodedPicture(const char *format, QColor colour, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // The modulo keeps the row inside a picture wider than high: at 40 x 20, column 25 is drawn in
    // row 5, so the diagonal runs across twice.
    for (int x = 0; x < w; ++x)
        image.setPixelColor(x, x % h, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The report fixture: a 13 pt bold title, hanging-indent paragraphs with
// tabs, characters of every range, empty paragraphs, both kinds of picture,
// three pages.
void writeReport(RichTextSink &s, const QByteArray &png, const QByteArray &jpeg, bool allScripts)
{
    // Font, size and bold are set before the text they are to format, so the order of these calls
    // and the selText calls is part of the fixture.
    s.setSelFontName(u("Arial"));
    s.setSelFontSize(13);
    s.setSelBold(true);
    s.selText(u("Fundkatalog\r\n"));
    s.setSelBold(false);
    s.setSelFontSize(11);
    // 2500 twips are 2500 / 1440 = 1.736 inches, which LibreOffice's HTML shows as a margin of
    // 1.74in and a first-line indent of -1.74in. A change here must be carried to those checks.
    // The tab stands at the same place, so the text after a tab lines up with the wrapped lines.
    s.setSelHangingIndent(2500);
    s.setTabs({2500});
    // Braces and the backslash are RTF's own syntax and come through only if the writer escapes
    // them. The ł and Ω have no place in the Western ANSI code page, so they are left out for the
    // report that is to be saved as ANSI text.
    s.selText(allScripts ? u("Zeichen:\täöüß€ ł Ω {}\\ Ende\r\n") : u("Zeichen:\täöüß€ {}\\ Ende\r\n"));
    s.selText(u("\r\n\r\n"));
    // The number of entries decides the page count: the PDF checks expect exactly three pages and
    // look for the footer of page 3.
    for (int i = 1; i <= 140; ++i) {
        s.setSelBold(true);
        s.selText(QStringLiteral("Befund %1:\t").arg(i));
        s.setSelBold(false);
        s.selText(QStringLiteral("Grube mit dunkler Verfüllung Nummer %1\r\n").arg(i));
        if (i == 20) {
            s.insertImage(png);
            s.selText(u(" Bild "));
            s.insertImage(jpeg);
            s.selText(u("\r\n"));
        }
    }
    s.selText(u("Schluss"));
}

// Gives the folder for the written files: the one named by the environment variable, made if need
// be, or else the fallback. A variable set to an empty value counts as not set. The caller
// compares the result with its own data folder to know whether the files are being kept.
QString outputDir(const QString &fallback)
{
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    if (shots.isEmpty())
        return fallback;
    QDir().mkpath(shots);
    return shots;
}

// One word of a printed page. Pages count from 1, and y grows downwards from the top of the page,
// so a foot position is the page height less a distance.
struct Word
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// pdftotext -bbox: the words with their pages and boxes (points).
QList<Word> wordsOf(const QString &html, double *pageWidth, double *pageHeight)
{
    // The page size goes out through the two pointers. The last page with a readable size wins, so
    // the callers rely on pages of one size; without a match their starting values stay.
    QList<Word> words;
    const QRegularExpression pageRe(u("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    // The word is taken as it stands in the HTML, without decoding entities such as &amp;. The
    // words compared exactly below, "Seite" and page numbers, contain none.
    const QRegularExpression wordRe(
        u("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    qsizetype pos = 0;
    // The split removes the separator, so piece 0 is the HTML head before the first page and the
    // loop starts at 1. The separator is put back in front of each piece because the page
    // expression begins with it.
    const QStringList pages = html.split(u("<page "));
    for (int i = 1; i < pages.size(); ++i) {
        ++page;
        const QString chunk = u("<page ") + pages.at(i);
        const auto pm = pageRe.match(chunk);
        if (pm.hasMatch()) {
            *pageWidth = pm.captured(1).toDouble();
            *pageHeight = pm.captured(2).toDouble();
        }
        auto it = wordRe.globalMatch(chunk);
        while (it.hasNext()) {
            const auto m = it.next();
            words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
        }
    }
    Q_UNUSED(pos);
    return words;
}

// The catalogues' documents come from a database; what other programs read
// of them does not depend on its kind, so the test runs once, on the file
// database (the catalogue tests check their text on both kinds).
class DocumentChecks : public CatalogueDbTest
{
protected:
    // The print path and the progress window are process-wide and would reach into the next test.
    // They are reset here and not at the test's end, because a failed ASSERT or an early return
    // skips the rest of the test body but not TearDown. The base class comes last.
    void TearDown() override
    {
        mHelper::setPrintToPdfForTests(QString());
        Navigation::hideProgress();
        // Events still posted after the hiding are handled before the progress window's hooks are
        // taken away.
        QCoreApplication::processEvents();
        Navigation::installProgressWindow({});
        CatalogueDbTest::TearDown();
    }
};

// The pictures of an ODT package in document order, as their bytes.
QList<QByteArray> odtPictures(const QString &unzip, const QString &odt)
{
    // An ODT is a zip package, and unzip -p writes one entry to standard output. The order comes
    // from the references in content.xml, not from the package's listing, and a picture referred
    // to twice is returned twice. If unzip fails, the list stays empty and the caller's comparison
    // of sizes fails.
    QList<QByteArray> out;
    QProcess p;
    p.start(unzip, {u("-p"), odt, u("content.xml")});
    p.waitForFinished(30000);
    const QString content = QString::fromUtf8(p.readAllStandardOutput());
    auto it = QRegularExpression(u("xlink:href=\"(Pictures/[^\"]+)\"")).globalMatch(content);
    while (it.hasNext()) {
        // One call for each picture: unzip -p with several entries would run their bytes together
        // without a border between them.
        QProcess one;
        one.start(unzip, {u("-p"), odt, it.next().captured(1)});
        one.waitForFinished(30000);
        out << one.readAllStandardOutput();
    }
    return out;
}

// The word processor's document as OdtWordProcessor writes it, kept under a
// name of the test's instead of being opened on the desktop.
class KeptOdt : public WordProcessorDocument
{
public:
    explicit KeptOdt(QString path) : m_path(std::move(path)) {}
    void typeText(const QString &text) override { m_odt.typeText(text); }
    void typeParagraph() override { m_odt.typeParagraph(); }
    // The file is written at the moment the document is made visible, with the text typed so far;
    // setVisible(false) writes nothing. That the file exists after the diary's output therefore
    // also shows that the diary made its document visible.
    void setVisible(bool visible) override
    {
        if (visible)
            QTextDocumentWriter(m_path, QByteArrayLiteral("odf")).write(&m_odt.document());
    }

private:
    OdtWordProcessor m_odt;
    QString m_path;
};

// The lines of a text file: BOM and the final line ends left out.
QStringList linesOf(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    QString t = QString::fromUtf8(bytes);
    // Our own files end lines with CRLF and LibreOffice's with LF; after this both give the same
    // list. "a\r\n\r\nb\r\n\r\n" becomes "a", "", "b": empty lines inside stay, those at the end
    // go. An empty file gives a list of one empty string.
    t.replace(u("\r\n"), u("\n"));
    while (t.endsWith(u("\n")))
        t.chop(1);
    return t.split(u("\n"));
}

// The width of the three blanks after a page's number, in points: the
// footer is printed in the document box's font.
double footerBlanks(const frmRtf &w)
{
    // 2835 dots per metre are 2835 x 0.0254 = 72 dots per inch, so one pixel of this image is one
    // point and the width can be set against pdftotext's figures. One pixel is enough, since only
    // the resolution is used.
    QImage at72(1, 1, QImage::Format_RGB32);
    at72.setDotsPerMeterX(2835);
    at72.setDotsPerMeterY(2835);
    return QFontMetricsF(w.rtfTextControl->font(), &at72).horizontalAdvance(u("   "));
}

// Needs no database. The print path is process-wide, so it is cleared after the test, or later
// prints would go on into this test's file.
class PrintedDocument : public SedimoTest
{
protected:
    void TearDown() override
    {
        mHelper::setPrintToPdfForTests(QString());
        SedimoTest::TearDown();
    }
};

// Printed from the document window, each page holds only its own lines, and
// "Seite n" ends where the text "Seite n" and three blanks end at the
// printable right edge, centred between the text's foot and the printable
// area's bottom.
TEST_F(PrintedDocument, EachLineIsPrintedOnceAndThePageNumberStandsAtThePrintableEdge)
{
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    frmRtf w;
    RichTextSink &s = w.sink();
    s.setSelFontName(u("Arial"));
    s.setSelFontSize(11);
    // Three digits with leading zeros keep one line's name from being the start of another's:
    // "Zeile1" would also be counted in "Zeile10", while "Zeile001" stands for one line.
    for (int i = 1; i <= 160; ++i)
        s.selText(QStringLiteral("Zeile%1 der Liste\r\n").arg(i, 3, 10, QLatin1Char('0')));
    const QString pdf = dataPath(u("lines.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    // The answer to the print dialog has to be ready before FilePrint opens it, and so does the
    // PDF path set above.
    script({u("dialog: frmPrint click btnPrint")});
    w.FilePrint();
    ASSERT_TRUE(readBytes(pdf).startsWith("%PDF"));

    const QString plain = checkerOutput(pdftotext, {u("-layout"), pdf, u("-")});
    for (int i = 1; i <= 160; ++i) {
        const QString line = QStringLiteral("Zeile%1").arg(i, 3, 10, QLatin1Char('0'));
        // A line cut at a page break and printed on both pages would count 2, a line lost between
        // the pages 0.
        EXPECT_EQ(plain.count(line), 1) << line.toStdString();
    }

    double pw = 0, ph = 0;
    const QList<Word> words =
        wordsOf(checkerOutput(pdftotext, {u("-bbox"), pdf, u("-")}), &pw, &ph);
    const double blanks = footerBlanks(w);
    int pages = 0;
    // The loop stops one short of the end because it reads the word after "Seite". The body holds
    // only "Zeile...", "der" and "Liste", so "Seite" can come from the footer alone.
    for (int i = 0; i + 1 < words.size(); ++i) {
        const Word &seite = words.at(i);
        if (seite.text != u("Seite"))
            continue;
        ++pages;
        SCOPED_TRACE(seite.page);
        EXPECT_EQ(words.at(i + 1).text, QString::number(seite.page));
        EXPECT_NEAR(words.at(i + 1).xMax, pw - blanks, 1.0);
        // The text ends 600 twips (30 points) above the paper's foot.
        EXPECT_NEAR((seite.yMin + seite.yMax) / 2, ph - 15.0, 1.0);
    }
    // Also guards the loop above: without any footer in the PDF it would have compared nothing and
    // passed.
    EXPECT_GE(pages, 3);
}

// Writes all documents first, then hands them to the outside programs, with LibreOffice last. The
// bytes and texts kept on the way (png, jpeg, thumbBytes, twoText, diaryLines) are what the
// programs' results are compared with at the end.
TEST_P(DocumentChecks, OtherProgramsReadTheSavedAndPrintedDocumentAsWritten)
{
    const QString dir = outputDir(dataDir());
    const QByteArray png = encodedPicture("PNG", Qt::blue, 40, 20);
    const QByteArray jpeg = encodedPicture("JPEG", Qt::yellow, 30, 30);

    // The window's own Save (RTF, text) and Print.
    frmRtf w;
    writeReport(w.sink(), png, jpeg, true);
    // Two answers for the two FileSave calls below, taken in this order. The name carries no
    // extension; the two saves are read back as doc.rtf and doc.txt.
    script({u("file: ") + dir + u("/doc | 2"), u("file: ") + dir + u("/doc | 3")});
    // A kept folder of an earlier run: saved afresh, without the question.
    QFile::remove(dir + u("/doc.rtf"));
    QFile::remove(dir + u("/doc.txt"));
    w.FileSave();
    w.FileSave();
    mHelper::setPrintToPdfForTests(dir + u("/doc.pdf"));
    script({u("dialog: frmPrint click btnPrint")});
    w.FilePrint();
    if (dir != dataDir()) {
        // How the window shows the report, beside the files.
        w.resize(900, 700);
        w.grab().save(dir + u("/document.png"));
    }
    frmRtf ansi;
    // The same report without ł and Ω, so that its text fits a single-byte code page. The check
    // with file expects no UTF-8 for this one.
    writeReport(ansi.sink(), png, jpeg, false);
    RichTextFile::save(*ansi.rtfTextControl->document(), dir + u("/ansi.txt"),
                       RichTextFile::Form::Plain);
    // The find catalogue and the thumbnails as their writers make them.
    frmAusgabeStop::install();
    seedFindCatalogue();
    frmRtf catalogue;
    Recordset groups = findGroups();
    catalogue.fndAusgabeRTF(groups);
    const QString catalogueRtf = dir + u("/fnd_catalogue.rtf");
    RichTextFile::save(*catalogue.sink().document(), catalogueRtf, RichTextFile::Form::Rtf);
    Doc thumbDoc;
    // The picture bytes come back in the order they were written and are later compared one by one
    // with the pictures in LibreOffice's ODT.
    const QList<QByteArray> thumbBytes = writeThumbs(thumbDoc);
    const QString thumbsRtf = dir + u("/thumbs.rtf");
    RichTextFile::save(thumbDoc.document, thumbsRtf, RichTextFile::Form::Rtf);

    // The feature catalogue in both layouts, on its own scenario.
    for (const char *table : {"tbFndZettelMengen", "tbFundGrp", "tbFlaeche", "tbSchnitt",
                              "tbBefund", "tbAusgrab"})
        exec(u("DELETE FROM ") + u(table));
    // The find catalogue and the thumbnails are already saved, so emptying the tables cannot
    // change them; it keeps their rows out of the feature scenario seeded next.
    exec(u("DELETE FROM tbAuswahl WHERE AuswahlID = 9801"));
    seedFeatureCatalogue([this](const QString &sql) { exec(sql); });
    frmRtf featureBlock;
    Recordset featureRows = featureCatalogueRows(u("'12', '13', '5'"));
    featureBlock.bfnAusgabeRTF(featureRows);
    const QString bfnBlockRtf = dir + u("/bfn_block.rtf");
    RichTextFile::save(*featureBlock.sink().document(), bfnBlockRtf, RichTextFile::Form::Rtf);
    // The second feature catalogue over both excavations with the linked
    // sources (i95).
    source(60, u("G.jpg"), 9201, 1, 1, 10, 391);
    // H.jpg is the picture whose path the text check further down expects behind "Foto:".
    source(61, u("H.jpg"), 9201, 1, 2, 20, 391);
    frmRtf catalogueTwo;
    // Sorted by excavation first, so the features of one excavation follow one another under its
    // heading.
    Recordset twoRows = Navigation::executeSQL(
        u("SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS #[Befundnummer]#, "
          "BfnLage AS #[Lage]# FROM tbBefund WHERE BfnID IN (10, 11, 20) ORDER BY BfnAsgNr, Sort1"));
    QString twoList;
    catalogueTwo.bfnAusgabeRTFIlvana(twoRows, true, false, QString(), twoList, u("-1"), true,
                                     true, false, QString(), true);
    const QString twoRtf = dir + u("/bfn_two.rtf");
    RichTextFile::save(*catalogueTwo.sink().document(), twoRtf, RichTextFile::Form::Rtf);
    // Taken from the window's own document; it is the expected text for LibreOffice's reading of
    // the same RTF, so this catalogue needs no golden file.
    const QString twoText = catalogueTwo.sink().plainText();
    // Comes after the block layout and the second catalogue are saved, so it touches the row
    // layout alone. The rows are fetched again below for that reason.
    exec(u("UPDATE tbAusgrab SET AsgZeit = 1"));
    frmRtf featureList;
    featureRows = featureCatalogueRows(u("'12', '13', '5'"));
    BfnAusgabeOptions asRows;
    asRows.rows = true;
    featureList.bfnAusgabeRTF(featureRows, asRows);
    const QString bfnRowsRtf = dir + u("/bfn_rows.rtf");
    RichTextFile::save(*featureList.sink().document(), bfnRowsRtf, RichTextFile::Form::Rtf);

    // The diary of "Nordfeld" in the window, saved as RTF and text, and in
    // the word processor.
    exec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (905, 'Nordfeld')"));
    exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
           "(9610, 'Leiter', 40)"));
    // Anna's status 9610 is the "Leiter" entered above and appears in brackets after her name.
    // Jan's 9699 gets no entry here, and his name is expected without brackets.
    exec(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, MAStatus) VALUES "
           "(9901, 'Anna', 'Berg', 9610), (9902, 'Jan', 'Ott', 9699)"));
    // The times carry the date 1899-12-30, the zero day of Access times, and only the clock time
    // is to appear: 07:05:00 becomes "7:05 Uhr". The work text begins in lower case and holds a
    // line break on purpose: the word processor's version is expected to start with "Planum" and
    // to put the second line behind a tab.
    exec(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchBeginn, "
           "TagebuchEnde, TagebuchWetter, TagebuchArbeiten) VALUES (9901, 905, '2024-05-02 00:00:00', "
           "'1899-12-30 07:05:00', '1899-12-30 16:30:00', 'sonnig', 'planum 1 gezeichnet\r\n"
           "Profil 2 fotografiert')"));
    // -1 is Access's true: Anna is ill, which gives "(Leiter, Krank)", and Jan is neither ill nor
    // on leave.
    exec(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, Krank, Urlaub) VALUES "
           "(9901, 9901, -1, 0), (9901, 9902, 0, 0)"));
    // The heading names the excavation "Nordfeld", but the query below selects no such column, so
    // the current excavation has to be set before the diary is written.
    Navigation::setAktAsgID(905);
    // TagebuchMitarbeiter is not filled by the insert above; the names expected in the RTF stand
    // in the staff tables, joined by the assignment rows.
    const QString diarySql =
        u("SELECT TagebuchID, TagebuchDatum AS Datum, TagebuchBeginn AS Arbeitsbeginn, "
          "TagebuchEnde AS Arbeitsende, TagebuchMitarbeiter AS Mitarbeiter, TagebuchWetter AS "
          "Wetter, TagebuchArbeiten AS Arbeiten FROM tbTagebuch WHERE TagebuchAsg = 905 ORDER BY "
          "TagebuchDatum");
    frmRtf diary;
    Recordset days = Navigation::executeSQL(diarySql);
    ASSERT_TRUE(diary.TGBAusgabeRTF(days));
    const QString diaryRtf = dir + u("/diary.rtf");
    RichTextFile::save(*diary.sink().document(), diaryRtf, RichTextFile::Form::Rtf);
    RichTextFile::save(*diary.sink().document(), dir + u("/diary.txt"), RichTextFile::Form::Plain);
    // These lines serve twice: for the two checks here and as the expected result of LibreOffice's
    // reading of diary.rtf.
    const QStringList diaryLines = linesOf(readBytes(dir + u("/diary.txt")));
    EXPECT_TRUE(diaryLines.contains(u("Arbeitsbeginn: \t7:05 Uhr")));
    EXPECT_TRUE(diaryLines.contains(u("Mitarbeiter:\tJan Ott, Anna Berg (Leiter, Krank)")));
    const QString diaryOdt = dir + u("/diary.odt");
    // In a kept folder a file of an earlier run would satisfy the check for existence below.
    QFile::remove(diaryOdt);
    KeptOdt word(diaryOdt);
    // The word processor's output gets a recordset of its own, as the first was already handed to
    // the RTF writer.
    Recordset wordDays = Navigation::executeSQL(diarySql);
    ASSERT_TRUE(diary.TGBAusgabeWORD(wordDays, word));
    ASSERT_TRUE(QFile::exists(diaryOdt));

    const QString rtfPath = dir + u("/doc.rtf");
    const QByteArray txtBytes = readBytes(dir + u("/doc.txt"));
    ASSERT_TRUE(readBytes(rtfPath).startsWith("{\\rtf1"));
    ASSERT_TRUE(txtBytes.startsWith("\xEF\xBB\xBF"));
    // Three bytes of BOM are dropped, the CRLF line ends stay. LibreOffice's text is brought to
    // the same form before the two are compared.
    const QString text = QString::fromUtf8(txtBytes.mid(3));

    // An HTML page made RTF by LibreOffice, for our reader.
    const QString html = dir + u("/fremd.html");
    // The picture is embedded as a data URI, so the page needs no second file. It is the one
    // picture our reader has to count at the end.
    writeBytes(html, "<html><body><p><b>Fett</b> und <i>kursiv</i> gesetzt</p>"
                     "<table border=\"1\"><tr><td>A1</td><td>B1</td></tr>"
                     "<tr><td>A2</td><td>B2</td></tr></table>"
                     "<p><a href=\"http://example.invalid/\">Verweis</a> Ende</p>"
                     "<p><img src=\"data:image/png;base64," + png.toBase64() + "\"></p>"
                     "</body></html>");

    // file: the encoding of the texts.
    {
        SCOPED_TRACE("file");
        const QString file = outsideChecker(u("file"));
        // This return leaves the whole test, not just the block, and so do those for the other
        // programs: what follows runs only where the program was found.
        if (file.isEmpty())
            return;
        EXPECT_TRUE(checkerOutput(file, {u("-b"), dir + u("/doc.txt")})
                        .contains(u("UTF-8 (with BOM) text, with CRLF")));
        // The € is byte 0x80 in Windows-1252, a range that ISO-8859 texts do not use for
        // characters, hence "Non-ISO". Without the € in the report the answer would be another.
        EXPECT_TRUE(checkerOutput(file, {u("-b"), dir + u("/ansi.txt")})
                        .contains(u("Non-ISO extended-ASCII text, with CRLF")));
    }

    // pandoc: each paragraph's words in order, ł and Ω included.
    {
        SCOPED_TRACE("pandoc");
        const QString pandoc = outsideChecker(u("pandoc"));
        if (pandoc.isEmpty())
            return;
        const QString plain = checkerOutput(
            pandoc, {u("-f"), u("rtf"), u("-t"), u("plain"), u("--wrap=none"), rtfPath});
        // Each search starts behind the word found before, so the order is checked and not just
        // the presence: "Grube" occurs 140 times and must be found anew for each entry. Line
        // breaks and spacing of pandoc's output do not matter.
        qsizetype at = 0;
        for (const QString &word : text.split(QRegularExpression(u("\\s+")), Qt::SkipEmptyParts)) {
            const qsizetype found = plain.indexOf(word, at);
            ASSERT_GE(found, 0) << word.toStdString();
            at = found + word.size();
        }
        EXPECT_TRUE(plain.contains(u("ł Ω")));
    }

    // pdfinfo and pdftotext: three pages, the body right of the left margin,
    // "Seite 3" at the printable right edge of page 3, centred in the bottom
    // margin.
    {
        SCOPED_TRACE("poppler");
        const QString pdfinfo = outsideChecker(u("pdfinfo"));
        const QString pdftotext = outsideChecker(u("pdftotext"));
        if (pdfinfo.isEmpty() || pdftotext.isEmpty())
            return;
        // The line end in the pattern keeps a count such as 30 from passing as 3.
        EXPECT_TRUE(checkerOutput(pdfinfo, {dir + u("/doc.pdf")})
                        .contains(QRegularExpression(u("Pages:\\s+3\\n"))));
        double pw = 0, ph = 0;
        const QList<Word> words = wordsOf(
            checkerOutput(pdftotext, {u("-bbox"), dir + u("/doc.pdf"), u("-")}), &pw, &ph);
        ASSERT_FALSE(words.isEmpty());
        // Both pointers point into words, which is const and outlives them. They are set together,
        // so the null check on seite covers three as well.
        const Word *seite = nullptr;
        const Word *three = nullptr;
        for (int i = 0; i < words.size(); ++i) {
            const Word &wd = words.at(i);
            // Holds for the footers' words too; the 0.01 allows for rounding in the printed
            // figures.
            EXPECT_GE(wd.xMin, 47.5 - 0.01) << wd.text.toStdString();
            if (wd.page == 3 && wd.text == u("Seite") && i + 1 < words.size()) {
                seite = &wd;
                three = &words.at(i + 1);
            }
        }
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(three->text, u("3"));
        EXPECT_NEAR(three->xMax, pw - footerBlanks(w), 1.0);
        // The text ends 30 points above the foot, so the middle of that strip is 15 points up.
        EXPECT_NEAR((seite->yMin + seite->yMax) / 2, ph - 15.0, 1.0);
    }

    // LibreOffice, one call for all conversions.
    const QString soffice = outsideChecker(u("soffice"));
    if (soffice.isEmpty())
        return;
    // Always under the test's own folder, even when dir is a kept one. The results bear the same
    // names as some sources' neighbours: doc.txt here is LibreOffice's, doc.txt in dir is the
    // window's.
    const QString out = dataDir() + u("/office");
    QDir().mkpath(out);
    // A job names source, target, the filter to write with, the filter to read with and, for text,
    // the encoding. Naming the reading filter leaves LibreOffice no guess about the source's kind.
    const QList<OfficeConversion::Job> jobs{
        {rtfPath, out + u("/doc.txt"), u("Text (encoded)"), u("Rich Text Format"), u("UTF8")},
        {rtfPath, out + u("/doc.html"), u("HTML (StarWriter)"), u("Rich Text Format")},
        {rtfPath, out + u("/doc.odt"), u("writer8"), u("Rich Text Format")},
        {html, out + u("/fremd.rtf"), u("Rich Text Format"), u("HTML (StarWriter)")},
        {catalogueRtf, out + u("/fnd_catalogue.txt"), u("Text (encoded)"), u("Rich Text Format"),
         u("UTF8")},
        {catalogueRtf, out + u("/fnd_catalogue.html"), u("HTML (StarWriter)"),
         u("Rich Text Format")},
        {thumbsRtf, out + u("/thumbs.odt"), u("writer8"), u("Rich Text Format")},
        {bfnBlockRtf, out + u("/bfn_block.txt"), u("Text (encoded)"), u("Rich Text Format"),
         u("UTF8")},
        {bfnBlockRtf, out + u("/bfn_block.html"), u("HTML (StarWriter)"), u("Rich Text Format")},
        {bfnRowsRtf, out + u("/bfn_rows.txt"), u("Text (encoded)"), u("Rich Text Format"),
         u("UTF8")},
        {twoRtf, out + u("/bfn_two.txt"), u("Text (encoded)"), u("Rich Text Format"), u("UTF8")},
        {twoRtf, out + u("/bfn_two.html"), u("HTML (StarWriter)"), u("Rich Text Format")},
        {diaryRtf, out + u("/diary.txt"), u("Text (encoded)"), u("Rich Text Format"), u("UTF8")},
        {diaryOdt, out + u("/diary_odt.txt"), u("Text (encoded)"), u("writer8"), u("UTF8")},
    };
    QString why;
    ASSERT_TRUE(OfficeConversion::convertAll(soffice, jobs, dataDir(), &why)) << why.toStdString();
    {
        SCOPED_TRACE("LibreOffice text");
        QByteArray t = readBytes(out + u("/doc.txt"));
        if (t.startsWith("\xEF\xBB\xBF"))
            t = t.mid(3);
        // Relies on LibreOffice ending lines with LF alone; a CRLF would become CR CR LF and the
        // comparison would fail.
        t.replace("\n", "\r\n");
        EXPECT_EQ(QString::fromUtf8(t).toStdString(), text.toStdString());
    }
    {
        SCOPED_TRACE("LibreOffice on the diary");
        EXPECT_EQ(linesOf(readBytes(out + u("/diary.txt"))).join(u("|")).toStdString(),
                  diaryLines.join(u("|")).toStdString());
        const QStringList word = linesOf(readBytes(out + u("/diary_odt.txt")));
        // value(0) gives an empty string for an empty list, so an empty file fails the comparison
        // instead of stopping the program.
        EXPECT_EQ(word.value(0), u("Grabungstagebuch der Ausgrabung Nordfeld"));
        EXPECT_TRUE(word.contains(u("Arbeitsbeginn: \t7:05 Uhr"))) << word.join(u("|")).toStdString();
        EXPECT_TRUE(word.contains(u("Arbeiten: \tPlanum 1 gezeichnet")));
        EXPECT_TRUE(word.contains(u("\tProfil 2 fotografiert")));
        // The word processor's diary is expected without a staff line, unlike the RTF of the same
        // day.
        for (const QString &line : word)
            EXPECT_FALSE(line.startsWith(u("Mitarbeiter"))) << line.toStdString();
    }
    {
        SCOPED_TRACE("LibreOffice HTML");
        const QString h = QString::fromUtf8(readBytes(out + u("/doc.html")));
        EXPECT_TRUE(h.contains(u("font-size: 13pt"))) << h.left(2000).toStdString();
        // The group in the middle lets font or span tags stand between the bold tag and the title.
        EXPECT_TRUE(h.contains(QRegularExpression(u("<b>(<[^>]*>)*Fundkatalog"))));
        EXPECT_TRUE(h.contains(u("margin-left: 1.74in")));
        EXPECT_TRUE(h.contains(u("text-indent: -1.74in")));
    }
    {
        SCOPED_TRACE("LibreOffice ODT");
        const QString unzip = outsideChecker(u("unzip"));
        if (unzip.isEmpty())
            return;
        const QString listing = checkerOutput(unzip, {u("-Z1"), out + u("/doc.odt")});
        bool found = false;
        // LibreOffice names the pictures itself, so the JPEG is looked for by its bytes. Finding
        // them unchanged shows that neither our RTF writer nor LibreOffice encoded the picture
        // again.
        for (const QString &entry : listing.split(u("\n"), Qt::SkipEmptyParts)) {
            if (!entry.startsWith(u("Pictures/")))
                continue;
            QProcess p;
            p.start(unzip, {u("-p"), out + u("/doc.odt"), entry});
            p.waitForFinished(30000);
            if (p.readAllStandardOutput() == jpeg)
                found = true;
        }
        EXPECT_TRUE(found) << listing.toStdString();
    }
    {
        SCOPED_TRACE("LibreOffice on the find catalogue");
        QByteArray t = readBytes(out + u("/fnd_catalogue.txt"));
        if (t.startsWith("\xEF\xBB\xBF"))
            t = t.mid(3);
        t.replace("\n", "\r\n");
        QString golden = QString::fromUtf8(readBytes(testDataPath() + u("/golden/fnd_catalogue.txt")));
        // Stops before the comparison, so a golden file that gives no text is not mistaken for a
        // fault in the conversion.
        ASSERT_FALSE(golden.isEmpty());
        // U+FFFC is the character that stands for a picture in Qt's document text; LibreOffice's
        // text export has nothing in its place.
        golden.remove(QChar(0xFFFC));
        // A text file ends every paragraph with its line end, the last one too.
        golden += u("\r\n");
        EXPECT_EQ(QString::fromUtf8(t).toStdString(), golden.toStdString());
        const QString h = QString::fromUtf8(readBytes(out + u("/fnd_catalogue.html")));
        // The blank in the title is matched as any white space, since LibreOffice may break the
        // HTML line there.
        EXPECT_TRUE(h.contains(QRegularExpression(
            u("font-size: 13pt[^>]*>(<[^>]*>)*<b>(<[^>]*>)*Fundkatalog\\s+Nordhang"))))
            << h.toStdString();
        EXPECT_TRUE(h.contains(u("margin-left: 1.74in"))) << h.toStdString();
    }
    {
        SCOPED_TRACE("LibreOffice on the feature catalogue");
        QByteArray t = readBytes(out + u("/bfn_block.txt"));
        if (t.startsWith("\xEF\xBB\xBF"))
            t = t.mid(3);
        t.replace("\n", "\r\n");
        QString golden = QString::fromUtf8(readBytes(testDataPath() + u("/golden/bfn_block.txt")));
        ASSERT_FALSE(golden.isEmpty());
        golden.remove(QChar(0xFFFC));
        golden += u("\r\n");
        EXPECT_EQ(QString::fromUtf8(t).toStdString(), golden.toStdString());
        const QString h = QString::fromUtf8(readBytes(out + u("/bfn_block.html")));
        EXPECT_TRUE(h.contains(QRegularExpression(
            u("font-size: 13pt[^>]*>(<[^>]*>)*<b>(<[^>]*>)*Befundkatalog\\s+Nordhang"))))
            << h.toStdString();
        EXPECT_TRUE(h.contains(u("margin-left: 1.74in"))) << h.toStdString();
        EXPECT_TRUE(h.contains(u("text-indent: -1.74in"))) << h.toStdString();
        // The row layout: a header line of names, as many cells in every row.
        const QStringList lines = QString::fromUtf8(readBytes(out + u("/bfn_rows.txt")))
                                      .remove(QChar(0xFEFF))
                                      .split(u("\n"), Qt::SkipEmptyParts);
        // One header line and one line for each of the features 12, 13 and 5.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines.first().startsWith(u("Ausgrabung|Befund|"))) << lines.first().toStdString();
        // A row ends with a bar and the header does not: "A|B|C" splits into 3 names, and "1|2|3|"
        // has 3 bars.
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines.at(i).count(QLatin1Char('|')), lines.first().split(u("|")).size())
                << lines.at(i).toStdString();
    }
    {
        SCOPED_TRACE("LibreOffice on the second feature catalogue");
        QByteArray t = readBytes(out + u("/bfn_two.txt"));
        if (t.startsWith("\xEF\xBB\xBF"))
            t = t.mid(3);
        t.replace("\n", "\r\n");
        QString expected = twoText;
        expected.remove(QChar(0xFFFC));
        // The empty line must stand between the heading of the second excavation and its first
        // feature.
        EXPECT_TRUE(expected.contains(u("Befundkatalog Südhang\r\n\r\nBefundnummer: \t(5)")));
        EXPECT_TRUE(expected.contains(u("Foto:\tC:\\bilder\\H.jpg")));
        EXPECT_EQ(QString::fromUtf8(t).toStdString(), QString(expected + u("\r\n")).toStdString());
        const QString h = QString::fromUtf8(readBytes(out + u("/bfn_two.html")));
        EXPECT_TRUE(h.contains(QRegularExpression(
            u("font-size: 13pt[^>]*>(<[^>]*>)*<b>(<[^>]*>)*Befundkatalog\\s+Südhang"))))
            << h.toStdString();
    }
    {
        SCOPED_TRACE("LibreOffice on the thumbnails");
        const QString unzip = outsideChecker(u("unzip"));
        if (unzip.isEmpty())
            return;
        const QList<QByteArray> pictures = odtPictures(unzip, out + u("/thumbs.odt"));
        // An ASSERT, because the loop below uses one index for both lists. Equal bytes at equal
        // places show that the order of the pictures was kept as well.
        ASSERT_EQ(pictures.size(), thumbBytes.size());
        for (int i = 0; i < pictures.size(); ++i)
            EXPECT_TRUE(pictures.at(i) == thumbBytes.at(i)) << i;
    }
    {
        SCOPED_TRACE("our reader on LibreOffice's RTF");
        RichTextDocument doc;
        const RtfReader::Result r = RtfReader::read(readBytes(out + u("/fremd.rtf")), doc);
        const QString t = doc.toPlainText();
        EXPECT_TRUE(t.contains(u("Fett und kursiv gesetzt"))) << t.toStdString();
        // The reader gives a table as plain text with a tab between cells and a line end between
        // rows.
        EXPECT_TRUE(t.contains(u("A1\tB1\nA2\tB2"))) << t.toStdString();
        EXPECT_TRUE(t.contains(u("Verweis Ende")));
        EXPECT_EQ(r.pictures, 1);
    }
}

// A TEST_P runs only through such a line. The prefix is left empty, and backendName makes the
// test's suffix from the parameter. A second value would repeat the whole test, the start of
// LibreOffice included.
INSTANTIATE_TEST_SUITE_P(, DocumentChecks, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);

} // namespace
