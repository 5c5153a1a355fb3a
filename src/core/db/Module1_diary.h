#pragma once

#include <QStringList>

class FieldValue;
class Recordset;

// The staff present on a diary entry (tbTagebuchMAZuordnung), each with a
// sickness marker ("K") and a holiday marker ("U"), and the feature-number
// list of the stratigraphy export.
namespace Module1 {

// Sets the markers of the staff member on the diary entry, adding the row
// when the member is not listed yet (on a server database with a new
// mGUID). Note the order: sickness first. A Null or empty marker is stored
// as an empty text. Errors go to the error reporter.
void setzeTagebuchMA(qint32 TagebuchID, qint32 MAID, const FieldValue &Krank,
                     const FieldValue &Urlaub);

// Takes the staff member off the diary entry after writing the deletion
// protocol.
void deleteTagebuchMA(qint32 TagebuchID, qint32 MAID);

// The same two for a save that stores the attendance with its diary entry:
// a failure is thrown to the save (no dialog), which then fails as a whole.
void setzeTagebuchMAOrThrow(qint32 TagebuchID, qint32 MAID, const FieldValue &Krank,
                            const FieldValue &Urlaub);
void deleteTagebuchMAOrThrow(qint32 TagebuchID, qint32 MAID);

// All columns of the staff rows of the diary entry; a closed recordset when
// the query failed.
Recordset getTagebuchMARs(qint32 TagebuchID);

// The feature numbers of the feature ids, joined by ", "; an id without a
// feature stands as "0", an empty element counts as id 0. An element that is
// not a number throws (SedimoError 13).
QString getBfnNrList(const QStringList &ids);

} // namespace Module1
