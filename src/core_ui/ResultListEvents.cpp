/*
 * Turns the raw Qt events of a result list into calls of the given handlers through two event
 * filters, one on the list for keys and focus, one on its viewport for the mouse. The mouse filter
 * carries a flag from a double click to the release that follows it.
 */
#include "ResultListEvents.h"

#include "EventForwarder.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include <memory>

void wireResultListEvents(QObject *owner, QTreeWidget *list, const ResultListHandlers &handlers)
{
    // Both lambdas capture this copy by value, so the caller's struct need not outlive the call.
    const ResultListHandlers h = handlers;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    list->viewport()->setMouseTracking(true);
    list->header()->setSectionsClickable(true);
    auto *keys = new EventForwarder(owner, [h](QObject *, QEvent *event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(event);
            return h.keyDown ? h.keyDown(k->key(), k->modifiers()) : false;
        }
        case QEvent::KeyRelease:
            if (h.keyUp)
                h.keyUp();
            return false;
        case QEvent::FocusOut:
            if (h.lostFocus)
                h.lostFocus();
            return false;
        default:
            return false;
        }
    });
    list->installEventFilter(keys);
    // Shared by pointer, because the lambda may not change what it captures by value and its
    // copies must see one flag.
    auto endsDoubleClick = std::make_shared<bool>(false);
    auto *mouse = new EventForwarder(
        owner,
        [h, list, endsDoubleClick](QObject *, QEvent *event) {
            // Read as a mouse event only in the cases that are one.
            const auto m = [event] { return static_cast<QMouseEvent *>(event); };
            switch (event->type()) {
            case QEvent::MouseMove:
                if (h.mouseMove)
                    h.mouseMove(m()->buttons(), m()->modifiers(), m()->position().toPoint());
                return false;
            case QEvent::MouseButtonRelease: {
                const QPoint pos = m()->position().toPoint();
                // Qt sends a double click as press, release, double click, release: the first
                // release calls itemClick, the second finds the flag set and only clears it.
                if (m()->button() == Qt::LeftButton && list->itemAt(pos) && !*endsDoubleClick &&
                    h.itemClick)
                    h.itemClick();
                *endsDoubleClick = false;
                if (h.mouseUp)
                    h.mouseUp(m()->button(), m()->modifiers(), pos);
                return false;
            }
            case QEvent::MouseButtonDblClick:
                *endsDoubleClick = true;
                if (h.dblClick)
                    h.dblClick();
                // Consumed, so that the tree does not also expand or activate the row.
                return true;
            default:
                return false;
            }
        },
        EventForwarder::Events::InputOnly);
    list->viewport()->installEventFilter(mouse);
}
