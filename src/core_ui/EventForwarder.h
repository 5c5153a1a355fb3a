#pragma once

#include <QObject>
#include <functional>

class QEvent;

// An event filter that hands the events of the controls it is installed on
// to a window's handler, for windows that keep their own event filter for
// the rest of their controls. The handler returns true for an event it
// consumed.
class EventForwarder : public QObject
{
public:
    EventForwarder(QObject *owner, std::function<bool(QObject *, QEvent *)> handler)
        : QObject(owner), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_handler;
};
