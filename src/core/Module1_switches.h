#pragma once

#include <QString>

// The switches of the main window's menus that other parts of the program
// obey: the periods of the master-data pick lists ("Stammdaten-Zeitauswahl":
// "UFG", "MA", "NZ") and the automatic entry of dating years ("Datierung in
// Zahlen automatisch eintragen"). The settings file holds their state: every
// read asks it and every change stores at once, so the menus, the pick lists
// and the dating entry always see the same state. The main window's menu
// items show and change it through these calls.
namespace Module1 {

enum class StammZeitPeriod { UFG, MA, NZ };

// "UFG", "MA" or "NZ": the key under [StammZeit] and the period column of
// tbAuswahl.
QString stammZeitName(StammZeitPeriod period);

// Ticked when [StammZeit] <period> holds 1, also when the key is missing;
// not ticked for any other value, also one that is not a number.
bool isStammZeitChecked(StammZeitPeriod period);
// Stores 1 (ticked) or 0; false when the settings could not be written (the
// state then stays as it was).
bool setStammZeitChecked(StammZeitPeriod period, bool checked);
// The menu click: ticks an unticked period and the other way round. False
// when the new state could not be stored.
bool toggleStammZeit(StammZeitPeriod period);

// Ticked when [UserData] DateAutoInsert holds a non-empty value other than 0.
bool isDateAutoInsertChecked();
// Stores 1 (ticked) or 0; false when the settings could not be written.
bool setDateAutoInsertChecked(bool checked);
// The menu click; false when the new state could not be stored.
bool toggleDateAutoInsert();

} // namespace Module1
