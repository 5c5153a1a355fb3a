#pragma once

class QAction;
class QMenu;
class QTranslator;

// The user-interface services of the real program.
namespace UiServices {

// Installs the dialog service of the run: the script of SEDIMO_DIALOG_SCRIPT
// when that is set, real dialogs otherwise; every dialog is also written to
// SEDIMO_DIALOG_TRANSCRIPT when that is set.
void install();

// Loads Qt's German translations, so that Qt's own dialogs and buttons (the
// folder and file dialogs, "Abbrechen") speak German as the program does.
// Returns the installed translator (owned by the application), or null when
// the translation file (qtbase_de.qm of the Qt translations package) is
// missing: Qt's texts then stay English.
QTranslator *installTranslations();

// True when a dialog was answered without a script line during a scripted
// run; the program then exits non-zero at its end.
bool hadUnscriptedDialog();

// Shows a pop-up menu through the dialog service (a script picks an entry
// by the objectName of its action, "menu: <objectName>"), triggers the
// chosen action once and returns it; nullptr when none was chosen. Entries
// of sub-menus count as entries of the menu.
QAction *popupMenu(QMenu *menu);

} // namespace UiServices
