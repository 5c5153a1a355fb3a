#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QtGlobal>

class ImageView;
class QImage;
class QPainter;

// Drawing on pictures: text, markers, lines, polygons and rectangles, in
// picture pixels, without antialiasing, so that a figure drawn twice in the
// not-XOR mode gives the picture back exactly. A "device context" is the
// image drawn into (an ImageView's picture or a back buffer's hDC()).
// Colours are 0x00BBGGRR (red in the low byte), as Module1::rgb makes them.
namespace mHelpPic {

// How a figure's pixels meet the picture: copied, or each pixel becoming the
// inverse of (old pixel XOR colour), which undoes itself when drawn again.
enum class DrawMode { Copy, NotXor };

// Text alignment on the given point: the left end of the baseline unless
// told otherwise.
enum class TextAlign { BaselineLeft, BaselineCenter, BaselineRight };

// Each operation taking a QImage exists for a painter too: a caller that
// draws many figures opens one painter for all of them (the operations save
// and restore the painter's state).

// Draws text in the font (family, cell height in pixels, normal weight) at
// x, y rounded to whole pixels (halves to even), on its baseline. The
// character cell is filled with backColour first unless that is 0
// (transparent). Nothing happens without a surface.
void WriteOnDC(QImage *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName,
               TextAlign align = TextAlign::BaselineLeft);
void WriteOnDC(QPainter *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName,
               TextAlign align = TextAlign::BaselineLeft);

// The marker of a point: a red disc of radius 0.8 * r with a black outline of
// penWidth, and four black arms of penWidth from r to r + armLength away from
// the centre (left, right, up, down).
void CrossOnDC(QImage *dc, double x, double y, double armLength, int penWidth, double r);
void CrossOnDC(QPainter *dc, double x, double y, double armLength, int penWidth, double r);

// On the control's picture: an ellipse in the box (black pen 4, red fill)
// with a horizontal line through its middle from left - 5 to right + 4 and a
// vertical one from bottom + 4 to top - 5; repaints the control when asked.
void drawCircleCrossOnImage(ImageView *control, int left, int top, int right, int bottom,
                            bool repaint);

// A line of the colour and pen width from (x1, y1) to (x2, y2); when x2 is 0,
// from the surface's current drawing position (where the last line ended,
// else 0, 0) to (x1, y1). Positions rounded to whole pixels.
void drawLine(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour,
              int penWidth);
void drawLine(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour,
              int penWidth);

// On the control's picture: the closed polygon through the first count
// points, not-XOR, black pen 2 and blue fill; repaints the control when
// asked.
void drawPolygonOnImage(ImageView *control, const QVector<QPoint> &points, int count,
                        bool repaint);

// The rectangle spanned by the first two points as opposite corners, with a
// solid pen and fill in the mode.
void drawRectangle(QImage *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode);
void drawRectangle(QPainter *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode);

// A colour 0x00BBGGRR as a QColor.
QColor colourOf(qint32 bgr);

} // namespace mHelpPic
