/*
 * Builds a bare main window with status labels for tests and registers it with Module1 until close
 * unregisters and deletes it.
 */
#include "StandInMain.h"

#include "core/Module1_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

namespace StandInMain {

void addStatusPanels(QMainWindow *main)
{
    // The labels have main as parent, so they are deleted with it.
    for (int i = 1; i <= 3; ++i)
        (new QLabel(main))->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i));
}

QMainWindow *open()
{
    auto *main = new QMainWindow;
    addStatusPanels(main);
    Module1::setMainWindow(main);
    return main;
}

void close(QMainWindow *main)
{
    Module1::setMainWindow(nullptr);
    delete main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace StandInMain
