#pragma once

#include <QHash>
#include <QRect>
#include <QString>

// The resize layout of the concordance window: both trees share the width
// and take the height left over by the search line, the label line and the
// legend; the buttons and the legend keep to the lower edge. Pure, so that it
// is checked against worked examples without a window.
namespace KonkordanzLayout {

// The controls' places in twips by objectName ("TVAnsprachen",
// "txtSearch(0)", ...).
using Rects = QHash<QString, QRect>;

// The places for a window of W x H twips (its outer size) from the current
// places: controls the layout does not move keep theirs.
Rects layoutKonkordanz(int W, int H, const Rects &current);

// True when a window of that outer size in pixels is laid out anew: wider
// than 500 and higher than 450 pixels, and not minimised.
bool laysOut(int widthPixels, int heightPixels, bool minimised);

} // namespace KonkordanzLayout
