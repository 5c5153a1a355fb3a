#pragma once

#include <QString>

class FieldValue;

// Texts that describe a feature or a single find in words, put together
// from several tables for printouts and exports. None registers with the
// error reporter: failures of the SQL layer are reported there, anything
// else reaches the caller.
namespace mDBHelper {

// The text of the feature's short-description entry; "" when there is none.
QString getBfnKurzanspracheText(qint32 bfnID);
// The text of the single find's form entry; "" when there is none.
QString getEFundFormText(qint32 fndID);
// Find-group number, separator and single-find number; "" when the single
// find or its group does not exist.
QString getEFundFullNr(qint32 fndID, const QString &separator);
// The entry's text, preceded by its parent's text, " ", the separator and
// " " when it has a parent; "" for the id 0.
QString getAuswahlTextWithParent(qint32 auswahlID, const QString &separator);
// Material class, main and sub material of a single find, the non-empty
// ones joined by " " + separator + " "; "" when the single find lacks one
// of the three links or all three are empty.
QString getEFundMaterialText(qint32 fndID, const QString &separator);
// The same text from the three values read (material class, main and sub
// material): the non-empty ones joined by " " + separator + " ".
QString materialText(const FieldValue &cls, const FieldValue &main, const FieldValue &sub,
                     const QString &separator);

} // namespace mDBHelper
