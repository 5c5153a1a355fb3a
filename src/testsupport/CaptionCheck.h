#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// The clipped-caption check of window tests: every label, push button, check
// box, radio button and group box under window whose caption is cut at this
// platform's font, as "objectName (class) "caption": n pixels too narrow", or
// hidden in part beyond the edge of the frame that holds it ("n pixels cut at
// its frame's edge"). The window's layouts are applied first, as its first
// showing would. Hidden controls count where they stand at their place
// already (they are shown later); one that a layout places gets its room only
// when shown, so a test checks it in the window's form that shows it.
QStringList clippedCaptions(QWidget *window);

// The column captions cut in the lists (tree views) under window, as
// "objectName (class) column n "caption": k pixels too narrow": a column the
// list shows (wider than 0) whose header section is narrower than its
// caption needs at this platform's font. Lists without a shown header are
// left out.
QStringList clippedColumnCaptions(QWidget *window);

// Visible controls under window that cover part of a sibling, as
// "a (class) overlaps b (class) by w x h pixels": where both show something,
// the text of a label, the controls or title inside a frame, the whole of
// any other control (a label's empty margin or a frame's empty edge under a
// neighbour hides nothing). A control a layout places
// and Qt's own parts of a control are left out, and so are backgrounds (a tab
// strip, whose pages' frames stand on it, and a picture under texts) and a
// control covered whole by one in front of it (that one stands in for it, as
// the OK button for Save while adding).
QStringList overlappingControls(QWidget *window);

// Visible controls under window that the window places (see
// overlappingControls) and that pass an edge of the frame holding them, the
// window itself included, as "a (class) passes its frame's right edge by n
// pixels" (and so on for the other edges): what lies beyond is cut off, a
// list's scroll bar or a frame's border among it, whether it has a caption
// or not. The window's layouts are applied first.
QStringList controlsBeyondTheirFrame(QWidget *window);

// The screen a window is also checked on: a record window fills the frame's
// area, so a smaller screen than the design gives it less room.
constexpr QSize CheckScreenSize(1280, 800);

// Fails the running test once for each clipped caption, each pair of
// overlapping controls and each control beyond its frame's edge of window
// (clippedCaptions, overlappingControls, controlsBeyondTheirFrame), on every
// page of its tab controls: at its size now (tests open it at its
// design size) and, when the window follows the screen (a record window
// maximised in its area, or a window of its own that is no dialog), once
// more at CheckScreenSize. The window gets its size back afterwards.
void expectCaptionsFit(QWidget *window);
