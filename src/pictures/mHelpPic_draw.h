#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

class ImageView;
class QImage;
class QPainter;
class clsBackBuffer;
class clsShapes;

// Drawing on pictures: text, markers, lines, polygons and rectangles, in
// picture pixels, without antialiasing, so that a figure drawn twice in the
// not-XOR mode gives the picture back exactly. A "device context" is the
// image drawn into (an ImageView's picture or a back buffer's hDC()).
// Colours are 0x00BBGGRR (red in the low byte), as Module1::rgb makes them.
//
// Pens: a width-1 pen leaves out a line's end pixel (flat cap), a wider pen
// has round caps. Every routine sets its pen, brush, font and mode on a
// painter of its own (or saves and restores the caller's), so nothing stays
// set on the picture afterwards.
namespace mHelpPic {

// How a figure's pixels meet the picture: copied (raster mode 13), or each
// pixel becoming the inverse of (old pixel XOR colour) (mode 10), which undoes
// itself when drawn again.
enum class DrawMode { Copy, NotXor };
// The raster mode numbers the callers pass: 10 is not-XOR, anything else a
// plain copy.
DrawMode drawModeOf(int rasterMode);

// Text alignment on the given point, with the numbers of the alignment flags:
// 0 the left end of the baseline, 6 its centre, 2 its right end.
enum class TextAlign { BaselineLeft = 0, BaselineRight = 2, BaselineCenter = 6 };

// Each operation taking a QImage exists for a painter too: a caller that
// draws many figures opens one painter for all of them (the operations save
// and restore the painter's state).

// Writes text in the painter's current font on its baseline at x, y,
// anchored by the alignment flags (0 left, 2 right, 6 centre); with opaque the
// character cell is filled with backColour first.
void textOutOnDC(QPainter *dc, const QString &text, int x, int y, qint32 textColour,
                 qint32 backColour, bool opaque, int alignFlags);

// Draws text in the font (family, cell height in pixels, normal weight) at
// x, y rounded to whole pixels (halves to even), on its baseline. The
// character cell is filled with backColour first unless that is 0
// (transparent). A position far outside the picture is clipped. Nothing
// happens without a surface.
void WriteOnDC(QImage *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName,
               TextAlign align = TextAlign::BaselineLeft);
void WriteOnDC(QPainter *dc, const QString &text, double x, double y, int fontHeight,
               qint32 textColour, qint32 backColour, const QString &fontName,
               TextAlign align = TextAlign::BaselineLeft);

// The marker of a point: a red disc of radius 0.8 * r with a black outline of
// penWidth, and four black arms of penWidth from r to r + armLength away from
// the centre (left, right, up, down), each drawn outwards.
void CrossOnDC(QImage *dc, double x, double y, double armLength, int penWidth, double r);
void CrossOnDC(QPainter *dc, double x, double y, double armLength, int penWidth, double r);

// An ellipse in the box (black pen 4, red fill) with a horizontal stroke
// through its middle from left - 5 to right + 4 and a vertical one from
// bottom + 4 to top - 5; bounds rounded to whole pixels (halves to even).
void drawCircleCross(QImage *dc, double left, double top, double right, double bottom);
void drawCircleCross(QPainter *dc, double left, double top, double right, double bottom);
// The same marker on the control's picture; repaints the control when asked.
void drawCircleCrossOnImage(ImageView *control, double left, double top, double right,
                            double bottom, bool repaint);

// A line of the colour and pen width from (x1, y1) to (x2, y2); when x2 is 0,
// from the picture's current drawing position (where the last line ended,
// else 0, 0) to (x1, y1). Positions rounded to whole pixels; the end becomes
// the current position.
void drawLine(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour, int penWidth);
void drawLine(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour,
              int penWidth);
// The same line always from (x1, y1) to (x2, y2), whatever x2 is; the end
// becomes the current position.
void drawLineBetween(QImage *dc, double x1, double y1, double x2, double y2, qint32 colour,
                     int penWidth);
void drawLineBetween(QPainter *dc, double x1, double y1, double x2, double y2, qint32 colour,
                     int penWidth);

// On the control's picture: the closed polygon through the first count
// points, not-XOR, black pen 2 and blue fill, so that drawing it again takes
// it away; repaints the control when asked.
void drawPolygonOnImage(ImageView *control, const QVector<QPoint> &points, int count, bool repaint);

// The rectangle spanned by the first two points as opposite corners (the
// right and bottom edge outside it, as a box is given), with a solid pen and
// fill in the mode.
void drawRectangle(QImage *dc, const QVector<QPoint> &corners, qint32 penColour, qint32 fillColour,
                   int penWidth, DrawMode mode);
void drawRectangle(QPainter *dc, const QVector<QPoint> &corners, qint32 penColour,
                   qint32 fillColour, int penWidth, DrawMode mode);

// The outline of the box in the colour and width; the inside is filled with
// the painter's brush (none for a painter of its own).
void drawFrame(QImage *dc, int left, int top, int right, int bottom, qint32 colour, int penWidth);
void drawFrame(QPainter *dc, int left, int top, int right, int bottom, qint32 colour, int penWidth);

// ---------------------------------------------------------------- layers
// A window's back buffer: the buffered routines make it anew in the slot the
// caller passes, so each window keeps its own layers (the map window one, the
// city find-spot map another) and frees only its own.
using BackBufferSlot = std::unique_ptr<clsBackBuffer>;

// Snapshots width x height of the picture into a new buffer in the slot,
// draws the collection into it once per entry of the arrays (in their order,
// with that entry's shape type, kind and outline flag; 0 matching any), and
// lays the buffer over the picture once with the opacity. A size of 0 or
// less draws nothing and leaves the slot empty.
void drawShapesBuffered(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                        const QVector<qint16> &shapeTypes, const QVector<qint32> &shapeKinds,
                        const QVector<bool> &outlineOnly, BackBufferSlot &slot);
// One drawing of the filtered collection, as above.
void drawShapesBuffered2(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                         qint16 shapeType, qint32 shapeKind, bool outlineOnly,
                         BackBufferSlot &slot);
// One drawing of every shape, as above.
void drawShapesOnce(clsShapes &shapes, QImage *dc, qint32 width, qint32 height, quint8 opacity,
                    BackBufferSlot &slot);
// The filtered collection drawn on the picture itself, as clsShapes::Draw
// does with a painter on it (the buffered routines draw as this does).
void drawShapesOn(clsShapes &shapes, QImage *picture, qint16 shapeType, qint32 shapeKind,
                  bool outlineOnly);
// Keeps a copy of the picture in the slot and lays it back at once, so a
// later redrawBackBuffer restores this state.
void snapshotDC(QImage *dc, qint32 width, qint32 height, quint8 opacity, BackBufferSlot &slot);
// Lays the slot's buffer over the picture again; nothing without one.
void redrawBackBuffer(QImage *dc, quint8 opacity, const BackBufferSlot &slot);
// Releases the slot's buffer; harmless when it holds none. The second name
// is the one the windows of the second layer call.
void freeBackBuffer(BackBufferSlot &slot);
void freeBackBuffer2(BackBufferSlot &slot);

// A filled polygon of the first count points laid over the picture with the
// opacity, through a buffer of its own: pen of the width and colour, fill of
// the brush colour, or white for brush colour 0.
void drawPolygonBuffered(QImage *dc, const QVector<QPoint> &points, int count, quint8 penWidth,
                         qint32 brushColour, qint32 penColour, qint32 width, qint32 height,
                         quint8 opacity);

// A colour whose red, green and blue each lie between low and high
// inclusive; high below low throws SedimoError 6. One generator for the run,
// seeded once.
qint32 randomColor(quint8 low, quint8 high);

// A colour 0x00BBGGRR as a QColor.
QColor colourOf(qint32 bgr);

} // namespace mHelpPic
