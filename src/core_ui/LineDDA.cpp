#include "LineDDA.h"

#include <cstdlib>

namespace Module1 {

void lineDDA(qint32 xs, qint32 ys, qint32 xe, qint32 ye, const LineDDAProc &proc)
{
    // Bresenham along the longer axis; 64-bit error terms so that pictures
    // of any size the viewer accepts walk without overflow.
    const qint64 dx = std::llabs(qint64(xe) - xs);
    const qint64 dy = std::llabs(qint64(ye) - ys);
    const qint32 sx = xe >= xs ? 1 : -1;
    const qint32 sy = ye >= ys ? 1 : -1;
    const qint64 steps = dx > dy ? dx : dy;
    qint32 x = xs;
    qint32 y = ys;
    if (dx >= dy) {
        qint64 err = 2 * dy - dx;
        for (qint64 i = 0; i < steps; ++i) {
            proc(x, y);
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        qint64 err = 2 * dx - dy;
        for (qint64 i = 0; i < steps; ++i) {
            proc(x, y);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

} // namespace Module1
