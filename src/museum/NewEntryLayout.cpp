/*
 * Computes the dialog's sizes and the places inside it from the design constants, in twips. The
 * functions keep no state, so a result depends on the arguments alone. wideResultFrame and isWide
 * share one rule for the left edge, 8 pixels in twips, and have to change together.
 */
#include "NewEntryLayout.h"

namespace NewEntryLayout {

namespace {
const int kWideColumns[15] = {1,    1000, 720,  870,  1125, 1600, 1600, 1600,
                              3000, 1500, 1400, 735,  1400, 1000, 1900};
// Has the same column order as the wide table, since both go to the same 15 columns by index.
const int kNarrowColumns[15] = {1, 1000, 1200, 1, 1400, 1, 1, 1, 1, 1, 1000, 500, 1, 1, 1300};

QVector<int> newEntryColumns(const int (&widths)[15])
{
    return QVector<int>(std::begin(widths), std::end(widths));
}

int resultBesideLeft()
{
    // The gap between the two frames equals the left margin: 120 + 10575 + 120 = 10815.
    return FrameLeft + FieldWidth + 120;
}
} // namespace

QSize questionDialogSize()
{
    return {2 * FrameLeft + QuestionWidth + FormMargin, 5 * FrameLeft + QuestionHeight};
}

QSize fieldDialogSize()
{
    return {FrameLeft + FieldWidth + 2 * FrameLeft + FormMargin, 5 * FrameLeft + FieldHeight};
}

QSize searchDialogSize()
{
    return {resultBesideLeft() + ResultWidth + 2 * FrameLeft + FormMargin,
            5 * FrameLeft + ResultHeight};
}

ResultFrame wideResultFrame(int dialogWidth, int pixelTwips)
{
    // With 15 twips per pixel p is 120. A dialog 15190 wide then gives a frame of 15190 - 280 =
    // 14910, a list of 14430 and a button at 240 + 14430 - 1335 = 13335.
    const int p = 8 * pixelTwips;
    ResultFrame r;
    r.frame = QRect(p, FrameLeft, dialogWidth - (2 * p + FormMargin), ResultHeight);
    r.listWidth = r.frame.width() - 2 * ResultListLeft;
    r.selectLeft = ResultListLeft + r.listWidth - SelectWidth;
    r.columns = newEntryColumns(kWideColumns);
    return r;
}

ResultFrame narrowResultFrame()
{
    ResultFrame r;
    r.frame = QRect(resultBesideLeft(), FrameLeft, ResultWidth, ResultHeight);
    r.listWidth = ResultWidth - 2 * ResultListLeft;
    r.selectLeft = ResultListLeft + r.listWidth - SelectWidth;
    r.columns = newEntryColumns(kNarrowColumns);
    return r;
}

bool isWide(int frameLeft, int pixelTwips)
{
    // The narrow frame's left, 10815, is no multiple of 8, so it can't be taken for the widened
    // one.
    return frameLeft == 8 * pixelTwips;
}

int rowTop(int row0Top, int row)
{
    return row0Top + row * RowStep;
}

int scrollHeight(int lastRow)
{
    return ScrollBaseHeight + lastRow * RowStep;
}

int buttonTop(int lastRow)
{
    return ButtonBaseTop + lastRow * RowStep;
}

int scrollTop(int height, int value)
{
    // Multiplies before dividing, because value / ScrollMax alone would be 0 for every value below
    // 25. For height 4820 and value 10 it gives -3185 * 10 / 25 = -1274; value 25 gives -3185,
    // which brings the bottom edge to the end of the visible part.
    return -(height - OutHeight) * value / ScrollMax;
}

QPoint centerOnMain(const QRect &mainWindow, const QSize &dialog)
{
    return {mainWindow.left() + mainWindow.width() / 2 - dialog.width() / 2,
            (mainWindow.top() + mainWindow.height()) / 2 - dialog.height() / 2};
}

} // namespace NewEntryLayout
