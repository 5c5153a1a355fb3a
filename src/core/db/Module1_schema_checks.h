#pragma once

#include <QStringList>

// The upgrade checks of the start-up: each looks whether one element of the
// current schema is there (a table, a column, the wide type of a column) and,
// when it is missing, adds it and gives the rows that exist a value. Every
// check is safe to repeat; on an up-to-date database none changes the schema.
//
// Probes never show or log anything: a missing element is an expected
// answer. The statements go one by one through the SQL layer, which reports
// its own failures. Checks that answer a Boolean answer True when the element
// was there before the call (False after an upgrade or an error), unless
// noted otherwise.
//
// Checks whose probe is a column of a table catch every error of their own
// steps and answer False; the others leave an error to the start-up.
namespace Module1 {

// Storage data: the old row number ArchivID gives way to the key over the
// find and its kind. True when the table was re-keyed (file database only).
bool checkArchivKey();
// Remarks of the excavation (memo).
bool checkAsgBemerkung();
// The find-point registry id of the excavation.
void checkFupuID();
// The local height of the excavation (0 for the rows that exist).
void checkLokaleHoehe();
// The period flags UFG, MA and NZ of the lookup entries (1 for every entry).
bool checkAuswahlZeit();
// The calibration factor of picture sources.
bool checkQuellCalib();
// The six coordinates of single finds; a single find whose six values are
// all 0 takes those of its find group (file database only).
void checkEFundKoord();
// Provenance and literature of single finds widened to memo (file database).
void checkEFundMemo();
// The sort keys of the photo log, computed from the photo number.
void checkFotobuchSort();
// The short description of a find spot (city variant).
void checkFndStKBeschreibung();
// The quantity text of the find-slip categories widened to memo.
void checkFndZettelMemo();
// The kinds of measure: the table (file database) and its thirteen rows,
// added when the row with IDNr 1 is missing; rows that are there stay.
void checkMassnahmeTyp();
// The new unit of the calibration factor: a factor c becomes
// 1 / (c * 38.3616) and is marked with QuellCalibNew = 1.
bool checkQuellCalibNew();
// The audit log lives in the main file; an old log of the master-data file
// moves there with its rows (file database).
void checkProtokoll();
// The text columns of older databases named the program's own collation JET,
// so standard SQLite tools could neither check nor change the file: every
// table of both files whose definition or index names it is rewritten
// without it, keeping its rows (file database). Nothing on a current file.
void checkStoredCollation();
// The find-spot link of sources.
void checkQuelleFndSt();
// The print mark of sources: sources that exist are printed, new ones not.
void checkPrintIt();
// Owner and last editor of sources; at every start sources without an owner
// take the editor of their excavation. True when the column is there at the
// end (a server database lacking it is left unchanged: False).
bool checkQuelleOwner();
// The restoration texts of single finds widened to memo.
void checkRestMemo();
// The assignment of cuts to complexes.
void checkSchnittKomplexZO();
// The keys that keep one link per feature and trench (tbSchnittZuordnung)
// and per feature and area or profile (tbFlaechenZuordnung): added where the
// table holds no duplicate links yet; a table with duplicates keeps its
// plain index and the program log names it. Returns the tables left without
// the key.
QStringList checkZuordnungKeys();
// The rights word of the user table; the administrator (UserID 1) gets every
// right. True when the column was there or the upgrade completed; False
// when there is no user 1 (the column stays added) or on an error.
bool checkUserRightsColumn();
// Loan-variant columns of the storage data.
bool checkArchivColumns();
// Server databases only: text compares without regard to letter case, as in
// the file database. The server's two text collations are created where
// missing, and every text column of a table of the definition that compares
// otherwise takes the text collation, keeping its type and every row. A
// table whose unique index would find two texts that differ only in letter
// case keeps its columns as they are and the program log names it; the
// next start tries again. Answers the number of tables changed.
int checkServerTextCollation();

} // namespace Module1
