#include "core_ui/ChildActivation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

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
