#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

// An event filter that hands the events of the controls it is installed on
// to a window's handler, for windows that keep their own event filter for
// the rest of their controls. The handler returns true for an event it
// consumed.
class EventForwarder : public QObject
{
public:
    enum class Events {
        All,
        // Only the user's input and a control's new size.
        InputOnly,
    };

    EventForwarder(QObject *owner, std::function<bool(QObject *, QEvent *)> handler,
                   Events events = Events::All)
        : QObject(owner), m_handler(std::move(handler)), m_events(events)
    {
    }

    // Removes the forwarders held by the owner and its descendants. A handler
    // reads the window's controls, and while a window goes its controls are
    // freed one by one and still send events (focus, hiding, reparenting)
    // to the filters installed on them: the record window calls this in its
    // destructor, before its controls go, so that no handler sees a freed one.
    static void releaseAll(QObject *owner)
    {
        const QList<QObject *> all = owner->findChildren<QObject *>();
        for (QObject *o : all) {
            if (auto *forwarder = dynamic_cast<EventForwarder *>(o))
                delete forwarder;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_events == Events::InputOnly) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::Resize:
                break;
            default:
                return false;
            }
        }
        return m_handler(watched, event);
    }

private:
    std::function<bool(QObject *, QEvent *)> m_handler;
    Events m_events;
};
