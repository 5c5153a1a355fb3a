#pragma once

#include "core/db/Recordset.h"

#include <QString>

// What the two find-spot registers (the find-spot mode's and the city
// variant's) do alike with their record recordset and the designation.
namespace FindSpotRegister {

// Every row of tbFundstellen ordered by FndStNr, updatable; opened a second
// time when the first attempt gave a closed recordset.
Recordset openAll();
// On a non-empty rs: the row of the application's current find spot, or the
// first row, which then becomes the current find spot and the saved last
// one.
void goToCurrent(Recordset &rs);
// The first excavation of the find spot by AsgTxt; 0 when it has none.
qint32 firstExcavation(qint32 fndStID);

// A text file shipped in the program's data folder (a help text); empty
// when it is missing or cannot be read.
QString shippedText(const QString &fileName);

enum class Designation { Refused, Accepted, Cancelled };
// The checks of a typed designation before a save, each with its message:
// empty ("Bitte erst ..."), taken by another find spot than ownId (the
// database's comparison without regard to case; "Diese ... ist schon
// vorhanden."), and, when renamed, the question whether the rename is meant
// (Cancel gives Cancelled).
Designation checkDesignation(const QString &typed, bool empty, qint32 ownId, bool renamed);

} // namespace FindSpotRegister
