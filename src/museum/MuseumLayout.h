#pragma once

#include <QHash>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// The proportional layout of the museum window: where its frames, columns,
// fields and lists go for a window size, in twips, as a function of the
// size, the frame margin and the places the controls have now (the design
// values it reads are never changed by it, so a second pass at the same
// size gives the same places). Places are keyed by the controls' object
// names; the tab frames' places are relative to their tab strip, a
// control's to its frame.
namespace MuseumLayout {

using Places = QHash<QString, QRectF>;

// The new places for the window's outer size (twips) and the frame margin.
// Computed widths and heights below zero become zero; positions stay as
// computed. pictureFile is the shown picture's full name; see redrawsPicture.
Places moveControls(QSizeF windowTwips, Places places, float margin, const QString &pictureFile);
// Whether the picture is drawn again into its resized box: a name that is
// not empty and not marked as missing.
bool redrawsPicture(const QString &pictureFile);
// The width of each of a strip's two tabs.
int tabWidth(double stripWidth);
// Whether a resize lays the window out: not while minimized, and only above
// 1000 x 650 pixels of outer size.
bool passesGate(QSize outerPixels, bool minimized);
// Half to the even neighbour, as the layout rounds.
double roundHalfEven(double value);

} // namespace MuseumLayout
