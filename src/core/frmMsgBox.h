#pragma once

#include <QString>

// The four-answer question of the data-exchange import: should an older
// record overwrite a newer one, for this record or for all?
namespace frmMsgBox {

// Shows sMsg under the title sTitle with the buttons "Ja", "Ja für alle",
// "Nein" and "Nein für alle" (Enter = "Ja") and returns 1 to 4 in that
// order. The box has no close box and cannot be escaped; an answer the
// dialog service could not get (an unscripted run) counts as "Nein", which
// overwrites nothing.
qint16 MsgBoxEX(const QString &sMsg, const QString &sTitle);

} // namespace frmMsgBox
