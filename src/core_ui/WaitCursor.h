#pragma once

#include <QGuiApplication>

// The hourglass while the program works. Shown from construction (or from show() for work
// that decides later whether it is long), put back by release() or when the scope ends, also
// when the scope is left by an exception or from the error dialog (which takes every busy
// pointer away itself; a release after it changes nothing).
class WaitCursor
{
public:
    enum Start { Now, Later };

    explicit WaitCursor(Start start = Now)
    {
        if (start == Now)
            show();
    }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void show()
    {
        if (m_shown)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }
    void release()
    {
        if (!m_shown)
            return;
        m_shown = false;
        QGuiApplication::restoreOverrideCursor();
    }
    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
};
