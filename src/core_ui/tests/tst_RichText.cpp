/*
 * Builds formatted documents through RichTextSink, turns them into RTF or plain text and back, and
 * compares the results as bytes, as text and as format dumps. The first part works in memory with
 * RtfWriter and RtfReader: round trips, the picture budget, damaged input and the nesting limit.
 * The second part goes through RichTextFile and a temporary directory, where the encoding has to
 * be chosen on saving and recognised on loading. Sizes in the RTF are twips, 15 to a pixel in the
 * cases here. The picture budget is a process-wide setting, so the test that lowers it also puts
 * it back.
 */
#include "core/Cp1252.h"
#include "core/TextLiterals.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/RtfWriter.h"
#include "testsupport/FormatDump.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Encodes a picture of one colour in memory. If Qt cannot write the format, save fails and the
// result stays empty, which is why the round trip test asserts that its JPEG is not empty.
QByteArray samplePicture(const char *format, QColor colour, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A report as the writers write it: a bold 13 pt title, hanging-indent
// paragraphs with a tab, sizes, styles, alignment, characters of every
// range, empty paragraphs and both kinds of picture.
void writeFixture(RichTextSink &s, const QByteArray &png, const QByteArray &jpeg)
{
    s.setSelFontName(u("Arial"));
    s.setSelFontSize(13);
    s.setSelBold(true);
    s.selText(u("Fundkatalog\r\n"));
    s.setSelFontSize(11);
    s.setSelBold(false);
    // In twips: the paragraph moves in by 2500 and its first line back by 2500. The tab stop at
    // the same place makes the text after the tab begin where wrapped lines do.
    s.setSelHangingIndent(2500);
    s.setTabs({2500});
    s.setSelBold(true);
    s.selText(u("Befund:\t"));
    s.setSelBold(false);
    s.selText(u("Grube mit äöüß€, ł, Ω und 😀 {}\\\r\n"));
    s.setSelItalic(true);
    s.selText(u("kursiv "));
    s.setSelUnderline(true);
    s.selText(u("unterstrichen"));
    s.setSelItalic(false);
    s.setSelUnderline(false);
    s.setSelFontSize(8);
    s.selText(u(" klein"));
    s.setSelFontSize(14);
    s.setSelColor(QColor(200, 0, 0));
    s.selText(u(" rot\r\n"));
    // An invalid colour ends the red, so the paragraphs after it carry no colour of their own.
    s.setSelColor(QColor());
    s.setSelHangingIndent(0);
    s.setTabs({});
    // The codes are 0 for left, 1 for right and 2 for centred, so centred is not the middle value.
    s.setSelAlignment(2);
    s.setSelFontSize(11);
    s.selText(u("zentriert\r\n"));
    s.setSelAlignment(1);
    s.selText(u("rechts\r\n"));
    s.setSelAlignment(0);
    s.selText(u("\r\n\r\n\r\n"));
    s.insertImage(png);
    s.selText(u(" PNG und JPEG "));
    s.insertImage(jpeg);
}

// Checks the writer's bytes first, then the way back. A dump of the document read must equal the
// original's, and writing it again must give the same RTF, so a loss on either side shows.
TEST(RichTextRoundTrip, WriterAndReaderKeepTextFormatsAndPictures)
{
    const QByteArray png = samplePicture("PNG", Qt::blue, 32, 16);
    const QByteArray jpeg = samplePicture("JPEG", Qt::green, 24, 24);
    ASSERT_FALSE(jpeg.isEmpty());
    RichTextDocument doc;
    RichTextSink sink(&doc);
    writeFixture(sink, png, jpeg);

    const QByteArray rtf = RtfWriter::write(doc);
    // 7-bit, and the same document gives the same bytes.
    for (char c : rtf)
        ASSERT_LT(uchar(c), 0x80);
    EXPECT_EQ(RtfWriter::write(doc), rtf);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"));
    EXPECT_TRUE(rtf.contains("\\pard\\li2500\\fi-2500\\tx2500\\ql"));
    // RTF gives font sizes in half points, so 13 pt becomes 26.
    EXPECT_TRUE(rtf.contains("\\fs26\\b Fundkatalog"));
    // Characters that Windows-1252 has are written as their byte in hex; the euro sign is 80
    // there.
    EXPECT_TRUE(rtf.contains("\\'e4\\'f6\\'fc\\'df\\'80"));
    EXPECT_TRUE(rtf.contains("\\u322 ?")); // ł
    EXPECT_TRUE(rtf.contains("\\u937 ?")); // Ω
    EXPECT_TRUE(rtf.contains("\\u-10179 ?\\u-8704 ?")); // 😀 as two surrogates
    EXPECT_TRUE(rtf.contains("\\{\\}\\\\"));
    // The goal size is in twips: 24 pixels times 15 make 360.
    EXPECT_TRUE(rtf.contains("{\\pict\\jpegblip\\picw24\\pich24\\picwgoal360\\pichgoal360"))
        << rtf.toStdString();
    // The JPEG's own bytes, unchanged.
    EXPECT_TRUE(rtf.contains(jpeg.toHex().left(128)));

    RichTextDocument back;
    const RtfReader::Result r = RtfReader::read(rtf, back);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.pictures, 2);
    EXPECT_EQ(FormatDump::dump(back).toStdString(), FormatDump::dump(doc).toStdString());
    EXPECT_EQ(RtfWriter::write(back), rtf);
    EXPECT_NE(FormatDump::dump(doc).indexOf(u("li=2500 fi=-2500 ri=0 tx=2500 q=0 |[b,11]Befund:\\t[/]")),
              -1)
        << FormatDump::dump(doc).toStdString();
}

// The pictures of the document's images in document order: "decoded WxH"
// or "placeholder WxH" with the picture's own twips.
QStringList pictureStates(const QTextDocument &doc)
{
    QStringList states;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A fragment joins neighbouring characters of the same format, so two equal pictures
            // side by side could show up as one. The caller puts text between its pictures.
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat img = f.toImageFormat();
            // Taken from the document's own resources under the picture's name, so the size
            // reported is that of the image really held, not the one its format claims.
            const QImage shown =
                doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
            const bool placeholder = img.boolProperty(RichTextFormat::PicturePlaceholder);
            states << (placeholder ? u("placeholder %1x%2") : u("decoded %1x%2"))
                          .arg(placeholder ? img.intProperty(RichTextFormat::PictureWidthTw)
                                           : shown.width())
                          .arg(placeholder ? img.intProperty(RichTextFormat::PictureHeightTw)
                                           : shown.height());
            if (placeholder) {
                EXPECT_EQ(img.toolTip(), RichTextFormat::pictureBudgetMessage());
            }
        }
    return states;
}

TEST(RichTextReader, PicturesBeyondTheDocumentsBudgetKeepTheirBytesAndShowAPlaceholder)
{
    // The message below speaks of 1 GB, so the constant and the text have to change together.
    EXPECT_EQ(RichTextFormat::kPictureBudgetBytes, 1024LL * 1024 * 1024);
    EXPECT_EQ(RichTextFormat::pictureBudgetMessage(),
              u("Die Bilder des Dokuments brauchen mehr als 1 GB Speicher: weitere Bilder werden "
                "nur als Platzhalter gezeigt."));
    const QByteArray jpeg = samplePicture("JPEG", Qt::green, 100, 100);
    const QByteArray png = samplePicture("PNG", Qt::blue, 100, 50);
    RichTextDocument doc;
    RichTextSink sink(&doc);
    for (int i = 0; i < 4; ++i) {
        sink.insertImage(i == 1 ? png : jpeg);
        sink.selText(u(" Bild\r\n"));
    }
    const QByteArray rtf = RtfWriter::write(doc);
    ASSERT_EQ(pictureStates(doc).size(), 4);

    // Room for 100 x 100 and 100 x 50 pictures at four bytes a pixel, not
    // for a third.
    struct Restore
    {
        // Runs on every way out of the test, so the small budget does not reach the tests after
        // it.
        ~Restore() { RichTextFormat::setPictureBudgetForTests(0); }
    } restore;
    // The pictures come as JPEG, PNG, JPEG, JPEG. The first two need 40000 and 20000 bytes of the
    // 61000 allowed; the third would need another 40000 and becomes a placeholder, as does the
    // fourth. A placeholder reports twips, hence 100 times 15, or 1500.
    RichTextFormat::setPictureBudgetForTests(100 * 100 * 4 + 100 * 50 * 4 + 1000);
    RichTextDocument back;
    // Both rounds read into the same document. If the first round's 60000 bytes still counted, the
    // second would have no room for its first picture.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Each read replaces the document: its budget starts anew.
        const RtfReader::Result r = RtfReader::read(rtf, back);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.pictures, 4);
        EXPECT_EQ(pictureStates(back),
                  QStringList({u("decoded 100x100"), u("decoded 100x50"), u("placeholder 1500x1500"),
                               u("placeholder 1500x1500")}));
        // Saved, the document holds every picture's own bytes again.
        EXPECT_EQ(RtfWriter::write(back), rtf);
        EXPECT_TRUE(RtfReader::toPlainText(rtf).contains(u("Bild")));
    }
}

// A QTextDocument has one block even when empty; the reader must fill that block rather than add
// another.
TEST(RichTextRoundTrip, EmptyDocumentStaysOneEmptyParagraph)
{
    RichTextDocument doc;
    const QByteArray rtf = RtfWriter::write(doc);
    RichTextDocument back;
    EXPECT_TRUE(RtfReader::read(rtf, back).ok);
    EXPECT_EQ(back.blockCount(), 1);
    EXPECT_EQ(FormatDump::dump(back), FormatDump::dump(doc));
}

TEST(RichTextSink, CrLfEndsAParagraphThatKeepsIndentsAndFindSelectsTheHit)
{
    RichTextDocument doc;
    RichTextSink s(&doc);
    s.setSelHangingIndent(2500);
    s.setTabs({2500});
    s.selText(u("Befund:\tGrube\r\nFund:\tScherbe Grube\r\n"));
    // Two line ends close two paragraphs, and the third block is the empty one after the last.
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(s.plainText(), u("Befund:\tGrube\r\nFund:\tScherbe Grube\r\n"));
    EXPECT_EQ(RichTextFormat::indents(doc.findBlockByNumber(2).blockFormat()).left, 2500);
    // Positions count a paragraph break as one.
    EXPECT_EQ(s.find(u("Grube")), 8);
    // "Befund:" and the tab take positions 0 to 7, so the first hit is at 8. The break at 13
    // counts once although the text has two characters there, which puts the second hit at 28.
    EXPECT_EQ(s.selectedText(), u("Grube"));
    EXPECT_EQ(s.find(u("Grube"), 9), 28);
    // The second hit covers 28 up to 33, so it begins before the limit of 30 but does not end
    // before it.
    EXPECT_EQ(s.find(u("Grube"), 9, 30), -1); // the hit must end within the range
    EXPECT_EQ(s.find(u("grube"), 0, -1, RichTextSink::MatchCase), -1);
    EXPECT_EQ(s.find(u("Gru"), 0, -1, RichTextSink::WholeWord), -1);
    EXPECT_EQ(s.selStart(), 28); // a miss keeps the selection
    // Replaces the selection. The two misses before left the second "Grube" selected, so that is
    // the word that becomes "Erde".
    s.selText(u("Erde"));
    EXPECT_EQ(s.plainText(), u("Befund:\tGrube\r\nFund:\tScherbe Erde\r\n"));
}

// A field yields its result and not its instruction. Table cells are parted by a tab and rows by a
// line break, with none after the last. Both copies of a picture are passed over without a gap in
// the text, so "a" and "b" meet.
TEST(RichTextReader, ReadsFieldsTablesCodePagesAndSkipsOtherPictureCopies)
{
    struct Case
    {
        const char *rtf;
        const char *text;
    } cases[] = {
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Verweis}} Ende}",
         "Verweis Ende"},
        {"{\\rtf1 \\trowd\\cellx100\\cellx200 \\intbl A1\\cell B1\\cell\\row"
         "\\trowd \\intbl A2\\cell B2\\cell\\row}",
         "A1\tB1\nA2\tB2"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'b3\\'f3d\\'9f}", "łódź"},
        {"{\\rtf1\\ansicpg99999 \\'e4}", "ä"},
        {"{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}",
         "ab"},
        {"{\\rtf1 Zeile\\line zwei\\par}", "Zeile\nzwei"},
        {"{\\rtf1 {\\uc2\\u937 xy}z \\u8364\\'80}", "Ωz €"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfReader::toPlainText(c.rtf).toStdString(), std::string(c.text));
    }
}

// Outside input: each case ends, keeps the text before the fault, and
// reports the fault (how quickly: bench_richtext's ReadMalformed).
TEST(RichTextReader, MalformedInputNeverCrashesHangsOrReadsFiles)
{
    // Holds a file that one of the cases names in an INCLUDEPICTURE field. Its content must never
    // turn up in the text read.
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(u("geheim.txt"));
    {
        QFile f(secretPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GEHEIMNIS");
    }
    QByteArray binary;
    // A fixed formula instead of random numbers, so a failure can be repeated. The factor is odd,
    // so each run of 256 bytes holds all byte values.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) & 0xFF);
    QByteArray fields = "{\\rtf1 vor";
    // Each round leaves two groups open, the field and its result, so 1000 rounds nest 2000 deep.
    for (int i = 0; i < 1000; ++i)
        fields += "{\\field{\\*\\fldinst x}{\\fldrslt ";
    struct Case
    {
        // The case with a zero byte passes its length of 16, because as a plain C string it would
        // end after "vor".
        QByteArray rtf;
        const char *before; // text read before the fault
    } cases[] = {
        {"{\\rtf1 vor" + QByteArray(10000, '{') + "x", "vor"},
        {"{\\rtf1 vor\\bin999999999 xyz}", "vor"},
        {"{\\rtf1 vor{\\pict\\pngblip 89504e470}nach}", "vornach"},
        {"{\\rtf1 vor{\\pict\\pngblip 89504zz}nach}", "vornach"},
        {"{\\rtf1 vor{\\pict\\pngblip\\picw1000000000\\pich1000000000 89504e47}nach}",
         "vornach"},
        {"{\\rtf1 vor\\u-70000?nach}", "vornach"},
        {"{\\rtf1 vor\\u99999999999?nach}", "vornach"},
        {"{\\rtf1 vor\\'", "vor"},
        {"{\\rtf1 vor\\'zznach}", "vorzznach"},
        {"{\\rtf1 vor\\fs123456789012345678901234567890 nach}", "vornach"},
        {"{\\rtf1 vor{\\uc5\\u937 ab}nach}", "vorΩnach"},
        {"{\\rtf1 vor{\\*\\shppict{\\pict\\pngblip 8950", "vor"},
        {QByteArray("{\\rtf1 vor\0nach}", 16), "vornach"},
        {binary, ""},
        {"", ""},
        {"{\\rtf1", ""},
        {fields, "vor"},
        {"{\\rtf1 vor{\\pict\\pngblip {\\pict\\pngblip 00}ff\\picw5 00}nach}", "vornach"},
        {"{\\rtf1 vor{\\field{\\*\\fldinst INCLUDEPICTURE \"" + secretPath.toUtf8() +
             "\" \\\\d}{\\fldrslt }}",
         "vor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.left(80).toStdString());
        RichTextDocument doc;
        const RtfReader::Result r = RtfReader::read(c.rtf, doc);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.pictures, 0);
        const QString text = doc.toPlainText();
        // Compares the beginning and not the whole, so an empty expectation accepts any text; for
        // the binary case the test asks just for an end with an error.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.before))) << text.toStdString();
        EXPECT_FALSE(text.contains(u("GEHEIMNIS")));
    }
}

TEST(RichTextReader, NestingIsReadToItsLimitAndRefusedBeyondIt)
{
    // A closed file: the text stands in the innermost group.
    const auto nested = [](int depth) -> QByteArray {
        // The outer group counts too: depth - 1 further braces open after "vor", and depth braces
        // close. At 250 the word "innen" stands beyond the limit and is lost, while "vor" is kept.
        return "{\\rtf1 vor" + QByteArray(depth - 1, '{') + "innen" + QByteArray(depth, '}');
    };
    const struct { int depth; bool ok; const char *text; } cases[] = {
        {199, true, "vorinnen"}, {200, true, "vorinnen"}, {250, false, "vor"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depth);
        RichTextDocument doc;
        const RtfReader::Result r = RtfReader::read(nested(c.depth), doc);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error, c.ok ? QString() : u("Die Datei ist zu tief verschachtelt."));
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
    }
}

TEST(RichTextReader, AHangingIndentsTabStandsWhereItsWrappedLinesBegin)
{
    // The term at the paper's edge, its explanation after the tab at the
    // indent, and the explanation's second line at the indent too.
    const QByteArray rtf = "{\\rtf1\\pard\\li2500\\fi-2500\\tx2500 Begriff\\tab die Erl\\'e4uterung "
                           "des Begriffs ist so lang, dass sie auf eine zweite Zeile umbricht und "
                           "dort unter ihrem Anfang weitergeht.\\par}";
    RichTextDocument doc;
    ASSERT_TRUE(RtfReader::read(rtf, doc).ok);
    // Without the margin, x is measured from the paper's edge and can be compared directly with
    // the indent.
    doc.setDocumentMargin(0);
    doc.setTextWidth(400);
    const QTextBlock block = doc.begin();
    // Qt lays out a document when asked for its geometry. Without this call the block's layout
    // might not have any lines yet.
    doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    ASSERT_GE(layout->lineCount(), 2);
    // 2500 twips at 15 to a pixel are about 166.7 pixels.
    const double indent = 2500 / 15.0;
    // "Begriff" has seven letters, so the tab is at 7 and the explanation begins at 8. A missing
    // tab would give -1 + 1 = 0, which the next line catches.
    const int afterTab = int(block.text().indexOf(QLatin1Char('\t'))) + 1;
    ASSERT_GT(afterTab, 0);
    // The indent of 2500 and the first line's -2500 cancel out, so the term begins at zero.
    EXPECT_NEAR(layout->lineAt(0).cursorToX(0), 0, 0.5);
    EXPECT_NEAR(layout->lineAt(0).cursorToX(afterTab), indent, 0.5);
    const QTextLine second = layout->lineAt(1);
    EXPECT_NEAR(second.cursorToX(second.textStart()), indent, 0.5);
}

TEST(RichTextReader, AValidFileCutAtEveryByteKeepsItsBeginning)
{
    RichTextDocument doc;
    RichTextSink s(&doc);
    // Small pictures keep the file short, since the loop reads it anew for each length.
    writeFixture(s, samplePicture("PNG", Qt::red, 4, 4), samplePicture("JPEG", Qt::red, 4, 4));
    const QByteArray rtf = RtfWriter::write(doc);
    // The longest piece tried lacks the last four bytes. Each piece must be reported as
    // incomplete, the empty one included.
    for (qsizetype n = 0; n < rtf.size() - 3; ++n) {
        RichTextDocument cut;
        const RtfReader::Result r = RtfReader::read(rtf.left(n), cut);
        ASSERT_FALSE(r.ok) << n;
        const QString text = cut.toPlainText();
        ASSERT_TRUE(doc.toPlainText().startsWith(text.left(text.size() - 1))) << n;
    }
}

// ------------------------------------------------------------------ files

class RichTextFiles : public ::testing::Test
{
protected:
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray bytesOf(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        // ASSERT needs a function without a return value, and on failure it leaves this helper but
        // not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

// Saving ends the last paragraph with a line break too: "Ende" gets one, and a text that already
// ends in one has two in the file. Loading takes the last one off again, so both come back as
// typed. An empty document gives an empty file.
TEST_F(RichTextFiles, PlainTextIsWindows1252UnlessItNeedsUtf8WithBom)
{
    struct Case
    {
        const char *text;
        // Literals are split after a hex escape where a letter such as A follows, or the compiler
        // would read it as another hex digit.
        QByteArray bytes;
    } cases[] = {
        {"Grube äöüß €\r\n\r\nEnde", "Grube \xe4\xf6\xfc\xdf \x80\r\n\r\nEnde\r\n"},
        {"Łódź Ω\r\n", "\xEF\xBB\xBF\xC5\x81\xC3\xB3\x64\xC5\xBA \xCE\xA9\r\n\r\n"},
        // Windows-1252 bytes that happen to be valid UTF-8.
        {"Spaß…", "Spa\xDF\x85\r\n"},
        {"Maß–Angabe", "Ma\xDF\x96" "Angabe\r\n"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RichTextDocument doc;
        RichTextSink s(&doc);
        s.selText(QString::fromUtf8(c.text));
        s.insertImage(samplePicture("PNG", Qt::red, 2, 2)); // no trace in the text
        RichTextFile::save(doc, dir.filePath(u("a.txt")), RichTextFile::Form::Plain);
        EXPECT_EQ(bytesOf(u("a.txt")), c.bytes);
        RichTextDocument back;
        RichTextFile::load(back, dir.filePath(u("a.txt")));
        // The document parts its paragraphs with a bare line feed, so the breaks are widened
        // before the comparison.
        EXPECT_EQ(back.toPlainText().replace(u("\n"), u("\r\n")), QString::fromUtf8(c.text));
    }
}

// A letter of Windows-1252 directly before its punctuation, a symbol or a
// digit makes bytes that are valid UTF-8 by chance ("Ä–" are the bytes of
// "Ė"); saved as plain text and opened again, each text is the one typed.
TEST_F(RichTextFiles, PlainTextWithALetterBeforePunctuationReopensAsTyped)
{
    // For example "Ä²" is C4 B2 in Windows-1252, and read as UTF-8 those bytes are U+0132, a
    // single letter. No mark is written for these texts, so loading has to choose the right
    // reading from the bytes alone.
    const char *const texts[] = {
        "Bereich Ä–C",     "Profil Ä…",   "Raum Ä²",           "Ç—Zugang",
        "Befund Å’s",      "Æ• Liste",    "Phase È‰",          "Stelle Ä°, Ç±",
        "Äˆ und Ç˜",       "Profil Ç·3",  "Abschnitt Ä§ 4",    "Betrag É€ 5",
    };
    for (const char *typed : texts) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        RichTextDocument doc;
        RichTextSink s(&doc);
        s.selText(text);
        RichTextFile::save(doc, dir.filePath(u("a.txt")), RichTextFile::Form::Plain);
        // Written as Windows-1252, without a mark.
        EXPECT_EQ(bytesOf(u("a.txt")), Cp1252::encode(text + u("\r\n")));
        RichTextDocument back;
        RichTextFile::load(back, dir.filePath(u("a.txt")));
        EXPECT_EQ(back.toPlainText().toStdString(), std::string(typed));
    }
}

// A text whose Windows-1252 bytes are UTF-8 of another text ("Â°" are the
// bytes of "°") is saved as UTF-8 after its mark and opens as typed.
TEST_F(RichTextFiles, PlainTextWhoseWindows1252BytesReadAsUtf8ReopensAsTyped)
{
    const struct
    {
        const char *typed;
        // In the third text "ß" is DF, which UTF-8 allows just before a byte from 80 to BF, but a
        // colon, 3A, follows. The whole file is therefore not valid UTF-8 and needs no mark,
        // although "Â°" occurs in it.
        bool utf8; // else Windows-1252, which reads back as typed
    } cases[] = {{"20 Â°", true}, {"Â© 2024", true}, {"Maß: 20 Â° und Ã¼", false}};
    for (const auto &c : cases) {
        const char *typed = c.typed;
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        RichTextDocument doc;
        RichTextSink s(&doc);
        s.selText(text);
        RichTextFile::save(doc, dir.filePath(u("a.txt")), RichTextFile::Form::Plain);
        const QString line = text + u("\r\n");
        EXPECT_EQ(bytesOf(u("a.txt")),
                  c.utf8 ? QByteArray("\xEF\xBB\xBF") + line.toUtf8() : Cp1252::encode(line));
        RichTextDocument back;
        RichTextFile::load(back, dir.filePath(u("a.txt")));
        EXPECT_EQ(back.toPlainText().toStdString(), std::string(typed));
    }
}

TEST_F(RichTextFiles, LoadingSniffsRtfAndTellsUtf8From1252AndEveryLineEnd)
{
    struct Case
    {
        // The UTF-16 cases hold zero bytes and so pass their lengths: a mark of 2 bytes and 7
        // units make 16, and 5 units make 12. The byte FC alone is not UTF-8, so that file is read
        // as Windows-1252, where 80 is the euro sign.
        QByteArray bytes;
        // With false the RTF source itself becomes the text, braces and all, as the last case
        // shows.
        bool richTextMode;
        const char *text;
    } cases[] = {
        {"Gr\xc3\xbc" "be\r\nzwei\ndrei\rvier\r\n", true, "Grübe\nzwei\ndrei\nvier"},
        {"\xEF\xBB\xBFUTF-8 \xc5\x82", true, "UTF-8 ł"},
        {"Gr\xfc" "be \x80", true, "Grübe €"},
        {QByteArray("\xFF\xFEG\0r\0\xFC\0" "b\0e\0\r\0\n\0", 16), true, "Grübe"},
        {QByteArray("\xFE\xFF\0G\0r\0\xFC\0" "b\0e", 12), true, "Grübe"},
        {"{\\rtf1 {\\b fett}}", true, "fett"},
        {"{\\rtf1 {\\b fett}}", false, "{\\rtf1 {\\b fett}}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(u("in.txt"), c.bytes);
        RichTextDocument doc;
        RichTextFile::load(doc, dir.filePath(u("in.txt")), c.richTextMode);
        EXPECT_EQ(doc.toPlainText().toStdString(), std::string(c.text));
    }
}

// Loading replaces the document, so the file has to be opened before anything is cleared;
// otherwise a wrong name would cost the user the text.
TEST_F(RichTextFiles, AMissingFileThrowsAndLeavesTheDocument)
{
    RichTextDocument doc;
    RichTextSink(&doc).selText(u("bleibt"));
    EXPECT_THROW(RichTextFile::load(doc, dir.filePath(u("fehlt.rtf"))), std::exception);
    EXPECT_EQ(doc.toPlainText(), u("bleibt"));
}

TEST_F(RichTextFiles, AFileBeyond256MiBIsRefusedUnread)
{
    QFile f(dir.filePath(u("gross.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 ");
    // One byte beyond the limit. The beginning is that of an RTF file, so the size is what must
    // lead to the refusal.
    ASSERT_TRUE(f.resize(RichTextFile::kMaxFileBytes + 1)); // sparse: nothing is written
    f.close();
    RichTextDocument doc;
    RichTextSink(&doc).selText(u("bleibt"));
    EXPECT_THROW(RichTextFile::load(doc, dir.filePath(u("gross.rtf"))), std::exception);
    EXPECT_EQ(doc.toPlainText(), u("bleibt"));
}

TEST(RichTextDocument, NeverLoadsAPictureNameFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("x.png"));
    // The picture really exists, so an invalid resource below means that the document did not load
    // it, not that nothing was there.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path));
    RichTextDocument doc;
    // A plain QTextDocument tries to read a resource it does not hold from a local file of that
    // name. A picture name from a foreign document must not have that effect, neither as a file
    // URL nor as a bare path.
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(path)).isValid());
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(path)).isValid());
}

} // namespace
