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
        // Only the user's input and a control's new size: the controls' other
        // events also come while the window is being destroyed, when the
        // window can no longer answer.
        InputOnly,
    };

    EventForwarder(QObject *owner, std::function<bool(QObject *, QEvent *)> handler,
                   Events events = Events::All)
        : QObject(owner), m_handler(std::move(handler)), m_events(events)
    {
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
