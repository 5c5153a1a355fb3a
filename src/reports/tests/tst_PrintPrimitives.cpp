// The print surface and the boxed-text and picture primitives, on a surface
// of fixed metrics (2 mm a character, 4 mm a line) and on the platform's
// printer metrics in Liberation Sans.
#include "core/TextLiterals.h"
#include "reports/PainterSurface.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrint_primitives.h"
#include "reports/mPrint_sourcepics.h"
#include "testsupport/FixedMetricsSurface.h"
#include "testsupport/TestFixtures.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

using Op = RecordingSurface::Op;

// A printable area of 200 by 287 mm. Members are built in declaration order, so device has to
// stand before s, which is constructed on it. The unit is set to millimetres so that box arguments
// and recorded positions can be compared directly.
struct Fixed
{
    FixedMetricsSurface device{200, 287, true};
    RecordingSurface s{device};
    Fixed() { s.setScaleMode(PrintSurface::Millimetres); }
};

// Keeps the drawing order and drops the positions, so a wrap can be compared as one list of lines.
QStringList textsOf(const QList<Op> &ops)
{
    QStringList out;
    for (const Op &op : ops)
        out.append(op.text);
    return out;
}

// Measures with a surface's metrics and draws nothing: many layouts run fast.
class MetricsOnly : public FixedMetricsSurface
{
public:
    // The width comes from the measured surface and the height from the caller, who can make the
    // page tall enough that no layout reaches its end.
    explicit MetricsOnly(const PrintSurface &metrics, double heightMm)
        : FixedMetricsSurface(metrics.widthMm(), heightMm), m_metrics(metrics)
    {
    }
    // Widths and line heights are asked of the wrapped surface; the rest stays with the fixed
    // surface.
    double rawTextWidthMm(const Font &f, const QString &t) const override
    {
        return m_metrics.rawTextWidthMm(f, t);
    }
    double lineHeightMm(const Font &f) const override { return m_metrics.lineHeightMm(f); }

private:
    // Held by reference and not owned, so the measured surface must outlive this object.
    const PrintSurface &m_metrics;
};

// A printer on A4 with 5 mm margins writing PDF into a temporary folder.
struct PdfPrinter
{
    // Declared before the printer and therefore destroyed after it: the folder still exists while
    // the printer lets go of its file.
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    PdfPrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u("probe.pdf")));
        // A4 is 210 by 297 mm, so these margins leave 200 by 287 mm, the same area as the fixed
        // surface.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    }
};

class PrintPrimitives : public SedimoTest
{
};

} // namespace

TEST_F(PrintPrimitives, BoxesPlaceWrapAndEndTheirText)
{
    struct Expect
    {
        QString text;
        double x, y;
        // Only the rows for a new page that takes effect name a page; the others rely on this
        // default.
        int page = 1;
    };
    // Each row is one call on a fresh page, with the cursor at 5 mm across and 7 mm down before
    // it. Expected positions follow from 2 mm a character and 4 mm a line: 120 letters in a 100 mm
    // box break into 50, 50 and 20.
    const struct Case
    {
        const char *name;
        QString text;
        // In millimetres. With all four at 0 the text starts at the cursor. Height 0 lets the text
        // run towards the bottom edge at 287: from top 278 there are 9 mm left and one line is
        // drawn, from 279 there are 8 mm and none is. Height -8 moves that limit up, to between
        // 254 and 255.
        int left, top, width, height;
        // Works together with height 0: at top 279 the text moves to page 2 and starts at 10. With
        // height 4 the same top still gives the ellipsis on page 1.
        bool newPage;
        // 0 is left, 1 right, 2 centred. Fifteen characters are 30 mm wide, so in a 100 mm box at
        // 11 they start at 11 + 100 - 30 = 81 or at 11 + 70 / 2 = 46. Leading blanks are measured
        // but not drawn: two blanks and an x take 6 mm, and the x stands at 105.
        int align;
        // Chooses the picture variant, which gets one line more into the same positive height: of
        // five lines in 20 mm the printer draws two and the picture three.
        bool picture;
        // In drawing order. The ellipsis is a draw of its own, behind the last line that fitted
        // and at the same height: after aa at 11 it stands at 11 + 2 * 2 = 15. Where no line fits,
        // it takes the corner of the box.
        QList<Expect> drawn;
        // One line height below the last line drawn, so two lines from 20 leave 28. Empty text
        // draws no line and leaves the cursor at the top of the box.
        double cursorY;
    } cases[] = {
        {"empty text moves to its top", u(""), 11, 30, 100, 0, false, 0, false, {}, 30},
        {"CR LF starts a line",
         u("ab\r\ncd"),
         11,
         20,
         100,
         0,
         false,
         0,
         false,
         {{u("ab"), 11, 20}, {u("cd"), 11, 24}},
         28},
        {"zero box is the cursor to the edges",
         u("ab"),
         0,
         0,
         0,
         0,
         false,
         0,
         false,
         {{u("ab"), 5, 7}},
         11},
        {"right-aligned",
         u("123456789012345"),
         11,
         10,
         100,
         0,
         false,
         1,
         false,
         {{u("123456789012345"), 81, 10}},
         14},
        {"centred",
         u("123456789012345"),
         11,
         10,
         100,
         0,
         false,
         2,
         false,
         {{u("123456789012345"), 46, 10}},
         14},
        {"leading blanks count for the alignment",
         u("  x"),
         11,
         10,
         100,
         0,
         false,
         1,
         false,
         {{u("x"), 105, 10}},
         14},
        {"positive height: printer two lines",
         u("aa\r\nbb\r\ncc\r\ndd\r\nee"),
         11,
         30,
         100,
         20,
         false,
         0,
         false,
         {{u("aa"), 11, 30}, {u("bb"), 11, 34}, {u("..."), 15, 34}},
         38},
        {"positive height: picture three lines",
         u("aa\r\nbb\r\ncc\r\ndd\r\nee"),
         11,
         30,
         100,
         20,
         false,
         0,
         true,
         {{u("aa"), 11, 30}, {u("bb"), 11, 34}, {u("cc"), 11, 38}, {u("..."), 15, 38}},
         42},
        {"height 0: one line while the budget is over two lines",
         u("aa\r\nbb"),
         11,
         278,
         100,
         0,
         false,
         0,
         false,
         {{u("aa"), 11, 278}, {u("..."), 15, 278}},
         282},
        {"height 0: no line fits, ellipsis at the corner",
         u("aa"),
         11,
         279,
         100,
         0,
         false,
         0,
         false,
         {{u("..."), 11, 279}},
         283},
        {"height -8: one line",
         u("aa\r\nbb"),
         11,
         254,
         100,
         -8,
         false,
         0,
         false,
         {{u("aa"), 11, 254}, {u("..."), 15, 254}},
         258},
        {"height -8: none", u("aa"), 11, 255, 100, -8, false, 0, false, {{u("..."), 11, 255}}, 259},
        {"new page below its top",
         u("aa\r\nbb"),
         11,
         279,
         100,
         0,
         true,
         0,
         false,
         {{u("aa"), 11, 10, 2}, {u("bb"), 11, 14, 2}},
         18},
        {"new page with a positive height has no effect",
         u("aa"),
         11,
         279,
         100,
         4,
         true,
         0,
         false,
         {{u("..."), 11, 279}},
         283},
        {"a word wider than the box is broken",
         QString(120, QLatin1Char('w')),
         11,
         10,
         100,
         0,
         false,
         0,
         false,
         {{QString(50, QLatin1Char('w')), 11, 10},
          {QString(50, QLatin1Char('w')), 11, 14},
          {QString(20, QLatin1Char('w')), 11, 18}},
         22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixedMetricsSurface device{200, 287, !c.picture};
        RecordingSurface s{device};
        // The box arguments are millimetres whatever unit the caller has set. With twips here, the
        // primitives have to convert the cursor, 5 mm being about 283.5 twips, and put the
        // caller's unit back when they are done.
        s.setScaleMode(PrintSurface::Twips);
        s.setCurrentX(5 * 1440 / 25.4);
        s.setCurrentY(7 * 1440 / 25.4);
        if (c.picture)
            mPrint::printMultilineTextPic(c.text, s, c.left, c.top, c.width, c.height, c.newPage,
                                          c.align, false);
        else
            mPrint::PrintMultilineText(s, c.text, c.left, c.top, c.width, c.height, c.newPage,
                                       c.align, false);
        EXPECT_EQ(s.scaleMode(), PrintSurface::Twips);
        // Must come after the unit check above, which it would otherwise defeat; from here on the
        // cursor reads in millimetres.
        s.setScaleMode(PrintSurface::Millimetres);
        const QList<Op> texts = s.texts();
        // Ends the test on a wrong count, because the loop below indexes c.drawn with positions in
        // texts.
        ASSERT_EQ(texts.size(), c.drawn.size()) << textsOf(texts).join(u"|").toStdString();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.drawn[i].text) << i;
            EXPECT_DOUBLE_EQ(texts[i].x, c.drawn[i].x) << i;
            EXPECT_DOUBLE_EQ(texts[i].y, c.drawn[i].y) << i;
            EXPECT_EQ(texts[i].page, c.drawn[i].page) << i;
        }
        EXPECT_NEAR(s.currentY(), c.cursorY, 1e-9);
    }
}

// The box is 1 mm wide and a character 2 mm, so not even one fits. The wrap must still take a
// character a line, or it would never get through the word. 200 lines need 800 mm, far more than
// the page has, so the layout has to end in the ellipsis.
TEST_F(PrintPrimitives, LongWordOnNarrowBoxEnds)
{
    Fixed f;
    const QString word(200, QLatin1Char('x'));
    mPrint::PrintMultilineText(f.s, word, 11, 10, 1, 0, false, 0, false);
    // One character a line until the page is full, then the ellipsis.
    const QList<Op> texts = f.s.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().text, u("..."));
    for (qsizetype i = 0; i + 1 < texts.size(); ++i)
        EXPECT_EQ(texts[i].text, u("x"));
}

TEST_F(PrintPrimitives, WrapBreaksAfterEachBreakCharacter)
{
    // The break character stays at the end of the first line, a blank included.
    for (QChar c : u(" .,;-_!?/+\\")) {
        SCOPED_TRACE(QString(c).toStdString());
        // A fresh surface for each character, so the recorded texts belong to this wrap alone.
        Fixed f;
        // 12 mm holds "foo" + c + "ba": the cut falls inside "bar".
        mPrint::PrintMultilineText(f.s, u("foo") + c + u("bar"), 11, 10, 12, 0, false, 0, false);
        EXPECT_EQ(textsOf(f.s.texts()), (QStringList{u("foo") + c, u("bar")}));
    }
    Fixed f;
    // 20 mm hold ten characters, Keramik-Sc; the cut then moves back to just behind the hyphen.
    mPrint::PrintMultilineText(f.s, u("Keramik-Scherbe"), 11, 10, 20, 0, false, 0, false);
    EXPECT_EQ(textsOf(f.s.texts()), (QStringList{u("Keramik-"), u("Scherbe")}));
    // moveToWordBreak alone: nothing to move without a rest.
    QString rest, line = u("foo ba");
    mPrint::moveToWordBreak(rest, line);
    EXPECT_EQ(line, u("foo ba"));
    // A rest of r says that the cut fell inside a word. The letters behind the last break
    // character move to the front of the rest, so ba and r become bar. Both arguments are changed
    // in place.
    rest = u("r");
    mPrint::moveToWordBreak(rest, line);
    EXPECT_EQ(line, u("foo "));
    EXPECT_EQ(rest, u("bar"));
}

namespace {

// The wrap as the layouts were first written: one character at a time off
// the end of the line while it is too wide, then back to the word break.
QStringList literalWrap(const PrintSurface &s, const QString &text, int width)
{
    // Collects the lines in the order the primitive should draw them. Width measure and word break
    // are the primitive's own functions, so a difference points at the search for the cut or at
    // the handling of the rest.
    QStringList out;
    if (text.isEmpty())
        return out;
    // Each paragraph wraps on its own; an empty one passes through the loop once and adds no line.
    for (QString line : text.split(u("\r\n"))) {
        while (true) {
            QString rest;
            // Kept uncut, because a hard break has to divide the line as it was before the word
            // break moved letters out of it.
            const QString whole = line;
            // Ends at the latest with an empty line, whose width of 0 is not over a positive
            // width, so back() is not called on an empty string.
            while (mPrint::getPrinterTextWidth(s, line) > width) {
                rest.prepend(line.back());
                line.chop(1);
            }
            // Noted before the word break, which can empty the line. With 120 letters w at 2 mm
            // and a width of 100, fit is 50; no break character is found, and the hard break gives
            // 50 letters and a rest of 70.
            const qsizetype fit = line.size();
            mPrint::moveToWordBreak(rest, line);
            if (line.isEmpty()) {
                // At least one character, even if none fits, so that the rest gets shorter in each
                // round and the loop ends.
                const qsizetype hard = std::max<qsizetype>(fit, 1);
                line = whole.left(hard);
                rest = whole.mid(hard);
            }
            // Blanks at the start of a line are left out of the drawn text.
            qsizetype lead = 0;
            while (lead < line.size() && line[lead] == QLatin1Char(' '))
                ++lead;
            // An empty line moves the cursor and draws nothing.
            if (lead < line.size())
                out.append(line.mid(lead));
            // A rest of nothing but blanks ends the paragraph instead of giving another line.
            if (rest.trimmed().isEmpty())
                break;
            line = rest;
        }
    }
    return out;
}

} // namespace

TEST_F(PrintPrimitives, BinaryWrapGivesTheLinesOfTheLiteralWrap)
{
    PdfPrinter pdf;
    PainterSurface real(pdf.printer);
    // Fourteen words make at most about 600 characters. Even at one character a line and some 3.1
    // mm a line they need less than 2 m, so the page of 100 m never brings in an ellipsis, which
    // literalWrap does not know.
    MetricsOnly device(real, 100000);
    RecordingSurface s(device);
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(u("Arial"));
    s.setFontSize(8);
    // The fixed seed gives the same 500 texts in each run, so a failing one can be repeated.
    std::mt19937 random(1234);
    // The mix aims at the edges of the wrap: a word too long for narrow boxes, break characters
    // alone and inside words, double blanks, letters outside ASCII, and paragraph ends, which can
    // also follow each other.
    const QStringList words = {u("Keramik"),
                               u("Scherbe"),
                               u("a"),
                               u("Randscherbe,"),
                               u("WandungsscherbemitVerzierungundBodenansatz"),
                               u("-"),
                               u("Ä;"),
                               u("ß/ü"),
                               u("x+y"),
                               u("  "),
                               u("\\"),
                               u("1,5"),
                               u("\r\n")};
    for (int n = 0; n < 500; ++n) {
        QString text;
        const int count = 1 + int(random() % 14);
        for (int i = 0; i < count; ++i) {
            text += words[int(random() % words.size())];
            // Two of the three remainders add a blank; otherwise the next word joins on directly.
            if (random() % 3)
                text += QLatin1Char(' ');
        }
        // From 5 to 94 mm.
        const int width = 5 + int(random() % 90);
        // The surface is reused, so the texts of the round before have to go first.
        s.clear();
        s.setCurrentX(0);
        s.setCurrentY(0);
        mPrint::PrintMultilineText(s, text, 11, 10, width, 0, false, 0, false);
        ASSERT_EQ(textsOf(s.texts()), literalWrap(s, text, width))
            << n << " width " << width << ": " << text.toStdString();
    }
}

TEST_F(PrintPrimitives, PicturesFitTheirBoxAndAlignment)
{
    // The sides are 4 to 3, which the expected sizes rest on: a width of 80 gives a height of 60,
    // a height of 30 a width of 40.
    const QImage picture(40, 30, QImage::Format_RGB32);
    const struct
    {
        const char *name;
        int left, top, width, height;
        // The last three replace the given left edge on the 200 mm page. Centred, 80 mm start at
        // (200 - 80) / 2 = 60 and the margin does not count; right with margin 10 they start at
        // 200 - 80 - 10 = 110; at the margin they start at the margin itself.
        bool keep, centred, right, atMargin;
        int margin;
        // Left edge and bottom as returned to the caller, for example 20 + 60 = 80. A picture
        // drawn in its own size returns 0 for both.
        int resultLeft, resultBottom;
        // The recorded corners. -1 for the second one stands for a picture drawn without a target
        // size, which happens with no side given or with one side and no aspect flag.
        double x, y, x2, y2;
    } cases[] = {
        {"width keeping the aspect", 10, 20, 80, 0, true, false, false, false, 0, 10, 80, 10, 20,
         90, 80},
        {"height keeping the aspect", 10, 20, 0, 30, true, false, false, false, 0, 10, 50, 10, 20,
         50, 50},
        {"both sides stretch", 10, 20, 50, 20, false, false, false, false, 0, 10, 40, 10, 20, 60,
         40},
        {"no size: own size", 10, 20, 0, 0, true, true, false, false, 0, 0, 0, 10, 20, -1, -1},
        {"width without the aspect flag: own size", 10, 20, 80, 0, false, false, false, false, 0, 0,
         0, 10, 20, -1, -1},
        {"centred", 10, 20, 80, 0, true, true, false, false, 5, 60, 80, 60, 20, 140, 80},
        {"right with margin", 10, 20, 80, 0, true, false, true, false, 10, 110, 80, 110, 20, 190,
         80},
        {"at the margin", 10, 20, 80, 0, true, false, false, true, 15, 15, 80, 15, 20, 95, 80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixed f;
        // A unit other than millimetres, to show that the call puts the caller's unit back.
        f.s.setScaleMode(PrintSurface::Pixels);
        const mPrint::FittedPicture r =
            mPrint::printPictureFitted(f.s, picture, c.left, c.top, c.width, c.height, c.keep,
                                       c.centred, c.right, c.atMargin, c.margin);
        EXPECT_EQ(f.s.scaleMode(), PrintSurface::Pixels);
        EXPECT_EQ(r.left, c.resultLeft);
        EXPECT_EQ(r.bottom, c.resultBottom);
        ASSERT_EQ(f.s.ops().size(), 1);
        const Op &op = f.s.ops().first();
        EXPECT_EQ(op.kind, RecordingSurface::Picture);
        EXPECT_DOUBLE_EQ(op.x, c.x);
        EXPECT_DOUBLE_EQ(op.y, c.y);
        EXPECT_DOUBLE_EQ(op.x2, c.x2);
        EXPECT_DOUBLE_EQ(op.y2, c.y2);
    }
}

TEST_F(PrintPrimitives, ArialIsLiberationSansWithItsOwnLineHeight)
{
    // QFontInfo names the font that was really found, not the one asked for, so this fails on a
    // machine without Liberation Sans.
    EXPECT_EQ(QFontInfo(PainterSurface::qtFont({u("Arial"), 8, false})).family(),
              u("Liberation Sans"));
    PdfPrinter pdf;
    PainterSurface real(pdf.printer);
    RecordingSurface s(real);
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(u("Arial"));
    s.setFontSize(8);
    // The fit test counts 3 mm a line; the lines stand 3.145 mm apart.
    EXPECT_EQ(mPrint::wholeMm(s.textHeight(u("x"))), 3);
    mPrint::PrintMultilineText(s, u("erste\r\nzweite"), 11, 10, 100, 0, false, 0, false);
    const QList<Op> texts = s.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_NEAR(texts[1].y - texts[0].y, 3.145, 0.05);
    s.endDoc();
    // Tabs: to the next 10 mm from the text's start, drawn and measured alike.
    EXPECT_DOUBLE_EQ(s.textWidth(u("a\t")), 10);
    // The next check needs this: the second column is wider than one 10 mm step.
    EXPECT_GT(s.textWidth(u("Film/Bildnr.")), 10);
    // Foto ends before 10 and its tab goes to 10. The next word starts there and runs past 20, so
    // its tab goes to 30, and the final blank adds its own width.
    EXPECT_NEAR(s.textWidth(u("Foto\tFilm/Bildnr.\t ")), 30 + s.textWidth(u(" ")), 1e-9);
}

TEST_F(PrintPrimitives, WidthsOverThreeHundredCharactersAreMeasuredInPieces)
{
    Fixed f;
    // 701 characters at 2 mm. A character lost or counted twice where two pieces meet would change
    // the sum by 2.
    EXPECT_EQ(mPrint::getPrinterTextWidth(f.s, QString(701, QLatin1Char('a'))), 1402);
    // The picture variant takes the text first and the surface second, the reverse of the printer
    // variant.
    EXPECT_EQ(mPrint::getPictureTextWidth(QString(3, QLatin1Char('a')), f.s), 6);
    // Halves go to the even number.
    EXPECT_EQ(mPrint::wholeMm(2.5), 2);
    EXPECT_EQ(mPrint::wholeMm(3.5), 4);
}
