#pragma once

#include <QPoint>
#include <Qt>
#include <functional>

class QObject;
class QTreeWidget;

// The events of a result list as the search windows handle them: keys and
// the focus of the list, the mouse on its rows. A left release over a row
// shows that row's pop-up first (itemClick), then the release acts
// (mouseUp); the release that ends a double click shows no pop-up over the
// window the double click opened. A handler left empty is not called.
struct ResultListHandlers
{
    // True for a key the handler consumed (the list's own copy, say).
    std::function<bool(int key, Qt::KeyboardModifiers)> keyDown;
    std::function<void()> keyUp;
    std::function<void()> lostFocus;
    std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &)> mouseMove;
    std::function<void()> itemClick;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &)> mouseUp;
    std::function<void()> dblClick;
};

// Installs the handlers on the list and its viewport (the filters belong to
// owner) and sets the list up as a result list: several rows selectable, no
// context menu of its own, the mouse followed, the headers clickable.
void wireResultListEvents(QObject *owner, QTreeWidget *list, const ResultListHandlers &handlers);
