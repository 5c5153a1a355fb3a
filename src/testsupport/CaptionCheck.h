#pragma once

#include <QStringList>

class QWidget;

// The clipped-caption check of window tests: every label, push button, check
// box and radio button under window whose caption is cut at this platform's
// font, as "objectName (class) "caption": n pixels too narrow", or hidden in
// part beyond the edge of the frame that holds it ("n pixels cut at its
// frame's edge"). The window's
// layouts are applied first, as its first showing would. Hidden controls
// count where they stand at their place already (they are shown later);
// one that a layout places gets its room only when shown, so a test checks
// it in the window's form that shows it.
QStringList clippedCaptions(QWidget *window);

// Fails the running test once for each clipped caption of window.
void expectCaptionsFit(QWidget *window);
