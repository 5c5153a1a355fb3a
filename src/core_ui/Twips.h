#pragma once

#include <QRect>
#include <QSize>

class QLineEdit;
class QString;
class QHeaderView;
class QTreeView;
class QWidget;

// Window geometry in twips, the unit in which the windows' places and sizes
// are designed: 15 twips make one pixel (1440 to the inch at 96 dpi), and a
// converted value rounds to the nearest whole pixel. Every window places its
// controls through these, and makes its captions fit with fitCaptions.
namespace Twips {

constexpr int PerPixel = 15;

int toPixels(int twips);
// A stored place, which may carry fractions of a twip.
int toPixels(double twips);
int fromPixels(int pixels);
// A rectangle given in twips, in pixels; and back.
QRect rect(int left, int top, int width, int height);
QRect toPixels(const QRect &twips);
QRect fromPixels(const QRect &pixels);
QSize size(int width, int height);

// The pixels a label, push button, check box or radio button lacks to show
// its caption whole at its font (the text, its mnemonic marks taken out,
// against the room the control draws its text in); 0 when the caption fits
// and for every other widget. A word-wrapping label, or a button whose
// "wordWrap" property is true, lacks the width at which its wrapped caption
// also fits the control's height.
int captionShortfall(const QWidget *control);

// The pixels a list column lacks to show its header caption whole (the
// section's size hint at the header's font and style against its width); 0
// when it fits and for a column of no width, which the list hides on purpose.
int columnCaptionShortfall(const QHeaderView *header, int logicalIndex);
// Widens every column of the list whose caption does not fit; the columns
// after it move on to the right, and the last column gives back that room as
// far as its own caption allows.
void fitColumnCaptions(QTreeView *list);

// Widens one such control whose caption does not fit, as fitCaptions does.
void fitCaption(QWidget *control);

// The width in pixels a one-line text box needs to show text whole at its
// font, frame and margins included.
int textBoxWidth(const QLineEdit *box, const QString &text);

// True when a layout of the control's parent sizes the control.
bool sizedByLayout(const QWidget *control);

// Widens every placed label, button and check box under window whose
// caption does not fit at this platform's font: a left-aligned control grows
// to the right, a right-aligned one to the left, a centred one to both
// sides, each only up to the next control beside it in its row (or the edge
// of its parent). Controls designed at one and the same place (one stands
// in for the other) keep sharing it, grown as the widest of them needs.
// Controls that a layout sizes are left to the layout. Windows call it once
// their controls are built.
void fitCaptions(QWidget *window);

} // namespace Twips
