#include "sources/frmThumb.h"

namespace ThumbPlacement {

namespace {

struct Gaps
{
    int right;       // from the cursor to the window's left edge
    int room;        // kept free below the window before it opens above the cursor
    int cursorShift; // the cursor counted lower by this much first
};

Gaps gapsOf(Kind kind)
{
    switch (kind) {
    case Kind::Picture:
        return {5, 10, 0};
    case Kind::DescriptionWithPicture:
        return {10, 10, 0};
    case Kind::Description:
        return {10, 20, 0};
    case Kind::Text:
        return {10, 20, 10};
    }
    return {10, 20, 0};
}

} // namespace

QPoint topLeft(const QRect &screen, const QPoint &cursor, const QSize &window, Kind kind)
{
    const Gaps g = gapsOf(kind);
    const int x0 = cursor.x();
    const int y0 = cursor.y() + g.cursorShift;
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int left =
        window.width() + x0 + 10 > screenRight ? x0 - window.width() - 10 : x0 + g.right;
    const int top = window.height() + y0 + g.room > screenBottom ? y0 - window.height() - 15
                                                                 : y0 + 10;
    return {left, top};
}

} // namespace ThumbPlacement
