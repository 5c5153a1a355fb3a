#pragma once

class QWidget;

// A redraw lock for a whole window while many of its controls are refilled,
// so that the updates do not flicker. One window of the program can be
// locked at a time; a second lock request while one is held does nothing.
// Destroying the object releases whatever window is locked (also one locked
// through another object) and that window repaints once.
class Freeze
{
public:
    Freeze() = default;
    ~Freeze();
    Freeze(const Freeze &) = delete;
    Freeze &operator=(const Freeze &) = delete;

    // Locks redrawing of the window. A null window releases the lock held.
    void FreezeWindow(QWidget *window);

    // The window whose redrawing is locked now (null when none).
    static QWidget *lockedWindow();

private:
    static void release();
};
