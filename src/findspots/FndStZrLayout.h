#pragma once

#include <QHash>
#include <QRect>
#include <QString>

// The resize layout of the city register: the navigation bar along the
// bottom, the content frame above it, the bottom button row, the tree with
// its search row, the ten description boxes stacked one unit apart and the
// map frame with its zoom buttons and layer boxes. Pure: it maps the
// window's outer size and the controls' current places to their new places,
// so it is checked against worked values without a window. Places are in twips; those of
// controls inside Frame1 are relative to it, PictureSrc's to PicShow.
namespace FndStZrLayout {

using Rects = QHash<QString, QRect>;

// True when a window of that outer size in pixels is laid out: wider than
// 1000 and higher than 650 pixels, and not minimised.
bool laysOut(int widthPixels, int heightPixels, bool minimised);

// The height of one description box: what lies between box 0's top and 200
// twips above the show button, less eleven gaps of 28 twips, shared by the
// nine boxes and the short description of two; a half twip goes to the even
// neighbour.
int unit(int buttonTop, int box0Top);

// The map's layer boxes chkLayerShape(0..3) that current holds, in the row
// of "nur aktuelle" (its top) after the symbol-size slider, beside each
// other at their own widths.
Rects layerBoxes(const Rects &current);

// The new places for a window of W x H twips (outer size, title bar
// included) with the frame margin of this system. Every control the layout
// places is in the result; controls it leaves alone are not.
Rects resizeControls(int W, int H, int frameMargin, const Rects &current);

} // namespace FndStZrLayout
