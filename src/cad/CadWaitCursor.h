#pragma once

#include <QGuiApplication>

// The hourglass while a drawing operation works; put back when it ends,
// also when the operation is left from the error dialog.
class CadWaitCursor
{
public:
    CadWaitCursor() = default;
    ~CadWaitCursor() { reset(); }
    CadWaitCursor(const CadWaitCursor &) = delete;
    CadWaitCursor &operator=(const CadWaitCursor &) = delete;
    void show()
    {
        if (m_on)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
    void reset()
    {
        if (!m_on)
            return;
        QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};
