#pragma once

#include <functional>

class QWidget;

// Focus-out validation that keeps the focus: when the focus leaves the box
// to another control of the window, check runs; when it refuses (it showed
// its own message) the focus goes back to the box by a queued call. While a
// refusal holds the focus (its message box took it), the box is not checked
// again, so the user sees one message. The focus going to another window or
// a pop-up is no leaving. The filter lives as long as the box.
namespace FocusValidation {

void attach(QWidget *box, std::function<bool()> check);

} // namespace FocusValidation
