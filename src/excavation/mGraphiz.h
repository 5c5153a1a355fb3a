#pragma once

#include <QImage>
#include <QString>

class QLabel;

// The one adapter to Graphviz: DOT text laid out and rendered in this
// process, on the user-interface thread.
namespace mGraphiz {

// The DOT text laid out with "dot" and rendered as a PNG picture; a null
// image when the text does not parse or cannot be rendered (Graphviz's own
// messages go to the program log).
QImage renderDot(const QString &dot);

// Replaces the picture of the label with the rendering of the text; a
// failure leaves the old picture, silently.
void dotToPicture(const QString &dot, QLabel *picture);

} // namespace mGraphiz
