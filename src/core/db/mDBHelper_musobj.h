#pragma once

#include <QString>
#include <QtGlobal>

namespace mDBHelper {

// The museum object registered for a find (kind 1 find group, 2 single
// find); 0 when there is none or the museum-object table is not in use.
qint32 getMusObjID(qint32 fndID, qint32 fndArt);

// The free text a loan gives a requirement entry (tbMusAnforderungTxt):
// for the entry auswahlNr, or with throughParent for that entry's parent
// (its AuswahlNr); "" when there is none.
QString getMusAnforderungTxt(qint32 auswahlNr, qint32 loanId, bool throughParent);

} // namespace mDBHelper
