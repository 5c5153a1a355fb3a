#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The pieces the loan register's windows are built of (places in twips).
namespace LoanWindowParts {

// A label standing above a box whose top is top.
QLabel *labelAbove(QWidget *parent, const char *text, int left, int top, int width);
// A one-line box of the usual height.
QLineEdit *lineBox(QWidget *parent, const QString &name, int left, int top, int width);
// A framed area with its caption in bold at its top left (none for null).
QFrame *captionFrame(QWidget *parent, const char *name, const char *caption, const QRect &r);

// On the first showing of a window in the window area, its frame is
// maximised (done records it).
void maximiseOnFirstShow(QWidget *window, bool &done);

// The one instance of a window of the window area, made and loaded when
// needed, brought forward and given the focus; null when its loading closed
// it.
template <class Window> Window *shownInstance(QPointer<Window> &window);

} // namespace LoanWindowParts

#include "core_ui/Navigation_opener.h"

template <class Window> Window *LoanWindowParts::shownInstance(QPointer<Window> &window)
{
    if (!window) {
        window = new Window;
        // The load work runs before the window is shown, as for the
        // numbered windows; an empty register shows it adding.
        window->load();
        if (!window)
            return nullptr;
    }
    Navigation::showChildWindow(window);
    if (window)
        window->setFocus();
    return window.data();
}
