#pragma once

#include <QtGlobal>
#include <functional>

namespace Module1 {

// The step a line walk calls for each pixel; its answer is not used, the
// walk always goes to the end.
using LineDDAProc = std::function<bool(qint32 x, qint32 y)>;

// A digital line walk: visits the pixels of the straight line from (xs, ys)
// towards (xe, ye) in order, the start pixel included and the end pixel left
// out (so a walk of a point visits nothing). The same line visits the same
// pixels every time, so a second walk can put back what the first one saved.
void lineDDA(qint32 xs, qint32 ys, qint32 xe, qint32 ye, const LineDDAProc &proc);

// The step that hands every pixel to a window's DrawLine2.
template <class Window> LineDDAProc lineDDACallback(Window *window)
{
    return [window](qint32 x, qint32 y) { return window->DrawLine2(x, y); };
}

} // namespace Module1
