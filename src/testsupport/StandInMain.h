#pragma once

class QMainWindow;

// A stand-in for the program's main window in tests of windows that write
// to its status bar.
namespace StandInMain {

// The three status panels ("sbStatusBar_Panel1" to 3) the record windows
// write their counts and notes to.
void addStatusPanels(QMainWindow *main);
// A main window with the status panels, made the program's main window.
QMainWindow *open();
// The program is left without a main window; main goes, and with it what
// waits for a deferred deletion.
void close(QMainWindow *main);

} // namespace StandInMain
