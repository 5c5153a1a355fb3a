/*
 * Decides which scroll bars a picture needs and places them and the pane, taking into account that
 * each bar takes room from the other direction.
 */
#include "BeschreibungLayout.h"

#include <algorithm>

namespace BeschreibungLayout {

namespace {

// num / den rounded to the nearest integer, halves to the even one (den > 0).
int roundedQuotient(int num, int den)
{
    int q = num / den;
    int r = num % den;
    // Division cuts towards zero, so a negative rest is moved into 0 to den - 1 first.
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return q;
}

} // namespace

Result layout(QSize inner, QPoint pane, QSize picture, QSize bars, QSize paneInner)
{
    int a = inner.width() - pane.x();
    int b = inner.height() - pane.y();
    const int w = picture.width(), h = picture.height();
    bool horizontal = a < w;
    if (horizontal)
        b -= bars.height();
    bool vertical = b < h;
    if (vertical) {
        a -= bars.width();
        // The vertical bar may make the horizontal one necessary: a picture 490 wide fits into
        // 500, but not into the 483 left beside a bar of 17.
        if (!horizontal && w > a) {
            horizontal = true;
            b -= bars.height();
        }
    }
    // Raised only after the bars are chosen, so a shown bar can have the range 0.
    b = std::max(b, 120);
    a = std::max(a, 120);
    Result r;
    if (horizontal) {
        r.hbar.shown = true;
        r.hbar.rect = QRect(pane.x(), b, a, bars.height());
        r.hbar.maximum = std::max(0, w - a);
        r.hbar.smallStep = roundedQuotient(a, 3);
        r.hbar.largeStep = paneInner.width();
    }
    if (vertical) {
        r.vbar.shown = true;
        r.vbar.rect = QRect(pane.x() + a, 0, bars.width(), b);
        r.vbar.maximum = std::max(0, h - b);
        r.vbar.smallStep = roundedQuotient(b, 3);
        r.vbar.largeStep = paneInner.height();
    }
    r.pane = QRect(pane.x(), 0, a, b);
    return r;
}

} // namespace BeschreibungLayout
