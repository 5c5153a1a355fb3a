#include "LineDDA.h"

#include <cstdlib>

namespace Module1 {

void lineDDA(qint32 xs, qint32 ys, qint32 xe, qint32 ye, const LineDDAProc &proc)
{
    // Bresenham along the longer axis; 64-bit error terms so that pictures
    // of any size the viewer accepts walk without overflow.
    const qint64 dx = std::llabs(qint64(xe) - xs);
    const qint64 dy = std::llabs(qint64(ye) - ys);
    const bool alongX = dx >= dy;
    const qint64 major = alongX ? dx : dy;
    const qint64 minor = alongX ? dy : dx;
    qint32 x = xs;
    qint32 y = ys;
    qint32 &stepMajor = alongX ? x : y;
    qint32 &stepMinor = alongX ? y : x;
    const qint32 signMajor = (alongX ? xe >= xs : ye >= ys) ? 1 : -1;
    const qint32 signMinor = (alongX ? ye >= ys : xe >= xs) ? 1 : -1;
    qint64 err = 2 * minor - major;
    for (qint64 i = 0; i < major; ++i) {
        proc(x, y);
        if (err > 0) {
            stepMinor += signMinor;
            err -= 2 * major;
        }
        err += 2 * minor;
        stepMajor += signMajor;
    }
}

} // namespace Module1
