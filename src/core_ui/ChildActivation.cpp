#include "core_ui/ChildActivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the frame's next activation and then, after the area's own
// handling of it, makes the sub window active again when that handling gave
// the activation back to a child opened before it.
class ActivateOnFrameActivation : public QObject
{
public:
    ActivateOnFrameActivation(QWidget *frame, QMdiArea *area, QMdiSubWindow *sub)
        : QObject(sub), m_frame(frame), m_area(area), m_sub(sub)
    {
        setObjectName(QLatin1String(Name));
        frame->installEventFilter(this);
    }

    // The class has no meta object of its own (qobject_cast would take any
    // QObject for it): the waits are found by their name.
    static constexpr const char *Name = "sedimoActivateOnFrameReturn";
    static QList<ActivateOnFrameActivation *> in(QObject *parent)
    {
        QList<ActivateOnFrameActivation *> waits;
        for (QObject *o : parent->findChildren<QObject *>(QLatin1String(Name)))
            if (auto *wait = dynamic_cast<ActivateOnFrameActivation *>(o))
                waits.append(wait);
        return waits;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_frame && event->type() == QEvent::WindowActivate) {
            m_frame->removeEventFilter(this);
            // Only what the frame's return gives back to a window opened
            // earlier is taken back: a window shown since stays in front.
            const bool activeAtReturn = m_area && m_area->activeSubWindow() == m_sub;
            // The wait lives until its turn: a window shown through the
            // opener before then drops it, and the turn with it.
            QTimer::singleShot(0, this, [this, activeAtReturn] {
                if (activeAtReturn && m_area && m_sub && m_sub->isVisible()
                    && openedEarlier(m_area->activeSubWindow()))
                    m_area->setActiveSubWindow(m_sub);
                deleteLater();
            });
        }
        return false;
    }

private:
    // True for another sub window that the area holds since before this one.
    bool openedEarlier(QMdiSubWindow *other) const
    {
        if (!other || other == m_sub)
            return false;
        const QList<QMdiSubWindow *> order = m_area->subWindowList(QMdiArea::CreationOrder);
        const qsizetype at = order.indexOf(other);
        return at >= 0 && at < order.indexOf(m_sub.data());
    }

    QPointer<QWidget> m_frame;
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_sub;
};

} // namespace

void ChildActivation::takeFrameFocus(QMdiSubWindow *sub)
{
    // The frame gives its focus back to the widget that had it before the
    // dialog, and the area activates the child holding that widget: the
    // focus becomes the new window's (the window's own focus widget when it
    // chose one). The window shown last takes it.
    if (QWidget *content = sub ? sub->widget() : nullptr) {
        QWidget *target = content->focusWidget() ? content->focusWidget() : content;
        target->setFocus(Qt::OtherFocusReason);
    }
}

void ChildActivation::forgetFrameReturn(QMdiArea *area)
{
    if (area)
        qDeleteAll(ActivateOnFrameActivation::in(area));
}

void ChildActivation::activateOnFrameReturn(QMdiSubWindow *sub)
{
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    takeFrameFocus(sub);
    // Where the area itself brings back its earlier child on the frame's
    // activation, the new one is made active again after it. Only the window
    // shown last waits: several opened while the frame was away must not
    // take turns in the order of their waits.
    bool waiting = false;
    for (ActivateOnFrameActivation *wait : ActivateOnFrameActivation::in(area)) {
        if (wait->parent() == sub)
            waiting = true;
        else
            delete wait;
    }
    if (!waiting)
        new ActivateOnFrameActivation(area->window(), area, sub);
}

ChildActivation::ChildActivation(QWidget *window, Hooks hooks)
    : m_window(window), m_hooks(std::move(hooks))
{
}

ChildActivation::~ChildActivation()
{
    QObject::disconnect(m_connection);
}

bool ChildActivation::watch()
{
    if (m_watching)
        return true;
    auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return false;
    m_watching = true;
    m_sub = sub;
    m_connection = QObject::connect(area, &QMdiArea::subWindowActivated, m_window,
                                    [this](QMdiSubWindow *active) { onAreaActivated(active); });
    if (area->activeSubWindow() == sub)
        onAreaActivated(sub);
    // Shown while a modal dialog had the frame (a file chooser while the
    // window loaded): the frame's return must not bring back the child that
    // was active before.
    if (!area->window()->isActiveWindow())
        takeFrameFocus(sub);
    return true;
}

void ChildActivation::onAreaActivated(QMdiSubWindow *active)
{
    if (!active || !m_sub)
        return;
    if (active != m_sub) {
        if (m_active) {
            m_active = false;
            if (m_hooks.deactivated)
                m_hooks.deactivated();
        }
        return;
    }
    if (m_active) {
        if (m_hooks.frameReturned)
            m_hooks.frameReturned();
        return;
    }
    m_active = true;
    if (m_hooks.activated)
        m_hooks.activated();
}
