#pragma once

#include <QtGlobal>

class QEvent;
class QWidget;

// Gives a window the mouse wheel: once hooked, each wheel event that reaches
// the window becomes a call of its form's public method
//     Q_INVOKABLE void MouseWheel(qint32 keyState, qint32 rotation, qint32 x, qint32 y);
// looked up by name, so any window can offer it. keyState holds the mouse
// buttons and Shift/Ctrl (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle, 32 and
// 64 the extra buttons), rotation is 120 per notch (positive away from the
// user), x and y the pointer in screen coordinates.
//
// A hooked window carries the property "PrevWndProc" (the filter that took
// over) until it is unhooked.
namespace modWheelMouse {

// Hooks the window; a window already hooked stays as it is.
void hookWheel(QWidget *hwnd);
// Unhooks the window and removes its property.
void unhookWheel(QWidget *hwnd);

// The wheel handling of a hooked window. True when the event ends here (the
// window itself does not see it), false when it goes on to the window.
bool wheelWindowProc(QWidget *hwnd, QEvent *event);

// True when (x, y) in screen coordinates lies in the window's rectangle, the
// right and bottom edges (left + width, top + height) included.
bool isPointInWindow(const QWidget *hwnd, qint32 x, qint32 y);

// The form whose window this is: a window of its own or the content of a
// window inside the main window; null for a control.
QWidget *formByHwnd(QWidget *hwnd);

} // namespace modWheelMouse
