/*
 * Sets text into boxes and fits pictures on a surface measured in millimetres. Both text entry
 * points lead to boxedText, which resolves the box, cuts each paragraph into lines by measured
 * width, asks fitLineOnPrinter or fitLineOnPic whether the next line still has room, and ends with
 * an ellipsis when it has not. The room left is a running budget that the fit functions reduce, so
 * a line must be tested exactly once, before it is placed. The scale mode is given back to the
 * caller, but the bold setting and the cursor stay as the text left them.
 */
#include "mPrint_primitives.h"

#include "mPrint_sourcepics.h"

#include "PrintSurface.h"
#include "core/ErrPtnr.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace mPrint {
namespace {

constexpr int kTopDistanceAfterBreak = 10;

const QString &breakCharacters()
{
    static const QString chars = QStringLiteral(" .,;-_!?/+\\");
    return chars;
}

// The surface's unit of the caller, given back on every return.
class KeepScaleMode
{
public:
    explicit KeepScaleMode(PrintSurface &s) : m_surface(s), m_mode(s.scaleMode()) {}
    ~KeepScaleMode() { m_surface.setScaleMode(m_mode); }
    KeepScaleMode(const KeepScaleMode &) = delete;
    KeepScaleMode &operator=(const KeepScaleMode &) = delete;

private:
    PrintSurface &m_surface;
    int m_mode;
};

QString withoutLeadingBlanks(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return line.mid(i);
}

bool blankOnly(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// The longest prefix of line no wider than width: widths grow with the
// prefix, so a galloping search and a binary search over the prefix
// lengths find it in a few measures instead of one per character.
template <typename Measure>
qsizetype fittingPrefix(const QString &line, int width, const Measure &measure)
{
    // Of 100 characters with 37 fitting, the doubled lengths 1 to 32 fit and 64 does not; then 48,
    // 40, 36, 38 and 37 are tried and 37 is answered. The answer is 0 when not even one character
    // fits, which the caller must handle.
    const qsizetype n = line.size();
    qsizetype lo = 0; // fits
    qsizetype hi = 1; // the first length not known to fit
    // Gallop from the start: a long rest is measured no further than the
    // line it gives.
    while (true) {
        if (hi >= n) {
            if (measure(line) <= width)
                return n;
            hi = n;
            break;
        }
        if (measure(line.left(hi)) > width)
            break;
        lo = hi;
        hi *= 2;
    }
    // lo fits, hi does not (the whole line does not).
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (measure(line.left(mid)) <= width)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void boxedText(PrintSurface &s, const QString &text, int left, int top, int width, int height,
               bool newPage, int alignment, bool bold, bool onPicture)
{
    KeepScaleMode keep(s);
    s.setFontBold(bold);
    s.setScaleMode(PrintSurface::Millimetres);
    // For left and top, 0 means the cursor's position, rounded to whole millimetres. Negative
    // width and height are margins: on a 210 by 297 mm sheet, left 56 with width -20 gives 134 mm,
    // and top 40 with height -8 gives a budget of 249.
    if (left == 0)
        left = wholeMm(s.currentX());
    if (top == 0)
        top = wholeMm(s.currentY());
    else
        s.setCurrentY(top);
    const double sw = s.scaleWidth();
    const double sh = s.scaleHeight();
    if (width == 0)
        width = wholeMm(sw - left);
    else if (width < 0)
        width = wholeMm(sw - left - std::abs(width));
    // The budget has two meanings: with a positive height it starts as the y of the box's bottom,
    // otherwise as the height left. The fit functions tell them apart by the sign of height, so
    // height must reach them unchanged.
    int budget = 0;
    if (height == 0)
        budget = wholeMm(sh - top);
    else if (height < 0)
        budget = wholeMm(sh - top - std::abs(height));
    else
        budget = top + height;
    // The cursor has already been set to a given top, so callers that read currentY() after an
    // empty text get the box's top.
    if (text.isEmpty())
        return;

    auto measure = [&](const QString &t) {
        return onPicture ? getPictureTextWidth(t, s) : getPrinterTextWidth(s, t);
    };
    bool printedAny = false;
    double lastY = 0, lastEnd = 0;
    auto fits = [&](const QString &line) {
        int cursorY = wholeMm(s.currentY());
        if (onPicture)
            return fitLineOnPic(line, s, cursorY, budget, height);
        return fitLineOnPrinter(s, line, cursorY, budget, height, newPage, kTopDistanceAfterBreak);
    };
    auto place = [&](const QString &line) {
        const int tw = measure(line);
        double x = left;
        if (alignment == AlignRight)
            x = left + width - tw;
        else if (alignment == AlignCentre)
            x = (width - tw) / 2.0 + left;
        s.setCurrentX(x);
        lastY = s.currentY();
        lastEnd = left + tw;
        printedAny = true;
        s.print(withoutLeadingBlanks(line));
    };
    auto ellipsis = [&] {
        // Behind the last line of this call; at the box's corner when not
        // even the first line fitted.
        s.setCurrentY(printedAny ? lastY : top);
        s.setCurrentX(printedAny ? lastEnd : left);
        s.print(QStringLiteral("..."));
    };

    for (const QString &whole : text.split(QStringLiteral("\r\n"))) {
        QString line = whole;
        while (true) {
            QString rest;
            const qsizetype keepLen = fittingPrefix(line, width, measure);
            if (keepLen < line.size()) {
                rest = line.mid(keepLen);
                line.truncate(keepLen);
                // With eight characters fitting, "Bronze ring" is cut into "Bronze r" and "ing",
                // and the word break turns that into "Bronze " and "ring".
                moveToWordBreak(rest, line);
                if (line.isEmpty()) {
                    // A word wider than the box: broken after its last
                    // character that fits, at least one a line.
                    const qsizetype hard = std::max<qsizetype>(keepLen, 1);
                    // moveToWordBreak has put the whole line back into rest. Taking at least one
                    // character keeps the loop moving even when keepLen is 0.
                    line = rest.left(hard);
                    rest = rest.mid(hard);
                }
            }
            if (!fits(line)) {
                ellipsis();
                return;
            }
            place(line);
            if (blankOnly(rest))
                break;
            line = rest;
        }
    }
}

} // namespace

// Rounds halves to the even number in the default rounding mode: 127.5 gives 128, 2.5 gives 2.
int wholeMm(double mm)
{
    return int(std::nearbyint(mm));
}

void PrintMultilineText(PrintSurface &printer, const QString &text, int left, int top, int width,
                        int height, bool newPage, int alignment, bool bold)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"),
                         QStringLiteral("Public Sub PrintMultilineText(sText As String, lLeft As "
                                        "Long, lTop As Long, lWidth As Long, lHeight As Long)"));
    scope.step([&] {
        boxedText(printer, text, left, top, width, height, newPage, alignment, bold, false);
    });
}

void printMultilineTextPic(const QString &text, PrintSurface &picture, int left, int top, int width,
                           int height, bool newPage, int alignment, bool bold)
{
    Q_UNUSED(newPage)
    boxedText(picture, text, left, top, width, height, false, alignment, bold, true);
}

void moveToWordBreak(QString &rest, QString &line)
{
    if (rest.isEmpty())
        return;
    qsizetype end = line.size();
    while (end > 0 && !breakCharacters().contains(line[end - 1]))
        --end;
    rest.prepend(line.mid(end));
    line.truncate(end);
}

bool fitLineOnPrinter(PrintSurface &printer, const QString &line, int &cursorY, int &budget,
                      int boxHeight, bool newPage, int topDistance)
{
    const int d = wholeMm(printer.textHeight(line));
    bool fits = false;
    if (boxHeight > 0) {
        fits = cursorY + d <= budget - d;
    } else {
        const int m = std::abs(boxHeight);
        // d is the line's height, m the margin. With d 4 and boxHeight -8 a line needs a budget
        // above 24: itself, one spare line and twice the margin.
        fits = d < budget - d - 2 * m;
        if (!fits && newPage) {
            printer.newPage();
            printer.setCurrentY(printer.currentY() + topDistance);
            cursorY = wholeMm(printer.currentY());
            budget = wholeMm(printer.scaleHeight() - cursorY - m);
            fits = true;
        }
    }
    if (fits)
        budget -= d;
    return fits;
}

bool fitLineOnPic(const QString &line, PrintSurface &picture, int cursorY, int &budget,
                  int boxHeight)
{
    const int d = wholeMm(picture.textHeight(line));
    // No spare line is held back and no page is begun, so a preview may show lines at the bottom
    // that the printed box cuts off.
    const bool fits = boxHeight > 0 ? cursorY + d <= budget : d <= budget;
    if (fits)
        budget -= d;
    return fits;
}

FittedPicture printPictureFitted(PrintSurface &printer, const QImage &picture, int left, int top,
                                 int width, int height, bool keepAspect, bool centred,
                                 bool rightAligned, bool atMargin, int margin)
{
    KeepScaleMode keep(printer);
    printer.setScaleMode(PrintSurface::Millimetres);
    const double ratio =
        picture.width() > 0 ? double(picture.height()) / double(picture.width()) : 0;
    if (width > 0 && height > 0) {
        // stretched to the box
    } else if (width > 0 && keepAspect) {
        height = wholeMm(width * ratio);
    } else if (height > 0 && keepAspect && ratio > 0) {
        width = wholeMm(height / ratio);
    } else {
        // Without a size to work from, the picture goes out at left and top in its own size;
        // centred, rightAligned and atMargin have no effect, and a default FittedPicture comes
        // back.
        printer.paintPicture(picture, left, top);
        return {};
    }
    // centred wins over rightAligned, and that over atMargin. On a 210 mm sheet a width of 100
    // gives left 55 when centred, or 100 when right-aligned with a margin of 10.
    if (centred)
        left = wholeMm((printer.scaleWidth() - width) / 2);
    else if (rightAligned)
        left = wholeMm(printer.scaleWidth() - width - margin);
    else if (atMargin)
        left = margin;
    printer.paintPicture(picture, left, top, width, height);
    return {left, top + height};
}

QImage printResolution(const QImage &picture, double widthMm, double heightMm)
{
    // 300 pixels per inch of printed size: 170 by 128 mm give 2008 by 1512. The lower limit of 1
    // keeps a tiny size from asking for an image without pixels.
    const int w = std::max(1, int(std::lround(widthMm / 25.4 * 300)));
    const int h = std::max(1, int(std::lround(heightMm / 25.4 * 300)));
    if (picture.isNull() || (picture.width() <= w && picture.height() <= h))
        return picture;
    // Scales to exactly w by h, so widthMm and heightMm must already have the picture's
    // proportions or it comes out distorted.
    return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace mPrint
