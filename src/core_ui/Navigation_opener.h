#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

// The window opener: record windows and most of their dialogs are opened by
// document number. The number decides the window class, the caption, how an
// open window with that caption is looked for, whether the class has one
// shared instance or a fresh one per opening, and whether it is shown modal.
// Windows are told apart by their captions alone.
//
// The folders that own the windows register a factory per window class;
// a document whose window is not built yet has none, and opening it says so
// in one message instead of showing anything. Tests register stubs.
namespace Navigation {

// Makes a new, parentless window of one class; the opener places it (in the
// main window's window area, or as a modal dialog through the dialog
// service) and unloads it when it is closed. It gets the document number
// because several numbers share one class (the global search window).
// Windows of modal documents must be QDialogs. A factory that returns no
// window refuses the opening (having told the user why); nothing opens.
using WindowFactory = std::function<QWidget *(qint16 number)>;

// Registers (or, with an empty factory, removes) the factory of a window
// class of the document table ("frmBfn", "frmSucheGlobal", ...).
void registerWindow(const QString &windowClass, WindowFactory factory);

// The window class of a document number, "" for a number without a window.
// Number 8 depends on the mode: the city find-spot window, else the
// find-spot window in find-spot mode, else none.
QString documentWindowClass(qint16 number);
// The caption the opener gives the window of a number, built from the
// current terms; "" for numbers without a window and for windows that keep
// their own caption (16, 35, 36).
QString documentCaption(qint16 number);
// True when the number has a window and that window's class is registered.
bool hasDocumentWindow(qint16 number);

// Opens the window of document i with its caption. A window with the same
// caption that is already open is brought to the front instead, unless
// reopen (for the documents that honour it) asks for it to be closed and
// opened afresh. Modal documents return when their dialog has closed or
// hidden itself. Returns the window opened or brought to the front; nothing
// for numbers without a window, windows not built yet (after one message)
// and after an error reported to the user. A modal dialog that unloaded
// itself on closing is gone once events are processed.
QPointer<QWidget> LoadNewDoc(qint16 i, bool reopen = false);

// The open window of document i, as LoadNewDoc would bring it to the front,
// without opening, showing or activating anything: the shared instance of
// its window class; none when it is not open (or closing), for numbers
// without a window and for documents that make a fresh window per opening.
// For a window that calls back to the one that opened it.
QPointer<QWidget> openDocumentWindow(qint16 i);

// Disables (lock) or enables the four top-level menus of the main window
// that must not be used while a record is being added: "Datenverwaltung",
// "&Suchen", "&Fenster" and "A&usgabe" (mnuDateneingabe, mnuSuchen,
// mnuWindow, mnuAusgabe).
void lockMainMenus(bool lock);

// The number of picture windows opened in this run (never lowered).
qint32 pictureWindowCount();

// Shows a non-modal window that has no document number (the burial sheet)
// as the opener shows its non-modal windows: in the main window's window
// area, in front and active; without a main window it stands alone and
// unloads on closing.
void showChildWindow(QWidget *w);

// Test support: forget every registered factory, the shared instances and
// the picture-window count.
void resetOpenerForTests();

} // namespace Navigation
