#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class PrintSurface;

// The text measures of every printed layout and the source pictures of a
// single find's restoration report: the newest picture beside the find's
// data and a page for every picture after the report.
namespace mPrint {

// Width of the text in the surface's current font and unit, rounded (halves
// to even); a text over 300 characters is measured 300 characters at a time,
// every later piece rounded before it is added. The empty text measures 0.
int getPrinterTextWidth(const PrintSurface &printer, const QString &text);
int getPictureTextWidth(const QString &text, const PrintSurface &picture);

// The picture of a source and its full file name; a null picture when the
// file is not available (printing never asks to repair a source's place).
// A file that cannot be read throws.
QImage loadSourcePicture(qint32 quelleId, QString &path);

// The statement of the find's picture sources (PrintIt 1, link kind 395, a
// ".jpg", ".tif", ".bmp" or ".png" file), the find id bound: in the
// pictures' order, or newest change first.
QString sourcePictureStatement(bool newestFirst, int dbKind);

// A page for every picture source of the single find, in Sort1, Sort2,
// Sort3, BezName order, with the caption "<excavation> - <group>/<single
// find> - <designation>".
void printSourcePicturePages(PrintSurface &s, qint32 fndId);
// One picture page: firm name, rule, the caption in bold 11 pt with the
// date at its right, the picture (170 mm wide when wider than high, else
// 200 mm high) centred 10 mm below, the caption and path at the foot. No
// page when the file is not available; an unreadable file throws. The
// font stays 9 pt.
void printSourcePicturePage(PrintSurface &s, qint32 quelleId, const QString &caption);
// The most recently changed picture source of the single find in a box at
// the right margin from top (printSourcePictureBox); unused is not used.
void printNewestSourcePicture(PrintSurface &s, qint32 fndId, int top, int unused);
// The picture 50 mm on its longer side, right-aligned 20 mm before the
// right edge with its top at top, its path in 6 pt 1 mm below it; the
// cursor's Y goes back to top and the font size to what it was.
void printSourcePictureBox(PrintSurface &s, qint32 quelleId, int top);

} // namespace mPrint
