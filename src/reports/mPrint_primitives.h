#pragma once

#include <QImage>
#include <QString>

class PrintSurface;

// The drawing steps every printed layout is made of: word-wrapped text in a
// box, fitted pictures and the text measures, on a print surface (the
// printer or the preview picture). Positions are whole millimetres from the
// top-left corner of the drawable area; each primitive works in
// millimetres and gives the surface its unit back on every return.
namespace mPrint {

// Whole millimetres as the layouts compare and add them: halves to even.
int wholeMm(double mm);

// Alignment codes of the boxed texts.
enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

// The text word-wrapped into the box (left, top, width, height in whole mm):
// left 0 is the cursor's X, top 0 the cursor's Y (any other top moves the
// cursor there); width and height 0 reach the right and bottom edge, a
// negative value stops that far before it. Lines are split at CR LF and
// wrapped after a break character (" .,;-_!?/+\"); a word wider than the
// box is broken after its last character that fits. A box that is full
// ends with "..." after the last line printed (at the box's corner when
// none was). With newPage (printer, height 0 or less) the text goes on on a
// new page 10 mm below its top. bold sets the surface's font for this and
// later texts. Errors go to the error reporter as "mPrint".
void PrintMultilineText(PrintSurface &printer, const QString &text, int left, int top, int width,
                        int height, bool newPage = false, int alignment = AlignLeft,
                        bool bold = false);
// The same on the preview picture: no page break, the line budget of the
// picture, errors left to the caller.
void printMultilineTextPic(const QString &text, PrintSurface &picture, int left, int top, int width,
                           int height, bool newPage = false, int alignment = AlignLeft,
                           bool bold = false);

// Moves the end of line, after its last break character, to the front of
// rest; nothing when rest is empty. A line without a break character ends
// empty.
void moveToWordBreak(QString &rest, QString &line);
// True when one more line of the text fits the box; the budget then
// shrinks by the line's height. With height 0 or less and newPage a line
// that does not fit starts a new page topDistance below its top and fits.
bool fitLineOnPrinter(PrintSurface &printer, const QString &line, int &cursorY, int &budget,
                      int boxHeight, bool newPage, int topDistance);
bool fitLineOnPic(const QString &line, PrintSurface &picture, int cursorY, int &budget,
                  int boxHeight);

// The picture at (left, top) in whole mm: with width and height both
// positive stretched to them; with one of them and keepAspect the other
// from the picture's proportions; otherwise at its own size at (left,
// top), and the answer is 0, 0. centred, rightAligned (margin before the
// right edge) and atMargin (left = margin) place it across, in this order.
// Answers the left edge used and its bottom.
struct FittedPicture
{
    int left = 0;
    int bottom = 0;
};
FittedPicture printPictureFitted(PrintSurface &printer, const QImage &picture, int left, int top,
                                 int width, int height, bool keepAspect, bool centred,
                                 bool rightAligned, bool atMargin, int margin);

// The picture as it is painted widthMm by heightMm: reduced to 300 dpi at
// that size when it has more pixels (a print job then stays small), else
// unchanged.
QImage printResolution(const QImage &picture, double widthMm, double heightMm);

} // namespace mPrint
