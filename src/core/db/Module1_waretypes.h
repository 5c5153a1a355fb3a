#pragma once

#include <QtGlobal>

class Recordset;

// The property lists of ware types (tbWarenDetails) and the step lists of
// restoration step sequences (tbRestBearbSchritteDetails): templates that the
// finds window copies into a single find. A template holds a given lookup
// entry at most once, whatever main entry it was first written with.
namespace Module1 {

// Adds the row unless the template already holds the entry; the row gets the
// client's current time as LastChange and, on a server database, a new mGUID.
// Errors go to the error reporter.
void setzeFndWADetails(qint32 WarenartID, qint32 AuswahlHauptID, qint32 AuswahlID);
void setzeFndBFDetails(qint32 RestSchrittID, qint32 AuswahlHauptID, qint32 AuswahlID);

// Removes the row of template, main entry and entry. No deletion protocol.
void deleteFndWADetail(qint32 WarenartID, qint32 AuswahlHauptID, qint32 AuswahlID);
void deleteFndBFDetail(qint32 RestSchrittID, qint32 AuswahlHauptID, qint32 AuswahlID);

// With a main entry: the template's rows under it (all columns). Without (0):
// per row the main entry's text and the entry's id; a ware type's in the
// order of the main texts, a sequence's in the order the steps were added.
// A closed recordset when the query failed.
Recordset getFndWADetailsRs(qint32 WarenartID, qint32 AuswahlHauptID);
Recordset getFndBFDetailsRs(qint32 RestSchrittID, qint32 AuswahlHauptID);

} // namespace Module1
