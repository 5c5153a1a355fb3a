/*
 * Sorts presses, moves and releases on the map canvas into rows, and works out rubber bands and
 * the geometry to take. The functions only read the editing state and the context, so acting on a
 * row and updating the state is left to the caller. In the classify functions the order of the
 * tests is part of the rule, because several conditions overlap.
 */
#include "MapPointerDispatch.h"

#include "MapEditState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MapPointerDispatch {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
// Modifier values overlap the button values (1 is both left and Shift), so the two arguments must
// not be swapped.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kShiftCtrl = 3;
constexpr int kAlt = 4;

// Pixels are whole at the rubber band; ties go to the even pixel.
int wholePixel(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

} // namespace

PressRow classifyPress(int button, int shift, const MapEditState &s, const Context &c)
{
    const bool aktShape = s.aktShape != nullptr;
    // Must come before F, which takes the same Ctrl + right when no pick is pending.
    if (button == kRight && shift == kCtrl && c.gettingCoordinate >= 1)
        return PressRow::A;
    if (button == kLeft && shift == kShift && s.editShapeID != 0)
        return PressRow::B;
    // When one of these conditions fails, Ctrl + Shift + right on a geometry falls through to G,
    // which does not look at the modifiers.
    if (c.anlegenCaption == QLatin1String("Anlegen") && c.anlegenEnabled && button == kRight &&
        shift == kShiftCtrl && c.mapMode == 2 && aktShape)
        return PressRow::C;
    if (button == kLeft && shift == kCtrl)
        return PressRow::D;
    if (button == kLeft && shift == kShiftCtrl)
        return PressRow::E;
    if (button == kRight && shift == kCtrl)
        return PressRow::F;
    if (button == kRight && aktShape)
        return PressRow::G;
    if (button == kLeft && !c.fndInfoShown && !s.panMode && s.measureState == 0)
        return PressRow::H;
    if (button == kLeft)
        return PressRow::I;
    return PressRow::J;
}

MoveRow classifyMove(int button, int shift, double x, double y, const MapEditState &s,
                     const Context &c)
{
    // Positions compared as the event reports them, in single precision.
    const float fx = float(x), fy = float(y);
    const bool awayFromPanStart = fx != s.panStartX || fy != s.panStartY;
    const bool moved = fx != float(s.lastMouseX) || fy != float(s.lastMouseY);
    // The pointer must differ from both the pan start and the last position, each in at least one
    // axis. With a pan start at (100, 50), a move back to exactly that point is filtered even if
    // the last position was (101, 50).
    if (!(awayFromPanStart && moved) && !c.viewMoved)
        return MoveRow::Filtered;
    // Panning comes first, so a left drag in pan mode moves the view even while a vertex marker is
    // set.
    if (button == kLeft && s.panMode)
        return MoveRow::M1;
    if (s.aktKoordMarker && button == kLeft && shift == kShift)
        return MoveRow::M2;
    if (s.aktKoordMarker && button == kLeft && shift == kAlt)
        return MoveRow::M3;
    if (s.zoomRectActive || s.selectRectActive)
        return MoveRow::M4;
    if (shift == kShift && s.editShapeID != 0)
        return MoveRow::M5;
    return MoveRow::M6;
}

ReleaseRow classifyRelease(const MapEditState &s)
{
    // If several flags are set at once, the rectangles win over the drags, and measuring comes
    // last.
    if (s.zoomRectActive)
        return ReleaseRow::U1;
    if (s.selectRectActive)
        return ReleaseRow::U2;
    if (s.koordMovePending)
        return ReleaseRow::U3;
    if (s.shapeMovePending)
        return ReleaseRow::U4;
    if (s.measureState != 0)
        return ReleaseRow::U5;
    return ReleaseRow::U6;
}

bool previewFollows(double x, double y, const MapEditState &s)
{
    // A purely horizontal move from (10, 10) to (20, 10) gives false.
    return float(x) != float(s.lastMouseX) && float(y) != float(s.lastMouseY);
}

Band bandTo(const MapEditState &s, double x, double y)
{
    Band b;
    // Minimum and maximum keep Left <= Right and Top <= Bottom whichever way the user drags. From
    // anchor (50, 80) to (20.5, 10) the band is Left 20, Top 10, Right 50, Bottom 80.
    b.Top = wholePixel(std::min<double>(s.dragStartY, y));
    b.Bottom = wholePixel(std::max<double>(s.dragStartY, y));
    b.Left = wholePixel(std::min<double>(s.dragStartX, x));
    b.Right = wholePixel(std::max<double>(s.dragStartX, x));
    return b;
}

bool bandLargeEnough(int left, int top, int right, int bottom)
{
    // The absolute values allow the corners in either order. 40 by 10 pixels is too small, 11 by
    // 11 is enough.
    return std::abs(top - bottom) > 10 && std::abs(left - right) > 10;
}

int chooseHit(const QList<Hit> &hits, int chosenKind)
{
    int best = -1;
    for (int i = 0; i < hits.size(); ++i) {
        // The first hit is taken whatever its kind, so a geometry of another kind is still chosen
        // when no hit has the wanted one.
        if (best < 0) {
            best = i;
            continue;
        }
        const Hit &h = hits.at(i);
        const Hit &b = hits.at(best);
        const bool chosen = h.kind == chosenKind, bestChosen = b.kind == chosenKind;
        // Kind outweighs size: sizes are compared only between two hits that both have the chosen
        // kind or both lack it.
        if (chosen != bestChosen) {
            if (chosen)
                best = i;
            continue;
        }
        // "<=" lets the later of equals win. For kind 5 and hits (kind 2, size 900), (5, 40), (5,
        // 40), (6, 0) the result is index 2.
        if (h.size <= b.size)
            best = i;
    }
    return best;
}

const char *name(PressRow row)
{
    // Indexed by the enum's value, so the strings must stay in the order of PressRow; the tables
    // below depend on their enums likewise.
    static const char *const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    return names[int(row)];
}

const char *name(MoveRow row)
{
    static const char *const names[] = {"-", "M1", "M2", "M3", "M4", "M5", "M6"};
    return names[int(row)];
}

const char *name(ReleaseRow row)
{
    static const char *const names[] = {"U1", "U2", "U3", "U4", "U5", "U6"};
    return names[int(row)];
}

} // namespace MapPointerDispatch
