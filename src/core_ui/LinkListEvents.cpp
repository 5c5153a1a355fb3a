/*
 * Gives a list of linked records its shared mouse and key behaviour. watch() puts one filter on
 * both the list and its viewport; that filter passes each event to handle(), which tells the two
 * apart by the watched object. Every reaction runs as a step of an error scope, and the returned
 * flag decides whether the list still sees the event.
 */
#include "LinkListEvents.h"

#include "ListView.h"
#include "Navigation_listtips.h"
#include "Twips.h"
#include "core/ErrPtnr.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace LinkListEvents {

namespace {

// Over empty space and empty cells: how a link goes again.
const char *const DeleteHint =
    "Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag";

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Key_Return is the main key, Key_Enter the one on the number pad.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void watch(ListView *list, QObject *filter)
{
    list->installEventFilter(filter);
    list->viewport()->installEventFilter(filter);
    list->viewport()->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool handle(const QString &owner, ListView *list, const QObject *watched, QEvent *event,
            const Actions &actions)
{
    auto scope = ErrPtnr::Scope::withoutEntry(owner, list->objectName() + QStringLiteral("_Event"));
    // Keys come to the list, the mouse to its viewport.
    if (watched == list) {
        // Other keys go on to the list, so the arrow keys still move the selection.
        if (!isEnter(event))
            return false;
        scope.step([&] { actions.open(); });
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        scope.step([&] { list->selectRowAt(pos); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The position is handed over in twips: at 15 to a pixel, x = 10 becomes 150.
        scope.step([&] {
            Navigation::LVAutoTool(list, float(Twips::fromPixels(pos.x())),
                                   float(Twips::fromPixels(pos.y())), QString::fromUtf8(DeleteHint),
                                   false);
        });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const Qt::MouseButton button = mouse->button();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        scope.step([&] { actions.released(button, modifiers); });
        return true;
    }
    // Qt sends a press and a release before the double-click, so the row is already selected and
    // released has run once when open is called.
    case QEvent::MouseButtonDblClick:
        scope.step([&] { actions.open(); });
        return true;
    default:
        return false;
    }
}

} // namespace LinkListEvents
