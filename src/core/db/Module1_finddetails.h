#pragma once

#include <QtGlobal>

class QString;
class Recordset;

// The properties (tbFundDetails) and restoration steps (tbFundRestDetails)
// of a single find: each row links the find to a chosen lookup entry and the
// main entry it was chosen under. A find holds a given entry at most once,
// whatever main entry or kind it was first written with.
//
// Kinds (FndDetailsKat) as the windows use them: 1 properties (and every
// restoration step), 2 function, 3 form.
namespace Module1 {

// Adds the row unless the find already holds the entry; on a server database
// the row gets a new mGUID. Errors go to the error reporter.
void setzeEinzelFndDetails(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID, qint16 Kat);
void setzeEinzelFndRestDetails(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID, qint16 Kat);

// Removes every row of the find, or with Kat != 0 those of that kind only.
// No deletion protocol.
void deleteEinzelFndDetails(qint32 FndID, qint16 Kat);
void deleteEinzelFndRestDetails(qint32 FndID, qint16 Kat);

// Removes one row (find, main entry and entry must all match), after writing
// its deletion protocol.
void deleteEinzelFndDetail(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID);
void deleteEinzelFndRestDetail(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID);

// With a main entry: the rows of the find under that entry (all columns; the
// condition is not used). Without (0): per row the main entry's text and the
// entry's id, with an empty condition also the main entry's category, grouped
// by main entry. `condition` is a fixed SQL condition of the calling window
// over the joined tables (such as "(FndDetailsKat = 1)"), never typed text.
// A closed recordset when the query failed.
Recordset getEinzelFndDetailsRs(qint32 FndID, qint32 AuswahlHauptID, const QString &condition);
// The same for the restoration steps; without a condition they come in the
// order they were added (find-spot register: in the order of the main entries).
Recordset getEinzelFndRestDetailsRs(qint32 FndID, qint32 AuswahlHauptID,
                                    const QString &condition);

// The restoration steps as one text for the printed reports: per run of
// main entries with the same text "Text: step, step. " and a line break
// (none in the find-spot register, none after the last run). "" when the find
// has none, or after an error the user chose to leave.
QString getRestBearbFromFnd(qint32 FndID);

} // namespace Module1
