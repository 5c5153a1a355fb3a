#pragma once

#include "core/Module1_folders.h"

#include <QtGlobal>

class QString;

// Where the file of a source (tbQuelle) lies on disk, and the repair of its
// stored place (Laufwerk, Pfad, Name) when the folders have moved.
namespace Navigation {

// The full name of the file of source IdNr:
// - " " when no source has that id;
// - the stored place (Laufwerk & Pfad & Name) untested when Laufwerk begins
//   with "http" (a web address, exact case);
// - Name alone when onlyName is set;
// - else the first of these that is a file: the stored place, archive &
//   Name, archive & Name without its last four characters & "PREV_1024.jpg",
//   archive & IdNr & "PREV_1024.jpg" (archive: Module1::quellenarchivPath);
//   the two archive candidates named after Name only for a bare Name;
// - else, on an Oracle server and without localOnly, the last of these
//   written from the stored preview copy (tbQuellData, kind 1) when there is
//   one;
// - else the stored place & " (n.v.)". Before that answer, while
//   askQuellPathFix is on, without localOnly and for a user with the sources
//   right (7) for the source's excavation, the user is asked whether to
//   repair the stored place: Yes runs fixQuellPath and looks the source up
//   afresh; No switches askQuellPathFix off.
// Registers with the error reporter; after "leave" the answer is "".
QString getQuellFullName(qint32 IdNr, bool onlyName, bool localOnly);

// The stored place alone: " " for no row, the stored place when it is a
// file, else the stored place & " (n.v.)" (web sources included), after the
// same repair question as the locator (without a fresh look-up: the answer
// stays the old marked place). Registers with the error reporter.
QString hasQuellOrgPath(qint32 IdNr);

// The repair dialog: asks whether the file name or the folder is to change.
// A new file name (a bare name only) is stored for this source with a new
// LastChange. A new drive or folder is stored either for this source alone
// (with a new LastChange, when its place still is oldLaufwerk/oldPfad) or,
// after Yes, for every source of the same find spot or, without one, of the
// same excavation that has that old place (LastChange kept). Files on disk
// are not touched. Registers nothing: failures reach the caller.
void fixQuellPath(const QString &oldLaufwerk, const QString &oldPfad, qint32 IdNr);

// Whether a stored or typed file name names a file directly inside a folder:
// not empty, no "/" or "\", no "..", no NUL, not absolute.
bool isBareQuellName(const QString &name);

// A folder as a source row stores it: the drive part and the rest (see
// Module1::splitDriveAndRest), the rest closed with the folder's own
// separator (its last "/" or "\", "/" when it has none) when it does not
// end with one. "/" gives "" and "/"; "\\srv\daten" gives "\\srv\daten"
// and "\".
Module1::DriveAndRest quellFolderParts(const QString &folder);

} // namespace Navigation
