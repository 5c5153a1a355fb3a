#pragma once

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// When a window shown in the main window's window area becomes the active
// child, and when another child does. The area reports no child while the
// frame is inactive (a modal dialog is open, another program has the focus)
// and the same child again afterwards: neither changes which child is
// active; the second is a return of the frame to this window.
class ChildActivation
{
public:
    struct Hooks
    {
        std::function<void()> activated;     // became the active child
        std::function<void()> deactivated;   // another child became active
        std::function<void()> frameReturned; // the frame is back on this child
    };

    ChildActivation(QWidget *window, Hooks hooks);
    ~ChildActivation();
    ChildActivation(const ChildActivation &) = delete;
    ChildActivation &operator=(const ChildActivation &) = delete;

    // Starts watching once the window sits in a sub window of an area (call
    // it when the window is shown); the window's sub window active already
    // counts as an activation. False when the window stands alone.
    bool watch();
    bool isWatching() const { return m_watching; }
    // A window opened right after a modal dialog (a file chooser while it
    // loaded or showed) finds the frame inactive; when the frame is activated
    // again, its focus returns to the child that had it before the dialog
    // and the area brings that child back: the new window would stay behind
    // it. takeFrameFocus hands the frame's focus to the sub window (watch()
    // does so for a window that starts watching in an inactive frame);
    // activateOnFrameReturn also makes it the active child after the frame's
    // next activation, once, where the area itself brings back its earlier
    // child then; of several windows shown before that, the last one.
    static void takeFrameFocus(QMdiSubWindow *sub);
    static void activateOnFrameReturn(QMdiSubWindow *sub);
    // Drops the waits of activateOnFrameReturn in the area: a window shown
    // since, while the frame is active, is the one in front.
    static void forgetFrameReturn(QMdiArea *area);
    bool isActiveChild() const { return m_active; }

private:
    void onAreaActivated(QMdiSubWindow *active);

    QWidget *m_window;
    Hooks m_hooks;
    QPointer<QMdiSubWindow> m_sub;
    QMetaObject::Connection m_connection;
    bool m_watching = false;
    bool m_active = false;
};
