#include "Freeze.h"

#include "Navigation_lists.h"

#include <QPointer>
#include <QWidget>

namespace {

// The one window locked for the whole program.
QPointer<QWidget> &locked()
{
    static QPointer<QWidget> w;
    return w;
}

} // namespace

Freeze::~Freeze()
{
    release();
}

void Freeze::FreezeWindow(QWidget *window)
{
    if (!window) {
        release();
        return;
    }
    if (locked())
        return;
    Navigation::lockWindowRedraw(window, true);
    locked() = window;
}

QWidget *Freeze::lockedWindow()
{
    return locked().data();
}

void Freeze::release()
{
    QWidget *w = locked().data();
    locked() = nullptr;
    if (!w)
        return;
    try {
        Navigation::lockWindowRedraw(w, false);
    } catch (...) {
        // Releasing never fails for a window that still exists; nothing may
        // leave a destructor.
    }
}
