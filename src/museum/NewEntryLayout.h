#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

// The sizes and places of the new-object dialog as functions of its design
// values, in twips, so that they can be checked without showing the dialog.
namespace NewEntryLayout {

// The design sizes the formulas work with.
constexpr int FormMargin = 40;
constexpr int FrameLeft = 120;   // every frame lies at 120, 120
constexpr int QuestionWidth = 4335;
constexpr int QuestionHeight = 2055;
constexpr int FieldWidth = 10575;
constexpr int FieldHeight = 9375;
constexpr int ResultWidth = 4095;
constexpr int ResultHeight = 9375;
constexpr int ResultListLeft = 240;
constexpr int ResultListTop = 360;
constexpr int ResultListHeight = 8235;
constexpr int SelectWidth = 1335;

// The dialog's size while a question is asked, once the field frame is shown,
// and while the result frame stands beside it.
QSize questionDialogSize();
QSize fieldDialogSize();
QSize searchDialogSize();

// The result frame beside the field frame, or widened over it.
struct ResultFrame
{
    QRect frame;            // inside the dialog
    int listWidth = 0;
    int selectLeft = 0;     // "Übernehmen", right-aligned with the list
    QVector<int> columns;   // 15 column widths; 1 hides a column
};
// pixelTwips: twips per screen pixel in x.
ResultFrame wideResultFrame(int dialogWidth, int pixelTwips);
ResultFrame narrowResultFrame();
// True when the frame's left shows it widened (the click then narrows it).
bool isWide(int frameLeft, int pixelTwips);

// The measure rows: row i lies i * RowStep below row 0.
constexpr int RowStep = 700;
constexpr int ScrollBaseHeight = 1320; // FrameScroll with one row
constexpr int OutHeight = 1635;        // FrameOut, the visible part
constexpr int ButtonBaseTop = 840;     // "+" and "-" below row 0
constexpr int ScrollMax = 25;

int rowTop(int row0Top, int row);
int scrollHeight(int lastRow);
int buttonTop(int lastRow);
// The top of FrameScroll for a scroll value 0..25.
int scrollTop(int scrollHeight, int value);

// The dialog's place over the main window (left, top); the top is half the
// sum of the main window's top and height.
QPoint centerOnMain(const QRect &mainWindow, const QSize &dialog);

} // namespace NewEntryLayout
