#pragma once

#include "core/Module1_state.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

// The program's own main window for the tests of the windows it hosts.
namespace MainFrame {

// Made the program's main window, loaded and shown: its window area
// activates the record windows only when shown.
inline frmMain *open()
{
    auto *main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    main->show();
    return main;
}

// The windows of its area go first, then the main window (none is fine);
// the program is left without one.
inline void close(frmMain *main)
{
    for (QMdiSubWindow *sub : main ? main->mdiArea()->subWindowList() : QList<QMdiSubWindow *>())
        delete sub;
    delete main;
    Module1::setMainWindow(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace MainFrame
