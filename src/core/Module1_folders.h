#pragma once

#include <QString>

// The folders the user may move: the database folder with its list of the
// ten most recent choices, the source archive, the drawing folder, the three
// map-raster folders and the PDF folders. Each getter turns its setting into
// a folder (with a default below the data folder); each chooser asks with the
// folder dialog and stores the choice. Choosers never change the folder in
// force: the caller reads it again or restarts.
namespace Module1 {

// Sets dbFolder from [Path] DBFolder (the data folder with "/" when missing);
// true when Kelvasa.mdb is a file there.
bool readDBFolder();
// [Path] Quellenarchiv, default <data>/Quellenarchiv/; "False" when the
// folder does not exist.
QString getQuellenarchivPath();
// [Path] DWG, default <data>/DWG/ (not tested).
QString getDWGPath();
// [Path] Map_DGK5, Map_LuBi, Map_TK25, default <data>/Map_DGK5/ ... (not tested).
QString readMapPathDGK5();
QString readMapPathLuBi();
QString readMapPathTK25();
// [Path] ExtPDFFolder, default <data>/PDF/; "" when it does not exist.
QString getExtPDFFolder();
// [PDFPath] <current excavation ID>, default <data>/PDF/; "False" when it
// does not exist.
QString getAsgPDFPath();
// The PDF folder of the current excavation as set (or its default), whether
// it exists or not.
QString asgPDFFolder();

// Takes the folder when one is given (a recent-list entry), else asks for it
// starting at dbFolder (without owner window when noOwner). A taken folder
// goes to addLastDBPath; true when one was taken and stored.
bool selectDBFolder(bool noOwner, const QString &folder = QString());
// Stores the folder as [Path] DBFolder with "/" for the next start and puts
// it at the head of [LastDBPath] 1-10 (an entry equal to it, letter case
// counting, moves up instead of being repeated). A folder whose name the
// settings file cannot hold (see folderNameStorable), or a failed write,
// changes nothing: the user is told why, and the result is false.
bool addLastDBPath(const QString &folder);
// Whether the folder (given without its closing "/") can be stored as the
// database folder and in the recent list so that it reads back as the same
// folder (see IniFile::readsBackUnchanged); false after telling the user why.
bool folderNameStorable(const QString &folder);
// The other choosers store the taken folder with "/" appended; a folder
// that cannot be stored is refused as by addLastDBPath (the source archive
// then moves no source either).
void selectDWGFolder();
void selectMapPathDGK5();
void selectMapPathLuBi();
void selectMapPathTK25();
// The PDF folder of the current excavation.
void selectAsgPDFPath(const QString &startFolder);
// Stores a new source archive and moves the stored location (Laufwerk,
// Pfad) of every source of the old archive folder to the new one.
void selectQuellenarchiv(bool noOwner);

// A folder as a source row stores it: the drive part (a drive letter with
// its colon, or "\\server\share") and the rest. A "/" path has no drive part.
struct DriveAndRest
{
    QString drive;
    QString rest;
};
DriveAndRest splitDriveAndRest(const QString &folder);

} // namespace Module1
