#pragma once

#include <QString>
#include <Qt>

#include <functional>

class ListView;
class QEvent;
class QObject;

// The mouse and key handling a record window's lists of linked records
// share: a press of any button selects the row under the pointer (none over
// empty space), so that the right button and a double-click act on that
// row; tooltips follow the mouse; Enter and a double-click open the selected
// row; a released button is handed to the window.
namespace LinkListEvents {

struct Actions
{
    // Enter on the list, or a double-click.
    std::function<void()> open;
    // A mouse button released over the list.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> released;
};

// Hands the list's and its viewport's events to filter, lets tooltips follow
// the mouse without a button held, and makes the list select one row and
// never edit one.
void watch(ListView *list, QObject *filter);

// Handles one event of list or its viewport; true when it was consumed.
// Failures go to the error reporter under owner and "<list>_Event", and the
// program goes on.
bool handle(const QString &owner, ListView *list, const QObject *watched, QEvent *event,
            const Actions &actions);

} // namespace LinkListEvents
