#pragma once

#include <QString>
#include <functional>

// The per-installation settings of the data folder's Settings.ini: reading
// and writing single values, and the getters and savers that turn each
// stored text into a typed value with its default and back. Every getter
// asks the file (which is read again only when it has changed), every saver
// writes it at once.
//
// Numbers are stored in the program's (German) form: whole numbers with an
// optional minus sign, fractions with a decimal comma; they are read back by
// the same rule. A value that a getter cannot convert raises SedimoError 13
// (6 beyond its range) unless the getter names its own default for it.
namespace Module1 {

// <data>/Settings.ini.
QString settingsFilePath();

// The stored value, "" when the file, the section or the key is missing. An
// empty file means Settings.ini.
QString Read_INI(const QString &section, const QString &key, const QString &file = QString());
// Stores the value, creating file, section or key as needed; false when the
// file cannot be written or cannot hold the value (a character outside
// Windows-1252, a line break); the value is then not stored.
bool Write_INI(const QString &section, const QString &key, const QString &value,
               const QString &file = QString());

// [UserData] UIMod: -1 when empty or negative.
qint16 readUIMod();
// [UserData] DateAutoInsert: on when present (not empty, not 0).
bool getDateAutoInsert();
// [UserData] DaysToKeepProt: 60 when missing or not convertible.
qint16 getDaysToKeepProt();
// [UserData] MaxBackup: 30 when missing or not convertible; a stored 0
// stays 0 (never prune the backups).
qint16 getMaxBackup();
// [UserData] OSSymbSize: 18 when empty or not numeric (0 stays 0).
qint16 getOSSymbSize();
// [UserData] WriteMetaDataToPic: on when present.
bool getWriteMetaDataToPic();
// [Settings] NoCompress: 0 when missing.
qint16 getNoCompress();
// [Oracle] SaveBackup: on only for a value equal to 1.
bool getSaveBackup();
// [CADProg] Name: "AutoCAD" when missing.
QString getCadProgName();
// [LastUser] UserNr: -1 when missing.
qint32 getLastUser();
// [LastState] FuPuAd: "Sedimo" when missing.
QString getLastState();
// [ShowMsg] searchInfo: on when missing; "True"/"False" or a number.
bool getSearchInfo();
// [StammZeit] <period>: 1 when empty; here 0 counts as a value.
qint16 getStammZeit(const QString &period);
// [LastPos] X, Y, Zoom: 0, 0 and 50 when missing.
void getLastPos(double &x, double &y, double &zoom);

// Fill the running state; each returns true.
// [UserData] Modus into modus (1 when missing) and its two captions.
bool loadModus();
// [UserData] Befundklammern into befundklammern (off when missing or not
// convertible).
bool loadBefundklammern();
// [Colors] into the field colours of the record windows; the first start
// stores the defaults (see the definition).
bool loadFieldColors();
// [LastAsg] AsgNr into the current excavation (0 when missing).
bool loadLastAsg();
// [LastFndSt] FndStNr into the current find spot (0 when missing).
bool loadLastFndSt();

// Savers. Each returns true when what it had to store was stored; false
// when a write failed or, where noted, when there was nothing to store.
// mode 0 takes the current record mode; false without one.
bool saveModus(qint32 mode);
bool saveDateAutoInsert(qint32 value);
// Only the colours that are not 0 are written (0 leaves its key as it is).
bool saveFieldColors(qint32 lockedFore, qint32 lockedBack, qint32 normalFore, qint32 normalBack);
bool saveSaveBackup(qint16 value);
// Also selects the CAD program the CAD link drives.
bool saveCadProg(const QString &name);
// 0 takes the current excavation; false without one.
bool saveLastAsg(qint32 asgID);
// 0 takes the current find spot; false without one.
bool saveLastFndSt(qint32 fndStID);
// 0 is stored as 1.
bool saveLastUser(qint32 userID);
bool saveLastPos(double x, double y, double zoom);
// Stores whether the find-point registry window is the main window's active
// child ("FuPu") or not ("Sedimo"); false without an active child.
bool saveLastState();
bool saveSearchInfo(bool show);
// False for an empty period.
bool saveStammZeit(const QString &period, qint16 value);

// The name of the main window's active child window (its object name, the
// window's class name: "frmFuPu" for the registry window). The main window
// sets the hook; it returns false when no child window is active.
using ActiveChildCaptionHook = std::function<bool(QString &caption)>;
void setActiveChildCaptionHook(ActiveChildCaptionHook hook);

} // namespace Module1
