#pragma once

#include <QtGlobal>

class QString;

// Where the file of a source (tbQuelle) lies on disk.
namespace Navigation {

// The full name of the file of source IdNr:
// - " " when no source has that id;
// - the stored place (Laufwerk & Pfad & Name) untested when Laufwerk begins
//   with "http" (a web address, exact case);
// - Name alone when onlyName is set;
// - else the first of these that is a file: the stored place, archive &
//   Name, archive & Name without its last four characters & "PREV_1024.jpg",
//   archive & IdNr & "PREV_1024.jpg" (archive: Module1::quellenarchivPath);
// - else, on an Oracle server and without localOnly, the last of these
//   written from the stored preview copy (tbQuellData, kind 1) when there is
//   one;
// - else the stored place & " (n.v.)".
// The offer to correct the stored place of a missing file does not exist
// yet: a missing file is always answered with the marked stored place.
// Registers with the error reporter; after "leave" the answer is "".
QString getQuellFullName(qint32 IdNr, bool onlyName, bool localOnly);

} // namespace Navigation
