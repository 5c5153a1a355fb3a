#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the viewer's picture pane and its two scroll bars go for a picture
// of a size in a window of a size (all in pixels). A bar's range runs from 0
// to how far the picture passes the pane; scrolling to a value moves the
// picture to minus that value.
namespace BeschreibungLayout {

struct Bar
{
    bool shown = false;
    QRect rect;
    int maximum = 0;
    int smallStep = 0;
    int largeStep = 0;
};

struct Result
{
    Bar hbar, vbar;
    QRect pane;
};

// inner: the window's inner size; pane: the pane's left and top; picture:
// the picture's outer size; bars: the vertical bar's width and the
// horizontal bar's height; paneInner: the pane's inner size before this
// layout (the large steps). The pane keeps at least 120 x 120.
Result layout(QSize inner, QPoint pane, QSize picture, QSize bars, QSize paneInner);

} // namespace BeschreibungLayout
