#pragma once

#include <QtGlobal>

class QDateTime;
class QObject;
class QString;
class Recordset;

// The main window's status bar as the record windows use it: panel 1 the
// status text of the last operation ("Status " when neutral), panel 2 the
// record count and position, panel 3 the last change of the shown record.
// Without a main window (tools, some tests) the texts go nowhere.
namespace Navigation {

// The time a record's last change is stamped with: now, to the second.
QDateTime lastChangeNow();

// Writes one panel (1 to 3).
void setStatusText(int panel, const QString &text);
// What one panel shows; "" without a main window.
QString statusText(int panel);

// Enables or disables the main window's whole tool bar.
void enableMainToolbar(bool enable);
// Enables or disables a menu or menu entry of the main window by its name.
void setMainMenuEnabled(const char *name, bool on);
// Switches the main window's value-transfer menu on or off: the menu, its
// title and every entry. The shell registers how its main window does that
// (the switch answers false for a window that is not its own); otherwise the
// menu or entry named "mnuWerteuebernehmen" alone is switched.
using ValueTransferSwitch = bool (*)(QObject *mainWindow, bool on);
void setValueTransferSwitch(ValueTransferSwitch valueSwitch);
void setValueTransferEnabled(bool on);
// Sets the Tag of a main window's menu entry (its opener mark).
void setMainMenuTag(const char *name, const QString &tag);
// A menu, entry or other control of the main window by its name; nullptr
// without a main window or such a child.
QObject *mainWindowChild(const QString &name);

// True when the main window has a current record window.
bool mainHasActiveChild();

// Panel 2 "Anzahl Datensätze: <count>    Aktueller Datensatz Nr: <position>"
// and panel 3 "Letzte Änderung: <dd-mm-yyyy>[ - <user name>]" of the
// current row of rs ("nicht erfasst" when it has no last change); lVal is
// the user whose name goes with the date, 0 for none.
void showCountRs(Recordset &rs, qint32 lVal);

// Panel 1 back to "Status ", panels 2 and 3 emptied.
void resetStatus();

// What a record window does with its updatable recordset when it is being
// closed: asks before unsaved edits or a pending new record are dropped,
// closes the recordset and unlocks the main window's menus and tool bar.
// 2 = keep the window open (the user wants to complete the new record),
// 0 = go on closing. A closed recordset is released (rs becomes closed).
qint16 RsUnload(Recordset &rs);

// The question before a pending new record would be dropped: Yes completes
// it (the caller stays), No drops it. The answer (MsgResult).
int pendingAddQuestion();

} // namespace Navigation
