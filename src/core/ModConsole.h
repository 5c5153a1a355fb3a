#pragma once

// The command-line help of the program.
namespace ModConsole {

// Shows the switches in a message box (OK only, title "Sedimo") and returns
// when the user closes it.
void showConsoleHelp();

} // namespace ModConsole
