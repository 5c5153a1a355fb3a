#pragma once

#include <QString>
#include <QStringList>

// The start-time choices of the command line and the user-interface mode of
// the run. The command line is kept as the list of arguments the program
// received: a switch or a word counts only as a whole argument, so a folder
// path that happens to contain "conv" or "/REST" triggers nothing.
namespace Module1 {

// The arguments without the program's own file name; set once at start.
void setCommandLine(const QStringList &args);
// The arguments joined with one blank.
QString commandLine();
QStringList commandLineArgs();

// The arguments of this run without "/ORACLE" and "/POSTGRES" (any letter
// case): a restart after switching to the file database must not choose
// the server again.
QStringList argumentsWithoutServerSwitches();

// True when one argument equals the switch, letter case ignored ("/JET").
bool hasSwitch(const QString &sw);
// True when one argument equals the word, letter case counting ("conv").
bool hasWord(const QString &word);

// The mode of this run: the digit after "/UIMode" and one more character
// ("/UIMode=3"; the argument's name in any letter case, only that one
// character read, so "=12" gives 1), else the stored mode (readUIMod). A
// negative mode gives 5. A missing or non-digit character throws
// SedimoError 13.
qint32 chooseUIMode();

// Sets uiModeText and the eight mode flags: all off, then those of the mode
// (0 LVX, 1 and 7 extended, 2 Zr, 3 find-spot register, 4 mode 4, 5
// standard, 6 user rights only; any other number none).
void applyUIMode(qint32 mode);
// The applied mode as decimal text ("" before applyUIMode).
QString uiModeText();

// The mode flags. Only applyUIMode sets them in the program; the setters
// are for it and for tests. useFuPu lives with the application state.
bool isLVX();
void setIsLVX(bool value);
bool isExtendedMode();
void setIsExtendedMode(bool value);
bool isZr();
void setIsZr(bool value);
bool isFndStMode();
void setIsFndStMode(bool value);
bool isMode4();
void setIsMode4(bool value);
bool isStandardMode();
void setIsStandardMode(bool value);
bool useUserRights();
void setUseUserRights(bool value);

// [DB] DBConn: 1 for "ORACLE", 2 for "POSTGRES" (any letter case), else 0
// (missing, "Jet", anything else).
qint32 readDBConn();
// Stores the kind text ("Jet", "Oracle", "Postgres"); false when the
// settings file cannot be written.
bool saveDBConn(const QString &kind);
// "/JET" 0, else "/ORACLE" 1, else "/POSTGRES" 2, each also stored for later
// starts; without any of them the stored kind. Sets dbKind and returns it.
qint32 chooseDbKind();

// The database folder of this run from the argument "/DBFOLDER=<folder>"
// (name in any letter case): the whole value, blanks trimmed, with "/"
// appended when it ends in no separator. True when the argument is given.
bool dbFolderFromCommandLine(QString *folder);

// "/REST": the finds window shows its restoration tab when it becomes active.
bool cmdRest();
void setCmdRest(bool value);

// "/NEWMADATE" was given.
extern bool newMADate;
// Subfolder of the data folder for source files ("/Quellen/", set at start).
extern QString quellenSubfolder;

// Test support: command line, mode, flags and switch values back to empty.
void resetCommandLineForTests();

} // namespace Module1
