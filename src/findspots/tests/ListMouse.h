#pragma once

#include "core_ui/ListView.h"

#include <QApplication>
#include <QMouseEvent>

// The mouse on a list's rows as a user works it: row -1 is the empty space
// below the rows.
namespace ListMouse {

inline QPoint rowPoint(ListView *lv, int row)
{
    if (row < 0)
        return QPoint(lv->viewport()->width() / 2, lv->viewport()->height() - 2);
    return lv->visualItemRect(lv->topLevelItem(row)).center();
}

inline void mouse(ListView *lv, QEvent::Type type, int row, Qt::MouseButton button)
{
    const QPoint p = rowPoint(lv, row);
    QMouseEvent e(type, p, lv->viewport()->mapToGlobal(p), button,
                  type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &e);
    // As the window tests' flush: posted events and deferred deletions.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void press(ListView *lv, int row, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(lv, QEvent::MouseButtonPress, row, b);
    mouse(lv, QEvent::MouseButtonRelease, row, b);
}

// A double-click as it arrives: the first press, then the double-click.
inline void doubleClick(ListView *lv, int row, Qt::MouseButton b = Qt::LeftButton)
{
    press(lv, row, b);
    mouse(lv, QEvent::MouseButtonDblClick, row, b);
    mouse(lv, QEvent::MouseButtonRelease, row, b);
}

} // namespace ListMouse
